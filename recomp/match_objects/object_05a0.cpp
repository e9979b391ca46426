// The touchline object $05A0, a figure that keeps just outside one
// touchline and follows a player's x along it: the per-frame dispatcher
// $84:FC6B (the held-back uploads, the state through the table $84:FC92),
// the set-up and standing states 0 $84:FC9E and 1 $84:FCB8, the turning
// state 2 $84:FD0D, the walking and running states 3 $84:FD4B and 4
// $84:FD97, the one-shot state 5 $84:FE2A, and the helpers: the x half of
// the mover $84:F90B, the target update $84:FE47 and the two directions
// $84:FF72 (into the pitch) and $84:FF7D (towards the target).
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/kernel/kernel_wram.h"  // kColdStartWords: the mode word $7E:D854
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_objects/match_objects.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "runtime/core/kit.h"

namespace {

// Object fields (D = $05A0).
constexpr uint8_t kTlAttr = 0x02, kTlXFrac = 0x06, kTlXPos = 0x08, kTlYPos = 0x0C;
constexpr uint8_t kTlHold = 0x1E, kTlDeferred = 0x20, kTlVxFrac = 0x22, kTlVx = 0x24;
constexpr uint8_t kTlPitchX = 0x2A, kTlPitchY = 0x2C, kTlFacing = 0x2E, kTlKind = 0x30;
constexpr uint8_t kTlState = 0x32, kTlTimer = 0x36, kTlWanted = 0x38, kTlTargetX = 0x50, kTlWindow = 0x54;

// PlayerObject +$2A and TeamRecord +$C6 (abs,X and abs,Y).
constexpr uint16_t kPagePitchX = 0x002A, kTeamTargetPage = 0x00C6;

// Animation entries 5 (turning) and 6 (standing); the sequences of bank $82.
constexpr uint16_t kAnimTurn = 0x0014, kAnimStand = 0x0018;
constexpr uint16_t kSeqWalk = 0xECC8, kSeqWalkMode = 0xEFC0, kSeqRun = 0xECA0;
constexpr uint16_t kSpeedWalk = 0x001E, kSpeedRun = 0x0024;

const RkTarget kStates[] = {kCallee_84FC9E, kCallee_84FCB8, kCallee_84FD0D,
                            kCallee_84FD4B, kCallee_84FD97, kCallee_84FE2A};

// LDX $00C6,Y; LDA $002A,X; STA $50: the pitch x of the player the team
// record at Y names becomes the target.
void take_target(CpuState *cpu) {
  rk_ldx_at(cpu, rk_ea_absy(cpu, kTeamTargetPage));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPagePitchX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlTargetX));
}

// LDA $0076; AND #$000F: zero on every sixteenth frame.
void sixteenth_frame(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kModeFrames));
  rk_and_imm(cpu, 0x000F);
}

}  // namespace

// Back to standing, $84:FCA8: state 1, the step timer at 4, the standing
// animation.
#define TL_STAND()                                   \
  RK_BLOCK(0x04FCA8, 3 + 4 + 3 + 4 + 3 + 3);         \
  rk_lda(cpu, 0x0001);                               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlState));           \
  rk_lda(cpu, 0x0004);                               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlTimer));           \
  rk_ldx(cpu, kAnimStand);                           \
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A)

// The turning animation, $84:FD07.
#define TL_TURN_ANIM()              \
  RK_BLOCK(0x04FD07, 3 + 3);        \
  rk_ldx(cpu, kAnimTurn);           \
  RK_JMP_CALLEE(kCallee_84FF8A, 0x84FF8A)

// Start the turn, $84:FCFD: the step timer at 4, state 2, and on into the
// turning animation.
#define TL_TURN_START()                          \
  RK_BLOCK(0x04FCFD, 3 + 4 + 3 + 4);             \
  rk_lda(cpu, 0x0004);                           \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlTimer));       \
  rk_lda(cpu, 0x0002);                           \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlState));       \
  TL_TURN_ANIM()

