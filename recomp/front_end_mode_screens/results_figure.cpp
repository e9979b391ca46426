// The results screen's figure on the object page $0500, placed once by the
// set-up in one of two forms chosen by the grades, with the decorations of
// difficulty grade 3, the ball reset and the companion record.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "port/wram/team_panels.h"

namespace {

constexpr uint16_t kCompanion = 0x1400;          // companion record: +0, +2, +4, +8, +$C
constexpr uint16_t kCompanionGraphics = 0x94A1;  // bank $81: by direction

// LDA #value; STA dp.
void set_dp(CpuState *cpu, uint8_t field, uint16_t value) {
  rk_lda(cpu, value);
  rk_sta_at(cpu, rk_ea_dp(cpu, field));
}

// The words the two figure forms share, from +$02 to +$56.
void figure_start(CpuState *cpu, uint16_t kind) {
  set_dp(cpu, kResultsObjKind, kind);
  set_dp(cpu, kResultsObjAttribute, 0x0000);
  set_dp(cpu, kResultsObjDirection, 0x0000);
  set_dp(cpu, kResultsObjWord30, 0x0007);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjTeam));
}

// +$08, +$0C and +$12 (the last store reuses A), +$22, +$24.
void figure_place(CpuState *cpu) {
  set_dp(cpu, kResultsObjX, 0x0040);
  set_dp(cpu, kResultsObjY, 0x0068);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjY2));
  set_dp(cpu, kResultsObjWord22, 0x2000);
  rk_stz_at(cpu, rk_ea_dp(cpu, kResultsObjWord24));
}

// One decoration page: graphics, attribute $0400, x, y (twice).
void decoration(CpuState *cpu, uint16_t page, uint16_t graphics, uint16_t x, uint16_t y) {
  rk_lda(cpu, page);
  rk_tcd(cpu);
  set_dp(cpu, kResultsObjGraphics, graphics);
  set_dp(cpu, kResultsObjAttribute, 0x0400);
  set_dp(cpu, kResultsObjX, x);
  set_dp(cpu, kResultsObjY, y);
  rk_sta_at(cpu, rk_ea_dp(cpu, kResultsObjY2));
}

}  // namespace

// $8A:BC87: +$00, +$32 and +$5E of the pages $0500-$1100 cleared.
RECOMP_ROUTINE(bank_0A_BC87_M0X0) {
  RK_ENTER(0x0ABC87, 3);
  rk_lda(cpu, 0x0500);
  do {
    RK_BLOCK(0x0ABC8A, 2 + 3 * 4 + 2 + 2 + 3 + 3 + 2);
    rk_tcd(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kResultsObjGraphics));
    rk_stz_at(cpu, rk_ea_dp(cpu, kResultsObjAction));
    rk_stz_at(cpu, rk_ea_dp(cpu, kResultsObjKind));
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_cmp_m(cpu, cpu->a, 0x1200);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0ABC9B, 6);
  RK_RTS(0xBC9B);
}

// $8A:BC9C: the pages cleared; for difficulty grade 3 the decorations, and
// with points grade 3 as well the raised running figure; else the ball
// reset and the figure with a fixed frame. Ends with D = 0, A = 0.
RECOMP_ROUTINE(bank_0A_BC9C_M0X0) {
  RK_ENTER(0x0ABC9C, 6);
  RK_JSR_RET(0xBC9C, kCallee_8ABC87, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsDifficulty));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  bool running = false;
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0ABCA7, 6);
    RK_JSR_RET(0xBCA7, kCallee_8AC09E, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kResultsPoints));
    rk_cmp_m(cpu, cpu->a, 0x0003);
    running = cpu->flag_z;
    if (running) rk_branch_taken(cpu);
  }
  if (running) {
    RK_BLOCK(0x0ABCC1, 3 + 2 + 6);
    rk_lda(cpu, 0x0500);
    rk_tcd(cpu);
    RK_JSR_RET(0xBCC5, kCallee_8ACB54, 3 + 2 + 6);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    RK_RTS(0xBCCC);
  }
  RK_BLOCK(0x0ABCB2, 6);
  RK_JSR_RET(0xBCB2, kCallee_8AC08F, 3 + 2 + 6);
  rk_lda(cpu, 0x0500);
  rk_tcd(cpu);
  RK_JSR_RET(0xBCB9, kCallee_8AC143, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0xBCC0);
}

// $8A:C08F: D = 0 and the ball reset with Y = 0.
RECOMP_ROUTINE(bank_0A_C08F_M0X0) {
  RK_ENTER(0x0AC08F, 3 + 2 + 3 + 8);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_ldy(cpu, 0x0000);
  RK_JSL_RET(0xC096, kCallee_839C66, 6);
  RK_RTS(0xC09A);
}

// $8A:C09E: the two decoration objects on the pages $1200 and $1300 (their
// kind words stay as they are).
RECOMP_ROUTINE(bank_0A_C09E_M0X0) {
  RK_ENTER(0x0AC09E, 2 * (3 + 2 + 4 * (3 + 4) + 4) + 6);
  decoration(cpu, 0x1200, 0xE865, 0x00A0, 0x0008);
  decoration(cpu, 0x1300, 0xE7E5, 0x0068, 0x0029);
  RK_RTS(0xC0D2);
}

// $8A:C143 (D = $0500): the figure with a fixed sprite frame, camera speeds
// once the table.
RECOMP_ROUTINE(bank_0A_C143_M0X0) {
  RK_ENTER(0x0AC143, 12 * 7 + 3 + 3 + 8);
  figure_start(cpu, 0x0001);
  figure_place(cpu);
  set_dp(cpu, kResultsObjWord50, 0x0001);
  rk_lda(cpu, 0x0003);
  rk_ldy(cpu, 0xCEF8);
  RK_JSL_RET(0xC17A, kCallee_84E8A4, 6);
  RK_JSR_RET(0xC17E, kCallee_8AD234, 6);
  RK_RTS(0xC181);
}

// $8A:CB54 (D = $0500): the figure raised 12 pixels, the companion record,
// the running animation from step 2, camera speeds three times the table.
RECOMP_ROUTINE(bank_0A_CB54_M0X0) {
  RK_ENTER(0x0ACB54, 15 * 7 + 6);
  figure_start(cpu, 0x000C);
  set_dp(cpu, kResultsObjHeight, 0xFFF4);
  figure_place(cpu);
  set_dp(cpu, kResultsObjSpeed, 0x0000);
  set_dp(cpu, kResultsObjWord50, 0x0001);
  RK_JSR_RET(0xCB8F, kCallee_8ACBA0, 3 + 3 + 8);
  rk_ldx(cpu, 0x0002);
  rk_ldy(cpu, 0xE115);
  RK_JSL_RET(0xCB98, kCallee_84E8AC, 6);
  RK_JSR_RET(0xCB9C, kCallee_8AD26A, 6);
  RK_RTS(0xCB9F);
}

// $8A:CBA0 (D = $0500): the companion record at $1400 from the figure's
// direction, x and word +$04.
RECOMP_ROUTINE(bank_0A_CBA0_M0X0) {
  RK_ENTER(0x0ACBA0, 4 + 2 + 2 + 5 + 5 + 5 + 4 + 5 + 4 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kResultsObjDirection));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kCompanionGraphics));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanion));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompanion + 2));
  rk_lda_at(cpu, rk_ea_dp(cpu, kResultsObjX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanion + 8));
  rk_lda_at(cpu, rk_ea_dp(cpu, kResultsObjWord04));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanion + 4));
  rk_lda(cpu, 0x0068);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompanion + 0x0C));
  RK_RTS(0xCBBD);
}
