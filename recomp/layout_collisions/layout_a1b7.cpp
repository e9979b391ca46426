// The stadium layout with bands 16 units deep beyond both ends of the pitch
// (a deep one over a middle stretch of y) and beyond both sides (a deeper
// one over alternating stretches of x): a low ball in a band moving outward
// rebounds.
#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_blocks.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"

using namespace layout_blocks;

// $83:A1B7: the end bands (y >= 0 only): -160 <= x < -144 for
// 240 <= y < 448, else -64 <= x < -48, rebounding vx < 0; 1936 <= x < 1952
// for 232 <= y < 488, else 1840 <= x < 1856, rebounding vx >= 0. Then the
// side bands for x >= 0: -80 <= y < -64 or -40 <= y < -24 by the x stretch
// (vy < 0), 720 <= y < 736 or 752 <= y < 768 where 80 <= x < 1760 (vy >= 0).
RECOMP_ROUTINE(bank_03_A1B7_M0X0) {
  RK_ENTER(0x03A1B7, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (cpu->flag_n) {
    LAYOUT_CMP(0xA1BC, kLowEnough, !cpu->flag_c, sides)
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A1C1, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A1C6, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  // The low end.
  LAYOUT_CPY(0xA1CB, 0x00F0, !cpu->flag_c, low_near)
  LAYOUT_CPY(0xA1D0, 0x01C0, cpu->flag_c, low_near)
  LAYOUT_CMP(0xA1D5, 0xFF70, cpu->flag_c, sides)
  LAYOUT_CMP(0xA1DA, 0xFF60, !cpu->flag_c, sides)
low_vx:
  RK_BLOCK(0x03A1DF, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A1E4, 3);
  goto layout_x_exit;
low_near:
  LAYOUT_CMP(0xA1E7, 0xFFD0, cpu->flag_c, sides)
  LAYOUT_CMP(0xA1EC, 0xFFC0, cpu->flag_c, low_vx)
  RK_BLOCK(0x03A1F1, 2);  // BCC: the carry is clear here
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto sides;
  }
high_end:
  RK_BLOCK(0x03A1F3, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_x(cpu, cpu->y, 0x00E8);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto high_near;
  }
  LAYOUT_CPY(0xA1FB, 0x01E8, cpu->flag_c, high_near)
  LAYOUT_CMP(0xA200, 0x0790, !cpu->flag_c, sides)
  LAYOUT_CMP(0xA205, 0x07A0, cpu->flag_c, sides)
high_vx:
  RK_BLOCK(0x03A20A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A20F, 3);
  goto layout_x_exit;
high_near:
  LAYOUT_CMP(0xA212, 0x0730, !cpu->flag_c, sides)
  LAYOUT_CMP(0xA217, 0x0740, !cpu->flag_c, high_vx)

sides:
  RK_BLOCK(0x03A21C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides_low;
  }
  LAYOUT_CMP(0xA221, kLowEnough, cpu->flag_c, sides_low)
no_hit_own:
  RK_BLOCK(0x03A226, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA227);
sides_low:
  RK_BLOCK(0x03A228, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto no_hit_own;
  }
  RK_BLOCK(0x03A22D, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto far_side;
  }
  // The near side (y < 0), by x.
  RK_BLOCK(0x03A232, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_x(cpu, cpu->y, 0x0058);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto near_outer;
  }
  LAYOUT_CPY(0xA23A, 0x01F8, !cpu->flag_c, near_inner)
  LAYOUT_CPY(0xA23F, 0x0530, !cpu->flag_c, near_outer)
  LAYOUT_CPY(0xA244, 0x06F0, !cpu->flag_c, near_inner)
near_outer:
  LAYOUT_CMP(0xA249, 0xFFC0, cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA24E, 0xFFB0, !cpu->flag_c, no_hit_own)
  RK_BLOCK(0x03A253, 3);
  goto layout_vy_neg_gate;
near_inner:
  LAYOUT_CMP(0xA256, 0xFFE8, cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA25B, 0xFFD8, !cpu->flag_c, no_hit_own)
  RK_BLOCK(0x03A260, 4);  // JML $83:A48C
  goto layout_vy_neg_gate;
far_side:
  // The far side (y >= 0), by x (in Y).
  LAYOUT_CPY(0xA264, 0x0050, !cpu->flag_c, no_hit_own)
  LAYOUT_CPY(0xA269, 0x01E0, !cpu->flag_c, far_near)
  LAYOUT_CPY(0xA26E, 0x0538, !cpu->flag_c, far_deep)
  LAYOUT_CPY(0xA273, 0x06E0, !cpu->flag_c, far_near)
  RK_BLOCK(0x03A278, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA279);
far_near:
  LAYOUT_CMP(0xA27A, 0x02D0, !cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA27F, 0x02E0, cpu->flag_c, no_hit_own)
  RK_BLOCK(0x03A284, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto no_hit_own;
  }
  RK_BLOCK(0x03A289, 3);
  goto layout_a3af;
far_deep:
  LAYOUT_CMP(0xA28C, 0x02F0, !cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA291, 0x0300, cpu->flag_c, no_hit_own)
  RK_BLOCK(0x03A296, 3);
  goto layout_a3af;

  LAYOUT_A3AF_JUMP();
  LAYOUT_VY_POS_GATE();
  LAYOUT_VY_NEG_GATE();
  LAYOUT_NO_HIT();
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}
