// The goal scene on the canary-WRAM fixture: the side shown, its colour
// variant and the appearance shift of the first two copies, the override of
// the cut-scene's first screen, the squad record read, and the three
// layouts of the display objects with their count in $14DE.
#include <gtest/gtest.h>

#include "tests/recomp_presentation/presentation_fixture.h"

namespace {

using namespace presentation_test;

class GoalSceneTest : public PresentationFixture {
 protected:
  uint32_t goal_step() {
    enter(0, 0);
    cpu->x = 0x7777;
    snapshot();
    return call_long(CODE_8B9098_M0X0);
  }
  uint32_t layouts(uint16_t x = 0x4321) {
    enter(0, 0);
    cpu->x = x;
    snapshot();
    return call_near(bank_0B_91E0_M0X0);
  }
  // The appearance byte of squad record n of the side at `block`.
  uint8_t looks(uint16_t block, int n) const { return w8((block == 0x0D00 ? 0x3E06 : 0x3ECE) + 10 * n); }
};

// The side shown: the credited side, or after an own goal the other one
// ($0E00 for $0D00, $0D00 for anything else); copies 3-8 use its team word
// and its colour variant, and the copies go to set A.
TEST_F(GoalSceneTest, OwnGoalShowsTheOtherSide) {
  struct Row {
    uint16_t credited, own, shown;
  };
  for (const Row &r : {Row{0x0E00, 0, 0x0E00}, Row{0x0E00, 1, 0x0D00}, Row{0x0D00, 0, 0x0D00}, Row{0x0D00, 1, 0x0E00},
                       Row{0x0C00, 1, 0x0D00}}) {
    SCOPED_TRACE(r.credited + r.own);
    goal(r.credited, r.own, 3, 0x0080);
    ASSERT_EQ(goal_step(), 0u);
    EXPECT_EQ(w16(0x001C), r.shown);
    const uint16_t team = r.shown == 0x0D00 ? kTeam1 : kTeam2;
    // Side 1's set-up word is 2 and its control word has bit 4: variant 2;
    // side 2's is 0 with bit 3: variant 2 as well.
    EXPECT_EQ(w16(0x001A), 2);
    expect_copies(kSetA, (uint16_t)(2 * team), (uint16_t)(2 * team + 2));
    EXPECT_EQ(w16(0x0012), 2 * team);
    EXPECT_EQ(w16(0x0016), 0);
    EXPECT_EQ(w16(0x001E), 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0040) & 0x8000, 0);  // no upload request of its own
  }
}

// The colour variant: bit 4 of the side's control word when its set-up
// word is 2, bit 3 otherwise.
TEST_F(GoalSceneTest, VariantComesFromTheControlWordBitTheSetUpWordPicks) {
  struct Row {
    uint16_t side, setup, control, variant;
  };
  for (const Row &r : {Row{0x0D00, 2, 0x0010, 2}, Row{0x0D00, 2, 0x0008, 0}, Row{0x0D00, 1, 0x0008, 2},
                       Row{0x0D00, 0, 0x0010, 0}, Row{0x0E00, 2, 0x8010, 2}, Row{0x0E00, 3, 0x0017, 0}}) {
    SCOPED_TRACE(r.side + r.setup * 16 + r.control);
    enter(0, 0, 0x88);
    teams();
    set16(r.side == 0x0D00 ? kSideSetup1 : kSideSetup2, r.setup);
    set16(r.side + kTeamRecordControl, r.control);
    cpu->x = 0;
    cpu->y = r.side;
    snapshot();
    ASSERT_EQ(call_near(bank_0B_9198_M0X0), 0u);
    EXPECT_EQ(w16(0x001A), r.variant);
    EXPECT_EQ(cpu->y, r.side);
    expect_only({{0x001A, 0x001B}});
  }
}

