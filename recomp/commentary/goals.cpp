// The goal path: the goal follow-up in the frame of the goal with the goal
// routine (which team scored, its score word up by one, the last toucher
// and the own-goal test, with the score site at its PLX), the count of
// computer-controlled teams, the goal commentary and the goal difference;
// the delayed goal step fifteen event-pass steps later with the side copy
// and the lead-taking goal; and the period-end trigger that the event
// pass's main step runs while no goal is counted down.
#include "recomp/commentary/commentary_wram_b.h"
#include "recomp/commentary/goal_tails.h"
#include "recomp/common/kit_extra.h"

using namespace commentary_b;

// $86:DA1E: 0, 1 or 2 by the computer bits of the two control words.
RECOMP_ROUTINE(bank_06_DA1E_M0X0) {
  RK_ENTER(0x06DA1E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kComputerBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DA26, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_and_imm(cpu, kComputerBit);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06DA3A, 3 + 6);
      rk_lda(cpu, 0x0001);
      RK_RTS(0x06DA3D);
    }
    RK_BLOCK(0x06DA2E, 3 + 6);
    rk_lda(cpu, 0x0002);
    RK_RTS(0x06DA31);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DA32, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_and_imm(cpu, kComputerBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DA3A, 3 + 6);
    rk_lda(cpu, 0x0001);
    RK_RTS(0x06DA3D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DA3E, 3 + 6);
  rk_lda(cpu, 0x0000);
  RK_RTS(0x06DA41);
}

// $86:DA42: the goal commentary. The low two bits of the mode's frame
// counter choose "Heading For Goal!", "GOAL!", "Go Go Go!" or the first
// two together; the closing word always follows through the submission.
RECOMP_ROUTINE(bank_06_DA42_M0X0) {
  RK_ENTER(0x06DA42, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DA62, 3 + 3);
    rk_lda(cpu, kWordHeadingForGoal);
    rk_branch_taken(cpu);  // BRA $DA6A
  } else {
    RK_BLOCK(0x06DA4A, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06DA67, 3);
      rk_lda(cpu, kWordGoGoGo);
    } else {
      RK_BLOCK(0x06DA4F, 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0x0001);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x06DA54, 3);
        rk_lda(cpu, kWordHeadingForGoal);
        RK_JSR(0xDA57, kCallee_86D482);
      }
      RK_BLOCK(0x06DA5A, 3);
      rk_lda(cpu, kWordGoal);
      RK_JSR_RET(0xDA5D, kCallee_86D482, 3);
      rk_branch_taken(cpu);  // BRA $DA6D
      goto submit;
    }
  }
  RK_BLOCK(0x06DA6A, 0);
  RK_JSR(0xDA6A, kCallee_86D482);
submit:
  RK_BLOCK(0x06DA6D, 3);
  rk_lda(cpu, kWordGoalLast);
  RK_JSR_RET(0xDA70, kCallee_86D4A9, 6);
  RK_RTS(0x06DA73);
}

// $86:DB41: the goal difference |$0DA2 - $0EA2|, carry set when team 1's
// score is the larger or equal.
RECOMP_ROUTINE(bank_06_DB41_M0X0) {
  RK_ENTER(0x06DB41, 2 + 5 + 5 + 2);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (!cpu->flag_c) {
    RK_BLOCK(0x06DB4A, 3 + 2);
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_set_a16(cpu, rk_inc16(cpu, cpu->a));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB4E, 6);
  RK_RTS(0x06DB4E);
}

