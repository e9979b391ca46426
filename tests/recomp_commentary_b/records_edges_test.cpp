// The goal follow-up, the delayed goal step and the goal records on the
// canary-WRAM fixture: when the goal commentary is queued, withheld or
// left to the own-goal tail; the captions, the special-goal count, the
// last scoring side and the match-over count of the delayed step; the
// scorer-list append's counts and its full list; the player codes; the
// goal log's code; the two list clears and their bounds. The commentary
// services, the queue reset, the goal log and $85:C230 run as interpreted
// callees here (recorded as bridge calls).
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_commentary_b/calls_fixture.h"

uint32_t CODE_86D98C_M0X0(CpuState *cpu);
uint32_t CODE_86DA83_M0X0(CpuState *cpu);
uint32_t CODE_86DB25_M0X0(CpuState *cpu);
uint32_t CODE_86DCDB_M0X0(CpuState *cpu);
uint32_t CODE_86DD25_M0X0(CpuState *cpu);
uint32_t bank_06_DA7A_M0X0(CpuState *cpu);
uint32_t bank_06_DCF1_M0X0(CpuState *cpu);
uint32_t bank_06_DD3F_M0X0(CpuState *cpu);
uint32_t bank_06_DD8E_M0X0(CpuState *cpu);

namespace {

class RecordsTest : public CommentaryCallsFixture {
 protected:
  uint32_t near86(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x86;
    watch_entries();
    return call_near(fn);
  }
  uint32_t long86(RecompFn fn) {
    native(0, 0);
    watch_entries();
    return call_long(fn);
  }
  // Team 1 scores (ball beyond x $0280, team 1 defends the near goal); the
  // scorer $0700 has line-up index 3, whose byte is `lineup`.
  void goal_scene(uint16_t s1, uint16_t s2, uint16_t c1, uint16_t c2, uint8_t lineup = 0x05) {
    set16(0x0DA2, s1);
    set16(0x0EA2, s2);
    set16(0x0DA4, c1);
    set16(0x0EA4, c2);
    set16(0x0EA0, 0x000A);
    set16(0x042A, 0x0300);
    set16(0x0430, 3);
    set16(0x045C, 0x0700);
    set16(0x079A, 0x0D00);
    set16(0x0768, 0x0003);
    set8(0x3F93, lineup);
    set16(0x00A6, 0x0700);
    set16(0x17BA, 0);
    set16(0x17C0, 0x0001);
  }
};

// ---- The goal follow-up -------------------------------------------------------------------------

TEST_F(RecordsTest, FollowUpQueuesWithholdsOrLeavesTheOwnGoal) {
  enum Outcome { kQueued, kWithheld, kOwnGoal };
  struct Row {
    const char *what;
    uint16_t s2_before, c1, c2, option, period, clock, last_side, team2_number;
    uint16_t toucher_team;
    Outcome want;
  };
  // Team 1 scores; c1 = $0002 makes it the computer's team.
  const Row rows[] = {
      {"clock runs", 1, 0x0002, 0, 1, 1, 0x0100, 0, 0x0A, 0x0D00, kQueued},
      {"two human teams", 1, 0, 0, 1, 1, 0, 0, 0x0A, 0x0D00, kQueued},
      {"two computer teams", 1, 0x0002, 0x0002, 1, 1, 0, 0, 0x0A, 0x0D00, kQueued},
      {"the human team scored", 1, 0, 0x0002, 1, 1, 0, 0, 0x0A, 0x0D00, kQueued},
      {"even period", 1, 0x0002, 0, 1, 2, 0, 0, 0x0A, 0x0D00, kQueued},
      {"computer equalises", 1, 0x0002, 0, 1, 1, 0, 0, 0x0A, 0x0D00, kWithheld},
      {"equaliser in a deciding period, clock running", 1, 0x0002, 0, 0, 3, 0x0100, 0, 0x0A, 0x0D00, kWithheld},
      {"one up, page as team 2's number", 0, 0x0002, 0, 1, 1, 0, 0x0D00, 0x0D00, 0x0D00, kQueued},
      {"own goal", 1, 0x0002, 0, 1, 1, 0, 0, 0x0A, 0x0E00, kOwnGoal},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    goal_scene(0, r.s2_before, r.c1, r.c2);
    set16(0x079A, r.toucher_team);
    set16(0x1E64, r.option);
    set16(0x00A8, r.period);
    set16(0x16D2, r.clock);
    set16(0x17CE, r.last_side);
    set16(0x0EA0, r.team2_number);
    set16(0x00E8, 3);
    ASSERT_EQ(long86(CODE_86D98C_M0X0), 0u);
    EXPECT_EQ(calls_of(0x86D46D).size(), 1u);
    EXPECT_EQ(w16(0x0DA2), 1);
    EXPECT_EQ(w16(0x006C), 1);
    EXPECT_EQ(w16(0x14DA), 0x0708);
    EXPECT_EQ(w16(0x14D6), 0x001C);
    EXPECT_EQ(w16(0x17C0), 0x0401);
    EXPECT_EQ(w16(0x17C6), r.want == kOwnGoal ? 1 : 0);
    EXPECT_EQ(w16(0x17BC), r.want == kWithheld ? 1 : 0);
    EXPECT_EQ(calls_of(0x86D4A9), r.want == kQueued ? std::vector<uint16_t>{0x00A8} : std::vector<uint16_t>{});
  }
}

// The one-goal branch withholds only when the scoring page equals the word
// $0EA0 as well; a special match type leaves $006C alone.
TEST_F(RecordsTest, FollowUpOneGoalBranchNeedsThePageInTeam2sNumber) {
  for (uint16_t number : {(uint16_t)0x0D00, (uint16_t)0x000A}) {
    SetUp();
    goal_scene(0, 2, 0x0002, 0);  // 1-2 after the goal: one down
    set16(0x1E64, 1);
    set16(0x00A8, 1);
    set16(0x16D2, 0);
    set16(0x17CE, 0x0D00);
    set16(0x0EA0, number);
    set16(0x00E8, 4);
    snapshot();
    ASSERT_EQ(long86(CODE_86D98C_M0X0), 0u);
    EXPECT_EQ(w16(0x17BC), number == 0x0D00 ? 1 : 0) << std::hex << number;
    EXPECT_TRUE(unchanged(0x006C, 0x006D));
  }
}

// ---- The delayed goal step ------------------------------------------------------------------------

TEST_F(RecordsTest, DelayedStepCaptionsCountsAndLastSide) {
  struct Row {
    const char *what;
    uint16_t s1, s2, c1, option, period, last_side;
    uint8_t lineup;
    int earlier;  // entries of this scorer already in the list
    uint16_t caption, special, side, over;
  };
  const Row rows[] = {
      {"first goal", 1, 0, 0, 1, 0, 0x0E00, 5, 0, 0, 0, 0x0D00, 0},
      {"equaliser", 1, 1, 0, 1, 0, 0x0E00, 5, 0, 0, 0, 0x0D00, 0},
      {"one up after its own previous", 2, 1, 0, 1, 0, 0x0D00, 5, 0, 0x82, 0, 0x0D00, 0},
      {"one up, computer team", 2, 1, 0x0002, 1, 0, 0x0D00, 5, 0, 0, 0, 0x0D00, 0},
      {"one up, the other scored last", 2, 1, 0, 1, 0, 0x0E00, 5, 0, 0, 0, 0x0D00, 0},
      {"two up", 3, 1, 0, 1, 0, 0x0D00, 5, 0, 0, 0, 0x0D00, 0},
      {"hat-trick", 3, 0, 0, 1, 0, 0x0D00, 5, 2, 0x84, 2, 0x0D00, 0},
      {"hat-trick by roster 0", 3, 0, 0, 1, 0, 0x0D00, 0x20, 2, 0, 1, 0x0D00, 0},
      {"hat-trick by roster 11", 3, 0, 0, 1, 0, 0x0D00, 0x0B, 2, 0, 1, 0x0D00, 0},
      {"hat-trick, computer team", 3, 0, 0x0002, 1, 0, 0x0D00, 5, 2, 0, 1, 0x0D00, 0},
      {"fourth goal", 4, 0, 0, 1, 0, 0x0D00, 5, 3, 0, 0, 0x0D00, 0},
      {"deciding period", 1, 0, 0, 0, 2, 0x0E00, 5, 0, 0x82, 0, 0x0D00, 1},
      {"hat-trick in a deciding period", 3, 0, 0, 0, 4, 0x0E00, 5, 2, 0x82, 1, 0x0D00, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    goal_scene(r.s1, r.s2, r.c1, 0x0002, r.lineup);
    set16(0x14D2, 0x0D00);
    set16(0x17C6, 0);
    set16(0x1E64, r.option);
    set16(0x00A8, r.period);
    set16(0x17CE, r.last_side);
    set16(0x14DE, 0);
    set16(0x1C8E, 7);
    set16(0x17BA, (uint16_t)r.earlier);
    for (int i = 0; i < r.earlier; i++) set8(0x3FBA + i, r.lineup & 0x1F);
    ASSERT_EQ(long86(CODE_86DA83_M0X0), 0u);
    EXPECT_EQ(calls_of(0x8BA6CA).size(), 1u);
    EXPECT_EQ(w16(0x14E8), r.caption);
    EXPECT_EQ(w16(0x19CE), r.caption ? 0x0258 : 0xA5A5);
    EXPECT_EQ(w16(0x1C8E), r.special);
    EXPECT_EQ(w16(0x17CE), r.side);
    EXPECT_EQ(w16(0x14DE), r.over);
    EXPECT_EQ(w16(0x17BA), r.earlier + 1);
    EXPECT_EQ(w8(0x3FBA + r.earlier), r.lineup & 0x1F);
    EXPECT_TRUE(calls_of(0x86D482).empty());
  }
}

TEST_F(RecordsTest, DelayedStepOwnGoalQueuesItsWordsAndLeavesTheList) {
  goal_scene(0, 1, 0, 0);
  set16(0x14D2, 0x0E00);
  set16(0x17C6, 1);
  set16(0x17CE, 0x0D00);
  snapshot();
  ASSERT_EQ(long86(CODE_86DA83_M0X0), 0u);
  EXPECT_EQ(calls_of(0x86D482), std::vector<uint16_t>{0x0093});
  EXPECT_EQ(calls_of(0x86D4A9), std::vector<uint16_t>{0x0096});
  EXPECT_EQ(w16(0x14E8), 0x0080);
  EXPECT_EQ(w16(0x19CE), 0x0258);
  // The push records each word in $14EA (the canary gates keep the queue shut).
  expect_changes_within({{0x14E8, 0x14E9}, {0x14EA, 0x14EB}, {0x19CE, 0x19CF}});
}

// The lead-taking goal leaves the caption alone for a computer team.
TEST_F(RecordsTest, LeadTakingGoalCaptionOnlyForAHumanTeam) {
  for (uint16_t control : {(uint16_t)0x8000, (uint16_t)0x0002}) {
    SetUp();
    set16(0x14D2, 0x0E00);
    set16(0x0EA4, control);
    snapshot();
    ASSERT_EQ(long86(CODE_86DB25_M0X0), 0u);
    EXPECT_EQ(w16(0x17CE), 0x0E00);
    if (control & 0x0002) {
      expect_changes_within({{0x17CE, 0x17CF}});
    } else {
      EXPECT_EQ(w16(0x14E8), 0x0082);
      EXPECT_EQ(w16(0x19CE), 0x0258);
    }
  }
}

// ---- Player page, player code, goal log code --------------------------------------------------------

TEST_F(RecordsTest, PlayerPageAndPlayerCodes) {
  set16(0x00A6, 0);
  set16(0x14DC, 0);
  ASSERT_EQ(near86(bank_06_DA7A_M0X0), 0u);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_TRUE(cpu->flag_z);
  struct Row {
    uint16_t page, index;
    uint8_t byte;
    uint16_t want;
  };
  for (const Row &r : {Row{0x0F00, 2, 0x07, 0x07}, Row{0x1000, 2, 0x07, 0x87}, Row{0x0500, 19, 0x3F, 0x1F},
                       Row{0x1A00, 19, 0xE0, 0x80}}) {
    SetUp();
    set16(r.page + 0x68, r.index);
    set8((r.page >= 0x1000 ? 0x3FA4 : 0x3F90) + r.index, r.byte);
    set8((r.page >= 0x1000 ? 0x3F90 : 0x3FA4) + r.index, 0x11);
    native(0, 0);
    cpu->y = r.page;
    cpu->pb = 0x86;
    ASSERT_EQ(call_near(bank_06_DD8E_M0X0), 0u);
    EXPECT_EQ(cpu->a & 0x00FF, r.want) << std::hex << r.page;
    EXPECT_EQ(cpu->x, r.index);
  }
  for (uint16_t own : {(uint16_t)0, (uint16_t)1}) {
    SetUp();
    set16(0x17C6, own);
    set16(0x00A6, 0);
    set16(0x14DC, 0x1100);
    set16(0x1168, 4);
    set8(0x3FA8, 0x09);
    ASSERT_EQ(long86(CODE_86DCDB_M0X0), 0u);
    EXPECT_EQ(cpu->a, own ? 0x00C9 : 0x0089);
    EXPECT_EQ(w16(0x0018), own ? 0x0040 : 0x0000);
  }
}

// ---- The scorer-list append -----------------------------------------------------------------------

TEST_F(RecordsTest, AppendCountsTheScorersEntries) {
  struct Row {
    const char *what;
    int count, same;
    uint16_t want_a;
    bool z, c;
  };
  const Row rows[] = {
      {"first entry", 0, 0, 1, false, false}, {"second", 3, 1, 2, false, false}, {"third", 5, 2, 3, true, true},
      {"fourth", 4, 3, 4, false, true},       {"45th, third", 44, 2, 3, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    goal_scene(0, 0, 0, 0);
    set16(0x1C8E, 9);
    set16(0x17BA, (uint16_t)r.count);
    for (int i = 0; i < r.count; i++) set8(0x3FBA + i, i < r.same ? 0x05 : 0x85);
    native(0, 0);
    cpu->y = 0x0700;
    cpu->pb = 0x86;
    watch_entries();
    ASSERT_EQ(call_near(bank_06_DD3F_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want_a);
    EXPECT_EQ(cpu->flag_z != 0, r.z);
    EXPECT_EQ(cpu->flag_c != 0, r.c);
    EXPECT_EQ(w16(0x17BA), r.count + 1);
    EXPECT_EQ(w16(0x3FB8), r.count + 1);
    EXPECT_EQ(w8(0x3FBA + r.count), 0x05);
    EXPECT_EQ(w16(0x14FC), 0x0005);
    EXPECT_EQ(w16(0x1C8E), 0);
    EXPECT_EQ(w16(0x0000), 0x0005);
    EXPECT_EQ(w16(0x0002), r.want_a);
    EXPECT_EQ(calls_of(0x85C230), std::vector<uint16_t>{0});
  }
}

// With 46 entries nothing is stored and A = 1 (Z clear, C set), but the
// code, the cleared count and the scorer hook still happen.
TEST_F(RecordsTest, AppendToAFullListStoresNothing) {
  goal_scene(0, 0, 0, 0);
  set16(0x1C8E, 9);
  set16(0x17BA, 0x2E);
  snapshot();
  native(0, 0);
  cpu->y = 0x0700;
  cpu->pb = 0x86;
  watch_entries();
  ASSERT_EQ(call_near(bank_06_DD3F_M0X0), 0u);
  EXPECT_EQ(cpu->a, 1);
  EXPECT_FALSE(cpu->flag_z);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_EQ(w16(0x14FC), 0x0005);
  EXPECT_EQ(w16(0x1C8E), 0);
  EXPECT_EQ(calls_of(0x85C230).size(), 1u);
  expect_changes_within({{0x14FC, 0x14FD}, {0x1C8E, 0x1C8F}});
}

// ---- The list clears ------------------------------------------------------------------------------

TEST_F(RecordsTest, ClearsStopAtTheirListsEnds) {
  set16(0x17BA, 9);
  set16(0x1C8E, 2);
  ASSERT_EQ(long86(CODE_86DD25_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0x3FB8, 0x3FE7, 0x00));
  EXPECT_EQ(w8(0x3FE8), kCanary);
  EXPECT_EQ(w8(0x3FB7), kCanary);
  EXPECT_EQ(w16(0x17BA), 0);
  EXPECT_EQ(w16(0x1C8E), 0);
  EXPECT_EQ(calls_of(0x8BA6B2).size(), 1u);
  expect_changes_within({{0x3FB8, 0x3FE7}, {0x17BA, 0x17BB}, {0x1C8E, 0x1C8F}, {0xD60C, 0xD6FD}, {0xD702, 0xD703}});

  SetUp();
  ASSERT_EQ(long86(bank_06_DCF1_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0xD7F4, 0xD853, 0x00));
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->x, 0x0060);
  expect_changes_within({{0xD7F4, 0xD853}});
}

}  // namespace
