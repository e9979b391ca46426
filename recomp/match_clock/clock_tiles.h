// Tables, tile words and record fields of the match screen's tile blocks:
// the team label rows of the status tilemap, the panel screens' 2x2 marker
// and the timed tile-block paths at the ends of the pitch.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"

namespace clock_tiles {

// ---- Team label rows and the panel marker ------------------------------------------------------
// Cartridge tables in the data bank.
constexpr uint16_t kTeamLabelVram = 0xE6B0;     // words by team (0, 2): VRAM word address of its label graphics
constexpr uint16_t kTeamLabelSources = 0xE69C;  // words by 2 x label number: the graphics' address in bank $9A
constexpr uint16_t kMarkerPositions = 0xE889;   // words: VRAM word address of a marker's top-left cell

constexpr uint16_t kLabelQueueBank = 0x009A;      // source bank $9A, no extra VMAIN bits
constexpr uint16_t kLabelGraphicsBytes = 0x0080;  // eight 4-colour tiles
constexpr uint16_t kLabelFixedNumber = 9;         // the label of every mode but 0 and 2
constexpr uint16_t kLabelModeChosen = 2;          // the mode that takes the number chosen by the flag word
constexpr uint16_t kLabelTilesTeam1 = 0x24F0;     // tiles $0F0-$0F7, palette 1, priority
constexpr uint16_t kLabelTilesTeam2 = 0x24F8;     // tiles $0F8-$0FF
constexpr uint16_t kLabelRowLeft = 0x5AC2;        // row 22, columns 2-9
constexpr uint16_t kLabelRowRight = 0x5AD6;       // row 22, columns 22-29
constexpr uint16_t kLabelRowCells = 8;
constexpr uint16_t kMarkerEntry8 = 0x0008;        // byte offset of the marker the screen step draws
constexpr uint16_t kMarkerLeftTop = 0x208D;       // tiles $08D/$08E, palette 0, priority
constexpr uint16_t kMarkerLeftBottom = 0x208E;
constexpr uint16_t kMarkerRightTop = 0x608D;      // the same tiles flipped horizontally
constexpr uint16_t kMarkerRightBottom = 0x608E;

// TeamRecord fields, read as base,Y with Y = the team page.
enum LabelPageField : uint16_t {
  kPageControl = 0x00A4,       // word: bit 15 puts the label row on the right
  kPageFlags = 0x00D0,         // word: bits 0-1 choose one of the label numbers
  kPageLabelNumbers = 0x00DC,  // 4 bytes: label numbers, 0 = none
  kPageLabelMode = 0x00E0,     // byte: 0 none, 2 the chosen number, else label 9
};
// The label row's scratch in the caller's direct page.
enum LabelRowDp : uint8_t {
  kDpQueueBank = 0x00,   // word: source bank and VMAIN bits of the graphics entry
  kDpLabelPage = 0x18,   // word: the team page
  kDpLabelTiles = 0x1A,  // word: the row's first tile word
  kDpLabelVram = 0x1E,   // word: VRAM word address of the label graphics
};

// ---- Tile-block paths ----------------------------------------------------------------------------
constexpr uint32_t kLeftPathStarts = 0x8BDDD6;  // words by 2 x path index: the left-end path's first step
constexpr uint16_t kRightPathStart = 0xDC60;    // bank $8B: the right-end path's first step
constexpr uint16_t kPathLeftEnd = 0x0200;       // camera x below this: left end
constexpr uint16_t kPathRightEnd = 0x0700;      // camera x from this on: right end
constexpr uint32_t kPathBank = 0x8B0000;        // path steps and tile-block records
constexpr uint16_t kHoldSteps = 4;              // path-step calls per step
constexpr uint16_t kHoldCarryOut = 2;           // the hold value at which the step is carried out
constexpr uint16_t kNoTask = 0xFFFF;            // a step that starts no vertical-blank task
constexpr uint16_t kPairGap = 0xFFFC;           // first minus second VRAM address of two blocks side by side
constexpr uint32_t kQueueDataBank = 0x7E0000;   // the VRAM transfer queue's data words
constexpr uint16_t kBlockRows = 4;
constexpr uint16_t kBlockRowBytes = 8;          // one row of a block's tilemap words
constexpr uint16_t kPairRowBytes = 16;
constexpr uint16_t kTilemapRowWords = 0x0020;
constexpr uint16_t kTileBanks = 0x7F7F;         // PEA operand: the data bank of the blocks' words, twice

// Path step record (6 bytes in bank $8B).
enum PathStepField : uint16_t {
  kStepTask = 0,    // word: task record in bank $A4, $FFFF none, 0 the path ends
  kStepBlocks = 2,  // word: the first tile-block record
  kStepWait = 4,    // word: calls to wait after the step, 0 the path ends
  kStepSize = 6,
};
// Tile-block record (18 bytes in bank $8B): eight VRAM word addresses by
// base layout, then the address in bank $7F of the block's 4 x 4 words.
enum TileBlockField : uint16_t {
  kBlockSource = 0x10,
  kBlockSize = 0x12,
  kBlockNextSource = kBlockSize + kBlockSource,
};
// The row queuers' scratch in the direct page.
enum TileRowDp : uint8_t {
  kDpRowVram = 0x10,      // word: VRAM word address of the row
  kDpRowSource = 0x12,    // word: the (first) block's next row in bank $7F
  kDpRowsLeft = 0x14,     // word: rows still to queue
  kDpRowSource2 = 0x16,   // word: the second block's next row
  kDpLayoutOffset = 0x1E, // word: base layout x 2
};

}  // namespace clock_tiles
