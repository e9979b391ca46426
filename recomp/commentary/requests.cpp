// The one-event commentary requests of bank $86 that play code calls by
// JSL: each loads its event word (or picks one by the frame counter or a
// queue check) and submits it, most through shared submit-and-return
// tails. Entries that the game only enters with 8-bit registers run their
// first steps here and leave the rest to the interpreter.
#include "recomp/commentary/commentary_wram_d.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace commentary_d;

// The shared tails: JSR $D4A9 and RTL at $86:D670/$D673 (the foul and wing
// requests), $86:D698/$D69B (good ball, long ball) and $86:D76A/$D76D
// (golden goal, corner kick, goal kick). Each opens its block, so a hook
// there fires on every path.
#define SUBMIT_A_RTL()                       \
  RK_BLOCK(0x06D670, 6);                     \
  RK_JSR_RET(0xD670, kCallee_86D4A9, 6);     \
  RK_RTL(0xD673)
#define SUBMIT_B_RTL()                       \
  RK_BLOCK(0x06D698, 6);                     \
  RK_JSR_RET(0xD698, kCallee_86D4A9, 6);     \
  RK_RTL(0xD69B)
#define SUBMIT_C_RTL()                       \
  RK_BLOCK(0x06D76A, 6);                     \
  RK_JSR_RET(0xD76A, kCallee_86D4A9, 6);     \
  RK_RTL(0xD76D)

// Early returns through the RTLs that the requests' bytes share.
#define RETURN_AT_D673() \
  RK_BLOCK(0x06D673, 6); \
  RK_RTL(0xD673)
#define RETURN_AT_D69B() \
  RK_BLOCK(0x06D69B, 6); \
  RK_RTL(0xD69B)
#define RETURN_AT_D6D6() \
  RK_BLOCK(0x06D6D6, 6); \
  RK_RTL(0xD6D6)
#define RETURN_AT_D74C() \
  RK_BLOCK(0x06D74C, 6); \
  RK_RTL(0xD74C)
#define RETURN_AT_D7EA() \
  RK_BLOCK(0x06D7EA, 6); \
  RK_RTL(0xD7EA)

namespace {

// $86:D656 body: "Dirty Play Ref!" into the tail $86:D670.
uint32_t dirty_play(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D656, 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordDirtyPlay);
    RK_HAND_OVER(0x86D658);
  }
  rk_lda(cpu, kWordDirtyPlay);
  rk_branch_taken(cpu);
  SUBMIT_A_RTL();
}

// $86:D65B body: "Down The Wing!" into the tail $86:D670.
uint32_t down_the_wing(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D65B, 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordDownTheWing);
    RK_HAND_OVER(0x86D65D);
  }
  rk_lda(cpu, kWordDownTheWing);
  rk_branch_taken(cpu);
  SUBMIT_A_RTL();
}

// $86:D69C body: nothing while a restart is under way; else bit 0 of the
// ball's request flags set, and "Good Ball!" on odd frames, "Great Cross!"
// on even ones. With an 8-bit accumulator ORA #$01 is the last native step.
uint32_t good_ball(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D69C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D69B();
  }
  RK_BLOCK(0x06D6A1, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallRequestFlags));
  if (cpu->flag_m) {
    rk_ora_imm(cpu, 0x01);
    RK_HAND_OVER(0x86D6A6);
  }
  rk_ora_imm(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallRequestFlags));
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D6B7, 3 + 3);
    rk_lda(cpu, kWordGreatCross);
  } else {
    RK_BLOCK(0x06D6B2, 3 + 3);
    rk_lda(cpu, kWordGoodBall);
  }
  rk_branch_taken(cpu);
  SUBMIT_B_RTL();
}

// $86:D6EB body: nothing when the queue check refuses or when the frame
// counter's low two bits are 0; "Cup Winners!" for 1, "Long Ball" for 2
// and 3. With an 8-bit accumulator AND #$03 is the last native step.
uint32_t long_ball(CpuState *cpu, const char *name, int m) {
  RK_ENTER_AS(name, 0x06D6EB, 6);
  RK_JSR_RET_WIDTHS(0xD6EB, kCallee_86D709, m, m, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D6D6();
  }
  RK_BLOCK(0x06D6F0, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0x03);
    RK_HAND_OVER(0x86D6F5);
  }
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D6D6();
  }
  RK_BLOCK(0x06D6F8, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x06D6FD, 3 + 3);
    rk_lda(cpu, kWordCupWinners);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D702, 3 + 3);
    rk_lda(cpu, kWordLongBall);
  }
  rk_branch_taken(cpu);
  SUBMIT_B_RTL();
}

