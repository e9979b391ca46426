// The per-side block clear on the canary-WRAM fixture, and the 8-bit
// entries of the last routines that hand their routines to the interpreter.
#include <gtest/gtest.h>

#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"
#include "tests/recomp_panels/panel_test_support.h"

namespace {

class PanelStubsTest : public GameFixture {};

// Index 0 then index 1 (as the match set-up calls it): both 10-byte blocks
// zero in bank $7E, nothing else; the table is read through the data bank
// ($A4 here), the blocks are in bank $7E whatever it is.
TEST_F(PanelStubsTest, BlockClearZeroesBothBlocksOnly) {
  rom_put(0xA4D901, {0x00, 0xC0, 0x0A, 0xC0});  // blocks $7E:C000 and $7E:C00A, back to back
  native(0, 0);
  cpu->db = 0xA4;
  snapshot();
  for (uint16_t index : {0, 1}) {
    cpu->a = index;
    ASSERT_EQ(call_long(CODE_86C0DB_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->x, index ? 0xC00A : 0xC000);
    EXPECT_EQ(cpu->y, 2 * index);
    EXPECT_EQ(cpu->s, kStartS);
  }
  for (uint32_t a = 0xC000; a < 0xC014; a++) EXPECT_EQ(w8(a), 0) << std::hex << a;
  expect_changes_within({{0xC000, 0xC013}, {0x01AD, 0x01AF}});
}

// A block in the high half of bank $7E is reached the same way.
TEST_F(PanelStubsTest, BlockClearWritesBankSevenEWhateverTheDataBank) {
  rom_put(0x80D901, {0xF0, 0xFF});
  native(0, 0);
  cpu->db = 0x80;
  cpu->a = 0;
  snapshot();
  ASSERT_EQ(call_long(CODE_86C0DB_M0X0), 0u);
  // $7E:FFF0-$7E:FFF9: long stores, never through the data bank's mirror.
  for (uint32_t a = 0xFFF0; a < 0xFFFA; a++) EXPECT_EQ(w8(a), 0) << std::hex << a;
  expect_changes_within({{0xFFF0, 0xFFF9}, {0x01AD, 0x01AF}});
}

TEST_F(PanelStubsTest, EightBitEntriesHandOverAtTheirEntry) {
  expect_handed_over_at_entry(
      *this, {0x86C01B, 0x86C052, 0x86C2AB, 0x86C2B4, 0x86B29C, 0x86B2A5, 0x86B468, 0x86B3D3, 0x86B3D5, 0x86B3F0,
              0x86B631, 0x86B648, 0x86C0DB, 0x86C4D1, 0x86CA23, 0x86CAFE, 0x86CB27, 0x86CB64, 0x86CB13});
}

}  // namespace
