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

// Team records and the restart taker ($83:C2EE-$83:C65B). The set index
// $11E6, the option word $1E54, the chosen team page $11EA, the set-up kind
// $00C0, the restart kind $00C2, the phase player page $00C8, the restart
// player $00A6, the restart set-up page $11E8, the pitch length $12A2 and
// both teams' control words are named by their owners' headers (included
// where they are used).
