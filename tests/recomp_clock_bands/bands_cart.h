// The cartridge tables the band builders and the team sprites read through
// the bus: the HDMA mask table ($81:8172, the entries $0C, $0E and $10 that
// the set-ups switch on), the team sprites' two position words by display
// slot ($81:E72C) and the window HDMA template ($81:E82E: three records and
// the end byte).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/cart_builder.h"

namespace bands_cart {

constexpr uint32_t kMaskTable = 0x818172;
constexpr uint32_t kPositions = 0x81E72C;
constexpr uint32_t kTemplate = 0x81E82E;
// Position words (X high, Y low) of the first and second display slot.
constexpr uint16_t kSlot1 = 0x30C8, kSlot2 = 0xB8C8;

inline const std::vector<uint8_t> &window_template() {
  static const std::vector<uint8_t> t = {0x28, 0xFF, 0x00, 0x50, 0x20, 0xE0, 0x48, 0x34, 0x12, 0x00};
  return t;
}

// Mask-table words: entry 2n holds bit n of the mask word.
inline uint16_t mask_bit(uint16_t entry) { return (uint16_t)(1u << (entry / 2)); }

inline void put(CartBuilder &cart) {
  for (uint16_t e = 0; e < 32; e += 2) cart.put(kMaskTable + e, {(uint8_t)mask_bit(e), (uint8_t)(mask_bit(e) >> 8)});
  cart.put(kPositions, {(uint8_t)kSlot1, (uint8_t)(kSlot1 >> 8), (uint8_t)kSlot2, (uint8_t)(kSlot2 >> 8)});
  cart.put(kTemplate, window_template().data(), window_template().size());
}

}  // namespace bands_cart
