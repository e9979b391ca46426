// The attached sprite records on the canary-WRAM fixture: which players
// get one, which table entries each takes (the count word is only counted
// down, so the tables run on past their entries), where a pass that the
// count ends leaves the next team's pass, and the record's fields.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "recomp/match_setup/setup_pages.h"
#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace pages_scene;

// The bank-$81 words from $AF01 on: team 1's three record addresses, team
// 2's three, the six base tile words, and the words after them.
constexpr uint16_t kTableWords[16] = {0x2400, 0x2420, 0x2440, 0x2460, 0x2480, 0x24A0, 0x0180, 0x01C0,
                                      0x0240, 0x0280, 0x02C0, 0x0300, 0x01A5, 0x2C10, 0xFFFE, 0x0000};
uint16_t table_word(uint32_t at) { return kTableWords[(at - 0xAF01) / 2]; }

uint32_t page(int t, int i) { return (t ? 0x1000u : 0x0500u) + 0x100u * (uint32_t)i; }

class RecordsEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int k = 0; k < 16; k++) rom_word(0x81AF01 + 2u * k, kTableWords[k]);
    squad_callees::install(callee_effect);
  }

  // Pages with tile words, no hair styles but the listed ones ({team,
  // roster, style}), the count word `count`.
  void record_scene(std::initializer_list<std::array<int, 3>> styled, uint16_t count = kLive2) {
    native(0, 0);
    scene(wram.data());
    no_styles(wram.data());
    for (const auto &s : styled) style(wram.data(), s[0], s[1], (uint8_t)s[2]);
    for (int t = 0; t < 2; t++)
      for (int i = 0; i < 11; i++) set16(page(t, i) + 0x02, (uint16_t)((t ? 0x0A08 : 0x0400) + 0x20 * i));
    set16(0x0004, count);
    snapshot();
  }

  // Expects the record at `at` filled for the owner page with style n from
  // the base tile word `base`.
  void expect_record(uint16_t at, uint32_t owner, int n, uint16_t base) {
    SCOPED_TRACE(testing::Message() << "record $" << std::hex << at);
    EXPECT_EQ(w16(at + 0x16u), (n - 1) * 4);
    EXPECT_EQ(w16(at + 0x1Au), base);
    EXPECT_EQ(w16(at + 0x1Cu), owner);
    EXPECT_EQ(w16(at + 0x02u), (uint16_t)(base - 0x01A5 + (w16(owner + 2) & 0xFE00)));
    EXPECT_EQ(w16(owner + 0x40), w16(owner + 2) & 0xFE00);
  }
};

// Which entries the records take, team by team.
TEST_F(RecordsEdgesTest, TableEntriesByTeam) {
  // Team 1 with two styled players, team 2 with one: $AF01/$AF03 with
  // $AF0D/$AF0F, then $AF07 with $AF11.
  record_scene({{0, 2, 3}, {0, 8, 1}, {1, 5, 15}});
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  expect_record(0x2400, page(0, 2), 3, table_word(0xAF0D));
  expect_record(0x2420, page(0, 8), 1, table_word(0xAF0F));
  expect_record(0x2460, page(1, 5), 15, table_word(0xAF11));
  EXPECT_EQ(w16(0x0000), 0xAF09);
  EXPECT_EQ(w16(0x000C), 0xAF13);
  EXPECT_EQ(w16(0x0004), kLive2 - 3);
  EXPECT_EQ(cpu->d, 0x0000);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(w16(0x0504), 3);  // stored through D, into team 1's first page
  EXPECT_EQ(w16(0x1004), 3);

  // Team 1 without styles: its pass leaves both pointers alone, so team 2
  // starts on the base tile words at $AF0D again.
  record_scene({{1, 0, 2}});
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  expect_record(0x2460, page(1, 0), 2, table_word(0xAF0D));
  EXPECT_EQ(w16(0x000C), 0xAF0F);
  for (const WramChange &c : changes()) EXPECT_FALSE(c.offset >= 0x2400 && c.offset < 0x2460) << std::hex << c.offset;

  // No styles at all: no record, the pointers where the passes set them.
  record_scene({});
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  EXPECT_EQ(w16(0x0000), 0xAF07);
  EXPECT_EQ(w16(0x000C), 0xAF0D);
  EXPECT_EQ(w16(0x0004), kLive2);
  for (const WramChange &c : changes()) EXPECT_FALSE(c.offset >= 0x2400 && c.offset < 0x2500) << std::hex << c.offset;
}

