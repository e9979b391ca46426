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
// ---- panorama
uint32_t bank_0A_D73F_M0X0(CpuState *cpu);
uint32_t bank_0A_D73F_M1X1(CpuState *cpu);
uint32_t CODE_8AE02F_M0X0(CpuState *cpu);
uint32_t CODE_8AE02F_M1X1(CpuState *cpu);
uint32_t bank_0A_D7AA_M0X0(CpuState *cpu);
uint32_t bank_0A_D7AA_M1X1(CpuState *cpu);
uint32_t bank_0A_D7C0_M0X0(CpuState *cpu);
uint32_t bank_0A_D7C0_M1X1(CpuState *cpu);
uint32_t bank_0A_D7EF_M0X0(CpuState *cpu);
uint32_t bank_0A_D7EF_M1X1(CpuState *cpu);
uint32_t CODE_8AE051_M0X0(CpuState *cpu);
uint32_t CODE_8AE051_M1X1(CpuState *cpu);
uint32_t bank_0A_E004_M0X0(CpuState *cpu);
uint32_t bank_0A_E009_M0X0(CpuState *cpu);
uint32_t bank_0A_E009_M1X1(CpuState *cpu);
uint32_t bank_0A_E100_M0X0(CpuState *cpu);
uint32_t bank_0A_E100_M1X1(CpuState *cpu);
uint32_t bank_0A_E168_M0X0(CpuState *cpu);
uint32_t bank_0A_E168_M1X1(CpuState *cpu);
