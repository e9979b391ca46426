// Ball distance with team-mate selection ($80:E1C3): the weighted distance
// from the player at D to the ball ($80:E1DF) goes into +$7C and, unless
// the player's page has the low byte of the restart set-up's page word
// $11E8, into its team's selection at its second entry $80:E350.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_transform.h"
#include "recomp/object_aiming/object_aiming_wram.h"

// The stores and the compare after the distance run at the widths its
// return leaves (its bytes read the same at any width).
// $80:E1C3 with 8-bit registers.
RECOMP_ROUTINE(CODE_80E1C3_M1X1) {
  using namespace aim_transform;
  RK_ENTER(0x00E1C3, 8);
  RK_JSL_RET(0xE1C3, kCallee_80E1DF, 3 + 2 + 4 + 2 + (cpu->flag_m ? 0 : 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimDistance));
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E1D5, 6);
    RK_RTL(0xE1D5);
  }
  RK_BLOCK(0x00E1CF, 3 + 8 + (cpu->flag_m ? 0 : 1));
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimDistance));
  RK_JSL_RET(0xE1D1, kCallee_80E350, 6);
  RK_RTL(0xE1D5);
}
