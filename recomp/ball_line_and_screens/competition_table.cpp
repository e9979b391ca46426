// The competition table: a finished match added into the rows of its two
// teams (the rows chosen by the competition word, the result counted, the
// totals added, the bests left to the row steps of bank $A4 that follow),
// and the cell writers every cell goes through: word add, byte add, byte
// store and running maximum, with the clear of the row steps' scratch.
#include "recomp/ball_line_and_screens/option_table.h"
#include "recomp/ball_line_and_screens/option_table_wram.h"
#include "recomp/common/kit_extra.h"

namespace {

constexpr uint32_t kTable = (uint32_t)0x7E0000 | kCompetitionTable;

// STX $0000; STY $0002; CLC; ADC $0000; TAX: the column and the value
// kept, the cell index formed.
void cell_index(CpuState *cpu) {
  rk_stx_at(cpu, rk_ea_abs(cpu, kCellColumn));
  rk_sty_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCellColumn));
  rk_tax(cpu);
}

// SEP #$20; STA $7E:E3E8,X; REP #$20: the low byte of A into the cell.
void cell_byte_store(CpuState *cpu) {
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTable));
  rk_rep(cpu, 0x20);
}

// LDA $7E:DE3x; TAY / TAX; LDA $7E:DE4B,X; AND #$00FF; TAY: the row number
// in Y.
void row_of_number(CpuState *cpu, uint16_t number) {
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | number));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)0x7E0000 | kCompetitionRowOf));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
}

// LDA #$0028; JSL $80:8AD8 at `site`; STA `into`: the row offset.
#define ROW_OFFSET(site, into)                                   \
  rk_lda(cpu, kCompetitionRowSize);                              \
  RK_JSL_RET(site, kCallee_808AD8, 5);                           \
  rk_sta_at(cpu, rk_ea_abs(cpu, (into)))

// LDA row; LDX #column; LDY #1; JSL $A4:AE2E at `site`: one more in a byte
// cell.
#define ADD_ONE(site, row, column)                   \
  rk_lda_at(cpu, rk_ea_abs(cpu, (row)));             \
  rk_ldx(cpu, (column));                             \
  rk_ldy(cpu, 0x0001);                               \
  RK_JSL_RET(site, kCallee_A4AE2E, 5 + 3 + 3 + 8)

// LDA byte; AND #$00FF; TAY; LDA row; LDX #column; JSL $A4:AE16 at `site`:
// a count byte added to a word cell.
#define ADD_COUNT(site, row, byte, column)           \
  rk_lda_at(cpu, rk_ea_abs(cpu, (byte)));            \
  rk_and_imm(cpu, 0x00FF);                           \
  rk_tay(cpu);                                       \
  rk_lda_at(cpu, rk_ea_abs(cpu, (row)));             \
  rk_ldx(cpu, (column));                             \
  RK_JSL_RET(site, kCallee_A4AE16, 5 + 3 + 2 + 5 + 3 + 8)

// One row's totals from `b` on ($A4:AF46 for team 1, $A4:AFC7 for team 2):
// goals, difference, the five count bytes, then the formation stored.
#define ROW_TOTALS(b, row, score, other, cae, caf, cab, cac, cad, formation)       \
  rk_ldy_at(cpu, rk_ea_abs(cpu, (score)));                                         \
  RK_JSL_RET((uint16_t)((b) + 9), kCallee_A4AE16, 5 + 2 + 5 + 2 + 5);              \
  rk_lda_at(cpu, rk_ea_abs(cpu, (score)));                                         \
  rk_sec(cpu);                                                                     \
  rk_sbc_at(cpu, rk_ea_abs(cpu, (other)));                                         \
  rk_tay(cpu);                                                                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, (row)));                                           \
  rk_ldx(cpu, kColDifference);                                                     \
  RK_JSL_RET((uint16_t)((b) + 27), kCallee_A4AE16, 5 + 3 + 2 + 5 + 3 + 8);         \
  ADD_COUNT((uint16_t)((b) + 31 + 13), row, cae, kColCountAE);                     \
  ADD_COUNT((uint16_t)((b) + 48 + 13), row, caf, kColCountAF);                     \
  ADD_COUNT((uint16_t)((b) + 65 + 13), row, cab, kColCountAB);                     \
  ADD_COUNT((uint16_t)((b) + 82 + 13), row, cac, kColCountAC);                     \
  ADD_COUNT((uint16_t)((b) + 99 + 13), row, cad, kColCountAD);                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, (row)));                                           \
  rk_ldx(cpu, kColFormation);                                                      \
  rk_ldy_at(cpu, rk_ea_abs(cpu, (formation)));                                     \
  RK_JSL(site_of((b) + 125), kCallee_A4AE4D)

