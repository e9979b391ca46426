// The cartridge data of the pitch-entry tests: the edge-turn tables
// DB:$9B22, DB:$9B2A and DB:$9B33, the point tables DB:$CCDE/$CCE0 of
// $80:CFA7 and the byte table DB:$9AEB of $80:D1C3, all in bank $81 (the
// data bank of a match).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace kin_pitch_cart {

// Directions reversed near the line at pitch x = 0: 1 and 6; near the line
// at the length: 3 and 5 (bit 15 of the word at table + direction, that is
// bit 7 of the byte one further).
constexpr uint32_t kEndTable0 = 0x819B22;
constexpr uint32_t kEndTable1 = 0x819B2A;
constexpr uint32_t kClassTable = 0x819B33;
inline bool marked0(int dir) { return dir == 1 || dir == 6; }
inline bool marked1(int dir) { return dir == 3 || dir == 5; }
// Side-line classes of the directions 0-7: 1 for 1 and 2, 2 for 4 and 5, 3 for 7.
constexpr uint8_t kClasses[8] = {0, 1, 1, 0, 2, 2, 0, 3};

constexpr uint32_t kPointTables = 0x81CCDE;  // four bytes a row: x at +0, y at +2
inline uint8_t point_byte(int k) { return (uint8_t)(k * 7 + 3); }
constexpr int kPointBytes = 0x420;

constexpr uint32_t kRowTable = 0x819AEB;  // up to the end tables: rows 0-$36
constexpr int kRows = 0x9B22 - 0x9AEB;
inline uint8_t row_byte(int k) { return (uint8_t)(0x80 + k * 3); }

inline void put_all(const Put &put) {
  // The end tables overlap: byte $9B22 + 1 + d carries the mark of
  // direction d near 0, byte $9B2A + 1 + d near the length.
  std::vector<uint8_t> ends(0x11, 0x11);
  for (int d = 0; d < 8; d++) {
    ends[1 + d] = marked0(d) ? 0x8C : 0x0C;
    ends[9 + d] = marked1(d) ? 0xC3 : 0x43;
  }
  ends[8] = 0x00;
  put(kEndTable0, ends);
  put(kClassTable, std::vector<uint8_t>(kClasses, kClasses + 8));
  std::vector<uint8_t> points(kPointBytes);
  for (int k = 0; k < kPointBytes; k++) points[k] = point_byte(k);
  put(kPointTables, points);
  std::vector<uint8_t> rows(kRows);
  for (int k = 0; k < kRows; k++) rows[k] = row_byte(k);
  put(kRowTable, rows);
}

}  // namespace kin_pitch_cart
