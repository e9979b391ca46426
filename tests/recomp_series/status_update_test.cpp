// The after-match status update on the canary-WRAM fixture: the rule's
// cases, and the update's reach (byte 7 of every squad record of both
// teams, nothing else).
#include <gtest/gtest.h>

#include "recomp/team_presentation/series.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class StatusUpdateTest : public GameFixture {
 protected:
  // The hardware multiplier as the multiply routine reads it.
  void multiplier() {
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t p = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)p : (uint8_t)(p >> 8);
      return true;
    };
  }
};

// Marks in bit 3 or bit 7 clear the byte (bit 3 tested first); without a
// last-match count the byte stays; otherwise the counts add, and a total of
// exactly 3 gives $0B. Bits 2 and 6 take no part.
TEST_F(StatusUpdateTest, RuleTable) {
  struct Row {
    uint8_t s, want;
  };
  const Row rows[] = {{0x00, 0x00}, {0x01, 0x01}, {0x02, 0x02}, {0x03, 0x03}, {0x08, 0x00}, {0x0B, 0x00},
                      {0x80, 0x00}, {0x8A, 0x00}, {0x88, 0x00}, {0x12, 0x0B}, {0x11, 0x02}, {0x32, 0x05},
                      {0x30, 0x0B}, {0x44, 0x44}, {0x21, 0x0B}, {0x33, 0x06}, {0x74, 0x0B}, {0x10, 0x01}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "s = $" << std::hex << (int)r.s);
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->a = (uint16_t)(0x5A00 | r.s);  // the byte after it, read with it
    snapshot();
    ASSERT_EQ(call_near(bank_0B_9FF8_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want);
    expect_changes_within({{0x001A, 0x001B}});
  }
}

// Every player's byte 7 of both squads goes through the rule; byte 8, read
// with it, and every other byte of the records keep their values.
TEST_F(StatusUpdateTest, RewritesByteSevenOfBothSquadsOnly) {
  multiplier();
  native(0, 0);
  for (int i = 0; i < 20; i++) {
    set8(0x3E07 + 10 * i, (uint8_t)(0x10 | (i & 3)));  // running i & 3, one more from the match
    set8(0x3ECF + 10 * i, (uint8_t)(i < 10 ? 0x08 : 0x32));
    set8(0x3E08 + 10 * i, 0x77);
    set8(0x3ED0 + 10 * i, 0x66);
  }
  snapshot();
  ASSERT_EQ(call_long(CODE_8B9FC3_M0X0), 0u);
  for (int i = 0; i < 20; i++) {
    const uint8_t t = (uint8_t)((i & 3) + 1);
    EXPECT_EQ(w8(0x3E07 + 10 * i), t == 3 ? 0x0B : t) << "team 1 player " << i;
    EXPECT_EQ(w8(0x3ECF + 10 * i), i < 10 ? 0x00 : 0x05) << "team 2 player " << i;
    EXPECT_EQ(w8(0x3E08 + 10 * i), 0x77);
    EXPECT_EQ(w8(0x3ED0 + 10 * i), 0x66);
  }
  std::vector<WramRange> allowed = {{0x0018, 0x001B}};
  for (const WramChange &c : changes()) {
    const bool byte7 = (c.offset >= 0x3E00 && c.offset < 0x3F90 && (c.offset - 0x3E00) % 10 == 7);
    const bool dp = c.offset >= 0x0018 && c.offset <= 0x001B;
    EXPECT_TRUE(byte7 || dp) << "changed $" << std::hex << c.offset;
  }
  EXPECT_EQ(w16(0x0018), 20);
}

// With an 8-bit accumulator the update loads 0 and hands the rest over.
TEST_F(StatusUpdateTest, ByteEntryHandsOverAfterItsLoad) {
  native(1, 1);
  cpu->a = 0x1234;
  snapshot();
  ASSERT_EQ(call_long(CODE_8B9FC3_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x0B9FC5u);
  EXPECT_EQ(bridges[0].a, 0x1200);
  EXPECT_TRUE(changes().empty());
}

}  // namespace
