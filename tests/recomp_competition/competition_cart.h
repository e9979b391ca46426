// The cartridge the campaign-screen tests share: the four jump tables of the
// round screens, the fixture tables of bank $8B (a real 36-team round-robin:
// 35 blocks of 18 pairs, and four rows of the block table), the pick table
// of the round check, the cartridge's own code at the hand-over addresses
// (short stand-ins that return, built so that both register widths that
// reach them return sanely), and stand-ins for the routines of other
// packages that the steps call, each only while no reading covers it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/cart_builder.h"

namespace competition_cart {

constexpr int kTeams = 36;
constexpr int kRounds = 35;
constexpr int kRows = 4;
constexpr uint32_t kFixtureTable = 0x8BE944;
constexpr uint32_t kBlockTable = 0x8BEE30;
constexpr uint32_t kPickTable = 0x81F18F;

// The round-robin: in round r, team 35 meets team r and, for k = 1..17, team
// (r + k) mod 35 meets team (r - k) mod 35; entries are team words (2 x n).
inline std::vector<uint8_t> fixture_block(int round) {
  std::vector<uint8_t> b;
  b.push_back(2 * 35);
  b.push_back((uint8_t)(2 * round));
  for (int k = 1; k <= 17; k++) {
    b.push_back((uint8_t)(2 * ((round + k) % 35)));
    b.push_back((uint8_t)(2 * ((round - k + 35) % 35)));
  }
  return b;
}

// Row r of the block table: the block of each round (column = progress).
inline int block_of(int row, int progress) {
  switch (row) {
    case 0: return progress;
    case 1: return (2 * progress) % 35;
    case 2: return 34 - progress;
    default: return (progress + 17) % 35;
  }
}

// The opponent of `team_word` in `block` (as the table lists it).
inline int opponent_in(int block, int team_word) {
  const std::vector<uint8_t> b = fixture_block(block);
  for (size_t k = 0; k < b.size(); k++)
    if (b[k] == team_word) return b[k ^ 1];
  return -1;
}

// The jump tables: set-up, wait / set-up next, redraw-and-wait, pause / set-up
// clear, set-up current, wait / redraw-and-wait, pause, flag test.
inline void put_jump_tables(CartBuilder &cart) {
  cart.put(0x8B9B64, {0x68, 0x9B, 0x5F, 0x9C});
  cart.put(0x8B9B96, {0x9C, 0x9B, 0xD1, 0x9B, 0x75, 0x9C});
  cart.put(0x8B9BFE, {0x1A, 0x9C, 0x2B, 0x9C, 0x5F, 0x9C});
  cart.put(0x8B9C14, {0xD1, 0x9B, 0x75, 0x9C, 0x7B, 0x9C});
}

inline void put_fixture_tables(CartBuilder &cart) {
  for (int r = 0; r < kRounds; r++) {
    const std::vector<uint8_t> b = fixture_block(r);
    cart.put(kFixtureTable + 36 * (uint32_t)r, b.data(), b.size());
  }
  std::vector<uint8_t> rows;
  for (int row = 0; row < kRows; row++)
    for (int p = 0; p < kRounds; p++) rows.push_back((uint8_t)block_of(row, p));
  cart.put(kBlockTable, rows.data(), rows.size());
  // Past the tables, a pair holding team word $4A (no team of the table):
  // a search for it runs on to here.
  cart.put(0x8BEF00, {0x4A, 0x4C});
  std::vector<uint8_t> pick(64);
  for (size_t k = 0; k < pick.size(); k++) pick[k] = (uint8_t)(k * 5 + 1);
  cart.put(kPickTable, pick.data(), pick.size());
}

// The cartridge's code where the routines hand over (the game's own bytes
// are not known here): each returns as its caller called it. Where a call
// may come back with a 16-bit accumulator, the byte after a two-byte LDA
// #$00 is a NOP that the 16-bit reading takes as the immediate's high byte.
inline void put_hand_over_code(CartBuilder &cart) {
  const uint8_t kRtl = 0x6B, kRts = 0x60, kNop = 0xEA, kPlb = 0xAB;
  for (uint32_t at : {0x8B9B74u, 0x8B9BDEu, 0x8B9BE4u, 0x8B9BC1u, 0x8B9C66u, 0x8B9C80u, 0x8B956Cu, 0x8B9592u,
                      0x8B95E6u})
    cart.put(at, {kRtl});
  cart.put(0x8B9C45, {kNop, kRtl});        // after BIT #$40: one byte more at 16 bits
  cart.put(0x8B95BB, {kRts});              // $0B:95B6 is called by JSR
  cart.put(0x8B95C7, {0x80, 0x15});        // BRA to the RTL at $0B:95DE
  cart.put(0x8B96BB, {kNop, kPlb, kRts});  // the block offsets' tails: PLB; RTS
  cart.put(0x8B9709, {kNop, kPlb, kRts});
  cart.put(0x8B99A2, {kNop, kPlb, kRts});
  cart.put(0x8B9752, {kPlb, kRts});        // the check: PLB; RTS with its carry
  cart.put(0x8B985D, {kRts});
  // The side page: BEQ +3; LDY #$0E00; RTS (with 8-bit index registers: LDY
  // #$00; ASL $1960; RTS).
  cart.put(0x8B9AC5, {0xF0, 0x03, 0xA0, 0x00, 0x0E, 0x60, 0x19, 0x60});
  // The box text pick $8B:A04C read with an 8-bit accumulator meets LDA
  // #$02 and then the immediate's high byte $02, a COP. The cartridge's COP
  // handler ends the box step there, as the stand-in returns of the box
  // steps did: PLP; PLA x5 (the COP's return and the pick's JSR); JML to the
  // box step's RTS at $8B:A03F.
  cart.vector(kVecNativeCop, 0xFD80);
  cart.put(0x80FD80, {0x28, 0x68, 0x68, 0x68, 0x68, 0x68, 0x5C, 0x3F, 0xA0, 0x8B});
  // Targets of the dispatchers outside their tables.
  for (uint32_t at : {0x8BC522u, 0x8BC568u, 0x8BA09Cu, 0x8BC29Cu, 0x8B8553u}) cart.put(at, {kRtl});
}

// Stand-ins for the routines of other packages, each while no reading
// covers it (`covered`): the series screens' per-frame routine and number
// print, and the action replay's box drawing.
inline void put_stand_ins(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  for (uint32_t at : {0x8B9D8Bu, 0x8B9D98u, 0x8B9DAFu, 0x8BA032u, 0x8BA02Cu, 0x8BA06Fu})
    if (!covered(at)) cart.put(at, {0x60});
  // The rest of $8B:A06F after its first instruction, which the interpreter
  // runs: RTS.
  if (!covered(0x8BA071)) cart.put(0x8BA071, {0x60});
}

inline void put_all(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  put_jump_tables(cart);
  put_fixture_tables(cart);
  put_hand_over_code(cart);
  put_stand_ins(cart, covered);
}

}  // namespace competition_cart
