// The steps the per-frame handlers and the ball update core share: the
// vertical acceleration step $83:941F with its add $83:942E, the
// stand-alone height step $83:943D, the ball-position copy $83:9497, the
// y-velocity halving $83:93F2, and the 8-bit entry $83:946E.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/velocity_halving.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"        // kRestartPlayer ($00A6)
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallWholeX, kBallWholeY

using namespace ball_states;

namespace {

// The add from $83:942E: +$36:+$34 += the unsigned fraction +$58; RTS at
// $83:943C (a block: the zero test's return lands there).
#define ACCEL_ADD_RTS()                                       \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageGravity));                 \
  rk_clc(cpu);                                                  \
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));                \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));                \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));                    \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));                \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));                    \
  RK_BLOCK(0x03943C, 6);                                        \
  RK_RTS(0x943C)

// $83:941F body. With 8-bit index registers LDX #$0400 reads LDX #$00, then
// TSB $B5 and BPL $943A (taken: LDX #$00 clears N): STA $36,X and RTS.
uint32_t accel_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03941F, 3 + 5 + 5 + 2);
  rk_ldx(cpu, kBallPage);
  if (cpu->flag_x) {
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xB5));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03943A, 5);
      rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
      RK_BLOCK(0x03943C, 6);
      RK_RTS(0x943C);
    }
  }
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto add;
  }
  RK_BLOCK(0x039428, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03943C, 6);
    RK_RTS(0x943C);
  }
add:
  RK_BLOCK(0x03942E, 5 + 2 + 5 + 5 + 5 + 3 + 5);
  ACCEL_ADD_RTS();
}

}  // namespace

// $83:941F: the vertical acceleration of the frame, unless the ball lies on
// the ground without vertical motion.
RECOMP_ROUTINE(bank_03_941F_M0X0) { return accel_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_941F_M1X1) { return accel_step(cpu, __func__); }

// $83:942E: the vertical acceleration added to the vertical velocity.
RECOMP_ROUTINE(bank_03_942E_M0X0) {
  RK_ENTER(0x03942E, 5 + 2 + 5 + 5 + 5 + 3 + 5);
  ACCEL_ADD_RTS();
}

// $83:943D: gravity and height for any state but 14; a landing zeroes the
// height and the vertical velocity.
RECOMP_ROUTINE(bank_03_943D_M0X0) {
  RK_ENTER(0x03943D, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_cmp_m(cpu, cpu->a, kHangState);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x039447, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto move;
  }
  RK_BLOCK(0x03944D, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
move:
  RK_BLOCK(0x039453, 6);
  RK_JSR_RET(0x9453, kCallee_83942E, 2 + 5 + 5 + 5 + 5 + 5 + 5 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03946D, 6);
    RK_RTS(0x946D);
  }
  RK_BLOCK(0x039465, 5 + 5 + 5 + 5);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  RK_BLOCK(0x03946D, 6);
  RK_RTS(0x946D);
done:
  RK_BLOCK(0x03943C, 6);
  RK_RTS(0x943C);
}

// $83:9497: the ball's x and y integers copied to $1BC8/$1BCC.
RECOMP_ROUTINE(bank_03_9497_M0X0) {
  RK_ENTER(0x039497, 5 + 5 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));
  RK_RTS(0x94A3);
}

// $83:93F2: the y velocity of the page in X halved, rounded toward zero
// (a negative one through its magnitude in $00/$02).
RECOMP_ROUTINE(bank_03_93F2_M0X0) {
  RK_ENTER(0x0393F2, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039419, 8 + 9 + 6);
    rk_lsr_at(cpu, rk_ea_dpx(cpu, kPageVelY));
    rk_ror_at(cpu, rk_ea_absx(cpu, kPageVelYFracAbs));
    RK_RTS(0x941E);
  }
  RK_BLOCK(0x0393F6, 2 + 3 + 5 + 4 + 3 + 5 + 4 + 7 + 7 + 2 + 3 + 4 + 5 + 3 + 4 + 5 + 6);
  ball_halve_negative_dpx(cpu, kPageVelY, kPageVelYFrac);
  RK_RTS(0x9418);
}

// $83:946E, 8-bit only: PHX; the restart player's byte +$2E times 8 into
// the direct-page byte $29 and ANDed with $52:9D00; the interpreter goes on
// at $83:947F with the pushed byte still on the stack.
RECOMP_ROUTINE(CODE_83946E_M1X1) {
  RK_ENTER(0x03946E, 3 + 4 + 4 + 2 + 2 + 2 + 2 + 5 + 5);
  rk_phx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x2E));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_ldx(cpu, 0x0000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0x29));
  rk_and_at(cpu, rk_ea_longx(cpu, 0x529D00));
  RK_HAND_OVER(0x83947F);
}
