// The cartridge of the behaviour tests (data bank $81): the box table
// DB:$CABF, the lead table from DB:$CB2E + 1, the counter and step limits
// DB:$CD68-$CD87, a box record at DB:$CFCB for the object test, and the
// work RAM their cases set up: the player at D = $0500 (team 1, record
// $0D00), another object at $1000 (team 2, record $0E00).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"

namespace keeper_cart {

constexpr uint16_t kPage = 0x0500;
constexpr uint16_t kOther = 0x1000;
constexpr uint16_t kTeam1 = 0x0D00;
constexpr uint16_t kTeam2 = 0x0E00;
constexpr uint16_t kObjectBox = 0xCFCB;

// Box records: offset and span per axis. Record 0 (selector 0) accepts
// targets from p + $10 - $20 to p + $0F on x and p + 8 - $10 to p + 7 on y;
// record 1 (selector 8) is the one-step box; record 2 (selector $10) has a
// span of 0; record 3 (selector $18) an offset of 0.
struct Box {
  uint16_t xo, xs, yo, ys;
};
constexpr Box kBoxes[4] = {
    {0x0010, 0x0020, 0x0008, 0x0010},
    {0x0001, 0x0002, 0x0001, 0x0002},
    {0x0010, 0x0000, 0x0010, 0x0000},
    {0x0000, 0x0040, 0x0000, 0x0040},
};
constexpr Box kObjectRecord = {0x0018, 0x0030, 0x0010, 0x0020};

// Lead entry i (the byte at $CB2F + i): bit 7 holds on the entries whose
// index is a multiple of 3, the lead is (5i) AND $7F; entry 0 leads 0 frames.
inline uint8_t lead_entry(int i) { return (uint8_t)(((i * 5) & 0x7F) | (i % 3 == 0 ? 0x80 : 0x00)); }
// Step limits by band 0-11 (tables A and B), counter limits by level 0-3.
inline uint8_t step_a(int band) { return (uint8_t)(0x10 + 3 * band); }
inline uint8_t step_b(int band) { return (uint8_t)(0x08 + 5 * band); }
constexpr uint16_t kCounterLimits[4] = {0x0010, 0x0020, 0x0030, 0x00FF};

inline std::vector<uint8_t> box_bytes(const Box &b) {
  return {(uint8_t)b.xo, (uint8_t)(b.xo >> 8), (uint8_t)b.xs, (uint8_t)(b.xs >> 8),
          (uint8_t)b.yo, (uint8_t)(b.yo >> 8), (uint8_t)b.ys, (uint8_t)(b.ys >> 8)};
}

// The decision routine's tables: the situation flags by value (bit 3 holds
// phase 5, bit 2 marks ball states 1, 2 and 4, bit 7 states 2 and $10), the
// contact boxes DB:$CFA7 (16 either side of the keeper) and DB:$CFB3 (24),
// the restart radii and direction corrections, the rise speeds and leads,
// the level masks, the reach counts, the facing directions and the reach
// records of the action starts, and the leap's count at $82:EB10.
constexpr uint8_t kSituationBytes[0x20] = {0x00, 0x04, 0x84, 0x00, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint16_t kContactBox = 0xCFA7;
constexpr uint16_t kContactBoxNear = 0xCFB3;

inline std::vector<uint8_t> words(std::initializer_list<uint16_t> v) {
  std::vector<uint8_t> b;
  for (uint16_t x : v) {
    b.push_back((uint8_t)x);
    b.push_back((uint8_t)(x >> 8));
  }
  return b;
}

inline void put_decision_tables(const Put &put) {
  put(0x81DB1E, std::vector<uint8_t>(kSituationBytes, kSituationBytes + 0x20));
  put(0x810000u | kContactBox, words({0x0010, 0x0020, 0x0010, 0x0020}));
  put(0x810000u | kContactBoxNear, words({0x0018, 0x0030, 0x0018, 0x0030}));
  std::vector<uint8_t> radii(16), fixes(32), rise, leads, masks(8), counts(32), facings(8), reach(9);
  for (int i = 0; i < 16; i++) radii[i] = (uint8_t)(0x10 + 4 * i);
  for (int i = 0; i < 32; i++) fixes[i] = (uint8_t)(i % 4 == 1 ? 0x3E : 0x00);
  for (int i = 0; i < 16; i++) {
    const uint16_t speed = (uint16_t)(0x0280 + 0x20 * i), lead = (uint16_t)((0x04 + i) | (0x08 + i) << 8);
    rise.push_back((uint8_t)speed);
    rise.push_back((uint8_t)(speed >> 8));
    leads.push_back((uint8_t)lead);
    leads.push_back((uint8_t)(lead >> 8));
  }
  for (int i = 0; i < 8; i++) masks[i] = (uint8_t)(i == 1 ? 0x00 : 0x40);
  for (int i = 0; i < 32; i++) counts[i] = (uint8_t)(3 + i / 4);
  for (int i = 0; i < 8; i++) facings[i] = (uint8_t)(8 * i);
  for (int i = 0; i < 9; i++) reach[i] = (uint8_t)(i * 3 - 8);
  put(0x81CD88, radii);
  put(0x81CD98, fixes);
  put(0x81C5E1, rise);
  put(0x81D0D1, leads);
  put(0x81D067, masks);
  put(0x81D08F, counts);
  put(0x819632, facings);
  put(0x81CF11, reach);
  put(0x81CF1A, reach);
  put(0x82EB10, {0x0C});
}

// The animation data the native animation starts read: the frame records
// and tables, and a record at each address the action starts pass.
inline void put_animation(const Put &put) {
  anim_cart::put(put);
  for (uint16_t r : {0xDA66, 0xE8C4, 0xE75B, 0xEA28, 0xEAFD, 0xE6AB, 0xE924, 0xE9A6, 0xE240, 0xD7DD, 0xE3B2, 0xE714, 0xDA07, 0xDB05, 0xEADD, 0xDF4D}) anim_cart::put_record(put, r);
}

inline void put_tables(const Put &put) {
  put_decision_tables(put);
  put_animation(put);
  std::vector<uint8_t> boxes;
  for (const Box &b : kBoxes) {
    const std::vector<uint8_t> r = box_bytes(b);
    boxes.insert(boxes.end(), r.begin(), r.end());
  }
  put(0x81CABF, boxes);
  std::vector<uint8_t> lead(1 + 128);
  lead[0] = 0x5A;  // the low byte of entry 0's word, never used
  for (int i = 0; i < 128; i++) lead[1 + i] = lead_entry(i);
  put(0x81CB2E, lead);
  std::vector<uint8_t> limits;
  for (uint16_t v : kCounterLimits) {
    limits.push_back((uint8_t)v);
    limits.push_back((uint8_t)(v >> 8));
  }
  for (int b = 0; b < 12; b++) limits.push_back(step_a(b));
  for (int b = 0; b < 12; b++) limits.push_back(step_b(b));
  put(0x81CD68, limits);
  put(0x810000u | kObjectBox, box_bytes(kObjectRecord));
}

// The player at D: view position, target, box selection, position, side.
inline void player(uint8_t *w, uint16_t vx, uint16_t vy, uint16_t tx, uint16_t ty, uint16_t select = 0) {
  put16(w, kPage + 0x2A, vx);
  put16(w, kPage + 0x2C, vy);
  put16(w, kPage + 0x50, tx);
  put16(w, kPage + 0x52, ty);
  put16(w, kPage + 0x54, select);
  put16(w, kPage + 0x9A, kTeam1);
  put16(w, kOther + 0x9A, kTeam2);
}

// The keeper of team 1 at D = $0500, its goal at view x 0, on its line at
// view ($0010, $0200) (pitch = view with the view origin at 0); the ball at
// view ($0080, $0200) coming at 2 pixels a frame along the pitch, in state
// 3; nobody restarting; the carrier of team 2. An action exit returns to
// the caller's caller: the word under the call's return address sends it
// to the stop after the call.
struct Keeper {
  uint16_t view_x = 0x0010, view_y = 0x0200;
  uint16_t ball_vx = 0x0080, ball_vy = 0x0200, ball_h = 0x0000;
  uint32_t vel_x = 0xFFFE0000, vel_y = 0x00000000;
  uint16_t state = 3, counter = 0x0030, arrival = 0x0030, heading = 0x0020;
  uint16_t mode = 0, mate = 0x0100, probe = 0, phase = 0, upload = 0, level = 1;
  uint16_t carrier = kOther, restart = 0, pending = 0, candidate = 0x0900, flags = 0;
  uint16_t restarter_vx = 0x0100, ref_vx = 0x0200, team_dir = 0x003C;
};

inline void keeper_world(uint8_t *w, const Keeper &k) {
  put16(w, 0x0098, 0x0000);
  put16(w, 0x009A, 0x0000);
  put16(w, 0x12A2, 0x0800);
  put16(w, 0x12A4, 0x0400);
  put16(w, 0x12D8, 0x0200);
  put16(w, 0x12B4, 0x0700);
  put16(w, 0x12F2, 0x0400);
  put16(w, kPage + 0x08, (uint16_t)(k.view_x + k.view_y));
  put16(w, kPage + 0x0C, k.view_y);
  put16(w, kPage + 0x10, 0x0000);
  put16(w, kPage + 0x1E, k.upload);
  put16(w, kPage + 0x2A, k.view_x);
  put16(w, kPage + 0x2C, k.view_y);
  put16(w, kPage + 0x2E, 0x0002);
  put16(w, kPage + 0x30, 0x0001);
  put16(w, kPage + 0x50, 0x0123);
  put16(w, kPage + 0x52, 0x0234);
  put16(w, kPage + 0x54, 0x0000);
  put16(w, kPage + 0x5A, 0x0010);
  put16(w, kPage + 0x68, 0x0000);
  put16(w, kPage + 0x6C, k.mode);
  put16(w, kPage + 0x6E, k.flags);
  put16(w, kPage + 0x7C, k.mate);
  put16(w, kPage + 0x7E, 0x0010);
  put16(w, kPage + 0x86, 0x0000);
  put16(w, kPage + 0x88, kTeam2);
  put16(w, kPage + 0x8C, k.ball_vx);
  put16(w, kPage + 0x8E, k.ball_vy);
  put16(w, kPage + 0x9A, kTeam1);
  put16(w, 0x0600 + 0x2A, k.ref_vx);
  put16(w, 0x0600 + 0x9A, kTeam1);
  put16(w, kOther + 0x2A, k.restarter_vx);
  put16(w, kOther + 0x9A, kTeam2);
  put16(w, kTeam1 + 0xC6, 0x0600);
  put16(w, kTeam1 + 0xD6, k.team_dir);
  put16(w, kTeam1 + 0xE2, k.level);
  put16(w, kTeam1 + 0xF8, 0x0300);
  put16(w, 0x00A4, k.pending);
  put16(w, 0x00A6, k.restart);
  put16(w, 0x00C0, 0x0000);
  put16(w, 0x00C8, k.carrier);
  put16(w, 0x00D8, k.candidate);
  put16(w, 0x0078, 0x1234);
  put16(w, 0x0408, (uint16_t)(k.ball_vx + k.ball_vy));
  put16(w, 0x040C, k.ball_vy);
  put16(w, 0x0410, k.ball_h);
  put16(w, 0x0422, (uint16_t)k.vel_x);
  put16(w, 0x0424, (uint16_t)(k.vel_x >> 16));
  put16(w, 0x0426, (uint16_t)k.vel_y);
  put16(w, 0x0428, (uint16_t)(k.vel_y >> 16));
  put16(w, 0x042A, k.ball_vx);
  put16(w, 0x042C, k.ball_vy);
  put16(w, 0x0430, k.state);
  put16(w, 0x0435, 0x0000);
  put16(w, 0x0452, k.heading);
  put16(w, 0x0459, 0x0000);
  put16(w, 0x046C, k.counter);
  put16(w, 0x047C, k.arrival);
  put16(w, 0x11FA, 0x0000);
  put16(w, 0x12F4, k.phase);
  put16(w, 0x1B90, 0x0000);
  put16(w, 0x1BAC, k.probe);
  put16(w, 0x1F00, 0x0000);
  put16(w, 0x1F02, 0x0000);
  put16(w, 0x1F04, 0x0000);
  put16(w, 0x1F06, 0x0000);
  put16(w, 0x01B0, 0xFE02);  // the caller's caller: back to the stop after the call
}

// The words the hook tests besides the page.
inline void hook_world(uint8_t *w) {
  put16(w, 0x0032, 0x0006);
  put16(w, 0x0070, 0x0008);
  put16(w, 0x00BC, 0x0000);
  w[kPage + 0x61] = 0x20;
  w[kPage + 0x6F] = 0x00;
  w[kPage + 0x9F] = 0x00;
  for (uint16_t r : {0x1ACC, 0x1AFC, 0x1B2C, 0x1B5C, 0x1B8C}) put16(w, r, 0);
}

}  // namespace keeper_cart
