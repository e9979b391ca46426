// The situation words' clear on the canary-WRAM fixture: exactly the 48
// bytes of the block, the long pointer left in D+$00..D+$03, the registers
// it returns; and the 8-bit page copy's four bytes.
#include "recomp/front_end_mode_screens/password_screen.h"
#include "tests/support/game_fixture.h"

namespace {

using SituationWordsTest = GameFixture;

TEST_F(SituationWordsTest, ClearTouchesTheBlockAndLeavesItsPointer) {
  native(0, 0);
  cpu->d = 0;
  cpu->x = 0x4455;
  ASSERT_EQ(call_long(CODE_8AA2B9_M0X0), 0u);
  for (uint32_t a = 0xE528; a < 0xE558; a++) EXPECT_EQ(w8(a), 0) << std::hex << a;
  EXPECT_EQ(w8(0x0000), 0x28);
  EXPECT_EQ(w8(0x0001), 0xE5);
  EXPECT_EQ(w8(0x0002), 0x7E);
  EXPECT_EQ(w8(0x0003), 0x00);
  EXPECT_EQ(cpu->a, 0x0000);
  EXPECT_EQ(cpu->y, 0x0030);
  EXPECT_EQ(cpu->x, 0x4455);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(cpu->s, kStartS);
  // $7E:E527 and $7E:E558 keep the canary.
  expect_changes_within({{0x0000, 0x0003}, {0xE528, 0xE557}});
}

TEST_F(SituationWordsTest, EightBitPageCopyMovesFourBytes) {
  for (uint32_t i = 0; i < 16; i++) set8(0x0010 + i, (uint8_t)(0x80 + i));
  snapshot();
  native(1, 1);
  cpu->a = 0x12C3;
  cpu->x = 0x10;
  cpu->y = 0x40;
  cpu->db = 0x81;  // low WRAM through the game's data bank
  ASSERT_EQ(call_long(CODE_8AA40B_M1X1), 0u);
  EXPECT_EQ(w8(0x0040), 0xC3);
  EXPECT_EQ(w8(0x004C), 0x8C);
  EXPECT_EQ(w8(0x0048), 0x88);
  EXPECT_EQ(w8(0x0044), 0x84);
  EXPECT_EQ(cpu->a & 0xFF, 0x84);
  expect_changes_within({{0x0040, 0x0040}, {0x0044, 0x0044}, {0x0048, 0x0048}, {0x004C, 0x004C}});
}

}  // namespace
