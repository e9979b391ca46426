// The bank-$0C entries that the cartridge's own code reaches, on the
// canary-WRAM fixture: the clear of $1700-$179F, one side's count, the
// side's word by the accumulator's width, the list step's return, the
// random choice and the record set-up, the drawing step's stack and the
// drawing record's tail.
#include <gtest/gtest.h>

#include "recomp/special_matches/special_matches.h"
#include "tests/recomp_special_matches/special_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class EntriesTest : public GameFixture {
 protected:
  uint32_t long0c(RecompFn fn, int m, int x) {
    native(m, x);
    cpu->pb = 0x8C;
    return call_long(fn);
  }

  // The random choice's world: side 2, whose flag byte shares a bit with
  // set 1's (set 2's shares none), the side's count, the match word, the
  // choice before, and the side's word list at $0040. The two random
  // results are given at the return points of their calls.
  struct Pick {
    uint16_t set = 1, match = 3, last = 9, choice = 2;
    uint8_t count = 1;
    uint16_t random8 = 2, word = 0xFFFF;
  };
  void entry_tables() {
    special_cart::put_entry_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // 8-bit registers, called from bank $8C with D and A, X, Y given.
  void entry_regs(uint16_t d, uint16_t a, uint16_t x, uint16_t y) {
    native(1, 1);
    cpu->pb = 0x8C;
    cpu->d = d;
    cpu->a = a;
    cpu->x = x;
    cpu->y = y;
  }
  void pick_world(const Pick &p, uint16_t first_entry = 20) {
    entry_tables();
    set8(0x1440, 2);
    set16(0x11E6, p.set);
    set16(0x1E54, p.match);
    set16(0x1706, p.last);
    set16(0x1708, p.choice);
    set8(0xD444, p.count);
    for (int k = 0; k < 16; k++) set16(special_cart::kSideList + 2 * k, (uint16_t)(first_entry + k));
    stop_at_block(0xFFFFFFFF);
    on_block = [this, p](uint32_t site) {
      if (site == 0x0CA299) cpu->a = p.random8;
      if (site == 0x0CA2AC) cpu->a = p.word;
    };
  }
  uint32_t pick_run() {
    snapshot();
    native(1, 1);
    cpu->pb = 0x8C;
    return call_near(bank_0C_A249_M1X1);
  }
};

// The clear writes exactly $1700-$179F and returns with 16-bit registers
// whatever the entry widths; D and DB as they were.
TEST_F(EntriesTest, ClearOf1700WritesItsBytesOnly) {
  for (int w = 0; w < 2; w++) {
    SCOPED_TRACE(w);
    fill(0x1700, 0x179F, 0x5A);
    snapshot();
    native(w, w);
    cpu->pb = 0x8C;
    cpu->db = 0x81;
    ASSERT_EQ(call_long(CODE_8C8000_M1X1), 0u);
    expect_changes_within({{0x1700, 0x179F}, {0x0100, 0x01FF}});
    EXPECT_TRUE(all_bytes(0x1700, 0x179F, 0x00));
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// One side's count byte up by one: side 2 counts in $7E:D443, $FF wraps.
TEST_F(EntriesTest, SideCountIncrementsOneByte) {
  struct Row {
    uint8_t side, before, after;
    uint32_t at;
  };
  for (const Row &r : {Row{2, 0xFF, 0x00, 0xD443}, Row{2, 0x04, 0x05, 0xD443}, Row{1, 0x07, 0x08, 0xD442}}) {
    SCOPED_TRACE(r.side);
    set8(0x1440, r.side);
    set8(r.at, r.before);
    snapshot();
    ASSERT_EQ(long0c(CODE_8C9CD2_M1X1, 1, 1), 0u);
    EXPECT_EQ(w8(r.at), r.after);
    EXPECT_EQ(cpu->flag_z, r.after == 0);
    EXPECT_EQ(cpu->flag_m, 0);
    expect_changes_within({{r.at, r.at}, {0x0100, 0x01FF}});
  }
}

// The side's entry of $DDCA goes into D+$18 as a word with a 16-bit
// accumulator, as a byte with an 8-bit one.
TEST_F(EntriesTest, SideWordByAccumulatorWidth) {
  rom_word(0x81DDCC, 0xBEEF);
  for (int m = 0; m < 2; m++) {
    SCOPED_TRACE(m);
    set8(0x1440, 2);
    set16(0x0018, 0x1111);
    set8(0x1704, 5);
    stop_at_block(0xFFFFFFFF);
    long0c(m ? CODE_8C9D18_M1X1 : CODE_8C9D18_M0X1, m, 1);
    EXPECT_EQ(w16(0x0018), m ? 0x11EF : 0xBEEF);
    EXPECT_EQ(cpu->flag_m, 1);  // SEP #$20 before the compare
    EXPECT_EQ(cpu->flag_z, 1);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().target & 0xFFFF, 0x9D27);
  }
}

// The list step returns when the entry it looks up has bit 7 clear, and
// leaves the pointer; otherwise the entry becomes the pointer.
TEST_F(EntriesTest, ListStepReturnsOnAClearTopBit) {
  set8(0x1404, 0x10);
  set8(0x0019, 0x05);  // bank $8C below $2000 is work RAM: the entry at 9 + $10
  native(1, 1);
  cpu->pb = 0x8C;
  cpu->a = 0x0003;
  ASSERT_EQ(call_long(CODE_8CA872_M1X1), 0u);
  EXPECT_EQ(w8(0x1404), 0x10);
  EXPECT_EQ(cpu->a & 0xFF, 0x05);
  set8(0x0017, 0x85);
  native(1, 1);
  cpu->pb = 0x8C;
  cpu->a = 0x0002;
  stop_at_block(0xFFFFFFFF);
  call_long(CODE_8CA872_M1X1);
  EXPECT_EQ(w8(0x1404), 0x85);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().target & 0xFFFF, 0xA888);
}

