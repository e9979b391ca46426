// The number panels: the goal list's running score and goal time of a row,
// the two score panels, the column writers of large two-tile digits and
// their tile writers (into the VRAM transfer queue or the team-panel map),
// the team panel's score digits and single digits, and the two resource
// picks by the match setting word.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/kickoff/kickoff_wram.h"                                // kCloseOptionWord
#include "recomp/modes/modes_wram.h"                                    // kMatchType
#include "recomp/script/script_wram.h"                                  // kMatchSetting
#include "recomp/special_matches/special_matches.h"
#include "recomp/special_matches/special_matches_wram.h"
#include "recomp/team_panels/team_panels_wram.h"                  // kTeam2Control, kGoalRecords
#include "recomp/team_presentation/team_presentation_wram.h"      // kTeam1Score, kTeam2Score

using namespace special_matches_wram;

namespace {

// Direct-page work words of the panels (the direct page is at $0000).
enum : uint16_t {
  kDpDigits = 0x18,     // packed decimal digits of the number drawn
  kDpRowOffset = 0x1A,  // 0 for a digit's top tile, 10 for its bottom tile
  kDpColumn = 0x1C,     // the tens column's VRAM word (column writers); label pointer (goal time)
  kDpPlace = 0x1E,      // 4 x row (goal list); byte offset of the map column (team panel)
};

// Tables of the data bank ($81 in the game's frame).
constexpr uint16_t kScorePlaces = 0xE841;   // tens column by row: first, second place
constexpr uint16_t kTimePlaces = 0xE851;    // time text start by row: first, second place
constexpr uint16_t kPeriodLabels = 0xE861;  // label tile list by the period's low bit
constexpr uint16_t kSmallDigits = 0xE875;   // one-tile digits 0-9
constexpr uint16_t kDigitTiles = 0xE5A0;    // large digits: top 0-9, bottom 10-19
constexpr uint16_t kResourceTable = 0xE8A3; // resource by the setting word

constexpr uint16_t kBlankTile = 0x2000;      // tile 0 with the priority bit
constexpr uint16_t kPriority = 0x2000;
constexpr uint16_t kTimeSeparator = 0x20AA;  // between the minute and the seconds
constexpr uint16_t kLabelEnd = 0xFFFF;
constexpr uint16_t kBottomRow = 10;          // row offset of the bottom tiles
constexpr uint16_t kPanelMapRow = 0x40;      // bytes of one map row
constexpr uint32_t kPanelScoreCells = kPanelTilemap + 0x280;  // the score digits' map cells

// Resource lists in bank $82 that $A4:8FEB loads.
constexpr uint16_t kResourceSingle = 0x896C;         // $7E:DE13 = 7
constexpr uint16_t kResourceSetting1First = 0xA067;  // setting 1
constexpr uint16_t kResourceSetting1Second = 0x899C;
constexpr uint16_t kResourceSetting2First = 0x89CF;  // setting 2
constexpr uint16_t kResourceSetting2Second = 0xA07B;
constexpr uint16_t kResourceOtherFirst = 0x8A0C;     // any other setting
constexpr uint16_t kResourceOtherSecond = 0xA071;

// $A4:8D51: the time of the goal in row Y/4 from the log entry A, as one
// row entry: the period's label, a blank, the minute, a separator and the
// two second digits. With 8-bit index registers LDY #$05 ends on the
// immediate's high byte and the interpreter goes on there.
uint32_t goal_time(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248D51, 4 + 3);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_ldy(cpu, 0x0005);
  if (cpu->flag_x) RK_HAND_OVER(0xA48D55);
  RK_JSL_RET(0x8D56, kCallee_808AD8, 2 + 6 + 4 + 3 + 4 + 3 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kGoalRecords + 3));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x1000);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x248D6B, 3);
    rk_ldy(cpu, 0x0002);
  }
  RK_BLOCK(0x248D6E, 5 + 4 + 3 + 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPeriodLabels));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_sep(cpu, 0x20);  // the scorer byte: bit 7 marks a goal of team 2
  rk_lda_at(cpu, rk_ea_longx(cpu, kGoalRecords));
  rk_rep(cpu, 0x20);
  rk_and_imm(cpu, 0x0080);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248D85, 3);
    rk_ldx(cpu, kTeam1Page);
  } else {
    RK_BLOCK(0x248D80, 3 + 3);
    rk_ldx(cpu, kTeam2Page);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x248D88, 3 + 5 + 2);
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x00A4));  // the team's control word
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x248D90, 3);
    rk_ldy(cpu, 0x0002);
  }
  RK_BLOCK(0x248D93, 2 + 2 + 4 + 2 + 5 + 2 + 8);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTimePlaces));
  rk_tay(cpu);
  RK_JSL(0x8D9C, kCallee_808DE8);
  for (;;) {
    RK_BLOCK(0x248DA0, 4 + 6 + 3 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, kLabelEnd);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x248DAA, 8);
    RK_JSL_RET(0x8DAA, kCallee_808E17, 7 + 7 + 3);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x248DB4, 3 + 8);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0x8DB7, kCallee_808E17, 4 + 3 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x0FFF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_xba(cpu);
  RK_JSR_RET(0x8DC3, kCallee_A48DE0, 3 + 8);
  rk_lda(cpu, kTimeSeparator);
  RK_JSL_RET(0x8DC9, kCallee_808E17, 4 + 2 + 2 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  RK_JSR_RET(0x8DD3, kCallee_A48DE0, 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  RK_JSR_RET(0x8DD8, kCallee_A48DE0, 8);
  RK_JSL_RET(0x8DDB, kCallee_808E22, 6);
  RK_RTL(0x8DDF);
}


// $A4:8DE0: one small digit, the low nibble of A, appended as the table
// holds it (no priority bit added).
uint32_t small_digit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248DE0, 3 + 2 + 2 + 5 + 8);
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSmallDigits));
  RK_JSL_RET(0x8DE8, kCallee_808E17, 6);
  RK_RTS(0x8DEC);
}

