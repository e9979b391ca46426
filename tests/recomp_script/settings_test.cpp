// The settings on the canary-WRAM fixture: the cold-start defaults with the
// control masks, the range forcing of each option word and the two
// campaign gates of the match set-up, the scene pick and the kick-off
// control copy.
#include <gtest/gtest.h>

#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/recomp_kernel/native_callees.h"
#include "tests/support/game_fixture.h"

namespace {

class SettingsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->db = 0x80;
  }
  // The set-up with every option word in range and the campaign kind given.
  uint32_t setup(uint16_t kind) {
    const uint16_t words[][2] = {{kOptClockTime, 2},  {kOptSound, 1},      {kOptEvent1F92, 1},   {kOptStateBlocks, 1},
                                 {kOptPlayer1F98, 1}, {kOptPlayer1F9A, 0}, {kOptLevel, 3},       {kOptCommentary, 1},
                                 {kOptScene, 2},      {kOptStadium, 4},    {kOptDisplay1FA4, 1}, {kOptGoal, 1}};
    for (const auto &w : words) set16(w[0], w[1]);
    set16(kCompKind, kind);
    snapshot();
    return call_long(CODE_85A3FB_M0X0);
  }
};

TEST_F(SettingsTest, DefaultsGiveTheTableValuesAndTheControlMasks) {
  ASSERT_EQ(call_long(CODE_85A3B1_M0X0), 0u);
  const uint16_t expected[][2] = {{kOptClockTime, 1},  {kOptStateBlocks, 1}, {kOptLevel, 2},     {kOptCommentary, 0},
                                  {kOptPlayer1F98, 0}, {kOptPlayer1F9A, 0},  {kOptEvent1F92, 0}, {kOpt1FA6, 0},
                                  {kOptStadium, 1},    {kOptScene, 1},       {kOptGoal, 1},      {kOptSound, 1},
                                  {0x0DA0, 0x3C},      {kOptHomeTeam, 0x3C}, {0x0EA0, 4},        {kOptAwayTeam, 4}};
  for (const auto &e : expected) EXPECT_EQ(w16(e[0]), e[1]) << std::hex << e[0];
  EXPECT_EQ(w16(0xDE13), 0);
  const uint16_t masks[6] = {0x0080, 0x8000, 0x0040, 0x4000, 0x0020, 0x0010};
  for (int g = 0; g < 4; g++)
    for (int k = 0; k < 6; k++) EXPECT_EQ(w16(kOptPadMasks + 12 * g + 2 * k), masks[k]) << g << " " << k;
  for (int g = 0; g < 4; g++) EXPECT_EQ(w16(kOptPadWord0 + 2 * g), 0x8000);
  // Never given a default: $1F8A, $1F96 and $1FA4 keep what WRAM held.
  EXPECT_EQ(w16(0x1F8A), 0xA5A5);
  EXPECT_EQ(w16(0x1F96), 0xA5A5);
  EXPECT_EQ(w16(kOptDisplay1FA4), 0xA5A5);
  EXPECT_EQ(cpu->a, 0x8000);
}

// Every option out of range is forced in, into both the option word and
// its match word.
TEST_F(SettingsTest, OptionsAreForcedIntoRangeAndWrittenBack) {
  struct Row {
    uint16_t opt, value, match, expected;
  };
  const Row rows[] = {
      {kOptLevel, 4, kMatch1E54, 4},
      {kOptLevel, 5, kMatch1E54, 2},
      {kOptLevel, 0xFFFF, kMatch1E54, 2},
      {kOptStateBlocks, 7, kMatchSetting, 0},
      {kOptStateBlocks, 6, kMatchSetting, 2},
      {kOptDisplay1FA4, 2, kMatch1E5C, 2},
      {kOptDisplay1FA4, 3, kMatch1E5C, 0},
      {kOptStadium, 9, kBaseLayout, 1},
      {kOptClockTime, 0xFFFE, kMatchClockTime, 2},
      {kOptSound, 0x0102, kWarmBootSound, 0},
      {kOptGoal, 3, kMatchGoal, 1},
      {kOptCommentary, 2, kMatchCommentary, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << r.opt << " = " << r.value);
    // Every other word in range.
    const uint16_t words[][2] = {{kOptClockTime, 2},  {kOptSound, 1},      {kOptEvent1F92, 1},   {kOptStateBlocks, 1},
                                 {kOptPlayer1F98, 1}, {kOptPlayer1F9A, 0}, {kOptLevel, 3},       {kOptCommentary, 1},
                                 {kOptScene, 2},      {kOptStadium, 4},    {kOptDisplay1FA4, 1}, {kOptGoal, 1}};
    for (const auto &w : words) set16(w[0], w[1]);
    set16(r.opt, r.value);
    set16(kCompKind, 0);
    native(0, 0);
    cpu->db = 0x80;
    ASSERT_EQ(call_long(CODE_85A3FB_M0X0), 0u);
    EXPECT_EQ(w16(r.opt), r.expected);
    EXPECT_EQ(w16(r.match), r.expected);
  }
}

