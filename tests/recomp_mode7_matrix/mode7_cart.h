// The cartridge data of the Mode 7 matrix: the state table $A4:B4FC of the
// line tables and the sine magnitudes of bank $8C, one 16-bit magnitude
// per angle step (512 to the turn) from $8C:CD00, whose high bytes at
// $8C:CD01 + 2n are the bytes the matrix routines read.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace mode7_cart {

constexpr uint32_t kStateTable = 0xA4B4FC;
constexpr uint16_t kStates[3] = {0xB502, 0xB52A, 0xB541};
constexpr uint32_t kSineWords = 0x8CCD00;
constexpr int kSineSteps = 1280;  // two and a half turns: the cosine reads a quarter turn on

// The magnitude of the sine of step n, 0 to $FFFF.
inline uint16_t sine_word(int n) {
  const double v = std::fabs(std::sin(n * 3.14159265358979323846 / 256.0));
  return (uint16_t)std::lround(v * 65535.0);
}
// The byte the routines read for the sine (n) or the cosine (n + 128).
inline uint8_t sine_byte(int n) { return (uint8_t)(sine_word(n) >> 8); }

inline void put(const Put &put) {
  std::vector<uint8_t> table;
  for (uint16_t s : kStates) append16(table, s);
  put(kStateTable, table);
  std::vector<uint8_t> sine;
  for (int n = 0; n < kSineSteps; n++) append16(sine, sine_word(n));
  put(kSineWords, sine);
}

}  // namespace mode7_cart
