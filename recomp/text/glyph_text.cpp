// Two-row glyph text: every code of a text becomes a column of an upper and
// a lower tile of GlyphFont ($87:BE6A), with column skips, attribute
// changes and 2 x 2 symbols; one line ($85:8B13) or several lines with a
// row gap ($85:8B3A/$85:8B3D and the copies $85:8BB4/$85:8BB7), then the
// rows drawn are queued for VRAM.
#include "recomp/text/tilemap_rows.h"

namespace {

// $85:8B13: one line of A columns at position X from the text at Y, then
// the two rows ($80 bytes) are queued. With 8-bit index registers the line
// is drawn and LDX #$80 ends at $85:8B37.
uint32_t glyph_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058B13, 5 + 4 + 3 + 2 + 3 + 5 + 5 + 3 + 4 + 2 + 4 + 2 + 3 + 4 + 2 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  text_frame_setup(cpu);
  rk_lda(cpu, kBlankEntry);  // the attribute: priority
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  text_position_setup(cpu);
  RK_JSR_RET(0x8B31, kCallee_858C2E, 4 + 3);
  rk_plb(cpu);
  rk_ldx(cpu, 0x0080);
  if (cpu->flag_x) RK_HAND_OVER(0x858B37);
  rk_branch_taken(cpu);  // BRA $8B94
  RK_BLOCK(0x058B94, 5 + 3 + 2);
  TEXT_ROW_UPLOAD(0x8B94);
}

// $85:8B3A/$85:8B3D (copy = 0) and $85:8BB4/$85:8BB7 (copy = $7A): A low
// byte = columns, high byte = lines; line k at offset O + k x stride, the
// stride ($80 + $40 x gap) from the gap in $0000 (cleared first by the
// entries in front).
uint32_t glyph_lines(CpuState *cpu, const char *name, uint16_t copy, bool clear_gap) {
  const uint16_t entry = (uint16_t)((clear_gap ? 0x8B3A : 0x8B3D) + copy);
  RK_ENTER_AS(name, 0x050000 | entry, (clear_gap ? 5 : 0) + 4 + 3 + 5 + 5 + 3 + 2 + 3 + 5 + 4 + 3 + 2 + 4 + 3 + 3 + 8);
  if (clear_gap) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kTextDpGap));
    RK_BLOCK(0x050000 | (uint16_t)(entry + 3), 4 + 3 + 5);  // runs on into the next entry
  }
  text_width_store(cpu);
  text_line_count(cpu);
  text_frame_setup(cpu);
  text_stride_start(cpu);
  RK_JSL_RET((uint16_t)(0x8B5E + copy), kTextStrideMultiply, 2 + 3 + 5 + 4 + 3 + 4 + 2 + 4 + 2 + 2 + 3 + 4 + 2 + 6);
  text_stride_end(cpu, 0x0080);
  rk_lda(cpu, kBlankEntry);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  text_position_setup(cpu);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kTextDpLines)));  // PEI ($0E): the line counter
  do {
    RK_BLOCK(0x050000 | (uint16_t)(0x8B7A + copy), 6);
    RK_JSR_RET((uint16_t)(0x8B7A + copy), kCallee_858C2E, 2 + 2 + 5 + 2 + 5 + 2 + 5 + 2);
    text_next_line(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);  // BPL to the loop head
  } while (true);
  TEXT_ROWS_UPLOAD(0x8B89 + copy);
}

// $85:8C4B: the glyph expansion of one line. X = buffer offset of the
// column's upper entry, Y = the code, A = columns.
uint32_t glyph_expand(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058C4B, 2 + 4);
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpLeft));
head:
  RK_BLOCK(0x058C4E, 6 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x00FB);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto glyph;
  }
  RK_BLOCK(0x058C59, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto control;
  }
  // $FB n: n columns are counted and passed over.
  RK_BLOCK(0x058C5B, 2 + 6 + 3 + 4 + 4 + 2 + 5 + 4 + 2 + 2 + 5 + 2 + 5 + 2 + 5 + 2 + 6 + 3);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpLeft));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_sr(cpu, 1))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpLeft));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  rk_pla(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
control:
  RK_BLOCK(0x058C7A, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FC);
  if (cpu->flag_z) {  // $FC: the column is counted, its entries stay
    rk_branch_taken(cpu);
    goto next_column;
  }
  RK_BLOCK(0x058C7F, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FD);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto symbol_test;
  }
  // $FD a: the attribute := a x $100.
  RK_BLOCK(0x058C84, 6 + 3 + 4 + 2 + 2 + 6 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0xFF00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
symbol_test:
  RK_BLOCK(0x058C94, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FE);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto glyph;
  }
  RK_BLOCK(0x058C99, 3);
  goto symbol;  // JMP $8D32
