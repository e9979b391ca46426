// The scrolling banners of the cup winners' scene: the one-frame set-up,
// the 512-frame scroll of two bands in opposite directions with a new
// tile-map column for each band every 4 frames, the double-buffered HDMA
// table that carries the band positions, and the template copy that fills
// both halves of that table.
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/scene_sequencer/scene_steps.h"

using namespace scene_sequencer_wram;
using namespace scene_steps;

namespace {

constexpr uint16_t kBannerBlockList = 0x9BAA;  // bank $82
constexpr uint16_t kBannerScript = 0x880D;     // bank $81: palette script for slot 3
constexpr uint16_t kBandChannel = 0x000A;      // byte offset into the channel-bit words $81:8172
constexpr uint16_t kBandEnd = 0x0400;
constexpr uint16_t kUpperLead = 0x0023;        // column = position / 8 + 35
constexpr uint16_t kLowerLag = 0x0005;         // column = position / 8 - 5
constexpr uint16_t kColumnBuffer = 0x3080;     // bank $7F: the upper band's column words
constexpr uint16_t kLowerColumnBuffer = 0x30C0;

// $83:E817 body: screen, tiles, palette script and HDMA set-up, one frame;
// it runs on into the template copy for the second half.
uint32_t banner_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E817, 8);
  RK_JSL_RET(0xE817, kCallee_808305, 8);
  RK_JSL_RET_WIDTHS(0xE81B, kCallee_809F33, 0, 0, 3 + 8);
  rk_ldx(cpu, kBannerBlockList);
  RK_JSL_RET_WIDTHS(0xE822, kCallee_80B527, 0, 0, 5 + 3 + 5 + 3 + 5 + 8 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_lda(cpu, kBandEnd);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLowerBand));
  rk_lda(cpu, 0x0017);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  rk_ldy(cpu, kBannerScript);
  RK_JSL_RET_WIDTHS(0xE83B, kCallee_80A33B, 0, 0, 3 + 4);
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpColumn));
  for (;;) {
    // Every upper-band column is built in the same buffer: the queue is
    // sent after each one.
    RK_BLOCK(0x03E844, 6);
    RK_JSR_RET(0xE844, kCallee_83E8E9, 8);
    RK_JSL_RET(0xE847, kCallee_808D5E, 7 + 4 + 3 + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
    rk_cmp_m(cpu, cpu->a, 0x0024);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E854, 3 + 8);
  rk_ldy(cpu, kBandChannel);
  RK_JSL_RET_WIDTHS(0xE857, kCallee_808E7D, 0, 0, 3 + 6 + 3 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kHdmaTableHalf));
  rk_ldx(cpu, kBandHalfA);
  RK_JSL_RET_WIDTHS(0xE865, kCallee_83E86C, 0, 0, 3);
  rk_ldx(cpu, kBandHalfB);
  RK_JMP_CALLEE(kCallee_83E86C, 0x83E86C);  // runs on into the copy, whose RTL ends the step
}

// $83:E86C body: the 10-byte template $81:B243 to $7E:X, byte by byte.
// With 8-bit index registers LDY #$00 reads short and the interpreter goes
// on at $83:E870.
uint32_t template_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E86C, 3 + 3);
  rk_sep(cpu, 0x20);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x83E870);
  do {
    RK_BLOCK(0x03E871, 4 + 5 + 2 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kHdmaTemplate));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_inx(cpu);
    rk_iny(cpu);
    rk_cmp_x(cpu, cpu->y, 0x000A);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x03E87F, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_RTL(0x03E881);
}

// $83:E882 body: both bands 2 pixels on, a new column for each every 4
// frames, the HDMA half rewritten; the frame that reaches $0400 only
// advances the scene.
uint32_t scroll_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E882, 8 + 8 + 8 + 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_inc_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_dec_at(cpu, rk_ea_abs(cpu, kLowerBand));
  rk_dec_at(cpu, rk_ea_abs(cpu, kLowerBand));
  rk_lda_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_cmp_m(cpu, cpu->a, kBandEnd);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E8BD, 8 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
    RK_RTL(0x03E8C0);
  }
  RK_BLOCK(0x03E896, 3 + 2);
  rk_and_imm(cpu, 0x0007);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // no column this frame
    RK_BLOCK(0x03E8B9, 6);
    RK_JSR_RET(0xE8B9, kCallee_83E8C1, 6);
    RK_RTL(0x03E8BC);
  }
  RK_BLOCK(0x03E89B, 5 + 2 + 2 + 2 + 2 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kUpperLead));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpColumn));
  RK_JSR_RET_WIDTHS(0xE8A7, kCallee_83E8E9, 0, 0, 5 + 2 + 2 + 2 + 2 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLowerBand));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kLowerLag));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpColumn));
  RK_JSR_RET(0xE8B6, kCallee_83E91D, 6);
  RK_JSR_RET(0xE8B9, kCallee_83E8C1, 6);
  RK_RTL(0x03E8BC);
}

