// The window effects' per-frame step and stops: each frame the step runs
// the current operation of the first record, then of the second, through
// the cartridge's operation table; a record without an effect or with a
// static table is skipped. A stop clears the record and, when it held an
// effect, switches its HDMA slot off.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

namespace {

// $00:C65A-$00:C664: the operation of index A through the table $80:C667,
// X kept, and the jump through $0000 (the operation returns to the
// dispatcher's caller).
#define OP_JUMP()                                                                                                  \
  RK_BLOCK(0x00C65A, 3 + 2 + 2 + 6 + 5 + 4 + 5);                                                                   \
  rk_phx(cpu);                                                                                                     \
  rk_asl_a(cpu);                                                                                                   \
  rk_tax(cpu);                                                                                                     \
  rk_lda_at(cpu, rk_ea_longx(cpu, kEffectOpTable));                                                                \
  rk_plx(cpu);                                                                                                     \
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpVector));                                                                  \
  static const RkTarget kOps[] = {kCallee_80C672, kCallee_80C677, kCallee_80C6BB, kCallee_80C6BE, kCallee_80C6C4}; \
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | rk_rd16(cpu, rk_ea_bank0(kEffectDpVector)), 0x00C664, kOps, 5)

// $00:C64E: the operation of the record at X, unless it is free or static.
uint32_t effect_op(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C64E, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectDescriptor));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C652, 5 + 5 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kEffectDpRecord));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectStatic));
    if (cpu->flag_z) {
      RK_BLOCK(0x00C658, 5);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectOp));
      OP_JUMP();
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00C671, 6);
  RK_RTS(0xC671);
}

// $00:C6FE: the record at X cleared; its slot off if it held an effect.
uint32_t stop_one(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C6FE, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectDescriptor));
  RK_JSR_RET(0xC702, kCallee_80C70E, 2);  // the clear keeps the flags
  if (!cpu->flag_z) {
    RK_BLOCK(0x00C707, 5 + 8);
    rk_ldy_at(cpu, rk_ea_dpx(cpu, kEffectChannel));
    RK_JSL_RET(0xC709, kCallee_808E8A, 6);
    RK_RTS(0xC70D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00C70D, 6);
  RK_RTS(0xC70D);
}

// $00:C70E: pending and descriptor := 0 at the accumulator's width.
uint32_t clear_record(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C70E, 6 + 6 + 6);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kEffectPending));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kEffectDescriptor));
  RK_RTS(0xC712);
}

// $80:C4D7 / $80:C641 (16-bit index registers): `each` for the record at
// $10A0, then for the one at $10D0; RTL.
uint32_t both_records(CpuState *cpu, const char *name, uint32_t entry, const RkCallee &each) {
  RK_ENTER_AS(name, entry, 3 + 6);
  rk_ldx(cpu, kEffectRecord1);
  RK_JSR_RET((uint16_t)(entry + 3), each, 3 + 6);
  rk_ldx(cpu, kEffectRecord2);
  RK_JSR_RET((uint16_t)(entry + 9), each, 6);
  RK_RTL((uint16_t)(entry + 12));
}

}  // namespace

// Stops both effects: the record at $10A0, then the one at $10D0.
// $80:C4D7 with 16-bit registers.
RECOMP_ROUTINE(CODE_80C4D7_M0X0) { return both_records(cpu, __func__, 0x00C4D7, kCallee_80C6FE); }
// The 8-bit reading: LDX #$A0, INC $A2C6,X in the data bank; non-zero goes
// on at $80:C4F0 (default window record, stop the record at X), zero stops
// the record at X alone.
// $80:C4D7 with 8-bit registers.
RECOMP_ROUTINE(CODE_80C4D7_M1X1) {
  RK_ENTER(0x00C4D7, 2 + 2);
  rk_ldx(cpu, 0x00A0);  // BPL: N is set, never taken
  RK_BLOCK(0x00C4DB, 7 + 2);
  rk_inc_at(cpu, rk_ea_absx(cpu, 0xA2C6));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C4F0, 8);
    RK_JSL_RET(0xC4F0, kCallee_808AA0, 6);
    RK_JSR_RET(0xC4F4, kCallee_80C6FE, 6);
    RK_RTL(0xC4F7);
  }
  RK_BLOCK(0x00C4E0, 6);
  RK_JSR_RET(0xC4E0, kCallee_80C6FE, 6);
  RK_RTL(0xC4E3);
}

// One frame of both window effects.
// $80:C641 with 16-bit registers.
RECOMP_ROUTINE(CODE_80C641_M0X0) { return both_records(cpu, __func__, 0x00C641, kCallee_80C64E); }
// The 8-bit reading: LDX #$A0, LSR $A2C6 in the data bank; non-zero goes on
// inside the dispatcher at $00:C65A with A as the operation index, zero
// steps the record at X.
// $80:C641 with 8-bit registers.
RECOMP_ROUTINE(CODE_80C641_M1X1) {
  RK_ENTER(0x00C641, 2 + 2);
  rk_ldx(cpu, 0x00A0);  // BPL: N is set, never taken
  RK_BLOCK(0x00C645, 6 + 2);
  rk_lsr_at(cpu, rk_ea_abs(cpu, 0xA2C6));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    OP_JUMP();
  }
  RK_BLOCK(0x00C64A, 6);
  RK_JSR_RET(0xC64A, kCallee_80C64E, 6);
  RK_RTL(0xC64D);
}

// Runs the current operation of the record at X.
// $80:C64E.
RECOMP_ROUTINE(bank_00_C64E_M0X0) { return effect_op(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C64E_M1X1) { return effect_op(cpu, __func__); }

// Stops the effect of the record at X.
// $80:C6FE.
RECOMP_ROUTINE(bank_00_C6FE_M0X0) { return stop_one(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C6FE_M0X1) { return stop_one(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C6FE_M1X1) { return stop_one(cpu, __func__); }

// Clears the record at X (the HDMA slot stays as it is).
// $80:C70E.
RECOMP_ROUTINE(bank_00_C70E_M0X0) { return clear_record(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C70E_M0X1) { return clear_record(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C70E_M1X1) { return clear_record(cpu, __func__); }
