// The layout routine $83:A567: a low ball against the bands beyond both
// ends of the pitch (a deep band behind each goal mouth, open zones beside
// it, a shallow band elsewhere), then a thin band beyond the y < 0 side and
// one beyond the y >= 0 side cut into stretches that rebound and stretches
// that only tell the ball update to skip its own tests.
#include "recomp/layout_collisions/layout_blocks.h"

using namespace layout_blocks;

// $83:A567: the ball against this layout's end and side bands; carry set
// after a y rebound, past the side bands and on the band's open stretches.
RECOMP_ROUTINE(bank_03_A567_M0X0) {
  RK_ENTER(0x03A567, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));  // height
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ends;
  }
  LAYOUT_CMP(0xA56C, kLowEnough, !cpu->flag_c, sides)
ends:
  RK_BLOCK(0x03A571, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // pitch x
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  RK_BLOCK(0x03A576, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto shallow;
  }
  LAYOUT_CPY(0xA57B, 0x00C0, !cpu->flag_c, shallow)  // y 192
  LAYOUT_CPY(0xA580, 0x01C0, cpu->flag_c, shallow)   // y 448
  RK_BLOCK(0x03A585, 3);
  goto low_mouth;
shallow:
  LAYOUT_CMP(0xA588, 0xFFD0, cpu->flag_c, sides)  // x -48
  RK_BLOCK(0x03A58D, 3);
  rk_cmp_m(cpu, cpu->a, 0xFFC0);  // x -64
in_band:
  RK_BLOCK(0x03A590, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A592, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // x velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A597, 3);
  goto layout_x_exit;
high_end:
  RK_BLOCK(0x03A59A, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // moving away from the end
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A59F, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto near_band;
  }
  LAYOUT_CPY(0xA5A4, 0x00C0, !cpu->flag_c, near_band)   // y 192
  LAYOUT_CPY(0xA5A9, 0x01C0, !cpu->flag_c, high_mouth)  // y 448
near_band:
  LAYOUT_CMP(0xA5AE, 0x0770, !cpu->flag_c, sides)  // x 1904
  LAYOUT_CMP(0xA5B3, 0x0780, cpu->flag_c, sides)   // x 1920
  RK_BLOCK(0x03A5B8, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A5BD, 3);
  goto layout_x_exit;
sides:
  RK_BLOCK(0x03A5C0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_y;
  }
  LAYOUT_CMP(0xA5C5, kLowEnough, cpu->flag_c, side_y)
  RK_BLOCK(0x03A5CA, 3);
  goto layout_no_hit_a8be;
side_y:
  RK_BLOCK(0x03A5CD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_side;
  }
  LAYOUT_CMP(0xA5D2, 0xFFD0, !cpu->flag_c, beyond)  // y -48
  LAYOUT_CMP(0xA5D7, 0xFFD8, cpu->flag_c, clear)    // y -40
  RK_BLOCK(0x03A5DC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));  // y velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03A5E1, 3);
  goto layout_y_exit;
high_side:
  LAYOUT_CMP(0xA5E4, 0x0298, !cpu->flag_c, clear)  // y 664
  LAYOUT_CMP(0xA5E9, 0x02B0, cpu->flag_c, beyond)  // y 688
  RK_BLOCK(0x03A5EE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03A5F3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto stretch;
  }
  LAYOUT_CMP(0xA5F8, 0xFFC8, cpu->flag_c, solid)  // x -56
stretch:
  LAYOUT_CMP(0xA5FD, 0x0770, cpu->flag_c, beyond)   // x 1904 (a negative x counts as above)
  LAYOUT_CMP(0xA602, 0x01A0, !cpu->flag_c, solid)   // x 416
  LAYOUT_CMP(0xA607, 0x0560, cpu->flag_c, solid)    // x 1376
  LAYOUT_CMP(0xA60C, 0x0498, cpu->flag_c, beyond)   // x 1176
  LAYOUT_CMP(0xA611, 0x03D0, cpu->flag_c, solid)    // x 976
  LAYOUT_CMP(0xA616, 0x0320, cpu->flag_c, beyond)   // x 800
  LAYOUT_CMP(0xA61B, 0x0250, !cpu->flag_c, beyond)  // x 592
solid:
  RK_BLOCK(0x03A620, 3);
  goto layout_y_exit;
clear:
  RK_BLOCK(0x03A623, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA624);
beyond:
  RK_BLOCK(0x03A625, 2 + 6);
  rk_sec(cpu);
  RK_RTS(0xA626);
high_mouth:
  LAYOUT_CPY(0xA627, 0x0100, !cpu->flag_c, high_open)  // y 256
  LAYOUT_CPY(0xA62C, 0x0190, cpu->flag_c, high_open)   // y 400
  LAYOUT_CMP(0xA631, 0x07C0, !cpu->flag_c, sides)      // x 1984
  LAYOUT_CMP(0xA636, 0x07D0, cpu->flag_c, sides)       // x 2000
  RK_BLOCK(0x03A63B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A640, 3);
  goto layout_x_exit;
high_open:
  RK_BLOCK(0x03A643, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA644);
low_mouth:
  LAYOUT_CPY(0xA645, 0x0100, !cpu->flag_c, low_open)     // y 256
  LAYOUT_CPY(0xA64A, 0x0190, cpu->flag_c, low_open_far)  // y 400
  LAYOUT_CMP(0xA64F, 0xFF70, !cpu->flag_c, low_deep)     // x -144
  RK_BLOCK(0x03A654, 3);
  goto sides;
low_deep:
  RK_BLOCK(0x03A657, 3 + 3);
  rk_cmp_m(cpu, cpu->a, 0xFF60);  // x -160
  goto in_band;
low_open:
  RK_BLOCK(0x03A65D, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA65E);
low_open_far:
  RK_BLOCK(0x03A65F, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA660);
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
  LAYOUT_NO_HIT_A8BE();
}
