// The cartridge tables of the squad-record and line-up set-up as the tests
// lay them out: the squad table of bank $8A (eight teams of twenty
// seven-byte player records with attribute nibbles 0-9, a goalkeeper first
// and the other position codes after him), the condition pattern words at
// $81:AE8F (five 3-bit conditions each; the last with bit 15 set, as a
// pattern no clean rotation keeps) and the upload limits at $81:AF19.
#pragma once
#include <cstdint>
#include <vector>

namespace squads_cart {

constexpr uint32_t kSquadTable = 0x8A8000;
constexpr uint32_t kPatternTable = 0x81AE8F;
constexpr uint32_t kLimitTable = 0x81AF19;
constexpr int kTeams = 8;

// Player k of team n: nibbles 0-9 from a small recurrence, position code 1
// for the goalkeeper (k = 0), 2-4 for the others, a skin and hair byte.
inline std::vector<uint8_t> player(int n, int k) {
  auto nib = [&](int i) { return (uint8_t)((n * 7 + k * 3 + i * 5) % 10); };
  const uint8_t position = k == 0 ? 1 : (uint8_t)(2 + (k % 3));
  return {(uint8_t)(nib(0) << 4 | nib(1)), (uint8_t)(nib(2) << 4 | nib(3)), (uint8_t)(nib(4) << 4 | nib(5)),
          (uint8_t)(nib(6) << 4 | nib(7)), (uint8_t)(position << 4 | nib(8)), (uint8_t)(0x40 + n + k),
          (uint8_t)((k % 4) << 4 | (n + k) % 6)};
}

inline std::vector<uint8_t> squad_table() {
  std::vector<uint8_t> t;
  for (int n = 0; n < kTeams; n++)
    for (int k = 0; k < 20; k++) {
      const std::vector<uint8_t> p = player(n, k);
      t.insert(t.end(), p.begin(), p.end());
    }
  return t;
}

// Five 3-bit fields (field 0 lowest); word 15 has bit 15 set.
inline uint16_t pattern_word(int i) {
  const uint8_t f[16][5] = {{0, 1, 2, 3, 4}, {5, 6, 7, 0, 1}, {2, 2, 3, 3, 4}, {7, 6, 5, 4, 3}, {1, 0, 1, 0, 1},
                            {3, 4, 5, 6, 7}, {0, 0, 2, 4, 6}, {6, 4, 2, 0, 0}, {1, 3, 5, 7, 1}, {4, 4, 4, 4, 4},
                            {2, 5, 1, 6, 3}, {7, 0, 7, 0, 7}, {3, 2, 1, 0, 7}, {5, 5, 2, 2, 6}, {0, 7, 1, 6, 2},
                            {6, 1, 4, 3, 5}};
  uint16_t w = 0;
  for (int j = 0; j < 5; j++) w = (uint16_t)(w | f[i][j] << (3 * j));
  return i == 15 ? (uint16_t)(w | 0x8000) : w;
}

inline std::vector<uint8_t> pattern_table() {
  std::vector<uint8_t> t;
  for (int i = 0; i < 16; i++) {
    t.push_back((uint8_t)pattern_word(i));
    t.push_back((uint8_t)(pattern_word(i) >> 8));
  }
  return t;
}

// Uploads per frame by set index (0-15).
inline std::vector<uint8_t> limit_table() {
  return {0x06, 0x04, 0x08, 0x03, 0x05, 0x02, 0x07, 0x04, 0x0A, 0x01, 0x06, 0x05, 0x03, 0x09, 0x02, 0x0C, 0xEE};
}

}  // namespace squads_cart
