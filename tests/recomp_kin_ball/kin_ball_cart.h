// The bank-$81 tables the ball-placement, facing and animation-step
// routines read, shared by the interpreter-match and the edge tests.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace kin_ball_cart {

constexpr uint32_t kFeetOffsets = 0x8197C2;  // 8 records x, y; a second table at +32
constexpr uint32_t kFacingTable = 0x81963A;  // 64 bytes, then the sprite words at $967A
constexpr uint32_t kStepTableA = 0x8199F2;   // 10 words
constexpr uint32_t kStepTableB = 0x819A06;   // 8 words, then the table at $9A16

inline uint8_t facing_byte(int direction) { return (uint8_t)(0xA0 + 0x13 * direction); }
inline uint16_t feet_offset(int record, int half) {
  return (uint16_t)(half ? 0x0010 * record - 0x0038 : 0xFFF8 + 0x0105 * record);
}
inline uint16_t step_word(int n) { return (uint16_t)(0x0200 + 0x0102 * n); }

inline void put_tables(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  std::vector<uint8_t> feet;
  for (int r = 0; r < 16; r++)
    for (int h = 0; h < 2; h++) {
      uint16_t v = feet_offset(r, h);
      feet.push_back((uint8_t)v);
      feet.push_back((uint8_t)(v >> 8));
    }
  put(kFeetOffsets, feet);
  std::vector<uint8_t> facing;
  for (int d = 0; d < 80; d++) facing.push_back(facing_byte(d));
  put(kFacingTable, facing);
  std::vector<uint8_t> steps;
  for (int n = 0; n < 20; n++) {
    uint16_t v = step_word(n);
    steps.push_back((uint8_t)v);
    steps.push_back((uint8_t)(v >> 8));
  }
  put(kStepTableA, steps);
}

}  // namespace kin_ball_cart
