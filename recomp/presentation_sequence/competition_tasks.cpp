// Task routines of the competition screens with 8-bit registers: the
// selection look-ups and clamp, the count of leading non-zero words and the
// five-way dispatch on it, the flag-driven steps, the sound check with its
// test chooser, the record look-ups, the screen script by the selector and
// the entries that test the competition words. The game enters these bytes
// with 16-bit registers, so the interpreter runs them there; each 8-bit
// variant runs its bytes until the interpreter goes on.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation_sequence/competition_screens.h"
#include "recomp/kernel/kernel_wram.h"  // kPadStatus ($0090-$0097)
#include "recomp/modes/modes_wram.h"    // kPlayHoldWord ($00C0), kCommentaryQueueHead ($14A0)
#include "recomp/script/script_wram.h"  // kCompKind ($1648), kOptLevel ($1F9C), kMatchSetIndex ($11E6)
#include "runtime/core/kit.h"

using namespace competition_screens;

namespace {

// A := A EOR #imm at the widths now.
void eor_imm(CpuState *cpu, uint16_t v) {
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, (uint8_t)v) : rk_eor16(cpu, cpu->a, v));
}

// LDA $1C; EOR #$08: the opening of the four branches that test $1C.
uint32_t test_1c(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x0B0000 | entry, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskTestValue));
  eor_imm(cpu, 0x08);
  RK_HAND_OVER(0x8B0000 | (uint16_t)(entry + 4));
}

// A record of four bytes by the record number in `index` (times 4): its
// first word into A, its second into Y, then LDX #x; the interpreter goes on
// at the immediate's high byte. `clear` first stores 0 in the number.
uint32_t record(CpuState *cpu, const char *name, uint16_t entry, bool clear, uint8_t index, uint16_t table,
                uint8_t x) {
  RK_ENTER_AS(name, 0x0B0000 | entry, (clear ? 3 : 0) + 3 + 2 + 2 + 2 + 4 + 4 + 2);
  if (clear) rk_stz_at(cpu, rk_ea_dp(cpu, index));
  rk_lda_at(cpu, rk_ea_dp(cpu, index));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, table));
  rk_ldy_at(cpu, rk_ea_absx(cpu, (uint16_t)(table + 2)));
  rk_ldx(cpu, x);
  RK_HAND_OVER(0x8B0000 | (uint16_t)(entry + (clear ? 15 : 13)));
}

// LDA $1648, then the 16-bit BIT #$0400's bytes at 8 bits: BIT #$00 and
// TSB $D0 (the branch's opcode and the mask's high byte).
void kind_bit10_opening(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kFragTsb));
}

}  // namespace

// $0B:C943: the entry of $F418 (selector 0) or $F41E by $44, X := 8; the
// interpreter goes on.
RECOMP_ROUTINE(CODE_8BC943_M1X1) {
  RK_ENTER(0x0BC943, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC950, 3 + 2 + 2 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskPairTable1));
  } else {
    RK_BLOCK(0x0BC947, 3 + 2 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskPairTable0));
    rk_branch_taken(cpu);  // BRA to the shared LDX
  }
  RK_BLOCK(0x0BC957, 2);
  rk_ldx(cpu, 0x08);
  RK_HAND_OVER(0x8BC959);
}

// $0B:C962: Y := $13 on the selector's path; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC962_M1X1) {
  RK_ENTER(0x0BC962, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC989, 2);
    rk_ldy(cpu, 0x13);
    RK_HAND_OVER(0x8BC98B);
  }
  RK_BLOCK(0x0BC966, 2);
  rk_ldy(cpu, 0x13);
  RK_HAND_OVER(0x8BC968);
}

// $0B:C9C0: the selection clamped below the selector's limit into $14A0;
// A := the clamped value plus 1.
RECOMP_ROUTINE(CODE_8BC9C0_M1X1) {
  RK_ENTER(0x0BC9C0, 3 + 2 + 2 + 3 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kTaskLimitTable));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BC9CB, 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskLimitTable));
    rk_dec_a(cpu);
  }
  RK_BLOCK(0x0BC9CF, 4 + 2 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  rk_inc_a(cpu);
  RK_RTL(0xC9D3);
}

