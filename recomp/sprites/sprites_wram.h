// Work-RAM addresses owned by the sprite builder: the display list the
// list set-ups fill and sort, its sort keys, and the switch that asks the
// fixed-slot set-up to sort.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Display list ------------------------------------------------------------------------------
constexpr WramField kDisplayList = 0x1D40;       // words: record addresses, ended by $0000
constexpr WramField kDisplayListKeys = 0x1DA0;   // words: each cell's sort key, $60 above it
constexpr WramField kDisplayListLastFixed = 0x1D9E;  // the 48th cell: $1C40 after the fixed-slot set-up
constexpr uint16_t kDisplayKeyOffset = 0x0060;   // from a cell to its key
constexpr uint16_t kDisplayListTailRecord = 0x1C40;  // the record always listed last, unsorted
constexpr WramField kDisplaySortSwitch = 0x0054;     // word: non-zero sorts the fixed-slot list

// Direct-page scratch of the sort (D = $0000).
enum DisplaySortDp : uint8_t {
  kSortDpEnd = 0x10,     // word: the cell after the last one
  kSortDpLimit = 0x12,   // word: the sweep's last first cell + 2 (end - 2 x gap)
  kSortDpCell = 0x14,    // word: the sweep's current first cell
  kSortDpSwitch = 0x54,  // word: kDisplaySortSwitch as direct page
};

// Fields of a listed record read as direct page (D = the record).
enum DisplayRecordDp : uint8_t {
  kRecordDpMetasprite = 0x00,  // word: metasprite address, 0 = nothing
  kRecordDpKey = 0x12,         // word: sort key, the greater first
  kRecordDpHidden = 0x1E,      // word: non-zero keeps a match object out of the list
  kPageDpSubA = 0xA0,          // the sub-object at page + $A0: its word +$00
  kPageDpSubAKey = 0xB2,       // ... +$12
  kPageDpSubAHidden = 0xBE,    // ... +$1E
  kPageDpSubB = 0xD0,          // the sub-object at page + $D0: its word +$00
  kPageDpSubBKey = 0xE2,       // ... +$12
  kPageDpSubBHidden = 0xEE,    // ... +$1E
};
