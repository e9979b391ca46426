// Work-RAM names of the object kinematics library in bank $80: the pitch
// coordinates and map position, facings and velocities, the ball's arrival
// divides and predictions, the box tests and the flag words of the match.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// Ball flag words, box tests and the restart-player reset ($80:D782-$80:DA86).
constexpr WramField kBallFlags = 0x11FA;       // `ball`: bit 15 held for a restart, bit 7 stops the clock
constexpr WramField kRestartPlayer = 0x00A6;   // page of the player who restarts play; 0: none
constexpr WramField kPitchLength = 0x12A2;     // x of the far end line
constexpr WramField kPitchHalfWidth = 0x12D8;  // y of the middle of an end line
