// The goal-scorer line of the panel box that opens after a goal: the
// scorer's name in tall characters, his goal count in this match as two
// tall digits and the caption, written into rows 7 and 8 of the panel's
// tile map in work RAM ($7F:F000); the panel sequence sends the map to
// video memory itself.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// Direct-page words of the line (D = 0 when the panel sequence calls it).
enum ScorerDp : uint8_t {
  kDpListCount = 0x00,   // the goal list's count while the scorer's goals are counted
  kDpScorerByte = 0x02,  // the scorer byte compared with each entry
  kDpSquadBlock = 0x16,  // the scorer's squad block, for the name rows
  kDpCount = 0x1E,       // the count as packed digits, then the copy's word counter
};

// Panel tile map offsets: row r, column c at $40 x r + 2 x c.
constexpr uint16_t kTensCell = 0x01E6;     // row 7, column 19
constexpr uint16_t kOnesCell = 0x01E8;     // row 7, column 20
constexpr uint16_t kCaptionCell = 0x01EC;  // row 7, column 22
constexpr uint16_t kNameCell = 0x01CE;     // row 7, column 7
constexpr uint16_t kNextRow = 0x0030;      // from past the upper row's eight words to row 8, column 7

// LDA #word; STA $7F:F000 + at,X: one caption cell.
void caption_cell(CpuState *cpu, uint16_t at, uint16_t word) {
  rk_lda(cpu, word);
  rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap + at));
}

// $80:C932 body. With 8-bit registers the interpreter goes on at the high
// byte of AND #$00F0.
uint32_t scorer_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C932, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C937, 6);  // not a goal: nothing is written
    RK_RTL(0xC937);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00C938, 5 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kLastToucher));
  RK_JSR_RET(0xC93B, kCallee_80CA3B, 8);
  RK_JSL_RET(0xC93E, kCallee_858885, 4 + 4 + 3);
  rk_pha(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_and_imm(cpu, 0x00F0);
  if (cpu->flag_m) RK_HAND_OVER(0x80C947);
  for (int i = 0; i < 4; i++) rk_lsr_a(cpu);  // the tens digit
  rk_ldx(cpu, kTensCell);
  RK_JSL_RET(0xC94F, kCallee_A48FB4, 5 + 3 + 3 + 8);
  rk_pla(cpu);
  rk_and_imm(cpu, 0x000F);  // the ones digit
  rk_ldx(cpu, kOnesCell);
  RK_JSL_RET(0xC95A, kCallee_A48FB9, 3 + 4 * (3 + 6) + 4 + 3 + 2);
  rk_ldx(cpu, kCaptionCell);
  caption_cell(cpu, 0x0000, 0x2040);
  caption_cell(cpu, 0x0002, 0x2050);
  caption_cell(cpu, 0x0004, 0x2035);
  caption_cell(cpu, 0x0006, 0x204A);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_cmp_x(cpu, cpu->y, 0x0001);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C984, 3 + 6);  // a fifth column unless the count is 1
    caption_cell(cpu, 0x0008, 0x2057);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C98B, 4 * (3 + 6) + 4 + 3 + 2);
  caption_cell(cpu, 0x0040, 0x2041);
  caption_cell(cpu, 0x0042, 0x2051);
  caption_cell(cpu, 0x0044, 0x2036);
  caption_cell(cpu, 0x0046, 0x204B);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_cmp_x(cpu, cpu->y, 0x0001);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C9AE, 3 + 6);
    caption_cell(cpu, 0x0048, 0x2058);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C9B5, 5 + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kLastToucher));
  RK_JSR_RET(0xC9B8, kCallee_80C9EC, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelHold));
  RK_JSR_RET(0xC9BE, kCallee_80CBB6, 3 + 3 + 6);
  rk_ldy(cpu, kPanelRowUpper);
  rk_ldx(cpu, kNameCell);
  RK_JSR_RET(0xC9C7, kCallee_80C9D7, 2 + 2 + 3 + 2 + 6);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNextRow));
  rk_tax(cpu);
  RK_JSR_RET(0xC9D0, kCallee_80C9D7, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelHold));  // 1 on return: the panels are held
  RK_RTL(0xC9D6);
}

// $80:C9D7 body: eight words from Y (data bank) to the panel tile map at X.
uint32_t copy_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C9D7, 3 + 4);
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  for (;;) {
    RK_BLOCK(0x00C9DC, 6 + 6 + 4 * 2 + 7 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C9EB, 6);
  RK_RTS(0xC9EB);
}

