// The layout routine $83:A661: a low ball against the bands beyond both
// ends of the pitch (a deep band behind each goal mouth, open zones beside
// it, a shallow band elsewhere), then two staggered bands beyond each side,
// solid in alternate stretches: on the y < 0 side they rebound the ball
// whichever way it moves, as does everything beyond -88; on the y >= 0 side
// only a ball moving outward.
#include "recomp/layout_collisions/layout_blocks.h"

using namespace layout_blocks;

// $83:A661: the ball against this layout's end bands and its staggered side
// bands; the carry is set only by a y rebound.
RECOMP_ROUTINE(bank_03_A661_M0X0) {
  RK_ENTER(0x03A661, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));  // height
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto ends;
  }
  LAYOUT_CMP(0xA666, kLowEnough, cpu->flag_c, ends)
  RK_BLOCK(0x03A66B, 3);
  goto sides;
ends:
  RK_BLOCK(0x03A66E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // pitch x
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  RK_BLOCK(0x03A673, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto shallow;
  }
  LAYOUT_CPY(0xA678, 0x00C0, !cpu->flag_c, shallow)    // y 192
  LAYOUT_CPY(0xA67D, 0x01C0, !cpu->flag_c, low_mouth)  // y 448
shallow:
  LAYOUT_CMP(0xA682, 0xFF90, cpu->flag_c, sides)   // x -112
  LAYOUT_CMP(0xA687, 0xFF80, !cpu->flag_c, sides)  // x -128
  RK_BLOCK(0x03A68C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // x velocity
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A691, 3);
  goto layout_x_exit;
low_mouth:
  LAYOUT_CPY(0xA694, 0x00F8, !cpu->flag_c, low_open)  // y 248
  LAYOUT_CPY(0xA699, 0x0180, cpu->flag_c, low_open)   // y 384
  LAYOUT_CMP(0xA69E, 0xFF30, !cpu->flag_c, sides)     // x -208
  LAYOUT_CMP(0xA6A3, 0xFF40, cpu->flag_c, sides)      // x -192
  RK_BLOCK(0x03A6A8, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A6AD, 3);
  goto layout_x_exit;
low_open:
  RK_BLOCK(0x03A6B0, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA6B1);
high_end:
  RK_BLOCK(0x03A6B2, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelX));  // moving away from the end
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A6B7, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto near_band;
  }
  LAYOUT_CPY(0xA6BC, 0x00C0, !cpu->flag_c, near_band)   // y 192
  LAYOUT_CPY(0xA6C1, 0x01C0, !cpu->flag_c, high_mouth)  // y 448
near_band:
  LAYOUT_CMP(0xA6C6, 0x0890, !cpu->flag_c, sides)  // x 2192
  LAYOUT_CMP(0xA6CB, 0x08A0, cpu->flag_c, sides)   // x 2208
  RK_BLOCK(0x03A6D0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A6D5, 3);
  goto layout_x_exit;
high_mouth:
  LAYOUT_CPY(0xA6D8, 0x0100, !cpu->flag_c, high_open)  // y 256
  LAYOUT_CPY(0xA6DD, 0x0190, cpu->flag_c, high_open)   // y 400
  LAYOUT_CMP(0xA6E2, 0x08F0, !cpu->flag_c, sides)      // x 2288
  LAYOUT_CMP(0xA6E7, 0x0900, cpu->flag_c, sides)       // x 2304
  RK_BLOCK(0x03A6EC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto sides;
  }
  RK_BLOCK(0x03A6F1, 3);
  goto layout_x_exit;
high_open:
  RK_BLOCK(0x03A6F4, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA6F5);
sides:
  RK_BLOCK(0x03A6F6, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto side_y;
  }
  LAYOUT_CMP(0xA6FB, kLowEnough, !cpu->flag_c, clear)
side_y:
  RK_BLOCK(0x03A700, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));  // pitch y
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_side;
  }
  LAYOUT_CMP(0xA705, 0xFFA8, !cpu->flag_c, solid)     // y -88
  LAYOUT_CMP(0xA70A, 0xFFE8, cpu->flag_c, clear)      // y -24
  LAYOUT_CMP(0xA70F, kLowEnough, cpu->flag_c, inner)  // y -32
  LAYOUT_CMP(0xA714, 0xFFC8, cpu->flag_c, clear)      // y -56
  LAYOUT_CMP(0xA719, 0xFFC0, !cpu->flag_c, clear)     // y -64
  RK_BLOCK(0x03A71E, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // the outer band's stretches
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto clear;
  }
  LAYOUT_CPY(0xA723, 0x0098, !cpu->flag_c, solid)  // x 152
  LAYOUT_CPY(0xA728, 0x0228, !cpu->flag_c, clear)  // x 552
  LAYOUT_CPY(0xA72D, 0x02B8, !cpu->flag_c, solid)  // x 696
  LAYOUT_CPY(0xA732, 0x0448, !cpu->flag_c, clear)  // x 1096
  LAYOUT_CPY(0xA737, 0x04D8, !cpu->flag_c, solid)  // x 1240
  LAYOUT_CPY(0xA73C, 0x0668, !cpu->flag_c, clear)  // x 1640
  LAYOUT_CPY(0xA741, 0x06F8, !cpu->flag_c, solid)  // x 1784
