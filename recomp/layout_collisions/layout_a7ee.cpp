// The layout routine $83:A7EE: a low ball against one band beyond each end
// of the pitch, then beyond the sides: on the y < 0 side a thin band, then a
// zone that only tells the ball update to skip its own tests, and beyond -96
// a rebound without a sound; on the y >= 0 side one band cut into stretches
// that rebound and stretches that only skip the tests, as does everything
// past it. The routine runs on into the shared x- and y-rebound exits that
// follow its bytes.
#include "recomp/layout_collisions/layout_blocks.h"

using namespace layout_blocks;

// $83:A7EE: the ball against this layout's end and side bands; carry set
// after a y rebound, beyond the sides' bands and on the band's open stretches.
RECOMP_ROUTINE(bank_03_A7EE_M0X0) {
  RK_ENTER(0x03A7EE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));  // height
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ends;
  }
  LAYOUT_CMP(0xA7F3, kLowEnough, !cpu->flag_c, sides)
ends:
  RK_BLOCK(0x03A7F8, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // pitch x
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  LAYOUT_CMP(0xA7FD, 0xFF68, cpu->flag_c, sides)   // x -152
  LAYOUT_CMP(0xA802, 0xFF58, !cpu->flag_c, sides)  // x -168
  RK_BLOCK(0x03A807, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // x velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A80C, 2);
  if (cpu->flag_n) {  // always taken
    rk_branch_taken(cpu);
    goto layout_x_exit;
  }
high_end:
  LAYOUT_CMP(0xA80E, 0x0798, !cpu->flag_c, sides)  // x 1944
  LAYOUT_CMP(0xA813, 0x07A8, cpu->flag_c, sides)   // x 1960
  RK_BLOCK(0x03A818, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A81D, 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  LAYOUT_X_REBOUND_EXIT();  // run on into
sides:
  RK_BLOCK(0x03A824, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_y;
  }
  LAYOUT_CMP(0xA829, kLowEnough, cpu->flag_c, side_y)
  RK_BLOCK(0x03A82E, 3);
  goto layout_no_hit_a8be;
side_y:
  RK_BLOCK(0x03A831, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_side;
  }
  LAYOUT_CMP(0xA836, 0xFFA0, !cpu->flag_c, layout_y_silent)        // y -96
  LAYOUT_CMP(0xA83B, 0xFFC0, !cpu->flag_c, layout_rebound_return)  // y -64
  LAYOUT_CMP(0xA840, 0xFFC8, cpu->flag_c, layout_no_hit_a8be)      // y -56
  RK_BLOCK(0x03A845, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));  // y velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto layout_no_hit_a8be;
  }
  LAYOUT_Y_REBOUND_EXIT();  // run on into
high_side:
  LAYOUT_CMP(0xA87F, 0x0268, !cpu->flag_c, layout_no_hit_a8be)    // y 616
  LAYOUT_CMP(0xA884, 0x0280, cpu->flag_c, layout_rebound_return)  // y 640
  RK_BLOCK(0x03A889, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto layout_no_hit_a8be;
  }
  RK_BLOCK(0x03A88E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stretch;
  }
  LAYOUT_CMP(0xA893, 0xFFC0, cpu->flag_c, solid)  // x -64
stretch:
  LAYOUT_CMP(0xA898, 0x0720, cpu->flag_c, layout_rebound_return)   // x 1824 (a negative x counts as above)
  LAYOUT_CMP(0xA89D, 0x0260, !cpu->flag_c, solid)                  // x 608
  LAYOUT_CMP(0xA8A2, 0x04C0, cpu->flag_c, solid)                   // x 1216
  LAYOUT_CMP(0xA8A7, 0x0490, cpu->flag_c, layout_rebound_return)   // x 1168
  LAYOUT_CMP(0xA8AC, 0x03D0, cpu->flag_c, solid)                   // x 976
  LAYOUT_CMP(0xA8B1, 0x0350, cpu->flag_c, layout_rebound_return)   // x 848
  LAYOUT_CMP(0xA8B6, 0x0290, !cpu->flag_c, layout_rebound_return)  // x 656
solid:
  RK_BLOCK(0x03A8BB, 3);
  goto layout_y_exit;
  LAYOUT_NO_HIT_A8BE();
}
