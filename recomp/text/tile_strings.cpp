// Tile strings: the codes of the string are the tile numbers themselves,
// with an attribute that starts at 0, written at a VRAM word address over a
// base of bank $7F that the caller gives in $000A or the entry sets to
// $D000; one line ($85:8F25, $85:8F36) or several ($85:8F2A, $85:8F2D,
// $85:8F74, $85:8F77), then the area drawn is queued for VRAM at that
// address. Their tile writer $85:8EA6 lives with the line writer
// (char_strings.cpp), whose steps and blocks it shares.
#include "recomp/text/tilemap_rows.h"

namespace {

// $0006 := 0, $000C := X, $000A := 2X + the base word in $000A, X := $000A.
void tiles_position_setup(CpuState *cpu) {
  rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpPosition));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kTextDpSource));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpSource));
  rk_tax(cpu);
}

// The ending at $85:8F5D: X bytes from $7F:[$0A] to the VRAM word [$0C],
// unless bit 8 of ScreenFlags is set; PLD; RTL.
#define TILES_UPLOAD()                                \
  do {                                                \
    RK_BLOCK(0x058F5D, 5 + 3 + 2);                    \
    rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));     \
    rk_bit_imm(cpu, kScreenFlagNoUpload);             \
    if (!cpu->flag_z) {                               \
      rk_branch_taken(cpu);                           \
    } else {                                          \
      RK_BLOCK(0x058F65, 3 + 4 + 4 + 4 + 8);          \
      rk_lda(cpu, 0x007F);                            \
      rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpGap));      \
      rk_ldy_at(cpu, rk_ea_dp(cpu, kTextDpPosition)); \
      rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpSource));   \
      RK_JSL(0x8F6E, kTextQueueRows);                 \
    }                                                 \
    RK_BLOCK(0x058F72, 5 + 6);                        \
    rk_pld(cpu);                                      \
    RK_RTL(0x8F73);                                   \
  } while (0)

// $85:8F25 (base from the caller) and $85:8F36 (base $D000): one line of
// width A at VRAM word X; $40 bytes queued.
uint32_t tiles_line(CpuState *cpu, const char *name, bool base_d000) {
  RK_ENTER_AS(name, base_d000 ? 0x058F36 : 0x058F25, 5 + (base_d000 ? 3 + 5 : 3));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  if (base_d000) {
    rk_lda(cpu, kTileStringBase);
    rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpSource));
  } else {
    rk_branch_taken(cpu);  // BRA $8F3F
  }
  RK_BLOCK(0x058F3F, 4 + 3 + 2 + 3 + 5 + 5 + 4 + 2 + 4 + 2 + 2 + 4 + 4 + 2 + 6);
  text_frame_setup(cpu);
  tiles_position_setup(cpu);
  RK_JSR_RET(0x8F56, kCallee_858EA6, 4 + 3);
  rk_plb(cpu);
  rk_ldx(cpu, 0x0040);
  TILES_UPLOAD();
}

// $85:8F2A/$85:8F2D (base from the caller) and $85:8F74/$85:8F77 (base
// $D000): A low byte = width, high byte = lines; the stride ($40 + $40 x
// gap) from the gap in $0000, cleared first by $85:8F2A and $85:8F74.
uint32_t tiles_lines(CpuState *cpu, const char *name, uint16_t entry) {
  const bool clear_gap = entry == 0x8F2A || entry == 0x8F74;
  const bool base_d000 = entry >= 0x8F74;
  RK_ENTER_AS(name, 0x050000 | entry, (clear_gap ? 5 : 0) + 4 + 3 + 5 + (base_d000 ? 3 + 5 : 3));
  if (clear_gap) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kTextDpGap));
    RK_BLOCK(0x050000 | (uint16_t)(entry + 3), 4 + 3 + 5);  // runs on into the next entry
  }
  text_width_store(cpu);
  if (base_d000) {
    rk_lda(cpu, kTileStringBase);
    rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpSource));
  } else {
    rk_branch_taken(cpu);  // BRA $8F84
  }
  RK_BLOCK(0x058F84, 5 + 3 + 2 + 3 + 5 + 4 + 3 + 5 + 5 + 3 + 4 + 2 + 4 + 3 + 8);
  text_line_count(cpu);
  text_frame_setup(cpu);
  text_stride_start(cpu);
  RK_JSL_RET(0x8F9E, kTextStrideMultiply, 2 + 3 + 5 + 4 + 4 + 2 + 4 + 2 + 2 + 4 + 4 + 2 + 6);
  text_stride_end(cpu, 0x0040);
  tiles_position_setup(cpu);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kTextDpLines)));  // PEI ($0E): the line counter
  for (;;) {
    RK_BLOCK(0x058FB6, 6);
    RK_JSR_RET(0x8FB6, kCallee_858EA6, 2 + 2 + 5 + 2 + 5 + 2 + 5 + 2);
    text_next_line(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);  // BPL to the loop head
  }
  RK_BLOCK(0x058FC5, 5 + 5 + 4 + 4 + 2 + 8);
  rk_pla(cpu);
  rk_pla(cpu);  // the stride
  rk_plb(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTextDpLines));
  rk_iny(cpu);
  RK_JSL_RET(0x8FCB, kTextLinesMultiply, 2 + 3);
  rk_tax(cpu);
  rk_branch_taken(cpu);  // BRA $8F5D
  TILES_UPLOAD();
}

}  // namespace

