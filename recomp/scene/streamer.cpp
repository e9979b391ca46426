// The scene streamer: one strip of twelve metatiles of a layer's world map,
// a row (one tile high) or a column (one tile wide), turned into 48 tile
// words that go straight into the VRAM transfer queue's data area, with a
// new queue entry wherever the strip crosses from one 32x32 screen of the
// tile map into the next. 16-bit registers, data bank $7F, direct page 0.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_stream.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kQueueData = 0x7E0000;  // long,X base of the queue's data area

// One metatile's four tile words: the world-map byte at [$FF8E] picks the
// metatile (x 32 + the metatile set), [$FF8C] is added `times` times (rows:
// the tile row x 8; columns: twice the tile column), and the words at +0,
// +step, +2 step, +3 step go to $7E:X, X += 2 after each.
#define METATILE_WORDS(times, step)                                    \
  do {                                                                 \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kWsMapByte));                        \
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                           \
    rk_and_imm(cpu, 0x00FF);                                           \
    for (int k = 0; k < 5; k++) rk_asl_a(cpu);                         \
    rk_clc(cpu);                                                       \
    rk_adc_at(cpu, rk_ea_abs(cpu, kWsMetatileSet));                    \
    for (int k = 0; k < (times); k++) {                                \
      rk_clc(cpu);                                                     \
      rk_adc_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));                   \
    }                                                                  \
    rk_tay(cpu);                                                       \
    for (int k = 0; k < 4; k++) {                                      \
      rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(k * (step))));         \
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueData));                    \
      rk_inx(cpu);                                                     \
      rk_inx(cpu);                                                     \
    }                                                                  \
  } while (0)
constexpr uint32_t kMetatileCycles = 5 + 5 + 3 + 5 * 2 + 2 + 5 + 2 + 4 * (5 + 6 + 2 + 2);

// LDA abs; CLC; ADC #n; STA abs on one workspace word.
#define ADD_TO_WORD(word, n)                                    \
  do {                                                          \
    rk_lda_at(cpu, rk_ea_abs(cpu, (word)));                     \
    rk_clc(cpu);                                                \
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (n)));                 \
    rk_sta_at(cpu, rk_ea_abs(cpu, (word)));                     \
  } while (0)
constexpr uint32_t kAddCycles = 5 + 2 + 3 + 5;

// The last metatile written (the tile-map address less `back`) split into
// its base (AND $F000, kept in $FF94) and its offset inside the layer's
// four screens (AND $0FFF), compared with the bottom half ($0800).
#define SPLIT_LAST(back)                                        \
  do {                                                          \
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsVramAddr));                \
    rk_sec(cpu);                                                \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, (back)));              \
    rk_pha(cpu);                                                \
    rk_and_imm(cpu, 0xF000);                                    \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsScratch94));               \
    rk_pla(cpu);                                                \
    rk_and_imm(cpu, 0x0FFF);                                    \
    rk_cmp_m(cpu, cpu->a, 0x0800);                              \
  } while (0)

// The new entry's tile-map address: the offset OR the base, into $FF88.
#define JOIN_BASE()                                             \
  do {                                                          \
    rk_ora_at(cpu, rk_ea_abs(cpu, kWsScratch94));               \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));                \
  } while (0)

// $0B:85E3 body: the row streamer. The strip's y and x from the scroll
// position and the strip offsets; with 8-bit registers the interpreter goes
// on after AND #$FF ($0B:85F9).
uint32_t row_streamer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B85E3, 2 * (5 + 2 + 5 + 5) + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsStripY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsStripX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x8B85F9);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsPixelAlong));
  RK_JSR_RET(0x85FD, kCallee_8B87E7, 6);
  RK_JSR_RET(0x8600, kCallee_8B8838, 5 + 3 + 5 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_and_imm(cpu, 0x0018);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
  rk_lda(cpu, 0x000C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetaLeft));
  for (;;) {
    // A queue entry (VMAIN $80) at the tile row: 4 x [$FF8C] + [$FF88].
    RK_BLOCK(0x0B8612, 5 + 2 + 2 + 2 + 5 + 2 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kWsVramAddr));
    rk_tay(cpu);
    RK_JSL_RET(0x861C, kCallee_808DE8, 5);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    for (;;) {
      RK_BLOCK(0x0B8622, kMetatileCycles + 8 + 2);
      METATILE_WORDS(1, 2);
      rk_dec_at(cpu, rk_ea_abs(cpu, kWsMetaLeft));
      if (cpu->flag_z) {
        RK_BLOCK(0x0B8662, 5 + 4);
        rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
        RK_JML_CALLEE(0x80, kCallee_808E22, 0x808E22);  // close; its RTL returns to our caller
      }
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B8668, 8 + 2 * kAddCycles + 3 + 2);
      rk_inc_at(cpu, rk_ea_abs(cpu, kWsMapByte));
      ADD_TO_WORD(kWsVramAddr, 0x0004);
      ADD_TO_WORD(kWsPixelAlong, 0x0020);
      rk_cmp_m(cpu, cpu->a, 0x0100);
      if (cpu->flag_c) break;
      rk_branch_taken(cpu);
    }
    // Into the next screen: close this entry, the world map on to column 0
    // of the next page, the same tile row at column 0 of the other screen.
    RK_BLOCK(0x0B8684, 3 + 5 + 5 + 8);
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsPixelAlong));
    rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    RK_JSL_RET(0x868C, kCallee_808E22, kAddCycles + 5 + 2 + 3 + 4 + 3 + 5 + 5 + 3 + 3 + 2);
    ADD_TO_WORD(kWsMapByte, 0x0038);
    SPLIT_LAST(0x0004);
    if (!cpu->flag_c) {
      RK_BLOCK(0x0B86B1, 2 + 3 + 3 + 3);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x03E4));
      rk_and_imm(cpu, 0x07FF);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B86BA, 2 + 3 + 3 + 2);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x03E4));
      rk_cmp_m(cpu, cpu->a, 0x1000);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0B86C3, 3);
        rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x1800));
      }
    }
    RK_BLOCK(0x0B86C6, 5 + 5 + 3);
    JOIN_BASE();
  }
}

