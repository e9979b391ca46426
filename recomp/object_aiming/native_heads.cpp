// Short heads of routines written for 16-bit registers, run with 8-bit ones:
// each runs its first instructions and the interpreter goes on from where
// this reading of the bytes stops.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/aim_point.h"
#include "recomp/object_aiming/object_aiming_wram.h"

using namespace aim_point;

// $80:E42B: the object's pitch x less 16, or the ball's when the byte at
// $00A4 + X is negative; it runs on into the tail of $80:E424, whose SBC's
// high byte is a BRK.
RECOMP_ROUTINE(CODE_80E42B_M1X1) {
  RK_ENTER(0x00E42B, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPendingBytes));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $E43A
    RK_BLOCK(0x00E43A, 4 + 2 + 2 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x10));
    RK_HAND_OVER(0x80E440);
  }
  RK_BLOCK(0x00E430, 3 + 2 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPitchX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x10));
  RK_HAND_OVER(0x80E435);
}

// $80:E4AD: the active byte compared with 1.
RECOMP_ROUTINE(CODE_80E4AD_M1X1) {
  RK_ENTER(0x00E4AD, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kActive));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80E4B1);
}

// $80:E561: returns at once while $00B4 is set and the team page's low byte
// matches $19D6; else bit 4 of `flags` tested.
RECOMP_ROUTINE(CODE_80E561_M1X1) {
  RK_ENTER(0x00E561, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00E566, 3 + 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTeam));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPhaseSideTeam));
    if (cpu->flag_z) {
      RK_BLOCK(0x00E56D, 6);
      RK_RTS(0x00E56D);
    }
  }
  rk_branch_taken(cpu);  // BEQ / BNE $E56E
  RK_BLOCK(0x00E56E, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x10);
  RK_HAND_OVER(0x80E572);
}

// $80:E5D5: the byte +$34 cleared, bit 4 of `flags` tested.
RECOMP_ROUTINE(CODE_80E5D5_M1X1) {
  RK_ENTER(0x00E5D5, 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kClear34));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x10);
  RK_HAND_OVER(0x80E5DB);
}

// $80:E6A8: A kept in +$40 and the byte at that word + Y copied to $0000;
// then the 16-bit code's bytes read as an OR through the pointer at
// D + X + $D0, a move of A to D and to X, Y = 0, and an OR from the new
// direct page. The interpreter goes on with the new D.
RECOMP_ROUTINE(CODE_80E6A8_M1X1) {
  RK_ENTER(0x00E6A8, 3 + 5 + 4 + 3 + 2 + 6 + 2 + 2 + 2 + 8 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kWork40));
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchByte));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kPointerPair));
  rk_tcd(cpu);
  rk_tax(cpu);
  rk_ldy(cpu, 0x00);  // then the BRK of LDY #$0000's high byte
  rk_ora_at(cpu, rk_ea_dp(cpu, 0xC9));
  RK_HAND_OVER(0x80E6BC);
}

// $80:E70A: bit 4 of `flags` tested.
RECOMP_ROUTINE(CODE_80E70A_M1X1) {
  RK_ENTER(0x00E70A, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x10);
  RK_HAND_OVER(0x80E70E);
}

// $80:E78F: A = 8 (the high byte kept).
RECOMP_ROUTINE(CODE_80E78F_M1X1) {
  RK_ENTER(0x00E78F, 2);
  rk_lda(cpu, 0x08);
  RK_HAND_OVER(0x80E791);
}