// $0B:CB53: the competition word's bit 5 tested; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCB53_M1X1) {
  RK_ENTER(0x0BCB53, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x20);
  RK_HAND_OVER(0x8BCB58);
}

// $0B:CB6E: the competition word and the bit-10 test's bytes read at 8 bits
// (BIT #$00, TSB $D0, PHP, BIT #$02); the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCB6E_M1X1) {
  RK_ENTER(0x0BCB6E, 4 + 2 + 5 + 3 + 2);
  kind_bit10_opening(cpu);
  rk_php(cpu);
  rk_bit_imm(cpu, 0x02);
  RK_HAND_OVER(0x8BCB78);
}

// $0B:CB84: the number of leading non-zero words of $0090-$0096 into $60,
// the previous number kept in $6A.
RECOMP_ROUTINE(CODE_8BCB84_M1X1) {
  RK_ENTER(0x0BCB84, 3 + 3 + 3 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTaskPrevCount));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadStatus));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BCBA6, 6);
    RK_RTL(0xCBA6);
  }
  RK_BLOCK(0x0BCB8F, 5 + 4 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadStatus + 2)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BCBA6, 6);
    RK_RTL(0xCBA6);
  }
  RK_BLOCK(0x0BCB96, 5 + 4 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadStatus + 4)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BCBA6, 6);
    RK_RTL(0xCBA6);
  }
  RK_BLOCK(0x0BCB9D, 5 + 4 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPadStatus + 6)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BCBA4, 5);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTaskCount));
  }
  RK_BLOCK(0x0BCBA6, 6);
  RK_RTL(0xCBA6);
}

// $0B:CBA7: the count compared with 4; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCBA7_M1X1) {
  RK_ENTER(0x0BCBA7, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_cmp_m(cpu, cpu->a, 0x04);
  RK_HAND_OVER(0x8BCBAB);
}

// $0B:CBCB: the first step pair when $64 is set, the second step when $68
// is, the last step when $00C0 is.
RECOMP_ROUTINE(CODE_8BCBCB_M1X1) {
  RK_ENTER(0x0BCBCB, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskFirstFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BCBCF, 8);
    RK_JSL_RET(0xCBCF, kCallee_8BCC1D, 8);
    RK_JSL(0xCBD3, kCallee_8BCC3B);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BCBD7, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskSecondFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BCBDB, 8);
    RK_JSL(0xCBDB, kCallee_8BCC56);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BCBDF, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BCBE4, 8);
    RK_JSL(0xCBE4, kCallee_8BCC3B);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BCBE8, 6);
  RK_RTL(0xCBE8);
}

// $0B:CBE9: record $62 of $F442 into A and Y, X := $10; the interpreter
// goes on.
RECOMP_ROUTINE(CODE_8BCBE9_M1X1) {
  return record(cpu, __func__, 0xCBE9, false, kTaskRecord, kTaskRecordsA, 0x10);
}

// $0B:CC03: record $62 of $F472, X := $1C; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCC03_M1X1) {
  return record(cpu, __func__, 0xCC03, false, kTaskRecord, kTaskRecordsB, 0x1C);
}

// $0B:CC1D: the record number $66 cleared, its record of $F48A, X := $10;
// the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCC1D_M1X1) {
  return record(cpu, __func__, 0xCC1D, true, kTaskSecondRecord, kTaskRecordsC, 0x10);
}

// $0B:CC3B: bits $88 set in $A0; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCC3B_M1X1) {
  RK_ENTER(0x0BCC3B, 2 + 5);
  rk_lda(cpu, 0x88);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kTaskBits));
  RK_HAND_OVER(0x8BCC3F);
}