// The walk starts, $84:FD3B: the sequence in A from step X, state 3,
// speed 30 in the facing.
#define TL_WALK_START()                                 \
  RK_BLOCK(0x04FD3B, 6);                                \
  RK_JSR_RET(0xFD3B, kCallee_84E608, 3 + 4 + 3 + 8);    \
  rk_lda(cpu, 0x0003);                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlState));              \
  rk_ldy(cpu, kSpeedWalk);                              \
  RK_JSL_RET(0xFD46, kCallee_80DDBE, 6);                \
  RK_RTS(0x04FD4A)

// Slow down, $84:FD21: the walking sequence at the step that matches the
// running one's.
#define TL_SLOW_DOWN()                                 \
  RK_BLOCK(0x04FD21, 8);                               \
  RK_JSL_RET(0xFD21, kCallee_80DFEA, 3 + 3);           \
  rk_lda(cpu, kSeqWalk);                               \
  rk_branch_taken(cpu);                                \
  TL_WALK_START()

// Speed up, $84:FD80: the running sequence at the step that matches the
// walking one's, state 4, speed 36.
#define TL_SPEED_UP()                                   \
  RK_BLOCK(0x04FD80, 8);                                \
  RK_JSL_RET(0xFD80, kCallee_80DFD9, 3 + 6);            \
  rk_lda(cpu, kSeqRun);                                 \
  RK_JSR_RET(0xFD87, kCallee_84E608, 3 + 4 + 3 + 8);    \
  rk_lda(cpu, 0x0004);                                  \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlState));              \
  rk_ldy(cpu, kSpeedRun);                               \
  RK_JSL_RET(0xFD92, kCallee_80DDBE, 6);                \
  RK_RTS(0x04FD96)

// The moving states' animation step, $84:FD74: nothing while out of view,
// else the extra tile and the frame timer.
#define TL_WALK_ANIM()                                \
  RK_BLOCK(0x04FD74, 4 + 2);                          \
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlHold));             \
  if (!cpu->flag_z) {                                 \
    rk_branch_taken(cpu);                             \
    RK_BLOCK(0x04FD7F, 6);                            \
    RK_RTS(0x04FD7F);                                 \
  }                                                   \
  RK_BLOCK(0x04FD78, 8);                              \
  RK_JSL_RET(0xFD78, kCallee_98FDC4, 3);              \
  RK_JMP_CALLEE(kCallee_84E641, 0x84E641)

// The sixteenth-frame tests of the moving states, from the target update
// at `site` (JSR $FE47): inside the window stand, a target behind turn,
// else `other` decides between the speeds.
#define TL_MOVE_TESTS(site, other)                                  \
  RK_JSR_RET((site), kCallee_84FE47, 6);                            \
  RK_JSR_RET((site) + 3, kCallee_84DA64, 2);                        \
  if (!cpu->flag_c) {                                               \
    RK_BLOCK(0x040000 | (uint16_t)((site) + 8), 3);                 \
    TL_STAND();                                                     \
  }                                                                 \
  rk_branch_taken(cpu);                                             \
  RK_BLOCK(0x040000 | (uint16_t)((site) + 11), 6);                  \
  RK_JSR_RET((site) + 11, kCallee_84FF7D, 4 + 3 + 2);               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlWanted));                         \
  rk_cmp_at(cpu, rk_ea_dp(cpu, kTlFacing));                         \
  if (!cpu->flag_z) {                                               \
    RK_BLOCK(0x040000 | (uint16_t)((site) + 20), 3);                \
    TL_TURN_START();                                                \
  }                                                                 \
  rk_branch_taken(cpu);                                             \
  RK_BLOCK(0x040000 | (uint16_t)((site) + 23), 3 + 2);              \
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlWindow));                         \
  other

