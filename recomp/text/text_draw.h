// The tile writers, number printers and block copies of the text and tile
// drawing routines, one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Each native routine takes its arguments and leaves its results in the CpuState it is given. The
// suffix states the register widths a body is written for: M for the accumulator, X for the index
// registers, with 1 meaning 8-bit and 0 meaning 16-bit. Immediate operands change length with the
// width, so the same bytes decode differently and variants of one address are not interchangeable.
uint32_t CODE_858FFE_M1X1(CpuState *cpu);
uint32_t CODE_859025_M1X1(CpuState *cpu);
uint32_t CODE_85902B_M1X1(CpuState *cpu);
uint32_t CODE_85905C_M1X1(CpuState *cpu);
uint32_t CODE_859072_M1X1(CpuState *cpu);
uint32_t CODE_8590FE_M1X1(CpuState *cpu);
uint32_t CODE_859102_M1X1(CpuState *cpu);
uint32_t CODE_859615_M1X1(CpuState *cpu);
uint32_t CODE_8596D0_M1X1(CpuState *cpu);
// Mixed widths: 16-bit accumulator with 8-bit index registers.
uint32_t CODE_8596D5_M0X1(CpuState *cpu);
uint32_t CODE_8596D5_M1X1(CpuState *cpu);
uint32_t CODE_85972F_M1X1(CpuState *cpu);
uint32_t CODE_8597EF_M1X1(CpuState *cpu);
uint32_t CODE_859813_M1X1(CpuState *cpu);
uint32_t CODE_85982F_M1X1(CpuState *cpu);
uint32_t CODE_859876_M1X1(CpuState *cpu);
uint32_t CODE_859897_M1X1(CpuState *cpu);
// The entries $98F5 to $98F8 lie one byte apart.
uint32_t CODE_8598F5_M1X1(CpuState *cpu);
uint32_t CODE_8598F6_M1X1(CpuState *cpu);
uint32_t CODE_8598F7_M0X0(CpuState *cpu);
uint32_t CODE_8598F7_M1X1(CpuState *cpu);
uint32_t CODE_8598F8_M1X1(CpuState *cpu);
uint32_t CODE_85992D_M1X1(CpuState *cpu);
uint32_t CODE_85994B_M1X1(CpuState *cpu);
uint32_t CODE_859999_M1X1(CpuState *cpu);
uint32_t CODE_8599C1_M1X1(CpuState *cpu);
uint32_t CODE_8599E9_M1X1(CpuState *cpu);
uint32_t CODE_8599FB_M1X1(CpuState *cpu);
// These names spell the bank as $05, as block addresses do: CODE_859C85_M1X1 enters at 0x059C85.
uint32_t bank_05_9088_M1X1(CpuState *cpu);
uint32_t bank_05_90D6_M1X1(CpuState *cpu);
uint32_t bank_05_90EC_M1X1(CpuState *cpu);
uint32_t bank_05_975C_M1X1(CpuState *cpu);
uint32_t bank_05_989B_M1X1(CpuState *cpu);
uint32_t bank_05_9A37_M1X1(CpuState *cpu);
uint32_t bank_05_9A41_M1X1(CpuState *cpu);
uint32_t bank_05_9AA4_M1X1(CpuState *cpu);
