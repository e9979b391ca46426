// The squad-record set-up on the canary-WRAM fixture: the conditions drawn
// from the pattern words by the random word (field rotation, the pattern
// with bit 15 set, the reserve rule), the competition-state value, the
// fixed condition that reaches one byte only, the flag-byte clear and the
// record copy from the squad table.
#include <gtest/gtest.h>

#include <array>

#include "recomp/match_setup/setup_squads.h"
#include "tests/recomp_setup_squads/squads_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using Team = std::array<uint8_t, 20>;

constexpr uint32_t kRecords[2] = {0x3E00, 0x3EC8};

class SquadRecordsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rom_put(squads_cart::kSquadTable, squads_cart::squad_table());
    rom_put(squads_cart::kPatternTable, squads_cart::pattern_table());
    snapshot();
  }
  // The condition words of a team (byte 9 must be 0 after a draw).
  Team conditions(int team) const {
    Team t{};
    for (int k = 0; k < 20; k++) t[k] = w8(kRecords[team] + 10 * k + 8);
    return t;
  }
  void expect_word_conditions(int team, const Team &want) const {
    for (int k = 0; k < 20; k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(w16(kRecords[team] + 10 * k + 8), want[k]);
    }
  }
  // Only bytes 8 and 9 of the forty records may change.
  void expect_only_conditions() const {
    for (const WramChange &c : changes()) {
      const uint32_t off = c.offset;
      const bool cond = off >= 0x3E00 && off < 0x3F90 && (off - 0x3E00) % 10 >= 8;
      const bool scratch = off <= 0x000D;
      EXPECT_TRUE(cond || scratch) << std::hex << off;
    }
  }
};

Team groups(std::array<std::array<uint8_t, 5>, 4> g) {
  Team t{};
  for (int i = 0; i < 20; i++) t[i] = g[i / 5][i % 5];
  return t;
}

// The random word picks each group's pattern word (selector nibble, low
// first) and rotation count (rotation nibble, top first, plus one); team 1
// uses W and -W, team 2 -W and W. The test patterns: word 0 = 0,1,2,3,4;
// word 1 = 5,6,7,0,1; word 15 = 6,1,4,3,5 with bit 15 set.
TEST_F(SquadRecordsTest, DrawnConditionsFollowTheRandomWord) {
  const std::array<uint8_t, 5> w0r1 = {1, 2, 3, 4, 0};  // word 0 rotated once
  struct Row {
    const char *what;
    uint16_t random;
    Team team1, team2;
  };
  const Row rows[] = {
      {"word 0: pattern 0, one turn, both teams", 0x0000, groups({w0r1, w0r1, w0r1, w0r1}),
       groups({w0r1, w0r1, w0r1, w0r1})},
      // Team 1: word 1 then word 0, sixteen turns (= one); team 2: word 15
      // for every group, one turn (bit 15 ORs into field 4) and two.
      {"word 1", 0x0001, groups({{{6, 7, 0, 1, 5}, w0r1, w0r1, w0r1}}),
       groups({{{1, 4, 3, 5, 7}, {1, 4, 3, 5, 7}, {1, 4, 3, 5, 7}, {4, 3, 5, 7, 1}}})},
      // Team 2 turns 5, 10, 15 and 5 times: each pattern as it stands
      // (words 12, 1, 6, 11); team 1 (selector $49E4: words 4, 14, 9, 4;
      // rotation $B61C: 12, 2, 7, 12 turns).
      {"five, ten and fifteen turns", 0x49E4,
       groups({{{1, 0, 1, 1, 0}, {1, 6, 2, 0, 7}, {4, 4, 4, 4, 4}, {0, 1, 1, 0, 1}}}),
       groups({{{3, 2, 1, 0, 7}, {5, 6, 7, 0, 1}, {0, 0, 2, 4, 6}, {7, 0, 7, 0, 7}}})},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0x0078, r.random);
    set16(0xDE07, 0xFEFF);  // every bit but bit 8
    snapshot();
    ASSERT_EQ(call_long(CODE_83C593_M0X0), 0u);
    expect_word_conditions(0, r.team1);
    expect_word_conditions(1, r.team2);
    expect_only_conditions();
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The reserve rule on one team: roster index 11 becomes 3 only when it and
// roster index 0 are both below 2. Pattern word 4 (1,0,1,0,1), word 9 (all
// 4) and word 2 (2,2,3,3,4), five turns (each field as it stands).
TEST_F(SquadRecordsTest, ReserveRuleLooksAtRosterIndicesZeroAndEleven) {
  struct Row {
    const char *what;
    uint16_t selector;
    uint8_t first, eleventh;
  };
  const Row rows[] = {
      {"both below 2: index 11 gets 3", 0x4444, 1, 3},
      {"index 0 at 4: index 11 stays 0", 0x4449, 4, 0},
      {"index 11 drawn 2: stays", 0x4244, 1, 2},
  };
  for (int team = 0; team < 2; team++) {
    for (const Row &r : rows) {
      SCOPED_TRACE(r.what);
      native(0, 0);
      cpu->x = (uint16_t)kRecords[team];
      set16(0x0000, r.selector);
      set16(0x0002, 0x4444);
      snapshot();
      ASSERT_EQ(call_long(CODE_83C5BA_M0X0), 0u);
      const Team t = conditions(team);
      EXPECT_EQ(t[0], r.first);
      EXPECT_EQ(t[11], r.eleventh);
      EXPECT_EQ(t[6], 0);  // group 1: word 4, field 1
      EXPECT_EQ(w16(0x000A), kRecords[team]);
      EXPECT_EQ(w16(0x000C), kRecords[team] + 0x6E);
      EXPECT_TRUE(unchanged(kRecords[1 - team], kRecords[1 - team] + 199));
      expect_only_conditions();
    }
  }
}

// The competition state and the fixed condition write one byte, $7E:3E08,
// and nothing else of either team; the fixed store leaves Y = 0, X = $3E00.
TEST_F(SquadRecordsTest, OneByteWritesOfTheCompetitionStateAndTheFixedCondition) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t competition;
    uint8_t value;
  };
  const Row rows[] = {
      {"competition bit 8", CODE_83C593_M0X0, 0x0100, 4},
      {"competition all bits", CODE_83C593_M0X0, 0xFFFF, 4},
      {"fixed condition", CODE_83C57E_M0X0, 0x0000, 2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0xDE07, r.competition);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w8(0x3E08), r.value);
    EXPECT_EQ(w8(0x3E12), GameFixture::kCanary);  // roster index 1 keeps its condition
    expect_changes_within({{0x3E08, 0x3E08}});
    EXPECT_EQ(cpu->y, 0);
    EXPECT_EQ(cpu->x, 0x3E00);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

