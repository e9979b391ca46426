// Character-table strings: each code of a string is looked up in
// CharacterTable ($87:C016) and stored with the current attribute into the
// BG3 tilemap buffer, one field of a fixed width per line, padded with
// blanks; $FB skips, $FC ends a line, $FD sets the attribute, $FF ends the
// text. One line ($85:8D7C) or several ($85:8DA4/$85:8DA7, copy $85:8DF8),
// then the rows drawn are queued for VRAM.
#include "recomp/text/tilemap_rows.h"

namespace {

// $85:8D7C: one line of width A at position X from the string at Y; one
// row ($40 bytes) queued.
uint32_t string_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058D7C, 5 + 4 + 3 + 2 + 3 + 5 + 5 + 3 + 4 + 2 + 4 + 2 + 3 + 4 + 2 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  text_frame_setup(cpu);
  rk_lda(cpu, kBlankEntry);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  text_position_setup(cpu);
  RK_JSR_RET(0x8D9A, kCallee_858E4C, 4 + 3 + 3);
  rk_plb(cpu);
  rk_ldx(cpu, 0x0040);
  RK_BLOCK(0x058B94, 5 + 3 + 2);  // JMP $8B94
  TEXT_ROW_UPLOAD(0x8B94);
}

// $85:8DA4/$85:8DA7 (copy = 0, ending $85:8B89) and $85:8DF8 (copy = $54,
// ending $85:8C03): A low byte = width, high byte = lines; the stride
// ($40 + $40 x gap) from the gap in $0000, cleared first by $85:8DA4 and
// $85:8DF8.
uint32_t string_lines(CpuState *cpu, const char *name, uint16_t entry, uint16_t copy, uint16_t ending) {
  const bool clear_gap = entry != 0x8DA7;
  RK_ENTER_AS(name, 0x050000 | entry, (clear_gap ? 5 : 0) + 4 + 3 + 5 + 5 + 3 + 2 + 3 + 5 + 4 + 3 + 2 + 4 + 3 + 3 + 8);
  if (clear_gap) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kTextDpGap));
    // $85:8DA4 runs on into $85:8DA7; its copy $85:8DF8 has no second entry.
    if (entry == 0x8DA4) RK_BLOCK(0x058DA7, 4 + 3 + 5);
  }
  text_width_store(cpu);
  text_line_count(cpu);
  text_frame_setup(cpu);
  text_stride_start(cpu);
  RK_JSL_RET((uint16_t)(0x8DC8 + copy), kTextStrideMultiply, 2 + 3 + 5 + 4 + 3 + 4 + 2 + 4 + 2 + 2 + 3 + 4 + 2 + 6);
  text_stride_end(cpu, 0x0040);
  rk_lda(cpu, kBlankEntry);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  text_position_setup(cpu);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kTextDpLines)));  // PEI ($0E): the line counter
  for (;;) {
    RK_BLOCK(0x050000 | (uint16_t)(0x8DE4 + copy), 6);
    RK_JSR_RET((uint16_t)(0x8DE4 + copy), kCallee_858E4C, 2);
    if (cpu->flag_c) {  // never: the line writer returns with C clear
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x050000 | (uint16_t)(0x8DE9 + copy), 2 + 2 + 5 + 2 + 5 + 2 + 5 + 2);
    text_next_line(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);  // BPL to the loop head
  }
  RK_BLOCK(0x050000 | (uint16_t)(0x8DF5 + copy), 3);
  TEXT_ROWS_UPLOAD(ending);  // JMP to the multi-line ending
}

// $85:8E4C (line writer) and $85:8EA6 (tile writer, `tiles`, the same
// steps $5A bytes further on): one line: X = buffer offset of its first
// position, Y = codes, $0008 = width, $0006 = attribute. The line writer
// looks each code up in CharacterTable, the tile writer stores the code
// itself. Both end through the exit and blank-filler calls $85:8E97-$85:8EA5.
uint32_t field_writer(CpuState *cpu, const char *name, bool tiles) {
  const uint32_t o = tiles ? 0x5A : 0;
  RK_ENTER_AS(name, 0x058E4C + o, 4 + 4 + 4 + 2 + 4);
  rk_phx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpWidth));
  rk_dec_a(cpu);
  rk_pha(cpu);  // the position counter
head:
  RK_BLOCK(0x058E53 + o, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x00FF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_text;
  }
  RK_BLOCK(0x058E5E + o, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FB);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto put;
  }
  RK_BLOCK(0x058E63 + o, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto control;
  }
  RK_BLOCK(0x058E65 + o, 6);
  RK_JSR((uint16_t)(0x8E65 + o), kCallee_858F03);  // $FB n: the skip reader
control:
  RK_BLOCK(0x058E68 + o, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FC);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_line;
  }
  RK_BLOCK(0x058E6D + o, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x00FD);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto put;
  }
  RK_BLOCK(0x058E72 + o, 5 + 3 + 4 + 2 + 2 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0xFF00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_iny(cpu);
  rk_iny(cpu);
  goto head;  // BRA
put:
  RK_BLOCK(0x058E7E + o, (tiles ? 0 : 2 + 2 + 5) + 4 + 4 + 6 + 7 + 7 + 2 + 5 + 2 + 5 + 2);
  if (!tiles) {
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kCharacterTable));
  }
  rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
  rk_inc_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_inc_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_sr(cpu, 1));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto head;
  }
  if (tiles) {
    RK_BLOCK(0x058EEC, 3);
    rk_branch_taken(cpu);  // BRA $8E97
  }
