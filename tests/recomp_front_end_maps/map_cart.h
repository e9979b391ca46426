// The cartridge data of the front-end map tests: value lists in bank $81
// and tile-map blocks in bank $81 with different words at the same
// addresses of bank $87 (where the work-RAM copies read).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/cart_builder.h"

// Value lists (repeat byte, then value word + frames per entry).
constexpr uint32_t kListTwice = 0x81B0D1;      // 2 plays: $1111 x3, $2222 x1, end
constexpr uint32_t kListJump = 0x81B0E6;       // endless: $3333 x2, jump to kListOnce
constexpr uint32_t kListOnce = 0x81B100;       // 1 play: $4444 x256, $5555 x5, end
constexpr uint32_t kListZero = 0x81B120;       // repeat byte 0: $6666 x1, end
constexpr uint32_t kListCodeFirst = 0x81B130;  // 3 plays, entry 0 = $FFFE as a plain value

inline void put_value_lists(CartBuilder &cart) {
  cart.put(kListTwice, {0x02, 0x11, 0x11, 0x03, 0x22, 0x22, 0x01, 0xFF, 0xFF});
  cart.put(kListJump, {0x80, 0x33, 0x33, 0x02, 0xFE, 0xFF, 0x00, 0xB1});
  cart.put(kListOnce, {0x01, 0x44, 0x44, 0x00, 0x55, 0x55, 0x05, 0xFF, 0xFF});
  cart.put(kListZero, {0x00, 0x66, 0x66, 0x01, 0xFF, 0xFF});
  cart.put(kListCodeFirst, {0x03, 0xFE, 0xFF, 0x04, 0x77, 0x77, 0x02, 0xFF, 0xFF});
}

// Tile-map blocks: the header, then tile words $RRCC (row, column) + base.
constexpr uint16_t kBlockLong = 0xC000;    // $06 $03: 3 rows of 3 words
constexpr uint16_t kBlockShort = 0xC020;   // $B2: 3 rows of 2 words
constexpr uint16_t kBlockColumn = 0xC040;  // $A1: one column of 2 words
constexpr uint16_t kBlockA2 = 0xC050;      // $A2: 2 rows of 2 words
constexpr uint16_t kBlock91 = 0xC060;      // $91: 1 row of 1 word

// Words of a block body: the bank-$81 words carry $2000 (palette bits),
// the bank-$87 words $0400, so a copy from the wrong bank shows.
inline std::vector<uint8_t> block_body(int rows, int words, uint16_t bits) {
  std::vector<uint8_t> v;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < words; c++) {
      const uint16_t w = (uint16_t)(bits | r << 4 | c);
      v.push_back((uint8_t)w);
      v.push_back((uint8_t)(w >> 8));
    }
  return v;
}

// The header and body of a block as bank $81 (`copy` false) or bank $87
// holds it.
inline std::vector<uint8_t> block_image(std::vector<uint8_t> header, int rows, int words, bool copy) {
  const std::vector<uint8_t> body = block_body(rows, words, copy ? 0x0400 : 0x2000);
  header.insert(header.end(), body.begin(), body.end());
  return header;
}

inline void put_block(CartBuilder &cart, uint16_t at, const std::vector<uint8_t> &header, int rows, int words) {
  for (bool copy : {false, true}) {
    const std::vector<uint8_t> b = block_image(header, rows, words, copy);
    cart.put((copy ? 0x870000u : 0x810000u) | at, b.data(), (uint32_t)b.size());
  }
}

inline void put_map_blocks(CartBuilder &cart) {
  put_block(cart, kBlockLong, {0x06, 0x03}, 3, 3);
  put_block(cart, kBlockShort, {0xB2}, 3, 2);
  put_block(cart, kBlockColumn, {0xA1}, 2, 1);
  put_block(cart, kBlockA2, {0xA2}, 2, 2);
  put_block(cart, kBlock91, {0x91}, 1, 1);
}
