// The player-change objects $06A0 (team 1) and $07A0 (team 2), which show
// the player who leaves the pitch at a player change: the per-frame step
// $84:F7D9 (the reserved sprite, the held-back uploads, the state through
// the table $84:F809), state 0 $84:F813 with its long form $84:F80F (the
// object swaps places with the leaving player and starts walking), state 1
// $84:F820 (walking to the spot beyond the touchline), state 2 $84:F88F
// (walking off until out of view) and the mover $84:F8F8.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_objects/match_objects.h"
#include "recomp/match_objects/match_objects_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/script/script_wram.h"  // kBaseLayout
#include "runtime/core/kit.h"

namespace {

// Object fields (D = the object).
constexpr uint8_t kCoFlags00 = 0x00;
constexpr uint8_t kCoXFrac = 0x06, kCoXPos = 0x08, kCoYFrac = 0x0A, kCoYPos = 0x0C;
constexpr uint8_t kCoHold = 0x1E, kCoDeferred = 0x20;
constexpr uint8_t kCoVxFrac = 0x22, kCoVx = 0x24, kCoVyFrac = 0x26, kCoVy = 0x28;
constexpr uint8_t kCoPitchX = 0x2A, kCoPitchY = 0x2C, kCoFacing = 0x2E, kCoOn = 0x30, kCoState = 0x32;
constexpr uint8_t kCoMoveFacing = 0x38, kCoClearRecord = 0x3A, kCoPlayerPage = 0x3E;
constexpr uint8_t kCoTargetX = 0x50, kCoTargetY = 0x52, kCoDirection = 0x58;
constexpr uint8_t kCoSprite1 = 0x5C, kCoSprite2 = 0x5E;

constexpr uint16_t kSprite27 = 0x0370, kSprite28 = 0x036C;
constexpr uint16_t kTeam1Object = 0x06A0;
constexpr uint16_t kNoTurnBits = 0x9639;   // DB: a word per direction, negative: no turn
constexpr uint16_t kLayoutBits = 0xD524;   // DB: a word per base layout, negative: far target
constexpr uint16_t kPageWaits = 0x0076;    // +$76 of the waiting player's page
constexpr uint16_t kCo06On = 0x06D0, kCo07On = 0x07D0;
constexpr uint16_t kOffSprite = 0xF0F0;
constexpr uint16_t kRecordWord1C = 0x001C;

const RkTarget kStates[] = {kCallee_84F813, kCallee_84F820, kCallee_84F88F};

}  // namespace

// The steer-and-animate tail of the walking states from `site` (the JSL of
// the direction to the target), at speed `speed`.
#define STEER_AND_ANIMATE(site, speed)                                       \
  RK_JSL_RET((site), kCallee_80F43D, 4 + 8);                                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoDirection));                              \
  RK_JSL_RET((site) + 6, kCallee_80DE35, 4 + 3 + 4 + 8);                     \
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoMoveFacing));                             \
  rk_ldy(cpu, (speed));                                                      \
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoDirection));                              \
  RK_JSL_RET((site) + 17, kCallee_80DDC6, 4 + 5 + 2);                        \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kCoDirection));                              \
  rk_lda_at(cpu, rk_ea_absy(cpu, kNoTurnBits));                              \
  if (!cpu->flag_n) {                                                        \
    RK_BLOCK(0x040000 | (uint16_t)((site) + 28), 4 + 4 + 2);                 \
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoMoveFacing));                           \
    rk_cmp_at(cpu, rk_ea_dp(cpu, kCoFacing));                               \
    if (!cpu->flag_z) {                                                      \
      RK_BLOCK(0x040000 | (uint16_t)((site) + 34), 8);                       \
      RK_JSL_RET((site) + 34, kCallee_80DD47, 3);                            \
      RK_JMP_CALLEE(kCallee_84E625, 0x84E625);                               \
    }                                                                        \
  }                                                                          \
  rk_branch_taken(cpu);                                                      \
  RK_BLOCK(0x040000 | (uint16_t)((site) + 41), 3);                           \
  RK_JMP_CALLEE(kCallee_84E641, 0x84E641)

// $84:F7D9: the per-frame step of an active change object.
RECOMP_ROUTINE(bank_04_F7D9_M0X0) {
  RK_ENTER(0x04F7D9, 8);
  RK_JSL_RET(0xF7D9, kCallee_80DCBD, 3 + 2 + 3 + 2);
  rk_ldx(cpu, kSprite27);
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kTeam1Object);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04F7E6, 3);
    rk_ldx(cpu, kSprite28);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F7E9, 4 + 6 + 4 + 6 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoSprite1));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoSprite2));
  rk_sta_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoHold));
  if (!cpu->flag_z) {
    // Out of view: the deferred count takes the hold, the state runs.
    rk_branch_taken(cpu);
    RK_BLOCK(0x04F800, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kCoDeferred));
  } else {
    RK_BLOCK(0x04F7F7, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoDeferred));
    if (!cpu->flag_z) {
      // Back in view with tiles held back: only they go out this frame.
      RK_BLOCK(0x04F7FB, 4 + 3);
      rk_stz_at(cpu, rk_ea_dp(cpu, kCoDeferred));
      RK_JMP_CALLEE(kCallee_84E6C2, 0x84E6C2);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F802, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoState));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // JMP ($F809,X): the handler word is read from the program bank at each
  // dispatch; a state past the table's three words takes the bytes after it.
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x840000u | (uint16_t)(0xF809 + cpu->x)));
  RK_JMP_INDIRECT(0x840000u | handler, 0x04F806, kStates, 3);
}

