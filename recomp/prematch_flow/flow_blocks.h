// The routines of the state blocks (the scene's animated tiles): set-ups,
// per-frame update, countdowns, animation steps and tile transfers, for the
// tests and for the programs that call them by function.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The name ends in the 65816 register widths the variant is for: M1X1 means 8-bit accumulator and
// index registers, M0X0 means 16-bit ones. A direct caller has to pick the one that matches the
// flags in cpu, because immediate operands change length with them.
uint32_t CODE_83A948_M1X1(CpuState *cpu);
uint32_t CODE_83A95B_M1X1(CpuState *cpu);
uint32_t CODE_83A97E_M0X0(CpuState *cpu);
uint32_t CODE_83A97E_M1X1(CpuState *cpu);
uint32_t CODE_83A98E_M1X1(CpuState *cpu);
// Declared for 16-bit registers only, so a caller with 8-bit flags has no match here.
uint32_t bank_03_A9EB_M0X0(CpuState *cpu);
uint32_t CODE_83A9F6_M0X0(CpuState *cpu);
uint32_t CODE_83A9F6_M1X1(CpuState *cpu);
uint32_t bank_03_AA00_M1X1(CpuState *cpu);
uint32_t CODE_83AA4C_M0X0(CpuState *cpu);
uint32_t CODE_83AA4C_M1X1(CpuState *cpu);
uint32_t bank_03_AA61_M0X0(CpuState *cpu);
uint32_t bank_03_AA6E_M0X0(CpuState *cpu);
uint32_t CODE_83AA96_M0X0(CpuState *cpu);
uint32_t CODE_83AA96_M1X1(CpuState *cpu);
uint32_t bank_03_AC48_M0X0(CpuState *cpu);
uint32_t bank_03_AC8D_M0X0(CpuState *cpu);
uint32_t CODE_83ACCF_M0X0(CpuState *cpu);
uint32_t CODE_83ACCF_M1X1(CpuState *cpu);
uint32_t bank_03_AE40_M0X0(CpuState *cpu);
uint32_t bank_03_AE5A_M0X0(CpuState *cpu);

// The kick-off choice states and their helpers.
uint32_t bank_03_B5C4_M0X0(CpuState *cpu);
// Entry 19 of the dispatcher's kFlowStates, counted from 0; $B5DC, $B5FF and $B623 follow as 20 to
// 22.
uint32_t bank_03_B5C4_M1X1(CpuState *cpu);
uint32_t bank_03_B5DC_M0X0(CpuState *cpu);
uint32_t bank_03_B5DC_M1X1(CpuState *cpu);
uint32_t bank_03_B5FF_M0X0(CpuState *cpu);
uint32_t bank_03_B5FF_M1X1(CpuState *cpu);
uint32_t bank_03_B623_M0X0(CpuState *cpu);
uint32_t bank_03_B623_M1X1(CpuState *cpu);
// Absent from kFlowStates, so the submode word cannot select it through that table.
uint32_t CODE_83B6BD_M0X0(CpuState *cpu);
uint32_t CODE_83B6BD_M1X1(CpuState *cpu);
uint32_t bank_03_B6CF_M0X0(CpuState *cpu);
uint32_t bank_03_B6EE_M0X0(CpuState *cpu);
uint32_t bank_03_B6EE_M1X1(CpuState *cpu);
// Entry 23 of kFlowStates; $B75A is 24.
uint32_t bank_03_B72B_M0X0(CpuState *cpu);
uint32_t bank_03_B72B_M1X1(CpuState *cpu);
uint32_t CODE_83B74D_M0X0(CpuState *cpu);
uint32_t CODE_83B74D_M1X1(CpuState *cpu);
uint32_t bank_03_B75A_M0X0(CpuState *cpu);
uint32_t bank_03_B75A_M1X1(CpuState *cpu);
uint32_t bank_03_B7C5_M0X0(CpuState *cpu);
uint32_t bank_03_B7C5_M1X1(CpuState *cpu);
uint32_t bank_03_B7E0_M0X0(CpuState *cpu);
uint32_t bank_03_B7E0_M1X1(CpuState *cpu);
// Entry 26, the last before the commentary wait at 27.
uint32_t bank_03_B7F8_M0X0(CpuState *cpu);
uint32_t bank_03_B7F8_M1X1(CpuState *cpu);
