// The cartridge data of the option menu's tests: the six bank-$A4 tables,
// the input table of $0B:C2A5 with the game's handlers, the rest of the key
// scan after $85:8158 (X := the pad word's low byte, RTL), and RTLs where the
// 8-bit variants hand the cartridge's code to the interpreter.
#pragma once
#include <cstdint>
#include <functional>

#include <initializer_list>

namespace menu_cart {

constexpr uint16_t kTask = 0x0A00;      // the screen task's direct page
constexpr uint16_t kPadWord = 0x0A80;   // the pad word D+$40 points at
constexpr uint32_t kTables = 0xA4F861;  // $A4:F861-$A4:F8B4
constexpr int kTableBytes = 0x54;

// Byte i of the tables' run: distinct, non-zero, some with bit 7 set.
inline uint8_t table_byte(int i) { return (uint8_t)(0x11 + 7 * i); }

inline const uint16_t *handlers() {
  static const uint16_t h[13] = {0xC2C0, 0xC2D0, 0xC2D7, 0xC2D7, 0xC2BF, 0xC2BF, 0xC2D8,
                                 0xC2EC, 0xC302, 0xC30F, 0xC2BF, 0xC2BF, 0xC2BF};
  return h;
}

// `put(address, bytes)` places bytes on the cartridge.
template <typename Put>
void put_menu(Put put) {
  for (int i = 0; i < kTableBytes; i++) put(kTables + i, {table_byte(i)});
  for (int k = 0; k < 13; k++) put(0x8BC2A5 + 2 * k, {(uint8_t)handlers()[k], (uint8_t)(handlers()[k] >> 8)});
  put(0x858158, {0xAA, 0x6B});  // TAX; RTL
  for (uint32_t at : {0x8BC355u, 0x8BC365u, 0x8BC38Au, 0x8BC3DDu, 0x8BC3E8u}) put(at, {0x6B});
  // Where the entry fragments hand over.
  for (uint32_t at : {0x8BBF53u, 0x8BC022u, 0x8BC04Du, 0x8BC083u, 0x8BC08Eu, 0x8BC249u, 0x8BC75Bu, 0x8BC772u})
    put(at, {0x6B});
}

}  // namespace menu_cart
