// The match resume after the action replay and the save before it, which
// other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t bank_24_A52B_M0X0(CpuState *cpu);
uint32_t bank_24_A52B_M1X1(CpuState *cpu);
uint32_t bank_24_A583_M0X0(CpuState *cpu);
uint32_t bank_24_A583_M1X1(CpuState *cpu);
uint32_t CODE_A4A60F_M0X0(CpuState *cpu);
uint32_t CODE_A4A60F_M1X1(CpuState *cpu);
