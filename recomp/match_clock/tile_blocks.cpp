// The team label rows of the status tilemap (drawn from the team page's
// label mode and numbers, or cleared) and the panel screens' 2x2 marker,
// queued through the VRAM transfer queue for the next vertical blank.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_tiles.h"

using namespace clock_tiles;

namespace {

// $A4:95B8 (draw) and $A4:963C (clear), Y = the team page. The draw ends
// in the clear's position choice at $A4:963E when the chosen label number
// is 0, with its own pushes of X and Y on the stack.
uint32_t label_row(CpuState *cpu, const char *name, bool draw) {
  RK_ENTER_AS(name, draw ? 0x2495B8 : 0x24963C, draw ? 4 + 4 + 4 + 3 : 4 + 4);
  rk_phx(cpu);
  rk_phy(cpu);
  if (draw) {
    rk_sty_at(cpu, rk_ea_dp(cpu, kDpLabelPage));
    rk_ldx(cpu, 0x0000);
    if (cpu->flag_x) RK_HAND_OVER(0xA495BE);  // the 8-bit reading stops at the $00
    rk_cmp_x(cpu, cpu->y, kTeam1Page);
    if (!cpu->flag_z) {
      RK_BLOCK(0x2495C4, 3);
      rk_ldx(cpu, 0x0002);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x2495C7, 5 + 4 + 3 + 4 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTeamLabelVram));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLabelVram));
    rk_lda(cpu, kLabelQueueBank);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpQueueBank));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageLabelMode));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x2495D9, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kLabelModeChosen);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x2495F5, 3);
      rk_lda(cpu, kLabelFixedNumber);
      goto number;
    }
    RK_BLOCK(0x2495DE, 5 + 3 + 2 + 4 + 2 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
    rk_and_imm(cpu, 0x0003);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpLabelPage));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPageLabelNumbers));
    rk_and_imm(cpu, 0x00FF);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto number;
    }
    RK_BLOCK(0x2495F0, 4 + 3);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpLabelPage));
    goto clear_row;  // JMP $963E: the row is cleared, nothing else queued
  number:
    RK_BLOCK(0x2495F8, 2 + 2 + 5 + 3 + 4 + 8);
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTeamLabelSources));
    rk_ldx(cpu, kLabelGraphicsBytes);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpLabelVram));
    RK_JSL_RET(0x9602, kCallee_808E37, 3 + 4 + 3 + 2);
    rk_lda(cpu, kLabelTilesTeam1);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpLabelPage));
    rk_cmp_x(cpu, cpu->y, kTeam1Page);
    if (!cpu->flag_z) {
      RK_BLOCK(0x249610, 3);
      rk_lda(cpu, kLabelTilesTeam2);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x249613, 4 + 5 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLabelTiles));
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageControl));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24961F, 3);
      rk_ldy(cpu, kLabelRowRight);
    } else {
      RK_BLOCK(0x24961A, 3 + 3);
      rk_ldy(cpu, kLabelRowLeft);
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x249622, 8);
    RK_JSL_RET(0x9622, kCallee_808DE8, 4 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpLabelTiles));
    rk_ldx(cpu, kLabelRowCells);
    for (;;) {
      RK_BLOCK(0x24962B, 4 + 8);
      rk_phx(cpu);
      RK_JSL_RET(0x962C, kCallee_808E17, 5 + 2 + 2 + 2);
      rk_plx(cpu);
      rk_inc_a(cpu);
      rk_dex(cpu);
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x249635, 8);
    RK_JSL(0x9635, kCallee_808E22);
  done:
    RK_BLOCK(0x249639, 5 + 5 + 6);
    rk_ply(cpu);
    rk_plx(cpu);
    RK_RTL(0x963B);
  }
clear_row:
  RK_BLOCK(0x24963E, 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageControl));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x249648, 3);
    rk_ldy(cpu, kLabelRowRight);
  } else {
    RK_BLOCK(0x249643, 3 + 3);
    rk_ldy(cpu, kLabelRowLeft);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24964B, 8);
  RK_JSL_RET(0x964B, kCallee_808DE8, 3);
  rk_ldx(cpu, kLabelRowCells);
  for (;;) {
    RK_BLOCK(0x249652, 4 + 3 + 8);
    rk_phx(cpu);
    rk_lda(cpu, 0x0000);
    RK_JSL_RET(0x9656, kCallee_808E17, 5 + 2 + 2);
    rk_plx(cpu);
    rk_dex(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24965E, 8);
  RK_JSL_RET(0x965E, kCallee_808E22, 5 + 5 + 6);
  rk_ply(cpu);
  rk_plx(cpu);
  RK_RTL(0x9664);
}

