// The score screen's tile rows and numbers: two fixed rows of four tiles,
// the statistic row that shows one byte of each team's record page as a
// number in the column of that team's screen side, the number's three
// digit positions (thousands, tens, ones; bits 8-11 are never drawn) and
// a digit glyph two tiles high, all through the VRAM transfer queue.
#include "recomp/action_replay/action_replay_wram.h"
#include "port/wram/match_setup.h"
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/team_panels/team_panels_wram.h"                        // kTeam2Control
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kStatRows = 7;
constexpr uint16_t kStatOffsets = 0xF1BF;  // bank $81: the byte's offset in a team page, per row
constexpr uint16_t kStatVram = 0xF1CD;     // bank $81: the row's VRAM offset
constexpr uint16_t kGlyphs = 0xF285;       // bank $81: upper and lower tile word per glyph
constexpr uint16_t kLeftColumn = 0x58A7, kRightColumn = 0x58B5;
constexpr uint16_t kBlank = 0x000A;
// Direct-page scratch (D = 0).
constexpr uint8_t kDpCell = 0x10;      // VRAM word address of the next upper tile
constexpr uint8_t kDpOffset = 0x18;    // the row's byte offset in a team page
constexpr uint8_t kDpRowVram = 0x1A;   // the row's VRAM offset
constexpr uint8_t kDpBlanked = 0x1C;   // non-zero once the thousands were blank
constexpr uint8_t kDpNumber = 0x1E;    // the packed-decimal number drawn

// TXA; CLC; ADC $18; TAX; LDA $0000,X; AND #$00FF: the row's byte of the
// team page in X.
void page_byte(CpuState *cpu) {
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpOffset));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
}

// LSR A four times.
void shift_digit(CpuState *cpu) {
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
}

// LDA #word; JSL $80:8E17 at `site`.
#define QUEUE_WORD(site, word, cycles)            \
  do {                                            \
    rk_lda(cpu, (word));                          \
    RK_JSL_RET((site), kCallee_808E17, (cycles)); \
  } while (0)

// $8B:A5A8 body. With an 8-bit accumulator the first word's load reads
// LDA #$EA, AND ($22,X), ORA [$8E],Y and BRA $A560, where the interpreter
// takes over at the BRA; with 8-bit index registers the first load is
// LDY #$88 and CLI.
uint32_t fixed_rows(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA5A8, 3 + 8);
  rk_ldy(cpu, 0x5888);
  if (cpu->flag_x) rk_cli(cpu);
  RK_JSL_RET(0xA5AB, kCallee_808DE8, 3 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0xEA);
    rk_and_at(cpu, rk_ea_dpxind(cpu, 0x22));
    rk_ora_at(cpu, rk_ea_dpindly(cpu, 0x8E));
    RK_HAND_OVER(0x8BA5B5);
  }
  QUEUE_WORD(0xA5B2, 0x21EA, 3 + 8);
  QUEUE_WORD(0xA5B9, 0x21EB, 3 + 8);
  QUEUE_WORD(0xA5C0, 0x21EC, 3 + 8);
  QUEUE_WORD(0xA5C7, 0x21ED, 8);
  RK_JSL_RET(0xA5CB, kCallee_808E22, 3 + 8);
  rk_ldy(cpu, 0x5894);
  RK_JSL_RET(0xA5D2, kCallee_808DE8, 3 + 8);
  QUEUE_WORD(0xA5D9, 0x21FA, 3 + 8);
  QUEUE_WORD(0xA5E0, 0x21FB, 3 + 8);
  QUEUE_WORD(0xA5E7, 0x21FC, 3 + 8);
  QUEUE_WORD(0xA5EE, 0x21FD, 8);
  RK_JSL_RET(0xA5F2, kCallee_808E22, 6);
  RK_RTS(0xA5F6);
}

