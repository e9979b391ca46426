// The fixture helpers on the canary-WRAM fixture, over a real 36-team
// round-robin in the cartridge: the opponent look-up (either side selected,
// the selected team first or second of its pair, the hold bits, a team the
// round's block does not list), the block offset, the round check's carry,
// the series reset and the score copy: what each writes and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_presentation/competition.h"
#include "tests/recomp_competition/competition_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using competition_cart::block_of;
using competition_cart::opponent_in;

class FixtureHelpersTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int r = 0; r < competition_cart::kRounds; r++)
      rom_put(competition_cart::kFixtureTable + 36 * (uint32_t)r, competition_cart::fixture_block(r));
    std::vector<uint8_t> rows;
    for (int row = 0; row < competition_cart::kRows; row++)
      for (int p = 0; p < competition_cart::kRounds; p++) rows.push_back((uint8_t)block_of(row, p));
    rom_put(competition_cart::kBlockTable, rows);
    // The hardware multiplier: the product of the last factors written.
    read_hook = [this](uint16_t addr, uint8_t *v) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *v = addr == 0x4216 ? (uint8_t)product : (uint8_t)(product >> 8);
      return true;
    };
    snapshot();
  }
  // A campaign at `progress` on fixture row `row` with both team words.
  void campaign(uint16_t progress, uint16_t row, uint16_t team1, uint16_t team2, bool side2, uint16_t hold) {
    native(0, 0);
    set16(0x1652, progress);
    set16(0xDC24, row);
    set16(0x0DA0, team1);
    set16(0x0EA0, team2);
    set16(0x0DA4, side2 ? 0x0002 : 0x8000);
    set16(0xDE07, hold);
    snapshot();
  }
};

