// The scene objects, the scroll steps and the walker on the canary-WRAM
// fixture: the walk's record states over many frames (first walk, the
// fixed and timed frame rates, the lists' wrap, the end above the top of
// the screen), the thresholds of the moves and of the removal of $08D0,
// the choosing side, the row request's positions and the one-shot steps'
// guards. Routines of other packages are interpreted callees here (their
// effects supplied where a step relies on them).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_scene_objects/scene_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_BD37_M0X0(CpuState *cpu);
uint32_t bank_03_BD6A_M0X0(CpuState *cpu);
uint32_t bank_03_BD82_M0X0(CpuState *cpu);
uint32_t bank_03_BCD1_M0X0(CpuState *cpu);
uint32_t bank_03_BCBE_M0X0(CpuState *cpu);
uint32_t bank_03_BC0D_M0X0(CpuState *cpu);
uint32_t bank_03_BF1D_M0X0(CpuState *cpu);
uint32_t bank_03_B8B6_M0X0(CpuState *cpu);
uint32_t bank_03_B996_M0X0(CpuState *cpu);
uint32_t bank_03_B9CD_M0X0(CpuState *cpu);
uint32_t CODE_83B84D_M0X0(CpuState *cpu);

namespace {

constexpr uint16_t kRate = 0x04A0;   // kind 1 record
constexpr uint16_t kTimed = 0x05A0;  // kind 2 record
constexpr uint16_t kIdle = 0x06A0;   // kind 0 record

class SceneTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                    [](uint32_t) { return true; });
  }
  uint32_t near(RecompFn fn, uint16_t a = 0) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->a = a;
    return call_near(fn);
  }
  void setup_records() { ASSERT_EQ(near(bank_03_BD37_M0X0), 0u); }
  void walk() { ASSERT_EQ(near(bank_03_BD6A_M0X0), 0u); }
  int calls_of(uint32_t target) const {
    return (int)std::count_if(bridges.begin(), bridges.end(),
                              [&](const BridgeEvent &b) { return b.kind == 'c' && b.target == target; });
  }
};

TEST_F(SceneTest, SetUpFillsTheListedRecordsAndCountsThem) {
  snapshot();
  setup_records();
  for (int i = 0; i < 3; i++) {
    const uint16_t r = scene_cart::kRecords[i];
    EXPECT_EQ(w16(r + 0x00), 0);
    EXPECT_EQ(w16(r + 0x02), scene_cart::kInitWord02[i]);
    EXPECT_EQ(w16(r + 0x04), scene_cart::kInitWord04[i]);
    EXPECT_EQ(w16(r + 0x08), scene_cart::kInitX[i]);
    EXPECT_EQ(w16(r + 0x0C), scene_cart::kInitY[i]);
    EXPECT_EQ(w16(r + 0x16), scene_cart::kInitTimer[i]);
    EXPECT_EQ(w16(r + 0x1A), scene_cart::kKinds[i]);
    EXPECT_EQ(w16(r + 0x1C), 0);
    EXPECT_EQ(w16(r + 0x2E), 0);
  }
  EXPECT_EQ(w16(0x0000), 3);
  EXPECT_EQ(cpu->x, 0);
  EXPECT_EQ(cpu->a, 6);
  EXPECT_EQ(cpu->y, 6);
}

TEST_F(SceneTest, EmptyListLeavesTheCountersAtZero) {
  scene_cart::put_list([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); }, 0);
  snapshot();
  setup_records();
  walk();
  EXPECT_EQ(w16(0x0000), 0);
  EXPECT_EQ(w16(0x0018), 0);
  EXPECT_EQ(cpu->x, 0);
  expect_changes_within({{0x0000, 0x0001}, {0x0018, 0x0019}, stack_zone});
}