// The entries of the running score, the score panels, the team steps and
// the one-column writer. Team 2's steps, run on from the routine before
// them, and the column writers that the team steps branch, jump or run on
// into are carried as this body's own code (no frame of their own).
enum Entry : uint16_t {
  kGoalScore = 0x8DED,   // running score of a goal-list row
  kTeamScore = 0x8E25,   // one team's score in a goal-list row
  kPanelRow2 = 0x8E58,   // score panel in row 2
  kPanel2Team = 0x8E74,  // one team of it
  kPanelRow1 = 0x8E8C,   // score panel in row 1, ordinary matches only
  kPanel1Team = 0x8EAF,  // one team of it
  kOneColumn = 0x8EDC,   // the units column at Y
};

uint32_t numbers(CpuState *cpu, const char *name, Entry entry) {
  RK_ENTER_AS(name, 0x240000 | entry, 6);
  const int m = cpu->flag_m ? 1 : 0;
  const int x = cpu->flag_x ? 1 : 0;
  switch (entry) {
    case kGoalScore: break;
    case kTeamScore: goto team_score;
    case kPanelRow2: goto panel_row2;
    case kPanel2Team: goto panel2_team;
    case kPanelRow1: goto panel_row1;
    case kPanel1Team: goto panel1_team;
    case kOneColumn: goto one_column_entered;
  }

  // $A4:8DED, A = the log entry, Y = 4 x row.
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_ldy(cpu, 0x0005);
  if (x) RK_HAND_OVER(0xA48DF1);  // LDY #$05 ends on the immediate's $00
  RK_JSL_RET(0x8DF2, kCallee_808AD8, 2 + 6 + 4 + 3 + 3);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kGoalRecords + 1));  // low byte team 2, high byte team 1
  rk_pha(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  RK_JSL_RET(0x8E00, kCallee_858885, 4 + 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET(0x8E0B, kCallee_A48E25, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_lsr_a(cpu);
  rk_tay(cpu);
  RK_JSR_RET(0x8E13, kCallee_A4966C, 5 + 3 + 8);
  rk_pla(cpu);
  rk_and_imm(cpu, 0x00FF);
  RK_JSL_RET(0x8E1A, kCallee_858885, 4 + 4 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_BLOCK(0x248E25, 3);  // runs on into the team step, which reports its entry
team_score:
  if (m) {
    // BIT #$00, then the BNE's $D0 is BRA's offset: into LDA long's
    // operand at $A4:8DF9, read as DEC $7E,X; PHA; XBA; AND #$FF.
    rk_bit_imm(cpu, 0x00);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248DF9, 6 + 3 + 3 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, 0x7E));
    rk_pha(cpu);
    rk_xba(cpu);
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0xA48DFF);  // the $00 of AND #$00FF
  }
  rk_bit_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248E31, 2 + 2 + 5 + 2 + 4 + 3 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kScorePlaces));  // second place
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
    rk_and_imm(cpu, 0x00F0);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto two_columns;
    }
    // A one-digit score in the second place: the units in its first
    // column, the column beside it cleared.
    RK_BLOCK(0x248E3C, 4 + 8);
    rk_phy(cpu);
    RK_JSL_RET(0x8E3F, kCallee_A48EDC, 5 + 2 + 8);
    rk_ply(cpu);
    rk_iny(cpu);
    RK_JSL_RET(0x8E45, kCallee_808DE3, 3 + 8);
    rk_lda(cpu, 0x0000);
    RK_JSL_RET(0x8E4C, kCallee_808E17, 8);
    RK_JSL_RET(0x8E50, kCallee_808E17, 4);
    RK_JML_CALLEE(0x80, kCallee_808E22, 0x808E22);  // its RTL returns to our caller
  }
  RK_BLOCK(0x248E2A, 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScorePlaces));  // first place
  rk_tay(cpu);
  goto two_columns;  // JMP $8EB7

  // $A4:8E58: the score panel in row 2, team 1 then team 2.
