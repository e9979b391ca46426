// The per-side option panel: a screen object's handler that serves one side
// per call with the keys of that side's pad. The key scan of bank $85
// sounds the key and gives its index; the index's handler steps the value
// all sides share, moves the side's cursor, steps and redraws the values of
// the column's first three items, or marks the side ready (and takes the
// mark back). Once every side the set index requires is ready, the task's
// count goes up and the screen task yields.
#include "recomp/ball_line_and_screens/option_table.h"
#include "recomp/ball_line_and_screens/option_table_wram.h"
#include "recomp/common/kit_extra.h"

namespace {

// LDA D+$22; ASL A; TAX: X = 2p.
void side_index(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kOptionSide));
  rk_asl_a(cpu);
  rk_tax(cpu);
}

// $A4:ABD7: the new item's value count, sound $39, RTL.
#define CURSOR_COUNT_TAIL_RTL()                         \
  RK_BLOCK(0x24ABD7, 6);                                \
  RK_JSR_RET(0xABD7, kCallee_A4AC47, 8);                \
  RK_JSL_RET(0xABDA, kCallee_85804B, 6);                \
  RK_RTL(0xABDE)

// $A4:AC09: the item's value drawn, RTL.
#define VALUE_DRAW_TAIL_RTL()                           \
  RK_BLOCK(0x24AC09, 6);                                \
  RK_JSR_RET(0xAC09, kCallee_A4AD08, 6);                \
  RK_RTL(0xAC0C)

// $A4:AC02: the value in A stored in its slot, sound $39, then the drawing.
#define VALUE_STORE_TAIL_RTL()                          \
  RK_BLOCK(0x24AC02, 6 + 8);                            \
  rk_sta_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));   \
  RK_JSL(0xAC05, kCallee_85804B);                       \
  VALUE_DRAW_TAIL_RTL()

// $A4:AB9A-$A4:ABA0: the side's mask bits taken out of the ready bits, RTL.
#define MARK_CLEAR_RTL()                                \
  RK_BLOCK(0x24AB9A, 8 + 3);                            \
  rk_trb_at(cpu, rk_ea_abs(cpu, kSideReadyBits));       \
  rk_branch_taken(cpu);                                 \
  RK_BLOCK(0x24ABA0, 6);                                \
  RK_RTL(0xABA0)

}  // namespace

// $A4:AAF9: one side's call: a side the set index leaves out returns at
// once; else the key scan of pad p + 1 and the jump through $A4:AB17 to
// the key index's handler, which returns to the object runner.
RECOMP_ROUTINE(CODE_A4AAF9_M1X1) {
  RK_ENTER(0x24AAF9, 4 + 3 + 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_lda_at(cpu, rk_ea_dp(cpu, kOptionSide));
  rk_cmp_at(cpu, rk_ea_longx(cpu, kSidesInSet));
  rk_rep(cpu, 0x20);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24AB14, 6);
    RK_RTL(0xAB14);
  }
  RK_BLOCK(0x24AB06, 4 + 2 + 2 + 5 + 8);
  side_index(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPadPressed));
  RK_JSL_RET(0xAB0D, kCallee_858153, 6);
  // JMP ($AB17,X): the handler word read from bank $A4 at each call.
  static const RkTarget kKeys[] = {kCallee_A4AB5D, kCallee_A4ABB3, kCallee_A4ABC9, kCallee_A4AB46,
                                   kCallee_A4AB31, kCallee_A4ABCA, kCallee_A4ABDF, kCallee_A4ABEF,
                                   kCallee_A4AC0D, kCallee_A4AB5B, kCallee_A4AB5C};
  const uint16_t handler = rk_rd16(cpu, rk_ea_longx(cpu, kOptionKeyTable));
  RK_JMP_INDIRECT((kOptionKeyTable & 0xFF0000) | handler, 0x24AB11, kKeys, 11);
}

// $A4:AB31 (key 5): the shared value up, 13 wrapping to 1; its step count
// up.
RECOMP_ROUTINE(bank_24_AB31_M0X1) {
  RK_ENTER(0x24AB31, 8);
  RK_JSL_RET(0xAB31, kCallee_85804B, 7 + 4 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kOptionShared));
  rk_lda_at(cpu, rk_ea_dp(cpu, kOptionShared));
  rk_cmp_m(cpu, cpu->a, 0x000E);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24AB3E, 3 + 4);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kOptionShared));
  }
  RK_BLOCK(0x24AB43, 7 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kOptionSharedSteps));
  RK_RTL(0xAB45);
}

// $A4:AB46 (key 4): the shared value down, 0 becoming 13; its step count
// up.
RECOMP_ROUTINE(bank_24_AB46_M0X1) {
  RK_ENTER(0x24AB46, 8);
  RK_JSL_RET(0xAB46, kCallee_85804B, 7 + 4 + 3 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kOptionShared));
  rk_lda_at(cpu, rk_ea_dp(cpu, kOptionShared));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24AB53, 3 + 4);
    rk_lda(cpu, 0x000D);
    rk_sta_at(cpu, rk_ea_dp(cpu, kOptionShared));
  }
  RK_BLOCK(0x24AB58, 7 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kOptionSharedSteps));
  RK_RTL(0xAB5A);
}

