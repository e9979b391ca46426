// Code the drawing entries of bank $85 share: the frame set-up (D = 0,
// data bank $87), the position set-up of the tilemap buffer, the line count
// and line stride of the multi-line forms, and the multi-line ending and
// row upload ($85:8B89-$85:8BB3, copy $85:8C03-$85:8C2D) that queue the
// rows drawn for transfer to VRAM. Each is one kit call per instruction.
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_wram.h"

// The multiplies that the drawing entries call ($80:8AD8 for the stride,
// $80:8B2B for the bytes of the lines drawn) and the queueing of the rows
// ($80:8E37) are linked for a 16-bit accumulator only: a call at other
// widths goes to the interpreter.
constexpr RkCallee kTextStrideMultiply = rk_linked(kCallee_808AD8, true, true, false, false);
constexpr RkCallee kTextLinesMultiply = rk_linked(kCallee_808B2B, true, true, false, false);
constexpr RkCallee kTextQueueRows = rk_linked(kCallee_808E37, true, true, false, false);

// PHD; LDA #$0000; TCD; PHB; PEA $8700; PLB; PLB.
inline void text_frame_setup(CpuState *cpu) {
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_phb(cpu);
  rk_push16(cpu, kTextDataBank);
  rk_plb(cpu);
  rk_plb(cpu);
}

// TXA; STA $0C; ASL A; CLC; ADC #$E000; STA $0A; TAX.
inline void text_position_setup(CpuState *cpu) {
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpPosition));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTilemapBase));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpSource));
  rk_tax(cpu);
}

// PHA; AND #$00FF; STA $0008 (the width, through the caller's data bank).
inline void text_width_store(CpuState *cpu) {
  rk_pha(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpWidth));
}

// PLA; XBA; DEC A; AND #$00FF; STA $000E (lines minus 1).
inline void text_line_count(CpuState *cpu) {
  rk_pla(cpu);
  rk_xba(cpu);
  rk_dec_a(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextDpLines));
}

// PHY; LDY $00; LDA #$0040 (then the multiply call).
inline void text_stride_start(CpuState *cpu) {
  rk_phy(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTextDpGap));
  rk_lda(cpu, 0x0040);
}
// CLC; ADC #extra; PLY; PHA (the stride stays on the stack).
inline void text_stride_end(CpuState *cpu, uint16_t extra) {
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, extra));
  rk_ply(cpu);
  rk_pha(cpu);
}

// The line loop's step: TXA; CLC; ADC $03,S; TAX; LDA $01,S; DEC A; STA $01,S.
inline void text_next_line(CpuState *cpu) {
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 3));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_sr(cpu, 1));
}

// The 8-bit openings of the multi-line entries: [STZ $0000;] PHA;
// AND #$FF, then the interpreter at `resume`. An entry that clears the gap
// runs on into the entry at `run_on` (0: none) and reports it.
inline uint32_t text_lines_opening(CpuState *cpu, const char *name, uint16_t entry, bool clear_gap, uint16_t run_on,
                                   uint32_t resume) {
  RK_ENTER_AS(name, 0x050000 | entry, clear_gap ? 4 : 3 + 2 + 8);
  if (clear_gap) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kTextDpGap));
    if (run_on) RK_BLOCK(0x050000 | run_on, 3 + 2 + 8);
  }
  rk_pha(cpu);
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(resume);
}

// The row upload at `at` ($8B94 or $8C0E, bank $85): X bytes from
// $7F:[$0A] to the VRAM word (BG3SC AND $FC) x $100 + [$0C], unless bit 8
// of ScreenFlags is set; then PLD; RTL.
#define TEXT_ROW_UPLOAD(at)                                                      \
  do {                                                                           \
    rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));                                \
    rk_bit_imm(cpu, kScreenFlagNoUpload);                                        \
    if (!cpu->flag_z) {                                                          \
      rk_branch_taken(cpu);                                                      \
    } else {                                                                     \
      RK_BLOCK(0x050000 | ((at) + 0x08), 3 + 4 + 5 + 3 + 3 + 2 + 4 + 2 + 4 + 8); \
      rk_lda(cpu, 0x007F);                                                       \
      rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpGap));                                 \
      rk_lda_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));                              \
      rk_and_imm(cpu, 0x00FC);                                                   \
      rk_xba(cpu);                                                               \
      rk_clc(cpu);                                                               \
      rk_adc_at(cpu, rk_ea_dp(cpu, kTextDpPosition));                            \
      rk_tay(cpu);                                                               \
      rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpSource));                              \
      RK_JSL((uint16_t)((at) + 0x1A), kTextQueueRows);                           \
    }                                                                            \
    RK_BLOCK(0x050000 | ((at) + 0x1E), 5 + 6);                                   \
    rk_pld(cpu);                                                                 \
    RK_RTL((uint16_t)((at) + 0x1F));                                             \
  } while (0)

// The multi-line ending at `at` ($8B89 or $8C03), a jump target: pulls the
// line counter and the stride, restores the caller's data bank, X := stride
// x lines, then the row upload that follows it.
#define TEXT_ROWS_UPLOAD(at)                                         \
  do {                                                               \
    RK_BLOCK(0x050000 | (at), 5 + 5 + 4 + 4 + 2 + 8);                \
    rk_pla(cpu);                                                     \
    rk_pla(cpu);                                                     \
    rk_plb(cpu);                                                     \
    rk_ldy_at(cpu, rk_ea_dp(cpu, kTextDpLines));                     \
    rk_iny(cpu);                                                     \
    RK_JSL_RET((uint16_t)((at) + 6), kTextLinesMultiply, 2 + 5 + 3); \
    rk_tax(cpu);                                                     \
    TEXT_ROW_UPLOAD((at) + 0x0B);                                    \
  } while (0)
