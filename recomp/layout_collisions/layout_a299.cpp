// The stadium layout with bands 16 units deep beyond both ends of the pitch
// and beyond both sides in alternating stretches of x (two deep on the near
// side); its high-x end shares the vx test and the side bands of the
// layout at $83:A3BE.
#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_blocks.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"

using namespace layout_blocks;

// $83:A299: the end bands: -104 <= x < -88 for 128 <= y < 224 and
// -160 <= x < -144 from y 352 (vx < 0; beyond -160 no rebound at once);
// 2016 <= x < 2032 for y < 160 or from 352, else 2072 <= x < 2088, through
// the vx test $83:A3FF (vx < 0 rebounds; otherwise the side bands of the
// layout $83:A3BE decide). Then its own side bands by x zone: -56 <= y <
// -48 (and -40 <= y < -32 in zone B) with vy < 0; 688 <= y < 704 or
// 664 <= y < 680 with vy >= 0.
RECOMP_ROUTINE(bank_03_A299_M0X0) {
  RK_ENTER(0x03A299, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (cpu->flag_n) {
    LAYOUT_CMP(0xA29E, kLowEnough, !cpu->flag_c, sides)
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A2A3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  // The low end.
  RK_BLOCK(0x03A2A8, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  LAYOUT_CPY(0xA2AD, 0x0080, !cpu->flag_c, sides)
  LAYOUT_CPY(0xA2B2, 0x00E0, !cpu->flag_c, low_near)
  LAYOUT_CPY(0xA2B7, 0x0160, cpu->flag_c, low_deep)
  LAYOUT_CPY(0xA2BC, 0x0180, !cpu->flag_c, sides)  // y is below 352 here
  RK_UNCOVERED(0x83A2C1);
low_near:
  LAYOUT_CMP(0xA2D0, 0xFFA8, cpu->flag_c, sides)
  LAYOUT_CMP(0xA2D5, 0xFF98, !cpu->flag_c, sides)
low_vx:
  RK_BLOCK(0x03A2DA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A2DF, 3);
  goto layout_x_exit;
low_deep:
  LAYOUT_CMP(0xA2E2, 0xFF70, cpu->flag_c, sides)
  LAYOUT_CMP(0xA2E7, 0xFF60, cpu->flag_c, low_vx)
  RK_BLOCK(0x03A2EC, 6);  // beyond -160: the compare left the carry clear
  RK_RTS(0xA2EC);
high_end:
  RK_BLOCK(0x03A2ED, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    LAYOUT_CMP(0xA2F2, 0xFFF0, !cpu->flag_c, sides)  // A holds x: never at least $FFF0
  } else {
    rk_branch_taken(cpu);
  }
  LAYOUT_CPY(0xA2F7, 0x00A0, !cpu->flag_c, high_near)
  LAYOUT_CPY(0xA2FC, 0x0160, cpu->flag_c, high_near)
  LAYOUT_CMP(0xA301, 0x0818, !cpu->flag_c, sides)
  LAYOUT_CMP(0xA306, 0x0828, cpu->flag_c, sides)
  RK_BLOCK(0x03A30B, 3);
  goto layout_a3be_vx_test;
high_near:
  LAYOUT_CMP(0xA30E, 0x07E0, !cpu->flag_c, sides)
  LAYOUT_CMP(0xA313, 0x07F0, cpu->flag_c, sides)
  RK_BLOCK(0x03A318, 3);
  goto layout_a3be_vx_test;

sides:
  RK_BLOCK(0x03A31B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides_low;
  }
  LAYOUT_CMP(0xA320, kLowEnough, cpu->flag_c, sides_low)
no_hit_own:
  RK_BLOCK(0x03A325, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA326);
sides_low:
  RK_BLOCK(0x03A327, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto far_side;
  }
  // The near side (y < 0) by x zone.
  RK_BLOCK(0x03A32C, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto near_outer;
  }
  LAYOUT_CPY(0xA331, 0x00F0, !cpu->flag_c, near_outer)
  LAYOUT_CPY(0xA336, 0x01C0, !cpu->flag_c, near_inner)
  LAYOUT_CPY(0xA33B, 0x02E0, !cpu->flag_c, near_outer)
  LAYOUT_CPY(0xA340, 0x0360, !cpu->flag_c, near_inner)
  LAYOUT_CPY(0xA345, 0x04E0, !cpu->flag_c, near_outer)
  LAYOUT_CPY(0xA34A, 0x05C0, !cpu->flag_c, near_inner)
  LAYOUT_CPY(0xA34F, 0x06E0, !cpu->flag_c, near_outer)
  LAYOUT_CPY(0xA354, 0x07C0, !cpu->flag_c, near_outer)  // both ways to $A359
near_outer:
  LAYOUT_CMP(0xA359, 0xFFD0, cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA35E, 0xFFC8, !cpu->flag_c, no_hit_own)
  RK_BLOCK(0x03A363, 3);
  goto layout_vy_neg_gate;
near_inner:
  LAYOUT_CMP(0xA366, 0xFFE0, cpu->flag_c, no_hit_own)
  LAYOUT_CMP(0xA36B, 0xFFD8, !cpu->flag_c, near_outer)
  RK_BLOCK(0x03A370, 3);
  goto layout_vy_neg_gate;
far_side:
  // The far side (y >= 0) by x zone.
  RK_BLOCK(0x03A373, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto no_hit_own;
  }
  LAYOUT_CPY(0xA378, 0x00F0, !cpu->flag_c, far_outer)
  LAYOUT_CPY(0xA37D, 0x0180, !cpu->flag_c, far_inner)
  LAYOUT_CPY(0xA382, 0x0280, !cpu->flag_c, far_outer)
  LAYOUT_CPY(0xA387, 0x0340, !cpu->flag_c, far_inner)
  LAYOUT_CPY(0xA38C, 0x0430, !cpu->flag_c, far_outer)
  LAYOUT_CPY(0xA391, 0x04C0, !cpu->flag_c, far_inner)
  LAYOUT_CPY(0xA396, 0x05C0, !cpu->flag_c, far_outer)
  LAYOUT_CPY(0xA39B, 0x0670, !cpu->flag_c, far_inner)
  LAYOUT_CPY(0xA3A0, 0x0770, cpu->flag_c, far_open)
far_outer:
  LAYOUT_CMP(0xA3A5, 0x02B0, !cpu->flag_c, far_open)
  LAYOUT_CMP(0xA3AA, 0x02C0, cpu->flag_c, far_open)
  LAYOUT_A3AF_JUMP();
far_inner:
  LAYOUT_CMP(0xA3B2, 0x0298, !cpu->flag_c, far_open)
  LAYOUT_CMP(0xA3B7, 0x02A8, !cpu->flag_c, layout_a3af)
far_open:
  RK_BLOCK(0x03A3BC, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA3BD);

  LAYOUT_A3BE_VX_TEST();
  LAYOUT_A3BE_Y_BANDS();
  LAYOUT_VY_POS_GATE();
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}