// $86:D742 body: the queue emptied, then "Good Clearance!" pushed alone
// (no closing word), so it is spoken next. With 8-bit registers LDA #$45
// is the last native step.
uint32_t good_clearance(CpuState *cpu, const char *name, int m) {
  RK_ENTER_AS(name, 0x06D742, 8);
  RK_JSL_RET_WIDTHS(0xD742, kCallee_86D46D, m, m, 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordGoodClearance);
    RK_HAND_OVER(0x86D748);
  }
  rk_lda(cpu, kWordGoodClearance);
  RK_JSR_RET(0xD749, kCallee_86D482, 6);
  RK_RTL(0xD74C);
}

// $86:D75B body: "Throw In".
uint32_t throw_in(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D75B, 3 + 6);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordThrowIn);
    RK_HAND_OVER(0x86D75D);
  }
  rk_lda(cpu, kWordThrowIn);
  RK_JSR_RET(0xD75E, kCallee_86D4A9, 6);
  RK_RTL(0xD761);
}

// $86:D762 body: "Golden Goal!" into the tail $86:D76A.
uint32_t golden_goal(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D762, 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordGoldenGoal);
    RK_HAND_OVER(0x86D764);
  }
  rk_lda(cpu, kWordGoldenGoal);
  rk_branch_taken(cpu);
  SUBMIT_C_RTL();
}

// $86:D767 body: "Corner Kick", running on into the tail $86:D76A.
uint32_t corner_kick(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D767, 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordCornerKick);
    RK_HAND_OVER(0x86D769);
  }
  rk_lda(cpu, kWordCornerKick);
  SUBMIT_C_RTL();
}

// $86:D76E body: "Goal Kick" into the tail $86:D76A.
uint32_t goal_kick(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D76E, 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordGoalKick);
    RK_HAND_OVER(0x86D770);
  }
  rk_lda(cpu, kWordGoalKick);
  rk_branch_taken(cpu);
  SUBMIT_C_RTL();
}

// $86:D83D body: "Player Change".
uint32_t player_change(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D83D, 3 + 6);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordPlayerChange);
    RK_HAND_OVER(0x86D83F);
  }
  rk_lda(cpu, kWordPlayerChange);
  RK_JSR_RET(0xD840, kCallee_86D4A9, 6);
  RK_RTL(0xD843);
}

}  // namespace

// $86:D644 (8-bit only): A = bit 0 of the frame counter; the choice of its
// word is the interpreter's from $86:D649.
RECOMP_ROUTINE(CODE_86D644_M1X1) {
  RK_ENTER(0x06D644, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x86D649);
}

// $86:D656: "Dirty Play Ref!".
RECOMP_ROUTINE(CODE_86D656_M0X0) { return dirty_play(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D656_M1X1) { return dirty_play(cpu, __func__); }

// $86:D65B: "Down The Wing!".
RECOMP_ROUTINE(CODE_86D65B_M0X0) { return down_the_wing(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D65B_M1X1) { return down_the_wing(cpu, __func__); }

// $86:D660 (8-bit only): nothing when the queue check refuses; else A = bit
// 0 of the frame counter and the interpreter goes on at $86:D66A.
RECOMP_ROUTINE(CODE_86D660_M1X1) {
  RK_ENTER(0x06D660, 6);
  RK_JSR_RET_WIDTHS(0xD660, kCallee_86D709, 1, 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D673();
  }
  RK_BLOCK(0x06D665, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x86D66A);
}

// $86:D679 (8-bit only): nothing when the queue check refuses or the foul
// guard's low byte is non-zero; else A = $78 and the interpreter goes on
// at $86:D685.
RECOMP_ROUTINE(CODE_86D679_M1X1) {
  RK_ENTER(0x06D679, 6);
  RK_JSR_RET(0xD679, kCallee_86D719, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D69B();
  }
  RK_BLOCK(0x06D67E, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRunCommentGuard));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D69B();
  }
  RK_BLOCK(0x06D683, 2);
  rk_lda(cpu, kByteFoul);
  RK_HAND_OVER(0x86D685);
}