panel_row2:
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  RK_JSL_RET_WIDTHS(0x8E5B, kCallee_858885, m, x, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET_WIDTHS(0x8E64, kCallee_A48E74, m, x, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  RK_JSL_RET_WIDTHS(0x8E6B, kCallee_858885, m, x, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_BLOCK(0x248E74, 3);  // runs on into the team step, which reports its entry

panel2_team:
  if (m) {
    // BIT #$00 and BRA $8E48 (the BNE's $D0), which lands on the bank byte
    // of JSL $808DE3: BRA $8DF3; CLD; TXA; BRA $8DA1; TRB $00B9.
    rk_bit_imm(cpu, 0x00);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248E48, 3);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248DF3, 2 + 2 + 3);
    rk_cld(cpu);
    rk_txa(cpu);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248DA1, 6);
    rk_trb_at(cpu, rk_ea_abs(cpu, 0x00B9));
    RK_HAND_OVER(0xA48DA4);  // the $00 of LDA $0000,Y
  }
  rk_bit_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248E7F, 3 + 4 + 3 + 2);
    rk_ldy(cpu, 0x5851);  // right place: row 2, column 17
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
    rk_and_imm(cpu, 0x00F0);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto two_columns;
    }
    RK_BLOCK(0x248E89, 3);
    rk_branch_taken(cpu);
    goto one_column;
  }
  RK_BLOCK(0x248E79, 3 + 3);
  rk_ldy(cpu, 0x584D);  // left place: row 2, column 13
  goto two_columns;     // JMP $8EB7

  // $A4:8E8C: the score panel in row 1, for match types below 4.
panel_row1:
  rk_lda_at(cpu, rk_ea_dp(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (m) RK_HAND_OVER(0xA48E90);  // CMP #$04 ends on the immediate's $00
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248E8B, 6);
    RK_RTL(0x8E8B);
  }
  RK_BLOCK(0x248E93, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  RK_JSL_RET(0x8E96, kCallee_858885, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET(0x8E9F, kCallee_A48EAF, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  RK_JSL_RET(0x8EA6, kCallee_858885, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_BLOCK(0x248EAF, 3);  // runs on into the team step, which reports its entry

panel1_team:
  if (m) {
    // BIT #$00, BRA $8E83 (the BNE's $D0): CLC; AND #$F0 on the bytes of
    // LDA $18 and AND #$00F0.
    rk_bit_imm(cpu, 0x00);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248E83, 2 + 2);
    rk_clc(cpu);
    rk_and_imm(cpu, 0xF0);
    RK_HAND_OVER(0xA48E86);  // the $00 of AND #$00F0
  }
  rk_bit_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248EF9, 3 + 4 + 3 + 2);
    rk_ldy(cpu, 0x5828);  // right place: row 1, column 8
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
    rk_and_imm(cpu, 0x00F0);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto two_columns;
    }
    RK_BLOCK(0x248F03, 3);
    rk_branch_taken(cpu);
    goto one_column;
  }
  RK_BLOCK(0x248EB4, 3);
  rk_ldy(cpu, 0x5825);  // left place: row 1, column 5; runs on into the writer

  // $A4:8EB7: tens column at Y (blank for a tens digit of 0), then units
  // at Y + 1.
