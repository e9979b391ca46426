// The team panels' and squad loader's routines, one declaration per native
// variant.
#pragma once
#include "runtime/core/cpu.h"

// Declares routines that work on the emulated CPU state and are told apart by address and register
// width. M0 or X0 in a name stands for a 16-bit accumulator or 16-bit index registers at entry, M1
// or X1 for 8-bit ones, so CODE_80CF2A_M0X1 expects a wide accumulator with narrow indexes. The
// variant must match the m and x flags, because 65816 immediate operands change length with them.
uint32_t CODE_80CF2A_M0X0(CpuState *cpu);
uint32_t CODE_80CF2A_M0X1(CpuState *cpu);
uint32_t CODE_80CF2A_M1X1(CpuState *cpu);
uint32_t CODE_80CA7B_M0X0(CpuState *cpu);
uint32_t CODE_80CA7B_M0X1(CpuState *cpu);
uint32_t CODE_80CA7B_M1X1(CpuState *cpu);
uint32_t CODE_80CA81_M0X0(CpuState *cpu);
uint32_t CODE_80CA81_M1X1(CpuState *cpu);
uint32_t CODE_80CA8E_M1X1(CpuState *cpu);
uint32_t CODE_80CA96_M0X1(CpuState *cpu);
uint32_t CODE_80CA96_M1X1(CpuState *cpu);
// The panel updates' remaining entries.
uint32_t CODE_80CA8E_M0X0(CpuState *cpu);
// Third width pair for $80:CA96, beside the M0X1 and M1X1 entries above.
uint32_t CODE_80CA96_M0X0(CpuState *cpu);
uint32_t CODE_80CAF6_M0X0(CpuState *cpu);
uint32_t CODE_80CAF6_M0X1(CpuState *cpu);
uint32_t CODE_80CAF6_M1X1(CpuState *cpu);
// The name rows.
uint32_t CODE_80CB8E_M0X0(CpuState *cpu);
uint32_t CODE_80CB8E_M1X1(CpuState *cpu);
uint32_t CODE_80CBDA_M0X0(CpuState *cpu);
uint32_t CODE_80CBDA_M1X1(CpuState *cpu);
uint32_t bank_00_CBA7_M0X0(CpuState *cpu);
uint32_t bank_00_CBA7_M1X1(CpuState *cpu);
uint32_t bank_00_CBB6_M0X0(CpuState *cpu);
uint32_t bank_00_CBB6_M1X1(CpuState *cpu);
// Declared for 16-bit registers only, like $CC38 below; the name-row entries above pair M0X0 with
// M1X1.
uint32_t bank_00_CC1C_M0X0(CpuState *cpu);
uint32_t bank_00_CC38_M0X0(CpuState *cpu);
// The player line.
uint32_t CODE_80CB80_M0X0(CpuState *cpu);
uint32_t CODE_80CB80_M1X1(CpuState *cpu);
uint32_t CODE_80CC8B_M0X0(CpuState *cpu);
uint32_t CODE_80CC8B_M1X1(CpuState *cpu);
uint32_t bank_00_CB6B_M0X0(CpuState *cpu);
