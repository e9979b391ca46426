// The landing prediction of a launched or bouncing ball ($83:9B09-$83:9C46):
// the landing-time search $83:9BE0 counts the frames until the simulated
// height is back at or below the ground line (frames without gravity first
// in the hanging states 4, 5 and 22); the movement step $83:9B83 adds the
// ground velocity that many times to a copy of the position, and $83:9B3F
// does the same with the copied velocity slowed toward zero each frame
// ($83:9B09, $83:9B1D) until the ball has bounced. Both publish the integer
// words of the landing point into the move probe $1B90 by the ball state's
// word of $81:A7B3 (the shared ending $83:9BBE).
//
// The search has no bound: with no gravity and a height the vertical speed
// never brings down it runs until the watchdog ends the frame, and its
// 16-bit count wraps past 65535, as the game's loop does.
#include "recomp/ball_motion/ball_motion.h"
#include "recomp/ball_motion/ball_motion_wram.h"
#include "recomp/ball_states/ball_states_wram.h"      // kBallBounceFlags ($046E)
#include "recomp/ball_update/ball_update_wram.h"      // kBallStateWord, kMoveStepLatch
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage/X/Y, kProbeFlag
#include "runtime/core/kit.h"

namespace {

using namespace ball_motion;

// Direct-page scratch of the search (D = 0): the simulated lift and height.
enum SearchScratch : uint8_t {
  kDpLift = 0x00,        // vertical velocity, integer word
  kDpLiftFrac = 0x02,    // vertical velocity, fraction word
  kDpHeight = 0x08,      // height, integer word
  kDpHeightFrac = 0x0A,  // height, fraction word
};
// ... and of the stepping: the copied position and velocity.
enum StepScratch : uint8_t {
  kDpPosFrac = 0x00,  // position, fraction word
  kDpPos = 0x02,      // position, integer word
  kDpVel = 0x04,      // velocity, integer word
  kDpVelFrac = 0x06,  // velocity, fraction word
  kDpSlow = 0x08,     // slow-down amount per frame
};

constexpr uint16_t kHangStateHigh = 0x0016;  // state 22 hangs like 4 and 5
constexpr uint16_t kHangFirst = 0x0004;
constexpr uint16_t kHangEnd = 0x0006;
constexpr uint16_t kPublishTable = 0xA7B3;  // a word per state, data bank ($81)
constexpr uint16_t kPublishNoMarker = 0x0001;
constexpr uint16_t kProbeMarker = 0x5588;
constexpr uint16_t kProbeTag = 0x0E00;

// LDA z:src,X; STA z:dst: one ball word into the scratch.
void copy_page(CpuState *cpu, uint8_t src, uint8_t dst) {
  rk_lda_at(cpu, rk_ea_dpx(cpu, src));
  rk_sta_at(cpu, rk_ea_dp(cpu, dst));
}

// CLC; LDA frac; ADC src_frac; STA frac; LDA whole; ADC src_whole; STA whole
// on direct-page words.
void add_pair(CpuState *cpu, uint8_t frac, uint8_t whole, uint8_t src_frac, uint8_t src_whole) {
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, frac));
  rk_adc_at(cpu, rk_ea_dp(cpu, src_frac));
  rk_sta_at(cpu, rk_ea_dp(cpu, frac));
  rk_lda_at(cpu, rk_ea_dp(cpu, whole));
  rk_adc_at(cpu, rk_ea_dp(cpu, src_whole));
  rk_sta_at(cpu, rk_ea_dp(cpu, whole));
}

// The same with the sources on the ball page (z:src,X).
void add_page_pair(CpuState *cpu, uint8_t frac, uint8_t whole, uint8_t src_frac, uint8_t src_whole) {
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, frac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, src_frac));
  rk_sta_at(cpu, rk_ea_dp(cpu, frac));
  rk_lda_at(cpu, rk_ea_dp(cpu, whole));
  rk_adc_at(cpu, rk_ea_dpx(cpu, src_whole));
  rk_sta_at(cpu, rk_ea_dp(cpu, whole));
}

// The copied position advanced by the ball's velocity, Y frames; the loop's
// head at `loop` (bank bit 23 clear), its exit at `done`.
#define MOVE_AXIS(loop, done, vel_frac, vel_whole)                                                          \
  do {                                                                                                      \
    RK_BLOCK((loop), 2 + 4 + 5 + 4 + 4 + 5 + 4 + 2 + 2);                                                    \
    add_page_pair(cpu, kDpPosFrac, kDpPos, (vel_frac), (vel_whole));                                       \
    rk_dey(cpu);                                                                                            \
    if (!cpu->flag_z) rk_branch_taken(cpu);                                                                 \
  } while (!cpu->flag_z);                                                                                   \
  RK_BLOCK((done), 5)

