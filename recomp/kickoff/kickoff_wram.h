// Work-RAM names of kick-off, restarts and stadium construction in bank $A4:
// the set-up kind and its dispatch, the kick-off and new-period set-up, the
// object pool, the restart view, the work records the set-up clears, the
// scene objects, the stadium's pitch geometry and the restart placement.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.
