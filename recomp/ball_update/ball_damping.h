// The bounce damping of the ball's ground velocity: one declaration per
// native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t bank_03_898D_M0X0(CpuState *cpu);  // the damping of one bounce
uint32_t bank_03_8F0D_M0X0(CpuState *cpu);  // x velocity to 7/8, sign kept
uint32_t bank_03_8F1B_M0X0(CpuState *cpu);  // x velocity (not negative) to 7/8
uint32_t bank_03_8F59_M0X0(CpuState *cpu);  // y velocity (not negative) to 7/8
uint32_t bank_03_8FDD_M0X0(CpuState *cpu);  // y velocity (not negative) to 3/4
