// The routines of the offside passes, the state handlers at $83:D774 and the
// player-change sequence that tests and other code call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Expects the judged player's page in Y; a watch byte with bit 7 clear, or a different team
// record, clears both the passer byte and the watch.
uint32_t CODE_83D5B4_M1X1(CpuState *cpu);
// A watch of $0020 is judged on the 32nd call: the step from 1 to 0 is followed at once by a
// second decrement to $FFFF, so later calls judge without counting.
uint32_t CODE_83D5DB_M0X0(CpuState *cpu);
uint32_t CODE_83D5DB_M1X1(CpuState *cpu);
// Needs D = 0 on entry. Setting bit 15 of $00EC makes later calls for the same passer return
// early; the marking path returns the marked count in A.
uint32_t CODE_83D664_M0X0(CpuState *cpu);
uint32_t CODE_83D664_M1X1(CpuState *cpu);
uint32_t CODE_83D774_M1X1(CpuState *cpu);
uint32_t CODE_83D881_M1X1(CpuState *cpu);
uint32_t bank_03_D78F_M1X1(CpuState *cpu);
uint32_t bank_03_D82C_M1X1(CpuState *cpu);
uint32_t bank_03_D854_M1X1(CpuState *cpu);
uint32_t bank_03_D8A8_M1X1(CpuState *cpu);
uint32_t bank_03_D8A9_M1X1(CpuState *cpu);
uint32_t bank_03_D8E6_M1X1(CpuState *cpu);
uint32_t bank_03_D910_M1X1(CpuState *cpu);
uint32_t CODE_83D920_M0X0(CpuState *cpu);
uint32_t CODE_83D920_M1X1(CpuState *cpu);
uint32_t bank_03_D92D_M0X0(CpuState *cpu);
uint32_t CODE_83D980_M0X0(CpuState *cpu);
uint32_t CODE_83D980_M1X1(CpuState *cpu);
uint32_t CODE_83D99D_M0X0(CpuState *cpu);
uint32_t CODE_83D99D_M1X1(CpuState *cpu);
uint32_t bank_03_D9B1_M0X0(CpuState *cpu);
uint32_t bank_03_D9B1_M1X1(CpuState *cpu);
uint32_t bank_03_D9C7_M0X0(CpuState *cpu);
uint32_t bank_03_D9C7_M1X1(CpuState *cpu);
uint32_t bank_03_DA38_M0X0(CpuState *cpu);
uint32_t bank_03_DA38_M1X1(CpuState *cpu);
uint32_t bank_03_DA98_M0X0(CpuState *cpu);
uint32_t bank_03_DA98_M1X1(CpuState *cpu);
uint32_t bank_03_DAD1_M0X0(CpuState *cpu);
uint32_t bank_03_DAD1_M1X1(CpuState *cpu);
uint32_t bank_03_DAED_M0X0(CpuState *cpu);
uint32_t bank_03_DAED_M1X1(CpuState *cpu);
