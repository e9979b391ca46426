// The cartridge data the results mode reads, shared by the tests of the
// front-end mode screens: the sub-state jump table, the line values, empty
// resource lists, the texts, the team colour set-up's tables, and stand-ins
// for routines of packages that are not native yet.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "tests/recomp_team_colours/colours_cart.h"

// Puts the bytes through `put` (24-bit address, bytes); `covered` tells
// whether a reading already holds an address (no stub over real bytes).
inline void put_results_cart(const std::function<void(uint32_t, std::initializer_list<uint8_t>)> &put,
                             const std::function<bool(uint32_t)> &covered) {
  // The sub-state steps, in the order the steps advance.
  put(0x8AB9A8, {0xB0, 0xB9, 0x1B, 0xBC, 0x31, 0xBC, 0x75, 0xBC});
  // 48 line values: $0100 + 3 k.
  for (int k = 0; k < 48; k++) {
    const uint16_t v = (uint16_t)(0x0100 + 3 * k);
    put(0x81E05D + 2 * k, {(uint8_t)v, (uint8_t)(v >> 8)});
  }
  // Camera speeds by direction (x whole, x fraction, y whole, y fraction)
  // and BG2 speeds (whole, fraction): direction 0 and 1.
  put(0x81E0BD, {0x01, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0xC0, 0x00, 0x60, 0x00, 0x90, 0x02, 0x00, 0x34, 0x12});
  put(0x81E0FD, {0x03, 0x00, 0x00, 0x40, 0x00, 0xE0, 0xFF, 0xFF});
  // The compressed-block lists: end of list at once.
  for (uint32_t a : {0x828DD6u, 0x829AF4u, 0x828C36u, 0x828BD7u, 0x829B0Bu, 0x829B13u}) put(a, {0x80});
  // The four texts: a few glyph codes each.
  put(0x87F928, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50});
  put(0x87F938, {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D});
  // The offset routine $8A:A927 (another package): LDX #$0002, RTL.
  if (!covered(0x8AA927)) put(0x8AA927, {0xA2, 0x02, 0x00, 0x6B});
  // The object code $8A:C111 (cartridge only): INC D+$10, RTS, as the
  // stand-in reading has it.
  if (!covered(0x8AC111)) put(0x8AC111, {0xE6, 0x10, 0x60});
  // The number printers of bank $85 (not native): RTL at once.
  for (uint32_t a : {0x859495u, 0x8594E4u})
    if (!covered(a)) put(a, {0x6B});
  // Companion graphics by direction.
  put(0x8194A1, {0x11, 0x22, 0x33, 0x44});
  // The screen script the set-up runs ($87:AD6F) ends at its first byte;
  // the script interpreter itself is a neighbour (native, its reading on
  // the cartridge).
  put(0x87AD6F, {0xFF});
  // The team colour set-up's tables (it runs natively).
  colours_cart::put_colours(put);
  // Routines of other packages: RTL at once.
  for (uint32_t a : {0x839C66u, 0x84E8A4u, 0x84E8ACu, 0xA4B4E1u, 0xA4B4B8u, 0x80B3DAu, 0x80C4D7u})
    if (!covered(a)) put(a, {0x6B});
}
