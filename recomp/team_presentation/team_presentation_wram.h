// Work-RAM names of the team presentation and the campaign screens: the
// team colour copy, the goal scene, the cut-scene sprite objects, the
// fixture look-ups, the series ranking and the after-match status update.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"


// Add this subsystem's own cells below, grouped by the routines that own them. Cells that another
// subsystem already names are included from its header.


// ---- The campaign screens' steps ($0B:9B54-$0B:9C80) and fixture helpers ($0B:9564-$0B:9ABD) ----
// Their mode work bytes lie in the mode work area (kModeWorkArea, kernel)
// and are named as offsets in it; the game-mode, pad, team and campaign
// words they share with others come from those owners' headers. The
// progress, the ranking list and the re-basing word $00A0 carry the names
// their other users give them.
constexpr WramField kRebaseX = 0x00A0;           // word: the negated horizontal step of the frame
constexpr WramField kTeam1Score = 0x0DA2;        // byte: side 1's score (TeamRecord +$A2)
constexpr WramField kTeam2Score = 0x0EA2;        // byte: side 2's score
constexpr WramField kCheckByte = 0x0A60;         // byte: compared by the 8-bit check pick
constexpr WramField kCampaignProgress = 0x1652;  // word: match days played; $0023: none left
constexpr WramField kFixtureRow = 0xDC24;        // bank $7E, word: row of the fixture block table
constexpr uint32_t kRankingList = 0x7EDD08;     // words by 2 x rank: team word at that rank
constexpr WramField kSeriesWordDE11 = 0xDE11;    // bank $7E, word: cleared by the series reset
// Offsets in the mode work area.
enum : uint16_t {
  kRoundPause = 0x02,       // byte: pause counter of the pause step
  kRoundBlock = 0x04,       // byte: low byte of the fixture block offset
  kRoundPage = 0x08,        // word: page number, cleared by the first set-up step
  kRoundCountA = 0x12,      // byte: counter summed by the check (indexes the pick table)
  kRoundCountB = 0x14,      // byte: the other counter
  kRoundScore1 = 0x1A,      // byte: copy of side 1's score
  kRoundScore2 = 0x1C,      // byte: copy of side 2's score
  kRoundPeriod = 0x20,      // byte: copy of the byte $0078
  kRoundCurrent = 0x22,     // byte (word with 16-bit index): 0 = the previous round's block
};
