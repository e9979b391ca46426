// The vertical and countdown launch entry handlers on the canary-WRAM
// fixture: the launch row's clamp (or none), the words each handler takes
// from its tables, the level of $12DC, the countdown's 16-bit sum, the
// order of the callees and what the handlers leave in $1B90, Y and $18,
// and the return to the entry dispatcher's caller. The other packages'
// routines act through stand-in effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recomp/ball_states/ball_states.h"
#include "tests/recomp_ball_launch_rows/launch_rows_cart.h"
#include "tests/support/game_fixture.h"

namespace {

// What the launch follow-up $83:9EC4 writes when no direction button is
// held: the toucher's copy $1A, the steering delay $0080, the countdown and
// sense +$60/+$62 and the contact count +$66.
constexpr WramRange kSteerScratch{0x001A, 0x001B};
constexpr WramRange kSteerDelay{0x0080, 0x0081};
constexpr WramRange kSteerWords{0x0460, 0x0463};
constexpr WramRange kSteerContact{0x0466, 0x0467};

using launch_rows_cart::word_at;

constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kOldProbe = 0x7777;

class LaunchRowsEdgesTest : public GameFixture {
 protected:
  std::string calls;  // the callees in order: f follow-up, m movement, p probe set-up, t pitch test
  uint16_t seen_probe = 0;
  uint32_t last_site = 0;

  void SetUp() override {
    GameFixture::SetUp();
    calls.clear();
    last_site = 0;
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = kBall;
    cpu->y = 0x5678;
    // The movement helpers and the pitch test run natively: the site hook
    // sees their entries (a stop that never comes arms it) and does what
    // their stand-ins did; with the cartridge's publication table empty the
    // helpers leave $1B90 as set here, and the probe skip bit set in $19D0
    // lets the pitch test only recompute the probe's pitch coordinates. The
    // launch follow-up $83:9EC4 runs natively too: noted at its entry; no
    // direction button on the steering pad, so its steering step only arms
    // the steering words.
    set16(0x19BA, 0);
    set16(0x0012, 0);
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site == 0x039EC4) calls += 'f';
      if (site == 0x039B83 && last_site != 0x039B3F) {
        calls += 'm';
        set16(0x1B90, 0x4444);
      }
      if (site == 0x039B3F) {
        calls += 'p';
        set16(0x1B90, 0x3B3F);
      }
      if (site == 0x039A8C) {
        calls += 't';
        seen_probe = w16(0x1B90);
      }
      last_site = site;
    };
    set16(0x19D0, 0x0040);
    rom_put(0x819E77, launch_rows_cart::block());
    for (int s = 0; s < 31; s++) rom_word(0x83957D + 2 * s, launch_rows_cart::handler_of(s));
    set16(0x0422, 0x8000);
    set16(0x0424, 0xFFFF);
    set16(0x0426, 0x4000);
    set16(0x0428, 0x0002);
    set16(0x1B90, kOldProbe);
    set16(0x0018, 0x2468);
    snapshot();
  }
  void ball(uint16_t row, uint16_t level = 0) {
    set16(0x0456, row);
    set16(0x12DC, level);
  }
};

TEST_F(LaunchRowsEdgesTest, TheBlockFillsItsPlaceExactly) {
  uint32_t at = launch_rows_cart::kBlockStart;
  for (const auto &t : launch_rows_cart::kTables) {
    EXPECT_EQ(t.base, at);
    at += 2 * t.words;
  }
  EXPECT_EQ(at, launch_rows_cart::kBlockEnd);
}

