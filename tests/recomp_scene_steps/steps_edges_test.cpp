// The scene's later steps and the stage placement on the canary-WRAM
// fixture: the slideshow's run and its equality end, the band scroll's
// negative lower columns, last frame and HDMA halves, the colour cycle's
// first change and counts, the finale's frame set-up and pan, the closing
// steps and the wait, and the stage lists. The VRAM queue and the screen-off
// call run natively; the sibling package's page, column and colour routines
// are interpreted callees here, recorded as bridge calls.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_scene_steps/steps_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_E80E_M0X0(CpuState *cpu);
uint32_t bank_03_E882_M0X0(CpuState *cpu);
uint32_t bank_03_E8C1_M0X0(CpuState *cpu);
uint32_t bank_03_E96C_M0X0(CpuState *cpu);
uint32_t bank_03_EA1A_M0X0(CpuState *cpu);
uint32_t bank_03_EA23_M0X0(CpuState *cpu);
uint32_t bank_03_EA70_M0X0(CpuState *cpu);
uint32_t bank_03_EA83_M0X0(CpuState *cpu);
uint32_t bank_03_EAC1_M0X0(CpuState *cpu);
uint32_t bank_03_EACC_M0X0(CpuState *cpu);
uint32_t CODE_83FD6B_M0X0(CpuState *cpu);
uint32_t bank_03_FD6E_M0X0(CpuState *cpu);

namespace {

constexpr uint16_t kQueue = 0x3200;

class SceneStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    steps_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0048, kQueue);
    set16(0x1EA2, 0);
    set16(0x003C, 0);
    // The scene's first-half helpers are native: their entries are counted
    // at their entry blocks (the site hook armed by a stop that never comes).
    entered.clear();
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      entered[site]++;
      entered_x[site] = cpu->x;
    };
    snapshot();
  }
  std::map<uint32_t, int> entered;
  std::map<uint32_t, uint16_t> entered_x;  // X at the last entry
  // A step of the scene, entered with 16-bit registers.
  uint32_t step(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  // A near-called helper of bank $83.
  uint32_t helper(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x83;
    return call_near(fn);
  }
  int calls_to(uint32_t target) const {
    auto it = entered.find(target & 0x7FFFFF);
    int n = it == entered.end() ? 0 : it->second;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'c' && (e.target & 0x7FFFFF) == (target & 0x7FFFFF)) n++;
    return n;
  }
  void slides(uint16_t page, uint16_t count, uint16_t phase) {
    set16(0x19A0, 14);
    set16(0x19A2, page);
    set16(0x19A4, count);
    set16(0x19A6, phase);
  }
};

// ---- The slideshow ----

TEST_F(SceneStepsTest, SlideshowFromPageSixRuns178FramesAndEndsInAGap) {
  slides(6, 10, 0);
  int frames = 0;
  while (w16(0x19A0) == 14 && frames < 400) {
    ASSERT_EQ(step(bank_03_E80E_M0X0), 0u);
    frames++;
  }
  EXPECT_EQ(frames, 178);
  EXPECT_EQ(calls_to(0x83E4EA), 14);  // pages 7 to 20
  EXPECT_EQ(w16(0x19A0), 15);
  EXPECT_EQ(w16(0x1EBE), 0);
  EXPECT_EQ(w16(0x19A2), 20);
  EXPECT_EQ(w16(0x19A4), 2);
  EXPECT_EQ(w16(0x19A6), 1);
}

