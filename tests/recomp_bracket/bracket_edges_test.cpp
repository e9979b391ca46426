// The bracket advance and the register copies on the canary-WRAM fixture:
// which slot moves where in both families by the outcome, the slot, the
// round and the table offset; a second call for the same tie; D and DB
// restored; the even-bytes-only copies and the fill byte.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_bracket/bracket_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace bracket_cart;

// Fixture for the advance. Each list slot starts with a byte coding its own family, competition,
// round and slot, so a byte found elsewhere tells where it came from.
class BracketEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bracket_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    put_lists(wram.data());
    snapshot();
  }
  // Enters with a 16-bit accumulator and 8-bit index registers: outcome in A, slot in X, table
  // offset (0 or 2) in Y, round in $1652. The lists are not refilled here, so consecutive calls
  // build on each other.
  void advance(uint16_t a, uint8_t x, uint8_t y, uint16_t round) {
    set16(0x1652, round);
    snapshot();
    native(0, 1);
    cpu->pb = 0x85;
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
    call_near(bank_05_DB4D_M0X1);
  }
};

struct Move {
  const char *name;
  uint16_t a;
  uint8_t x, table;
  uint16_t round;
  // The target slot is x / 2. The source is x when the outcome's low two bits are 2, otherwise x ^
  // 1: slot 5 with outcome 0 moves slot 4 to slot 2.
  int from, to;  // the slot that moves, and where (round - 1, or 4 for round 0)
};

TEST_F(BracketEdges, TheWinnerMovesOnInBothFamilies) {
  const Move moves[] = {
      {"outcome 2: the slot itself", 0x0002, 5, 0, 2, 5, 2},
      {"outcome 0: its partner", 0x0000, 5, 0, 2, 4, 2},
      {"only the low two bits: 6", 0x0006, 5, 0, 2, 5, 2},
      {"outcome 1: the partner", 0x0001, 2, 0, 3, 3, 1},
      {"outcome 3: the partner", 0x0003, 6, 0, 3, 7, 3},
      {"slot 0, partner 1", 0x0000, 0, 0, 1, 1, 0},
      {"the second competition", 0x0002, 3, 2, 4, 3, 1},
  };
  for (const Move &m : moves) {
    SCOPED_TRACE(m.name);
    // An advance leaves $FF in its source slot. Without the refill, the second row would find slot
    // 5 emptied by the first, though it expects that partner untouched.
    put_lists(wram.data());
    advance(m.a, m.x, m.table, m.round);
    const int next = m.round == 0 ? 4 : m.round - 1;
    for (int f = 0; f < 2; f++) {
      // For the first row, family 0 must show $15 at $7E:E012 and family 1 must show $95 at
      // $7E:E112, both from one call.
      EXPECT_EQ(w8(list(f, m.table, next) + m.to), entry(f, m.table, m.round, m.from));
      EXPECT_EQ(w8(list(f, m.table, m.round) + m.from), 0xFF);
      const int other = m.from ^ 1;
      EXPECT_EQ(w8(list(f, m.table, m.round) + other), entry(f, m.table, m.round, other));
    }
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_FALSE(cpu->flag_m);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(BracketEdges, RoundZeroMovesIntoTheListsOfRoundFour) {
  advance(0x0002, 6, 0, 0);
  for (int f = 0; f < 2; f++) {
    EXPECT_EQ(w8(list(f, 0, 4) + 3), entry(f, 0, 0, 6));
    EXPECT_EQ(w8(list(f, 0, 0) + 6), 0xFF);
  }
}

TEST_F(BracketEdges, TheSecondCallForATieOverwritesTheFirst) {
  // Slots 4 and 5 share target slot 2, so the second move replaces the first entry and both source
  // slots end as $FF.
  advance(0x0002, 4, 0, 2);
  advance(0x0000, 4, 0, 2);  // the partner, slot 5, now
  for (int f = 0; f < 2; f++) {
    EXPECT_EQ(w8(list(f, 0, 1) + 2), entry(f, 0, 2, 5));
    EXPECT_EQ(w8(list(f, 0, 2) + 4), 0xFF);
    EXPECT_EQ(w8(list(f, 0, 2) + 5), 0xFF);
  }
}

TEST_F(BracketEdges, ThePartnerWordKeepsTheSlotsHighByte) {
  // $000B sits above the slot byte at $000A. Read as a word, slot 3 becomes $5A03, and its partner
  // $5A02.
  set8(0x000B, 0x5A);
  advance(0x0000, 3, 0, 2);
  EXPECT_EQ(w16(0x0010), 0x5A02);
  EXPECT_EQ(w8(list(0, 0, 1) + 1), entry(0, 0, 2, 2));  // only the low byte reaches Y
}

TEST_F(BracketEdges, TheEightBitEntryOnlyStoresAndMasks) {
  native(1, 1);
  cpu->pb = 0x85;
  // $FE masked with 3 gives 2, the value expected in A at the hand-over.
  cpu->a = 0x00FE;
  cpu->x = 5;
  cpu->y = 2;
  call_near(bank_05_DB4D_M1X1);
  EXPECT_EQ(w8(0x0008), 2);
  EXPECT_EQ(w8(0x000A), 5);
  EXPECT_EQ(w8(0x000C), 0);
  EXPECT_EQ(w8(0x000D), kCanary);
  EXPECT_EQ(cpu->a & 0xFF, 0x02);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85DB58u);
  expect_changes_within({{0x0008, 0x0008}, {0x000A, 0x000A}, {0x000C, 0x000C}});
}

class RegisterEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    bracket_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // Eight distinct bytes, $11 to $88, let each copied value name its source position.
    for (int k = 0; k < 8; k++) set8(0x1684 + k, (uint8_t)(0x11 * (k + 1)));
    snapshot();
    native(1, 1);
    cpu->pb = 0x85;
  }
};

