// The score-offset routine of the results mode and the bank-$8A routines
// around it that have native variants, for callers and tests.
#pragma once
#include "runtime/core/cpu.h"

uint32_t bank_0A_A6F4_M0X0(CpuState *cpu);
uint32_t bank_0A_A6F4_M1X1(CpuState *cpu);
uint32_t CODE_8AA88E_M1X1(CpuState *cpu);
uint32_t CODE_8AA927_M0X0(CpuState *cpu);
uint32_t CODE_8AA927_M1X1(CpuState *cpu);
uint32_t CODE_8AA94D_M1X1(CpuState *cpu);
uint32_t CODE_8AA9A2_M1X1(CpuState *cpu);
uint32_t CODE_8AABC7_M1X1(CpuState *cpu);
uint32_t CODE_8AB6DE_M1X1(CpuState *cpu);
uint32_t CODE_8AB6F0_M1X1(CpuState *cpu);
uint32_t bank_0A_B706_M1X1(CpuState *cpu);
uint32_t CODE_8AB97F_M1X1(CpuState *cpu);
