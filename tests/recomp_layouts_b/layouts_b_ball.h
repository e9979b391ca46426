// The ball of the layout tests: the ball-page words the layout routines
// $83:A3BE, $83:A4C9, $83:A567, $83:A661 and $83:A7EE test and the ones
// their rebound exits write, with a previous position that differs from the
// current one (a rebound copies it back) and a whole position inside the
// 256 x 256 area, so that a rebound sounds unless the rebound-sound latch
// holds it back.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"

namespace layouts_b {

struct Ball {
  int16_t h = 0, x = 0, y = 0;  // height and pitch position
  int16_t vx = 1, vy = 1;       // velocity integer words
  uint16_t direction = 8;       // 64 steps; 8: the x rebound makes it 24, the y rebound 56
  uint16_t latch = 0;           // the rebound-sound latch $17C8
  uint16_t whole_x = 0x0040, whole_y = 0x0030;
};

inline Ball at(int16_t h, int16_t x, int16_t y, int16_t vx, int16_t vy) {
  Ball b;
  b.h = h;
  b.x = x;
  b.y = y;
  b.vx = vx;
  b.vy = vy;
  return b;
}

constexpr uint16_t kPrevWholeX = 0x0041, kPrevWholeY = 0x0032, kPrevHeight = 0xFFFE;

inline void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x0406, 0x1111);  // x fraction
  put16(w, 0x0408, b.whole_x);
  put16(w, 0x040A, 0x2222);  // y fraction
  put16(w, 0x040C, b.whole_y);
  put16(w, 0x040E, 0x3333);  // height fraction
  put16(w, 0x0410, (uint16_t)b.h);
  put16(w, 0x0422, 0x8000);  // x velocity fraction
  put16(w, 0x0424, (uint16_t)b.vx);
  put16(w, 0x0426, 0x4000);  // y velocity fraction
  put16(w, 0x0428, (uint16_t)b.vy);
  put16(w, 0x042A, (uint16_t)b.x);
  put16(w, 0x042C, (uint16_t)b.y);
  put16(w, 0x0452, b.direction);
  put16(w, 0x17C8, b.latch);
  // PrevBallPosition: x, x fraction, y, y fraction, height, height fraction.
  put16(w, 0x19E0, kPrevWholeX);
  put16(w, 0x19E2, 0x0101);
  put16(w, 0x19E4, kPrevWholeY);
  put16(w, 0x19E6, 0x0202);
  put16(w, 0x19E8, kPrevHeight);
  put16(w, 0x19EA, 0x0303);
  w[0x004E] = 0;  // the sound queue: empty
  w[0x004F] = 0;
}

}  // namespace layouts_b
