// The cartridge data of the team-1 colour-table copies: the four per-team
// source tables of bank $A4 (36 records each), a colour table in bank $89
// for every entry, and the colour copy's destinations for the ten
// selectors the copies pass.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace colours_cart {

constexpr int kTeams = 36;
constexpr uint32_t kSourcesA = 0xA4F8EF, kSourcesB = 0xA4FA0F, kSourcesC = 0xA4FA9F, kSourcesD = 0xA4FB2F;
constexpr uint32_t kDestTable = 0x819176;  // the colour copy's destinations, by selector
// The selectors in the order the eight-table copy passes them, then the
// two-table copy's.
constexpr uint16_t kSelectors[10] = {0x74, 0x76, 0x78, 0x7A, 0x6C, 0x6E, 0x70, 0x72, 0x18, 0x1A};

// Where selector s's table goes in bank $7E.
inline uint16_t destination(uint16_t s) { return (uint16_t)(0xF000 + 8 * s); }
// Team record i's table for entry k (0-9 in the order of kSelectors) in
// bank $89, its count word (n: n + 1 bytes follow) and its bytes.
inline uint16_t table(int i, int k) { return (uint16_t)(0xF000 + 0x6E * i + 0x0B * k); }
inline uint16_t count(int i, int k) { return (uint16_t)(2 + (i + 3 * k) % 7); }
inline uint8_t colour(int i, int k, int b) { return (uint8_t)(0x11 * k + 5 * i + 3 * b + 1); }

// The source entry of record i for selector position k.
inline uint32_t source_entry(int i, int k) {
  if (k < 2) return kSourcesB + 4 * i + 2 * k;
  if (k < 4) return kSourcesC + 4 * i + 2 * (k - 2);
  if (k < 8) return kSourcesA + 8 * i + 2 * (k - 4);
  return kSourcesD + 4 * i + 2 * (k - 8);
}

inline void put(const Put &put) {
  for (uint16_t s : kSelectors) {
    const uint16_t d = destination(s);
    put(kDestTable + s, {(uint8_t)d, (uint8_t)(d >> 8)});
  }
  for (int i = 0; i < kTeams; i++)
    for (int k = 0; k < 10; k++) {
      const uint16_t t = table(i, k);
      put(source_entry(i, k), {(uint8_t)t, (uint8_t)(t >> 8)});
      std::vector<uint8_t> b = {(uint8_t)count(i, k), 0x00};
      for (int n = 0; n <= count(i, k); n++) b.push_back(colour(i, k, n));
      put(0x890000u | t, b);
    }
}

}  // namespace colours_cart
