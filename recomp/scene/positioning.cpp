// The streamer's positioning: the camera placed at a requested point or at
// the layout's start point, clamped to the layout's camera region with the
// view origin shifted by the same amount, the scroll accumulators cleared
// and the row counter of the fills armed.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_step.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "runtime/core/kit.h"

namespace {

// The vertical clamp's move to the bound in `table` (by Y): LDA table,Y;
// PHA; SEC; SBC scroll y; CLC; ADC $009A; STA $009A; PLA; STA scroll y.
void clamp_y_to(CpuState *cpu, uint32_t table) {
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)table));
  rk_pha(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_long(ws_long(kWsScrollY)))));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
}

// The x bound the clamp holds in $18 against the scroll x: STA $18;
// LDA scroll x; CMP $18.
void compare_x_with_bound(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBound));
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpBound));
}

// $0B:8BA0 body: the requested point (X, Y) into the scroll position, the
// clamp, the accumulators and the row counter. With 8-bit registers the
// interpreter goes on at the high byte of LDA #$0000.
uint32_t position(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8BA0, 2 + 6 + 2 + 6 + 8);
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  RK_JSL_RET(0x8BAA, kCallee_8B8868, 3 + 6 + 6 + 3 + 6 + 6);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8BB0);
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsVertAcc)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsHorizAcc)));
  rk_lda(cpu, 0x002A);  // 42 rows for the fill
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsFillRows)));
  RK_RTL(0x8BC0);
}

// $0B:8C90 body: the layout's start-position record; the same bytes at
// either width.
uint32_t start_point(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8C90, 5 + 2 + 2 + 2 + 5 + 4 + 5 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)kStartPositions));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(kStartPositions + 2)));
  rk_tay(cpu);
  rk_plx(cpu);
  RK_JSL_RET(0x8C9F, kCallee_8B8BA0, 6);
  RK_RTL(0x8CA3);
}

}  // namespace

// $0B:8868: the clamp of the scroll position to the layout's camera region
// (layouts 0-7), the view origin shifted with it.
RECOMP_ROUTINE(CODE_8B8868_M0X0) {
  RK_ENTER(0x0B8868, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_m(cpu, cpu->a, 0x0008);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // 8 and up: no clamp
    goto done;
  }
  RK_BLOCK(0x0B8870, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  RK_JSR_RET(0x8872, kCallee_8B88CC, 6);
  RK_JSR_RET(0x8875, kCallee_8B88A5, 4 + 6 + 4 + 2);
  compare_x_with_bound(cpu);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // below the lower bound
    goto shift;
  }
  RK_BLOCK(0x0B8882, 6);
  RK_JSR_RET(0x8882, kCallee_8B88B7, 4 + 6 + 4 + 2);
  compare_x_with_bound(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // at or above the upper bound
    goto shift;
  }
done:
  RK_BLOCK(0x0B888F, 6);
  RK_RTL(0x888F);

shift:
  RK_BLOCK(0x0B8890, 4 + 2 + 6 + 2 + 5 + 5 + 4 + 6 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBound));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_long(ws_long(kWsScrollX)))));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBound));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  RK_RTL(0x88A4);
}

// $0B:8868 with 8-bit registers: the layout's low byte compared with 8,
// then the interpreter.
RECOMP_ROUTINE(CODE_8B8868_M1X1) {
  RK_ENTER(0x0B8868, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_m(cpu, cpu->a, 0x08);
  RK_HAND_OVER(0x8B886D);
}

// $0B:88A5: the positioning's lower x bound at the scroll y (Y = 2 x
// layout): $40 past the anchor, and $80 below it.
RECOMP_ROUTINE(bank_0B_88A5_M0X0) {
  RK_ENTER(0x0B88A5, 6 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutLeftShear))));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B88AF, 3);
    rk_lda(cpu, 0x0040);
  }
  RK_BLOCK(0x0B88B2, 2 + 3 + 6);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
  RK_RTS(0x88B6);
}

// $0B:88B7: the upper x bound at the scroll y (Y = 2 x layout), capped at
// the layout's highest x.
RECOMP_ROUTINE(bank_0B_88B7_M0X0) {
  RK_ENTER(0x0B88B7, 6 + 2 + 3 + 2 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0080));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutRightShear));
  rk_cmp_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutMaxXCap));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B88C8, 5);
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutMaxXCap));
  }
  RK_BLOCK(0x0B88CB, 6);
  RK_RTS(0x88CB);
}

// $0B:88CC: the vertical clamp (Y = 2 x layout); the highest y is tested
// first, and a move to either bound shifts the view origin's y with it.
RECOMP_ROUTINE(bank_0B_88CC_M0X0) {
  RK_ENTER(0x0B88CC, 6 + 5 + 2);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_cmp_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutMaxY));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B88DB, 5 + 3 + 2 + 6 + 2 + 5 + 5 + 4 + 6 + 6);
    clamp_y_to(cpu, kLayoutMaxY);
    RK_RTS(0x88F0);
  }
  RK_BLOCK(0x0B88D5, 5 + 2);
  rk_cmp_at(cpu, rk_ea_absy(cpu, (uint16_t)kLayoutMinY));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B88F1, 5 + 3 + 2 + 6 + 2 + 5 + 5 + 4 + 6 + 6);
    clamp_y_to(cpu, kLayoutMinY);
    RK_RTS(0x8906);
  }
  RK_BLOCK(0x0B88DA, 6);
  RK_RTS(0x88DA);
}

// $0B:8907: an entry of the dispatch table right after the vertical clamp:
// LDA #$80 with an 8-bit accumulator, then the interpreter.
RECOMP_ROUTINE(CODE_8B8907_M1X1) {
  RK_ENTER(0x0B8907, 2);
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0x8B8909);
}

// $0B:8BA0: positioning at the point X, Y.
RECOMP_ROUTINE(CODE_8B8BA0_M0X0) { return position(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8BA0_M1X1) { return position(cpu, __func__); }

// $0B:8C90: positioning at the layout's start point.
RECOMP_ROUTINE(CODE_8B8C90_M0X0) { return start_point(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8C90_M1X1) { return start_point(cpu, __func__); }
