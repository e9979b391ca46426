// The bank-$0C entries that the cartridge's own code reaches, on the
// canary-WRAM fixture: the clear of $1700-$179F, one side's count, the
// side's word by the accumulator's width, and the list step's return.
#include <gtest/gtest.h>

#include "recomp/special_matches/special_matches.h"
#include "tests/support/game_fixture.h"

namespace {

class EntriesTest : public GameFixture {
 protected:
  uint32_t long0c(RecompFn fn, int m, int x) {
    native(m, x);
    cpu->pb = 0x8C;
    return call_long(fn);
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

}  // namespace