two_columns:
  RK_BLOCK(0x248EB7, 4 + 8);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpColumn));
  RK_JSL_RET(0x8EB9, kCallee_808DE3, 4 + 4 + 3 + 2 + 2 + 2 + 2 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x00F0);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_pha(cpu);
  RK_JSR_RET(0x8EC9, kCallee_A48F05, 3 + 4 + 5 + 6);
  rk_lda(cpu, kBottomRow);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_pla(cpu);
  RK_JSR_RET(0x8ED2, kCallee_A48F05, 8);
  RK_JSL_RET(0x8ED5, kCallee_808E22, 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_iny(cpu);

  // $A4:8EDC: the units column at Y, 0 included.
one_column:
  RK_BLOCK(0x248EDC, 8);
one_column_entered:
  RK_JSL_RET_WIDTHS(0x8EDC, kCallee_808DE3, m, x, 4 + 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_m) RK_HAND_OVER(0xA48EE6);  // AND #$0F ends on the immediate's $00
  rk_pha(cpu);
  RK_JSR_RET(0x8EE8, kCallee_A48F0A, 3 + 4 + 5 + 6);
  rk_lda(cpu, kBottomRow);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_pla(cpu);
  RK_JSR_RET(0x8EF1, kCallee_A48F0A, 8);
  RK_JSL_RET(0x8EF4, kCallee_808E22, 6);
  RK_RTL(0x8EF8);
}

// $A4:8F05 (`blank_zero`: the blank tile $2000 for a 0) and $A4:8F0A: a
// large digit's tile word, A = digit and $1A = row offset, appended to
// the open queue entry.
uint32_t queue_tile(CpuState *cpu, const char *name, bool blank_zero) {
  RK_ENTER_AS(name, blank_zero ? 0x248F05 : 0x248F0A, blank_zero ? 3 + 2 : 2 + 4 + 2 + 2 + 5 + 3);
  if (blank_zero) {
    rk_cmp_m(cpu, cpu->a, 0x0000);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x248F1A, 3 + 3);
      rk_lda(cpu, kBlankTile);
      rk_branch_taken(cpu);
      goto append;
    }
    RK_BLOCK(0x248F0A, 2 + 4 + 2 + 2 + 5 + 3);
  }
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTiles));
  rk_ora_imm(cpu, kPriority);
append:
  RK_BLOCK(0x248F15, 8);
  RK_JSL_RET(0x8F15, kCallee_808E17, 6);
  RK_RTS(0x8F19);
}

// $A4:8F9A (`blank_zero`) and $A4:8F9F: the same tile word into the
// team-panel map at $7F:F280 + X.
uint32_t map_tile(CpuState *cpu, const char *name, bool blank_zero) {
  RK_ENTER_AS(name, blank_zero ? 0x248F9A : 0x248F9F, blank_zero ? 3 + 2 : 2 + 4 + 2 + 2 + 5 + 3);
  if (blank_zero) {
    rk_cmp_m(cpu, cpu->a, 0x0000);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x248FAF, 3 + 3);
      rk_lda(cpu, kBlankTile);
      rk_branch_taken(cpu);
      goto store;
    }
    RK_BLOCK(0x248F9F, 2 + 4 + 2 + 2 + 5 + 3);
  }
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTiles));
  rk_ora_imm(cpu, kPriority);
store:
  RK_BLOCK(0x248FAA, 6 + 6);
  rk_sta_at(cpu, rk_ea_longx(cpu, kPanelScoreCells));
  RK_RTS(0x8FAE);
}

