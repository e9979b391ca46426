// The stamina table and the formation placement on the canary-WRAM
// fixture: the table's words from the cartridge's overlapping words by
// nibble, times 16; the goalkeeper by the pitch length and the direction
// of play; the outfield positions turned by 180 degrees; branch entries
// skipped or taken; team 2 left alone in the special match types.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_setup/setup_iterate.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class FormationTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    iterate_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // A one-entry list repeated ten times at $A4:F000 as formation 4.
  void single_entry_formation(int8_t y, uint8_t x) {
    std::vector<uint8_t> l;
    for (int k = 0; k < 10; k++) l.insert(l.end(), {(uint8_t)y, x});
    rom_put(0xA4F000, l);
    rom_word(0x81AFE2 + 8, 0xF000);
  }
  // Where an entry (y step, x step) puts a player for a control word.
  static void expected(uint16_t control, int8_t yb, uint8_t xb, uint16_t *x_word, uint16_t *y) {
    const bool turned = control & 0x8000;
    const int py = 0x80 + 32 * (turned ? -yb : yb);
    const int px = 0x80 + 32 * (turned ? xb : -(int)xb);
    *y = (uint16_t)py;
    *x_word = (uint16_t)(px + (py - 0x80));
  }
  // The ten outfield pages after `first` against the entries.
  void expect_outfield(uint16_t first, uint16_t control, const std::vector<iterate_cart::Entry> &e) {
    ASSERT_EQ(e.size(), 10u);
    for (int k = 0; k < 10; k++) {
      const uint32_t page = first + 0x100u * (uint32_t)(k + 1);
      uint16_t x = 0, y = 0;
      expected(control, e[k].y, e[k].x, &x, &y);
      EXPECT_EQ(w16(page + 0x0C), y) << std::hex << page;
      EXPECT_EQ(w16(page + 0x12), y) << std::hex << page;
      EXPECT_EQ(w16(page + 0x08), x) << std::hex << page;
    }
  }
};

// Forty words from the records' stamina nibbles: record 7 (byte 4 = $7F)
// reads the word at $81:9560; the nibble 5 word $1234 becomes $2340. The
// caller's direct page holds the pointer and the count; DB comes back.
TEST_F(FormationTest, StaminaTableFromTheNibbles) {
  for (uint16_t d : {0x0000, 0x0300}) {
    SCOPED_TRACE(d);
    native(0, 0);
    cpu->d = d;
    iterate_cart::squads(wram.data());
    set8(0x3E00 + 10 * 3 + 4, 0x25);  // record 3: nibble 5
    snapshot();
    ASSERT_EQ(call_long(CODE_83CC80_M0X0), 0u);
    for (int k = 0; k < 40; k++) {
      const int n = w8(0x3E00 + 10 * (uint32_t)k + 4) & 0x0F;
      EXPECT_EQ(w16(0xD3C0 + 2 * (uint32_t)k), (uint16_t)(iterate_cart::stamina_word(n) << 4)) << k;
    }
    EXPECT_EQ(w16(0xD3C0 + 2 * 7), (uint16_t)(iterate_cart::stamina_word(15) << 4));
    EXPECT_EQ(w16(0xD3C0 + 2 * 3), 0x2340);
    EXPECT_EQ(w16(d + 0x00u), 0xD410);
    EXPECT_EQ(w16(d + 0x02u), 0);
    EXPECT_EQ(cpu->y, 0x3F90);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{d, d + 3u}, {0xD3C0, 0xD40F}});
  }
}