// The first walk after the set-up changes only the sub-state, also with a
// negative first timer; the kind-0 record is never touched.
TEST_F(SceneTest, FirstWalkOnlyStartsTheAnimation) {
  setup_records();
  set16(kTimed + 0x16, 0x8000);
  snapshot();
  walk();
  EXPECT_EQ(w16(kRate + 0x2E), 1);
  EXPECT_EQ(w16(kTimed + 0x2E), 1);
  expect_changes_within({{0x0000, 0x0001}, {0x0018, 0x0019}, {kRate + 0x2E, kRate + 0x2F},
                         {kTimed + 0x2E, kTimed + 0x2F}, stack_zone});
  EXPECT_EQ(w16(0x0018), 3);
  EXPECT_EQ(cpu->x, 0);
  EXPECT_EQ(cpu->a, 6);
}

// Fixed rate with first timer 0: walk 2 shows the first frame word with
// timer 16, the second follows 17 walks later; the list wraps to its first
// word on the walk that meets the zero word, with the index at 1.
TEST_F(SceneTest, FixedRateShowsEachFrameFor17Walks) {
  setup_records();
  walk();
  walk();
  EXPECT_EQ(w16(kRate + 0x00), scene_cart::kRateFrames[0]);
  EXPECT_EQ(w16(kRate + 0x16), 0x0010);
  EXPECT_EQ(w16(kRate + 0x1C), 1);
  std::vector<int> changes;
  uint16_t shown = w16(kRate);
  for (int walk_no = 3; walk_no <= 2 + 17 * 3; walk_no++) {
    walk();
    if (w16(kRate) != shown) {
      shown = w16(kRate);
      changes.push_back(walk_no);
    }
  }
  ASSERT_EQ(changes.size(), 3u);  // frames 2, 3, then frame 1 again (the wrap)
  EXPECT_EQ(changes[0], 19);
  EXPECT_EQ(changes[1], 36);
  EXPECT_EQ(changes[2], 53);
  EXPECT_EQ(w16(kRate), scene_cart::kRateFrames[0]);
  EXPECT_EQ(w16(kRate + 0x1C), 1);
}

// Timed: the timer after each frame is the duration at the same list
// position; duration 0 shows its frame for one walk.
TEST_F(SceneTest, TimedFramesTakeTheirDurations) {
  setup_records();  // first timer 1
  std::vector<std::pair<uint16_t, uint16_t>> seen;
  for (int i = 0; i < 12; i++) {
    walk();
    seen.push_back({w16(kTimed), w16(kTimed + 0x16)});
  }
  // walk 1: sub-state; 2: timer 1 -> 0; 3: frame 1 (duration 2); 4, 5:
  // counting; 6: frame 2 (duration 0); 7: frame 1 again (wrap).
  EXPECT_EQ(seen[0].first, 0);
  EXPECT_EQ(seen[1].first, 0);
  EXPECT_EQ(seen[2], std::make_pair(scene_cart::kTimedFrames[0], scene_cart::kTimedDurations[0]));
  EXPECT_EQ(seen[3].first, scene_cart::kTimedFrames[0]);
  EXPECT_EQ(seen[4].first, scene_cart::kTimedFrames[0]);
  EXPECT_EQ(seen[5], std::make_pair(scene_cart::kTimedFrames[1], scene_cart::kTimedDurations[1]));
  EXPECT_EQ(seen[6], std::make_pair(scene_cart::kTimedFrames[0], scene_cart::kTimedDurations[0]));
  EXPECT_EQ(w16(kTimed + 0x1C), 1);
}

// The end above the top: decided before the timer counts; the record's
// other words stay and the walk skips it from then on.
TEST_F(SceneTest, RecordsEndAboveTheTopOfTheScreen) {
  struct Row {
    uint16_t y;
    bool ends;
  };
  const Row rows[] = {{0xFFF0, false}, {0x0000, false}, {0x7FFF, false}, {0xFFEF, true}, {0x8000, true}};
  for (const Row &r : rows) {
    for (uint16_t rec : {kRate, kTimed}) {
      SCOPED_TRACE(testing::Message() << std::hex << r.y << " record " << rec);
      setup_records();
      walk();
      set16(rec + 0x0C, r.y);
      set16(rec + 0x16, 5);
      walk();
      if (r.ends) {
        EXPECT_EQ(w16(rec + 0x00), 0);
        EXPECT_EQ(w16(rec + 0x1A), 0);
        EXPECT_EQ(w16(rec + 0x1C), 0);
        EXPECT_EQ(w16(rec + 0x2E), 0);
        EXPECT_EQ(w16(rec + 0x16), 5);
        EXPECT_EQ(w16(rec + 0x0C), r.y);
        snapshot();
        walk();
        EXPECT_TRUE(unchanged(rec, rec + 0x2F));
      } else {
        EXPECT_EQ(w16(rec + 0x16), 4);
        EXPECT_EQ(w16(rec + 0x2E), 1);
      }
    }
  }
}

