// The single-call mode handlers: each runs its mode's own state machine in
// another subsystem by one to three long calls and returns, or continues
// into it by a long jump whose RTL returns to the dispatcher's caller. One
// mode does nothing at all.
#include <initializer_list>

#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"

namespace {

// A handler at `at` whose body is the long calls `callees` (JSL at at,
// at + 4, ...) and an RTL.
uint32_t call_row(CpuState *cpu, const char *name, uint16_t at, std::initializer_list<RkCallee> callees) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, at, 8);
  uint16_t site = at;
  for (const RkCallee &c : callees) {
    RK_JSL_RET_WIDTHS(site, c, m, x, 8);
    site = (uint16_t)(site + 4);
  }
  RK_RTL(site);
}

// A handler at `at` that continues into `callee` by a long jump (JML):
// the callee's RTL returns to the dispatcher's caller.
uint32_t long_jump(CpuState *cpu, const char *name, uint16_t at, const RkCallee &callee) {
  RK_ENTER_AS(name, at, 4);
  RK_JML_CALLEE((uint8_t)(callee.address >> 16), callee, callee.address);
}

// $00:B2D4: RTL alone.
uint32_t nothing(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00B2D4, 6);
  RK_RTL(0xB2D4);
}

}  // namespace

// Mode 15: pre-match flow step, commentary director, HDMA effect step.
// $80:B2A2 with 16-bit registers.
RECOMP_ROUTINE(bank_00_B2A2_M0X0) {
  return call_row(cpu, __func__, 0xB2A2, {kCallee_83AFE0, kCallee_86D4B9, kCallee_80C641});
}
// $80:B2A2 with 8-bit registers.
RECOMP_ROUTINE(bank_00_B2A2_M1X1) {
  return call_row(cpu, __func__, 0xB2A2, {kCallee_83AFE0, kCallee_86D4B9, kCallee_80C641});
}
// Mode 16: a scene screen's state machine.
// $80:B2AF.
RECOMP_ROUTINE(bank_00_B2AF_M0X0) { return call_row(cpu, __func__, 0xB2AF, {kCallee_8B8DED}); }
RECOMP_ROUTINE(bank_00_B2AF_M1X1) { return call_row(cpu, __func__, 0xB2AF, {kCallee_8B8DED}); }
// Mode 18: the screens after a match, then the commentary director.
// $80:B2B4.
RECOMP_ROUTINE(bank_00_B2B4_M0X0) { return call_row(cpu, __func__, 0xB2B4, {kCallee_8BA2F2, kCallee_86D4B9}); }
RECOMP_ROUTINE(bank_00_B2B4_M1X1) { return call_row(cpu, __func__, 0xB2B4, {kCallee_8BA2F2, kCallee_86D4B9}); }
// Mode 17: a scene screen's state machine.
// $80:B2BD.
RECOMP_ROUTINE(bank_00_B2BD_M0X0) { return call_row(cpu, __func__, 0xB2BD, {kCallee_A4A8B5}); }
RECOMP_ROUTINE(bank_00_B2BD_M1X1) { return call_row(cpu, __func__, 0xB2BD, {kCallee_A4A8B5}); }
// Mode 19: the action-replay player, then the commentary director.
// $80:B2C2.
RECOMP_ROUTINE(bank_00_B2C2_M0X0) { return call_row(cpu, __func__, 0xB2C2, {kCallee_8BAB42, kCallee_86D4B9}); }
RECOMP_ROUTINE(bank_00_B2C2_M1X1) { return call_row(cpu, __func__, 0xB2C2, {kCallee_8BAB42, kCallee_86D4B9}); }
// Mode 20: a two-state wait that ends in mode $13.
// $80:B2CB.
RECOMP_ROUTINE(bank_00_B2CB_M0X0) { return call_row(cpu, __func__, 0xB2CB, {kCallee_8BB032}); }
RECOMP_ROUTINE(bank_00_B2CB_M1X1) { return call_row(cpu, __func__, 0xB2CB, {kCallee_8BB032}); }
// Mode 21: a front-end mode's step.
// $80:B2D5.
RECOMP_ROUTINE(bank_00_B2D5_M0X0) { return call_row(cpu, __func__, 0xB2D5, {kCallee_8AB989}); }
RECOMP_ROUTINE(bank_00_B2D5_M1X1) { return call_row(cpu, __func__, 0xB2D5, {kCallee_8AB989}); }

// Mode 14: does nothing.
// $80:B2D4.
RECOMP_ROUTINE(bank_00_B2D4_M0X0) { return nothing(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B2D4_M1X1) { return nothing(cpu, __func__); }
// Mode 24: continues into the resume screen's state machine.
// $80:B2D0.
RECOMP_ROUTINE(bank_00_B2D0_M0X0) { return long_jump(cpu, __func__, 0xB2D0, kCallee_A4A52B); }
RECOMP_ROUTINE(bank_00_B2D0_M1X1) { return long_jump(cpu, __func__, 0xB2D0, kCallee_A4A52B); }
// Mode 26: continues into $8C:B0A4, which only the interpreter runs beyond
// its first instructions.
// $80:B2DA with 8-bit registers.
RECOMP_ROUTINE(bank_00_B2DA_M1X1) { return long_jump(cpu, __func__, 0xB2DA, kCallee_8CB0A4); }
// Mode 22: continues into the presentation mode.
// $80:B2DE.
RECOMP_ROUTINE(bank_00_B2DE_M0X0) { return long_jump(cpu, __func__, 0xB2DE, kCallee_8AD47C); }
RECOMP_ROUTINE(bank_00_B2DE_M1X1) { return long_jump(cpu, __func__, 0xB2DE, kCallee_8AD47C); }