// $86:DB79: the goal routine. The ball beyond x $027F (or below 0) makes
// the side word $8000; team 1 scores unless its defended-goal bit equals
// that word. The score word counts up without a limit of its own: the
// site $86:DBBE is where the optional cap acts.
RECOMP_ROUTINE(bank_06_DB79_M0X0) {
  RK_ENTER(0x06DB79, 5 + 4 + 3 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  rk_phx(cpu);
  rk_lda(cpu, kSideBit);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    RK_BLOCK(0x06DB85, 3 + 2);
    rk_cmp_x(cpu, cpu->y, kFarSideX);
    if (!cpu->flag_c) {
      RK_BLOCK(0x06DB8A, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB8D, 4 + 3 + 5 + 3 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSide));
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kSideBit);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpSide));
  if (cpu->flag_z) {
    RK_BLOCK(0x06DB9C, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB9F, 5 + 9 + 5 + 5 + 6 + 5 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_inc_at(cpu, rk_ea_absx(cpu, kRecordScore));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
  rk_sty_at(cpu, rk_ea_abs(cpu, kLastToucher));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPlayerTeamPage));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGoalSide));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DBB3, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
    rk_cmp_m(cpu, cpu->a, kNoOwnGoalState);
    if (!cpu->flag_z) {
      RK_BLOCK(0x06DBBB, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kOwnGoal));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DBBE, 5 + 6);  // the score site
  rk_plx(cpu);
  RK_RTS(0x06DBBF);
}

// $86:DBC0 body: nothing while the game clock runs, a restart is under way
// or the ball is in state 4, 5, 6, $18 or $16; otherwise play stops, the
// end-of-period cue is queued and the event pass waits 60 frames in state
// 6. With 8-bit registers the first compare's high byte ends the copy.
static uint32_t period_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DBC0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameClock));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC02, 6);
    RK_RTS(0x06DC02);
  }
  RK_BLOCK(0x06DBC5, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DC02, 6);
    RK_RTS(0x06DC02);
  }
  RK_BLOCK(0x06DBCA, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0x86DBCF);
  static const uint16_t kStates[5] = {0x0004, 0x0005, 0x0006, 0x0018, 0x0016};
  static const uint16_t kTests[5] = {0xDBCA, 0xDBD2, 0xDBD7, 0xDBDC, 0xDBE1};
  for (int i = 0; i < 5; i++) {
    if (i > 0) {
      RK_BLOCK(0x060000 | kTests[i], 3 + 2);
      rk_cmp_m(cpu, cpu->a, kStates[i]);
    }
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x06DC02, 6);
      RK_RTS(0x06DC02);
    }
  }
  RK_BLOCK(0x06DBE6, 3 + 5);
  rk_lda(cpu, 0x0006);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  RK_JSL_RET(0xDBEC, kCallee_86DC03, 4 * (3 + 5));
  rk_lda(cpu, 0x0006);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassState));
  rk_lda(cpu, 0x003C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventPassTimer));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPeriodEndSeen));
  RK_BLOCK(0x06DC02, 6);
  RK_RTS(0x06DC02);
}
// $86:DBC0: nothing while the game clock runs, a restart is under way or the
// ball is in state 4, 5, 6, $18 or $16.
RECOMP_ROUTINE(bank_06_DBC0_M0X0) { return period_end(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DBC0_M1X1) { return period_end(cpu, __func__); }

// ---- The goal follow-up and the delayed goal step ----------------------------------------------

// $86:D98C body: the queue emptied, the goal scored, the countdown to the
// delayed step started; unless it was an own goal, the goal commentary is
// queued at once, or withheld ($17BC = 1) when the one computer team
// scored late in an odd period with the scores level (or one up after
// its own previous goal, as team 2 with the number equal to its page).
// With 8-bit registers CMP #$04 reads short: the interpreter goes on at
// $86:D995.
static uint32_t goal_follow_up(CpuState *cpu, const char *name, int m, int x) {
  RK_ENTER_AS(name, 0x06D98C, 8);
  RK_JSL_RET_WIDTHS(0xD98C, kCallee_86D46D, m, x, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialMatchType);
  if (cpu->flag_m) RK_HAND_OVER(0x86D995);
  if (!cpu->flag_c) {
    RK_BLOCK(0x06D998, 3 + 5);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D99E, 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kGoalWithheld));
  rk_lda(cpu, kGoalHold);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalTimer14DA));
  RK_JSR_RET(0xD9A7, kCallee_86DB79, 5 + 3 + 5 + 3 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventBits));
  rk_ora_imm(cpu, kGoalEventBit);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventBits));
  rk_lda(cpu, kGoalCountdownStart);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalCountdown));
  rk_lda_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D9BE, 6);
    RK_RTL(0x06D9BE);  // an own goal: its commentary follows in the delayed step
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D9BF, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clock;
  }
  RK_BLOCK(0x06D9C4, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_cmp_m(cpu, cpu->a, kDecidingPeriod);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto computer;
  }
