// The match phase decisions (bank $85): phase state and set-ups, the phase
// decision, the small phase routines, the reach tests, the holder choice,
// the ball-control tracker and the per-player table steps.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// ---- Reach tests, holder choice, ball-control tracker, table steps ----
uint32_t CODE_85FA91_M0X0(CpuState *cpu);
uint32_t CODE_85FA91_M1X1(CpuState *cpu);
uint32_t CODE_85FADE_M0X0(CpuState *cpu);
uint32_t CODE_85FADE_M1X1(CpuState *cpu);
uint32_t CODE_85FAE5_M1X1(CpuState *cpu);
uint32_t CODE_85FAEA_M1X1(CpuState *cpu);
uint32_t CODE_85FAF1_M1X1(CpuState *cpu);
uint32_t CODE_85F9C6_M0X0(CpuState *cpu);
uint32_t CODE_85F9C6_M1X1(CpuState *cpu);
uint32_t CODE_85F9CE_M0X0(CpuState *cpu);
uint32_t CODE_85F9CE_M1X1(CpuState *cpu);
uint32_t CODE_85FA2E_M0X0(CpuState *cpu);
uint32_t CODE_85FA2E_M1X1(CpuState *cpu);
uint32_t CODE_85FA39_M1X1(CpuState *cpu);
uint32_t CODE_85F607_M1X1(CpuState *cpu);
uint32_t CODE_85F617_M1X1(CpuState *cpu);
uint32_t CODE_85F640_M1X1(CpuState *cpu);
uint32_t CODE_85F666_M1X1(CpuState *cpu);
uint32_t CODE_85FB37_M0X0(CpuState *cpu);
uint32_t CODE_85FB37_M1X1(CpuState *cpu);
uint32_t CODE_85FB70_M1X1(CpuState *cpu);
uint32_t CODE_85FB7C_M1X1(CpuState *cpu);
uint32_t CODE_85FB8E_M1X1(CpuState *cpu);
uint32_t bank_05_FBCF_M1X1(CpuState *cpu);
uint32_t CODE_85FC3B_M1X1(CpuState *cpu);
