// The cartridge data of the bracket advance and the register fill: the two
// families' pointer tables at $8B:F57F and $8B:F597 for two competitions
// (table offsets 0 and 2), each pointing at a per-round table of five list
// addresses in bank $7E, and the fill table at $16:848D.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace bracket_cart {

constexpr uint32_t kFirstPointers = 0x8BF57F, kSecondPointers = 0x8BF597;
constexpr int kRounds = 5;
// Per-round tables in bank $8B by family f (0, 1) and table offset t (0, 2).
inline uint16_t round_table(int f, int t) { return (uint16_t)(0xF800 + 0x20 * f + 0x10 * (t / 2)); }
// The slot list of round r in bank $7E: 16 bytes each.
inline uint16_t list(int f, int t, int r) { return (uint16_t)(0xE000 + 0x100 * f + 0x80 * (t / 2) + 0x10 * r); }

constexpr uint32_t kFillTable = 0x16848D;
inline uint8_t fill_byte(int x) { return (uint8_t)(0x10 + 0x11 * x); }

// The round tables and the lookups' bytes (bank $8B, bytes by 2r or X),
// and the interpreted rests the lookups reach as small stand-ins.
constexpr uint32_t kOffsetTable = 0x8BF5E2, kRoundCount = 0x8BF5EA, kRoundBase = 0x8BF777;
constexpr uint8_t kCount[5] = {1, 2, 2, 4, 8};
constexpr uint8_t kBase[5] = {0x10, 0x20, 0x38, 0x3C, 0x3E};

inline void put_lookups(const Put &put) {
  std::vector<uint8_t> offsets;
  for (int x = 0; x < 8; x++) offsets.push_back((uint8_t)(0x30 + 3 * x));
  put(kOffsetTable, offsets);
  for (int r = 0; r < kRounds; r++) {
    put(kRoundCount + 2 * r, {kCount[r]});
    put(kRoundBase + 2 * r, {kBase[r]});
  }
  put(0x8BF59B, {0x10});                    // a table byte past the two competitions' words
  put(0x85E571, {0x60});                    // the slot test's rest: RTS
  put(0x85E52E, {0x7A, 0x60});              // the slot byte's rest: PLY; RTS
  put(0x85E5A8, {0x68, 0x68, 0x68, 0x6B});  // the tie routine's rest: PLA three times; RTL
  put(0x85DFB8, {0x6B});                    // the variant byte's rest: RTL
  put(0x8BF7D4, {0x60});  // $85:C231's first table: the offset is the work byte $0060
  // The restart checks' bytes of bank $FA.
  put(0xFAEA22, {0x20});
  put(0xFAE522, {0x08});
  put(0xFAF122, {0x10});
  // The object check's rest: the carry from bit 0 of $1FF2; the service
  // of bank $85's rest: A's high byte $1F.
  put(0x98FC1C, {0xAD, 0xF2, 0x1F, 0x4A, 0x6B});  // LDA $1FF2; LSR A; RTL
  put(0x85FC3D, {0xA9, 0x1F, 0xEB, 0x6B});        // LDA #$1F; XBA; RTL
}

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
  put_lookups(put);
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
