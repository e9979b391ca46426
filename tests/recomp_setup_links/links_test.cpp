// The link records on the canary-WRAM fixture: who gets a record by team
// count (the one-record rule for the restart player, the walks from each
// team's last page down and where they do not stop), who gets one from the
// sorted player list and the filter's answer per set-up kind.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recomp/match_setup/setup_links.h"
#include "tests/recomp_setup_links/links_scene.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace links_scene;

// One link as the routine makes it: record (its address) gets page.
struct Link {
  uint16_t record, page;
};

class LinksTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_tables([this](uint32_t at, uint8_t b) { rom_put(at, {b}); });
  }
  void start(uint16_t count1, uint16_t count2, uint16_t restart_player = 0) {
    native(0, 0);
    cpu->pb = 0x83;  // the filter's jump stays in the routines' bank
    scene(wram.data(), count1, count2, restart_player);
  }
  // Every byte outside the scratch words $0000-$0005 that the links change,
  // and nothing else: each linked page's flag and value, each record's
  // page (the last one it was given).
  void expect_links(const std::vector<Link> &links) {
    std::vector<uint8_t> want = before;
    for (const Link &l : links) {
      put16(want, l.record + 0x2C, l.page);
      put16(want, l.page + 0x6E, (uint16_t)(get(want, l.page + 0x6E) | 0x0080));
      put16(want, l.page + 0x5C, get(want, l.record + 0x2A));
    }
    for (const WramChange &c : changes()) {
      if (c.offset <= 0x0005) continue;
      EXPECT_EQ(c.after, want[c.offset]) << "WRAM $" << std::hex << c.offset;
    }
    for (uint32_t k = 0x0006; k < 0x2000; k++) {
      if (want[k] != before[k]) {
        EXPECT_EQ(wram[k], want[k]) << "WRAM $" << std::hex << k << " not written";
      }
    }
  }
  static uint16_t get(const std::vector<uint8_t> &m, uint32_t at) { return (uint16_t)(m[at] | m[at + 1] << 8); }
};

uint16_t team1_record(int index) { return (uint16_t)(0x1AA0 + kTeam1Bytes[index]); }
uint16_t team2_record(int index) { return (uint16_t)(0x1AA0 + kTeam2Bytes[index]); }

