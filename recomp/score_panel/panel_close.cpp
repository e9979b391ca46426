// The score panel's last states: the closing state that narrows the band
// and puts the status rows back, the band's narrowing step, the score step
// that chooses the next panel (by the match situation, then a result panel
// by the control words or the scores) or finishes the sequence, the rest
// state after it, and the event selector that fires a situation's
// commentary and panel requests.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace score_panel_wram;

namespace {

constexpr uint8_t kDpListPos = 0x18;     // the status-row step's list offset, in and out
constexpr uint8_t kDpSides = 0x00;       // scratch: team 1's control bit 1
constexpr uint16_t kColourBlock = 0x9BD4, kColourSelector = 0x004C;  // the colours put back
constexpr uint16_t kWindowSetting = 0x0001;
constexpr uint16_t kClosedWobjsel = 0x0020;
constexpr uint16_t kPanelHdmaChannel = 0x0014, kMatchHdmaChannel = 0x0010;
constexpr uint16_t kFirstEnded = 0x0001, kSecondEnded = 0x0002, kBothEnded = 0x0003;
constexpr uint16_t kSideOffenceLow = 0x000C, kSideOffenceEnd = 0x000E;  // $00C0 12-13: held until the foul
constexpr uint16_t kFoulPending = 0x0800;
constexpr uint16_t kResultSituations = 0x1800, kResultFirstWon = 0x1000;
constexpr uint16_t kScoresSituation = 0x000A, kScoresIndex = 0x000D, kQuietSituation = 0x0009;
constexpr uint16_t kForcingEnd = 0x0006, kForcedKind = 0x000E, kNoPanelsKind = 0x0022;
constexpr uint16_t kSideBit = 0x0002, kOneSide = 0x0002;
constexpr uint16_t kResultKindWon = 0x001A, kResultKindLost = 0x001C;
constexpr uint16_t kNextState = 0x0002;

// $0B:B257: the band 3 lines narrower and rebuilt every frame; when the
// countdown runs out, the next entries of the row lists (the first by the
// kind, the second by its table unless the kind closes by one list), the
// colours put back once the first has ended, the match band's height from
// the rows left, a colour step; once the lists have ended the window off
// and the next state. With 8-bit registers the narrowing step hands its
// rest to the interpreter at those widths, which then goes on here too.
uint32_t panel_close(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB257, 6);
  RK_JSR_RET_WIDTHS(0xB257, kCallee_8BB2FA, 0, 0, 6);
  RK_JSR_RET(0xB25A, kCallee_8BB5A8, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPanelFrames));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB256, 6);
    RK_RTL(0xB256);
  }
  RK_BLOCK(0x0BB262, 8);
  RK_JSL_RET(0xB262, kCallee_8BB248, 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  RK_JSR_RET(0xB26C, kCallee_8BB5FE, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB271, 3 + 3 + 8);
    rk_ldy(cpu, kColourBlock);
    rk_lda(cpu, kColourSelector);
    RK_JSL_RET(0xB277, kCallee_A4922A, 8);
    RK_JSL_RET(0xB27B, kCallee_80A310, 3 + 8);
    rk_lda(cpu, kFirstEnded);
    rk_tsb_at(cpu, rk_ea_abs(cpu, kListEnds));
  }
  RK_BLOCK(0x0BB285, 4 + 5 + 2 + 5 + 4 + 5 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpListPos));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelRowOffset));
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelRowLast));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpListPos));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kOneListKinds));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BB29B, 6);
    RK_JSR_RET(0xB29B, kCallee_8BB815, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListEnds));
    rk_cmp_m(cpu, cpu->a, kFirstEnded);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x0BB2A6, 6);
    RK_RTL(0xB2A6);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB2A7, 5 + 6 + 5 + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSecondLists));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  RK_JSR_RET(0xB2B0, kCallee_8BB5FE, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB2B5, 3 + 8);
    rk_lda(cpu, kSecondEnded);
    rk_tsb_at(cpu, rk_ea_abs(cpu, kListEnds));
  }
  RK_BLOCK(0x0BB2BB, 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpListPos));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStatusRowOffset));
  RK_JSR_RET(0xB2C0, kCallee_8BB815, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListEnds));
  rk_cmp_m(cpu, cpu->a, kBothEnded);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB2E6, 6);
    RK_RTL(0xB2E6);
  }
  RK_BLOCK(0x0BB2CB, 5 + 6 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kOneListKinds));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB2D3, 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
  }
