// Work-RAM names of the ball-state machine (bank $83): the commentary marks
// of a kicked ball, the ball-position copy and the ball page's words that
// its routines reach by absolute address. The ball state ($0430):
// recomp/ball_update/ball_update_wram.h; the clearance request flags
// ($19D0): recomp/kickoff/kickoff_wram.h; the match word $00C2:
// recomp/modes/modes_wram.h; the move probe's words ($1B90, $1BAC) and the
// ball's integer position and height: recomp/object_aiming/object_aiming_wram.h
// and recomp/kinematics/kinematics_wram.h; the match option ($1E4C):
// recomp/script/script_wram.h.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Per-frame handlers and their shared steps ($83:90E6-$83:94A3) --------------------------------
constexpr WramField kKickMarks = 0x17B4;     // word: bits 2-3 cross marks, bits 4-10 zone marks (10: wing)
constexpr WramField kBallCopyX = 0x1BC8;     // word: the ball's x integer, copied each frame
constexpr WramField kBallCopyY = 0x1BCC;     // word: the ball's y integer, copied each frame
constexpr WramField kLaunchRowWord = 0x0456; // word: the ball's launch row (0 ... 11), +$56 of its page
