// The match clock on the canary-WRAM fixture: the per-frame step over
// frames (seconds of both clocks, the held-back redraw, the stops), the
// clock start, and the BCD count-down and count-up over their digit carries.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_clock/clock_count.h"
#include "tests/recomp_clock_count/clock_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class ClockStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    clock_cart::put_tables([this](uint32_t at, uint8_t v) { rom_put(at, {v}); });
  }

  // A running match: both clocks at `time`, nothing stopping them, an
  // empty VRAM queue, no sprite uploads.
  void running(uint16_t time) {
    for (WramField f : {kGameClock, kDisplayClock}) set16(f, time);
    for (WramField f :
         {kElapsedTime, kDisplayFrameCount, kGameFrameCount, kClockRedrawFlag, kGaugePending, kEventCount2Min,
          kPanelHold, kStoppageWord, kBallFlags, kPlayHoldWord, kMatchStateB6, kMatchStateB8, kSpriteUploadCount})
      set16(f, 0);
    set16(kVramQueueWrite, 0x2000);
    set16(kVramQueueData, 0x2400);
  }

  // One play frame of the match loop: the step, entered as the loop calls it.
  void frame() {
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A49281_M0X0), 0u);
    EXPECT_EQ(cpu->flag_d, 0) << "the decimal flag is clear after the step";
  }
  // Entries the drawings added to the queue since running().
  int queued() const { return (w16(kVramQueueWrite) - 0x2000) / 10; }
};

// A second of the on-screen clock counts down and raises the redraw flag but
// draws nothing; the next frame with fewer than 3 sprite uploads queues the
// two rows and clears the flag. While uploads stay at 3 or more the flag
// keeps counting once per second and one drawing clears it.
TEST_F(ClockStepTest, RedrawFollowsTheSecondAndWaitsForTheSpriteUploads) {
  struct Row {
    uint16_t uploads;     // during the frames after the second
    int waiting_seconds;  // further seconds passed while waiting
  };
  for (const Row &r : {Row{0, 0}, Row{2, 0}, Row{3, 1}, Row{7, 2}}) {
    SCOPED_TRACE(r.uploads);
    running(0x0310);
    set16(kDisplayFrameCount, 59);
    frame();
    EXPECT_EQ(w16(kDisplayClock), 0x0309);
    EXPECT_EQ(w16(kClockRedrawFlag), 1);
    EXPECT_EQ(w16(kDisplayFrameCount), 0);
    EXPECT_EQ(queued(), 0);
    set16(kSpriteUploadCount, r.uploads);
    for (int s = 0; s < r.waiting_seconds; s++)
      for (int k = 0; k < 60; k++) frame();
    EXPECT_EQ(w16(kClockRedrawFlag), 1 + r.waiting_seconds);
    if (r.uploads >= 3) {
      frame();
      EXPECT_EQ(queued(), 0) << "held back";
      set16(kSpriteUploadCount, 2);
    }
    frame();
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(w16(kClockRedrawFlag), 0);
    EXPECT_EQ(w16(kGaugePending), 1);
  }
}

// The stops of the two clocks over one frame at both second boundaries:
// the panel sequence and play word 5 stop both (and the redraw), the play
// word 1-4, the ball's bit 7, a pending restart and the match-state words
// stop only the game clock.
TEST_F(ClockStepTest, EachStopWordHoldsItsClocks) {
  struct Row {
    WramField word;
    uint16_t value;
    bool screen_runs, game_runs;
  };
  const Row rows[] = {
      {kPanelHold, 1, false, false},    {kStoppageWord, 5, false, false}, {kStoppageWord, 0xFFFF, false, false},
      {kStoppageWord, 4, true, false},  {kStoppageWord, 1, true, false},  {kBallFlags, 0x0080, true, false},
      {kBallFlags, 0xFF7F, true, true}, {kPlayHoldWord, 9, true, false},  {kMatchStateB6, 0x8000, true, false},
      {kMatchStateB8, 1, true, false},  {kPanelHold, 0, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.word << "=" << r.value);
    running(0x0200);
    set16(kDisplayFrameCount, 59);
    set16(kGameFrameCount, 59);
    set16(kClockRedrawFlag, 1);
    set16(kSpriteUploadCount, 0);
    set16(r.word, r.value);
    frame();
    EXPECT_EQ(w16(kDisplayClock), r.screen_runs ? 0x0159 : 0x0200);
    EXPECT_EQ(w16(kElapsedTime), r.screen_runs ? 0x0001 : 0x0000);
    EXPECT_EQ(w16(kGameClock), r.game_runs ? 0x0159 : 0x0200);
    EXPECT_EQ(w16(kGameFrameCount), r.game_runs ? 0 : 59);
    // Only a frame with no second and no stop of the whole step draws.
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(w16(kClockRedrawFlag), r.screen_runs ? 2 : 1);
  }
}

