// The vertical launch entry handlers, entered by the jump of the entry
// dispatcher $83:956E with X = the ball page (their RTL returns to the
// dispatcher's caller): $83:95D0 and $83:95E7 give the ball the vertical
// velocity and gravity of its launch row from the launch tables of bank $81
// and run the launch set-up $83:9604 ($83:95E7 between the launch follow-up
// $83:9EC4 and the probe's pitch test $83:9A8C); $83:964E takes the same
// three words and a countdown of 16 frames without gravity; $83:9666 drops
// the ball at 1.0 with gravity $1800 whatever the row.
#include "recomp/ball_states/ball_states.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

using ball_states::kPageCountdown;
using ball_states::kPageGravity;
using ball_states::kPageLift;
using ball_states::kPageLiftFrac;

// Launch tables (bank $81, DB): a word per launch row, by Y = 2 x row.
constexpr uint16_t kSetUpLift = 0x9EBF;  // $83:95D0: integer, fraction, gravity
constexpr uint16_t kSetUpLiftFrac = 0x9ED7;
constexpr uint16_t kSetUpGravity = 0x9EEF;
constexpr uint16_t kTestedLift = 0x9E77;  // $83:95E7
constexpr uint16_t kTestedLiftFrac = 0x9E8F;
constexpr uint16_t kTestedGravity = 0x9EA7;
constexpr uint16_t kHangLift = 0x9F07;  // $83:964E
constexpr uint16_t kHangLiftFrac = 0x9F1F;
constexpr uint16_t kHangGravity = 0x9F37;
constexpr uint16_t kHangFrames = 0x0010;
constexpr uint16_t kDropLift = 0x0001;  // $83:9666: 1.0 down
constexpr uint16_t kDropGravity = 0x1800;

// LDA int,Y; STA $36,X; LDA frac,Y; STA $34,X; LDA gravity,Y; STA $58,X.
void copy_row_lift(CpuState *cpu, uint16_t lift, uint16_t lift_frac, uint16_t gravity) {
  rk_lda_at(cpu, rk_ea_absy(cpu, lift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda_at(cpu, rk_ea_absy(cpu, lift_frac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda_at(cpu, rk_ea_absy(cpu, gravity));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
}

// $83:95D0 body.
uint32_t set_up_lift(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0395D0, 6);
  RK_JSR_RET(0x95D0, kCallee_839640, 3 * (5 + 5) + 8);
  copy_row_lift(cpu, kSetUpLift, kSetUpLiftFrac, kSetUpGravity);
  RK_JSL_RET(0x95E2, kCallee_839604, 6);
  RK_RTL(0x95E6);
}

// $83:95E7 body.
uint32_t tested_lift(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0395E7, 6);
  RK_JSR_RET(0x95E7, kCallee_839640, 3 * (5 + 5) + 6);
  copy_row_lift(cpu, kTestedLift, kTestedLiftFrac, kTestedGravity);
  RK_JSR_RET(0x95F9, kCallee_839EC4, 8);
  RK_JSL_RET(0x95FC, kCallee_839604, 6);
  RK_JSR_RET(0x9600, kCallee_839A8C, 6);
  RK_RTL(0x9603);
}

// $83:964E body. With an 8-bit accumulator LDA #$10 is one byte and the
// interpreter goes on at the immediate's high byte $83:9662.
uint32_t hang_lift(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03964E, 6);
  RK_JSR_RET(0x964E, kCallee_839640, 3 * (5 + 5) + 3 + 5 + 6);
  copy_row_lift(cpu, kHangLift, kHangLiftFrac, kHangGravity);
  rk_lda(cpu, kHangFrames);
  if (cpu->flag_m) RK_HAND_OVER(0x839662);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  RK_RTL(0x9665);
}

// $83:9666 body. With an 8-bit accumulator LDA #$01 is one byte and the
// interpreter goes on at $83:9668.
uint32_t drop_one(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039666, 3 * (3 + 5) + 6);
  rk_lda(cpu, kDropLift);
  if (cpu->flag_m) RK_HAND_OVER(0x839668);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda(cpu, kDropGravity);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageGravity));
  RK_RTL(0x9675);
}

}  // namespace

// $83:95D0: the row's lift and gravity, then the launch set-up.
RECOMP_ROUTINE(bank_03_95D0_M0X0) { return set_up_lift(cpu, __func__); }
RECOMP_ROUTINE(bank_03_95D0_M1X1) { return set_up_lift(cpu, __func__); }

// $83:95E7: the row's lift and gravity, the follow-up, the launch set-up
// and the probe's pitch test.
RECOMP_ROUTINE(bank_03_95E7_M0X0) { return tested_lift(cpu, __func__); }
RECOMP_ROUTINE(bank_03_95E7_M1X1) { return tested_lift(cpu, __func__); }

// $83:964E: the row's lift and gravity, 16 frames before gravity acts.
RECOMP_ROUTINE(bank_03_964E_M0X0) { return hang_lift(cpu, __func__); }
RECOMP_ROUTINE(bank_03_964E_M1X1) { return hang_lift(cpu, __func__); }

// $83:9666: a drop at 1.0 with gravity $1800.
RECOMP_ROUTINE(bank_03_9666_M0X0) { return drop_one(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9666_M1X1) { return drop_one(cpu, __func__); }
