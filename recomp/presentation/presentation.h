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
// ---- Opening scene ----
uint32_t bank_0A_D579_M0X0(CpuState *cpu);
uint32_t bank_0A_D579_M1X1(CpuState *cpu);
uint32_t bank_0A_D605_M0X0(CpuState *cpu);
uint32_t bank_0A_D605_M1X1(CpuState *cpu);
uint32_t bank_0A_DF37_M0X0(CpuState *cpu);
uint32_t bank_0A_DF37_M1X1(CpuState *cpu);
uint32_t bank_0A_D628_M0X0(CpuState *cpu);
uint32_t bank_0A_D628_M1X1(CpuState *cpu);
uint32_t bank_0A_DF5A_M0X0(CpuState *cpu);
// ---- Closing shots ----------------------------------------------------------------------
uint32_t bank_0A_D9F7_M0X0(CpuState *cpu);
uint32_t bank_0A_D9F7_M1X1(CpuState *cpu);
uint32_t bank_0A_DA18_M0X0(CpuState *cpu);
uint32_t bank_0A_DA18_M1X1(CpuState *cpu);
uint32_t bank_0A_DA3A_M0X0(CpuState *cpu);
uint32_t bank_0A_DA3A_M1X1(CpuState *cpu);
uint32_t bank_0A_DA5B_M0X0(CpuState *cpu);
uint32_t bank_0A_DA5B_M1X1(CpuState *cpu);
uint32_t bank_0A_DA84_M0X0(CpuState *cpu);
uint32_t bank_0A_DA84_M1X1(CpuState *cpu);
uint32_t bank_0A_DAA5_M0X0(CpuState *cpu);
uint32_t bank_0A_DAA5_M1X1(CpuState *cpu);
uint32_t bank_0A_DACE_M0X0(CpuState *cpu);
uint32_t bank_0A_DACE_M1X1(CpuState *cpu);
uint32_t bank_0A_DAEF_M0X0(CpuState *cpu);
uint32_t bank_0A_DAEF_M1X1(CpuState *cpu);
uint32_t bank_0A_DB02_M0X0(CpuState *cpu);
uint32_t bank_0A_DB02_M1X1(CpuState *cpu);
uint32_t bank_0A_DB23_M0X0(CpuState *cpu);
uint32_t bank_0A_DB23_M1X1(CpuState *cpu);
uint32_t bank_0A_DB45_M0X0(CpuState *cpu);
uint32_t bank_0A_DB45_M1X1(CpuState *cpu);
uint32_t bank_0A_DB66_M0X0(CpuState *cpu);
uint32_t bank_0A_DB66_M1X1(CpuState *cpu);
uint32_t bank_0A_DB81_M0X0(CpuState *cpu);
uint32_t bank_0A_DB81_M1X1(CpuState *cpu);
uint32_t bank_0A_DBAE_M0X0(CpuState *cpu);
uint32_t bank_0A_DBAE_M1X1(CpuState *cpu);
uint32_t bank_0A_DBD3_M0X0(CpuState *cpu);
uint32_t bank_0A_DBD3_M1X1(CpuState *cpu);
uint32_t bank_0A_DBF8_M0X0(CpuState *cpu);
uint32_t bank_0A_DBF8_M1X1(CpuState *cpu);
uint32_t bank_0A_DC1E_M0X0(CpuState *cpu);
uint32_t bank_0A_DC1E_M1X1(CpuState *cpu);
uint32_t bank_0A_DC5B_M0X0(CpuState *cpu);
uint32_t bank_0A_DC5B_M1X1(CpuState *cpu);
uint32_t bank_0A_DCBB_M0X0(CpuState *cpu);
uint32_t bank_0A_DCBB_M1X1(CpuState *cpu);
uint32_t bank_0A_DCD4_M0X0(CpuState *cpu);
uint32_t bank_0A_DCD4_M1X1(CpuState *cpu);
uint32_t bank_0A_E022_M0X0(CpuState *cpu);
uint32_t bank_0A_E022_M1X1(CpuState *cpu);
