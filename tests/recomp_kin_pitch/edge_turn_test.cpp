// The direction turned at the pitch edges on the canary-WRAM fixture: the
// nearness limits of both end lines and both side lines (bit 15 of a 16-bit
// difference), the marks and classes of the cartridge tables, and where the
// 8-bit readings leave for the interpreter.
#include <gtest/gtest.h>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;
namespace cart = kin_pitch_cart;

class EdgeTurnTest : public KinPitchFixture {
 protected:
  uint32_t turn(RecompFn fn, uint16_t dir, uint16_t px, uint16_t py, uint16_t flags) {
    enter(0, 0);
    setf16(0x2A, px);
    setf16(0x2C, py);
    setf16(0x6E, flags);
    cpu->a = dir;
    cpu->y = 0x7777;
    snapshot();
    return call_long(fn);
  }
};

// Within 128 units of the end line that bit 0 of `flags` names, a direction
// marked in that end's table is reversed; Y keeps the input direction.
TEST_F(EdgeTurnTest, EndLinesReverseMarkedDirections) {
  struct Row {
    uint16_t flags, px;
    bool near;
  };
  const Row rows[] = {
      {0x0000, 0x007F, true},  {0x0000, 0x0080, false}, {0xFFFE, 0x0000, true},  {0x0000, 0xFFF0, true},
      {0x0000, 0x8000, false}, {0x0000, 0x7FFF, false}, {0x0001, 0x0380, false}, {0x0001, 0x0381, true},
      {0x0003, 0x0500, true},  {0x0001, 0x0100, false}, {0x8001, 0x8380, true},
  };
  for (const Row &r : rows) {
    for (uint16_t dir = 0; dir < 8; dir++) {
      SCOPED_TRACE(testing::Message() << "flags " << r.flags << " x " << r.px << " dir " << dir);
      ASSERT_EQ(turn(CODE_80D16E_M0X0, dir, r.px, 0x0100, r.flags), 0u);
      const bool marked = (r.flags & 1) ? cart::marked1(dir) : cart::marked0(dir);
      EXPECT_EQ(cpu->a, (r.near && marked) ? (dir ^ 4) : dir);
      EXPECT_EQ(cpu->y, dir);
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_TRUE(changes().empty());
      EXPECT_TRUE(bridges.empty());
    }
  }
}

// Within 56 units of the side line at the width class 1 becomes 6, within
// 56 of the line at 0 class 2 becomes 2, both with C = 1; every other case
// keeps the direction with C = 0.
TEST_F(EdgeTurnTest, SideLinesReplaceDirectionsByClass) {
  const uint16_t ys[] = {0x0248, 0x0247, 0x0038, 0x0037, 0x0000, 0xFFF0, 0x0300, 0x8000, 0x0140};
  for (uint16_t py : ys) {
    for (uint16_t dir = 0; dir < 8; dir++) {
      SCOPED_TRACE(testing::Message() << "y " << py << " dir " << dir);
      ASSERT_EQ(turn(CODE_80D197_M0X0, dir, 0x0100, py, 0), 0u);
      const uint8_t cls = cart::kClasses[dir];
      const bool near_width = !((uint16_t)(py + 0x38 - kWidth) & 0x8000);
      const bool near_zero = ((uint16_t)(py - 0x38) & 0x8000) != 0;
      const bool replaced = (cls == 1 && near_width) || (cls == 2 && near_zero);
      EXPECT_EQ(cpu->a, replaced ? (cls == 1 ? 6 : 2) : dir);
      EXPECT_EQ(cpu->flag_c, replaced ? 1 : 0);
      EXPECT_EQ(cpu->y, dir);
      EXPECT_TRUE(changes().empty());
    }
  }
}

// Run as the player code runs them, the side-line turn first: a direction
// replaced by 6 near the width is then tested like any other at the ends.
TEST_F(EdgeTurnTest, SideTurnThenEndTurn) {
  ASSERT_EQ(turn(CODE_80D197_M0X0, 1, 0x0010, 0x0270, 0), 0u);
  ASSERT_EQ(cpu->a, 6);
  ASSERT_EQ(call_long(CODE_80D16E_M0X0), 0u);
  EXPECT_EQ(cpu->a, 2);  // 6 is marked near the line at 0
}

// With 8-bit registers each routine stops at its first 16-bit immediate.
TEST_F(EdgeTurnTest, EightBitReadingsHandOverAtTheImmediates) {
  struct Row {
    RecompFn fn;
    uint16_t flags, px;
    uint32_t pc;
    uint8_t a;  // A's low byte at the hand-over
  };
  const Row rows[] = {
      {CODE_80D16E_M1X1, 0x0000, 0x017F, 0x80D178, 0x7F},
      {CODE_80D16E_M1X1, 0x0001, 0x0381, 0x80D18B, 0x80},
      {CODE_80D197_M1X1, 0x0000, 0x0100, 0x80D19D, 0x01},
  };
  for (const Row &r : rows) {
    enter(1, 1);
    setf16(0x2A, r.px);
    setf16(0x6E, r.flags);
    set16(0x12A2, 0x0500);
    cpu->a = 0x2201;
    ASSERT_EQ(call_long(r.fn), 0u);
    expect_hand_over(r.pc);
    EXPECT_EQ(bridges[0].a, 0x2200 | r.a);
    EXPECT_EQ(bridges[0].y, 0x01);
  }
}

}  // namespace
