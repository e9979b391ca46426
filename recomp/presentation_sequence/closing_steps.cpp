// Steps 12 to 17 of the presentation sequence. Step 12 lets fourteen
// objects ($0480-$07C0) come in one after another, each animated and moved
// on the sixteen frames its entry delay runs from 16 down to 1, and then
// prints the closing text and places the two closing objects $0800 and
// $0840. Steps 13-15 loop six times: both objects move, then $0840 stops,
// $0800 blinks, moves on and is placed again. Step 16, reached by a skip,
// blinks $0800 and waits for the sequence countdown. Steps 15 and 16 end
// by starting the palette fade (operation 8), and step 17 waits for it and
// switches to top-level state 3, or 5 after a skip.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

// The mode work area's words as these steps use them: kSeriesRowWord ($19B0)
// counts the passes, kRestartWord19B4 is the step timer, kStartRequestFlag
// ($19B6) the skip flag and kPlayWord19C0 the sequence countdown.

constexpr uint16_t kFirstEntering = 0x0480;
constexpr uint16_t kEnteringCount = 0x000E;
constexpr uint16_t kEntryFrames = 0x0011;  // a delay below 17 animates and moves
constexpr uint16_t kClosingText = 0xF617;
constexpr uint16_t kClosingTextAttribute = 0x0400;
constexpr uint16_t kBlinkingDisplay = 0xEDD5;
constexpr uint16_t kPartnerDisplay = 0xEE12;
constexpr uint16_t kClosingAttribute = 0x0600;
constexpr uint16_t kBlinkingPlacement = 0x0080;
constexpr uint16_t kPartnerPlacement = 0x0088;
constexpr uint16_t kPasses = 0x0005;
constexpr uint16_t kMoveFrames = 0x0030;
constexpr uint16_t kBlinkFrames = 0x00C0;
constexpr uint16_t kBlinkPeriodMask = 0x001F, kBlinkShowAt = 0x0018;
constexpr uint16_t kSkipBlinkMask = 0x0007, kSkipBlinkShowAt = 0x0002;
constexpr uint16_t kFadeWait = 0x0020;
constexpr uint16_t kLastStep = 0x0011;
constexpr uint16_t kStateAfterSequence = 0x0003, kStateAfterSkip = 0x0005;

}  // namespace

// $0B:D43C, step 12: the fourteen entering objects until the step timer
// runs out, then the closing text and objects, and the pass counter of
// the loop of steps 13-15.
RECOMP_ROUTINE(bank_0B_D43C_M0X0) {
  PRESENTATION_SKIP_TEST(0xD43C);
  RK_BLOCK(0x0BD442, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD447, 3 + 3 + 4);
    rk_ldx(cpu, kFirstEntering);
    rk_lda(cpu, kEnteringCount);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpCounter));
    for (;;) {
      RK_BLOCK(0x0BD44F, 7 + 2);
      rk_dec_at(cpu, rk_ea_dp(cpu, kDpCounter));
      if (cpu->flag_n) break;
      RK_BLOCK(0x0BD453, 5 + 2 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kObjEntryDelay));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kEntryFrames));
      if (!cpu->flag_n) {
        RK_BLOCK(0x0BD45B, 8 + 2);
        rk_dec_at(cpu, rk_ea_dpx(cpu, kObjEntryDelay));
        rk_branch_taken(cpu);
      } else {
        rk_branch_taken(cpu);
        RK_BLOCK(0x0BD45F, 5 + 2);
        rk_lda_at(cpu, rk_ea_dpx(cpu, kObjEntryDelay));
        if (cpu->flag_z) {
          rk_branch_taken(cpu);
        } else {
          RK_BLOCK(0x0BD463, 8 + 8);
          rk_dec_at(cpu, rk_ea_dpx(cpu, kObjEntryDelay));
          RK_JSL_RET(0xD465, kCallee_8A9816, 8);
          RK_JSL(0xD469, kCallee_8BD919);
        }
      }
      RK_BLOCK(0x0BD46D, 2 + 2 + 3 + 2 + 2);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kObjectSize));
      rk_tax(cpu);
      rk_branch_taken(cpu);
    }
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD475, 3 + 3 + 8);
    rk_ldx(cpu, kClosingText);
    rk_lda(cpu, kClosingTextAttribute);
    RK_JSL_RET(0xD47B, kCallee_80A022, 3 + 3 + 5 + 3 + 6);
    rk_ldx(cpu, kBlinkingObject);
    rk_lda(cpu, kBlinkingDisplay);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
    rk_ldy(cpu, kBlinkingPlacement);
    RK_JSR_RET(0xD48A, kCallee_8BD8D6, 3 + 5 + 3 + 3 + 5 + 3 + 6);
    rk_lda(cpu, kClosingAttribute);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
    rk_ldx(cpu, kPartnerObject);
    rk_lda(cpu, kPartnerDisplay);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
    rk_ldy(cpu, kPartnerPlacement);
    RK_JSR_RET(0xD49D, kCallee_8BD8D6, 3 + 5 + (3 + 5) * 2 + 8);
    rk_lda(cpu, kClosingAttribute);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
    rk_lda(cpu, kPasses);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    rk_lda(cpu, kMoveFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  }
  RK_BLOCK(0x0BD4B4, 6);
  RK_RTL(0xD4B4);
}