// $0B:CC56: the bits of $0B:CC3B, then the set index compared with 4; the
// interpreter goes on. The compare's immediate reads by the accumulator
// width the step comes back with.
RECOMP_ROUTINE(CODE_8BCC56_M1X1) {
  RK_ENTER(0x0BCC56, 8);
  RK_JSL(0xCC56, kCallee_8BCC3B);
  if (!(cpu->flag_m & 1)) RK_HAND_OVER(0x8BCC5A);
  RK_BLOCK(0x0BCC5A, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_cmp_m(cpu, cpu->a, 0x04);
  RK_HAND_OVER(0x8BCC5F);
}

// $0B:CC97: the jump through the five-word table $0B:CC9E by the count $60.
RECOMP_ROUTINE(CODE_8BCC97_M1X1) {
  RK_ENTER(0x0BCC97, 3 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskCount));
  rk_asl_a(cpu);
  rk_tax(cpu);
  static const RkTarget kBranches[] = {kCallee_8BCCA8, kCallee_8BCCB5, kCallee_8BCCC4, kCallee_8BCCD8, kCallee_8BCCEC};
  // JMP ($CC9E,X): the word read from the program bank at each dispatch; a
  // count past the table takes the bytes after it.
  const uint32_t bank = (uint32_t)cpu->pb << 16;
  const uint16_t target = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kTaskBranchTable + cpu->x)));
  RK_JMP_INDIRECT(bank | target, 0x0BCC9B, kBranches, 5);
}

// $0B:CCA8, $0B:CCC4, $0B:CCD8 (counts 0, 2, 3) and the first test $0B:CD17:
// $1C EOR 8; the interpreter goes on.
RECOMP_ROUTINE(bank_0B_CCA8_M1X1) { return test_1c(cpu, __func__, 0xCCA8); }
RECOMP_ROUTINE(bank_0B_CCC4_M1X1) { return test_1c(cpu, __func__, 0xCCC4); }
RECOMP_ROUTINE(bank_0B_CCD8_M1X1) { return test_1c(cpu, __func__, 0xCCD8); }
RECOMP_ROUTINE(CODE_8BCD17_M1X1) { return test_1c(cpu, __func__, 0xCD17); }

// $0B:CCB5 (count 1): the sound check when $1C is 0, else $1C EOR 8 and the
// interpreter goes on.
RECOMP_ROUTINE(bank_0B_CCB5_M1X1) {
  RK_ENTER(0x0BCCB5, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskTestValue));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP(bank_0B_CCEC_M1X1);
  }
  RK_BLOCK(0x0BCCB9, 2);
  eor_imm(cpu, 0x08);
  RK_HAND_OVER(0x8BCCBB);
}

// $0B:CCEC (count 4): the chosen test; carry set from it plays the other
// sound and answers carry clear, carry clear queues sound $3A and answers
// carry set.
RECOMP_ROUTINE(bank_0B_CCEC_M1X1) {
  RK_ENTER(0x0BCCEC, 8);
  RK_JSL_RET(0xCCEC, kCallee_8BCCFE, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x0BCCF2, 8);
    RK_JSL_RET(0xCCF2, kCallee_85807B, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xCCF7);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BCCF8, 8);
  RK_JSL_RET(0xCCF8, kCallee_858063, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xCCFD);
}

// $0B:CCFE: the test that the first of $64 and $68 that is non-zero names,
// else the third; its carry is the answer.
RECOMP_ROUTINE(CODE_8BCCFE_M1X1) {
  RK_ENTER(0x0BCCFE, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskFirstFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BCD02, 8);
    RK_JSL_RET(0xCD02, kCallee_8BCD17, 2);
    rk_branch_taken(cpu);  // BRA to the RTL
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BCD08, 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTaskSecondFlag));
    if (!cpu->flag_z) {
      RK_BLOCK(0x0BCD0C, 8);
      RK_JSL_RET(0xCD0C, kCallee_8BCD27, 2);
      rk_branch_taken(cpu);  // BRA to the RTL
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BCD12, 8);
      RK_JSL(0xCD12, kCallee_8BCD3D);
    }
  }
  RK_BLOCK(0x0BCD16, 6);
  RK_RTL(0xCD16);
}

