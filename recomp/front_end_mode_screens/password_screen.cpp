// The password screen's routines with fixed entries. The game runs them with
// 16-bit registers in the interpreter, from the cartridge; their native
// variants read the same bytes with 8-bit registers, as far as the bytes of
// each are known, and leave the rest of the screen's code to the
// interpreter. The direct page is the PasswordEntryRecord ($1500).
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/password_screen.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

// $8A:ED06 and $8A:ED1D: TXA; CMP #$3C, then the cartridge code.
uint32_t index_test(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 2 + 2);
  rk_txa(cpu);
  rk_cmp_m(cpu, cpu->a, 0x003C);
  RK_HAND_OVER(entry + 3);
}

}  // namespace

// The symbols entered against 60, 8-bit: LDA $42; CMP #$3C.
// $8A:ECB4 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AECB4_M1X1) {
  RK_ENTER(0x0AECB4, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpCount));
  rk_cmp_m(cpu, cpu->a, 0x003C);
  RK_HAND_OVER(0x8AECB8);
}

// The symbol under the cursor into the current slot of the buffer, drawn at
// the slot's position; the last slot marks the password full. Read with
// 8-bit index registers the cursor and the slot index are single bytes.
// $8A:ECCD with 8-bit registers.
RECOMP_ROUTINE(CODE_8AECCD_M1X1) {
  RK_ENTER(0x0AECCD, 3 + 3 + 3 + 5 + 3 + 4 + 3 + 4 + 3 + 2 + 5 + 2 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpCursor));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kPasswordSymbolBank << 16 | kPasswordSymbolBuffer));
  rk_rep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPasswordDpFull));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPasswordDpCursor));
  rk_stx_at(cpu, rk_ea_abs(cpu, kPasswordScratch));
  rk_lda(cpu, kPasswordSymbolTexts);  // the symbol's text in bank $87
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPasswordScratch));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  rk_cmp_m(cpu, cpu->a, 0x003B);
  if (cpu->flag_z) {  // the 60th slot
    RK_BLOCK(0x0AECEF, 5 + 3 + 4);
    rk_inc_at(cpu, rk_ea_dp(cpu, kPasswordDpFull));
    rk_lda(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_dp(cpu, kPasswordDpState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AECF6, 4 + 2 + 2 + 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPasswordSlotTable));
  rk_tax(cpu);
  rk_lda(cpu, 0x0101);  // one line, one column
  RK_JSL_RET(0xED01, kCallee_858DA4, 6);
  RK_RTL(0xED05);
}

// $8A:ED06: X against 60 (8-bit registers), then the interpreter.
RECOMP_ROUTINE(CODE_8AED06_M1X1) { return index_test(cpu, __func__, 0x8AED06); }
// $8A:ED1D: X against 60 (8-bit registers), then the interpreter.
RECOMP_ROUTINE(CODE_8AED1D_M1X1) { return index_test(cpu, __func__, 0x8AED1D); }

// The state cleared and the cursor against 70, 8-bit: STZ $48; LDA $44; CMP #$46.
// $8A:ED34 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AED34_M1X1) {
  RK_ENTER(0x0AED34, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPasswordDpState));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpCursor));
  rk_cmp_m(cpu, cpu->a, 0x0046);
  RK_HAND_OVER(0x8AED3A);
}

// The walk over the slots entered, 8-bit: the slot index cleared, the walk
// ends at once when it equals the count, else the first slot's symbol is
// loaded and the cartridge code goes on with it.
// $8A:F2DA with 8-bit registers.
RECOMP_ROUTINE(CODE_8AF2DA_M1X1) {
  RK_ENTER(0x0AF2DA, 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  RK_BLOCK(0x0AF2DC, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kPasswordDpCount));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AF303, 6);
    RK_RTL(0xF303);
  }
  RK_BLOCK(0x0AF2E2, 3 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPasswordDpSlot));
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kPasswordSymbolBank << 16 | kPasswordSymbolBuffer));
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0x8AF2EA);
}
