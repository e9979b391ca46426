// Work-RAM names of the ball movement and sprite helpers (bank $83): the
// landing prediction's words, the cross hold-off timer and the ball words
// the prediction reads at absolute addresses. Cells another subsystem
// already names are used from its header: the move probe's marker and
// landing point ($1B90, $1B98, $1B9C: recomp/object_aiming/object_aiming_wram.h),
// its pitch coordinates and published flag ($1BBA, $1BBC, $1BAC) and the
// pitch size ($12A2, $12A4: recomp/kinematics/kinematics_wram.h); the
// movement-step latch $007E, the ball state $0430, half the pitch width
// $1C88 and the trigger count $16BA (recomp/ball_update/ball_update_wram.h);
// the commentary marks $17B4 and the bounce flags $046E
// (recomp/ball_states/ball_states_wram.h); the probe skip bit's word $19D0
// (recomp/kickoff/kickoff_wram.h); the last toucher $045C
// (recomp/modes/modes_wram.h); the timer $00EE
// (recomp/team_panels/team_panels_wram.h).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Landing prediction and probe pitch test ($83:98EE-$83:9C46) ------------------------------
constexpr WramField kMoveProbeTag = 0x1B92;     // word: $0E00 with every published prediction
constexpr WramField kBallHangCountdown = 0x0454;  // word, signed: frames without gravity still to come
constexpr WramField kCrossHoldOff = 0x0484;     // word: frames until a cross counts as a new one

// ---- Ball sprite and height graphics, steering (motion-b) ---------------------------------------