// The selected side's team word is searched in the round's block; its
// partner (the entry after it at an even offset, before it at an odd one)
// becomes the other side's team word, and both team numbers are kept.
TEST_F(FixtureHelpersTest, OpponentIsThePartnerInTheRoundsBlock) {
  struct Row {
    const char *what;
    uint16_t progress, row, team1, team2;
    bool side2;
  };
  const Row rows[] = {
      {"side 1 first of its pair", 3, 0, 2 * 35, 0x44, false},
      {"side 1 second of its pair", 3, 0, 2 * 3, 0x44, false},
      {"side 1 deep in the block", 11, 1, 2 * 30, 0x00, false},
      {"side 2 selected, second of its pair", 20, 2, 0x10, 2 * 14, true},
      {"side 2 selected, first of its pair", 0, 3, 0x10, 2 * 35, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    campaign(r.progress, r.row, r.team1, r.team2, r.side2, 0x0040);
    ASSERT_EQ(call_long(CODE_8B9612_M0X0), 0u);
    const uint16_t own = r.side2 ? r.team2 : r.team1;
    const int opp = opponent_in(block_of(r.row, r.progress), own);
    ASSERT_GE(opp, 0);
    EXPECT_EQ(w16(r.side2 ? 0x0DA0 : 0x0EA0), opp);
    EXPECT_EQ(w16(r.side2 ? 0x0EA0 : 0x0DA0), own);
    EXPECT_EQ(w16(0x1678), own >> 1);
    EXPECT_EQ(w16(0x167A), opp >> 1);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    const uint32_t other = r.side2 ? 0x0DA0 : 0x0EA0;
    expect_changes_within({{0x0000, 0x0003}, {0x001E, 0x001F}, {other, other + 1}, {0x1678, 0x167B}});
  }
}

// While $7E:DE07 has bit 7 or bit 8 set nothing is written.
TEST_F(FixtureHelpersTest, HoldBitsLeaveTheFixtureAlone) {
  for (uint16_t hold : {0x0080, 0x0100, 0x0180, 0xFFFF}) {
    SCOPED_TRACE(hold);
    campaign(3, 0, 2 * 35, 0x44, false, hold);
    ASSERT_EQ(call_long(CODE_8B9612_M0X0), 0u);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// A team word the round's block does not list: the search runs on past the
// block through the cartridge's following bytes and takes the first equal
// byte it finds there, with its partner by the same even/odd rule.
TEST_F(FixtureHelpersTest, UnlistedTeamIsSearchedPastTheBlock) {
  rom_put(0x8BEF00, {0x4C, 0x4A});  // $4A at an odd offset from $8B:E944
  campaign(34, 0, 0x4A, 0x10, false, 0);
  ASSERT_EQ(call_long(CODE_8B9612_M0X0), 0u);
  EXPECT_EQ(w16(0x0EA0), 0x4C);
  EXPECT_EQ(w16(0x167A), 0x26);
}

// The block offset: 36 x the block table's entry at row x 35 + progress.
TEST_F(FixtureHelpersTest, BlockOffsetIsThirtySixTimesTheTablesBlock) {
  struct Row {
    uint16_t row, progress;
  };
  for (const Row &r : {Row{0, 0}, Row{1, 17}, Row{2, 34}, Row{3, 20}}) {
    SCOPED_TRACE(testing::Message() << r.row << "/" << r.progress);
    campaign(r.progress, r.row, 0, 0, false, 0);
    ASSERT_EQ(call_near(bank_0B_967E_M0X0), 0u);
    EXPECT_EQ(cpu->a, 36 * block_of(r.row, r.progress));
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(w16(0x001E), 0);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The round check: the two counters summed; 35 leaves the carry clear at
// the hand-over, 36 sets it. With $19C2 set the pick returns at once (X
// keeps its value); else X := the pick table's byte for $19B2.
TEST_F(FixtureHelpersTest, RoundCheckCarryAndPick) {
  rom_put(0x81F18F, {0x11, 0x22, 0x33, 0x44});
  struct Row {
    uint8_t a, b, current;
    bool carry;
    uint8_t x;
  };
  for (const Row &r : {Row{20, 15, 1, false, 0x77}, Row{20, 16, 1, true, 0x77}, Row{2, 33, 0, false, 0x33},
                       Row{3, 33, 0, true, 0x44}}) {
    SCOPED_TRACE(testing::Message() << (int)r.a << "+" << (int)r.b);
    bridges.clear();
    native(1, 1);
    cpu->x = 0x77;
    set8(0x19B2, r.a);
    set8(0x19B4, r.b);
    set8(0x19C2, r.current);
    snapshot();
    ASSERT_EQ(call_near(bank_0B_9745_M1X1), 0u);
    ASSERT_FALSE(bridges.empty());
    const BridgeEvent &e = bridges.back();
    EXPECT_EQ(e.target, 0x8B9752u);
    EXPECT_EQ(e.p & 0x01, r.carry ? 1 : 0);
    EXPECT_EQ(e.a & 0xFF, (r.a + r.b) & 0xFF);
    EXPECT_EQ(e.xr, r.x);
    EXPECT_TRUE(changes().empty());
  }
}

// The series reset clears the series table $7E:DC26-$7E:DCFD, the progress
// and $7E:DE11, and nothing around them.
TEST_F(FixtureHelpersTest, SeriesResetClearsTheTableAndProgress) {
  native(1, 1);
  fill(0xDC20, 0xDD05, 0x5A);
  set16(0x1652, 0x0023);
  set16(0xDE11, 0xBEEF);
  snapshot();
  ASSERT_EQ(call_long(CODE_8B95A7_M1X1), 0u);
  EXPECT_TRUE(all_bytes(0xDC26, 0xDCFD, 0x00));
  EXPECT_EQ(w16(0x1652), 0);
  EXPECT_EQ(w16(0xDE11), 0);
  EXPECT_EQ(w16(0xDC24), 0x5A5A);
  EXPECT_EQ(w8(0xDCFE), 0x5A);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  expect_changes_within({{0xDC26, 0xDCFD}, {0x1652, 0x1653}, {0xDE11, 0xDE12}});
}

// The score copy keeps the period byte and both scores for the screen.
TEST_F(FixtureHelpersTest, ScoreCopyKeepsPeriodAndScores) {
  native(1, 1);
  set8(0x0078, 0x41);
  set8(0x0DA2, 3);
  set8(0x0EA2, 1);
  snapshot();
  ASSERT_EQ(call_near(CODE_8B9984_M1X1), 0u);
  EXPECT_EQ(w8(0x19C0), 0x41);
  EXPECT_EQ(w8(0x19BA), 3);
  EXPECT_EQ(w8(0x19BC), 1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().target, 0x8B99A2u);
}

}  // namespace
