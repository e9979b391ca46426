// The cartridge data of the colour cycle: the phase table at $81:9B8F (two
// record addresses a phase, for the two colour sets) and the colour records
// in bank $89. The last phase's second record lies at $89:FFFC, so its
// colours run on past the end of the bank. Also the pitch boundary tables.
#pragma once
#include <cstdint>
#include <functional>

namespace cycle_cart {

constexpr uint32_t kPhaseTable = 0x819B8F;
constexpr uint16_t kRecordBase = 0x8000;  // record k at $89:8000 + 8k
constexpr uint16_t kEdgeRecord = 0xFFFC;  // phase 5, second set

// Record address of phase p (0-5), colour set s (0 or 1).
inline uint16_t record(int p, int s) { return p == 5 && s == 1 ? kEdgeRecord : (uint16_t)(kRecordBase + 8 * (2 * p + s)); }
// The colour a record holds for colour 253 + c (c = 0-2).
inline uint16_t colour(int p, int s, int c) { return (uint16_t)(0x0421 * (2 * p + s + 1) + 0x1000 * c) & 0x7FFF; }

// Puts the table and the records one byte at a time.
inline void put(const std::function<void(uint32_t, uint8_t)> &put8) {
  for (int p = 0; p < 6; p++) {
    for (int s = 0; s < 2; s++) {
      const uint16_t r = record(p, s);
      put8(kPhaseTable + 4 * p + 2 * s, (uint8_t)r);
      put8(kPhaseTable + 4 * p + 2 * s + 1, (uint8_t)(r >> 8));
      if (r == kEdgeRecord) continue;  // its colours: $89:FFFE, then low work RAM through bank $8A
      put8(0x890000u | r, 0xEE);       // the word at +0 is never read
      put8(0x890000u | (uint16_t)(r + 1), 0xEE);
      for (int c = 0; c < 3; c++) {
        put8(0x890000u | (uint16_t)(r + 2 + 2 * c), (uint8_t)colour(p, s, c));
        put8(0x890000u | (uint16_t)(r + 3 + 2 * c), (uint8_t)(colour(p, s, c) >> 8));
      }
    }
  }
  put8(0x89FFFE, 0x34);  // colour 253 of the edge record
  put8(0x89FFFF, 0x12);
}

// The four boundary tables at $81:A833-$81:A872, eight words each (one per
// base layout), in rising order across the pitch for every layout.
constexpr uint32_t kBoundaryTables = 0x81A833;
inline uint16_t boundary(int table, int layout) { return (uint16_t)(0x00E0 + 0x20 * table + 3 * layout + 0x0100 * (layout & 1)); }

inline void put_bounds(const std::function<void(uint32_t, uint8_t)> &put8) {
  for (int t = 0; t < 4; t++) {
    for (int l = 0; l < 8; l++) {
      const uint32_t at = kBoundaryTables + 16 * t + 2 * l;
      put8(at, (uint8_t)boundary(t, l));
      put8(at + 1, (uint8_t)(boundary(t, l) >> 8));
    }
  }
}

// The per-state deceleration words at $81:A7F3: odd states decelerate.
constexpr uint32_t kDeceleratingStates = 0x81A7F3;
inline bool decelerates(int state) { return (state & 1) != 0; }

inline void put_move_table(const std::function<void(uint32_t, uint8_t)> &put8) {
  for (int k = 0; k < 32; k++) {
    put8(kDeceleratingStates + 2 * k, decelerates(k) ? (uint8_t)(0x10 + k) : 0);
    put8(kDeceleratingStates + 2 * k + 1, 0);
  }
}

}  // namespace cycle_cart
