// The ball move step: one declaration per native variant.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t CODE_838726_M0X0(CpuState *cpu);   // full move: ground plane, then height
uint32_t CODE_838726_M1X1(CpuState *cpu);
uint32_t bank_03_89E3_M0X0(CpuState *cpu);  // ground-plane move
uint32_t bank_03_89E3_M1X1(CpuState *cpu);
uint32_t bank_03_8A1E_M0X0(CpuState *cpu);  // deceleration of both velocities
uint32_t bank_03_8A43_M0X0(CpuState *cpu);  // deceleration of the x velocity