// $84:F813 body: the placement (the object takes the leaving player's
// place, the player the spot beyond the touchline), then the walking
// animation $CF9F with the frame word $E34A. With 8-bit registers LDA #$9F
// and CMP $E3:4AA0 (the immediates' bytes) precede the jump.
uint32_t state0(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04F813, 8);
  RK_JSL_RET(0xF813, kCallee_83F222, 3 + 3 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x9F);
    rk_cmp_at(cpu, rk_ea_long(0xE34AA0));
  } else {
    rk_lda(cpu, 0xCF9F);
    rk_ldy(cpu, 0xE34A);
  }
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);
}

// $84:F80F body: JSR $F813, RTL.
uint32_t state0_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04F80F, 6);
  RK_JSR_RET(0xF80F, kCallee_84F813, 6);
  RK_RTL(0x04F812);
}

// $84:F80F: the long entry of the change object's state 0.
RECOMP_ROUTINE(CODE_84F80F_M0X0) { return state0_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_84F80F_M1X1) { return state0_long(cpu, __func__); }
// $84:F813: state 0, swap and start walking.
RECOMP_ROUTINE(bank_04_F813_M0X0) { return state0(cpu, __func__); }
RECOMP_ROUTINE(bank_04_F813_M1X1) { return state0(cpu, __func__); }

// $84:F820: state 1, walking to the spot beyond the touchline at $28; on
// arrival the waiting player's page is marked, the target moves further
// out and state 2 starts its animation.
RECOMP_ROUTINE(bank_04_F820_M0X0) {
  RK_ENTER(0x04F820, 6);
  RK_JSR_RET(0xF820, kCallee_84F8F8, 6);
  RK_JSR_RET(0xF823, kCallee_84DA43, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x04F828, 8);
    STEER_AND_ANIMATE(0xF828, 0x0028);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04F854, 7 + 4 + 3 + 6 + 3 + 5 + 5 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kCoState));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kCoPlayerPage));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_absx(cpu, kPageWaits));
  rk_ldx(cpu, 0x0030);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutBits));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F869, 3);
    rk_ldx(cpu, 0x0100);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F86C, 2 + 2 + 5 + 4 + 5 + 2 + 3 + 4 + 3 + 3 + 6);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoTargetY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoTargetX));
  rk_lda(cpu, 0xD8D4);
  rk_ldy(cpu, 0xE34A);
  RK_JSR_RET(0xF882, kCallee_84E66C, 3 + 4 + 8);
  rk_ldy(cpu, 0x0010);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoDirection));
  RK_JSL_RET(0xF88A, kCallee_80DDC6, 6);
  RK_RTS(0x04F88E);
}

// $84:F88F: state 2, walking off at $0C while in view or while a
// commentary event waits; out of view with the queue empty the object
// switches off, and the last of the two ends the player change.
RECOMP_ROUTINE(bank_04_F88F_M0X0) {
  RK_ENTER(0x04F88F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  bool move = !cpu->flag_z;
  if (!move) {
    RK_BLOCK(0x04F894, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCoHold));
    move = cpu->flag_z;
  }
  rk_branch_taken(cpu);
  if (move) {
    RK_BLOCK(0x04F898, 6);
    RK_JSR_RET(0xF898, kCallee_84F8F8, 6);
    RK_JSR_RET(0xF89B, kCallee_84DA43, 8);
    STEER_AND_ANIMATE(0xF89E, 0x000C);
  }
  RK_BLOCK(0x04F8CA, 4 + 4 + 3 + 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kCoFlags00));
  rk_stz_at(cpu, rk_ea_dp(cpu, kCoOn));
  rk_lda(cpu, kOffSprite);
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoSprite2));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kCoClearRecord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04F8D7, 6 + 6);
    rk_stz_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_stz_at(cpu, rk_ea_absx(cpu, kRecordWord1C));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F8DD, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCo06On));
  rk_ora_at(cpu, rk_ea_abs(cpu, kCo07On));
  if (cpu->flag_z) {
    RK_BLOCK(0x04F8E5, 3 + 8 + 8 + 5 + 5);
    rk_lda(cpu, 0x8000);
    rk_trb_at(cpu, rk_ea_abs(cpu, kRestartFlags));
    rk_trb_at(cpu, rk_ea_abs(cpu, kBallFlags));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04F8F4, 6);
  RK_RTS(0x04F8F4);
}

// $84:F8F8: the mover: y and then x move by the velocity (16.16 sums) and
// the pitch position follows; it runs on into the x half $84:F90B.
RECOMP_ROUTINE(bank_04_F8F8_M0X0) {
  RK_ENTER(0x04F8F8, 4 + 2 + 4 + 4 + 4 + 4 + 4 + 2 + 5 + 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoYFrac));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kCoVyFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoYFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kCoYPos));
  rk_adc_at(cpu, rk_ea_dp(cpu, kCoVy));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoYPos));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCoPitchY));
  RK_JMP(bank_04_F90B_M0X0);  // runs on into the x half
}