clock:
  RK_BLOCK(0x06D9CC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
computer:
  RK_BLOCK(0x06D9D1, 6);
  RK_JSR_RET(0xD9D1, kCallee_86DA1E, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06D9D9, 3 + 5 + 3 + 2);
  rk_ldy(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kComputerBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D9E4, 3);
    rk_ldy(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D9E7, 5 + 2);  // Y: the team the computer does not control
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kGoalSide)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06D9EC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06D9F4, 6);
  RK_JSR_RET(0xD9F4, kCallee_86DB41, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto withhold;
  }
  RK_BLOCK(0x06D9F9, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06D9FE, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kLastScoringSide));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06DA06, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto words;
  }
  RK_BLOCK(0x06DA0B, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto words;
  }
withhold:
  RK_BLOCK(0x06DA13, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kGoalWithheld));
  RK_RTL(0x06DA16);
words:
  RK_BLOCK(0x06DA17, 6);
  RK_JSR_RET(0xDA17, kCallee_86DA42, 6);
  RK_RTL(0x06DA1A);
}
// $86:D98C: the queue emptied, the goal scored, the countdown to the delayed
// step started.
RECOMP_ROUTINE(CODE_86D98C_M0X0) { return goal_follow_up(cpu, __func__, 0, 0); }
RECOMP_ROUTINE(CODE_86D98C_M1X1) { return goal_follow_up(cpu, __func__, 1, 1); }

// $86:DA83 body: the goal logged; an own goal gets its commentary and
// caption; otherwise the scorer is appended, a hat-trick counted (with
// caption $84 for a human team's scorer other than roster 0 and 11), and
// the lead check keeps the scoring side or gives caption $82; a goal in a
// deciding period ends the match. With 8-bit registers each path hands
// over at its first 16-bit immediate; the append comes back with a 16-bit
// accumulator whenever it stored, and the interpreter then goes on after
// the call.
static uint32_t delayed_goal(CpuState *cpu, const char *name, int m, int x) {
  RK_ENTER_AS(name, 0x06DA83, 8);
  RK_JSL_RET(0xDA83, kCallee_8BA6CA, 5 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
  rk_lda_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DA8F, 3);
    OWN_GOAL_TAIL_RTL();  // JMP $D824
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DA92, 6);
  RK_JSR_RET(0xDA92, kCallee_86DA7A, 6);
  RK_JSR_RET_WIDTHS(0xDA95, kCallee_86DD3F, m, x, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto final_check;
  }
  RK_BLOCK(0x06DA9A, 8 + 5 + 2);  // a hat-trick
  rk_inc_at(cpu, rk_ea_abs(cpu, kSpecialGoalCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto caption;
  }
  RK_BLOCK(0x06DAA2, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_cmp_m(cpu, cpu->a, kDecidingPeriod);
  if (cpu->flag_m) RK_HAND_OVER(0x86DAA7);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto caption;
  }
deciding:
  RK_BLOCK(0x06DAAA, 8);
  RK_JSL_RET(0xDAAA, kCallee_86DB25, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  RK_RTL(0x06DAB1);
caption:
  RK_BLOCK(0x06DAB2, 5 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordControl));
  rk_and_imm(cpu, kComputerBit);
  if (cpu->flag_m) RK_HAND_OVER(0x86DABA);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto final_check;
  }
  RK_BLOCK(0x06DABD, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSquadIndex));
  rk_and_imm(cpu, kRosterBits);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto final_check;
  }
  RK_BLOCK(0x06DAC5, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kRosterNoCaption);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto final_check;
  }
  RK_BLOCK(0x06DACA, 8 + 3 + 5 + 3 + 5);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSpecialGoalCount));
  rk_lda(cpu, kCaptionHatTrick);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
  rk_lda(cpu, kCaptionTime);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchEventHold));
