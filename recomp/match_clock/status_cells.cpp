// Single cells of the match screen's status tilemap (VRAM $5800, copy in
// bank $7F at $F280): the period indicator, a team's two-cell marker drawn
// and erased at the position its control word chooses, the clear of both
// positions' copy cells, and both teams' rows.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_gauge.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"                        // kMatchType
#include "recomp/team_panels/team_panels_wram.h"            // kPanelHold
#include "recomp/team_presentation/team_presentation_wram.h"  // kMatchWordA8, kTeamRecordControl
#include "runtime/core/kit.h"

namespace {

using namespace clock_gauge;

// Bytes $3C22 of the data bank that the 8-bit index reading of both rows
// touches (a JSL's address bytes, read as an absolute operand).
constexpr uint16_t kRowsNarrowOperand = 0x3C22;

// $A4:93A3 body.
uint32_t period_cell(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2493A3, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0xA493A8);
  if (cpu->flag_c) {  // the special match types
    rk_branch_taken(cpu);
    RK_BLOCK(0x2493CB, 6);
    RK_RTL(0x93CB);
  }
  RK_BLOCK(0x2493AB, 5 + 3 + 2 + 2 + 5 + 6 + 4 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_and_imm(cpu, 0x0001);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPeriodCellTiles));
  rk_sta_at(cpu, rk_ea_long(kPeriodCellCopy));
  rk_pha(cpu);
  rk_ldy(cpu, kPeriodCellVram);
  RK_JSL_RET(0x93BE, kCallee_808DE8, 5 + 8);
  rk_pla(cpu);
  RK_JSL_RET(0x93C3, kCallee_808E17, 8);
  RK_JSL_RET(0x93C7, kCallee_808E22, 6);
  RK_RTL(0x93CB);
}

// $A4:9519 body: X = the team page. With 8-bit registers the position
// never comes back; were it to, its bytes after the call read otherwise
// and the interpreter would go on there.
uint32_t marker_draw(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249519, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  if (cpu->flag_z) {
    RK_BLOCK(0x24951E, 4 + 4 + 6);
    rk_phy(cpu);
    rk_phx(cpu);
    RK_JSR_RET_WIDTHS(0x9520, kCallee_A49589, 0, 0, 4 + 3 + 8);
    rk_pha(cpu);
    rk_lda(cpu, kMarkerTile1);
    RK_JSL_RET(0x9527, kCallee_808E17, 3 + 8);
    rk_lda(cpu, kMarkerTile2);
    RK_JSL_RET(0x952E, kCallee_808E17, 8);
    RK_JSL_RET(0x9532, kCallee_808E22, 5 + 5 + 3 + 6 + 3 + 6 + 5 + 5);
    rk_ply(cpu);
    rk_ldx_at(cpu, rk_ea_absy(cpu, kMarkerCopyOffsets));
    rk_lda(cpu, kMarkerTile1);
    rk_sta_at(cpu, rk_ea_longx(cpu, kStatusCopy));
    rk_lda(cpu, kMarkerTile2);
    rk_sta_at(cpu, rk_ea_longx(cpu, kStatusCopy + 2));
    rk_plx(cpu);
    rk_ply(cpu);
  } else {  // the panel sequence holds the display
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24954A, 6);
  RK_RTL(0x954A);
}

// $A4:954B body: X = the team page; blanks in the queue and the copy.
uint32_t marker_erase(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24954B, 4 + 4 + 6);
  rk_phy(cpu);
  rk_phx(cpu);
  RK_JSR_RET_WIDTHS(0x954D, kCallee_A49589, 0, 0, 4 + 3 + 8);
  rk_pha(cpu);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0x9554, kCallee_808E17, 3 + 8);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0x955B, kCallee_808E17, 8);
  RK_JSL_RET(0x955F, kCallee_808E22, 5 + 5 + 3 + 6 + 6 + 5 + 5 + 6);
  rk_ply(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kMarkerCopyOffsets));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_longx(cpu, kStatusCopy));
  rk_sta_at(cpu, rk_ea_longx(cpu, kStatusCopy + 2));
  rk_plx(cpu);
  rk_ply(cpu);
  RK_RTL(0x9574);
}

// $A4:9575 body.
uint32_t copy_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249575, 3 + 6 + 6 + 6 + 6 + 6);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0xA49577);
  for (uint32_t cell : kMarkerCopyCells) rk_sta_at(cpu, rk_ea_long(cell));
  RK_RTL(0x9588);
}

