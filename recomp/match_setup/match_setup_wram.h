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

// The player-change set-up and objects ($83:C71D, $83:C74F, $83:C7CB,
// $83:C870, $83:C903).
constexpr WramField kPlayerChange1 = 0x1E6C;   // word: bit 15 set = no change; high byte gone, low byte slot
constexpr WramField kPlayerChange2 = 0x1E6E;   // the same for team 2
constexpr WramField kChangeFlags = 0x19D4;     // word: bits 15-12 from the changed player's record
constexpr WramField kChangeObject1Word = 0x06DC;  // team 1's change word in its page-top object (+$3C)
constexpr WramField kChangeObject2Word = 0x07DC;  // the same for team 2
