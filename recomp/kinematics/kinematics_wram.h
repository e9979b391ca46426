// Work-RAM names of the object kinematics library in bank $80: the pitch
// coordinates and map position, facings and velocities, the ball's arrival
// divides and predictions, the box tests and the flag words of the match.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.
