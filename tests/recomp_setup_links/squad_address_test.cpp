// The squad-record address and the nibble shift on the canary-WRAM
// fixture, and the stamina word's 8-bit entry.
#include <gtest/gtest.h>

#include "recomp/match_setup/setup_links.h"
#include "tests/support/game_fixture.h"

namespace {

class SquadAddressTest : public GameFixture {};

// X = A = the base in $0006 + 10 (X + 1), the product in $000A; the loop
// runs while X, decremented, stays non-negative, so $FFFF runs once and
// $8000 runs $8001 times, which leaves the same product.
TEST_F(SquadAddressTest, RecordAddressOfARosterIndex) {
  struct Row {
    uint16_t index, base, address, product;
  };
  const Row rows[] = {
      {0, 0x3DF6, 0x3E00, 10},        // team 1's record 0
      {19, 0x3DF6, 0x3EBE, 200},      // team 1's record 19
      {0, 0x3EBE, 0x3EC8, 10},        // team 2's record 0
      {19, 0x3EBE, 0x3F86, 200},      // team 2's record 19
      {0xFFFF, 0x3DF6, 0x3E00, 10},   // negative at once: one pass
      {0x8000, 0x3DF6, 0x3E00, 10},   // 10 x $8001 wraps to 10
      {0x7FFF, 0x3DF6, 0x3DF6, 0},    // 10 x $8000 wraps to 0
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "index " << r.index);
    native(0, 0);
    cpu->db = 0x7E;
    set16(0x0006, r.base);
    cpu->x = r.index;
    snapshot();
    ASSERT_EQ(call_near(bank_03_CA79_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.address);
    EXPECT_EQ(cpu->a, r.address);
    EXPECT_EQ(w16(0x000A), r.product);
    expect_changes_within({{0x000A, 0x000B}});
  }
}

// Four logical right shifts: bit 3 of the input ends in the carry; with an
// 8-bit accumulator the high byte stays.
TEST_F(SquadAddressTest, NibbleShift) {
  struct Row {
    int m;
    uint16_t a, result;
    uint8_t carry;
  };
  const Row rows[] = {{0, 0x1234, 0x0123, 0}, {1, 0x12F8, 0x120F, 1}, {0, 0xFFF8, 0x0FFF, 1}, {1, 0xAB07, 0xAB00, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "A " << std::hex << r.a);
    native(r.m, 0);
    cpu->a = r.a;
    snapshot();
    ASSERT_EQ(call_near(r.m ? bank_03_CA74_M1X0 : bank_03_CA74_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.result);
    EXPECT_EQ(cpu->flag_c, r.carry);
    EXPECT_TRUE(changes().empty());
  }
}

// The stamina word with 8-bit registers: a page base takes the BPL to
// $83:CBD2 and a clear carry from the stack-relative compare the BCC to
// $83:CC7C, both in bytes the interpreter runs; a D with a negative low
// byte runs on to $83:CC56.
TEST_F(SquadAddressTest, StaminaWordEightBitPaths) {
  struct Row {
    const char *what;
    uint16_t d, a;
    uint32_t hand_over;
  };
  const Row rows[] = {
      {"the compare's carry clear", 0x0F00, 0x1200, 0x83CC3B},
      {"team 1's last page", 0x0F00, 0x12FF, 0x83CC40},
      {"team 2's goalkeeper", 0x1000, 0x12FF, 0x83CC40},
      {"D's low byte negative", 0x0F80, 0x12FF, 0x83CC56},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(1, 1);
    cpu->pb = 0x83;
    cpu->d = r.d;
    cpu->a = r.a;
    cpu->y = 0x00;
    set16(0x01AD + 0xA0, 0x0300);  // (S + $A0) after the call's two bytes
    set8(0x0300, 0x05);
    set8(r.d + 0x3F, 0x90);
    set8(r.d + 0x68, 0x13);
    set8(0x00A3, 0xEE);  // what $7E:0000 + X reads with X = $90 + $13
    bridges.clear();
    snapshot();
    call_near(bank_03_CC37_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.hand_over & 0x7FFFFF);
    if (r.hand_over != 0x83CC56) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    // ASL $A2, X = $C1 into +$40, Y = $90 from +$3F, X = $90 + the slot.
    EXPECT_EQ(w8(r.d + 0x40), 0xC1);
    EXPECT_EQ(bridges[0].xr, 0x90 + 0x13);
    EXPECT_EQ(bridges[0].a & 0xFF, 0x0E);  // masked with $1F
    expect_changes_within({{r.d + 0xA2u, r.d + 0xA2u}, {r.d + 0x40u, r.d + 0x40u}});
  }
}

}  // namespace