// At 0:00 the on-screen clock stops: its frame counter stays 0, elapsed
// time stops, and the redraw check still runs, so the final 0:00 is drawn.
TEST_F(ClockStepTest, ScreenClockStopsAtZeroAndItsLastValueIsDrawn) {
  running(0x0001);
  set16(kGameClock, 0x0030);
  set16(kDisplayFrameCount, 59);
  frame();
  EXPECT_EQ(w16(kDisplayClock), 0x0000);
  EXPECT_EQ(w16(kClockRedrawFlag), 1);
  frame();
  EXPECT_EQ(queued(), 2);
  EXPECT_EQ(w16(0x2400), 0x2400 | clock_cart::digit_tile(0, 0)) << "attribute of 0:00";
  for (int k = 0; k < 130; k++) frame();
  EXPECT_EQ(w16(kDisplayClock), 0);
  EXPECT_EQ(w16(kDisplayFrameCount), 0);
  EXPECT_EQ(w16(kElapsedTime), 0x0001);
  EXPECT_EQ(queued(), 2) << "nothing more to draw";
  EXPECT_EQ(w16(kGameClock), 0x0028) << "the game clock goes on by its own rules";
}

// With the game clock at 0:00 its frame counter goes on past 60 and wraps;
// after a clock start the first running frame with the counter at 60 or
// more counts a second at once.
TEST_F(ClockStepTest, GameClockAtZeroKeepsCountingFramesUntilTheNextStart) {
  running(0x0100);
  set16(kGameClock, 0);
  set16(kGameFrameCount, 0xFFFE);
  frame();
  frame();
  EXPECT_EQ(w16(kGameFrameCount), 0x0000);
  EXPECT_EQ(w16(kGameClock), 0);
  set16(kGameFrameCount, 75);
  frame();
  EXPECT_EQ(w16(kGameFrameCount), 76);
  EXPECT_EQ(w16(kGameClock), 0);
  // The clock start leaves the frame counter alone.
  set16(kMatchClockTime, 1);
  set16(kMatchWordA8, 0);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_A49231_M0X0), 0u);
  EXPECT_EQ(w16(kGameFrameCount), 76);
  EXPECT_EQ(w16(kGameClock), 0x0500);
  frame();
  EXPECT_EQ(w16(kGameClock), 0x0459);
  EXPECT_EQ(w16(kGameFrameCount), 0);
}

// $17B6 goes up once, at the second that makes the elapsed time 2:00, and
// not again until the elapsed time is set back below 2:00.
TEST_F(ClockStepTest, TwoMinutesElapsedCountsOnce) {
  running(0x0500);
  set16(kElapsedTime, 0x0158);
  set16(kEventCount2Min, 4);
  std::vector<uint16_t> counts;
  for (int s = 0; s < 3; s++) {
    set16(kDisplayFrameCount, 59);
    frame();
    counts.push_back(w16(kEventCount2Min));
  }
  EXPECT_EQ(counts, (std::vector<uint16_t>{4, 5, 5}));
  EXPECT_EQ(w16(kElapsedTime), 0x0201);
  set16(kElapsedTime, 0x0159);
  set16(kDisplayFrameCount, 59);
  frame();
  EXPECT_EQ(w16(kEventCount2Min), 6);
}

