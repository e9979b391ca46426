// The window effects' operations: advance, open (grow the four extents to
// their targets by the record's step, then advance), hold, and the two
// closes (move each extent by its close mode; when all four are at their
// ends, stop the effect or only clear the record). Every frame of an open
// or a close rebuilds the record's table.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

namespace {

// $00:C672: op + 1 as a word.
uint32_t advance(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C672, 3 + 8 + 6);
  rk_rep(cpu, 0x20);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kEffectOp));
  RK_RTS(0xC676);
}

// $00:C677: right, left, down, up grown, the table rebuilt; all four at
// their targets runs on into the advance.
uint32_t op_open(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C677, 3 + 3);
  rk_sep(cpu, 0x20);
  rk_ldy(cpu, 0x0004);
  // With 8-bit index registers LDY #$0004 is LDY #$04 and a BRK.
  if (cpu->flag_x) RK_HAND_OVER(0x80C67B);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectRight));
  RK_JSR_RET(0xC67E, kCallee_80C6A1, 4 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectRight));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectLeft));
  RK_JSR_RET(0xC685, kCallee_80C6A1, 4 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectLeft));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectDown));
  RK_JSR_RET(0xC68C, kCallee_80C6AE, 4 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectDown));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  RK_JSR_RET(0xC693, kCallee_80C6AE, 4 + 3);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  rk_rep(cpu, 0x20);
  RK_JSR_RET(0xC69A, kCallee_80C748, 2 + 2);
  rk_tya(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_80C672, 0x80C672);
  }
  RK_BLOCK(0x00C6A0, 6);
  RK_RTS(0xC6A0);
}

// $00:C6A1 / $00:C6AE: A + step; a sum with bit 7 clear at or above the
// target (`target`, a record field) returns the target with Y - 1.
uint32_t grow(CpuState *cpu, const char *name, uint32_t entry, uint8_t target) {
  RK_ENTER_AS(name, entry, 2 + 4 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectStep))));
  if (!cpu->flag_n) {
    RK_BLOCK(entry + 5, 4 + 2);
    rk_cmp_at(cpu, rk_ea_dpx(cpu, target));
    if (cpu->flag_c) {
      RK_BLOCK(entry + 9, 2 + 4);
      rk_dey(cpu);
      rk_lda_at(cpu, rk_ea_dpx(cpu, target));
      RK_BLOCK(entry + 12, 6);
      RK_RTS((uint16_t)(entry + 12));
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(entry + 12, 6);
  RK_RTS((uint16_t)(entry + 12));
}

// $00:C6BB: pending := 0 at the accumulator's width.
uint32_t hold(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C6BB, 6 + 6);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kEffectPending));
  RK_RTS(0xC6BD);
}

// $00:C6BE / $00:C6C4: the close step; all four extents at their ends runs
// on into `end` (at `end_pc`).
uint32_t op_close(CpuState *cpu, const char *name, uint32_t entry, const RkCallee &end, uint32_t end_pc) {
  RK_ENTER_AS(name, entry, 6);
  RK_JSR_RET((uint16_t)entry, kCallee_80C6CA, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(end, end_pc);
  }
  RK_BLOCK(entry + 5, 6);
  RK_RTS((uint16_t)(entry + 5));
}

// $00:C6CA: each extent moved by its close mode (right, left with the
// horizontal target; down, up with the vertical), the table rebuilt; A = Y,
// zero when all four are at their ends.
uint32_t close_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C6CA, 3 + 3);
  rk_sep(cpu, 0x20);
  rk_ldy(cpu, 0x0004);
  // With 8-bit index registers LDY #$0004 is LDY #$04 and a BRK.
  if (cpu->flag_x) RK_HAND_OVER(0x80C6CE);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectCloseModes));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectHTarget));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpTarget));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectRight));
  RK_JSR_RET(0xC6D9, kCallee_80C713, 4 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectRight));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectLeft));
  RK_JSR_RET(0xC6E0, kCallee_80C713, 4 + 4 + 3 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectLeft));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectVTarget));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpTarget));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectDown));
  RK_JSR_RET(0xC6EB, kCallee_80C713, 4 + 4);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectDown));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  RK_JSR_RET(0xC6F2, kCallee_80C713, 4 + 3);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  rk_rep(cpu, 0x20);
  RK_JSR_RET(0xC6F9, kCallee_80C748, 2 + 6);
  rk_tya(cpu);
  RK_RTS(0xC6FD);
}

}  // namespace

