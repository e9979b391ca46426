// The ball against the pitch once per play frame: held while the ball-owner
// word has bit 15, bounced by the stadium layout's obstacles, stopped for a
// throw-in over a touch line, handed to the pitch-bounds pass past a goal
// line, and near a goal line tested against the goal frame: out over the
// end line beside the goal, off a post in the post bands, off the bar in
// the goal mouth. The touch-line handling lies before the entry
// ($83:8A87-$83:8ABE); the path beside the goal ends in the end-line exit
// tail inside the pitch-bounds pass ($83:8BB7).
#include "recomp/ball_update/ball_goal.h"
#include "recomp/ball_update/ball_pitch.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace ball_pitch;

// $83:8ABF: the ball's new place on the pitch and what it means for play.
RECOMP_ROUTINE(bank_03_8ABF_M0X0) {
  RK_ENTER(0x038ABF, 3 + 5 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAimByte11F9));  // bit 15: bit 7 of the ball-owner word
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto update_rts;
  }
  RK_BLOCK(0x038AC7, 6);
  RK_JSR_RET(0x8AC7, kCallee_83A07C, 2);  // the stadium layout's obstacles
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto update_rts;
  }
  // The touch lines by pitch y.
  RK_BLOCK(0x038ACC, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto touch_pos;
  }
  RK_BLOCK(0x038AD0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kLineNear);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto throw_in;
  }

goal_line:
  // The goal lines by pitch x.
  RK_BLOCK(0x038AD5, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038AF6, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kLineNear);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto goal_frame;
    }
    RK_BLOCK(0x038AFB, 6);
    RK_JSR(0x8AFB, kCallee_838BAB);  // more than 4 units behind the near goal line
    goto pass_rts;
  }
  RK_BLOCK(0x038AD9, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kLineInside);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto goal_frame;
  }
  RK_BLOCK(0x038ADE, 2 + 3 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kLineMargin));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    // More than 4 units past the far goal line: the pass's return ends this routine.
    RK_BLOCK(0x038AE7, 3);
    RK_JMP_CALLEE(kCallee_838BAB, 0x838BAB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038AEA, 5 + 2 + 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchX));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLineInside));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto goal_frame;
  }
  RK_BLOCK(0x038AF5, 6);
  RK_RTS(0x8AF5);  // open play

goal_frame:
  // The goal frame across the pitch: beside the goal, a post band or the mouth.
  RK_BLOCK(0x038AFF, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto beside_goal;
  }
  RK_BLOCK(0x038B06, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYLow));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto beside_goal;
  }
  RK_BLOCK(0x038B0B, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYLow));
  if (cpu->flag_c) {
    RK_BLOCK(0x038B10, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto goal_mouth;
    }
  } else {
    rk_branch_taken(cpu);
  }

  // A post band: passed over above height -64; the near post for pitch x
  // -8 ... 4 moving towards its line, the far post below the limit word
  // moving away from the near line (or not at all).
  RK_BLOCK(0x038B15, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldHeight));
  if (cpu->flag_n) {
    RK_BLOCK(0x038B19, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kFrameTop);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto pass_rts;
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038B1E, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038B32, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kNearPostReach);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto pass_rts;
    }
    goto near_post;
  }
  RK_BLOCK(0x038B22, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kLineInside);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto near_post;
  }
  RK_BLOCK(0x038B27, 3 + 2);
  rk_cmp_m(cpu, cpu->a, rk_rd16(cpu, rk_ea_long(kFarPostLimitOperand)));  // CMP #limit, as the image holds it
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pass_rts;
  }
  RK_BLOCK(0x038B2C, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto pass_rts;
  }
  RK_BLOCK(0x038B30, 2);
  rk_branch_taken(cpu);
  goto post_hit;

near_post:
  RK_BLOCK(0x038B37, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto pass_rts;
  }
post_hit:
  // A post: the pending phase is dropped; the sound while the ball moves in
  // x and play runs.
  RK_BLOCK(0x038B3B, 5 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldVelX));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rebound;
  }
  RK_BLOCK(0x038B42, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rebound;
  }
  RK_BLOCK(0x038B47, 3 + 8);
  rk_lda(cpu, kReboundSound);
  RK_JSL_RET(0x8B4A, kCallee_80BF05, 2);
  rk_branch_taken(cpu);
  goto rebound;

