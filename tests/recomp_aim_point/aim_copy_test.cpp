// The aim point copy and its page test: which branch the test takes, what
// it leaves at its hand-over, and the single-byte copies around the
// transform.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_point.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;
constexpr uint8_t kOther = 0x44;  // the page at Y (8-bit: below $0200)

class AimCopyTest : public GameFixture {
 protected:
  void page(uint8_t hold, uint16_t team, uint8_t side) {
    native(1, 1);
    cpu->d = kPage;
    cpu->y = kOther;
    cpu->a = 0xAB00;
    set16(kPage + 0x40, 0x3456);
    set16(kPage + 0x42, 0x789A);
    set16(kPage + 0x9A, team);
    set8(0x00B4, hold);
    set8(0x19D6, side);
    set8(kOther + 0x60, 0x07);
    set8(kOther + 0x7E, 0x05);
    set8(kOther + 0x58, 0x31);
    snapshot();
    bridges.clear();
  }
};

// Both team pages have the low byte $00, so only $19D6 = $00 matches.
TEST_F(AimCopyTest, PageTestBranches) {
  struct Row {
    const char *name;
    uint8_t hold;
    uint16_t team;
    uint8_t side;
    uint32_t pc;
    uint8_t a;
  } rows[] = {
      {"phase byte clear: bit test", 0x00, 0x0D00, 0x00, 0x80E667, 0x02},
      {"other side: bit test", 0x01, 0x0E00, 0x0E, 0x80E667, 0x02},
      {"matching side: angle difference", 0x01, 0x0E00, 0x00, 0x80E69F, (0x05 - 0x31) & 0x3F},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(r.hold, r.team, r.side);
    call_long(CODE_80E654_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.pc & 0x7FFFFF);
    EXPECT_EQ(bridges[0].a, 0xAB00 | r.a);
    EXPECT_EQ(w8(kPage + 0x44), kOther);
    expect_changes_within({stack_zone, {kPage + 0x44, kPage + 0x44}});
  }
}

// The copies are single bytes of the aim point as the page test left it;
// the transform's X and Y go to $00DA/$00DC and stay in X and Y.
TEST_F(AimCopyTest, ByteCopiesAroundTheTransform) {
  page(0x00, 0x0D00, 0x00);
  callee_effect[0x80E667] = [](CpuState *c) { c->wram[kPage + 0x40] = 0x21; };
  callee_effect[0x80E189] = [](CpuState *c) {
    c->x = 0x0066;
    c->y = 0x0077;
  };
  snapshot();
  EXPECT_EQ(call_near(CODE_80E63B_M1X1), 0u);
  EXPECT_EQ(w8(0x00D4), 0x21);
  EXPECT_EQ(w8(0x00D6), 0x9A);
  EXPECT_TRUE(unchanged(0x00D5, 0x00D5));
  EXPECT_TRUE(unchanged(0x00D7, 0x00D7));
  EXPECT_EQ(w8(0x00DA), (uint8_t)cpu->x);
  EXPECT_EQ(w8(0x00DC), (uint8_t)cpu->y);
  EXPECT_TRUE(unchanged(0x00DB, 0x00DB));
  EXPECT_TRUE(unchanged(0x00DD, 0x00DD));
}

}  // namespace
