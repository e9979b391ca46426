// The bank-$8A number-screen routines, whose native variants read the
// game's 16-bit code with 8-bit registers, for callers and tests.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_8AE30C_M1X1(CpuState *cpu);
uint32_t CODE_8AE349_M1X1(CpuState *cpu);
uint32_t CODE_8AE36B_M1X1(CpuState *cpu);
uint32_t CODE_8AE3A1_M1X1(CpuState *cpu);
uint32_t CODE_8AE4BF_M1X1(CpuState *cpu);
uint32_t CODE_8AE544_M1X1(CpuState *cpu);
uint32_t CODE_8AE562_M1X1(CpuState *cpu);
uint32_t CODE_8AE5B7_M1X1(CpuState *cpu);
uint32_t CODE_8AE5CE_M1X1(CpuState *cpu);
uint32_t CODE_8AE612_M1X1(CpuState *cpu);
uint32_t CODE_8AE636_M1X1(CpuState *cpu);
uint32_t CODE_8AE79A_M1X1(CpuState *cpu);
uint32_t CODE_8AE7B5_M1X1(CpuState *cpu);
uint32_t CODE_8AE8F3_M1X1(CpuState *cpu);
uint32_t CODE_8AE918_M1X1(CpuState *cpu);
uint32_t CODE_8AE980_M1X1(CpuState *cpu);
