// The resource record rewrite on the canary-WRAM fixture: which blocks of
// an area are rewritten and how each marked block's 16 words are formed.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class RewriteTest : public GameFixture {
 protected:
  // Rewrites the area at $7F:A000 (D = 0).
  void rewrite_second_area() {
    native(0, 0);
    cpu->x = 0xA000;
    EXPECT_EQ(call_near(bank_00_B49C_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
  }
  static constexpr uint32_t kArea = 0x1A000;  // WRAM offset of $7F:A000
};

// Source word k of marker $FF00 + n, from $80:8000 + 32n on (the pointer
// $7F:A000 plus $E000 + 32n carries into bank $80).
uint16_t source_word(int n, int k) { return (uint16_t)(0x1000 * (k & 3) + 0x0100 * n + 0x4000 * (k >> 2 & 1) + k); }

TEST_F(RewriteTest, MarkedBlocksAreReplacedByMirroredRows) {
  for (int n = 0; n < 8; n++)
    for (int k = 0; k < 16; k++) rom_word(0x808000 + 32 * n + 2 * k, source_word(n, k));
  struct Row {
    const char *name;
    uint32_t block;  // offset in the area
    uint16_t first;
    bool marked;
  };
  const Row rows[] = {
      {"$FEFF stays", 0x0020, 0xFEFF, false},
      {"$FF00 marked", 0x0040, 0xFF00, true},
      {"$FF03 marked", 0x1000, 0xFF03, true},
      {"last block", 0x1FE0, 0xFF07, true},
  };
  for (const Row &r : rows) set16(kArea + r.block, r.first);
  set16(kArea + 0x0062, 0xFFFF);  // not a first word: ordinary data
  snapshot();
  rewrite_second_area();
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    if (!r.marked) {
      EXPECT_TRUE(unchanged(kArea + r.block, kArea + r.block + 31));
      continue;
    }
    const int n = r.first - 0xFF00;
    for (int row = 0; row < 4; row++)
      for (int i = 0; i < 4; i++)
        EXPECT_EQ(w16(kArea + r.block + 8 * row + 2 * (3 - i)), source_word(n, 4 * row + i) ^ 0x4000)
            << "row " << row << " word " << i;
  }
  EXPECT_TRUE(unchanged(kArea + 0x0060, kArea + 0x007F));
  // Nothing else of the area, nor of WRAM but the four cells, changes.
  expect_changes_within({{kArea + 0x0040, kArea + 0x005F},
                         {kArea + 0x1000, kArea + 0x101F},
                         {kArea + 0x1FE0, kArea + 0x1FFF},
                         {0x0000, 0x0003},
                         {0x0008, 0x000B}});
  EXPECT_EQ(w16(0x0008), 0);
  EXPECT_EQ(w16(0x0002), 0x007F);
}

TEST_F(RewriteTest, AnAreaWithoutMarkedBlocksStays) {
  rewrite_second_area();
  expect_changes_within({{0x0000, 0x0003}, {0x0008, 0x000B}});
}

// The load comes first; with nothing queued the rewrite runs at once over
// both areas, and the data bank and direct page stay the caller's.
TEST_F(RewriteTest, LoadThenBothAreas) {
  rom_put(0x82E000, {0x80});  // a list that loads nothing
  set16(0x18000, 0xFEFF);
  snapshot();
  native(0, 0);
  cpu->x = 0xE000;
  callee_effect[0x80B527] = [](CpuState *) {};
  EXPECT_EQ(call_long(CODE_80B48B_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(w16(0x0000), 0xA000);  // the second area was the last
  expect_changes_within({{0x0000, 0x0003}, {0x0008, 0x000B}, {0x0100, 0x0137}, {0x1E40, 0x1E43}, {0x1F00, 0x1F2F}});
}

}  // namespace
