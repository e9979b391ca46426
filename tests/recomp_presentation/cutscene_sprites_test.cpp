// The cut-scene sprite objects on the canary-WRAM fixture: nothing below
// scene kind $82, the set-up with its first shared step, the half-pixel
// drift and its wrap, the 17-frame rhythm of the shared step and the
// cycles of the definitions and the two tile-source lists.
#include <gtest/gtest.h>

#include "tests/recomp_presentation/presentation_fixture.h"

namespace {

using namespace presentation_test;

class SpriteObjectsTest : public PresentationFixture {
 protected:
  void scene(uint16_t kind) {
    teams();
    set16(kGoalSceneKind, kind);
  }
  uint32_t run(RecompFn fn) {
    enter(0, 0);
    return call_long(fn);
  }
  void reset_queue() {
    set16(0x0048, kQueueStart);
    set16(0x004A, kDataStart);
  }
};

// Below $82 (unsigned) neither routine writes anything.
TEST_F(SpriteObjectsTest, NothingBelowKind82) {
  for (uint16_t kind : {0x0000, 0x0001, 0x0080, 0x0081}) {
    for (RecompFn fn : {CODE_8B92EE_M0X0, CODE_8B9325_M0X0}) {
      SCOPED_TRACE(kind);
      enter(0, 0);
      scene(kind);
      snapshot();
      ASSERT_EQ(call_long(fn), 0u);
      expect_only({});
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

// The set-up places both objects, runs the shared step at once and leaves
// every index at 1, the countdown at $10 and two 32-byte uploads queued.
TEST_F(SpriteObjectsTest, SetUpRunsTheSharedStepAtOnce) {
  enter(0, 0);
  scene(0x0082);
  snapshot();
  ASSERT_EQ(call_long(CODE_8B92EE_M0X0), 0u);
  EXPECT_EQ(w16(kSpriteObjectA), pc::kDefsA[0]);
  EXPECT_EQ(w16(kSpriteObjectB), pc::kDefsB[0]);
  EXPECT_EQ(w16(kSpriteObjectA + 2), 0x0800);
  EXPECT_EQ(w16(kSpriteObjectB + 2), 0x0A00);
  EXPECT_EQ(w16(kSpriteObjectA + 8), 0x0080);
  EXPECT_EQ(w16(kSpriteObjectB + 8), 0x0080);
  EXPECT_EQ(w16(kSpriteObjectA + 0x0C), 0);
  EXPECT_EQ(w16(kSpriteObjectB + 0x0C), 0);
  EXPECT_EQ(w16(kSpriteObjectA + 0x26), 0);
  EXPECT_EQ(w16(kSpriteObjectA + 0x28), 0);
  EXPECT_TRUE(unchanged(kSpriteObjectA + 0x0A, kSpriteObjectA + 0x0B));  // the fraction is left
  EXPECT_EQ(w16(kSpriteDefStep), 1);
  EXPECT_EQ(w16(kSpriteListA), 1);
  EXPECT_EQ(w16(kSpriteListB), 1);
  EXPECT_EQ(w16(kSpriteCountdown), 0x10);
  const std::vector<QueueEntry> q = queue();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].vram, 0x6D30);
  EXPECT_EQ(q[0].source, pc::tile_source_a(0));
  EXPECT_EQ(q[1].vram, 0x6D40);
  EXPECT_EQ(q[1].source, pc::tile_source_b(0));
  for (const QueueEntry &e : q) {
    EXPECT_EQ(e.bank, pc::kTileBank);
    EXPECT_EQ(e.vmain, 0x80);
    EXPECT_EQ(e.bytes, 0x20);
  }
  EXPECT_EQ(w8(0x0001), 0);  // no extra VMAIN bits
}

// y moves by $8000/65536 per frame in both objects; from $0180 it wraps to
// $FF80; a carry out of $FFFF gives 0, which stays.
TEST_F(SpriteObjectsTest, DriftAndWrap) {
  struct Row {
    uint16_t y, fraction, y_after, fraction_after;
  };
  for (const Row &r :
       {Row{0, 0, 0, 0x8000}, Row{0, 0x8000, 1, 0}, Row{0x017F, 0x8000, 0xFF80, 0}, Row{0x017F, 0x4000, 0x017F, 0xC000},
        Row{0xFFFF, 0x8000, 0, 0}, Row{0xFF80, 0x9000, 0xFF81, 0x1000}, Row{0x7FFF, 0x8000, 0x8000, 0}}) {
    SCOPED_TRACE(r.y * 0x10000u + r.fraction);
    enter(0, 0);
    scene(0x0084);
    set16(kSpriteObjectA + 0x0C, r.y);
    set16(kSpriteObjectA + 0x0A, r.fraction);
    set16(kSpriteCountdown, 5);
    snapshot();
    ASSERT_EQ(call_long(CODE_8B9325_M0X0), 0u);
    EXPECT_EQ(w16(kSpriteObjectA + 0x0C), r.y_after);
    EXPECT_EQ(w16(kSpriteObjectB + 0x0C), r.y_after);
    EXPECT_EQ(w16(kSpriteObjectA + 0x0A), r.fraction_after);
    EXPECT_EQ(w16(kSpriteCountdown), 4);
    expect_only({{kSpriteObjectA + 0x0A, kSpriteObjectA + 0x0D},
                 {kSpriteObjectB + 0x0C, kSpriteObjectB + 0x0D},
                 {kSpriteCountdown, kSpriteCountdown + 1}});
  }
}

// The countdown: 1 only decrements; 0 goes to -1 and runs the shared step,
// which sets it to $10 again.
TEST_F(SpriteObjectsTest, SharedStepWhenTheCountdownRunsOut) {
  struct Row {
    uint16_t countdown;
    bool shared;
  };
  for (const Row &r : {Row{1, false}, Row{0, true}, Row{0x8000, false}}) {
    SCOPED_TRACE(r.countdown);
    enter(0, 0);
    scene(0x0083);
    set16(kSpriteCountdown, r.countdown);
    set16(kSpriteListA, 5);
    set16(kSpriteListB, 3);
    set16(kSpriteDefStep, 2);
    ASSERT_EQ(call_long(CODE_8B9325_M0X0), 0u);
    if (r.shared) {
      EXPECT_EQ(w16(kSpriteCountdown), 0x10);
      EXPECT_EQ(w16(kSpriteObjectA), pc::kDefsA[2]);
      EXPECT_EQ(w16(kSpriteObjectB), pc::kDefsB[2]);
      EXPECT_EQ(w16(kSpriteDefStep), 0);  // each list wraps at its count
      EXPECT_EQ(w16(kSpriteListA), 0);
      EXPECT_EQ(w16(kSpriteListB), 0);
      ASSERT_EQ(queue().size(), 2u);
      EXPECT_EQ(queue()[0].source, pc::tile_source_a(5));
      EXPECT_EQ(queue()[1].source, pc::tile_source_b(3));
    } else {
      EXPECT_EQ(w16(kSpriteCountdown), (uint16_t)(r.countdown - 1));
      EXPECT_TRUE(queue().empty());
    }
  }
}

// After the set-up the shared step runs every 17th frame; the definitions
// cycle with period 3, the first list with 6 and the second with 4.
TEST_F(SpriteObjectsTest, SeventeenFrameRhythmAndListCycles) {
  enter(0, 0);
  scene(0x0085);
  set16(kSpriteObjectA + 0x0A, 0);  // the set-up leaves the fraction as it is
  ASSERT_EQ(call_long(CODE_8B92EE_M0X0), 0u);
  int shared = 1;
  for (int frame = 1; frame <= 17 * 13; frame++) {
    reset_queue();
    ASSERT_EQ(run(CODE_8B9325_M0X0), 0u);
    const std::vector<QueueEntry> q = queue();
    if (frame % 17 != 0) {
      EXPECT_TRUE(q.empty()) << frame;
      continue;
    }
    ASSERT_EQ(q.size(), 2u) << frame;
    EXPECT_EQ(q[0].source, pc::tile_source_a(shared % 6)) << frame;
    EXPECT_EQ(q[1].source, pc::tile_source_b(shared % 4)) << frame;
    EXPECT_EQ(w16(kSpriteObjectA), pc::kDefsA[shared % 3]) << frame;
    EXPECT_EQ(w16(kSpriteObjectB), pc::kDefsB[shared % 3]) << frame;
    shared++;
  }
  EXPECT_EQ(shared, 14);
  // 221 frames of half a pixel: y = 110 with the fraction $8000.
  EXPECT_EQ(w16(kSpriteObjectA + 0x0C), 110);
  EXPECT_EQ(w16(kSpriteObjectB + 0x0C), 110);
  EXPECT_EQ(w16(kSpriteObjectA + 0x0A), 0x8000);
}

}  // namespace
