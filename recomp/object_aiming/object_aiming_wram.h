// Work-RAM names of the object aiming and ball-contact library in bank $80:
// pitch-coordinate transforms, weighted distances to the ball, team-mate
// selection, relative-angle lookups, follower slots, ball path prediction,
// the interception test, the foul decision and the direction finding.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.
