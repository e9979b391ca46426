// Work-RAM cells owned by the ball states that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/ball_states/.
#pragma once
#include "port/wram/wram.h"

// The ball's object page ($0400-$04FF): its fields are kBallPage + offset,
// the routines reach them as dp,X or abs,X with X = kBallPage. The word at
// offset 0 is the ball's display pointer ($558A while the ball is on the
// pitch, 0 while it is hidden).
constexpr WramField kBallPage = 0x0400;
constexpr WramField kGroundVelXFrac = 0x0422;  // word: x velocity, fraction
constexpr WramField kGroundVelYFrac = 0x0426;  // word: y velocity, fraction
