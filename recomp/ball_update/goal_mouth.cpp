// The ball at and behind the goals: the back-net step (stop on a goal's
// back-net line or bounce), the goal-mouth step with the goal, the goal-line
// test and the two position helpers. The game enters them with 16-bit
// registers; the 8-bit variants run the same bytes at 8 bits as far as they
// read alike and hand the rest to the interpreter.
#include "recomp/ball_update/ball_goal.h"
#include "recomp/kinematics/kinematics_wram.h"  // kPitchLength

using namespace ball_goal;

namespace {

constexpr uint32_t kBrkCycles = 8;  // an immediate's high byte, run as BRK

// $83:8C7C body. In the near band ($FFC0..$FFCF) a ball moving away from
// the line (x velocity not negative) with a y velocity of 0, or one moving
// back with y velocity negative, bounces; any other is stopped on the line
// -48. In the far band ($1C8C..$1C8A-1) a ball moving back in x with a y
// velocity of 0 or more bounces, any other is stopped on $1C8C. A stopped
// live ball may start the net animation, goes back to the frame's start,
// sounds the net once per ball reset (on the screen) and takes state 0.
// With 8-bit registers the near limits' high bytes read as SBC long,X and
// CPY #; the near line's load stops at its high byte ($83:8CB1) and a
// stopped live ball goes on in the interpreter at $83:8CC6.
uint32_t back_net(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x038C7C, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto far;
  }
  if (cpu->flag_m) {
    RK_BLOCK(0x038C80, 2 + 6 + 2 + 2);
    rk_cmp_m(cpu, cpu->a, 0xD0);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xC929B0))));
    rk_cmp_x(cpu, cpu->y, 0xFF);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto out;
    }
  } else {
    RK_BLOCK(0x038C80, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kNearBackNetLine);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto out;
    }
    RK_BLOCK(0x038C85, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kNearBackNetOuter);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto out;
    }
  }
  RK_BLOCK(0x038C8A, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stop_near;
  }
  RK_BLOCK(0x038C8E, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelY));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto bounce;
  }
  RK_BLOCK(0x038C92, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stop_near;
  }
  RK_BLOCK(0x038C94, 3);
  rk_branch_taken(cpu);
  goto bounce;

far:
  RK_BLOCK(0x038C96, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetInnerX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto out;
  }
  RK_BLOCK(0x038C9B, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto out;
  }
  RK_BLOCK(0x038CA0, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stop_far;
  }
  RK_BLOCK(0x038CA4, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stop_far;
  }

bounce:
  RK_BLOCK(0x038CA8, 6);
  RK_JSR_RET(0x8CA8, kCallee_839011, 6);
  RK_JSR_RET(0x8CAB, kCallee_83A900, 6);
  RK_RTS(0x8CAE);
out:
  RK_BLOCK(0x038CAE, 6);
  RK_RTS(0x8CAE);

stop_near:
  if (cpu->flag_m) {
    RK_BLOCK(0x038CAF, 2 + kBrkCycles);
    rk_lda(cpu, 0xD0);
    RK_HAND_OVER(0x838CB1);
  }
  RK_BLOCK(0x038CAF, 3 + 3);
  rk_lda(cpu, kNearBackNetLine);
  rk_branch_taken(cpu);
  goto stop;
stop_far:
  RK_BLOCK(0x038CB4, 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBackNetInnerX));
stop:
  RK_BLOCK(0x038CB7, 6);
  RK_JSR_RET(0x8CB7, kCallee_838D18, 6 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kState));
  if (cpu->flag_z) {
    RK_BLOCK(0x038CBF, 6);
    RK_RTS(0x8CBF);  // a ball in state 0 only takes the new place
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038CC0, 6 + 5);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYLow));
  if (cpu->flag_m) RK_HAND_OVER(0x838CC6);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restore;
  }
  RK_BLOCK(0x038CC8, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalMouthYHigh));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto restore;
  }
  RK_BLOCK(0x038CCD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto restore;
  }
  RK_BLOCK(0x038CD2, 6);
  RK_JSR(0x8CD2, kCallee_839FE9);  // the net animation
restore:
  RK_BLOCK(0x038CD5, 6);
  RK_JSR_RET(0x8CD5, kCallee_838D08, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBackNetLatch));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038CDC, 7 + 6 + 6 + 3 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpBackNetLatch));
    rk_lda_at(cpu, rk_ea_absx(cpu, kX));
    rk_ora_at(cpu, rk_ea_absx(cpu, kY));
    rk_and_imm(cpu, 0xFF00);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // off the screen: no sound
    } else {
      RK_BLOCK(0x038CE9, 3 + 8);
      rk_lda(cpu, 0x0034);
      RK_JSL(0x8CEC, kCallee_80BF05);
    }
  }
  RK_BLOCK(0x038CF0, 4 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpScratch));
  rk_lda(cpu, 0x0000);
  rk_tay(cpu);
  RK_JSL_RET(0x8CF6, kCallee_8394A4, 6);  // state 0, direction 0, kind 0
  RK_RTS(0x8CFA);
}

