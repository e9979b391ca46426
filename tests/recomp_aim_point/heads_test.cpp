// The short heads: what each leaves at its hand-over, and the one that can
// return by itself.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_point.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;

class HeadsTest : public GameFixture {
 protected:
  void page() {
    native(1, 1);
    cpu->d = kPage;
    cpu->a = 0xAB00;
    bridges.clear();
  }
  const BridgeEvent &hand_over(uint32_t pc) {
    EXPECT_EQ(bridges.size(), 1u);
    static BridgeEvent none{};
    if (bridges.empty()) return none;
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
    return bridges[0];
  }
};

// Bit 7 of the byte at $00A4 + X picks the ball's pitch x; the subtraction
// borrows below $10.
TEST_F(HeadsTest, PitchXLessSixteen) {
  struct Row {
    const char *name;
    uint8_t pending, own, ball;
    uint32_t pc;
    uint8_t a;
    bool carry;
  } rows[] = {
      {"$7F: the object", 0x7F, 0x40, 0x90, 0x80E435, 0x30, true},
      {"$80: the ball", 0x80, 0x40, 0x90, 0x80E440, 0x80, true},
      {"object at $08 borrows", 0x00, 0x08, 0x90, 0x80E435, 0xF8, false},
      {"object at $10", 0x00, 0x10, 0x90, 0x80E435, 0x00, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    cpu->x = 0x03;
    set8(0x00A4 + 3, r.pending);
    set8(kPage + 0x2A, r.own);
    set8(0x042A, r.ball);
    call_long(CODE_80E42B_M1X1);
    const BridgeEvent &e = hand_over(r.pc);
    EXPECT_EQ(e.a, 0xAB00 | r.a);
    EXPECT_EQ((e.p & 0x01) != 0, r.carry);
  }
}

// $80:E561 returns for the matching side while $00B4 is set (only $19D6 = 0
// matches a team page's low byte); otherwise it tests bit 4 of `flags`.
TEST_F(HeadsTest, MatchingSideReturns) {
  struct Row {
    const char *name;
    uint8_t hold, side;
    bool returns;
  } rows[] = {
      {"set, matching", 0x01, 0x00, true},
      {"set, other side", 0x01, 0x0D, false},
      {"clear, matching", 0x00, 0x00, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x9A, 0x0D00);
    set16(kPage + 0x6E, 0x0010);
    set8(0x00B4, r.hold);
    set8(0x19D6, r.side);
    EXPECT_EQ(call_near(CODE_80E561_M1X1), 0u);
    if (r.returns) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->flag_c, 1);
      EXPECT_EQ(cpu->flag_z, 1);
    } else {
      const BridgeEvent &e = hand_over(0x80E572);
      EXPECT_EQ(e.a, 0xAB10);
      EXPECT_EQ(e.p & 0x02, 0);  // bit 4 set: Z clear
    }
  }
}

TEST_F(HeadsTest, FlagTestsAndLoads) {
  page();
  set16(kPage + 0x6E, 0x00EF);
  set8(kPage + 0x34, 0x5A);
  call_long(CODE_80E5D5_M1X1);
  const BridgeEvent &e = hand_over(0x80E5DB);
  EXPECT_EQ(w8(kPage + 0x34), 0x00);
  EXPECT_EQ(e.p & 0x02, 0x02);  // bit 4 clear: Z set
  page();
  set8(kPage + 0x30, 0x02);
  call_long(CODE_80E4AD_M1X1);
  EXPECT_EQ(hand_over(0x80E4B1).p & 0x03, 0x01);  // A > 1: C set, Z clear
  page();
  call_long(CODE_80E78F_M1X1);
  EXPECT_EQ(hand_over(0x80E791).a, 0xAB08);
}

// $80:E6A8 hands over with D = the accumulator of its TCD.
TEST_F(HeadsTest, PointerReadMovesTheDirectPage) {
  page();
  cpu->a = 0x1E34;
  cpu->x = 0x02;
  cpu->y = 0x05;
  set8(kPage + 0x41, 0x07);
  set8(0x0734 + 5, 0x21);
  set16(kPage + 0x6E, 0x0011);
  set16(kPage + 0x02 + 0xD0, 0x0980);
  set8(0x0980, 0x40);
  set8(0x1E51 + 0xC9, 0x80);
  call_long(CODE_80E6A8_M1X1);
  const BridgeEvent &e = hand_over(0x80E6BC);
  EXPECT_EQ(w8(0x0000), 0x21);
  EXPECT_EQ(w8(kPage + 0x40), 0x34);
  EXPECT_EQ(e.d, 0x1E51);  // B and (flags OR $40)
  EXPECT_EQ(e.xr, 0x51);
  EXPECT_EQ(e.y, 0x00);
  EXPECT_EQ(e.a, 0x1ED1);  // $51 OR $80
}

}  // namespace