// $83:9BBE, the shared ending of both movement steps: the state's word of
// the publication table (0: nothing; 1: the flag and the tag; else the
// marker word as well). With 8-bit registers the interpreter goes on after
// CMP #$01.
#define PUBLISH_BY_STATE()                            \
  RK_BLOCK(0x039BBE, 5 + 2 + 2 + 5 + 2);              \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));     \
  rk_asl_a(cpu);                                      \
  rk_tay(cpu);                                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, kPublishTable));     \
  if (!cpu->flag_z) {                                 \
    RK_BLOCK(0x039BC8, 3);                            \
    rk_cmp_m(cpu, cpu->a, kPublishNoMarker);          \
    if (cpu->flag_m) RK_HAND_OVER(0x839BCA);          \
    if (!cpu->flag_z) {                               \
      RK_BLOCK(0x039BCD, 2 + 3 + 5);                  \
      rk_lda(cpu, kProbeMarker);                      \
      rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbePage)); \
    } else {                                          \
      rk_branch_taken(cpu);                           \
    }                                                 \
    RK_BLOCK(0x039BD3, 3 + 5 + 3 + 5);                \
    rk_lda(cpu, 0x0001);                              \
    rk_sta_at(cpu, rk_ea_abs(cpu, kProbeFlag));       \
    rk_lda(cpu, kProbeTag);                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeTag));    \
  } else {                                            \
    rk_branch_taken(cpu);                             \
  }                                                   \
  RK_BLOCK(0x039BDF, 6);                              \
  RK_RTS(0x9BDF)

// $83:9BE0 body: Y := the frames until landing. With 8-bit registers the
// copies run as bytes and the interpreter goes on after LDY #$00.
uint32_t landing_search(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039BE0, 4 * (5 + 4) + 3);
  copy_page(cpu, kPageHeight, kDpHeight);
  copy_page(cpu, kPageHeightFrac, kDpHeightFrac);
  copy_page(cpu, kPageLift, kDpLift);
  copy_page(cpu, kPageLiftFrac, kDpLiftFrac);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x839BF2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_cmp_m(cpu, cpu->a, kHangStateHigh);
  bool hang = true;
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x039BFB, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kHangFirst);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      hang = false;
    } else {
      RK_BLOCK(0x039C00, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kHangEnd);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        hang = false;
      }
    }
  }
  if (hang) {
    // Frames without gravity: +$54 of them and one more, unless negative.
    RK_BLOCK(0x039C05, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallHangCountdown));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x039C0A, 2 + 2 + 4);
      rk_inc_a(cpu);
      rk_tay(cpu);
      rk_phy(cpu);
      do {
        RK_BLOCK(0x039C0D, 2 + 4 + 4 + 4 + 4 + 4 + 4 + 2 + 2);
        add_pair(cpu, kDpHeightFrac, kDpHeight, kDpLiftFrac, kDpLift);
        rk_dey(cpu);
        if (!cpu->flag_z) rk_branch_taken(cpu);
      } while (!cpu->flag_z);
      RK_BLOCK(0x039C1D, 5);
      rk_ply(cpu);
    }
  }
  // Frames with gravity until the height integer is no longer negative: the
  // lift first, then the height.
  do {
    RK_BLOCK(0x039C1E, 2 + 2 + 4 + 5 + 4 + 4 + 3 + 4 + 2 + 4 + 4 + 4 + 4 + 4 + 4 + 2);
    rk_iny(cpu);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpLiftFrac));
    rk_adc_at(cpu, rk_ea_dpx(cpu, kPageGravity));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLiftFrac));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpLift));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpLift));
    add_pair(cpu, kDpHeightFrac, kDpHeight, kDpLiftFrac, kDpLift);
    if (cpu->flag_n) rk_branch_taken(cpu);
  } while (cpu->flag_n);
  RK_BLOCK(0x039C3C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMoveStepLatch));
  if (cpu->flag_z) {
    RK_BLOCK(0x039C41, 5 + 8);
    rk_sty_at(cpu, rk_ea_dpx(cpu, kPageLandFrames));
    rk_inc_at(cpu, rk_ea_abs(cpu, kMoveStepLatch));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x039C46, 6);
  RK_RTS(0x9C46);
}