// $0B:CD27: the set index compared with 4; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCD27_M1X1) {
  RK_ENTER(0x0BCD27, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_cmp_m(cpu, cpu->a, 0x04);
  RK_HAND_OVER(0x8BCD2C);
}

// $0B:CD3D: carry clear at once while $00C0 is 0; else $1C loaded and the
// interpreter makes the compare.
RECOMP_ROUTINE(CODE_8BCD3D_M1X1) {
  RK_ENTER(0x0BCD3D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BCD42, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xCD43);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BCD44, 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskTestValue));
  RK_HAND_OVER(0x8BCD46);
}

// $0B:CD4D: the record number $66 cleared, its record of $F442, X := $0C;
// the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCD4D_M1X1) {
  return record(cpu, __func__, 0xCD4D, true, kTaskSecondRecord, kTaskRecordsA, 0x0C);
}

// $0B:CD6B: the same with $F472, X := $08.
RECOMP_ROUTINE(CODE_8BCD6B_M1X1) {
  return record(cpu, __func__, 0xCD6B, true, kTaskSecondRecord, kTaskRecordsB, 0x08);
}

// $0B:CD89: the competition word and the bit-10 test's bytes read at 8 bits
// (BIT #$00, TSB $D0, ASL $89); the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCD89_M1X1) {
  RK_ENTER(0x0BCD89, 4 + 2 + 5 + 5);
  kind_bit10_opening(cpu);
  rk_asl_at(cpu, rk_ea_dp(cpu, kFragAsl));
  RK_HAND_OVER(0x8BCD92);
}

// $0B:CEAE: X := the selector's word of $F4C8; push D; A := 0; the
// interpreter goes on.
RECOMP_ROUTINE(CODE_8BCEAE_M1X1) {
  RK_ENTER(0x0BCEAE, 3 + 2 + 2 + 4 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTaskPageTable));
  rk_tax(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8BCEB9);
}

// $0B:CEE5: the screen script of the selector run.
RECOMP_ROUTINE(CODE_8BCEE5_M1X1) {
  RK_ENTER(0x0BCEE5, 3 + 2 + 2 + 4 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTaskScriptTable));
  RK_JSL_RET(0xCEEC, kCallee_859FD6, 6);
  RK_RTL(0xCEF0);
}

// $0B:CEF1: a text call with 16-bit registers; at 8 bits its bytes read as
// LDY #$10, ASL A, LDX $44, LDA #$83, CMP $7D22,Y, STY $85,X and the RTL.
RECOMP_ROUTINE(CODE_8BCEF1_M1X1) {
  RK_ENTER(0x0BCEF1, 2 + 2 + 3 + 2 + 4 + 4 + 6);
  rk_ldy(cpu, 0x10);
  rk_asl_a(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_lda(cpu, 0x83);
  // $7D22,Y in a ROM bank finds no device: the open-bus byte is the
  // operand's high byte, fetched just before.
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xCEFA));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kTextMisreadCompare));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kTextMisreadStore));
  RK_RTL(0xCEFD);
}

// $0B:CF39: $44 := the setting $1F9C plus 1; the competition word and the
// bit-8 test's bytes read at 8 bits (BIT #$00, ORA ($D0,X), ORA ($89)): a
// non-zero result loads 3, a zero one tests bit 5; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCF39_M1X1) {
  RK_ENTER(0x0BCF39, 4 + 2 + 3 + 4 + 2 + 6 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptLevel));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kFragTsb));
  rk_ora_at(cpu, rk_ea_dpind(cpu, kFragAsl));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BCF4C, 2);
    rk_bit_imm(cpu, 0x20);
    RK_HAND_OVER(0x8BCF4E);
  }
  RK_BLOCK(0x0BCF4A, 2);
  rk_branch_taken(cpu);  // BRA to LDA #$03
  RK_BLOCK(0x0BCF75, 2);
  rk_lda(cpu, 0x03);
  RK_HAND_OVER(0x8BCF77);
}

// $0B:CFA0: the selector compared with 1; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BCFA0_M1X1) {
  RK_ENTER(0x0BCFA0, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x8BCFA4);
}
