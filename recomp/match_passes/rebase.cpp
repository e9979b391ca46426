// The coordinate re-basing pass ($83:CFB7-$83:D102): after the camera moves,
// the view origin goes back by the frame's step ($00A0/$00A2) and every match
// object forward by it, so the pitch coordinates derived from the two stay
// the same; every object outside a window around the visible area is flagged
// in its word +$1E. Three entries share the body: the full pass, a refresh
// with a zero step and the action replay's pass without the ball and the
// players. The 8-bit copies read the record bases' loads as LDA #$00 and a
// TSB or ORA of $5B and hand over at the first $00 they meet. Also the
// dispatch-only entry $83:D103 after the pass.
#include "recomp/match_passes/rebase.h"

#include "recomp/common/kit_extra.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "port/wram/services.h"     // kFirstPlayerPage
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

using namespace rebase;

namespace {

constexpr uint32_t kRefresh = 0x03CFB7;
constexpr uint32_t kFull = 0x03CFBD;
constexpr uint32_t kReplay = 0x03D0F2;

constexpr uint16_t kPlayersEnd = 0x1B00;
constexpr uint16_t kSecondaryEnd = 0x0800;  // the secondary objects at page + $A0 of $0400-$0700
constexpr uint16_t kFirstTop = 0x0800;
constexpr uint16_t kTopsEnd = 0x0A00;
constexpr uint16_t kFirstWork = 0x1AA0;
constexpr uint16_t kWorkStride = 0x0030;
constexpr uint16_t kWorkEnd = 0x1C80;
constexpr uint16_t kPageStride = 0x0100;
constexpr uint16_t kSpareScratch = 0x0002;     // $83:D103: where the byte of $00C8 goes
constexpr uint32_t kBallByte8D = 0x00048D;     // $83:D103: the ball page's byte +$8D, bank $00

// LDA $98; SEC: the origin step's start.
void origin_start(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));
  rk_sec(cpu);
}

// TDC; CLC; ADC #stride; TCD; CMP #end: the next record's base.
void next_base(CpuState *cpu, uint16_t stride, uint16_t end) {
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, stride));
  rk_tcd(cpu);
  rk_cmp_m(cpu, cpu->a, end);
}

// LDA y; CLC; ADC #$20; CMP #$140 (the y half of the near window).
void near_y(CpuState *cpu, uint8_t y) {
  rk_lda_at(cpu, rk_ea_dp(cpu, y));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNear));
  rk_cmp_m(cpu, cpu->a, kWindow);
}

uint32_t rebase_body(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == kRefresh ? 5 + 5 + 3 : entry == kFull ? 4 + 2 + 4 + 4 + 4 + 2 + 4 + 4 : 4 + 2);
  if (entry == kRefresh) {
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRebaseX));
    rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRebaseY));
    rk_branch_taken(cpu);
  } else if (entry == kFull) {
    origin_start(cpu);
    REBASE_ORIGIN_REST();
  } else {
    origin_start(cpu);
    REBASE_ORIGIN_REST();
    rk_branch_taken(cpu);  // JMP $D01A
    if (cpu->flag_m) {
      REBASE_SECONDARY_M1X1();
    }
    goto secondary;
  }

  // $83:CFCB: the ball.
  RK_BLOCK(0x03CFCB, 3 + 2 + 4 + 2 + 5 + 4 + 4 + 4 + 2 + 5 + 4 + 3 + 2);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x0000);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kBaseByte));
  } else {
    rk_lda(cpu, kBallPage);
    rk_tcd(cpu);
  }
  rk_lda_at(cpu, rk_ea_dp(cpu, kY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kCopy));
  rk_lda_at(cpu, rk_ea_dp(cpu, kX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kX));
  if (cpu->flag_m) {
    rk_lda(cpu, 0x0000);
    rk_ora_at(cpu, rk_ea_dp(cpu, kBaseByte));
  } else {
    rk_lda(cpu, kFirstPlayerPage);
    rk_tcd(cpu);
  }

  // $83:CFE5: the 22 players.
  for (;;) {
    RK_BLOCK(0x03CFE5, 7 + 6 + 2 + 5 + 6 + 6 + 6 + 2 + 5 + 6 + 2 + 3 + 3 + 2);
    rebase_record_step(cpu, kFlag, kY, kCopy, kX);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNear));
    if (cpu->flag_m) RK_HAND_OVER(0x83CFFC);
    rk_cmp_m(cpu, cpu->a, kWindow);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03D002, 4 + 2 + 3 + 3 + 2);
      near_y(cpu, kY);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        goto player_next;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D00D, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kFlag));
  player_next:
    RK_BLOCK(0x03D00F, 2 + 2 + 3 + 2 + 3 + 2);
    next_base(cpu, kPageStride, kPlayersEnd);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }

