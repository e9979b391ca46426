// The squads of a synthetic cartridge: the squad pointer table $87:8138
// (team id word -> bank-$87 address of a 160-byte block of names, packed
// from $818E) and the blocks, and a stand-in for the all-star builder
// $A4:9C89 that marks its destination, for a program without the
// builder's reading.
#pragma once
#include <cstdint>

#include "tests/support/cart_builder.h"

namespace squad_cart {

constexpr int kRomTeams = 36;  // ids $00-$46
constexpr uint16_t kFirstBlock = 0x818E;

// Byte k of team t's block: distinct per team and place.
inline uint8_t name_byte(int team, int k) { return (uint8_t)(0x68 + (team * 7 + k) % 0x34); }

// Entries for the ids $00-$4A: the two after the last team point at blocks
// of their own too (as a mod pack adds them).
inline void put_squads(CartBuilder &cart, bool builder_stand_in = true) {
  for (int t = 0; t < kRomTeams + 2; t++) {
    uint16_t block = (uint16_t)(kFirstBlock + 160 * t);
    cart.put(0x878138 + 2 * t, {(uint8_t)block, (uint8_t)(block >> 8)});
    uint8_t bytes[160];
    for (int k = 0; k < 160; k++) bytes[k] = name_byte(t, k);
    cart.put(0x870000 | block, bytes, sizeof bytes);
  }
  // $A4:9C89 stand-in: TYX; STA $7E:0000,X (the id word at the block); RTL.
  if (builder_stand_in) cart.put(0xA49C89, {0xBB, 0x9F, 0x00, 0x00, 0x7E, 0x6B});
  // The builder's slice lists ($A4:F643 by id - $48): id $48 takes team
  // 3's names in order, id $4A every other name of teams 5 and 6.
  for (int k = 0; k < 2; k++) {
    const uint16_t list = (uint16_t)(0xF700 + 0x80 * k);
    cart.put(0xA4F643 + 2 * k, {(uint8_t)list, (uint8_t)(list >> 8)});
    for (int s = 0; s < 20; s++) {
      const uint16_t team = (uint16_t)(k == 0 ? 2 * 3 : 2 * (5 + s % 2)), offset = (uint16_t)(8 * s);
      cart.put(0xA40000u | (uint16_t)(list + 4 * s),
               {(uint8_t)team, (uint8_t)(team >> 8), (uint8_t)offset, (uint8_t)(offset >> 8)});
    }
  }
}

}  // namespace squad_cart
using squad_cart::put_squads;
