// The goalkeeper's routines of bank $84 that tests call by name: the decision
// routine, the target box tests, the ball tests, the ball reach test and the
// intercept target.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t bank_04_D0D9_M0X0(CpuState *cpu);
uint32_t bank_04_DA43_M0X0(CpuState *cpu);
uint32_t bank_04_DA43_M1X1(CpuState *cpu);
uint32_t bank_04_DA49_M0X0(CpuState *cpu);
uint32_t bank_04_DA64_M0X0(CpuState *cpu);
uint32_t bank_04_DBF4_M0X0(CpuState *cpu);
uint32_t bank_04_DF7F_M0X0(CpuState *cpu);
uint32_t bank_04_DF93_M0X0(CpuState *cpu);
uint32_t bank_04_DF97_M0X0(CpuState *cpu);
uint32_t bank_04_DFD8_M0X0(CpuState *cpu);
uint32_t bank_04_E003_M0X0(CpuState *cpu);
uint32_t bank_04_E026_M0X0(CpuState *cpu);
uint32_t bank_04_E8B0_M0X0(CpuState *cpu);
uint32_t bank_04_E925_M0X0(CpuState *cpu);
uint32_t bank_04_E925_M1X1(CpuState *cpu);