// $84:FC6B: the per-frame step: while out of view the deferred count takes
// the hold; back in view with tiles held back only they go out (beyond
// line B with a negative pitch x the object first goes to mid-pitch);
// otherwise the state's handler runs.
RECOMP_ROUTINE(bank_04_FC6B_M0X0) {
  RK_ENTER(0x04FC6B, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FC89, 4);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlDeferred));
  } else {
    RK_BLOCK(0x04FC6F, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTlDeferred));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04FC73, 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kTlPitchY));
      bool move = false;
      if (!cpu->flag_n) {
        RK_BLOCK(0x04FC77, 4 + 2);
        rk_lda_at(cpu, rk_ea_dp(cpu, kTlPitchX));
        move = cpu->flag_n;
      }
      if (move) {
        RK_BLOCK(0x04FC7B, 5 + 4 + 8);
        rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
        rk_sta_at(cpu, rk_ea_dp(cpu, kTlPitchX));
        RK_JSL_RET(0xFC80, kCallee_80E1AF, 4 + 3);
      } else {
        rk_branch_taken(cpu);
        RK_BLOCK(0x04FC84, 4 + 3);
      }
      rk_stz_at(cpu, rk_ea_dp(cpu, kTlDeferred));
      RK_JMP_CALLEE(kCallee_84E6C2, 0x84E6C2);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FC8B, 4 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlState));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // JMP ($FC92,X): the handler word is read from the program bank at each
  // dispatch (the address wraps in the bank); a state past the table's six
  // words takes the bytes after it.
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x840000u | (uint16_t)(0xFC92 + cpu->x)));
  RK_JMP_INDIRECT(0x840000u | handler, 0x04FC8F, kStates, 6);
}

// $84:FC9E: state 0, the set-up: the sprite's attribute word and kind,
// then standing.
RECOMP_ROUTINE(bank_04_FC9E_M0X0) {
  RK_ENTER(0x04FC9E, 3 + 4 + 3 + 4);
  rk_lda(cpu, 0x0D68);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlAttr));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlKind));
  TL_STAND();
}

// $84:FCB8: state 1, standing: every sixteenth frame the target and its
// window (outside it the object turns towards the target, inside it wants
// to face into the pitch); in view it turns into the pitch one step every
// fourth frame and runs its animation.
RECOMP_ROUTINE(bank_04_FCB8_M0X0) {
  RK_ENTER(0x04FCB8, 5 + 3 + 2);
  sixteenth_frame(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x04FCC0, 6);
    RK_JSR_RET(0xFCC0, kCallee_84FE47, 6);
    RK_JSR_RET(0xFCC3, kCallee_84DA64, 2);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x04FCF8, 6);
      RK_JSR_RET(0xFCF8, kCallee_84FF7D, 4);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTlWanted));
      TL_TURN_START();
    }
    RK_BLOCK(0x04FCC8, 6);
    RK_JSR_RET(0xFCC8, kCallee_84FF72, 4 + 4 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlWanted));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kTlHold));
    if (!cpu->flag_z) {
      RK_BLOCK(0x04FCD1, 8);
      RK_JSL(0xFCD1, kCallee_80DD82);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FCD5, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FCF7, 6);
    RK_RTS(0x04FCF7);
  }
  RK_BLOCK(0x04FCD9, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTlTimer));
  bool turn = false;
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x04FCDD, 3 + 4 + 6);
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlTimer));
    RK_JSR_RET(0xFCE2, kCallee_84FF72, 4 + 2);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kTlFacing));
    turn = !cpu->flag_z;
    if (!turn) rk_branch_taken(cpu);
  }
  if (turn) {
    RK_BLOCK(0x04FCE9, 8);
    RK_JSL_RET(0xFCE9, kCallee_80DD47, 3);
    RK_JMP_CALLEE(kCallee_84E619, 0x84E619);
  }
  RK_BLOCK(0x04FCF0, 8);
  RK_JSL_RET(0xFCF0, kCallee_98FDC4, 3);
  RK_JMP_CALLEE(kCallee_84E641, 0x84E641);
}

