// The target point held on the pitch: a player's target beyond an end line
// or a side line moves onto that line, where the ball's arrival divides and
// predicted coordinates say the ball will cross it. With 8-bit index
// registers each LDY #$0000 reads as LDY #$00 and a BRK, where the
// interpreter takes over.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

namespace {

// $80:CFDD body: D = the player's page.
uint32_t hold_target(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;  // one cycle more per 16-bit access of A
  RK_ENTER_AS(name, 0x00CFDD, 3 + w + 4 + w + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjTargetX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto check_y;  // x inside the length
  }
  RK_BLOCK(0x00CFE4, 3 + w + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjSlot));
  if (cpu->flag_z) {
    // The first page: the line 8 units inside the end line.
    RK_BLOCK(0x00CFE8, 8);
    RK_JSL_RET(0xCFE8, kCallee_80D8BF, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00CFF8, 3 + w + 3 + w + 4 + 3);
      rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchY));  // the player's own position
      rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetY));
      rk_ldy_at(cpu, rk_ea_dp(cpu, kObjPitchX));
    } else {
      RK_BLOCK(0x00CFEE, 8);
      RK_JSL_RET(0xCFEE, kCallee_80D8F3, 3 + w + 4 + 3);
      rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetY));  // the ball's pitch y then
      rk_ldy_at(cpu, rk_ea_dp(cpu, kObjWork40));   // the inner line's x
    }
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D000, 8);
    RK_JSL_RET(0xD000, kCallee_80D878, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00D006, 8);
      RK_JSL_RET(0xD006, kCallee_80D8F3, 3 + w);
      rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetY));
    }
    // x = 0 or the length, by the half the old target x lay in.
    RK_BLOCK(0x00D00C, cpu->flag_x ? 2 + 8 : 3 + 3 + w + 4 + w + 2);
    rk_ldy(cpu, 0x0000);
    if (cpu->flag_x) RK_HAND_OVER(0x80D00E);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjTargetX));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00D016, 5);
      rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchLength));
    }
  }
  RK_BLOCK(0x00D019, 5);
  rk_sty_at(cpu, rk_ea_dp(cpu, kObjTargetX));
check_y:
  RK_BLOCK(0x00D01B, 3 + w + 4 + w + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjTargetY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;  // y inside the width
  }
  // y = 0 or the width, by the half the target y lies in.
  RK_BLOCK(0x00D022, cpu->flag_x ? 2 + 8 : 3 + 3 + w + 4 + w + 2);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80D024);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjTargetY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00D02C, 5);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  }
  RK_BLOCK(0x00D02F, 5 + 8);
  rk_sty_at(cpu, rk_ea_dp(cpu, kObjTargetY));
  RK_JSL_RET(0xD031, kCallee_80D80F, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;  // the ball does not reach the side line
  }
  RK_BLOCK(0x00D037, 8);
  RK_JSL_RET(0xD037, kCallee_80D923, 2 + 2 + 2 + 4 + w + 2 + 3 + w + 3 + w);
  rk_tax(cpu);  // the ball's x then, and its pitch x on the side line
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kObjTargetY))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjTargetX));
done:
  RK_BLOCK(0x00D046, 6);
  RK_RTL(0xD046);
}

}  // namespace

// $80:CFDD: keep the player's target point on the pitch.
RECOMP_ROUTINE(CODE_80CFDD_M0X0) { return hold_target(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CFDD_M1X1) { return hold_target(cpu, __func__); }