glyph:
  RK_BLOCK(0x058C9C, 4 + 3 + 2);
  rk_phx(cpu);
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto code_zero;
  }
draw:
  RK_BLOCK(0x058CA2, 2 + 2 + 3 + 4 + 3 + 2);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpDrawn));
  if (cpu->flag_x) {
    // With 8-bit index registers CPX #$38 reads one byte, and the rest of
    // the immediate and the branch read as ORA ($B0,X); EOR $BD; ROR A;
    // LDX $FF29,Y before the $00 at $85:8CB3.
    rk_cmp_x(cpu, cpu->x, 0x38);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xB0));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, 0xBD))));
    rk_set_am(cpu, rk_ror16(cpu, cpu->a));
    rk_ldx_at(cpu, rk_ea_absy(cpu, 0xFF29));
    RK_HAND_OVER(0x858CB3);
  }
  rk_cmp_x(cpu, cpu->x, 0x0138);
  if (cpu->flag_c) {  // codes $9C and up
    rk_branch_taken(cpu);
    goto glyph_high;
  }
  RK_BLOCK(0x058CAE, 5 + 3 + 4 + 4 + 5 + 3 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kGlyphFont));
  rk_and_imm(cpu, 0x00FF);
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpUpper));
  rk_lda_at(cpu, rk_ea_absx(cpu, kGlyphFont + 1));
  rk_and_imm(cpu, 0x00FF);
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_cmp_x(cpu, cpu->x, 0x00BC);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto glyph_store;
  }
  RK_BLOCK(0x058CC5, 3);
  rk_ora_imm(cpu, 0x8000);  // code $5E: the lower entry flipped vertically
glyph_store:
  RK_BLOCK(0x058CC8, 5 + 6 + 4 + 6);
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpUpper));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
next_column:
  RK_BLOCK(0x058CD3, 2 + 2 + 2 + 8 + 2);
  rk_iny(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTextDpLeft));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto line_end;
  }
  RK_BLOCK(0x058CDA, 3);
  goto head;  // JMP $8C4E
line_end:
  RK_BLOCK(0x058CDD, 8 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTextDpBlanks));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
blank:
  RK_BLOCK(0x058CE1, 3 + 6 + 6 + 2 + 2 + 8 + 2);
  rk_lda(cpu, kBlankEntry);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTextDpBlanks));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto blank;
  }
done:
  RK_BLOCK(0x058CF2, 6);
  RK_RTS(0x8CF2);
glyph_high:
  // Codes $9C and up: a font byte $F8 is the entry 0, any other b is b + $F4.
  RK_BLOCK(0x058CF3, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kGlyphFont));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x00F8);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto high_upper_zero;
  }
  RK_BLOCK(0x058CFE, 2 + 3 + 4 + 4);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00F4));
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpUpper));
high_lower:
  RK_BLOCK(0x058D06, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kGlyphFont + 1));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x00F8);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto high_lower_zero;
  }
  RK_BLOCK(0x058D11, 2 + 3 + 4);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00F4));
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
high_store:
  RK_BLOCK(0x058D17, 5 + 6 + 4 + 6 + 3 + 4 + 3);
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpUpper));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpDrawn));
  rk_branch_taken(cpu);  // BRA $8CD3
  goto next_column;
high_upper_zero:
  RK_BLOCK(0x058D29, 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpUpper));
  rk_branch_taken(cpu);
  goto high_lower;
high_lower_zero:
  RK_BLOCK(0x058D2D, 3 + 3);
  rk_lda(cpu, 0x0000);
  rk_branch_taken(cpu);
  goto high_store;
