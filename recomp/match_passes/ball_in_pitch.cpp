// The ball-in-pitch test ($83:D4B6): whether the ball's pitch position lies
// inside the pitch rectangle (unsigned, so negative coordinates are
// outside), combined with a comparison of $00C8 and $12A0; the answer is
// the carry. Bit 0 of the ball's flag word chooses the mode; mode 1 also
// copies $12A0 into $00C8 when the ball is inside and the two differ. The
// bytes hold no immediate, so the 8-bit copy runs the same steps on low bytes.
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "runtime/core/kit.h"

namespace {

uint32_t ball_in_pitch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D4B6, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto mode_one;
  }
  RK_BLOCK(0x03D4BC, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D4C4, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D4CC, 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPreviousCarrier));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto same;
  }
  RK_BLOCK(0x03D4D3, 2);
  rk_clc(cpu);
done:
  RK_BLOCK(0x03D4D4, 6);
  RK_RTL(0xD4D4);
same:
  RK_BLOCK(0x03D4D5, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xD4D6);
mode_one:
  RK_BLOCK(0x03D4D7, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x03D4DF, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto outside;
  }
  RK_BLOCK(0x03D4E7, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPreviousCarrier));
  rk_cmp_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto same;
  }
  RK_BLOCK(0x03D4EE, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
outside:
  RK_BLOCK(0x03D4F0, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xD4F1);
}

}  // namespace

// $83:D4B6: carry clear when play may resume with the ball in the pitch.
RECOMP_ROUTINE(CODE_83D4B6_M0X0) { return ball_in_pitch(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D4B6_M1X1) { return ball_in_pitch(cpu, __func__); }
