// Tests that open three match-object routines: is the object at D the
// restart player, does the match byte $00D0 hold play, and the control bit 7
// of either team. Entered with 8-bit registers only; each goes on in the
// interpreter past its test.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/kinematics/kin_ball.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "runtime/core/kit.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

constexpr uint8_t kMode = 0x30;         // page word compared with 1
constexpr uint8_t kBallOffsetX = 0x78;  // x offset of the ball kept beside the object

}  // namespace

// $80:DF37: not the restart player (low bytes of D and $00A6 differ):
// return; else A = +$78 + $18 and the interpreter goes on.
RECOMP_ROUTINE(CODE_80DF37_M1X1) {
  RK_ENTER(0x00DF37, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DF59, 6);
    RK_RTL(0xDF59);
  }
  RK_BLOCK(0x00DF3D, 3 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBallOffsetX));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x18));
  RK_HAND_OVER(0x80DF42);
}

// $80:DF67: $00D0 non-zero: carry set and return; else +$30 compared with 1
// and the interpreter goes on.
RECOMP_ROUTINE(CODE_80DF67_M1X1) {
  RK_ENTER(0x00DF67, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DF65, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xDF66);
  }
  RK_BLOCK(0x00DF6C, 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMode));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80DF70);
}

// $80:DFBE: $00D0 zero: +$30 compared with 1; else A = bit 7 of either
// team's control byte. The interpreter goes on after either.
RECOMP_ROUTINE(CODE_80DFBE_M1X1) {
  RK_ENTER(0x00DFBE, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DFCC, 4 + 4 + 2 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    rk_ora_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_and_imm(cpu, 0x80);
    RK_HAND_OVER(0x80DFD4);
  }
  RK_BLOCK(0x00DFC3, 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMode));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80DFC7);
}
