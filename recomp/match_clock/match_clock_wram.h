// Work-RAM names of the match clock, timers and display helpers in bank $A4:
// the clock block, the elapsed-time gauge, the status tilemap copy, the
// scroll-band HDMA tables, the reserved sprites, team graphics loads, the
// camera-side task queue and the tile-block paths.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// The scroll-band HDMA tables ($A4:96A1-$A4:99C6) and the reserved team
// sprites and display set-up ($A4:902E-$A4:912F).
constexpr WramField kBandHalfHeight = 0x15DE;     // word: band half-height in lines, 0 = no band
constexpr WramField kBandResetHold = 0x15FE;      // word: non-zero keeps the band set-up reset out
constexpr WramField kBandSelector = 0xEF50;       // byte: non-zero = next build into half A (bank $7E)
constexpr WramField kBandHorizontalA = 0xEF60;    // 32 bytes: horizontal-scroll table, half A
constexpr WramField kBandHorizontalB = 0xEF80;    // 32 bytes: the same, half B
constexpr WramField kBandVerticalA = 0xEFA0;      // 32 bytes: vertical-scroll table, half A
constexpr WramField kBandVerticalB = 0xEFC0;      // 32 bytes: the same, half B
constexpr WramField kTeamSpritesHidden = 0x00F2;  // word: non-zero parks the four team sprites
constexpr WramField kTeamSpriteOam = 0x0374;      // OAM image entries 26 down to 23 (16 bytes)
constexpr WramField kTeamSpriteOamHigh = 0x03E6;  // word: OAM high-table bytes 6 and 7