// The vertical handlers: the row's three words (row 11 for any row from
// 12), the countdown of $83:964E, the callees in order.
TEST_F(LaunchRowsEdgesTest, VerticalHandlersTakeTheirRowsWords) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t lift_table;  // +$36; +$34 and +$58 24 and 48 bytes on
    uint16_t row, read_row;
    const char *calls;
    uint16_t probe;  // $1B90 after
  };
  const Row rows[] = {
      {"95D0 row 0", bank_03_95D0_M0X0, 0x9EBF, 0, 0, "p", 0x3B3F},
      {"95D0 row 1: lift -1 and one fraction unit", bank_03_95D0_M0X0, 0x9EBF, 1, 1, "p", 0x3B3F},
      {"95D0 row 12", bank_03_95D0_M0X0, 0x9EBF, 12, 11, "p", 0x3B3F},
      {"95D0 row $8000", bank_03_95D0_M0X0, 0x9EBF, 0x8000, 11, "p", 0x3B3F},
      {"95E7 row 2", bank_03_95E7_M0X0, 0x9E77, 2, 2, "fpt", 0x3B3F},
      {"95E7 row 15", bank_03_95E7_M0X0, 0x9E77, 15, 11, "fpt", 0x3B3F},
      {"964E row 11", bank_03_964E_M0X0, 0x9F07, 11, 11, "", kOldProbe},
      {"964E row 12", bank_03_964E_M0X0, 0x9F07, 12, 11, "", kOldProbe},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    ball(r.row);
    set16(0x0454, 0x5555);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    const uint16_t y = (uint16_t)(2 * r.read_row);
    EXPECT_EQ(w16(0x0436), word_at((uint16_t)(r.lift_table + y)));
    EXPECT_EQ(w16(0x0434), word_at((uint16_t)(r.lift_table + 24 + y)));
    EXPECT_EQ(w16(0x0458), word_at((uint16_t)(r.lift_table + 48 + y)));
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(w16(0x1B90), r.probe);
    const bool hang = r.fn == bank_03_964E_M0X0;
    EXPECT_EQ(w16(0x0454), hang ? 0x0010 : 0x5555);
    if (hang) {
      expect_changes_within({{0x0434, 0x0437}, {0x0454, 0x0455}, {0x0458, 0x0459}});
    } else {
      // The launch set-up's slow-down amounts of -0.5 and +2.25, its scratch.
      EXPECT_EQ(w16(0x0478), 0x0040);
      EXPECT_EQ(w16(0x047A), 0x0120);
      // (The movement helpers' scratch and landing point, the pitch test's
      // skip bit and the probe's pitch coordinates too; the follow-up's
      // steering words where it ran.)
      if (std::string(r.calls).find('f') == std::string::npos)
        expect_changes_within({{0x0000, 0x000B},
                               {0x0434, 0x0437},
                               {0x0458, 0x0459},
                               {0x0478, 0x047B},
                               {0x1B90, 0x1B91},
                               {0x1B98, 0x1B99},
                               {0x1B9C, 0x1B9D},
                               {0x1BBA, 0x1BBD},
                               {0x19D0, 0x19D1}});
      else
        expect_changes_within({{0x0000, 0x000B},
                               {0x0434, 0x0437},
                               {0x0458, 0x0459},
                               {0x0478, 0x047B},
                               {0x1B90, 0x1B91},
                               {0x1B98, 0x1B99},
                               {0x1B9C, 0x1B9D},
                               {0x1BBA, 0x1BBD},
                               {0x19D0, 0x19D1},
                               kSteerScratch,
                               kSteerDelay,
                               kSteerWords,
                               kSteerContact});
    }
    EXPECT_EQ(cpu->x, kBall);
  }
}

TEST_F(LaunchRowsEdgesTest, ThePitchTestSeesTheProbeSetUpsPosition) {
  ball(4);
  ASSERT_EQ(call_long(bank_03_95E7_M0X0), 0u);
  EXPECT_EQ(calls, "fpt");
  EXPECT_EQ(seen_probe, 0x3B3F);  // not the follow-up's $5151
}

