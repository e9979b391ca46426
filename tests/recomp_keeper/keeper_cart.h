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

inline void put_tables(const Put &put) {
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
