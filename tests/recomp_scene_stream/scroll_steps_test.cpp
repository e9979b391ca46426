// The scroll steps, the step limiter and the x bounds of the scroll region
// on the canary-WRAM fixture: the limited step for each mode, the bounds at
// their edges, and what a committed or refused step leaves.
#include <gtest/gtest.h>

#include "recomp/scene/scene_stream.h"
#include "tests/recomp_scene_stream/stream_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using stream_cart::ws;
using stream_cart::ws_get;

class ScrollStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stream_cart::layout(wram.data());
  }
  // A near call with 16-bit registers and the data bank $7F.
  uint32_t call(RecompFn fn, uint16_t a, uint16_t x = 0, uint16_t y = 0) {
    native(0, 0);
    cpu->db = 0x7F;
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
    return call_near(fn);
  }
  uint16_t get(uint16_t ws_off) const { return ws_get(wram.data(), ws_off); }
};

// The limiter's answer by mode: the follow rule while $FFD0 is 0 or (with
// the mode word 0) r is non-zero, else the plain clamp to +-8. Y holds
// $FFD0 afterwards and X is kept.
TEST_F(ScrollStepTest, LimiterAnswersByMode) {
  struct Row {
    const char *what;
    uint16_t d, r, fd0, fda, want;
  };
  const Row rows[] = {
      {"follow: 0 against a negative r is +1", 0x0000, 0xFFFF, 0, 0, 0x0001},
      {"follow: positive d against a negative r", 0x0003, 0x8000, 1, 0, 0x0001},
      {"follow: 6 by 2 is 3", 0x0006, 0x0002, 1, 0, 0x0003},
      {"follow: 6 by 7 is 6", 0x0006, 0x0007, 1, 0, 0x0006},
      {"follow: 12 by 20 is 12, no cap", 0x000C, 0x0014, 0, 1, 0x000C},
      {"follow: 12 by 5 is 6", 0x000C, 0x0005, 0, 0, 0x0006},
      {"follow: 12 by 9 caps at 8", 0x000C, 0x0009, 0, 0, 0x0008},
      {"follow: negative d with r >= 0 is -1", 0xFFF0, 0x0005, 0, 1, 0xFFFF},
      {"follow: negative d with r = 0 is -1", 0xFFF0, 0x0000, 0, 1, 0xFFFF},
      {"follow: -3 by -1 is -2", 0xFFFD, 0xFFFF, 0, 0, 0xFFFE},
      {"follow: -16 by -6 is -7", 0xFFF0, 0xFFFA, 0, 0, 0xFFF9},
      {"follow: -32 by -16 caps at -8", 0xFFE0, 0xFFF0, 0, 0, 0xFFF8},
      {"follow: -16 by -32 is -16, no cap", 0xFFF0, 0xFFE0, 0, 0, 0xFFF0},
      {"clamp: mode word set, -20 is -8", 0xFFEC, 0x0003, 1, 1, 0xFFF8},
      {"clamp: mode word set, 5 is 5", 0x0005, 0x0003, 1, 1, 0x0005},
      {"clamp: mode word set, 20 is 8", 0x0014, 0x0003, 1, 1, 0x0008},
      {"clamp: r = 0, -5 is -5", 0xFFFB, 0x0000, 1, 0, 0xFFFB},
      {"clamp: r = 0, -20 is -8", 0xFFEC, 0x0000, 1, 0, 0xFFF8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    ws(wram.data(), 0xFFD0, r.fd0);
    ws(wram.data(), 0xFFDA, r.fda);
    snapshot();
    ASSERT_EQ(call(bank_0B_8377_M0X0, r.d, 0x1357, r.r), 0u);
    EXPECT_EQ(cpu->a, r.want);
    EXPECT_EQ(cpu->y, r.fd0);
    EXPECT_EQ(cpu->x, 0x1357);
    expect_changes_within({{0x1FFB6, 0x1FFB9}});
  }
}

// L(v) is $40 up to the left shear anchor ($100 here), then rises with v;
// U(v) = v - $80 + $200, capped at $300 from the first v that reaches it.
TEST_F(ScrollStepTest, BoundsOfTheSlantedRegion) {
  struct Row {
    RecompFn fn;
    uint16_t v, want;
  };
  const Row rows[] = {
      {bank_0B_83EE_M0X0, 0x0000, 0x0040}, {bank_0B_83EE_M0X0, 0x00FF, 0x0040}, {bank_0B_83EE_M0X0, 0x0100, 0x0040},
      {bank_0B_83EE_M0X0, 0x0150, 0x0090}, {bank_0B_83FD_M0X0, 0x0100, 0x0280}, {bank_0B_83FD_M0X0, 0x017F, 0x02FF},
      {bank_0B_83FD_M0X0, 0x0180, 0x0300}, {bank_0B_83FD_M0X0, 0x0200, 0x0300},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.v);
    snapshot();
    ASSERT_EQ(call(r.fn, r.v, 0x2468, 0x1357), 0u);
    EXPECT_EQ(cpu->a, r.want);
    EXPECT_EQ(cpu->x, 0x2468);
    EXPECT_EQ(cpu->y, 0x1357);
    EXPECT_TRUE(changes().empty());
  }
}

