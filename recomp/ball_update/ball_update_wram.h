// Work-RAM names of the ball update core in bank $83: the ball's previous
// position and shadow, the ball handler index, the play stop words, the
// controller records and button configuration, and the pitch boundary words.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// The pitch-bounds pass ($83:8BAB, $83:8C3B, $83:8C51) and the goal-mouth and
// back-net steps ($83:8C7C-$83:8DDB).
constexpr WramField kBallPrevHeight = 0x19E8;      // word: height integer at the start of the play frame
constexpr WramField kBallPrevHeightFrac = 0x19EA;  // word: its fraction
constexpr WramField kNetAnimCount = 0x16BA;        // word: net animations since the last ball reset
constexpr WramField kPitchBoundary0 = 0x1C80;      // word: pitch y where the first post band begins
constexpr WramField kPitchBoundary1 = 0x1C82;      // word: the goal mouth begins
constexpr WramField kPitchBoundary2 = 0x1C84;      // word: the second post band begins
constexpr WramField kPitchBoundary3 = 0x1C86;      // word: the second post band ends (exclusive)
constexpr WramField kFarBackNetOuter = 0x1C8A;     // word: pitch x of the far goal's back, exclusive
constexpr WramField kFarBackNetInner = 0x1C8C;     // word: pitch x of the far goal's back-net line
