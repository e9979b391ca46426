// The tile-map fills: a chain streams six rows around the camera per call,
// for both background layers or one of them, counting the workspace's row
// counter down; the carry reports the last row streamed.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

// The count tail at $0B:8C49 (A := counter - 1): zero sets the carry and
// leaves the counter at 1; else the counter takes it and the carry clears.
#define FILL_COUNT_TAIL()                                    \
  do {                                                       \
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsFillRows));             \
    rk_dec_a(cpu);                                           \
    if (cpu->flag_z) {                                       \
      rk_branch_taken(cpu);                                  \
      RK_BLOCK(0x0B8C54, 2 + 6);                             \
      rk_sec(cpu);                                           \
      RK_RTL(0x8C55);                                        \
    }                                                        \
    RK_BLOCK(0x0B8C4F, 5 + 2 + 6);                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsFillRows));             \
    rk_clc(cpu);                                             \
    RK_RTL(0x8C53);                                          \
  } while (0)

// The layer-2 pass from $0B:8C33 (its words, one row streamed), then the
// count tail.
#define FILL_LAYER2_PASS_AND_COUNT()                                      \
  do {                                                                    \
    rk_lda(cpu, kLayer2Metatiles);                                        \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetatileSet));                       \
    rk_lda(cpu, kLayer2WorldMap);                                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsWorldMap));                          \
    rk_lda(cpu, kLayer2TilemapVram);                                      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));                          \
    RK_JSL_RET(0x8C45, kCallee_8B85E3, 5 + 2 + 2);                        \
    FILL_COUNT_TAIL();                                                    \
  } while (0)

namespace {

// The row offset below the camera's first row: (counter - 6) x 8; the row
// starts 40 pixels left of the camera.
constexpr uint16_t kFillFirstRow = 6;
constexpr uint16_t kFillRowX = 0xFFD8;

// $0B:8BCD / $0B:8BED / $0B:8C0D body: the caller's data bank pushed, the
// data bank $7F (PEA $7F00; PLB; PLB), six calls of the chain's step, the
// caller's bank back. The carry is the sixth step's.
uint32_t fill_chain(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &step) {
  RK_ENTER_AS(name, 0x0B0000 | entry, 3 + 5 + 4 + 4 + 8);
  rk_phb(cpu);
  rk_push16(cpu, 0x7F00);  // PEA $7F00
  rk_plb(cpu);
  rk_plb(cpu);
  for (int k = 0; k < 6; k++) {
    const uint16_t call = (uint16_t)(entry + 6 + 4 * k);
    RK_JSL_RET(call, step, k < 5 ? 8 : 4 + 6);
  }
  rk_plb(cpu);
  RK_RTL((uint16_t)(entry + 31));
}

// $0B:8C56 body: the row offsets from the counter.
uint32_t row_offsets(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C56, 5 + 2 + 3 + 2 + 2 + 2 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsFillRows));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kFillFirstRow));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripY));
  rk_lda(cpu, kFillRowX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsStripX));
  RK_RTS(0x8C69);
}

// $0B:8C6A body: the layer-1 words and one row streamed.
uint32_t layer1_pass(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C6A, 3 + 5 + 3 + 5 + 3 + 5 + 8);
  rk_lda(cpu, kLayer1Metatiles);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsMetatileSet));
  rk_lda(cpu, kLayer1WorldMap);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsWorldMap));
  rk_lda(cpu, kLayer1TilemapVram);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsVramAddr));
  RK_JSL_RET(0x8C7C, kCallee_8B85E3, 6);
  RK_RTS(0x8C80);
}

// $0B:8C2D body: one row on both layers with the same offsets.
uint32_t step_both(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C2D, 6);
  RK_JSR_RET(0x8C2D, kCallee_8B8C56, 6);
  RK_JSR_RET(0x8C30, kCallee_8B8C6A, 3 + 5 + 3 + 5 + 3 + 5 + 8);
  FILL_LAYER2_PASS_AND_COUNT();
}

// $0B:8C81 body: one row on layer 1, then BRA to the count tail.
uint32_t step_layer1(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C81, 6);
  RK_JSR_RET(0x8C81, kCallee_8B8C56, 6);
  RK_JSR_RET(0x8C84, kCallee_8B8C6A, 3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B8C49, 5 + 2 + 2);
  FILL_COUNT_TAIL();
}

// $0B:8C8A body: the row offsets, then BRA to the layer-2 pass.
uint32_t step_layer2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C8A, 6);
  RK_JSR_RET(0x8C8A, kCallee_8B8C56, 3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B8C33, 3 + 5 + 3 + 5 + 3 + 5 + 8);
  FILL_LAYER2_PASS_AND_COUNT();
}

}  // namespace

// $0B:8BCD: six rows of the fill on both layers; carry set once complete.
RECOMP_ROUTINE(CODE_8B8BCD_M0X0) { return fill_chain(cpu, __func__, 0x8BCD, kCallee_8B8C2D); }
RECOMP_ROUTINE(CODE_8B8BCD_M1X1) { return fill_chain(cpu, __func__, 0x8BCD, kCallee_8B8C2D); }
// $0B:8BED: six rows of the fill on layer 1.
RECOMP_ROUTINE(CODE_8B8BED_M0X0) { return fill_chain(cpu, __func__, 0x8BED, kCallee_8B8C81); }
RECOMP_ROUTINE(CODE_8B8BED_M1X1) { return fill_chain(cpu, __func__, 0x8BED, kCallee_8B8C81); }
// $0B:8C0D: six rows of the fill on layer 2.
RECOMP_ROUTINE(CODE_8B8C0D_M0X0) { return fill_chain(cpu, __func__, 0x8C0D, kCallee_8B8C8A); }
RECOMP_ROUTINE(CODE_8B8C0D_M1X1) { return fill_chain(cpu, __func__, 0x8C0D, kCallee_8B8C8A); }

// The steps and helpers read with 8-bit registers are no fill (they branch
// back into the chains and never return); the game never runs them so, and
// those variants run in the interpreter from their entries.

// $0B:8C2D: one fill row on both layers, the counter counted down.
RECOMP_ROUTINE(CODE_8B8C2D_M0X0) { return step_both(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8C2D_M1X1) { RK_ENTER_HAND_OVER(0x8B8C2D); }
// $0B:8C81: one fill row on layer 1.
RECOMP_ROUTINE(CODE_8B8C81_M0X0) { return step_layer1(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8C81_M1X1) { RK_ENTER_HAND_OVER(0x8B8C81); }
// $0B:8C8A: one fill row on layer 2.
RECOMP_ROUTINE(CODE_8B8C8A_M0X0) { return step_layer2(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8C8A_M1X1) { RK_ENTER_HAND_OVER(0x8B8C8A); }
// $0B:8C56: the fill row's offsets from the camera.
RECOMP_ROUTINE(bank_0B_8C56_M0X0) { return row_offsets(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8C56_M1X1) { RK_ENTER_HAND_OVER(0x8B8C56); }
// $0B:8C6A: stream the fill row on layer 1.
RECOMP_ROUTINE(bank_0B_8C6A_M0X0) { return layer1_pass(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8C6A_M1X1) { RK_ENTER_HAND_OVER(0x8B8C6A); }
