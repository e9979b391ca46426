// The bank-$8A password screen routines that have native variants (their
// 8-bit readings), for callers and tests.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_8AECB4_M1X1(CpuState *cpu);
uint32_t CODE_8AECCD_M1X1(CpuState *cpu);
uint32_t CODE_8AED06_M1X1(CpuState *cpu);
uint32_t CODE_8AED1D_M1X1(CpuState *cpu);
uint32_t CODE_8AED34_M1X1(CpuState *cpu);
uint32_t CODE_8AF2DA_M1X1(CpuState *cpu);