done:
  RK_BLOCK(0x0BB2D6, 3 + 5 + 3 + 8);
  rk_lda(cpu, kClosedWobjsel);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  rk_ldy(cpu, kPanelHdmaChannel);
  RK_JSL_RET(0xB2DF, kCallee_808E8A, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_BLOCK(0x0BB2E6, 6);
  RK_RTL(0xB2E6);
}

// $0B:B2FA: the band's half-height 3 lines smaller, 0 once that goes
// negative. With 8-bit registers SEC, LDA and SBC #$03, then the
// immediate's high byte.
uint32_t band_narrow(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB2FA, 2 + 4 + m16 + 2 + m16 + (m16 ? 2 : 0));
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBandHalf));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0003));
  if (cpu->flag_m) RK_HAND_OVER(0x8BB300);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB303, 3);
    rk_lda(cpu, 0x0000);
  }
  RK_BLOCK(0x0BB306, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBandHalf));
  RK_RTS(0xB309);
}

// $0B:B344: held while the situation $00C0 is 12 or 13 and bit $0800 of
// $04DE is clear; else the first choice (pass 0: the
// situation's kind, or none, with its events), the result choice (pass 1:
// by bits $1800/$1000 of $0DD0, or by the scores when $00C0 is 10 and they
// differ), or the finish (the colours put back, the match band's channel
// off for setting 1, the team panels' words reset unless the kind is 34
// or the situation 9 or 10, the next state). With 8-bit registers LDA
// $00C0 and CMP #$0C, then the immediate's high byte.
uint32_t score_step(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB344, 4 + m16 + 2 + m16 + (m16 ? 2 : 0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, kSideOffenceLow);
  if (cpu->flag_m) RK_HAND_OVER(0x8BB349);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB34C, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kSideOffenceEnd);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BB351, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBallAreaFlags));
      rk_and_imm(cpu, kFoulPending);
      if (cpu->flag_z) {
        RK_BLOCK(0x0BB359, 6);
        RK_RTL(0xB359);
      }
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0BB35A, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  rk_and_imm(cpu, kResultSituations);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BB362, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPanelPass));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto first;
    }
    RK_BLOCK(0x0BB367, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto finish;
    }
    RK_BLOCK(0x0BB36C, 3);
    RK_BLOCK(0x0BB41B, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
    rk_and_imm(cpu, kResultFirstWon);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto lower;
    }
    goto higher;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BB36F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelPass));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto first;
  }
  RK_BLOCK(0x0BB374, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto finish;
  }
  RK_BLOCK(0x0BB379, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, kScoresSituation);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto finish;
  }
  RK_BLOCK(0x0BB381, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto finish;
  }
  RK_BLOCK(0x0BB389, 3);
  RK_BLOCK(0x0BB428, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (!cpu->flag_c) goto lower;
  rk_branch_taken(cpu);
higher:
  RK_BLOCK(0x0BB423, 3 + 2);
  rk_ldy(cpu, kResultKindWon);
  rk_branch_taken(cpu);
  goto mix;
lower:
  RK_BLOCK(0x0BB430, 3);
  rk_ldy(cpu, kResultKindLost);
mix:
  RK_BLOCK(0x0BB433, 5 + 3 + 4 + 5 + 3 + 2 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_imm(cpu, kSideBit);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSides));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_and_imm(cpu, kSideBit);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSides));
  rk_cmp_m(cpu, cpu->a, kOneSide);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB449, 8);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
  }
  RK_BLOCK(0x0BB44D, 5 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  goto next;
first:
  RK_BLOCK(0x0BB38C, 5 + 6 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kOneListKinds));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB394, 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
  }
  RK_BLOCK(0x0BB397, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, kScoresSituation);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB39F, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
    rk_and_imm(cpu, kResultSituations);
    if (!cpu->flag_z) {
      RK_BLOCK(0x0BB3A7, 3 + 2);
      rk_lda(cpu, kScoresIndex);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BB3AC, 5);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    }
  }
  RK_BLOCK(0x0BB3AF, 2 + 2 + 6 + 2);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSituationKinds));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto finish;
  }
  RK_BLOCK(0x0BB3B6, 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_cmp_x(cpu, cpu->x, kForcingEnd);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB3BE, 3);
    rk_lda(cpu, kForcedKind);
  }
  RK_BLOCK(0x0BB3C1, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  RK_JSR(0xB3C4, kCallee_8BB45A);
next:
  RK_BLOCK(0x0BB3C7, 3 + 5 + 8 + 6);
  rk_lda(cpu, kNextState);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelState));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelPass));
  RK_RTL(0xB3D0);
