// The match resume after the action replay: the state machine $A4:A52B
// that a game mode's handler runs once per frame, choosing one of six
// steps by the submode through the ROM table $A4:A53B (the streamer at the
// saved camera, its fill, the panels, the match objects with the saved
// ball, the pause menu again and four settling frames before game mode
// $1D), and the save $A4:A60F of the camera, ball and streamer words into
// the resume record before the replay.
#include "recomp/ball_line_and_screens/ball_line_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

// The tail $A4:A5C6 of the match restore, which the pause-menu step
// branches to: the next state, and back to the mode dispatcher.
#define RESUME_ADVANCE_RTL()                             \
  do {                                                   \
    RK_BLOCK(0x24A5C6, 8 + 6);                           \
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));            \
    RK_RTL(0xA5C9);                                      \
  } while (0)

namespace {

// LDA long; STA long: one word (or byte) of the resume record copied.
void copy_long(CpuState *cpu, uint32_t from, uint32_t to) {
  rk_lda_at(cpu, rk_ea_long(from));
  rk_sta_at(cpu, rk_ea_long(to));
}
// LDA long; STA abs.
void copy_to_abs(CpuState *cpu, uint32_t from, uint16_t to) {
  rk_lda_at(cpu, rk_ea_long(from));
  rk_sta_at(cpu, rk_ea_abs(cpu, to));
}
// LDA abs; STA long.
void copy_from_abs(CpuState *cpu, uint16_t from, uint32_t to) {
  rk_lda_at(cpu, rk_ea_abs(cpu, from));
  rk_sta_at(cpu, rk_ea_long(to));
}

// $A4:A52B body: the step of the submode $0072, by its word of the table
// $A4:A53B read at each dispatch and stored at direct-page $00. With 8-bit
// registers one byte of the entry is stored and the jump takes the byte
// already at $00:0001 as its high byte.
uint32_t resume(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A52B, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, 0xA40000u | kResumeSteps, 0x00);
  static const RkTarget kSteps[] = {kCallee_A4A547, kCallee_A4A561, kCallee_A4A56F,
                                    kCallee_A4A583, kCallee_A4A5CA, kCallee_A4A5DA};
  const uint16_t step = rk_rd16(cpu, rk_ea_long(0x000000));
  RK_JMP_INDIRECT(0xA40000u | step, 0x24A538, kSteps, 6);
}

// $A4:A547 body: the streamer position from the saved camera, then the
// view-origin step state.
uint32_t streamer_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A547, 6 + 2 + 6 + 2 + 8);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kResumeCameraX));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kResumeCameraY));
  rk_tay(cpu);
  RK_JSL_RET(0xA551, kCallee_8B8BA0, 8);
  RK_JSL_RET(0xA555, kCallee_A499C7, 8);
  RK_JSL_RET(0xA559, kCallee_A499F5, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA560);
}

// $A4:A561 body: one frame of the streamer fill; once it reports the end,
// the option resource and the next state.
uint32_t streamer_fill(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A561, 8);
  RK_JSL_RET(0xA561, kCallee_8B8BCD, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x24A567, 8);
    RK_JSL_RET(0xA567, kCallee_A48FD9, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A56E, 6);
  RK_RTL(0xA56E);
}

// $A4:A56F body: both teams' panels, the clock and the score digits.
uint32_t panels(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A56F, 8);
  RK_JSL_RET(0xA56F, kCallee_80CA7B, 8);
  RK_JSL_RET(0xA573, kCallee_80CC59, 8);
  RK_JSL_RET(0xA577, kCallee_A49243, 8);
  RK_JSL_RET(0xA57B, kCallee_A48F1F, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA582);
}

// $A4:A583 body: the match display, the state blocks, the score panel,
// the teams' marks, the match objects and the camera object, then the
// saved ball words and streamer words over what those put there.
uint32_t restore(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A583, 8);
  RK_JSL_RET(0xA583, kCallee_A49038, 8);
  RK_JSL_RET(0xA587, kCallee_83A97E, 8);
  RK_JSL_RET(0xA58B, kCallee_A48E8C, 6);
  RK_JSR_RET(0xA58F, kCallee_A4A766, 8);
  RK_JSL_RET(0xA592, kCallee_98F4ED, 8);
  RK_JSL_RET(0xA596, kCallee_8BAFBC, 4 * (6 + 5) + 2 * (6 + 6));
  copy_to_abs(cpu, 0x7E0000u | kResumeBallX, kBallWholeX);
  copy_to_abs(cpu, 0x7E0000u | kResumeBallY, kBallWholeY);
  copy_to_abs(cpu, 0x7E0000u | kResumeBallHeight, kBallWholeHeight);
  copy_to_abs(cpu, 0x7E0000u | kResumeBallFrame, kBallFrameWord);
  copy_long(cpu, 0x7E0000u | kResumeStreamVert, 0x7F0000u | kWsVertAcc);
  copy_long(cpu, 0x7E0000u | kResumeStreamHoriz, 0x7F0000u | kWsHorizAcc);
  RESUME_ADVANCE_RTL();
}

