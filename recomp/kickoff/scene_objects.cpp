// Steps of screen objects outside the match, run by the object runner with
// the direct page at the object's pool record: most run their first
// instructions with 8-bit registers and leave the rest of the step to the
// interpreter; $A4:C8BE has a complete step for 16-bit registers.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_scene.h"

using namespace kickoff_scene;

// After a near call into a step that hands over, the step's bytes may come
// back at other widths: the next immediate is the accumulator's, so the
// interpreter goes on at the return point `pc24` unless A is still 8-bit.
#define SCENE_A8_GUARD(pc24) \
  do {                       \
    if (!cpu->flag_m) RK_HAND_OVER(pc24); \
  } while (0)

namespace {

// $A4:D21C / $A4:D23C / $A4:D25E body: the bank byte $7E through
// $A4:D278, then an offset added to it; the interpreter goes on after the
// addition.
uint32_t bank_offset_step(CpuState *cpu, const char *name, uint16_t entry, uint8_t offset) {
  RK_ENTER_AS(name, 0x240000u | entry, 6);
  RK_JSR(entry, kCallee_A4D278);
  SCENE_A8_GUARD(0xA40000u | (uint16_t)(entry + 3));
  RK_BLOCK(0x240000u | (uint16_t)(entry + 3), 2 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, offset));
  RK_HAND_OVER(0xA40000u | (uint16_t)(entry + 6));
}

}  // namespace

// $A4:C609: takes a first child with step address low byte $AB (the
// record's +$A2 counted down, Y = its +$00), then loads the next step's
// address and bank.
RECOMP_ROUTINE(CODE_A4C609_M1X1) {
  RK_ENTER(0x24C609, 2 + 5 + 3 + 8);
  rk_lda(cpu, 0xAB);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjByteA2));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjWord00));
  RK_JSL(0xC60F, kCallee_A4D4A3);
  RK_BLOCK(0x24C613, cpu->flag_m ? 2 : 3);
  if (cpu->flag_m) {
    // With the accumulator still 8-bit the bytes after LDA #$CA read as a
    // decrement and a load, not as the load of X: the interpreter goes on.
    rk_lda(cpu, 0xCA);
    RK_HAND_OVER(0xA4C615);
  }
  rk_lda(cpu, 0xC6CA);
  if (!cpu->flag_x) RK_HAND_OVER(0xA4C616);  // LDX would read three bytes
  rk_ldx(cpu, 0xA4);
  RK_HAND_OVER(0xA4C618);
}

// $A4:C88F: a random number's low byte, ORed with the byte the record's
// pointer word at +$18 (indexed by X) points at, plus $40 and the carry.
RECOMP_ROUTINE(CODE_A4C88F_M1X1) {
  RK_ENTER(0x24C88F, 8);
  RK_JSL(0xC88F, kCallee_8583F3);
  SCENE_A8_GUARD(0xA4C893);
  RK_BLOCK(0x24C893, 2 + 7 + 2);
  rk_and_imm(cpu, 0xFF);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kObjPointer));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x40));
  RK_HAND_OVER(0xA4C899);
}

// $A4:C8BE (8-bit registers): +$0C cleared and a random number 0-63; the
// interpreter goes on at the 16-bit mask's high byte.
RECOMP_ROUTINE(CODE_A4C8BE_M1X1) {
  RK_ENTER(0x24C8BE, 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjRandom0C));
  RK_JSL(0xC8C0, kCallee_8583F3);
  SCENE_A8_GUARD(0xA4C8C4);
  RK_BLOCK(0x24C8C4, 2);
  rk_and_imm(cpu, 0x3F);
  RK_HAND_OVER(0xA4C8C6);
}

// $A4:C8BE (16-bit registers): the drift +$26 := a random 0-63 plus the
// drift table's word for +$1A; on the first pass +$0C := a random 0-255;
// the next step is $A4:C8EB.
RECOMP_ROUTINE(CODE_A4C8BE_M0X0) {
  RK_ENTER(0x24C8BE, 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjRandom0C));
  RK_JSL(0xC8C0, kCallee_8583F3);
  RK_WIDTH_GUARD(0, 0, 0xA4C8C4);
  RK_BLOCK(0x24C8C4, 3 + 2 + 4 + 5 + 4 + 4 + 4 + 2);
  rk_and_imm(cpu, 0x003F);
  rk_clc(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjDriftIndex));
  rk_adc_at(cpu, rk_ea_absy(cpu, kDriftTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjDrift));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjWord22));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjFirstPass));
  if (cpu->flag_z) {
    RK_BLOCK(0x24C8D5, 8);
    RK_JSL(0xC8D5, kCallee_8583F3);
    RK_WIDTH_GUARD(0, 0, 0xA4C8D9);
    RK_BLOCK(0x24C8D9, 3 + 4 + 7);
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObjRandom0C));
    rk_inc_at(cpu, rk_ea_dp(cpu, kObjFirstPass));
  } else {
    rk_branch_taken(cpu);  // BNE $C8E0
  }
  RK_BLOCK(0x24C8E0, 3 + 4 + 3 + 4 + 6);
  rk_lda(cpu, kDriftNextStep);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjStep));
  rk_lda(cpu, 0x00A4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjStepBank));
  RK_RTL(0x24C8EA);
}

