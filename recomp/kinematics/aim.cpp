// The aim direction from the goal line: the ball (or the move probe's
// point) seen from the centre of the goal line that bit 0 of the object's
// flags picks, through the direction body of the aiming library.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

// $80:D748 onwards: C = bit 0 of the flags, X = 0. With 8-bit index
// registers LDX #$0000 reads as LDX #$00 and a BRK at its high byte, where
// the interpreter goes on; else the origin is stored and the direction body
// runs as this routine's own tail.
#define AIM_SIDE_AND_ORIGIN()                                    \
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));                     \
  rk_lsr_a(cpu);                                                 \
  rk_ldx(cpu, 0x0000);                                           \
  if (cpu->flag_x) RK_HAND_OVER(0x80D74D);                       \
  RK_BLOCK(0x00D74E, 2);                                         \
  if (cpu->flag_c) {                                             \
    RK_BLOCK(0x00D750, 5);                                       \
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));                \
  } else {                                                       \
    rk_branch_taken(cpu);                                        \
  }                                                              \
  RK_BLOCK(0x00D753, 5 + 5 + 5 + 4);                             \
  rk_stx_at(cpu, rk_ea_dp(cpu, kPageWork2));                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork3));                     \
  RK_JML_CALLEE(0x80, kCallee_80F47F, 0x80F47F)

// $80:D73E body: the target is the ball's pitch point.
uint32_t aim(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D73E, 5 + 5 + 5 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork1));
  RK_BLOCK(0x00D748, 4 + 2 + 3 + (cpu->flag_x ? 8 : 0));  // $80:D732 joins here
  AIM_SIDE_AND_ORIGIN();
}

// $80:D732 body: the target is the move probe's pitch point; it branches
// into $80:D73E's side test.
uint32_t aim_probe(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D732, 4 + 3 + 4 + 3 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kProbePitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageWork1));
  rk_branch_taken(cpu);
  RK_BLOCK(0x00D748, 3 + 2 + 2 + (cpu->flag_x ? 8 : 0));
  AIM_SIDE_AND_ORIGIN();
}

}  // namespace

// $80:D732: the target is the move probe's pitch point (8-bit registers).
RECOMP_ROUTINE(CODE_80D732_M1X1) { return aim_probe(cpu, __func__); }
// $80:D73E: the target is the ball's pitch point.
RECOMP_ROUTINE(CODE_80D73E_M0X0) { return aim(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D73E_M1X1) { return aim(cpu, __func__); }
