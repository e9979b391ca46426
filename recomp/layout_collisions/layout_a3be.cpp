// The layout routine $83:A3BE: a low ball against the bands beyond both
// ends of the pitch (at the low-x end a shallow band beside the goal and a
// deep one behind its mouth, with openings; at the high-x end a near band
// and a deep one across the goal), then against the bands beyond the sides,
// whose stage the layout routine $83:A299 goes on in as well.
#include "recomp/layout_collisions/layout_blocks.h"

using namespace layout_blocks;

// $83:A3BE: the ball against this layout's end bands, then its side bands;
// the carry tells the ball update to skip its own tests.
RECOMP_ROUTINE(bank_03_A3BE_M0X0) {
  RK_ENTER(0x03A3BE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));  // height
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ends;
  }
  LAYOUT_CMP(0xA3C3, kLowEnough, !cpu->flag_c, layout_a3be_y_bands)
ends:
  RK_BLOCK(0x03A3C8, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // pitch x
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  RK_BLOCK(0x03A3CD, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto shallow;
  }
  LAYOUT_CPY(0xA3D2, 0x0260, cpu->flag_c, layout_a3be_y_bands)  // y 608
  LAYOUT_CPY(0xA3D7, 0x01F8, cpu->flag_c, shallow)              // y 504
  LAYOUT_CPY(0xA3DC, 0x01E0, cpu->flag_c, layout_a3be_y_bands)  // y 480
  LAYOUT_CPY(0xA3E1, 0x0180, cpu->flag_c, shallow)              // y 384
  LAYOUT_CPY(0xA3E6, 0x00E0, cpu->flag_c, deep)                 // y 224
  LAYOUT_CPY(0xA3EB, 0x0080, cpu->flag_c, shallow)              // y 128
  LAYOUT_CPY(0xA3F0, 0x0060, cpu->flag_c, layout_a3be_y_bands)  // y 96
shallow:
  LAYOUT_CMP(0xA3F5, 0xFFB0, cpu->flag_c, layout_a3be_y_bands)  // x -80
  RK_BLOCK(0x03A3FA, 3);
  rk_cmp_m(cpu, cpu->a, 0xFFA0);  // x -96
in_band:
  RK_BLOCK(0x03A3FD, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto layout_a3be_y_bands;
  }
  LAYOUT_A3BE_VX_TEST();  // run on into
deep:
  LAYOUT_CMP(0xA407, 0xFF50, cpu->flag_c, layout_a3be_y_bands)  // x -176
  RK_BLOCK(0x03A40C, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0xFF40);  // x -192
  rk_branch_taken(cpu);
  goto in_band;
high_end:
  RK_BLOCK(0x03A411, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto layout_a3be_y_bands;
  }
  LAYOUT_CPY(0xA416, 0x00A0, !cpu->flag_c, near_band)            // y 160
  LAYOUT_CPY(0xA41B, 0x0180, cpu->flag_c, near_band)             // y 384
  LAYOUT_CMP(0xA420, 0x0820, !cpu->flag_c, layout_a3be_y_bands)  // x 2080
  LAYOUT_CMP(0xA425, 0x0830, cpu->flag_c, layout_a3be_y_bands)   // x 2096
  RK_BLOCK(0x03A42A, 3);
  goto layout_a3be_vx_test;
near_band:
  LAYOUT_CMP(0xA42D, 0x07D8, !cpu->flag_c, layout_a3be_y_bands)  // x 2008
  LAYOUT_CMP(0xA432, 0x07E8, cpu->flag_c, layout_a3be_y_bands)   // x 2024
  RK_BLOCK(0x03A437, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // x velocity
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto layout_a3be_y_bands;
  }
  RK_BLOCK(0x03A43C, 3);
  goto layout_x_exit;
  LAYOUT_A3BE_Y_BANDS();
  LAYOUT_VY_POS_GATE();
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}
