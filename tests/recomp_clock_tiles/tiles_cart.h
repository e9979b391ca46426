// The cartridge data the label rows, the marker and the tile-block paths
// read, shared by the interpreter-match cartridge and the canary-WRAM
// tests: the label VRAM and source tables with label graphics in bank $9A,
// the marker positions, path records and tile-block lists in bank $8B, two
// task records in bank $A4, and a task-start routine at $A4:B794 for the
// interpreter while that routine has no reading here.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace tiles_cart {

// ---- Label rows and the marker (tables in the data bank $81) ----------------------------------
constexpr uint16_t kLabelVram[2] = {0x6F00, 0x6F80};  // team 1, team 2
constexpr int kLabels = 10;                           // label numbers 0-9: the table ends at $E6B0
inline uint16_t label_source(int n) { return (uint16_t)(0x8000 + 0x80 * n); }  // bank $9A
// Marker positions by byte offset 0, 2, ... 10.
constexpr uint16_t kMarkers[6] = {0x5800, 0x5842, 0x5904, 0x5A5C, 0x5B86, 0x5BFE};

// ---- Tile-block paths (bank $8B) ---------------------------------------------------------------
constexpr uint16_t kLeftPaths[3] = {0xE000, 0xE030, 0xE060};  // by path index 0-2
constexpr uint16_t kRightPath = 0xDC60;
constexpr uint16_t kListMain = 0xE100;   // three records: a pair at layouts 0 and 2, at layout 1 B+C
constexpr uint16_t kListOne = 0xE200;    // one record
constexpr uint16_t kListWrap = 0xE300;   // a pair whose addresses wrap past $FFFF at layout 0
constexpr uint16_t kTaskA = 0xF000;      // task records in bank $A4
constexpr uint16_t kTaskB = 0xF004;
constexpr uint16_t kTaskKindA = 0x0003, kTaskParamA = 0x1234;
constexpr uint16_t kTaskKindB = 0x0005, kTaskParamB = 0x0BEE;

struct Step {
  uint16_t task, blocks, wait;
};
// Path index 0: a task and three waits, then a step without task, then the end.
constexpr Step kPath0[3] = {{kTaskA, kListMain, 3}, {0xFFFF, kListOne, 1}, {0x0000, 0x0000, 0}};
// Path index 1: one step with the other task and no wait.
constexpr Step kPath1[1] = {{kTaskB, kListOne, 0}};
// Path index 2: ends at once.
constexpr Step kPath2[1] = {{0x0000, kListMain, 5}};
// The right-end path: no task, the wrapping pair, no wait.
constexpr Step kPathRight[1] = {{0xFFFF, kListWrap, 0}};

struct Block {
  uint16_t vram[8];  // by base layout
  uint16_t source;   // bank $7F
};
// Layout 0: A and B side by side, C alone. Layout 1: A alone, then B and C.
// Layout 2: A and B, C alone. Layout 3: all alone (B is 4 words left of
// A). The end record's layout-0 word is 0, its others are not (and none
// lies 4 words right of C).
constexpr Block kMain[4] = {
    {{0x1000, 0x1100, 0x1200, 0x1300, 0x1400, 0x1500, 0x1600, 0x1700}, 0x2000},
    {{0x1004, 0x1108, 0x1204, 0x12FC, 0x1480, 0x1504, 0x1640, 0x1704}, 0x2020},
    {{0x1040, 0x110C, 0x1240, 0x1340, 0x1484, 0x1540, 0x1680, 0x1740}, 0x2040},
    {{0x0000, 0x1234, 0x1250, 0x1350, 0x1490, 0x1550, 0x1690, 0x1750}, 0x0000},
};
constexpr Block kOne[2] = {
    {{0x0C00, 0x0C10, 0x0C20, 0x0C30, 0x0C40, 0x0C50, 0x0C60, 0x0C70}, 0x2060},
    {{0x0000, 0x0C14, 0x0C24, 0x0C34, 0x0C44, 0x0C54, 0x0C64, 0x0C74}, 0x0000},
};
constexpr Block kWrap[3] = {
    {{0xFFFE, 0x0D00, 0x0D00, 0x0D00, 0x0D00, 0x0D00, 0x0D00, 0x0D00}, 0x2080},
    {{0x0002, 0x0D04, 0x0D04, 0x0D04, 0x0D04, 0x0D04, 0x0D04, 0x0D04}, 0x20A0},
    {{0x0000, 0, 0, 0, 0, 0, 0, 0}, 0x0000},
};