// Operation 0: advance to the next operation.
// $80:C672.
RECOMP_ROUTINE(bank_00_C672_M0X0) { return advance(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C672_M1X1) { return advance(cpu, __func__); }

// Operation 1: open the rectangle towards its targets, then advance.
// $80:C677.
RECOMP_ROUTINE(bank_00_C677_M0X0) { return op_open(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C677_M1X1) { return op_open(cpu, __func__); }

// Grows a horizontal extent towards the horizontal target.
// $80:C6A1 with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C6A1_M1X0) { return grow(cpu, __func__, 0x00C6A1, kEffectHTarget); }
// Grows a vertical extent towards the vertical target.
// $80:C6AE with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C6AE_M1X0) { return grow(cpu, __func__, 0x00C6AE, kEffectVTarget); }

// Operation 2: hold the rectangle; pending cleared.
// $80:C6BB.
RECOMP_ROUTINE(bank_00_C6BB_M0X0) { return hold(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C6BB_M1X1) { return hold(cpu, __func__); }

// Operation 3: close, then stop the effect and release its slot.
// $80:C6BE.
RECOMP_ROUTINE(bank_00_C6BE_M0X0) { return op_close(cpu, __func__, 0x00C6BE, kCallee_80C6FE, 0x80C6FE); }
RECOMP_ROUTINE(bank_00_C6BE_M1X1) { return op_close(cpu, __func__, 0x00C6BE, kCallee_80C6FE, 0x80C6FE); }

// Operation 4: close, then clear the record (the slot stays on).
// $80:C6C4.
RECOMP_ROUTINE(bank_00_C6C4_M0X0) { return op_close(cpu, __func__, 0x00C6C4, kCallee_80C70E, 0x80C70E); }
RECOMP_ROUTINE(bank_00_C6C4_M1X1) { return op_close(cpu, __func__, 0x00C6C4, kCallee_80C70E, 0x80C70E); }

// One frame of a close: the four extents moved, the table rebuilt.
// $80:C6CA.
RECOMP_ROUTINE(bank_00_C6CA_M0X0) { return close_step(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C6CA_M1X1) { return close_step(cpu, __func__); }

// Moves one extent (A) by the next close mode from $0008: 0 jumps to the
// end value, 1 shrinks to 0, 2 and 3 shrink through 0 to minus the end
// value; Y - 1 when it is at its end.
// $80:C713 with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C713_M1X0) {
  RK_ENTER(0x00C713, 3 + 3 + 5 + 5 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpDiff));
  rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_and_imm(cpu, 0x03);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C739, 3 + 2 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpTarget));
    rk_dey(cpu);
    RK_RTS(0xC73C);
  }
  RK_BLOCK(0x00C71F, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x01);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C73D, 3 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpDiff));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectStep))));
    if (!cpu->flag_c) {
      RK_BLOCK(0x00C744, 2 + 2);
      rk_lda(cpu, 0x00);
      rk_dey(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00C747, 6);
    RK_RTS(0xC747);
  }
  RK_BLOCK(0x00C723, 2 + 2 + 3 + 3 + 3 + 2 + 4 + 2);
  rk_lda(cpu, 0x00);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kEffectDpTarget))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpFloor));
  rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpDiff));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectStep))));
  if (cpu->flag_n) {
    RK_BLOCK(0x00C731, 3 + 2);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kEffectDpFloor));
    if (!cpu->flag_c) {
      RK_BLOCK(0x00C735, 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpFloor));
      rk_dey(cpu);
      RK_BLOCK(0x00C738, 6);
      RK_RTS(0xC738);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00C738, 6);
  RK_RTS(0xC738);
}
