// The routines of the Mode 7 screens and the cycling match set-up that
// other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The screen task's flag-byte helpers.
uint32_t CODE_A4BFA9_M1X1(CpuState *cpu);
uint32_t CODE_A4BFB6_M1X1(CpuState *cpu);

// The game-mode pre-step's RTL and the team-1 colour-table copies.
uint32_t CODE_A4BFC6_M0X0(CpuState *cpu);
uint32_t CODE_A4BFC6_M1X1(CpuState *cpu);
uint32_t CODE_A4BFC7_M0X0(CpuState *cpu);
uint32_t CODE_A4BFC7_M1X1(CpuState *cpu);
uint32_t CODE_A4BFF5_M0X0(CpuState *cpu);
uint32_t CODE_A4BFF5_M1X1(CpuState *cpu);
