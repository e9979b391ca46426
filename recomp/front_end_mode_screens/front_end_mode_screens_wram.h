// Work-RAM names of the front-end mode screens that no other header owns:
// the results mode's score list, and the direct-page words the score-offset
// routine and the bank-$8A number screens use in their caller's record.
// (The ModeWorkArea is the kernel's kModeWorkArea, the first team's identity
// word the team panels' kTeam1Id, the situation words and the low-WRAM
// scratch word password_screen_wram.h's.)
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- ResultScores: the results mode's score bytes in bank $7E ---------------------------------
constexpr WramField kResultScores = 0xD88C;      // bytes: score list; the mode reads twelve from +2
constexpr uint8_t kResultScoresBank = 0x7E;
constexpr uint16_t kResultScoresAfter = 0xD8BE;  // address loaded as a value: just past the 50-byte list
constexpr WramField kResultScoresMatch = 0xDA82; // word: compared with the value $8A:B6DE keeps in D+$42

// Direct-page word of the score-offset routine in its caller's record (the
// results set-up calls it with D = $0015).
// The routines beside it work on their caller's record too.
enum ScoreOffsetDp : uint8_t {
  kScoreDpIndex = 0x42,      // word: the index passed in A, added back to X
  kScoreDpSign = 0x50,       // word: $8A:ABC7 returns while it is positive
  kScoreDpCountdown = 0x6E,  // word: counted down by $8A:ABC7
};

// ---- Number screens: words of the caller's record (D-relative) --------------------------------
enum NumberScreenDp : uint8_t {
  kNumberDpScript = 0x42,     // word: screen-script number for $8A:E918
  kNumberDpCount = 0x78,      // word: the number every row of $8A:E544 prints
  kNumberDpKit = 0x7A,        // byte: 5 x it + 13 in $8A:E5B7
  kNumberDpTeamId = 0x82,     // word: the first team's identity word, saved and put back
  kNumberDpBlockFlag = 0xA2,  // byte the 8-bit reading of LDX #imm ($A2) reaches in $8A:E636
  kNumberDpRow = 0xC0,        // word: row counter of $8A:E544
};
// The six words of the record whose set state picks a data block in
// $8A:E636, in the order it tests them.
constexpr uint8_t kNumberBlockFlags[6] = {0x5C, 0x60, 0x66, 0x6A, 0x70, 0x74};

// Cartridge tables of the number screens (read through the bus).
constexpr uint32_t kNumberScriptTable = 0xA4F8BB;  // words: screen-script offsets in bank $87
constexpr uint32_t kNumberRowTable = 0xA4F8D1;     // words: position words of $8A:E544's rows
constexpr uint16_t kNumberBlocks = 0xE68B;         // bank $8A: six 35-byte blocks
constexpr uint16_t kNumberBlockSize = 35;
constexpr uint16_t kNumberTileWord = 0xD983;       // tile word the number printers get
