// The competition screens' option menu, with 8-bit registers: the input
// dispatch that sounds the key and jumps to the input's handler, the
// handlers that move the cursor with wrap-around, change the value, yield
// the screen task or confirm, the set-up that places the cursor from the
// competition value, and the look-ups that turn the cursor back into a
// value. The game enters these bytes with 16-bit registers, so the
// interpreter runs them there; where an 8-bit decode meets a 16-bit
// immediate the interpreter goes on at its high byte.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation_sequence/competition_screens.h"
#include "recomp/script/script_wram.h"  // kCompKind ($1648), kCompLimit ($167C)
#include "runtime/core/kit.h"

using namespace competition_screens;

namespace {

// A change handler ($0B:C302 and $0B:C30F hold the same thirteen bytes):
// the cursor kept as the previous one, the value's low bit, the redraw.
uint32_t change(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x0B0000 | entry, 3 + 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuPrevCursor));
  RK_JSL_RET((uint16_t)(entry + 4), kCallee_8BC351, 8);
  RK_JSL_RET((uint16_t)(entry + 8), kCallee_8BC35F, 6);
  RK_RTL((uint16_t)(entry + 12));
}

}  // namespace

// $0B:C29C: the input code kept, the key sound, and the jump through the
// 13-word table to the handler of the index X the key scan gives.
RECOMP_ROUTINE(bank_0B_C29C_M1X1) {
  RK_ENTER(0x0BC29C, 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuInput));
  RK_JSL_RET(0xC29E, kCallee_858151, 6);
  static const RkTarget kHandlers[] = {kCallee_8BC2C0, kCallee_8BC2D0, kCallee_8BC2D7, kCallee_8BC2BF,
                                       kCallee_8BC2D8, kCallee_8BC2EC, kCallee_8BC302, kCallee_8BC30F};
  // JMP ($C2A5,X): the handler word read from the program bank at each
  // dispatch; an X past the table takes the bytes after it.
  const uint32_t bank = (uint32_t)cpu->pb << 16;
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kMenuInputTable + cpu->x)));
  RK_JMP_INDIRECT(bank | handler, 0x0BC2A2, kHandlers, 8);
}

// $0B:C2BF (inputs 4, 5, 10-12): nothing.
RECOMP_ROUTINE(bank_0B_C2BF_M1X1) {
  RK_ENTER(0x0BC2BF, 6);
  RK_RTL(0xC2BF);
}

// $0B:C2C0 (input 0): the screen task yields; it resumes at $0B:C2C5.
RECOMP_ROUTINE(bank_0B_C2C0_M1X1) {
  RK_ENTER(0x0BC2C0, 8);
  RK_JSL_RET(0xC2C0, kCallee_8586A8, 6);
  RK_RTL(0xC2C4);
}

// $0B:C2D0 (input 1): the chosen value stored, Y := $EB; the interpreter
// goes on with the confirmation.
RECOMP_ROUTINE(bank_0B_C2D0_M1X1) {
  RK_ENTER(0x0BC2D0, 8);
  RK_JSL_RET(0xC2D0, kCallee_8BC3AD, 3);
  RK_BLOCK(0x0BC3E6, 2);
  rk_ldy(cpu, 0xEB);
  RK_HAND_OVER(0x8BC3E8);
}

// $0B:C2D7 (inputs 2, 3): nothing.
RECOMP_ROUTINE(bank_0B_C2D7_M1X1) {
  RK_ENTER(0x0BC2D7, 6);
  RK_RTL(0xC2D7);
}

// $0B:C2D8 (input 6): the cursor back one position, below 0 wrapping to the
// last; the redraw.
RECOMP_ROUTINE(bank_0B_C2D8_M1X1) {
  RK_ENTER(0x0BC2D8, 3 + 3 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuPrevCursor));
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BC2E0, 2 + 3 + 3);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_adc_at(cpu, rk_ea_dp(cpu, kMenuWrap));
  }
  RK_BLOCK(0x0BC2E5, 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  RK_JSL_RET(0xC2E7, kCallee_8BC35F, 6);
  RK_RTL(0xC2EB);
}

