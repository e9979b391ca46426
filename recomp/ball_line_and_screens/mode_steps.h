// The submode machines of bank $A4 and their steps, and the small entries
// of bank $A4 from $A4:A031, for the tests that call them directly.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Declares the entries by bank address and entry register widths: M1 means an 8-bit accumulator
// and X1 8-bit index registers, so a caller sets flag_m and flag_x in the CpuState to match the
// suffix. Both prefixes name the same bank, since $A4 without its top bit is $24.
uint32_t bank_24_A031_M1X1(CpuState *cpu);
uint32_t CODE_A4A04E_M1X1(CpuState *cpu);
uint32_t CODE_A4A062_M1X1(CpuState *cpu);
uint32_t CODE_A4A09B_M1X1(CpuState *cpu);
// Declared for a 16-bit accumulator only, unlike the entries around it, so flag_m must be 0 on
// entry.
uint32_t bank_24_A0BF_M0X1(CpuState *cpu);
// Two widths of one address are separate functions, because a 65816 immediate load of the
// accumulator takes three bytes with M clear but two with M set.
uint32_t CODE_A4A0E2_M0X1(CpuState *cpu);
uint32_t CODE_A4A0E2_M1X1(CpuState *cpu);
uint32_t CODE_A4A0E3_M1X1(CpuState *cpu);
uint32_t CODE_A4A0EA_M1X1(CpuState *cpu);
uint32_t CODE_A4A0EB_M0X1(CpuState *cpu);
uint32_t CODE_A4A0EB_M1X1(CpuState *cpu);
uint32_t CODE_A4A0EC_M0X1(CpuState *cpu);
uint32_t CODE_A4A0EC_M1X1(CpuState *cpu);
uint32_t CODE_A4A0EE_M0X1(CpuState *cpu);
uint32_t CODE_A4A0EE_M1X1(CpuState *cpu);
uint32_t CODE_A4A0EF_M1X1(CpuState *cpu);
uint32_t CODE_A4A0F0_M1X1(CpuState *cpu);
uint32_t CODE_A4A0F1_M1X1(CpuState *cpu);
uint32_t CODE_A4A0F2_M1X1(CpuState *cpu);
uint32_t CODE_A4A0F9_M1X1(CpuState *cpu);
uint32_t CODE_A4A0FE_M1X1(CpuState *cpu);
uint32_t CODE_A4A103_M1X1(CpuState *cpu);
uint32_t CODE_A4A104_M1X1(CpuState *cpu);
uint32_t CODE_A4A105_M1X1(CpuState *cpu);
uint32_t CODE_A4A106_M1X1(CpuState *cpu);
uint32_t CODE_A4A123_M1X1(CpuState *cpu);
uint32_t CODE_A4A139_M1X1(CpuState *cpu);
uint32_t bank_24_A14F_M1X1(CpuState *cpu);
uint32_t bank_24_A19D_M1X1(CpuState *cpu);
uint32_t bank_24_A1E6_M1X1(CpuState *cpu);
uint32_t bank_24_A201_M1X1(CpuState *cpu);
uint32_t bank_24_A20D_M1X1(CpuState *cpu);
uint32_t bank_24_A240_M1X1(CpuState *cpu);
uint32_t bank_24_A241_M1X1(CpuState *cpu);
uint32_t CODE_A4A250_M1X1(CpuState *cpu);
uint32_t CODE_A4A255_M1X1(CpuState *cpu);
uint32_t CODE_A4A263_M1X1(CpuState *cpu);
uint32_t CODE_A4A268_M1X1(CpuState *cpu);
uint32_t CODE_A4A26D_M1X1(CpuState *cpu);
uint32_t CODE_A4A272_M1X1(CpuState *cpu);
uint32_t bank_24_A27E_M1X1(CpuState *cpu);
