// The aim point copy: a test on the page at Y first (its own code goes on in
// the interpreter), then the object's aim point +$40/+$42 kept in $00D4/$00D6
// as bytes and turned into pitch coordinates in $00DA/$00DC.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_point.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace aim_point;

// $80:E63B. Its bytes after each long call hold no immediates, so they read
// alike at whatever widths the callee comes back with.
RECOMP_ROUTINE(CODE_80E63B_M1X1) {
  RK_ENTER(0x00E63B, 8);
  RK_JSL_RET(0xE63B, kCallee_80E654, (cpu->flag_x ? 3 + 4 + 3 + 4 : 4 + 5 + 4 + 5) + 8);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_stx_at(cpu, rk_ea_abs(cpu, kAimCopyX));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_sty_at(cpu, rk_ea_abs(cpu, kAimCopyY));
  RK_JSL_RET(0xE649, kCallee_80E189, (cpu->flag_x ? 4 + 4 : 5 + 5) + 6);
  rk_stx_at(cpu, rk_ea_abs(cpu, kAimPitchX));
  rk_sty_at(cpu, rk_ea_abs(cpu, kAimPitchY));
  RK_RTS(0x00E653);
}

// $80:E654: Y kept in +$44; while $00B4 is set and the team page's low byte
// matches $19D6, the angle difference of the page at Y, else the bit test of
// its status byte. The interpreter goes on after either.
RECOMP_ROUTINE(CODE_80E654_M1X1) {
  RK_ENTER(0x00E654, 3 + 4 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00E65B, 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTeam));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPhaseSideTeam));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // BEQ $E696
      RK_BLOCK(0x00E696, 4 + 2 + 4 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, kAngleOf));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, kDirectionOf))));
      rk_and_imm(cpu, 0x3F);
      RK_HAND_OVER(0x80E69F);
    }
  } else {
    rk_branch_taken(cpu);  // BEQ $E662
  }
  RK_BLOCK(0x00E662, 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatusOf));
  rk_and_imm(cpu, 0x02);
  RK_HAND_OVER(0x80E667);
}
