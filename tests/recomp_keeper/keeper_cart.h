// The cartridge of the behaviour tests (data bank $81): the box table
// DB:$CABF, the lead table from DB:$CB2E + 1, the counter and step limits
// DB:$CD68-$CD87, a box record at DB:$CFCB for the object test, and the
// work RAM their cases set up: the player at D = $0500 (team 1, record
// $0D00), another object at $1000 (team 2, record $0E00).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace keeper_cart {

using Put = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;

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

inline void put_tables(const Put &put) {
  put_decision_tables(put);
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

}  // namespace keeper_cart
