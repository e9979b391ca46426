// The 8-bit entry stubs: the first instructions of routines written for
// 16-bit registers, read with 8-bit ones; the interpreter runs the rest from
// where the 8-bit reading stops (mostly the BRK that the high byte of a
// 16-bit immediate reads as).
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/modes/modes_wram.h"

// $80:D49E: Y = $AA, the team record's first counter.
RECOMP_ROUTINE(CODE_80D49E_M1X1) {
  RK_ENTER(0x00D49E, 2 + 8);
  rk_ldy(cpu, 0x00AA);
  RK_HAND_OVER(0x80D4A0);
}

// $80:D4B5: the low two bits of the byte $0078.
RECOMP_ROUTINE(CODE_80D4B5_M1X1) {
  RK_ENTER(0x00D4B5, 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0003);
  RK_HAND_OVER(0x80D4BA);
}

// $80:D56D: the x position's low byte plus 12.
RECOMP_ROUTINE(CODE_80D56D_M1X1) {
  RK_ENTER(0x00D56D, 3 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageXWhole));
  rk_clc(cpu);
  rk_set_a8(cpu, rk_adc8(cpu, (uint8_t)cpu->a, 0x0C));
  RK_HAND_OVER(0x80D572);
}

// $80:D587: the match type byte compared with 4.
RECOMP_ROUTINE(CODE_80D587_M1X1) {
  RK_ENTER(0x00D587, 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp8(cpu, (uint8_t)cpu->a, 0x04);
  RK_HAND_OVER(0x80D58C);
}

// $80:D5AC: Y = $19.
RECOMP_ROUTINE(CODE_80D5AC_M1X1) {
  RK_ENTER(0x00D5AC, 2 + 8);
  rk_ldy(cpu, 0x0019);
  RK_HAND_OVER(0x80D5AE);
}

// $80:D5BC: Y = $18.
RECOMP_ROUTINE(CODE_80D5BC_M1X1) {
  RK_ENTER(0x00D5BC, 2 + 8);
  rk_ldy(cpu, 0x0018);
  RK_HAND_OVER(0x80D5BE);
}

// $80:D6AB: the game mode byte compared with 9.
RECOMP_ROUTINE(CODE_80D6AB_M1X1) {
  RK_ENTER(0x00D6AB, 4 + 2 + 8);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGameMode));
  rk_cmp8(cpu, (uint8_t)cpu->y, 0x09);
  RK_HAND_OVER(0x80D6B0);
}

// $80:D772: the byte $00C2 cleared and A's low byte 0; the high byte of the
// 16-bit LDA #$4000 reads as an RTI, which pulls P from the stack and steps
// over a return address.
RECOMP_ROUTINE(CODE_80D772_M1X1) {
  RK_ENTER(0x00D772, 4 + 2 + 7);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_lda(cpu, 0x0000);
  RK_RTI();
}
