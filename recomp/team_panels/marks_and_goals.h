// The marker tiles and booking marks, the booking-mark refresh, the
// goal-scorer line and the goal list's lines: one declaration per native
// variant.
#pragma once
#include "runtime/core/cpu.h"

// The three variants share one body that tests the live width flags; with 8-bit A it hands over to
// the interpreter right after the first entry is opened.
uint32_t CODE_80CC59_M0X0(CpuState *cpu);
uint32_t CODE_80CC59_M0X1(CpuState *cpu);
uint32_t CODE_80CC59_M1X1(CpuState *cpu);
// The caller opens the queue entry beforehand and closes it afterwards. A count of 2 appends mark,
// mark, blank; 0 appends three blanks; 4 or more appends the off tile and two blanks.
uint32_t bank_00_CCE2_M0X0(CpuState *cpu);
// A must hold the first tile word on entry, since it is appended before A is overwritten with
// zero.
uint32_t bank_00_CCFC_M0X0(CpuState *cpu);
uint32_t CODE_80CD38_M0X0(CpuState *cpu);
uint32_t CODE_80CD38_M1X1(CpuState *cpu);
uint32_t bank_00_CD61_M0X0(CpuState *cpu);
uint32_t bank_00_CD61_M1X1(CpuState *cpu);
uint32_t CODE_80C932_M0X0(CpuState *cpu);
uint32_t CODE_80C932_M1X1(CpuState *cpu);
uint32_t bank_00_C9D7_M0X0(CpuState *cpu);
uint32_t bank_00_C9EC_M0X0(CpuState *cpu);
uint32_t bank_00_CA3B_M0X0(CpuState *cpu);
uint32_t bank_00_CA3B_M1X1(CpuState *cpu);
uint32_t bank_00_CA60_M0X0(CpuState *cpu);
uint32_t bank_00_CA60_M1X1(CpuState *cpu);
uint32_t CODE_80CDAE_M0X0(CpuState *cpu);
uint32_t CODE_80CDAE_M1X1(CpuState *cpu);
uint32_t CODE_80CE64_M0X0(CpuState *cpu);
uint32_t CODE_80CE64_M1X1(CpuState *cpu);
uint32_t CODE_80CEEA_M0X0(CpuState *cpu);
uint32_t CODE_80CEEA_M1X1(CpuState *cpu);
uint32_t bank_00_CF06_M0X0(CpuState *cpu);
uint32_t bank_00_CF06_M1X1(CpuState *cpu);
uint32_t bank_00_CF13_M0X0(CpuState *cpu);
uint32_t bank_00_CF13_M1X1(CpuState *cpu);