// $A4:8F1F (`both`: team 1, then team 2 by running on) and $A4:8F3B (one
// team, A = control word): the scores into the team-panel map, rows 11
// and 12, columns 5-6 (bit 15 clear) or 8-9 (set).
uint32_t map_scores(CpuState *cpu, const char *name, bool both) {
  RK_ENTER_AS(name, both ? 0x248F1F : 0x248F3B, both ? 5 + 8 : 3);
  const int m = cpu->flag_m ? 1 : 0;
  const int x = cpu->flag_x ? 1 : 0;
  if (!both) goto team;
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  RK_JSL_RET_WIDTHS(0x8F22, kCallee_858885, m, x, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET_WIDTHS(0x8F2B, kCallee_A48F3B, m, x, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  RK_JSL_RET_WIDTHS(0x8F32, kCallee_858885, m, x, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_BLOCK(0x248F3B, 3);  // runs on into the team step, which reports its entry
team:
  if (m) {
    // BIT #$00, then BRA $8F0F (the BNE's $D0) into the queue writer's
    // table load: LDA $E5A0,Y; ORA #$00; JSR $1722 (work RAM); STX $6080;
    // LDA #$00; JSR $F680, whose return lands on $8F1F's first bytes read
    // with an 8-bit accumulator, which call this step again: the
    // interpreter makes that call and carries on.
    rk_bit_imm(cpu, 0x00);
    rk_branch_taken(cpu);
    RK_BLOCK(0x248F0F, 5 + 2 + 6);
    rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTiles));
    rk_ora_imm(cpu, 0x00);
    RK_JSR_RET_WIDTHS(0x8F14, kCallee_A41722, 1, x, 5 + 2 + 6);
    rk_stx_at(cpu, rk_ea_abs(cpu, 0x6080));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0xA48F1C);
  }
  rk_bit_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248F8C, 3);
    rk_ldx(cpu, 0x0050);  // second place: row 11, column 8
    if (x) RK_HAND_OVER(0xA48F8E);  // LDX #$50 ends on the immediate's $00
    RK_BLOCK(0x248F8F, 4 + 4 + 3 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpPlace));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
    rk_and_imm(cpu, 0x00F0);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto units;  // a one-digit score: its units in the first column
    }
    RK_BLOCK(0x248F98, 3);
    rk_branch_taken(cpu);
    goto tens;
  }
  RK_BLOCK(0x248F40, 3);
  rk_ldx(cpu, 0x004A);  // first place: row 11, column 5
  if (x) RK_HAND_OVER(0xA48F42);  // LDX #$4A ends on the immediate's $00
  RK_BLOCK(0x248F43, 4);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpPlace));
tens:
  RK_BLOCK(0x248F45, 4 + 3 + 2 + 2 + 2 + 2 + 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x00F0);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_pha(cpu);
  RK_JSR_RET(0x8F53, kCallee_A48F9A, 3 + 4 + 4 + 2 + 3 + 2 + 5 + 6);
  rk_lda(cpu, kBottomRow);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanelMapRow));
  rk_tax(cpu);
  rk_pla(cpu);
  RK_JSR_RET(0x8F63, kCallee_A48F9A, 4 + 2 + 3 + 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPlace));
units:
  RK_BLOCK(0x248F6E, 4 + 3 + 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpDigits));
  rk_and_imm(cpu, 0x000F);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_pha(cpu);
  RK_JSR_RET(0x8F78, kCallee_A48F9F, 3 + 4 + 4 + 2 + 3 + 2 + 5 + 6);
  rk_lda(cpu, kBottomRow);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPlace));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanelMapRow));
  rk_tax(cpu);
  rk_pla(cpu);
  RK_JSR_RET(0x8F88, kCallee_A48F9F, 6);
  RK_RTL(0x8F8B);
}

