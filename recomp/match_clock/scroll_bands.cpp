// The scroll-band HDMA tables of the match screen: once per frame the
// horizontal- and vertical-scroll tables of background 2 go into the half of
// the double buffer that the selector $7E:EF50 names, and the selector
// flips; the resets start the buffer again from half B. The pitch view
// treats background 2 as a ring of 128 lines split at the camera's vertical
// scroll; the panel sequence's band opens a strip of the fixed area $00B0
// in it. Counts are 8-bit: a half-height outside 0-$3E wraps as the game's
// code does, and a count of 0 ends the table early.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_clock/clock_bands.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace clock_bands;

namespace {

constexpr uint32_t kSelectorLong = 0x7E0000u | kBandSelector;

// STA f:$7E0000+off,X: one byte or word of the table at X.
void store_entry(CpuState *cpu, uint16_t off) { rk_sta_at(cpu, rk_ea_longx(cpu, kTables + off)); }

// STA f:$7E0000+off,X; CLC; ADC z:$10; STA z:$10: a count written and added
// to the running total of lines below the top strip.
void store_count_add(CpuState *cpu, uint16_t off) {
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + off));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kLineTotal));
  rk_sta_at(cpu, rk_ea_dp(cpu, kLineTotal));
}

// LDA a:$15DE; ASL A; DEC A: the band's line count k = 2s - 1.
void band_lines(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_asl_a(cpu);
  rk_dec_a(cpu);
}

// LDA #n; SEC; SBC z:off: n less a scratch word.
void less_dp(CpuState *cpu, uint16_t n, uint8_t off) {
  rk_lda(cpu, n);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, off))));
}

// LDA #$01; STA f:+off,X; LDA #$00; STA f:+off+3,X: the last line and the
// end byte.
void last_line_and_end(CpuState *cpu, uint16_t off) {
  rk_lda(cpu, 0x01);
  store_entry(cpu, off);
  rk_lda(cpu, 0x00);
  store_entry(cpu, (uint16_t)(off + 3));
}

// $A4:96D3 / $A4:96DA body: the selector (and the byte after it) cleared
// when `reset`, then the tables of the layout $1E4C names and the selector
// flipped. With 8-bit A the reset hands over at LDA #$0000's high byte and
// the build at CMP #$0001's.
uint32_t frame_build(CpuState *cpu, const char *name, bool reset) {
  RK_ENTER_AS(name, reset ? 0x2496D3 : 0x2496DA, reset ? 3 + 7 : 5 + 3 + 2);
  if (reset) {
    rk_lda(cpu, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER(0xA496D5);
    rk_sta_at(cpu, rk_ea_long(kSelectorLong));
    RK_BLOCK(0x2496DA, 5 + 3 + 2);  // runs on into the frame build
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0xA496DF);
  if (cpu->flag_z) {
    RK_BLOCK(0x2496E2, 6);
    RK_JSR_RET(0x96E2, kCallee_A49976, 3);  // the fixed layout
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2496E7, 6);
    RK_JSR_RET(0x96E7, kCallee_A498C8, 6);
    RK_JSR(0x96EA, kCallee_A496FC);  // returns to the flip's block
  }
  RK_BLOCK(0x2496ED, 3 + 5 + 2 + 5 + 3 + 6);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_long(kSelectorLong));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x01));
  rk_sta_at(cpu, rk_ea_long(kSelectorLong));
  rk_rep(cpu, 0x20);
  RK_RTL(0x96FB);
}

// $A4:96A1: the band set-up reset of a new screen: unless in game mode $0F
// or held by $15FE, reset and build, no band, and the HDMA channels of both
// tables on from the next frame.
uint32_t setup_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2496A1, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameMode));
  rk_cmp_m(cpu, cpu->a, kNoBandMode);
  if (cpu->flag_m) RK_HAND_OVER(0xA496A6);  // CMP #$0F, then the immediate's high byte
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2496C3, 6);
    RK_RTL(0x96C3);
  }
  RK_BLOCK(0x2496A9, 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandResetHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2496C3, 6);
    RK_RTL(0x96C3);
  }
  RK_BLOCK(0x2496AE, 2 + 8);
  RK_JSL_RET(0x96AE, kCallee_A496D3, 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_ldy(cpu, kMaskHorizontal);
  RK_JSL_RET(0x96B8, kCallee_808E70, 3 + 8);
  rk_ldy(cpu, kMaskVertical);
  RK_JSL_RET(0x96BF, kCallee_808E70, 6);
  RK_RTL(0x96C3);
}

