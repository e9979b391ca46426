// The ball kept at an offset (+$78, +$7A) from the object at D, with the
// ball probe's copy of its position, and the short routines around it that
// clear, advance and count that offset. Entered with 8-bit registers only.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_ball.h"
#include "runtime/core/kit.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

constexpr uint8_t kAngleSum = 0x40;       // page word: +$76 plus A
constexpr uint8_t kPosX = 0x08;           // page word: x position
constexpr uint8_t kPosY = 0x0C;           // page word: y position
constexpr uint8_t kCountdown = 0x70;      // page byte counted down by $80:DF00
constexpr uint8_t kOffsetStep = 0x76;     // page word advanced by +$78
constexpr uint8_t kOffsetX = 0x78;        // page word: the ball's x offset
constexpr uint8_t kOffsetY = 0x7A;        // page word: the ball's y offset
constexpr uint16_t kBallWord12 = 0x0412;  // the ball page's +$12, given the y too

}  // namespace

// $80:DF1D: the ball (and the probe's copy) at the object's position plus
// its offset, byte-wide.
RECOMP_ROUTINE(CODE_80DF1D_M1X1) {
  RK_ENTER(0x00DF1D, 3 + 2 + 3 + 4 + 4 + 3 + 2 + 3 + 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kOffsetX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPosX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kOffsetY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPosY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWord12));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));
  RK_RTL(0xDF36);
}

// $80:DF00: one count of +$70; while it runs the ball is placed, at zero
// A = 4 and the interpreter goes on.
RECOMP_ROUTINE(CODE_80DF00_M1X1) {
  RK_ENTER(0x00DF00, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP(CODE_80DF1D_M1X1);
  }
  RK_BLOCK(0x00DF04, 2 + 8);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x80DF06);
}

// $80:DEAA: the offset cleared, $80:DEB9 run with A = Y, then the ball
// placed.
RECOMP_ROUTINE(CODE_80DEAA_M1X1) {
  RK_ENTER(0x00DEAA, 3 + 3 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kOffsetStep));
  rk_stz_at(cpu, rk_ea_dp(cpu, kOffsetX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kOffsetY));
  rk_tya(cpu);
  RK_JSL_RET(0xDEB1, kCallee_80DEB9, 3);
  rk_branch_taken(cpu);
  RK_JMP_CALLEE(kCallee_80DF1D, 0x80DF1D);
}

// $80:DEB9: +$40 = A + (+$76), then A + $20 and the interpreter goes on.
RECOMP_ROUTINE(CODE_80DEB9_M1X1) {
  RK_ENTER(0x00DEB9, 2 + 3 + 3 + 2 + 2 + 8);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kOffsetStep));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAngleSum));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x20));
  RK_HAND_OVER(0x80DEC1);
}

// $80:DE6D: +$76 advanced by +$78; A = the sum's low five bits, and the
// interpreter goes on.
RECOMP_ROUTINE(CODE_80DE6D_M1X1) {
  RK_ENTER(0x00DE6D, 3 + 2 + 3 + 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kOffsetStep));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kOffsetX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kOffsetStep));
  rk_and_imm(cpu, 0x1F);
  RK_HAND_OVER(0x80DE76);
}

// $80:DEA5: A = 4, and the interpreter goes on.
RECOMP_ROUTINE(CODE_80DEA5_M1X1) {
  RK_ENTER(0x00DEA5, 2 + 8);
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x80DEA7);
}