beside_goal:
  // Beside the goal: out over the end line once past it.
  RK_BLOCK(0x038B50, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto end_line_exit;
  }
  RK_BLOCK(0x038B54, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto end_line_exit;
  }
  goto beside_rts;

goal_mouth:
  // The goal mouth: the bar at heights -64 ... -57, pitch x -4 ... 3 or
  // within 4 of the far line.
  RK_BLOCK(0x038B5A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto beside_rts;
  }
  RK_BLOCK(0x038B5F, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kFrameTop);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto beside_rts;
  }
  RK_BLOCK(0x038B64, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBarBottom);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto beside_rts;
  }
  RK_BLOCK(0x038B69, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038BA5, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kLineNear);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto bar_hit;
    }
    RK_BLOCK(0x038BAA, 6);
    RK_RTS(0x8BAA);
  }
  RK_BLOCK(0x038B6E, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBarNearEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto bar_hit;
  }
  RK_BLOCK(0x038B73, 2);
  rk_branch_taken(cpu);
  // The far end: |pitch x - length| below 5 (the carry still set by the comparison).
  RK_BLOCK(0x038B96, 5 + 2);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kPitchLength))));
  if (cpu->flag_n) {
    RK_BLOCK(0x038B9B, 3 + 2);
    rk_set_a16(cpu, (uint16_t)(cpu->a ^ 0xFFFF));  // EOR #$FFFF
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038B9F, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBarFarReach);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto bar_hit;
  }
  RK_BLOCK(0x038BA4, 6);
  RK_RTS(0x8BA4);

bar_hit:
  // The bar: the sound while the ball moves in x and play runs.
  RK_BLOCK(0x038B75, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldVelX));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rebound;
  }
  RK_BLOCK(0x038B79, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto rebound;
  }
  RK_BLOCK(0x038B7E, 3 + 8);
  rk_lda(cpu, kReboundSound);
  RK_JSL(0x8B81, kCallee_80BF05);

rebound:
  // Posts and bar alike: back to the frame's start position, y velocity
  // halved, x velocity reversed, direction mirrored, the move made again.
  RK_BLOCK(0x038B85, 6);
  RK_JSR_RET(0x8B85, kCallee_838D08, 6);
  RK_JSR_RET(0x8B88, kCallee_83909E, 6);
  RK_JSR_RET(0x8B8B, kCallee_838C51, 6);
  RK_JSR_RET(0x8B8E, kCallee_83A900, 8);
  RK_JSL_RET(0x8B91, kCallee_838726, 6);
  RK_RTS(0x8B95);

touch_pos:
  // Pitch y 0 or more: inside below 5, or while y - 4 is below the width
  // (the subtraction takes the carry the comparison left).
  RK_BLOCK(0x038A87, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kLineInside);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto goal_line;
  }
  RK_BLOCK(0x038A8C, 3 + 5 + 2);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kLineMargin));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto goal_line;
  }

throw_in:
  // Over a touch line. In ball state 15 only a grounded ball stops play
  // while play runs, and then the restart kind is cleared as well; in any
  // other state the setter stops play while no restart kind is set.
  RK_BLOCK(0x038A94, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp_m(cpu, cpu->a, kThrowInState);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038AAF, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto update_rts;
    }
    RK_BLOCK(0x038AB4, 3 + 6);
    rk_lda(cpu, kThrowInStop);
    RK_JSR(0x8AB7, kCallee_838F04);
    goto throw_in_call;
  }
  RK_BLOCK(0x038A9C, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_ora_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto update_rts;
  }
  RK_BLOCK(0x038AA4, 3 + 5 + 5 + 2);
  rk_lda(cpu, kThrowInStop);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartKind));
  rk_branch_taken(cpu);
throw_in_call:
  RK_BLOCK(0x038ABA, 8);
  RK_JSL(0x8ABA, kCallee_86D75B);  // commentary: "Throw In"
update_rts:
  RK_BLOCK(0x038ABE, 6);
  RK_RTS(0x8ABE);

pass_rts:
  RK_BLOCK(0x038AFE, 6);
  RK_RTS(0x8AFE);

beside_rts:
  RK_BLOCK(0x038B59, 6);
  RK_RTS(0x8B59);

end_line_exit:
  BALL_END_LINE_TAIL();  // the exit tail inside the pitch-bounds pass
}