// $A4:96C4: the panel sequence's reset: reset and build with the band in
// force, no band from now on, the vertical table's channel on. With 8-bit
// registers the reset and build hands over inside; the interpreter's return
// may bring other widths, which the bytes after the call then follow.
uint32_t panel_reset(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x2496C4, 8);
  RK_JSL_RET_WIDTHS(0x96C4, kCallee_A496D3, m, x, 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_ldy(cpu, kMaskVertical);
  if (cpu->flag_x) RK_HAND_OVER(0xA496CD);  // LDY #$10, then the immediate's high byte
  RK_JSL_RET(0x96CE, kCallee_808E70, 6);
  RK_RTL(0x96D2);
}

}  // namespace

// $A4:96A1: the band set-up reset of a new screen.
RECOMP_ROUTINE(CODE_A496A1_M0X0) { return setup_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_A496A1_M1X1) { return setup_reset(cpu, __func__); }
// $A4:96C4: the panel sequence's reset.
RECOMP_ROUTINE(CODE_A496C4_M0X0) { return panel_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_A496C4_M1X1) { return panel_reset(cpu, __func__); }

// $A4:96D3: the selector cleared, then the frame build (next into half B).
RECOMP_ROUTINE(CODE_A496D3_M0X0) { return frame_build(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A496D3_M1X1) { return frame_build(cpu, __func__, true); }
// $A4:96DA: the frame build of the current layout, then the selector flipped.
RECOMP_ROUTINE(CODE_A496DA_M0X0) { return frame_build(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_A496DA_M1X1) { return frame_build(cpu, __func__, false); }

// $A4:96FC: the vertical-scroll table of the pitch layout: the ring's two
// runs (p lines of h, then h lines of q) and, with a band, the band's k
// lines of the fixed area placed above, around or below the ring's split.
RECOMP_ROUTINE(bank_24_96FC_M0X0) {
  RK_ENTER(0x2496FC, 6);
  RK_JSR_RET(0x96FC, kCallee_A4989B, 3 + 6 + 3 + 2);
  rk_ldx(cpu, kBandVerticalA);
  rk_lda_at(cpu, rk_ea_long(kSelectorLong));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    RK_BLOCK(0x24970B, 3);
    rk_ldx(cpu, kBandVerticalB);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24970E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  if (cpu->flag_z) {
    // No band: 32/$FFFF, p/h, h/q, 1/$FFFF.
    RK_BLOCK(0x249713, 3 + 2 + 5 + 3 + 5 + 3 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 4 + 6 + 4 + 6 + 6);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, kTopStrip);
    store_entry(cpu, 0);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingCount));
    store_entry(cpu, 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
    store_entry(cpu, 6);
    last_line_and_end(cpu, 9);
    rk_rep(cpu, 0x20);
    rk_lda(cpu, 0xFFFF);
    store_entry(cpu, 1);
    store_entry(cpu, 10);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
    store_entry(cpu, 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingWord));
    store_entry(cpu, 7);
    RK_RTS(0x974C);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24974D, 2 + 3 + 4 + 3 + 2 + 5 + 4 + 4 + 4 + 4 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kBandCentre));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBandBottom));
  rk_lda(cpu, kBandCentre);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kBandHalfHeight))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBandTop));
  rk_stz_at(cpu, rk_ea_dp(cpu, kLineTotal));
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingCount));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kBandTop));
  if (!cpu->flag_c) {
    // p < t: 32/$FFFF, p/h, t-p/q, k/$00B0, $7F-(t+k)/q, 1/$FFFF.
    rk_branch_taken(cpu);
    RK_BLOCK(0x24976D, 3 + 2 + 5 + 3 + 5 + 2 + 3 + 3 + 3 + 2 + 3 + 3 + 5 + 2 + 3 + 3 + 4 + 2 + 2 + 5 + 2 + 3 + 3 + 2 +
                           2 + 3 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 4 + 6 + 4 + 6 + 6 + 3 + 6 + 6);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, kTopStrip);
    store_entry(cpu, 0);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingCount));
    store_count_add(cpu, 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kBandTop));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kRingCount))));
    rk_sta_at(cpu, rk_ea_dp(cpu, kBandBottom));
    store_count_add(cpu, 6);
    band_lines(cpu);
    store_count_add(cpu, 9);
    less_dp(cpu, kPitchLines, kLineTotal);
    store_entry(cpu, 12);
    last_line_and_end(cpu, 15);
    rk_rep(cpu, 0x20);
    rk_lda(cpu, 0xFFFF);
    store_entry(cpu, 1);
    store_entry(cpu, 16);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
    store_entry(cpu, 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingWord));
    store_entry(cpu, 7);
    store_entry(cpu, 13);
    rk_lda(cpu, kFixedArea);
    store_entry(cpu, 10);
    RK_RTS(0x97D7);
  }
  RK_BLOCK(0x249764, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBandBottom));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kRingCount));
  if (cpu->flag_c) {
    // t <= p <= b: 32/$FFFF, t/h, k/$00B0, $7F-(t+k)/q, 1/$FFFF.
    rk_branch_taken(cpu);
    RK_BLOCK(0x2497D8, 3 + 2 + 5 + 3 + 5 + 2 + 3 + 3 + 4 + 2 + 2 + 5 + 2 + 3 + 3 + 2 + 2 + 3 + 5 + 2 + 5 + 2 + 5 + 3 +
                           3 + 6 + 6 + 4 + 6 + 3 + 6 + 4 + 6 + 6);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, kTopStrip);
    store_entry(cpu, 0);
    rk_lda_at(cpu, rk_ea_dp(cpu, kBandTop));
    store_count_add(cpu, 3);
    band_lines(cpu);
    store_count_add(cpu, 6);
    less_dp(cpu, kPitchLines, kLineTotal);
    store_entry(cpu, 9);
    last_line_and_end(cpu, 12);
    rk_rep(cpu, 0x20);
    rk_lda(cpu, 0xFFFF);
    store_entry(cpu, 1);
    store_entry(cpu, 13);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
    store_entry(cpu, 4);
    rk_lda(cpu, kFixedArea);
    store_entry(cpu, 7);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRingWord));
    store_entry(cpu, 10);
    RK_RTS(0x982E);
  }
  RK_BLOCK(0x24976A, 3);
  // JMP $982F. p > b: 32/$FFFF, t/h, k/$00B0, p-(t+k)/h, h/q, 1/$FFFF.
  RK_BLOCK(0x24982F, 3 + 2 + 5 + 3 + 5 + 2 + 3 + 3 + 4 + 2 + 2 + 5 + 2 + 3 + 3 + 3 + 2 + 3 + 5 + 3 + 5 + 2 + 5 + 2 + 5 +
                         3 + 3 + 6 + 6 + 4 + 6 + 6 + 3 + 6 + 4 + 6 + 6);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kTopStrip);
  store_entry(cpu, 0);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBandTop));
  store_count_add(cpu, 3);
  band_lines(cpu);
  store_count_add(cpu, 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingCount));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kLineTotal))));
  store_entry(cpu, 9);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
  store_entry(cpu, 12);
  last_line_and_end(cpu, 15);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0xFFFF);
  store_entry(cpu, 1);
  store_entry(cpu, 16);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
  store_entry(cpu, 4);
  store_entry(cpu, 10);
  rk_lda(cpu, kFixedArea);
  store_entry(cpu, 7);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingWord));
  store_entry(cpu, 13);
  RK_RTS(0x988F);
}

