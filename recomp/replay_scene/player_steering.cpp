// The player turned towards the ball ($98:FE0F), the player's checks
// against an x line ($98:FE5B) and the ball holder ($98:FE8D), and the
// flag step the cup code calls first ($98:FC0F).
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

constexpr uint16_t kOppositeDirection = 0x0020;
constexpr uint16_t kDirectionMask = 0x003F;
constexpr uint16_t kChaseBelow = 0x0005;  // table values below this chase the ball itself
constexpr uint16_t kPathScale = 0x0008;   // X for the point on the ball's path
constexpr uint16_t kStepYPlain = 0x6924, kStepYTurn = 0x69A6;
constexpr uint16_t kFacingMask = 0x000F;
constexpr uint16_t kLineNear = 0x0080;    // past the line by less: the ball-band test decides
constexpr uint16_t kBallBand = 0x00C0;    // half the band around the pitch's middle
constexpr uint16_t kBallBandWidth = 0x0180;
constexpr uint8_t kCupIndex = 0x12;
constexpr uint8_t kCupSub = 0x20;

// $98:FE0F, 16-bit registers.
uint32_t steer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FE0F, 3 + 5 + 8);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepCountdown));
  RK_JSL_RET(0xFE14, kCallee_80EB5B, 5 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepBallHeading));
  RK_JSL_RET(0xFE1A, kCallee_80F46D, 2 + 3 + 2 + 4 + 3 + 2 + 5 + 3 + 3 + 2 + 2);
  rk_tax(cpu);
  rk_set_a16(cpu, rk_eor16(cpu, cpu->a, kOppositeDirection));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kStepBallHeading));
  rk_and_imm(cpu, kDirectionMask);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRelativeChase));
  rk_and_imm(cpu, kDirectionMask);
  rk_cmp16(cpu, cpu->a, kChaseBelow);
  rk_txa(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x18FE35, 3 + 8);
    rk_ldx(cpu, kPathScale);
    RK_JSL_RET(0xFE38, kCallee_80E9E7, 8);
    RK_JSL(0xFE3C, kCallee_80F477);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FE40, 5 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepHeading));
  RK_JSL_RET(0xFE42, kCallee_80E46B, 3 + 4 + 2);
  rk_ldy(cpu, kStepYPlain);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepSectorHigh));
  if (cpu->flag_n) {
    RK_BLOCK(0x18FE4D, 3);
    rk_ldy(cpu, kStepYTurn);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FE50, 4 + 5 + 3 + 5 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kStepTurnRef));
  rk_lda_at(cpu, rk_ea_absx(cpu, kFacingByDirection));
  rk_and_imm(cpu, kFacingMask);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepFacing));
  RK_RTL(0xFE5A);
}

// The line check's subtraction, by bit 0 of the flags (in the carry): the
// player's x less the line, or the line less the player's x. Its blocks:
// the straight and the reversed subtraction, and the carry-clear exit at
// $98:FE6A; returns true when the result is not negative (A holds it).
#define LINE_DIFFERENCE()                                             \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kStepLineOffset));                      \
  if (!cpu->flag_c) {                                                  \
    RK_BLOCK(0x18FE62, 3 + w + 2 + 5 + w + 2);                         \
    rk_lda_at(cpu, rk_ea_dp(cpu, kStepPitchX));                        \
    rk_sec(cpu);                                                       \
    rk_sbc_at(cpu, rk_ea_absy(cpu, kLineWords));                       \
    if (cpu->flag_n) {                                                 \
      RK_BLOCK(0x18FE6A, 2 + 6);                                       \
      rk_clc(cpu);                                                     \
      RK_RTL(0xFE6B);                                                  \
    }                                                                  \
    rk_branch_taken(cpu);                                              \
  } else {                                                             \
    rk_branch_taken(cpu);                                              \
    RK_BLOCK(0x18FE6C, 5 + w + 2 + 3 + w + 2);                         \
    rk_lda_at(cpu, rk_ea_absy(cpu, kLineWords));                       \
    rk_sec(cpu);                                                       \
    rk_sbc_at(cpu, rk_ea_dp(cpu, kStepPitchX));                        \
    if (cpu->flag_n) {                                                 \
      rk_branch_taken(cpu);                                            \
      RK_BLOCK(0x18FE6A, 2 + 6);                                       \
      rk_clc(cpu);                                                     \
      RK_RTL(0xFE6B);                                                  \
    }                                                                  \
  }                                                                    \
  RK_BLOCK(0x18FE74, 3 + w + 2 + w)

