// Work-RAM cells owned by the sprite builder (the display list) that the port
// or other subsystems name as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/sprites/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kDisplayList = 0x1D40;  // words: record addresses, ended by $0000
