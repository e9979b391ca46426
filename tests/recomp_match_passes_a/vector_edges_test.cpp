// The ball vector's documented cases over the emulated machine (its divider
// and the picture processor's multiplier answer as the Part states): the
// tie and zero differences, the halving of large ones, the signs by
// quadrant, a zero speed, a speed byte of $80 or more, a zero scale word and
// the aim words each entry reads and clears.
#include <gtest/gtest.h>

#include "recomp/match_passes/match_passes.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_match_passes_a/passes_world.h"

namespace {

using namespace passes_world;

// What the ball is given: its direction and the two 32-bit velocities.
struct Vector {
  uint16_t direction;
  uint32_t vx, vy;
};

// The results the Part states: the direction from the quadrant's base and
// the angle (mirrored in quadrants 1 and 2), the major component speed x
// scale / 256, the minor one that times the ratio / 256 (the ratio halved
// and the product doubled from $80), the signs from the quadrant bits.
Vector expected(uint16_t dx, uint16_t dy, uint16_t speed, int table) {
  int q = 0;
  if (dx & 0x8000) {
    q |= 1;
    dx = (uint16_t)-dx;
  }
  if (dy & 0x8000) {
    q |= 2;
    dy = (uint16_t)-dy;
  }
  const bool y_major = dy >= dx;
  uint16_t major = y_major ? dy : dx, minor = y_major ? dx : dy;
  while (major >= 0x80) {
    major >>= 1;
    minor >>= 1;
  }
  const uint16_t quotient = major ? (uint16_t)((minor << 8) / major) : 0xFFFF;
  const uint16_t ratio = quotient < 0x100 ? quotient : 0xFF;
  int a = y_major ? angle_y(ratio / 16) : angle_x(ratio / 16);
  if ((q + 1) & 2) a = 16 - a;
  const uint16_t d = (uint16_t)((quadrant_base(q) + a) & 0x3F);
  const uint16_t scale = scale_word(table, (d & 0x1F) * 2 + (y_major ? 1 : 0));
  auto product = [](uint16_t m16, uint8_t m8) { return (uint16_t)(((int32_t)(int16_t)m16 * (int8_t)m8) >> 8); };
  uint16_t vmajor = speed, vminor = 0;
  bool have_minor = false;
  if (scale) {
    vmajor = product(scale, (uint8_t)speed);
    const uint8_t m = ratio >= 0x80 ? (uint8_t)(ratio >> 1) : (uint8_t)ratio;
    vminor = product(vmajor, m);
    if (ratio >= 0x80) vminor = (uint16_t)(vminor << 1);
    have_minor = true;
  }
  auto stored = [](uint16_t v, bool negative) {
    if (!v) return 0u;
    return negative ? 0xFF000000u | (uint32_t)(uint16_t)-v << 8 : (uint32_t)v << 8;
  };
  Vector r{d, 0, 0};
  if (y_major) {
    r.vx = have_minor ? stored(vminor, q & 1) : 0;
    r.vy = stored(vmajor, q & 2);
  } else {
    r.vx = have_minor ? stored(vmajor, q & 1) : 0;
    r.vy = 0;  // the scale-free x-major case reads an old product byte: not modelled
    if (have_minor) r.vy = stored(vminor, q & 2);
  }
  return r;
}

class VectorTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    put_vector_tables([this](uint32_t at, uint8_t b) { rom_put(at, {b}); });
  }
  // The ball at (bx, by) with stale velocity bytes; the aim words.
  void ball(uint16_t bx, uint16_t by) {
    set16(0x0408, bx);
    set16(0x040C, by);
    for (int o = 0x22; o < 0x2A; o += 2) set16(0x0400 + o, 0x7E7E);
    set16(0x0098, 0x0140);
    set16(0x009A, 0x0030);
    set16(0x00AC, 0);
    set16(0x00AE, 0);
    set16(0x00B0, 0);
    set16(0x00D4, 0);
    set16(0x00D6, 0);
  }
  uint32_t call(RecompFn fn, uint16_t speed) {
    native(0, 0);
    cpu->a = speed;
    cpu->x = 0x0400;
    cpu->y = 0x1234;
    snapshot();
    return call_long(fn);
  }
  uint32_t velocity(uint16_t at) const { return (uint32_t)w16(at) | (uint32_t)w16(at + 2) << 16; }
  void expect_vector(const Vector &v) {
    EXPECT_EQ(w16(0x0452), v.direction);
    EXPECT_EQ(velocity(0x0422), v.vx);
    EXPECT_EQ(velocity(0x0426), v.vy);
    EXPECT_EQ(w16(0x00AC), 0);
    EXPECT_EQ(w16(0x00AE), 0);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->db, 0x81);
  }
};

