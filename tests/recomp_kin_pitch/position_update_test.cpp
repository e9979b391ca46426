// The position update from velocity in its 8-bit form on the canary-WRAM
// fixture: byte sums with one carry from the fraction byte into the whole
// byte and nothing above them, decimal sums with the decimal flag, the
// pitch bytes of $80:CF70, its return or its run on into $80:E086, and the
// restart-placement test of $80:D2B3.
#include <gtest/gtest.h>

#include "tests/recomp_kin_pitch/kin_pitch_fixture.h"

namespace {

using namespace kin_pitch_test;

class PositionUpdateTest : public KinPitchFixture {
 protected:
  // Only the low bytes of the four position words (and, for $80:CF70, of
  // the pitch words) change.
  void expect_only_low_bytes(bool pitch) const {
    std::vector<WramRange> allowed = {{kPage + 0x06u, kPage + 0x06u},
                                      {kPage + 0x08u, kPage + 0x08u},
                                      {kPage + 0x0Au, kPage + 0x0Au},
                                      {kPage + 0x0Cu, kPage + 0x0Cu}};
    if (pitch) {
      allowed.push_back({kPage + 0x2Au, kPage + 0x2Au});
      allowed.push_back({kPage + 0x2Cu, kPage + 0x2Cu});
    }
    for (const WramChange &c : changes()) {
      bool ok = false;
      for (const WramRange &r : allowed) ok = ok || (c.offset >= r.first && c.offset <= r.last);
      EXPECT_TRUE(ok) << "WRAM $" << std::hex << c.offset << " changed";
    }
  }
};

struct SumRow {
  uint8_t frac, whole, vfrac, vwhole;
  bool decimal;
  uint8_t want_frac, want_whole;
};
const SumRow kSums[] = {
    {0xF0, 0x12, 0x20, 0x01, false, 0x10, 0x14},  // the fraction's carry goes into the whole byte
    {0x10, 0x00, 0x05, 0xFF, false, 0x15, 0xFF},  // a negative velocity byte borrows from nothing above
    {0x80, 0xFF, 0x80, 0x00, false, 0x00, 0x00},  // the whole byte's carry goes nowhere
    {0x09, 0x45, 0x01, 0x38, true, 0x10, 0x83},   // decimal sums
    {0x99, 0x45, 0x01, 0x54, true, 0x00, 0x00},   // decimal carry into the whole byte and out of it
};

// Both routines add x and y the same way; the bytes above the four sums
// keep their canary values.
TEST_F(PositionUpdateTest, AddsBytesWithOneCarryBetweenThem) {
  for (RecompFn fn : {CODE_80D2B3_M1X1, CODE_80CF70_M1X1}) {
    for (const SumRow &r : kSums) {
      SCOPED_TRACE(r.frac * 256 + r.vwhole);
      enter(1, 1);
      set16(0x00D0, 0x0001);
      for (uint8_t base : {0x06, 0x0A}) {
        setf8(base, r.frac);
        setf8(base + 2, r.whole);
        setf8(base + 0x1C, r.vfrac);
        setf8(base + 0x1E, r.vwhole);
      }
      cpu->flag_d = r.decimal;
      snapshot();
      ASSERT_EQ(call_long(fn), 0u);
      for (uint8_t base : {0x06, 0x0A}) {
        EXPECT_EQ(f8(base), r.want_frac);
        EXPECT_EQ(f8(base + 2), r.want_whole);
      }
      expect_only_low_bytes(fn == CODE_80CF70_M1X1);
    }
  }
}

// $80:CF70's pitch bytes: y = [$009A] + y, x = [$0098] + x - pitch y, each a
// byte with wrap-around.
TEST_F(PositionUpdateTest, RenewsThePitchBytes) {
  struct Row {
    uint8_t x, y, origin_x, origin_y;
  };
  for (const Row &r : {Row{0x10, 0x20, 0x23, 0x50}, Row{0xF0, 0xE0, 0x30, 0x40}, Row{0x00, 0xFF, 0x00, 0x01}}) {
    enter(1, 1);
    set16(0x00D0, 0x0100 | 0x7F);
    set8(0x0098, r.origin_x);
    set8(0x009A, r.origin_y);
    for (uint8_t off : {0x06, 0x0A, 0x22, 0x24, 0x26, 0x28}) setf8(off, 0);
    setf8(0x08, r.x);
    setf8(0x0C, r.y);
    snapshot();
    ASSERT_EQ(call_long(CODE_80CF70_M1X1), 0u);
    const uint8_t py = (uint8_t)(r.origin_y + r.y);
    EXPECT_EQ(f8(0x2C), py);
    EXPECT_EQ(f8(0x2A), (uint8_t)(r.origin_x + r.x - py));
    EXPECT_EQ(f8(0x2D), kCanary);
    EXPECT_EQ(f8(0x2B), kCanary);
  }
}

// A non-zero byte $00D0 returns by the routine's own RTL; a zero byte (the
// word's high byte plays no part) goes on into $80:E086 in the caller's
// frame.
TEST_F(PositionUpdateTest, ReturnsOrRunsOnIntoTheAimPresets) {
  struct Row {
    uint16_t hold;
    bool runs_on;
  };
  for (const Row &r : {Row{0x0001, false}, Row{0x00FF, false}, Row{0x0100, true}, Row{0x0000, true}}) {
    SCOPED_TRACE(r.hold);
    enter(1, 1);
    set16(0x00D0, r.hold);
    cpu->a = 0x5500;
    ASSERT_EQ(call_long(CODE_80CF70_M1X1), 0u);
    EXPECT_EQ(cpu->a, 0x5500 | (uint8_t)r.hold);
    if (r.runs_on && !has_native(0x80E086, 1, 1)) {
      expect_hand_over(0x80E086);
      EXPECT_EQ(bridges[0].entry_s, kStartS - 3);
      EXPECT_EQ(bridges[0].size, 3);
    } else {
      EXPECT_TRUE(bridges.empty() || r.runs_on);
      if (!r.runs_on) {
        EXPECT_EQ(cpu->s, kStartS);
      }
    }
  }
}

// $80:D2B3: A = the byte $12F6 with B kept, Z = bit 2 clear, C and V of the
// y sum; the interpreter goes on at $80:D2D2 either way.
TEST_F(PositionUpdateTest, RestartTestLeavesTheFlagsForTheInterpreter) {
  struct Row {
    uint8_t placement;
    uint8_t z;
  };
  for (const Row &r : {Row{0x40, 1}, Row{0x44, 0}, Row{0x04, 0}, Row{0xFB, 1}}) {
    SCOPED_TRACE(r.placement);
    enter(1, 1);
    set8(0x12F6, r.placement);
    for (uint8_t off : {0x06, 0x08, 0x0A, 0x22, 0x24, 0x26}) setf8(off, 0);
    setf8(0x0C, 0x70);
    setf8(0x28, 0x10);  // +$0C: $70 + $10 = $80, signed overflow, no carry
    cpu->a = 0x7F00;
    ASSERT_EQ(call_long(CODE_80D2B3_M1X1), 0u);
    expect_hand_over(0x80D2D2);
    EXPECT_EQ(bridges[0].a, 0x7F00 | r.placement);
    EXPECT_EQ(bridges[0].p & 0x02, r.z << 1);  // Z
    EXPECT_EQ(bridges[0].p & 0x41, 0x40);      // V set, C clear
    EXPECT_EQ(bridges[0].entry_s, kStartS - 3);
  }
}

}  // namespace
