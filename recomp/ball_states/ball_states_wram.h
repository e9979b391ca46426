// Work-RAM names of the ball-state machine (bank $83): the ball page's words
// that the velocity setters, the ball-state update, the entry handlers and
// the per-frame handlers own, the commentary marks of a kicked ball and the
// ball-position copy. Cells another subsystem already names are used from
// its header: the ball state ($0430), the movement-step latch and the launch
// point (recomp/ball_update/ball_update_wram.h); the heading, the move
// probe's words ($1B90, $1BAC) and the ball's integer position and height
// (recomp/object_aiming/object_aiming_wram.h,
// recomp/kinematics/kinematics_wram.h); the play words, the last toucher and
// the match word $00C2 (recomp/modes/modes_wram.h); the aim request $00AC and
// the clearance request flags $19D0 (recomp/kickoff/kickoff_wram.h); the
// probe flag (recomp/kinematics/kinematics_wram.h); the match option $1E4C
// (recomp/script/script_wram.h).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/ball_states.h"

// ---- Ground velocity of the ball page, signed 16.16 (fraction word first) ----------------------
constexpr WramField kGroundVelX = 0x0424;      // word, signed: x velocity, integer
constexpr WramField kGroundVelY = 0x0428;      // word, signed: y velocity, integer

// ---- Ball-state update ($83:94A4) -------------------------------------------------------------
constexpr WramField kBallLaunchSpeed = 0x0464;    // word: speed byte of the launch
constexpr WramField kBallFrameCount = 0x046C;     // word: frames in the state
constexpr WramField kBallBounceFlags = 0x046E;    // word: bit 0 bounced since the launch
constexpr WramField kBallLeftState = 0x0474;      // word: the last state left other than 0
constexpr WramField kBallNewState = 0x0476;       // word: the state the update last set
constexpr WramField kLaunchRowWord = 0x0456;      // word: the ball's launch row (0 ... 11), +$56 of its page
constexpr WramField kBallRequestFlags = 0x0488;   // word: flags of the commentary requests
constexpr WramField kLayoutBounceCount = 0x17C8;  // word: bounces off the stadium layout

// ---- Per-frame handlers and their shared steps ($83:90E6-$83:94A3) --------------------------------
constexpr WramField kKickMarks = 0x17B4;     // word: bits 2-3 cross marks, bits 4-10 zone marks (10: wing)
constexpr WramField kBallCopyX = 0x1BC8;     // word: the ball's x integer, copied each frame
constexpr WramField kBallCopyY = 0x1BCC;     // word: the ball's y integer, copied each frame

// ---- Countdown launch entry handlers ($83:9676-$83:9721) ------------------------------------
constexpr WramField kLaunchLevelWord = 0x12DC;  // word: bits 0-3 the launch level (9 at most counts)

// ---- Table-driven entry handlers ($83:9765-$83:98ED) ------------------------------------------
constexpr WramField kBallPushCount = 0x0470;  // word: the steering push counter, +$70 of the ball page