final_check:
  RK_BLOCK(0x06DAD9, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto lead;
  }
  RK_BLOCK(0x06DADE, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_cmp_m(cpu, cpu->a, kDecidingPeriod);
  if (cpu->flag_m) RK_HAND_OVER(0x86DAE3);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto deciding;
  }
lead:
  RK_BLOCK(0x06DAE6, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_86DAF7, 0x86DAF7);  // level: only the side copy
  }
  RK_BLOCK(0x06DAEE, 2 + 5 + 3 + 2);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x86DAF4);
  if (cpu->flag_z) RK_JMP_CALLEE(kCallee_86DAF7, 0x86DAF7);  // the match's first goal
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DAFE, 6);
  RK_JSR_RET(0xDAFE, kCallee_86DB41, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_86DAF7, 0x86DAF7);
  }
  RK_BLOCK(0x06DB06, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kLastScoringSide));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_86DAF7, 0x86DAF7);
  }
  RK_BLOCK(0x06DB0E, 5 + 3 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_ldx(cpu, kTeam2Page);
  rk_cmp_x(cpu, cpu->y, kTeam1Page);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DB19, 3);
    rk_ldx(cpu, kTeam1Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB1C, 6 + 6 + 2);  // X: the other team
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordScore));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kRecordScore));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_86DB25, 0x86DB25);  // its RTL ends the step
  }
  RK_BLOCK(0x06DB24, 6);
  RK_RTL(0x06DB24);
}
// $86:DA83: the goal logged.
RECOMP_ROUTINE(CODE_86DA83_M0X0) { return delayed_goal(cpu, __func__, 0, 0); }
RECOMP_ROUTINE(CODE_86DA83_M1X1) { return delayed_goal(cpu, __func__, 1, 1); }

// $86:DAF7 body: the scoring side kept as the last side that scored (a
// byte with an 8-bit accumulator).
static uint32_t side_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DAF7, 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_sta_at(cpu, rk_ea_abs(cpu, kLastScoringSide));
  RK_RTL(0x06DAFD);
}
// $86:DAF7: the scoring side kept as the last side that scored (a byte with an
// 8-bit accumulator).
RECOMP_ROUTINE(CODE_86DAF7_M0X0) { return side_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DAF7_M1X1) { return side_copy(cpu, __func__); }

// $86:DB25 body: the side copy, then caption $82 and its time unless the
// computer controls the scoring team. With 8-bit registers AND #$02 reads
// short: the interpreter goes on at $86:DB31.
static uint32_t lead_goal(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DB25, 8);
  RK_JSL_RET(0xDB25, kCallee_86DAF7, 5 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordControl));
  rk_and_imm(cpu, kComputerBit);
  if (cpu->flag_m) RK_HAND_OVER(0x86DB31);
  if (cpu->flag_z) {
    RK_BLOCK(0x06DB34, 3 + 5 + 3 + 5);
    rk_lda(cpu, kCaptionLead);
    rk_sta_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
    rk_lda(cpu, kCaptionTime);
    rk_sta_at(cpu, rk_ea_abs(cpu, kMatchEventHold));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB40, 6);
  RK_RTL(0x06DB40);
}
// $86:DB25: the side copy, then caption $82 and its time unless the computer
// controls the scoring team.
RECOMP_ROUTINE(CODE_86DB25_M0X0) { return lead_goal(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DB25_M1X1) { return lead_goal(cpu, __func__); }