// The goalkeeper: y = $80; x = $90 - half the length, or half the length +
// $70 for a turned team (16-bit, so a long pitch goes below zero).
TEST_F(FormationTest, GoalkeeperByLengthAndDirection) {
  struct Row {
    uint16_t length, control, x;
  };
  const Row rows[] = {
      {0x0400, 0x0000, 0xFE90}, {0x0400, 0x8000, 0x0270}, {0x0000, 0x0000, 0x0090},
      {0x0121, 0x0004, 0x0000}, {0xFFFF, 0x8004, 0x806F}, {0x0A00, 0x7FFF, 0xFB90},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.length);
    SCOPED_TRACE(r.control);
    native(0, 0);
    set16(0x12A2, r.length);
    cpu->d = 0x1000;
    cpu->a = r.control;
    cpu->y = 0;
    ASSERT_EQ(call_near(bank_03_CDA3_M0X0), 0u);
    EXPECT_EQ(w16(0x100C), 0x0080);
    EXPECT_EQ(w16(0x1008), r.x);
    EXPECT_EQ(w8(0x1012), kCanary) << "the goalkeeper's second y stays";
    EXPECT_EQ(cpu->d, 0x1B00);
    EXPECT_EQ(w16(0x0000), r.control);
    EXPECT_EQ(w16(0x0002), 0);
  }
}

