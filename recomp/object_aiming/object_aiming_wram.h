// Work-RAM names of the object aiming and ball-contact library in bank $80:
// pitch-coordinate transforms, weighted distances to the ball, team-mate
// selection, relative-angle lookups, follower slots, ball path prediction,
// the interception test, the foul decision and the direction finding.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Follower slots ($80:E4CF, $80:E520, $80:E548) -------------------------------------------
constexpr WramField kFollowerSlot1 = 0x1BF0;  // word: slot 1's look word (0 = free)
constexpr WramField kFollowerSlot2 = 0x1C20;  // word: slot 2's
constexpr WramField kFollowerSlot3 = 0x1C50;  // word: slot 3's
