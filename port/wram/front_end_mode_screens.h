// Work-RAM cells owned by the front-end mode screens that the port reads or
// writes as well (port/wram/wram.h); the cells only the routines use are named
// in recomp/front_end_mode_screens/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kPasswordSymbolBuffer = 0xE2D0;
