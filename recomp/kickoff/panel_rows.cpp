// The panel, row and palette-copy helpers of screen code: a colour-block
// copy made under data bank $81, the cell steps that leave their parameters
// in the caller's data bank and hand the rest to the cartridge's code, the
// row of up to eight cells, the panel line that prints a number and a text,
// and the tests of the campaign state and of the set index. Most of them are
// reached by computed jumps from cartridge tables, so every variant is in
// the dispatch table.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_helpers.h"
#include "recomp/script/script_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace kickoff_helpers;

// $A4:C065 body: PHB; PEA $8100; PLB; PLB; JSL $A4:922A; PLB; RTL.
uint32_t colour_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24C065, 3 + 5 + 4 + 4 + 8);
  rk_phb(cpu);
  rk_push16(cpu, kColourCopyBankWord);
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSL_RET(0xC06B, kCallee_A4922A, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xC070);
}

// One cell of the row: LDX dp; LDY #$70 (the bytes after each call read
// alike at either accumulator width; the index width decides the LDY).
void row_cell_args(CpuState *cpu, uint8_t cell) {
  rk_ldx_at(cpu, rk_ea_dp(cpu, cell));
  rk_ldy(cpu, kRowPosition);
}

}  // namespace

// $A4:C065: the colour-block copy of $A4:922A with data bank $81 (A, X and
// Y pass through; the caller's DB comes back).
RECOMP_ROUTINE(CODE_A4C065_M0X0) { return colour_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4C065_M1X1) { return colour_copy(cpu, __func__); }

// $A4:C1CA (8-bit registers): cell value X into DB:$0000, DB saved, A := $0C.
RECOMP_ROUTINE(CODE_A4C1CA_M1X1) {
  RK_ENTER(0x24C1CA, 4 + 3 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_phb(cpu);
  rk_lda(cpu, kCellBankC);
  RK_HAND_OVER(0xA4C1D0);
}

// $A4:C1FE (8-bit registers): the same with A := $07.
RECOMP_ROUTINE(CODE_A4C1FE_M1X1) {
  RK_ENTER(0x24C1FE, 4 + 3 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_phb(cpu);
  rk_lda(cpu, kCellBank7);
  RK_HAND_OVER(0xA4C204);
}

// $A4:C3F2 (8-bit registers): the campaign byte $167C into the record's
// +$44, then X := 0.
RECOMP_ROUTINE(CODE_A4C3F2_M1X1) {
  RK_ENTER(0x24C3F2, 4 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompLimit));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLimitCopy));
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0xA4C3FB);
}

// $A4:C473 (8-bit registers): a row of eight cells (six when the record's
// +$42 is 0), each a long call of $A4:C4C0 with the cell value in X and the
// position byte in Y. The row's own steps between the calls: SEC, PHA, CLI,
// PLA, SEI, DEY, TYA, TAY.
RECOMP_ROUTINE(CODE_A4C473_M1X1) {
  RK_ENTER(0x24C473, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 0);
  rk_sec(cpu);
  RK_JSL(0xC478, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C47C);  // the LDY reads a word immediate
  RK_BLOCK(0x24C47C, 3 + 2 + 3 + 8);
  row_cell_args(cpu, kDpRowCells + 2);
  rk_pha(cpu);
  RK_JSL(0xC481, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C485);
  RK_BLOCK(0x24C485, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 4);
  rk_cli(cpu);
  RK_JSL(0xC48A, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C48E);
  RK_BLOCK(0x24C48E, 3 + 2 + 4 + 8);
  row_cell_args(cpu, kDpRowCells + 6);
  rk_pla(cpu);
  RK_JSL(0xC493, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C497);
  RK_BLOCK(0x24C497, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 8);
  rk_sei(cpu);
  RK_JSL(0xC49C, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C4A0);
  RK_BLOCK(0x24C4A0, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 10);
  rk_dey(cpu);
  RK_JSL(0xC4A5, kCallee_A4C4C0);
  RK_BLOCK(0x24C4A9, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRowFlag));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24C4BF, 6);
    RK_RTL(0xC4BF);
  }
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C4AD);
  RK_BLOCK(0x24C4AD, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 12);
  rk_tya(cpu);
  RK_JSL(0xC4B2, kCallee_A4C4C0);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C4B6);
  RK_BLOCK(0x24C4B6, 3 + 2 + 2 + 8);
  row_cell_args(cpu, kDpRowCells + 14);
  rk_tay(cpu);
  RK_JSL_RET(0xC4BB, kCallee_A4C4C0, 6);
  RK_RTL(0xC4BF);
}

