// The squad records and line-ups the player-change and player-page tests
// run on: twenty 10-byte records per team at $7E:3E00 / $7E:3EC8 in the
// cartridge's format (attribute nibbles 0-9, kit and looks bytes, flags,
// condition 0-7), the live line-ups at $7E:3F90 / $7E:3FA4 and the saved
// ones at $7E:D864 / $7E:D878, and the attached-record tables of bank $81.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"

namespace pages_scene {

constexpr uint32_t kSquad1 = 0x3E00, kSquad2 = 0x3EC8;
constexpr uint32_t kLive1 = 0x3F90, kLive2 = 0x3FA4;
constexpr uint32_t kSaved1 = 0xD864, kSaved2 = 0xD878;

// Record r of team t (0 or 1).
inline uint32_t record(int t, int r) { return (t ? kSquad2 : kSquad1) + 10u * (uint32_t)r; }

// A squad as the cartridge's squad data gives it: nibbles 0-9 in bytes
// 0-4 (speed, acceleration, balance, ..., stamina, position code 1 for the
// goalkeepers), byte 5 the shirt number, byte 6 skin tone and hair style,
// byte 7 clear, byte 8 the condition, byte 9 the squad slot.
inline void squads(uint8_t *w) {
  for (int t = 0; t < 2; t++)
    for (int r = 0; r < 20; r++) {
      uint8_t *p = w + record(t, r);
      for (int k = 0; k < 5; k++) p[k] = (uint8_t)(((r * 3 + k * 5 + t) % 10) << 4 | ((r * 7 + k * 2 + t) % 10));
      p[4] = (uint8_t)(((r == 0 || r == 11) ? 1 : 2 + r % 3) << 4 | (p[4] & 0x0F));
      p[5] = (uint8_t)(r + 1);
      p[6] = (uint8_t)((r % 4) << 4 | (r % 3 == 0 ? 0 : r % 3));
      p[7] = 0;
      p[8] = (uint8_t)((r + t) % 8);
      p[9] = (uint8_t)r;
    }
}

// Live and saved line-ups 0..19 for both teams (no change).
inline void lineups(uint8_t *w) {
  for (int i = 0; i < 20; i++) {
    w[kLive1 + i] = w[kSaved1 + i] = (uint8_t)i;
    w[kLive2 + i] = w[kSaved2 + i] = (uint8_t)i;
  }
}

inline void scene(uint8_t *w) {
  squads(w);
  lineups(w);
}

// The team-record words the player pages read: team numbers (x 2) and
// control words (bit 15: the team's side bit), and the per-slot bytes of
// both teams ($7E:D410 / $7E:D424 for slots 1-10) with a bit or two set.
inline void teams(uint8_t *w, uint16_t control1 = 0x8001, uint16_t control2 = 0x4000) {
  put16(w, 0x0DA0, 0x000C);
  put16(w, 0x0DA4, control1);
  put16(w, 0x0EA0, 0x0022);
  put16(w, 0x0EA4, control2);
  for (int i = 0; i < 0x28; i++) w[0xD410 + i] = (uint8_t)(1u << (i % 8) | (i % 5 == 0 ? 0x40 : 0));
}

// The squad and team set-up the player pages run on, with the count word
// $0004 as the set-up leaves it before the attached records (team 2's
// line-up address).
inline void pages(uint8_t *w) {
  scene(w);
  teams(w);
  put16(w, 0x0004, kLive2);
}

// A hair style (the low nibble of squad byte 6) for record r of team t.
inline void style(uint8_t *w, int t, int r, uint8_t n) {
  uint8_t *p = w + record(t, r) + 6;
  *p = (uint8_t)((*p & 0xF0) | n);
}

// No record of either team gives a hair style.
inline void no_styles(uint8_t *w) {
  for (int t = 0; t < 2; t++)
    for (int r = 0; r < 20; r++) style(w, t, r, 0);
}

}  // namespace pages_scene