// $83:9B83 body: the landing point at the present ground velocity. With
// 8-bit registers every copy, sum and store moves a byte.
uint32_t move_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039B83, 6);
  RK_JSR_RET(0x9B83, kCallee_839BE0, 4 + 2 * (5 + 4));
  rk_phy(cpu);
  copy_page(cpu, kPageXFrac, kDpPosFrac);
  copy_page(cpu, kPageX, kDpPos);
  MOVE_AXIS(0x039B8F, 0x039B9F, kPageVelXFrac, kPageVelX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeX));
  rk_ply(cpu);
  copy_page(cpu, kPageYFrac, kDpPosFrac);
  copy_page(cpu, kPageY, kDpPos);
  MOVE_AXIS(0x039BAB, 0x039BBB, kPageVelYFrac, kPageVelY);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeY));
  PUBLISH_BY_STATE();
}

// $83:9B3F body: the landing point with the velocity slowed toward zero each
// predicted frame; once the ball has bounced, the plain step.
uint32_t slowed_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039B3F, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x839B44);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_839B83, 0x839B83);
  }
  RK_BLOCK(0x039B47, 6);
  RK_JSR_RET(0x9B47, kCallee_839BE0, 4 + 5 * (5 + 4) + 6);
  rk_phy(cpu);
  copy_page(cpu, kPageXFrac, kDpPosFrac);
  copy_page(cpu, kPageX, kDpPos);
  copy_page(cpu, kPageVelX, kDpVel);
  copy_page(cpu, kPageVelXFrac, kDpVelFrac);
  copy_page(cpu, kPageSlowX, kDpSlow);
  RK_JSR_RET(0x9B5F, kCallee_839B09, 5 + 5 + 5 * (5 + 4) + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeX));
  rk_ply(cpu);
  copy_page(cpu, kPageYFrac, kDpPosFrac);
  copy_page(cpu, kPageY, kDpPos);
  copy_page(cpu, kPageVelY, kDpVel);
  copy_page(cpu, kPageVelYFrac, kDpVelFrac);
  copy_page(cpu, kPageSlowY, kDpSlow);
  RK_JSR_RET(0x9B7A, kCallee_839B09, 5 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeY));
  rk_branch_taken(cpu);  // JMP $9BBE
  PUBLISH_BY_STATE();
}

}  // namespace

// $83:9B09: Y frames of the copied position ($00/$02) by the copied velocity
// ($06/$04), slowed first each frame; A = the integer word.
RECOMP_ROUTINE(bank_03_9B09_M0X0) {
  RK_ENTER(0x039B09, 6);
  for (;;) {
    RK_JSR_RET(0x9B09, kCallee_839B1D, 2 + 4 + 4 + 4 + 4 + 4 + 4 + 2 + 2);
    add_pair(cpu, kDpPosFrac, kDpPos, kDpVelFrac, kDpVel);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x039B09, 6);
  }
  RK_BLOCK(0x039B1C, 6);
  RK_RTS(0x9B1C);
}

// $83:9B1D: the copied velocity ($04 integer, $06 fraction) one amount ($08)
// toward zero; it does not stop there.
RECOMP_ROUTINE(bank_03_9B1D_M0X0) {
  RK_ENTER(0x039B1D, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVel));
  if (cpu->flag_n) {
    RK_BLOCK(0x039B21, 2 + 4 + 4 + 4 + 4 + 3 + 4 + 6);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpVelFrac));
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpSlow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpVelFrac));
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpVel));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpVel));
    RK_RTS(0x9B2F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x039B30, 2 + 4 + 4 + 4 + 4 + 3 + 4 + 6);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVelFrac));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpSlow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVelFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpVel));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVel));
  RK_RTS(0x9B3E);
}

// $83:9B3F: the landing prediction of a launch, slowed by +$78/+$7A.
RECOMP_ROUTINE(bank_03_9B3F_M0X0) { return slowed_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9B3F_M1X1) { return slowed_step(cpu, __func__); }

// $83:9B83: the landing prediction at the present ground velocity.
RECOMP_ROUTINE(bank_03_9B83_M0X0) { return move_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9B83_M1X1) { return move_step(cpu, __func__); }

// $83:9BE0: the frames until the ball is back on the ground.
RECOMP_ROUTINE(bank_03_9BE0_M0X0) { return landing_search(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9BE0_M1X1) { return landing_search(cpu, __func__); }
