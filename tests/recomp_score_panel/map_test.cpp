// The score panel's tile map on the canary-WRAM fixture: the clear covers
// the ten map rows and not the status map after them; a block copy lays
// 4x4 words a map row apart and leaves X, Y and DB where the next block
// and the caller expect them.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/support/game_fixture.h"

namespace {

class PanelMapTest : public GameFixture {};

TEST_F(PanelMapTest, TheClearCoversTheTenRowsOnly) {
  native(0, 0);
  cpu->pb = 0x8B;
  fill(0x1EFF0, 0x1F2A0, 0x5A);
  snapshot();
  ASSERT_EQ(call_near(bank_0B_B733_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0x1F000, 0x1F27F, 0x00));
  EXPECT_TRUE(unchanged(0x1F280, 0x1F2A0));
  EXPECT_TRUE(unchanged(0x1EFF0, 0x1EFFF));
  EXPECT_EQ(cpu->x, 0x0280);
  EXPECT_EQ(cpu->a, 0x0000);
}

// Blocks reach past the map unbounded: a block at offset $26C lands its
// lower rows in the status map that follows.
TEST_F(PanelMapTest, ABlockLaysFourRowsOfFourWords) {
  for (uint16_t at : {0x008C, 0x026C}) {
    SCOPED_TRACE(at);
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->db = 0x8B;
    for (int i = 0; i < 32; i++) set8(0x1C000 + i, (uint8_t)(0x40 + i));
    cpu->x = at;
    cpu->y = 0xC000;
    ASSERT_EQ(call_near(bank_0B_B743_M0X0), 0u);
    for (int r = 0; r < 4; r++)
      for (int b = 0; b < 8; b++) EXPECT_EQ(w8(0x1F000 + at + 64 * r + b), 0x40 + 8 * r + b) << r << " " << b;
    EXPECT_EQ(cpu->x, at + 0x100);
    EXPECT_EQ(cpu->y, 0xC020);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(w16(0x0002), 0);
    EXPECT_EQ(w16(0x0004), 0);
  }
}

}  // namespace
