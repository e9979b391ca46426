// The match a replay recorder test starts from: the ball's page, the 22
// player pages with the words the recorder tests and copies, the camera,
// the team records' current-player words and the replay state block; and
// the cartridge table $81:AEDD that names, by the match set index $11E6,
// the team record ($1AA0 + $30 n, as the team panels read it) whose word
// +$2C goes into each record's packed word.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace recorder_world {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;

constexpr uint32_t kPackTable = 0x81AEDD;
constexpr int kPackEntries = 9;
constexpr uint32_t kBank7F = 0x10000;  // WRAM offset of bank $7F

// The team record the table names for set index k.
inline uint16_t pack_record(int k) { return (uint16_t)(0x1AA0 + 0x30 * k); }

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> t;
  for (int k = 0; k < kPackEntries; k++) {
    t.push_back((uint8_t)pack_record(k));
    t.push_back((uint8_t)(pack_record(k) >> 8));
  }
  put(kPackTable, t);
}

// Player page k (0-21) at $0500 + $100 k: recorded when bit k of `recorded`
// is set (+$1E = 0, +$30 positive); the others fail one test or the other.
inline void put_pages(uint8_t *w, uint32_t recorded, uint16_t salt = 0) {
  for (int k = 0; k < 22; k++) {
    const uint32_t p = 0x0500 + 0x100 * (uint32_t)k;
    const bool on = (recorded >> k) & 1;
    put16(w, p + 0x1E, on ? 0 : (k & 1 ? 0x0000 : 0x0001));
    put16(w, p + 0x30, on ? (uint16_t)(0x7FE0 + k) : (k & 1 ? 0x8000 : 0x0002));
    put16(w, p + 0x04, (uint16_t)(0x3300 + 0x11 * k + salt));
    put16(w, p + 0x14, (uint16_t)(0x0140 + 3 * k + salt));
    put16(w, p + 0x08, (uint16_t)(0x0200 + 0x17 * k + salt));
    put16(w, p + 0x0C, (uint16_t)(0x0100 + 0x0D * k + salt));
    put16(w, p + 0x10, (uint16_t)(0xFF80 + k + salt));
    put16(w, p + 0x5E, (uint16_t)(0x5E00 + k + salt));
  }
  put16(w, 0x0442, (uint16_t)(0x4242 + salt));
  put16(w, 0x0408, (uint16_t)(0x0300 + salt));
  put16(w, 0x040C, (uint16_t)(0x0180 + salt));
  put16(w, 0x0410, (uint16_t)(0xFFF4 + salt));
  put16(w, 0x041C, (uint16_t)(0x9C1C + salt));
  put16(w, 0x13C0, (uint16_t)(0x0280 + salt));
  put16(w, 0x13D0, (uint16_t)(0x0090 + salt));
  // The current players: team 1's page in $1ACC (its record's +$2C), the
  // other records' pages of team 2.
  for (int k = 0; k < kPackEntries; k++) put16(w, pack_record(k) + 0x2C, (uint16_t)(k ? 0x0F00 + 0x100 * k : 0x0700));
  put16(w, 0x11E6, 0x0003);
}

// The recorder's words: write pointer, next and oldest slots, both wrap
// flags, sample pages, block flag.
struct Ring {
  uint16_t write = 0x0400, next = 0, oldest = 0, index_wrapped = 0, buffer_wrapped = 0;
  uint16_t sample1 = 0x0500, sample2 = 0x1000, blocked = 0;
};
inline void put_ring(uint8_t *w, const Ring &r) {
  put16(w, 0x18A0, r.write);
  put16(w, 0x18A2, r.blocked);
  put16(w, 0x18A4, r.next);
  put16(w, 0x18A6, r.oldest);
  put16(w, 0x18A8, r.index_wrapped);
  put16(w, 0x18AC, r.buffer_wrapped);
  put16(w, 0x18BC, r.sample1);
  put16(w, 0x18BE, r.sample2);
}
// Index slot s (a byte offset) holds `start`.
inline void put_slot(uint8_t *w, uint16_t slot, uint16_t start) { put16(w, kBank7F + slot, start); }

}  // namespace recorder_world
