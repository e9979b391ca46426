// The cartridge data and work-RAM worlds of the replay scene's tests: the
// extra objects' graphics sets ($81:ED6D) and companion frame records (bank
// $82), the home grounds ($81:ED05) and colour-clash bytes ($82:842E), and
// the pre-match figures' animation (the sprite animation tests' frame
// lists, with an animation record at $82:D69A and its time list at
// $82:D6AF), the scene's resource list $82:8C16; the six extra-object records with the pages they follow.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"

namespace replay_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;

constexpr uint16_t kRecords[6] = {0x0AA0, 0x0AD0, 0x0BA0, 0x0BD0, 0x0CA0, 0x0CD0};
constexpr uint16_t kQueue = 0x3200;
// Companion frame records: frame i at $82:E000 + $10 i; +6 the companion
// metasprite ($9100 + i, none for frame 3), +8 the tile number (i + 1,
// 0 for frame 5).
constexpr int kCompanionFrames = 8;
inline uint16_t companion_frame(int i) { return (uint16_t)(0xE000 + 0x10 * i); }
inline uint16_t companion_metasprite(int i) { return i == 3 ? 0 : (uint16_t)(0x9100 + i); }
inline uint8_t companion_tile(int i) { return i == 5 ? 0 : (uint8_t)(i + 1); }
// Graphics sets: set k (byte offset 3k) starts at bank $9A + k, $8000 + $400 k.
constexpr int kGraphicsSets = 4;
inline uint32_t graphics_start(int k) { return (uint32_t)(0x9A + k) << 16 | (uint16_t)(0x8000 + 0x400 * k); }
// Home ground of each base layout (team number x 2) and the clash byte of
// each team number: teams 2n and 2n + 1 share their colours.
inline uint8_t home_team(int layout) { return (uint8_t)(2 * (3 + layout)); }
inline uint8_t clash_byte(int team) { return (uint8_t)(0x40 + team / 2); }
constexpr int kTeams = 0x48;
constexpr uint16_t kFigureRecord = 0xD69A, kFigureTimes = 0xD6AF;

inline void put(const PutFn &put) {
  for (int i = 0; i < kCompanionFrames; i++) {
    std::vector<uint8_t> f = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    append16(f, companion_metasprite(i));
    append16(f, (uint16_t)(0xA500 | companion_tile(i)));
    put(0x820000 | companion_frame(i), f);
  }
  std::vector<uint8_t> sets;
  for (int k = 0; k < kGraphicsSets; k++) {
    const uint32_t s = graphics_start(k);
    append(sets, {(uint8_t)s, (uint8_t)(s >> 8), (uint8_t)(s >> 16)});
  }
  put(0x81ED6D, sets);
  std::vector<uint8_t> homes;
  for (int l = 0; l < 8; l++) homes.push_back(home_team(l));
  homes.push_back(0);
  put(0x81ED05, homes);
  std::vector<uint8_t> clash;
  for (int t = 0; t < kTeams; t++) clash.push_back(clash_byte(t));
  clash.push_back(0);
  put(0x82842E, clash);
  anim_cart::put(put);
  anim_cart::put_record(put, kFigureRecord);
  put(0x820000 | kFigureTimes, {3, 2, 5, 0});
  put(0x828C16, {0x80});  // the scene's resource: a list that ends at once
}

// One extra-object record and the page it follows.
struct Extra {
  uint16_t link = 0;                           // 0: not refreshed
  uint16_t frame = 0, graphics = 0, slot = 0;  // the record's frame, set offset, VRAM slot
  uint16_t followed_frame = 0, followed_off = 0;
};

// The six records (fields named, others as the seed left them) and their
// followed pages' words; the queue at $3200.
inline void put_extras(uint8_t *w, const Extra (&e)[6]) {
  for (int r = 0; r < 6; r++) {
    uint8_t *rec = w + kRecords[r];
    put16(rec, 0x14, e[r].frame);
    put16(rec, 0x16, e[r].graphics);
    put16(rec, 0x1A, e[r].slot);
    put16(rec, 0x1C, e[r].link);
    if (!e[r].link) continue;
    uint8_t *p = w + e[r].link;
    put16(p, 0x04, (uint16_t)(0x3000 + r));
    put16(p, 0x08, (uint16_t)(0x0100 + 0x11 * r));
    put16(p, 0x0C, (uint16_t)(0x00F0 + 0x13 * r));
    put16(p, 0x10, (uint16_t)(r == 2 ? 0 : 0xFFF8 + r));
    put16(p, 0x14, e[r].followed_frame);
    put16(p, 0x1E, e[r].followed_off);
  }
  put16(w, 0x0048, kQueue);
}

// A page animated by the sprite animation routine (as its tests lay one
// out): kind 2, facing, tile base and team, with the budget words.
inline void put_animated(uint8_t *w, uint16_t page, uint16_t facing, uint8_t team) {
  uint8_t *g = w + page;
  put16(g, 0x02, 0x0010);
  put16(g, 0x04, 0x3200);
  put16(g, 0x1E, 0);
  put16(g, 0x2E, facing);
  put16(g, 0x30, 2);
  g[0x56] = 1;
  g[0x57] = team;
  put16(g, 0x5A, 0x0033);
}

// The resource loader's contexts free.
inline void loader_free(uint8_t *w) {
  put16(w, 0x0100, 0);
  put16(w, 0x1F00, 0);
  put16(w, 0x0130, 0);
}

}  // namespace replay_cart
