// The clear of the situation words at power-on, and the entries beside it
// that the dispatch table offers for 8-bit registers: their code is written
// for 16-bit registers, so read with 8-bit ones each 16-bit immediate ends
// after its low byte. They run as far as their bytes are known and leave
// the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/password_screen.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

// $8A:A2D3, $8A:A309: STY $42; STA $46; LDA #$8A, then the cartridge code.
uint32_t pair_store(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 3 + 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kSceneryDpY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSceneryDpA));
  rk_lda(cpu, 0x008A);
  RK_HAND_OVER(entry + 6);
}

// $8A:A35B, $8A:A3DE: the page set-up's first bytes read at 8 bits (LDX #$00
// and the high byte of the page as an opcode), then the page clear and RTL.
uint32_t page_setup(CpuState *cpu, const char *name, bool second) {
  RK_ENTER_AS(name, second ? 0x0AA3DE : 0x0AA35B, 2 + 5 + 2 + 8);
  rk_ldx(cpu, 0x0000);
  if (second) {
    rk_ora_at(cpu, rk_ea_dp(cpu, kSceneryDpFlags));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, kSituationDpPointer));
    RK_JSL_RET(0xA3E4, kCallee_8AA345, 6);
    RK_RTL(0xA3E8);
  }
  rk_tsb_at(cpu, rk_ea_dp(cpu, kSceneryDpFlags));
  if (cpu->flag_n) rk_branch_taken(cpu);  // BMI to the next instruction
  RK_BLOCK(0x0AA361, 8);
  RK_JSL_RET(0xA361, kCallee_8AA345, 6);
  RK_RTL(0xA365);
}

}  // namespace

// The 24 situation words $7E:E528-$7E:E557 cleared through the long pointer
// D+$00 (left holding $7E:E528).
// $8A:A2B9 with 16-bit registers.
RECOMP_ROUTINE(CODE_8AA2B9_M0X0) {
  RK_ENTER(0x0AA2B9, 3 + 4 + 3 + 4 + 3);
  rk_lda(cpu, kSituationWords);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSituationDpPointer));
  rk_lda(cpu, kSituationBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSituationDpPointer + 2));
  rk_ldy(cpu, 0x0000);
  do {
    RK_BLOCK(0x0AA2C6, 3 + 7 + 2 + 2 + 3 + 3);
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_dpindly(cpu, kSituationDpPointer));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_cmp_x(cpu, cpu->y, 2 * kSituationWordCount);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x0AA2D2, 6);
  RK_RTL(0xA2D2);
}

// 8-bit: LDA #$28; SBC $85.
// $8A:A2B9 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA2B9_M1X1) {
  RK_ENTER(0x0AA2B9, 2 + 3);
  rk_lda(cpu, 0x0028);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, 0x85))));
  RK_HAND_OVER(0x8AA2BD);
}

// $8A:A2D3: Y and A into D+$42 and D+$46 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8AA2D3_M1X1) { return pair_store(cpu, __func__, 0x8AA2D3); }
// $8A:A309: Y and A into D+$42 and D+$46 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8AA309_M1X1) { return pair_store(cpu, __func__, 0x8AA309); }

// 8-bit: the object page at X: D+$42 := A, its bytes +$00, +$0C and +$08
// cleared, A := X + $40.
// $8A:A345 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA345_M1X1) {
  RK_ENTER(0x0AA345, 3 + 5 + 5 + 5 + 2 + 2 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSceneryDpY));
  rk_stz_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_stz_at(cpu, rk_ea_absx(cpu, 0x000C));
  rk_stz_at(cpu, rk_ea_absx(cpu, 0x0008));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
  RK_HAND_OVER(0x8AA354);
}

// $8A:A35B with 8-bit registers: the page set-up's first bytes read at that
// width, then the page clear.
RECOMP_ROUTINE(CODE_8AA35B_M1X1) { return page_setup(cpu, __func__, false); }

// 8-bit: STY $42; LDA #$8A.
// $8A:A366 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA366_M1X1) {
  RK_ENTER(0x0AA366, 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kSceneryDpY));
  rk_lda(cpu, 0x008A);
  RK_HAND_OVER(0x8AA36A);
}

// Its first eight instructions read at 8 bits are not known byte for byte:
// the whole entry runs in the interpreter.
// $8A:A38E with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA38E_M1X1) { RK_ENTER_HAND_OVER(0x8AA38E); }

// $8A:A3DE with 8-bit registers: the page set-up's first bytes read at that
// width, then the page clear.
RECOMP_ROUTINE(CODE_8AA3DE_M1X1) { return page_setup(cpu, __func__, true); }

// 8-bit: LDX #$00; TSB $A0.
// $8A:A3E9 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA3E9_M1X1) {
  RK_ENTER(0x0AA3E9, 2 + 5);
  rk_ldx(cpu, 0x0000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xA0));
  RK_HAND_OVER(0x8AA3ED);
}

// A page's first byte and its bytes +$0C, +$08 and +$04 copied from the page
// at X to the page at Y.
// $8A:A40B with 8-bit registers.
RECOMP_ROUTINE(CODE_8AA40B_M1X1) {
  RK_ENTER(0x0AA40B, 5 + 5 + 5 + 5 + 5 + 5 + 5 + 6);
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x000C));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x000C));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0008));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0008));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_absy(cpu, 0x0004));
  RK_RTL(0xA420);
}
