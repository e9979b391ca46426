// Screen control and HDMA effects: one declaration per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Entry points of the warm-boot marker and the screen clears, one per register-width state (M1 and
// X1 mean 8-bit). A clear runs a fill group, the group runs three presets, and each preset loads X
// and Y for a fill routine.
uint32_t CODE_809D68_M0X0(CpuState *cpu);
uint32_t CODE_809D68_M1X1(CpuState *cpu);
// Stores level 2, which CODE_809D68_M0X0 rejects: carry stays set until $1F82 becomes 0 or 1.
uint32_t CODE_809D77_M0X0(CpuState *cpu);
uint32_t CODE_809D77_M1X1(CpuState *cpu);
uint32_t CODE_809F13_M0X0(CpuState *cpu);
uint32_t CODE_809F13_M0X1(CpuState *cpu);
uint32_t CODE_809F13_M1X1(CpuState *cpu);
uint32_t CODE_809F23_M0X0(CpuState *cpu);
uint32_t CODE_809F23_M1X1(CpuState *cpu);
uint32_t CODE_809F33_M0X0(CpuState *cpu);
uint32_t CODE_809F33_M1X1(CpuState *cpu);
uint32_t CODE_809F43_M0X0(CpuState *cpu);
uint32_t CODE_809F43_M1X1(CpuState *cpu);
uint32_t CODE_809F50_M0X0(CpuState *cpu);
uint32_t CODE_809F50_M1X1(CpuState *cpu);
uint32_t CODE_809F5D_M0X0(CpuState *cpu);
uint32_t CODE_809F5D_M1X1(CpuState *cpu);
uint32_t CODE_809F6A_M0X0(CpuState *cpu);
uint32_t CODE_809F6A_M1X1(CpuState *cpu);
uint32_t CODE_809F77_M0X0(CpuState *cpu);
uint32_t CODE_809F77_M1X0(CpuState *cpu);
uint32_t CODE_809F77_M1X1(CpuState *cpu);
uint32_t CODE_809F84_M0X0(CpuState *cpu);
uint32_t CODE_809F84_M1X0(CpuState *cpu);
uint32_t CODE_809F84_M1X1(CpuState *cpu);
uint32_t CODE_809F91_M0X0(CpuState *cpu);
uint32_t CODE_809F91_M1X0(CpuState *cpu);
uint32_t CODE_809F91_M1X1(CpuState *cpu);
uint32_t CODE_809F9E_M0X0(CpuState *cpu);
uint32_t CODE_809F9E_M1X0(CpuState *cpu);
uint32_t CODE_809F9E_M1X1(CpuState *cpu);
uint32_t CODE_809FAB_M0X0(CpuState *cpu);
uint32_t CODE_809FAB_M1X1(CpuState *cpu);
uint32_t CODE_809FB8_M0X0(CpuState *cpu);
uint32_t CODE_809FB8_M1X1(CpuState *cpu);
uint32_t CODE_809FC5_M1X1(CpuState *cpu);
uint32_t CODE_809FD2_M1X1(CpuState *cpu);
// The loop ends once Y turns negative: $03FF stores 1024 words, but $8001 or more stores just one.
uint32_t CODE_809FE9_M0X0(CpuState *cpu);
uint32_t CODE_809FE9_M1X0(CpuState *cpu);
uint32_t CODE_809FE9_M1X1(CpuState *cpu);
uint32_t CODE_809FEE_M0X0(CpuState *cpu);
uint32_t CODE_809FEE_M1X0(CpuState *cpu);
uint32_t CODE_809FEE_M1X1(CpuState *cpu);
// Reached only after the marker matches; answers in carry and returns by RTS, so callers need JSR.
uint32_t bank_00_9D87_M0X0(CpuState *cpu);
