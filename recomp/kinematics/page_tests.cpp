// The velocity clear and the small page tests: an object stopped, its pitch
// x against the line near one end, one pad byte merged into another, and D
// compared with the page word $00C8 before the ball word's clear.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

// $80:D48D body: the four velocity words cleared (their low bytes only with
// an 8-bit accumulator).
uint32_t velocity_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D48D, 4 * (cpu->flag_m ? 3 : 4) + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelXFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelY));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageVelYFrac));
  RK_RTL(0xD495);
}

}  // namespace

// $80:D48D: the four velocity words cleared (their low bytes only with an 8-bit
// accumulator).
RECOMP_ROUTINE(CODE_80D48D_M0X0) { return velocity_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D48D_M1X1) { return velocity_clear(cpu, __func__); }

// $80:D55C (8-bit registers): C = 1 when the pitch x's low byte reaches the
// end line's (flag bit 0 clear); with the flag set the 8-bit bytes read
// LDA #$80; ORA ($C5,X); ROL A and the carry always comes back set.
RECOMP_ROUTINE(CODE_80D55C_M1X1) {
  RK_ENTER(0x00D55C, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D567, 2 + 6 + 2 + 6);
    rk_lda(cpu, 0x0080);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, kPageMarkCarry));
    rk_set_a8(cpu, rk_rol8(cpu, (uint8_t)cpu->a));
    RK_RTL(0xD56C);
  }
  RK_BLOCK(0x00D561, 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPagePitchX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kEndLineX));
  RK_RTL(0xD566);
}

// $80:D75E (8-bit registers): the pad byte $0014 + X ORed into $0028 + X, X
// the byte $0088.
RECOMP_ROUTINE(CODE_80D75E_M1X1) {
  RK_ENTER(0x00D75E, 4 + 5 + 5 + 5 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPadRaw + 4));
  rk_ora_at(cpu, rk_ea_absx(cpu, kPadPressed));
  rk_sta_at(cpu, rk_ea_absx(cpu, kPadPressed));
  RK_RTL(0xD76A);
}

// $80:D76B (8-bit registers): D's low byte against the byte $00C8; when they
// differ the ball word's clear $80:D786 runs as this routine's tail.
RECOMP_ROUTINE(CODE_80D76B_M1X1) {
  RK_ENTER(0x00D76B, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_80D786, 0x80D786);
  }
  RK_BLOCK(0x00D771, 6);
  RK_RTL(0xD771);
}
