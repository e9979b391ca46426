// The cartridge data of the layout collision tests: the layout table
// $83:A08C, the zone table $81:A8B3 and the sprite-stream path starts that
// $A4:9AF2 reads, and the ball as the layout routines find it.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace layouts_cart {

// The layout table: base layouts 0-5 name this package's three layout
// routines twice over, 6 the second entry $83:A0AE (no layout target) and 7
// a routine in low WRAM ($83:1F80, a stand-in the cases put there).
constexpr uint16_t kTable[8] = {0xA09C, 0xA1B7, 0xA299, 0xA1B7, 0xA299, 0xA09C, 0xA0AE, 0x1F80};
constexpr uint16_t kWramLayout = 0x1F80;

inline void put(const Put &put) {
  std::vector<uint8_t> table, zones, starts;
  for (uint16_t v : kTable) append16(table, v);
  put(0x83A08C, table);
  for (int k = 0; k < 12; k++) append16(zones, (uint16_t)(0x0101 * (k + 1)));  // zone k: animation $0k0k+$0101
  put(0x81A8B3, zones);
  for (int k = 0; k < 16; k++) append16(starts, (uint16_t)(0xC000 + 0x10 * k));
  put(0x8BDDD6, starts);
}

// The ball as a layout routine finds it.
struct Ball {
  uint16_t h = 0, px = 100, py = 100;
  uint32_t vx = 0xFFFF0000, vy = 0xFFFF0000;  // -1.0
  uint16_t dir = 10;
  uint16_t x = 0x0040, y = 0x0030;  // position integers: the sound test passes
  uint16_t latch = 0;
};

inline void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x0410, b.h);
  put16(w, 0x042A, b.px);
  put16(w, 0x042C, b.py);
  put16(w, 0x0422, (uint16_t)b.vx);
  put16(w, 0x0424, (uint16_t)(b.vx >> 16));
  put16(w, 0x0426, (uint16_t)b.vy);
  put16(w, 0x0428, (uint16_t)(b.vy >> 16));
  put16(w, 0x0452, b.dir);
  put16(w, 0x0408, b.x);
  put16(w, 0x040C, b.y);
  put16(w, 0x0406, 0x1234);
  put16(w, 0x040A, 0x5678);
  put16(w, 0x040E, 0x9ABC);
  put16(w, 0x17C8, b.latch);
  // The frame's start position.
  const uint16_t prev[6] = {0x003E, 0x8000, 0x002F, 0x4000, 0xFFF0, 0x2000};
  for (int k = 0; k < 6; k++) put16(w, 0x19E0 + 2 * k, prev[k]);
  // The sound queue: empty, read and write index 8.
  w[0x004E] = 8;
  w[0x004F] = 8;
}

}  // namespace layouts_cart
