// The series screens: two submode dispatchers and their steps (set-up with
// the ranking, one page row per frame, a pause, a redraw, the row step that
// steps the submode back), the per-frame routine and the number-printing
// entries they share with the competition screens.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kTitleText = 0xD962;        // bank $87
constexpr uint16_t kTitleTextKind40 = 0xD966;  // with bit 6 of the campaign kind
constexpr uint16_t kSeriesScript = 0xB6B5;     // bank $87
constexpr uint16_t kProgressAt = 0x0408;       // tilemap position of the progress
constexpr uint16_t kNumberStyle = 0xD983;
constexpr uint16_t kPageBytes = 0xF0C7;        // data bank, by 2 x page

// A dispatcher body: the submode byte picks the low byte of its table's
// word, stored over the low byte of the jump pointer $0000; the jump goes
// through that word within the program bank. Known steps run natively.
uint32_t screen_dispatch(CpuState *cpu, const char *name, uint32_t entry, uint32_t table, uint32_t jump_site,
                         const RkTarget *steps, int count) {
  RK_ENTER_AS(name, entry, 4 + 3 + 2 + 2 + 5 + 4 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, table, kSeriesDpJump);
  const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, jump_site, steps, count);
}

// The set-up step's tail from $0B:9D04 (the redraw joins it): the side
// team bytes, the page with its first row, submode + 1, RTL.
#define SETUP_TAIL()                                       \
  do {                                                     \
    RK_JSR_RET(0x9D04, kCallee_8B9EC8, 6);                 \
    RK_JSR_RET(0x9D07, kCallee_8B9DB7, 8 + 6);             \
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));              \
    RK_RTL(0x9D0D);                                        \
  } while (0)

// $0B:9CCA body: rank the teams, draw the screen (boxes, progress, title,
// the script unless the series is over) and start the first page. The
// ranking sort returns with 16-bit registers, and from there the step is
// 16-bit code: with other widths after a call whose next bytes read
// otherwise the interpreter goes on at its return point.
uint32_t setup_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9CCA, 6);
  RK_JSR_RET_WIDTHS(0x9CCA, kCallee_8B9F19, 0, 0, 6);
  RK_JSR_RET(0x9CCD, kCallee_8B9F83, 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSeriesPage));
  RK_JSL_RET(0x9CD3, kCallee_A4D36C, 6);
  RK_JSR_RET(0x9CD7, kCallee_8BA040, 6);
  RK_JSR_RET_WIDTHS(0x9CDA, kCallee_8B9DA9, 0, 0, 3 + 5 + 3 + 2);
  rk_ldy(cpu, kTitleText);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x0040);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B9CE8, 3);
    rk_ldy(cpu, kTitleTextKind40);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9CEB, 3 + 3 + 8);
  rk_ldx(cpu, 0x004A);
  rk_lda(cpu, 0x0202);
  RK_JSL_RET_WIDTHS(0x9CF1, kCallee_858DA4, 0, 0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_cmp_m(cpu, cpu->a, 0x0023);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B9CFD, 3 + 8);
    rk_lda(cpu, kSeriesScript);
    RK_JSL_RET(0x9D00, kCallee_859FD6, 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B9D04, 6);
  }
  SETUP_TAIL();
}

// $0B:9D0E (`back` false) / $0B:9D54 body: the per-frame routine, then the
// next row of the page. Rows remain: RTL. The sixth done: the row step
// loads 8 and the cartridge goes on at $0B:9D18; the row step with step
// back first redoes the side team bytes and steps the submode back, and the
// cartridge goes on at $0B:9D64. LDA #$08 reads otherwise with a 16-bit
// accumulator, so other widths there continue in the interpreter.
uint32_t row_step(CpuState *cpu, const char *name, bool back) {
  const uint16_t at = back ? 0x9D54 : 0x9D0E;
  RK_ENTER_AS(name, 0x0B0000 | at, 6);
  RK_JSR_RET(at, kCallee_8B9D8B, 6);
  RK_JSR_RET((uint16_t)(at + 3), kCallee_8B9E34, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(back ? 0x0B9D42 : 0x0B9D0D, 6);
    RK_RTL(back ? 0x9D42 : 0x9D0D);
  }
  if (back) {
    RK_BLOCK(0x0B9D5C, 6);
    RK_JSR_RET_WIDTHS(0x9D5C, kCallee_8B9EC8, 1, 1, 6 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSubmode));
    rk_lda(cpu, 0x08);
    RK_HAND_OVER(0x8B9D64);
  }
  RK_WIDTH_GUARD(1, 1, 0x8B9D16);
  RK_BLOCK(0x0B9D16, 2);
  rk_lda(cpu, 0x08);
  RK_HAND_OVER(0x8B9D18);
}

// $0B:9D1C body: count the pause down; step on once it turns negative.
uint32_t pause_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9D1C, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  if (cpu->flag_n) {
    RK_BLOCK(0x0B9D21, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9D24, 6);
  RK_RTL(0x9D24);
}

