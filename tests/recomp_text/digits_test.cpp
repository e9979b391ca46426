// Decimal digits: packed digits of magnitudes, the clamp at 10000, the
// caller's N flag that negates, and WRAM $0000 holding the result.
#include "tests/recomp_text/text_fixture.h"

namespace {

using DigitsTest = TextTest;

TEST_F(DigitsTest, PackedDigitsClampAndNegation) {
  struct Row {
    uint16_t a;
    bool n;
    uint16_t digits, y;
    bool clamp;
  };
  const Row rows[] = {
      {0, false, 0x0000, 0, false},         {7, false, 0x0007, 7, false},          {42, false, 0x0042, 2, false},
      {305, false, 0x0305, 0, false},       {1234, false, 0x1234, 2, false},       {9999, false, 0x9999, 9, false},
      {10000, false, 0x9999, 0x5555, true}, {0xFFFF, false, 0x9999, 0x5555, true}, {0xFFFB, true, 0x0005, 5, false},
      {5, true, 0x9999, 0x5555, true},      {0x8000, true, 0x9999, 0x5555, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.a);
    native(0, 0);
    cpu->a = r.a;
    cpu->x = 0x1234;
    cpu->y = 0x5555;
    cpu->flag_n = r.n;
    cpu_pack_flags(cpu);
    ASSERT_EQ(call_long(CODE_858885_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.digits);
    EXPECT_EQ(w16(0x0000), r.digits);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->flag_c, r.clamp);
    EXPECT_EQ(cpu->s, kStartS);
    if (r.clamp) {
      EXPECT_TRUE(cpu->flag_n);
    }
  }
}

// With an 8-bit accumulator the same bytes read as other instructions: N
// clear compares with $10, N set takes EOR #$FF and SBC $10:C91A,X (the byte
// of the cartridge at X past it); both then AND and ORA through the long
// pointers at D+$90 and D+$A9, and the interpreter goes on at $85:8891.
TEST_F(DigitsTest, ByteWideAccumulatorRunsTheBytesAsTheyReadThenHandsOver) {
  struct Row {
    bool n;
    uint8_t a, want;
  };
  rom_put(0x10C91A + 0x22, {0x10});
  // N clear: ($42 AND $3C) OR $81; N set: ($F0 EOR $FF) - $10 - 1 (borrow) = $FE.
  for (const Row &r : {Row{false, 0x42, (0x42 & 0x3C) | 0x81}, Row{true, 0xF0, (0xFE & 0x3C) | 0x81}}) {
    SCOPED_TRACE(r.n);
    for (int x : {0, 1}) {
      bridges.clear();
      native(1, x);
      cpu->a = (uint16_t)(0x7700 | r.a);
      cpu->x = 0x22;
      cpu->flag_n = r.n;
      cpu->flag_c = 0;
      cpu_pack_flags(cpu);
      set16(0x0090, 0x1F40);
      set8(0x0092, 0x7E);
      set16(0x00A9, 0x1F42);
      set8(0x00AB, 0x7E);
      set8(0x1F40, 0x3C);
      set8(0x1F42, 0x81);
      snapshot();
      call_long(x ? CODE_858885_M1X1 : CODE_858885_M1X0);
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_EQ(bridges[0].target, 0x858891u);
      EXPECT_EQ(bridges[0].a, 0x7700 | r.want);
      EXPECT_TRUE(changes().empty());
    }
  }
}

}  // namespace