// $A4:C4C0 (8-bit registers): one cell: X into DB:$0000, A := Y.
RECOMP_ROUTINE(CODE_A4C4C0_M1X1) {
  RK_ENTER(0x24C4C0, 4 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_tya(cpu);
  RK_HAND_OVER(0xA4C4C4);  // the listing ends here
}

// $A4:C4F4 (8-bit registers): A := 0.
RECOMP_ROUTINE(CODE_A4C4F4_M1X1) {
  RK_ENTER(0x24C4F4, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0xA4C4F6);
}

// $A4:C5CA (8-bit registers): A into DB:$0018, X doubled into DB:$0000,
// A := Y.
RECOMP_ROUTINE(CODE_A4C5CA_M1X1) {
  RK_ENTER(0x24C5CA, 4 + 2 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCellColumn));
  rk_txa(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCellValue));
  rk_tya(cpu);
  RK_HAND_OVER(0xA4C5D3);  // the listing ends here
}

// $A4:CBA4 (8-bit registers): the set index compared with 4.
RECOMP_ROUTINE(bank_24_CBA4_M1X1) {
  RK_ENTER(0x24CBA4, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_cmp_m(cpu, cpu->a, kSetIndexSplit);
  RK_HAND_OVER(0xA4CBA9);
}

// $A4:D10E (8-bit registers): the panel line: the number at the record's
// field for +$24, printed at the position byte for +$14, then the text
// call $A4:D1C1 with the text index +$24. Three bytes are pushed and two
// pulled, as the cartridge's code does.
RECOMP_ROUTINE(CODE_A4D10E_M1X1) {
  RK_ENTER(0x24D10E, 3 + 5 + 3 + 3 + 4 + 3 + 2 + 3 + 5 + 2 + 5 + 4 + 2 + 2 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpPanelNumber));
  rk_lda_at(cpu, rk_ea_longx(cpu, kPanelNumberBytes));
  rk_sep(cpu, 0x20);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpPanelIndex));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelPositions));
  rk_rep(cpu, 0x20);
  rk_tay(cpu);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPanelFields));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
  rk_pha(cpu);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda(cpu, kPanelNumberAttr);
  // The bytes after the number printer read alike at every width.
  RK_JSL_RET(0xD12B, kCallee_8595A2, 4 + 4 + 4 + 2 + 2 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPanelNumber));
  rk_plx(cpu);
  rk_ply(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_iny(cpu);
  RK_JMP_CALLEE(kCallee_A4D1C1, 0xA4D1C1);
}

// $A4:D1C1 (16-bit A, 8-bit index): the text call: X and Y into $0018 and
// $001C with D = 0, the text pointer for A from $82:FB13 into $001E, then
// the text routine $85:B28E with A = 7.
RECOMP_ROUTINE(bank_24_D1C1_M0X1) {
  RK_ENTER(0x24D1C1, 5 + 4 + 3 + 2 + 3 + 3 + 5 + 2 + 2 + 6 + 4 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextScratch));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpTextColumn));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpTextRow));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTextScratch));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kTextPointers));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTextPointer));
  rk_lda(cpu, kTextKind);
  RK_JSL_RET(0xD1DB, kCallee_85B28E, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD1E0);
}

// $A4:D29A (8-bit registers): a zero word pushed, its low byte into X, A := 0;
// the pushed word stays on the stack for the cartridge's code.
RECOMP_ROUTINE(CODE_A4D29A_M1X1) {
  RK_ENTER(0x24D29A, 5 + 4 + 2 + 2);
  rk_push16(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0xA4D2A2);
}

// $A4:D2E5 (8-bit registers): the long call of $A4:D29A.
RECOMP_ROUTINE(CODE_A4D2E5_M1X1) {
  RK_ENTER(0x24D2E5, 8);
  RK_JSL_RET(0xD2E5, kCallee_A4D29A, 6);
  RK_RTL(0xD2E9);
}

// $A4:D2EA and its copy $A4:D32B (8-bit registers): Y := 0.
RECOMP_ROUTINE(CODE_A4D2EA_M1X1) {
  RK_ENTER(0x24D2EA, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0xA4D2EC);
}
RECOMP_ROUTINE(CODE_A4D32B_M1X1) {
  RK_ENTER(0x24D32B, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0xA4D32D);
}

// $A4:D2F4 and its copy $A4:D335 (8-bit registers): X := the campaign byte
// at $1678 + Y, A := the kind byte $1648, Z from its bit 1.
RECOMP_ROUTINE(CODE_A4D2F4_M1X1) {
  RK_ENTER(0x24D2F4, 4 + 4 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kCompSide0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, kCompKindSideBit);
  RK_HAND_OVER(0xA4D2FC);
}
RECOMP_ROUTINE(CODE_A4D335_M1X1) {
  RK_ENTER(0x24D335, 4 + 4 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kCompSide0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, kCompKindSideBit);
  RK_HAND_OVER(0xA4D33D);
}