TEST_F(SceneTest, KindDispatchKeepsTheRecordInX) {
  setup_records();
  ASSERT_EQ(near(bank_03_BD82_M0X0, 2), 0u);
  // The call came with X = the caller's X (0 here): put the record in X.
  setup_records();
  native(0, 0);
  cpu->pb = 0x83;
  cpu->a = 2;
  cpu->x = kTimed;
  set16(0x0018, 0x4242);
  ASSERT_EQ(call_near(bank_03_BD82_M0X0), 0u);
  EXPECT_EQ(cpu->x, kTimed);
  EXPECT_EQ(w16(0x0000), 0xBDEA);
  EXPECT_EQ(w16(0x0018), 0x4242);
  EXPECT_EQ(w16(kTimed + 0x2E), 1);
}

// The vertical move: a shown page or record loses the distance, wrapping;
// a hidden one keeps its y; $0CA0 moves only under the settings 2/1.
TEST_F(SceneTest, VerticalMoveTakesShownObjectsOnly) {
  struct Row {
    uint16_t s5c, s4c;
    bool moves;
  };
  const Row rows[] = {{2, 1, true}, {2, 0, false}, {1, 1, false}, {2, 2, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.s5c << "/" << r.s4c);
    for (int p = 0; p < 22; p++) {
      set16(0x0500 + 0x100 * p, p == 3 ? 0 : 0x0101);
      set16(0x050C + 0x100 * p, 0x0001);
    }
    for (uint16_t rec : {0x04A0, 0x08D0, 0x06A0, 0x07A0, 0x08A0, 0x09A0, 0x09D0, 0x05A0, 0x0CA0, 0x0AA0}) {
      set16(rec, 0x2222);
      set16(rec + 0x0C, 0x0010);
    }
    set16(0x1E5C, r.s5c);
    set16(0x1E4C, r.s4c);
    ASSERT_EQ(near(bank_03_BCD1_M0X0, 2), 0u);
    EXPECT_EQ(w16(0x050C), 0xFFFF);
    EXPECT_EQ(w16(0x080C), 0x0001);  // page 3 hidden
    EXPECT_EQ(w16(0x1A0C), 0xFFFF);
    EXPECT_EQ(w16(0x05AC), 0x000E);
    EXPECT_EQ(w16(0x08DC), 0x000E);
    EXPECT_EQ(w16(0x0AAC), 0x0010);  // the teams' records stay
    EXPECT_EQ(w16(0x0CAC), r.moves ? 0x000E : 0x0010);
    EXPECT_EQ(w16(0x0000), 2);
  }
}

TEST_F(SceneTest, Record08D0LeavesOnlyBelowMinus16) {
  struct Row {
    uint16_t y;
    bool off;
  };
  const Row rows[] = {{0xFFF0, false}, {0xFFFF, false}, {0x0000, false}, {0x7FFF, false}, {0xFFEF, true},
                      {0x8000, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.y);
    set16(0x08D0, 0x1234);
    set16(0x08DC, r.y);
    snapshot();
    ASSERT_EQ(near(bank_03_BCBE_M0X0), 0u);
    EXPECT_EQ(w16(0x08D0), r.off ? 0 : 0x1234);
    expect_changes_within({{0x08D0, 0x08D1}, stack_zone});
  }
}

