// Small ball tests of the ball update beside the layout collisions: the
// sprite-stream start (whose bytes the ball zone trigger $83:9FE9 runs on
// into), the animation zone by pitch y and height, the end-line flag (the
// last toucher's side against the end the ball left by) and the high ball's
// sprite bits near either end of the pitch.
#include "recomp/ball_update/ball_root.h"
#include "recomp/common/kit_extra.h"
#include "recomp/layout_collisions/layout_collisions_wram.h"

using namespace layout_wram;

namespace {

constexpr uint16_t kHighGroupBound = 0xFFD8;  // height -40: higher balls take the group 6
constexpr uint16_t kHighGroup = 0x0006;
constexpr uint16_t kZoneOffset = 0xFFC0;      // half the width minus 64
constexpr uint16_t kZoneTable = 0xA8B3;       // twelve words in the data bank
constexpr uint16_t kTeamRecordField = 0x009A; // a player page's TeamRecord page (+$9A)
constexpr uint16_t kTeamControlField = 0x00A4;// a TeamRecord's control word (+$A4)
constexpr uint16_t kSideBit = 0x8000;
constexpr uint16_t kNearEndHigh = 0xFFC1;     // pitch x -63: the near end's first x
constexpr uint16_t kHighBall = 0xFFC0;        // height -64: the sprite bits above it
constexpr uint16_t kHighBallBits = 0xB000;

}  // namespace

// $83:A000: starts the sprite-stream animation A ($A4:9AF2), X kept.
RECOMP_ROUTINE(bank_03_A000_M0X0) {
  RK_ENTER(0x03A000, 4 + 8);
  rk_phx(cpu);
  RK_JSL_RET(0xA001, kCallee_A49AF2, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0xA006);
}

// $83:A007: A := the zone table word for the ball's band of pitch y (six
// bands of 16 from half the width minus 64, below it band 0) plus 6 for a
// ball more than 40 units up; Y := twice the index.
RECOMP_ROUTINE(bank_03_A007_M0X0) {
  RK_ENTER(0x03A007, 3 + 5 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A00F, 3 + 2);
    rk_cmp_x(cpu, cpu->y, kHighGroupBound);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03A014, 3);
      rk_lda(cpu, kHighGroup);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A017, 4 + 5 + 2 + 2 + 3 + 4 + 3 + 2 + 5 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpZoneHeight));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kZoneOffset));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpZoneBase));
  rk_ldy(cpu, 0x0000);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpZoneBase));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A02E, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0010);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A033, 2 + 3 + 2);  // INY; CMP #0020; BCC
  rk_iny(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0020);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A039, 2 + 3 + 2);  // INY; CMP #0030; BCC
  rk_iny(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0030);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A03F, 2 + 3 + 2);  // INY; CMP #0040; BCC
  rk_iny(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0040);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A045, 2 + 3 + 2);  // INY; CMP #0050; BCC
  rk_iny(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0050);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto pick;
  }
  RK_BLOCK(0x03A04B, 2);
  rk_iny(cpu);
pick:
  RK_BLOCK(0x03A04C, 2 + 2 + 4 + 2 + 2 + 6 + 6);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpZoneHeight));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kZoneTable));
  RK_RTS(0xA055);
}

// $83:A056: the end-line flag $19F0 := 1 when bit 15 of the last toucher's
// team control word differs from the side bit ($8000 for pitch x >= 0),
// else 0.
RECOMP_ROUTINE(bank_03_A056_M0X0) {
  RK_ENTER(0x03A056, 5 + 3 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartSide));
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03A061, 3);
    rk_lda(cpu, kSideBit);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A064, 4 + 5 + 6 + 2 + 6 + 3 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpExitSide));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordField));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControlField));
  rk_and_imm(cpu, kSideBit);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpExitSide));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03A077, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kRestartSide));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A07A, 6);
  RK_RTS(0xA07A);
}

// $83:A91C: the sprite word's bits $B000 set for a ball more than 64 units
// up with pitch x from -63 to -1, or from pitch length + 56 to + 71.
RECOMP_ROUTINE(bank_03_A91C_M0X0) {
  RK_ENTER(0x03A91C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03A942, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kNearEndHigh);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03A947, 6);
      RK_RTS(0xA947);
    }
    rk_branch_taken(cpu);
    goto height;
  }
  RK_BLOCK(0x03A921, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetInnerX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03A926, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBackNetOuterX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
height:
  RK_BLOCK(0x03A92B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03A930, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kHighBall);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03A935, 5 + 3 + 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, ball_root::kBallSpriteWord));
  rk_ora_imm(cpu, kHighBallBits);
  rk_sta_at(cpu, rk_ea_abs(cpu, ball_root::kBallSpriteWord));
done:
  RK_BLOCK(0x03A941, 6);
  RK_RTS(0xA941);
}