inline std::vector<uint8_t> steps_bytes(const Step *s, int n) {
  std::vector<uint8_t> out;
  for (int k = 0; k < n; k++) {
    append16(out, s[k].task);
    append16(out, s[k].blocks);
    append16(out, s[k].wait);
  }
  return out;
}
inline std::vector<uint8_t> blocks_bytes(const Block *b, int n) {
  std::vector<uint8_t> out;
  for (int k = 0; k < n; k++) {
    for (uint16_t v : b[k].vram) append16(out, v);
    append16(out, b[k].source);
  }
  return out;
}

// $A4:B794 as the interpreter runs it until the task routine has a reading
// here: tries the slots $1E70, $1E80, $1E90 in turn; a slot whose kind word
// is 0 is cleared and takes the record's two words from bank $A4 at Y
// (A = 0, Z set); all busy: A = 1, X = $1EA0.
inline std::vector<uint8_t> task_start() {
  const uint8_t try_lo = 0xB7, try_hi = 0xB7;  // $A4:B7B7, the slot try at offset 35
  std::vector<uint8_t> c;
  for (uint16_t slot : {0x1E70, 0x1E80, 0x1E90}) {
    append(c, {0xA2, (uint8_t)slot, (uint8_t)(slot >> 8)});  // LDX #slot
    append(c, {0x20, try_lo, try_hi});                       // JSR try
    append(c, {0xF0, (uint8_t)(31 - (c.size() + 2))});       // BEQ ok
  }
  append(c, {0xA2, 0xA0, 0x1E, 0xA9, 0x01, 0x00, 0x6B});  // LDX #$1EA0; LDA #1; RTL
  append(c, {0xA9, 0x00, 0x00, 0x6B});                    // ok: LDA #0; RTL
  append(c, {0xBD, 0x00, 0x00, 0xD0, 37});                // try: LDA $0000,X; BNE busy
  append(c, {0x8B, 0x4B, 0xAB});                          // PHB; PHK; PLB
  append(c, {0xB9, 0x00, 0x00, 0x9D, 0x00, 0x00});        // the kind
  append(c, {0xB9, 0x02, 0x00, 0x9D, 0x02, 0x00});        // the parameter
  for (uint8_t off = 4; off < 16; off += 2) append(c, {0x9E, off, 0x00});  // STZ off,X
  append(c, {0xAB, 0xA9, 0x00, 0x00, 0x60});              // PLB; LDA #0; busy: RTS
  return c;
}

// Everything above; `covered` tells which addresses a reading already holds.
inline void put(const Put &put, const std::function<bool(uint32_t)> &covered) {
  std::vector<uint8_t> vram, sources, markers;
  for (uint16_t v : kLabelVram) append16(vram, v);
  for (int n = 0; n < kLabels; n++) append16(sources, label_source(n));
  for (uint16_t v : kMarkers) append16(markers, v);
  put(0x81E6B0, vram);
  put(0x81E69C, sources);
  put(0x81E889, markers);
  for (int n = 0; n < kLabels; n++) {
    std::vector<uint8_t> tiles(0x80);
    for (int k = 0; k < 0x80; k++) tiles[k] = (uint8_t)(n * 0x11 + k * 3);
    put(0x9A0000u | label_source(n), tiles);
  }
  std::vector<uint8_t> starts;
  for (uint16_t v : kLeftPaths) append16(starts, v);
  put(0x8BDDD6, starts);
  put(0x8B0000u | kLeftPaths[0], steps_bytes(kPath0, 3));
  put(0x8B0000u | kLeftPaths[1], steps_bytes(kPath1, 1));
  put(0x8B0000u | kLeftPaths[2], steps_bytes(kPath2, 1));
  put(0x8B0000u | kRightPath, steps_bytes(kPathRight, 1));
  put(0x8B0000u | kListMain, blocks_bytes(kMain, 4));
  put(0x8B0000u | kListOne, blocks_bytes(kOne, 2));
  put(0x8B0000u | kListWrap, blocks_bytes(kWrap, 3));
  std::vector<uint8_t> tasks;
  for (uint16_t v : {kTaskKindA, kTaskParamA, kTaskKindB, kTaskParamB}) append16(tasks, v);
  put(0xA40000u | kTaskA, tasks);
  if (!covered(0xA4B794)) put(0xA4B794, task_start());
}

}  // namespace tiles_cart