// By team count: the one-record rule first, then each team's walk from its
// last page down, a page with +$30 = 0 passed over.
TEST_F(LinksTest, LinksByTeamCount) {
  struct Row {
    const char *what;
    uint16_t count1, count2, restart;
    std::vector<uint16_t> inactive;
    std::vector<Link> links;
    uint16_t left;  // $00 at the end
  };
  const Row rows[] = {
      {"count 1 and the restart player in team 1: only he",
       1, 2, 0x0800, {},
       {{team1_record(0), 0x0800}, {team2_record(0), 0x1A00}, {team2_record(1), 0x1900}}, 0},
      {"count 1 and the restart player in team 2: team 1 walks",
       1, 1, 0x1300, {},
       {{0x1AA0, 0x0F00}, {team2_record(0), 0x1300}}, 1},
      {"count 1, the restart player without a player: linked all the same",
       1, 1, 0x0800, {0x0800},
       {{team1_record(0), 0x0800}, {team2_record(0), 0x1A00}}, 0},
      {"count 2: the two highest active pages, inactive ones passed over",
       2, 2, 0x0600, {0x0F00, 0x1A00},
       {{0x1AA0, 0x0E00}, {team1_record(1), 0x0D00}, {team2_record(0), 0x1900}, {team2_record(1), 0x1800}}, 0},
      {"team 2 with fewer active pages than records: $00 keeps the rest",
       1, 5, 0x0700, {0x1100, 0x1200, 0x1400, 0x1500, 0x1600, 0x1700, 0x1800, 0x1900, 0x1A00},
       {{team1_record(0), 0x0700}, {team2_record(0), 0x1300}, {team2_record(1), 0x1000}}, 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start(r.count1, r.count2, r.restart);
    inactive(wram.data(), r.inactive);
    snapshot();
    ASSERT_EQ(call_long(CODE_83CE43_M0X0), 0u);
    expect_links(r.links);
    EXPECT_EQ(w16(0x0000), r.left);
    EXPECT_TRUE(bridges.empty());
  }
}

// Team 2 with a count of 0: $00 goes to $FFFF at the first link and never
// back to 0, so every active team-2 page gets a record, in list order.
TEST_F(LinksTest, TeamTwoWithACountOfZeroLinksEveryActivePage) {
  start(1, 0, 0x0600);
  inactive(wram.data(), {0x1500});
  snapshot();
  ASSERT_EQ(call_long(CODE_83CE43_M0X0), 0u);
  std::vector<Link> links = {{team1_record(0), 0x0600}};
  int index = 0;
  for (uint16_t p = 0x1A00; p >= 0x1000; p -= 0x100)
    if (p != 0x1500) links.push_back({team2_record(index++), p});
  expect_links(links);
  EXPECT_EQ(w16(0x0000), (uint16_t)(0x10000 - 10));
  EXPECT_EQ(w16(0x0002), 10);
  EXPECT_EQ(w16(0x0004), 0);
}

// Team 1 with more records than active pages: its walk has no page bound
// and goes on below the goalkeeper's page ($0400 holds no player here,
// $0300 does).
TEST_F(LinksTest, TeamOneWalkGoesOnBelowItsGoalkeeper) {
  start(12, 1, 0x1400);
  set16(0x0330, 0x0001);
  snapshot();
  ASSERT_EQ(call_long(CODE_83CE43_M0X0), 0u);
  std::vector<Link> links = {{0x1AA0, 0x0F00}};
  int index = 1;
  for (uint16_t p = 0x0E00; p >= 0x0500; p -= 0x100) links.push_back({team1_record(index++), p});
  links.push_back({team1_record(index), 0x0300});
  links.push_back({team2_record(0), 0x1400});
  expect_links(links);
}

// By the sorted list: team 1's records to the accepted team-1 pages in
// list order up to the bit-15 word, then team 2's up to $00FF or the end
// of the list.
TEST_F(LinksTest, LinksFromTheSortedList) {
  struct Row {
    const char *what;
    uint16_t set, kind, restart_page, word30;
    std::vector<uint16_t> list;
    std::vector<Link> links;
  };
  const std::vector<uint16_t> three_and_three = {0x1300, 0x0700, 0x1A00, 0x0500, 0x0C00, 0x1000};
  const Row rows[] = {
      {"two team-1 records and one team-2 record, all accepted", 1, 0, 0x0700, 0, three_and_three,
       {{0x1AD0, 0x0700}, {0x1B00, 0x0500}, {0x1B60, 0x1300}}},
      {"kind 3 with a restart page: the same", 1, 3, 0x0700, 0, three_and_three,
       {{0x1AD0, 0x0700}, {0x1B00, 0x0500}, {0x1B60, 0x1300}}},
      {"kind 3 and $11E8 = 0: no page linked", 1, 3, 0x0000, 0, three_and_three, {}},
      {"the word $0030 = 1: no page linked", 1, 5, 0x0700, 1, three_and_three, {}},
      {"team 1's pass stops at the bit-15 word", 1, 1, 0x0700, 0, {0x0600, 0x0700, 0x0800, 0x1000},
       {{0x1AD0, 0x0600}, {0x1B00, 0x0700}, {0x1B60, 0x1000}}},
      {"fewer team-2 pages than records: the rest keep their page", 3, 2, 0x0700, 0,
       {0x1100, 0x0600, 0x0700, 0x1200}, {{0x1B60, 0x0600}, {0x1AA0, 0x1100}, {0x1AD0, 0x1200}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start(0, 0);
    set16(0x11E6, r.set);
    set16(0x00C0, r.kind);
    set16(0x11E8, r.restart_page);
    set16(0x0030, r.word30);
    sorted(wram.data(), r.list);
    snapshot();
    ASSERT_EQ(call_long(CODE_83CEFF_M0X0), 0u);
    expect_links(r.links);
    EXPECT_TRUE(bridges.empty());
  }
}

// Fewer accepted team-1 pages than team-1 records: the pass ends at the
// zero word with A = 0, so team 2's first record is the address 0: the
// direct-page word $2C gets its page, the page's +$5C the word $002A.
TEST_F(LinksTest, TeamTwoLinksThroughAddressZeroAfterAShortTeamOnePass) {
  start(0, 0);
  set16(0x11E6, 2);
  set16(0x0030, 2);
  set16(0x002A, 0x4321);
  sorted(wram.data(), {0x1100, 0x0600, 0x1200});
  snapshot();
  ASSERT_EQ(call_long(CODE_83CEFF_M0X0), 0u);
  EXPECT_EQ(w16(0x002C), 0x1100);
  EXPECT_EQ(w16(0x1100 + 0x5C), 0x4321);
  EXPECT_EQ(w16(0x1100 + 0x6E), page_flags(0x1100) | 0x0080);
  EXPECT_EQ(w16(0x1AA0 + 0x2C), 0x0600);
  EXPECT_EQ(w16(0x1B00 + 0x2C), 0x1200) << "the record after team 1's second";
  EXPECT_EQ(w16(0x1AD0 + 0x2C), record_old(1)) << "team 1's second record is never given";
}

// The filter: the set-up kind picks the test through the cartridge's table
// (entry 3 compares D with $11E8, the others the word $0030 with 1); X
// comes back as it went in.
TEST_F(LinksTest, FilterAnswerByKind) {
  struct Row {
    uint16_t kind, restart_page, word30;
    bool refused;
  };
  const Row rows[] = {
      {0, 0x0000, 0, false}, {3, 0x0000, 0, true},  {3, 0x0700, 1, true},  {3, 0x0700, 0, false},
      {1, 0x0000, 1, true},  {14, 0x0000, 1, true}, {5, 0x0000, 0x0101, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << ", $11E8 " << r.restart_page << ", $0030 " << r.word30);
    start(0, 0);
    set16(0x00C0, r.kind);
    set16(0x11E8, r.restart_page);
    set16(0x0030, r.word30);
    cpu->x = 0x1AD0;
    cpu->y = 0x0700;
    snapshot();
    ASSERT_EQ(call_near(bank_03_CF7D_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c, r.refused ? 1 : 0);
    EXPECT_EQ(cpu->x, 0x1AD0);
    EXPECT_EQ(cpu->y, 0x0700);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
  }
}

// The filter's table is read at each dispatch: a patched entry runs its
// target in the interpreter, and a kind of 15 or more (past the table)
// goes to the interpreter at the jump.
TEST_F(LinksTest, FilterTargetsOutsideTheTwoTestsRunInTheInterpreter) {
  struct Row {
    const char *what;
    uint16_t kind;
    uint32_t target;
  };
  const Row rows[] = {{"entry 4 patched", 4, 0x83CFB0}, {"kind 15", 15, 0x83CF83}, {"kind $0100", 0x0100, 0x83CF83}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start(0, 0);
    rom_word(0x83CF86 + 2 * 4, 0xCFB0);
    cpu->pb = 0x83;
    set16(0x00C0, r.kind);
    bridges.clear();
    call_near(bank_03_CF7D_M0X0);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, r.target & 0x7FFFFF);
  }
}

// The 8-bit walk by team count reads the byte $0030 inside its long ORA
// and never changes Y: a zero byte loops (stopped on its fourth pass).
TEST_F(LinksTest, EightBitWalkOnAZeroByteNeverMoves) {
  start(1, 1);
  native(1, 1);
  cpu->pb = 0x83;
  cpu->a = 0x12FE;  // with the ORA's $01 and the INC: zero
  rom_put(0x81CAB5, {0x01});
  reg_value[0x30B9 - 0x2000] = 0x00;  // the long ORA's byte
  set8(0x0030, 0x00);
  callee_effect[0x83CEDA] = [](CpuState *c) { c->flag_z = 0; };  // the count is not 1
  stop_at_block(0x03CE57, 4);
  EXPECT_EQ(call_long(CODE_83CE43_M1X1), kBailCode);
  EXPECT_EQ(cpu->y, 0x00);
  EXPECT_EQ(cpu->x, 0xA0);
}

}  // namespace
