// Work-RAM names of the match set-up services in bank $83: team records,
// restart takers, squad records and line-up tables, player changes, player
// pages, attached sprite records, pitch scale factors, the for-each-player
// iterator, the stamina table, formation placement and the link records.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.
