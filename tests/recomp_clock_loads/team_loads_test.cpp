// The team graphics and colour loads on the canary-WRAM fixture: the slot
// order from team 1's control word alone, the pair list always team 1 then
// team 2, the tile-map rows in the transfer queue, both colour blocks in
// work RAM with the registers the colour copy returns, and the depth of the
// three pushes at either index width.
#include <gtest/gtest.h>

#include "recomp/match_clock/match_clock_wram.h"
#include "tests/recomp_clock_loads/loads_fixture.h"

namespace {

using namespace loads_cart;

class TeamLoadsTest : public LoadsFixture {
 protected:
  void teams(uint16_t team1, uint16_t team2, uint16_t control1, uint16_t control2) {
    set16(0x0DA0, team1);
    set16(0x0EA0, team2);
    set16(0x0DA4, control1);
    set16(0x0EA4, control2);
    set16(0x0048, 0x3200);  // the transfer queue's write and data pointers
    set16(0x004A, 0x3600);
    set16(0x0100, 0);  // the loader's contexts idle
    set16(0x1F00, 0);
    set16(0x0130, 0);
  }
};

// Bit 15 of team 1's control word alone orders the slots; team 2's word
// plays no part. The pair list names team 1's blocks first either way.
TEST_F(TeamLoadsTest, SlotOrderFollowsTeamOneControlWordOnly) {
  struct Row {
    uint16_t control1, control2;
    bool exchanged;
  };
  for (const Row &r : {Row{0x0000, 0x0000, false}, Row{0x7FFF, 0x8000, false}, Row{0x8000, 0x0000, true},
                       Row{0xFFFF, 0xFFFF, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "control words $" << r.control1 << "/$" << r.control2);
    native(0, 0);
    teams(0x0A, 0x1C, r.control1, r.control2);
    ASSERT_EQ(call_long(CODE_A49130_M0X0), 0u);
    EXPECT_EQ(w16(kSlotSource0), slot_block(r.exchanged ? 0x1C : 0x0A));
    EXPECT_EQ(w16(kSlotSource1), slot_block(r.exchanged ? 0x0A : 0x1C));
    EXPECT_EQ(w16(kPairSource1A), pair_block(0x0A, 0));
    EXPECT_EQ(w16(kPairSource1B), pair_block(0x0A, 1));
    EXPECT_EQ(w16(kPairSource2A), pair_block(0x1C, 0));
    EXPECT_EQ(w16(kPairSource2B), pair_block(0x1C, 1));
    // Everything else of the lists comes from the templates: VRAM
    // addresses, the block bank, the end bytes.
    EXPECT_EQ(w8(kSlotBlockList), 0x00);
    EXPECT_EQ(w16(kSlotBlockList + 2), kSlotVram[0]);
    EXPECT_EQ(w8(kSlotBlockList + 6), kBlockBank);
    EXPECT_EQ(w16(kSlotBlockList + 7), kSlotVram[1]);
    EXPECT_EQ(w8(kSlotBlockList + 12), 0xFF);
    EXPECT_EQ(w16(kPairBlockList + 17), kPairVram[3]);
    EXPECT_EQ(w8(kPairBlockList + 22), 0xFF);
    EXPECT_EQ(w8(kPairBlockList + 23), 0x5A);  // the byte the 24-byte copy takes beyond the list
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// Only the low byte of a team word indexes the slot sources; the pair
// sources take the whole word.
TEST_F(TeamLoadsTest, SlotSourceTakesTheTeamWordLowByte) {
  native(0, 0);
  teams(0x0312, 0x0004, 0, 0);
  rom_word(kPairSources + 2 * 0x0312, 0x1357);
  rom_word(kPairSources + 2 * 0x0312 + 2, 0x2468);
  ASSERT_EQ(call_long(CODE_A49130_M0X0), 0u);
  EXPECT_EQ(w16(kSlotSource0), slot_block(0x12));
  EXPECT_EQ(w16(kSlotSource1), slot_block(0x04));
  EXPECT_EQ(w16(kPairSource1A), 0x1357);
  EXPECT_EQ(w16(kPairSource1B), 0x2468);
}

// The two rows of four tile-map words go to the transfer queue as two
// entries (VRAM $5861 and $586A), after the graphics.
TEST_F(TeamLoadsTest, TileMapRowsAreQueued) {
  native(0, 0);
  teams(0x0A, 0x1C, 0, 0);
  ASSERT_EQ(call_long(CODE_A49130_M0X0), 0u);
  EXPECT_EQ(w16(0x0048), 0x3200 + 20);
  EXPECT_EQ(w16(0x004A), 0x3600 + 16);
  const uint16_t vram[2] = {0x5861, 0x586A}, first[2] = {0x21EA, 0x21FA};
  for (int e = 0; e < 2; e++) {
    const uint32_t entry = 0x3200 + 10 * e;
    EXPECT_EQ(w8(entry), 0x80);
    EXPECT_EQ(w8(entry + 1), 0x7E);
    EXPECT_EQ(w16(entry + 2), 0x1801);
    EXPECT_EQ(w16(entry + 4), vram[e]);
    EXPECT_EQ(w16(entry + 6), 0x3600 + 8 * e);
    EXPECT_EQ(w16(entry + 8), 8);
    for (int k = 0; k < 4; k++) EXPECT_EQ(w16(0x3600 + 8 * e + 2 * k), first[e] + k);
  }
}

// Each team's colour block (count n, then n + 1 bytes) lands at its
// selector's destination; the call returns with team 2's team word and
// colour block address, A = $FFFF and the data bank kept.
TEST_F(TeamLoadsTest, ColourBlocksOfBothTeams) {
  struct Row {
    uint16_t team1, team2;
  };
  for (const Row &r : {Row{0x0A, 0x1C}, Row{0x52, 0x00}, Row{0x1C, 0x1C}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "teams $" << r.team1 << "/$" << r.team2);
    native(0, 0);
    teams(r.team1, r.team2, 0, 0);
    fill(0xC100, 0xC1FF, kCanary);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4920B_M0X0), 0u);
    for (int i = 0; i <= colour_count(r.team1); i++) EXPECT_EQ(w8(kColourDest1 + i), colour_byte(r.team1, i)) << i;
    for (int i = 0; i <= colour_count(r.team2); i++) EXPECT_EQ(w8(kColourDest2 + i), colour_byte(r.team2, i)) << i;
    EXPECT_EQ(w8(kColourDest1 + colour_count(r.team1) + 1), kCanary);
    EXPECT_EQ(w8(kColourDest2 + colour_count(r.team2) + 1), kCanary);
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, r.team2);
    EXPECT_EQ(cpu->y, colour_block(r.team2));
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{kColourDest1, kColourDest1 + 0x7F}, {kColourDest2, kColourDest2 + 0x7F}});
  }
}

