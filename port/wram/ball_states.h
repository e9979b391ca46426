// Work-RAM cells owned by the ball states that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/ball_states/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kBallMarkerWord = 0x0400;  // word: $558A, the ball page's marker
constexpr WramField kGroundVelXFrac = 0x0422;  // word: x velocity, fraction
constexpr WramField kGroundVelYFrac = 0x0426;  // word: y velocity, fraction
