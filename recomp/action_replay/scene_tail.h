// The scene tail of the replay's playback frame ($8B:AD7A-$8B:ADA0): the
// streamer step, the camera words, the one-object step, the re-basing pass,
// the ball's position and word copied into the second ball object, the
// scenery object placed, RTL. The frame step and the frame without step
// run it, and the playback screen jumps into it when it draws no frame.
#pragma once
#include "recomp/ball_states/ball_states_wram.h"      // kBallCopyX, kBallCopyY
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallWholeX, kBallWholeY
#include "runtime/core/kit.h"

namespace action_replay {
constexpr uint16_t kBallWord1E = 0x041E;      // the ball page's word +$1E
constexpr uint16_t kSecondBallWord = 0x1BDE;  // the second ball object's word +$1E
}  // namespace action_replay

// $8B:AD7A: the scene tail, RTL at $8B:ADA0.
#define REPLAY_SCENE_TAIL()                                              \
  do {                                                                   \
    RK_BLOCK(0x0BAD7A, 8);                                               \
    RK_JSL_RET(0xAD7A, kCallee_8B858A, 8);                               \
    RK_JSL_RET(0xAD7E, kCallee_8B80A1, 8);                               \
    RK_JSL_RET(0xAD82, kCallee_83D50D, 8);                               \
    RK_JSL_RET(0xAD86, kCallee_83D0F2, 3 * (5 + 5) + 8);                 \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));                          \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));                          \
    rk_lda_at(cpu, rk_ea_abs(cpu, action_replay::kBallWord1E));                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, action_replay::kSecondBallWord));                     \
    RK_JSL_RET(0xAD9C, kCallee_8BAFBC, 6);                               \
    RK_RTL(0xADA0);                                                      \
  } while (0)

