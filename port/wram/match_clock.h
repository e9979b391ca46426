// Work-RAM cells owned by the match clock that the port or other subsystems
// read or write as well (port/wram/wram.h); the cells only the routines use
// are named in recomp/match_clock/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kGameClock = 0x16D0;  // `game_clock`: BCD word, high byte minutes
// The scenery object at the camera's end of the pitch, an object record that
// the camera-side switches move and the replay places again (its pitch x at
// +$2A).
constexpr WramField kSceneryObject = 0x09D0;