// $85:8F25: one line of tiles over the caller's base.
RECOMP_ROUTINE(CODE_858F25_M0X0) { return tiles_line(cpu, __func__, false); }
// With 8-bit registers: STA $0008; BRA $8F3F; PHD; LDA #$00, then the interpreter.
// $85:8F25 with 8-bit registers.
RECOMP_ROUTINE(CODE_858F25_M1X1) {
  RK_ENTER(0x058F25, 4 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  rk_branch_taken(cpu);
  RK_BLOCK(0x058F3F, 4 + 2 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x858F42);
}
// $85:8F36: one line of tiles over the base $D000.
RECOMP_ROUTINE(CODE_858F36_M0X0) { return tiles_line(cpu, __func__, true); }
// With 8-bit registers: STA $0008; LDA #$00; the $D0 $8D of the 16-bit
// bytes as BNE (not taken); the $0A as ASL A; then the interpreter.
// $85:8F36 with 8-bit registers.
RECOMP_ROUTINE(CODE_858F36_M1X1) {
  RK_ENTER(0x058F36, 4 + 2 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
  rk_lda(cpu, 0x0000);
  RK_BLOCK(0x058F3D, 2 + 8);  // after the BNE
  rk_asl_a(cpu);
  RK_HAND_OVER(0x858F3E);
}
// $85:8F2A / $85:8F2D: lines of tiles over the caller's base.
RECOMP_ROUTINE(CODE_858F2A_M0X0) { return tiles_lines(cpu, __func__, 0x8F2A); }
RECOMP_ROUTINE(CODE_858F2A_M1X1) { return text_lines_opening(cpu, __func__, 0x8F2A, true, 0x8F2D, 0x858F30); }
RECOMP_ROUTINE(CODE_858F2D_M0X0) { return tiles_lines(cpu, __func__, 0x8F2D); }
RECOMP_ROUTINE(CODE_858F2D_M1X1) { return text_lines_opening(cpu, __func__, 0x8F2D, false, 0, 0x858F30); }
// $85:8F74 / $85:8F77: lines of tiles over the base $D000.
RECOMP_ROUTINE(CODE_858F74_M0X0) { return tiles_lines(cpu, __func__, 0x8F74); }
RECOMP_ROUTINE(CODE_858F74_M1X1) { return text_lines_opening(cpu, __func__, 0x8F74, true, 0x8F77, 0x858F7A); }
RECOMP_ROUTINE(CODE_858F77_M0X0) { return tiles_lines(cpu, __func__, 0x8F77); }
RECOMP_ROUTINE(CODE_858F77_M1X1) { return text_lines_opening(cpu, __func__, 0x8F77, false, 0, 0x858F7A); }

// $85:8FD4, with 8-bit registers only: A := (D+$0C AND $F8) OR [D+$4A],
// halved twice, into $0000's byte by XBA and STA; then D+$08 AND $F8.
RECOMP_ROUTINE(CODE_858FD4_M1X1) {
  RK_ENTER(0x058FD4, 3 + 2 + 6 + 2 + 2 + 3 + 4 + 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpPosition));
  rk_and_imm(cpu, 0x00F8);
  rk_ora_at(cpu, rk_ea_dpindl(cpu, 0x4A));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpWidth));
  rk_and_imm(cpu, 0x00F8);
  RK_HAND_OVER(0x858FE4);
}
