// Work-RAM cells owned by the ball update (the ball's previous position) that
// the port or other subsystems name as well (port/wram/wram.h); the cells only
// the routines use are named in recomp/ball_update/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kPrevBallX = 0x19E0;  // word: x integer
constexpr WramField kPrevBallY = 0x19E4;  // word: y integer
