// The team records on the canary-WRAM fixture: the class extremes as the
// two comparison passes find them, the per-team parameters from the set
// tables, the counters a set-up of kind 0 clears, the kick-off side and the
// WAI of the 8-bit reading of the team parameters.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_setup/setup_teams.h"
#include "tests/recomp_setup_teams/setup_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class TeamRecordsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    setup_scene::put_set_tables([this](uint32_t at, uint8_t b) { rom_put(at, {b}); });
    // The nibble shift of another package runs in the interpreter: its
    // effect on the 8-bit accumulator.
    callee_effect[0x83CA74] = [](CpuState *c) { c->a = (uint16_t)((c->a & 0xFF00) | ((c->a & 0xFF) >> 4)); };
  }
  void teams(uint16_t set, uint16_t kind, uint16_t control1, uint16_t control2) {
    native(0, 0);
    set16(0x11E6, set);
    set16(0x00C0, kind);
    set16(0x1E54, 0x0005);
    set16(0x12A2, 0x0340);
    setup_scene::team_record(wram.data(), 0x0D00, 3, control1, 2, 2, 0xFFFF);
    setup_scene::team_record(wram.data(), 0x0E00, 7, control2, 5, 1, 0x4000 | 0x3883);
    fill(0x0DAA, 0x0DB1, 0x77);
    fill(0x0EAA, 0x0EB1, 0x66);
    setup_scene::eleven(wram.data(), 0x0500);
    setup_scene::eleven(wram.data(), 0x1000);
  }
};

// The passes over one class: the Part's cases as rows of class-3 formation
// words on team 1's first outfield pages (the other pages hold no player;
// team 2 has none), with the page taken as the minimum and the maximum,
// each page's control bit 14 after both passes (all start clear) and the
// running word +$40 at the end.
TEST_F(TeamRecordsTest, ClassExtremesFollowTheTwoPasses) {
  struct Row {
    const char *what;
    std::vector<int16_t> words;
    uint16_t min, max;
    std::vector<bool> bit14;
    uint16_t running;
  };
  const Row rows[] = {
      {"all non-negative, a tie", {5, 3, 3}, 0x0700, 0x0000, {true, true, false}, 0x8000},
      {"20, -8, 12", {20, -8, 12}, 0x0700, 0x0800, {true, false, true}, 12},
      {"a single -8", {-8}, 0x0000, 0x0600, {true}, (uint16_t)-8},
      {"a single -1", {-1}, 0x0600, 0x0600, {false}, (uint16_t)-1},
      {"two equal negative words", {-40, -40}, 0x0000, 0x0700, {true, true}, (uint16_t)-40},
      {"the first start value $7FFF is not taken", {0x7FFF}, 0x0000, 0x0000, {false}, 0x8000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    fill(0x0500, 0x1AFF, 0x00);
    set16(0x0DD4, 0x0600);
    set16(0x0ED4, 0x1100);
    for (size_t i = 0; i < r.words.size(); i++)
      setup_scene::player(wram.data(), (uint16_t)(0x0600 + 0x100 * i), (uint8_t)(2 + i), 3, r.words[i]);
    fill(0x0DB2, 0x0DBD, 0x55);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C2EE_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->a, 0x0000);
    EXPECT_EQ(w16(0x0DB2), r.min);
    EXPECT_EQ(w16(0x0DB4), r.max);
    for (uint32_t o : {0x0DB6u, 0x0DB8u, 0x0DBAu, 0x0DBCu, 0x0EB2u, 0x0EB4u, 0x0EBAu, 0x0EBCu}) EXPECT_EQ(w16(o), 0);
    for (size_t i = 0; i < r.bit14.size(); i++)
      EXPECT_EQ((w16(0x0600 + 0x100 * (uint32_t)i + 0x9E) & 0x4000) != 0, (bool)r.bit14[i]) << "page " << i;
    EXPECT_EQ(w16(0x0D40), r.running);
    EXPECT_EQ(w16(0x0D46), 0) << "the page count";
    expect_changes_within({{0x0D40, 0x0D47}, {0x0DB2, 0x0DBD}, {0x0E40, 0x0E47}, {0x0EB2, 0x0EBD},
                           {0x069E, 0x069F}, {0x079E, 0x079F}, {0x089E, 0x089F}});
  }
}

