// RAM fills: fixed stretches of work RAM set to a constant with the fill
// block (a word stored at the start, spread by a one-byte-apart MVN), the
// sprite-entry loop of $80:881C and the player-page loop of $80:8830.
#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

struct Fill {
  uint8_t bank;
  uint16_t start;
  uint16_t len;
  uint16_t value;
};

// A routine made of fill blocks laid out one after another from `site`
// (22 bytes each with REP, 20 without), then RTL.
uint32_t run_fills(CpuState *cpu, const char *name, uint32_t site, bool rep, const Fill *f, int n) {
  const uint32_t size = rep ? 22 : 20;
  RK_ENTER_AS(name, site, kRkFillCycles);
  for (int i = 0; i < n; i++) {
    uint32_t at = site + size * (uint32_t)i;
    if (i > 0) RK_BLOCK(at, kRkFillCycles);
    RK_FILL_BLOCK(at, rep, f[i].bank, f[i].start, f[i].len, f[i].value);
  }
  rk_cycles(cpu, 6);
  RK_RTL((uint16_t)(site + size * (uint32_t)n));
}

const Fill kOamFill[] = {{0x00, 0x01B0, 592, 0xF0F0}};
const Fill kDirectPageFill[] = {{0x00, 0x0060, 160, 0x0000}};
const Fill kBank7FLow[] = {{0x7F, 0xD000, 4096, 0x0000}};
const Fill kBank7FHigh[] = {{0x7F, 0xE000, 4096, 0x0000}};
const Fill kObjectPool[] = {
    {0x81, 0x0400, 2208, 0}, {0x81, 0x0D00, 160, 0}, {0x81, 0x0E00, 160, 0},
    {0x81, 0x0F00, 160, 0},  {0x81, 0x1000, 160, 0}, {0x81, 0x1100, 160, 0},
    {0x81, 0x1200, 416, 0},  {0x81, 0x1400, 512, 0}, {0x81, 0x1A00, 640, 0},
};
const Fill kDisplayListFill[] = {{0x00, 0x1D40, 192, 0}};
const Fill kCampaignTable[] = {{0x7E, 0xE000, 720, 0}};
const Fill kPresentationBlock[] = {{0x7E, 0xDC26, 216, 0}};
const Fill kPasswordWork[] = {{0x00, 0x1700, 60, 0}};
const Fill kBank7ESmall[] = {{0x7E, 0xD88C, 50, 0}};
const Fill kResetFills[] = {
    {0x7E, 0x2000, 3072, 0}, {0x00, 0x1D00, 56, 0}, {0x00, 0x0100, 56, 0}, {0x00, 0x1F00, 48, 0}};

// $80:881C: clears the sprite-builder word $E4 and puts sprites 0-23 at
// Y = X = $F0 (16-bit registers).
uint32_t sprites_off_16(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00881C, 5 + 3 + 3);
  rk_wr16(cpu, rk_ea_dp(cpu, 0xE4), 0);
  rk_set_a16(cpu, 0xF0F0);
  rk_ldx(cpu, 0x0380);
  for (;;) {
    RK_BLOCK(0x008824, 6 + 8 + 3 + 3);
    rk_wr16(cpu, rk_ea_dpx(cpu, 0x02), cpu->a);
    rk_ldx(cpu, (uint16_t)(cpu->x + 4));
    rk_cmp16(cpu, cpu->x, 0x03E0);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00882F, 6);
  RK_RTL(0x882F);
}

// $80:8830: clears bytes +$00..+$9F of the 22 player pages (16-bit registers).
uint32_t player_pages_16(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008830, 3 + 3 + 4 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, kFirstPlayerPage);
  rk_wr16(cpu, rk_ea_dp(cpu, 0x00), cpu->a);
  rk_set_a16(cpu, kPlayerPages);
  rk_wr16(cpu, rk_ea_dp(cpu, 0x02), cpu->a);
  for (;;) {
    RK_BLOCK(0x00883B, 3 + 6 + 3 + 4 + 2 + 2 + 2 + 7 + 7);
    rk_set_a16(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_dpind(cpu, 0x00));  // STA ($00)
    rk_set_a16(cpu, 0x009D);
    rk_ldx_at(cpu, rk_ea_dp(cpu, 0x00));
    rk_inx(cpu);
    rk_txy(cpu);
    rk_iny(cpu);
    RK_MVN(0x008848, 0x00, 0x00);
    rk_inc_at(cpu, rk_ea_dp(cpu, 0x01));
    rk_dec_at(cpu, rk_ea_dp(cpu, 0x02));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008851, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x8852);
}

}  // namespace

// $80:8805: every byte of $01B0-$03FF (the sprite buffer) := $F0.
RECOMP_ROUTINE(CODE_808805_M0X0) { return run_fills(cpu, __func__, 0x008805, true, kOamFill, 1); }
RECOMP_ROUTINE(CODE_808805_M1X1) { return run_fills(cpu, __func__, 0x008805, true, kOamFill, 1); }