// A step committed or refused at the edges of the region. Committed: the
// new position, the frame's step word, the accumulator moved by the step
// (it may leave -8..7) and the negated step for the re-basing. Refused:
// nothing but the scratch words changes.
TEST_F(ScrollStepTest, StepsCommitInsideTheRegionAndRefuseOutside) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t request, x, y, prev_y;
    bool commit;
    uint16_t step;
  };
  const Row rows[] = {
      {"up to the lowest y exactly", bank_0B_82E9_M0X0, 0xFFF8, 0x0120, 0x0038, 0x0038, true, 0xFFF8},
      {"up past the lowest y", bank_0B_82E9_M0X0, 0xFFF8, 0x0120, 0x0037, 0x0037, false, 0},
      {"up with U(new y) = x", bank_0B_82E9_M0X0, 0xFFF8, 0x01F8, 0x0080, 0x0080, true, 0xFFF8},
      {"up with U(new y) < x", bank_0B_82E9_M0X0, 0xFFF8, 0x01F9, 0x0080, 0x0080, false, 0},
      {"limited up: -20 is -8", bank_0B_82E3_M0X0, 0xFFEC, 0x0120, 0x0080, 0x0080, true, 0xFFF8},
      {"down to the highest y exactly", bank_0B_82FD_M0X0, 0x0004, 0x0150, 0x01FC, 0x01FC, true, 0x0004},
      {"down past the highest y", bank_0B_82FD_M0X0, 0x0004, 0x0150, 0x01FD, 0x01FD, false, 0},
      {"down with L(new y) = x", bank_0B_82FD_M0X0, 0x0004, 0x00C4, 0x0180, 0x0180, true, 0x0004},
      {"down with L(new y) > x", bank_0B_82FD_M0X0, 0x0004, 0x00C3, 0x0180, 0x0180, false, 0},
      {"left to L(previous y) exactly", bank_0B_8339_M0X0, 0xFFF8, 0x0068, 0x0120, 0x0120, true, 0xFFF8},
      {"left past L(previous y)", bank_0B_8339_M0X0, 0xFFF8, 0x0067, 0x0120, 0x0120, false, 0},
      {"right to U(previous y) exactly", bank_0B_8339_M0X0, 0x0005, 0x029B, 0x0120, 0x0120, true, 0x0005},
      {"right past U(previous y)", bank_0B_8339_M0X0, 0x0005, 0x029C, 0x0120, 0x0120, false, 0},
      // The bounds come from $13D0, not from a y this frame has moved already.
      {"x bounds at the previous y", bank_0B_8339_M0X0, 0xFFF8, 0x0064, 0x0080, 0x0120, false, 0},
      {"limited right: 20 is 8", bank_0B_8333_M0X0, 0x0014, 0x0120, 0x0080, 0x0080, true, 0x0008},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    ws(wram.data(), 0xFF98, r.x);
    ws(wram.data(), 0xFF9A, r.y);
    set16(0x13D0, r.prev_y);
    ws(wram.data(), 0xFF9E, 0x0005);
    ws(wram.data(), 0xFFA0, 0xFFFB);
    ws(wram.data(), 0xFFD0, 1);  // the plain clamp
    ws(wram.data(), 0xFFDA, 1);
    ws(wram.data(), 0xFFDC, 0);
    ws(wram.data(), 0xFFDE, 0);
    set16(0x00A0, 0);
    set16(0x00A2, 0);
    snapshot();
    ASSERT_EQ(call(r.fn, r.request), 0u);
    const bool vertical = r.fn != bank_0B_8339_M0X0 && r.fn != bank_0B_8333_M0X0;
    if (!r.commit) {
      expect_changes_within({{0x1FFB6, 0x1FFBD}});
      continue;
    }
    const uint16_t neg = (uint16_t)(0 - r.step);
    if (vertical) {
      EXPECT_EQ(get(0xFF9A), (uint16_t)(r.y + r.step));
      EXPECT_EQ(get(0xFFDE), r.step);
      EXPECT_EQ(get(0xFF9E), (uint16_t)(5 + r.step));
      EXPECT_EQ(w16(0x00A2), neg);
      EXPECT_EQ(get(0xFF98), r.x);
    } else {
      EXPECT_EQ(get(0xFF98), (uint16_t)(r.x + r.step));
      EXPECT_EQ(get(0xFFDC), r.step);
      EXPECT_EQ(get(0xFFA0), (uint16_t)(0xFFFB + r.step));
      EXPECT_EQ(w16(0x00A0), neg);
      EXPECT_EQ(get(0xFF9A), r.y);
    }
  }
}

// The commit tails on their own: the step in X, the position untouched.
TEST_F(ScrollStepTest, CommitTailsLeaveThePositionAlone) {
  ws(wram.data(), 0xFF98, 0x0120);
  ws(wram.data(), 0xFF9A, 0x0080);
  ws(wram.data(), 0xFF9E, 0x0003);
  ws(wram.data(), 0xFFA0, 0x0007);
  snapshot();
  ASSERT_EQ(call(bank_0B_831D_M0X0, 0, 0xFFFF), 0u);
  ASSERT_EQ(call(bank_0B_8361_M0X0, 0, 0x0009), 0u);
  EXPECT_EQ(get(0xFF9E), 0x0002);
  EXPECT_EQ(get(0xFFDE), 0xFFFF);
  EXPECT_EQ(w16(0x00A2), 0x0001);
  EXPECT_EQ(get(0xFFA0), 0x0010);  // past 7 until a column moves it back
  EXPECT_EQ(get(0xFFDC), 0x0009);
  EXPECT_EQ(w16(0x00A0), 0xFFF7);
  expect_changes_within({{0x00A0, 0x00A3}, {0x1FF9E, 0x1FFA1}, {0x1FFDC, 0x1FFDF}});
}

}  // namespace
