// Colour copies of the palette scripts: the colour-buffer base (operation
// 41), copies of colour blocks from any bank into the buffer now or after a
// period (operations 43, 42 and 40), and the copy routine that moves one
// block through the block-move stub it writes at $0008-$000E.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

// The stub's three instructions on the CPU state: LDY #dest (D + $09), then
// MVN $7E-ish: DB := the destination bank (D + $0C), A + 1 bytes from the
// source bank (D + $0D):X to the destination bank:Y, ascending. No stack
// operation and no routine service: the JSR to the stub and its RTS are not
// performed.
void run_palette_move_stub(CpuState *cpu) {
  rk_ldy(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kMoveStubDest)));
  uint8_t dst = rk_rd8(cpu, rk_ea_dp(cpu, kMoveStubDestBank));
  uint8_t src = rk_rd8(cpu, rk_ea_dp(cpu, kMoveStubSourceBank));
  cpu->db = dst;
  for (;;) {
    rk_wr8(cpu, rk_ea_long((uint32_t)dst << 16 | cpu->y), rk_rd8(cpu, rk_ea_long((uint32_t)src << 16 | cpu->x)));
    cpu->x = (uint16_t)(cpu->x + 1);
    cpu->y = (uint16_t)(cpu->y + 1);
    rk_cycles(cpu, 7);
    if (cpu->a-- == 0) break;
  }
}

namespace {

// $80:A976: the stub's fixed bytes, then its destination (base + 2 x the
// record's colour index) and source bank; X := the source address, A := the
// block's length word, X + 2; the stub; Y + 4 past the record.
uint32_t copy_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(
      name, 0x00A976,
      3 + 4 + 3 + 4 + 3 + 4 + 3 + 4 + 4 + 5 + 3 + 2 + 2 + 4 + 4 + 3 + 5 + 3 + 3 + 3 + 3 + 5 + 4 + 5 + 4 + 2 + 2 + 6);
  PALETTE_STUB_FIXED();
  PALETTE_STUB_RECORD(0x0003);
  rk_phb(cpu);
  rk_pha(cpu);
  rk_rep(cpu, 0x20);
  rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_plb(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  run_palette_move_stub(cpu);  // JSR $0008
  RK_BLOCK(0x00A9AC, 5 + 5 + 4 + 2 + 2 + 2 + 2 + 6);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_plb(cpu);
  for (int i = 0; i < 4; i++) rk_iny(cpu);
  RK_RTS(0xA9B3);
}

// JSR $A976 at `site` and the block of its return point; with 8-bit
// registers the copy runs in the interpreter, whose exit widths decide.
#define COPY_CALL(site, cycles)                              \
  do {                                                       \
    if (cpu->flag_m) {                                       \
      RK_JSR_RET_WIDTHS(site, kCallee_80A976, 1, 1, cycles); \
    } else {                                                 \
      RK_JSR_RET(site, kCallee_80A976, cycles);              \
    }                                                        \
  } while (0)

// $80:A913: $0084 := the word at Y, Y + 2, then the next operation.
uint32_t op41_base(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A913, 2 + 5 + 4 + 2 + 2 + 3);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kColourBase));
  rk_iny(cpu);
  rk_iny(cpu);
  if (cpu->flag_m) PALETTE_NEXT_OP_STEP_8BIT();
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:A91E: +2 := the count byte, Y + 1, count copies, then the next
// operation.
uint32_t op42_batch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A91E, 2 + 5 + 3);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x80A924);  // the AND's high operand byte
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  rk_iny(cpu);
  for (;;) {
    RK_BLOCK(0x00A928, 6);
    RK_JSR_RET(0xA928, kCallee_80A976, 8 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A92F, 3);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:A932: a copy per record while the byte after a record is 43.
uint32_t op43_run(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A932, 2);
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x00A933, 6);
    COPY_CALL(0xA933, 5 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_m) RK_HAND_OVER(0x80A93B);
    rk_cmp_m(cpu, cpu->a, 0x002B);
    if (!cpu->flag_z) break;
    RK_BLOCK(0x00A941, 2 + 3);
    rk_iny(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A944, 3);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:A947: a new record reads its period p (+2 := +8 := p + 1); every
// step +2 - 1; not 0: wait (pointer saved); 0: +2 := +8, the copy, and a
// directly following 40 starts its period at once.
uint32_t op40_timed(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A947, 2 + 5 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto count;
  }
  for (;;) {
    RK_BLOCK(0x00A94C, 5 + 2 + 5 + 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotState));
    rk_iny(cpu);
    rk_iny(cpu);
  count:
    RK_BLOCK(0x00A956, 8 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00A95A, 3);
      PALETTE_SAVE_POINTER();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A95D, 5 + 5 + 6);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    COPY_CALL(0xA961, 5 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_m) RK_HAND_OVER(0x80A969);
    rk_cmp_m(cpu, cpu->a, 0x0028);
    if (!cpu->flag_z) break;
    RK_BLOCK(0x00A96F, 2 + 3);
    rk_iny(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A972, 3);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

}  // namespace

// $80:A976: copy the colour block of the record at Y into the colour buffer.
RECOMP_ROUTINE(bank_00_A976_M0X0) { return copy_block(cpu, __func__); }
// With 8-bit A: LDA #$A0, then the operand's high byte starts an instruction.
// $80:A976 with 8-bit registers.
RECOMP_ROUTINE(bank_00_A976_M1X1) {
  RK_ENTER(0x00A976, 2);
  rk_lda(cpu, 0xA0);
  RK_HAND_OVER(0x80A978);
}

// $80:A913: operation 41, set the colour-buffer base for this pass.
RECOMP_ROUTINE(bank_00_A913_M0X0) { return op41_base(cpu, __func__); }
RECOMP_ROUTINE(bank_00_A913_M1X1) { return op41_base(cpu, __func__); }
// $80:A91E: operation 42, a counted batch of copies now.
RECOMP_ROUTINE(bank_00_A91E_M0X0) { return op42_batch(cpu, __func__); }
RECOMP_ROUTINE(bank_00_A91E_M1X1) { return op42_batch(cpu, __func__); }
// $80:A932: operation 43, a run of copies now.
RECOMP_ROUTINE(bank_00_A932_M0X0) { return op43_run(cpu, __func__); }
RECOMP_ROUTINE(bank_00_A932_M1X1) { return op43_run(cpu, __func__); }
// $80:A947: operation 40, a copy after a period, chained records in turn.
RECOMP_ROUTINE(bank_00_A947_M0X0) { return op40_timed(cpu, __func__); }
RECOMP_ROUTINE(bank_00_A947_M1X1) { return op40_timed(cpu, __func__); }