// $98:FE5B at the widths now; with 8-bit registers the interpreter goes on
// after CMP #$80.
uint32_t line_check(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x18FE5B, 3 + w + 2 + 3 + w + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepFlags));
  rk_lsr_a(cpu);
  LINE_DIFFERENCE();
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepWork));
  rk_cmp_m(cpu, cpu->a, kLineNear);
  if (cpu->flag_m) RK_HAND_OVER(0x98FE78);
  if (!cpu->flag_c) {
    RK_BLOCK(0x18FE7B, 3 + 2 + 5 + 2 + 5 + 3 + 2);
    rk_lda(cpu, kBallBand);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_cmp16(cpu, cpu->a, kBallBandWidth);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x18FE6A, 2 + 6);
      rk_clc(cpu);
      RK_RTL(0xFE6B);
    }
    RK_BLOCK(0x18FE8B, 2);
    rk_sec(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FE8C, 6);
  RK_RTL(0xFE8C);
}

}  // namespace

// $98:FE0F: turn the player towards the ball, or towards a point on its
// path when the ball runs past him.
RECOMP_ROUTINE(CODE_98FE0F_M0X0) { return steer(cpu, __func__); }
// With 8-bit registers: LDA #$02, then the interpreter.
// $98:FE0F with 8-bit registers.
RECOMP_ROUTINE(CODE_98FE0F_M1X1) {
  RK_ENTER(0x18FE0F, 2);
  rk_lda(cpu, 0x0002);
  RK_HAND_OVER(0x98FE11);
}

// $98:FE5B: carry set when the player is past his x line and, near it, the
// ball lies in the band around the middle of the pitch's width.
RECOMP_ROUTINE(CODE_98FE5B_M0X0) { return line_check(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FE5B_M1X1) { return line_check(cpu, __func__); }

// $98:FE8D (8-bit registers): carry set when there is neither a restart
// nor a pending-phase player, or when the player at D is that player; else
// the misread bytes and the interpreter.
RECOMP_ROUTINE(CODE_98FE8D_M1X1) {
  RK_ENTER(0x18FE8D, 2 + 3 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepWork));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FE95, 4 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
    if (cpu->flag_z) {
      RK_BLOCK(0x18FE9A, 2 + 6);
      rk_sec(cpu);
      RK_RTL(0xFE9B);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18FE9C, 3 + 2);
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kStepWork)));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FEA0, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xFEA1);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18FEA2, 4 + 6 + 5);
  rk_lda_at(cpu, rk_ea_absx(cpu, kHolderBytes));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kStepFlagsA));
  rk_sbc_at(cpu, rk_ea_dpind(cpu, kStepHolderPtr));
  RK_HAND_OVER(0x98FEA9);
}

// $98:FC0F (8-bit registers): the flag bits of D+$6E set in D+$D0 and
// cleared in D+$AD; X = $12 and A less $20, then the interpreter.
RECOMP_ROUTINE(CODE_98FC0F_M1X1) {
  RK_ENTER(0x18FC0F, 3 + 5 + 5 + 2 + 2 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepFlags));
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepFlagsA));
  rk_trb_at(cpu, rk_ea_dp(cpu, kStepFlagsB));
  rk_ldx(cpu, kCupIndex);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kCupSub));
  RK_HAND_OVER(0x98FC1C);
}