TEST_F(LaunchRowsEdgesTest, TheFixedDropIgnoresTheRow) {
  for (uint16_t r : {0, 5, 11, 12, 0xFFFF}) {
    SetUp();
    ball(r);
    snapshot();
    ASSERT_EQ(call_long(bank_03_9666_M0X0), 0u);
    EXPECT_EQ(w16(0x0436), 0x0001);
    EXPECT_EQ(w16(0x0434), 0x0000);
    EXPECT_EQ(w16(0x0458), 0x1800);
    EXPECT_EQ(calls, "");
    expect_changes_within({{0x0434, 0x0437}, {0x0458, 0x0459}});
  }
}

TEST_F(LaunchRowsEdgesTest, LevelIsTheLowFourBitsAtMostNine) {
  struct Row {
    uint16_t word, level;
  };
  const Row rows[] = {{0x0000, 0}, {0x0023, 3}, {0x0008, 8}, {0x0009, 9}, {0x000C, 9}, {0x000F, 9}, {0xFFF0, 0},
                      {0xFFF5, 5}};
  for (const Row &r : rows) {
    SetUp();
    ball(0, r.word);
    ASSERT_EQ(call_near(bank_03_96D8_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.level) << std::hex << r.word;
  }
}

// The countdown handlers: velocity, gravity and countdown by the unlimited
// row (Y = 2 x $0456) and the level addend.
TEST_F(LaunchRowsEdgesTest, CountdownHandlersSumTheLevelAddendAndTheRowsWord) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t row, level_word;
    uint16_t lift, frac, gravity, count_table, level_table;  // level_table 0: the row's word alone
    int want_count;                                           // -1: from the tables alone
    const char *calls;
  };
  const Row rows[] = {
      {"9676 level 7 + row 2 wraps to 1", bank_03_9676_M0X0, 2, 0x0007, 0xA2A7, 0xA2BF, 0xA27B, 0xA233, 0xA293, 0x0001,
       ""},
      {"9676 level 8 + $7FFF: the sign", bank_03_9676_M0X0, 3, 0x0008, 0xA2A7, 0xA2BF, 0xA27B, 0xA233, 0xA293, 0x8000,
       ""},
      {"96E7 level 7 + 0", bank_03_96E7_M0X0, 4, 0x0017, 0xA24B, 0xA263, 0xA27B, 0xA233, 0xA293, 0xFFFF, "fm"},
      {"96E7 level 9 of $000C, row 11", bank_03_96E7_M0X0, 11, 0x000C, 0xA24B, 0xA263, 0xA27B, 0xA233, 0xA293, -1,
       "fm"},
      {"96AF level 0 + row 4: zero", bank_03_96AF_M0X0, 4, 0x0030, 0xA203, 0xA21B, 0xA1EB, 0xA1D3, 0xA1BF, 0x0000,
       "fm"},
      {"96AF level 7 + row 2", bank_03_96AF_M0X0, 2, 0x0007, 0xA203, 0xA21B, 0xA1EB, 0xA1D3, 0xA1BF, 0x0001, "fm"},
      {"96AF level 3, row 12 past the table", bank_03_96AF_M0X0, 12, 0x0023, 0xA203, 0xA21B, 0xA1EB, 0xA1D3, 0xA1BF, -1,
       "fm"},
      {"9694 row 1", bank_03_9694_M0X0, 1, 0x0009, 0xA2EF, 0xA307, 0xA31F, 0xA2D7, 0, -1, "fm"},
      {"9694 row 12 past the table", bank_03_9694_M0X0, 12, 0x0009, 0xA2EF, 0xA307, 0xA31F, 0xA2D7, 0, -1, "fm"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    ball(r.row, r.level_word);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    const uint16_t y = (uint16_t)(2 * r.row);
    uint16_t level = r.level_word & 0x000F;
    if (level > 9) level = 9;
    const uint16_t addend = r.level_table ? word_at((uint16_t)(r.level_table + 2 * level)) : 0;
    uint16_t count = (uint16_t)(addend + word_at((uint16_t)(r.count_table + y)));
    if (r.want_count >= 0) {
      EXPECT_EQ(count, r.want_count);  // the table data hold the case
    }
    EXPECT_EQ(w16(0x0436), word_at((uint16_t)(r.lift + y)));
    EXPECT_EQ(w16(0x0434), word_at((uint16_t)(r.frac + y)));
    EXPECT_EQ(w16(0x0458), word_at((uint16_t)(r.gravity + y)));
    EXPECT_EQ(w16(0x0454), count);
    EXPECT_EQ(w16(0x1B90), 0);  // whatever the movement step wrote
    EXPECT_EQ(calls, r.calls);
    const bool follow = std::string(r.calls).find('f') != std::string::npos;
    if (r.level_table) {
      EXPECT_EQ(w16(0x0018), addend);
      if (follow)  // with the follow-up's steering words
        expect_changes_within({{0x0000, 0x000B}, {0x0018, 0x0019}, {0x0434, 0x0437}, {0x0454, 0x0455},
                               {0x0458, 0x0459}, {0x1B90, 0x1B91}, {0x1B98, 0x1B99}, {0x1B9C, 0x1B9D},
                               kSteerScratch, kSteerDelay, kSteerWords, kSteerContact});
      else
        expect_changes_within({{0x0000, 0x000B}, {0x0018, 0x0019}, {0x0434, 0x0437}, {0x0454, 0x0455},
                               {0x0458, 0x0459}, {0x1B90, 0x1B91}, {0x1B98, 0x1B99}, {0x1B9C, 0x1B9D}});
    } else {
      EXPECT_EQ(w16(0x0018), 0x2468);  // $83:9694 leaves the scratch word alone
      expect_changes_within({{0x0000, 0x000B}, {0x0434, 0x0437}, {0x0454, 0x0455}, {0x0458, 0x0459},
                             {0x1B90, 0x1B91}, {0x1B98, 0x1B99}, {0x1B9C, 0x1B9D}, kSteerScratch, kSteerDelay,
                             kSteerWords, kSteerContact});
    }
    // $83:9676 returns with Y = 2 x row; the others as the movement step
    // leaves it: 2 x the ball state, from its publication.
    EXPECT_EQ(cpu->y, r.fn == bank_03_9676_M0X0 ? y : (uint16_t)(2 * w16(0x0430)));
    EXPECT_EQ(cpu->x, kBall);
  }
}

