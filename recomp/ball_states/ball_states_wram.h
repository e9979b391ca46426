// Work-RAM names of the ball states in bank $83: the ball page's words that
// the velocity setters, the ball-state update and the entry handlers own.
// Cells another subsystem already names are used from its header: the
// state word, the movement-step latch and the launch point
// (recomp/ball_update/ball_update_wram.h), the heading and the probe's first
// word (recomp/object_aiming/object_aiming_wram.h), the play words and the
// last toucher (recomp/modes/modes_wram.h), the aim request $00AC
// (recomp/kickoff/kickoff_wram.h), the probe flag and the ball's pitch
// coordinates (recomp/kinematics/kinematics_wram.h).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Ground velocity of the ball page, signed 16.16 (fraction word first) ----------------------
constexpr WramField kGroundVelXFrac = 0x0422;  // word: x velocity, fraction
constexpr WramField kGroundVelX = 0x0424;      // word, signed: x velocity, integer
constexpr WramField kGroundVelYFrac = 0x0426;  // word: y velocity, fraction
constexpr WramField kGroundVelY = 0x0428;      // word, signed: y velocity, integer

// ---- Ball-state update ($83:94A4) -------------------------------------------------------------
constexpr WramField kBallMarkerWord = 0x0400;     // word: $558A, the ball page's marker
constexpr WramField kBallLaunchSpeed = 0x0464;    // word: speed byte of the launch
constexpr WramField kBallFrameCount = 0x046C;     // word: frames in the state
constexpr WramField kBallBounceFlags = 0x046E;    // word: bit 0 bounced since the launch
constexpr WramField kBallLeftState = 0x0474;      // word: the last state left other than 0
constexpr WramField kBallNewState = 0x0476;       // word: the state the update last set
constexpr WramField kLaunchRowWord = 0x0456;      // word: launch row, 0 to 11
constexpr WramField kBallRequestFlags = 0x0488;   // word: flags of the commentary requests
constexpr WramField kLayoutBounceCount = 0x17C8;  // word: bounces off the stadium layout