// Gate A ($1648 AND $0AFC) keeps all but four options; gate B ($1648 AND
// $0402) keeps the state blocks, the scene and the stadium. ScreenFlags bit
// $0400 is cleared either way.
TEST_F(SettingsTest, CampaignGatesKeepTheMatchWords) {
  struct Row {
    uint16_t kind;
    bool a_open, b_open;
  };
  for (const Row &r : {Row{0x0000, true, true}, Row{0x0004, false, false}, Row{0x0800, false, false},
                       Row{0x0002, true, false}, Row{0x0400, true, false}}) {
    SCOPED_TRACE(r.kind);
    NativeCallees team_setup(this, {0x83C3C3, 0x85B947});
    set16(kScreenFlags, 0xFFFF);
    for (uint16_t m : {kMatch1E4A, kMatchSetting, kMatch1E50, kMatch1E52, kMatchScene, kMatchClockTime, kMatch1E5C,
                       kBaseLayout, kMatch1E54, kMatchCommentary, kWarmBootSound, kMatchGoal})
      set16(m, 0x7777);
    ASSERT_EQ(setup(r.kind), 0u);
    // Always taken over.
    EXPECT_EQ(w16(kMatch1E54), 3);
    EXPECT_EQ(w16(kMatchCommentary), 1);
    EXPECT_EQ(w16(kWarmBootSound), 1);
    EXPECT_EQ(w16(kMatchGoal), 1);
    EXPECT_EQ(w16(kMatchClockTime), r.a_open ? 2 : 0x7777);
    EXPECT_EQ(w16(kMatch1E50), r.a_open ? 1 : 0x7777);
    EXPECT_EQ(w16(kMatch1E52), r.a_open ? 0 : 0x7777);
    EXPECT_EQ(w16(kMatch1E4A), r.a_open ? 1 : 0x7777);
    EXPECT_EQ(w16(kMatch1E5C), r.a_open ? 1 : 0x7777);
    EXPECT_EQ(w16(kMatchSetting), r.b_open ? 1 : 0x7777);
    EXPECT_EQ(w16(kMatchScene), r.b_open ? 2 : 0x7777);
    EXPECT_EQ(w16(kBaseLayout), r.b_open ? 4 : 0x7777);
    EXPECT_EQ(w16(kScreenFlags), 0xFBFF);
    // The fixed words of the set-up.
    EXPECT_EQ(w16(0x0DE0), 0x8002);
    EXPECT_EQ(w16(0x0EE0), 0x8002);
    EXPECT_EQ(w16(0x0DA4), 0x0000);
    EXPECT_EQ(w16(0x0EA4), 0x8003);
    EXPECT_EQ(w16(0x11E6), 0x0000);
    EXPECT_EQ(w16(0xD474), 0x0005);
    // The team and campaign set-ups, in order (the team set-up runs
    // natively, as does the situation-words reset before them).
    const std::vector<uint32_t> expected = {0x83C3C3, 0x85B947};
    EXPECT_EQ(team_setup.order(), expected);
    bridges.clear();
  }
}