constexpr uint16_t site_of(uint32_t a) { return (uint16_t)a; }

// $A4:AD74 body: the rows, then the result and total columns and the six
// row steps of the bests. The bytes read alike at both widths.
uint32_t match_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AD74, 8);
  RK_JSL_RET(0xAD74, kCallee_A4AD9F, 5 + 5 + 8);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRowTeam1));
  rk_sty_at(cpu, rk_ea_abs(cpu, kRowTeam2));
  RK_JSL_RET(0xAD7E, kCallee_A4AEA0, 8);
  RK_JSL_RET(0xAD82, kCallee_A4AF46, 8);
  RK_JSL_RET(0xAD86, kCallee_A4B049, 8);
  RK_JSL_RET(0xAD8A, kCallee_A4B13A, 8);
  RK_JSL_RET(0xAD8E, kCallee_A4B1E7, 8);
  RK_JSL_RET(0xAD92, kCallee_A4B257, 8);
  RK_JSL_RET(0xAD96, kCallee_A4B2CA, 8);
  RK_JSL_RET(0xAD9A, kCallee_A4B34D, 6);
  RK_RTL(0xAD9E);
}

// $A4:AE16 body: the word cell plus Y; A = the new word, carry out of the
// add. With 8-bit registers the same bytes add a byte to a byte cell.
uint32_t word_add(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AE16, 5 + 5 + 2 + 5 + 2 + 6 + 2 + 5 + 6 + 6);
  cell_index(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTable));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTable));
  RK_RTL(0xAE2D);
}

// $A4:AE2E body: the cell byte plus Y, the low byte stored; A = the 16-bit
// sum. With 8-bit registers the cell byte is loaded and masked, and the
// interpreter goes on at the mask's $00.
uint32_t byte_add(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AE2E, 5 + 5 + 2 + 5 + 2 + 6 + 3);
  cell_index(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTable));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0xA4AE3F);
  }
  rk_and_imm(cpu, 0x00FF);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kCellValue));
  cell_byte_store(cpu);
  RK_RTL(0xAE4C);
}

// $A4:AE4D body: the low byte of Y into the cell; A = Y. The closing
// REP #$20 leaves a 16-bit accumulator also after an 8-bit entry.
uint32_t byte_store(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AE4D, 5 + 5 + 2 + 5 + 2 + 5 + 3 + 5 + 3 + 6);
  cell_index(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCellValue));
  cell_byte_store(cpu);
  RK_RTL(0xAE63);
}

// $A4:AE64 body: the low byte of Y stored when the cell byte minus Y has
// bit 15 set (carry set), else the cell kept (carry clear, A = the cell
// byte). With 8-bit registers the interpreter goes on at the mask's $00.
uint32_t running_max(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AE64, 5 + 5 + 2 + 5 + 2 + 6 + 3 + 5 + 2);
  cell_index(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTable));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0xA4AE75);
  }
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCellValue));
  if (!cpu->flag_n) {
    RK_BLOCK(0x24AE7B, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xAE7C);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24AE7D, 5 + 3 + 5 + 3 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCellValue));
  cell_byte_store(cpu);
  rk_sec(cpu);
  RK_RTL(0xAE89);
}

// $A4:AE8C body: the 24 bytes $0008-$001F cleared with an 8-bit
// accumulator, A = X = $0018 at the end; with 8-bit registers LDA #$00 and
// the interpreter at the immediate's high byte.
uint32_t scratch_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AE8C, 3 + 3 + 3);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0xA4AE8E);
  rk_ldx(cpu, 0x0000);
  rk_sep(cpu, 0x20);
  for (;;) {
    RK_BLOCK(0x24AE94, 5 + 2 + 2 + 2 + 2);
    rk_stz_at(cpu, rk_ea_absx(cpu, kRowScratch));
    rk_inx(cpu);
    rk_inc_a(cpu);
    rk_cmp_m(cpu, cpu->a, kRowScratchBytes);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24AE9D, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_RTL(0xAE9F);
}

