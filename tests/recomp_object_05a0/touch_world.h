// The touchline object's world: its record at $05A0 in a state, the frame
// counter, the view and pitch words the target update reads, both team
// records with the player each names, the play stoppage and the mode word.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"

namespace touch_world {

constexpr uint16_t kObj = 0x05A0;

struct Touch {
  uint16_t state = 1, hold = 0, deferred = 0, frame = 0x0013;
  uint16_t facing = 6, wanted = 6, timer = 3, kind = 8;
  uint16_t pitch_x = 0x0100, pitch_y = 0xFFF0, target_x = 0x0100, window = 0x0020;
  uint16_t x = 0x00C0, x_frac = 0x8000, vx = 0x0001, vx_frac = 0xC000, y = 0xFFD0;
  uint16_t step = 4;        // +$1A
  uint16_t c0 = 0, mode = 0;  // $00C0, $7E:D854
  uint16_t view_x = 0x0040, view_y = 0x0020, start_view_y = 0x0040;  // $0098, $009A, $12D0
  uint16_t width = 0x0180, half_width = 0x00C0, half_length = 0x0200;  // $12A4, $12D8, $12F2
  uint16_t control = 0x0000;  // $0DA4: bit 15 swaps the records
  uint16_t team1_x = 0x0180, team2_x = 0x0090;  // the pitch x of the players the records name
  uint16_t one_shot_on = 0;  // the stand-in one-shot step's Z (0: ended)
};

inline void put(uint8_t *w, const Touch &t) {
  const uint16_t o = kObj;
  put16(w, o + 0x02, 0x1111);
  put16(w, o + 0x04, 0x2222);
  put16(w, o + 0x06, t.x_frac);
  put16(w, o + 0x08, t.x);
  put16(w, o + 0x0C, t.y);
  put16(w, o + 0x14, 0x0005);
  put16(w, o + 0x1A, t.step);
  put16(w, o + 0x1E, t.hold);
  // The upload budget and the queue of the streaming entries.
  put16(w, 0x11E0, 0);
  put16(w, 0x11E2, 3);
  put16(w, 0x14E4, 0);
  put16(w, 0x0048, 0x3200);
  put16(w, o + 0x20, t.deferred);
  put16(w, o + 0x22, t.vx_frac);
  put16(w, o + 0x24, t.vx);
  put16(w, o + 0x2A, t.pitch_x);
  put16(w, o + 0x2C, t.pitch_y);
  put16(w, o + 0x2E, t.facing);
  put16(w, o + 0x30, t.kind);
  put16(w, o + 0x32, t.state);
  put16(w, o + 0x36, t.timer);
  put16(w, o + 0x38, t.wanted);
  put16(w, o + 0x50, t.target_x);
  put16(w, o + 0x54, t.window);
  put16(w, o + 0x5A, 0x0000);
  put16(w, 0x0076, t.frame);
  put16(w, 0x00C0, t.c0);
  w[0xD854] = (uint8_t)t.mode;
  w[0xD855] = (uint8_t)(t.mode >> 8);
  put16(w, 0x0098, t.view_x);
  put16(w, 0x009A, t.view_y);
  put16(w, 0x12D0, t.start_view_y);
  put16(w, 0x12A4, t.width);
  put16(w, 0x12D8, t.half_width);
  put16(w, 0x12F2, t.half_length);
  put16(w, 0x0DA4, t.control);
  put16(w, 0x0DC6, 0x0700);  // team 1 names the player at $0700
  put16(w, 0x0EC6, 0x1200);  // team 2 the one at $1200
  put16(w, 0x0700 + 0x2A, t.team1_x);
  put16(w, 0x1200 + 0x2A, t.team2_x);
  put16(w, 0x1F3E, t.one_shot_on);
  for (uint16_t m = 0x1F20; m < 0x1F3E; m += 2) put16(w, m, 0);
}

}  // namespace touch_world
