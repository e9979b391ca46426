// The cartridge data of the presentation sequence's tests: the placement
// entries of the data bank's table $F56F and the set-up step's window
// entry at $0B:D934.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace presentation_cart {

constexpr uint32_t kMotionTable = 0x81F56F;
constexpr uint32_t kWindowEntry = 0x8BD934;

// Placement entries: x, y and the 8.8 velocities vx and vy.
struct Placement {
  uint16_t x, y, vx, vy;
};
// Entry 0 (the wave step's), entries $80/8 and $88/8 (the closing objects').
constexpr Placement kPlacement0 = {0x0030, 0x0070, 0x0180, 0xFF80};
constexpr Placement kPlacement80 = {0x00F0, 0x0020, 0xFE40, 0x0000};
constexpr Placement kPlacement88 = {0xFFF8, 0x00B0, 0x7FFF, 0x8001};
constexpr uint8_t kWindowBytes[11] = {0x33, 0x02, 0x20, 0x01, 0x03, 0x13, 0x11, 0x02, 0x01, 0x22, 0x72};

inline std::vector<uint8_t> le(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> b;
  for (uint16_t w : words) b.insert(b.end(), {(uint8_t)w, (uint8_t)(w >> 8)});
  return b;
}

inline void put_placement(const Put &put, uint16_t offset, const Placement &p) {
  put(kMotionTable + offset, le({p.x, p.y, p.vx, p.vy}));
}

// The trio's tables in the data bank: start delays (entry n for record
// 2 - n), start positions, the animation (entry 0 unused, $FFFF ends) and
// the palette sequence (entry 0 unused); its resource list and scripts.
constexpr uint32_t kTrioDelays = 0x81F50E;
constexpr uint8_t kDelays[3] = {2, 1, 5};
constexpr uint32_t kTrioStarts = 0x81F511;
constexpr uint32_t kTrioFrames = 0x81F51D;
constexpr uint32_t kPaletteSequence = 0x81F54B;
constexpr uint32_t kTrioResource = 0x82999E;

inline void put_trio(const Put &put) {
  put(kTrioDelays, std::vector<uint8_t>(kDelays, kDelays + 3));
  put(kTrioStarts, le({0x0010, 0x0090, 0x0020, 0x00A0, 0x0030, 0x00B0}));
  put(kTrioFrames, le({0x0000, 0x0000, 0xEE00, 0x0002, 0xEE20, 0x0003, 0xFFFF, 0x0000}));
  put(kPaletteSequence, le({0x0000, 0x0000, 0x8700, 0x0003, 0x8710, 0x0005, 0x8700, 0x0002}));
  put(kTrioResource, {0x80});  // a resource list that loads nothing
  for (uint32_t script : {0x818669u, 0x818700u, 0x818710u}) put(script, le({0x0001, 0x0000}));
}

// The sequence's step table at $0B:D199, the texts of steps 0-5 (bank
// $81: a VRAM word address, characters, $FF), step 0's resources and the
// window entry.
constexpr uint32_t kStepTable = 0x8BD199;
constexpr uint16_t kSteps[18] = {0xD1BD, 0xD270, 0xD2BC, 0xD2CE, 0xD2E0, 0xD2F2, 0xD304, 0xD308, 0xD31B,
                                 0xD37C, 0xD3BD, 0xD3F3, 0xD43C, 0xD4B5, 0xD4DE, 0xD50C, 0xD54E, 0xD580};

inline void put_sequence(const Put &put) {
  std::vector<uint8_t> table;
  for (uint16_t s : kSteps) table.insert(table.end(), {(uint8_t)s, (uint8_t)(s >> 8)});
  put(kStepTable, table);
  const uint16_t texts[5] = {0xF61C, 0xF66E, 0xF6B1, 0xF6FF, 0xF740};
  for (int n = 0; n < 5; n++)
    put(0x810000u | texts[n], {(uint8_t)(0x40 + 2 * n), 0x58, (uint8_t)('A' + n), (uint8_t)('a' + n), 0xFF});
  for (int k = 0; k < 14; k++) put(0x81F7B1u + 3 * k, {(uint8_t)(0x20 * k), 0x5C, 0xFF});
  put(0x81F790, {'P', 'R', 'E', 0xFF});
  for (uint32_t list : {0x829975u, 0x829987u, 0x82996Du}) put(list, {0x80});
  for (uint32_t script : {0x819235u, 0x81864Eu}) put(script, le({0x0002, 0x0000}));
}

// The closing picture's placement records at $81:F5FF (display pointer,
// x, y, attribute word; record n for the object $07C0 + $40n), its text
// at $81:F617 right behind them, and the palette scripts of steps 9 and 10
// and of the skip.
constexpr uint32_t kClosingPlacements = 0x81F5FF;
constexpr uint32_t kClosingText = 0x81F617;
constexpr uint32_t kEnteringSequence = 0x81E900;
constexpr uint16_t kClosingRecords[3][4] = {
    {0xEC00, 0x0018, 0x0028, 0x0A00}, {0xEC10, 0x0058, 0x0068, 0x0A20}, {0xEC20, 0x0098, 0x00A8, 0x0A40}};

inline void put_closing(const Put &put) {
  for (int n = 0; n < 3; n++) {
    const uint16_t *r = kClosingRecords[n];
    put(kClosingPlacements + 8 * n, le({r[0], r[1], r[2], r[3]}));
  }
  put(kClosingText, {0x60, 0x5A, 'E', 'N', 'D', 0xFF});
  for (uint32_t script : {0x81868Cu, 0x818694u}) put(script, le({0x0003, 0x0000}));
  // A byte-stream sequence for an entering object: three entries of a
  // display word and a frame count, then the end word.
  put(kEnteringSequence, {0x00, 0xEA, 0x02, 0x10, 0xEA, 0x03, 0x20, 0xEA, 0x01, 0xFF, 0xFF});
}

inline void put(const Put &put) {
  put_closing(put);
  put_sequence(put);
  put_trio(put);
  put_placement(put, 0x00, kPlacement0);
  put_placement(put, 0x80, kPlacement80);
  put_placement(put, 0x88, kPlacement88);
  put(kWindowEntry, std::vector<uint8_t>(kWindowBytes, kWindowBytes + 11));
}

}  // namespace presentation_cart
