// The per-frame object and pitch passes of bank $83 that tests and other
// packages name directly: the re-basing pass, the view-anchored object, the
// ball-in-pitch test, the card routines and the ball vector toward an aim.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t CODE_83CFB7_M0X0(CpuState *cpu);
uint32_t CODE_83CFBD_M0X0(CpuState *cpu);
uint32_t CODE_83D0F2_M0X0(CpuState *cpu);
uint32_t CODE_83D4F2_M0X0(CpuState *cpu);
uint32_t CODE_83D508_M0X0(CpuState *cpu);
uint32_t CODE_83D50D_M0X0(CpuState *cpu);
uint32_t CODE_83D4B6_M0X0(CpuState *cpu);
uint32_t CODE_83D14D_M0X0(CpuState *cpu);
uint32_t CODE_83D153_M0X0(CpuState *cpu);
uint32_t CODE_83D1A0_M0X0(CpuState *cpu);
uint32_t CODE_83D1D6_M0X0(CpuState *cpu);
uint32_t CODE_83D2EE_M0X0(CpuState *cpu);
uint32_t CODE_83D322_M0X0(CpuState *cpu);
