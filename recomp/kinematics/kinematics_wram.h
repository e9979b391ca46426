// Work-RAM names of the object kinematics library in bank $80: the pitch
// coordinates and map position, facings and velocities, the ball's arrival
// divides and predictions, the box tests and the flag words of the match.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/scene/scene_wram.h"  // the view origin $0098/$009A

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Pitch coordinates, map position, facings, velocities, height step --------------------
// ($80:DBCE-$80:DE30)
constexpr WramField kPadOffset = 0x0088;       // word: offset of the pad byte the pad direction reads
constexpr WramField kPadHighBytes = 0x0013;    // pad bytes at +X: bits 3-0 Up, Down, Left, Right
constexpr WramField kPointerValueTable = 0x00CA;  // bytes at +Y
constexpr WramField kPitchLength = 0x12A2;     // word, pitch units
constexpr WramField kPitchWidth = 0x12A4;      // word, pitch units
constexpr WramField kMapScaleX = 0x12A6;       // byte, a signed multiplier
constexpr WramField kMapScaleY = 0x12A8;       // byte, a signed multiplier
constexpr WramField kPitchHalfWidth = 0x12D8;  // word: the pitch y of the centre line

// ---- The team and page steps: sound event, team counters, marking scan,
// aim from the goal line, direction components, player check, page tests
// and the 8-bit entry stubs ($80:D48D-$80:D777).
// Low-WRAM scratch of the marking scan (reached through the data bank).
enum : uint16_t {
  kMarkBestPage = 0x0000,      // word: the best page so far (0 = none)
  kMarkBestDistance = 0x0002,  // word: its distance ($FFFF at the start)
  kMarkPagesLeft = 0x0004,     // word: pages still to scan
};
constexpr WramField kPendingPhasePage = 0x00A4;  // word: the page of the pending phase
constexpr WramField kRestartPlayer = 0x00A6;     // word: the restart player's page
constexpr WramField kCarrierPage = 0x00C8;       // word: an object page compared with D; also the
                                                 // base of a byte table the height step reads at +Y
constexpr WramField kBallPitchX = 0x042A;        // word: the ball's pitch x
constexpr WramField kBallPitchY = 0x042C;        // word: the ball's pitch y
constexpr WramField kEndLineX = 0x12B4;          // word: an x line near the pitch-length end
constexpr WramField kZoneLineY = 0x12D6;         // word: the pitch y reference of the zone lines
constexpr WramField kOffsideFlags = 0x19D2;      // word: bit 10 set by the offside flag step
constexpr WramField kProbePitchX = 0x1BBA;       // word: the move probe's pitch x
constexpr WramField kProbePitchY = 0x1BBC;       // word: the move probe's pitch y

// ---- Ball flag words, box tests and the restart-player reset ($80:D782-$80:DA86) --------------
constexpr WramField kBallFlags = 0x11FA;  // `ball`: bit 15 held for a restart, bit 7 stops the clock
