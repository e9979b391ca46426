// The short mode handlers: the campaign password step, the object-pool
// reset, the return to mode 0 and the handler only the interpreter runs.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"

namespace {

// $00:B3C7: mode_timer 1 encodes the password, 2 decodes it, anything else
// does nothing (8-bit registers: the low byte decides).
uint32_t password_step(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B3C7, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kModeTimer));
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x00B3CC, 8);
    RK_JSL_RET_WIDTHS(0xB3CC, kCallee_83F46D, m, x, 6);
    RK_RTL(0xB3D0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B3D1, 2 + 2);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x00B3D4, 8);
    RK_JSL_RET_WIDTHS(0xB3D4, kCallee_83F674, m, x, 6);
    RK_RTL(0xB3D8);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B3D9, 6);
  RK_RTL(0xB3D9);
}

// $00:B3EF: object-pool reset, then the next mode.
uint32_t pool_reset(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B3EF, 8);
  RK_JSL_RET_WIDTHS(0xB3EF, kCallee_A4D405, m, x, 3);
  RK_JMP_CALLEE(kCallee_80B2F5, 0x80B2F5);
}

// $00:B3F6: A := D (0 while the game logic runs), then that mode.
uint32_t back_to_mode_zero(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00B3F6, 2 + 3);
  rk_tdc(cpu);
  RK_JMP_CALLEE(kCallee_80B2F8, 0x80B2F8);
}

}  // namespace

// Mode 10: the campaign password step.
// $80:B3C7.
RECOMP_ROUTINE(bank_00_B3C7_M0X0) { return password_step(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B3C7_M1X1) { return password_step(cpu, __func__); }
// Mode 11: object-pool reset.
// $80:B3EF.
RECOMP_ROUTINE(bank_00_B3EF_M0X0) { return pool_reset(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B3EF_M1X1) { return pool_reset(cpu, __func__); }
// Mode 13: back to mode 0.
// $80:B3F6.
RECOMP_ROUTINE(bank_00_B3F6_M0X0) { return back_to_mode_zero(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B3F6_M1X1) { return back_to_mode_zero(cpu, __func__); }
// Mode 12: its code lies only in the cartridge; the interpreter runs it
// from its entry in this frame.
// $80:B3FA.
RECOMP_ROUTINE(bank_00_B3FA_M0X0) { RK_ENTER_HAND_OVER(0x80B3FA); }
RECOMP_ROUTINE(bank_00_B3FA_M1X1) { RK_ENTER_HAND_OVER(0x80B3FA); }
