// The streamer's strip steps: a row above or below, a column left or right,
// streamed on both background layers once the scroll position has moved a
// tile's worth on that axis, and the diagonal follow-ups that push x along
// the slanted edge of the scroll region after a row. 16-bit registers and the
// data bank $7F throughout.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_stream.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kLoadStore = 3 + 5;  // LDA #imm; STA abs
constexpr uint32_t kLayerSetCycles = 3 * kLoadStore + 8;

// The strip's layer-1 pass (metatile set, world map, tile-map base, the
// streamer's long call at `jsl`) and its layer-2 pass ($16 bytes further
// on); the return points open their blocks.
#define BOTH_LAYERS(jsl, streamer, after)                                      \
  do {                                                                         \
    rk_lda(cpu, kLayer1Metatiles);                                             \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetatileSet));                            \
    rk_lda(cpu, kLayer1WorldMap);                                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsWorldMap));                               \
    rk_lda(cpu, kLayer1TilemapVram);                                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));                               \
    RK_JSL_RET((jsl), (streamer), kLayerSetCycles);                            \
    rk_lda(cpu, kLayer2Metatiles);                                             \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetatileSet));                            \
    rk_lda(cpu, kLayer2WorldMap);                                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsWorldMap));                               \
    rk_lda(cpu, kLayer2TilemapVram);                                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));                               \
    RK_JSL_RET((uint16_t)((jsl) + 0x16), (streamer), (after));                 \
  } while (0)

// The accumulator moved back by a strip: LDA; CLC/SEC; ADC/SBC #8; STA.
#define ACCUMULATOR_BACK(acc, add)                                             \
  do {                                                                         \
    rk_lda_at(cpu, rk_ea_abs(cpu, (acc)));                                     \
    if (add) {                                                                 \
      rk_clc(cpu);                                                             \
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));                           \
    } else {                                                                   \
      rk_sec(cpu);                                                             \
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0008));                           \
    }                                                                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, (acc)));                                     \
  } while (0)
constexpr uint32_t kAccumulatorCycles = 5 + 2 + 3 + 5;

// $0B:8458 / $0B:8460 (`above`) and $0B:84A6 / $0B:84AE body: a row 32
// pixels above or 288 below the scroll y, from 40 pixels left of the scroll
// x, on both layers, the vertical accumulator moved back by 8, then the
// follow-up of that side. The tested entry (`direct` false) skips the strip,
// not the follow-up, when the scroll y is the one the previous frame ended
// with.
uint32_t row_step(CpuState *cpu, const char *name, bool above, bool direct) {
  const uint16_t base = above ? 0x8458 : 0x84A6;  // the tested entry; the direct one is 8 bytes on
  const uint32_t follow_site = 0x0B0000 | (uint16_t)(base + 0x4A);
  RK_ENTER_AS(name, 0x0B0000 | (uint16_t)(base + (direct ? 8 : 0)), direct ? 4 * kLoadStore : 5 + 5 + 2);
  if (!direct) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollY));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kWsPrevScrollY));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto follow;
    }
    RK_BLOCK(0x0B0000 | (uint16_t)(base + 8), 4 * kLoadStore);
  }
  rk_lda(cpu, above ? kStripAbove : kStripBelow);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripY));
  rk_lda(cpu, kStripLead);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripX));
  if (above) BOTH_LAYERS(0x847E, kCallee_8B85E3, kAccumulatorCycles);
  else BOTH_LAYERS(0x84CC, kCallee_8B85E3, kAccumulatorCycles);
  ACCUMULATOR_BACK(kWsVertAcc, above);
follow:
  RK_BLOCK(follow_site, 6);
  if (above) {
    RK_JSR_RET(0x84A2, kCallee_8B8433, 6);
    RK_RTS(0x84A5);
  }
  RK_JSR_RET(0x84F0, kCallee_8B840E, 6);
  RK_RTS(0x84F3);
}

