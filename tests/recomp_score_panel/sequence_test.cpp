// The score panel sequence's engine and the fade-out mode on the
// canary-WRAM fixture: which starts take, the kind that $00A8 turns kind 11
// into, how many frames the start delay lasts, the dispatcher's X, and the
// fade-out's 49-frame wait and the dark picture it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class PanelSequenceTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    panel_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t call(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_long(fn);
  }
};

struct StartCase {
  uint16_t type, a8, kind;
  bool started;
  uint16_t stored;
};
const StartCase kStarts[] = {
    {0, 0, 20, true, 20}, {3, 7, 20, true, 20},  {4, 0, 20, false, 0}, {5, 0, 20, false, 0},
    {1, 1, 11, true, 8},  {1, 0, 11, true, 11},  {1, 2, 11, true, 11}, {2, 3, 11, true, 8},
    {0, 1, 10, true, 10}, {0xFFFF, 0, 20, false, 0},
};

TEST_F(PanelSequenceTest, StartTakesUnlessTheMatchTypeIsFourOrMore) {
  for (const StartCase &c : kStarts) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " $00A8 " << c.a8 << " kind " << c.kind);
    native(0, 0);
    cpu->db = 0x81;
    set16(0x00E8, c.type);
    set16(0x00A8, c.a8);
    cpu->a = c.kind;
    snapshot();
    ASSERT_EQ(call(CODE_8BB0C4_M0X0), 0u);
    if (!c.started) {
      expect_changes_within({{0x0100, 0x01FF}});  // the call's return address only
      continue;
    }
    EXPECT_EQ(w16(0x15A4), c.stored);
    EXPECT_EQ(w16(0x15AA), panel_cart::delay(c.stored));
    EXPECT_EQ(w16(0x15A0), 1);
    EXPECT_EQ(w16(0x15B4), 1);
    EXPECT_EQ(w16(0x006C), 1);
    EXPECT_EQ(w16(0x15B8), 0);
    EXPECT_EQ(w16(0x15B6), 0);
    expect_changes_within({{0x006C, 0x006D}, {0x15A0, 0x15A1}, {0x15A4, 0x15A5}, {0x15AA, 0x15AB},
                           {0x15B4, 0x15B9}, {0x0100, 0x01FF}});
  }
}

// A delay word of n lets state 1 run n + 1 times; the dispatcher keeps X.
TEST_F(PanelSequenceTest, TheDelayLastsItsWordPlusOneFrames) {
  for (uint16_t delay : {0, 1, 5, 40}) {
    SCOPED_TRACE(delay);
    native(0, 0);
    cpu->db = 0x81;
    rom_word(0x81ACBF + 20, delay);
    set16(0x00E8, 0);
    cpu->a = 20;
    ASSERT_EQ(call(CODE_8BB0C4_M0X0), 0u);
    int calls = 0;
    while (w16(0x15A0) == 1 && calls < 100) {
      cpu->x = 0x5A5A;
      cpu->y = 0x1234;
      ASSERT_EQ(call(CODE_8BB0FB_M0X0), 0u);
      EXPECT_EQ(cpu->x, 0x5A5A);
      EXPECT_EQ(cpu->y, 0x1234);
      calls++;
    }
    EXPECT_EQ(calls, delay + 1);
    EXPECT_EQ(w16(0x15A0), 2);
    EXPECT_EQ(w16(0x15AA), 0xFFFF);
  }
}

// The start of a type-4 match changes nothing, and the idle state stays.
TEST_F(PanelSequenceTest, AnIdleSequenceStaysIdle) {
  native(0, 0);
  cpu->db = 0x81;
  set16(0x15A0, 0);
  set16(0x00E8, 4);
  cpu->a = 20;
  ASSERT_EQ(call(CODE_8BB0C4_M0X0), 0u);
  for (int i = 0; i < 3; i++) ASSERT_EQ(call(CODE_8BB0FB_M0X0), 0u);
  EXPECT_EQ(w16(0x15A0), 0);
  EXPECT_TRUE(bridges.empty());
}

// Submode 0 starts the fade; submode 1 then waits 49 frames and switches
// to game mode 19 with the brightness shadow at 0, whatever the fade left.
TEST_F(PanelSequenceTest, FadeOutWaitsFortyNineFramesThenLeavesDark) {
  native(0, 0);
  cpu->db = 0x81;
  set16(0x0072, 0);
  set16(0x0070, 0x0007);
  set16(0x1EA0, 0x000B);
  ASSERT_EQ(call(CODE_8BB032_M0X0), 0u);
  EXPECT_EQ(w16(0x0072), 1);
  EXPECT_EQ(w16(0x18B6), 48);
  EXPECT_EQ(w16(0x11A0), 8);  // the fade down in palette slot 0
  int calls = 0;
  while (w16(0x0070) == 0x0007 && calls < 100) {
    ASSERT_EQ(call(CODE_8BB032_M0X0), 0u);
    calls++;
  }
  EXPECT_EQ(calls, 49);
  EXPECT_EQ(w16(0x0070), 19);
  EXPECT_EQ(w16(0x0066), 1);
  EXPECT_EQ(w16(0x0072), 0);
  EXPECT_EQ(w16(0x1EA0), 0);
}

TEST_F(PanelSequenceTest, AWaitOfZeroSwitchesOnTheFirstCall) {
  native(0, 0);
  cpu->db = 0x81;
  set16(0x0072, 1);
  set16(0x18B6, 0);
  set16(0x1EA0, 0x000F);
  ASSERT_EQ(call(CODE_8BB032_M0X0), 0u);
  EXPECT_EQ(w16(0x0070), 19);
  EXPECT_EQ(w16(0x1EA0), 0);
}

}  // namespace
