// The cartridge tables of the pitch, facing and velocity tests, in bank $81
// where the match reads them through its data bank: the pad directions
// $9613, the turn signs $9629 (eight overlapping words), the directions of
// the facings $9632, the sprite words $967A (three rows of eight), the facing
// steps $96AA and the direction records $9742 (x and y magnitudes of the 32
// directions of a half turn).
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace kin_motion_cart {

constexpr uint32_t kPadDirections = 0x819613;
constexpr uint32_t kTurnSigns = 0x819629;
constexpr uint32_t kFacingDirections = 0x819632;
constexpr uint32_t kSpriteWords = 0x81967A;
constexpr uint32_t kFacingSteps = 0x8196AA;
constexpr uint32_t kDirectionRecords = 0x819742;

// Facing (or other byte) for each of the 16 button combinations (bit 3 Up,
// 2 Down, 1 Left, 0 Right); Up alone reads 0, Left with Right $00 too, and
// the combinations no pad direction means read bytes of their own.
inline const std::vector<uint8_t> &pad_directions() {
  static const std::vector<uint8_t> t = {0x99, 2, 6, 0x00, 4, 3, 5, 0x47, 0, 1, 7, 0x5B, 0x6C, 0x7D, 0x8E, 0x9F};
  return t;
}
// The nine bytes of the eight overlapping turn-sign words: the word at byte
// offset X is negative (turn down) for X = 4-7.
inline const std::vector<uint8_t> &turn_signs() {
  static const std::vector<uint8_t> t = {0x12, 0x00, 0x01, 0x02, 0x03, 0x80, 0x81, 0x82, 0x83};
  return t;
}
// The 64-step direction of each facing (eight steps apart), then bytes for
// the facing words 8-15 that read past them.
inline const std::vector<uint8_t> &facing_directions() {
  static const std::vector<uint8_t> t = {0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38,
                                         0x3C, 0x05, 0x13, 0x2B, 0x41, 0x7F, 0x80, 0xFF};
  return t;
}
// Sprite word of facing f in row r (0-2); bit 6 set for the odd facings.
inline uint16_t sprite_word(int r, int f) {
  return (uint16_t)(((r * 0x0E00 + f * 0x0203) & 0x0F3F) | ((f & 1) ? 0x0040 : 0) | (r == 2 ? 0x8000 : 0));
}
// The facing steps: each facing to the next, 7 to 0; then bytes past them.
inline const std::vector<uint8_t> &facing_steps() {
  static const std::vector<uint8_t> t = {1, 2, 3, 4, 5, 6, 7, 0, 0x0B, 0x2C, 0x80, 0xFF, 3, 3, 3, 3};
  return t;
}
// The magnitudes of direction k (0-31, 5.625 degrees apart from 0 to 180):
// x = |cos|, y = sin, 256 for one unit.
inline uint16_t x_magnitude(int k) { return (uint16_t)std::lround(std::fabs(std::cos(k * M_PI / 32)) * 256); }
inline uint16_t y_magnitude(int k) { return (uint16_t)std::lround(std::sin(k * M_PI / 32) * 256); }

inline void put_all(const Put &put) {
  put(kPadDirections, pad_directions());
  put(kTurnSigns, turn_signs());
  put(kFacingDirections, facing_directions());
  std::vector<uint8_t> words;
  for (int r = 0; r < 3; r++)
    for (int f = 0; f < 8; f++) {
      words.push_back((uint8_t)sprite_word(r, f));
      words.push_back((uint8_t)(sprite_word(r, f) >> 8));
    }
  put(kSpriteWords, words);
  put(kFacingSteps, facing_steps());
  std::vector<uint8_t> records;
  for (int k = 0; k < 32; k++)
    for (uint16_t v : {x_magnitude(k), y_magnitude(k)}) {
      records.push_back((uint8_t)v);
      records.push_back((uint8_t)(v >> 8));
    }
  put(kDirectionRecords, records);
}

}  // namespace kin_motion_cart
