// The per-frame scene step of the match loops: the frame's step words
// cleared, the follow target placed by the cartridge's follow-target step,
// one vertical and one horizontal scroll step with the row and column they
// uncover, the running sums of the re-basing offsets, the position kept for
// the next frame, and the camera words with the view-side update.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/scene/scene_step.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

// $0B:80A1 (also the end of $0B:8051): the camera words, then the view-side
// update $A4:99F5; RTL.
#define SCENE_STEP_TAIL()                  \
  do {                                     \
    RK_JSL_RET(0x80A1, kCallee_8B80AA, 8); \
    RK_JSL_RET(0x80A5, kCallee_A499F5, 6); \
    RK_RTL(0x80A9);                        \
  } while (0)

namespace {

// One running sum: LDA sum; CLC; ADC offset; STA sum.
void add_to_sum(CpuState *cpu, uint16_t sum, uint16_t offset) {
  rk_lda_at(cpu, rk_ea_abs(cpu, sum));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, offset));
  rk_sta_at(cpu, rk_ea_abs(cpu, sum));
}

// $0B:80A1 body: both variants make the two long calls at the widths they
// hold.
uint32_t step_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B80A1, 8);
  SCENE_STEP_TAIL();
}

// $0B:80AA body: background 2 at the scroll position, background 1 sixteen
// pixels further on both axes. With 8-bit registers the interpreter goes
// on at the high byte of the first ADC #$0010.
uint32_t camera_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B80AA, 6 + 5 + 6 + 5 + 6 + 2 + 3 + 5 + 6 + 2 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
  if (cpu->flag_m) RK_HAND_OVER(0x8B80BF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  RK_RTL(0x80CE);
}

}  // namespace

// $0B:8051: the per-frame scene step (JSL from the match loops).
RECOMP_ROUTINE(CODE_8B8051_M0X0) {
  RK_ENTER(0x0B8051, 3 + 4 + 4 + 6 + 6 + 6 + 6 + 4 + 6 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRebaseY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRebaseX));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsFollowY)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsFollowX)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsStepX)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsStepY)));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsDpC0Copy)));
  RK_JSR_RET(0x8070, kCallee_8B81BA, 6);
  RK_JSR_RET(0x8073, kCallee_8B80CF, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpSceneSwitches));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B807D, 2 * (5 + 2 + 5 + 5));
    add_to_sum(cpu, kRebaseSumX, kRebaseX);
    add_to_sum(cpu, kRebaseSumY, kRebaseY);
  }
  RK_BLOCK(0x0B8091, 4 * 6);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsPrevScrollX)));
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollY)));
  rk_sta_at(cpu, rk_ea_long(ws_long(kWsPrevScrollY)));
  // Runs on into $0B:80A1, an entry of its own.
  RK_BLOCK(0x0B80A1, 8);
  SCENE_STEP_TAIL();
}

// $0B:8051 with 8-bit registers: LDA #$00, then the interpreter.
RECOMP_ROUTINE(CODE_8B8051_M1X1) {
  RK_ENTER(0x0B8051, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B8053);
}

// $0B:80A1: the camera words and the view-side update after a move of the
// scroll position made elsewhere.
RECOMP_ROUTINE(CODE_8B80A1_M0X0) { return step_tail(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B80A1_M1X1) { return step_tail(cpu, __func__); }

// $0B:80AA: the background scroll words from the scroll position.
RECOMP_ROUTINE(CODE_8B80AA_M0X0) { return camera_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B80AA_M1X1) { return camera_words(cpu, __func__); }

// $0B:80CF: the step dispatcher (data bank $7F): at most one vertical scroll
// step and its row, then at most one horizontal step and its column.
RECOMP_ROUTINE(bank_0B_80CF_M0X0) {
  RK_ENTER(0x0B80CF, 3 + 5 + 4 + 4 + 5 + 2);
  rk_phb(cpu);
  rk_push16(cpu, (uint16_t)(kStreamerBank << 8));  // PEA $7F00
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsFollowY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto y_not_negative;
  }
  RK_BLOCK(0x0B80DA, 3 + 6);
  rk_lda(cpu, 0xFFF8);  // up by exactly 8
  RK_JSR_RET(0x80DD, kCallee_8B82E9, 3);
  rk_branch_taken(cpu);
  goto row_above;

y_not_negative:
  RK_BLOCK(0x0B80E2, 2 + 3 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0078));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // at or past the top of the dead band
    goto down_test;
  }
  RK_BLOCK(0x0B80E8, 6);
  RK_JSR(0x80E8, kCallee_8B82E3);

