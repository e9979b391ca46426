// The secondary object $05A0 placed 10 units beyond a side line: the line
// by the view origin y against the stadium's starting view y, the pitch x
// from one team record's word +$C4 (chosen by bit 15 of team 1's control
// word, the other way round on the other line), turned into object
// coordinates by the inverse view transform $80:E19B.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

// $80:D088: put the secondary object beside the side line the view shows.
RECOMP_ROUTINE(bank_00_D088_M0X0) {
  RK_ENTER(0x00D088, 4 + 3 + 2 + 5 + 5 + 2);
  rk_phd(cpu);
  rk_lda(cpu, kSideObjectPage);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kStartViewY));
  if (cpu->flag_n) {
    // Pitch y = -10; x from team 1's record unless bit 15 of its control word is set.
    RK_BLOCK(0x00D095, 5 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1SearchX));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    if (cpu->flag_n) {
      RK_BLOCK(0x00D09D, 5);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2SearchX));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00D0A0, 3 + 3);
    rk_ldy(cpu, kSideLineNear);
    rk_branch_taken(cpu);
  } else {
    // Pitch y = width + 10; x from team 1's record when bit 15 is set.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D0A5, 5 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1SearchX));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    if (!cpu->flag_n) {
      RK_BLOCK(0x00D0AD, 5);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2SearchX));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00D0B0, 5 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSideLineMargin));
    rk_tay(cpu);
  }
  RK_BLOCK(0x00D0B8, 8);
  RK_JSL_RET(0xD0B8, kCallee_80E19B, 4 + 4 + 5 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kObjY));
  rk_pld(cpu);
  RK_RTL(0xD0C1);
}