TEST_F(SceneStepsTest, SlideshowFrameCases) {
  struct Row {
    const char *name;
    uint16_t page, count, phase;
    uint16_t step, page_after, count_after, phase_after, tm;
    int drawn;
  };
  const Row rows[] = {
      // A count of 0 runs through $FFFF: the phase lasts 65,536 frames.
      {"count 0", 7, 0, 0, 14, 7, 0xFFFF, 0, 0xA5A5, 0},
      // Past the last page the equality never holds: the gap does not end the step.
      {"page above 20", 21, 1, 0, 14, 21, 2, 1, 0, 0},
      // The last page's gap ends the step in the frame that empties the screen.
      {"last page", 20, 1, 0, 15, 20, 2, 1, 0, 0},
      // The gap's end draws the next page and restores the main screen.
      {"next page", 7, 1, 1, 14, 8, 10, 0, 0x0017, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    bridges.clear();
    entered.clear();
    fill(0, 0x1FFF, kCanary);
    set16(0x1EA2, 0);
    set16(0x0048, kQueue);
    slides(r.page, r.count, r.phase);
    set16(0x0018, 0x1234);  // another routine's use of the words
    set16(0x001A, 0x5678);
    ASSERT_EQ(step(bank_03_E80E_M0X0), 0u);
    EXPECT_EQ(w16(0x19A0), r.step);
    EXPECT_EQ(w16(0x19A2), r.page_after);
    EXPECT_EQ(w16(0x19A4), r.count_after);
    EXPECT_EQ(w16(0x19A6), r.phase_after);
    EXPECT_EQ(w16(0x1EBE), r.tm);
    EXPECT_EQ(calls_to(0x83E4EA), r.drawn);
    EXPECT_EQ(w16(0x0018), 20);  // reloaded every frame
    EXPECT_EQ(w16(0x001A), 10);
  }
}

// ---- The banners ----

// The queue entries the scroll frame left: VRAM word addresses and sources.
struct Entry {
  uint16_t vram, source, bytes;
};

TEST_F(SceneStepsTest, ScrollColumnsAtTheLowerBandsLastRefreshesAreNegative) {
  struct Row {
    uint16_t upper, lower;  // before the frame
    uint16_t lower_column;  // dp $10 that the lower builder receives
    uint16_t lower_vram, upper_vram;
  };
  const Row rows[] = {
      {0x03DE, 0x0022, 0xFFFF, 0x561F, 0x501F},  // $19AA = 32: column -1, map $5400's column 31
      {0x03E6, 0x001A, 0xFFFE, 0x561E, 0x5400},
      {0x03EE, 0x0012, 0xFFFD, 0x561D, 0x5401},
      {0x03F6, 0x000A, 0xFFFC, 0x561C, 0x5402},
      {0x0006, 0x03FA, 0x007A, 0x561A, 0x5404},  // the first refresh: columns 36 and 122 (58)
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.lower);
    bridges.clear();
    entered.clear();
    set16(0x0048, kQueue);
    set16(0x19A8, r.upper);
    set16(0x19AA, r.lower);
    set16(0xEF00, 0);
    ASSERT_EQ(step(bank_03_E882_M0X0), 0u);
    EXPECT_EQ(w16(0x0048), kQueue + 20);
    EXPECT_EQ(w16(0x0010), r.lower_column);
    EXPECT_EQ(w16(kQueue + 10 + 4), r.lower_vram);
    EXPECT_EQ(w16(kQueue + 10 + 6), 0x30C0);
    EXPECT_EQ(w16(kQueue + 10 + 8), 0x0018);
    EXPECT_EQ(w16(kQueue + 4), r.upper_vram);
    EXPECT_EQ(calls_to(0x83E617), 2);
  }
}

TEST_F(SceneStepsTest, ScrollsLastFrameOnlyAdvances) {
  set16(0x19A0, 16);
  set16(0x19A8, 0x03FE);
  set16(0x19AA, 0x0002);
  set16(0xEF00, 1);
  snapshot();
  ASSERT_EQ(step(bank_03_E882_M0X0), 0u);
  EXPECT_EQ(w16(0x19A8), 0x0400);
  EXPECT_EQ(w16(0x19AA), 0);
  EXPECT_EQ(w16(0x19A0), 17);
  EXPECT_TRUE(unchanged(0xEF00, 0xEF4F));
  EXPECT_EQ(w16(0x0048), kQueue);
  EXPECT_TRUE(bridges.empty());
}

