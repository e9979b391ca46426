// Work-RAM names of the ball update core in bank $83: the ball's previous
// position and shadow, the ball handler index, the play stop words, the
// controller records and button configuration, and the pitch boundary words.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Colour cycle of the play frame's end ($83:80E0) ----------------------------------------------
constexpr WramField kColourCycleWait = 0x008C;   // word, signed: frames before the next change
constexpr WramField kColourCyclePhase = 0x008E;  // word: 0, 4, ... 20, byte offset of the phase pair