// The flag-byte clear: byte 7 of all forty records (team 2's from
// $7E:3ECF), bytes 8 and 9 untouched; X = 400, Y = 0.
TEST_F(SquadRecordsTest, FlagClearReachesByteSevenOfAllFortyRecords) {
  native(0, 0);
  ASSERT_EQ(call_long(CODE_83C67A_M0X0), 0u);
  for (int k = 0; k < 40; k++) EXPECT_EQ(w8(0x3E07 + 10 * k), 0) << k;
  EXPECT_EQ(w8(0x3ECF), 0);
  EXPECT_EQ(changes().size(), 40u);
  EXPECT_EQ(cpu->x, 400);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_EQ(cpu->flag_m, 0);
}

// The copy: team-number word 2k copies twenty seven-byte records from
// $8A:8000 + 140k, ten bytes apart, bytes 7-9 untouched; the whole set-up
// leaves $02 = $3F90 and the caller's DB, a direct near call of the worker
// DB = $7E and $02 200 further.
TEST_F(SquadRecordsTest, RecordCopyFromTheSquadTable) {
  struct Row {
    const char *what;
    uint16_t team1, team2;
  };
  const Row rows[] = {{"teams 0 and 1", 0x0000, 0x0002}, {"teams 7 and 3", 0x000E, 0x0006}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    set16(0x0DA0, r.team1);
    set16(0x0EA0, r.team2);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C69A_M0X0), 0u);
    const uint16_t words[2] = {r.team1, r.team2};
    for (int team = 0; team < 2; team++)
      for (int k = 0; k < 20; k++) {
        const std::vector<uint8_t> p = squads_cart::player(words[team] / 2, k);
        for (int b = 0; b < 7; b++) EXPECT_EQ(w8(kRecords[team] + 10 * k + b), p[b]) << team << " " << k;
        for (int b = 7; b < 10; b++) EXPECT_EQ(w8(kRecords[team] + 10 * k + b), GameFixture::kCanary);
      }
    EXPECT_EQ(w16(0x0002), 0x3F90);
    EXPECT_EQ(cpu->db, 0x81);
    expect_changes_within({{0x0000, 0x0007}, {0x3E00, 0x3F8F}});
  }
  // The worker alone: team number 0 reads $8A:8000-$8A:808B, 1 reads
  // $8A:808C-$8A:8117 (its first record is player 0 of team 1).
  for (uint16_t word : {0x0000, 0x0002}) {
    native(0, 0);
    cpu->a = word;
    set16(0x0002, 0x3E00);
    snapshot();
    ASSERT_EQ(call_near(bank_03_C6AE_M0X0), 0u);
    EXPECT_EQ(w8(0x3E00), squads_cart::player(word / 2, 0)[0]);
    EXPECT_EQ(w8(0x3E00 + 190 + 6), squads_cart::player(word / 2, 19)[6]);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(w16(0x0002), 0x3EC8);
    EXPECT_EQ(w16(0x0000), 0x8000 + 140 * (word / 2) + 140);
  }
}

}  // namespace