// $80:C9EC body: $16E4, $16E0 and D+$16 for the player page in Y; a team
// word other than $0D00 takes team 2's tables.
uint32_t squad_pointers(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C9EC, 6 + 6 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kObjSlot));
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjTeam));
  rk_cmp_m(cpu, cpu->a, kTeam1Page);
  const bool team2 = !cpu->flag_z;
  if (team2) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CA19, 6 + 3 + 2 + 5 + 3 + 5 + 3 + 2);
  } else {
    RK_BLOCK(0x00C9F7, 6 + 3 + 2 + 5 + 3 + 5 + 3 + 2);
  }
  rk_lda_at(cpu, rk_ea_longx(cpu, team2 ? kLineup2 : kLineup1));
  rk_and_imm(cpu, kRosterMask);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelIndex));
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_abs(cpu, team2 ? kTeam2Control : kTeam1Control));
  rk_and_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    if (team2) {
      RK_BLOCK(0x00CA2F, 3);
    } else {
      RK_BLOCK(0x00CA0D, 3);
    }
    rk_ldy(cpu, 0x0002);  // the right-hand panel
  } else {
    rk_branch_taken(cpu);
  }
  if (team2) {
    RK_BLOCK(0x00CA32, 5 + 3 + 4 + 6);
  } else {
    RK_BLOCK(0x00CA10, 5 + 3 + 4 + 6);
  }
  rk_sty_at(cpu, rk_ea_abs(cpu, kPanelSide));
  rk_lda(cpu, team2 ? kSquadBlock2 : kSquadBlock1);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSquadBlock));
  if (team2) RK_RTS(0xCA3A);
  RK_RTS(0xCA18);
}

// $80:CA3B body: the number of entries of the goal list equal to the scorer
// byte of the player in $14FA. With an 8-bit index the interpreter goes on
// at the high byte of LDX #$0000.
uint32_t goal_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CA3B, 6 + 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_long(kGoalScorerCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpListCount));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kLastToucher));
  RK_JSR_RET(0xCA44, kCallee_80CA60, 3 + 3);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80CA49);
  rk_ldy(cpu, 0x0000);
  for (;;) {
    // The test follows the increment: entry 0 is always compared, and a
    // count of 0 runs X round all 65536 values.
    RK_BLOCK(0x00CA4D, 6 + 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kGoalScorers));
    rk_and_imm(cpu, 0x00FF);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kDpScorerByte));
    if (cpu->flag_z) {
      RK_BLOCK(0x00CA58, 2);
      rk_iny(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00CA59, 2 + 4 + 2);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kDpListCount)));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CA5E, 2 + 6);
  rk_tya(cpu);
  RK_RTS(0xCA5F);
}

// $80:CA60 body: the scorer byte of the player page in Y (his line-up byte,
// bit 7 set for a page from $1000 up). With 8-bit registers CPY #$1000 reads
// as CPY #$00 and BPL: into team 1's line-up read of $80:C9EC, which the
// interpreter leaves at $80:C9FD; not taken, ORA #$BF, LDY $3F and
// ROR $8009,X, then the interpreter at $80:CA6E.
uint32_t scorer_byte(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CA60, 6 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kObjSlot));
  rk_cmp_x(cpu, cpu->y, 0x1000);
  if (cpu->flag_x) {
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00C9F7, 5 + 2);
      rk_lda_at(cpu, rk_ea_longx(cpu, kLineup1));
      rk_and_imm(cpu, kRosterMask);
      RK_HAND_OVER(0x80C9FD);
    }
    RK_BLOCK(0x00CA67, 2 + 3 + 8);
    rk_ora_imm(cpu, 0x00BF);
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x3F));
    rk_ror_at(cpu, rk_ea_absx(cpu, 0x8009));
    RK_HAND_OVER(0x80CA6E);
  }
  if (cpu->flag_c) {
    RK_BLOCK(0x00CA68, 6 + 3 + 3);  // a page of team 2
    rk_lda_at(cpu, rk_ea_longx(cpu, kLineup2));
    rk_ora_imm(cpu, 0x0080);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CA71, 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, kLineup1));
  }
  RK_BLOCK(0x00CA75, 3 + 4 + 6);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpScorerByte));
  RK_RTS(0xCA7A);
}

}  // namespace

// $80:C932: write the goal-scorer line into the panel box after a goal.
RECOMP_ROUTINE(CODE_80C932_M0X0) { return scorer_line(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C932_M1X1) { return scorer_line(cpu, __func__); }
// $80:C9D7: copy eight words into the panel tile map.
RECOMP_ROUTINE(bank_00_C9D7_M0X0) { return copy_words(cpu, __func__); }
// $80:C9EC: the panel state's pointers to a player's name.
RECOMP_ROUTINE(bank_00_C9EC_M0X0) { return squad_pointers(cpu, __func__); }
// $80:CA3B: count the goals of the last player to touch the ball.
RECOMP_ROUTINE(bank_00_CA3B_M0X0) { return goal_count(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CA3B_M1X1) { return goal_count(cpu, __func__); }
// $80:CA60: a player's scorer byte.
RECOMP_ROUTINE(bank_00_CA60_M0X0) { return scorer_byte(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CA60_M1X1) { return scorer_byte(cpu, __func__); }
