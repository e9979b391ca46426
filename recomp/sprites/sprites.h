// The sprite builder's routines, one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Declares routines that act on the CpuState passed in; the suffix gives the register widths at
// entry, M accumulator and X index, 1 meaning 8-bit.
uint32_t CODE_809A98_M1X1(CpuState *cpu);
uint32_t bank_00_9A9E_M0X0(CpuState *cpu);
uint32_t bank_00_9A9E_M1X1(CpuState *cpu);
uint32_t bank_00_9B04_M0X0(CpuState *cpu);
uint32_t bank_00_9B86_M0X0(CpuState *cpu);
uint32_t bank_00_9C73_M0X0(CpuState *cpu);
uint32_t CODE_80957B_M0X0(CpuState *cpu);
uint32_t CODE_80957B_M1X1(CpuState *cpu);
uint32_t bank_00_9634_M0X0(CpuState *cpu);
// Entered with an 8-bit accumulator but 16-bit index registers.
uint32_t bank_00_9634_M1X0(CpuState *cpu);
uint32_t bank_00_90DC_M1X0(CpuState *cpu);
