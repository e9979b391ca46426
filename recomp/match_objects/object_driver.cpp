// The match object driver $84:8000: once per play frame it opens the
// sprite-upload budget, brings the move probe's pitch point up to date,
// steps the frame counters, runs the control-slot pass (pads or the
// computer bound to the players they drive), refreshes one pair of players
// in rotation, runs all 22 players in one of four orders, the secondary
// objects and the player-change step, and ends with the pending step or the
// restart countdown, which puts the ball back on the restart spot and ends
// in the ball-state update $83:94A4.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount
#include "recomp/kernel/kernel_wram.h"                                  // kPadHeld, kPadPressed
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_clock/match_clock_wram.h"  // kMatchStateB6
#include "recomp/match_objects/match_objects.h"
#include "recomp/match_objects/match_objects_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "port/wram/services.h"     // kFirstPlayerPage, kTeam1LastPage
#include "runtime/core/kit.h"

namespace {

using namespace match_objects;

constexpr uint16_t kTeam2Offset = 0x0B00;  // the same slot in team 2
constexpr uint16_t kPairBit = 0x8000;
constexpr uint16_t kTeam2PairFlags = 0x0B6E;  // +$6E of the page $0B00 further, abs,X
constexpr uint16_t kSelect = 0x2000;
constexpr uint16_t kButtonR = 0x0010;
constexpr uint16_t kNoStepFlags = 0x3000;
constexpr uint16_t kSecondary04 = 0x04A0, kSecondary05 = 0x05A0, kSecondary06 = 0x06A0, kSecondary07 = 0x07A0;
constexpr uint16_t kBallStateUpdateArg = 0x000E;  // the word $0000 the ball-state update takes
constexpr uint8_t kDpScratch = 0x00;

}  // namespace

// The five refresh calls of one pair player (pitch point, projection, aim,
// team-mate choice, minimum search) from `site`, then the block after them.
#define PAIR_REFRESH(site)                                   \
  RK_JSL_RET((site), kCallee_80DCA9, 8);                     \
  RK_JSL_RET((site) + 4, kCallee_80DCBD, 8);                 \
  RK_JSL_RET((site) + 8, kCallee_80E1DF, 8);                 \
  RK_JSL_RET((site) + 12, kCallee_80E34E, 8);                \
  RK_JSL_RET((site) + 16, kCallee_80D4C5, 5 + 2 + 2)

// RTL at $84:822A, the restart check's early return, reached by a branch.
#define RESTART_RTL()          \
  do {                         \
    rk_branch_taken(cpu);      \
    RK_BLOCK(0x04822A, 6);     \
    RK_RTL(0x04822A);          \
  } while (0)