// $A4:95A9 body. With an 8-bit index each LDY #$0x00 reads as LDY #$00,
// and the JSL's bytes as ORA $3C22 (then ASL $3C22) and STX $A4,Y.
uint32_t both_rows(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2495A9, 3 + 8);
  if (cpu->flag_x) {
    rk_ldy(cpu, 0x0000);
    rk_ora_at(cpu, rk_ea_abs(cpu, kRowsNarrowOperand));
    rk_stx_at(cpu, rk_ea_dpy(cpu, 0xA4));
    rk_ldy(cpu, 0x0000);
    if (cpu->flag_m) {
      rk_wr8(cpu, rk_ea_abs(cpu, kRowsNarrowOperand), rk_asl8(cpu, rk_rd8(cpu, rk_ea_abs(cpu, kRowsNarrowOperand))));
    } else {
      // The write-back of a 16-bit read-modify-write goes high byte first.
      const uint16_t v = rk_asl16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kRowsNarrowOperand)));
      rk_wr8(cpu, rk_ea_abs(cpu, kRowsNarrowOperand + 1), (uint8_t)(v >> 8));
      rk_wr8(cpu, rk_ea_abs(cpu, kRowsNarrowOperand), (uint8_t)v);
    }
    rk_stx_at(cpu, rk_ea_dpy(cpu, 0xA4));
    RK_RTL(0x95B7);
  }
  rk_ldy(cpu, kTeam1Page);
  RK_JSL(0x95AC, kCallee_A4963C);
  if (cpu->flag_x) RK_HAND_OVER(0xA495B0);  // LDY #$0E00 reads otherwise
  RK_BLOCK(0x2495B0, 3 + 8);
  rk_ldy(cpu, kTeam2Page);
  RK_JSL_RET(0x95B3, kCallee_A4963C, 6);
  RK_RTL(0x95B7);
}

}  // namespace

// $A4:93A3: the period indicator cell (even or odd period), copy and VRAM.
RECOMP_ROUTINE(CODE_A493A3_M0X0) { return period_cell(cpu, __func__); }
RECOMP_ROUTINE(CODE_A493A3_M1X1) { return period_cell(cpu, __func__); }
// $A4:9519: draw the team's marker pair unless the panel sequence runs.
RECOMP_ROUTINE(CODE_A49519_M0X0) { return marker_draw(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49519_M1X1) { return marker_draw(cpu, __func__); }
// $A4:954B: erase the team's marker pair.
RECOMP_ROUTINE(CODE_A4954B_M0X0) { return marker_erase(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4954B_M1X1) { return marker_erase(cpu, __func__); }
// $A4:9575: blank both marker positions in the copy only.
RECOMP_ROUTINE(CODE_A49575_M0X0) { return copy_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49575_M1X1) { return copy_clear(cpu, __func__); }
// $A4:95A9: both teams' rows.
RECOMP_ROUTINE(CODE_A495A9_M0X0) { return both_rows(cpu, __func__); }
RECOMP_ROUTINE(CODE_A495A9_M0X1) { return both_rows(cpu, __func__); }
RECOMP_ROUTINE(CODE_A495A9_M1X1) { return both_rows(cpu, __func__); }

// $A4:9589: the team's marker position: open a queue entry there and return
// A = 0 (VRAM $5865) or 2 ($5868), Y = the VRAM address.
RECOMP_ROUTINE(bank_24_9589_M0X0) {
  RK_ENTER(0x249589, 3 + 5 + 3 + 2);
  rk_ldy(cpu, kMarkerVramLeft);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamRecordControl));
  rk_and_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x249594, 3);
    rk_ldy(cpu, kMarkerVramRight);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249597, 4 + 8);
  rk_phy(cpu);
  RK_JSL_RET(0x9598, kCallee_808DE8, 5 + 3 + 3 + 2);
  rk_ply(cpu);
  rk_lda(cpu, 0x0000);
  rk_cmp_x(cpu, cpu->y, kMarkerVramLeft);
  if (!cpu->flag_z) {
    RK_BLOCK(0x2495A5, 3);
    rk_lda(cpu, 0x0002);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2495A8, 6);
  RK_RTS(0x95A8);
}
// At 8 bits the position's bytes loop for ever (BRA back to $A4:9583 with
// no way out): the interpreter runs them.
// $A4:9589 with 8-bit registers.
RECOMP_ROUTINE(bank_24_9589_M1X1) { RK_ENTER_HAND_OVER(0xA49589); }
