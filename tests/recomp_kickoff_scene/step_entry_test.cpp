// The step entry $A4:D222, whose code is the cartridge's: its variant
// hands the whole step to the interpreter at its own entry, with the
// caller's frame (the canary-WRAM fixture records the hand-over).
#include <gtest/gtest.h>

#include "recomp/kickoff/kickoff_scene.h"
#include "tests/support/game_fixture.h"

namespace {

class StepEntryTest : public GameFixture {};

TEST_F(StepEntryTest, EntryD222HandsTheStepToTheInterpreter) {
  native(1, 1);
  cpu->d = 0x1400;
  call_long(bank_24_D222_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0xA4D222u);
  EXPECT_EQ(bridges[0].entry_s, (uint16_t)(kStartS - 3)) << "the long call's frame is handed on";
  EXPECT_EQ(bridges[0].d, 0x1400);
  EXPECT_TRUE(changes().empty()) << "nothing written before the hand-over";
}

}  // namespace