// $84:FD0D: state 2, turning: a facing step every fourth frame; once the
// facing is the wanted one the walk starts (the mode's sequence from step
// 0) in state 3.
RECOMP_ROUTINE(bank_04_FD0D_M0X0) {
  RK_ENTER(0x04FD0D, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTlTimer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FD4A, 6);
    RK_RTS(0x04FD4A);
  }
  RK_BLOCK(0x04FD11, 3 + 4 + 4 + 8);
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlTimer));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlWanted));
  RK_JSL_RET(0xFD18, kCallee_80DD47, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FD1E, 3);
    TL_TURN_ANIM();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FD2A, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kColdStartWords));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FD30, 3 + 3);
    rk_lda(cpu, kSeqWalkMode);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FD35, 3);
    rk_lda(cpu, kSeqWalk);
  }
  RK_BLOCK(0x04FD38, 3);
  rk_ldx(cpu, 0x0000);
  TL_WALK_START();
}

// $84:FD4B: state 3, walking at 30 along the line: every sixteenth frame
// stand, turn or run by the target's window; otherwise the animation.
RECOMP_ROUTINE(bank_04_FD4B_M0X0) {
  RK_ENTER(0x04FD4B, 6);
  RK_JSR_RET(0xFD4B, kCallee_84F90B, 5 + 3 + 2);
  sixteenth_frame(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x04FD56, 6);
    TL_MOVE_TESTS(0xFD56, if (cpu->flag_n) {
      RK_BLOCK(0x04FD71, 3);
      TL_SPEED_UP();
    });
  }
  rk_branch_taken(cpu);
  TL_WALK_ANIM();
}

// $84:FD97: state 4, running at 36: every sixteenth frame stand, turn or
// walk by the target's window; otherwise the animation of state 3.
RECOMP_ROUTINE(bank_04_FD97_M0X0) {
  RK_ENTER(0x04FD97, 6);
  RK_JSR_RET(0xFD97, kCallee_84F90B, 5 + 3 + 2);
  sixteenth_frame(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x04FDA2, 6);
    TL_MOVE_TESTS(0xFDA2, if (!cpu->flag_n) {
      RK_BLOCK(0x04FDBD, 3);
      TL_SLOW_DOWN();
    });
  }
  rk_branch_taken(cpu);
  TL_WALK_ANIM();
}

// $84:FE2A: state 5, a one-shot animation: played to its end, then the
// object faces into the pitch and stands.
RECOMP_ROUTINE(bank_04_FE2A_M0X0) {
  RK_ENTER(0x04FE2A, 6);
  RK_JSR_RET(0xFE2A, kCallee_84E5D1, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FE2F, 8);
    RK_JSL_RET(0xFE2F, kCallee_98FDC4, 6);
    RK_RTS(0x04FE33);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FE34, 3 + 4 + 2);
  rk_lda(cpu, 0x0002);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTlPitchY));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04FE3B, 3);
    rk_lda(cpu, 0x0006);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FE3E, 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlFacing));
  RK_JSL_RET(0xFE40, kCallee_80DD82, 3);
  TL_STAND();
}

