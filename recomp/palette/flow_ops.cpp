// Palette script operations that steer the script: end and return (17),
// upload then end (18), restart (21), jump (22), call (23); the wait (31),
// the moves to the next operation (32, 33, 34) and the wait for slot 0 (38).
// Entered with A = the slot, Y = the script pointer, DB = $81, D = 0.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

// $80:A900: operation 17, the end of the script or the return from a
// sub-script (then the operation at the return point runs at once).
RECOMP_ROUTINE(bank_00_A900_M0X0) {
  RK_ENTER(0x00A900, 2);
  rk_tax(cpu);
  goto palette_end;
  PALETTE_NEXT_OP_STEP();
}

// $80:A8FA: operation 18, the upload request, then operation 17.
RECOMP_ROUTINE(bank_00_A8FA_M0X0) {
  RK_ENTER(0x00A8FA, 4 + 8);
  rk_pha(cpu);
  RK_JSL_RET(0xA8FB, kCallee_80A310, 5);
  rk_pla(cpu);
  RK_BLOCK(0x00A900, 2);  // on into operation 17
  rk_tax(cpu);
  goto palette_end;
  PALETTE_NEXT_OP_STEP();
}

// $80:AA88: operation 21, restart the script from +6 at the next pass,
// keeping the pause flag.
RECOMP_ROUTINE(bank_00_AA88_M0X0) {
  RK_ENTER(0x00AA88, 2 + 5 + 5 + 3 + 4 + 2);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_bit_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  if (cpu->flag_n) {
    RK_BLOCK(0x00AA95, 3);
    rk_ora_imm(cpu, 0x8000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00AA98, 5 + 2 + 5 + 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  rk_iny(cpu);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState));
  RK_RTS(0xAA9F);
}

// $80:AAA0: operation 22, continue with the script at the parameter word
// (through the start tail), its first operation at once.
RECOMP_ROUTINE(bank_00_AAA0_M0X0) {
  RK_ENTER(0x00AAA0, 2 + 5 + 2 + 8);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_tay(cpu);
  RK_JSL_RET(0xAAA5, kCallee_80A351, 3);
  goto palette_step_n;
  PALETTE_NEXT_OP_STEP();
}

// $80:AAAC: operation 23, call the sub-script at the parameter word: the
// return point in +$0C, +8 saved in +$0E, the caller's +6 kept.
RECOMP_ROUTINE(bank_00_AAAC_M0X0) {
  RK_ENTER(0x00AAAC, 2 + 5 + 5 + 5 + 2 + 2 + 5 + 2 + 5 + 4 + 8);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotSaved));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotReturn));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_pha(cpu);
  RK_JSL_RET(0xAABC, kCallee_80A351, 5 + 5 + 5 + 3);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  goto palette_step_n;
  PALETTE_NEXT_OP_STEP();
}

// $80:AEF1: read the next operation number, Y + 1, and store it for the
// slot's next pass (bit 15 clear). With 8-bit A the AND's high operand byte
// starts an instruction: the interpreter goes on at $80:AEF6.
#define OP33_STORE_NEXT()                  \
  RK_BLOCK(0x00AEF1, 5 + 3 + 2 + 3);       \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000)); \
  rk_and_imm(cpu, 0x00FF);                 \
  if (cpu->flag_m) RK_HAND_OVER(0x80AEF6); \
  rk_iny(cpu);                             \
  PALETTE_STORE_NEXT()

namespace {

// $80:AEC9: +8 = 0 on the first pass: n read, +2 := +8 := n + 1, Y + 2;
// every pass +2 - 1; not 0: pointer saved; 0: the next operation at once.
uint32_t op31_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AEC9, 2 + 5 + 2);
  PALETTE_DELAY_PASS(0xAEC9, 3);
  if (cpu->flag_m) PALETTE_NEXT_OP_STEP_8BIT();
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:AEE2: TAX, the upload request, then the next operation at once.
uint32_t op32_upload_next(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AEE2, 2 + 8);
  rk_tax(cpu);
  if (cpu->flag_m) {
    RK_JSL_RET_WIDTHS(0xAEE3, kCallee_80A310, 1, 1, 3);
    PALETTE_NEXT_OP_STEP_8BIT();
  }
  RK_JSL_RET(0xAEE3, kCallee_80A310, 3);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:AEEA: PHA, the upload request, PLA, then operation 33.
uint32_t op34_upload_store(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AEEA, 3 + 8);
  rk_pha(cpu);
  if (cpu->flag_m) {
    RK_JSL_RET_WIDTHS(0xAEEB, kCallee_80A310, 1, 1, 4);
  } else {
    RK_JSL_RET(0xAEEB, kCallee_80A310, 5);
  }
  rk_pla(cpu);
  RK_BLOCK(0x00AEF0, 2);  // on into operation 33
  rk_tax(cpu);
  OP33_STORE_NEXT();
}

// $80:AEF0: TAX, then the next operation for the next pass.
uint32_t op33_store(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AEF0, 2);
  rk_tax(cpu);
  OP33_STORE_NEXT();
}

// $80:AEFB: TAX; slot 0 busy: return; free: as operation 33.
uint32_t op38_wait_slot0(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AEFB, 2 + 5 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteTaskSlots));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00AF01, 6);
    RK_RTS(0xAF01);
  }
  rk_branch_taken(cpu);
  OP33_STORE_NEXT();
}

}  // namespace

// $80:AEC9: operation 31, wait n passes, then the next operation at once.
// With 8-bit registers the same steps work on single bytes at D + X's low
// byte; the next-operation step then goes on in the interpreter.
RECOMP_ROUTINE(bank_00_AEC9_M0X0) { return op31_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AEC9_M1X1) { return op31_wait(cpu, __func__); }

// $80:AEE2: operation 32, request the colour upload and run the next
// operation in the same pass (pause flag kept).
RECOMP_ROUTINE(bank_00_AEE2_M0X0) { return op32_upload_next(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AEE2_M1X1) { return op32_upload_next(cpu, __func__); }

// $80:AEEA: operation 34, request the colour upload, then as operation 33.
RECOMP_ROUTINE(bank_00_AEEA_M0X0) { return op34_upload_store(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AEEA_M1X1) { return op34_upload_store(cpu, __func__); }

// $80:AEF0: operation 33, the next operation at the slot's next pass.
RECOMP_ROUTINE(bank_00_AEF0_M0X0) { return op33_store(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AEF0_M1X1) { return op33_store(cpu, __func__); }

// $80:AEFB: operation 38, wait until slot 0 is free, then as operation 33.
RECOMP_ROUTINE(bank_00_AEFB_M0X0) { return op38_wait_slot0(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AEFB_M1X1) { return op38_wait_slot0(cpu, __func__); }
