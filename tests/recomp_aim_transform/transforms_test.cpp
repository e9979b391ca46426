// The pitch-coordinate transforms on the canary-WRAM fixture: the round
// trips, the worked example, the wrap below zero, what each routine
// overwrites besides its results, and the byte forms that see only the low
// bytes of the view origin.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_motion.h"
#include "tests/recomp_aim_transform/aim_fixture.h"

namespace {

using namespace aim_test;

class TransformTest : public AimFixture {
 protected:
  void origin(uint16_t ox, uint16_t oy) {
    set16(0x0098, ox);
    set16(0x009A, oy);
  }
};

// $80:E19B after $80:E189 gives back the point, for wrapping sums too; the
// pitch y stays in D+$40 (from $80:E189) and in $0000 (from $80:E19B).
TEST_F(TransformTest, ForwardThenInverseGivesThePointBack) {
  struct Row {
    uint16_t x, y, ox, oy, px, py;
  } rows[] = {
      {0x0123, 0x0456, 0x0020, 0x0010, 0xFCDD, 0x0466},
      {0x0010, 0xFFF0, 0x0005, 0x0020, 0x0005, 0x0010},
      {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000, 0xFFFE},
      {0x8000, 0x0000, 0x8000, 0x8000, 0x8000, 0x8000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.x << " " << r.y);
    on_page(0, 0);
    origin(r.ox, r.oy);
    snapshot();
    cpu->x = r.x;
    cpu->y = r.y;
    ASSERT_EQ(call_long(CODE_80E189_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.px);
    EXPECT_EQ(cpu->y, r.py);
    EXPECT_EQ(cpu->a, r.px);
    EXPECT_EQ(field(0x40), r.py);
    EXPECT_EQ(cpu->flag_z, r.px == 0);
    EXPECT_EQ(cpu->flag_n, r.px >> 15);
    expect_changes_within({stack_zone, {kPlayer + 0x40u, kPlayer + 0x41u}});
    snapshot();
    ASSERT_EQ(call_long(CODE_80E19B_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->a, r.x);
    EXPECT_EQ(w16(0x0000), r.py);
    expect_changes_within({stack_zone, {0x0000, 0x0001}});
    EXPECT_TRUE(bridges.empty());
  }
}

// Position from pitch coordinates: +$2A = 100, +$2C = 50 with the origin
// (20, 10) gives x = 130, y = 40, and the pitch transform of the kinematics
// maps them back; the fraction words and X, Y stay.
TEST_F(TransformTest, PositionFromPitchCoordinatesAndBack) {
  on_page(0, 0);
  origin(20, 10);
  set_field(0x2A, 100);
  set_field(0x2C, 50);
  cpu->x = 0x1234;
  cpu->y = 0x5678;
  snapshot();
  ASSERT_EQ(call_long(CODE_80E1AF_M0X0), 0u);
  EXPECT_EQ(field(0x0C), 40);
  EXPECT_EQ(field(0x08), 130);
  EXPECT_EQ(cpu->a, 130);
  EXPECT_EQ(cpu->x, 0x1234);
  EXPECT_EQ(cpu->y, 0x5678);
  expect_changes_within({stack_zone, {kPlayer + 0x08u, kPlayer + 0x09u}, {kPlayer + 0x0Cu, kPlayer + 0x0Du}});
  set_field(0x2A, 0xAAAA);
  set_field(0x2C, 0xBBBB);
  ASSERT_EQ(call_long(CODE_80DCA9_M0X0), 0u);
  EXPECT_EQ(field(0x2A), 100);
  EXPECT_EQ(field(0x2C), 50);
}

// No range checks: a pitch y below the origin's y wraps below zero, and the
// carry of the addition in x is dropped by the SEC before the subtraction.
TEST_F(TransformTest, InverseWrapsBelowZero) {
  struct Row {
    const char *name;
    uint16_t px, py, ox, oy, x, y;
    bool carry;
  } rows[] = {
      {"pitch y below the origin", 0x0100, 0x0010, 0x0000, 0x0020, 0x0110, 0xFFF0, true},
      {"sum past $FFFF", 0xFF00, 0x0200, 0x0050, 0x0000, 0x00B0, 0x0200, true},
      {"x below zero", 0x0000, 0x0010, 0x0020, 0x0000, 0xFFF0, 0x0010, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, 0);
    origin(r.ox, r.oy);
    set_field(0x2A, r.px);
    set_field(0x2C, r.py);
    ASSERT_EQ(call_long(CODE_80E1AF_M0X0), 0u);
    EXPECT_EQ(field(0x08), r.x);
    EXPECT_EQ(field(0x0C), r.y);
    EXPECT_EQ(cpu->flag_c, r.carry);
    on_page(0, 0);
    cpu->x = r.px;
    cpu->y = r.py;
    ASSERT_EQ(call_long(CODE_80E19B_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->flag_c, r.carry);
  }
}

// The byte forms: only the low bytes of the origin ($0110 counts as $10)
// and of the page words take part, stores write one byte, B is kept.
TEST_F(TransformTest, ByteFormsUseLowBytesOnly) {
  on_page(1, 1);
  origin(0x0110, 0x0220);
  cpu->a = 0xAB00;
  cpu->x = 0x05;
  cpu->y = 0xF0;
  set_field(0x40, 0x7777);
  ASSERT_EQ(call_long(CODE_80E189_M1X1), 0u);
  EXPECT_EQ(cpu->y, 0x10);               // $F0 + $20, a byte
  EXPECT_EQ(cpu->x, 0x05);               // $05 + $10 - $10
  EXPECT_EQ(cpu->a, 0xAB05);             // B kept
  EXPECT_EQ(field(0x40), 0x7710);        // one byte stored
  ASSERT_EQ(call_long(CODE_80E19B_M1X1), 0u);
  EXPECT_EQ(cpu->x, 0x05);
  EXPECT_EQ(cpu->y, 0xF0);
  EXPECT_EQ(w8(0x0000), 0x10);
  EXPECT_EQ(w8(0x0001), kCanary);
  on_page(1, 1);
  cpu->a = 0xCD00;
  set_field(0x2A, 0x1290);
  set_field(0x2C, 0x3450);
  set_field(0x08, 0x9999);
  set_field(0x0C, 0x8888);
  ASSERT_EQ(call_long(CODE_80E1AF_M1X1), 0u);
  EXPECT_EQ(field(0x0C), 0x8830);  // $50 - $20
  EXPECT_EQ(field(0x08), 0x99D0);  // $90 + $50 - $10
  EXPECT_EQ(cpu->a, 0xCDD0);
  EXPECT_TRUE(bridges.empty());
}

// With the decimal flag set the sums are decimal, as the 65816 adds.
TEST_F(TransformTest, DecimalFlagTakesTheDecimalSums) {
  on_page(0, 0);
  cpu->flag_d = 1;
  origin(0x0027, 0x0011);
  cpu->x = 0x0145;
  cpu->y = 0x0019;
  ASSERT_EQ(call_long(CODE_80E189_M0X0), 0u);
  EXPECT_EQ(cpu->y, 0x0030);  // 19 + 11 in decimal
  EXPECT_EQ(cpu->x, 0x0142);  // 145 + 27 - 30
}

}  // namespace