// $A4:AEA0 body: played in both rows, then won and lost, or drawn in both,
// by the competition word's rule. With 8-bit registers LDA $0004 and
// LDX #$13, then the interpreter at the immediate's $00.
uint32_t result_columns(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x24AEA0, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRowTeam1));
  rk_ldx(cpu, kColPlayed);
  if (cpu->flag_x) RK_HAND_OVER(0xA4AEA5);
  rk_ldy(cpu, 0x0001);
  RK_JSL_RET(0xAEA9, kCallee_A4AE2E, 5 + 3 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRowTeam2));
  rk_ldx(cpu, kColPlayed);
  rk_ldy(cpu, 0x0001);
  RK_JSL_RET(0xAEB6, kCallee_A4AE2E, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  bool league;
  rk_bit_imm(cpu, kCompetitionLeague);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    league = true;
  } else {
    RK_BLOCK(0x24AEC3, 3 + 2);
    rk_bit_imm(cpu, kCompetitionKnockOutA);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      league = false;
    } else {
      RK_BLOCK(0x24AEC8, 3 + 2);
      rk_bit_imm(cpu, kCompetitionKnockOutB);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        league = false;
      } else {
        RK_BLOCK(0x24AECD, 3 + 2);
        rk_bit_imm(cpu, kCompetitionLeagueB);
        league = !cpu->flag_z;
        if (league) rk_branch_taken(cpu);
      }
    }
  }
  enum { kTeam1Won, kTeam2Won, kDraw } outcome;
  if (!league) {
    RK_BLOCK(0x24AED2, 8);
    RK_JSL_RET_WIDTHS(0xAED2, kCallee_85DAD6, m, x, 2);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      outcome = kTeam1Won;
    } else {
      RK_BLOCK(0x24AED8, 3);
      rk_branch_taken(cpu);
      outcome = kTeam2Won;
    }
  } else {
    RK_BLOCK(0x24AEDA, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
    rk_bit_imm(cpu, kStatusTeam1Wins);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      outcome = kTeam1Won;
    } else {
      RK_BLOCK(0x24AEE2, 3 + 2);
      rk_bit_imm(cpu, kStatusTeam2Wins);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        outcome = kTeam2Won;
      } else {
        RK_BLOCK(0x24AEE7, 5 + 5 + 2);
        rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
        rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
        if (cpu->flag_z) {
          rk_branch_taken(cpu);
          outcome = kDraw;
        } else {
          RK_BLOCK(0x24AEEF, 2);
          if (cpu->flag_c) {
            rk_branch_taken(cpu);
            outcome = kTeam1Won;
          } else {
            outcome = kTeam2Won;
          }
        }
      }
    }
  }
  if (outcome == kTeam2Won) {
    RK_BLOCK(0x24AEF1, 5 + 3 + 3 + 8);
    ADD_ONE(0xAEFA, kRowTeam1, kColLost);
    ADD_ONE(0xAF07, kRowTeam2, kColWon);
    RK_RTL(0xAF0B);
  }
  if (outcome == kTeam1Won) {
    RK_BLOCK(0x24AF0C, 5 + 3 + 3 + 8);
    ADD_ONE(0xAF15, kRowTeam1, kColWon);
    ADD_ONE(0xAF22, kRowTeam2, kColLost);
    RK_RTL(0xAF26);
  }
  RK_BLOCK(0x24AF27, 5 + 3 + 3 + 8);
  ADD_ONE(0xAF30, kRowTeam1, kColDrawn);
  ADD_ONE(0xAF3D, kRowTeam2, kColDrawn);
  RK_RTL(0xAF41);
}

// $A4:AF46 body: goals, goal difference, the five count bytes and the
// formation of team 1's row, then of team 2's. With 8-bit registers
// LDA $0004 and LDX #$03, then the interpreter at the immediate's $00.
uint32_t total_columns(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24AF46, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRowTeam1));
  rk_ldx(cpu, kColGoals);
  if (cpu->flag_x) RK_HAND_OVER(0xA4AF4B);
  ROW_TOTALS(0xAF46, kRowTeam1, kTeam1Score, kTeam2Score, kTeam1CountAE, kTeam1CountAF, kTeam1CountAB,
             kTeam1CountAC, kTeam1CountAD, kTeam1Formation);
  RK_BLOCK(0x24AFC7, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRowTeam2));
  rk_ldx(cpu, kColGoals);
  ROW_TOTALS(0xAFC7, kRowTeam2, kTeam2Score, kTeam1Score, kTeam2CountAE, kTeam2CountAF, kTeam2CountAB,
             kTeam2CountAC, kTeam2CountAD, kTeam2Formation);
  RK_BLOCK(0x24B048, 6);
  RK_RTL(0xB048);
}

}  // namespace