clear:
  RK_BLOCK(0x03A746, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA747);
inner:
  RK_BLOCK(0x03A74A, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // the inner band's stretches
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto solid;
  }
  LAYOUT_CPY(0xA74F, 0x0880, cpu->flag_c, clear)   // x 2176
  LAYOUT_CPY(0xA754, 0x00C0, !cpu->flag_c, clear)  // x 192
  LAYOUT_CPY(0xA759, 0x0228, !cpu->flag_c, solid)  // x 552
  LAYOUT_CPY(0xA75E, 0x02D8, !cpu->flag_c, clear)  // x 728
  LAYOUT_CPY(0xA763, 0x0450, !cpu->flag_c, solid)  // x 1104
  LAYOUT_CPY(0xA768, 0x04F8, !cpu->flag_c, clear)  // x 1272
  LAYOUT_CPY(0xA76D, 0x0668, !cpu->flag_c, solid)  // x 1640
  LAYOUT_CPY(0xA772, 0x0718, !cpu->flag_c, clear)  // x 1816
solid:
  RK_BLOCK(0x03A777, 3);
  goto layout_y_exit;
high_clear:
  RK_BLOCK(0x03A77A, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA77B);
high_side:
  RK_BLOCK(0x03A77C, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGroundVelY));  // y velocity
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_clear;
  }
  LAYOUT_CMP(0xA781, 0x0294, !cpu->flag_c, high_clear)  // y 660
  LAYOUT_CMP(0xA786, 0x02A0, cpu->flag_c, outer_high)   // y 672
  RK_BLOCK(0x03A78B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // the inner band's stretches
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto inner_x;
  }
  LAYOUT_CMP(0xA790, 0xFFA0, cpu->flag_c, solid)  // x -96
  RK_BLOCK(0x03A795, 6);
  RK_RTS(0xA795);
inner_x:
  LAYOUT_CMP(0xA796, 0x0128, !cpu->flag_c, solid)  // x 296
  LAYOUT_CMP(0xA79B, 0x01E0, !cpu->flag_c, pass)   // x 480
  LAYOUT_CMP(0xA7A0, 0x0358, !cpu->flag_c, solid)  // x 856
  LAYOUT_CMP(0xA7A5, 0x0420, !cpu->flag_c, pass)   // x 1056
  LAYOUT_CMP(0xA7AA, 0x0598, !cpu->flag_c, solid)  // x 1432
  LAYOUT_CMP(0xA7AF, 0x0660, !cpu->flag_c, pass)   // x 1632
  LAYOUT_CMP(0xA7B4, 0x07D8, !cpu->flag_c, solid)  // x 2008
pass:
  RK_BLOCK(0x03A7B9, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xA7BA);
outer_high:
  LAYOUT_CMP(0xA7BB, 0x02D0, cpu->flag_c, pass)   // y 720
  LAYOUT_CMP(0xA7C0, 0x02B8, !cpu->flag_c, pass)  // y 696
  RK_BLOCK(0x03A7C5, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));  // the outer band's stretches
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto pass;
  }
  LAYOUT_CMP(0xA7CA, 0x0138, !cpu->flag_c, pass)   // x 312
  LAYOUT_CMP(0xA7CF, 0x01C0, !cpu->flag_c, solid)  // x 448
  LAYOUT_CMP(0xA7D4, 0x0370, !cpu->flag_c, pass)   // x 880
  LAYOUT_CMP(0xA7D9, 0x0408, !cpu->flag_c, solid)  // x 1032
  LAYOUT_CMP(0xA7DE, 0x05B0, !cpu->flag_c, pass)   // x 1456
  LAYOUT_CMP(0xA7E3, 0x0640, !cpu->flag_c, solid)  // x 1600
  LAYOUT_CMP(0xA7E8, 0x0700, cpu->flag_c, solid)   // x 1792
  RK_BLOCK(0x03A7ED, 6);
  RK_RTS(0xA7ED);
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}
