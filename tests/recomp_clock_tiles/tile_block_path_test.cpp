// The tile-block paths on the canary-WRAM fixture: which path a start
// picks by camera x, the rhythm of hold and wait over the path-step calls,
// the task each step starts, the rows and entries a step queues by base
// layout, and the ends of a path.
#include <gtest/gtest.h>

#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_tiles.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "tests/recomp_clock_tiles/tiles_fixture.h"
#include "tests/recomp_clock_tiles/tiles_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace clock_tiles;
using queue_entries::Entry;

constexpr uint32_t kTaskStart = 0xA4B794;
constexpr uint32_t kCameraX = 0x1FF98;  // $7F:FF98 as a WRAM offset

class TileBlockPathTest : public TilesFixture {
 protected:
  void SetUp() override {
    TilesFixture::SetUp();
    set16(kPathStepPointer, 0);
    set16(kPathIndex, 0);
    set16(kPathWait, 0);
    set16(kSpriteUploadHold, 0);
    set16(0x0086, 0);
    for (uint32_t a = 0x1E70; a < 0x1EA0; a++) set8(a, 0);
    // The task start runs natively: its entry block records the record it
    // is given; all three slots busy make it refuse (A = 1).
    tasks.clear();
    on_block = [this](uint32_t site) {
      if (site == (kTaskStart & 0x7FFFFF)) tasks.push_back(cpu->y);
    };
    stop_at_block(0xFFFFFFFF);  // arms the site hook; no block stops
  }
  void set_busy(bool busy) {
    for (uint32_t a = 0x1E70; a < 0x1EA0; a += 0x10) set16(a, busy ? 0x0005 : 0);
  }
  uint32_t start(uint16_t index, uint16_t camera_x) {
    set16(kCameraX, camera_x);
    native(0, 0);
    cpu->pb = 0xA4;
    cpu->a = index;
    return call_long(CODE_A49AF2_M0X0);
  }
  uint32_t step() {
    native(0, 0);
    cpu->pb = 0xA4;
    return call_long(CODE_A49B1F_M0X0);
  }
  // Runs the path step `calls` times; returns the calls (1-based) in which
  // a step was carried out (the hold went from 3 to 2).
  std::vector<int> run_steps(int calls, std::vector<uint16_t> *holds = nullptr) {
    std::vector<int> carried;
    for (int k = 1; k <= calls; k++) {
      const uint16_t hold = w16(kSpriteUploadHold);
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(cpu->s, kStartS);
      if (hold == 3) carried.push_back(k);
      if (holds) holds->push_back(w16(kSpriteUploadHold));
    }
    return carried;
  }
  std::vector<uint16_t> tasks;
};

// Camera x $01FF starts the left path of the index, $0200 and $06FF start
// nothing, $0700 and above the right path whatever the index; the index is
// recorded either way, and a start while a path waits changes nothing else.
TEST_F(TileBlockPathTest, StartPicksThePathByCameraX) {
  struct Row {
    uint16_t index, camera_x, wait;
    bool starts;
    uint16_t pointer;
  };
  const Row rows[] = {{0, 0x0000, 0, true, tiles_cart::kLeftPaths[0]},
                      {2, 0x01FF, 0, true, tiles_cart::kLeftPaths[2]},
                      {1, 0x0200, 0, false, 0x4444},
                      {1, 0x06FF, 0, false, 0x4444},
                      {1, 0x0700, 0, true, tiles_cart::kRightPath},
                      {2, 0xFFFF, 0, true, tiles_cart::kRightPath},
                      {2, 0x0100, 1, false, 0x4444},
                      {0, 0x0800, 0xFFFF, false, 0x4444}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.camera_x);
    SetUp();
    set16(kPathStepPointer, 0x4444);
    set16(kPathWait, r.wait);
    set16(kSpriteUploadHold, 1);
    set16(kCameraX, r.camera_x);
    snapshot();
    ASSERT_EQ(start(r.index, r.camera_x), 0u);
    EXPECT_EQ(w16(kPathIndex), r.index);
    EXPECT_EQ(w16(kPathStepPointer), r.pointer);
    EXPECT_EQ(w16(kSpriteUploadHold), r.starts ? kHoldSteps : 1);
    EXPECT_EQ(w16(kPathWait), r.wait);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{kPathStepPointer, kPathWait - 1}, {kSpriteUploadHold, kSpriteUploadHold + 1}});
  }
}

