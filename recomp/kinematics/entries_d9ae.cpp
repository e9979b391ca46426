// Short 8-bit entries of the stretch $80:D9AE-$80:DA86: each runs the few
// instructions that its bytes read as with 8-bit registers and then leaves
// the rest to the interpreter; $80:DA68 returns by itself when the tested
// byte has no bit in common with D+$80.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_flags.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/scene/scene_wram.h"

using namespace kin_flags;

// $80:D9AE: the facing table's byte at Y. The bytes after the load are not
// known here: the interpreter goes on right behind it.
RECOMP_ROUTINE(CODE_80D9AE_M1X1) {
  RK_ENTER(0x00D9AE, 4);
  rk_lda_at(cpu, rk_ea_absy(cpu, kin_motion::kFacingDirectionTable));
  RK_HAND_OVER(0x80D9B1);
}

// $80:DA1E: X stored in the byte table at $002C + the pad offset, then A = $80.
RECOMP_ROUTINE(CODE_80DA1E_M1X1) {
  RK_ENTER(0x00DA1E, 4 + 2 + 5 + 2 + 8);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPadOffset));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kEntryBytes2C));
  rk_lda(cpu, 0x0080);
  RK_HAND_OVER(0x80DA27);
}

// $80:DA3C: D+$82 and D+X+$14 cleared, A = $20, the byte $00A0 rotated right
// through the carry. The interpreter goes on behind the rotate.
RECOMP_ROUTINE(CODE_80DA3C_M1X1) {
  RK_ENTER(0x00DA3C, 3 + 2 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kEntryWork82));
  rk_lda(cpu, 0x0020);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kEntryWork14));
  rk_ror_at(cpu, rk_ea_abs(cpu, kRebaseX));
  RK_HAND_OVER(0x80DA45);
}

// $80:DA68: the byte $0012 + X tested against D+$80: none in common clears
// D+$80 and returns; else A = D+$82 compared with 11.
RECOMP_ROUTINE(CODE_80DA68_M1X1) {
  RK_ENTER(0x00DA68, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kEntryBytes12));
  rk_bit_at(cpu, rk_ea_dp(cpu, kEntryMask80));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $DA79
    RK_BLOCK(0x00DA79, 3 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kEntryMask80));
    RK_RTL(0xDA7B);
  }
  RK_BLOCK(0x00DA6F, 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kEntryWork82));
  rk_cmp_m(cpu, cpu->a, 0x0B);
  RK_HAND_OVER(0x80DA73);
}

// $80:DA65: X = the pad offset byte, then on into $80:DA68.
RECOMP_ROUTINE(CODE_80DA65_M1X1) {
  RK_ENTER(0x00DA65, 4);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
  RK_JMP(CODE_80DA68_M1X1);
}

// $80:DA7C: D+$42 := $FF, X = the low byte of D, Y = 0, A = D ORed with D+$C9.
RECOMP_ROUTINE(CODE_80DA7C_M1X1) {
  RK_ENTER(0x00DA7C, 3 + 5 + 2 + 2 + 2 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kEntryWork42));
  rk_dec_at(cpu, rk_ea_dp(cpu, kEntryWork42));
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_ldy(cpu, 0x0000);
  rk_ora_at(cpu, rk_ea_dp(cpu, kEntryByteC9));
  RK_HAND_OVER(0x80DA86);
}
