// The work RAM of the cases: a ball page with its position, ground and
// vertical velocity, gravity and state; the move probe's landing point,
// given by its pitch coordinates (the view origin at 0, so world x = pitch
// length + pitch width and world y = pitch width); the pitch of length
// $0800 and width $0400; the last toucher $0700 of the team record $0D00.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"

namespace probe_world {

struct Flight {
  uint32_t x = 0x01000000, y = 0x00800000;       // position, integer:fraction
  uint32_t vx = 0x00018000, vy = 0xFFFF4000;     // ground velocity
  uint32_t height = 0, lift = 0;                 // height and vertical velocity
  uint16_t gravity = 0x2000, state = 1, hang = 0xFFFF, latch = 0, bounced = 0;
  uint16_t slow_x = 0x00C0, slow_y = 0x0060;
};

inline void put_flight(uint8_t *w, const Flight &f) {
  put16(w, 0x0406, (uint16_t)f.x);
  put16(w, 0x0408, (uint16_t)(f.x >> 16));
  put16(w, 0x040A, (uint16_t)f.y);
  put16(w, 0x040C, (uint16_t)(f.y >> 16));
  put16(w, 0x040E, (uint16_t)f.height);
  put16(w, 0x0410, (uint16_t)(f.height >> 16));
  put16(w, 0x0422, (uint16_t)f.vx);
  put16(w, 0x0424, (uint16_t)(f.vx >> 16));
  put16(w, 0x0426, (uint16_t)f.vy);
  put16(w, 0x0428, (uint16_t)(f.vy >> 16));
  put16(w, 0x0430, f.state);
  put16(w, 0x0434, (uint16_t)f.lift);
  put16(w, 0x0436, (uint16_t)(f.lift >> 16));
  put16(w, 0x0454, f.hang);
  put16(w, 0x0458, f.gravity);
  put16(w, 0x046E, f.bounced);
  put16(w, 0x0478, f.slow_x);
  put16(w, 0x047A, f.slow_y);
  put16(w, 0x047C, 0x7777);
  put16(w, 0x007E, f.latch);
  put16(w, 0x1B90, 0x1111);
  put16(w, 0x1B92, 0x2222);
  put16(w, 0x1BAC, 0x3333);
}

constexpr uint16_t kLength = 0x0800, kWidth = 0x0400;

struct Play {
  uint16_t ball_len = 0x0400, ball_wid = 0x0200;     // the ball's pitch coordinates
  uint16_t land_len = 0x0500, land_wid = 0x0200;     // the landing point's
  uint16_t heading = 5, row = 10, hold = 0, end = 0, skip = 0, marks = 0x8001;
  uint16_t length = kLength, width = kWidth;
};

inline void put_play(uint8_t *w, const Play &p) {
  put16(w, 0x12A2, p.length);
  put16(w, 0x12A4, p.width);
  put16(w, 0x1C88, (uint16_t)(p.width >> 1));
  put16(w, 0x0098, 0);
  put16(w, 0x009A, 0);
  put16(w, 0x042A, p.ball_len);
  put16(w, 0x042C, p.ball_wid);
  put16(w, 0x1B98, (uint16_t)(p.land_len + p.land_wid));
  put16(w, 0x1B9C, p.land_wid);
  put16(w, 0x1BBA, 0x5555);
  put16(w, 0x1BBC, 0x5555);
  put16(w, 0x0452, p.heading);
  put16(w, 0x0456, p.row);
  put16(w, 0x0484, p.hold);
  put16(w, 0x045C, 0x0700);
  put16(w, 0x079A, 0x0D00);
  put16(w, 0x0DA4, p.end ? 0x8000 : 0x0000);
  put16(w, 0x19D0, p.skip ? 0x00C1 : 0x0081);
  put16(w, 0x17B4, p.marks);
}

}  // namespace probe_world
