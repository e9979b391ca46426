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

// ---- The team and page steps: sound event, team counters, marking scan,
// aim from the goal line, direction components, player check, page tests
// and the 8-bit entry stubs ($80:D48D-$80:D777).
// Low-WRAM scratch of the marking scan (reached through the data bank).
enum : uint16_t {
  kMarkBestPage = 0x0000,      // word: the best page so far (0 = none)
  kMarkBestDistance = 0x0002,  // word: its distance ($FFFF at the start)
  kMarkPagesLeft = 0x0004,     // word: pages still to scan
};
constexpr WramField kPadMergeIndex = 0x0088;     // byte: which pad the merge step uses
constexpr WramField kPendingPhasePage = 0x00A4;  // word: the page of the pending phase
constexpr WramField kRestartPlayer = 0x00A6;     // word: the restart player's page
constexpr WramField kCarrierPage = 0x00C8;       // word: an object page compared with D
constexpr WramField kBallPitchX = 0x042A;        // word: the ball's pitch x
constexpr WramField kBallPitchY = 0x042C;        // word: the ball's pitch y
constexpr WramField kPitchLength = 0x12A2;       // word: the pitch length
constexpr WramField kEndLineX = 0x12B4;          // word: an x line near the pitch-length end
constexpr WramField kZoneLineY = 0x12D6;         // word: the pitch y reference of the zone lines
constexpr WramField kHalfPitchWidth = 0x12D8;    // word: half the pitch width
constexpr WramField kOffsideFlags = 0x19D2;      // word: bit 10 set by the offside flag step
constexpr WramField kProbePitchX = 0x1BBA;       // word: the move probe's pitch x
constexpr WramField kProbePitchY = 0x1BBC;       // word: the move probe's pitch y