// With the count word as the player pages leave it, the tables run on: a
// team 1 with four styled players fills its fourth record at the address
// in $81:AF07, and team 2's first styled player fills that record again.
TEST_F(RecordsEdgesTest, TablesRunOnPastTheirEntries) {
  record_scene({{0, 1, 1}, {0, 3, 2}, {0, 4, 3}, {0, 6, 4}, {1, 7, 5}, {1, 8, 6}});
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  expect_record(0x2400, page(0, 1), 1, table_word(0xAF0D));
  expect_record(0x2420, page(0, 3), 2, table_word(0xAF0F));
  expect_record(0x2440, page(0, 4), 3, table_word(0xAF11));
  // Team 1's fourth went to $81:AF07's record with $81:AF13; team 2's first
  // wrote over it with $81:AF15, its second took $81:AF09's with $81:AF17.
  expect_record(0x2460, page(1, 7), 5, table_word(0xAF15));
  expect_record(0x2480, page(1, 8), 6, table_word(0xAF17));
  EXPECT_EQ(w16(page(0, 6) + 0x40), w16(page(0, 6) + 2) & 0xFE00);  // the fourth's owner kept its scratch
  EXPECT_EQ(w16(0x000C), 0xAF19);
}

// A count that reaches 0 ends the pass at that player's page: team 2's
// pass starts there, stores its 3 into that page's +$04 and walks its
// line-up over the pages from there.
TEST_F(RecordsEdgesTest, CountEndsTheFirstPass) {
  record_scene({{0, 2, 1}, {0, 4, 2}, {0, 9, 3}, {1, 1, 4}}, 2);
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  expect_record(0x2400, page(0, 2), 1, table_word(0xAF0D));
  expect_record(0x2420, page(0, 4), 2, table_word(0xAF0F));
  EXPECT_EQ(w16(page(0, 4) + 0x04), 3);
  // Team 2's slot 1 stands on the page after $0900.
  expect_record(0x2460, page(0, 5), 4, table_word(0xAF11));
  EXPECT_EQ(w16(0x0004), 0xFFFF);
  EXPECT_EQ(cpu->d, 0x0000);
  for (const WramChange &c : changes()) EXPECT_FALSE(c.offset >= 0x1000 && c.offset < 0x1B00) << std::hex << c.offset;
}

// The line-up byte counts with all its bits: a flagged byte names a record
// past the team's twenty, whose byte 6 decides as any other.
TEST_F(RecordsEdgesTest, FlaggedLineupByteNamesARecordBeyond) {
  record_scene({});
  wram[kLive1 + 3] = 0x21;                     // index 33: $3DF6 + 340 = $3F4A
  wram[0x3F4A + 6] = (uint8_t)((wram[0x3F4A + 6] & 0xF0) | 5);
  snapshot();
  ASSERT_EQ(call_long(CODE_83CAB1_M0X0), 0u);
  expect_record(0x2400, page(0, 3), 5, table_word(0xAF0D));
}

// One record's fields: the style offset (n - 1) * 4 and the tile word
// base - $01A5 plus the owner's attribute bits only.
TEST_F(RecordsEdgesTest, RecordFields) {
  struct Row {
    const char *what;
    uint16_t style, owner_tile, third;
    uint16_t want_offset, want_tile;
  };
  const Row rows[] = {
      {"style 1: offset 0", 1, 0x0400, 0xAF0D, 0, (uint16_t)(0x0180 - 0x01A5 + 0x0400)},
      {"style 15: offset 56", 15, 0x0400, 0xAF0D, 56, (uint16_t)(0x0180 - 0x01A5 + 0x0400)},
      {"base $01A5, owner $0A08: $0A00", 4, 0x0A08, 0xAF19, 12, 0x0A00},
      {"owner's tile bits dropped", 2, 0xF1FF, 0xAF1B, 4, (uint16_t)(0x2C10 - 0x01A5 + 0xF000)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    cpu->db = 0x7E;
    cpu->d = 0x0700;
    cpu->a = r.style;
    set16(0x0000, 0xAF05);
    set16(0x000C, r.third);
    set16(0x0702, r.owner_tile);
    snapshot();
    ASSERT_EQ(call_near(bank_03_CB2A_M0X0), 0u);
    EXPECT_EQ(cpu->y, 0x2440);
    EXPECT_EQ(w16(0x2456), r.want_offset);
    EXPECT_EQ(w16(0x2442), r.want_tile);
    EXPECT_EQ(w16(0x245A), table_word(r.third));
    EXPECT_EQ(w16(0x245C), 0x0700);
    EXPECT_EQ(w16(0x0740), r.owner_tile & 0xFE00);
    EXPECT_EQ(w16(0x0000), 0xAF05);  // the pointers are the caller's to move
    EXPECT_EQ(w16(0x000C), r.third);
    expect_changes_within({{0x2442, 0x2443}, {0x2456, 0x2457}, {0x245A, 0x245D}, {0x0740, 0x0741}});
  }
}

}  // namespace
