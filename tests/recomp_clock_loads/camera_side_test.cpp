// The camera-side switches and the task queue on the canary-WRAM fixture:
// the x thresholds of the switch and its side word, the band of each layout
// and its latch, the queue's pushes, pops and per-frame starts, the set-up,
// and a push onto a full queue as the game does it.
#include <gtest/gtest.h>

#include "recomp/match_clock/match_clock_wram.h"
#include "runtime/core/bus.h"
#include "tests/recomp_clock_loads/loads_fixture.h"

namespace {

using namespace loads_cart;

constexpr uint32_t kCameraX = 0x1FF98, kCameraY = 0x1FF9A;
constexpr uint16_t kObj = kSceneryObject;

class CameraSideTest : public LoadsFixture {
 protected:
  void SetUp() override {
    LoadsFixture::SetUp();
    // The task start of another package: for a free slot, the record's two
    // words into the slot's first two words, the rest of the slot cleared.
    callee_effect[0xA4B7AF] = [](CpuState *c) {
      for (int k = 0; k < 16; k++) c->wram[c->x + k] = 0;
      const uint16_t kind = bus_read16(c, 0xA4, c->y), param = bus_read16(c, 0xA4, (uint16_t)(c->y + 2));
      c->wram[c->x] = (uint8_t)kind;
      c->wram[c->x + 1] = (uint8_t)(kind >> 8);
      c->wram[c->x + 2] = (uint8_t)param;
      c->wram[c->x + 3] = (uint8_t)(param >> 8);
      c->a = 0;
    };
  }
  void scene(int layout, uint16_t side, uint16_t latch) {
    native(0, 0);
    set16(0x0086, (uint16_t)layout);
    set16(kCameraSide, side);
    set16(kBandExitLatch, latch);
    set16(0x0098, 0x0100);
    set16(0x009A, 0x0020);
    fill(0x16A0, 0x16A9, 0);
    snapshot();
  }
  uint32_t frame_switch(uint16_t x) {
    set16(kCameraX, x);
    native(0, 0);
    return call_long(CODE_A499F5_M0X0);
  }
  uint32_t frame_band(uint16_t y) {
    set16(kCameraY, y);
    native(0, 0);
    return call_long(CODE_A49AC6_M0X0);
  }
  uint32_t push(uint16_t word) {
    native(0, 0);
    cpu->a = word;
    return call_long(bank_24_9AB4_M0X0);
  }
  std::vector<uint16_t> queue() const {
    std::vector<uint16_t> v;
    for (uint16_t k = 0; k < w16(kTaskQueueEnd) && k < 8; k += 2) v.push_back(w16(kTaskQueue + k));
    return v;
  }
};

// Camera x at or above $0680 reaches the right end, below $0300 the left
// end; between them nothing changes. A switch moves the side object's pitch
// x and its object x, sets its end word and queues that end's task.
TEST_F(CameraSideTest, SwitchThresholds) {
  struct Row {
    uint16_t x, side;
    uint16_t side_after;
    std::vector<uint16_t> queued;
  };
  const Row rows[] = {
      {0x0680, 0, 1, {kRightTask}},     {0x067F, 0, 0, {}},    {0x02FF, 1, 0, {kLeftTask}},
      {0x0300, 1, 1, {}},               {0x0500, 0xFFFF, 0xFFFF, {}}, {0xFFFF, 0xFFFF, 1, {kRightTask}},
      {0x0000, 0xFFFF, 0, {kLeftTask}}, {0x0700, 1, 1, {}},    {0x0100, 0, 0, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << "x $" << r.x << ", side $" << r.side);
    scene(3, r.side, 0);
    set16(kObj + 0x2A, 0x1111);
    set16(kObj + 0x2C, 0x0200);
    set16(kObj, 0x2222);
    set16(kCameraX, r.x);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A499F5_M0X0), 0u);
    EXPECT_EQ(w16(kCameraSide), r.side_after);
    EXPECT_EQ(queue(), r.queued);
    if (r.queued.empty()) {
      expect_changes_within({});
      continue;
    }
    const bool right = r.side_after == 1;
    const uint16_t pitch_x = right ? right_x(3) : left_x(3);
    EXPECT_EQ(w16(kObj), right ? 0x55E0 : 0x5602);
    EXPECT_EQ(w16(kObj + 0x2A), pitch_x);
    EXPECT_EQ(w16(kObj + 0x2C), 0x0200);  // the pitch y stays
    EXPECT_EQ(w16(kObj + 0x0C), 0x0200 - 0x0020);
    EXPECT_EQ(w16(kObj + 0x08), (uint16_t)(pitch_x + 0x0200 - 0x0100));
    EXPECT_FALSE(cpu->flag_c);  // queued
  }
}

