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
// Line-up scene: set-up steps, run-in step, timer pass, metatile columns.
uint32_t bank_0A_D672_M0X0(CpuState *cpu);
uint32_t bank_0A_D672_M1X1(CpuState *cpu);
uint32_t bank_0A_D6D6_M0X0(CpuState *cpu);
uint32_t bank_0A_D6D6_M1X1(CpuState *cpu);
uint32_t bank_0A_D6E6_M0X0(CpuState *cpu);
uint32_t bank_0A_D6E6_M1X1(CpuState *cpu);
uint32_t bank_0A_D6F7_M0X0(CpuState *cpu);
uint32_t bank_0A_D6F7_M1X1(CpuState *cpu);
uint32_t bank_0A_DE7F_M0X0(CpuState *cpu);
uint32_t bank_0A_DE7F_M1X1(CpuState *cpu);
uint32_t CODE_8AE070_M0X0(CpuState *cpu);
uint32_t CODE_8AE070_M1X1(CpuState *cpu);
uint32_t bank_0A_E081_M0X0(CpuState *cpu);
uint32_t bank_0A_E081_M1X1(CpuState *cpu);
