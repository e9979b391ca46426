// The fills, the scene resource loaders and the scene palettes: the
// routines' declarations for the tests (game code calls them by address).
#pragma once
#include "runtime/core/cpu.h"

// M0X0 variants run with 16-bit registers, M1X1 with 8-bit ones, where immediates are a byte
// shorter and the same address can decode differently.
uint32_t CODE_8B8BCD_M0X0(CpuState *cpu);
uint32_t CODE_8B8BCD_M1X1(CpuState *cpu);
uint32_t CODE_8B8BED_M0X0(CpuState *cpu);
uint32_t CODE_8B8BED_M1X1(CpuState *cpu);
uint32_t CODE_8B8C0D_M0X0(CpuState *cpu);
uint32_t CODE_8B8C0D_M1X1(CpuState *cpu);
uint32_t CODE_8B8C2D_M0X0(CpuState *cpu);
uint32_t CODE_8B8C2D_M1X1(CpuState *cpu);
uint32_t CODE_8B8C81_M0X0(CpuState *cpu);
uint32_t CODE_8B8C81_M1X1(CpuState *cpu);
uint32_t CODE_8B8C8A_M0X0(CpuState *cpu);
uint32_t CODE_8B8C8A_M1X1(CpuState *cpu);
uint32_t bank_0B_8C56_M0X0(CpuState *cpu);
uint32_t bank_0B_8C56_M1X1(CpuState *cpu);
uint32_t bank_0B_8C6A_M0X0(CpuState *cpu);
uint32_t bank_0B_8C6A_M1X1(CpuState *cpu);

uint32_t CODE_8B8CA4_M0X0(CpuState *cpu);
uint32_t CODE_8B8CA4_M1X1(CpuState *cpu);
// Y is an unscaled byte offset into a word table, so entry 3 needs Y = 6.
uint32_t CODE_8B8CC5_M0X0(CpuState *cpu);
uint32_t CODE_8B8CC5_M1X1(CpuState *cpu);
uint32_t CODE_8B8CCE_M0X0(CpuState *cpu);
uint32_t CODE_8B8CCE_M1X1(CpuState *cpu);
uint32_t CODE_8B8CDE_M0X0(CpuState *cpu);
uint32_t CODE_8B8CDE_M1X1(CpuState *cpu);
uint32_t CODE_8B8FFF_M0X0(CpuState *cpu);
uint32_t CODE_8B8FFF_M1X1(CpuState *cpu);

// For layout 6, option word 1 and second option 2, the list offset becomes 6 instead of 2 and the
// main block goes to entry 6, leaving entry 4 to the extra block.
uint32_t CODE_8B8CEC_M0X0(CpuState *cpu);
uint32_t CODE_8B8CEC_M1X1(CpuState *cpu);
uint32_t CODE_8B8DC1_M0X0(CpuState *cpu);
uint32_t CODE_8B8DC1_M1X1(CpuState *cpu);
// Y must already be twice the option word.
uint32_t CODE_8B8DC8_M0X0(CpuState *cpu);
uint32_t CODE_8B8DC8_M1X1(CpuState *cpu);
uint32_t CODE_8B8DD4_M1X1(CpuState *cpu);
