// The two colour buffers of bank $7E, the colour-upload request and the
// colour-block copy from bank $89.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"

namespace {

// $80:A2EA / $80:A2FD: PHB PHX PHY, one 512-byte MVN within bank $7E,
// PLY PLX PLB.
uint32_t buffer_copy(CpuState *cpu, const char *name, uint16_t entry, uint16_t from, uint16_t to) {
  RK_ENTER_AS(name, entry, 3 + 4 + 4 + 3 + 3 + 3);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_ldx(cpu, from);
  rk_ldy(cpu, to);
  rk_lda(cpu, 0x01FF);
  RK_MVN((uint16_t)(entry + 12), 0x7E, 0x7E);
  rk_cycles(cpu, 5 + 5 + 4 + 6);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTL((uint16_t)(entry + 18));
}

// $80:A310: LDA #$8000; TSB $40 (the index width does not matter).
uint32_t upload_request(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A310, 3 + 7 + 6);
  rk_lda(cpu, 0x8000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, (uint8_t)kPaletteRequest));
  RK_RTL(0xA315);
}

// $80:A4DF: PHB, PHX, PHY at the widths now, then JMP $A4EF.
uint32_t block_entry(CpuState *cpu, const char *name, RecompFn body) {
  RK_ENTER_AS(name, 0x00A4DF, 3 + 4 + 4 + 3);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  RK_JMP(body);
}

// $80:A4EF: the selector from A, the destination from the table, DB := $89
// and P := $00 from one pushed word, then L + 1 bytes from $89:Y+2 to $7E.
uint32_t block_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A4EF, 3 + 2 + 5 + 4 + 5 + 4 + 4 + 5 + 2 + 2 + 2 + 5);
  rk_and_imm(cpu, 0x00FE);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kColourBlockDests));
  rk_pha(cpu);
  rk_push16(cpu, 0x0089);  // PEA $0089
  rk_plb(cpu);
  rk_plp(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_ply(cpu);
  RK_MVN(0x00A503, 0x7E, 0x89);
  rk_cycles(cpu, 5 + 5 + 4 + 6);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTL(0xA509);
}

}  // namespace

// $80:A2EA: copy the working colour buffer to the second buffer.
RECOMP_ROUTINE(CODE_80A2EA_M0X0) { return buffer_copy(cpu, __func__, 0xA2EA, kWorkingColours, kSecondColours); }
// With 8-bit registers the bytes copy nothing and pull one byte less than
// they push; that reading runs in the interpreter.
// $80:A2EA with 8-bit registers.
RECOMP_ROUTINE(CODE_80A2EA_M1X1) { RK_ENTER_HAND_OVER(0x80A2EA); }

// $80:A2FD: copy the second colour buffer to the working buffer.
RECOMP_ROUTINE(CODE_80A2FD_M0X0) { return buffer_copy(cpu, __func__, 0xA2FD, kSecondColours, kWorkingColours); }
RECOMP_ROUTINE(CODE_80A2FD_M1X1) { RK_ENTER_HAND_OVER(0x80A2FD); }

// $80:A310: request the colour upload of the next vertical blank.
RECOMP_ROUTINE(CODE_80A310_M0X0) { return upload_request(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A310_M0X1) { return upload_request(cpu, __func__); }
// With 8-bit A: LDA #$00, then the operand's high byte is a BRA to $80:A318,
// itself a BRA into the second start's bytes at $80:A328. No request.
// $80:A310 with 8-bit registers.
RECOMP_ROUTINE(CODE_80A310_M1X1) {
  RK_ENTER(0x00A310, 2 + 3);
  rk_lda(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A318, 3);
  rk_branch_taken(cpu);
  RK_HAND_OVER(0x80A328);
}
// $80:A316 with 8-bit A: LDA #$00, then the BRA at $80:A318 to $80:A328.
RECOMP_ROUTINE(CODE_80A316_M1X1) {
  RK_ENTER(0x00A316, 2 + 3);
  rk_lda(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_HAND_OVER(0x80A328);
}

// $80:A4DF: copy the colour block at $89:Y to the destination selected by A.
RECOMP_ROUTINE(CODE_80A4DF_M0X0) { return block_entry(cpu, __func__, bank_00_A4EF_M0X0); }
RECOMP_ROUTINE(CODE_80A4DF_M1X1) { return block_entry(cpu, __func__, bank_00_A4EF_M1X1); }

// $80:A4EF: the colour-block copy's body (entered by jumps from stubs that
// pushed DB, X and Y).
RECOMP_ROUTINE(bank_00_A4EF_M0X0) { return block_copy(cpu, __func__); }
RECOMP_ROUTINE(bank_00_A4EF_M0X1) { return block_copy(cpu, __func__); }
// With 8-bit A: AND #$FE, then the operand's high byte starts an instruction.
// $80:A4EF with 8-bit registers.
RECOMP_ROUTINE(bank_00_A4EF_M1X1) {
  RK_ENTER(0x00A4EF, 2);
  rk_and_imm(cpu, 0xFE);
  RK_HAND_OVER(0x80A4F1);
}
