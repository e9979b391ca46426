// The squads of a synthetic cartridge: the squad pointer table $87:8138
// (team id word -> bank-$87 address of a 160-byte block of names, packed
// from $818E) and the blocks, and a stand-in for the all-star builder
// $A4:9C89 that marks its destination (the real one belongs to another
// package and runs in the interpreter).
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
inline void put_squads(CartBuilder &cart) {
  for (int t = 0; t < kRomTeams + 2; t++) {
    uint16_t block = (uint16_t)(kFirstBlock + 160 * t);
    cart.put(0x878138 + 2 * t, {(uint8_t)block, (uint8_t)(block >> 8)});
    uint8_t bytes[160];
    for (int k = 0; k < 160; k++) bytes[k] = name_byte(t, k);
    cart.put(0x870000 | block, bytes, sizeof bytes);
  }
  // $A4:9C89 stand-in: TYX; STA $7E:0000,X (the id word at the block); RTL.
  cart.put(0xA49C89, {0xBB, 0x9F, 0x00, 0x00, 0x7E, 0x6B});
}

}  // namespace squad_cart
using squad_cart::put_squads;
