// The ball's ground-velocity setters used at bounces ($83:9003-$83:90E0):
// reverse the x or y velocity, damp x to three quarters, halve or quarter a
// component, or turn the y velocity to the side of the ball's direction.
// Halvings work on the magnitude (negate, shift, negate back), so every
// result is truncated towards zero. The routines branch into each other's
// tails; a tail that is another routine's entry is reached by a tail jump.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/damp_x_sum.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/velocity_halving.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallHeadingWord ($0452)
#include "runtime/core/kit.h"

namespace {

constexpr uint8_t kDpHigh = 0x00;  // the damper's halved integer word
constexpr uint8_t kDpLow = 0x02;   // ... and its fraction word

// SEC; LDA #0; SBC fraction; STA; LDA #0; SBC integer; STA (after the SEC).
void negate(CpuState *cpu, uint16_t integer, uint16_t fraction) {
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_abs(cpu, fraction));
  rk_sta_at(cpu, rk_ea_abs(cpu, fraction));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_abs(cpu, integer));
  rk_sta_at(cpu, rk_ea_abs(cpu, integer));
}

// $83:9045 / $83:9059 body.
uint32_t negate_x(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039045, 2 + 3 + 5 + 5 + 3 + 5 + 5);
  rk_sec(cpu);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x839048);  // the immediate's high byte
  }
  negate(cpu, kGroundVelX, kGroundVelXFrac);
  RK_RTS(0x9058);
}

// $83:9019 body: v (not negative) to v/2 + v/4, each halving truncated.
uint32_t damp_x(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039019, 8 + 8 + 5 + 4 + 5 + 4 + 8 + 8 + 2 + 5);
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kGroundVelXFrac));
  BALL_DAMP_X_SUM_RTS();  // the ending $83:8F1B jumps to as well
}

// $83:9011 body: x reversed and damped to three quarters.
uint32_t reverse_damp_x(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039011, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03903F, 6);
    RK_JSR_RET(0x903F, kCallee_839019, 3);
    RK_JMP_CALLEE(kCallee_839045, 0x839045);
  }
  RK_BLOCK(0x039016, 6);
  RK_JSR(0x9016, kCallee_839045);
  RK_JMP_CALLEE(kCallee_839019, 0x839019);
}

}  // namespace

// $83:9003: x velocity to three quarters, its sign kept.
RECOMP_ROUTINE(bank_03_9003_M0X0) {
  RK_ENTER(0x039003, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_839019, 0x839019);
  }
  RK_BLOCK(0x039008, 6);
  RK_JSR_RET(0x9008, kCallee_839045, 6);
  RK_JSR_RET(0x900B, kCallee_839019, 3);
  RK_JMP_CALLEE(kCallee_839045, 0x839045);
}

// $83:9011: x velocity reversed and damped to three quarters.
RECOMP_ROUTINE(bank_03_9011_M0X0) { return reverse_damp_x(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9011_M1X1) { return reverse_damp_x(cpu, __func__); }

// $83:9019: x velocity (zero or positive) damped to three quarters.
RECOMP_ROUTINE(bank_03_9019_M0X0) { return damp_x(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9019_M1X1) { return damp_x(cpu, __func__); }

// $83:9045: x velocity negated (32-bit two's complement).
RECOMP_ROUTINE(bank_03_9045_M0X0) { return negate_x(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9045_M1X1) { return negate_x(cpu, __func__); }

// $83:9059: y velocity negated.
RECOMP_ROUTINE(bank_03_9059_M0X0) {
  RK_ENTER(0x039059, 2 + 3 + 5 + 5 + 3 + 5 + 5);
  rk_sec(cpu);
  negate(cpu, kGroundVelY, kGroundVelYFrac);
  RK_RTS(0x906C);
}

// $83:9073: the y velocity made to point to the side that bit 5 of the
// direction names; one that points the other way is reversed and quartered.
RECOMP_ROUTINE(bank_03_9073_M0X0) {
  RK_ENTER(0x039073, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_and_imm(cpu, 0x0020);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03906D, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x039090, 8 + 8);
      ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
      RK_BLOCK(0x039096, 8 + 8 + 3);
      ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
      rk_branch_taken(cpu);  // BRA $9059
      RK_JMP_CALLEE(kCallee_839059, 0x839059);
    }
    RK_BLOCK(0x039072, 6);
    RK_RTS(0x9072);
  }
  RK_BLOCK(0x03907B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x039080, 6);
  RK_JSR_RET(0x9080, kCallee_839059, 8 + 8);
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  RK_BLOCK(0x039089, 8 + 8);
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
done:
  RK_BLOCK(0x03908F, 6);
  RK_RTS(0x908F);
}

// $83:909E: the y velocity halved, its sign kept, outside [-2.0, 2.0).
RECOMP_ROUTINE(bank_03_909E_M0X0) {
  RK_ENTER(0x03909E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelY));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto minus;
  }
  RK_BLOCK(0x0390A3, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039089, 8 + 8);
    ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
    RK_BLOCK(0x03908F, 6);
    RK_RTS(0x908F);
  }
  RK_BLOCK(0x0390A8, 6);
  RK_RTS(0x90A8);
minus:
  RK_BLOCK(0x0390A9, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0xFFFE);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03908F, 6);
    RK_RTS(0x908F);
  }
  RK_BLOCK(0x0390AE, 6);
  RK_JSR_RET(0x90AE, kCallee_839059, 3);
  rk_branch_taken(cpu);  // BRA $9096
  RK_BLOCK(0x039096, 8 + 8 + 3);
  ball_halve_abs(cpu, kGroundVelY, kGroundVelYFrac);
  rk_branch_taken(cpu);  // BRA $9059
  RK_JMP_CALLEE(kCallee_839059, 0x839059);
}

// $83:90B3: the x velocity reversed and halved.
RECOMP_ROUTINE(bank_03_90B3_M0X0) {
  RK_ENTER(0x0390B3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto plus;
  }
  RK_BLOCK(0x0390B8, 6);
  RK_JSR_RET(0x90B8, kCallee_839045, 8 + 8);
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  RK_BLOCK(0x0390C1, 6);
  RK_RTS(0x90C1);
plus:
  RK_BLOCK(0x0390C2, 8 + 8 + 3);
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  RK_JMP_CALLEE(kCallee_839045, 0x839045);
}

// $83:90CB: the x velocity halved, its sign kept, outside [-2.0, 2.0).
RECOMP_ROUTINE(bank_03_90CB_M0X0) {
  RK_ENTER(0x0390CB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGroundVelX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto minus;
  }
  RK_BLOCK(0x0390D0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0390BB, 8 + 8);
    ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
    RK_BLOCK(0x0390C1, 6);
    RK_RTS(0x90C1);
  }
  RK_BLOCK(0x0390D5, 6);
  RK_RTS(0x90D5);
minus:
  RK_BLOCK(0x0390D6, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0xFFFE);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0390C1, 6);
    RK_RTS(0x90C1);
  }
  RK_BLOCK(0x0390DB, 6);
  RK_JSR_RET(0x90DB, kCallee_839045, 3);
  rk_branch_taken(cpu);  // BRA $90C2
  RK_BLOCK(0x0390C2, 8 + 8 + 3);
  ball_halve_abs(cpu, kGroundVelX, kGroundVelXFrac);
  RK_JMP_CALLEE(kCallee_839045, 0x839045);
}