// $A4:989B: the ring parameters from background 2's vertical scroll: h (its
// low seven bits, 0 made 1), p = $7F - h (0 made 1) and q = h + $0180.
RECOMP_ROUTINE(bank_24_989B_M0X0) {
  RK_ENTER(0x24989B, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_and_imm(cpu, 0x00FF);
  bool one = true;
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x2498A3, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0080);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      one = false;
    } else {
      RK_BLOCK(0x2498A8, 3 + 2);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0080));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        one = false;
      }
    }
  }
  if (one) {
    RK_BLOCK(0x2498AD, 3);
    rk_lda(cpu, 0x0001);
  }
  RK_BLOCK(0x2498B0, 4 + 3 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRingOffset));
  less_dp(cpu, kPitchLines, kRingOffset);
  if (cpu->flag_z) {
    RK_BLOCK(0x2498BA, 3);
    rk_lda(cpu, 0x0001);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2498BD, 4 + 2 + 4 + 3 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRingCount));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRingOffset));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRingBase));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRingWord));
  RK_RTS(0x98C7);
}

// $A4:98C8: the horizontal-scroll table: background 2's horizontal scroll
// on the pitch lines, 0 on the top strip, the band and the last line.
RECOMP_ROUTINE(bank_24_98C8_M0X0) {
  RK_ENTER(0x2498C8, 3 + 6 + 3 + 2);
  rk_ldx(cpu, kBandHorizontalA);
  rk_lda_at(cpu, rk_ea_long(kSelectorLong));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    RK_BLOCK(0x2498D4, 3);
    rk_ldx(cpu, kBandHorizontalB);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2498D7, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  if (cpu->flag_z) {
    // No band: 32/$0000, 127/$13C0, 1/$0000.
    RK_BLOCK(0x2498DC, 3 + 2 + 5 + 2 + 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 5 + 6 + 6);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, kTopStrip);
    store_entry(cpu, 0);
    rk_lda(cpu, kPitchLines);
    store_entry(cpu, 3);
    last_line_and_end(cpu, 6);
    rk_rep(cpu, 0x20);
    rk_lda(cpu, 0x0000);
    store_entry(cpu, 1);
    store_entry(cpu, 7);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
    store_entry(cpu, 4);
    RK_RTS(0x990A);
  }
  // A band: 32/$0000, $40-s/$13C0, 2s/$0000, $7F-($40+s)/$13C0, 1/$0000.
  rk_branch_taken(cpu);
  RK_BLOCK(0x24990B, 4 + 3 + 2 + 5 + 2 + 2 + 4 + 5 + 2 + 3 + 3 + 4 + 2 + 5 + 2 + 3 + 3 + 2 + 2 + 3 + 5 + 2 + 5 + 2 + 5 +
                         3 + 3 + 6 + 6 + 6 + 5 + 6 + 6 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLineTotal));
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kTopStrip);
  store_entry(cpu, 0);
  rk_lda(cpu, kBandCentre);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kBandHalfHeight))));
  store_count_add(cpu, 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_asl_a(cpu);
  store_count_add(cpu, 6);
  less_dp(cpu, kPitchLines, kLineTotal);
  store_entry(cpu, 9);
  last_line_and_end(cpu, 12);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0000);
  store_entry(cpu, 1);
  store_entry(cpu, 7);
  store_entry(cpu, 13);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  store_entry(cpu, 4);
  store_entry(cpu, 10);
  RK_RTS(0x9962);
}

