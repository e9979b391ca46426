// The ball move step on the canary-WRAM fixture: the position moves by the
// velocity (16.16, either sign), the shadow and +$12 take the new integer
// coordinates, a decelerating state takes one step off each velocity first
// unless the ball has bounced, a step never stops at zero, and only the
// full move changes the height.
#include <gtest/gtest.h>

#include <cstdint>

#include "recomp/ball_update/ball_move.h"
#include "tests/recomp_ball_cycle/cycle_cart.h"
#include "tests/support/game_fixture.h"

namespace {

// The position, height and velocity addresses are those of the fraction word of a 16.16 value; its
// integer word follows two bytes on. The shadow words, kYCopy and the two steps are plain 16-bit
// words.
constexpr uint32_t kX = 0x0406, kY = 0x040A, kHeight = 0x040E, kYCopy = 0x0412;
constexpr uint32_t kVelX = 0x0422, kVelY = 0x0426, kVelZ = 0x0434;
constexpr uint32_t kState = 0x0430, kFlags = 0x046E, kStepX = 0x0478, kStepY = 0x047A;
constexpr uint32_t kShadowX = 0x1BC8, kShadowY = 0x1BCC;

class BallMoveTest : public GameFixture {
 protected:
  // Starts from a ball at rest in a steady state: state 2 takes no deceleration, and the steps of
  // 0x0100 (1/256) count only once a test selects state 3.
  void SetUp() override {
    GameFixture::SetUp();
    cycle_cart::put_move_table([this](uint32_t at, uint8_t v) { rom_put(at, {v}); });
    put32(kX, 0);
    put32(kY, 0);
    put32(kHeight, 0);
    put32(kVelX, 0);
    put32(kVelY, 0);
    put32(kVelZ, 0);
    set16(kState, 2);
    set16(kFlags, 0);
    set16(kStepX, 0x0100);
    set16(kStepY, 0x0100);
  }
  uint32_t get32(uint32_t at) const { return (uint32_t)w16(at + 2) << 16 | w16(at); }
  void put32(uint32_t at, uint32_t v) {
    set16(at, (uint16_t)v);
    set16(at + 2, (uint16_t)(v >> 16));
  }
  // Takes the snapshot itself, so values a test writes beforehand don't count as changes. The
  // first allowed range runs across the height, so a changed height would pass here and needs its
  // own check.
  void ground_move() {
    native(0, 0);
    snapshot();
    ASSERT_EQ(call_near(bank_03_89E3_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0400);
    expect_changes_within({{kX, kYCopy + 1}, {kVelX, kVelY + 3}, {kShadowX, kShadowX + 1}, {kShadowY, kShadowY + 1}});
  }
};

TEST_F(BallMoveTest, PositionMovesByTheVelocity) {
  put32(kX, 0x0005C000);     // 5.75
  put32(kVelX, 0x00008000);  // 0.5
  put32(kY, 0x000A0000);     // 10.0
  put32(kVelY, 0xFFFE8000);  // -1.5
  ground_move();
  EXPECT_EQ(get32(kX), 0x00064000u);  // 6.25
  EXPECT_EQ(w16(kShadowX), 6);
  // 10.0 - 1.5 as a wrapping 32-bit sum: 0x000A0000 + 0xFFFE8000 = 0x00088000. The copies take the
  // integer word alone, so 8.5 gives 8.
  EXPECT_EQ(get32(kY), 0x00088000u);  // 8.5
  EXPECT_EQ(w16(kYCopy), 8);
  EXPECT_EQ(w16(kShadowY), 8);
  // The carry out of the integer word is dropped.
  put32(kX, 0xFFFFC000);
  put32(kVelX, 0x00008000);
  ground_move();
  EXPECT_EQ(get32(kX), 0x00004000u);
}

TEST_F(BallMoveTest, DecelerationComesFirstAndNeverStopsAtZero) {
  struct Row {
    const char *what;
    uint16_t state, flags;
    uint32_t vx;
    uint32_t vx_after1, vx_after2;
  };
  // The sign picks the direction of the step and zero counts as positive: 0x10 - 0x100 =
  // 0xFFFFFF10, then + 0x100 = 0x10 again. Bit 0 of the flags alone holds the step back, as 0xFFFE
  // still decelerates.
  const Row rows[] = {
      {"steady state", 2, 0, 0x00000000, 0x00000000, 0x00000000},
      {"decelerating, zero", 3, 0, 0x00000000, 0xFFFFFF00, 0x00000000},
      {"decelerating, below a step", 3, 0, 0x00000010, 0xFFFFFF10, 0x00000010},
      {"decelerating, negative", 3, 0, 0xFFFF0000, 0xFFFF0100, 0xFFFF0200},
      {"decelerating, bounced", 3, 1, 0x00000010, 0x00000010, 0x00000010},
      {"decelerating, other flag bits", 3, 0xFFFE, 0x00010000, 0x0000FF00, 0x0000FE00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(kState, r.state);
    set16(kFlags, r.flags);
    put32(kX, 0);
    put32(kVelX, r.vx);
    put32(kVelY, r.vx);
    ground_move();
    EXPECT_EQ(get32(kVelX), r.vx_after1);
    EXPECT_EQ(get32(kVelY), r.vx_after1);
    // Holds because x was put back to 0 for this row.
    EXPECT_EQ(get32(kX), r.vx_after1) << "the position moves by the reduced velocity";
    ground_move();
    EXPECT_EQ(get32(kVelX), r.vx_after2);
    EXPECT_EQ(get32(kVelY), r.vx_after2);
  }
  // Each velocity has its own step.
  set16(kState, 3);
  set16(kStepX, 0x0001);
  // The step is unsigned: -1.0 + 0x8000 gives -0.5, where a sign-extended step would give
  // 0xFFFE8000.
  set16(kStepY, 0x8000);
  put32(kVelX, 0x00010000);
  put32(kVelY, 0xFFFF0000);
  ground_move();
  EXPECT_EQ(get32(kVelX), 0x0000FFFFu);
  EXPECT_EQ(get32(kVelY), 0xFFFF8000u);
}

TEST_F(BallMoveTest, OnlyTheFullMoveChangesTheHeight) {
  put32(kHeight, 0xFFFE8000);
  put32(kVelZ, 0x0000C000);
  put32(kVelX, 0x00010000);
  ground_move();
  EXPECT_EQ(get32(kHeight), 0xFFFE8000u);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_838726_M0X0), 0u);
  // -1.5 + 0.75 = -0.75: the height may stay below zero.
  EXPECT_EQ(get32(kHeight), 0xFFFF4000u);
  // One from the ground move and one from the full move.
  EXPECT_EQ(w16(kShadowX), 2);
  put32(kVelZ, 0x0001C000);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_838726_M0X0), 0u);
  EXPECT_EQ(get32(kHeight), 0x00010000u);
}

}  // namespace