// $84:8000: the match object driver, 16-bit.
RECOMP_ROUTINE(CODE_848000_M0X0) {
  RK_ENTER(0x048000, 5 + 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_push16(cpu, kMoveProbePage);  // PEA $1B90; PLD
  rk_pld(cpu);
  RK_JSL_RET(0x8007, kCallee_80DCA9, 3 + 2 + 5 + 2);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartDelay));
  if (!cpu->flag_z) {
    RK_BLOCK(0x048014, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartDelay));
  } else {
    rk_branch_taken(cpu);
  }
  // The frames since ($00A6 OR $00A4) last changed.
  RK_BLOCK(0x048017, 4 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_ora_at(cpu, rk_ea_dp(cpu, (uint8_t)kPendingPhasePage));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPlayWord19C2));
  if (!cpu->flag_z) {
    RK_BLOCK(0x048020, 5 + 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWord19C2));
    rk_stz_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  } else {
    rk_branch_taken(cpu);
  }
  // The frames since $00C8 last held a player of the other side.
  RK_BLOCK(0x048026, 8 + 5 + 5 + 5 + 5 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSideChangePage));
  rk_lda_at(cpu, rk_ea_absx(cpu, kObjTeamPage));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kObjTeamPage));
  if (!cpu->flag_z) {
    RK_BLOCK(0x048037, 5 + 5);
    rk_stx_at(cpu, rk_ea_abs(cpu, kSideChangePage));
    rk_stz_at(cpu, rk_ea_abs(cpu, kSideChangeFrames));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04803D, 8 + 5 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSideChangeFrames));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19CC));
  if (!cpu->flag_z) {
    RK_BLOCK(0x048045, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19CC));
  } else {
    rk_branch_taken(cpu);
  }

  // The control-slot pass: D = 0 at the start of every slot.
  RK_BLOCK(0x048048, 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSlotPadOffset));
  rk_ldx(cpu, kFirstSlot);
  for (;;) {
    RK_BLOCK(0x04804E, 4 + 5 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kPadOffset));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotObject));
    if (cpu->flag_z) {
      RK_BLOCK(0x048054, 3);  // JMP to the end of the pass
      break;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x048057, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    if (cpu->flag_n) {
      // The computer drives the slot: no buttons, its step in the interpreter.
      RK_BLOCK(0x04805B, 5 + 5 + 5 + 2 + 6);
      rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotPressed));
      rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotObject));
      rk_tcd(cpu);
      RK_JSR_RET(0x8062, kCallee_84C197, 3);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x048067, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchStateB6));
      if (!cpu->flag_z) {
        RK_BLOCK(0x04806C, 5 + 5 + 3);
        rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotPressed));
        rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
        rk_branch_taken(cpu);
      } else {
        rk_branch_taken(cpu);
        // The pad of this pad-driven slot: its newly pressed and held words.
        RK_BLOCK(0x048072, 4 + 5 + 5 + 3 + 2);
        rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kSlotPadOffset));
        rk_lda_at(cpu, rk_ea_absy(cpu, kPadPressed));
        rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotPressed));
        rk_and_imm(cpu, kSelect);
        if (!cpu->flag_z) {
          RK_BLOCK(0x04807E, 6);
          RK_JSR(0x807E, kCallee_848416);
        } else {
          rk_branch_taken(cpu);
        }
        RK_BLOCK(0x048081, 5 + 2 + 2);
        rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotRelease));
        rk_lsr_a(cpu);
        if (cpu->flag_c) {
          RK_BLOCK(0x048086, 5 + 5 + 2);
          rk_lda_at(cpu, rk_ea_absy(cpu, kPadHeld));
          rk_and_at(cpu, rk_ea_dpx(cpu, kSlotRelease));
          if (cpu->flag_z) {
            RK_BLOCK(0x04808D, 8);  // the latched buttons are released: bit 0 cleared
            rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotRelease));
          } else {
            rk_branch_taken(cpu);
          }
        } else {
          rk_branch_taken(cpu);
        }
        RK_BLOCK(0x04808F, 5 + 5);
        rk_lda_at(cpu, rk_ea_absy(cpu, kPadHeld));
        rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
      }
      RK_BLOCK(0x048094, 6);
      RK_JSR_RET(0x8094, kCallee_8484A3, 5 + 2 + 6);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotObject));
      rk_tcd(cpu);
      RK_JSR_RET(0x809A, kCallee_848571, 8 + 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kSlotPadOffset));
      rk_inc_at(cpu, rk_ea_abs(cpu, kSlotPadOffset));
    }
    // The slot's copy of its object's position, then the per-object step's
    // conditions (D = the object).
    RK_BLOCK(0x0480A3, 5 + 4 + 6 + 4 + 6 + 4 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjPosX));
    rk_sta_at(cpu, rk_ea_absx(cpu, kSlotX));
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjPosY));
    rk_sta_at(cpu, rk_ea_absx(cpu, kSlotY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjStatusHigh));
    bool step = false;
    do {
      if (!cpu->flag_n) break;
      RK_BLOCK(0x0480B4, 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kObjUpload1E));
      if (cpu->flag_z) break;
      RK_BLOCK(0x0480B8, 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kObjSlotNumber));
      if (cpu->flag_z) break;
      RK_BLOCK(0x0480BC, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kDriverHoldDE));
      if (!cpu->flag_z) break;
      RK_BLOCK(0x0480C1, 2 + 5 + 2);
      rk_tdc(cpu);
      rk_cmp_at(cpu, rk_ea_abs(cpu, kPlayWord19D8));
      if (cpu->flag_z) break;
      RK_BLOCK(0x0480C7, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kSlotFlags0E));
      rk_and_imm(cpu, kNoStepFlags);
      if (!cpu->flag_z) break;
      RK_BLOCK(0x0480CF, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kSlotHeld));
      rk_and_imm(cpu, kButtonR);
      if (!cpu->flag_z) break;
      RK_BLOCK(0x0480D7, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
      rk_and_imm(cpu, 0x0007);
      if (!cpu->flag_z) break;
      RK_BLOCK(0x0480DF, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
      rk_cmp_m(cpu, cpu->a, 0x0005);
      if (cpu->flag_z) {
        RK_BLOCK(0x0480E7, 5 + 5 + 4 + 2);
        rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
        rk_lda_at(cpu, rk_ea_absy(cpu, kObjWord88));
        rk_cmp_at(cpu, rk_ea_dp(cpu, kObjTeamPage));
        if (cpu->flag_z) break;
      } else {
        rk_branch_taken(cpu);
      }
      step = true;
    } while (0);
    if (step) {
      RK_BLOCK(0x0480F1, 8);
      RK_JSL_RET(0x80F1, kCallee_838648, 5);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0480F8, 3 + 2 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSlotSize));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kSlotsEnd);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x048107, 3);  // JMP back to the next slot
  }

  // The rotating pair, on three frames in four.
  RK_BLOCK(0x04810A, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kModeFrames));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    RK_BLOCK(0x048111, 3);  // JMP to the players
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x048114, 5 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPlayerPageCursor));
    rk_cmp_x(cpu, cpu->x, kTeam1LastPage);  // the last pair: back to the first
    if (cpu->flag_z) {
      RK_BLOCK(0x04811C, 3 + 3);
      rk_lda(cpu, kFirstPlayerPage);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x048121, 2 + 2 + 3);
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    }
    // Bit 15 of +$6E moves from the old pair to the new one.
    RK_BLOCK(0x048126, 5 + 2 + 4 * (6 + 3 + 6) + 2 + 2 + 4 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerPageCursor));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kObjPairFlags));
    rk_and_imm(cpu, (uint16_t)~kPairBit);
    rk_sta_at(cpu, rk_ea_absx(cpu, kObjPairFlags));
    rk_lda_at(cpu, rk_ea_absx(cpu, kTeam2PairFlags));
    rk_and_imm(cpu, (uint16_t)~kPairBit);
    rk_sta_at(cpu, rk_ea_absx(cpu, kTeam2PairFlags));
    rk_lda_at(cpu, rk_ea_absy(cpu, kObjPairFlags));
    rk_ora_imm(cpu, kPairBit);
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjPairFlags));
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeam2PairFlags));
    rk_ora_imm(cpu, kPairBit);
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeam2PairFlags));
    rk_tya(cpu);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x048154, 8);
      PAIR_REFRESH(0x8154);
      rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
      rk_lsr_a(cpu);
      if (cpu->flag_c) {
        RK_BLOCK(0x04816E, 8);
        RK_JSL_RET(0x816E, kCallee_80D73E, 5);
        rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1BallDirection));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x048175, 5 + 2 + 3 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerPageCursor));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kTeam2Offset));
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x048181, 8);
      PAIR_REFRESH(0x8181);
      rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
      rk_lsr_a(cpu);
      if (!cpu->flag_c) {
        RK_BLOCK(0x04819B, 8);
        RK_JSL_RET(0x819B, kCallee_80D73E, 5);
        rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2BallDirection));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
  }

  // The 22 players in the order of the frame.
  RK_BLOCK(0x0481A2, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0481BC, 6);
    RK_JSR_RET(0x81BC, kCallee_848288, 6);
    RK_JSR_RET(0x81BF, kCallee_8482D5, 3);
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0481AA, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0481C4, 6);
      RK_JSR_RET(0x81C4, kCallee_8482D5, 6);
      RK_JSR_RET(0x81C7, kCallee_848288, 3);
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0481AF, 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0x0002);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x0481CC, 6);
        RK_JSR_RET(0x81CC, kCallee_848322, 6);
        RK_JSR(0x81CF, kCallee_84836F);  // its return point is the next block
      } else {
        RK_BLOCK(0x0481B4, 6);
        RK_JSR_RET(0x81B4, kCallee_84836F, 6);
        RK_JSR_RET(0x81B7, kCallee_848322, 3);
        rk_branch_taken(cpu);
      }
    }
  }
  RK_BLOCK(0x0481D2, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayWordB2));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0481D7, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kPlayWordB2));
  } else {
    rk_branch_taken(cpu);
  }

  // The secondary objects and the player-change step, below match type 4.
  RK_BLOCK(0x0481DA, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    RK_BLOCK(0x0481E2, 3 + 2 + 6);
    rk_lda(cpu, kSecondary04);
    rk_tcd(cpu);
    RK_JSR_RET(0x81E6, kCallee_84F922, 3 + 2 + 6);
    rk_lda(cpu, kSecondary05);
    rk_tcd(cpu);
    RK_JSR_RET(0x81ED, kCallee_84FC6B, 3 + 2 + 4 + 2);
    rk_lda(cpu, kSecondary06);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x0481F8, 6);
      RK_JSR(0x81F8, kCallee_84F7D9);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0481FB, 3 + 2 + 4 + 2);
    rk_lda(cpu, kSecondary07);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x048203, 6);
      RK_JSR(0x8203, kCallee_84F7D9);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x048206, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      RK_BLOCK(0x04820C, 8);
      RK_JSL(0x820C, kCallee_83D980);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }

  // The pending step while play runs, else the restart countdown.
  RK_BLOCK(0x048210, 3 + 2 + 4 + 2);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x048218, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04821C, 6);
      RK_JSR(0x821C, kCallee_8483BC);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04821F, 6);
    RK_RTL(0x04821F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x048220, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDriverCounterDE));
  if (cpu->flag_n) RESTART_RTL();
  RK_BLOCK(0x048225, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x048227, 8);
    rk_dec_at(cpu, rk_ea_abs(cpu, kDriverCounterDE));
    RK_BLOCK(0x04822A, 6);
    RK_RTL(0x04822A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04822B, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_cmp_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  if (cpu->flag_z) RESTART_RTL();
  RK_BLOCK(0x048232, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, 0x000B);
  if (cpu->flag_z) RESTART_RTL();
  RK_BLOCK(0x048239, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_c) RESTART_RTL();
  // Off the visible screen (x 256 or more, else y 224 or more, unsigned).
  RK_BLOCK(0x04823E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_cmp_m(cpu, cpu->a, 0x0100);
  if (!cpu->flag_c) {
    RK_BLOCK(0x048246, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
    rk_cmp_m(cpu, cpu->a, 0x00E0);
    if (!cpu->flag_c) RESTART_RTL();
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04824E, 3 + 5 + 5 + 5 + 8);
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriverCounterDE));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  RK_JSL_RET(0x825A, kCallee_80E19B, 5 + 5 + 4 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sty_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  if (!cpu->flag_z) {
    // The restarting player gets action 0, with D on its page.
    RK_BLOCK(0x048268, 4 + 2 + 3 + 8);
    rk_phd(cpu);
    rk_tcd(cpu);
    rk_lda(cpu, 0x0000);
    RK_JSL_RET(0x826D, kCallee_848544, 5);
    rk_pld(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x048272, 5 + 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallHeightFrac));
  rk_ldx(cpu, kBallPage);
  RK_JSL_RET(0x827B, kCallee_8387C8, 3 + 4 + 4);
  rk_lda(cpu, kBallStateUpdateArg);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpScratch));
  RK_JML_CALLEE(0x83, kCallee_8394A4, 0x8394A4);
}

// $84:8000 with 8-bit registers: the low byte of the budget cleared, the
// probe's pitch point, LDA #$00; the interpreter goes on at the $00 of
// $84:800D.
RECOMP_ROUTINE(CODE_848000_M1X1) {
  RK_ENTER(0x048000, 4 + 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_push16(cpu, kMoveProbePage);  // PEA $1B90; PLD
  rk_pld(cpu);
  RK_JSL_RET_WIDTHS(0x8007, kCallee_80DCA9, 1, 1, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x84800D);
}