exit:
  RK_BLOCK(0x058E97, 5 + 5 + 2 + 6);
  rk_pla(cpu);
  rk_plx(cpu);
  rk_clc(cpu);
  RK_RTS(0x8E9A);
end_text:  // $FF: blanks to the field's end; Y stays on the $FF
  RK_BLOCK(0x058E9B, 6);
  RK_JSR_RET(0x8E9B, kCallee_858EEE, 3);
  goto exit;
end_line:  // $FC: blanks to the field's end; the code is consumed
  RK_BLOCK(0x058EA0, 6);
  RK_JSR_RET(0x8EA0, kCallee_858EEE, 2 + 3);
  rk_iny(cpu);
  goto exit;
}

// $85:8EEE: blanks from $001A on, one more than the caller's counter at
// S+3 (one when it is negative); the counter ends at -1.
uint32_t blank_fill(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058EEE, 4 + 3 + 6 + 7 + 7 + 5 + 2 + 5 + 2);
  for (;;) {
    rk_ldx_at(cpu, rk_ea_dp(cpu, kTextDpNext));
    rk_lda(cpu, kBlankEntry);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
    rk_inc_at(cpu, rk_ea_dp(cpu, kTextDpNext));
    rk_inc_at(cpu, rk_ea_dp(cpu, kTextDpNext));
    rk_lda_at(cpu, rk_ea_sr(cpu, 3));
    rk_dec_a(cpu);
    rk_sta_at(cpu, rk_ea_sr(cpu, 3));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x058EEE, 4 + 3 + 6 + 7 + 7 + 5 + 2 + 5 + 2);
  }
  RK_BLOCK(0x058F02, 6);
  RK_RTS(0x8F02);
}

// $85:8F03: the skip $FB n: the caller's counter at S+3 down by n, $001A
// on by 2n (those positions keep their entries); A = the code after n.
uint32_t skip_read(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058F03, 2 + 6 + 3 + 4 + 5 + 2 + 5 + 5 + 4 + 2 + 5 + 2 + 5 + 4 + 5 + 2 + 6 + 3 + 6);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 5));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_sr(cpu, 1))));
  rk_sta_at(cpu, rk_ea_sr(cpu, 5));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpNext));
  rk_pla(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  RK_RTS(0x8F24);
}

}  // namespace

// $85:8D7C: one line of a character-table string.
RECOMP_ROUTINE(CODE_858D7C_M0X0) { return string_line(cpu, __func__); }
// With 8-bit registers: STA $0008; PHD; LDA #$00, then the interpreter.
// $85:8D7C with 8-bit registers.
RECOMP_ROUTINE(CODE_858D7C_M1X1) {
  RK_ENTER(0x058D7C, 4 + 4 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x858D82);
}

// $85:8DA4: lines of a string on consecutive rows.
RECOMP_ROUTINE(CODE_858DA4_M0X0) { return string_lines(cpu, __func__, 0x8DA4, 0, 0x8B89); }
RECOMP_ROUTINE(CODE_858DA4_M0X1) { return string_lines(cpu, __func__, 0x8DA4, 0, 0x8B89); }
RECOMP_ROUTINE(CODE_858DA4_M1X0) { return text_lines_opening(cpu, __func__, 0x8DA4, true, 0x8DA7, 0x858DAA); }
RECOMP_ROUTINE(CODE_858DA4_M1X1) { return text_lines_opening(cpu, __func__, 0x8DA4, true, 0x8DA7, 0x858DAA); }
// $85:8DA7: lines of a string with the gap from $0000.
RECOMP_ROUTINE(CODE_858DA7_M0X0) { return string_lines(cpu, __func__, 0x8DA7, 0, 0x8B89); }
RECOMP_ROUTINE(CODE_858DA7_M1X1) { return text_lines_opening(cpu, __func__, 0x8DA7, false, 0, 0x858DAA); }
// $85:8DF8: the copy of $85:8DA4.
RECOMP_ROUTINE(CODE_858DF8_M0X0) { return string_lines(cpu, __func__, 0x8DF8, 0x54, 0x8C03); }
RECOMP_ROUTINE(CODE_858DF8_M1X1) { return text_lines_opening(cpu, __func__, 0x8DF8, true, 0, 0x858DFE); }

// $85:8E4C: the line writer.
RECOMP_ROUTINE(bank_05_8E4C_M0X0) { return field_writer(cpu, __func__, false); }
RECOMP_ROUTINE(bank_05_8E4C_M0X1) { return field_writer(cpu, __func__, false); }
// $85:8EA6: the tile writer of the tile strings.
RECOMP_ROUTINE(bank_05_8EA6_M0X0) { return field_writer(cpu, __func__, true); }
// $85:8EEE: the blank filler.
RECOMP_ROUTINE(bank_05_8EEE_M0X0) { return blank_fill(cpu, __func__); }
RECOMP_ROUTINE(bank_05_8EEE_M0X1) { return blank_fill(cpu, __func__); }
// $85:8F03: the skip reader.
RECOMP_ROUTINE(bank_05_8F03_M0X0) { return skip_read(cpu, __func__); }
RECOMP_ROUTINE(bank_05_8F03_M0X1) { return skip_read(cpu, __func__); }
