// Work-RAM addresses owned by the sprite builder: the display list the
// list set-ups fill and sort, its sort keys, and the switch that asks the
// fixed-slot set-up to sort.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/sprites.h"

// ---- Display list ------------------------------------------------------------------------------
constexpr WramField kDisplayListKeys = 0x1DA0;       // words: each cell's sort key, $60 above it
constexpr WramField kDisplayListLastFixed = 0x1D9E;  // the 48th cell: $1C40 after the fixed-slot set-up
constexpr uint16_t kDisplayKeyOffset = 0x0060;       // from a cell to its key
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

// ---- The builder's work area (direct page, D = $0000) -----------------------------------------
enum BuilderDp : uint8_t {
  kBuilderDpHighBits = 0x00,      // byte: high-table byte being gathered, $80 marker first
  kBuilderDpHighPointer = 0x02,   // word: next high-table byte ($03E0-$03FF); low byte stepped
  kBuilderDpStackSave = 0x04,     // word: S of the caller after PHB
  kBuilderDpPieceOffsetX = 0x08,  // word: mirrored bank-$88 loops: the piece's dx
  kBuilderDpTileBase = 0x0E,      // byte: walk 1 tile base / walk 2 attribute base
  kBuilderDpAttrBase = 0x0F,      // byte: walk 1 attribute base
  kBuilderDpSmallX = 0x18,        // words: piece origins, small and large
  kBuilderDpSmallY = 0x1A,
  kBuilderDpLargeX = 0x1C,
  kBuilderDpLargeY = 0x1E,
  kBuilderDpLayoutMode = 0x50,    // word: 0 screen-object layout, else match layout
  kBuilderDpFrameCounter = 0x76,  // word: bits 0-1 pace the match-layout work
  kBuilderDpPriority = 0x7C,      // byte: default priority bits 5-4
  kBuilderDpStride = 0x9C,        // word: walk 2 slot size
  kBuilderDpEnd = 0x9E,           // word: walk 2 table end
  kBuilderDpSituation = 0xC0,     // word: match situation (14 keeps entries 27-28)
  kBuilderDpReserved = 0xE4,      // word: non-zero keeps OAM entries 0-31
  kBuilderDpPiecesLeft = 0xFA,    // word (bank $88 loops) or byte (bank $7E loops)
  kBuilderDpRecord = 0xFC,        // word: the record or slot being expanded
  kBuilderDpCursor = 0xFE,        // word: the display-list cell
};

// Fields of a display record or sprite slot (X = the record, D = $0000).
enum SpriteRecordDp : uint8_t {
  kSpriteDpMetasprite = 0x00,   // word: $8000+ bank $88, $0001-$7FFF bank $7E, 0 none
  kSpriteDpBases = 0x02,        // word: tile base, attribute base (walk 1)
  kSpriteDpPalette = 0x03,      // byte: palette bits 3-1 (walk 2)
  kSpriteDpFlags = 0x04,        // byte: flips, priority bits
  kSpriteDpOwnPriority = 0x05,  // byte: bit 7 = own priority in bits 5-4
  kSpriteDpX = 0x08,
  kSpriteDpY = 0x0C,
  kSpriteDpHeight = 0x10,  // walk 1 only
};

// The pre-made marker entries of the ball and the 22 players: each object
// page's +$5E (x, y) and +$5C (tile, attribute), copied with D = $02E0.
constexpr uint16_t kMarkerCopyDp = 0x02E0;
