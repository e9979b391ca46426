// The cartridge tables that the restart point and the interception test
// read, shared by the interpreter-match cases and the edge tests: the
// quadrant offsets, the 8-bit entry's byte rows, the ball-state flags, the
// angle classes, the reach limits and the speed limits (all in bank $81,
// the data bank of a match), and bytes of bank $18.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace aim_contact_cart {

inline std::vector<uint8_t> words(std::initializer_list<uint16_t> ws) {
  std::vector<uint8_t> b;
  for (uint16_t w : ws) {
    b.push_back((uint8_t)w);
    b.push_back((uint8_t)(w >> 8));
  }
  return b;
}

// Ball states (byte offsets into the flag words): 0 no interception, 2
// interception, 4 only a high ball, 6 bit 6 without bit 7.
constexpr uint16_t kStateNone = 0, kStateOpen = 2, kStateHigh = 4, kStateHighOnly = 6;

inline void put_tables(const Put &put) {
  // Quadrant offsets: x, y per quadrant; quadrant 3's x offset is negative.
  put(0x819A62, words({0x0030, 0x0028, 0x0030, 0xFFD8, 0xFFD0, 0x0028, 0xFFF0, 0xFFD8}));
  // The 8-bit entry's rows at $9A71 (bytes; only their masked value counts).
  put(0x819A71, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE});
  // Bytes of bank $18 the 8-bit entry subtracts at +X.
  std::vector<uint8_t> b18(0x100);
  for (int i = 0; i < 0x100; i++) b18[i] = (uint8_t)(i * 7 + 3);
  put(0x18EB00, b18);
  // Ball-state flags.
  put(0x81DB1E, words({0x0000, 0x0080, 0x00C0, 0x0040}));
  // Angle classes by relative direction (byte offsets 0..63, words; bits
  // 1-4 used): the class grows with the angle.
  std::vector<uint8_t> classes(0x42);
  for (int r = 0; r < 0x42; r++) classes[r] = (uint8_t)((r / 4) * 2 | 0x21);
  put(0x819702, classes);
  // Reach limits by class (16 words).
  put(0x8194CB, words({0x0200, 0x01E0, 0x01C0, 0x01A0, 0x0180, 0x0160, 0x0140, 0x0120, 0x0100, 0x00F0, 0x00E0,
                       0x00D0, 0x00C0, 0x00B0, 0x00A0, 0x0090}));
  // Speed limits: two words per level, levels 0..3.
  put(0x8194EB, words({0x0100, 0x0180, 0x0200, 0x0280, 0x0300, 0x0380, 0xFFFF, 0x0040}));
}

}  // namespace aim_contact_cart
