// The target point held on the pitch on the canary-WRAM fixture, with the
// arrival divides and predicted coordinates answered by the test (they run
// in the interpreter until their package lands): unsigned tests against the
// length and the width, the two end-line choices, the halves by bit 15, the
// side-line x through the view transform; the byte tests of the 8-bit
// reading and its two hand-overs.
#include <gtest/gtest.h>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;

constexpr uint16_t kOwnX = 0x0155, kOwnY = 0x0066;
constexpr uint16_t kInnerX = 0x03F8, kBallY = 0x0111, kBallX = 0x0234;
constexpr uint16_t kShort = 0x8000;  // N = 1: the ball does not get there

class TargetPointTest : public KinPitchFixture {
 protected:
  void SetUp() override {
    KinPitchFixture::SetUp();
    auto frames = [](CpuState *c, uint16_t v) {
      c->y = c->flag_x ? (uint8_t)v : v;
      c->flag_n = c->flag_x ? (v >> 7) & 1 : v >> 15;
    };
    callee_effect[0x80D8BF] = [this, frames](CpuState *c) {
      set16((uint16_t)(c->d + 0x40), kInnerX);
      frames(c, inner);
    };
    callee_effect[0x80D878] = [this, frames](CpuState *c) { frames(c, end); };
    callee_effect[0x80D80F] = [this, frames](CpuState *c) { frames(c, side); };
    callee_effect[0x80D8F3] = [](CpuState *c) {
      c->a = c->flag_m ? (uint16_t)((c->a & 0xFF00) | (uint8_t)kBallY) : kBallY;
    };
    callee_effect[0x80D923] = [](CpuState *c) { c->a = kBallX; };
  }
  bool callees_native() const {
    for (uint32_t a : {0x80D8BFu, 0x80D878u, 0x80D80Fu, 0x80D8F3u, 0x80D923u})
      if (has_native(a, 0, 0)) return true;
    return false;
  }
  // After enter(): the target, the slot and the own position; then the call.
  uint32_t hold(int m, uint16_t tx, uint16_t ty, uint16_t slot) {
    setf16(0x50, tx);
    setf16(0x52, ty);
    setf16(0x68, slot);
    setf16(0x2A, kOwnX);
    setf16(0x2C, kOwnY);
    snapshot();
    return call_long(m ? CODE_80CFDD_M1X1 : CODE_80CFDD_M0X0);
  }
  uint16_t inner = 5, end = 5, side = 5;
};

TEST_F(TargetPointTest, MovesTheTargetOntoTheLinesItLiesBeyond) {
  struct Row {
    const char *what;
    uint16_t tx, ty, slot, inner, end, side, half_length;
    uint16_t want_x, want_y;
  };
  const uint16_t side_x = (uint16_t)(kBallX + kOriginX - 0);
  const Row rows[] = {
      {"inside", 0x03FF, 0x027F, 0, 5, 5, 5, kHalfLength, 0x03FF, 0x027F},
      {"x at the length, first page, ball short: own position", 0x0400, 0x0100, 0, kShort, 5, 5, kHalfLength, kOwnX,
       kOwnY},
      {"negative x, first page: the inner line", 0x8123, 0x0100, 0, 9, 5, 5, kHalfLength, kInnerX, kBallY},
      {"end line, ball away, lower half", 0xF000, 0x0100, 0x0500, 5, kShort, 5, kHalfLength, 0x0000, 0x0100},
      {"end line, ball arrives", 0x0500, 0x0100, 0x1000, 5, 3, 5, kHalfLength, kLength, kBallY},
      {"end line at half the length", 0x0400, 0x0100, 0x0500, 5, kShort, 5, 0x0400, kLength, 0x0100},
      {"side line at the width, ball short", 0x0100, 0x0280, 0, 5, 5, kShort, kHalfLength, 0x0100, kWidth},
      {"negative y, ball arrives", 0x0100, 0xFFF0, 0, 5, 5, 4, kHalfLength, side_x, 0x0000},
      {"both lines", 0x0450, 0x0300, 0x0600, 5, kShort, 2, kHalfLength, (uint16_t)(kBallX + kOriginX - kWidth), kWidth},
  };
  if (callees_native()) GTEST_SKIP() << "the arrival divides are native: the interpreter-match cases cover these paths";
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    inner = r.inner;
    end = r.end;
    side = r.side;
    enter(0, 0);
    set16(0x12F2, r.half_length);
    bridges.clear();
    ASSERT_EQ(hold(0, r.tx, r.ty, r.slot), 0u);
    EXPECT_EQ(f16(0x50), r.want_x);
    EXPECT_EQ(f16(0x52), r.want_y);
    EXPECT_EQ(cpu->s, kStartS);
    for (const BridgeEvent &b : bridges) EXPECT_EQ(b.kind, 'c');
  }
}

// With 8-bit registers the tests compare bytes; a path that reaches a
// LDY #$0000 leaves for the interpreter just after its LDY #$00.
TEST_F(TargetPointTest, EightBitReadingComparesBytes) {
  struct Row {
    const char *what;
    uint16_t tx, ty, slot, inner;
    uint32_t pc;  // 0: the routine's own RTL
    uint8_t want_x, want_y;
  };
  const Row rows[] = {
      {"both bytes below", 0x057F, 0x018F, 0, 5, 0, 0x7F, 0x8F},
      {"x byte beyond, first page, ball short", 0x0090, 0x0010, 0, 0x0080, 0, (uint8_t)kOwnX, (uint8_t)kOwnY},
      {"x byte beyond, later page", 0x0090, 0x0010, 0x0205, 5, 0x80D00E, 0x90, (uint8_t)kBallY},
      {"y byte beyond", 0x0010, 0x0090, 0, 5, 0x80D024, 0x10, 0x90},
  };
  if (callees_native()) GTEST_SKIP() << "the arrival divides are native: the interpreter-match cases cover these paths";
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    inner = r.inner;
    enter(1, 1);
    bridges.clear();
    set16(0x12A2, 0x0480);
    set16(0x12A4, 0x0290);
    setf16(0x50, r.tx);
    setf16(0x52, r.ty);
    setf16(0x68, r.slot);
    setf16(0x2A, kOwnX);
    setf16(0x2C, kOwnY);
    ASSERT_EQ(call_long(CODE_80CFDD_M1X1), 0u);
    EXPECT_EQ(f8(0x50), r.want_x);
    EXPECT_EQ(f8(0x52), r.want_y);
    EXPECT_EQ(f8(0x51), (uint8_t)(r.tx >> 8));  // the high bytes are never written
    EXPECT_EQ(f8(0x53), (uint8_t)(r.ty >> 8));  // (the own y's high byte is never copied either)
    if (r.pc) {
      ASSERT_FALSE(bridges.empty());
      EXPECT_EQ(bridges.back().kind, 'e');
      EXPECT_EQ(bridges.back().target & 0x7FFFFF, r.pc & 0x7FFFFF);
      EXPECT_EQ(bridges.back().y, 0x00);
    } else {
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

}  // namespace
