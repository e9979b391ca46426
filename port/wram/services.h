// Work-RAM cells owned by the services (the VRAM queue) that the port reads or
// writes as well (port/wram/wram.h); the cells only the routines use are named
// in recomp/services/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kVramQueueWrite = 0x0048;  // word: next free entry (bank $7E)
