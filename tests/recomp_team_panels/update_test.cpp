// The 16-bit openings of the panel updates on the canary-WRAM fixture:
// where each hands over to the interpreter and what it has written by then.
#include <gtest/gtest.h>

#include "recomp/team_panels/team_panels.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class UpdateTest : public GameFixture {
 protected:
  // Team 1's current player at page $0705, slot 3, line-up byte `lineup`.
  void team1_player(uint8_t lineup, uint16_t shown) {
    set16(kTeam1Player, 0x0705);
    set16(0x0705 + 0x68, 3);
    set16(0x3F90 + 3, (uint16_t)(0xE000 | lineup));  // flag bits above the roster index
    set16(kPanelShown1, shown);
    set16(kTeam1Id, 0x0024);
  }
};

// Team 1's update: a player on show stops at the branch to the RTL with Z
// set; a new one (also roster index 0 after a reset, since $FFFF never
// matches) has his index, page and team id stored and Y = 0 at $80:CAB8.
// The special-type entry runs the same opening unless the match type is 5.
TEST_F(UpdateTest, OpeningsHandOverAtTheBranchOrAfterTheFirstWords) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t type;
    uint8_t lineup;
    uint16_t shown;
    uint32_t hand_over;
    uint16_t index;
  };
  const Row rows[] = {
      {"on show", CODE_80CA96_M0X0, 0, 0x2B, 0x0016, 0x80CAAA, 0x0016},
      {"new player", CODE_80CA96_M0X0, 0, 0x2B, 0xFFFF, 0x80CAB8, 0x0016},
      {"roster index 0 after a reset", CODE_80CA96_M0X0, 0, 0x20, 0xFFFF, 0x80CAB8, 0x0000},
      {"previous player 0", CODE_80CA96_M0X0, 0, 0x21, 0x0000, 0x80CAB8, 0x0002},
      {"special type 4", CODE_80CA8E_M0X0, 4, 0x2B, 0xFFFF, 0x80CA94, 0xFFFF},
      {"special type 5", CODE_80CA8E_M0X0, 5, 0x2B, 0xFFFF, 0x80CA94, 0xFFFF},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    bridges.clear();
    native(0, 0);
    team1_player(r.lineup, r.shown);
    set16(kMatchType, r.type);
    set16(kPanelIndex, 0xFFFF);
    snapshot();
    call_long(r.fn);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, r.hand_over);
    EXPECT_EQ(w16(kPanelIndex), r.index);
    if (r.hand_over == 0x80CAB8) {
      EXPECT_EQ(w16(kPanelPage), 0x0705);
      EXPECT_EQ(w16(kPanelScratch), 0x0024);
      EXPECT_EQ(bridges[0].y, 0);
      expect_changes_within({{0x16DE, 0x16DF}, {0x16E2, 0x16E5}});
    } else if (r.hand_over == 0x80CAAA) {
      EXPECT_EQ(bridges[0].p & 0x02, 0x02);  // Z: the branch is taken
      expect_changes_within({{0x16E4, 0x16E5}});
    } else {
      // The match-type test alone: Z tells the branch whether it is type 5.
      EXPECT_EQ((bridges[0].p & 0x02) != 0, r.type == 5);
      EXPECT_EQ(bridges[0].a, r.type);
      EXPECT_TRUE(changes().empty());
    }
  }
}

// The update of both teams runs in the interpreter from its entry, whatever
// the widths: nothing is read or written natively first.
TEST_F(UpdateTest, BothTeamsUpdateRunsInTheInterpreter) {
  struct Row {
    RecompFn fn;
    int m, x;
  };
  for (const Row &r : {Row{CODE_80CAF6_M0X0, 0, 0}, Row{CODE_80CAF6_M0X1, 0, 1}, Row{CODE_80CAF6_M1X1, 1, 1}}) {
    bridges.clear();
    native(r.m, r.x);
    set16(kPanelHold, 0);
    snapshot();
    call_long(r.fn);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, 0x80CAF6u);
    EXPECT_TRUE(changes().empty());
  }
}

}  // namespace