// The appearance byte's high nibble shifts the first two copies only for
// scene kinds from $84 on; its low nibble x 2 goes to $14 either way.
TEST_F(GoalSceneTest, AppearanceShiftsTheFirstGroupFromKind84) {
  struct Row {
    uint16_t kind;
    uint8_t byte;
    bool shifted;
  };
  for (const Row &r : {Row{0x0084, 0x5A, true}, Row{0x0083, 0x5A, false}, Row{0x0085, 0xF3, true},
                       Row{0x0080, 0xF3, false}, Row{0x0001, 0x5A, false}}) {
    SCOPED_TRACE(r.kind * 256 + r.byte);
    goal(0x0D00, 0, 6, r.kind);
    set8(0x3E06 + 60, r.byte);
    ASSERT_EQ(goal_step(), 0u);
    const uint16_t x1 = (uint16_t)(2 * kTeam1 + (r.shifted ? (r.byte >> 4) * 2 : 0));
    expect_copies(kSetA, x1, (uint16_t)(2 * kTeam1 + 2));
    EXPECT_EQ(w16(0x0014), (r.byte & 0x0F) * 2);
  }
}

// The override of the cut-scene's first screen: the first group at twice
// the team word plus [$19B2], the second group at [$19B2] alone, for
// either side.
TEST_F(GoalSceneTest, OverrideReplacesBothOffsets) {
  for (uint16_t side : {0x0D00, 0x0E00}) {
    goal(side, 0, 6, 0x0085, 1, 2);
    ASSERT_EQ(goal_step(), 0u);
    const uint16_t team = side == 0x0D00 ? kTeam1 : kTeam2;
    expect_copies(kSetA, (uint16_t)(2 * team + 2), 2);
  }
}

// The squad record: [$14FC] AND $7F picks it (bit 7 ignored), 10 bytes
// apart, from the side in $1C.
TEST_F(GoalSceneTest, AppearanceWordReadsTheRecordedSquadRecord) {
  struct Row {
    uint16_t index, side;
    int record;
  };
  for (const Row &r :
       {Row{0x0085, 0x0D00, 5}, Row{0x0005, 0x0E00, 5}, Row{0x0013, 0x0D00, 19}, Row{0xFF80, 0x0E00, 0}}) {
    SCOPED_TRACE(r.index);
    enter(0, 0, 0x88);
    goal(r.side, 0, r.index, 0x0080);
    set16(0x001C, r.side);
    snapshot();
    ASSERT_EQ(call_near(bank_0B_91C2_M0X0), 0u);
    const uint32_t at = (r.side == 0x0D00 ? 0x3E06u : 0x3ECEu) + 10u * (uint32_t)r.record;
    EXPECT_EQ(cpu->a, w16(at));
    EXPECT_EQ(cpu->x, 10 * r.record);
    EXPECT_EQ(cpu->y, r.side);
    expect_only({});
  }
}

// The layouts: object definitions, attribute words, positions and flags,
// with the layout chosen by the low three bits of the scene kind through
// the cartridge's table (here 0-1 layout 1, 2-3 layout 2, 4-5 layout 3).
TEST_F(GoalSceneTest, LayoutsPlaceTheObjects) {
  struct Row {
    uint16_t kind;
    uint16_t def0800, def0900, def0A00;
    uint16_t attr0800, attr0900, attr0A00;
    uint16_t y;
    bool fourth;
  };
  const uint16_t looks3 = pc::layout3_definition(0x16 / 2);
  for (const Row &r : {Row{0x0080, 0x401C, 0x404E, 0x4000, 0x0200, 0x0400, 0x0000, pc::kLayout1Y[0], false},
                       Row{0x0001, 0x401C, 0x404E, 0x4000, 0x0200, 0x0400, 0x0000, pc::kLayout1Y[1], false},
                       Row{0x0082, 0x405E, 0x40A2, 0xCCCC, 0x0000, 0x0200, 0x0000, 0x008F, true},
                       Row{0x0084, 0x4126, looks3, 0x40FC, 0x0400, 0x0000, 0x0200, 0x008B, false},
                       Row{0x0085, 0x4126, looks3, 0x40FC, 0x0400, 0x0000, 0x0200, 0x008B, false}}) {
    SCOPED_TRACE(r.kind);
    goal(0x0D00, 0, 3, r.kind);
    set16(0x0014, 0x0016);
    set16(kSceneObjectC, 0xCCCC);
    ASSERT_EQ(layouts(), 0u);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(kSceneObjectA), r.def0800);
    EXPECT_EQ(w16(kSceneObjectB), r.def0900);
    EXPECT_EQ(w16(kSceneObjectC), r.def0A00);
    EXPECT_EQ(w16(kSceneObjectA + 2), r.attr0800);
    EXPECT_EQ(w16(kSceneObjectB + 2), r.attr0900);
    EXPECT_EQ(w16(kSceneObjectC + 2), r.attr0A00);
    for (uint16_t obj : {kSceneObjectA, kSceneObjectB, kSceneObjectC}) {
      EXPECT_EQ(w16(obj + 0x04), 0xA000);
      EXPECT_EQ(w16(obj + 0x08), 0x0087);
      EXPECT_EQ(w16(obj + 0x0C), r.y);
    }
    if (r.fourth) {
      EXPECT_EQ(w16(0x0500), 0x4134);
      EXPECT_EQ(w16(0x0502), 0x0600);
      EXPECT_EQ(w16(0x0504), 0xA000);
      EXPECT_EQ(w16(0x0508), 0x0087);
      EXPECT_EQ(w16(0x050C), 0x008F);
    } else {
      EXPECT_TRUE(unchanged(0x0500, 0x050F));
    }
  }
}

