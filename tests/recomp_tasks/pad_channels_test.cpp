// Pad input channels on the canary-WRAM fixture: the reset, the pad
// selection, the three counters' paths and the second entry.
#include <gtest/gtest.h>

#include "recomp/kernel/kernel_wram.h"
#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class PadChannelsTest : public GameFixture {
 protected:
  static constexpr uint16_t kD = 0x0300;
  uint8_t f(uint8_t dp) const { return w8(kD + dp); }
  void put(uint8_t dp, uint8_t v) { set8(kD + dp, v); }
  void pads(uint8_t held1, uint8_t pressed1, uint8_t held2, uint8_t pressed2) {
    set16(kPadHeld, held1);
    set16(kPadPressed, pressed1);
    set16(kPadHeld + 2, held2);
    set16(kPadPressed + 2, pressed2);
  }
  uint32_t run(RecompFn fn, uint8_t a = 0) {
    native(1, 1);
    cpu->d = kD;
    cpu->a = a;
    snapshot();
    bridges.clear();
    set8(cpu->s--, 0x90);
    set8(cpu->s--, 0x02);
    cpu->entry_kind = 2;
    return fn(cpu);
  }
  uint32_t handed_over() const { return bridges.empty() ? 0 : bridges.back().target; }
};

TEST_F(PadChannelsTest, ResetClearsTheCountersAndSetsTheHoldMask) {
  native(0, 0);
  ASSERT_EQ(call_long(bank_05_81A5_M0X0), 0u);
  for (uint16_t at : {kPadChanACompare, kPadChanAHold, kPadChanAStrips, kPadChanAKept, kPadChanBLast, kPadChanBSame,
                      kPadChanBStrips, kPadChanBKept})
    EXPECT_EQ(w16(at), 0) << std::hex << at;
  EXPECT_EQ(w16(kPadChanAIdle), 0x000F);
  EXPECT_EQ(w16(kPadChanBIdle), 0x000F);
  EXPECT_EQ(w16(kPadChanHoldMask), 0xFF00);
  EXPECT_EQ(cpu->a, 0xFF00);
  EXPECT_TRUE(cpu->flag_n);
  expect_changes_within({{0x1410, 0x1427}, {kPadChanHoldMask, kPadChanHoldMask + 1}});
}

TEST_F(PadChannelsTest, SelectionPicksEachChannelsPad) {
  struct Row {
    uint8_t select, a_held, b_held;
  };
  // Pad 1 holds $11, pad 2 $22; channel B's input differs from the last.
  for (const Row &r : {Row{0x00, 0x11, 0x22}, Row{0x01, 0x11, 0x22}, Row{0x80, 0x22, 0x22}, Row{0x81, 0x22, 0x11}}) {
    SCOPED_TRACE(r.select);
    pads(0x11, 0, 0x22, 0);
    put(kPadDpSelect, r.select);
    put(kPadDpHoldMask, 0xFF);
    put(kPadDpBLast, 0x99);
    put(kPadDpAStrips, 0);
    put(kPadDpAKept, 0);
    put(kPadDpACompare, 0);
    run(CODE_8581E3_M1X1);
    EXPECT_EQ(f(kPadDpAHeld), r.a_held);
    EXPECT_EQ(f(kPadDpBHeld), r.b_held);
    EXPECT_EQ(f(kPadDpBLast), r.b_held);
    EXPECT_EQ(f(kPadDpBSame), 0);
  }
}

TEST_F(PadChannelsTest, CounterPaths) {
  // Channel B unchanged: its count goes up and the interpreter goes on.
  pads(0x01, 0x02, 0x04, 0x08);
  put(kPadDpSelect, 0);
  put(kPadDpHoldMask, 0x00);  // the reset's mask low byte: newly pressed alone
  put(kPadDpBLast, 0x08);
  put(kPadDpBSame, 19);
  run(CODE_8581E3_M1X1);
  EXPECT_EQ(handed_over(), 0x85822Du);
  EXPECT_EQ(f(kPadDpBSame), 20);
  EXPECT_EQ(cpu->x, 20);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(f(kPadDpAInput), 0x02);

  // Channel B changed, channel A idle: RTS with A = the idle value.
  pads(0, 0, 0, 0x08);
  put(kPadDpBLast, 0);
  put(kPadDpAIdle, 0x0F);
  put(kPadDpAStrips, 7);
  ASSERT_EQ(run(CODE_8581E3_M1X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->a & 0xFF, 0x0F);
  EXPECT_EQ(f(kPadDpAHold), 0x0F);
  EXPECT_EQ(f(kPadDpAStrips), 0);
  EXPECT_EQ(f(kPadDpACompare), 0);
  EXPECT_EQ(f(kPadDpAKept), 0);

  // Channel A input new: kept, RTS; the same again: stripped, count 1.
  pads(0x40, 0x03, 0, 0x10);
  put(kPadDpHoldMask, 0x40);
  put(kPadDpACompare, 0x77);
  ASSERT_EQ(run(CODE_8581E3_M1X1), 0u);
  EXPECT_EQ(f(kPadDpAKept), 0x43);
  EXPECT_EQ(f(kPadDpAInput), 0x43);
  EXPECT_EQ(f(kPadDpACompare), 0);
  set16(kPadPressed + 2, 0x20);  // channel B changes again
  run(CODE_8581E3_M1X1);
  EXPECT_EQ(handed_over(), 0x85827Au);
  EXPECT_EQ(f(kPadDpAInput), 0x03);
  EXPECT_EQ(f(kPadDpAStrips), 1);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(cpu->y, 0x43);
}

TEST_F(PadChannelsTest, SecondEntrySetsBitsAndSkipsChannelAsHeldByte) {
  pads(0x11, 0x20, 0, 0);
  reg_value[0x5E25 - 0x2000] = 0x01;  // $5E25 of bank $81 lies in the register window
  put(kPadDpAHeld, 0x5A);
  put(kPadDpSelect, 0);
  put(kPadDpBLast, 0);
  put(kPadDpBSame, 0);
  run(bank_05_81E7_M1X1, 0x04);
  EXPECT_EQ(last_write(0x5E25), 0x05);
  EXPECT_EQ(f(kPadDpAHeld), 0x5A);
  EXPECT_EQ(f(kPadDpAInput), 0x24);
}

}  // namespace