// The clock start: both clocks and the start copy from the table the period
// counter picks, elapsed time and frame counter 0, the redraw flag cleared,
// the clock drawn first, then the gauge's display pass and full redraw.
TEST_F(ClockStepTest, StartTakesTheTimeOfDurationAndPeriod) {
  struct Row {
    uint16_t duration, period, want;
  };
  for (const Row &r : {Row{0, 0, 0x0300}, Row{1, 0, 0x0500}, Row{2, 0, 0x1000}, Row{0, 1, 0x0000},
                       Row{1, 0x8000, 0x0230}, Row{2, 2, 0x0959}}) {
    SCOPED_TRACE(testing::Message() << r.duration << "/" << r.period);
    running(0x0444);
    bridges.clear();
    set16(kElapsedTime, 0x0312);
    set16(kDisplayFrameCount, 17);
    set16(kGameFrameCount, 33);
    set16(kClockRedrawFlag, 3);
    set16(kMatchClockTime, r.duration);
    set16(kMatchWordA8, r.period);
    native(0, 0);
    ASSERT_EQ(call_long(CODE_A49231_M0X0), 0u);
    for (WramField f : {kDisplayClock, kGameClock, kClockStartTime}) EXPECT_EQ(w16(f), r.want);
    EXPECT_EQ(w16(kElapsedTime), 0);
    EXPECT_EQ(w16(kDisplayFrameCount), 0);
    EXPECT_EQ(w16(kGameFrameCount), 33);
    EXPECT_EQ(w16(kClockRedrawFlag), 0);
    // The clock's two rows come first; the gauge's passes may queue more.
    ASSERT_GE(queued(), 2);
    EXPECT_EQ(w16(0x2000 + 4), 0x583B);
    EXPECT_EQ(w16(0x200A + 4), 0x585B);
    EXPECT_EQ(w16(0x2400), (r.want ? 0x2000 : 0x2400) | clock_cart::digit_tile((r.want >> 8) & 15, 0));
  }
}

// One second down and up over the BCD digit carries, as the step calls the
// helpers (decimal flag set): the result, X = the old word for the
// count-down, and the carry of the last subtraction or addition.
TEST_F(ClockStepTest, OneSecondDownAndUpCarryTheDecimalDigits) {
  struct Down {
    uint16_t from, to;
  };
  for (const Down &d : {Down{0x0500, 0x0459}, Down{0x0100, 0x0059}, Down{0x0010, 0x0009}, Down{0x0001, 0x0000},
                        Down{0x1000, 0x0959}, Down{0x0120, 0x0119}, Down{0x0059, 0x0058}, Down{0x0000, 0x9959}}) {
    SCOPED_TRACE(d.from);
    native(0, 0);
    cpu->pb = 0xA4;
    cpu->flag_d = 1;
    cpu->a = d.from;
    ASSERT_EQ(call_near(bank_24_93CC_M0X0), 0u);
    EXPECT_EQ(cpu->a, d.to);
    EXPECT_EQ(cpu->x, d.from);
    EXPECT_EQ(cpu->flag_c, d.from == 0 ? 0 : 1);
  }
  struct Up {
    uint16_t from, to;
  };
  for (const Up &u : {Up{0x0009, 0x0010}, Up{0x0059, 0x0100}, Up{0x0159, 0x0200}, Up{0x0959, 0x1000},
                      Up{0x0019, 0x0020}, Up{0x0000, 0x0001}, Up{0x9959, 0x0000}}) {
    SCOPED_TRACE(u.from);
    native(0, 0);
    cpu->pb = 0xA4;
    cpu->flag_d = 1;
    set16(kElapsedTime, u.from);
    snapshot();
    ASSERT_EQ(call_near(bank_24_93E2_M0X0), 0u);
    EXPECT_EQ(w16(kElapsedTime), u.to);
    expect_changes_within({{kElapsedTime, kElapsedTime + 1}});
  }
}

// The 8-bit step tests the panel word and the play word as bytes and hands
// over at the high byte of CMP #$0005; a panel byte set returns at once.
TEST_F(ClockStepTest, ByteStepReturnsOrHandsOverAfterThePlayWordTest) {
  struct Row {
    uint16_t panel;
    bool hands_over;
  };
  for (const Row &r : {Row{0x0001, false}, Row{0x0100, true}}) {
    running(0x0200);
    bridges.clear();
    set16(kPanelHold, r.panel);
    set16(kStoppageWord, 0x0105);
    native(1, 1);
    snapshot();
    ASSERT_EQ(call_long(CODE_A49281_M1X1), 0u);
    ASSERT_EQ(bridges.size(), r.hands_over ? 1u : 0u);
    if (r.hands_over) {
      EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x24928Bu);
      EXPECT_EQ(bridges[0].a & 0xFF, 0x05);
    }
    expect_changes_within({});
  }
}

}  // namespace
