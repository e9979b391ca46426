// Blocks of bank $84 that several behaviour routines run as their own: the
// target setters $84:DA1B (the ball's view position) and $84:DA2B (X, Y),
// each with the box selection in A and its RTS. The goalkeeper decision
// routine holds copies of both; the intercept target ends in $84:DA2B.
#pragma once

#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

// $84:DA1B: STA $54; LDA $042A; STA $50; LDA $042C; STA $52; RTS.
#define TARGET_BALL_RTS()                                                  \
  do {                                                                     \
    RK_BLOCK(0x04DA1B, 4 + 5 + 4 + 5 + 4 + 6);                             \
    rk_sta_at(cpu, rk_ea_dp(cpu, player_behaviour::kBoxSelect));           \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));                           \
    rk_sta_at(cpu, rk_ea_dp(cpu, player_behaviour::kTargetX));             \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));                           \
    rk_sta_at(cpu, rk_ea_dp(cpu, player_behaviour::kTargetY));             \
    RK_RTS(0x04DA27);                                                      \
  } while (0)

// $84:DA2B: STA $54; STX $50; STY $52; RTS.
#define TARGET_XY_RTS()                                                    \
  do {                                                                     \
    RK_BLOCK(0x04DA2B, 4 + 4 + 4 + 6);                                     \
    rk_sta_at(cpu, rk_ea_dp(cpu, player_behaviour::kBoxSelect));           \
    rk_stx_at(cpu, rk_ea_dp(cpu, player_behaviour::kTargetX));             \
    rk_sty_at(cpu, rk_ea_dp(cpu, player_behaviour::kTargetY));             \
    RK_RTS(0x04DA31);                                                      \
  } while (0)