finish:
  RK_BLOCK(0x0BB3D1, 3 + 3 + 8);
  rk_ldy(cpu, kColourBlock);
  rk_lda(cpu, kColourSelector);
  RK_JSL_RET(0xB3D7, kCallee_A4922A, 8);
  RK_JSL_RET(0xB3DB, kCallee_80A310, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kWindowSetting);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB3E7, 3 + 8);
    rk_ldy(cpu, kMatchHdmaChannel);
    RK_JSL(0xB3EA, kCallee_808E8A);
  }
  RK_BLOCK(0x0BB3EE, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_cmp_m(cpu, cpu->a, kNoPanelsKind);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB3F6, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    rk_cmp_m(cpu, cpu->a, kQuietSituation);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BB3FE, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kScoresSituation);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0BB403, 5 + 8);
        rk_stz_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
        RK_JSL(0xB406, kCallee_80CA81);
      }
    }
  }
  RK_BLOCK(0x0BB40A, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_RTL(0xB40D);
}

uint32_t rest_return(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB41A, 6);
  RK_RTL(0xB41A);
}

// $0B:B45A: the events of match situation Y/2 by its selector: 1 the
// free-kick line, 2 the kick line, each with the match-ending check; 4 a
// booking, 5 a sending-off, each with the team panel's marks redrawn; any
// other selector nothing.
uint32_t event_select(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB45A, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSituationEvents));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB47A, 8);
    RK_JSL_RET(0xB47A, kCallee_86D94E, 8);
    RK_JSL_RET(0xB47E, kCallee_A4E02D, 6);
    RK_RTS(0xB482);
  }
  RK_BLOCK(0x0BB462, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB483, 8);
    RK_JSL_RET(0xB483, kCallee_86D985, 8);
    RK_JSL_RET(0xB487, kCallee_A4E02D, 6);
    RK_RTS(0xB48B);
  }
  RK_BLOCK(0x0BB467, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB48C, 8);
    RK_JSL_RET(0xB48C, kCallee_86D920, 8);
    RK_JSL_RET(0xB490, kCallee_80CD38, 6);
    RK_RTS(0xB494);
  }
  RK_BLOCK(0x0BB46C, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB471, 8);
    RK_JSL_RET(0xB471, kCallee_86D92E, 8);
    RK_JSL(0xB475, kCallee_80CD38);
  }
  RK_BLOCK(0x0BB479, 6);
  RK_RTS(0xB479);
}

}  // namespace

// $0B:B257: the panel's box closed.
RECOMP_ROUTINE(bank_0B_B257_M0X0) { return panel_close(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B257_M1X1) { return panel_close(cpu, __func__); }

// $0B:B2FA: the band narrowed by 3 lines.
RECOMP_ROUTINE(bank_0B_B2FA_M0X0) { return band_narrow(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B2FA_M1X1) { return band_narrow(cpu, __func__); }

// $0B:B344: the next panel chosen, or the sequence finished.
RECOMP_ROUTINE(bank_0B_B344_M0X0) { return score_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B344_M1X1) { return score_step(cpu, __func__); }

// $0B:B41A: the rest state after the score step.
RECOMP_ROUTINE(bank_0B_B41A_M0X0) { return rest_return(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B41A_M1X1) { return rest_return(cpu, __func__); }

// $0B:B45A: a match situation's events.
RECOMP_ROUTINE(bank_0B_B45A_M0X0) { return event_select(cpu, __func__); }