// The aim point in object coordinates, through $83:D322.
TEST_F(VectorTest, DirectionAndComponentsByDifference) {
  struct Row {
    const char *name;
    uint16_t dx, dy, speed;
  } rows[] = {
      {"target on the ball: y major, ratio $FF", 0, 0, 0x0040},
      {"dx 0: ratio 0, no x velocity", 0, 0x0030, 0x0040},
      {"dy 0: x major, no y velocity", 0x0050, 0, 0x0040},
      {"equal magnitudes: quotient capped", 0x0020, 0x0020, 0x0040},
      {"both halved; the small one to 0", 0x0400, 0x0003, 0x0040},
      {"difference $8000", 0x8000, 0x0010, 0x0040},
      {"dx negative", 0xFFC0, 0x0020, 0x0050},
      {"dy negative", 0x0010, 0xFF00, 0x0050},
      {"both negative, ratio $80 or more", 0xFF90, 0xFF80, 0x0033},
      {"speed 0: direction only", 0x0011, 0x0022, 0x0000},
      {"speed $90: a negative multiplier", 0x0030, 0x0010, 0x0090},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    ball(0x0100, 0x0100);
    set16(0x00D4, (uint16_t)(0x0100 + r.dx));
    set16(0x00D6, (uint16_t)(0x0100 + r.dy));
    set16(0x00AC, 0x0B00);
    if (w16(0x00D4) == 0) continue;  // the aim point's x must be non-zero
    ASSERT_EQ(call(CODE_83D322_M0X0, r.speed), 0u);
    expect_vector(expected(r.dx, r.dy, r.speed, 0));
    EXPECT_EQ(w16(0x00D4), 0);
    EXPECT_EQ(w16(0x00D6), 0);
  }
}

// The pitch point of $83:D2EE, turned into object coordinates with the view
// origin, and its own scale table.
TEST_F(VectorTest, PitchPointEntry) {
  ball(0x0080, 0x0070);
  set16(0x00AE, 0x0100);  // object x = $100 + $B0 - $140 = $70
  set16(0x00B0, 0x00B0);  // object y = $B0 - $30 = $80
  set16(0x00D4, 0x1111);
  ASSERT_EQ(call(CODE_83D2EE_M0X0, 0x0060), 0u);
  expect_vector(expected((uint16_t)(0x0070 - 0x0080), (uint16_t)(0x0080 - 0x0070), 0x0060, 1));
  EXPECT_EQ(w16(0x00B0), 0x00B0) << "the pitch point's y is kept";
  EXPECT_EQ(w16(0x00D4), 0x1111) << "the aim point is not this entry's";
}

// With $00D4 = 0 the target is the object in $00AC; with it non-zero the
// object is not read, only the request cleared.
TEST_F(VectorTest, AimObjectOrAimPoint) {
  ball(0x0100, 0x0100);
  set16(0x00AC, 0x0B00);
  set16(0x0B08, 0x0130);
  set16(0x0B0C, 0x00F0);
  set16(0x00D6, 0x4444);
  ASSERT_EQ(call(CODE_83D322_M0X0, 0x0040), 0u);
  expect_vector(expected(0x0030, 0xFFF0, 0x0040, 0));
  EXPECT_EQ(w16(0x00D6), 0x4444) << "the aim point's words are cleared only when it was used";
  expect_changes_within({{0x0000, 0x000D}, {0x00AC, 0x00AD}, {0x0422, 0x0429}, {0x0452, 0x0453}});
}

// A zero scale word (the pitch-point table has no y magnitude for direction
// 16): no product, the x velocity stays 0 and, y being the major axis, the
// y velocity is the speed itself.
TEST_F(VectorTest, ZeroScaleWordTakesTheSpeed) {
  ball(0x0100, 0x0100);
  set16(0x00AE, 0x00D0);  // object x = $D0 + $170 - $140 = $100: dx 0
  set16(0x00B0, 0x0170);  // object y = $170 - $30 = $140: dy $40
  ASSERT_EQ(call(CODE_83D2EE_M0X0, 0x0044), 0u);
  EXPECT_EQ(w16(0x0452), 16);
  EXPECT_EQ(velocity(0x0422), 0u);
  EXPECT_EQ(velocity(0x0426), 0x00004400u);
}

}  // namespace
