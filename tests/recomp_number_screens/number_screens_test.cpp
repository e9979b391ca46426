// The 8-bit number-screen variants on the canary-WRAM fixture: the data
// block pick over six words, the unchecked script table index, the row
// printer's call and count, the identity word's copy, and the entries that
// hand their routine over at once.
#include "recomp/front_end_mode_screens/number_screens.h"
#include "tests/support/game_fixture.h"

namespace {

using NumberScreensTest = GameFixture;

const uint8_t kBlockWords[6] = {0x5C, 0x60, 0x66, 0x6A, 0x70, 0x74};

// With all six words' low bytes 0 the pick returns without loading a block;
// the first set word (low byte) loads its block's low byte and hands over
// at the LDX's operand, 14 bytes further per word. The words' high bytes
// are not read with the 8-bit accumulator.
TEST_F(NumberScreensTest, EightBitBlockPick) {
  for (int set = -1; set < 6; set++) {
    SCOPED_TRACE(set);
    SetUp();
    for (int k = 0; k < 6; k++) set16(kBlockWords[k], k == set ? 0x0080 : 0xFF00);
    if (set >= 0) set16(kBlockWords[5], 0x0001);  // a later set word is never reached
    set8(0x00A2, 0x10);
    set16(0x00A3, 0x3000);  // [$A2] = $30:0010, low WRAM through a mirror
    snapshot();
    native(1, 1);
    cpu->pb = 0x8A;
    ASSERT_EQ(call_long(CODE_8AE636_M1X1), 0u);
    if (set < 0) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->s, kStartS);
      expect_changes_within({stack_zone});
      continue;
    }
    const uint16_t block = (uint16_t)(0xE68B + 35 * set);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, (uint32_t)(0x8AE636 + 14 * set + 8));
    if ((block >> 8) == 0xE6) {
      EXPECT_EQ(bridges[0].a & 0xFF, block & 0xFF);
      EXPECT_EQ(w8(0x00A2), 0x11);  // INC $A2
      expect_changes_within({{0x00A2, 0x00A2}, stack_zone});
    } else {
      expect_changes_within({stack_zone});  // SBC [$A2] only reads
    }
  }
}

// The script offset comes from $A4:F8BB + 2 x D+$42 with no bound check:
// D+$42 = 10 reads the word at $A4:F8CF (its low byte with 8-bit A).
TEST_F(NumberScreensTest, EightBitScriptPickReadsPastTheTable) {
  for (uint8_t n : {0, 3, 10}) {
    SCOPED_TRACE(n);
    SetUp();
    for (int k = 0; k < 11; k++) rom_word(0xA4F8BB + 2 * k, (uint16_t)(0x9000 + 0x11 * k));
    set16(0x0042, (uint16_t)(0x0100 | n));
    snapshot();
    native(1, 1);
    cpu->pb = 0x8A;
    cpu->a = 0xAB00;
    ASSERT_EQ(call_long(CODE_8AE918_M1X1), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');  // the runner's 8-bit variant hands over at its entry
    EXPECT_EQ(bridges[0].target, 0x859FD6u);
    EXPECT_EQ(bridges[0].a, (uint16_t)(0xAB00 | (uint8_t)(0x11 * n)));
    EXPECT_EQ(bridges[0].xr, 2 * n);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({stack_zone});
  }
}

// The row printer: the counter cleared, the first row's position from
// $A4:F8D1 in Y, $85:9498 called, the counter at 1 compared with 11.
TEST_F(NumberScreensTest, EightBitRowOfNumbersCallsThePrinter) {
  rom_word(0xA4F8D1, 0x0C07);
  set16(0x00C0, 0x5555);
  set16(0x0078, 0x0042);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8A;
  cpu->db = 0x7E;
  ASSERT_EQ(call_long(CODE_8AE544_M1X1), 0u);
  // The printer's 8-bit opening runs natively and hands over at $85:94A1
  // (answered here with a return); the row then hands over at $8A:E55E.
  ASSERT_GE(bridges.size(), 2u);
  EXPECT_EQ(bridges.back().target, 0x8AE55Eu);
  EXPECT_EQ(w8(0x00C0), 0x01);
  EXPECT_EQ(w8(0x00C1), 0x55);  // 8-bit: the high byte is not touched
  EXPECT_TRUE(cpu->flag_n);     // 1 - 11
  EXPECT_FALSE(cpu->flag_c);
}

TEST_F(NumberScreensTest, EightBitIdentityWordCopies) {
  set16(0x0DA0, 0x1A2B);
  set16(0x0082, 0x3C4D);
  snapshot();
  native(1, 1);
  ASSERT_EQ(call_long(CODE_8AE349_M1X1), 0u);
  EXPECT_EQ(w16(0x0082), 0x3C2B);
  EXPECT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8AE351u);
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 1);  // the JSL and PHB
  SetUp();
  set16(0x0DA0, 0x1A2B);
  set16(0x0082, 0x3C4D);
  snapshot();
  native(1, 1);
  ASSERT_EQ(call_long(CODE_8AE36B_M1X1), 0u);
  EXPECT_EQ(w16(0x0DA0), 0x1A4D);
  EXPECT_EQ(bridges[0].target, 0x8AE373u);
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 2);  // the JSL and PHD
}

TEST_F(NumberScreensTest, EntryHandOversTouchNothing) {
  const struct {
    RecompFn fn;
    uint32_t entry;
  } rows[] = {{CODE_8AE30C_M1X1, 0x8AE30C},
              {CODE_8AE4BF_M1X1, 0x8AE4BF},
              {CODE_8AE562_M1X1, 0x8AE562},
              {CODE_8AE5CE_M1X1, 0x8AE5CE}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.entry);
    SetUp();
    native(1, 1);
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.entry);
    expect_changes_within({stack_zone});
  }
}

}  // namespace
