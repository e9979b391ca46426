// Work-RAM cells owned by the object aiming (the restart point, the ball's
// whole coordinates and the move probe) that the port or other subsystems
// name as well (port/wram/wram.h); the cells only the routines use are named
// in recomp/object_aiming/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kRestartPointX = 0x11F0;    // word: the restart x
constexpr WramField kRestartPointY = 0x11F2;    // word: the restart y
constexpr WramField kAimByteCE = 0x00CE;        // byte read by the 8-bit entry $80:EDC4
constexpr WramField kBallWholeX = 0x0408;       // word: the ball's integer x
constexpr WramField kBallWholeY = 0x040C;       // word: the ball's integer y
constexpr WramField kBallWholeHeight = 0x0410;  // word: the ball's integer height
// The move probe: a block laid out as an object page that stands for the
// ball's next position (its x at +$08, its y at +$0C). The word at offset 0
// is non-zero while the probe is active.
constexpr WramField kMoveProbePage = 0x1B90;
