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
      {0, false, 0x0000, 0, false},     {7, false, 0x0007, 7, false},       {42, false, 0x0042, 2, false},
      {305, false, 0x0305, 0, false},   {1234, false, 0x1234, 2, false},    {9999, false, 0x9999, 9, false},
      {10000, false, 0x9999, 0x5555, true}, {0xFFFF, false, 0x9999, 0x5555, true},
      {0xFFFB, true, 0x0005, 5, false}, {5, true, 0x9999, 0x5555, true},    {0x8000, true, 0x9999, 0x5555, true},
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
    if (r.clamp) EXPECT_TRUE(cpu->flag_n);
  }
}

}  // namespace
