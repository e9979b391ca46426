// Work-RAM names of the match clock, timers and display helpers in bank $A4:
// the clock block, the elapsed-time gauge, the status tilemap copy, the
// scroll-band HDMA tables, the reserved sprites, team graphics loads, the
// camera-side task queue and the tile-block paths.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Tile-block path: the path start $A4:9AF2 and the path step $A4:9B1F ----------------------
constexpr WramField kPathStepPointer = 0x16BC;   // word: address in bank $8B of the next path step record
constexpr WramField kPathIndex = 0x16BE;         // word: A at the last path start; picks the left-end path
constexpr WramField kPathWait = 0x16C0;          // word: path-step calls still to wait before the next step
constexpr WramField kSpriteUploadHold = 0x14E4;  // word: 4 down to 1 while a step is carried out; sprite tiles wait