// $8B:A5F7 body. With an 8-bit accumulator CMP #$07 is followed by the
// immediate's high byte, where the interpreter goes on.
uint32_t statistic_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA5F7, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScoreTextRow));
  rk_cmp_m(cpu, cpu->a, kStatRows);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA5FC);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA5F6, 6);  // the fixed rows' RTS
    RK_RTS(0xA5F6);
  }
  RK_BLOCK(0x0BA5FF, 2 + 2 + 5 + 4 + 5 + 4 + 3 + 5 + 2);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatOffsets));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpOffset));
  rk_lda_at(cpu, rk_ea_absy(cpu, kStatVram));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowVram));
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  if (cpu->flag_n) {
    RK_BLOCK(0x0BA613, 3);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA616, 2 + 2 + 4 + 2 + 5 + 3 + 8);
  page_byte(cpu);
  RK_JSL_RET(0xA621, kCallee_858885, 4 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpNumber));
  rk_lda(cpu, kLeftColumn);
  RK_JSR_RET(0xA62A, kCallee_8BA656, 3 + 5 + 2);
  rk_ldx(cpu, kTeam2Page);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0BA635, 3);
    rk_ldx(cpu, kTeam1Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA638, 2 + 2 + 4 + 2 + 5 + 3 + 8);
  page_byte(cpu);
  RK_JSL_RET(0xA643, kCallee_858885, 4 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpNumber));
  rk_lda(cpu, kRightColumn);
  RK_JSR_RET(0xA64C, kCallee_8BA656, 6);
  RK_RTS(0xA64F);
}

}  // namespace

// The two fixed tile rows over the statistics.
// $8B:A5A8.
RECOMP_ROUTINE(bank_0B_A5A8_M0X0) { return fixed_rows(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A5A8_M1X0) { return fixed_rows(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A5A8_M1X1) { return fixed_rows(cpu, __func__); }
// Both teams' numbers of the text-list row $19A2 (rows 0-6).
// $8B:A5F7.
RECOMP_ROUTINE(bank_0B_A5F7_M0X0) { return statistic_row(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A5F7_M1X1) { return statistic_row(cpu, __func__); }

// A number at VRAM A + $1A: thousands (blank when 0), tens (blank when 0
// after a blank), ones.
// $8B:A656 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A656_M0X0) {
  RK_ENTER(0x0BA656, 4 + 2 + 4 + 4 + 4 + 3 + 2 * 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlanked));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpRowVram));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCell));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpNumber));
  rk_xba(cpu);
  shift_digit(cpu);
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA669, 7 + 3);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpBlanked));
    rk_lda(cpu, kBlank);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA66E, 6);
  RK_JSR_RET(0xA66E, kCallee_8BA68F, 4 + 2 * 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpNumber));
  shift_digit(cpu);
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA67C, 4 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpBlanked));
    if (!cpu->flag_z) {
      RK_BLOCK(0x0BA680, 3);
      rk_lda(cpu, kBlank);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA683, 6);
  RK_JSR_RET(0xA683, kCallee_8BA68F, 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpNumber));
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0xA68B, kCallee_8BA68F, 6);
  RK_RTS(0xA68E);
}

// Glyph A (low four bits) as a vertical run of two tiles at VRAM $10; $10
// advanced by one column.
// $8B:A68F with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A68F_M0X0) {
  RK_ENTER(0x0BA68F, 4 + 4 + 8);
  rk_pha(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpCell));
  RK_JSL_RET(0xA692, kCallee_808DE3, 5 + 3 + 2 + 2 + 2 + 5 + 8);
  rk_pla(cpu);
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kGlyphs));
  RK_JSL_RET(0xA6A0, kCallee_808E17, 5 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kGlyphs + 2)));
  RK_JSL_RET(0xA6A7, kCallee_808E17, 8);
  RK_JSL_RET(0xA6AB, kCallee_808E22, 7 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpCell));
  RK_RTS(0xA6B1);
}
