// Work-RAM cells owned by the match clock that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/match_clock/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kGameClock = 0x16D0;  // `game_clock`: BCD word, high byte minutes