// $0B:9D25 body (8-bit): its branch lands on the set-up step's skip offset,
// where the bytes read ORA [$A9], LDA $B6,X and the script call, then the
// set-up step's tail.
uint32_t redraw_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9D25, 4 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_bit_imm(cpu, 0x80);
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B9CFC, 6 + 4 + 8);
  rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xA9));
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0xB6));
  RK_JSL_RET(0x9D00, kCallee_859FD6, 6);
  SETUP_TAIL();
}

// $0B:9D8B body (8-bit): the page's byte from the table into $0E00, A := $80;
// the cartridge goes on at $0B:9D98.
uint32_t frame_routine(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9D8B, 4 + 2 + 2 + 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPage));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageBytes));
  // The first byte of team 2's page holds the series screen's byte for its
  // current page.
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Page));
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0x8B9D98);
}

// $0B:9DA9 / $0B:9DAF / $0B:9DB2 body (`entry`): Y := the progress's
// position, X := the progress; A := the number style; print X at Y. With
// an 8-bit accumulator the bytes read LDY #$08, TSB $AE, EOR ($16) and,
// from $0B:9DAF, LDA #$83, CMP $9522,Y, STY $85,X.
uint32_t print_number(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x0B0000 | entry, entry == 0x9DB2 ? 8 : cpu->flag_m ? 2 + 4 + 5 : 3 + 5 + 3);
  if (cpu->flag_m) {
    if (entry == 0x9DA9) {
      rk_ldy(cpu, 0x08);
      rk_tsb_at(cpu, rk_ea_dp(cpu, 0xAE));
      rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpind(cpu, 0x16))));
      RK_BLOCK(0x0B9DAF, 2 + 4 + 5 + 6);  // runs on into the next entry
    }
    rk_lda(cpu, 0x83);
    rk_cmp_at(cpu, rk_ea_absy(cpu, 0x9522));
    rk_sty_at(cpu, rk_ea_dpx(cpu, 0x85));
    RK_RTS(0x9DB6);
  }
  if (entry == 0x9DA9) {
    rk_ldy(cpu, kProgressAt);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
    RK_BLOCK(0x0B9DAF, 3 + 8);  // runs on into the next entry
  }
  if (entry != 0x9DB2) {
    rk_lda(cpu, kNumberStyle);
    RK_BLOCK(0x0B9DB2, 8);  // and into the call's
  }
  RK_JSL_RET(0x9DB2, kCallee_859495, 6);
  RK_RTS(0x9DB6);
}

const RkTarget kFirstScreenSteps[] = {kCallee_8B9CCA, kCallee_8B9D0E};
const RkTarget kSecondScreenSteps[] = {kCallee_8B9D1C, kCallee_8B9D25, kCallee_8B9D54};

}  // namespace

// $0B:9CA0: the first series screen's submode dispatcher.
RECOMP_ROUTINE(CODE_8B9CA0_M1X1) {
  return screen_dispatch(cpu, __func__, 0x0B9CA0, 0x8B9CB0, 0x0B9CAD, kFirstScreenSteps, 2);
}
// $0B:9CB4: the second series screen's submode dispatcher.
RECOMP_ROUTINE(CODE_8B9CB4_M1X1) {
  return screen_dispatch(cpu, __func__, 0x0B9CB4, 0x8B9CC4, 0x0B9CC1, kSecondScreenSteps, 3);
}
// $0B:9CCA: rank the teams, draw the table screen and start its first page.
RECOMP_ROUTINE(bank_0B_9CCA_M1X1) { return setup_step(cpu, __func__); }
// $0B:9D0E: one more row of the page per frame.
RECOMP_ROUTINE(bank_0B_9D0E_M1X1) { return row_step(cpu, __func__, false); }
// $0B:9D1C: wait while the pause counter runs down.
RECOMP_ROUTINE(bank_0B_9D1C_M1X1) { return pause_step(cpu, __func__); }
// $0B:9D25: restart the screen script and the page.
RECOMP_ROUTINE(bank_0B_9D25_M1X1) { return redraw_step(cpu, __func__); }
// $0B:9D54: one more row per frame; after the sixth the submode steps back.
RECOMP_ROUTINE(bank_0B_9D54_M1X1) { return row_step(cpu, __func__, true); }
// $0B:9D8B: the page's per-frame byte.
RECOMP_ROUTINE(bank_0B_9D8B_M1X1) { return frame_routine(cpu, __func__); }
// $0B:9DA9: print the campaign progress.
RECOMP_ROUTINE(bank_0B_9DA9_M0X0) { return print_number(cpu, __func__, 0x9DA9); }
RECOMP_ROUTINE(bank_0B_9DA9_M1X1) { return print_number(cpu, __func__, 0x9DA9); }
// $0B:9DAF: print X at the position in Y.
RECOMP_ROUTINE(bank_0B_9DAF_M1X0) { return print_number(cpu, __func__, 0x9DAF); }
RECOMP_ROUTINE(bank_0B_9DAF_M1X1) { return print_number(cpu, __func__, 0x9DAF); }
// $0B:9DB2: print X at Y with the style in A.
RECOMP_ROUTINE(bank_0B_9DB2_M0X0) { return print_number(cpu, __func__, 0x9DB2); }