// $A4:AB5B (key 10), $A4:AB5C (keys 11 and 12), $A4:ABC9 (keys 2 and 3):
// nothing.
RECOMP_ROUTINE(bank_24_AB5B_M0X1) {
  RK_ENTER(0x24AB5B, 6);
  RK_RTL(0xAB5B);
}
RECOMP_ROUTINE(bank_24_AB5C_M0X1) {
  RK_ENTER(0x24AB5C, 6);
  RK_RTL(0xAB5C);
}
RECOMP_ROUTINE(bank_24_ABC9_M0X1) {
  RK_ENTER(0x24ABC9, 6);
  RK_RTL(0xABC9);
}

// $A4:AB5D (key 0): sound $3A, then by the side's item: item 3 marks the
// side ready and, when every side the set index requires is ready, counts
// D+$30 up and yields the screen task; item 4 runs its work and redraws
// the side's value rows; any other item steps its value up.
RECOMP_ROUTINE(bank_24_AB5D_M0X1) {
  RK_ENTER(0x24AB5D, 8);
  RK_JSL_RET(0xAB5D, kCallee_858063, 4 + 2 + 2 + 5 + 3 + 2);
  side_index(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_z) {
    RK_BLOCK(0x24AB6C, 6);
    RK_JSR_RET(0xAB6C, kCallee_A4AC9D, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24AB71, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0004);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24AB7D, 3);
      RK_JMP_CALLEE(kCallee_A4AC0D, 0xA4AC0D);
    }
    RK_BLOCK(0x24AB76, 6);
    RK_JSR_RET(0xAB76, kCallee_A4ACD5, 6);
    RK_JSR_RET(0xAB79, kCallee_A4ACE9, 6);
    RK_RTL(0xAB7C);
  }
  RK_BLOCK(0x24AB80, 5 + 8 + 4 + 3 + 4 + 4 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSideReadyMask));
  rk_tsb_at(cpu, rk_ea_abs(cpu, kSideReadyBits));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideReadyBits));
  rk_and_at(cpu, rk_ea_absx(cpu, kSetReadyMask));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kSetReadyMask));
  rk_rep(cpu, 0x20);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24AB98, 3);
    rk_branch_taken(cpu);
    RK_BLOCK(0x24ABA0, 6);
    RK_RTL(0xABA0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24ABA1, 7 + 8);
  rk_inc_at(cpu, rk_ea_dp(cpu, kOptionTaskCount));
  RK_JSL_RET(0xABA3, kCallee_8586A8, 6);
  RK_RTL(0xABA7);
}

// $A4:ABB3 (key 1): a set ready mark taken back, or else the cursor put on
// item 3.
RECOMP_ROUTINE(bank_24_ABB3_M0X1) {
  RK_ENTER(0x24ABB3, 4 + 2 + 2 + 5 + 5 + 2);
  side_index(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSideReadyMask));
  rk_bit_at(cpu, rk_ea_abs(cpu, kSideReadyBits));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    MARK_CLEAR_RTL();
  }
  RK_BLOCK(0x24ABBF, 3 + 5 + 6);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  RK_RTL(0xABC4);
}

// $A4:ABCA (key 6): the side's cursor to the previous item, the first
// wrapping to the last.
RECOMP_ROUTINE(bank_24_ABCA_M0X1) {
  RK_ENTER(0x24ABCA, 4 + 2 + 2 + 8 + 2);
  side_index(cpu);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24ABD2, 4 + 2 + 5);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOptionItemCount));
    rk_dec_a(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  }
  CURSOR_COUNT_TAIL_RTL();
}

// $A4:ABDF (key 7): the side's cursor to the next item, past the last
// wrapping to item 0.
RECOMP_ROUTINE(bank_24_ABDF_M0X1) {
  RK_ENTER(0x24ABDF, 4 + 2 + 2 + 8 + 5 + 4 + 2);
  side_index(cpu);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kOptionItemCount));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24ABEB, 5 + 3);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
    rk_branch_taken(cpu);
  }
  CURSOR_COUNT_TAIL_RTL();
}

// $A4:ABEF (key 8): the current item's value down, 0 wrapping to the last
// value; items 3 and up only run the (empty) drawing.
RECOMP_ROUTINE(bank_24_ABEF_M0X1) {
  RK_ENTER(0x24ABEF, 6);
  RK_JSR_RET(0xABEF, kCallee_A4AC24, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    VALUE_DRAW_TAIL_RTL();
  }
  RK_BLOCK(0x24ABF9, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));
  rk_dec_a(cpu);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24ABFF, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionValueCount));
    rk_dec_a(cpu);
  }
  VALUE_STORE_TAIL_RTL();
}