code_zero:
  // Code $00: a glyph once the line drew one, else counted with no column
  // and one more blank at the line's end.
  RK_BLOCK(0x058C3F, 4 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTextDpDrawn));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto draw;
  }
  RK_BLOCK(0x058C43, 8 + 5 + 2 + 2 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTextDpBlanks));
  rk_plx(cpu);
  rk_dex(cpu);
  rk_dex(cpu);
  goto next_column;  // JMP $8CD3
symbol:
  // $FE n / $FF n: symbol (code AND 1) x $100 + n, two columns.
  RK_BLOCK(0x058D32, 8 + 6 + 2 + 3 + 3 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTextDpLeft));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_iny(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x01FF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto symbol_blank;
  }
  RK_BLOCK(0x058D3E, 2 + 2 + 2 + 2 + 3 + 4 + 6 + 2 + 6 + 2 + 2 + 2 + 6 + 2 + 6 + 3 + 4 + 3);
  rk_dec_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x01C0));
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpDrawn));
  goto next_column;  // JMP $8CD3
symbol_blank:
  RK_BLOCK(0x058D64, 3 + 6 + 6 + 2 + 2 + 6 + 6 + 3);
  rk_lda(cpu, kBlankEntry);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
  goto next_column;  // JMP $8CD3
}

// $85:8C2E: the line set-up: D+$1A := X, D+$10 := 1, D+$14 := 0, then the
// glyph expansion of D+$08 columns; X comes back as it went in.
uint32_t line_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058C2E, 4 + 4 + 3 + 4 + 4 + 4 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_phx(cpu);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpDrawn));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpBlanks));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpWidth));
  RK_JSR_RET(0x8C3A, kCallee_858C4B, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0x8C3E);
}

}  // namespace

// $85:8B13: one line of two-row glyph text.
RECOMP_ROUTINE(CODE_858B13_M0X0) { return glyph_line(cpu, __func__); }
RECOMP_ROUTINE(CODE_858B13_M0X1) { return glyph_line(cpu, __func__); }
// With 8-bit registers: STA $0008; PHD; LDA #$00, then the interpreter.
// $85:8B13 with 8-bit registers.
RECOMP_ROUTINE(CODE_858B13_M1X1) {
  RK_ENTER(0x058B13, 4 + 4 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x858B19);
}

// $85:8B3A: several lines of glyph text with no gap.
RECOMP_ROUTINE(CODE_858B3A_M0X0) { return glyph_lines(cpu, __func__, 0, true); }
RECOMP_ROUTINE(CODE_858B3A_M1X1) { return text_lines_opening(cpu, __func__, 0x8B3A, true, 0x8B3D, 0x858B40); }
// $85:8B3D: several lines of glyph text, the gap from $0000.
RECOMP_ROUTINE(CODE_858B3D_M0X0) { return glyph_lines(cpu, __func__, 0, false); }
RECOMP_ROUTINE(CODE_858B3D_M1X1) { return text_lines_opening(cpu, __func__, 0x8B3D, false, 0, 0x858B40); }
// $85:8BB4 and $85:8BB7: the same, from the second copy.
RECOMP_ROUTINE(CODE_858BB4_M0X0) { return glyph_lines(cpu, __func__, 0x7A, true); }
RECOMP_ROUTINE(CODE_858BB4_M1X1) { return text_lines_opening(cpu, __func__, 0x8BB4, true, 0x8BB7, 0x858BBA); }
RECOMP_ROUTINE(CODE_858BB7_M0X0) { return glyph_lines(cpu, __func__, 0x7A, false); }
RECOMP_ROUTINE(CODE_858BB7_M1X1) { return text_lines_opening(cpu, __func__, 0x8BB7, false, 0, 0x858BBA); }

// $85:8C2E: the line set-up of the glyph text.
RECOMP_ROUTINE(bank_05_8C2E_M0X0) { return line_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_05_8C2E_M0X1) { return line_setup(cpu, __func__); }
// $85:8C4B: the glyph expansion of one line.
RECOMP_ROUTINE(bank_05_8C4B_M0X0) { return glyph_expand(cpu, __func__); }
RECOMP_ROUTINE(bank_05_8C4B_M0X1) { return glyph_expand(cpu, __func__); }
