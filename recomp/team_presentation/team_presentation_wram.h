// Work-RAM names of the team presentation and the campaign screens: the
// team colour copy, the goal scene, the cut-scene sprite objects, the
// fixture look-ups, the series ranking and the after-match status update.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"


// Add this subsystem's own cells below, grouped by the routines that own them. Cells that another
// subsystem already names are included from its header.


// ---- The series screens, the team presentation and the after-match status
// update ($0B:9CA0-$0B:A02B) ----
#include "recomp/kernel/kernel_wram.h"            // kPadPressedAny ($00F8)
#include "recomp/modes/modes_wram.h"              // kSubmode ($0072)
#include "recomp/script/script_wram.h"            // kCompKind ($1648)
#include "recomp/sprites/sprites_wram.h"          // kDisplayList ($1D40)
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Id, kTeam2Id, kPanelRowUpper ($1CC0), kSquadFlags1/2

constexpr WramField kCampaignProgress = 0x1652;  // word: match days played; $0023: none left
constexpr WramField kSeriesPause = 0x19A2;       // byte: the pause step's counter
constexpr WramField kSeriesFavoured = 0x19A6;    // word: team word that wins ties in the ranking key
constexpr WramField kSeriesPage = 0x19A8;        // word: page of the ranking list on show
constexpr WramField kSeriesPageStart = 0x19AA;   // word: byte offset of the page's first rank
constexpr WramField kSeriesRow = 0x19AC;         // word: row offset 0, 2, ... 10 of the row being built
constexpr WramField kSeriesRowTeam = 0x19AE;     // word: team word of that row
constexpr WramField kSeriesRowWord = 0x19B0;     // word: copy of its series word
constexpr WramField kSeriesSideTeams = 0x1CC6;   // bytes: team words of side 1 / side 2
constexpr WramField kSeriesFrameByte = 0x0E00;   // byte: the page's byte from the table at $F0C7
constexpr uint32_t kSeriesTable = 0x7EDC26;      // words by team word: high and low byte, the two values
constexpr uint32_t kRankingList = 0x7EDD08;      // words by 2 x rank: team word at that rank
constexpr uint32_t kPlacingTable = 0x7EDD50;     // words by team word: placing, 1 for the top
// Direct-page scratch of the ranking routines and the status update.
enum SeriesDp : uint8_t {
  kSeriesDpJump = 0x00,   // dispatchers: jump pointer; ranking: the key / the sorted position
  kSeriesDpIndex = 0x08,  // the outer loop's team word
  kSeriesDpCount = 0x0A,  // the placing being counted
  kStatusDpPlayer = 0x18, // the player index i
  kStatusDpScratch = 0x1A,
};
