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

// ---- Pitch boundary words, set at each kick-off ($83:86BF) --------------------------------------
constexpr WramField kGoalFrameYLow = 0x1C80;   // word: lower y limit of the goal frame
constexpr WramField kGoalMouthYLow = 0x1C82;   // word: lower y limit of the goal mouth
constexpr WramField kGoalMouthYHigh = 0x1C84;  // word: upper y limit of the goal mouth, exclusive
constexpr WramField kGoalFrameYHigh = 0x1C86;  // word: upper y limit of the goal frame, exclusive
constexpr WramField kPitchMidY = 0x1C88;       // word: half the pitch width
constexpr WramField kBackNetOuterX = 0x1C8A;   // word: the far goal's outer back-net line in x
constexpr WramField kBackNetInnerX = 0x1C8C;   // word: the far goal's inner back-net line in x
