// Work-RAM cells owned by the scene (the view and background 1) that the port
// reads or writes as well (port/wram/wram.h); the cells only the routines use
// are named in recomp/scene/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kBg1V = 0x13B0;         // word: background 1's vertical scroll (kBgScrollBlock + $10)
constexpr WramField kViewOriginX = 0x0098;  // word: x offset of the pitch-to-background transform
constexpr WramField kViewOriginY = 0x009A;  // word: y offset
