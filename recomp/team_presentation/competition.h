// The campaign screens' round-screen dispatchers and steps and the fixture
// helpers of bank $0B (competition_steps.cpp, fixtures.cpp). Game code
// calls them by address; the declarations are for tests.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Round-screen dispatchers and steps.
uint32_t CODE_8B9B54_M1X1(CpuState *cpu);
uint32_t CODE_8B9B86_M1X1(CpuState *cpu);
uint32_t CODE_8B9BEE_M1X1(CpuState *cpu);
uint32_t CODE_8B9C04_M1X1(CpuState *cpu);
uint32_t bank_0B_9B68_M1X1(CpuState *cpu);
uint32_t bank_0B_9B9C_M1X1(CpuState *cpu);
uint32_t bank_0B_9BD1_M1X1(CpuState *cpu);
uint32_t CODE_8B9BDF_M1X1(CpuState *cpu);
uint32_t bank_0B_9C1A_M1X1(CpuState *cpu);
uint32_t bank_0B_9C2B_M1X1(CpuState *cpu);
uint32_t bank_0B_9C5F_M1X1(CpuState *cpu);
uint32_t bank_0B_9C75_M1X1(CpuState *cpu);
uint32_t bank_0B_9C7B_M1X1(CpuState *cpu);

// Fixture helpers.
uint32_t CODE_8B9564_M1X1(CpuState *cpu);
uint32_t CODE_8B9590_M1X1(CpuState *cpu);
uint32_t CODE_8B95A7_M1X1(CpuState *cpu);
uint32_t bank_0B_95B6_M1X1(CpuState *cpu);
uint32_t CODE_8B95C5_M1X1(CpuState *cpu);
uint32_t CODE_8B95DF_M1X1(CpuState *cpu);
uint32_t CODE_8B9612_M0X0(CpuState *cpu);
uint32_t CODE_8B9612_M1X1(CpuState *cpu);
uint32_t bank_0B_9679_M1X0(CpuState *cpu);
uint32_t bank_0B_9679_M1X1(CpuState *cpu);
uint32_t bank_0B_967E_M0X0(CpuState *cpu);
uint32_t bank_0B_967E_M1X0(CpuState *cpu);
uint32_t bank_0B_967E_M1X1(CpuState *cpu);
uint32_t bank_0B_96AA_M1X0(CpuState *cpu);
uint32_t bank_0B_96AA_M1X1(CpuState *cpu);
uint32_t bank_0B_9745_M1X1(CpuState *cpu);
uint32_t bank_0B_984D_M1X1(CpuState *cpu);
uint32_t CODE_8B9984_M1X1(CpuState *cpu);
uint32_t bank_0B_9ABD_M1X0(CpuState *cpu);
uint32_t bank_0B_9ABD_M1X1(CpuState *cpu);
