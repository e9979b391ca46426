// Angle windows: whether the object's angle lies in the window of its
// direction (cartridge bounds per direction), and an angle clamped into the
// window of its sector (a pair of bytes the object's +$40 points at). The
// window of index 0 reaches across angle 0: a small angle is compared one
// whole turn ($40) higher.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/aim_point.h"

using namespace aim_point;

// $80:E444: the angle +$7E in the window of the direction +$2E; C = 0 inside.
// A restart player or a pending phase answers outside at once.
RECOMP_ROUTINE(CODE_80E444_M1X1) {
  RK_ENTER(0x00E444, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E469
    RK_BLOCK(0x00E469, 2 + 6);
    rk_sec(cpu);
    RK_RTS(0x00E46A);
  }
  RK_BLOCK(0x00E449, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E469
    RK_BLOCK(0x00E469, 2 + 6);
    rk_sec(cpu);
    RK_RTS(0x00E46A);
  }
  RK_BLOCK(0x00E44E, 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAngle));
  RK_JMP_CALLEE(kCallee_80E450, 0x80E450);  // runs on into $80:E450
}

// $80:E450: the angle in A against the window of the direction +$2E.
RECOMP_ROUTINE(CODE_80E450_M1X1) {
  RK_ENTER(0x00E450, 3 + 3 + 2);
  rk_sep(cpu, 0x20);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDirection));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E45C
  } else {
    RK_BLOCK(0x00E456, 2 + 2);
    rk_cmp_m(cpu, cpu->a, 0x04);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);  // BCS $E45C
    } else {
      RK_BLOCK(0x00E45A, 2);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x40));  // the carry is clear
    }
  }
  RK_BLOCK(0x00E45C, 4 + 2);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kWindowLow));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $E467
    RK_BLOCK(0x00E467, 3);
    rk_rep(cpu, 0x20);
    RK_BLOCK(0x00E469, 2 + 6);
    rk_sec(cpu);
    RK_RTS(0x00E46A);
  }
  RK_BLOCK(0x00E461, 4 + 3 + 6);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kWindowHigh));
  rk_rep(cpu, 0x20);
  RK_RTS(0x00E466);
}

// $80:E71F: the direction to the page at Y, kept in +$44 and clamped into
// the window of the sector +$84. The direction step comes back with a
// 16-bit accumulator; the bytes up to the SEP at $80:E741 read alike at
// either accumulator width, but with 16-bit index registers they read
// otherwise, and the interpreter goes on.
RECOMP_ROUTINE(CODE_80E71F_M1X1) {
  RK_ENTER(0x00E71F, 8);
  RK_JSL(0xE71F, kCallee_80F431);
  if (!(cpu->flag_x & 1)) RK_HAND_OVER(0x80E723);
  RK_BLOCK(0x00E723, (cpu->flag_m ? 3 : 4) + 3 + 4 + 2 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kOtherSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideBytes));
  rk_ldy(cpu, 0xFF);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kClampStoreY));
  rk_rep(cpu, 0x00);
  // BPL $E75A: never taken, LDY #$FF left N set.
  RK_BLOCK(0x00E732, 2 + 4 + 6 + 4 + 5 + 3 + 2 + 2 + 3);
  rk_ldy(cpu, 0x0F);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kClampStoreA));
  rk_ror_at(cpu, rk_ea_abs(cpu, kRotatedByte));
  rk_ora_at(cpu, rk_ea_sr(cpu, 0xA0));
  rk_ora_at(cpu, rk_ea_longx(cpu, kClampOrTable));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSector));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork44));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kSector));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E751
  } else {
    RK_BLOCK(0x00E74B, 2 + 2);
    rk_cmp_m(cpu, cpu->a, 0x20);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);  // BCS $E751
    } else {
      RK_BLOCK(0x00E74F, 2);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x40));  // the carry is clear
    }
  }
  RK_BLOCK(0x00E751, 5 + 2);
  rk_cmp_at(cpu, rk_ea_dpindy(cpu, kWork40));
  if (!cpu->flag_c) {
    // Below the lower bound: the bound.
    rk_branch_taken(cpu);  // BCC $E75F
    RK_BLOCK(0x00E75F, 3 + 6 + 3 + 6);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kWork40));
    rk_and_imm(cpu, 0x003F);
    RK_RTS(0x00E766);
  }
  RK_BLOCK(0x00E755, 2 + 5 + 2);
  rk_iny(cpu);
  rk_cmp_at(cpu, rk_ea_dpindy(cpu, kWork40));
  if (cpu->flag_c) {
    // At or above the upper bound: the bound less one.
    rk_branch_taken(cpu);  // BCS $E767
    RK_BLOCK(0x00E767, 3 + 6 + 2 + 3 + 6);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kWork40));
    rk_dec_a(cpu);
    rk_and_imm(cpu, 0x003F);
    RK_RTS(0x00E76F);
  }
  RK_BLOCK(0x00E75A, 3 + 4 + 6);
  rk_rep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork44));
  RK_RTS(0x00E75E);
}
