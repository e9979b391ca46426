// The stadium layout whose walls stand across both ends of the pitch and
// whose obstacles lie beyond the far side and along a strip of the near
// side: x rebounds first, then y rebounds; the second entry runs the y
// rebounds alone.
#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_blocks.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"

using namespace layout_blocks;

// $83:A15C-$83:A1B6, the y rebounds: nothing above height -32 ($A166:
// CLC; RTS); beyond y -64, and in the strip -40 <= y < -24 where
// 0 <= x < 112, 1024 <= x < 1128 or 2048 <= x < 2152, and in the band
// 720 <= y < 736 where 0 <= x < 2168, a ball moving to lower y rebounds
// through the vy < 0 gate $A48C.
#define A09C_Y_GROUP()                                          \
  y_group:                                                      \
  __attribute__((unused));                                      \
  RK_BLOCK(0x03A15C, 5 + 2);                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));             \
  if (!cpu->flag_n) {                                           \
    rk_branch_taken(cpu);                                       \
    goto y_low;                                                 \
  }                                                             \
  LAYOUT_CMP(0xA161, kLowEnough, cpu->flag_c, y_low)            \
  no_rebound:                                                   \
  RK_BLOCK(0x03A166, 2 + 6);                                    \
  rk_clc(cpu);                                                  \
  RK_RTS(0xA167);                                               \
  y_low:                                                        \
  RK_BLOCK(0x03A168, 5 + 2);                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));                  \
  if (!cpu->flag_n) {                                           \
    rk_branch_taken(cpu);                                       \
    goto y_far;                                                 \
  }                                                             \
  LAYOUT_CMP(0xA16D, 0xFFC0, cpu->flag_c, y_near)               \
  RK_BLOCK(0x03A172, 3);                                        \
  goto layout_vy_neg_gate;                                      \
  y_near:                                                       \
  RK_BLOCK(0x03A175, 5 + 2);                                    \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));                  \
  if (cpu->flag_n) {                                            \
    rk_branch_taken(cpu);                                       \
    goto no_rebound;                                            \
  }                                                             \
  LAYOUT_CPY(0xA17A, 0x0070, !cpu->flag_c, strip)               \
  LAYOUT_CPY(0xA17F, 0x0400, !cpu->flag_c, no_rebound)          \
  LAYOUT_CPY(0xA184, 0x0468, !cpu->flag_c, strip)               \
  LAYOUT_CPY(0xA189, 0x0800, !cpu->flag_c, no_rebound)          \
  LAYOUT_CPY(0xA18E, 0x0868, cpu->flag_c, no_rebound)           \
  strip:                                                        \
  LAYOUT_CMP(0xA193, 0xFFE8, cpu->flag_c, no_rebound)           \
  LAYOUT_CMP(0xA198, 0xFFD8, !cpu->flag_c, no_rebound)          \
  RK_BLOCK(0x03A19D, 3);                                        \
  goto layout_vy_neg_gate;                                      \
  y_far:                                                        \
  RK_BLOCK(0x03A1A0, 5 + 2);                                    \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));                  \
  if (cpu->flag_n) {                                            \
    rk_branch_taken(cpu);                                       \
    goto no_rebound;                                            \
  }                                                             \
  LAYOUT_CPY(0xA1A5, 0x0878, cpu->flag_c, no_rebound)           \
  LAYOUT_CMP(0xA1AA, 0x02D0, !cpu->flag_c, no_rebound)          \
  LAYOUT_CMP(0xA1AF, 0x02E0, cpu->flag_c, no_rebound)           \
  RK_BLOCK(0x03A1B4, 3);                                        \
  goto layout_vy_neg_gate