// One position entry in both directions of play: (y -2, x 3) puts the
// player at y $0040 and x word $FFE0, turned at y $00C0 and x word $0120;
// the extreme steps wrap as 16-bit words.
TEST_F(FormationTest, PositionEntryInBothDirections) {
  struct Row {
    int8_t y;
    uint8_t x;
    uint16_t control;
    uint16_t x_word, y_word;
  };
  const Row rows[] = {
      {-2, 3, 0x0000, 0xFFE0, 0x0040}, {-2, 3, 0x8000, 0x0120, 0x00C0}, {0, 0, 0x8004, 0x0080, 0x0080},
      {-128, 0x7F, 0x0000, 0xE0A0, 0xF080}, {127, 0x7F, 0x8000, 0x0080, 0xF0A0}, {1, 1, 0x7FFF, 0x0080, 0x00A0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE((int)r.y);
    SCOPED_TRACE(r.control);
    native(0, 0);
    single_entry_formation(r.y, r.x);
    cpu->d = 0x0500;
    cpu->a = r.control;
    cpu->y = 8;
    snapshot();
    ASSERT_EQ(call_near(bank_03_CDA3_M0X0), 0u);
    for (uint32_t page = 0x0600; page <= 0x0F00; page += 0x100) {
      EXPECT_EQ(w16(page + 0x0C), r.y_word) << std::hex << page;
      EXPECT_EQ(w16(page + 0x12), r.y_word) << std::hex << page;
      EXPECT_EQ(w16(page + 0x08), r.x_word) << std::hex << page;
    }
    expect_changes_within({{0x0000, 0x0003}, {0x0508, 0x0509}, {0x050C, 0x050D}, {0x0600, 0x0FFF}});
    // Only +$08/+$09, +$0C/+$0D and +$12/+$13 of the outfield pages.
    for (const WramChange &c : changes()) {
      if (c.offset < 0x0600) continue;
      const uint32_t field = c.offset & 0xFF;
      EXPECT_TRUE(field == 0x08 || field == 0x09 || field == 0x0C || field == 0x0D || field == 0x12 || field == 0x13)
          << std::hex << c.offset;
    }
  }
}

// Branch entries: with control bit 2 clear a branch word costs its player
// four bytes of the list; with it set the list goes on at the branch
// address for that player and all after him (a second branch in the
// alternative list is followed too).
TEST_F(FormationTest, BranchEntriesSkippedOrTaken) {
  using iterate_cart::Entry;
  auto from = [](const std::vector<uint8_t> &bytes, size_t first, size_t n) {
    std::vector<Entry> e;
    for (size_t k = 0; k < n; k++) e.push_back({(int8_t)bytes[2 * (first + k)], bytes[2 * (first + k) + 1]});
    return e;
  };
  struct Row {
    const char *what;
    uint16_t control;
    int formation;
    std::vector<Entry> expect;
  };
  const std::vector<uint8_t> l1 = iterate_cart::list1(), a1 = iterate_cart::alt1();
  const std::vector<uint8_t> l2 = iterate_cart::list2(), a2 = iterate_cart::alt2a(), b2 = iterate_cart::alt2b();
  std::vector<Entry> skip1 = from(l1, 0, 4), take1 = from(l1, 0, 4), skip2 = from(l2, 1, 10), take2 = from(a2, 0, 6);
  for (const Entry &e : from(l1, 5, 6)) skip1.push_back(e);
  for (const Entry &e : from(a1, 0, 6)) take1.push_back(e);
  for (const Entry &e : from(b2, 0, 4)) take2.push_back(e);
  const Row rows[] = {
      {"one branch skipped", 0x0000, 1, skip1},
      {"one branch taken", 0x0004, 1, take1},
      {"one branch taken, turned", 0x8004, 1, take1},
      {"a branch first, skipped", 0x8000, 2, skip2},
      {"two branches taken", 0x0004, 2, take2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    cpu->d = 0x1000;
    cpu->a = r.control;
    cpu->y = (uint16_t)(2 * r.formation);
    ASSERT_EQ(call_near(bank_03_CDA3_M0X0), 0u);
    expect_outfield(0x1000, r.control, r.expect);
  }
}

// Both teams: team 1 from $0500 with its words, team 2 from $1000 with its
// own, except in the special match types 4 and 5, where team 2's pages
// keep their positions; D is 0 on return in every case.
TEST_F(FormationTest, BothTeamsUnlessASpecialMatchType) {
  using iterate_cart::Entry;
  auto entries = [](const std::vector<uint8_t> &b) {
    std::vector<Entry> e;
    for (size_t k = 0; k < 10; k++) e.push_back({(int8_t)b[2 * k], b[2 * k + 1]});
    return e;
  };
  for (uint16_t type : {0, 3, 4, 5, 0xFFFF}) {
    SCOPED_TRACE(type);
    native(0, 0);
    cpu->d = 0x0700;
    iterate_cart::teams(wram.data(), 0x8000, 0, 0x0000, 3, type, 0x0A00);
    snapshot();
    ASSERT_EQ(call_long(CODE_83CD78_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(w16(0x0508), 0x0570);
    expect_outfield(0x0500, 0x8000, entries(iterate_cart::list0()));
    if (type < 4) {
      EXPECT_EQ(w16(0x1008), 0xFB90);
      expect_outfield(0x1000, 0x0000, entries(iterate_cart::list3()));
      EXPECT_EQ(w16(0x0000), 0x0000);
    } else {
      EXPECT_TRUE(unchanged(0x1000, 0x1AFF));
      EXPECT_EQ(w16(0x0000), 0x8000);
    }
    EXPECT_EQ(w16(0x0002), 0);
  }
}

// The 8-bit placement of both teams: team 1's call (its M1X1 variant hands
// over at once), then LDA $00E8 and CMP #$04, and the interpreter at
// $83:CD8C; a callee that comes back with a 16-bit accumulator sends the
// interpreter to $83:CD87 instead.
TEST_F(FormationTest, EightBitPlacementHandsOverAfterTheCompare) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    native(1, 1);
    cpu->d = 0x0200;
    set16(0x00E8, 0x0003);
    set16(0x0DA6, 0x0102);
    set16(0x0DA4, 0x80F4);
    if (wide) callee_effect[0x83CDA8] = [](CpuState *c) { c->flag_m = 0; };
    else callee_effect.erase(0x83CDA8);
    bridges.clear();
    ASSERT_EQ(call_long(CODE_83CD78_M1X1), 0u);
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, 0x83CDA8u);
    EXPECT_EQ(bridges[0].y, 0x04) << "2 x the formation's low byte";
    EXPECT_EQ(bridges[0].a & 0xFF, 0x80);
    EXPECT_EQ(w8(0x0000), 0xF4) << "the control word's low byte";
    EXPECT_EQ(bridges[1].kind, 'e');
    EXPECT_EQ(bridges[1].target, wide ? 0x83CD87u : 0x83CD8Cu);
    if (!wide) {
      EXPECT_EQ(bridges[1].a & 0xFF, 0x03);
      EXPECT_FALSE(bridges[1].p & 0x01) << "3 is below 4";
    }
    EXPECT_EQ(bridges[1].d, 0x0200) << "ORA $5B leaves D";
  }
}

}  // namespace