// $0B:86E9 body: the column streamer, the row streamer's shape down a tile
// column (VMAIN $81, 32 words apart); with 8-bit registers the interpreter
// goes on after AND #$FF ($0B:86F5).
uint32_t column_streamer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B86E9, 5 + 2 + 5 + 5 + 3 + 5 + 5 + 2 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsStripY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x8B86F5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsPixelAlong));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsStripX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  RK_JSR_RET(0x8703, kCallee_8B87E7, 6);
  RK_JSR_RET(0x8706, kCallee_8B8838, 5 + 3 * 2 + 3 + 5 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
  rk_lda(cpu, 0x000C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetaLeft));
  for (;;) {
    // A queue entry (VMAIN $81) at the tile column: [$FF8C] + [$FF88].
    RK_BLOCK(0x0B871B, 5 + 2 + 5 + 2 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kWsVramAddr));
    rk_tay(cpu);
    RK_JSL_RET(0x8723, kCallee_808DE3, 5);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    for (;;) {
      RK_BLOCK(0x0B8729, kMetatileCycles + 2 * (2 + 5) + 8 + 2);
      METATILE_WORDS(2, 8);
      rk_dec_at(cpu, rk_ea_abs(cpu, kWsMetaLeft));
      if (cpu->flag_z) {
        RK_BLOCK(0x0B876D, 5 + 4);
        rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
        RK_JML_CALLEE(0x80, kCallee_808E22, 0x808E22);
      }
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B8773, 3 * kAddCycles + 3 + 2);
      ADD_TO_WORD(kWsMapByte, 0x0008);
      ADD_TO_WORD(kWsVramAddr, 0x0080);
      ADD_TO_WORD(kWsPixelAlong, 0x0020);
      rk_cmp_m(cpu, cpu->a, 0x0100);
      if (cpu->flag_c) break;
      rk_branch_taken(cpu);
    }
    // Into the other half: close this entry, the world map on to row 0 of
    // the page below, the same tile column at row 0 of the other half.
    RK_BLOCK(0x0B8796, 3 + 5 + 5 + 8);
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsPixelAlong));
    rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    RK_JSL_RET(0x879E, kCallee_808E22, 5 + 2 + 5 + 5 + 5 + 2 + 3 + 4 + 3 + 5 + 5 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsMapByte));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kWsPageDownStep));
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsMapByte));
    SPLIT_LAST(0x0080);
    if (!cpu->flag_c) {
      RK_BLOCK(0x0B87C3, 2 + 3 + 3);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0480));
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B87C9, 2 + 3 + 2 + 3);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0480));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x1000));
    }
    RK_BLOCK(0x0B87D1, 5 + 5 + 3);
    JOIN_BASE();
  }
}

// $0B:87E7 body: the world-map byte of the strip's first metatile: page row
// x the page-row stride (the hardware multiplier, data bank $81 meanwhile),
// + metatile row x 8, + page column x 64, + metatile column, + the map.
uint32_t map_address(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B87E7, 5 + 3 + 3 + 2 + 5 + 3 + 5 + 4 + 4 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsPageRowStride));
  rk_phb(cpu);
  rk_push16(cpu, 0x8100);
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSL_RET(0x87F8, kCallee_808AFC, 4 + 5 + 5 + 3 + 2 + 2 + 2 + 5 + 5);
  rk_plb(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_and_imm(cpu, 0x00E0);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsTileInMeta));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsScratch94));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  rk_and_imm(cpu, 0xFF00);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsMapByte));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  rk_and_imm(cpu, 0x00FF);
  for (int k = 0; k < 5; k++) rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsMapByte));
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScratch94));
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsWorldMap));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsMapByte));
  RK_RTS(0x8832);
}

// $0B:8838 body: the VRAM word address of the strip's first metatile: the
// layer's tile-map base + the offsets of its metatile row and column in the
// 64x64 map (two tables of bank $81).
uint32_t tilemap_address(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8838, 2 * (5 + 3 + 5 * 2 + 2 + 2 + 6) + 5 + 2 + 5 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripYPos));
  rk_and_imm(cpu, 0x01FF);
  for (int k = 0; k < 5; k++) rk_lsr_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kMetatileRowOffsets));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsScratch94));
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsStripXPos));
  rk_and_imm(cpu, 0x01FF);
  for (int k = 0; k < 5; k++) rk_lsr_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kMetatileColumnOffsets));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScratch94));
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsVramAddr));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));
  RK_RTS(0x8867);
}

}  // namespace

// $0B:85E3: stream one row of a layer's world map into the VRAM queue.
RECOMP_ROUTINE(CODE_8B85E3_M0X0) { return row_streamer(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B85E3_M1X1) { return row_streamer(cpu, __func__); }
// $0B:86E9: stream one column of a layer's world map into the VRAM queue.
RECOMP_ROUTINE(CODE_8B86E9_M0X0) { return column_streamer(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B86E9_M1X1) { return column_streamer(cpu, __func__); }
// $0B:87E7: the world-map byte of the strip's first metatile.
RECOMP_ROUTINE(bank_0B_87E7_M0X0) { return map_address(cpu, __func__); }
// $0B:8838: the tile-map address of the strip's first metatile.
RECOMP_ROUTINE(bank_0B_8838_M0X0) { return tilemap_address(cpu, __func__); }
