// The small set-up steps on the canary-WRAM fixture: the control bits that
// the special types move from team 1 to team 2, the 33 match-play words of
// the reset, and which palette scripts the set-up starts by match type and
// situation, with the colour upload always requested.
#include <gtest/gtest.h>

#include "recomp/kickoff/kickoff_helpers.h"
#include "tests/recomp_kickoff_helpers/helpers_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class SmallStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    helpers_cart::put_palette_scripts([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The team colour set-up runs natively: its tables and the words it reads.
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
    snapshot();
  }
  bool slot_busy(int n) const { return w16(0x11A0 + 16 * n) != 0; }
};

// Types 0-3 change nothing; from 4 on $7E:D714 := 0 and exactly the bits
// $800B go from $0DA4 to $0EA4: bits of $800B that $0EA4 has stay set,
// bits that $0DA4 lacks stay clear, other bits keep their values.
TEST_F(SmallStepsTest, SpecialTypesMoveTheControlBitsToTeam2) {
  struct Row {
    uint16_t type, team1, team2, want1, want2;
    bool moves;
  };
  const Row rows[] = {
      {0, 0xFFFF, 0x0000, 0xFFFF, 0x0000, false},  {3, 0x800B, 0x0000, 0x800B, 0x0000, false},
      {4, 0xFFFF, 0x0000, 0x7FF4, 0x800B, true},   {5, 0x8001, 0x0008, 0x0000, 0x800B, true},
      {4, 0x4230, 0x0402, 0x4230, 0x840B, true},   {0x8000, 0x000A, 0x7000, 0x0000, 0xF00B, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.type);
    native(0, 0);
    set16(0x00E8, r.type);
    set16(0x0DA4, r.team1);
    set16(0x0EA4, r.team2);
    set16(0xD714, 0x5555);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4D991_M0X0), 0u);
    EXPECT_EQ(w16(0x0DA4), r.want1);
    EXPECT_EQ(w16(0x0EA4), r.want2);
    EXPECT_EQ(w16(0xD714), r.moves ? 0 : 0x5555);
    if (r.moves) expect_changes_within({{0x0DA4, 0x0DA5}, {0x0EA4, 0x0EA5}, {0xD714, 0xD715}});
    else EXPECT_TRUE(changes().empty());
  }
}

// The 8-bit entry compares the type byte and hands over at the $00 of the
// 16-bit immediate.
TEST_F(SmallStepsTest, EightBitControlMoveHandsOverAfterTheComparison) {
  native(1, 1);
  set16(0x00E8, 5);
  snapshot();
  call_long(CODE_A4D991_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target, 0xA4D995u);
  EXPECT_EQ(bridges.back().p & 0x01, 0x01);  // 5 >= 4
  EXPECT_TRUE(changes().empty());
}

// Four words := 1 and twenty-nine := 0 whatever they held; nothing else
// changes; A = 1.
TEST_F(SmallStepsTest, PlayWordResetWritesExactlyItsWords) {
  const uint16_t ones[] = {0x00E4, 0x0050, 0x00B6, 0x00B8};
  const uint16_t zeros[] = {0x0044, 0x11FA, 0x00A4, 0x00BA, 0x00D0, 0x00AA, 0x00AC, 0x00D8, 0x00AE, 0x00B0,
                            0x00B4, 0x19D8, 0x00B2, 0x00EC, 0x00EA, 0x00F0, 0x12F6, 0x0496, 0x12FA, 0x00C4,
                            0x19DC, 0x19C2, 0x19C0, 0x19CA, 0x19CC, 0x12AC, 0x12AE, 0x00E6, 0x11F4};
  native(0, 0);
  set16(0x00B6, 0x8000);
  set16(0x11FA, 0x8001);
  snapshot();
  ASSERT_EQ(call_near(bank_24_DA3A_M0X0), 0u);
  for (uint16_t a : ones) EXPECT_EQ(w16(a), 1) << std::hex << a;
  for (uint16_t a : zeros) EXPECT_EQ(w16(a), 0) << std::hex << a;
  EXPECT_EQ(cpu->a, 1);
  size_t changed = 0;
  for (const WramChange &c : changes()) {
    bool listed = false;
    for (uint16_t a : ones) listed = listed || c.offset == a || c.offset == a + 1u;
    for (uint16_t a : zeros) listed = listed || c.offset == a || c.offset == a + 1u;
    EXPECT_TRUE(listed) << std::hex << c.offset;
    changed++;
  }
  EXPECT_EQ(changed, 2u * 33u);
}

// Which scripts start: $8B7F always, $8FF8 from type 4 on, $9003 only from
// type 5 on with situation 0; the team colours run and the colour upload is
// requested in every case. A slot that is busy where a starter begins its
// search pushes the script on; with all four busy nothing starts and the
// step goes on.
TEST_F(SmallStepsTest, PaletteScriptsByMatchTypeAndSituation) {
  struct Row {
    uint16_t type, situation;
    bool busy;
    bool want[4];
  };
  const Row rows[] = {
      {0, 0, false, {true, false, false, false}},  {3, 0, false, {true, false, false, false}},
      {4, 0, false, {true, true, false, false}},   {4, 2, false, {true, true, false, false}},
      {5, 0, false, {true, true, true, false}},    {5, 2, false, {true, true, false, false}},
      {6, 0, false, {true, true, true, false}},    {5, 0, true, {true, true, true, true}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " " << r.situation << " " << r.busy);
    native(0, 0);
    bridges.clear();
    set16(0x00E8, r.type);
    set16(0xD708, r.situation);
    for (int n = 0; n < 4; n++) {
      set16(0x11A0 + 16 * n, r.busy ? (uint16_t)(0x21 + n) : 0);
    }
    set16(0x0040, 0x0001);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4DA8E_M0X0), 0u);
    for (int n = 0; n < 4; n++) EXPECT_EQ(slot_busy(n), r.want[n]) << n;
    if (r.busy) {
      for (int n = 0; n < 4; n++) EXPECT_EQ(w16(0x11A0 + 16 * n), 0x21 + n);
    }
    EXPECT_EQ(w16(0x0040), 0x8001);
    // The team colours ran once: natively, with their option block in the
    // interpreter.
    int colours = 0;
    for (const BridgeEvent &b : bridges) colours += b.kind == 'c' && b.target == 0x8BD0F6;
    EXPECT_EQ(colours, 1);
  }
}

// The 8-bit entry reads LDY #$7F and PHB, makes the three calls and hands
// over at $A4:DAA1 with the data bank byte still pushed.
TEST_F(SmallStepsTest, EightBitPaletteSetupHandsOverAfterThreeCalls) {
  native(1, 1);
  set16(0x00E8, 5);
  for (int n = 0; n < 4; n++) set16(0x11A0 + 16 * n, 0);
  call_long(CODE_A4DA8E_M1X1);
  ASSERT_FALSE(bridges.empty());
  const BridgeEvent &e = bridges.back();
  EXPECT_EQ(e.kind, 'e');
  EXPECT_EQ(e.target, 0xA4DAA1u);
  EXPECT_EQ(e.s, kStartS - 3 - 1);
  EXPECT_EQ(w8(kStartS - 3), 0x81);  // the pushed data bank
  // The team colours' first per-team copy, natively up to its own 8-bit
  // hand-over, left in Y the low byte of team 1's record address.
  EXPECT_EQ(e.y & 0xFF, (uint8_t)colours_cart::clock_record(0x0004));
}

}  // namespace
