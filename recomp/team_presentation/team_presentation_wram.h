// Work-RAM names of the team presentation and the campaign screens: the
// team colour copy, the goal scene, the cut-scene sprite objects, the
// fixture look-ups, the series ranking and the after-match status update.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"


// Add this subsystem's own cells below, grouped by the routines that own them. Cells that another
// subsystem already names are included from its header.