// $83:A09C: x rebounds off the walls at -56 <= x < -40 (y 32-127, 160-287,
// 480-575, 608-703), -160 <= x < -144 (y 288-447), 2232 <= x < 2248
// (y 48-127, 176-255) and 2320 <= x < 2336 (y 272-415) for a ball moving
// outward, then the y rebounds.
RECOMP_ROUTINE(bank_03_A09C_M0X0) {
  RK_ENTER(0x03A09C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (cpu->flag_n) {
    LAYOUT_CMP(0xA0A1, kLowEnough, cpu->flag_c, x_low)
    RK_BLOCK(0x03A0A6, 3);
    goto y_group;
  }
  rk_branch_taken(cpu);
x_low:
  RK_BLOCK(0x03A0A9, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A0AE, 3);  // the second entry's jump
    goto y_group;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03A0B1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto x_pos;
  }
  // The low end (x < 0), by pitch y.
  LAYOUT_CPY(0xA0B6, 0x0020, cpu->flag_c, y32)
  RK_BLOCK(0x03A0BB, 3);
  goto y_group;
y32:
  LAYOUT_CPY(0xA0BE, 0x0080, !cpu->flag_c, win_near)
  LAYOUT_CPY(0xA0C3, 0x00A0, cpu->flag_c, y160)
  RK_BLOCK(0x03A0C8, 3);
  goto y_group;
y160:
  LAYOUT_CPY(0xA0CB, 0x0100, !cpu->flag_c, win_near)
  LAYOUT_CPY(0xA0D0, 0x0120, !cpu->flag_c, win_near)
  LAYOUT_CPY(0xA0D5, 0x01C0, !cpu->flag_c, win_far)
  LAYOUT_CPY(0xA0DA, 0x01E0, !cpu->flag_c, y_group)
  LAYOUT_CPY(0xA0DF, 0x0240, !cpu->flag_c, win_near)
  LAYOUT_CPY(0xA0E4, 0x0260, !cpu->flag_c, y_group)
  LAYOUT_CPY(0xA0E9, 0x02C0, cpu->flag_c, y_group)
win_near:
  LAYOUT_CMP(0xA0EE, 0xFFD8, cpu->flag_c, y_group)
  LAYOUT_CMP(0xA0F3, 0xFFC8, !cpu->flag_c, y_group)
  RK_BLOCK(0x03A0F8, 2);  // BCS: the carry is set here
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto vx_neg;
  }
win_far:
  LAYOUT_CMP(0xA0FA, 0xFF70, cpu->flag_c, y_group)
  LAYOUT_CMP(0xA0FF, 0xFF60, !cpu->flag_c, y_group)
vx_neg:
  RK_BLOCK(0x03A104, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto y_group;
  }
  RK_BLOCK(0x03A109, 3);
  goto layout_x_exit;

x_pos:
  // The high end (x >= 0), by pitch y; from y 496 on by x.
  LAYOUT_CPY(0xA10C, 0x0030, !cpu->flag_c, y_group)
  LAYOUT_CPY(0xA111, 0x0080, !cpu->flag_c, pwin_near)
  LAYOUT_CPY(0xA116, 0x00B0, !cpu->flag_c, y_group)
  LAYOUT_CPY(0xA11B, 0x0100, !cpu->flag_c, pwin_near)
  LAYOUT_CPY(0xA120, 0x0110, !cpu->flag_c, y_group)
  LAYOUT_CPY(0xA125, 0x01A0, !cpu->flag_c, pwin_far)
  LAYOUT_CPY(0xA12A, 0x01F0, !cpu->flag_c, y_group)
  LAYOUT_CMP(0xA12F, 0x0240, !cpu->flag_c, pwin_near)
  LAYOUT_CMP(0xA134, 0x0270, !cpu->flag_c, y_group)
  LAYOUT_CMP(0xA139, 0x02C0, cpu->flag_c, y_group)
pwin_near:
  LAYOUT_CMP(0xA13E, 0x08B8, !cpu->flag_c, y_group)
  LAYOUT_CMP(0xA143, 0x08C8, cpu->flag_c, y_group)
vx_pos:
  RK_BLOCK(0x03A148, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto y_group;
  }
  RK_BLOCK(0x03A14D, 3);
  goto layout_x_exit;
pwin_far:
  LAYOUT_CMP(0xA150, 0x0910, !cpu->flag_c, y_group)
  LAYOUT_CMP(0xA155, 0x0920, cpu->flag_c, y_group)
  RK_BLOCK(0x03A15A, 2);  // BCC: the carry is clear here
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto vx_pos;
  }

  A09C_Y_GROUP();
  LAYOUT_NO_HIT();
  LAYOUT_VY_NEG_GATE();
  LAYOUT_X_REBOUND_EXIT();
  LAYOUT_Y_REBOUND_EXIT();
}

// $83:A0AE, the second entry: the jump to the y rebounds.
RECOMP_ROUTINE(bank_03_A0AE_M0X0) {
  RK_ENTER(0x03A0AE, 3);
  A09C_Y_GROUP();
  LAYOUT_NO_HIT();
  LAYOUT_VY_NEG_GATE();
  LAYOUT_Y_REBOUND_EXIT();
}

// With 8-bit registers the bytes of the y rebounds read as other
// instructions; only the restart dispatcher's over-read entries reach it.
// $83:A0AE with 8-bit registers.
RECOMP_ROUTINE(bank_03_A0AE_M1X1) { RK_ENTER_HAND_OVER(0x83A0AE); }
