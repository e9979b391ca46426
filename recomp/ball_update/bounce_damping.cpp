// Bounce damping of the ball's ground velocity: when the ball bounces, its
// x and y velocity and its launch-row word shrink to three quarters, seven
// eighths or one half, by the match setting, the bounce flag and the ball
// state. The dampers work on the magnitude of a signed 16.16 velocity
// (negate, damp, negate back), so every result is truncated towards zero.
// Three code tails ($83:8F4B, $83:8FCF, $83:93C3) have no routine of their
// own: the choice jumps to them and their RTS returns to its caller.
#include "recomp/ball_states/damp_x_sum.h"
#include "recomp/ball_update/ball_damping.h"
#include "recomp/ball_update/velocity_halving.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"  // kMatchSetting
#include "runtime/core/kit.h"
#include "port/wram/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"

namespace {

// The ball's words by absolute address (the ball page is $0400).
// The same velocity words X-indexed (the half path's tail).
constexpr uint8_t kPageVelXFrac = 0x22;
constexpr uint8_t kPageVelX = 0x24;
// Scratch words of the dampers (D = 0).
constexpr uint8_t kDpHigh = 0x00;
constexpr uint8_t kDpLow = 0x02;
constexpr uint16_t kSettingHalves = 0x0002;
constexpr uint16_t kStateNoDamping = 0x0002;  // first bounce: three quarters whatever the setting
constexpr uint16_t kStateSevenEighths = 0x0005;

// The y velocity's sum from $83:8FF7 on: A (the fraction sum) to $0426,
// then $0000 plus the integer word with the carry to $0428.
void y_sum_tail(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGroundVelY));
}

// ($0456 / 2) + ($0456 / 4), both shifts logical.
void launch_row_three_quarters(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
}

}  // namespace

// $83:8FDD: y velocity (not negative) to (v / 2) + (v / 4).
RECOMP_ROUTINE(bank_03_8FDD_M0X0) {
  RK_ENTER(0x038FDD, 8 + 8 + 5 + 4 + 5 + 4 + 8 + 8 + 2 + 5);
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  RK_BLOCK(0x038FF7, 5 + 4 + 5 + 5 + 6);
  y_sum_tail(cpu);
  RK_RTS(0x9002);
}

// $83:8F1B: x velocity (not negative) to (v / 2) + (v / 4) + (v / 8); the
// last sum is stored by the x damper's ending at $83:9033, which it jumps to.
RECOMP_ROUTINE(bank_03_8F1B_M0X0) {
  RK_ENTER(0x038F1B, 8 + 8 + 5 + 4 + 5 + 8 + 8 + 2 + 5 + 4 + 4 + 5 + 4 + 8 + 8 + 4 + 2 + 5 + 3);
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));
  BALL_DAMP_X_SUM_RTS();  // JMP $9033: the x damper's ending
}

// $83:8F59: the same on the y velocity, ending in $83:8FDD's sum at $83:8FF7.
RECOMP_ROUTINE(bank_03_8F59_M0X0) {
  RK_ENTER(0x038F59, 8 + 8 + 5 + 4 + 5 + 8 + 8 + 2 + 5 + 4 + 4 + 5 + 4 + 8 + 8 + 4 + 2 + 5 + 3);
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelYFrac));
  RK_BLOCK(0x038FF7, 5 + 4 + 5 + 5 + 6);
  y_sum_tail(cpu);
  RK_RTS(0x9002);
}

// $83:8F0D: x velocity to seven eighths with its sign kept.
RECOMP_ROUTINE(bank_03_8F0D_M0X0) {
  RK_ENTER(0x038F0D, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_838F1B, 0x838F1B);
  }
  RK_BLOCK(0x038F12, 6);
  RK_JSR_RET(0x8F12, kCallee_839045, 6);
  RK_JSR_RET(0x8F15, kCallee_838F1B, 3);
  RK_JMP_CALLEE(kCallee_839045, 0x839045);
}

// $83:898D: the damping of one bounce.
RECOMP_ROUTINE(bank_03_898D_M0X0) {
  RK_ENTER(0x03898D, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto three_quarters;
  }
  RK_BLOCK(0x038992, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_bit_imm(cpu, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto by_setting;
  }
  RK_BLOCK(0x03899A, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp_x(cpu, cpu->y, kStateNoDamping);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto three_quarters;
  }
  RK_BLOCK(0x0389A2, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kStateSevenEighths);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto seven_eighths;
  }
  // fall through
by_setting:
  RK_BLOCK(0x0389A7, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kSettingHalves);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto half;
  }

three_quarters:
  RK_BLOCK(0x0389AF, 5 + 2 + 5 + 2 + 2 + 5 + 5 + 6);
  launch_row_three_quarters(cpu);
  RK_JSR_RET(0x89BE, kCallee_839003, 3);
  // The tail at $83:8FCF: y velocity to three quarters, sign kept.
  RK_BLOCK(0x038FCF, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_838FDD, 0x838FDD);
  }
  RK_BLOCK(0x038FD4, 6);
  RK_JSR_RET(0x8FD4, kCallee_839059, 6);
  RK_JSR_RET(0x8FD7, kCallee_838FDD, 3);
  RK_JMP_CALLEE(kCallee_839059, 0x839059);

half:
  RK_BLOCK(0x0389C4, 5 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  // The tail at $83:93C3: y halved with its sign kept, then x.
  RK_BLOCK(0x0393C3, 6);
  RK_JSR_RET(0x93C3, kCallee_8393F2, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0393ED, 8 + 8 + 6);
    rk_lsr_at(cpu, rk_ea_dpx(cpu, kPageVelX));
    rk_ror_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
    RK_RTS(0x93F1);
  }
  // Negative: the magnitude into the scratch words, halved, negated back.
  RK_BLOCK(0x0393CA, 2 + 3 + 5 + 4 + 3 + 5 + 4 + 7 + 7 + 2 + 3 + 4 + 5 + 3 + 4 + 5 + 6);
  ball_halve_negative_dpx(cpu, kPageVelX, kPageVelXFrac);
  RK_RTS(0x93EC);

seven_eighths:
  RK_BLOCK(0x0389CE, 5 + 2 + 5 + 2 + 2 + 5 + 5 + 6);
  launch_row_three_quarters(cpu);
  RK_JSR_RET(0x89DD, kCallee_838F0D, 3);
  // The tail at $83:8F4B: y velocity to seven eighths, sign kept.
  RK_BLOCK(0x038F4B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_838F59, 0x838F59);
  }
  RK_BLOCK(0x038F50, 6);
  RK_JSR_RET(0x8F50, kCallee_839059, 6);
  RK_JSR_RET(0x8F53, kCallee_838F59, 3);
  RK_JMP_CALLEE(kCallee_839059, 0x839059);
}
