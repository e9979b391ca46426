// The cartridge data of the bracket advance and the register fill: the two
// families' pointer tables at $8B:F57F and $8B:F597 for two competitions
// (table offsets 0 and 2), each pointing at a per-round table of five list
// addresses in bank $7E, and the fill table at $16:848D.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace bracket_cart {

using Put = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;

constexpr uint32_t kFirstPointers = 0x8BF57F, kSecondPointers = 0x8BF597;
constexpr int kRounds = 5;
// Per-round tables in bank $8B by family f (0, 1) and table offset t (0, 2).
inline uint16_t round_table(int f, int t) { return (uint16_t)(0xF800 + 0x20 * f + 0x10 * (t / 2)); }
// The slot list of round r in bank $7E: 16 bytes each.
inline uint16_t list(int f, int t, int r) { return (uint16_t)(0xE000 + 0x100 * f + 0x80 * (t / 2) + 0x10 * r); }

constexpr uint32_t kFillTable = 0x16848D;
inline uint8_t fill_byte(int x) { return (uint8_t)(0x10 + 0x11 * x); }

inline void put(const Put &put) {
  for (int f = 0; f < 2; f++) {
    for (int t = 0; t < 4; t += 2) {
      const uint16_t rt = round_table(f, t);
      put((f ? kSecondPointers : kFirstPointers) + t, {(uint8_t)rt, (uint8_t)(rt >> 8)});
      for (int r = 0; r < kRounds; r++) {
        const uint16_t l = list(f, t, r);
        put(0x8B0000u | (uint16_t)(rt + 2 * r), {(uint8_t)l, (uint8_t)(l >> 8)});
      }
    }
  }
  std::vector<uint8_t> fill;
  for (int x = 0; x < 16; x++) fill.push_back(fill_byte(x));
  put(kFillTable, fill);
}

// Slots 0-7 of every list hold entries that name their family,
// competition, round and slot (never $FF).
inline uint8_t entry(int f, int t, int r, int s) { return (uint8_t)(f << 7 | (t / 2) << 6 | r << 3 | s); }
inline void put_lists(uint8_t *w) {
  for (int f = 0; f < 2; f++)
    for (int t = 0; t < 4; t += 2)
      for (int r = 0; r < kRounds; r++)
        for (int s = 0; s < 8; s++) w[list(f, t, r) + s] = entry(f, t, r, s);
}

}  // namespace bracket_cart