TEST_F(SceneStepsTest, HdmaSelectorFlipsAsAWordAndPositionsAreMaskedOnlyInTheTable) {
  struct Row {
    uint16_t selector, after, half;
  };
  const Row rows[] = {{0x0000, 0x0001, 0xEF30}, {0x0001, 0x0000, 0xEF10}, {0x0100, 0x0101, 0xEF30}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.selector);
    set16(0xEF00, r.selector);
    set16(0x19A8, 0x0302);
    set16(0x19AA, 0x0603);
    set16(0xEF11, 0xAAAA);
    set16(0xEF31, 0xAAAA);
    ASSERT_EQ(helper(bank_03_E8C1_M0X0), 0u);
    EXPECT_EQ(w16(0xEF00), r.after);
    EXPECT_EQ(w16(r.half + 1), 0x0102);
    EXPECT_EQ(w16(r.half + 4), 0x0003);
    EXPECT_EQ(w16((r.half == 0xEF10 ? 0xEF30 : 0xEF10) + 1), 0xAAAA);
    EXPECT_EQ(w16(0x19A8), 0x0302);
    EXPECT_EQ(w16(0x19AA), 0x0603);
  }
}

// ---- The colour cycle ----

TEST_F(SceneStepsTest, ColourCycleFirstFrames) {
  struct Row {
    const char *name;
    uint16_t count, offset;
    int changes;
    uint16_t record, offset_after, count_after, step;
  };
  const Row rows[] = {
      // The slideshow leaves 20: the word past the three records, then 0.
      {"offset 20", 72, 20, 1, steps_cart::kCycleRecord[3], 0, 71, 18},
      {"offset 4 wraps", 8, 4, 1, steps_cart::kCycleRecord[2], 0, 7, 18},
      {"a count of 76 changes at once", 76, 0, 1, steps_cart::kCycleRecord[0], 2, 75, 18},
      {"count 0 changes and runs through $FFFF", 0, 2, 1, steps_cart::kCycleRecord[1], 4, 0xFFFF, 18},
      {"the last frame", 1, 2, 0, 0, 2, 0, 19},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    bridges.clear();
    entered.clear();
    set16(0x19A0, 18);
    set16(0x19A4, r.count);
    set16(0x19A2, r.offset);
    ASSERT_EQ(step(bank_03_E96C_M0X0), 0u);
    EXPECT_EQ(calls_to(0x83E694), r.changes);
    if (r.changes) {
      EXPECT_EQ(entered_x[0x03E694], r.record);
    }
    EXPECT_EQ(w16(0x19A2), r.offset_after);
    EXPECT_EQ(w16(0x19A4), r.count_after);
    EXPECT_EQ(w16(0x19A0), r.step);
  }
}

TEST_F(SceneStepsTest, ColourCycleOf75FramesChanges18Times) {
  set16(0x19A0, 18);
  set16(0x19A4, 75);
  set16(0x19A2, 20);
  int frames = 0;
  while (w16(0x19A0) == 18 && frames < 200) {
    ASSERT_EQ(step(bank_03_E96C_M0X0), 0u);
    frames++;
  }
  EXPECT_EQ(frames, 75);
  EXPECT_EQ(calls_to(0x83E694), 18);
}

// ---- The finale ----

TEST_F(SceneStepsTest, FrameSetUp) {
  // Record 5: frame word, duration, 64 bytes queued for VRAM $7000.
  set16(0x19A2, 5);
  ASSERT_EQ(helper(bank_03_EA83_M0X0), 0u);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(w16(0x0400), steps_cart::frame_word(5));
  EXPECT_EQ(w16(0x19A4), steps_cart::duration(5));
  EXPECT_EQ(w16(0x19A2), 6);
  EXPECT_EQ(w16(0x0000), 0x007F);
  EXPECT_EQ(w16(kQueue + 4), 0x7000);
  EXPECT_EQ(w16(kQueue + 6), 0x8000 + 0x40 * 5);
  EXPECT_EQ(w16(kQueue + 8), 64);
}

