// The bank-$8A screen routines that have native variants (the situation
// words' clear, the password screen's 8-bit readings), for callers and tests.
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_8AA2B9_M0X0(CpuState *cpu);
uint32_t CODE_8AA2B9_M1X1(CpuState *cpu);
uint32_t CODE_8AA2D3_M1X1(CpuState *cpu);
uint32_t CODE_8AA309_M1X1(CpuState *cpu);
uint32_t CODE_8AA345_M1X1(CpuState *cpu);
uint32_t CODE_8AA35B_M1X1(CpuState *cpu);
uint32_t CODE_8AA366_M1X1(CpuState *cpu);
uint32_t CODE_8AA38E_M1X1(CpuState *cpu);
uint32_t CODE_8AA3DE_M1X1(CpuState *cpu);
uint32_t CODE_8AA3E9_M1X1(CpuState *cpu);
uint32_t CODE_8AA40B_M1X1(CpuState *cpu);

uint32_t CODE_8AECB4_M1X1(CpuState *cpu);
uint32_t CODE_8AECCD_M1X1(CpuState *cpu);
uint32_t CODE_8AED06_M1X1(CpuState *cpu);
uint32_t CODE_8AED1D_M1X1(CpuState *cpu);
uint32_t CODE_8AED34_M1X1(CpuState *cpu);
uint32_t CODE_8AF2DA_M1X1(CpuState *cpu);
