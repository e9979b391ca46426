// The restart point near the quadrant's corner on the canary-WRAM fixture:
// the corner by the two quadrant bits, the offset pair added modulo 65536,
// the registers the caller copies into the ball, D kept, and the byte
// stores of the 8-bit entry.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_contact.h"
#include "tests/recomp_aim_contact/aim_contact_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class RestartPointTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_contact_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void place(uint16_t q, uint16_t length, uint16_t width) {
    set16(0x00BE, q);
    set16(0x12A2, length);
    set16(0x12A4, width);
    snapshot();
  }
};

struct Row {
  const char *what;
  uint16_t q, length, width;
  uint16_t x_offset, y_offset;  // the quadrant's table entry
  uint16_t corner_x, corner_y, point_x, point_y;
};

TEST_F(RestartPointTest, CornerPlusOffsetBecomesTheRestartPoint) {
  const Row rows[] = {
      {"quadrant 0: the entry itself", 0, 0x0400, 0x0280, 0x0030, 0x0028, 0x0000, 0x0000, 0x0030, 0x0028},
      {"quadrant 1: y from the width", 1, 0x0400, 0x0280, 0x0030, 0xFFD8, 0x0000, 0x0280, 0x0030, 0x0258},
      {"quadrant 2: x from the length", 2, 0x0400, 0x0280, 0xFFD0, 0x0028, 0x0400, 0x0000, 0x03D0, 0x0028},
      {"quadrant 3: both", 3, 0x0400, 0x0280, 0xFFF0, 0xFFD8, 0x0400, 0x0280, 0x03F0, 0x0258},
      {"offsets wrap past $FFFF", 3, 0x0008, 0x0004, 0xFFF0, 0xFFD8, 0x0008, 0x0004, 0xFFF8, 0xFFDC},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    cpu->d = 0x0700;
    rom_word(0x819A62 + 4 * r.q, r.x_offset);
    rom_word(0x819A64 + 4 * r.q, r.y_offset);
    place(r.q, r.length, r.width);
    EXPECT_EQ(call_long(CODE_80ECA3_M0X0), 0u);
    EXPECT_EQ(w16(0x11F0), r.point_x);
    EXPECT_EQ(w16(0x11F2), r.point_y);
    EXPECT_EQ(cpu->x, r.point_x);
    EXPECT_EQ(cpu->a, r.point_y);
    EXPECT_EQ(cpu->y, 4 * r.q);
    EXPECT_EQ(cpu->d, 0x0700);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0540), r.corner_x);  // team 1's goalkeeper page keeps the corner
    EXPECT_EQ(w16(0x0542), r.corner_y);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone, {0x0540, 0x0543}, {0x11F0, 0x11F3}});
  }
}

// The corner alone: X = the corner y, A = the quadrant shifted right once.
TEST_F(RestartPointTest, CornerLeavesItsYInXAndTheQuadrantShiftedInA) {
  for (uint16_t q : {0, 1, 2, 3, 0xFFFE}) {
    SCOPED_TRACE(q);
    native(0, 0);
    cpu->d = 0x0600;
    place(q, 0x0400, 0x0280);
    EXPECT_EQ(call_long(CODE_80ECF6_M0X0), 0u);
    const uint16_t cx = (q & 2) ? 0x0400 : 0, cy = (q & 1) ? 0x0280 : 0;
    EXPECT_EQ(w16(0x0640), cx);
    EXPECT_EQ(w16(0x0642), cy);
    EXPECT_EQ(cpu->x, cy);
    EXPECT_EQ(cpu->a, (uint16_t)(q >> 1));
    expect_changes_within({stack_zone, {0x0640, 0x0643}});
  }
}

// With 8-bit registers the D switch reads as ORA $5B: D stays, A starts as
// the byte +$5B of the caller's page, and the stores are single bytes. The
// corner's own 8-bit form hands over at $80:ECF8.
TEST_F(RestartPointTest, EightBitEntryKeepsDAndStoresBytes) {
  native(1, 1);
  cpu->d = 0x0700;
  cpu->a = 0xAB00;
  set8(0x075B, 0x5A);
  set16(0x0740, 0x1234);
  set16(0x0742, 0x5678);
  place(3, 0x0400, 0x0280);
  callee_effect[0x80ECF8] = [](CpuState *c) { c->flag_c = 0; };
  EXPECT_EQ(call_long(CODE_80ECA3_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00ECF8u);
  EXPECT_EQ(bridges[0].a, 0xAB5A);  // A = 0 | +$5B, B kept
  EXPECT_EQ(bridges[0].d, 0x0700);
  // Quadrant 3's entry: bytes $F0 and $D8 plus the corner bytes $34 and $78.
  EXPECT_EQ(w8(0x11F0), (uint8_t)(0xF0 + 0x34));
  EXPECT_EQ(w8(0x11F2), (uint8_t)(0xD8 + 0x78));
  EXPECT_EQ(cpu->d, 0x0700);
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({stack_zone, {0x11F0, 0x11F0}, {0x11F2, 0x11F2}});
}

}  // namespace