// $A4:AC0D (key 9): the current item's value up, past the last wrapping to
// 0; items 3 and up only run the (empty) drawing.
RECOMP_ROUTINE(bank_24_AC0D_M0X1) {
  RK_ENTER(0x24AC0D, 6);
  RK_JSR_RET(0xAC0D, kCallee_A4AC24, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    VALUE_DRAW_TAIL_RTL();
  }
  RK_BLOCK(0x24AC17, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));
  rk_inc_a(cpu);
  rk_cmp_at(cpu, rk_ea_dpx(cpu, kOptionValueCount));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x24AC1F, 3 + 3);
    rk_lda(cpu, 0x0000);
    rk_branch_taken(cpu);
  }
  VALUE_STORE_TAIL_RTL();
}

// $A4:AC24: the current item's value slot: X = 2p, D+$C0 = the item's slot
// offset, A = 2p + that offset, Y its low byte.
RECOMP_ROUTINE(bank_24_AC24_M0X1) {
  RK_ENTER(0x24AC24, 4 + 2 + 2 + 4 + 5 + 3 + 5 + 2 + 2 + 5 + 2 + 6);
  side_index(cpu);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_lda_at(cpu, rk_ea_absy(cpu, kItemSlotOffset));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOptionScratch));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kOptionScratch));
  rk_tay(cpu);
  RK_RTS(0xAC37);
}

// $A4:AC47: the number of values of the side's current item into
// D+$64 + 2p.
RECOMP_ROUTINE(bank_24_AC47_M0X1) {
  RK_ENTER(0x24AC47, 4 + 2 + 2 + 4 + 5 + 3 + 5 + 6);
  side_index(cpu);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_lda_at(cpu, rk_ea_absy(cpu, kItemValueCount));
  rk_and_imm(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kOptionValueCount));
  RK_RTS(0xAC55);
}

// $A4:AC9D: the item-3 work's opening (X's low byte pushed, X := 0); the
// rest is the interpreter's.
RECOMP_ROUTINE(bank_24_AC9D_M0X1) {
  RK_ENTER(0x24AC9D, 3 + 2);
  rk_phx(cpu);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0xA4ACA0);
}

// $A4:ACD5: the item-4 work's opening (X := 0); the rest is the
// interpreter's.
RECOMP_ROUTINE(bank_24_ACD5_M0X1) {
  RK_ENTER(0x24ACD5, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0xA4ACD7);
}

// $A4:ACE9: the side's items 0, 1 and 2 drawn in turn, the cursor kept.
RECOMP_ROUTINE(bank_24_ACE9_M0X1) {
  RK_ENTER(0x24ACE9, 4 + 2 + 2 + 5 + 4 + 5);
  side_index(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_pha(cpu);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  do {
    RK_BLOCK(0x24ACF2, 3 + 6);
    rk_phx(cpu);
    RK_JSR(0xACF3, kCallee_A4AD08);
    RK_WIDTH_GUARD(0, 1, 0xA4ACF6);
    RK_BLOCK(0x24ACF6, 4 + 8 + 5 + 3 + 2);
    rk_plx(cpu);
    rk_inc_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
    rk_cmp_m(cpu, cpu->a, 0x0003);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x24AD00, 4 + 2 + 2 + 5 + 5 + 6);
  side_index(cpu);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  RK_RTS(0xAD07);
}

// $A4:AD08: the side's current item drawn: items 0 and 1 as one glyph of
// the value, item 2 as a five-character text (the string when the value is
// 0), items 3 and up not at all.
RECOMP_ROUTINE(bank_24_AD08_M0X1) {
  RK_ENTER(0x24AD08, 6);
  RK_JSR_RET(0xAD08, kCallee_A4AC24, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kOptionCursor));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24AD12, 4 + 5 + 3 + 2 + 5 + 2 + 2 + 4 + 2 + 2 + 4 + 2 + 2 + 5 + 2 + 3 + 8);
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xCB09));  // the carry is clear from the compare
    rk_tay(cpu);
    rk_pla(cpu);
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOptionSide));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kOptionScratch));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kOptionScratch));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kItemGlyphPlace));
    rk_tax(cpu);
    rk_lda(cpu, 0x0001);
    RK_JSL_RET(0xAD2F, kCallee_858B13, 6);
    RK_RTS(0xAD33);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24AD38, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24AD51, 6);
    RK_RTS(0xAD51);
  }
  RK_BLOCK(0x24AD3A, 4 + 2 + 2 + 5 + 2 + 5 + 2);
  side_index(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kItemTextPlace));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScreenObjectPage));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24AD47, 2 + 2 + 3 + 8);
    rk_ldy(cpu, 0x00FA);
    rk_dex(cpu);
    rk_lda(cpu, 0x0005);
    RK_JSL_RET(0xAD4D, kCallee_858B13, 6);
    RK_RTS(0xAD51);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24AD52, 2 + 2 + 3);
  rk_ldy(cpu, 0x00FF);
  rk_dex(cpu);
  rk_lda(cpu, 0x0205);
  OPTION_STRING_TAIL_RTS();
}