// The stadium scene's hook address $85:A50A is a block of the set-up,
// reached when gate B is open, after the base layout is stored.
TEST_F(SettingsTest, StadiumHookAddressIsABlockAfterTheBaseLayout) {
  static std::vector<std::pair<uint32_t, uint16_t>> seen;
  for (uint16_t kind : {0x0000, 0x0400}) {
    seen.clear();
    recomp_set_site_hook([](CpuState *c, uint32_t site) {
      if (site == 0x05A50A) seen.push_back({site, (uint16_t)(c->wram[0x86] | c->wram[0x87] << 8)});
    });
    ASSERT_EQ(setup(kind), 0u);
    recomp_set_site_hook(nullptr);
    if (kind == 0) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].second, 4);
    } else {
      EXPECT_TRUE(seen.empty());
    }
    native(0, 0);
    cpu->db = 0x80;
  }
}

// $1FA0 AND 3 = 3 picks from the stadium's row of $8B:FC60; the pick lands
// in both $1E58 and $1FA0 (an entry of 3 leaves 3 there).
TEST_F(SettingsTest, ScenePickFromTheStadiumRow) {
  struct Row {
    uint8_t entry;
    uint16_t pick;
  };
  for (const Row &r : {Row{0x07, 3}, Row{0x0C, 0}, Row{0x01, 1}}) {
    for (int k = 0; k < 8; k++) rom_put(0x8BFC60 + 2 * 8 + k, {r.entry});
    rom_put(0x8BFC60 + 3 * 8, {0x00});
    const uint16_t words[][2] = {{kOptScene, 0x0007}, {kOptStadium, 2}, {kOptStateBlocks, 1}};
    for (const auto &w : words) set16(w[0], w[1]);
    set16(kCompKind, 0);
    native(0, 0);
    cpu->db = 0x80;
    ASSERT_EQ(call_long(CODE_85A3FB_M0X0), 0u);
    EXPECT_EQ(w16(kMatchScene), r.pick);
    EXPECT_EQ(w16(kOptScene), r.pick);
  }
}

// The pick alone: layout x 8 in $0000, X = the table index within the row.
TEST_F(SettingsTest, PickReadsTheRowOfTheBaseLayout) {
  for (int k = 0; k < 64; k++) rom_put(0x8BFC60 + k, {(uint8_t)(k * 5)});
  set16(kBaseLayout, 2);
  snapshot();
  ASSERT_EQ(call_long(CODE_85A69D_M0X0), 0u);
  EXPECT_EQ(w16(0x0000), 16);
  EXPECT_GE(cpu->x, 16);
  EXPECT_LT(cpu->x, 24);
  EXPECT_EQ(cpu->a, (cpu->x * 5) & 3);
  EXPECT_EQ(w16(kMatchScene), cpu->a);
}

// The kick-off copy: the four per-controller words into +$0E of the four
// control records ($30 apart); 8-bit registers copy the low bytes.
TEST_F(SettingsTest, ControlCopyFillsTheFourRecords) {
  for (int g = 0; g < 4; g++) set16(kOptPadWord0 + 2 * g, (uint16_t)(0x8000 + 0x1111 * g));
  snapshot();
  ASSERT_EQ(call_long(CODE_85A67A_M0X0), 0u);
  for (int g = 0; g < 4; g++) EXPECT_EQ(w16(kControlRecordWord0 + 0x30 * g), 0x8000 + 0x1111 * g);
  expect_changes_within({{0x1AAE, 0x1AAF}, {0x1ADE, 0x1ADF}, {0x1B0E, 0x1B0F}, {0x1B3E, 0x1B3F}, stack_zone});
  EXPECT_EQ(cpu->a, 0xB333);

  native(1, 1);
  cpu->db = 0x80;
  fill(0x1AA0, 0x1B5F, kCanary);
  snapshot();
  ASSERT_EQ(call_long(CODE_85A67A_M1X1), 0u);
  for (int g = 0; g < 4; g++) {
    EXPECT_EQ(w8(kControlRecordWord0 + 0x30 * g), (uint8_t)(0x8000 + 0x1111 * g));
    EXPECT_EQ(w8(kControlRecordWord0 + 0x30 * g + 1), kCanary);
  }
}

}  // namespace