// Crossing the far threshold twice without the other end in between
// queues that end's task once.
TEST_F(CameraSideTest, RepeatedCrossingQueuesOnce) {
  scene(1, 0, 0);
  for (uint16_t x : {0x0700, 0x0400, 0x06A0, 0x0690}) frame_switch(x);
  EXPECT_EQ(queue(), std::vector<uint16_t>({kRightTask}));
  frame_switch(0x0100);
  frame_switch(0x0800);
  EXPECT_EQ(queue(), std::vector<uint16_t>({kRightTask, kLeftTask, kRightTask}));
}

// The band: its low value is inside, its high value outside; leaving it
// queues the layout's band-exit task once however long the camera stays
// out, and again only after it has been back inside.
TEST_F(CameraSideTest, BandExitQueuedOncePerExit) {
  struct Row {
    int layout;
    std::vector<uint16_t> ys;
    std::vector<uint16_t> queued;
    uint16_t latch;
  };
  const int l = 2;
  const Row rows[] = {
      {l, {band_low(l)}, {}, 0},
      {l, {(uint16_t)(band_high(l) - 1)}, {}, 0},
      {l, {band_high(l)}, {band_task(l)}, 1},
      {l, {(uint16_t)(band_low(l) - 1)}, {band_task(l)}, 1},
      {l, {band_high(l), 0xFFFF, 0, band_high(l), 0x0000}, {band_task(l)}, 1},
      {l, {band_high(l), band_low(l), band_high(l)}, {band_task(l), band_task(l)}, 1},
      {5, {0x0000, band_low(5)}, {band_task(5)}, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << "layout " << r.layout << ", " << r.ys.size() << " frames");
    scene(r.layout, 0xFFFF, 0);
    for (uint16_t y : r.ys) ASSERT_EQ(frame_band(y), 0u);
    EXPECT_EQ(queue(), r.queued);
    EXPECT_EQ(w16(kBandExitLatch), r.latch);
  }
}

// Four pushes without a pop queue the words in order; a fifth is not
// refused (the bound compares the offset with the address $16AA): it goes
// to $16AA and the next to the camera-side word, as the game does.
TEST_F(CameraSideTest, PushesFillTheQueueAndTheFifthRunsOn) {
  scene(0, 0x1234, 0x5678);
  for (uint16_t w : {0xA001, 0xA002, 0xA003, 0xA004}) {
    ASSERT_EQ(push(w), 0u);
    EXPECT_FALSE(cpu->flag_c);
  }
  EXPECT_EQ(queue(), std::vector<uint16_t>({0xA001, 0xA002, 0xA003, 0xA004}));
  EXPECT_EQ(w16(kTaskQueueEnd), 8);
  ASSERT_EQ(push(0xA005), 0u);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(w16(kTaskQueueAfter), 0xA005);
  EXPECT_EQ(w16(kTaskQueueEnd), 10);
  ASSERT_EQ(push(0xA006), 0u);
  EXPECT_EQ(w16(kCameraSide), 0xA006);
  EXPECT_EQ(w16(kBandExitLatch), 0x5678);
  // An offset at or above $16AA is refused, with the carry set.
  set16(kTaskQueueEnd, 0x16AA);
  snapshot();
  ASSERT_EQ(push(0xA007), 0u);
  EXPECT_TRUE(cpu->flag_c);
  expect_changes_within({});
}

