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

// ---- The restart-player and match-byte tests ($80:DF37, $80:DF67, $80:DFBE) ----
constexpr WramField kRestartPlayerPage = 0x00A6;  // page of the player who restarts play
constexpr WramField kMatchHoldByte = 0x00D0;      // non-zero: the match holds its objects