// $A4:966C, Y = byte offset into the marker positions: a column entry of
// the two tiles at W, another of the flipped tiles at W + 1. With an 8-bit
// accumulator (`narrow`) the bytes from $A4:9675 on read as another stream:
// LDA #$8D, JSR $1722 into work RAM, STX $A980, STX $2220, ORA [$8E],Y and
// a branch to $A4:96A6, which the interpreter takes.
uint32_t marker(CpuState *cpu, const char *name, bool narrow) {
  RK_ENTER_AS(name, 0x24966C, (narrow ? 4 + 3 + 2 : 5 + 4 + 2) + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kMarkerPositions));
  rk_pha(cpu);
  rk_tay(cpu);
  if (narrow) {
    RK_JSL_RET_WIDTHS(0x9671, kCallee_808DE3, 1, 0, 2 + 6);
    rk_lda(cpu, 0x8D);
    RK_JSR_RET_WIDTHS(0x9677, kCallee_A41722, 1, 0, 6 + 6 + 7);
    rk_stx_at(cpu, rk_ea_abs(cpu, 0xA980));
    rk_stx_at(cpu, rk_ea_abs(cpu, 0x2220));
    rk_ora_at(cpu, rk_ea_dpindly(cpu, 0x8E));
    RK_HAND_OVER(0xA49682);  // BRA $96A6
  }
  RK_JSL_RET(0x9671, kCallee_808DE3, 3 + 8);
  rk_lda(cpu, kMarkerLeftTop);
  RK_JSL_RET(0x9678, kCallee_808E17, 3 + 8);
  rk_lda(cpu, kMarkerLeftBottom);
  RK_JSL_RET(0x967F, kCallee_808E17, 8);
  RK_JSL_RET(0x9683, kCallee_808E22, 5 + 2 + 2 + 8);
  rk_pla(cpu);
  rk_inc_a(cpu);
  rk_tay(cpu);
  RK_JSL_RET(0x968A, kCallee_808DE3, 3 + 8);
  rk_lda(cpu, kMarkerRightTop);
  RK_JSL_RET(0x9691, kCallee_808E17, 3 + 8);
  rk_lda(cpu, kMarkerRightBottom);
  RK_JSL_RET(0x9698, kCallee_808E17, 8);
  RK_JSL_RET(0x969C, kCallee_808E22, 6);
  RK_RTS(0x96A0);
}

// $A4:9665: the marker at table offset 8.
uint32_t marker_8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249665, 3 + 6);
  rk_ldy(cpu, kMarkerEntry8);
  if (cpu->flag_x) RK_HAND_OVER(0xA49667);  // the 8-bit reading stops at the $00
  RK_JSR_RET(0x9668, kCallee_A4966C, 6);
  RK_RTL(0x966B);
}

}  // namespace

// $A4:95B8: queue a team's label graphics and its 8-cell row in row 22, or
// clear the row, by the label mode of the team page in Y.
RECOMP_ROUTINE(CODE_A495B8_M0X0) { return label_row(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A495B8_M1X1) { return label_row(cpu, __func__, true); }
// $A4:963C: clear a team's label row (eight blank cells).
RECOMP_ROUTINE(CODE_A4963C_M0X0) { return label_row(cpu, __func__, false); }
// With 8-bit registers the clear's bytes read as other instructions and no
// caller enters it so: the interpreter runs it.
// $A4:963C with 8-bit registers.
RECOMP_ROUTINE(CODE_A4963C_M1X1) { RK_ENTER_HAND_OVER(0xA4963C); }
// $A4:9665: the panel marker at table offset 8.
RECOMP_ROUTINE(CODE_A49665_M0X0) { return marker_8(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49665_M1X0) { return marker_8(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49665_M1X1) { return marker_8(cpu, __func__); }
// $A4:966C: the 2x2 panel marker at the table entry Y.
RECOMP_ROUTINE(bank_24_966C_M0X0) { return marker(cpu, __func__, false); }
RECOMP_ROUTINE(bank_24_966C_M1X0) { return marker(cpu, __func__, true); }