TEST_F(LaunchRowsEdgesTest, TheQuietCountdownClearsTheProbeBeforeItsOtherWork) {
  // $1B90 as the blocks after the level step and after the row copy see it.
  std::vector<uint16_t> seen;
  on_block = [&](uint32_t site) {
    if (site == 0x03967C || site == 0x039686) seen.push_back(w16(0x1B90));
  };
  stop_at_block(0x03FFFF);  // never reached: only the block watch
  ball(3, 0x0002);
  ASSERT_EQ(call_long(bank_03_9676_M0X0), 0u);
  EXPECT_EQ(seen, (std::vector<uint16_t>{0, 0}));
  EXPECT_EQ(w16(0x1B90), 0);
  EXPECT_EQ(calls, "");
}

// The handlers through the dispatcher come back to its caller at the
// caller's stack level.
TEST_F(LaunchRowsEdgesTest, HandlersReturnToTheDispatchersCaller) {
  for (int s = 0; s < launch_rows_cart::kHandlerCount; s++) {
    SCOPED_TRACE(s);
    SetUp();
    ball(5, 0x0003);
    set16(0x0430, (uint16_t)s);
    set16(0x0000, 0xBEEF);
    ASSERT_EQ(call_long(CODE_83956E_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    // The handler's address in $0000, unless the launch set-up's magnitude
    // scratch or a movement helper's took the word after it.
    if (calls.find_first_of("mp") == std::string::npos) {
      EXPECT_EQ(w16(0x0000), launch_rows_cart::handler_of(s));
    }
    EXPECT_TRUE(bridges.empty() || bridges[0].kind == 'c');  // only callees of other packages bridged
  }
}

}  // namespace