// The long entry returns to its caller with X, Y and the data bank as they
// were, A = $FFFF, 16-bit registers and C, V, D and I clear, N and Z from
// the data bank byte.
TEST_F(TeamLoadsTest, LongEntryReturnsTheColourCopyStatus) {
  struct Row {
    uint8_t db;
    bool negative;
  };
  for (const Row &r : {Row{0x81, true}, Row{0x00, false}, Row{0x7E, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "data bank $" << (int)r.db);
    native(0, 0);
    cpu->db = r.db;
    // The destination table is read in the data bank: work RAM in bank $7E.
    if (r.db == 0x7E) set16(0x91BA, kColourDest1);
    else rom_word((uint32_t)r.db << 16 | 0x91BA, kColourDest1);
    cpu->a = 0x0044;
    cpu->x = 0x4321;
    cpu->y = colour_block(0x0A);
    cpu->flag_c = cpu->flag_v = cpu->flag_d = 1;
    ASSERT_EQ(call_long(CODE_A4922A_M0X0), 0u);
    EXPECT_EQ(w8(kColourDest1), colour_byte(0x0A, 0));
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->y, colour_block(0x0A));
    EXPECT_EQ(cpu->db, r.db);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(cpu->flag_v, 0);
    EXPECT_EQ(cpu->flag_d, 0);
    EXPECT_EQ(cpu->flag_n, r.negative ? 1 : 0);
    EXPECT_EQ(cpu->flag_z, r.db == 0 ? 1 : 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// While the colour copy runs, the long entry's pushes lie above the return
// address: five bytes (DB, X, Y) with a 16-bit index, three with an 8-bit one.
TEST_F(TeamLoadsTest, PushesAreThreeOrFiveBytesDeep) {
  struct Row {
    int x;
    uint16_t depth;
  };
  for (const Row &r : {Row{0, 5}, Row{1, 3}}) {
    SCOPED_TRACE(r.x ? "8-bit index" : "16-bit index");
    native(0, r.x);
    cpu->a = 0x0044;
    cpu->x = r.x ? 0x21 : 0x4321;
    cpu->y = r.x ? 0x56 : 0x8765;
    cpu->db = 0x93;
    uint16_t s_at_copy = 0;
    std::vector<uint8_t> stack;
    on_block = [&](uint32_t site) {
      if (site != 0x00A4EF || s_at_copy) return;
      s_at_copy = cpu->s;
      for (uint16_t a = (uint16_t)(cpu->s + 1); a <= kStartS - 3; a++) stack.push_back(w8(a));
    };
    stop_at_block(0x7FFFFF);  // the block hook only: no block stops
    call_long(r.x ? CODE_A4922A_M0X1 : CODE_A4922A_M0X0);
    EXPECT_EQ(s_at_copy, kStartS - 3 - r.depth);
    const std::vector<uint8_t> expected =
        r.x ? std::vector<uint8_t>{0x56, 0x21, 0x93} : std::vector<uint8_t>{0x65, 0x87, 0x21, 0x43, 0x93};
    EXPECT_EQ(stack, expected);
  }
}

}  // namespace