TEST_F(SceneStepsTest, FrameSetUpAtTheEndMarkerChangesOnlyItsScratch) {
  set16(0x19A2, steps_cart::kFrames);
  snapshot();
  ASSERT_EQ(helper(bank_03_EA83_M0X0), 0u);
  EXPECT_TRUE(cpu->flag_c);
  expect_changes_within({{0x0000, 0x0001}});
  EXPECT_EQ(w16(0x0000), 0x007F);
}

TEST_F(SceneStepsTest, FrameOfDurationZeroLasts65536Frames) {
  rom_put(steps_cart::kFrameList + 5, {0});  // record 0's duration
  set16(0x19A2, 0);
  ASSERT_EQ(helper(bank_03_EA83_M0X0), 0u);
  EXPECT_EQ(w16(0x19A4), 0);
  set16(0x19A0, 22);
  ASSERT_EQ(step(bank_03_EA23_M0X0), 0u);
  EXPECT_EQ(w16(0x19A4), 0xFFFF);
  EXPECT_EQ(w16(0x19A2), 1);
  EXPECT_EQ(w16(0x19A0), 22);
}

TEST_F(SceneStepsTest, PanCarriesAndWraps) {
  struct Row {
    const char *name;
    uint16_t frac, whole, speed_frac, speed_whole;
    int frames;
    uint16_t frac_after, whole_after;
  };
  const Row rows[] = {
      {"speed 2.0 for 5 frames", 0, 0, 0, 2, 5, 0, 10},
      {"the fraction carries", 0xC000, 7, 0x8000, 0, 1, 0x4000, 8},
      {"speed 3 + 3/65536 adds a pixel after 21846 frames", 0, 0, 3, 3, 21846, 2, (uint16_t)(3 * 21846 + 1)},
      {"the integer part wraps", 0, 0xFFFF, 0, 2, 1, 0, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set16(0x13C2, r.frac);
    set16(0x13C4, r.whole);
    set16(0x13C6, r.speed_frac);
    set16(0x13C8, r.speed_whole);
    for (int f = 0; f < r.frames; f++) ASSERT_EQ(helper(bank_03_EA70_M0X0), 0u);
    EXPECT_EQ(w16(0x13C2), r.frac_after);
    EXPECT_EQ(w16(0x13C4), r.whole_after);
    EXPECT_EQ(w16(0x13C0), r.whole_after);
  }
}

TEST_F(SceneStepsTest, AnimationTakesTheSpeedFromFrame13On) {
  struct Row {
    uint16_t index;
    uint16_t speed;  // both words after the frame
  };
  const Row rows[] = {{12, 0x5555}, {13, 0x0003}, {14, 0x0004}, {15, 0x0005}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.index);
    set16(0x19A0, 22);
    set16(0x19A2, r.index);
    set16(0x19A4, 1);
    set16(0x13C6, 0x5555);
    set16(0x13C8, 0x5555);
    ASSERT_EQ(step(bank_03_EA23_M0X0), 0u);
    EXPECT_EQ(w16(0x13C6), r.speed);
    EXPECT_EQ(w16(0x13C8), r.speed);
  }
}

// ---- The closing steps and the wait ----

TEST_F(SceneStepsTest, ClosingStepsWaitForSlot0AndWriteTheResultAsAWord) {
  struct Row {
    RecompFn fn;
    uint16_t slot;
    uint16_t result;
  };
  const Row rows[] = {{bank_03_EAC1_M0X0, 0x8011, 0xA5A5},
                      {bank_03_EAC1_M0X0, 0, 1},
                      {bank_03_EACC_M0X0, 0x0001, 0xA5A5},
                      {bank_03_EACC_M0X0, 0, 2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.result);
    set16(0x0036, 0xA5A5);
    set16(0x11A0, r.slot);
    set16(0x19A0, 24);
    for (int f = 0; f < 3; f++) ASSERT_EQ(step(r.fn), 0u);
    EXPECT_EQ(w16(0x0036), r.result);  // $0037 becomes 0 with it
    EXPECT_EQ(w16(0x19A0), 24);
  }
}

