// The goal records: the scorer's player page, the player code from the
// line-up table of the player's side, the goal log's code (bit 6 for an
// own goal), and the clears of the scorer list (with the goal log) and of
// the second per-match player list.
#include "recomp/commentary/commentary_wram_b.h"
#include "recomp/common/kit_extra.h"

using namespace commentary_b;

// $86:DA7A body: Y = the restart player's page, or the phase player's
// when there is none (byte loads with an 8-bit index).
static uint32_t scorer_page(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DA7A, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06DA82, 6);
    RK_RTS(0x06DA82);
  }
  RK_BLOCK(0x06DA7F, 5);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPhasePlayer));
  RK_BLOCK(0x06DA82, 6);
  RK_RTS(0x06DA82);
}
// $86:DA7A: Y = the restart player's page, or the phase player's when there is
// none (byte loads with an 8-bit index).
RECOMP_ROUTINE(bank_06_DA7A_M0X0) { return scorer_page(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DA7A_M1X1) { return scorer_page(cpu, __func__); }

// $86:DD8E body: A = the player code of the page in Y (roster index from
// its side's line-up byte, bit 7 for team 2), X = its line-up index. With
// 8-bit registers CPY #$1000 reads CPY #$00 and its high byte a BPL back
// to $86:DD25, taken when Y's low byte is below $80; otherwise PHD, the
// team-2 load and AND #$1F, and the interpreter goes on at $86:DD9C.
static uint32_t player_code(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DD8E, 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPlayerLineupIndex));
  if (cpu->flag_x) {
    rk_cmp_x(cpu, cpu->y, 0x00);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_JMP_CALLEE(kCallee_86DD25, 0x86DD25);
    }
    RK_BLOCK(0x06DD95, 4 + 5 + 2);
    rk_phd(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kLineupTeam2));
    rk_and_imm(cpu, kRosterBits);
    RK_HAND_OVER(0x86DD9C);
  }
  rk_cmp_x(cpu, cpu->y, kTeam2FirstPage);
  if (cpu->flag_c) {
    RK_BLOCK(0x06DD96, 6 + 3 + 3 + 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kLineupTeam2));
    rk_and_imm(cpu, kRosterBits);
    rk_ora_imm(cpu, kTeam2Scorer);
    RK_RTS(0x06DDA0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06DDA1, 6 + 3 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kLineup));
  rk_and_imm(cpu, kRosterBits);
  RK_RTS(0x06DDA8);
}
// $86:DD8E: A = the player code of the page in Y (roster index from its side's
// line-up byte, bit 7 for team 2), X = its line-up index.
RECOMP_ROUTINE(bank_06_DD8E_M0X0) { return player_code(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DD8E_M1X1) { return player_code(cpu, __func__); }

// $86:DCDB body: the scorer's player code for the goal log, with $40 added
// after an own goal. With 8-bit registers LDA #$00 reads short: the
// interpreter goes on at $86:DCDD.
static uint32_t log_code(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DCDB, 3 + 5 + 2);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x86DCDD);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DCE3, 3);
    rk_lda(cpu, kOwnGoalCode);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DCE6, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLogOwnGoal));
  RK_JSR_RET(0xDCE8, kCallee_86DA7A, 6);
  RK_JSR_RET(0xDCEB, kCallee_86DD8E, 4 + 6);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpLogOwnGoal));
  RK_RTL(0x06DCF0);
}
// $86:DCDB: the scorer's player code for the goal log, with $40 added after an
// own goal.
RECOMP_ROUTINE(CODE_86DCDB_M0X0) { return log_code(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DCDB_M1X1) { return log_code(cpu, __func__); }

// $86:DCF1 body: the 48 words $7E:D7F4-$7E:D853 cleared; A = 0, X = $60.
// With an 8-bit index LDX #$00 reads short: the interpreter goes on at
// $86:DCF3.
static uint32_t clear_second_list(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DCF1, 3 + 3);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x86DCF3);
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x06DCF7, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kSecondList));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0060);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DD02, 6);
  RK_RTL(0x06DD02);
}
// $86:DCF1: the 48 words $7E:D7F4-$7E:D853 cleared.
RECOMP_ROUTINE(bank_06_DCF1_M0X0) { return clear_second_list(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DCF1_M0X1) { return clear_second_list(cpu, __func__); }

// $86:DD25 body: the special-goal count, the scorer count and the 24
// words $7E:3FB8-$7E:3FE7 cleared, then the goal log ($8B:A6B2). With an
// 8-bit accumulator LDA #$00 reads short (the interpreter goes on at
// $86:DD2A); with an 8-bit index the first word is cleared and CPX #$30
// reads short ($86:DD37).
static uint32_t clear_scorer_list(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DD25, 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpecialGoalCount));
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x86DD2A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScorerCount));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x06DD2F, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kScorerList));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0030);
    if (cpu->flag_x) RK_HAND_OVER(0x86DD37);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DD3A, 8);
  RK_JSL_RET(0xDD3A, kCallee_8BA6B2, 6);
  RK_RTL(0x06DD3E);
}
// $86:DD25: the special-goal count, the scorer count and the 24 words
// $7E:3FB8-$7E:3FE7 cleared, then the goal log ($8B:A6B2).
RECOMP_ROUTINE(CODE_86DD25_M0X0) { return clear_scorer_list(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DD25_M0X1) { return clear_scorer_list(cpu, __func__); }
RECOMP_ROUTINE(CODE_86DD25_M1X1) { return clear_scorer_list(cpu, __func__); }
