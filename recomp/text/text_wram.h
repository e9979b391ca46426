// Work-RAM names of the text and tile drawing routines of bank $85: the
// direct-page work words they use with D = 0 (several also stored first
// through the caller's data bank at the same low-WRAM address), and the
// tables of bank $87 they read with the data bank $87.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services_wram.h"
#include "recomp/tasks/tasks_wram.h"

// ---- Direct page of the text, string and tile-string routines (D = 0) -------------------------
enum TextDp : uint8_t {
  kTextDpGap = 0x00,        // word: empty rows between lines; then source bank $7F for the queue
  kTextDpAttribute = 0x06,  // word: ORed into every entry written
  kTextDpWidth = 0x08,      // word: columns or positions per line
  kTextDpSource = 0x0A,     // word: buffer offset of the first position (the upload's source)
  kTextDpPosition = 0x0C,   // word: first position (the upload's VRAM offset)
  kTextDpLines = 0x0E,      // word: number of lines minus 1
  kTextDpDrawn = 0x10,      // word: 1 once a glyph was drawn on the line; governs code $00
  kTextDpLeft = 0x12,       // word: columns left minus 1
  kTextDpBlanks = 0x14,     // word: blank columns to append at the end of the line
  kTextDpUpper = 0x18,      // word: upper entry of the glyph being drawn
  kTextDpNext = 0x1A,       // word: buffer offset of the next position
};
constexpr uint8_t kTilemapBank = 0x7F;        // TilemapBuffer and the tile-string areas
constexpr uint16_t kTilemapBase = 0xE000;     // TilemapBuffer: position 0
constexpr uint16_t kTileStringBase = 0xD000;  // the base word of the tile strings at $7F:0000
constexpr uint16_t kTextDataBank = 0x8700;    // PEA: the data bank $87 of the texts
constexpr uint16_t kBlankEntry = 0x2000;      // the blank tile: character 0 with priority
constexpr uint16_t kGlyphFont = 0xBE6A;       // bank $87: upper and lower tile byte per code
constexpr uint16_t kCharacterTable = 0xC016;  // bank $87: one tile word per code

// ---- Direct page of the element drawing (D = 0) -----------------------------------------------
enum ElementDp : uint8_t {
  kElementDpFlips = 0x00,   // word: flip bits of the edge being drawn
  kElementDpRecord = 0x02,  // word: 4 x element number, the record's offset
  kElementDpCount = 0x04,   // word: count of the edge loop
  kElementDpEdge = 0x18,    // long pointer: first entry of the edge (bank byte at $1A)
  kElementDpEdgeBank = 0x1A,
};
constexpr uint16_t kElementTable = 0xAC80;  // bank $87: corner word, w, h per element

// ---- Decimal digits ---------------------------------------------------------------------------
constexpr uint16_t kDigitsWord = 0x0000;  // word: the packed digits (low-WRAM scratch)
