// The routines of the score panel sequence that other code and the tests
// call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The fade-out submodes, the resource request and the match-type test.
uint32_t CODE_8BB032_M0X0(CpuState *cpu);
uint32_t CODE_8BB032_M1X1(CpuState *cpu);
uint32_t bank_0B_B046_M0X0(CpuState *cpu);
uint32_t bank_0B_B046_M1X1(CpuState *cpu);
uint32_t bank_0B_B054_M0X0(CpuState *cpu);
uint32_t bank_0B_B054_M1X1(CpuState *cpu);
uint32_t CODE_8BB064_M0X0(CpuState *cpu);
uint32_t CODE_8BB064_M1X1(CpuState *cpu);
uint32_t CODE_8BB070_M1X1(CpuState *cpu);

// The sequence's clear, start, per-frame dispatcher, delay and idle return.
uint32_t CODE_8BB06C_M0X0(CpuState *cpu);
uint32_t CODE_8BB06C_M1X1(CpuState *cpu);
uint32_t CODE_8BB0C4_M0X0(CpuState *cpu);
uint32_t CODE_8BB0C4_M1X1(CpuState *cpu);
uint32_t CODE_8BB0FB_M0X0(CpuState *cpu);
uint32_t CODE_8BB0FB_M1X1(CpuState *cpu);
uint32_t bank_0B_B11D_M0X0(CpuState *cpu);
uint32_t bank_0B_B11D_M1X1(CpuState *cpu);
uint32_t bank_0B_B14C_M0X0(CpuState *cpu);
uint32_t bank_0B_B14C_M1X1(CpuState *cpu);