// $86:D69C: "Good Ball!" or "Great Cross!".
RECOMP_ROUTINE(CODE_86D69C_M0X0) { return good_ball(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D69C_M1X1) { return good_ball(cpu, __func__); }

// $86:D6CB (8-bit only): nothing when the queue check refuses; else A = $66
// and the interpreter goes on at $86:D6D2.
RECOMP_ROUTINE(CODE_86D6CB_M1X1) {
  RK_ENTER(0x06D6CB, 6);
  RK_JSR_RET_WIDTHS(0xD6CB, kCallee_86D709, 1, 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D6D6();
  }
  RK_BLOCK(0x06D6D0, 2);
  rk_lda(cpu, kByteOneTwo);
  RK_HAND_OVER(0x86D6D2);
}

// $86:D6EB: "Cup Winners!" or "Long Ball".
RECOMP_ROUTINE(CODE_86D6EB_M0X0) { return long_ball(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_86D6EB_M1X1) { return long_ball(cpu, __func__, 1); }

// $86:D720 (8-bit only): nothing when the queue check refuses or the pass
// guard's low byte is non-zero; else A = $20 and the interpreter goes on
// at $86:D72C.
RECOMP_ROUTINE(CODE_86D720_M1X1) {
  RK_ENTER(0x06D720, 6);
  RK_JSR_RET(0xD720, kCallee_86D74D, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D74C();
  }
  RK_BLOCK(0x06D725, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPassCommentGuard));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D74C();
  }
  RK_BLOCK(0x06D72A, 2);
  rk_lda(cpu, kBytePass);
  RK_HAND_OVER(0x86D72C);
}

// $86:D742: "Good Clearance!" on an emptied queue.
RECOMP_ROUTINE(CODE_86D742_M0X0) { return good_clearance(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_86D742_M1X1) { return good_clearance(cpu, __func__, 1); }

// $86:D75B: "Throw In".
RECOMP_ROUTINE(CODE_86D75B_M0X0) { return throw_in(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D75B_M1X1) { return throw_in(cpu, __func__); }

// $86:D762: "Golden Goal!".
RECOMP_ROUTINE(CODE_86D762_M0X0) { return golden_goal(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D762_M1X1) { return golden_goal(cpu, __func__); }

// $86:D767: "Corner Kick".
RECOMP_ROUTINE(CODE_86D767_M0X0) { return corner_kick(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D767_M1X1) { return corner_kick(cpu, __func__); }

// $86:D76E: "Goal Kick".
RECOMP_ROUTINE(CODE_86D76E_M0X0) { return goal_kick(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D76E_M1X1) { return goal_kick(cpu, __func__); }

// $86:D7D7 (8-bit only): nothing while a restart is under way; else A =
// bit 0 of the frame counter and the interpreter goes on at $86:D7E1.
RECOMP_ROUTINE(CODE_86D7D7_M1X1) {
  RK_ENTER(0x06D7D7, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RETURN_AT_D7EA();
  }
  RK_BLOCK(0x06D7DC, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x86D7E1);
}

// $86:D7F0 (8-bit only): A = $63; the interpreter goes on at $86:D7F2.
RECOMP_ROUTINE(CODE_86D7F0_M1X1) {
  RK_ENTER(0x06D7F0, 2);
  rk_lda(cpu, kByteOneOnOne);
  RK_HAND_OVER(0x86D7F2);
}

// $86:D7F5 (8-bit only): A = $48; the interpreter goes on at $86:D7F7.
RECOMP_ROUTINE(CODE_86D7F5_M1X1) {
  RK_ENTER(0x06D7F5, 2);
  rk_lda(cpu, kByteKeeperFumble);
  RK_HAND_OVER(0x86D7F7);
}

// $86:D7FA (8-bit only): the queue emptied and the match-end cue step
// $86:DC5B, nothing queued here.
RECOMP_ROUTINE(CODE_86D7FA_M1X1) {
  RK_ENTER(0x06D7FA, 8);
  RK_JSL_RET(0xD7FA, kCallee_86D46D, 8);
  RK_JSL_RET(0xD7FE, kCallee_86DC5B, 6);
  RK_RTL(0xD802);
}

// $86:D803 (8-bit only): as $86:D7FA, then A = bit 0 of the frame counter
// and the interpreter goes on at $86:D810.
RECOMP_ROUTINE(CODE_86D803_M1X1) {
  RK_ENTER(0x06D803, 8);
  RK_JSL_RET(0xD803, kCallee_86D46D, 8);
  RK_JSL_RET_WIDTHS(0xD807, kCallee_86DC5B, 1, 1, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x86D810);
}

// $86:D81F (8-bit only): A = $5D; the interpreter goes on at $86:D821.
RECOMP_ROUTINE(CODE_86D81F_M1X1) {
  RK_ENTER(0x06D81F, 2);
  rk_lda(cpu, kByteBlockedShot);
  RK_HAND_OVER(0x86D821);
}

// $86:D83D: "Player Change".
RECOMP_ROUTINE(CODE_86D83D_M0X0) { return player_change(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D83D_M1X1) { return player_change(cpu, __func__); }
