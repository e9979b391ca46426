// Facings and the sprite word on the canary-WRAM fixture: the pad's button
// combinations, the turning step (its sign word, wrapping, the flags), the
// sprite word's bit 6 and table word, the facing step past its eight
// entries, and the short 8-bit entries.
#include <gtest/gtest.h>

#include "recomp/kinematics/kinematics_wram.h"
#include "tests/recomp_kin_motion/kin_motion_fixture.h"

namespace {

using namespace kin_motion_test;
using namespace kin_motion;

class FacingTest : public MotionFixture {
 protected:
  void page(uint16_t facing, uint16_t row, uint16_t sprite) {
    set_field(kPlayer, kPageFacing, facing);
    set_field(kPlayer, kPageSpriteRow, row);
    set_field(kPlayer, kPageSprite, sprite);
  }
  // The sprite word the table gives a facing in a row, bit 6 cleared first.
  static uint16_t with_table(uint16_t sprite, int row, int facing) {
    return (uint16_t)((sprite & 0xFFBF) | kc::sprite_word(row, facing));
  }
};

// Every combination of Up, Down, Left and Right: none held gives C = 0 and
// A = 0 with Y kept; any other, also Up with Down or Left with Right, C = 1,
// Y = the combination and A = its table byte (Z set for a byte of 0). The
// byte above the pad byte is masked off; X is the pad offset.
TEST_F(FacingTest, PadDirectionForEveryCombination) {
  for (int n = 0; n < 16; n++) {
    for (bool from_offset : {true, false}) {
      SCOPED_TRACE(testing::Message() << n << (from_offset ? " $DD31" : " $DD34"));
      set16(kPadOffset, 0x0004);
      set8(kPadHighBytes + 4, (uint8_t)(0xA0 | n));
      set8(kPadHighBytes + 5, 0xFF);
      on_page(0, 0, kPlayer);
      cpu->x = 0x0004;
      cpu->y = 0x6666;
      ASSERT_EQ(call_long(from_offset ? CODE_80DD31_M0X0 : CODE_80DD34_M0X0), 0u);
      EXPECT_EQ(cpu->x, 0x0004);
      if (n == 0) {
        EXPECT_EQ(cpu->flag_c, 0);
        EXPECT_EQ(cpu->a, 0);
        EXPECT_EQ(cpu->flag_z, 1);
        EXPECT_EQ(cpu->y, 0x6666);
      } else {
        EXPECT_EQ(cpu->flag_c, 1);
        EXPECT_EQ(cpu->y, n);
        EXPECT_EQ(cpu->a, kc::pad_directions()[n]);
        EXPECT_EQ(cpu->flag_z, kc::pad_directions()[n] == 0 ? 1 : 0);
        EXPECT_EQ(cpu->flag_n, 0);
      }
    }
  }
}

// The pad offset $FFFE reads $0011 in the next bank: the same low work RAM.
TEST_F(FacingTest, PadOffsetCarriesIntoTheNextBank) {
  set16(kPadOffset, 0xFFFE);
  set8(0x0011, 0x09);  // Up and Right
  on_page(0, 0, kPlayer);
  ASSERT_EQ(call_long(CODE_80DD31_M0X0), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->y, 9);
  EXPECT_EQ(cpu->a, kc::pad_directions()[9]);
}

// One step towards the wanted facing: up while the sign word at
// $9629 + ((wanted - facing) AND 7) is positive, down when negative,
// wrapping within 0-7; the sprite word follows; the flags compare the whole
// wanted word with the new facing, so a wanted facing outside 0-7 never
// reports reached, and one already reached still moves.
TEST_F(FacingTest, TurnStepMovesOneStepAndComparesTheWholeWord) {
  struct Row {
    uint16_t facing, wanted, row, now;
    uint8_t z, c;
  };
  const Row rows[] = {
      {7, 2, 0x10, 0, 0, 1},  // X = 3: up, 7 wraps to 0
      {0, 5, 0x00, 7, 0, 0},  // X = 5: down, 0 wraps to 7
      {3, 4, 0x20, 4, 1, 1},  // reached
      {6, 6, 0x10, 7, 0, 0},  // X = 0: the first word decides; moved past
      {0, 9, 0x00, 1, 0, 1},  // low bits 1 reached, the word 9 is not
      {2, 6, 0x00, 1, 0, 1},  // X = 4: down
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.facing << " -> " << r.wanted);
    page(r.facing, r.row, 0x1245);
    on_page(0, 0, kPlayer);
    cpu->a = r.wanted;
    ASSERT_EQ(call_long(CODE_80DD47_M0X0), 0u);
    EXPECT_EQ(field(kPageFacing), r.now);
    EXPECT_EQ(field(kPageSprite), with_table(0x1245, r.row / 0x10, r.now));
    EXPECT_EQ(cpu->y, r.wanted);
    EXPECT_EQ(cpu->x, 2 * r.now + r.row);
    EXPECT_EQ(cpu->flag_z, r.z);
    EXPECT_EQ(cpu->flag_c, r.c);
  }
}

