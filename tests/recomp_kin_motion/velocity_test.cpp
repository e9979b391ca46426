// The velocity from a direction and a speed on the canary-WRAM fixture: the
// signs by quadrant, the byte layout of the 16.16 words, zero components,
// the signed multiplier, directions beyond 63, the facing entries, and the
// 8-bit entries' one-byte stores before the interpreter goes on.
#include <gtest/gtest.h>

#include "tests/recomp_kin_motion/kin_motion_fixture.h"

namespace {

using namespace kin_motion_test;
using namespace kin_motion;

class VelocityTest : public MotionFixture {
 protected:
  // Bits 8-23 of the signed product of a magnitude word and a speed byte.
  static uint16_t product(uint16_t magnitude, uint8_t speed) {
    const int32_t p = (int32_t)(int16_t)magnitude * (int8_t)speed;
    return (uint16_t)((uint32_t)p >> 8);
  }
  void stale() {
    for (int k = 0x22; k < 0x2A; k++) set8(kPlayer + k, 0x77);
    set_field(kPlayer, kPageDirection, 0x7777);
  }
  uint32_t run(RecompFn fn, uint16_t a, uint16_t x, uint16_t y) {
    stale();
    on_page(0, 0, kPlayer);
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
    return call_long(fn);
  }
  // The four bytes of a velocity: 0, the middle word, the top byte.
  std::vector<uint8_t> bytes(uint8_t at) const {
    return {w8(kPlayer + at), w8(kPlayer + at + 1), w8(kPlayer + at + 2), w8(kPlayer + at + 3)};
  }
  static std::vector<uint8_t> velocity(uint16_t v, uint8_t top) { return {0, (uint8_t)v, (uint8_t)(v >> 8), top}; }
};

// Each quadrant's signs, from the record of direction AND $1F: x negative
// for $10-$2F, y negative for $20 and above (also beyond $3F); the negated
// component has its whole word $FFFF before the middle word is stored.
// +$58 keeps the word passed; X = 4 x (direction AND $1F); A = the y value
// written, or 0.
TEST_F(VelocityTest, SignsFollowTheQuadrant) {
  struct Row {
    uint16_t direction;
    bool x_negative, y_negative;
  };
  const Row rows[] = {{0x05, false, false}, {0x18, true, false}, {0x25, true, true},
                      {0x38, false, true},  {0x45, false, true}, {0x0107, false, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.direction);
    const uint8_t speed = 0x1E;
    const int k = r.direction & 0x1F;
    ASSERT_EQ(run(CODE_80DDC6_M0X0, r.direction, 0, speed), 0u);
    const uint16_t px = product(kc::x_magnitude(k), speed), py = product(kc::y_magnitude(k), speed);
    ASSERT_NE(px, 0);
    ASSERT_NE(py, 0);
    EXPECT_EQ(bytes(0x22), r.x_negative ? velocity((uint16_t)-px, 0xFF) : velocity(px, 0));
    EXPECT_EQ(bytes(0x26), r.y_negative ? velocity((uint16_t)-py, 0xFF) : velocity(py, 0));
    EXPECT_EQ(field(kPageDirection), r.direction);
    EXPECT_EQ(cpu->x, 4 * k);
    EXPECT_EQ(cpu->a, r.y_negative ? (uint16_t)-py : py);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The layouts the description gives: direction $18 with the x magnitude
// $0100 at speed $20 is 00 E0 FF FF (-0.125 a frame); P = $1234 in
// direction 5 is 00 34 12 00; a negative product in a positive quadrant
// (speed $E0) stores P = $FFE0 with the top byte $00.
TEST_F(VelocityTest, VelocityBytesForGivenProducts) {
  struct Row {
    uint16_t direction, magnitude;
    uint8_t speed;
    std::vector<uint8_t> x;
  };
  const Row rows[] = {{0x18, 0x0100, 0x20, {0x00, 0xE0, 0xFF, 0xFF}},
                      {0x05, 0x48D0, 0x40, {0x00, 0x34, 0x12, 0x00}},
                      {0x05, 0x0100, 0xE0, {0x00, 0xE0, 0xFF, 0x00}}};
  for (const Row &r : rows) {
    rom_put(kc::kDirectionRecords + 4 * (r.direction & 0x1F), {(uint8_t)r.magnitude, (uint8_t)(r.magnitude >> 8)});
    ASSERT_EQ(run(CODE_80DDC6_M0X0, r.direction, 0, r.speed), 0u);
    EXPECT_EQ(bytes(0x22), r.x) << std::hex << r.direction << " " << r.magnitude;
  }
}

// A zero product leaves its velocity all zero (the test comes before the
// negation): speed 0, a zero magnitude (direction $10 has no x), or a
// product below one unit. Only the low byte of Y is the speed.
TEST_F(VelocityTest, ZeroComponentsStayZero) {
  ASSERT_EQ(run(CODE_80DDC6_M0X0, 0x2B, 0, 0x0100), 0u);
  EXPECT_EQ(bytes(0x22), velocity(0, 0));
  EXPECT_EQ(bytes(0x26), velocity(0, 0));
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->y, 0x0100);
  ASSERT_EQ(run(CODE_80DDC6_M0X0, 0x30, 0, 0x0010), 0u);  // x magnitude 0
  EXPECT_EQ(bytes(0x22), velocity(0, 0));
  EXPECT_EQ(bytes(0x26), velocity((uint16_t)-product(kc::y_magnitude(0x10), 0x10), 0xFF));
  ASSERT_EQ(run(CODE_80DDC6_M0X0, 0x21, 0, 0x0001), 0u);  // products below $100
  EXPECT_EQ(bytes(0x22), velocity(0, 0));
  EXPECT_EQ(bytes(0x26), velocity(0, 0));
  // A speed word $1E7F multiplies by $7F.
  ASSERT_EQ(run(CODE_80DDC6_M0X0, 0x02, 0, 0x1E7F), 0u);
  EXPECT_EQ(bytes(0x22), velocity(product(kc::x_magnitude(2), 0x7F), 0));
}

// The facing entries take the direction from the table at $9632: the facing
// word (also past the eight facings) or X; the opposite facing runs the
// other way.
TEST_F(VelocityTest, FacingEntriesLookTheDirectionUp) {
  struct Row {
    RecompFn fn;
    uint16_t facing, x;
    uint8_t direction;
  };
  const Row rows[] = {{CODE_80DDBE_M0X0, 1, 0, 0x08},
                      {CODE_80DDBE_M0X0, 13, 0, kc::facing_directions()[13]},
                      {CODE_80DDC0_M0X0, 0, 3, 0x18},
                      {CODE_80DDC0_M0X0, 0, 7, 0x38}};
  for (const Row &r : rows) {
    set_field(kPlayer, kPageFacing, r.facing);
    ASSERT_EQ(run(r.fn, 0xFFFF, r.x, 0x20), 0u);
    const int k = r.direction & 0x1F;
    EXPECT_EQ(field(kPageDirection), r.direction) << r.facing << " " << r.x;
    EXPECT_EQ(cpu->x, 4 * k);
    const bool xn = r.direction < 0x40 && ((r.direction - 0x10) & 0xFFFF) < 0x20;
    const uint16_t px = product(kc::x_magnitude(k), 0x20);
    EXPECT_EQ(bytes(0x22), px == 0 ? velocity(0, 0) : xn ? velocity((uint16_t)-px, 0xFF) : velocity(px, 0));
  }
}

// With 8-bit registers: $80:DDC6 stores one byte each (+$59, +$23, +$25,
// +$27, +$29 keep theirs) and leaves after AND #$1F; $80:DDBE and $80:DDC0
// load the direction byte and leave after AND #$FF.
TEST_F(VelocityTest, EightBitEntriesStoreBytesAndLeave) {
  stale();
  on_page(1, 1, kPlayer);
  cpu->a = 0x55A7;
  call_long(CODE_80DDC6_M1X1);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DDD2});
  EXPECT_EQ(field(kPageDirection), 0x77A7);
  EXPECT_EQ(bytes(0x22), (std::vector<uint8_t>{0x00, 0x77, 0x00, 0x77}));
  EXPECT_EQ(bytes(0x26), (std::vector<uint8_t>{0x00, 0x77, 0x00, 0x77}));
  EXPECT_EQ(cpu->a, 0x5507);
  for (RecompFn fn : {CODE_80DDBE_M1X1, CODE_80DDC0_M1X1}) {
    bridges.clear();
    stale();
    set_field(kPlayer, kPageFacing, 0x0305);
    on_page(1, 1, kPlayer);
    cpu->a = 0x5500;
    cpu->x = 6;
    call_long(fn);
    EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DDC5});
    EXPECT_EQ(cpu->a, 0x5500 | kc::facing_directions()[fn == CODE_80DDBE_M1X1 ? 5 : 6]);
    EXPECT_EQ(field(kPageDirection), 0x7777);
  }
}

}  // namespace