// The choosing side: team 1 unless both control words have bit 1; then
// bit 0 of the frame counter.
TEST_F(SceneTest, ChoosingSideByControlWordsAndFrame) {
  struct Row {
    uint16_t c1, c2, frame, side;
  };
  const Row rows[] = {{0x0002, 0x0002, 0x0010, 0}, {0x0002, 0x0002, 0x0011, 2}, {0x0000, 0x0002, 0x0011, 0},
                      {0x0002, 0xFFFD, 0x0011, 0}, {0xFFFF, 0x0002, 0x0013, 2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.c1 << " " << r.c2 << " " << r.frame);
    set16(0x0DA4, r.c1);
    set16(0x0EA4, r.c2);
    set16(0x003A, r.frame);
    set16(0x19AC, 0x1111);
    set16(0x19AE, 0x1111);
    ASSERT_EQ(near(bank_03_BC0D_M0X0), 0u);
    EXPECT_EQ(w16(0x19B0), r.side);
    EXPECT_EQ(w16(0x19AC), 0);
    EXPECT_EQ(w16(0x19AE), 0);
    const int s = r.side / 2;
    EXPECT_EQ(w16(0x0400), scene_cart::kCursorShown[s]);
    EXPECT_EQ(w16(0x0402), scene_cart::kCursorShown[s]);
    EXPECT_EQ(w16(0x0408), scene_cart::kCursorX[s]);
    EXPECT_EQ(w16(0x040C), 0x0020);
    EXPECT_EQ(w16(0x0404), 0xB000);
    EXPECT_EQ(w16(0x0412), 0x00FF);
    EXPECT_EQ(w16(0x0AA0), 0x5696);
    EXPECT_EQ(w16(0x0AD0), 0x56A2);
    EXPECT_EQ(w16(0x0AA8), 0x0088);
    EXPECT_EQ(w16(0x0AD8), 0x0088);
    EXPECT_EQ(w16(0x0AAC), 0x0020);
    EXPECT_EQ(w16(0x0ADC), 0x0040);
    EXPECT_EQ(w16(0x0AA2), 0x0600);
    EXPECT_EQ(w16(0x0AD2), 0x0600);
    EXPECT_EQ(w16(0x0AA4), 0xB000);
    EXPECT_EQ(w16(0x0AD4), 0xB000);
    EXPECT_EQ(w16(0x0AB2), 0x00FF);
    EXPECT_EQ(w16(0x0AE2), 0x00FF);
  }
}

