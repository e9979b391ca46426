// The stamina word of the player at D: team 1's half of the stamina table
// and line-up for a page below $1000, else team 2's; the base goes to +$40
// and the line-up byte of the page's slot gives the roster index. The game
// enters it with 16-bit registers, which the interpreter runs; only the
// 8-bit reading of its bytes has native code.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/setup_links.h"

using namespace setup_links;

// $83:CC37 with 8-bit registers: LDX #$C0, CMP ($A0,S),Y and BCC $83:CC7C;
// TDC, CMP #$00 and BPL $83:CBD2, taken for every page base. Both branches
// land in bytes that only the interpreter runs, so the interpreter takes
// them. A D whose low byte is negative goes on: ASL $A2, INX, CMP ($A0,S),Y,
// LDY $3F, STX $40, TYA, CLC, ADC $68, TAX, LDA $7E:0000,X, AND #$1F; the
// interpreter at $83:CC56.
RECOMP_ROUTINE(bank_03_CC37_M1X1) {
  RK_ENTER(0x03CC37, 2 + 7 + 2);
  rk_ldx(cpu, 0xC0);
  rk_cmp_at(cpu, rk_ea_srindy(cpu, 0xA0));
  if (!cpu->flag_c) RK_HAND_OVER(0x83CC3B);
  RK_BLOCK(0x03CC3D, 2 + 2 + 2);
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, 0x00);
  if (!cpu->flag_n) RK_HAND_OVER(0x83CC40);
  RK_BLOCK(0x03CC42, 5 + 2 + 7 + 3 + 3 + 2 + 2 + 3 + 2 + 5 + 2);
  rk_wr8(cpu, rk_ea_dp(cpu, 0xA2), rk_asl8(cpu, rk_rd8(cpu, rk_ea_dp(cpu, 0xA2))));
  rk_inx(cpu);
  rk_cmp_at(cpu, rk_ea_srindy(cpu, 0xA0));
  rk_ldy_at(cpu, rk_ea_dp(cpu, 0x3F));
  rk_stx_at(cpu, rk_ea_dp(cpu, kStaminaBase));
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kSlot));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_and_imm(cpu, 0x1F);
  RK_HAND_OVER(0x83CC56);
}
