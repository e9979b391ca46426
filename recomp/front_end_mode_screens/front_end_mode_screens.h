// The routines of the front-end mode screens of bank $8A, one declaration
// per native variant.
#pragma once
#include "runtime/core/cpu.h"

// Declares entry points of bank $8A that work on the CPU state passed in. The hex digits in a name
// give the entry address, and bank_0A is the same bank with address bit 23 clear, so bank_0A_B998
// stands for $8A:B998. M0X0 marks the reading with 16-bit accumulator and index registers, M1X1
// the one with 8-bit registers.
uint32_t CODE_8AB989_M0X0(CpuState *cpu);
// The only 8-bit variant declared here; each other routine has just its M0X0 form.
uint32_t CODE_8AB989_M1X1(CpuState *cpu);
uint32_t bank_0A_B998_M0X0(CpuState *cpu);
uint32_t bank_0A_BC1B_M0X0(CpuState *cpu);
uint32_t bank_0A_BC31_M0X0(CpuState *cpu);
uint32_t bank_0A_BC75_M0X0(CpuState *cpu);
uint32_t bank_0A_BD7A_M0X0(CpuState *cpu);
uint32_t bank_0A_BDAF_M0X0(CpuState *cpu);
uint32_t bank_0A_D1E4_M0X0(CpuState *cpu);
uint32_t bank_0A_D234_M0X0(CpuState *cpu);
uint32_t bank_0A_D26A_M0X0(CpuState *cpu);
uint32_t bank_0A_D2EE_M0X0(CpuState *cpu);
uint32_t bank_0A_BC87_M0X0(CpuState *cpu);
uint32_t bank_0A_BC9C_M0X0(CpuState *cpu);
uint32_t bank_0A_C08F_M0X0(CpuState *cpu);
uint32_t bank_0A_C09E_M0X0(CpuState *cpu);
uint32_t bank_0A_C143_M0X0(CpuState *cpu);
uint32_t bank_0A_CB54_M0X0(CpuState *cpu);
uint32_t bank_0A_CBA0_M0X0(CpuState *cpu);
uint32_t bank_0A_BA49_M0X0(CpuState *cpu);
uint32_t bank_0A_BB15_M0X0(CpuState *cpu);
uint32_t bank_0A_BCCD_M0X0(CpuState *cpu);
uint32_t bank_0A_BCD7_M0X0(CpuState *cpu);
uint32_t bank_0A_BCDF_M0X0(CpuState *cpu);
uint32_t bank_0A_BEB3_M0X0(CpuState *cpu);
uint32_t bank_0A_BCEA_M0X0(CpuState *cpu);
uint32_t bank_0A_C0D3_M0X0(CpuState *cpu);
uint32_t bank_0A_C111_M0X0(CpuState *cpu);
// Starts right behind the step table at kResultsStepTable: $B9A8 plus four two-byte entries is
// $B9B0.
uint32_t bank_0A_B9B0_M0X0(CpuState *cpu);
uint32_t bank_0A_BAA3_M0X0(CpuState *cpu);
uint32_t bank_0A_BB43_M0X0(CpuState *cpu);
uint32_t bank_0A_BB57_M0X0(CpuState *cpu);
uint32_t bank_0A_BB9D_M0X0(CpuState *cpu);
uint32_t bank_0A_BBBD_M0X0(CpuState *cpu);
uint32_t bank_0A_BBEC_M0X0(CpuState *cpu);
uint32_t bank_0A_BFD7_M0X0(CpuState *cpu);
uint32_t bank_0A_C0FD_M0X0(CpuState *cpu);
// From here on, sixteen entries lie 14 bytes apart: entry k is at $CD92 + 14 * k, so k = 1 gives
// $CDA0 and k = 15 gives $CE64.
uint32_t bank_0A_CD92_M0X0(CpuState *cpu);
uint32_t bank_0A_CDA0_M0X0(CpuState *cpu);
uint32_t bank_0A_CDAE_M0X0(CpuState *cpu);
uint32_t bank_0A_CDBC_M0X0(CpuState *cpu);
uint32_t bank_0A_CDCA_M0X0(CpuState *cpu);
uint32_t bank_0A_CDD8_M0X0(CpuState *cpu);
uint32_t bank_0A_CDE6_M0X0(CpuState *cpu);
uint32_t bank_0A_CDF4_M0X0(CpuState *cpu);
uint32_t bank_0A_CE02_M0X0(CpuState *cpu);
uint32_t bank_0A_CE10_M0X0(CpuState *cpu);
uint32_t bank_0A_CE1E_M0X0(CpuState *cpu);
uint32_t bank_0A_CE2C_M0X0(CpuState *cpu);
uint32_t bank_0A_CE3A_M0X0(CpuState *cpu);
uint32_t bank_0A_CE48_M0X0(CpuState *cpu);
uint32_t bank_0A_CE56_M0X0(CpuState *cpu);
uint32_t bank_0A_CE64_M0X0(CpuState *cpu);
