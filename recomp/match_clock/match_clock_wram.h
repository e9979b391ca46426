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
