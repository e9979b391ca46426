// The cartridge and work RAM of the player steps' tests: the tables of
// bank $81 and $82 that the steps read (the animated tile's source table
// and its tile images in bank $A4, the chase table by relative angle, the
// facing by turn reference, the shim's byte table), on top of the tables
// of the callees that run natively beside them (the aiming routines, the
// ball at the feet, the action records and the animation records, from
// their packages' cartridges), and a player page at $0600 in a match.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_aim_path/aim_path_cart.h"
#include "tests/recomp_aim_select/aim_select_cart.h"
#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/recomp_kin_ball/kin_ball_cart.h"
#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"

namespace players_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr uint16_t kPage = anim_cart::kPage;  // the player ($0600)
constexpr uint16_t kSecondary = 0x05A0;       // the secondary object
constexpr uint32_t kTileSources = 0x81D51B;
constexpr int kTileSets = 6;
constexpr uint32_t kChase = 0x819702;         // 64 words by relative angle
constexpr uint32_t kFacings = 0x81963A;       // 64 words by turn reference
constexpr uint32_t kShimBytes = 0x828326;

// Tile set k's four images in bank $A4.
inline uint16_t tile_source(int k) { return (uint16_t)(0xC000 + 0x80 * k); }
// The chase table: values 0-9 in the low 6 bits, other bits above.
inline uint16_t chase(int angle) { return (uint16_t)(((angle * 7) % 10) | (angle & 1 ? 0x4C00 : 0x0080)); }
// The facing words: the facing in bits 0-3, other bits set above.
inline uint16_t facing(int ref) { return (uint16_t)(0xA5F0 | ((ref * 5 + 3) & 0x0F)); }

inline void put(const PutFn &put, const CoveredFn &covered) {
  aim_cart::put_tables(put);
  aim_cart::put_stand_ins(put, covered);
  aim_path_cart::put_tables(put);
  aim_select_cart::put_tables(put);
  kin_ball_cart::put_tables(put);
  driver_cart::put_tables(put);
  anim_cart::put(put);
  anim_cart::put_record(put, 0xD01F);
  anim_cart::put_record(put, 0xD320);
  // This package's tables last: the neighbours' carts run across them.
  std::vector<uint8_t> sources, images, chase_words, facing_words, shim;
  for (int k = 0; k < kTileSets; k++) append16(sources, tile_source(k));
  put(kTileSources, sources);
  for (int i = 0; i < 0x80 * kTileSets; i++) images.push_back((uint8_t)(i * 3 + 1));
  put(0xA40000u | tile_source(0), images);
  for (int a = 0; a < 64; a++) append16(chase_words, chase(a));
  put(kChase, chase_words);
  for (int r = 0; r < 64; r++) append16(facing_words, facing(r));
  put(kFacings, facing_words);
  for (int i = 0; i < 256; i++) shim.push_back((uint8_t)(0x11 * i + 7));
  put(kShimBytes, shim);
}

// The player at $0600 in a match: the animation page of the sprite
// animation's tests (kind 2, a timer that does not run out), a position
// near the ball, the countdown and the turn fields.
struct Player {
  uint16_t x = 0x0400, y = 0x0300, pitch_x = 0x0380, flags = 0, line_offset = 4;
  uint16_t countdown = 2, turn_ref = 0x0011, sector = 0x0000, target_src = 0x0041, kind_b = 6;
  uint16_t facing = 3;
  uint16_t ball_x = 0x0420, ball_y = 0x0340, ball_height = 0, ball_speed = 0, ball_heading = 0x0012;
  uint16_t restart = 0, pending = 0, half_width = 0x0400, ball_pitch_y = 0x0400;
  uint16_t timer = 3;  // the animation's frame timer
};

inline void put_player(uint8_t *w, const Player &p) {
  anim_cart::Page page;
  page.timer = p.timer;
  page.facing = p.facing;
  anim_cart::put_page(w, page);
  uint8_t *g = w + kPage;
  put16(g, 0x08, p.x);
  put16(g, 0x0C, p.y);
  put16(g, 0x2A, p.pitch_x);
  put16(g, 0x6E, p.flags);
  put16(g, 0x70, p.countdown);
  put16(g, 0x72, p.kind_b);
  put16(g, 0x7E, p.turn_ref);
  put16(g, 0x84, p.target_src);
  put16(g, 0x86, p.sector);
  put16(g, 0x88, p.line_offset);
  put16(w, 0x0408, p.ball_x);
  put16(w, 0x040C, p.ball_y);
  put16(w, 0x0410, p.ball_height);
  put16(w, 0x0436, p.ball_speed);
  put16(w, 0x0452, p.ball_heading);
  put16(w, 0x042C, p.ball_pitch_y);
  put16(w, 0x12D8, p.half_width);
  put16(w, 0x00A6, p.restart);
  put16(w, 0x00A4, p.pending);
}

}  // namespace players_cart
