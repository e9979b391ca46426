// Work-RAM cells owned by the services (the VRAM queue, the object pages) that
// the port or other subsystems read or write as well (port/wram/wram.h); the
// cells only the routines use are named in recomp/services/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kVramQueueWrite = 0x0048;  // word: next free entry (bank $7E)

// The 22 player pages, a page ($100 bytes) each: team 1's eleven from
// kFirstPlayerPage, team 2's from kTeam2FirstPage, the goalkeeper first.
constexpr WramField kFirstPlayerPage = 0x0500;  // team 1 goalkeeper
constexpr WramField kTeam1LastPage = 0x0F00;    // team 1's eleventh player
constexpr WramField kTeam2FirstPage = 0x1000;   // team 2 goalkeeper
constexpr WramField kTeam2LastPage = 0x1A00;    // team 2's eleventh player
