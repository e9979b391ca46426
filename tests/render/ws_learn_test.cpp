// What the object pass learns from frame to frame: animation cycles learned
// while an object runs in the picture and replayed at the learned pace once
// it stands frozen outside, and the native stepping of the game's animation
// script for objects the game froze.
#include <gtest/gtest.h>

#include <vector>

#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "tests/render/object_scene.h"

namespace {

constexpr uint16_t kSlot = 0x0700;
const uint16_t kCycle[4] = {0x8100, 0x8108, 0x8110, 0x8118};

struct Learn : ::testing::Test {
  void SetUp() override {
    ws_object_records_clear();
    ws_slot_table_clear();
  }
  const WsObjectRecord &rec() { return *ws_object_record(kSlot); }
  // Runs the object through the cycle inside the picture, each frame shown
  // `shown` game frames, moving `step` pixels a frame; ends on frame C.
  void run_inside(int shown, int step) {
    int t = 0;
    for (int round = 0; round < 3; round++)
      for (int f = 0; f < 4; f++)
        for (int i = 0; i < shown; i++, t++) learn(100 + step * t, kCycle[f], t);
    for (int i = 0; i < shown; i++, t++) learn(100 + step * t, kCycle[0], t);
    for (int i = 0; i < shown; i++, t++) learn(100 + step * t, kCycle[1], t);
    for (int i = 0; i < shown; i++, t++) learn(100 + step * t, kCycle[2], t);
    x_ = 100 + step * t;
  }
  void learn(int32_t x, uint16_t frame, int) { ws_learn_animation(kSlot, x, 100, 1000 + x, 500, frame); }
  // One frame outside the picture on the game's frozen frame.
  uint16_t outside(uint16_t frozen, int step) {
    x_ += step;
    ws_learn_animation(kSlot, 300, 100, 1000 + x_, 500, frozen);
    return ws_offscreen_frame(kSlot, 300, 100, frozen);
  }
  int32_t x_ = 0;
};

// A runner with a 4-frame cycle, each frame shown 3 game frames (held 2):
// period 2. Frozen outside on a frame of its cycle it keeps that frame until
// the frozen count reaches 4 (period + 2), then advances one cycle frame
// every 2 frames.
TEST_F(Learn, FrozenRunnerCyclesAtTheLearnedPace) {
  run_inside(3, 2);
  ASSERT_EQ(rec().cycle_length, 4);
  EXPECT_EQ(rec().period, 2);
  EXPECT_EQ(rec().moved, 1);
  const uint16_t c = kCycle[2], d = kCycle[3], a = kCycle[0];
  const uint16_t expected[] = {c, c, c, c, c, c, d, d, a, a, kCycle[1], kCycle[1], c};
  for (size_t i = 0; i < sizeof expected / sizeof expected[0]; i++) EXPECT_EQ(outside(c, 2), expected[i]) << i;
  EXPECT_EQ(rec().cycling, 1);
  // The game changes the frame: cycling stops and the game's frame shows.
  EXPECT_EQ(outside(kCycle[0], 2), kCycle[0]);
  EXPECT_EQ(rec().cycling, 0);
}

// An object that never moved more than 5 pixels never learns a cycle and
// always shows the game's frame outside.
TEST_F(Learn, AnObjectThatNeverMovedNeverCycles) {
  run_inside(3, 0);
  EXPECT_EQ(rec().moved, 0);
  EXPECT_EQ(rec().cycle_length, 0);
  for (int i = 0; i < 20; i++) EXPECT_EQ(outside(kCycle[2], 0), kCycle[2]);
}

// A runner that stops outside (the ring no longer sees it move) stops
// cycling.
TEST_F(Learn, StoppingOutsideEndsTheCycle) {
  run_inside(3, 2);
  for (int i = 0; i < 6; i++) outside(kCycle[2], 2);
  ASSERT_EQ(rec().cycling, 1);
  for (int i = 0; i < 8; i++) outside(kCycle[2], 0);
  EXPECT_EQ(rec().moved, 0);
  EXPECT_EQ(outside(kCycle[2], 0), kCycle[2]);
  EXPECT_EQ(rec().cycling, 0);
}

// The history keeps 26 frames and drops its oldest on the next new frame; a
// jump of more than 32 pixels restarts the position ring; frame 0 forgets.
TEST_F(Learn, HistoryRingAndForgetting) {
  for (int i = 0; i < 27; i++) learn(100, (uint16_t)(0x8000 + 2 * i), i);
  EXPECT_EQ(rec().history_length, 26);
  EXPECT_EQ((uint16_t)rec().history[0], 0x8002);
  EXPECT_EQ((uint16_t)rec().history[25], 0x8000 + 2 * 26);
  EXPECT_EQ(rec().ring_count, 8);
  learn(200, 0x8000, 0);
  EXPECT_EQ(rec().ring_count, 1);
  ws_learn_animation(kSlot, 100, 100, 1100, 500, 0);
  EXPECT_EQ(rec().seen, 0);
  EXPECT_EQ(rec().history_length, 0);
  EXPECT_EQ(ws_object_record(0x0750), nullptr);
  EXPECT_EQ(ws_object_record(0x1B00), nullptr);
}

// Inside the picture is x in 0..287 and y in -32..287.
TEST(LearnInside, Bounds) {
  EXPECT_TRUE(ws_object_inside(0, -32));
  EXPECT_TRUE(ws_object_inside(287, 287));
  EXPECT_FALSE(ws_object_inside(-1, 100));
  EXPECT_FALSE(ws_object_inside(288, 100));
  EXPECT_FALSE(ws_object_inside(100, -33));
  EXPECT_FALSE(ws_object_inside(100, 288));
}

// ---- Native script stepping ---------------------------------------------------------------

struct Script : ::testing::Test {
  RomImage rom{0x100000};
  std::vector<uint8_t> wram = std::vector<uint8_t>(0x20000, 0);
  void SetUp() override {
    objscene::build_rom(rom);
    ws_slot_table_clear();
  }
  // The game froze slot 0 outside on frame 1 (hold 1, duration 4).
  void frozen(uint16_t handler) {
    objscene::player(wram.data(), 0, 400, 100, 1, 1, 4);
    objscene::put16(wram.data(), 0x0500 + 0x1E, 1);
    objscene::put16(wram.data(), 0x0500 + 0x92, handler);
  }
  uint16_t step(bool inside) {
    uint16_t f = 0;
    EXPECT_TRUE(ws_step_anim_script(0x0500, wram.data(), rom.data(), rom.size(), inside, &f));
    return f;
  }
};

// A handler whose timing the script alone decides: the first call takes the
// game's state, then the script runs on natively, 4 frames per frame of the
// script, wrapping at its end.
TEST_F(Script, FrozenObjectFollowsItsScript) {
  frozen(objscene::kHandler);
  EXPECT_EQ(step(false), objscene::frame_ptr(1));
  const WsSlotEntry *e = ws_slot_entry(0x0500);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->active, 1);
  std::vector<uint16_t> seen;
  for (int i = 0; i < 18; i++) seen.push_back(step(false));
  std::vector<uint16_t> expected;
  for (int k : {2, 3, 4, 5})
    for (int i = 0; i < 4; i++) expected.push_back(objscene::frame_ptr(k));
  expected.push_back(objscene::frame_ptr(0));
  expected.push_back(objscene::frame_ptr(0));
  EXPECT_EQ(seen, expected);
}

// Other handlers, an object back inside, or a game that changed its words
// show the game's own frame; a broken script hands over to cycling.
TEST_F(Script, GameFrameWhenNotSteppable) {
  frozen(0x1234);
  for (int i = 0; i < 6; i++) EXPECT_EQ(step(false), objscene::frame_ptr(1));
  frozen(objscene::kHandler);
  for (int i = 0; i < 6; i++) EXPECT_EQ(step(true), objscene::frame_ptr(1));
  step(false);
  step(false);                                     // stepping: native frame 2 from here on
  objscene::put16(wram.data(), 0x0500 + 0x16, 3);  // the game moved on
  EXPECT_EQ(step(false), objscene::frame_ptr(1));
  objscene::put16(wram.data(), 0x0500 + 0x2E, 5);  // no script at index 5
  uint16_t f = 0;
  EXPECT_FALSE(ws_step_anim_script(0x0500, wram.data(), rom.data(), rom.size(), false, &f));
  EXPECT_EQ(ws_slot_entry(0x0500)->active, 0);
}

}  // namespace