// Wanted 2 from 7 reads the word at $962C (X = 3): its bit 15 alone picks 0
// or 6, as the cartridge holds it.
TEST_F(FacingTest, TurnSignComesFromTheCartridge) {
  for (uint8_t high : {0x03, 0x83}) {
    rom_put(0x81962D, {high});
    page(7, 0, 0);
    on_page(0, 0, kPlayer);
    cpu->a = 2;
    ASSERT_EQ(call_long(CODE_80DD47_M0X0), 0u);
    EXPECT_EQ(field(kPageFacing), high & 0x80 ? 6 : 0) << (int)high;
  }
}

// The sprite word: bit 6 cleared, then the table word at $967A + 2 x facing
// + row ORed in; facing 3 in row $10 reads $967A + $16.
TEST_F(FacingTest, SpriteWordClearsBitSixThenTakesTheTableWord) {
  struct Row {
    uint16_t table, sprite, now;
  };
  for (const Row &r : {Row{0x0040, 0x1245, 0x1245}, Row{0x0000, 0x1245, 0x1205}, Row{0x8001, 0x0004, 0x8005}}) {
    rom_put(0x81967A + 0x16, {(uint8_t)r.table, (uint8_t)(r.table >> 8)});
    for (bool from_facing : {true, false}) {
      page(3, 0x10, r.sprite);
      on_page(0, 0, kPlayer);
      cpu->a = 3;
      ASSERT_EQ(call_long(from_facing ? CODE_80DD80_M0X0 : CODE_80DD82_M0X0), 0u);
      EXPECT_EQ(field(kPageSprite), r.now) << std::hex << r.table;
      EXPECT_EQ(cpu->x, 0x16);
      EXPECT_EQ(cpu->a, r.now);
    }
  }
}

// The facing step stores the table byte unmasked: 7 steps to 0, and a facing
// of 8 reads past the eight entries ($0B here), whose sprite word then comes
// from further in the table (row 1's facing 3).
TEST_F(FacingTest, FacingStepStoresTheTableByteUnmasked) {
  struct Row {
    uint16_t facing, now, sprite;
  };
  const Row rows[] = {{7, 0, kc::sprite_word(0, 0)}, {2, 3, kc::sprite_word(0, 3)}, {8, 0x0B, kc::sprite_word(1, 3)}};
  for (const Row &r : rows) {
    page(r.facing, 0x00, 0x0000);
    on_page(0, 0, kPlayer);
    ASSERT_EQ(call_long(CODE_80DD91_M0X0), 0u);
    EXPECT_EQ(field(kPageFacing), r.now) << r.facing;
    EXPECT_EQ(field(kPageSprite), r.sprite) << r.facing;
  }
}

// The short entries: $80:DD72 clears the row's low byte and sets the sprite
// word natively; $80:DD76 and $80:DD7B load $20 and $10 into A's low byte
// (the high byte kept) and leave at the immediate's high byte.
TEST_F(FacingTest, ShortEntries) {
  page(2, 0x3320, 0x1234);
  on_page(1, 1, kPlayer);
  ASSERT_EQ(call_long(CODE_80DD72_M1X1), 0u);
  EXPECT_EQ(field(kPageSpriteRow), 0x3300);
  EXPECT_TRUE(bridges.empty());
  struct Row {
    RecompFn fn;
    uint16_t a;
    uint32_t pc;
  };
  for (const Row &r : {Row{CODE_80DD76_M1X1, 0xAB20, 0x80DD78}, Row{CODE_80DD7B_M1X1, 0xAB10, 0x80DD7D}}) {
    bridges.clear();
    on_page(1, 1, kPlayer);
    cpu->a = 0xAB00;
    call_long(r.fn);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(hand_overs(), std::vector<uint32_t>{r.pc});
  }
}

}  // namespace
