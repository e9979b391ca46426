// The pitch-bounds pass for a ball more than 4 units past a goal line, by
// its pitch y against the goal frame: beside the goal it has left play, in
// the goal mouth the goal-mouth step decides, in a post band it passes over
// the goal, falls onto the near frame top (the bar bounce) or bounces off
// the side netting. With the side-net helpers: the bounce back along the
// pitch x ($83:8C3B) and the x-velocity rebound ($83:8C51).
#include "recomp/ball_update/ball_goal.h"
#include "recomp/kinematics/kinematics_wram.h"  // kPendingPhasePage ($00A4)

using namespace ball_goal;

// $83:8BAB: the pass (entered by JSR or JMP from the ball update).
RECOMP_ROUTINE(bank_03_8BAB_M0X0) {
  RK_ENTER(0x038BAB, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYLow));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    BALL_END_LINE_TAIL();  // beside the goal
  }
  RK_BLOCK(0x038BB2, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalFrameYHigh));
  if (cpu->flag_c) BALL_END_LINE_TAIL();
  rk_branch_taken(cpu);
  RK_BLOCK(0x038BBB, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYLow));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto post_band;
  }
  RK_BLOCK(0x038BC0, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto post_band;
  }
  RK_BLOCK(0x038BC5, 3);
  // JMP $8D76: the goal-mouth entry. A ball behind the far goal, or 64 or
  // more behind the near line, has left play; else the goal-mouth step
  // (through its entry $83:8D82 for a negative pitch x).
  RK_BLOCK(0x038D76, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038D84, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0xFFC1);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_JMP_CALLEE(kCallee_838D82, 0x838D82);
    }
    RK_BLOCK(0x038D89, 3);
    BALL_END_LINE_TAIL();
  }
  RK_BLOCK(0x038D7A, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    BALL_GOAL_MOUTH_STEP();
  }
  RK_BLOCK(0x038D7F, 3);
  BALL_END_LINE_TAIL();

post_band:
  RK_BLOCK(0x038BC8, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_net;
  }
  RK_BLOCK(0x038BCC, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBarTop);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    BALL_END_LINE_TAIL();  // over the goal
  }
  RK_BLOCK(0x038BD1, 5 + 2);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kLift));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // rising
    goto side_net;
  }
  RK_BLOCK(0x038BD5, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBarBottom);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // under the frame top
    goto side_net;
  }
  // Falling onto the frame top: the bar bounce at the near goal only.
  RK_BLOCK(0x038BDA, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto frame_top_far;
  }
  RK_BLOCK(0x038BDE, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kNearBackNetOuter);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038C38, 3);
    BALL_BAR_BOUNCE();
  }
  RK_BLOCK(0x038BE3, 6);
  RK_RTS(0x8BE3);
frame_top_far:
  RK_BLOCK(0x038BE4, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038BE3, 6);
    RK_RTS(0x8BE3);
  }

side_net:
  RK_BLOCK(0x038BE9, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_net_far;
  }
  RK_BLOCK(0x038BED, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kNearBackNetOuter);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto side_rebound;
  }
  RK_BLOCK(0x038BF2, 6);
  RK_RTS(0x8BF2);
side_net_far:
  RK_BLOCK(0x038BF3, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038BF2, 6);
    RK_RTS(0x8BF2);
  }

side_rebound:
  RK_BLOCK(0x038BF8, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  RK_JSR_RET(0x8BFB, kCallee_838C7C, 6);
  RK_JSR_RET(0x8BFE, kCallee_838C3B, 6);
  RK_JSR_RET(0x8C01, kCallee_839073, 6);
  RK_JSR_RET(0x8C04, kCallee_8390CB, 6);
  RK_JSR_RET(0x8C07, kCallee_83A90E, 6);
  RK_JSR_RET(0x8C0A, kCallee_838D08, 6 + 3 + 2);
  // The net animation: camera scroll below the limit word of the code,
  // first side-net rebound since the ball reset, a direction off the axes
  // and the ball on the screen.
  rk_lda_at(cpu, rk_ea_long(kCameraScrollX));
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_long(kNetScrollLimitAt)));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto net_out;
  }
  RK_BLOCK(0x038C16, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto net_out;
  }
  RK_BLOCK(0x038C1B, 8 + 6 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
  rk_lda_at(cpu, rk_ea_absx(cpu, kDirection));
  rk_and_imm(cpu, 0x001F);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto net_out;
  }
  RK_BLOCK(0x038C26, 6 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kX));
  rk_ora_at(cpu, rk_ea_absx(cpu, kY));
  rk_and_imm(cpu, 0xFF00);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto net_out;
  }
  RK_BLOCK(0x038C31, 3 + 6);
  rk_lda(cpu, 0x000B);
  RK_JSR(0x8C34, kCallee_83A000);
net_out:
  RK_BLOCK(0x038C37, 6);
  RK_RTS(0x8C37);
}

// $83:8C3B: a ball with no y velocity (both words 0) bounces back along the
// pitch x: $00A4 cleared, the x-velocity rebound, the direction mirrored
// across the pitch-y axis and the frame's move made again.
RECOMP_ROUTINE(bank_03_8C3B_M0X0) {
  RK_ENTER(0x038C3B, 6 + 6 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kVelYFrac));
  rk_ora_at(cpu, rk_ea_absx(cpu, kVelY));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038C50, 6);
    RK_RTS(0x8C50);
  }
  RK_BLOCK(0x038C43, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  RK_JSR_RET(0x8C46, kCallee_838C51, 6);
  RK_JSR_RET(0x8C49, kCallee_83A900, 8);
  RK_JSL_RET(0x8C4C, kCallee_838726, 6);
  RK_RTS(0x8C50);
}

// $83:8C51: the x-velocity rebound: a speed of 2 or more (integer word of
// the magnitude) is reversed and halved ($83:90B3); a slower ball gets exactly one unit, against its y velocity's sign, or by
// its side of the near goal line when it has none.
RECOMP_ROUTINE(bank_03_8C51_M0X0) {
  RK_ENTER(0x038C51, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
  if (cpu->flag_n) {
    RK_BLOCK(0x038C55, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038C59, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_c) {
    RK_BLOCK(0x038C5E, 6);
    RK_JSR_RET(0x8C5E, kCallee_8390B3, 6);
    RK_RTS(0x8C61);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038C62, 3 + 5 + 2);
  rk_lda(cpu, 0x0001);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kVelY));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038C70, 5 + 2);
    rk_ldy_at(cpu, rk_ea_dpx(cpu, kPitchX));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x038C74, 3);
      rk_lda(cpu, 0xFFFF);
    }
  } else {
    RK_BLOCK(0x038C69, 2);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x038C6B, 3 + 3);
      rk_lda(cpu, 0xFFFF);
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x038C77, 6 + 6 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelX));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kVelXFrac));
  RK_RTS(0x8C7B);
}
