// The scene loader entry: the streamer's accumulators cleared and the base
// layout's scroll limits and world-map geometry copied from the layout
// tables into the streamer workspace.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/scene/scene_step.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// One copy of the layout's entry: LDA table,Y (through the data bank); STA
// the workspace word (long).
void layout_copy(CpuState *cpu, uint32_t table, uint16_t word) {
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)table));
  rk_sta_at(cpu, rk_ea_long(ws_long(word)));
}

}  // namespace

// $0B:8000: the stadium scene may rewrite the base layout in the entry's
// hook, before it is read here.
RECOMP_ROUTINE(CODE_8B8000_M0X0) {
  RK_ENTER(0x0B8000, 3 + 6 + 6 + 4 + 4 + 4 + 4 + 2 + 2 + 7 * (5 + 6) + 5 + 5 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsVertAcc)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsHorizAcc)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchCounterA));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  layout_copy(cpu, kLayoutMinY, kWsMinY);
  layout_copy(cpu, kLayoutMaxY, kWsMaxY);
  layout_copy(cpu, kLayoutLeftShear, kWsLeftShear);
  layout_copy(cpu, kLayoutMaxXCap, kWsMaxXCap);
  layout_copy(cpu, kLayoutPageDownStep, kWsPageDownStep);
  layout_copy(cpu, kLayoutPageRowStride, kWsPageRowStride);
  layout_copy(cpu, kLayoutRightShear, kWsRightShear);
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutBallWord86));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPageWord86));
  RK_RTL(0x8050);
}

// $0B:8000 with 8-bit registers: LDA #$00, then the interpreter.
RECOMP_ROUTINE(CODE_8B8000_M1X1) {
  RK_ENTER(0x0B8000, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B8002);
}