// $A4:9976: the fixed layout's vertical table: the band alone, its top at
// $60 (or $68 while the panel kind is 0) less s, at most $47 lines long.
RECOMP_ROUTINE(bank_24_9976_M0X0) {
  RK_ENTER(0x249976, 3 + 2 + 5 + 2);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kBandVerticalA);
  rk_lda_at(cpu, rk_ea_long(kSelectorLong));
  if (cpu->flag_z) {
    RK_BLOCK(0x249981, 3);
    rk_ldx(cpu, kBandVerticalB);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249984, 2 + 5 + 2);
  rk_lda(cpu, kFixedTopPanel);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  if (cpu->flag_z) {
    RK_BLOCK(0x24998B, 2);
    rk_lda(cpu, kFixedTopGoal);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24998D, 2 + 4 + 5 + 4 + 2 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kBandHalfHeight))));
  store_entry(cpu, 0);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_asl_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24999B, 2 + 2 + 2);
    rk_dec_a(cpu);
    rk_cmp_m(cpu, cpu->a, kFixedBandMax);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x2499A0, 2);
      rk_lda(cpu, kFixedBandMax);
    }
  }
  RK_BLOCK(0x2499A2, 5 + 2 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 3 + 6 + 6);
  store_entry(cpu, 3);
  last_line_and_end(cpu, 6);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0xFFFF);
  store_entry(cpu, 1);
  store_entry(cpu, 7);
  rk_lda(cpu, kFixedArea);
  store_entry(cpu, 4);
  RK_RTS(0x99C6);
}
