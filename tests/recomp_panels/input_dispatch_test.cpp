// The option panel's input actions on the canary-WRAM fixture: the long jump
// of action 11, the empty actions, and the 8-bit entries that hand their
// routines to the interpreter.
#include <gtest/gtest.h>

#include "recomp/panels/panels.h"
#include "tests/recomp_panels/panel_test_support.h"

namespace {

class InputDispatchTest : public GameFixture {};

// Action 11 jumps (JML) to $A4:CBA4: nothing is pushed, so the kick-off
// code runs with the stack of the routine's caller and its long entry (its
// native opening hands over at $A4:CBA9), and the code's RTL returns to
// that caller.
TEST_F(InputDispatchTest, LongJumpHandsOverWithTheCallersStack) {
  native(1, 1);
  cpu->d = 0x1500;
  snapshot();
  call_long(bank_06_C882_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0xA4CBA9u);
  EXPECT_EQ(bridges[0].size, 3);               // entered by a long call
  EXPECT_EQ(bridges[0].entry_s, kStartS - 3);  // the caller's return address above it
  EXPECT_EQ(bridges[0].s, kStartS - 3);
  EXPECT_EQ(w8(kStartS), 0x80);  // the caller's return address, untouched
  EXPECT_EQ(w16(kStartS - 2), 0x9003);
  expect_changes_within({{0x01AD, 0x01AF}});
}

// The empty actions return at once whatever the widths.
TEST_F(InputDispatchTest, EmptyActionsReturnAtOnce) {
  for (uint32_t entry : {0x86C881u, 0x86C886u, 0x86C8E3u, 0x86C8E4u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << entry);
    native(1, 1);
    snapshot();
    bridges.clear();
    ASSERT_EQ(call_long(panel_variant(entry, 1, 1)), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
  }
}

TEST_F(InputDispatchTest, OtherEntriesHandOverAtTheirEntry) {
  expect_handed_over_at_entry(*this, {0x86C857, 0x86C887, 0x86C8C5, 0x86C8E5, 0x86C8F3, 0x86C902, 0x86C914, 0x86C933,
                                      0x86C947, 0x86C966, 0x86C978, 0x86C997, 0x86C9A9});
}

}  // namespace
