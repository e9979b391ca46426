// The routines of the match situations, the presentation sequence and the
// competition tasks (bank $0B) that other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The wave band's window tables: initialisation, builder, edges, fold,
// per-frame step and end jump; the window settings loader.
uint32_t bank_0B_D67D_M0X0(CpuState *cpu);
uint32_t bank_0B_D69A_M0X0(CpuState *cpu);
uint32_t bank_0B_D6E6_M0X0(CpuState *cpu);
uint32_t bank_0B_D71B_M0X0(CpuState *cpu);
uint32_t bank_0B_D727_M0X0(CpuState *cpu);
uint32_t bank_0B_D75C_M0X0(CpuState *cpu);
uint32_t CODE_8BD777_M0X0(CpuState *cpu);
uint32_t CODE_8BD777_M1X1(CpuState *cpu);

// The presentation objects' motion: loader, position step, and $0B:D9CC.
uint32_t bank_0B_D8D6_M0X0(CpuState *cpu);
uint32_t CODE_8BD919_M0X0(CpuState *cpu);
uint32_t CODE_8BD919_M1X1(CpuState *cpu);
uint32_t CODE_8BD9CC_M1X1(CpuState *cpu);

// The object trio and its palette sequence: set-up, one record's start,
// the per-frame step, the palette timer, the animation step, the frame
// upload.
uint32_t bank_0B_D7D0_M0X0(CpuState *cpu);
uint32_t bank_0B_D804_M0X0(CpuState *cpu);
uint32_t bank_0B_D84C_M0X0(CpuState *cpu);
uint32_t bank_0B_D867_M0X0(CpuState *cpu);
uint32_t bank_0B_D884_M0X0(CpuState *cpu);
uint32_t bank_0B_D8AD_M0X0(CpuState *cpu);

// The sequence driver and steps 0-7 with step 0's list printer.
uint32_t CODE_8BD176_M0X0(CpuState *cpu);
uint32_t CODE_8BD176_M1X1(CpuState *cpu);
uint32_t bank_0B_D1BD_M0X0(CpuState *cpu);
uint32_t bank_0B_D295_M0X0(CpuState *cpu);
uint32_t bank_0B_D270_M0X0(CpuState *cpu);
uint32_t bank_0B_D2BC_M0X0(CpuState *cpu);
uint32_t bank_0B_D2CE_M0X0(CpuState *cpu);
uint32_t bank_0B_D2E0_M0X0(CpuState *cpu);
uint32_t bank_0B_D2F2_M0X0(CpuState *cpu);
uint32_t bank_0B_D304_M0X0(CpuState *cpu);
uint32_t bank_0B_D308_M0X0(CpuState *cpu);

// The wave-band reveal (step 8), the object entries (steps 9-11), steps
// 12 to 17, and the Start-button skip check with its object set-up.
uint32_t bank_0B_D31B_M0X0(CpuState *cpu);
uint32_t bank_0B_D37C_M0X0(CpuState *cpu);
uint32_t bank_0B_D3BD_M0X0(CpuState *cpu);
uint32_t bank_0B_D3F3_M0X0(CpuState *cpu);
uint32_t bank_0B_D43C_M0X0(CpuState *cpu);
uint32_t bank_0B_D4B5_M0X0(CpuState *cpu);
uint32_t bank_0B_D4DE_M0X0(CpuState *cpu);
uint32_t bank_0B_D50C_M0X0(CpuState *cpu);
uint32_t bank_0B_D54E_M0X0(CpuState *cpu);
uint32_t bank_0B_D580_M0X0(CpuState *cpu);
uint32_t bank_0B_D59C_M0X0(CpuState *cpu);
uint32_t bank_0B_D63B_M0X0(CpuState *cpu);

// The opening of steps 9 to 15 at `entry` (a routine body using the kit):
// JSR to the skip check, BMI over an RTL, so a pending skip ends the frame.
// The block after the RTL follows at `entry` + 6.
#define PRESENTATION_SKIP_TEST(entry)                    \
  RK_ENTER(0x0B0000 | (entry), 6);                       \
  RK_JSR_RET((entry), kCallee_8BD59C, 2);                \
  if (!cpu->flag_n) {                                    \
    RK_BLOCK(0x0B0000 | (uint16_t)((entry) + 5), 6);     \
    RK_RTL((uint16_t)((entry) + 5));                     \
  }                                                      \
  rk_branch_taken(cpu)

// The match situation set-up, the per-situation step and its two targets.
uint32_t CODE_8BDA6A_M0X0(CpuState *cpu);
uint32_t CODE_8BDA6A_M1X1(CpuState *cpu);
uint32_t CODE_8BDBBB_M0X0(CpuState *cpu);
uint32_t CODE_8BDBBB_M0X1(CpuState *cpu);
uint32_t CODE_8BDBBB_M1X1(CpuState *cpu);
uint32_t bank_0B_DBDC_M0X0(CpuState *cpu);
uint32_t bank_0B_DBDC_M0X1(CpuState *cpu);
uint32_t bank_0B_DBDC_M1X1(CpuState *cpu);
uint32_t bank_0B_DBDD_M0X0(CpuState *cpu);
uint32_t bank_0B_DBDD_M0X1(CpuState *cpu);
uint32_t bank_0B_DBDD_M1X1(CpuState *cpu);