// Control bit 14 of the pages no pass takes keeps what it held (the
// routine never clears it outright): a page tied with the running minimum,
// a page without a class and a page without a player.
TEST_F(TeamRecordsTest, PagesNotTakenKeepTheirMark) {
  native(0, 0);
  fill(0x0500, 0x1AFF, 0x00);
  set16(0x0DD4, 0x0600);
  set16(0x0ED4, 0x1100);
  setup_scene::player(wram.data(), 0x0600, 2, 3, 5, 0x0000);
  setup_scene::player(wram.data(), 0x0700, 3, 3, 3, 0x0000);
  setup_scene::player(wram.data(), 0x0800, 4, 3, 3, 0x4000);   // the tie: never taken
  setup_scene::player(wram.data(), 0x0900, 5, 0, -50, 0x4000); // no class
  setup_scene::player(wram.data(), 0x0A00, 0, 0, -60, 0x4000); // no player
  snapshot();
  ASSERT_EQ(call_long(CODE_83C2EE_M0X0), 0u);
  EXPECT_EQ(w16(0x0DB2), 0x0700);
  EXPECT_EQ(w16(0x0DB4), 0x0000);
  EXPECT_EQ(w16(0x069E), 0x4000);
  EXPECT_EQ(w16(0x079E), 0x4000);
  EXPECT_TRUE(unchanged(0x089E, 0x089F));
  EXPECT_TRUE(unchanged(0x099E, 0x099F));
  EXPECT_TRUE(unchanged(0x0A9E, 0x0A9F));
}

// The line-up of the set-up (4-4-2, words ascending within each class):
// against $7FFF the first pass passes over the negative words and takes the
// first non-negative one; the second takes every page of the class, so all
// ten marks end inverted.
TEST_F(TeamRecordsTest, AscendingClassesAreAllTakenByTheSecondPass) {
  teams(1, 0, 0, 0);
  for (uint16_t p = 0x0600; p <= 0x0F00; p += 0x100) set16(p + 0x9E, 0x4000);
  ASSERT_EQ(call_long(CODE_83C2EE_M0X0), 0u);
  // Class 3 -96 -32 32 96, class 2 -112 -40 40 112, class 1 -24 24.
  EXPECT_EQ(w16(0x0DB2), 0x0800);
  EXPECT_EQ(w16(0x0DB4), 0x0900);
  EXPECT_EQ(w16(0x0DB6), 0x0C00);
  EXPECT_EQ(w16(0x0DB8), 0x0D00);
  EXPECT_EQ(w16(0x0DBA), 0x0F00);
  EXPECT_EQ(w16(0x0DBC), 0x0F00);
  for (uint16_t p = 0x0600; p <= 0x0F00; p += 0x100) EXPECT_EQ(w16(p + 0x9E), 0x0000) << std::hex << p;
  EXPECT_EQ(w16(0x0EB2), 0x1300);
  EXPECT_EQ(w16(0x0EBC), 0x1A00);
}

