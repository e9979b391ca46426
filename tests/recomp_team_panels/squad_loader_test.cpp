// The squad loader on the canary-WRAM fixture: which path each id word
// takes, the 160-byte copies and nothing besides them, the data bank kept,
// the threshold read from the live image, and squad blocks patched between
// two loads.
#include <gtest/gtest.h>

#include "recomp/team_panels/team_panels.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kFirstBlock = 0x818E;

class SquadLoaderTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The loader's two threshold operands (CPX #$0048) as the image holds them.
    rom_put(0x80CF2E, {0x48, 0x00});
    rom_put(0x80CF50, {0x48, 0x00});
    for (int t = 0; t < 38; t++) {
      uint16_t block = (uint16_t)(kFirstBlock + 160 * t);
      rom_word(0x878138 + 2 * t, block);
      std::vector<uint8_t> names(160);
      for (int k = 0; k < 160; k++) names[k] = byte(t, k);
      rom_put(0x870000 | block, names);
    }
    // The all-star builder's slice lists: id $48 takes team 3's names in
    // order, id $4A team 5's.
    for (int k = 0; k < 2; k++) {
      const uint16_t list = (uint16_t)(0xF700 + 0x80 * k);
      rom_word(0xA4F643 + 2 * k, list);
      for (int s = 0; s < 20; s++) {
        rom_word(0xA40000u | (uint16_t)(list + 4 * s), (uint16_t)(2 * allstar_team(0x48 + 2 * k)));
        rom_word(0xA40000u | (uint16_t)(list + 4 * s + 2), (uint16_t)(8 * s));
      }
    }
  }
  static int allstar_team(uint16_t id) { return id == 0x48 ? 3 : 5; }
  static uint8_t byte(int team, int k) { return (uint8_t)(0x68 + (team * 7 + k) % 0x34); }
  bool block_holds(uint16_t at, int team) const {
    for (int k = 0; k < 160; k++)
      if (wram[at + k] != byte(team, k)) return false;
    return true;
  }
  uint32_t load(uint16_t team1, uint16_t team2) {
    native(0, 0);
    set16(kTeam1Id, team1);
    set16(kTeam2Id, team2);
    snapshot();
    return call_long(CODE_80CF2A_M0X0);
  }
  int count(char kind, uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == kind && b.target == target;
    return n;
  }
};

// Ids $46 and below are copied from bank $87; $48 and up go to the builder
// (team 1 by JSL, team 2 by JML), which assembles them from its slice lists.
TEST_F(SquadLoaderTest, IdWordChoosesCopyOrAllStarBuilder) {
  struct Row {
    uint16_t team1, team2;
    bool build1, build2;
  };
  for (const Row &r : {Row{0x00, 0x46, false, false}, Row{0x46, 0x02, false, false}, Row{0x48, 0x10, true, false},
                       Row{0x22, 0x48, false, true}, Row{0x4A, 0x48, true, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "ids $" << r.team1 << "/$" << r.team2);
    bridges.clear();
    fill(0xD478, 0xD5B7, kCanary);
    load(r.team1, r.team2);
    // The builder is native: no bridge, its block from the slice list.
    EXPECT_TRUE(bridges.empty());
    EXPECT_TRUE(block_holds(kSquadBlock1, r.build1 ? allstar_team(r.team1) : r.team1 / 2));
    EXPECT_TRUE(block_holds(kSquadBlock2, r.build2 ? allstar_team(r.team2) : r.team2 / 2));
    expect_changes_within({{0xD478, 0xD5B7}, {0x0010, 0x0017}});
  }
}

// Team 1 all-star, team 2 from the cartridge: our own RTL ends the load with
// the block move's registers, and DB is what it was although the move leaves
// $7E in it.
TEST_F(SquadLoaderTest, CopyPathReturnsMoveRegistersAndKeepsTheDataBank) {
  ASSERT_EQ(load(0x48, 0x06), 0u);
  EXPECT_EQ(cpu->a, 0xFFFF);
  EXPECT_EQ(cpu->x, kFirstBlock + 160 * 3 + 160);
  EXPECT_EQ(cpu->y, 0xD5B8);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->s, kStartS);
}

// An odd id reads its pointer from between two entries; still exactly 160
// bytes are written.
TEST_F(SquadLoaderTest, OddIdCopiesFromTheMisalignedPointer) {
  rom_word(0x878138 + 3, 0x9000);  // the high byte of entry 1 and the low byte of entry 2
  rom_put(0x879000, std::vector<uint8_t>(160, 0x54));
  load(0x03, 0x00);
  EXPECT_TRUE(all_bytes(kSquadBlock1, kSquadBlock1 + 159, 0x54));
  EXPECT_TRUE(block_holds(kSquadBlock2, 0));
  expect_changes_within({{0xD478, 0xD5B7}});
}

// Loading twice with the same ids writes the same bytes; a squad block that
// a mod patches in the live image between the two loads shows at once.
TEST_F(SquadLoaderTest, SecondLoadRereadsTheCartridge) {
  load(0x04, 0x08);
  std::vector<uint8_t> first(wram.begin() + 0xD478, wram.begin() + 0xD5B8);
  load(0x04, 0x08);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), wram.begin() + 0xD478));
  rom_put(0x870000 | (kFirstBlock + 160 * 2), {0x6F, 0x82, 0x8D});  // team 2's first name: "Hel"
  rom_word(0x878138 + 0x08, kFirstBlock + 160 * 7);                 // id $08 now points at team 7's block
  load(0x04, 0x08);
  EXPECT_EQ(wram[0xD478], 0x6F);
  EXPECT_EQ(wram[0xD47A], 0x8D);
  EXPECT_EQ(wram[0xD47B], byte(2, 3));
  EXPECT_TRUE(block_holds(kSquadBlock2, 7));
}

// A mod pack that adds teams raises the threshold operands in the image:
// ids below the new threshold are copied like the teams before them.
TEST_F(SquadLoaderTest, RaisedThresholdCopiesAddedTeams) {
  rom_put(0x80CF2E, {0x4C});
  rom_put(0x80CF50, {0x4C});
  load(0x48, 0x4A);
  EXPECT_TRUE(bridges.empty());
  EXPECT_TRUE(block_holds(kSquadBlock1, 0x24));
  EXPECT_TRUE(block_holds(kSquadBlock2, 0x25));
  EXPECT_EQ(cpu->y, 0xD5B8);
}

// With an 8-bit index the loader reads the id and compares its low byte,
// then the interpreter goes on at the operand's high byte.
TEST_F(SquadLoaderTest, ByteIndexHandsOverAfterTheCompare) {
  for (int m : {0, 1}) {
    bridges.clear();
    native(m, 1);
    set16(kTeam1Id, 0x0148);
    snapshot();
    call_long(m ? CODE_80CF2A_M1X1 : CODE_80CF2A_M0X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, 0x80CF2Fu);
    EXPECT_EQ(bridges[0].xr, 0x48);
    EXPECT_TRUE(cpu->flag_c);
    EXPECT_TRUE(cpu->flag_z);
    expect_changes_within({});
  }
}

}  // namespace
