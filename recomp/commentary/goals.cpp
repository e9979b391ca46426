// The goal path in the frame of the goal: the goal routine (which team
// scored, its score word up by one, the last toucher and the own-goal
// test, with the score site at its PLX), the count of computer-controlled
// teams, the goal commentary and the goal difference; and the period-end
// trigger that the event pass's main step runs while no goal is counted
// down.
#include "recomp/commentary/commentary_wram_b.h"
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
  rk_sta_at(cpu, rk_ea_abs(cpu, kPeriodEnded));
  RK_BLOCK(0x06DC02, 6);
  RK_RTS(0x06DC02);
}
RECOMP_ROUTINE(bank_06_DBC0_M0X0) { return period_end(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DBC0_M1X1) { return period_end(cpu, __func__); }
