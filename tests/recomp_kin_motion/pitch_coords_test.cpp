// The pitch coordinates, the overview-map bytes and the pitch bits of the
// sprite word on the canary-WRAM fixture: the sums wrap and survive the
// per-frame re-basing, the map bytes take the signed product, the six
// outcomes of the pitch bits in their order, what the routines overwrite,
// and where the 8-bit entries leave for the interpreter.
#include <gtest/gtest.h>

#include "recomp/kinematics/kinematics_wram.h"
#include "tests/recomp_kin_motion/kin_motion_fixture.h"

namespace {

using namespace kin_motion_test;
using namespace kin_motion;

class PitchCoordsTest : public MotionFixture {
 protected:
  void place(uint16_t page, uint16_t x, uint16_t y, uint16_t ox, uint16_t oy) {
    set_field(page, kPageX, x);
    set_field(page, kPageY, y);
    set16(kViewOriginX, ox);
    set16(kViewOriginY, oy);
  }
  // The pitch of these tests: length $0400 (half $0200), width $0300, half
  // width $0180 (the line across at $01B0).
  void pitch_size(uint16_t length = 0x0400) {
    set16(kPitchLength, length);
    set16(kPitchWidth, 0x0300);
    set16(kPitchHalfWidth, 0x0180);
  }
};

// pitch y = y + [$009A], pitch x = x + [$0098] - pitch y, modulo 65536; the
// same after the re-basing moves the coordinates by +d and the origin by -d,
// and the same again on a second run.
TEST_F(PitchCoordsTest, PitchCoordinatesWrapAndSurviveTheRebasing) {
  struct Row {
    uint16_t page, x, y, ox, oy, px, py;
  };
  const Row rows[] = {
      {kPlayer, 0x0010, 0xFFF0, 0x0005, 0x0020, 0x0005, 0x0010},
      {kBall, 0x1234, 0x0456, 0x0100, 0xFFF0, 0x0EEE, 0x0446},
      {kProbe, 0xFFFF, 0x0001, 0x0003, 0x0000, 0x0001, 0x0001},
      {kPlayer, 0x0000, 0x8000, 0x0000, 0x8000, 0x0000, 0x0000},
  };
  for (const Row &r : rows) {
    for (int16_t d : {0, 0x40, -0x123}) {
      SCOPED_TRACE(testing::Message() << std::hex << r.x << " " << r.y << " d " << d);
      place(r.page, (uint16_t)(r.x + d), (uint16_t)(r.y + d), (uint16_t)(r.ox - d), (uint16_t)(r.oy - d));
      snapshot();
      for (int run = 0; run < 2; run++) {
        on_page(0, 0, r.page);
        ASSERT_EQ(call_long(CODE_80DCA9_M0X0), 0u);
        EXPECT_EQ(field(kPagePitchX), r.px);
        EXPECT_EQ(field(kPagePitchY), r.py);
        EXPECT_EQ(cpu->a, r.px);
      }
      expect_changes_within({{r.page + 0x2Au, r.page + 0x2Du}});
    }
  }
}

// With 8-bit registers only the low bytes are summed and written; the high
// bytes of +$2A/+$2C and of A keep their values.
TEST_F(PitchCoordsTest, EightBitVariantWritesTheLowBytesOnly) {
  place(kPlayer, 0x12F0, 0x34C0, 0x0020, 0x0050);
  set_field(kPlayer, kPagePitchX, 0xAAAA);
  set_field(kPlayer, kPagePitchY, 0xBBBB);
  on_page(1, 1, kPlayer);
  cpu->a = 0x7700;
  ASSERT_EQ(call_long(CODE_80DCA9_M1X1), 0u);
  EXPECT_EQ(field(kPagePitchY), 0xBB10);  // $C0 + $50
  EXPECT_EQ(field(kPagePitchX), 0xAA00);  // $F0 + $20 - $10
  EXPECT_EQ(cpu->a, 0x7700);
}

// Map x = bits 8-15 of the signed product pitch x * [$12A6] + $55, map y the
// same with pitch y, [$12A8] and $9F; the scale is stored twice.
TEST_F(PitchCoordsTest, MapBytesTakeTheSignedProduct) {
  struct Row {
    uint16_t px, py;
    uint8_t sx, sy, map_x, map_y;
  };
  const Row rows[] = {
      {0x0000, 0x0000, 0x7F, 0x90, 0x55, 0x9F},  // zero whatever the scales
      {0xFFF0, 0x0100, 0x40, 0x20, 0x51, 0xBF},  // -16 * $40 = -$400: $FC + $55
      {0x0200, 0x0100, 0xC0, 0x80, 0xD5, 0x1F},  // negative scales: -$8000 twice
      {0x0180, 0x00C0, 0x40, 0x50, 0xB5, 0xDB},
  };
  pitch_size();
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.px << " " << (int)r.sx);
    set_field(kPlayer, kPagePitchX, r.px);
    set_field(kPlayer, kPagePitchY, r.py);
    set8(kMapScaleX, r.sx);
    set8(kMapScaleY, r.sy);
    regs.clear();
    on_page(0, 0, kPlayer);
    ASSERT_EQ(call_long(CODE_80DCBD_M0X0), 0u);
    EXPECT_EQ(field8(kPageMapX), r.map_x);
    EXPECT_EQ(field8(kPageMapY), r.map_y);
    const std::vector<RegAccess> w = writes_in(0x211B, 0x211C);
    const std::vector<RegAccess> want = {
        {'w', 0x211B, (uint8_t)r.px}, {'w', 0x211B, (uint8_t)(r.px >> 8)}, {'w', 0x211C, r.sx}, {'w', 0x211C, r.sx},
        {'w', 0x211B, (uint8_t)r.py}, {'w', 0x211B, (uint8_t)(r.py >> 8)}, {'w', 0x211C, r.sy}, {'w', 0x211C, r.sy}};
    EXPECT_EQ(w, want);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// Bits 15, 13 and 12 of the sprite word by the outcome, tested in order;
// bit 14 and bits 0-11 kept; +$40 = half width + 48 and +$42 = length / 2
// overwritten; A the new word with N set. Both entries give the same bits.
TEST_F(PitchCoordsTest, PitchBitsFollowTheLinesInOrder) {
  struct Row {
    uint16_t px, py, length, sprite, bits;
  };
  const Row rows[] = {
      {0x0100, 0x01B0, 0x0400, 0x4123, 0xF123},  // at the line across
      {0x0100, 0x8000, 0x0400, 0x4123, 0xF123},  // a negative pitch y counts as beyond
      {0xFFC0, 0x0100, 0x0400, 0x4123, 0xE123},  // -64: just behind the end
      {0xFFBF, 0x0100, 0x0400, 0x0FFF, 0xBFFF},  // -65
      {0x8000, 0x01AF, 0x0400, 0xFFFF, 0xFFFF},
      {0x0300, 0x0100, 0x0400, 0x4123, 0xE123},  // at the width
      {0x0200, 0x0100, 0x0400, 0x4123, 0xF123},  // at half the length
      {0x01FF, 0x0000, 0x0400, 0xB000, 0xA000},  // short of it
      {0x0100, 0x0100, 0x0201, 0x4123, 0xF123},  // odd length: half $0100
  };
  for (const Row &r : rows) {
    for (RecompFn fn : {CODE_80DCBD_M0X0, CODE_80DCF7_M0X0}) {
      SCOPED_TRACE(testing::Message() << std::hex << r.px << " " << r.py << (fn == CODE_80DCBD_M0X0 ? " map" : ""));
      pitch_size(r.length);
      set_field(kPlayer, kPagePitchX, r.px);
      set_field(kPlayer, kPagePitchY, r.py);
      set_field(kPlayer, kPageSprite, r.sprite);
      on_page(0, 0, kPlayer);
      ASSERT_EQ(call_long(fn), 0u);
      EXPECT_EQ(field(kPageSprite), r.bits);
      EXPECT_EQ(cpu->a, r.bits);
      EXPECT_EQ(cpu->flag_n, 1);
      EXPECT_EQ(field(kPageWork0), 0x01B0);
      EXPECT_EQ(field(kPageWork1), r.length >> 1);
    }
  }
}

// The 8-bit entries: $80:DCF7 adds $30 to the low byte of the half width and
// leaves for the interpreter at the immediate's high byte; $80:DCBD runs the
// map bytes and, with 8-bit index registers, its byte compares, returning on
// every path but the negative pitch x, where CPY #$C0 and the long
// subtraction the mask's bytes read as run before the interpreter goes on.
TEST_F(PitchCoordsTest, EightBitEntriesLeaveWhereTheirBytesPart) {
  pitch_size();
  set_field(kPlayer, kPagePitchX, 0x0250);
  set_field(kPlayer, kPagePitchY, 0x0020);
  on_page(1, 1, kPlayer);
  cpu->a = 0x9900;
  call_long(CODE_80DCF7_M1X1);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DCFD});
  EXPECT_EQ(cpu->a, 0x99B0);
  EXPECT_TRUE(unchanged(kPlayer + 0x40, kPlayer + 0x43));

  // Byte compares: pitch x $0310 reads $10, at or above the width's low byte
  // $00, so $A000; pitch y $01B0 reads $B0, at the line's low byte.
  struct Row {
    uint16_t px, py, bits;
  };
  for (const Row &r : {Row{0x0310, 0x0010, 0xE123}, Row{0x0100, 0x01B0, 0xF123}}) {
    bridges.clear();
    set_field(kPlayer, kPagePitchX, r.px);
    set_field(kPlayer, kPagePitchY, r.py);
    set_field(kPlayer, kPageSprite, 0x4123);
    on_page(1, 1, kPlayer);
    ASSERT_EQ(call_long(CODE_80DCBD_M1X1), 0u);
    EXPECT_EQ(field(kPageSprite), r.bits) << std::hex << r.px;
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 1);
  }

  // A low byte of pitch x with bit 7 set takes the negative path: Y = $C8,
  // CPY #$C0 sets C, and A (the masked sprite word) loses the word at
  // $09:06B0 + X with no borrow.
  set_field(kPlayer, kPagePitchX, 0x00C8);
  set_field(kPlayer, kPagePitchY, 0x0010);
  set_field(kPlayer, kPageSprite, 0x4123);
  set16(0x06B0 + 0x34, 0x1111);  // bank $09 below $2000 is low work RAM
  bridges.clear();
  on_page(1, 1, kPlayer);
  cpu->x = 0x34;
  call_long(CODE_80DCBD_M1X1);
  EXPECT_EQ(hand_overs(), std::vector<uint32_t>{0x80DD26});
  const uint16_t sub = 0x1111;
  EXPECT_EQ(cpu->a, (uint16_t)(0x4123 - sub));
  EXPECT_EQ(field(kPageSprite), 0x4123);
}

}  // namespace
