// The team-panel resets and the 8-bit openings of the updates on the
// canary-WRAM fixture: what each writes and nothing else, and where the
// openings hand over.
#include <gtest/gtest.h>

#include "recomp/team_panels/team_panels.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class PanelStateTest : public GameFixture {
 protected:
  uint16_t get16(uint32_t at) const { return (uint16_t)(wram[at] | wram[at + 1] << 8); }
};

// Both resets leave nothing on show and release the hold; only $80:CA7B
// clears the match counters.
TEST_F(PanelStateTest, ResetsClearTheShownIndicesAndTheHold) {
  struct Row {
    RecompFn fn;
    int x;
    bool counters;
  };
  for (const Row &r :
       {Row{CODE_80CA7B_M0X0, 0, true}, Row{CODE_80CA7B_M0X1, 1, true}, Row{CODE_80CA81_M0X0, 0, false}}) {
    native(0, r.x);
    set16(kPanelHold, 1);
    set16(kPanelShown1, 0x0012);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(get16(kPanelShown1), 0xFFFF);
    EXPECT_EQ(get16(kPanelShown2), 0xFFFF);
    EXPECT_EQ(get16(kPanelHold), 0);
    if (r.counters) {
      EXPECT_EQ(get16(kMatchCounterA), 0);
      EXPECT_EQ(get16(kMatchCounterB), 0);
      expect_changes_within({{0x00EE, 0x00EF}, {0x00F4, 0x00F5}, {0x15B4, 0x15B5}, {0x16DA, 0x16DD}});
    } else {
      expect_changes_within({{0x15B4, 0x15B5}, {0x16DA, 0x16DD}});
    }
  }
}

// With 8-bit A the reset subtracts a cartridge byte ($16:DA8D + X) from $FF
// and stores one byte of the result: $16DA and the high bytes stay.
TEST_F(PanelStateTest, ByteResetSubtractsTheCartridgeByteAndLeavesTheFirstPanel) {
  struct Row {
    RecompFn fn;
    uint8_t carry, rom_byte, want;
  };
  for (const Row &r : {Row{CODE_80CA81_M1X1, 1, 0x10, 0xEF}, Row{CODE_80CA81_M1X1, 0, 0x10, 0xEE},
                       Row{CODE_80CA7B_M1X1, 1, 0xFF, 0x00}}) {
    rom_put(0x16DA8D + 4, {r.rom_byte});
    native(1, 1);
    cpu->x = 4;
    cpu->flag_c = r.carry;
    set16(kPanelShown1, 0x0012);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(wram[kPanelShown2], r.want);
    EXPECT_EQ(get16(kPanelShown1), 0x0012);
    EXPECT_EQ(wram[kPanelHold], 0);
    expect_changes_within({{0x00EE, 0x00EE}, {0x00F4, 0x00F4}, {0x15B4, 0x15B4}, {0x16DC, 0x16DC}});
  }
}

// Team 1's update with 8-bit index registers: a player already on show
// returns through the update's RTL; a new one has his index, page byte and
// team id stored before the interpreter takes over at the high byte of
// LDY #$0000.
TEST_F(PanelStateTest, ByteIndexUpdateReturnsOrStopsAfterTheFirstWords) {
  struct Row {
    uint16_t shown;
    uint32_t hand_over;  // 0: none
  };
  for (const Row &r : {Row{0x0016, 0}, Row{0xFFFF, 0x80CAB7}, Row{0x0000, 0x80CAB7}}) {
    bridges.clear();
    native(0, 1);
    set16(kTeam1Player, 0x0705);  // an 8-bit Y reads $05
    set16(0x0068 + 0x05, 3);
    set16(0x3F90 + 3, 0xE02B);  // roster index 11, flag bits above
    set16(kPanelShown1, r.shown);
    set16(kTeam1Id, 0x0024);
    snapshot();
    ASSERT_EQ(call_long(CODE_80CA96_M0X1), 0u);
    ASSERT_EQ(bridges.size(), r.hand_over ? 1u : 0u);
    if (r.hand_over) {
      EXPECT_EQ(bridges[0].target, r.hand_over);
    }
    EXPECT_EQ(get16(kPanelIndex), 0x0016);
    if (r.hand_over == 0x80CAB7) {
      EXPECT_EQ(wram[kPanelPage], 0x05);
      EXPECT_EQ(get16(kPanelScratch), 0x0024);
      EXPECT_EQ(bridges[0].y, 0);
      expect_changes_within({{0x16DE, 0x16DF}, {0x16E2, 0x16E2}, {0x16E4, 0x16E5}});
    } else {
      expect_changes_within({{0x16E4, 0x16E5}});
    }
  }
}

}  // namespace