row_above:
  RK_BLOCK(0x0B80EB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsVertAcc));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto down_test;
  }
  RK_BLOCK(0x0B80F0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0xFFF8);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // -8 to -1: no row yet
    goto down_test;
  }
  RK_BLOCK(0x0B80F5, 6);
  RK_JSR_RET(0x80F5, kCallee_8B8458, 3);
  rk_branch_taken(cpu);
  goto horizontal;

down_test:
  RK_BLOCK(0x0B80FA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsFollowY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto horizontal;
  }
  RK_BLOCK(0x0B80FF, 2 + 3 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0088));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // inside the dead band
    goto horizontal;
  }
  RK_BLOCK(0x0B8105, 6);
  RK_JSR_RET(0x8105, kCallee_8B82FD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsVertAcc));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto horizontal;
  }
  RK_BLOCK(0x0B810D, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0008);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto horizontal;
  }
  RK_BLOCK(0x0B8112, 6);
  RK_JSR(0x8112, kCallee_8B84A6);

horizontal:
  RK_BLOCK(0x0B8115, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsFollowX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto x_not_negative;
  }
  RK_BLOCK(0x0B811A, 3 + 6);
  rk_lda(cpu, 0xFFF8);  // left by exactly 8
  RK_JSR_RET(0x811D, kCallee_8B8339, 3);
  rk_branch_taken(cpu);
  goto column_left;

x_not_negative:
  RK_BLOCK(0x0B8122, 2 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kWsDeadLeft))));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // at or past the dead zone's left edge
    goto right_test;
  }
  RK_BLOCK(0x0B8128, 6);
  RK_JSR(0x8128, kCallee_8B8333);

column_left:
  RK_BLOCK(0x0B812B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsHorizAcc));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto right_test;
  }
  RK_BLOCK(0x0B8130, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0xFFF8);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto right_test;
  }
  RK_BLOCK(0x0B8135, 6);
  RK_JSR_RET(0x8135, kCallee_8B84F4, 3);
  rk_branch_taken(cpu);
  goto done;

right_test:
  RK_BLOCK(0x0B813A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsFollowX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0B813F, 2 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kWsDeadRight))));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0B8145, 6);
  RK_JSR_RET(0x8145, kCallee_8B8333, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWsHorizAcc));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0B814D, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0008);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0B8152, 6);
  RK_JSR(0x8152, kCallee_8B853F);

done:
  RK_BLOCK(0x0B8155, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x8156);
}

// $0B:81BA: the follow-target step. Its body is cartridge code that a
// stadium profile patches (the word at $0B:82B1), so it runs whole in the
// interpreter, from the image the bus presents, inside this frame.
RECOMP_ROUTINE(bank_0B_81BA_M0X0) {
  static RecompAuditRef rk_audit_;
  RkFrame rk_f_;
  uint32_t rk_code_ = 0;
  if (rk_prologue(cpu, &rk_f_, __func__, 0x0B81BA, &rk_code_, &rk_audit_)) return rk_code_;
  rk_leave(&rk_f_);
  return bridge_scoped(cpu, (uint32_t)cpu->pb << 16 | 0x81BA, 0x81BA, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2);
}