// $A4:C9BC: a random number's top three bits.
RECOMP_ROUTINE(CODE_A4C9BC_M1X1) {
  RK_ENTER(0x24C9BC, 8);
  RK_JSL(0xC9BC, kCallee_8583F3);
  SCENE_A8_GUARD(0xA4C9C0);
  RK_BLOCK(0x24C9C0, 2);
  rk_and_imm(cpu, 0xE0);
  RK_HAND_OVER(0xA4C9C2);
}

// $A4:CCC7: the pointer byte, the count pushed and the table pair.
RECOMP_ROUTINE(CODE_A4CCC7_M1X1) {
  RK_ENTER(0x24CCC7, 8);
  RK_JSL_RET(0xCCC7, kCallee_A4D150, 8);
  RK_JSL_RET(0xCCCB, kCallee_A4D13D, 8);
  RK_JSL_RET(0xCCCF, kCallee_A4D08D, 6);
  RK_RTL(0x24CCD3);
}

// $A4:CD8E: A := 2; the rest of the step runs in the interpreter.
RECOMP_ROUTINE(CODE_A4CD8E_M1X1) {
  RK_ENTER(0x24CD8E, 2);
  rk_lda(cpu, 0x02);
  RK_HAND_OVER(0xA4CD90);
}

// $A4:CE01: counts +$24 down; past zero the step goes on at $A4:CCA6
// (A := 6), else with the table byte for +$14.
RECOMP_ROUTINE(CODE_A4CE01_M1X1) {
  RK_ENTER(0x24CE01, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjCount));
  if (cpu->flag_n) {
    RK_BLOCK(0x24CE05, 3);  // JMP $CCA6
    RK_BLOCK(0x24CCA6, 2);
    rk_lda(cpu, 0x06);
    RK_HAND_OVER(0xA4CCA8);
  }
  rk_branch_taken(cpu);  // BPL $CE5B
  RK_BLOCK(0x24CE5B, 3 + 4);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjTableEB95));
  RK_HAND_OVER(0xA4CE60);
}

// $A4:D030: +$00 := the byte of the table $82:FB4D for the parent's +$1C.
RECOMP_ROUTINE(CODE_A4D030_M1X1) {
  RK_ENTER(0x24D030, 3 + 4 + 2 + 2 + 5 + 3 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjParent));
  rk_lda_at(cpu, rk_ea_absy(cpu, kParentField1C));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kObjTableFB4D));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjWord00));
  RK_RTL(0x24D03D);
}

// $A4:D05F: returns unless the parent's +$1E equals +$14; then loads the
// parent's +$0C, and the interpreter goes on after that load.
RECOMP_ROUTINE(CODE_A4D05F_M1X1) {
  RK_ENTER(0x24D05F, 3 + 4 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjParent));
  rk_lda_at(cpu, rk_ea_absy(cpu, kParentField1E));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kObjIndex));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $D08C
    RK_BLOCK(0x24D08C, 6);
    RK_RTL(0x24D08C);
  }
  RK_BLOCK(0x24D068, 3 + 4);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjParent));
  rk_lda_at(cpu, rk_ea_absy(cpu, kParentField0C));
  RK_HAND_OVER(0xA4D06D);
}

// $A4:D08D: X := the byte of $87:DCFE for +$14, Y := the byte of
// $87:DCEC for +$1C, A := 4.
RECOMP_ROUTINE(CODE_A4D08D_M1X1) {
  RK_ENTER(0x24D08D, 3 + 2 + 2 + 5 + 3 + 3 + 2 + 2 + 5 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kObjTableDCFE));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex2));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kObjTableDCEC));
  rk_tay(cpu);
  rk_plx(cpu);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0xA4D0A2);
}