// The choice stays when the flag test finds no common bit, when the match
// word is 4 or more and the choice equals $1706, when the random number is
// 7, or when its low two bits exceed the match word; only the random pair
// and the mask word change on the way.
TEST_F(EntriesTest, ChoiceStaysWhereThePickStops) {
  struct Row {
    const char *name;
    Pick p;
  };
  for (const Row &r : {Row{"no common bit", {.set = 2}}, Row{"same choice", {.match = 4, .last = 2, .choice = 2}},
                       Row{"random 7", {.random8 = 7}}, Row{"above the match word", {.match = 1, .random8 = 6}}}) {
    SCOPED_TRACE(r.name);
    pick_world(r.p);
    ASSERT_EQ(pick_run(), 0u);
    EXPECT_EQ(w16(0x1708), r.p.choice);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0000, 0x0001}, {0x1FEA, 0x1FED}});
  }
  // Equal to the match word goes on.
  pick_world({.match = 1, .random8 = 5});
  ASSERT_EQ(pick_run(), 0u);
  EXPECT_EQ(w16(0x1708), 20 + 15);
}

// With a match word of 3 or more the side's count narrows the mask of the
// random word: 3 below a count of 2, 7 below 4, else 15; the masked word
// picks the entry (an all-ones word: the last one the mask allows).
TEST_F(EntriesTest, ChoiceMaskBySideCount) {
  struct Row {
    uint16_t match;
    uint8_t count;
    uint16_t mask;
  };
  for (const Row &r :
       {Row{3, 0, 3}, Row{3, 1, 3}, Row{3, 2, 7}, Row{3, 3, 7}, Row{3, 4, 15}, Row{5, 0xFF, 15}, Row{2, 1, 15}}) {
    SCOPED_TRACE(testing::Message() << r.match << " " << (int)r.count);
    pick_world({.match = r.match, .last = 0, .count = r.count, .random8 = 0});
    ASSERT_EQ(pick_run(), 0u);
    EXPECT_EQ(w16(0x0000), r.mask);
    EXPECT_EQ(w16(0x1708), 20 + r.mask);
  }
}

// The entry becomes the choice as it stands below 5 and from 10 on; 5 to 9
// count 5 less.
TEST_F(EntriesTest, ChoiceFromTheEntry) {
  for (uint16_t entry : {0, 4, 5, 9, 10, 0x1234}) {
    SCOPED_TRACE(entry);
    pick_world({.word = 0x0000}, entry);
    ASSERT_EQ(pick_run(), 0u);
    EXPECT_EQ(w16(0x1708), entry >= 5 && entry < 10 ? entry - 5 : entry);
  }
}

// The record's three fields from the tables by the choice (kept here: no
// common flag bit): each table word with its sign in the field's top byte,
// except Y's, of which the 8-bit index keeps the low byte only. The 8-bit
// STZ of D+$33 leaves D+$34, which only a negative word moves. With bit 7
// of $141A the second pair of tables by the old choice, the choice plus 5,
// D+$30 bit 3 and the second field moved down to D+$20.
TEST_F(EntriesTest, RecordFieldsFromTheChoice) {
  struct Row {
    uint16_t choice, flags;
  };
  for (const Row &r : {Row{0, 0}, Row{1, 0}, Row{3, 0}, Row{1, 0x0080}, Row{3, 0x00FF}}) {
    SCOPED_TRACE(testing::Message() << r.choice << " " << r.flags);
    pick_world({.set = 2});
    set16(0x141A, r.flags);
    fill(0x1B20, 0x1B34, 0x77);
    snapshot();
    entry_regs(0x1B00, r.choice, 0, 0);
    ASSERT_EQ(call_long(CODE_8CA0A3_M1X1), 0u);
    const bool second = r.flags & 0x80;
    const auto &t = special_cart::kRecordTables;
    const uint16_t height = t[0][r.choice], first = t[second ? 1 : 2][r.choice];
    const uint8_t y = (uint8_t)t[second ? 3 : 4][r.choice];
    const auto field = [this](uint32_t at) { return w16(at) | (uint32_t)w8(at + 2) << 16; };
    const auto signed24 = [](uint16_t v) { return v | (v & 0x8000 ? 0xFF0000u : 0u); };
    EXPECT_EQ(w16(0x1B32), height);
    EXPECT_EQ(w8(0x1B34), height & 0x8000 ? 0x76 : 0x77);
    EXPECT_EQ(field(0x1B28), signed24(first));
    EXPECT_EQ(field(second ? 0x1B20 : 0x1B2B), y);
    if (second) {
      EXPECT_EQ(field(0x1B2B), 0u);
    }
    EXPECT_EQ(w16(0x1B30), second ? 0x7708 : 0x7700);
    EXPECT_EQ(w16(0x1708), r.choice + (second ? 5 : 0));
    EXPECT_EQ(cpu->flag_m, 0);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0].target, 0x8C9E2Fu);  // $0C:9E2B's 8-bit opening hands over
  }
}