// A pop moves the words one place to the front and clears the last; with
// the end offset at 0 it does so all the same and leaves the offset at 0.
TEST_F(CameraSideTest, PopShiftsEvenAnEmptyQueue) {
  struct Row {
    uint16_t end, end_after;
  };
  for (const Row &r : {Row{8, 6}, Row{2, 0}, Row{0, 0}}) {
    SCOPED_TRACE(r.end);
    scene(0, 0, 0);
    for (uint16_t k = 0; k < 4; k++) set16(kTaskQueue + 2 * k, (uint16_t)(0xB001 + k));
    set16(kTaskQueueEnd, r.end);
    native(0, 0);
    ASSERT_EQ(call_near(bank_24_9A91_M0X0), 0u);
    EXPECT_EQ(w16(kTaskQueue), 0xB002);
    EXPECT_EQ(w16(kTaskQueue + 2), 0xB003);
    EXPECT_EQ(w16(kTaskQueue + 4), 0xB004);
    EXPECT_EQ(w16(kTaskQueueLast), 0);
    EXPECT_EQ(w16(kTaskQueueEnd), r.end_after);
  }
}

// While the slot at $1E80 is busy the queue waits; once it is free the
// queued tasks start one per frame in the order queued. A zero word at the
// front stops the queue.
TEST_F(CameraSideTest, TasksStartOnePerFrameWhenTheSlotIsFree) {
  scene(0, 0, 0);
  for (uint16_t w : {kLeftTask, kRightTask, band_task(1)}) push(w);
  set16(0x1E80, 9);
  for (int f = 0; f < 3; f++) {
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A49A7A_M0X0), 0u);
  }
  EXPECT_EQ(queue().size(), 3u);
  EXPECT_EQ(w16(0x1E80), 9);
  const uint16_t kinds[3] = {3, 4, 6}, params[3] = {0x11, 0x22, 0x0133};
  for (int f = 0; f < 3; f++) {
    SCOPED_TRACE(f);
    set16(0x1E80, 0);  // the task of the last frame has finished
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A49A7A_M0X0), 0u);
    EXPECT_EQ(w16(0x1E80), kinds[f]);
    EXPECT_EQ(w16(0x1E82), params[f]);
    EXPECT_EQ(queue().size(), (size_t)(2 - f));
  }
  // A zero word at the front: nothing starts and nothing is popped.
  push(0);
  push(kRightTask);
  set16(0x1E80, 0);
  snapshot();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_A49A7A_M0X0), 0u);
  expect_changes_within({});
}

// The set-up places the side object at the layout's left end (pitch x and
// y from the tables, its position from the view origin), sets its two
// set-up words, the side unknown and the latch clear; it leaves the end
// word and the queue alone and returns X = $09D0.
TEST_F(CameraSideTest, SetUpPlacesTheSideObject) {
  for (int l : {0, 4, 7}) {
    SCOPED_TRACE(l);
    scene(l, 1, 1);
    set16(kTaskQueue, 0x4444);
    set16(kTaskQueueEnd, 2);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A499C7_M0X0), 0u);
    EXPECT_EQ(w16(kObj + 0x2C), side_y(l));
    EXPECT_EQ(w16(kObj + 0x2A), left_x(l));
    EXPECT_EQ(w16(kObj + 0x0C), (uint16_t)(side_y(l) - 0x0020));
    EXPECT_EQ(w16(kObj + 0x08), (uint16_t)(left_x(l) + side_y(l) - 0x0100));
    EXPECT_EQ(w16(kObj + 0x04), 0xA000);
    EXPECT_EQ(w16(kObj + 0x02), 0x0E00);
    EXPECT_EQ(w16(kCameraSide), 0xFFFF);
    EXPECT_EQ(w16(kBandExitLatch), 0);
    EXPECT_EQ(cpu->x, kObj);
    expect_changes_within({{kObj + 0x02, kObj + 0x05}, {kObj + 0x08, kObj + 0x09}, {kObj + 0x0C, kObj + 0x0D},
                           {kObj + 0x2A, kObj + 0x2D}, {kCameraSide, kBandExitLatch + 1}});
  }
}

// The queue clear empties the four words and the end offset.
TEST_F(CameraSideTest, ClearEmptiesTheQueue) {
  scene(0, 0, 0);
  for (uint16_t w : {1, 2, 3, 4}) push(w);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_A49A68_M0X0), 0u);
  EXPECT_TRUE(all_bytes(0x16A0, 0x16A9, 0));
}

}  // namespace