// $80:881C: sprites 0-23 off screen, sprite-builder word cleared.
RECOMP_ROUTINE(CODE_80881C_M0X0) { return sprites_off_16(cpu, __func__); }
// The same bytes read with 8-bit registers, up to the fill's operand at $8835.
// $80:881C with 8-bit registers.
RECOMP_ROUTINE(CODE_80881C_M1X1) {
  RK_ENTER(0x00881C, 4 + 2 + 2 + 3);
  rk_wr8(cpu, rk_ea_dp(cpu, 0xE4), 0);  // STZ $E4
  rk_set_a8(cpu, 0xF0);                 // LDA #$F0; BEQ (never taken: Z clear); BRA $8827
  RK_BLOCK(0x008827, 2 + 2 + 2 + 2 + 4 + 4);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_cmp8(cpu, (uint8_t)cpu->x, 0xE0);                                               // CPX #$E0
  rk_ora_at(cpu, rk_ea_sr(cpu, 0x90));                                               // ORA $90,S
  rk_set_a8(cpu, rk_sbc8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpx(cpu, 0x6B))));  // SBC $6B,X
  RK_JMP(CODE_808830_M1X1);                                                          // runs on into $80:8830's bytes
}

// $80:8830: lower 160 bytes of the 22 player pages := 0.
RECOMP_ROUTINE(CODE_808830_M0X0) { return player_pages_16(cpu, __func__); }
RECOMP_ROUTINE(CODE_808830_M1X1) {
  RK_ENTER(0x008830, 3 + 2 + 3);
  rk_phb(cpu);
  rk_set_a8(cpu, 0x00);
  rk_set_a8(cpu, (uint8_t)(cpu->a | rk_rd8(cpu, rk_ea_dp(cpu, 0x85))));
  RK_HAND_OVER(0x808835);
}

// $80:8853: direct-page variables $0060-$00FF := 0.
RECOMP_ROUTINE(CODE_808853_M0X0) { return run_fills(cpu, __func__, 0x008853, true, kDirectPageFill, 1); }
RECOMP_ROUTINE(CODE_808853_M1X1) { return run_fills(cpu, __func__, 0x008853, true, kDirectPageFill, 1); }

// $80:88C7: $7F:D000-$7F:DFFF := 0 (expects 16-bit registers).
RECOMP_ROUTINE(CODE_8088C7_M0X0) { return run_fills(cpu, __func__, 0x0088C7, false, kBank7FLow, 1); }
RECOMP_ROUTINE(CODE_8088C7_M1X1) {
  RK_ENTER(0x0088C7, 3 + 2);
  rk_phb(cpu);
  rk_set_a8(cpu, 0x00);
  RK_HAND_OVER(0x8088CA);
}

// $80:88DC: $7F:E000-$7F:EFFF := 0 (expects 16-bit registers).
RECOMP_ROUTINE(CODE_8088DC_M0X0) { return run_fills(cpu, __func__, 0x0088DC, false, kBank7FHigh, 1); }
RECOMP_ROUTINE(CODE_8088DC_M1X1) {
  RK_ENTER(0x0088DC, 3 + 2);
  rk_phb(cpu);
  rk_set_a8(cpu, 0x00);
  RK_HAND_OVER(0x8088DF);
}

// $80:88F1: object pool reset: the ball page, most of the player pages and
// $1A00-$1C7F, team records kept.
RECOMP_ROUTINE(CODE_8088F1_M0X0) { return run_fills(cpu, __func__, 0x0088F1, true, kObjectPool, 9); }
RECOMP_ROUTINE(CODE_8088F1_M1X1) { return run_fills(cpu, __func__, 0x0088F1, true, kObjectPool, 9); }

// $80:89B8: display-list block $1D40-$1DFF := 0.
RECOMP_ROUTINE(CODE_8089B8_M1X1) { return run_fills(cpu, __func__, 0x0089B8, true, kDisplayListFill, 1); }
// $80:89CF: $7E:E000-$7E:E2CF := 0.
RECOMP_ROUTINE(CODE_8089CF_M1X1) { return run_fills(cpu, __func__, 0x0089CF, true, kCampaignTable, 1); }
// $80:89E6: $7E:DC26-$7E:DCFD := 0.
RECOMP_ROUTINE(CODE_8089E6_M1X1) { return run_fills(cpu, __func__, 0x0089E6, true, kPresentationBlock, 1); }
// $80:89FD: the password encoder's work area $1700-$173B := 0.
RECOMP_ROUTINE(CODE_8089FD_M0X0) { return run_fills(cpu, __func__, 0x0089FD, true, kPasswordWork, 1); }
RECOMP_ROUTINE(CODE_8089FD_M1X1) { return run_fills(cpu, __func__, 0x0089FD, true, kPasswordWork, 1); }
// $80:8A14: $7E:D88C-$7E:D8BD := 0.
RECOMP_ROUTINE(CODE_808A14_M1X1) { return run_fills(cpu, __func__, 0x008A14, true, kBank7ESmall, 1); }

// $80:B42D: the reset's fill: $7E:2000-$7E:2BFF, $1D00-$1D37, then the two
// resource-loader blocks of $80:B459.
RECOMP_ROUTINE(CODE_80B42D_M0X0) { return run_fills(cpu, __func__, 0x00B42D, true, kResetFills, 4); }
RECOMP_ROUTINE(CODE_80B42D_M1X1) { return run_fills(cpu, __func__, 0x00B42D, true, kResetFills, 4); }
// $80:B459: $0100-$0137 and $1F00-$1F2F := 0.
RECOMP_ROUTINE(CODE_80B459_M0X0) { return run_fills(cpu, __func__, 0x00B459, true, kResetFills + 2, 2); }
RECOMP_ROUTINE(CODE_80B459_M1X1) { return run_fills(cpu, __func__, 0x00B459, true, kResetFills + 2, 2); }
