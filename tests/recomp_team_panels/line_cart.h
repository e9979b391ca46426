// What the team-panel line routines read on a synthetic cartridge: the tall
// font of bank $87, the picture and label tables of bank $81 and the table
// of the records that drive team 2 ($81:AEDD).
#pragma once
#include <cstdint>

#include "tests/support/cart_builder.h"

namespace line_cart {

// The font covers the codes $00-$9B; the squad pointer table follows it at
// $87:8138, so higher codes read its bytes.
constexpr int kFontCodes = 0x9C;
inline uint8_t font_upper(int code) { return code == 0x54 ? 0xFF : (uint8_t)(code * 3 + 1); }
inline uint8_t font_lower(int code) { return (uint8_t)(code * 5 + 2); }

inline void put_font(CartBuilder &cart) {
  uint8_t font[2 * kFontCodes];
  for (int c = 0; c < kFontCodes; c++) {
    font[2 * c] = font_upper(c);
    font[2 * c + 1] = font_lower(c);
  }
  cart.put(0x878000, font, sizeof font);
}

// The picture table ($81:9419: four bank-$9A addresses) and the label
// table ($81:9421: two tile words per label index, 8 labels).
inline void put_line_tables(CartBuilder &cart) {
  for (int k = 0; k < 4; k++) cart.put(0x819419 + 2 * k, {(uint8_t)(0x40 * k), (uint8_t)(0xA0 + k)});
  for (int k = 0; k < 16; k++) cart.put(0x819421 + 2 * k, {(uint8_t)(0xC0 + k), (uint8_t)(0x24 + (k & 1))});
}

// The record address per set index 0-8 ($81:AEDD): $1AA0 + n x $30.
inline void put_team2_records(CartBuilder &cart) {
  for (int k = 0; k < 9; k++) {
    const uint16_t record = (uint16_t)(0x1AA0 + 0x30 * k);
    cart.put(0x81AEDD + 2 * k, {(uint8_t)record, (uint8_t)(record >> 8)});
  }
}

}  // namespace line_cart

// Everything above on the cartridge of the interpreter-match test.
inline void put_line_cartridge(CartBuilder &cart) {
  line_cart::put_team2_records(cart);
  line_cart::put_font(cart);
  line_cart::put_line_tables(cart);
}