// $84:FE47: the target update: during a play stoppage the table $84:FE53
// names the code; else the line by the view (A at pitch y -16, B beyond
// the far touchline), the target player's x from the team record the line
// and team 1's control bit choose, the object's y on the line (and its x at
// the target's while the view allows), and the window word: near, or far
// when the target is 64 or more away.
RECOMP_ROUTINE(bank_04_FE47_M0X0) {
  RK_ENTER(0x04FE47, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FE4E, 2 + 2 + 6);
    rk_asl_a(cpu);
    rk_tax(cpu);
    // JMP ($FE53,X): the stoppage code, cartridge code the interpreter runs.
    const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x840000u | (uint16_t)(0xFE53 + cpu->x)));
    RK_JMP_INDIRECT(0x840000u | handler, 0x04FE50, nullptr, 0);
  }
  RK_BLOCK(0x04FE4C, 3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x04FE71, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kStartViewY));
  bool to_x;
  if (cpu->flag_n) {
    // Line A, at pitch y -16: team 1's record unless its control bit is set.
    RK_BLOCK(0x04FE7A, 3 + 5 + 2);
    rk_ldy(cpu, kTeam1Page);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    if (cpu->flag_n) {
      RK_BLOCK(0x04FE82, 3);
      rk_ldy(cpu, kTeam2Page);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04FE85, 5 + 5 + 4 + 3 + 4 + 2 + 5 + 4 + 5 + 2);
    take_target(cpu);
    rk_lda(cpu, 0xFFF0);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlPitchY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kViewOriginY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlYPos));
    rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
    to_x = !cpu->flag_n;
    if (to_x) RK_BLOCK(0x04FE9D, 3);
    rk_branch_taken(cpu);
  } else {
    // Line B, beyond the far touchline: team 2's record unless the bit is set.
    rk_branch_taken(cpu);
    RK_BLOCK(0x04FE9F, 3 + 5 + 2);
    rk_ldy(cpu, kTeam2Page);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    if (cpu->flag_n) {
      RK_BLOCK(0x04FEA7, 3);
      rk_ldy(cpu, kTeam1Page);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04FEAA, 5 + 5 + 4 + 5 + 2 + 3 + 4 + 2 + 5 + 4 + 5 + 2 + 5 + 2);
    take_target(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlPitchY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kViewOriginY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlYPos));
    rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    to_x = cpu->flag_n;
    if (!to_x) rk_branch_taken(cpu);
  }
  if (to_x) {
    RK_BLOCK(0x04FECA, 4 + 2 + 4 + 2 + 5 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTlTargetX));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kTlPitchY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kViewOriginX));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTlXPos));
  }
  RK_BLOCK(0x04FED5, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kColdStartWords));
  bool near = !cpu->flag_z;
  if (near) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x04FEDB, 4 + 2 + 4 + 2 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTlTargetX));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kTlPitchX));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
    rk_cmp_m(cpu, cpu->a, 0x0080);
    near = !cpu->flag_c;
    if (near) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x04FEE9, 3 + 3);
      rk_lda(cpu, 0x8000);
      rk_branch_taken(cpu);
    }
  }
  if (near) {
    RK_BLOCK(0x04FEEE, 3);
    rk_lda(cpu, 0x0020);
  }
  RK_BLOCK(0x04FEF1, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlWindow));
  RK_RTS(0x04FEF3);
}

// $84:FF72: the facing into the pitch, 2 beyond line A (pitch y negative),
// else 6; Y = the pitch y.
RECOMP_ROUTINE(bank_04_FF72_M0X0) {
  RK_ENTER(0x04FF72, 3 + 4 + 2);
  rk_lda(cpu, 0x0002);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTlPitchY));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04FF79, 3);
    rk_lda(cpu, 0x0006);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FF7C, 6);
  RK_RTS(0x04FF7C);
}

// $84:FF7D: the direction along the line towards the target, 0 when the
// difference pitch x - target x has bit 15 set, else 4; X = the pitch x.
RECOMP_ROUTINE(bank_04_FF7D_M0X0) {
  RK_ENTER(0x04FF7D, 3 + 4 + 4 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTlPitchX));
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kTlTargetX)));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04FF86, 3);
    rk_lda(cpu, 0x0004);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FF89, 6);
  RK_RTS(0x04FF89);
}

// $84:F90B: the x half of the mover: x += x velocity (16.16), and the
// pitch x follows from the x and the pitch y.
RECOMP_ROUTINE(bank_04_F90B_M0X0) {
  RK_ENTER(0x04F90B, 4 + 2 + 4 + 4 + 4 + 4 + 4 + 2 + 5 + 2 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlXFrac));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kTlVxFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlXFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTlXPos));
  rk_adc_at(cpu, rk_ea_dp(cpu, kTlVx));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlXPos));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kTlPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTlPitchX));
  RK_RTS(0x04F921);
}