// $83:8D18 body: the ball onto the pitch-x line in A; its x position
// follows (pitch x + pitch y - view origin x), left in A.
uint32_t onto_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x038D18, 5 + 2 + 5 + 2 + 4 + 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPitchX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPitchY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kDpViewOriginX))));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  RK_RTS(0x8D22);
}

// $83:8D61 body: A := pitch x - 4; carry clear when the ball is past a goal
// line (pitch x -5 and less, or $12A2 + 4 and more). With an 8-bit
// accumulator the interpreter goes on at the high byte of SBC #$0004.
uint32_t goal_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x038D61, 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0004));
  if (cpu->flag_m) RK_HAND_OVER(0x838D66);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038D6D, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x038D74, 2 + 6);
      rk_clc(cpu);
      RK_RTS(0x8D75);
    }
    RK_BLOCK(0x038D72, 2 + 6);
    rk_sec(cpu);
    RK_RTS(0x8D73);
  }
  RK_BLOCK(0x038D69, 3 + 6);
  rk_cmp_m(cpu, cpu->a, 0xFFF8);
  RK_RTS(0x8D6C);
}

}  // namespace

// $83:8C7C: the back-net step: a ball just behind a goal's back-net line stops
// on it or bounces off.
RECOMP_ROUTINE(bank_03_8C7C_M0X0) { return back_net(cpu, __func__); }
RECOMP_ROUTINE(bank_03_8C7C_M1X1) { return back_net(cpu, __func__); }

// $83:8D08: the ball back at its position of the play frame's start
// ($83:8A65) and its pitch coordinates derived again with D = $0400;
// returns with D = 0 and A = 0.
RECOMP_ROUTINE(bank_03_8D08_M0X0) {
  RK_ENTER(0x038D08, 6);
  RK_JSR_RET(0x8D08, kCallee_838A65, 3 + 2 + 8);
  rk_lda(cpu, 0x0400);
  rk_tcd(cpu);
  RK_JSL_RET(0x8D0F, kCallee_80DCA9, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0x8D17);
}

// $83:8D18: the ball onto the pitch-x line in A.
RECOMP_ROUTINE(bank_03_8D18_M0X0) { return onto_line(cpu, __func__); }
RECOMP_ROUTINE(bank_03_8D18_M1X1) { return onto_line(cpu, __func__); }

// $83:8D61: A := pitch x - 4.
RECOMP_ROUTINE(bank_03_8D61_M0X0) { return goal_line(cpu, __func__); }
RECOMP_ROUTINE(bank_03_8D61_M1X1) { return goal_line(cpu, __func__); }

// $83:8D82: the goal-mouth step (its first instruction branches to $83:8D8C,
// past the pass's goal-mouth entry).
RECOMP_ROUTINE(bank_03_8D82_M0X0) {
  RK_ENTER(0x038D82, 3);
  rk_branch_taken(cpu);
  BALL_GOAL_MOUTH_STEP();
}

// $83:8D82 with 8-bit registers: the height limits' high bytes read as
// SBC long,X, the jump operands as LDA [$8B],Y and AND $8D,S; from $83:8DA0
// the bytes read as at 16 bits (back-net step, goal-line test, the hook at
// $83:8DAB), and the interpreter goes on at the high byte of LDA #$0005.
RECOMP_ROUTINE(bank_03_8D82_M1X1) {
  RK_ENTER(0x038D82, 3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x038D8C, 4 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038D90, 2 + 6 + 7 + 2 + 6 + 5);
    rk_cmp_m(cpu, cpu->a, 0xC0);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x4C03B0))));
    rk_lda_at(cpu, rk_ea_dpindly(cpu, 0x8B));
    rk_cmp_m(cpu, cpu->a, 0xC8);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x4C03B0))));
    rk_and_at(cpu, rk_ea_sr(cpu, 0x8D));
  }
  RK_BLOCK(0x038DA0, 6);
  RK_JSR_RET(0x8DA0, kCallee_838C7C, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038DDB, 6);
    RK_RTS(0x8DDB);
  }
  RK_BLOCK(0x038DA8, 6);
  RK_JSR_RET(0x8DA8, kCallee_838D61, 2);  // block $8DAB: the hook
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x038DDB, 6);
    RK_RTS(0x8DDB);
  }
  RK_BLOCK(0x038DAD, 2 + kBrkCycles);
  rk_lda(cpu, 0x05);
  RK_HAND_OVER(0x838DAF);
}
