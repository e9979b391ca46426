// The team colour blocks and the row moves on the canary-WRAM fixture: the
// pointer table each team's control word picks, the record bytes that land
// in its block, D and DB kept for the caller, and the rows that the switch
// words move, in order.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_rows/rows_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace rows_cart;

class ColourRowsEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rows_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // True when the 16 bytes at `block` are bytes 16-31 of the record of
  // team word t in the first or second table.
  bool holds(uint32_t block, bool second, uint16_t t) const {
    for (int b = 0; b < 16; b++)
      if (w8(block + b) != colour(second, t / 2, 16 + b)) return false;
    return true;
  }
};

TEST_F(ColourRowsEdges, EachTeamsBlockComesFromTheTableItsBit3Picks) {
  struct Case {
    const char *name;
    uint16_t t1, c1, t2, c2;
    bool second1, second2;
  };
  const Case cases[] = {
      {"no clash", 0x0000, 0x0000, 0x0010, 0x8003, false, false},
      {"team 2 takes its second colours", 0x0014, 0x0001, 0x0052, 0x0018, false, true},
      {"only bit 3 counts", 0x0010, 0xFFF7, 0x0002, 0x0008, false, true},
      {"team 1 takes its second colours", 0x0054, 0x8018, 0x0054, 0x0010, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    native(0, 0);
    cpu->d = 0x1234;
    cpu->db = 0x7F;
    set16(0x0DA0, c.t1);
    set16(0x0DA4, c.c1);
    set16(0x0EA0, c.t2);
    set16(0x0EA4, c.c2);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4BC1B_M0X0), 0u);
    EXPECT_TRUE(holds(0xE348, c.second1, c.t1));
    EXPECT_TRUE(holds(0xE358, c.second2, c.t2));
    EXPECT_EQ(cpu->d, 0x1234);
    EXPECT_EQ(cpu->db, 0x7F);
    EXPECT_EQ(cpu->s, kStartS);
    // The source of the last copy: the record + 32.
    EXPECT_EQ(cpu->x, (uint16_t)(record(c.second2, c.t2 / 2) + 32));
    EXPECT_EQ(cpu->y, 0xE368);
    expect_changes_within({{0xE348, 0xE367}, {0x0100, 0x01FF}});
  }
}

TEST_F(ColourRowsEdges, ThePointerIsTheTableEntryPlusTwo) {
  native(0, 0);
  set16(0x0DA0, 0x0010);
  set16(0x0DA4, 0x0000);
  cpu->x = 0x0D00;
  ASSERT_EQ(call_near(bank_24_BC4D_M0X0), 0u);
  EXPECT_EQ(cpu->a, (uint16_t)(record(false, 8) + 2));
  EXPECT_EQ(cpu->x, 0x0010);  // the table offset
}

TEST_F(ColourRowsEdges, SwitchWordsOfExactly2MoveTheirTeamsRowsInOrder) {
  struct Case {
    const char *name;
    uint16_t s1, s2;
    bool team1, team2;
  };
  const Case cases[] = {
      {"team 1", 0x0002, 0x0000, true, false},
      {"team 2", 0x0003, 0x0002, false, true},
      {"both", 0x0002, 0x0002, true, true},
      {"the whole word", 0x0102, 0x8002, false, false},
      {"neither", 0x0000, 0x0001, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    native(0, 0);
    set16(0xD450, c.s1);
    set16(0xD452, c.s2);
    for (uint32_t i = 0; i < 0x140; i++) set8(0xC000 + i, (uint8_t)(i ^ 0x5A));
    snapshot();
    ASSERT_EQ(call_long(bank_24_BD28_M0X0), 0u);
    // Row 0 first, then row 2, whose source is row 0's destination: team
    // 1's first row reaches both places.
    for (uint32_t b = 0; b < 16; b++) {
      const uint8_t row0 = (uint8_t)(b ^ 0x5A), row2_before = (uint8_t)((0x110 + b) ^ 0x5A);
      EXPECT_EQ(w8(0xC100 + b), c.team1 ? row0 : (uint8_t)((0x100 + b) ^ 0x5A));
      EXPECT_EQ(w8(0xC110 + b), c.team1 ? row0 : row2_before);
      EXPECT_EQ(w8(0xC120 + b), c.team2 ? (uint8_t)((0x020 + b) ^ 0x5A) : (uint8_t)((0x120 + b) ^ 0x5A));
      EXPECT_EQ(w8(0xC130 + b), c.team2 ? (uint8_t)((0x030 + b) ^ 0x5A) : (uint8_t)((0x130 + b) ^ 0x5A));
    }
    EXPECT_EQ(cpu->db, 0x81);
    expect_changes_within({{0xC100, 0xC13F}, {0x0100, 0x01FF}});
  }
}

}  // namespace
