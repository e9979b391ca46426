// The layout routine $83:A4C9: a low ball against one band beyond each end
// of the pitch, then one band beyond each side, which lies further out over
// a middle stretch of the pitch; past a band (but the middle stretch of the
// y >= 0 side) the ball update is told to skip its own tests without a
// rebound.
#include "recomp/layout_collisions/layout_blocks.h"

using namespace layout_blocks;

// $83:A4C9: the ball against this layout's end and side bands; carry set
// after a y rebound and past the bands.
RECOMP_ROUTINE(bank_03_A4C9_M0X0) {
  RK_ENTER(0x03A4C9, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));  // height
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ends;
  }
  LAYOUT_CMP(0xA4CE, kLowEnough, !cpu->flag_c, sides)
ends:
  RK_BLOCK(0x03A4D3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // pitch x
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  LAYOUT_CMP(0xA4D8, 0xFF70, cpu->flag_c, sides)   // x -144
  LAYOUT_CMP(0xA4DD, 0xFF60, !cpu->flag_c, sides)  // x -160
  RK_BLOCK(0x03A4E2, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // x velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A4E7, 3);
  goto layout_x_exit;
high_end:
  LAYOUT_CMP(0xA4EA, 0x0860, !cpu->flag_c, sides)  // x 2144
  LAYOUT_CMP(0xA4EF, 0x0870, cpu->flag_c, sides)   // x 2160
  RK_BLOCK(0x03A4F4, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A4F9, 3);
  goto layout_x_exit;
sides:
  RK_BLOCK(0x03A4FC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_y;
  }
  LAYOUT_CMP(0xA501, kLowEnough, cpu->flag_c, side_y)
clear:
  RK_BLOCK(0x03A506, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA507);
beyond:
  RK_BLOCK(0x03A508, 2 + 6);
  rk_sec(cpu);
  RK_RTS(0xA509);
side_y:
  RK_BLOCK(0x03A50A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_side;
  }
  RK_BLOCK(0x03A50F, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_x(cpu, cpu->y, 0x0300);  // x 768 (a negative x counts as above)
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto low_outer;
  }
  LAYOUT_CPY(0xA517, 0x0420, !cpu->flag_c, low_middle)  // x 1056
low_outer:
  LAYOUT_CMP(0xA51C, 0xFFD0, !cpu->flag_c, beyond)    // y -48
  LAYOUT_CMP(0xA521, kLowEnough, cpu->flag_c, clear)  // y -32
vy_neg:
  RK_BLOCK(0x03A526, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelY));  // y velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03A52B, 3);
  goto layout_y_exit;
low_middle:
  LAYOUT_CMP(0xA52E, 0xFFA4, !cpu->flag_c, beyond)  // y -92
  LAYOUT_CMP(0xA533, 0xFFB0, !cpu->flag_c, vy_neg)  // y -80
  RK_BLOCK(0x03A538, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA539);
high_side:
  RK_BLOCK(0x03A53A, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_outer;
  }
  LAYOUT_CPY(0xA53F, 0x02A8, !cpu->flag_c, high_outer)   // x 680
  LAYOUT_CPY(0xA544, 0x0490, !cpu->flag_c, high_middle)  // x 1168
high_outer:
  LAYOUT_CMP(0xA549, 0x02E8, !cpu->flag_c, clear)  // y 744
  LAYOUT_CMP(0xA54E, 0x02F8, cpu->flag_c, beyond)  // y 760
vy_pos:
  RK_BLOCK(0x03A553, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03A558, 3);
  goto layout_y_exit;
high_middle:
  LAYOUT_CMP(0xA55B, 0x0300, !cpu->flag_c, clear)   // y 768
  LAYOUT_CMP(0xA560, 0x0310, !cpu->flag_c, vy_pos)  // y 784
  RK_BLOCK(0x03A565, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA566);
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}
