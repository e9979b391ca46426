// The bank-$8A routines that other subsystems call for their scenes: the
// timed value sequences, the scenery-map blocks and rows, and the entry
// stubs that go on in the interpreter (for callers and tests).
#pragma once
#include "runtime/core/cpu.h"

uint32_t CODE_8A9816_M0X0(CpuState *cpu);
uint32_t CODE_8A9816_M1X1(CpuState *cpu);
uint32_t CODE_8A986B_M0X0(CpuState *cpu);
uint32_t CODE_8A986B_M1X1(CpuState *cpu);

uint32_t CODE_8A988F_M0X0(CpuState *cpu);
uint32_t CODE_8A988F_M1X1(CpuState *cpu);
uint32_t bank_0A_9903_M0X0(CpuState *cpu);
uint32_t bank_0A_9917_M0X0(CpuState *cpu);
uint32_t bank_0A_9934_M0X0(CpuState *cpu);
uint32_t CODE_8A9AB3_M0X0(CpuState *cpu);
uint32_t CODE_8A9AB3_M1X1(CpuState *cpu);
uint32_t CODE_8A9AEE_M0X0(CpuState *cpu);
uint32_t CODE_8A9AEE_M1X1(CpuState *cpu);
uint32_t bank_0A_9B0D_M0X0(CpuState *cpu);

uint32_t CODE_8A9800_M1X1(CpuState *cpu);
uint32_t CODE_8A980B_M1X1(CpuState *cpu);
uint32_t CODE_8A9ADE_M1X1(CpuState *cpu);
uint32_t CODE_8A9CC2_M1X1(CpuState *cpu);
uint32_t CODE_8A9CC4_M1X1(CpuState *cpu);
uint32_t CODE_8A9DAB_M1X1(CpuState *cpu);
uint32_t bank_0A_8082_M0X0(CpuState *cpu);
uint32_t bank_0A_8082_M1X1(CpuState *cpu);