// $A4:D0A8: starts an object: +$16 from the work-RAM table $7E:D450 by
// +$14, its work bytes cleared, the pointer byte, the table pair, the count
// pushed and the pair bytes, then the park call and the mark tail.
RECOMP_ROUTINE(CODE_A4D0A8_M1X1) {
  RK_ENTER(0x24D0A8, 3 + 2 + 2 + 5 + 3 + 6 * 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000u | kSideSetup1));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjByte16));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjDrift));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjIndex2));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjByte1E));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjByte28));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjByte2A));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjByte2C));
  RK_JSL_RET(0xD0BE, kCallee_A4D150, 8);
  RK_JSL_RET(0xD0C2, kCallee_A4D1E1, 8);
  RK_JSL_RET(0xD0C6, kCallee_A4D13D, 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjCount));
  // The callees hand their steps over; the bytes after the next calls hold
  // 8-bit immediates, so other widths leave the rest to the interpreter.
  RK_JSL_RET_WIDTHS(0xD0CC, kCallee_A4D08D, 1, 1, 2 + 5 + 8);
  rk_lda(cpu, 0xFF);
  rk_cmp_at(cpu, rk_ea_long(kCompareByteA4A2));
  RK_JSL_RET_WIDTHS(0xD0D6, kCallee_A4D564, 1, 1, 2 + 3);
  rk_lda(cpu, 0x3E);
  rk_branch_taken(cpu);  // BRA $D080
  RK_BLOCK(0x24D080, 3 + 2 + 7 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjByte08));
  rk_ldy(cpu, 0x04);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kObjByteA2));
  rk_php(cpu);
  RK_HAND_OVER(0xA4D087);
}

// $A4:D13D: the word at +$24 pushed, A := 2.
RECOMP_ROUTINE(CODE_A4D13D_M1X1) {
  RK_ENTER(0x24D13D, 6 + 2);
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kObjCount)));  // PEI ($24)
  rk_lda(cpu, 0x02);
  RK_HAND_OVER(0xA4D141);
}

// $A4:D150: the bank byte through $A4:D173, then the byte at the pointer
// +$18 indexed by Y, low five bits.
RECOMP_ROUTINE(CODE_A4D150_M1X1) {
  RK_ENTER(0x24D150, 6);
  RK_JSR(0xD150, kCallee_A4D173);
  SCENE_A8_GUARD(0xA4D153);
  RK_BLOCK(0x24D153, 7 + 2);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kObjPointer));
  rk_and_imm(cpu, 0x1F);
  RK_HAND_OVER(0xA4D157);
}

// $A4:D173: A := $7E; the rest runs in the interpreter.
RECOMP_ROUTINE(bank_24_D173_M1X1) {
  RK_ENTER(0x24D173, 2);
  rk_lda(cpu, 0x7E);
  RK_HAND_OVER(0xA4D175);
}

// $A4:D198: the bank byte through $A4:D173, then half of +$28, low five
// bits.
RECOMP_ROUTINE(CODE_A4D198_M1X1) {
  RK_ENTER(0x24D198, 6);
  RK_JSR(0xD198, kCallee_A4D173);
  SCENE_A8_GUARD(0xA4D19B);
  RK_BLOCK(0x24D19B, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjByte28));
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x1F);
  RK_HAND_OVER(0xA4D1A0);
}

// $A4:D1E1: X := the table byte of $EBAB for +$14, Y := that of $EB9E
// plus 2, A := $0F.
RECOMP_ROUTINE(CODE_A4D1E1_M1X1) {
  RK_ENTER(0x24D1E1, 3 + 2 + 2 + 4 + 4 + 2 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kObjTableEBAB));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kObjTableEB9E));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_tax(cpu);
  rk_lda(cpu, 0x0F);
  RK_HAND_OVER(0xA4D1F0);
}

// $A4:D20F: the step of +$1C through the table $A4:D216, read at every
// jump; the step's return goes to this routine's caller.
RECOMP_ROUTINE(CODE_A4D20F_M1X1) {
  RK_ENTER(0x24D20F, 3 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjIndex2));
  rk_asl_a(cpu);
  rk_tax(cpu);
  static const RkTarget kSteps[] = {kCallee_A4D21C, kCallee_A4D23C, kCallee_A4D25E};
  const uint16_t target = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kStepTable + cpu->x)));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24D213, kSteps, 3);
}

// $A4:D21C: the bank byte plus $0E.
RECOMP_ROUTINE(bank_24_D21C_M1X1) { return bank_offset_step(cpu, __func__, 0xD21C, 0x0E); }
// $A4:D222: runs in the interpreter from its entry.
RECOMP_ROUTINE(bank_24_D222_M1X1) { RK_ENTER_HAND_OVER(0xA4D222); }
// $A4:D23C: the bank byte plus $14.
RECOMP_ROUTINE(bank_24_D23C_M1X1) { return bank_offset_step(cpu, __func__, 0xD23C, 0x14); }
// $A4:D25E: the bank byte plus $1A.
RECOMP_ROUTINE(bank_24_D25E_M1X1) { return bank_offset_step(cpu, __func__, 0xD25E, 0x1A); }

// $A4:D278: A := $7E; the rest runs in the interpreter.
RECOMP_ROUTINE(bank_24_D278_M1X1) {
  RK_ENTER(0x24D278, 2);
  rk_lda(cpu, 0x7E);
  RK_HAND_OVER(0xA4D27A);
}
