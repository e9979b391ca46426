// The results mode, run once per frame by the game-mode dispatcher: the
// handler $8A:B989 and its sub-state dispatch $8A:B998, then the fade-in,
// show and fade-out steps and the four fixed texts of the screen.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

// $8A:B989: D = 0, no sprite uploads queued yet, the step of the sub-state,
// and D = 0, A = 0 again for the dispatcher.
uint32_t mode_handler(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AB989, 3 + 2 + 5 + 6);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8AB98B);  // LDA #$00: the operand's high byte is an opcode
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  RK_JSR_RET(0xB990, kCallee_8AB998, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xB997);
}

}  // namespace

// $8A:B989: the results mode handler.
RECOMP_ROUTINE(CODE_8AB989_M0X0) { return mode_handler(cpu, __func__); }
RECOMP_ROUTINE(CODE_8AB989_M1X1) { return mode_handler(cpu, __func__); }

// $8A:B998: the step of the sub-state $19A0 through the jump table $8A:B9A8;
// the step runs on this frame and its RTS returns to the handler.
RECOMP_ROUTINE(bank_0A_B998_M0X0) {
  RK_ENTER(0x0AB998, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsSubState));
  rk_table_entry(cpu, 0x8A0000 | kResultsStepTable, 0x00);
  static const RkTarget kSteps[] = {kCallee_8AB9B0, kCallee_8ABC1B, kCallee_8ABC31, kCallee_8ABC75};
  const uint16_t target = rk_ptr16_bank0(cpu, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0AB9A5, kSteps, 4);
}

// $8A:BC1B (sub-state 1): the fixed texts drawn with the display off, the
// display on again and the brightness fade-in started.
RECOMP_ROUTINE(bank_0A_BC1B_M0X0) {
  RK_ENTER(0x0ABC1B, 8);
  RK_JSL_RET(0xBC1B, kCallee_8082E0, 6);
  RK_JSR_RET(0xBC1F, kCallee_8ABD7A, 6);
  RK_JSR_RET(0xBC22, kCallee_8ABDAF, 8);
  RK_JSL_RET(0xBC25, kCallee_8082F2, 8);
  RK_JSL_RET(0xBC29, kCallee_80A2A3, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kResultsSubState));
  RK_RTS(0xBC30);
}

namespace {

// $8A:BC55: the Mode 7 matrix step, the camera step and the line-table
// step, shared by the show and fade-out steps.
#define RESULTS_SHOW_TAIL()                \
  do {                                     \
    RK_BLOCK(0x0ABC55, 8);                 \
    RK_JSL_RET(0xBC55, kCallee_A4B4E1, 6); \
    RK_JSR_RET(0xBC59, kCallee_8AD1E4, 6); \
    RK_JSR_RET(0xBC5C, kCallee_8AD2EE, 6); \
    RK_RTS(0xBC5F);                        \
  } while (0)

}  // namespace

// $8A:BC31 (sub-state 2): counts the frames; from frame $083E on, a newly
// pressed Start starts the fade-out; else the window screen's frame, the
// timed spawns of difficulty grade 3 and the tail.
RECOMP_ROUTINE(bank_0A_BC31_M0X0) {
  RK_ENTER(0x0ABC31, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsFrames));
  rk_inc_a(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0ABC37, 5 + 3 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kResultsFrames));
    rk_cmp_m(cpu, cpu->a, kResultsStartGate);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto frame;
    }
  }
  RK_BLOCK(0x0ABC3F, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_bit_imm(cpu, kPadStart);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ABC60, 8);
    RK_JSL_RET(0xBC60, kCallee_80A294, 3 + 8);
    rk_lda(cpu, 0x00EB);
    RK_JSL_RET(0xBC67, kCallee_80BF05, 3 + 5 + 8 + 6);
    rk_lda(cpu, kResultsFadeFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kResultsFadeOut));
    rk_inc_at(cpu, rk_ea_abs(cpu, kResultsSubState));
    RK_RTS(0xBC74);
  }
frame:
  RK_BLOCK(0x0ABC47, 6);
  RK_JSR_RET(0xBC47, kCallee_8ABCCD, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsDifficulty));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_z) {
    RK_BLOCK(0x0ABC52, 6);
    RK_JSR(0xBC52, kCallee_8ABFD7);
  } else {
    rk_branch_taken(cpu);
  }
  RESULTS_SHOW_TAIL();
}

// $8A:BC75 (sub-state 3): the fade-out countdown; at 0 the top-level state
// 0, else the window screen's frame and the show step's tail.
RECOMP_ROUTINE(bank_0A_BC75_M0X0) {
  RK_ENTER(0x0ABC75, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kResultsFadeOut));
  if (cpu->flag_z) {
    RK_BLOCK(0x0ABC7A, 3 + 8);
    rk_lda(cpu, 0x0000);
    RK_JSL_RET(0xBC7D, kCallee_8085CE, 6);
    RK_RTS(0xBC81);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0ABC82, 6);
  RK_JSR_RET(0xBC82, kCallee_8ABCCD, 3);
  rk_branch_taken(cpu);  // BRA $BC55
  RESULTS_SHOW_TAIL();
}

namespace {

// One fixed text: Y = the text in bank $87, X = its first cell, A = rows
// and characters, then the glyph text drawing.
#define RESULTS_TEXT(site, text, cell, size, cycles) \
  do {                                               \
    rk_ldy(cpu, (text));                             \
    rk_ldx(cpu, (cell));                             \
    rk_lda(cpu, (size));                             \
    RK_JSL_RET((site), kCallee_858BB4, (cycles));    \
  } while (0)

}  // namespace

// $8A:BD7A: the four fixed texts of the results screen on the right-hand
// screen of the BG3 map.
RECOMP_ROUTINE(bank_0A_BD7A_M0X0) {
  RK_ENTER(0x0ABD7A, 3 + 3 + 3 + 8);
  RESULTS_TEXT(0xBD83, 0xF928, 0x0627, 0x010F, 3 + 3 + 3 + 8);
  RESULTS_TEXT(0xBD90, 0xF938, 0x068A, 0x0102, 3 + 3 + 3 + 8);
  RESULTS_TEXT(0xBD9D, 0xF93A, 0x0692, 0x0104, 3 + 3 + 3 + 8);
  RESULTS_TEXT(0xBDAA, 0xF93E, 0x0632, 0x0107, 6);
  RK_RTS(0xBDAE);
}

// $8A:BDAF: returns at once.
RECOMP_ROUTINE(bank_0A_BDAF_M0X0) {
  RK_ENTER(0x0ABDAF, 6);
  RK_RTS(0xBDAF);
}