secondary:
  // $83:D01A: the secondary objects, records at page + $A0.
  RK_BLOCK(0x03D01A, 3 + 2);
  rk_lda(cpu, kBallPage);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03D01E, 7 + 6 + 2 + 5 + 6 + 6 + 6 + 2 + 5 + 6 + 2 + 3 + 3 + 2);
    rebase_record_step(cpu, kPageObject + kFlag, kPageObject + kY, kPageObject + kCopy, kPageObject + kX);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNear));
    rk_cmp_m(cpu, cpu->a, kWindow);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03D03B, 4 + 2 + 3 + 3 + 2);
      near_y(cpu, kPageObject + kY);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        goto secondary_next;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D046, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kPageObject + kFlag));
  secondary_next:
    RK_BLOCK(0x03D048, 2 + 2 + 3 + 2 + 3 + 2);
    next_base(cpu, kPageStride, kSecondaryEnd);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }

  // $83:D053: the page-top objects at +$A0 and +$D0 of pages $08 and $09.
  RK_BLOCK(0x03D053, 3 + 2);
  rk_lda(cpu, kFirstTop);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03D057, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageObject + kPresent));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto top_lower;
    }
    RK_BLOCK(0x03D05B, 7 + 6 + 2 + 5 + 6 + 6 + 6 + 2 + 5 + 6 + 2 + 3 + 3 + 2);
    rebase_record_step(cpu, kPageObject + kFlag, kPageObject + kY, kPageObject + kCopy, kPageObject + kX);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTopMargin));
    rk_cmp_m(cpu, cpu->a, kTopWindow);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03D078, 4 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageObject + kY));
      rk_cmp_m(cpu, cpu->a, kWindow);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        goto top_lower;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D07F, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kPageObject + kFlag));
  top_lower:
    RK_BLOCK(0x03D081, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageObject2 + kPresent));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto top_next;
    }
    RK_BLOCK(0x03D085, 7 + 6 + 2 + 5 + 6 + 6 + 6 + 2 + 5 + 6 + 2 + 3 + 3 + 2);
    rebase_record_step(cpu, kPageObject2 + kFlag, kPageObject2 + kY, kPageObject2 + kCopy, kPageObject2 + kX);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTopMargin));
    rk_cmp_m(cpu, cpu->a, kTopWindow);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03D0A2, 4 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageObject2 + kY));
      rk_cmp_m(cpu, cpu->a, kWindow);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        goto top_next;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D0A9, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kPageObject2 + kFlag));
  top_next:
    RK_BLOCK(0x03D0AB, 2 + 2 + 3 + 2 + 3 + 2);
    next_base(cpu, kPageStride, kTopsEnd);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }

  // $83:D0B6: the ten work records.
  RK_BLOCK(0x03D0B6, 3 + 2);
  rk_lda(cpu, kFirstWork);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03D0BA, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPresent));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto work_next;
    }
    RK_BLOCK(0x03D0BE, 7 + 6 + 2 + 5 + 6 + 6 + 2 + 5 + 6 + 2 + 3 + 3 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kFlag));
    rk_lda_at(cpu, rk_ea_dp(cpu, kY));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kX));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kRebaseX));
    rk_sta_at(cpu, rk_ea_dp(cpu, kX));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kNear));
    rk_cmp_m(cpu, cpu->a, kWindow);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03D0D9, 4 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kY));
      rk_cmp_m(cpu, cpu->a, kWindow);
      if (!cpu->flag_c) {
        rk_branch_taken(cpu);
        goto work_next;
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03D0E0, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kFlag));
  work_next:
    RK_BLOCK(0x03D0E2, 2 + 2 + 3 + 2 + 3 + 2);
    next_base(cpu, kWorkStride, kWorkEnd);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }

  RK_BLOCK(0x03D0ED, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xD0F1);
}

}  // namespace

// $83:CFB7: the objects re-based with a zero step (the step words cleared),
// so only the y copies and the window flags are refreshed.
RECOMP_ROUTINE(CODE_83CFB7_M0X0) { return rebase_body(cpu, __func__, kRefresh); }
RECOMP_ROUTINE(CODE_83CFB7_M1X1) { return rebase_body(cpu, __func__, kRefresh); }

// $83:CFBD: the per-frame pass: origin back by the step, every object forward.
RECOMP_ROUTINE(CODE_83CFBD_M0X0) { return rebase_body(cpu, __func__, kFull); }
RECOMP_ROUTINE(CODE_83CFBD_M1X1) { return rebase_body(cpu, __func__, kFull); }

// $83:D0F2: the action replay's pass: origin and every object but the ball
// and the players.
RECOMP_ROUTINE(CODE_83D0F2_M0X0) { return rebase_body(cpu, __func__, kReplay); }
RECOMP_ROUTINE(CODE_83D0F2_M1X1) { return rebase_body(cpu, __func__, kReplay); }

// $83:D103 (reached only through the dispatch table, 8-bit registers): D
// pushed, the byte $00C8 copied to $0002, $FF minus the byte at $00:048D + X
// with borrow (only C and V kept), then $0A loaded; the interpreter goes on.
RECOMP_ROUTINE(CODE_83D103_M1X1) {
  RK_ENTER(0x03D103, 4 + 4 + 4 + 2 + 5 + 2);
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpareScratch));
  rk_lda(cpu, 0x00FF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kBallByte8D));
  rk_lda(cpu, 0x000A);
  RK_HAND_OVER(0x83D112);
}