// $A4:A5CA body: the pause menu drawn again, one view-origin step, four
// frames to settle. With 8-bit registers LDA #$04 ends at $A4:A5D4, where
// the interpreter goes on.
uint32_t menu_again(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x24A5CA, 8);
  RK_JSL_RET(0xA5CA, kCallee_A4A696, 8);
  RK_JSL_RET_WIDTHS(0xA5CE, kCallee_A499F5, m, x, 3 + 5 + 3);
  rk_lda(cpu, kResumeSettleFrames);
  if (cpu->flag_m) RK_HAND_OVER(0xA4A5D4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  rk_branch_taken(cpu);
  RESUME_ADVANCE_RTL();
}

// $A4:A5DA body: the panel and object updates while the count runs; then
// the match state's tile row, the camera from the saved position, the
// view-origin steps and game mode $1D. With 8-bit registers LDA #$1D ends
// at $A4:A60A, where the interpreter goes on.
uint32_t settle(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x24A5DA, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  if (!cpu->flag_n) {
    RK_BLOCK(0x24A5DF, 8);
    RK_JSL_RET(0xA5DF, kCallee_80CAF6, 8);
    RK_JSL_RET(0xA5E3, kCallee_83D50D, 6);
    RK_RTL(0xA5E7);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A5E8, 8);
  RK_JSL_RET(0xA5E8, kCallee_A493A3, 4 * 6 + 8);
  copy_long(cpu, 0x7E0000u | kResumeCameraX, 0x7F0000u | kWsScrollX);
  copy_long(cpu, 0x7E0000u | kResumeCameraY, 0x7F0000u | kWsScrollY);
  RK_JSL_RET(0xA5FC, kCallee_8B80AA, 8);
  RK_JSL_RET(0xA600, kCallee_A499C7, 8);
  RK_JSL_RET_WIDTHS(0xA604, kCallee_A499F5, m, x, 3 + 4);
  rk_lda(cpu, kResumeNextMode);
  if (cpu->flag_m) RK_HAND_OVER(0xA4A60A);
  RK_JML_CALLEE(0x80, kCallee_80B2F8, 0x80B2F8);
}

// $A4:A60F body: the camera, the ball's integer position, height and frame
// word and the two streamer words into the resume record, at the widths
// now (8-bit: the low bytes).
uint32_t save(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A60F, 6 * (5 + 6) + 2 * (6 + 6) + 6);
  copy_from_abs(cpu, kBg2H, 0x7E0000u | kResumeCameraX);
  copy_from_abs(cpu, kBg2V, 0x7E0000u | kResumeCameraY);
  copy_from_abs(cpu, kBallWholeX, 0x7E0000u | kResumeBallX);
  copy_from_abs(cpu, kBallWholeY, 0x7E0000u | kResumeBallY);
  copy_from_abs(cpu, kBallWholeHeight, 0x7E0000u | kResumeBallHeight);
  copy_from_abs(cpu, kBallFrameWord, 0x7E0000u | kResumeBallFrame);
  copy_long(cpu, 0x7F0000u | kWsVertAcc, 0x7E0000u | kResumeStreamVert);
  copy_long(cpu, 0x7F0000u | kWsHorizAcc, 0x7E0000u | kResumeStreamHoriz);
  RK_RTL(0xA649);
}

}  // namespace

// $A4:A52B: the resume state machine, one step per frame.
RECOMP_ROUTINE(bank_24_A52B_M0X0) { return resume(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A52B_M1X1) { return resume(cpu, __func__); }

// $A4:A547: state 0, the streamer started at the saved camera.
RECOMP_ROUTINE(bank_24_A547_M0X0) { return streamer_start(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A547_M1X1) { return streamer_start(cpu, __func__); }

// $A4:A561: state 1, the streamer fill.
RECOMP_ROUTINE(bank_24_A561_M0X0) { return streamer_fill(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A561_M1X1) { return streamer_fill(cpu, __func__); }

// $A4:A56F: state 2, panels, clock and score.
RECOMP_ROUTINE(bank_24_A56F_M0X0) { return panels(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A56F_M1X1) { return panels(cpu, __func__); }

// $A4:A583: state 3, the match restored with the saved ball.
RECOMP_ROUTINE(bank_24_A583_M0X0) { return restore(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A583_M1X1) { return restore(cpu, __func__); }

// $A4:A5CA: state 4, the pause menu again.
RECOMP_ROUTINE(bank_24_A5CA_M0X0) { return menu_again(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A5CA_M1X1) { return menu_again(cpu, __func__); }

// $A4:A5DA: state 5, four settling frames, then game mode $1D.
RECOMP_ROUTINE(bank_24_A5DA_M0X0) { return settle(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A5DA_M1X1) { return settle(cpu, __func__); }

// $A4:A60F: the match saved into the resume record before the replay.
RECOMP_ROUTINE(CODE_A4A60F_M0X0) { return save(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A60F_M1X1) { return save(cpu, __func__); }
