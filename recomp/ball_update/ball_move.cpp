// The ball move step: the ground-plane move $83:89E3 slows the ball when its
// state decelerates and it has not bounced since its launch, adds the x and
// y velocities to the position and copies the new integer coordinates to
// the shadow and to +$12; the full move $83:8726 also adds the vertical
// velocity to the height. $83:8A1E and $83:8A43 take one deceleration step
// off the y and x velocity (towards zero by sign, never stopping at it).
#include "recomp/ball_update/ball_move.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"

namespace {

// Ball words by absolute address and by offset from the page in X.
constexpr uint8_t kXFrac = 0x06, kX = 0x08, kYFrac = 0x0A, kY = 0x0C, kHeightFrac = 0x0E, kHeight = 0x10;
constexpr uint8_t kYCopy = 0x12;
constexpr uint8_t kVelXFrac = 0x22, kVelX = 0x24, kVelYFrac = 0x26, kVelY = 0x28;
constexpr uint8_t kVelZFrac = 0x34, kVelZ = 0x36;
constexpr uint8_t kDecelX = 0x78, kDecelY = 0x7A;
// The shadow's position words, and the per-state deceleration table in the
// data bank ($81 in play).
constexpr uint16_t kDeceleratingStates = 0xA7F3;

// fraction += (carry clear) source fraction; integer += source integer + carry.
void add32(CpuState *cpu, uint8_t frac, uint8_t src_frac) {
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, frac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, src_frac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, frac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, (uint8_t)(frac + 2)));
  rk_adc_at(cpu, rk_ea_dpx(cpu, (uint8_t)(src_frac + 2)));
  rk_sta_at(cpu, rk_ea_dpx(cpu, (uint8_t)(frac + 2)));
}

}  // namespace

// $83:8A43: one deceleration step of the x velocity.
RECOMP_ROUTINE(bank_03_8A43_M0X0) {
  RK_ENTER(0x038A43, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
  if (cpu->flag_n) {
    RK_BLOCK(0x038A47, 2 + 5 + 5 + 5 + 5 + 3 + 5 + 6);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kVelXFrac));
    rk_adc_at(cpu, rk_ea_dpx(cpu, kDecelX));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kVelXFrac));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kVelX));
    RK_RTS(0x8A55);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038A56, 2 + 5 + 5 + 5 + 5 + 3 + 5 + 6);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelXFrac));
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kDecelX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelX));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0000));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelX));
  RK_RTS(0x8A64);
}

// $83:8A1E: the x step, then one deceleration step of the y velocity.
RECOMP_ROUTINE(bank_03_8A1E_M0X0) {
  RK_ENTER(0x038A1E, 6);
  RK_JSR_RET(0x8A1E, kCallee_838A43, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelY));
  if (cpu->flag_n) {
    RK_BLOCK(0x038A25, 2 + 5 + 5 + 5 + 5 + 3 + 5 + 6);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kVelYFrac));
    rk_adc_at(cpu, rk_ea_dpx(cpu, kDecelY));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kVelYFrac));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kVelY));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kVelY));
    RK_RTS(0x8A33);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x038A34, 2 + 5 + 5 + 5 + 5 + 3 + 5 + 6);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelYFrac));
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kDecelY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelYFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kVelY));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0000));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kVelY));
  RK_RTS(0x8A42);
}

// $83:89E3 with 16-bit registers: the ground-plane move.
RECOMP_ROUTINE(bank_03_89E3_M0X0) {
  RK_ENTER(0x0389E3, 3 + 5 + 2 + 2 + 6 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDeceleratingStates));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0389F0, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
    rk_and_imm(cpu, 0x0001);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0389F8, 6);
      RK_JSR_RET(0x89F8, kCallee_838A1E, 2 + 5 + 5 + 5 + 5 + 5 + 5 + 5);
      goto moved_on;
    }
  }
  RK_BLOCK(0x0389FB, 2 + 5 + 5 + 5 + 5 + 5 + 5 + 5);
moved_on:
  add32(cpu, kXFrac, kVelXFrac);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));
  rk_cycles(cpu, 2 + 6 * 5 + 5 + 5 + 6);
  add32(cpu, kYFrac, kVelYFrac);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kYCopy));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));
  RK_RTS(0x8A1D);
}

// $83:89E3 with 8-bit registers: LDX #$00 leaves the operand's high byte to
// be read as TSB $AD (and clears N, so the BMI that follows never branches);
// the state's table byte decides, and the bounce flag's AND #$01 ends where
// the interpreter goes on.
RECOMP_ROUTINE(bank_03_89E3_M1X1) {
  RK_ENTER(0x0389E3, 2 + 5 + 2 + 2 + 2 + 4 + 2);
  rk_ldx(cpu, 0x00);
  const RkEa flags = rk_ea_dp(cpu, 0xAD);
  rk_wr8(cpu, flags, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, flags)));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDeceleratingStates));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_HAND_OVER(0x8389FB);
  }
  RK_BLOCK(0x0389F0, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_and_imm(cpu, 0x01);
  RK_HAND_OVER(0x8389F5);
}

namespace {

// $83:8726: the ground-plane move, then height += vertical velocity.
uint32_t full_move(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x038726, 6);
  if (cpu->flag_m) {
    // The 8-bit reading of the move may come back at other widths.
    RK_JSR_RET_WIDTHS(0x8726, kCallee_8389E3, 1, 1, 2 + 4 * 6 + 6);
  } else {
    RK_JSR_RET(0x8726, kCallee_8389E3, 2 + 5 * 6 + 6);
  }
  add32(cpu, kHeightFrac, kVelZFrac);
  RK_RTL(0x8736);
}

}  // namespace

// $83:8726: the ground-plane move, then height += vertical velocity.
RECOMP_ROUTINE(CODE_838726_M0X0) { return full_move(cpu, __func__); }
RECOMP_ROUTINE(CODE_838726_M1X1) { return full_move(cpu, __func__); }