// The row request every 8 lines, always with the row offset $0120; DB is
// the caller's again on return.
TEST_F(SceneTest, RowRequestAtMultiplesOf8) {
  for (uint16_t p : {0x0122, 0x0124, 0x0126, 0x0128, 0x0000}) {
    SCOPED_TRACE(testing::Message() << std::hex << p);
    set16(0x1FF9A, p);
    for (uint32_t at = 0x1FF80; at < 0x1FF88; at += 2) set16(at, 0x5555);
    set16(0x0048, 0xE800);
    set16(0x004A, 0xEC00);
    snapshot();
    ASSERT_EQ(near(bank_03_BF1D_M0X0), 0u);
    const bool row = (p & 7) == 0;
    EXPECT_EQ(w16(0x1FF80), row ? 0x0120 : 0x5555);
    EXPECT_EQ(w16(0x1FF82), row ? 0xFFD8 : 0x5555);
    EXPECT_EQ(w16(0x1FF84), row ? 0x8000 : 0x5555);
    EXPECT_EQ(w16(0x1FF86), row ? 0xD000 : 0x5555);
    if (!row) expect_changes_within({stack_zone});
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// The colour task: busy slot leaves the done word and the palette; a free
// one copies exactly colours 144-151. The slot fill runs natively on the
// task entry $A4:EE2E; its entry block counts the offers.
TEST_F(SceneTest, ColourStepWaitsForItsSlotAndCopiesEightColours) {
  for (int i = 0; i < 0x200; i++) set8(0x2E00 + i, (uint8_t)(i * 7 + 1));
  set16(0x19DE, 0);
  int offers = 0;
  on_block = [&offers](uint32_t site) { offers += site == 0x24B7AF; };
  stop_at_block(0xFFFFFFFF);  // arms the site hook; no block stops
  set16(0x1E90, 0x0001);      // slot 3 busy
  snapshot();
  ASSERT_EQ(near(bank_03_B8B6_M0X0), 0u);
  EXPECT_EQ(w16(0x19DE), 0);
  EXPECT_TRUE(unchanged(0x2C00, 0x2DFF));
  EXPECT_EQ(w16(0x1E90), 0x0001);
  set16(0x1E90, 0);
  snapshot();
  ASSERT_EQ(near(bank_03_B8B6_M0X0), 0u);
  EXPECT_EQ(w16(0x19DE), 1);
  EXPECT_EQ(w16(0x1E90), 0x9E2E);
  EXPECT_EQ(w16(0x1E92), 0x0444);
  for (uint32_t off = 0x2C00; off < 0x2E00; off++) {
    const bool in = off >= 0x2D20 && off < 0x2D30;
    EXPECT_EQ(w8(off), in ? w8(off + 0x200) : before[off]) << std::hex << off;
  }
  EXPECT_EQ(offers, 2);
  ASSERT_EQ(near(bank_03_B8B6_M0X0), 0u);
  EXPECT_EQ(offers, 2);
  EXPECT_EQ(w16(0x19DE), 1);
}

// The layout task: $83:B9E7 (native) offers the layout's script to the slot
// $1E70; a busy slot leaves the done word and the colours alone, a free one
// sets the done word. Once done, nothing is offered any more. The slot fill
// runs natively; its entry block records each offer's X and Y.
TEST_F(SceneTest, LayoutTaskStepWaitsForItsSlot) {
  set16(0x19D4, 0);
  set16(0x19A2, 3);
  std::vector<uint16_t> offered;  // X, Y of each offer
  on_block = [this, &offered](uint32_t site) {
    if (site != 0x24B7AF) return;
    offered.push_back((uint16_t)cpu->x);
    offered.push_back((uint16_t)cpu->y);
  };
  stop_at_block(0xFFFFFFFF);  // arms the site hook; no block stops
  set16(0x1E70, 0x0001);      // slot 1 busy
  ASSERT_EQ(near(bank_03_B9CD_M0X0), 0u);
  EXPECT_EQ(w16(0x19D4), 0);
  EXPECT_EQ(calls_of(0x83B3B5), 0);
  EXPECT_EQ(calls_of(0x83B9E7), 0);  // native: entered, never bridged
  set16(0x1E70, 0);
  ASSERT_EQ(near(bank_03_B9CD_M0X0), 0u);
  EXPECT_EQ(w16(0x19D4), 1);
  EXPECT_EQ(w16(0x1E70), 0x9C03);
  const std::vector<uint16_t> want = {0x1E70, substeps_cart::layout_script(3), 0x1E70,
                                      substeps_cart::layout_script(3)};
  EXPECT_EQ(offered, want);
  ASSERT_EQ(near(bank_03_B9CD_M0X0), 0u);
  EXPECT_EQ(offered.size(), 4u);
}

// $83:B996 counts its done word before the work: once set it never runs on.
TEST_F(SceneTest, VramStepIsTriedOnce) {
  set16(0x19D6, 0);
  ASSERT_EQ(near(bank_03_B996_M0X0), 0u);
  EXPECT_EQ(w16(0x19D6), 1);
  snapshot();
  bridges.clear();
  ASSERT_EQ(near(bank_03_B996_M0X0), 0u);
  EXPECT_TRUE(bridges.empty());
  expect_changes_within({stack_zone});
}

// No guard of its own: every call queues the command and restarts the fade.
TEST_F(SceneTest, SoundAndFadeEveryCall) {
  for (int i = 0; i < 2; i++) {
    native(0, 0);
    cpu->pb = 0x83;
    ASSERT_EQ(call_long(CODE_83B84D_M0X0), 0u);
  }
  EXPECT_EQ(w16(0x11A0), 0x0008);
  EXPECT_EQ(w16(0x11A6), 0x000F);
}

}  // namespace
