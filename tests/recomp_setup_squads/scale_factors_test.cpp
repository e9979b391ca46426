// The pitch scale factors over the emulated divider: the factor words for
// ordinary pitch sizes, the length whose divisor byte is 0 (the divider's
// $FFFF), a short length whose factor word passes $FF, and the registers
// the routine leaves.
#include <gtest/gtest.h>

#include "recomp/match_setup/setup_squads.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

using ScaleFactorsTest = MachineGameTest;

TEST_F(ScaleFactorsTest, FactorsFromBitsFourToElevenOfTheSizes) {
  struct Row {
    const char *what;
    uint16_t length, width;
    uint16_t length_factor, width_factor;
  };
  const Row rows[] = {
      {"$0A00 x $0700: 80 and 56 exactly", 0x0A00, 0x0700, 0x0008, 0x0008},
      {"$0C00: the truncations lose 8", 0x0C00, 0x0700, 0x0006, 0x0008},
      {"$1000: divisor byte 0, quotient $FFFF", 0x1000, 0x0700, 0x0FFF, 0x0008},
      {"$1A00: bits 12-15 fall out (divisor $A0)", 0x1A00, 0x0700, 0x0008, 0x0008},
      {"$0040: factor word past $FF", 0x0040, 0x0040, 0x0140, 0x00E0},
      {"width $0000: divisor 0", 0x0A00, 0x0000, 0x0008, 0x0FFF},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0x12A2, r.length);
    set16(0x12A4, r.width);
    cpu->x = 0x4321;
    snapshot();
    ASSERT_EQ(call_long(CODE_83CB5B_M0X0), 0u);
    EXPECT_EQ(w16(0x12A6), r.length_factor);
    EXPECT_EQ(w16(0x12A8), r.width_factor);
    EXPECT_EQ(cpu->a, r.width_factor);
    EXPECT_EQ(cpu->x, 0x4321);
    const uint8_t divisor = (uint8_t)(r.width >> 4);
    EXPECT_EQ(cpu->y, divisor ? 0x3800 % divisor : 0x3800);
    expect_changes_within({{0x12A6, 0x12A9}});
  }
}

// With 8-bit registers the routine reads only the length, writes no factor
// and hands over at the branch that LDA #$5000's high byte becomes.
TEST_F(ScaleFactorsTest, EightBitFormWritesNoFactor) {
  native(1, 1);
  set16(0x12A2, 0x0A00);
  snapshot();
  bridges.clear();
  call_long(CODE_83CB5B_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().target & 0xFFFFFF, 0x83CB65u);
  EXPECT_EQ(cpu->y, 0x00);  // $A00's low byte, shifted
  EXPECT_EQ(cpu->a & 0xFF, 0x00);
  EXPECT_TRUE(changes().empty());
}

}  // namespace