// $0B:C2EC (input 7): the cursor on one position, at the bound wrapping to
// 0; the redraw.
RECOMP_ROUTINE(bank_0B_C2EC_M1X1) {
  RK_ENTER(0x0BC2EC, 3 + 3 + 2 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuPrevCursor));
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kMenuBound));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BC2F6, 2 + 3 + 3);
    rk_sec(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_sbc_at(cpu, rk_ea_dp(cpu, kMenuWrap));
  }
  RK_BLOCK(0x0BC2FB, 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  RK_JSL_RET(0xC2FD, kCallee_8BC35F, 6);
  RK_RTL(0xC301);
}

// $0B:C302 (input 8) and $0B:C30F (input 9): the value changed.
RECOMP_ROUTINE(bank_0B_C302_M1X1) { return change(cpu, __func__, 0xC302); }
RECOMP_ROUTINE(bank_0B_C30F_M1X1) { return change(cpu, __func__, 0xC30F); }

// $0B:C31C: the menu's set-up: the selector from the competition word, the
// cursor from the competition value (0 for none). With 8-bit registers the
// selector's bytes read as AND #$00, TSB $F0, ORA $A9, ORA ($00,X).
RECOMP_ROUTINE(CODE_8BC31C_M1X1) {
  RK_ENTER(0x0BC31C, 3 + 4 + 2 + 5 + 3 + 6 + 3 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_and_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kMenuSetupTsb));
  rk_ora_at(cpu, rk_ea_dp(cpu, kMenuSetupOra));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kMenuSetupPointer));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompLimit));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BC330, 3 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    RK_RTL(0xC332);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BC333, 2 + 2 + 2 + 3 + 2);
  rk_dec_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC341, 5 + 3 + 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, kMenuCursorTable1));
    rk_sta_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    RK_RTL(0xC347);
  }
  RK_BLOCK(0x0BC33A, 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, kMenuCursorTable0));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  RK_RTL(0xC340);
}

// $0B:C351: the cursor's low bit; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC351_M1X1) {
  RK_ENTER(0x0BC351, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x8BC355);
}

// $0B:C35F: the redraw's opening: Y := 5 on the selector's path; the
// interpreter draws.
RECOMP_ROUTINE(CODE_8BC35F_M1X1) {
  RK_ENTER(0x0BC35F, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC388, 2);
    rk_ldy(cpu, 0x05);
    RK_HAND_OVER(0x8BC38A);
  }
  RK_BLOCK(0x0BC363, 2);
  rk_ldy(cpu, 0x05);
  RK_HAND_OVER(0x8BC365);
}

// $0B:C3AD: the competition value the cursor stands for stored.
RECOMP_ROUTINE(CODE_8BC3AD_M1X1) {
  RK_ENTER(0x0BC3AD, 3 + 2 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC3BD, 5 + 4 + 6);
    rk_lda_at(cpu, rk_ea_longx(cpu, kMenuValueTable1));
    rk_sta_at(cpu, rk_ea_abs(cpu, kCompLimit));
    RK_RTL(0xC3C4);
  }
  RK_BLOCK(0x0BC3B5, 5 + 4 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, kMenuValueTable0));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCompLimit));
  RK_RTL(0xC3BC);
}

// $0B:C3C5: the display value of the cursor into A, X := 8; the interpreter
// goes on.
RECOMP_ROUTINE(CODE_8BC3C5_M1X1) {
  RK_ENTER(0x0BC3C5, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMenuTableSelect));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BC3D3, 3 + 2 + 2 + 5);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kMenuDisplayTable1));
  } else {
    RK_BLOCK(0x0BC3C9, 3 + 2 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMenuCursor));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kMenuDisplayTable0));
    rk_branch_taken(cpu);  // BRA to the shared LDX
  }
  RK_BLOCK(0x0BC3DB, 2);
  rk_ldx(cpu, 0x08);
  RK_HAND_OVER(0x8BC3DD);
}
