// The score screen's option-picked palette script and resource (the index
// 4 x $1E4C + 2 when $1E5C is 2 or more into two word tables of bank
// $81), the long entry into the competition-table tail, the HDMA tables of
// the upper and the list window and the list's two scroll marks.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"  // kMatchSetting ($1E4C), kMatch1E5C
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kResourceLists = 0xF2B5;  // bank $81: six resource list addresses
constexpr uint16_t kPaletteScripts = 0xF2C1; // bank $81: six palette script addresses
constexpr uint8_t kDpHalf = 0x00;
constexpr uint32_t kTables = 0x7E0000;
constexpr uint16_t kEmptyWindow = 0x00FF;

// LDY #vram; JSL $80:8DE8; LDA #first; JSL $80:8E17; LDA #second; JSL
// $80:8E17; JSL $80:8E22 from `site`: one scroll mark of two tiles.
#define SCROLL_MARK(site, vram, first, second, cycles)                         \
  do {                                                                         \
    rk_ldy(cpu, (vram));                                                       \
    RK_JSL_RET((uint16_t)((site) + 3), kCallee_808DE8, 3 + 8);                 \
    rk_lda(cpu, (first));                                                      \
    RK_JSL_RET((uint16_t)((site) + 10), kCallee_808E17, 3 + 8);                \
    rk_lda(cpu, (second));                                                     \
    RK_JSL_RET((uint16_t)((site) + 17), kCallee_808E17, 8);                    \
    RK_JSL_RET((uint16_t)((site) + 21), kCallee_808E22, (cycles));             \
  } while (0)

// $8B:A890 body. The index comes back from the interpreter at 8 bits.
uint32_t palette_pick(CpuState *cpu, const char *name, int narrow) {
  RK_ENTER_AS(name, 0x0BA890, 6);
  RK_JSR_RET_WIDTHS(0xA890, kCallee_8BA89C, narrow, narrow, 5 + 2 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPaletteScripts));
  rk_tay(cpu);
  RK_JSL_RET(0xA897, kCallee_80A31D, 6);
  RK_RTL(0xA89B);
}

// $8B:A8B6 body.
uint32_t resource_pick(CpuState *cpu, const char *name, int narrow) {
  RK_ENTER_AS(name, 0x0BA8B6, 6);
  RK_JSR_RET_WIDTHS(0xA8B6, kCallee_8BA89C, narrow, narrow, 5 + 8);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kResourceLists));
  RK_JSL_RET(0xA8BC, kCallee_80B527, 6);
  RK_RTL(0xA8C0);
}

}  // namespace

// The palette script the match options pick, started in a free slot.
// $8B:A890.
RECOMP_ROUTINE(CODE_8BA890_M0X0) { return palette_pick(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_8BA890_M1X1) { return palette_pick(cpu, __func__, 1); }

// The option index in Y and A: 4 x $1E4C, + 2 when $1E5C is 2 or more.
// $8B:A89C with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A89C_M0X0) {
  RK_ENTER(0x0BA89C, 3 + 5 + 3 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  rk_cmp_x(cpu, cpu->y, 0x0002);
  if (cpu->flag_c) {
    RK_BLOCK(0x0BA8A7, 3);
    rk_lda(cpu, 0x0002);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA8AA, 4 + 5 + 2 + 2 + 2 + 4 + 2 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHalf));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpHalf));
  rk_tay(cpu);
  RK_RTS(0xA8B5);
}
// The same with an 8-bit accumulator: LDA #$00, then the immediate's high
// byte, where the interpreter goes on.
// $8B:A89C with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A89C_M1X1) {
  RK_ENTER(0x0BA89C, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8BA89E);
}

// The resource list the match options pick, loaded.
// $8B:A8B6.
RECOMP_ROUTINE(CODE_8BA8B6_M0X0) { return resource_pick(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_8BA8B6_M1X1) { return resource_pick(cpu, __func__, 1); }

// The upper window's HDMA table at $7E:X: lines 4-151 open at x 40..216.
// $8B:A8C1 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A8C1_M0X0) {
  RK_ENTER(0x0BA8C1, 3 + 5 * (2 + 5) + 5 + 3 + 3 + 4 * 6 + 6);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x04);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 0));
  rk_lda(cpu, 0x4A);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 3));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 6));
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 9));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 12));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, kEmptyWindow);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 1));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 10));
  rk_lda(cpu, 0xD828);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 4));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 7));
  RK_RTS(0xA8F7);
}

// The list window's HDMA table at $7E:X: lines 156-219 open at x 24..232.
// $8B:A8F8 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A8F8_M0X0) {
  RK_ENTER(0x0BA8F8, 3 + 5 * (2 + 5) + 5 + 3 + 3 + 4 * 6 + 6);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x4E);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 0));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 3));
  rk_lda(cpu, 0x40);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 6));
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 9));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 12));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, kEmptyWindow);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 1));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 4));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 10));
  rk_lda(cpu, 0xE818);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 7));
  RK_RTS(0xA92E);
}

// A long call into the competition-table tail $8B:A588.
// $8B:A92F with 8-bit registers.
RECOMP_ROUTINE(CODE_8BA92F_M1X1) {
  RK_ENTER(0x0BA92F, 6);
  RK_JSR_RET(0xA92F, kCallee_8BA588, 6);
  RK_RTL(0xA932);
}

// The list's scroll marks: two tiles flipped above it, two below.
// $8B:A933 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A933_M0X0) {
  RK_ENTER(0x0BA933, 3 + 8);
  SCROLL_MARK(0xA933, 0x5A8F, 0xA08B, 0xA08C, 3 + 8);
  SCROLL_MARK(0xA94C, 0x5C2F, 0x208B, 0x208C, 6);
  RK_RTS(0xA965);
}