// Path 0: its first step (wait 3) is carried out in the second call, the
// next (wait 1) seven calls later, the third (the end) five calls after
// that; the hold runs 4, 3, 2, 1, 0 around each step and the path step is
// idle once it has run down.
TEST_F(TileBlockPathTest, StepsFollowTheHoldAndTheWait) {
  ASSERT_EQ(start(0, 0x0100), 0u);
  std::vector<uint16_t> holds;
  EXPECT_EQ(run_steps(20, &holds), (std::vector<int>{2, 9, 14}));
  EXPECT_EQ(holds, (std::vector<uint16_t>{3, 2, 1, 0, 0, 0, 4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tasks, (std::vector<uint16_t>{tiles_cart::kTaskA}));  // the second step starts none
  EXPECT_EQ(w16(kPathWait), 0);
  EXPECT_EQ(w16(kPathStepPointer), tiles_cart::kLeftPaths[0] + 2 * kStepSize);  // stays at the end record
  // A new start is accepted once the path is over.
  ASSERT_EQ(start(1, 0x0100), 0u);
  EXPECT_EQ(w16(kPathStepPointer), tiles_cart::kLeftPaths[1]);
  EXPECT_EQ(run_steps(2), (std::vector<int>{2}));
  EXPECT_EQ(tasks.back(), tiles_cart::kTaskB);
}

// A start during the four calls of a step (wait 0) replaces the path and
// sets the hold back to 4; a start while the path waits only records the
// index.
TEST_F(TileBlockPathTest, StartDuringAStepReplacesThePath) {
  ASSERT_EQ(start(0, 0x0100), 0u);
  run_steps(1);
  ASSERT_EQ(start(2, 0x0100), 0u);
  EXPECT_EQ(w16(kSpriteUploadHold), kHoldSteps);
  EXPECT_EQ(w16(kPathStepPointer), tiles_cart::kLeftPaths[2]);
  EXPECT_EQ(run_steps(6), (std::vector<int>{2}));
  EXPECT_TRUE(tasks.empty());  // path 2 ends at its first record
  EXPECT_EQ(w16(kPathWait), 0);

  SetUp();
  ASSERT_EQ(start(0, 0x0100), 0u);
  run_steps(5);  // step 1 carried out, hold run down, wait 3 -> 2
  ASSERT_EQ(w16(kPathWait), 2);
  ASSERT_EQ(start(1, 0x0900), 0u);
  EXPECT_EQ(w16(kPathIndex), 1);
  EXPECT_EQ(w16(kPathStepPointer), tiles_cart::kLeftPaths[0] + kStepSize);
  EXPECT_EQ(w16(kSpriteUploadHold), 0);
}

// The rows a step queues by base layout: a pair (the second record 4 words
// right of the first) goes as 4 entries of 16 bytes, the first record's
// words first; other records as 4 entries of 8 bytes; the rows lie $20
// words apart; the list ends at a record whose layout-0 word is 0 whatever
// the layout. Every entry sends bank $7E data with VMAIN $80.
TEST_F(TileBlockPathTest, StepQueuesRowsByLayout) {
  struct Group {
    uint16_t vram;
    std::vector<int> blocks;  // records of kMain side by side
  };
  struct Row {
    uint16_t layout;
    std::vector<Group> groups;
  };
  const Row rows[] = {
      {0, {{0x1000, {0, 1}}, {0x1040, {2}}}},
      {1, {{0x1100, {0}}, {0x1108, {1, 2}}}},
      {2, {{0x1200, {0, 1}}, {0x1240, {2}}}},
      {3, {{0x1300, {0}}, {0x12FC, {1}}, {0x1340, {2}}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.layout);
    SetUp();
    set16(0x0086, r.layout);
    // Each block's 16 words in bank $7F, numbered by block and position.
    for (int b = 0; b < 3; b++)
      for (int k = 0; k < 16; k++) set16(0x10000u + tiles_cart::kMain[b].source + 2 * k, (uint16_t)(0x100 * b + k));
    ASSERT_EQ(start(0, 0x0000), 0u);
    snapshot();
    run_steps(2);
    const std::vector<Entry> e = queue_entries::read(*this);
    ASSERT_EQ(e.size(), 4 * r.groups.size());
    uint16_t data = queue_entries::kData;
    for (size_t g = 0; g < r.groups.size(); g++) {
      for (int row = 0; row < 4; row++) {
        const Entry &n = e[4 * g + row];
        std::vector<uint16_t> want;
        for (int b : r.groups[g].blocks)
          for (int k = 0; k < 4; k++) want.push_back((uint16_t)(0x100 * b + 4 * row + k));
        EXPECT_EQ(n.vmain, 0x80);
        EXPECT_EQ(n.bank, 0x7E);
        EXPECT_EQ(n.vram, (uint16_t)(r.groups[g].vram + 0x20 * row));
        EXPECT_EQ(n.source, data);
        EXPECT_EQ(n.words, want);
        data = (uint16_t)(data + n.bytes);
      }
    }
    EXPECT_EQ(w16(0x004A), data);
    EXPECT_EQ(w16(0x001E), 2 * r.layout);
    EXPECT_EQ(w16(0x0014), 0);
  }
}

// A step whose task word is $FFFF queues its blocks and starts no task; a
// step whose task cannot start (all slots busy) queues nothing and ends the
// path; a step whose first word is 0 ends it as well.
TEST_F(TileBlockPathTest, StepTaskWordDecidesTaskAndEnd) {
  struct Row {
    const char *name;
    uint16_t pointer;
    bool busy;
    size_t entries;
    size_t task_calls;
    uint16_t wait_after, pointer_after;
  };
  const uint16_t p0 = tiles_cart::kLeftPaths[0];
  const Row rows[] = {{"task started", p0, false, 8, 1, 3, (uint16_t)(p0 + 6)},
                      {"no task", (uint16_t)(p0 + 6), true, 4, 0, 1, (uint16_t)(p0 + 12)},
                      {"slots busy", p0, true, 0, 1, 0, p0},
                      {"end record", (uint16_t)(p0 + 12), false, 0, 0, 0, (uint16_t)(p0 + 12)}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set_busy(r.busy);
    set16(kPathStepPointer, r.pointer);
    set16(kSpriteUploadHold, 3);
    snapshot();
    ASSERT_EQ(step(), 0u);
    EXPECT_EQ(queue_entries::read(*this).size(), r.entries);
    EXPECT_EQ(tasks.size(), r.task_calls);
    if (r.task_calls) {
      EXPECT_EQ(tasks[0], tiles_cart::kTaskA);
    }
    EXPECT_EQ(w16(kPathWait), r.wait_after);
    EXPECT_EQ(w16(kPathStepPointer), r.pointer_after);
    EXPECT_EQ(w16(kSpriteUploadHold), 2);
    if (r.entries == 0) {
      expect_changes_within({{kSpriteUploadHold, kSpriteUploadHold + 1}});
    }
  }
}

// Two records whose layout addresses wrap past $FFFF ($FFFE and $0002)
// differ by $FFFC all the same and go as one wide block.
TEST_F(TileBlockPathTest, PairTestIsSixteenBitDifference) {
  ASSERT_EQ(start(0, 0x0800), 0u);
  run_steps(2);
  const std::vector<Entry> e = queue_entries::read(*this);
  ASSERT_EQ(e.size(), 4u);
  for (int row = 0; row < 4; row++) {
    EXPECT_EQ(e[row].vram, (uint16_t)(0xFFFE + 0x20 * row));
    EXPECT_EQ(e[row].bytes, 16);
  }
  EXPECT_EQ(w16(kPathWait), 0);  // the right path ends after its one step
}

}  // namespace