// $A4:8FB4 (`tens`: a 0 is left out) and $A4:8FB9: digit A into the team
// panel at $7F:F000 + X, its bottom tile one map row lower. The tens form
// carries the digit's code, hooked at $A4:8FB9 and at the RTL.
uint32_t panel_digit(CpuState *cpu, const char *name, bool tens) {
  RK_ENTER_AS(name, tens ? 0x248FB4 : 0x248FB9, tens ? 3 + 2 : 3 + 3 + 5 + 4 + 4 + 4 + 2 + 2 + 5);
  if (tens) {
    rk_cmp_m(cpu, cpu->a, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER(0xA48FB6);  // CMP #$00 ends on the immediate's $00
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x248FB9, 3 + 3 + 5 + 4 + 4 + 4 + 2 + 2 + 5);
  }
  rk_phb(cpu);
  rk_pha(cpu);
  rk_push16(cpu, 0x8100);  // PEA $8100
  rk_plb(cpu);
  rk_plb(cpu);             // DB := $81
  rk_pla(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTiles));
  // With an 8-bit accumulator ORA #$2000 reads as ORA #$00 and a call
  // into work RAM: the readings part here.
  if (cpu->flag_m) RK_HAND_OVER(0xA48FC6);
  rk_ora_imm(cpu, kPriority);
  rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTiles + 20));
  rk_ora_imm(cpu, kPriority);
  rk_sta_at(cpu, rk_ea_longx(cpu, kPanelTilemap + kPanelMapRow));
  rk_plb(cpu);
done:
  RK_BLOCK(0x248FD8, 6);
  RK_RTL(0x8FD8);
}

// $A4:8FD9: the resource that the setting word $1E4C picks from the table
// at $E8A3 of the data bank.
uint32_t resource_one(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248FD9, 5 + 2 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kResourceTable));
  RK_JSL_RET(0x8FE1, kCallee_80B527, 6);
  RK_RTL(0x8FE5);
}

// $A4:8FEB: one resource when the word $7E:DE13 is 7, else the pair that
// $1E4C picks. With an 8-bit accumulator CMP #$07 ends on the immediate's
// high byte and the interpreter goes on there.
uint32_t resource_pair(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248FEB, 6 + 3);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kCloseOptionWord));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0xA48FF1);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248FE6, 3 + 3);
    rk_ldx(cpu, kResourceSingle);
    rk_branch_taken(cpu);
    goto last;
  }
  RK_BLOCK(0x248FF4, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_x(cpu, cpu->y, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24900F, 3 + 4 + 8);
    rk_ldx(cpu, kResourceSetting1First);
    rk_phy(cpu);
    RK_JSL_RET_WIDTHS(0x9013, kCallee_80B527, 0, 0, 5 + 3 + 3);
    rk_ply(cpu);
    rk_ldx(cpu, kResourceSetting1Second);
    rk_branch_taken(cpu);
    goto last;
  }
  RK_BLOCK(0x248FFC, 3 + 2);
  rk_cmp_x(cpu, cpu->y, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24901D, 3 + 4 + 8);
    rk_ldx(cpu, kResourceSetting2First);
    rk_phy(cpu);
    RK_JSL_RET_WIDTHS(0x9021, kCallee_80B527, 0, 0, 5 + 3);
    rk_ply(cpu);
    rk_ldx(cpu, kResourceSetting2Second);
    goto last;  // runs on
  }
  RK_BLOCK(0x249001, 3 + 4 + 8);
  rk_ldx(cpu, kResourceOtherFirst);
  rk_phy(cpu);
  RK_JSL_RET_WIDTHS(0x9005, kCallee_80B527, 0, 0, 5 + 3 + 3);
  rk_ply(cpu);
  rk_ldx(cpu, kResourceOtherSecond);
  rk_branch_taken(cpu);
last:
  RK_BLOCK(0x249029, 8);
  RK_JSL_RET(0x9029, kCallee_80B527, 6);
  RK_RTL(0x902D);
}

}  // namespace

