// Short object routines that the game enters with 8-bit registers
// ($80:F181-$80:F413): each runs its bytes up to a return or to where the
// interpreter goes on.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"  // kIdleSum ($0078)
#include "recomp/modes/modes_wram.h"    // kModeFrames ($0076), kMatchType ($00E8)
#include "recomp/object_aiming/aim_foul.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace aim_foul;

namespace {

// LDA dp; INC A or DEC A; AND #$3F: the direction +$76 one step on.
void step_direction(CpuState *cpu, bool up) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kTurnDirection));
  if (up) rk_inc_a(cpu);
  else rk_dec_a(cpu);
  rk_and_imm(cpu, 0x3F);
}

}  // namespace

// $80:F181: X into +$42, then the low bits of $0078; the interpreter goes on.
RECOMP_ROUTINE(CODE_80F181_M1X1) {
  RK_ENTER(0x00F181, 3 + 4 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork42));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x03);
  RK_HAND_OVER(0x80F188);
}

// $80:F1CC: carry set for a player in a line-up slot other than 0 with no
// countdown running, while $00D0 is clear.
RECOMP_ROUTINE(CODE_80F1CC_M1X1) {
  RK_ENTER(0x00F1CC, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPositionRefreshHold));
  if (cpu->flag_z) {
    RK_BLOCK(0x00F1D1, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCountdown));
    if (cpu->flag_z) {
      RK_BLOCK(0x00F1D5, 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kLineupSlot));
      if (!cpu->flag_z) {
        RK_BLOCK(0x00F1D9, 2 + 6);
        rk_sec(cpu);
        RK_RTL(0xF1DA);
      }
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00F1DB, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xF1DC);
}

// $80:F1E3: the countdown +$9C, held at zero; when it runs out the match
// type is compared with 4 and the interpreter goes on.
RECOMP_ROUTINE(CODE_80F1E3_M1X1) {
  RK_ENTER(0x00F1E3, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F1ED, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
    rk_cmp_m(cpu, cpu->a, 0x04);
    RK_HAND_OVER(0x80F1F2);
  }
  RK_BLOCK(0x00F1E7, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F1EA, 3 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kCountdown));
    RK_RTL(0xF1EC);
  }
  RK_BLOCK(0x00F1E9, 6);
  RK_RTL(0xF1E9);
}

// $80:F20E, $80:F317, $80:F346: a constant into A; the interpreter goes on.
RECOMP_ROUTINE(CODE_80F20E_M1X1) {
  RK_ENTER(0x00F20E, 2);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x80F210);
}
RECOMP_ROUTINE(CODE_80F317_M1X1) {
  RK_ENTER(0x00F317, 2);
  rk_lda(cpu, 0x08);
  RK_HAND_OVER(0x80F319);
}
RECOMP_ROUTINE(CODE_80F346_M1X1) {
  RK_ENTER(0x00F346, 2);
  rk_lda(cpu, 0x06);
  RK_HAND_OVER(0x80F348);
}

// $80:F240: A = $20, the byte +$14,X cleared, DB:$C0AD shifted right.
RECOMP_ROUTINE(CODE_80F240_M1X1) {
  RK_ENTER(0x00F240, 2 + 4 + 6);
  rk_lda(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotBytes));
  rk_lsr_at(cpu, rk_ea_abs(cpu, kShiftedByte));
  RK_HAND_OVER(0x80F247);
}

// $80:F38F: carry = +$34 >= $3F; the interpreter goes on.
RECOMP_ROUTINE(bank_00_F38F_M1X1) {
  RK_ENTER(0x00F38F, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTurnGoal));
  rk_cmp_m(cpu, cpu->a, 0x3F);
  RK_HAND_OVER(0x80F393);
}

// $80:F3A2: on odd frames, +$76 one step towards +$34 (the step itself in
// the interpreter).
RECOMP_ROUTINE(CODE_80F3A2_M1X1) {
  RK_ENTER(0x00F3A2, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x00F3A8, 6);
    RK_JSR_RET_WIDTHS(0xF3A8, kCallee_80F38F, 1, 1, 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTurnGoal));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kTurnDirection));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00F3B1, 3 + 2 + 2);
      step_direction(cpu, true);
      RK_HAND_OVER(0x80F3B6);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00F3A1, 6);
  RK_RTL(0xF3A1);
}

// $80:F3BF: on odd frames, the state +$3A picks a step of +$76 (carried on
// in the interpreter) or returns carry set for state 3; carry clear on even
// frames.
RECOMP_ROUTINE(CODE_80F3BF_M1X1) {
  RK_ENTER(0x00F3BF, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F3FE, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xF3FF);
  }
  RK_BLOCK(0x00F3C5, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTurnState));
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F3E0, 3 + 2 + 2);
    step_direction(cpu, false);
    RK_HAND_OVER(0x80F3E5);
  }
  RK_BLOCK(0x00F3CA, 2 + 2);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F3F0, 3 + 2 + 2);
    step_direction(cpu, true);
    RK_HAND_OVER(0x80F3F5);
  }
  RK_BLOCK(0x00F3CD, 2 + 2);
  rk_dec_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F400, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xF401);
  }
  RK_BLOCK(0x00F3D0, 3 + 2 + 2);
  step_direction(cpu, true);
  RK_HAND_OVER(0x80F3D5);
}

// $80:F402: the direction to the ball less the facing's base direction,
// modulo 64; the interpreter goes on.
RECOMP_ROUTINE(CODE_80F402_M1X1) {
  RK_ENTER(0x00F402, 3 + 2 + 2 + 3 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFacing));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageBallDirection));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absx(cpu, kFacingBaseTable))));
  rk_and_imm(cpu, 0x3F);
  RK_HAND_OVER(0x80F40E);
}

// $80:F413: the move probe's pitch point as object coordinates into
// +$40/+$42, then on into the direction to that point.
RECOMP_ROUTINE(CODE_80F413_M1X1) {
  RK_ENTER(0x00F413, 4 + 4 + 8);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kProbePitchX));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kProbePitchY));
  RK_JSL_RET_WIDTHS(0xF419, kCallee_80E19B, 1, 1, 3 + 3 + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_sty_at(cpu, rk_ea_dp(cpu, kWork42));
  RK_JMP(CODE_80F477_M1X1);
}
