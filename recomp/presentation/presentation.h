// The presentation mode's routines as native functions.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

uint32_t bank_0A_D47C_M0X0(CpuState *cpu);
uint32_t bank_0A_D47C_M1X1(CpuState *cpu);
uint32_t bank_0A_DCA6_M0X0(CpuState *cpu);
uint32_t bank_0A_DCA6_M1X1(CpuState *cpu);
uint32_t bank_0A_DCBA_M0X0(CpuState *cpu);
uint32_t bank_0A_DCBA_M1X1(CpuState *cpu);
uint32_t bank_0A_DEEA_M0X0(CpuState *cpu);
uint32_t bank_0A_DEEA_M1X1(CpuState *cpu);
uint32_t bank_0A_D4FE_M0X0(CpuState *cpu);
uint32_t bank_0A_D4FE_M1X1(CpuState *cpu);
uint32_t CODE_8AE128_M0X0(CpuState *cpu);
uint32_t CODE_8AE128_M0X1(CpuState *cpu);
uint32_t CODE_8AE128_M1X1(CpuState *cpu);
uint32_t CODE_8AE148_M1X1(CpuState *cpu);
uint32_t CODE_8ADD5E_M0X0(CpuState *cpu);
uint32_t CODE_8ADD5E_M1X0(CpuState *cpu);
uint32_t CODE_8ADD5E_M1X1(CpuState *cpu);
// Shots: flash and fade steps, shot steps, page refreshes and placements.
uint32_t bank_0A_D7FE_M0X0(CpuState *cpu);
uint32_t bank_0A_D7FE_M1X1(CpuState *cpu);
uint32_t bank_0A_D859_M0X0(CpuState *cpu);
uint32_t bank_0A_D859_M1X1(CpuState *cpu);
uint32_t bank_0A_E173_M0X0(CpuState *cpu);
uint32_t bank_0A_D8AA_M0X0(CpuState *cpu);
uint32_t bank_0A_D8AA_M1X1(CpuState *cpu);
uint32_t bank_0A_D8E2_M0X0(CpuState *cpu);
uint32_t bank_0A_D8E2_M1X1(CpuState *cpu);
uint32_t bank_0A_D8EF_M0X0(CpuState *cpu);
uint32_t bank_0A_D8EF_M1X1(CpuState *cpu);
uint32_t bank_0A_D91B_M0X0(CpuState *cpu);
uint32_t bank_0A_D91B_M1X1(CpuState *cpu);
uint32_t bank_0A_D92E_M0X0(CpuState *cpu);
uint32_t bank_0A_D92E_M1X1(CpuState *cpu);
uint32_t bank_0A_D94F_M0X0(CpuState *cpu);
uint32_t bank_0A_D94F_M1X1(CpuState *cpu);
uint32_t bank_0A_D971_M0X0(CpuState *cpu);
uint32_t bank_0A_D971_M1X1(CpuState *cpu);
uint32_t bank_0A_D992_M0X0(CpuState *cpu);
uint32_t bank_0A_D992_M1X1(CpuState *cpu);
uint32_t bank_0A_D9B4_M0X0(CpuState *cpu);
uint32_t bank_0A_D9B4_M1X1(CpuState *cpu);
uint32_t bank_0A_D9D5_M0X0(CpuState *cpu);
uint32_t bank_0A_D9D5_M1X1(CpuState *cpu);
uint32_t bank_0A_DCF0_M0X0(CpuState *cpu);
uint32_t bank_0A_DCF7_M0X0(CpuState *cpu);
uint32_t bank_0A_DD0A_M0X0(CpuState *cpu);
uint32_t bank_0A_DD21_M0X0(CpuState *cpu);
uint32_t bank_0A_DD28_M0X0(CpuState *cpu);