// The drawing step keeps A and Y on the stack around its three calls: the
// second gets the byte of $8C:BE35 at 2 x A, the third the first's result
// with X the second's halved and Y that byte; Y ends as the entry A.
TEST_F(EntriesTest, DrawingStepStack) {
  entry_tables();
  callee_effect[0x859941] = [](CpuState *c) { c->a = (uint16_t)((c->a & 0xFF00) | 0x5C); };
  callee_effect[0x85900B] = [](CpuState *c) { c->a = (uint16_t)((c->a & 0xFF00) | 0x46); };
  entry_regs(0, 0x0003, 0, 0x0002);
  ASSERT_EQ(call_long(CODE_8CA455_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 3u);
  EXPECT_EQ(bridges[0].target, 0x859941u);
  EXPECT_EQ(bridges[1].target, 0x85900Bu);
  EXPECT_EQ(bridges[2].target, 0x859951u);
  EXPECT_EQ(w8(0x0000), 0x5C);  // the third callee stores its A first
  EXPECT_EQ(bridges[2].xr, 0x46 >> 1);
  EXPECT_EQ(bridges[2].y, special_cart::draw_mode(3));
  EXPECT_EQ(cpu->y, 0x0003);
  EXPECT_EQ(cpu->s, kStartS);
}

// The drawing record: its page from $81:D917 with A's high byte, X into
// +$08, and after the record set-up (which hands over here) +$00 from
// $82:F576 by DB:$0002; $0285 rewritten unchanged, D back.
TEST_F(EntriesTest, DrawingRecordTail) {
  entry_tables();
  set8(0x1B60, 0x85);  // +$00 negative: the set-up's 8-bit opening hands over at $85:9EEB
  set16(0x0002, 0x0003);
  set8(0x0285, 0x3C);
  snapshot();
  entry_regs(0, 0x1B02, 0x0077, 0x0021);
  ASSERT_EQ(call_long(CODE_8CA95A_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x859EEBu);
  EXPECT_EQ(bridges[0].d, 0x1B00 | special_cart::record_page(2));
  EXPECT_EQ(w8(0x1B68), 0x77);
  EXPECT_EQ(w8(0x1B60), special_cart::record_sprite(3));
  EXPECT_EQ(w8(0x0285), 0x3C);
  EXPECT_EQ(cpu->d, 0x0000);
  EXPECT_EQ(cpu->s, kStartS);
}

// The two openings whose 16-bit bytes set and clear bit 8 of the screen
// flags: $0C:A56D stores the side, its half and the side index, doubles
// D+$14 and hands over after its load of $14AA; $0C:A5DA doubles D+$14,
// counts the byte the table $DEF6 names and hands over past its long store.
TEST_F(EntriesTest, ScreenFlagOpenings) {
  entry_tables();
  set8(0x1440, 3);
  set16(0x1C01, 0x1E80);
  set8(0x1E80, 0x40);
  set8(0x14AA, 0x80);
  snapshot();
  entry_regs(0x1B00, 0, 0, 0x10);
  call_long(CODE_8CA56D_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8CA58Au);
  EXPECT_EQ(w8(0x1B14), 6);
  EXPECT_EQ(w8(0x1B22), 1);
  EXPECT_EQ(w8(0x1522), 1);
  EXPECT_EQ(w8(0x1B20), 0);
  EXPECT_EQ(cpu->x, 0xF5);
  EXPECT_EQ(cpu->a & 0xFF, 0x80);
  EXPECT_EQ(cpu->flag_n, 1);
  expect_changes_within({{0x1B14, 0x1B14}, {0x1B20, 0x1B22}, {0x1522, 0x1522}});

  bridges.clear();
  set8(0x1B14, 0x03);
  set16(0x1B20, 0x1E90);
  set8(special_cart::count_address(6), 0xFF);
  snapshot();
  entry_regs(0x1B00, 0, 0x04, 0);
  call_long(CODE_8CA5DA_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8CA5F1u);
  EXPECT_EQ(w8(0x1B14), 6);
  EXPECT_EQ(w8(special_cart::count_address(6)), 0x00);
  EXPECT_EQ(cpu->x, 0x10);
  expect_changes_within({{0x1B14, 0x1B14}, {special_cart::count_address(6), special_cart::count_address(6)}});
}

}  // namespace
