// Colour buffer copies and colour rows of the palette scripts: whole-buffer
// copies (operations 24 and 35), runs of colours between the buffers (25
// and 36), and the working buffer rebuilt from sixteen rows of the colour-row
// table in bank $86 with colour 0 given, an upload and the end of the task
// (37, and 39 that joins it).
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

namespace {

// $80:AACA / $80:AAFA: TAX; JSL the whole-buffer copy; the next operation.
uint32_t whole_copy(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 2 + 8);
  rk_tax(cpu);
  if (entry == 0xAACA) {
    RK_JSL_RET(0xAACB, kCallee_80A2EA, 3);
  } else if (cpu->flag_m) {
    RK_JSL_RET_WIDTHS(0xAAFB, kCallee_80A2FD, 1, 1, 3);
    PALETTE_NEXT_OP_STEP_8BIT();
  } else {
    RK_JSL_RET(0xAAFB, kCallee_80A2FD, 3);
  }
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:AAD2 / $80:AB02: colours i to i + n from one buffer to the other
// (`from` $2C00 or $2E00), Y + 2, the next operation.
uint32_t run_copy(CpuState *cpu, const char *name, uint16_t entry, uint16_t from) {
  RK_ENTER_AS(name, entry, 2 + 3 + 4 + 4 + 5 + 3);
  rk_tax(cpu);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x800000u | (uint16_t)(entry + 9));  // the AND's high operand byte
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, from));
  rk_tax(cpu);  // the source
  if (from == kWorkingColours) {
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0200));
  } else {
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0200));
  }
  rk_pha(cpu);  // the destination
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_inc_a(cpu);
  rk_ply(cpu);
  RK_MVN(entry == 0xAAD2 ? 0x00AAEF : 0x00AB20, 0x7E, 0x7E);
  rk_cycles(cpu, 5 + 5 + 4 + 2 + 2 + 3);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_plb(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:AA48 on: $0082 := X; the slot and c pushed; sixteen 32-byte rows from
// $86:(32 r + $0082) to $7E:2C00 on; colour 0 := c; the upload request; the
// slot freed at $80:A905 (the return pointer is not looked at).
uint32_t colour_rows(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 3 + 3);
  rk_ldx(cpu, 0xF962);
  if (entry == 0xAA40) rk_branch_taken(cpu);
  RK_BLOCK(0x00AA48, 4 + 2 + 4 + 5 + 4 + 2 + 2 + 2 + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kRowTable));
  rk_tax(cpu);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_pha(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_ldy(cpu, kWorkingColours);
  do {
    RK_BLOCK(0x00AA56, 4 + 3 + 4 + 5 + 3 + 3 + 2 + 2 + 2 + 2 + 4 + 2 + 3);
    rk_phy(cpu);
    rk_phb(cpu);
    rk_phx(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_and_imm(cpu, 0x00FF);
    rk_xba(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kRowTable))));
    rk_tax(cpu);
    rk_lda(cpu, 0x001F);
    RK_MVN(0x00AA6A, 0x7E, 0x86);
    rk_cycles(cpu, 5 + 2 + 4 + 5 + 2 + 3 + 2 + 3 + 3);
    rk_plx(cpu);
    rk_inx(cpu);
    rk_plb(cpu);
    rk_pla(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
    rk_tay(cpu);
    rk_cmp_m(cpu, cpu->a, kSecondColours);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x00AA7B, 5 + 6 + 8);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kWorkingColours));
  RK_JSL_RET(0xAA80, kCallee_80A310, 5 + 3);
  rk_plx(cpu);
  RK_BLOCK(0x00A905, 5 + 6);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  RK_RTS(0xA907);
}

// The 8-bit reading of op 37's first bytes (op 39 runs on into it): loads,
// an SBC over STX $82's bytes, three pushes; then the interpreter.
uint32_t colour_rows_8bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AA45, 2 + 5 + 2 + 3 + 4 + 3 + 2 + 2 + 2 + 2 + 4 + 3 + 5 + 2);
  rk_ldx(cpu, 0x62);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, 0x8286))));
  rk_tax(cpu);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_pha(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_ldx(cpu, cpu->y);
  rk_ldy(cpu, 0x00);
  rk_bit_at(cpu, rk_ea_abs(cpu, 0x8B5A));
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80AA5E);
}

}  // namespace

// $80:AACA: operation 24, working buffer to the second buffer.
RECOMP_ROUTINE(bank_00_AACA_M0X0) { return whole_copy(cpu, __func__, 0xAACA); }
// $80:AAFA: operation 35, second buffer to the working buffer.
RECOMP_ROUTINE(bank_00_AAFA_M0X0) { return whole_copy(cpu, __func__, 0xAAFA); }
RECOMP_ROUTINE(bank_00_AAFA_M1X1) { return whole_copy(cpu, __func__, 0xAAFA); }
// $80:AAD2: operation 25, colours i to i + n to the second buffer.
RECOMP_ROUTINE(bank_00_AAD2_M0X0) { return run_copy(cpu, __func__, 0xAAD2, kWorkingColours); }
// $80:AB02: operation 36, colours i to i + n back to the working buffer.
RECOMP_ROUTINE(bank_00_AB02_M0X0) { return run_copy(cpu, __func__, 0xAB02, kSecondColours); }
RECOMP_ROUTINE(bank_00_AB02_M1X1) { return run_copy(cpu, __func__, 0xAB02, kSecondColours); }
// $80:AA45: operation 37, the working buffer from colour rows; the task ends.
RECOMP_ROUTINE(bank_00_AA45_M0X0) { return colour_rows(cpu, __func__, 0xAA45); }
RECOMP_ROUTINE(bank_00_AA45_M1X1) { return colour_rows_8bit(cpu, __func__); }
// $80:AA40: operation 39, the same from op 37's store of the table address.
RECOMP_ROUTINE(bank_00_AA40_M0X0) { return colour_rows(cpu, __func__, 0xAA40); }
// With 8-bit registers: LDX #$62; SBC $0380,Y, then on into op 37's bytes.
// $80:AA40 with 8-bit registers.
RECOMP_ROUTINE(bank_00_AA40_M1X1) {
  RK_ENTER(0x00AA40, 2 + 5);
  rk_ldx(cpu, 0x62);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, 0x0380))));
  RK_JMP(bank_00_AA45_M1X1);
}