// $0B:84F4 / $0B:84FC (`left`) and $0B:853F / $0B:8547 body: a column 32
// pixels left of or 288 right of the scroll x, from 40 pixels above the
// scroll y, on both layers, the horizontal accumulator moved back by 8. The
// tested entry returns at once when the scroll x is the one the previous
// frame ended with.
uint32_t column_step(CpuState *cpu, const char *name, bool left, bool direct) {
  const uint16_t base = left ? 0x84F4 : 0x853F;
  const uint16_t rts = (uint16_t)(base + 0x4A);
  RK_ENTER_AS(name, 0x0B0000 | (uint16_t)(base + (direct ? 8 : 0)), direct ? 4 * kLoadStore : 5 + 5 + 2);
  if (!direct) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollX));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kWsPrevScrollX));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B0000 | rts, 6);
      RK_RTS(rts);
    }
    RK_BLOCK(0x0B0000 | (uint16_t)(base + 8), 4 * kLoadStore);
  }
  rk_lda(cpu, kStripLead);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripY));
  rk_lda(cpu, left ? kStripAbove : kStripBelow);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripX));
  if (left) BOTH_LAYERS(0x851A, kCallee_8B86E9, kAccumulatorCycles);
  else BOTH_LAYERS(0x8565, kCallee_8B86E9, kAccumulatorCycles);
  ACCUMULATOR_BACK(kWsHorizAcc, left);
  RK_BLOCK(0x0B0000 | rts, 6);
  RK_RTS(rts);
}

// $0B:840E (after a row below) / $0B:8433 (`above`) body: with bit 0 of
// $7F:00F0 set, when x is at or left of L(y) (below) or right of U(y)
// (above), x moves by the vertical reference step, that step is committed
// as the frame's horizontal one and the column on that side is streamed.
uint32_t follow_up(CpuState *cpu, const char *name, bool above) {
  const uint16_t base = above ? 0x8433 : 0x840E;
  const uint16_t rts = (uint16_t)(base + 0x24);
  RK_ENTER_AS(name, 0x0B0000 | base, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)kWsFollowSwitch));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B0000 | rts, 6);
    RK_RTS(rts);
  }
  RK_BLOCK(0x0B0000 | (uint16_t)(base + 8), 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsScrollY));
  if (above) {
    RK_JSR_RET(0x843E, kCallee_8B83FD, 5 + 2);
  } else {
    RK_JSR_RET(0x8419, kCallee_8B83EE, 5 + 2);
  }
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  if (above ? cpu->flag_c : !cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B0000 | rts, 6);
    RK_RTS(rts);
  }
  RK_BLOCK(0x0B0000 | (uint16_t)(base + 0x13), 5 + 2 + 2 + 5 + 5 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kWsRefStepY));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  if (above) {
    RK_JSR_RET(0x8451, kCallee_8B8361, 6);
    RK_JSR_RET(0x8454, kCallee_8B84F4, 6);
    RK_RTS(0x8457);
  }
  RK_JSR_RET(0x842C, kCallee_8B8361, 6);
  RK_JSR_RET(0x842F, kCallee_8B853F, 6);
  RK_RTS(0x8432);
}

}  // namespace

// $0B:840E: after a row below, follow the region's lower x bound and stream the column right.
RECOMP_ROUTINE(bank_0B_840E_M0X0) { return follow_up(cpu, __func__, false); }
// $0B:8433: after a row above, follow the region's upper x bound and stream the column left.
RECOMP_ROUTINE(bank_0B_8433_M0X0) { return follow_up(cpu, __func__, true); }
// $0B:8458: stream the row above unless y did not move, then the follow-up.
RECOMP_ROUTINE(bank_0B_8458_M0X0) { return row_step(cpu, __func__, true, false); }
// $0B:8460: stream the row above on both layers, then the follow-up.
RECOMP_ROUTINE(bank_0B_8460_M0X0) { return row_step(cpu, __func__, true, true); }
// $0B:84A6: stream the row below unless y did not move, then the follow-up.
RECOMP_ROUTINE(bank_0B_84A6_M0X0) { return row_step(cpu, __func__, false, false); }
// $0B:84AE: stream the row below on both layers, then the follow-up.
RECOMP_ROUTINE(bank_0B_84AE_M0X0) { return row_step(cpu, __func__, false, true); }
// $0B:84F4: stream the column left unless x did not move.
RECOMP_ROUTINE(bank_0B_84F4_M0X0) { return column_step(cpu, __func__, true, false); }
// $0B:84FC: stream the column left on both layers.
RECOMP_ROUTINE(bank_0B_84FC_M0X0) { return column_step(cpu, __func__, true, true); }
// $0B:853F: stream the column right unless x did not move.
RECOMP_ROUTINE(bank_0B_853F_M0X0) { return column_step(cpu, __func__, false, false); }
// With 8-bit registers the whole routine runs in the interpreter.
// $8B:853F with 8-bit registers.
RECOMP_ROUTINE(bank_0B_853F_M1X1) { RK_ENTER_HAND_OVER(0x8B853F); }
// $0B:8547: stream the column right on both layers.
RECOMP_ROUTINE(bank_0B_8547_M0X0) { return column_step(cpu, __func__, false, true); }
