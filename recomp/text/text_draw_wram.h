// Work-RAM addresses of the tile writers, number printers and block copies
// of the text and tile drawing routines: the work words they leave in low
// WRAM, the tile-group base byte and the work area the work reset clears.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "recomp/text/text_wram.h"

// ---- Tile writers ----------------------------------------------------------------------------
constexpr WramField kTileGroupBase = 0x1496;  // byte: stored by the 8-bit group routines, added by the tile group
// Scratch words of low WRAM, addressed as absolute operands through the
// caller's data bank (or as D+$nn with D = 0): the tile word, its buffer
// offset and the BG3 map's VRAM base; the pixel-position entries' results.
enum DrawScratch : uint16_t {
  kScratchTile = 0x0000,      // tile word (the cell address in the cell writer)
  kScratchOffset = 0x0002,    // buffer offset o (the cell writer: the VRAM base)
  kScratchVramBase = 0x0004,  // VRAM word address of the BG3 map
  kScratchDigits = 0x0006,    // packed digits kept by a number printer
  kCellMask = 0x0008,         // CellAttributeMask: ORed into every cell word
  kScratchEntryA = 0x000A,    // A at entry of a number opening
  kScratchY = 0x000C,         // y position (pixel entries)
  kCellLoop = 0x0012,         // loop counter of the cell core
  kDigitPos = 0x0016,         // position word of the digit being drawn
  kScratchBuffer = 0x0018,    // bank-$7F buffer address (pixel entries)
  kCellBufferAddr = 0x001A,   // $E000 + o of the cell being drawn
  kScratchVram = 0x001C,      // VRAM word address of the tile or cell
};
// Tables of the data bank the pixel entries read.
constexpr uint16_t kSideOffsetTable = 0xD8DD;

// Bank-$7F buffers.
constexpr uint32_t kTilemapBuffer = (uint32_t)kTilemapBank << 16 | kTilemapBase;  // work copy of the BG3 tilemap
constexpr uint16_t kPriorityBit = 0x2000;                                         // tilemap word: priority

// ---- Number cells ----------------------------------------------------------------------------
constexpr uint16_t kBlankCell = 0xD923;  // data bank: the cell of a suppressed leading zero
constexpr uint16_t kPlusCell = 0xD92B;   // data bank: the sign cell of a number that is not negative
constexpr uint16_t kMinusCell = 0xD933;  // data bank: the sign cell of a negative number

// ---- Block copies and drawing records --------------------------------------------------------
constexpr WramField kDrawWorkArea = 0x1540;  // 192 bytes $1540-$15FF cleared by the work reset
constexpr uint16_t kDrawWorkAreaLast = 0x15FF;
