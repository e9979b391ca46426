// The cartridge tables the reach tests, the holder choice, the tracker and
// the table steps read (data bank $81), and the work RAM their cases set up.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace reach_cart {

constexpr uint16_t kPage = 0x0500;   // the player in D
constexpr uint16_t kOther = 0x0600;  // another player of team 1
constexpr uint16_t kAway = 0x1000;   // a player of team 2
constexpr uint16_t kTeam1 = 0x0D00;
constexpr uint16_t kTeam2 = 0x0E00;

// ReachBox records: x offset, x span, y offset, y span, height offset, span.
constexpr uint16_t kBoxA = 0xCF47;
constexpr uint16_t kBoxB = 0xCF5F;
constexpr uint16_t kBoxC = 0xCF6B;
constexpr uint16_t kBoxZero = 0xCFA7;  // spans of 0
constexpr uint16_t kOffsetRecord = 0xCEF6;
constexpr uint16_t kRowTable = 0xC000;  // the row table of team +$E2 = 1
constexpr uint16_t kRowTableHigh = 0xFFFE;

inline void put_box(CartBuilder &cart, uint16_t at, uint16_t xo, uint16_t xs, uint16_t yo, uint16_t ys, uint16_t ho,
                    uint16_t hs) {
  const uint16_t w[6] = {xo, xs, yo, ys, ho, hs};
  for (int i = 0; i < 6; i++) cart.put(0x810000u | (uint16_t)(at + 2 * i), {(uint8_t)w[i], (uint8_t)(w[i] >> 8)});
}

inline void put_tables(CartBuilder &cart) {
  put_box(cart, kBoxA, 0x0010, 0x0020, 0x0008, 0x0010, 0x0004, 0x0010);
  put_box(cart, kBoxB, 0xFFF0, 0x0030, 0x0010, 0x0018, 0x0000, 0x0008);
  put_box(cart, kBoxC, 0x0008, 0x0011, 0x0008, 0x0011, 0x0008, 0x0011);
  put_box(cart, kBoxZero, 0x0010, 0x0000, 0x0010, 0x0000, 0x0010, 0x0000);
  // The offset record: 17 signed bytes of x/y pairs, byte 8 the height.
  for (int i = 0; i < 17; i++) cart.put(0x810000u | (uint16_t)(kOffsetRecord + i), {(uint8_t)(i * 0x11 - 0x40)});
  // The direction codes at $9623: direction 0..7.
  cart.put(0x819623, {0x00, 0x04, 0x3C, 0x80, 0x40, 0xC0, 0xFE, 0x3E});
  // The row-table list at $DB82 (team +$E2 0, 1, 2) and the row tables.
  cart.put(0x81DB82, {0x00, 0xC1, (uint8_t)kRowTable, (uint8_t)(kRowTable >> 8), (uint8_t)kRowTableHigh,
                      (uint8_t)(kRowTableHigh >> 8)});
  for (int i = 0; i < 0x100; i++) cart.put(0x810000u | (uint16_t)(kRowTable + i), {(uint8_t)(i * 7 + 3)});
  for (int i = 0; i < 0x100; i++) cart.put(0x810000u | (uint16_t)(0xC100 + i), {(uint8_t)(i * 5 + 1)});
  // The campaign's score swap $85:CD7B that the 8-bit decodings of the
  // tracker call comes with the campaign steps' readings; the cartridge
  // code after its prefixes as stand-ins: the series test's rest (carry
  // clear: no draw) and the rest after the exchange (back to the tracker).
  cart.put(0x85CDAB, {0x18, 0x60});  // CLC; RTS
  cart.put(0x85CDA4, {0x60});        // RTS
  // The squad offsets of $80:E8AD ($95EB + 2 * roster index).
  for (int i = 0; i < 0x40; i += 2) cart.put(0x810000u | (uint16_t)(0x95EB + i), {(uint8_t)(i * 8), 0x01});
}

}  // namespace reach_cart