// $A4:AD74: a finished match added to the rows of its two teams.
RECOMP_ROUTINE(CODE_A4AD74_M0X0) { return match_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AD74_M1X1) { return match_update(cpu, __func__); }

// $A4:AD9F: the two teams' row offsets in X and Y (rows 0 and 1, the
// numbers themselves, or the numbers' rows by the table $7E:DE4B).
RECOMP_ROUTINE(CODE_A4AD9F_M0X0) {
  RK_ENTER(0x24AD9F, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  rk_bit_imm(cpu, kCompetitionUsesNumbers);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24ADB8, 6 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionNumber1));
    rk_tay(cpu);
    ROW_OFFSET(0xADC0, kCellColumn);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionNumber2));
    rk_tay(cpu);
    ROW_OFFSET(0xADCF, kRowScratch);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kCellColumn));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kRowScratch));
    RK_RTL(0xADDC);
  }
  RK_BLOCK(0x24ADA8, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  rk_bit_imm(cpu, kCompetitionLeague);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24ADDD, 6 + 2 + 6 + 3 + 2);
    row_of_number(cpu, kCompetitionNumber1);
    ROW_OFFSET(0xADED, kCellColumn);
    row_of_number(cpu, kCompetitionNumber2);
    ROW_OFFSET(0xAE04, kRowScratch);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kCellColumn));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kRowScratch));
    RK_RTL(0xAE11);
  }
  RK_BLOCK(0x24ADB1, 3 + 3 + 6);
  rk_ldx(cpu, 0x0000);
  rk_ldy(cpu, kCompetitionRowSize);
  RK_RTL(0xADB7);
}

// $A4:AD9F with 8-bit registers: BIT #$00, TSB $D0, then BPL by the
// competition word's bit 7 into the string tail $A4:AD58, or ORA [$DE] and
// ROR $0289,X and the interpreter at $A4:ADAE.
RECOMP_ROUTINE(CODE_A4AD9F_M1X1) {
  RK_ENTER(0x24AD9F, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kCompetitionWord));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD0));
  if (cpu->flag_n) {
    RK_BLOCK(0x24ADA9, 6 + 7);
    rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xDE));
    rk_ror_at(cpu, rk_ea_absx(cpu, 0x0289));
    RK_HAND_OVER(0xA4ADAE);
  }
  rk_branch_taken(cpu);
  OPTION_STRING_TAIL_RTS();
}

// $A4:AE16: word add into a cell of the competition table.
RECOMP_ROUTINE(CODE_A4AE16_M0X0) { return word_add(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AE16_M1X1) { return word_add(cpu, __func__); }
// $A4:AE2E: byte add into a cell.
RECOMP_ROUTINE(CODE_A4AE2E_M0X0) { return byte_add(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AE2E_M1X1) { return byte_add(cpu, __func__); }
// $A4:AE4D: byte store into a cell.
RECOMP_ROUTINE(CODE_A4AE4D_M0X0) { return byte_store(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AE4D_M1X1) { return byte_store(cpu, __func__); }
// $A4:AE64: running maximum of a byte cell.
RECOMP_ROUTINE(CODE_A4AE64_M0X0) { return running_max(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AE64_M1X1) { return running_max(cpu, __func__); }
// $A4:AE8C: the row steps' scratch bytes $0008-$001F cleared.
RECOMP_ROUTINE(CODE_A4AE8C_M0X0) { return scratch_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AE8C_M1X1) { return scratch_clear(cpu, __func__); }
// $A4:AEA0: played, won, lost and drawn of the two rows.
RECOMP_ROUTINE(CODE_A4AEA0_M0X0) { return result_columns(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AEA0_M1X1) { return result_columns(cpu, __func__); }
// $A4:AF46: goals, difference, counts and formation of the two rows.
RECOMP_ROUTINE(CODE_A4AF46_M0X0) { return total_columns(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4AF46_M1X1) { return total_columns(cpu, __func__); }
