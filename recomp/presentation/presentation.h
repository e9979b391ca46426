// The presentation mode's routines as native functions.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// M is the accumulator's width and X the index registers', 0 for 16 bits and 1 for 8; immediates
// decode differently by width, so the form entered must match the flags.
uint32_t bank_0A_D47C_M0X0(CpuState *cpu);
uint32_t bank_0A_D47C_M1X1(CpuState *cpu);
uint32_t bank_0A_DCA6_M0X0(CpuState *cpu);
uint32_t bank_0A_DCA6_M1X1(CpuState *cpu);
uint32_t bank_0A_DCBA_M0X0(CpuState *cpu);
uint32_t bank_0A_DCBA_M1X1(CpuState *cpu);
uint32_t bank_0A_DEEA_M0X0(CpuState *cpu);
uint32_t bank_0A_DEEA_M1X1(CpuState *cpu);
uint32_t bank_0A_D4FE_M0X0(CpuState *cpu);
uint32_t bank_0A_D4FE_M1X1(CpuState *cpu);
uint32_t CODE_8AE128_M0X0(CpuState *cpu);
// Mixed widths: 16-bit accumulator with 8-bit index registers.
uint32_t CODE_8AE128_M0X1(CpuState *cpu);
uint32_t CODE_8AE128_M1X1(CpuState *cpu);
uint32_t CODE_8AE148_M1X1(CpuState *cpu);
// The opening's load step calls $8A:DD5E after its three resource lists, before setting the sprite
// upload limit.
uint32_t CODE_8ADD5E_M0X0(CpuState *cpu);
uint32_t CODE_8ADD5E_M1X0(CpuState *cpu);
uint32_t CODE_8ADD5E_M1X1(CpuState *cpu);
// Figures: sprite set-up, line-up placement and shift helpers.
uint32_t bank_0A_D69C_M0X0(CpuState *cpu);
uint32_t bank_0A_D69C_M1X0(CpuState *cpu);
uint32_t bank_0A_DD75_M0X0(CpuState *cpu);
uint32_t bank_0A_DE13_M0X0(CpuState *cpu);
uint32_t bank_0A_DE13_M1X1(CpuState *cpu);
// Declared for 16-bit registers only, like the three below.
uint32_t bank_0A_DE76_M0X0(CpuState *cpu);
uint32_t bank_0A_DEA4_M0X0(CpuState *cpu);
uint32_t bank_0A_DEB4_M0X0(CpuState *cpu);
uint32_t bank_0A_DEE1_M0X0(CpuState *cpu);
