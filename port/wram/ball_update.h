// Work-RAM cells owned by the ball update (the ball's previous position, the
// goal's y limits) that the port or other subsystems name as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/ball_update/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kPrevBallX = 0x19E0;  // word: x integer
constexpr WramField kPrevBallY = 0x19E4;  // word: y integer

// The goal's y limits, set at each kick-off. On the front-end screens the
// Mode 7 line step keeps its pointers in these four words: the two line
// tables' bases in the first two, the current line's two entry addresses in
// the other two.
constexpr WramField kGoalFrameYLow = 0x1C80;   // word: lower y limit of the goal frame; line table 1's base
constexpr WramField kGoalMouthYLow = 0x1C82;   // word: lower y limit of the goal mouth; line table 2's base
constexpr WramField kGoalMouthYHigh = 0x1C84;  // word: upper y limit of the goal mouth, exclusive; line 1's entry
constexpr WramField kGoalFrameYHigh = 0x1C86;  // word: upper y limit of the goal frame, exclusive; line 2's entry
