// The flag bits $3800 of word +$6C cleared in the 22 player pages, the mask
// kept in the scratch word $0000. With 8-bit registers the same bytes are
// other instructions: $80:D38E then clears bits of its caller's page, moves
// the stack to the value its ORA ($5B,X) leaves and returns from there;
// $80:D389 runs LDA #$00, a WDM and ORA $A9,S before the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/services/services_wram.h"

// $80:D38E (16-bit registers): clear bits 11-13 of +$6C in every player page.
RECOMP_ROUTINE(CODE_80D38E_M0X0) {
  RK_ENTER(0x00D38E, 3 + 5 + 4 + 3 + 2);
  rk_lda(cpu, kClearMask);
  rk_sta_at(cpu, rk_ea_abs(cpu, kClearMaskCell));
  rk_phd(cpu);
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  do {
    RK_BLOCK(0x00D399, 5 + 8 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kClearMaskCell));
    const RkEa bits = rk_ea_dp(cpu, kObjFrameBits);
    if (cpu->flag_m) rk_wr8(cpu, bits, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, bits)));
    else rk_wr16_rmw(cpu, bits, rk_trb16(cpu, cpu->a, rk_rd16(cpu, bits)));
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageSize));
    rk_tcd(cpu);
    rk_cmp_m(cpu, cpu->a, kClearPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x00D3A9, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD3AA);
}

// $80:D38E read with 8-bit registers (no caller enters it so): the byte
// $0000 := 0, the caller's page loses no bits (A = 0), then S := the value
// of A after ORA ($5B,X), and PLD and RTL pull from that stack.
RECOMP_ROUTINE(CODE_80D38E_M1X1) {
  RK_ENTER(0x00D38E, 2 + 2 + 4 + 4 + 2 + 3);
  rk_lda(cpu, 0x00);
  rk_sec(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kClearMaskCell));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x5B));
  RK_BLOCK(0x00D399, 4 + 5 + 2 + 2 + 2 + 6 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kClearMaskCell));
  const RkEa bits = rk_ea_dp(cpu, kObjFrameBits);
  rk_wr8(cpu, bits, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, bits)));
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x5B));
  rk_cmp_m(cpu, cpu->a, 0x00);
  rk_tcs(cpu);
  // BCC at $80:D3A7: C = 1 after CMP #$00, never taken.
  RK_BLOCK(0x00D3A9, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD3AA);
}

// $80:D389 (8-bit registers): LDA #$00, a WDM that changes nothing, ORA
// $A9,S; the interpreter goes on at $80:D38F.
RECOMP_ROUTINE(CODE_80D389_M1X1) {
  RK_ENTER(0x00D389, 2 + 2 + 4);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_sr(cpu, 0xA9));
  RK_HAND_OVER(0x80D38F);
}