TEST_F(RegisterEdges, OnlyTheEvenBytesReachTheCampaignValues) {
  call_near(bank_05_E4CA_M1X1);
  const uint8_t even[4] = {0x11, 0x33, 0x55, 0x77};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(w8(0xDC00 + 2 * k), even[k]);
    EXPECT_EQ(w8(0xDC01 + 2 * k), kCanary);
  }
  EXPECT_EQ(cpu->a & 0xFF, 0x77);
  expect_changes_within({{0xDC00, 0xDC06}});
}

TEST_F(RegisterEdges, TheCopyOnLeavesTheCallersBankPushed) {
  for (int k = 0; k < 8; k++) set8(0xDC00 + k, (uint8_t)(0x60 + k));
  // A bank other than $7E, so the byte found on the stack can only be the caller's.
  cpu->db = 0x80;
  cpu->a = 0x5C;
  call_long(CODE_85E090_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85E0B9u);
  EXPECT_EQ(bridges[0].db, 0x7E);
  // JSL pushes three bytes and the bank push one. S points at the next free byte, so the saved
  // bank is at S + 1.
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 1);  // below the JSL's return, the caller's bank
  EXPECT_EQ(w8(bridges[0].s + 1), 0x80);
  EXPECT_EQ(w8(0x164A), 0x5C);
  EXPECT_EQ(w8(0x164C), 0x00);
  EXPECT_EQ(w8(0x168C), 0x00);
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(w8(0xC100 + 2 * k), 0x60 + 2 * k);
    EXPECT_EQ(w8(0xC101 + 2 * k), kCanary);  // the odd bytes stay
  }
}

struct Fill {
  bool carry, decimal;
  uint8_t x, stored;
};

TEST_F(RegisterEdges, TheFillByteFromTheTable) {
  // Table bytes: $10 at X = 0, $21 at X = 1 (decimal subtraction: the interpreter-match cases).
  const Fill fills[] = {{true, false, 0, 0xEF}, {false, false, 0, 0xEE}, {true, false, 1, 0xDE}};
  for (const Fill &f : fills) {
    native(1, 1);
    cpu->pb = 0x85;
    cpu->flag_c = f.carry;
    cpu->flag_d = f.decimal;
    cpu->x = f.x;
    bridges.clear();
    call_long(bank_05_DDB5_M1X1);
    // The register is not reseeded between rows, but successive rows expect different bytes, so a
    // value left by the previous row would fail here.
    for (int k = 2; k <= 14; k += 2) EXPECT_EQ(w8(0x1684 + k), f.stored) << k;
    EXPECT_EQ(w8(0x1684), 0x11);  // the register's first byte and the odd ones stay
    EXPECT_EQ(w8(0x1687), 0x44);
    EXPECT_EQ(cpu->a & 0xFF, 0x01);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x85DDD2u);
  }
}

}  // namespace