// $0B:D4B5, step 13: both closing objects move; when the timer runs out
// $0840 stops moving sideways and the blink of step 14 begins.
RECOMP_ROUTINE(bank_0B_D4B5_M0X0) {
  PRESENTATION_SKIP_TEST(0xD4B5);
  RK_BLOCK(0x0BD4BB, 3 + 8);
  rk_ldx(cpu, kBlinkingObject);
  RK_JSL_RET(0xD4BE, kCallee_8BD919, 3 + 8);
  rk_ldx(cpu, kPartnerObject);
  RK_JSL_RET(0xD4C5, kCallee_8BD919, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD4CE, 5 + 5 + 3 + 5 + 8);
    rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPartnerObject + kObjVx)));
    rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kPartnerObject + kObjVxFrac)));
    rk_lda(cpu, kBlinkFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD4DD, 6);
  RK_RTL(0xD4DD);
}

// $0B:D4DE, step 14: $0800 blinks (hidden 8 of every 32 frames) until the
// timer runs out.
RECOMP_ROUTINE(bank_0B_D4DE_M0X0) {
  PRESENTATION_SKIP_TEST(0xD4DE);
  RK_BLOCK(0x0BD4E4, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD4E9, 3 + 5 + 8 + 6);
    rk_lda(cpu, kMoveFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
    RK_RTL(0xD4F2);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD4F3, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_and_imm(cpu, kBlinkPeriodMask);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD4FB, 5 + 2);
    rk_stz_at(cpu, rk_ea_abs(cpu, kBlinkingObject));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD500, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kBlinkShowAt);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD505, 3 + 5);
      rk_lda(cpu, kBlinkingDisplay);
      rk_sta_at(cpu, rk_ea_abs(cpu, kBlinkingObject));
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0BD50B, 6);
  RK_RTL(0xD50B);
}

// $0B:D50C, step 15: $0800 moves on; when the timer has run out it is
// placed again for another pass of steps 13-15, or after the last pass the
// palette fade starts and step 17 follows.
RECOMP_ROUTINE(bank_0B_D50C_M0X0) {
  PRESENTATION_SKIP_TEST(0xD50C);
  RK_BLOCK(0x0BD512, 3 + 8);
  rk_ldx(cpu, kBlinkingObject);
  RK_JSL_RET(0xD515, kCallee_8BD919, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_n) {
    RK_BLOCK(0x0BD51E, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    if (!cpu->flag_n) {
      RK_BLOCK(0x0BD523, 3 + 6);
      rk_ldy(cpu, kBlinkingPlacement);
      RK_JSR_RET(0xD526, kCallee_8BD8D6, 3 + 5 + 3 + 5 + 5 + 2 + 2 + 5 + 6);
      rk_lda(cpu, kClosingAttribute);
      rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
      rk_lda(cpu, kMoveFrames);
      rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
      rk_lda_at(cpu, rk_ea_abs(cpu, kTopStep));
      rk_dec_a(cpu);
      rk_dec_a(cpu);
      rk_sta_at(cpu, rk_ea_abs(cpu, kTopStep));
      RK_RTL(0xD53C);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD53D, 3 + 5 + 8);
    rk_lda(cpu, kFadeWait);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    RK_JSL_RET(0xD543, kCallee_80A294, 3 + 5);
    rk_lda(cpu, kLastStep);
    rk_sta_at(cpu, rk_ea_abs(cpu, kTopStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD54D, 6);
  RK_RTL(0xD54D);
}

// $0B:D54E, step 16: after a skip, $0800 blinks (shown 2 of every 8
// frames) while the timer runs; then, once the sequence countdown is 0,
// the palette fade starts and step 17 follows.
RECOMP_ROUTINE(bank_0B_D54E_M0X0) {
  RK_ENTER(0x0BD54E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD553, 8 + 3 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_and_imm(cpu, kSkipBlinkMask);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD55B, 5 + 2);
      rk_stz_at(cpu, rk_ea_abs(cpu, kBlinkingObject));
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BD560, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kSkipBlinkShowAt);
      if (cpu->flag_z) {
        RK_BLOCK(0x0BD565, 3 + 5);
        rk_lda(cpu, kBlinkingDisplay);
        rk_sta_at(cpu, rk_ea_abs(cpu, kBlinkingObject));
      } else {
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x0BD56B, 6);
    RK_RTL(0xD56B);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD56C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD571, 6);
    RK_RTL(0xD571);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD572, 3 + 5 + 8);
  rk_lda(cpu, kFadeWait);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  RK_JSL_RET(0xD578, kCallee_80A294, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTL(0xD57F);
}

// $0B:D580, step 17: 33 frames after the fade started, the switch to
// top-level state 5 after a skip or 3 after the whole sequence.
RECOMP_ROUTINE(bank_0B_D580_M0X0) {
  RK_ENTER(0x0BD580, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0BD585, 6);
    RK_RTL(0xD585);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD586, 3 + 5 + 2);
  rk_lda(cpu, kStateAfterSequence);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD58E, 3);
    rk_lda(cpu, kStateAfterSkip);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD591, 8);
  RK_JSL_RET(0xD591, kCallee_8085CE, 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchCueWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPauseWord));
  RK_RTL(0xD59B);
}
