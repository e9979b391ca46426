// The name rows of the team panels: a player's eight-character name becomes
// two rows of tall-character tile words (upper halves, lower halves) in the
// panel row buffer, and each row goes to video memory as one entry of the
// VRAM transfer queue.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// $80:CB8E body: the eight words at D+$1A to VRAM Y, then the eight after
// them to the next map row (Y + $20); carry set. With 8-bit registers the
// interpreter goes on at the $00 after ADC #$10.
uint32_t both_rows(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00CB8E, (x ? 3 : 4) + 8);
  rk_phy(cpu);
  RK_JSL_RET_WIDTHS(0xCB8F, kCallee_80CBDA, m, x, m ? 2 + 3 + 2 : 2 + 4 + 3 + 4 + 5 + 2 + 3 + 2 + 8);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPanelDpRow));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanelRowSpan));
  if (m) RK_HAND_OVER(0x80CB98);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpRow));
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanelMapRow));
  rk_tay(cpu);
  RK_JSL_RET_WIDTHS(0xCBA1, kCallee_80CBDA, 0, 0, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xCBA6);
}

// $80:CBA7 body: DB := $87 (through bank $00) and X := 4 x $16E4 + D+$16,
// the bank-$7E address of the panel player's name; at the widths in force.
uint32_t name_offset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CBA7, 5 + 4 + 4 + 5 + 2 + 2 + 2 + 4 + 2 + 6);
  rk_push16(cpu, kPanelFontBank);  // PEA $8700; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelIndex));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPanelDpSquadBase));
  rk_tax(cpu);
  RK_RTS(0xCBB5);
}

// $80:CBB6 body: the panel player's name into the row buffer, with the
// caller's data bank kept. With 8-bit A the interpreter goes on at the $00
// after LDA #$90.
uint32_t name_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CBB6, 3 + 6);
  rk_phb(cpu);
  RK_JSR_RET(0xCBB7, kCallee_80CBA7, 3 + 5 + 2);
  rk_lda(cpu, kPanelSideCodeLeft);
  if (cpu->flag_m) RK_HAND_OVER(0x80CBBC);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSide));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CBC2, 3);
    rk_lda(cpu, kPanelSideCodeRight);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CBC5, 4 + 3 + 4 + 3 + 4 + 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpSideCode));
  rk_ldy(cpu, kPanelRowUpper);
  rk_sty_at(cpu, rk_ea_dp(cpu, kPanelDpRow));
  rk_lda(cpu, kPanelNameLength);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpCount));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPanelDpSquadBase));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPanelDpSpare));
  RK_JSR_RET(0xCBD5, kCallee_80CC38, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xCBD9);
}

// $80:CBDA body: one queue entry at VRAM Y holding the eight words at D+$1A
// in the data bank; the long jump into the close returns to our caller.
// With 8-bit registers every word is a byte.
uint32_t row_queue(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00CBDA, 8);
  RK_JSL_RET_WIDTHS(0xCBDA, kCallee_808DE8, m, x, (x ? 4 : 5) + (m ? 4 : 5) + 8);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPanelDpRow));
  for (uint16_t k = 0; k < kPanelNameLength; k++) {
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * k)));
    RK_JSL_RET_WIDTHS(0xCBE3 + 7 * k, kCallee_808E17, m, x, k < kPanelNameLength - 1 ? (m ? 4 : 5) + 8 : 4);
  }
  RK_JML_CALLEE(0x80, kCallee_808E22, 0x808E22);
}

}  // namespace

// $80:CB8E: queue both rows of a name (upper row to VRAM Y, lower to Y + $20).
RECOMP_ROUTINE(CODE_80CB8E_M0X0) { return both_rows(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CB8E_M1X1) { return both_rows(cpu, __func__); }
// $80:CBA7: point X at the panel player's name, DB := $87.
RECOMP_ROUTINE(bank_00_CBA7_M0X0) { return name_offset(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CBA7_M1X1) { return name_offset(cpu, __func__); }
// $80:CBB6: build the two rows of the panel player's name.
RECOMP_ROUTINE(bank_00_CBB6_M0X0) { return name_build(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CBB6_M1X1) { return name_build(cpu, __func__); }
// $80:CBDA: queue one row of eight tile words.
RECOMP_ROUTINE(CODE_80CBDA_M0X0) { return row_queue(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CBDA_M1X1) { return row_queue(cpu, __func__); }

// $80:CC1C: one character's tile words: D+$18 := the upper half, A := the
// lower half, each $2000 OR its byte of the font entry (DB = the font's bank).
RECOMP_ROUTINE(bank_00_CC1C_M0X0) {
  RK_ENTER(0x00CC1C, 4 + 3 + 2 + 2 + 5 + 3 + 3 + 4 + 5 + 3 + 3 + 5 + 6);
  rk_phx(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPanelFontTable));
  rk_and_imm(cpu, 0x00FF);
  rk_ora_imm(cpu, kPanelTileBase);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpUpper));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPanelFontTable + 1));
  rk_and_imm(cpu, 0x00FF);
  rk_ora_imm(cpu, kPanelTileBase);
  rk_plx(cpu);
  RK_RTS(0xCC37);
}

// $80:CC38: D+$08 characters from $7E:X into tile words, the upper halves
// at Y and the lower halves 16 bytes on; returns with A = the hold word.
RECOMP_ROUTINE(bank_00_CC38_M0X0) {
  RK_ENTER(0x00CC38, 6 + 4 + 3 + 6);
  for (;;) {
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpPair));
    rk_and_imm(cpu, 0x00FF);
    RK_JSR_RET(0xCC41, kCallee_80CC1C, 6 + 4 + 6 + 2 + 2 + 2 + 7 + 2);
    rk_sta_at(cpu, rk_ea_absy(cpu, kPanelRowSpan));
    rk_lda_at(cpu, rk_ea_dp(cpu, kPanelDpUpper));
    rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kPanelDpCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CC38, 6 + 4 + 3 + 6);
  }
  RK_BLOCK(0x00CC53, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  RK_RTS(0xCC56);
}
