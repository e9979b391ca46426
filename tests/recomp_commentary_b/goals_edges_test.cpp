// The goal path on the canary-WRAM fixture: who scores by the ball's side
// and the defended-goal bit, the own-goal test, the unbounded score word
// and the cap at the score site, the goal commentary's choices, the count
// of computer-controlled teams, the goal difference, the period-end
// trigger's gates and order, and the scorer hook's arguments. The queue
// push, the submission, the cue and $85:C230 run as interpreted callees
// here (recorded as bridge calls).
#include <gtest/gtest.h>

#include <vector>

#include "port/bridge/gameplay.h"
#include "tests/recomp_commentary_b/calls_fixture.h"

uint32_t bank_06_DA1E_M0X0(CpuState *cpu);
uint32_t bank_06_DA42_M0X0(CpuState *cpu);
uint32_t bank_06_DB41_M0X0(CpuState *cpu);
uint32_t bank_06_DB79_M0X0(CpuState *cpu);
uint32_t bank_06_DBC0_M0X0(CpuState *cpu);
uint32_t bank_06_DBC0_M1X1(CpuState *cpu);
uint32_t bank_06_DDA9_M0X0(CpuState *cpu);

namespace {

class GoalsTest : public CommentaryCallsFixture {
 protected:
  uint32_t near86(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x86;
    watch_entries();
    return call_near(fn);
  }
  void teams(uint16_t c1, uint16_t c2, uint16_t s1, uint16_t s2) {
    set16(0x0DA4, c1);
    set16(0x0EA4, c2);
    set16(0x0DA2, s1);
    set16(0x0EA2, s2);
  }
};

// ---- Goal routine ----------------------------------------------------------------------------

TEST_F(GoalsTest, GoalRoutineScoresBySideAndTellsOwnGoals) {
  struct Row {
    const char *what;
    uint16_t px, c1, toucher_team, state, want_side, want_own;
  };
  const Row rows[] = {
      {"x $027F, bit clear: team 2", 0x027F, 0x0000, 0x0E00, 3, 0x0000, 0},
      {"x $0280, bit clear: team 1", 0x0280, 0x0000, 0x0D00, 3, 0x8000, 0},
      {"x negative: team 1", 0x8000, 0x0000, 0x0D00, 3, 0x8000, 0},
      {"x $027F, bit set: team 1", 0x027F, 0x8002, 0x0D00, 3, 0x0000, 0},
      {"x $0280, bit set: team 2", 0x0280, 0xFFFF, 0x0E00, 3, 0x8000, 0},
      {"conceding toucher: own goal", 0x0280, 0x0000, 0x0E00, 3, 0x8000, 1},
      {"conceding toucher in state $19", 0x0280, 0x0000, 0x0E00, 0x19, 0x8000, 0},
      {"conceding toucher in state $0119", 0x0280, 0x0000, 0x0E00, 0x0119, 0x8000, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    teams(r.c1, 0x0000, 7, 0x7FFF);
    set16(0x042A, r.px);
    set16(0x0430, r.state);
    set16(0x045C, 0x0900);
    set16(0x099A, r.toucher_team);
    snapshot();
    cpu->x = 0x2468;
    ASSERT_EQ(near86(bank_06_DB79_M0X0), 0u);
    const bool team1 = (r.c1 & 0x8000) != r.want_side;
    const uint16_t page = team1 ? 0x0D00 : 0x0E00;
    EXPECT_EQ(w16(0x14D2), page);
    EXPECT_EQ(w16(0x0DA2), team1 ? 8 : 7);
    EXPECT_EQ(w16(0x0EA2), team1 ? 0x7FFF : 0x8000);
    EXPECT_EQ(w16(0x14FA), 0x0900);
    EXPECT_EQ(w16(0x17C6), r.want_own);
    EXPECT_EQ(w16(0x0000), r.want_side);
    EXPECT_EQ(cpu->x, 0x2468);
    expect_changes_within({{0x0000, 0x0001}, {0x0DA2, 0x0DA3}, {0x0EA2, 0x0EA3}, {0x14D2, 0x14D3}, {0x14FA, 0x14FB},
                           {0x17C6, 0x17C7}});
  }
}

// The score word has no bound of its own ($FFFF wraps to 0, 99 becomes
// 100); with the bug-fix option the bridge's hook at the score site keeps
// it at 99.
TEST_F(GoalsTest, ScoreWordIsUnboundedAndTheScoreSiteCapsIt) {
  struct Row {
    uint16_t before;
    uint8_t fixes;
    uint16_t want;
  };
  const Row rows[] = {{99, 0, 100}, {99, 1, 99}, {0xFFFF, 0, 0}, {0xFFFF, 1, 0}, {98, 1, 99}, {150, 1, 99}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.before << " fixes " << (int)r.fixes);
    SetUp();
    const GameplaySettings s = {0, 0, 0, r.fixes};
    gameplay_settings_store(&s);
    teams(0x0000, 0x0000, r.before, 0);
    set16(0x042A, 0x0300);
    set16(0x0430, 3);
    set16(0x045C, 0x0900);
    set16(0x099A, 0x0D00);
    int visits = 0;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [&](uint32_t site) {
      if (site != 0x06DBBE) return;
      visits++;
      GameplayKeeper(cpu, 0x86DBBE, 1);
    };
    ASSERT_EQ(near86(bank_06_DB79_M0X0), 0u);
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(w16(0x0DA2), r.want);
    const GameplaySettings off = {0, 0, 0, 0};
    gameplay_settings_store(&off);
  }
}

// ---- Goal commentary, computer teams, goal difference ------------------------------------------

TEST_F(GoalsTest, GoalCommentaryChoosesByTheFrameCounter) {
  struct Row {
    uint16_t frames;
    std::vector<uint16_t> pushed;
  };
  const Row rows[] = {
      {0x0100, {0x00A5}}, {0x0001, {0x008D}}, {0x8002, {0x0090}}, {0xFFFF, {0x00A5, 0x008D}}, {0x0007, {0x00A5, 0x008D}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frames);
    SetUp();
    set16(0x0076, r.frames);
    snapshot();
    ASSERT_EQ(near86(bank_06_DA42_M0X0), 0u);
    EXPECT_EQ(calls_of(0x86D482), r.pushed);
    EXPECT_EQ(calls_of(0x86D4A9), std::vector<uint16_t>{0x00A8});
    expect_changes_within({{0x14EA, 0x14EB}});  // the push records the word; the canary gates keep the queue shut
  }
}

TEST_F(GoalsTest, ComputerTeamCountAndGoalDifference) {
  struct Cpu {
    uint16_t c1, c2, want;
  };
  for (const Cpu &r : {Cpu{0xFFFD, 0x8001, 0}, Cpu{0x0002, 0x0000, 1}, Cpu{0x0000, 0x0002, 1}, Cpu{0x0003, 0xFFFF, 2}}) {
    SetUp();
    teams(r.c1, r.c2, 0, 0);
    ASSERT_EQ(near86(bank_06_DA1E_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want) << std::hex << r.c1 << " " << r.c2;
  }
  struct Diff {
    uint16_t s1, s2, want;
    bool carry;
  };
  for (const Diff &r : {Diff{3, 1, 2, true}, Diff{1, 3, 2, false}, Diff{2, 2, 0, true}, Diff{0, 0x8000, 0x8000, false},
                        Diff{0x8000, 0x7FFF, 1, true}, Diff{0, 0xFFFF, 0xFFFF, false}}) {
    SetUp();
    teams(0, 0, r.s1, r.s2);
    snapshot();
    ASSERT_EQ(near86(bank_06_DB41_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want) << r.s1 << "-" << r.s2;
    EXPECT_EQ(cpu->flag_c != 0, r.carry) << r.s1 << "-" << r.s2;
    expect_changes_within({});
  }
}

// ---- Period end -------------------------------------------------------------------------------

TEST_F(GoalsTest, PeriodEndWaitsForClockRestartAndBallState) {
  struct Row {
    const char *what;
    uint16_t clock, restart, state;
    bool ends;
  };
  const Row rows[] = {
      {"clock runs", 0x0001, 0, 3, false},   {"restart under way", 0, 1, 3, false}, {"state 4", 0, 0, 4, false},
      {"state 5", 0, 0, 5, false},           {"state 6", 0, 0, 6, false},           {"state $18", 0, 0, 0x18, false},
      {"state $16", 0, 0, 0x16, false},      {"state 7", 0, 0, 7, true},            {"state $17", 0, 0, 0x17, true},
      {"state $0104", 0, 0, 0x0104, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(0x16D0, r.clock);
    set16(0x00BC, r.restart);
    set16(0x0430, r.state);
    set16(0x00BA, 0);
    uint16_t stop_at_cue = 0xEEEE, state_at_cue = 0xEEEE;
    int cue_entries = 0;  // the native cue's entry block (a never-coming stop arms the site hook)
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [&](uint32_t site) {
      if (site != 0x06DC03) return;
      cue_entries++;
      stop_at_cue = w16(0x00BA);
      state_at_cue = w16(0x17AA);
    };
    snapshot();
    ASSERT_EQ(near86(bank_06_DBC0_M0X0), 0u);
    EXPECT_EQ(cue_entries, r.ends ? 1 : 0);
    if (!r.ends) {
      expect_changes_within({});
      continue;
    }
    EXPECT_EQ(stop_at_cue, 6);                 // play stopped before the cue
    EXPECT_EQ(state_at_cue, 0xA5A5);           // the pass's state after it
    EXPECT_EQ(w16(0x00BA), 6);
    EXPECT_EQ(w16(0x17AA), 6);
    EXPECT_EQ(w16(0x17AC), 0x003C);
    EXPECT_EQ(w16(0x14E6), 1);
    // (the cue's word pushed natively: recorded in $14EA, the canary gates keep the queue shut)
    expect_changes_within({{0x00BA, 0x00BB}, {0x17AA, 0x17AD}, {0x14E6, 0x14E7}, {0x14EA, 0x14EB}});
  }
}

// With 8-bit registers the loads test low bytes only; past them the copy
// hands the compares over at $86:DBCF.
TEST_F(GoalsTest, PeriodEndWith8BitRegistersHandsOverAtTheFirstCompare) {
  struct Row {
    uint16_t clock, restart;
    bool hands_over;
  };
  for (const Row &r : {Row{0x0001, 0, false}, Row{0x0100, 0x0001, false}, Row{0x0100, 0x0100, true}}) {
    SetUp();
    set16(0x16D0, r.clock);
    set16(0x00BC, r.restart);
    set16(0x0430, 0x0004);
    snapshot();
    near86(bank_06_DBC0_M1X1, 1, 1);
    int enters = 0;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') {
        enters++;
        EXPECT_EQ(b.target & 0x7FFFFF, 0x06DBCFu);
      }
    EXPECT_EQ(enters, r.hands_over ? 1 : 0) << std::hex << r.clock << " " << r.restart;
    expect_changes_within({});
  }
}

// ---- Scorer hook ------------------------------------------------------------------------------

TEST_F(GoalsTest, ScorerHookPassesTeamAndRosterIndex) {
  struct Row {
    uint16_t byte, team_page, want_a, want_y;
  };
  for (const Row &r : {Row{0x0085, 0x0D00, 0, 5}, Row{0x00FF, 0x0E00, 1, 0x1F}, Row{0x0020, 0x0D01, 1, 0},
                       Row{0x1234, 0x0000, 1, 0x14}}) {
    SetUp();
    set16(0x0B9A, r.team_page);
    snapshot();
    native(0, 0);
    cpu->a = r.byte;
    cpu->y = 0x0B00;
    cpu->pb = 0x86;
    watch_entries();
    ASSERT_EQ(call_near(bank_06_DDA9_M0X0), 0u);
    ASSERT_EQ(calls_of(0x85C230), std::vector<uint16_t>{r.want_a});
    EXPECT_EQ(cpu->a, r.want_a);
    EXPECT_EQ(cpu->x, r.team_page);
    EXPECT_EQ(cpu->y, r.want_y);
    expect_changes_within({});
  }
}

}  // namespace
