// The cartridge tables and stand-ins the commentary routines' cases read:
// the situation tables of bank $81, the threshold rows $82:8114, the base
// point offsets $87:9E00, and RTS/RTL stand-ins for the commentary
// routines of bank $86 while no reading of the program holds them.
#pragma once
#include <cstdint>
#include <functional>

#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace commentary_cart {

constexpr uint32_t kSubmit = 0x86D4A9;      // JSR: the submission (RTS)
constexpr uint32_t kStadiumCue = 0x86DC46;  // JSL (RTL)
constexpr uint32_t kEndCues = 0x86D5A8;     // JSR (RTS)
constexpr uint32_t kResultWords = 0x86D5D4; // JSL (RTL)

// Situation s: elapsed $0100 + s, timer $0200 + 3s (both tables 12 words).
inline uint16_t elapsed_of(int s) { return (uint16_t)(0x0100 + s); }
inline uint16_t timer_of(int s) { return (uint16_t)(0x0200 + 3 * s); }

// Row r of the thresholds: {r * 4 + 8, r * 4 + 8 + 16}; row 5 descends.
inline uint8_t threshold(int r, int i) {
  if (r == 5) return i == 0 ? 0x40 : 0x20;
  return (uint8_t)(r * 4 + 8 + 16 * i);
}

// `covered`: whether a reading of the program holds the address (no
// stand-in goes over a native routine's bytes).
inline void put_tables(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  for (int s = 0; s < 12; s++) {
    cart.put(0x8193DD + 2 * s, {(uint8_t)elapsed_of(s), (uint8_t)(elapsed_of(s) >> 8)});
    cart.put(0x8193F5 + 2 * s, {(uint8_t)timer_of(s), (uint8_t)(timer_of(s) >> 8)});
  }
  for (int r = 0; r < 128; r++) cart.put(0x828114 + 2 * r, {threshold(r, 0), threshold(r, 1)});
  // Base point offsets into $1500: class c at bytes 4c and 4c + 2.
  for (int c = 0; c < 128; c++) cart.put(0x879E00 + 2 * c, {(uint8_t)(4 * c), (uint8_t)(4 * c + 2)});
  auto guarded = [&](uint32_t at, std::initializer_list<uint8_t> b) {
    if (!covered(at)) cart.put(at, b);
  };
  guarded(kSubmit, {0x60});
  guarded(kStadiumCue, {0x6B});
  guarded(kEndCues, {0x60});
  guarded(kResultWords, {0x6B});
}

}  // namespace commentary_cart