// Layout 1 counts in $14DE when the goal option is 0 and $00A8 is 2 or
// more; layout 2 tests the same and leaves $14DE as it is; layout 3 never
// touches it.
TEST_F(GoalSceneTest, OnlyLayoutOneCounts) {
  struct Row {
    uint16_t option, a8;
    bool counts;
  };
  for (const Row &r :
       {Row{0, 2, true}, Row{0, 0xFFFF, true}, Row{0, 1, false}, Row{1, 5, false}, Row{0x8000, 2, false}}) {
    for (uint16_t kind : {0x0080, 0x0082, 0x0084}) {
      SCOPED_TRACE(kind * 0x10000 + r.option * 0x100 + r.a8);
      goal(0x0D00, 0, 3, kind);
      set16(kMatchGoal, r.option);
      set16(kMatchWordA8, r.a8);
      set16(kGoalEventCount, 0x0041);
      ASSERT_EQ(layouts(), 0u);
      EXPECT_EQ(w16(kGoalEventCount), kind == 0x0080 && r.counts ? 0x0042 : 0x0041);
    }
  }
}

// Layout 3 takes entry $1C of $81:F0A9 when the credited side's team word
// (not the shown side's) lies in $36-$39, else the entry at [$14].
TEST_F(GoalSceneTest, LayoutThreeFixedEntryForFourTeams) {
  struct Row {
    uint16_t team;
    bool fixed;
  };
  for (const Row &r : {Row{0x0035, false}, Row{0x0036, true}, Row{0x0039, true}, Row{0x003A, false}}) {
    SCOPED_TRACE(r.team);
    goal(0x0E00, 1, 3, 0x0084);  // an own goal: side 1 is shown, side 2 credited
    set16(kTeam2Id, r.team);
    set16(kTeam1Id, 0x0036);
    set16(0x0014, 0x0006);
    ASSERT_EQ(layouts(), 0u);
    EXPECT_EQ(w16(kSceneObjectB), pc::layout3_definition(r.fixed ? 0x1C / 2 : 0x06 / 2));
  }
}

// The jump table is read through the bus at each dispatch: a patched entry
// runs the layout it names, and an entry naming no layout goes on in the
// interpreter at that address with the step's frame.
TEST_F(GoalSceneTest, JumpTableIsReadAtEachDispatch) {
  goal(0x0D00, 0, 3, 0x0080);
  rom_word(pc::kJumpTable, pc::kLayout3);
  ASSERT_EQ(layouts(), 0u);
  EXPECT_EQ(w16(kSceneObjectA), 0x4126);
  EXPECT_TRUE(bridges.empty());
  rom_word(pc::kJumpTable, 0xA123);
  set16(kSceneObjectA, 0x1111);
  ASSERT_EQ(layouts(), 0u);
  EXPECT_EQ(w16(kSceneObjectA), 0x1111);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x8BA123u);
  EXPECT_EQ(bridges[0].entry_s, kStartS - 2);
  EXPECT_EQ(w16(0x0000), 0xA123);
}

}  // namespace