TEST_F(SceneStepsTest, WaitOfZeroRunsThroughFFFF) {
  set16(0x19A0, 21);
  set16(0x19B2, 0);
  ASSERT_EQ(step(bank_03_EA1A_M0X0), 0u);
  EXPECT_EQ(w16(0x19B2), 0xFFFF);
  EXPECT_EQ(w16(0x19A0), 21);
  set16(0x19B2, 1);
  ASSERT_EQ(step(bank_03_EA1A_M0X0), 0u);
  EXPECT_EQ(w16(0x19A0), 22);
}

// ---- The stage placement ----

class StagePlacementTest : public SceneStepsTest {
 protected:
  void place_next(uint16_t stage_before) {
    set16(0x1A38, stage_before);
    native(0, 0);
    cpu->d = 0x0000;
    ASSERT_EQ(call_long(CODE_83FD6B_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(StagePlacementTest, StageOnePlacesItsPagesAndClearsTheOthers) {
  for (uint16_t p = 0x0500; p < 0x1B00; p += 0x100) set16(p + 0x50, 0x0707);
  place_next(0);
  EXPECT_EQ(w16(0x1A38), 1);
  EXPECT_EQ(w16(0x1A3A), steps_cart::stage_word(1));
  EXPECT_EQ(w16(0x0408), 0x0110);
  EXPECT_EQ(w16(0x1BC8), 0x0110);
  for (uint16_t a : {0x00C0, 0x00C8, 0x0AA0, 0x0AD0, 0x0BA0}) EXPECT_EQ(w16(a), 0) << std::hex << a;
  // Page $0500 and the page $0820 off the page grid (byte 1 = $20).
  EXPECT_EQ(w16(0x0508), 0x0040);
  EXPECT_EQ(w16(0x050C), 0x0060);
  EXPECT_EQ(w16(0x0598), 0x0000);
  EXPECT_EQ(w16(0x0596), 1);
  EXPECT_EQ(w16(0x0550), 1);
  EXPECT_EQ(w16(0x0828), 0x0080);
  EXPECT_EQ(w16(0x082C), 0x0070);
  EXPECT_EQ(w16(0x08B8), 0x0020);
  EXPECT_EQ(w16(0x0870), 0xA5A6);  // no clearing reaches +$50 of a page off the grid
  EXPECT_EQ(w16(0x08B6), 1);
  EXPECT_EQ(w16(0x0850), 0);  // the page $0800 itself only cleared
  EXPECT_EQ(w16(0x0F08), 0x00C0);
  EXPECT_EQ(w16(0x0F98), 0x0100);
  // The eleven pages cleared, the second team's untouched.
  for (uint16_t p = 0x0600; p <= 0x0E00; p += 0x100) {
    if (p == 0x0800) continue;
    EXPECT_EQ(w16(p + 0x50), 0) << std::hex << p;
  }
  for (uint16_t p = 0x1000; p < 0x1B00; p += 0x100) EXPECT_EQ(w16(p + 0x50), 0x0707) << std::hex << p;
  EXPECT_EQ(w16(0x1000), 0xA5A5);
}

TEST_F(StagePlacementTest, AnEmptyStageOnlyClears) {
  set16(0x0950, 0x0707);
  place_next(1);
  EXPECT_EQ(w16(0x1A38), 2);
  EXPECT_EQ(w16(0x1A3A), steps_cart::stage_word(2));
  EXPECT_EQ(w16(0x0950), 0);
  EXPECT_EQ(w16(0x0408), 0x0110);
  EXPECT_EQ(w16(0x0996), 0xA5A5);
}

TEST_F(StagePlacementTest, PlacingTheSameStageTwiceCountsOnce) {
  set16(0x1A38, 3);
  for (int k = 0; k < 2; k++) {
    native(0, 0);
    ASSERT_EQ(call_long(bank_03_FD6E_M0X0), 0u);
  }
  EXPECT_EQ(w16(0x1A38), 3);
  EXPECT_EQ(w16(0x0A50), 1);
  EXPECT_EQ(w16(0x0A08), 0x0110);
  EXPECT_EQ(w16(0x0A0C), 0x0120);
  EXPECT_EQ(w16(0x0A98), 0x0200);
}

}  // namespace
