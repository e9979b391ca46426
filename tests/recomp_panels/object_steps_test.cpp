// The screen-object steps on the canary-WRAM fixture: the position update
// of the coordinate family, the limit pick, and the 8-bit entries that hand
// their routines to the interpreter.
#include <gtest/gtest.h>

#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"
#include "tests/recomp_panels/panel_test_support.h"

namespace {

class ObjectStepsTest : public GameFixture {
 protected:
  void coord(uint16_t entry, uint16_t select, uint16_t base_x, uint16_t base_y) {
    native(0, 1);
    cpu->d = 0x1300;
    set16(0x1300 + kCoordEntry, entry);
    set16(0x1300 + kCoordOffsetSelect, select);
    set16(0x1300 + kCoordBaseX, base_x);
    set16(0x1300 + kCoordBaseY, base_y);
    snapshot();
  }
};

// Entry 0: the position from the base, less $14, plus the offset 3 or $22;
// both copies follow; +$14 ends equal to +$24.
TEST_F(ObjectStepsTest, EntryZeroPositionFromTheBase) {
  struct Row {
    uint16_t select, base_x, base_y, x, offset;
  };
  const Row rows[] = {{0, 0x0100, 0x0040, 0x00EF, 3},
                      {1, 0x0100, 0x0040, 0x010E, 0x22},
                      {0x8000, 0x0000, 0xFFFF, 0x000E, 0x22},  // wraps below zero and back
                      {0, 0x0005, 0x1234, 0xFFF4, 3}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "select " << r.select << " base $" << std::hex << r.base_x);
    coord(0, r.select, r.base_x, r.base_y);
    ASSERT_EQ(call_near(bank_06_9B15_M0X1), 0u);
    EXPECT_EQ(w16(0x1300 + kCoordPosX), r.x);
    EXPECT_EQ(w16(0x1300 + kCoordPosXCopy), r.x);
    EXPECT_EQ(w16(0x1300 + kCoordPosY), r.base_y);
    EXPECT_EQ(w16(0x1300 + kCoordPosYCopy), r.base_y);
    EXPECT_EQ(w16(0x1300 + kCoordOffset), r.offset);
    EXPECT_EQ(w16(0x1300 + kCoordEntryCopy), 0);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({{0x1306, 0x130D}, {0x1314, 0x1315}, {0x13C0, 0x13C1}, {0x01AE, 0x01AF}});
  }
}

// A non-zero entry takes its position from $86:DE25 (native: step 3 of
// row 0 is above both zero thresholds, base point 2 at the words $1510 and
// $1520, no offsets) and only copies it.
TEST_F(ObjectStepsTest, OtherEntriesCallTheTableLookupAndCopy) {
  coord(3, 0, 0x0100, 0x0040);
  rom_put(0x879E04, {0x10, 0x20});
  set16(0x1564, 0);
  set16(0x1510, 0x0123);
  set16(0x1520, 0x0456);
  set16(0x156A + 6, 0);
  snapshot();
  ASSERT_EQ(call_near(bank_06_9B15_M0X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(w16(0x1306), 0x0123);
  EXPECT_EQ(w16(0x130A), 0x0456);
  EXPECT_EQ(w16(0x1300 + kCoordEntryCopy), 3);
  EXPECT_EQ(w16(0x1300 + kCoordPosXCopy), 0x0123);
  EXPECT_EQ(w16(0x1300 + kCoordPosYCopy), 0x0456);
  EXPECT_EQ(w16(0x1300 + kCoordOffset), 0xA5A5);  // no offset chosen
}

// $86:9029 with 8-bit registers: one byte of entry A copied to +$68.
TEST_F(ObjectStepsTest, LimitPickCopiesOneByteAtEightBits) {
  rom_put(0x81DC0E, {0x11, 0x22, 0x33, 0x44});
  native(1, 1);
  cpu->a = 0x7701;
  snapshot();
  ASSERT_EQ(call_long(CODE_869029_M1X1), 0u);
  EXPECT_EQ(w8(kCoordLimit), 0x33);
  EXPECT_EQ(cpu->x, 2);
  expect_changes_within({{kCoordLimit, kCoordLimit}, {0x01AD, 0x01AF}});
}

TEST_F(ObjectStepsTest, EightBitEntriesHandOverAtTheirEntry) {
  expect_handed_over_at_entry(
      *this, {0x8687BF, 0x8687D7, 0x868752, 0x868848, 0x86884E, 0x868858, 0x8688B6, 0x86935F, 0x869468, 0x86956A,
              0x869682, 0x869074, 0x869054, 0x869064, 0x869164, 0x86994B, 0x86994F, 0x868D8D, 0x869960, 0x869967,
              0x8699A2, 0x869A1A, 0x869A1E, 0x869ADC, 0x869AFC, 0x869B04, 0x868F1A, 0x868F31, 0x869130, 0x8692B6,
              0x86931F, 0x86943A, 0x8695BC, 0x869753, 0x869760, 0x8699BE, 0x868000, 0x868006, 0xA4D104});
}

}  // namespace
