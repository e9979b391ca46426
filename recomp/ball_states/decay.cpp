// The ground velocity decay of a rolling ball: $83:933B takes each
// component to three quarters ($83:935C, with the negation $83:937C and the
// three-quarter scale $83:93A5), a component under 1/16 to zero, and counts
// the components under 3/16 in $06.
#include "recomp/ball_states/ball_states.h"
#include "recomp/common/kit_extra.h"

using namespace ball_states;

namespace {

constexpr uint16_t kZeroBelow = 0x1000;   // a magnitude under 1/16 becomes zero
constexpr uint16_t kCountBelow = 0x3000;  // one under 3/16 is counted

// $83:933B body, at the widths it is entered with: $06 := 0; each component
// through $83:935C and back from $00/$02.
uint32_t decay(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03933B, 4 + 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpSmall));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  RK_JSR_RET(0x9341, kCallee_83935C, 4 + 5 + 4 + 5 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  RK_JSR_RET(0x9350, kCallee_83935C, 4 + 5 + 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  RK_RTS(0x935B);
}

// $83:937C body: ($00:$02) := 0 - ($00:$02). With an 8-bit accumulator LDA
// #$0000 reads LDA #$00 and the interpreter goes on at $83:937F.
uint32_t negate(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03937C, 2 + 3 + 4 + 4 + 3 + 4 + 4 + 6);
  rk_sec(cpu);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83937F);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  RK_RTS(0x938B);
}

// $83:93A5 body, at the widths it is entered with: half into $08/$0A, the
// quarter added to it.
uint32_t scale(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0393A5, 7 + 7 + 4 + 4 + 4 + 4 + 7 + 7 + 2 + 4 + 4 + 4 + 4 + 4 + 4 + 6);
  rk_lsr_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_ror_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHalfHigh));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHalfLow));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_ror_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHalfLow));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHalfHigh));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  RK_RTS(0x93C2);
}

}  // namespace

// $83:933B: the ground velocity decay.
RECOMP_ROUTINE(bank_03_933B_M0X0) { return decay(cpu, __func__); }
RECOMP_ROUTINE(bank_03_933B_M1X1) { return decay(cpu, __func__); }

// $83:935C: one component (A integer, Y fraction) to three quarters into
// $00/$02, zero below 1/16; $06 counts the ones below 3/16. The negative
// path ends by running on into the negation $83:937C, the others into or by
// a branch to the scale $83:93A5.
RECOMP_ROUTINE(bank_03_935C_M0X0) {
  RK_ENTER(0x03935C, 4 + 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto positive;
  }
  RK_BLOCK(0x039364, 6);
  RK_JSR_RET(0x9364, kCallee_83937C, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto negative_scale;
  }
  RK_BLOCK(0x03936B, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_cmp_m(cpu, cpu->a, kZeroBelow);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zero;
  }
  RK_BLOCK(0x039372, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kCountBelow);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto negative_scale;
  }
  RK_BLOCK(0x039377, 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpSmall));
negative_scale:
  RK_BLOCK(0x039379, 6);
  RK_JSR(0x9379, kCallee_8393A5);
  RK_JMP_CALLEE(kCallee_83937C, 0x83937C);

positive:
  RK_BLOCK(0x03938C, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_8393A5, 0x8393A5);
  }
  RK_BLOCK(0x039390, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_cmp_m(cpu, cpu->a, kZeroBelow);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto counted;
  }
zero:
  RK_BLOCK(0x039397, 7 + 4 + 4 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpSmall));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpLow));
  RK_RTS(0x939D);

counted:
  RK_BLOCK(0x03939E, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kCountBelow);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_8393A5, 0x8393A5);
  }
  RK_BLOCK(0x0393A3, 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpSmall));
  RK_JMP_CALLEE(kCallee_8393A5, 0x8393A5);
}
// The 8-bit variant re-enters itself through the bytes of $83:933B without
// a bound when the low byte of +$28 is 0 and that of +$26 is below $80: it
// runs in the interpreter, whose recursion on the emulated stack the frame
// watchdog bounds, where native self-calls would nest host frames.
// $83:935C with 8-bit registers.
RECOMP_ROUTINE(bank_03_935C_M1X1) { RK_ENTER_HAND_OVER(0x83935C); }

// $83:937C: the 32-bit negation of ($00:$02).
RECOMP_ROUTINE(bank_03_937C_M0X0) { return negate(cpu, __func__); }
RECOMP_ROUTINE(bank_03_937C_M1X1) { return negate(cpu, __func__); }

// $83:93A5: ($00:$02) to three quarters, each shift rounding down.
RECOMP_ROUTINE(bank_03_93A5_M0X0) { return scale(cpu, __func__); }
RECOMP_ROUTINE(bank_03_93A5_M1X1) { return scale(cpu, __func__); }