// The per-team parameters: rows per set index and set-up kind, checked on
// both records.
TEST_F(TeamRecordsTest, TeamParametersFromTheSetTables) {
  struct Team {
    uint16_t links, list, control, cc;
    int taker5, taker2;  // -1: unchanged
    uint16_t side_x, status;
    bool counters_cleared, keeper_bit;
  };
  struct Row {
    const char *what;
    uint16_t set, kind, control1, control2;
    Team t1, t2;
  };
  const Row rows[] = {
      // Team 1: table byte $0A (bit 1: takers $52, +$CC = $1E54), bit 15 of
      // control: +$C4 = pitch length; bits $3883 and $4000 cleared, then
      // $2000 set again (its status word has bit 15 clear).
      // Team 2: byte $01, keeper mode 1: no keeper bit; status bit 15 set.
      {"set 1, kind 0",
       1,
       0,
       0x8002,
       0x0006,
       {11, 0xB180, 0x800A, 0x0005, 0x02, 0x05, 0x0340, (uint16_t)((0xFFFF & ~0x3883 & ~0x4000) | 0x2000), true, false},
       {9, 0xB1C0, 0x0005, 0x0002, -1, -1, 0x0000, 0x0000, true, false}},
      // Kind 3 keeps the counters and bit 14 of the status; bit 13 comes
      // from the table for team 2 (its word has bit 15 clear in set 0).
      {"set 0, kind 3",
       0,
       3,
       0x0002,
       0x8000,
       {4, 0xB100, 0x0000, 0x0002, -1, -1, 0x0000, (uint16_t)(0xFFFF & ~0x3883), false, false},
       {6, 0xB140, 0x8000, 0x0002, -1, -1, 0x0340, 0x4000 | 0x2000, false, false}},
      // Taker byte $3A: +$FE = $0A, +$FF = $03 for both teams (bit 1 set).
      {"set 2, kind 0, taker byte $3A",
       2,
       0,
       0x0000,
       0x0000,
       {0, 0xB200, 0x0042, 0x0005, 0x0A, 0x03, 0x0000, (uint16_t)(0xFFFF & ~0x3883 & ~0x4000), true, false},
       {255, 0xB240, 0x0002, 0x0005, 0x0A, 0x03, 0x0000, 0x0000, true, false}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    teams(r.set, r.kind, r.control1, r.control2);
    wram[0x0DFE] = wram[0x0DFF] = wram[0x0EFE] = wram[0x0EFF] = 0x99;
    snapshot();
    ASSERT_EQ(call_long(CODE_83C3C3_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->a, 0x0000);
    EXPECT_EQ(cpu->y, 2 * r.set);
    EXPECT_EQ(cpu->s, kStartS);
    const Team *teams[2] = {&r.t1, &r.t2};
    for (int t = 0; t < 2; t++) {
      SCOPED_TRACE(t == 0 ? "team 1" : "team 2");
      const Team &e = *teams[t];
      const uint32_t b = t == 0 ? 0x0D00 : 0x0E00;
      EXPECT_EQ(w16(b + 0xCA), e.links);
      EXPECT_EQ(w16(b + 0xC8), e.list);
      EXPECT_EQ(w16(b + 0xD2), 0);
      EXPECT_EQ(w16(b + 0xD4), t == 0 ? 0x0600 : 0x1100);
      EXPECT_EQ(w16(b + 0xA4), e.control);
      EXPECT_EQ(w16(b + 0xCC), e.cc);
      EXPECT_EQ(w8(b + 0xFE), e.taker5 < 0 ? 0x99 : e.taker5);
      EXPECT_EQ(w8(b + 0xFF), e.taker2 < 0 ? 0x99 : e.taker2);
      for (uint32_t o : {0xC2u, 0xDAu, 0xEEu}) EXPECT_EQ(w16(b + o), 0xFFFF);
      EXPECT_EQ(w16(b + 0xC4), e.side_x);
      EXPECT_EQ(w16(b + 0xD0), e.status);
      EXPECT_EQ(all_bytes(b + 0xAA, b + 0xB1, 0x00), e.counters_cleared);
      if (!e.counters_cleared) {
        EXPECT_TRUE(unchanged(b + 0xAA, b + 0xB1));
      }
    }
  }
}

// A team whose table byte has bit 1 clear and whose +$A8 is 2 marks its
// goalkeeper with control bit 15; its taker bytes stay.
TEST_F(TeamRecordsTest, KeeperMarkForKeeperModeTwo) {
  for (uint16_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    teams(0, 4, 0, 0);
    set16(0x0DA8, mode);
    set16(0x0EA8, mode);
    set16(0x059E, 0x0001);
    set16(0x109E, 0x0002);
    wram[0x0DFE] = 0x99;
    ASSERT_EQ(call_long(CODE_83C3C3_M0X0), 0u);
    EXPECT_EQ(w16(0x059E), mode == 2 ? 0x8001 : 0x0001);
    EXPECT_EQ(w16(0x109E), mode == 2 ? 0x8002 : 0x0002);
    EXPECT_EQ(w16(0x0DCC), 0x0002);
    EXPECT_EQ(w8(0x0DFE), 0x99);
  }
}

// With 8-bit registers the bytes meet a WAI: the routine returns 0 at once
// with S where the call left it (the return address stays on the stack)
// and nothing else written; A holds the ORA of $81:B95B, Y the low byte of
// 2 x the set index.
TEST_F(TeamRecordsTest, EightBitReadingEndsAtTheWai) {
  teams(3, 0, 0, 0);
  rom_put(0x81B95B, {0x84});
  native(1, 1);
  cpu->a = 0x5A11;
  snapshot();
  ASSERT_EQ(call_long(CODE_83C3C3_M1X1), 0u);
  EXPECT_EQ(cpu->s, kStartS - 3);
  EXPECT_EQ(w8(kStartS), 0x80);
  EXPECT_EQ(w16(kStartS - 2), 0x9003);
  EXPECT_EQ(cpu->a, 0x5A84);
  EXPECT_EQ(cpu->y, 0x06);
  EXPECT_TRUE(changes().empty());
}

// The kick-off side: bit 2 of both control words cleared, set in the
// record the set-up kind picks; kind 9 swaps the chosen team page.
TEST_F(TeamRecordsTest, KickoffSideBySetupKind) {
  struct Row {
    const char *what;
    uint16_t kind, phase_page, chosen;
    uint16_t marked, chosen_after;
  };
  const Row rows[] = {
      {"kind 0: the chosen team", 0, 0x1200, 0x0E00, 0x0E00, 0x0E00},
      {"kind 7, phase page $0000: team 2", 7, 0x0000, 0x0D00, 0x0E00, 0x0D00},
      {"kind 7, phase page $1200: team 1", 7, 0x1200, 0x0E00, 0x0D00, 0x0E00},
      {"kind 8, phase page $0FFF: team 1", 8, 0x0FFF, 0x0E00, 0x0D00, 0x0E00},
      {"kind 8, phase page $1000: team 2", 8, 0x1000, 0x0D00, 0x0E00, 0x0D00},
      {"kind 9 from team 1", 9, 0x0000, 0x0D00, 0x0E00, 0x0E00},
      {"kind 9 from team 2", 9, 0x0000, 0x0E00, 0x0D00, 0x0D00},
      {"kind 11: the chosen team", 11, 0x0000, 0x0D00, 0x0D00, 0x0D00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    teams(0, r.kind, 0xFFFF, 0x0004);
    set16(0x00C8, r.phase_page);
    set16(0x11EA, r.chosen);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C4AC_M0X0), 0u);
    const uint16_t other = r.marked == 0x0D00 ? 0x0E00 : 0x0D00;
    const uint16_t before_marked = r.marked == 0x0D00 ? 0xFFFF : 0x0004;
    const uint16_t before_other = other == 0x0D00 ? 0xFFFF : 0x0004;
    EXPECT_EQ(w16(r.marked + 0xA4), before_marked | 0x0004);
    EXPECT_EQ(w16(other + 0xA4), before_other & ~0x0004);
    EXPECT_EQ(cpu->x, r.marked);
    EXPECT_EQ(cpu->a, before_marked | 0x0004);
    EXPECT_EQ(w16(0x11EA), r.chosen_after);
    expect_changes_within({{0x0DA4, 0x0DA5}, {0x0EA4, 0x0EA5}, {0x11EA, 0x11EB}});
  }
  // Kind 9 twice: the chosen page returns and the marked team alternates.
  teams(0, 9, 0, 0);
  set16(0x11EA, 0x0D00);
  ASSERT_EQ(call_long(CODE_83C4AC_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x0E00);
  ASSERT_EQ(call_long(CODE_83C4AC_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x0D00);
  EXPECT_EQ(w16(0x11EA), 0x0D00);
  EXPECT_EQ(w16(0x0DA4) & 4, 4);
  EXPECT_EQ(w16(0x0EA4) & 4, 0);
}

}  // namespace