// $83:E8C1 body: the selector flipped, and the band positions (9 bits)
// into the half it now names: 0 the table $7E:EF10, 1 the table $7E:EF30.
uint32_t hdma_values(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E8C1, 3 + 6 + 3 + 6 + 2);
  rk_ldx(cpu, kBandHalfA);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kHdmaTableHalf));
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0x01) : rk_eor16(cpu, cpu->a, 0x0001));
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kHdmaTableHalf));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E8D1, 3);
    rk_ldx(cpu, kBandHalfB);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E8D4, 5 + 3 + 6 + 5 + 3 + 6 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kUpperBand));
  rk_and_imm(cpu, 0x01FF);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0001));
  rk_lda_at(cpu, rk_ea_abs(cpu, kLowerBand));
  rk_and_imm(cpu, 0x01FF);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0004));
  RK_RTS(0x03E8E8);
}

// $83:E8E9 body: the upper band's column dp $10 (block rows 0-3) built at
// $7F:3080 and queued down the tile-map column, 14 words.
uint32_t upper_column(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E8E9, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x0004);
  rk_ldx(cpu, 0x0000);
  rk_ldy(cpu, 0x0000);
  RK_JSR_RET_WIDTHS(0xE8F2, kCallee_83E617, 0, 0, 3 + 4 + 3 + 2);
  rk_ldy(cpu, 0x5000);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x0020);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E8FF, 3);
    rk_ldy(cpu, 0x5400);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E902, 4 + 4 + 3 + 2 + 4 + 2 + 3 + 4 + 3 + 3 + 8);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x001F);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_tay(cpu);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_lda(cpu, kColumnBuffer);
  rk_ldx(cpu, 0x001C);
  RK_JSL_RET(0xE918, kCallee_808E46, 6);
  RK_RTS(0x03E91C);
}

// $83:E91D body: the lower band's column dp $10 (block rows 4-7) built at
// $7F:30C0 and queued down the tile-map column from row 16, 12 words.
uint32_t lower_column(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E91D, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x0004);
  rk_ldx(cpu, 0x0004);
  rk_ldy(cpu, 0x0040);
  RK_JSR_RET_WIDTHS(0xE926, kCallee_83E617, 0, 0, 3 + 4 + 3 + 2);
  rk_ldy(cpu, 0x5200);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x0020);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E933, 3);
    rk_ldy(cpu, 0x5600);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E936, 4 + 4 + 3 + 2 + 4 + 2 + 3 + 4 + 3 + 3 + 8);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpColumn));
  rk_and_imm(cpu, 0x001F);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpColumnBase));
  rk_tay(cpu);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_lda(cpu, kLowerColumnBuffer);
  rk_ldx(cpu, 0x0018);
  RK_JSL_RET(0xE94C, kCallee_808E46, 6);
  RK_RTS(0x03E950);
}

}  // namespace

// $83:E817: sets up the scrolling banners in one frame.
RECOMP_ROUTINE(bank_03_E817_M0X0) { return banner_setup(cpu, __func__); }
// $83:E86C: copies the band table's 10-byte template to $7E:X.
RECOMP_ROUTINE(CODE_83E86C_M0X0) { return template_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_83E86C_M1X1) { return template_copy(cpu, __func__); }
// $83:E882: scrolls the two banner bands one frame.
RECOMP_ROUTINE(bank_03_E882_M0X0) { return scroll_step(cpu, __func__); }
// $83:E8C1: writes the band positions into the next HDMA half.
RECOMP_ROUTINE(bank_03_E8C1_M0X0) { return hdma_values(cpu, __func__); }
// $83:E8E9: queues a new column of the upper band.
RECOMP_ROUTINE(bank_03_E8E9_M0X0) { return upper_column(cpu, __func__); }
// $83:E91D: queues a new column of the lower band.
RECOMP_ROUTINE(bank_03_E91D_M0X0) { return lower_column(cpu, __func__); }
