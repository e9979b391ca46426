// The ball-state update $83:94A4: puts the ball into the state its caller
// left in the direct-page word $00, with the direction in A, the launch row
// in Y and the touching player's page in X. It records the new state and
// the one left, looks up the launch speed of the state and row and the
// state's sprite animation, gives the ball its ground velocity (aimed at a
// point when an aim is requested, else along the direction) and runs the
// state's entry handler through the entry dispatcher $83:956E.
// $83:9500 and $83:FF29 are 8-bit readings of bytes inside and beyond it,
// which go on in the interpreter.
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"      // kBallStateWord, kMoveStepLatch, kLaunchPoint*
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"              // kPlayWordAC ($00AC)
#include "recomp/kinematics/kinematics_wram.h"        // kProbeFlag, kBallPitchX, kBallPitchY
#include "recomp/modes/modes_wram.h"                  // kPlayHoldWord, kStoppageWord, kBallToucherWord
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallHeadingWord, kEndPointX, kMoveProbePage
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kKeepRequestFlags = 0x0007;  // the play word value that keeps $0488
constexpr uint16_t kBallMarker = 0x558A;
constexpr uint16_t kRowLimit = 0x000C;
constexpr uint16_t kLastRow = 0x000B;
constexpr uint16_t kLaunchSpeedTable = 0xA367;  // bank $81 (DB): 16 bytes per state
constexpr uint16_t kAnimationTable = 0xA761;    // bank $81 (DB): a word per state
constexpr uint16_t kAnimationFrames = 0x0004;
// Direct-page scratch (D = 0): the new state, then the vector of $83:9E32.
constexpr uint8_t kDpNewState = 0x00;
constexpr uint8_t kDpVecX = 0x00;
constexpr uint8_t kDpVecXFrac = 0x02;
constexpr uint8_t kDpVecY = 0x04;
constexpr uint8_t kDpVecYFrac = 0x06;
// Ball page fields, X-indexed.
constexpr uint8_t kPageState = 0x30;
constexpr uint8_t kPageVelXFrac = 0x22;
constexpr uint8_t kPageVelX = 0x24;
constexpr uint8_t kPageVelYFrac = 0x26;
constexpr uint8_t kPageVelY = 0x28;
constexpr uint8_t kStackByte = 0xC2;  // the 8-bit $83:9500's stack operand

// $83:94A4 body. With 8-bit registers the clears and the compare with 7 run
// as bytes and the interpreter goes on at the compare's high byte $83:94B3.
uint32_t state_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0394A4, 4 + 4 + 4 + 3 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kLayoutBounceCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallFrameCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveStepLatch));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, kKeepRequestFlags);
  if (cpu->flag_m) RK_HAND_OVER(0x8394B3);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0394B6, 4);
    rk_stz_at(cpu, rk_ea_abs(cpu, kBallRequestFlags));
  }
  RK_BLOCK(0x0394B9, 5 + 4 + 3 + 5 + 3 + 5 + 5 + 2);
  rk_pla(cpu);
  rk_phx(cpu);
  rk_and_imm(cpu, 0x003F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_lda(cpu, kBallMarker);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage));  // the display pointer
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x0394CC, 3 + 2);
  rk_cmp_x(cpu, cpu->x, kBallPage);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x0394D1, 5);
  rk_stx_at(cpu, rk_ea_abs(cpu, kBallToucherWord));
row:
  RK_BLOCK(0x0394D4, 2 + 3 + 3 + 2);
  rk_tya(cpu);
  rk_and_imm(cpu, 0x000F);
  rk_cmp_m(cpu, cpu->a, kRowLimit);
  if (cpu->flag_c) {
    RK_BLOCK(0x0394DD, 3);
    rk_lda(cpu, kLastRow);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0394E0, 5 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0394E8, 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallLeftState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0394EB, 4 + 5 + 5 + 2 * 4 + 2 + 5 + 2 + 3 + 5 + 3 + 3 + 5 + 3 + 4 + 2 + 2 + 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpNewState));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallNewState));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  rk_tay(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLaunchSpeedTable));
  rk_rep(cpu, 0x20);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallLaunchSpeed));
  rk_pha(cpu);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kAnimationTable));
  rk_ldy(cpu, kAnimationFrames);
  RK_JSR_RET(0x9517, kCallee_839C85, 5 + 5 + 2);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayWordAC));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03955A, 2 + 3 + 8);
    rk_tya(cpu);
    rk_ldx(cpu, kBallPage);
    RK_JSL_RET(0x955E, kCallee_83D322, 3);
    rk_branch_taken(cpu);  // BRA $953F
    goto probe;
  }
  RK_BLOCK(0x039520, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEndPointX));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039564, 2 + 3 + 8);
    rk_tya(cpu);
    rk_ldx(cpu, kBallPage);
    RK_JSL_RET(0x9568, kCallee_83D2EE, 3);
    rk_branch_taken(cpu);  // BRA $953F
    goto probe;
  }
  RK_BLOCK(0x039525, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  RK_JSL_RET(0x9528, kCallee_839E32, 3 + 4 * 9);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVecX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVecXFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVecY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVecYFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
probe:
  RK_BLOCK(0x03953F, 4 + 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  RK_JSL_RET(0x9545, kCallee_83956E, 4 + 5 + 5 + 5 + 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchPointX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kLaunchPointY));
  rk_plx(cpu);
  RK_RTL(0x9559);
}

}  // namespace

// $83:94A4: the ball put into the state in $00, with its launch.
RECOMP_ROUTINE(CODE_8394A4_M0X0) { return state_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_8394A4_M1X1) { return state_update(cpu, __func__); }

// $83:9500 (8-bit registers, by JSR): a byte from the stack into A, then
// $83:FF29; from $83:9505 on the interpreter goes on.
RECOMP_ROUTINE(bank_03_9500_M1X1) {
  RK_ENTER(0x039500, 5 + 6);
  rk_lda_at(cpu, rk_ea_sr(cpu, kStackByte));
  RK_JSR(0x9502, kCallee_83FF29);
  RK_HAND_OVER(0x839505);
}

// $83:FF29 (8-bit registers, by JSR from $83:9500): control goes on at
// $83:FF87 in the interpreter, whose return comes back to the caller.
RECOMP_ROUTINE(bank_03_FF29_M1X1) {
  RK_ENTER(0x03FF29, 3);
  RK_HAND_OVER(0x83FF87);
}