// $A4:8D51: the time of a goal-list row's goal.
RECOMP_ROUTINE(CODE_A48D51_M0X0) { return goal_time(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48D51_M1X1) { return goal_time(cpu, __func__); }
// $A4:8DE0: one small digit of the goal time.
RECOMP_ROUTINE(bank_24_8DE0_M0X0) { return small_digit(cpu, __func__); }
// $A4:8DED: the running score of a goal-list row.
RECOMP_ROUTINE(CODE_A48DED_M0X0) { return numbers(cpu, __func__, kGoalScore); }
RECOMP_ROUTINE(CODE_A48DED_M1X1) { return numbers(cpu, __func__, kGoalScore); }
// $A4:8E25: one team's score in a goal-list row.
RECOMP_ROUTINE(CODE_A48E25_M0X0) { return numbers(cpu, __func__, kTeamScore); }
RECOMP_ROUTINE(CODE_A48E25_M1X1) { return numbers(cpu, __func__, kTeamScore); }
// $A4:8E58: the score panel in row 2.
RECOMP_ROUTINE(CODE_A48E58_M0X0) { return numbers(cpu, __func__, kPanelRow2); }
RECOMP_ROUTINE(CODE_A48E58_M1X0) { return numbers(cpu, __func__, kPanelRow2); }
RECOMP_ROUTINE(CODE_A48E58_M1X1) { return numbers(cpu, __func__, kPanelRow2); }
// $A4:8E74: one team of the row-2 panel.
RECOMP_ROUTINE(CODE_A48E74_M0X0) { return numbers(cpu, __func__, kPanel2Team); }
RECOMP_ROUTINE(CODE_A48E74_M1X0) { return numbers(cpu, __func__, kPanel2Team); }
RECOMP_ROUTINE(CODE_A48E74_M1X1) { return numbers(cpu, __func__, kPanel2Team); }
// $A4:8E8C: the score panel in row 1 (ordinary match types).
RECOMP_ROUTINE(CODE_A48E8C_M0X0) { return numbers(cpu, __func__, kPanelRow1); }
RECOMP_ROUTINE(CODE_A48E8C_M1X1) { return numbers(cpu, __func__, kPanelRow1); }
// $A4:8EAF: one team of the row-1 panel.
RECOMP_ROUTINE(CODE_A48EAF_M0X0) { return numbers(cpu, __func__, kPanel1Team); }
RECOMP_ROUTINE(CODE_A48EAF_M1X1) { return numbers(cpu, __func__, kPanel1Team); }
// $A4:8EDC: a number's units column at Y.
RECOMP_ROUTINE(CODE_A48EDC_M0X0) { return numbers(cpu, __func__, kOneColumn); }
RECOMP_ROUTINE(CODE_A48EDC_M1X1) { return numbers(cpu, __func__, kOneColumn); }
// $A4:8F05 / $A4:8F0A: a large digit's tile into the open queue entry.
RECOMP_ROUTINE(bank_24_8F05_M0X0) { return queue_tile(cpu, __func__, true); }
RECOMP_ROUTINE(bank_24_8F0A_M0X0) { return queue_tile(cpu, __func__, false); }
// $A4:8F9A / $A4:8F9F: a large digit's tile into the team-panel map.
RECOMP_ROUTINE(bank_24_8F9A_M0X0) { return map_tile(cpu, __func__, true); }
RECOMP_ROUTINE(bank_24_8F9F_M0X0) { return map_tile(cpu, __func__, false); }
// $A4:8F1F: both teams' scores into the team-panel map.
RECOMP_ROUTINE(CODE_A48F1F_M0X0) { return map_scores(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A48F1F_M0X1) { return map_scores(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A48F1F_M1X1) { return map_scores(cpu, __func__, true); }
// $A4:8F3B: one team's score into the team-panel map.
RECOMP_ROUTINE(CODE_A48F3B_M0X0) { return map_scores(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_A48F3B_M0X1) { return map_scores(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_A48F3B_M1X1) { return map_scores(cpu, __func__, false); }
// $A4:8FB4: a tens digit into the team panel, 0 left out.
RECOMP_ROUTINE(CODE_A48FB4_M0X0) { return panel_digit(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A48FB4_M1X1) { return panel_digit(cpu, __func__, true); }
// $A4:8FB9: a digit into the team panel.
RECOMP_ROUTINE(CODE_A48FB9_M0X0) { return panel_digit(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_A48FB9_M1X1) { return panel_digit(cpu, __func__, false); }
// $A4:8FD9: one resource by the match setting.
RECOMP_ROUTINE(CODE_A48FD9_M0X0) { return resource_one(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48FD9_M1X1) { return resource_one(cpu, __func__); }
// $A4:8FEB: one or two resources by $7E:DE13 and the match setting.
RECOMP_ROUTINE(CODE_A48FEB_M0X0) { return resource_pair(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48FEB_M1X1) { return resource_pair(cpu, __func__); }
