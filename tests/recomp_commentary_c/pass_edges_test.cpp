// The match event pass on the canary-WRAM fixture: the dispatch through
// the cartridge's table (read at every pass), the timer waits and what
// each step does when it fires, the start and the end of a period frame by
// frame, and the main step: the count that stops short of $FFFE, the goal
// sequence's marks, the idle timer's reloads and the ball countdown that
// drops twice. Routines of other packages that have no native variant run
// as interpreted callees here (recorded as bridge calls); native ones are
// counted at their entry blocks.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_commentary_c/commentary_c_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_86D250_M0X0(CpuState *cpu);
uint32_t bank_06_D30C_M0X0(CpuState *cpu);

namespace {

constexpr uint16_t kState = 0x17AA;
constexpr uint16_t kTimer = 0x17AC;
constexpr uint16_t kIdle = 0x17A8;
constexpr uint16_t kCount = 0x17B8;
constexpr uint16_t kGoal = 0x14D6;
constexpr uint16_t kBall = 0x048C;

class PassTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    commentary_c_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                           [](uint32_t) { return true; });
    // A quiet match: no words gated in, no countdowns, the clock running.
    for (uint16_t a : {0x1E56, 0x17C4, 0x00B6, 0x00BA, 0x00BC, 0x00C0, 0x00A8, 0x14D6, 0x19CE, 0x14F8, 0x14FE, 0x1CB0,
                       0x048C, 0x00F4, 0x14DE, 0x17C0, 0x17A2, 0x17A6})
      set16(a, 0);
    for (int i = 0; i < 24; i++) set16(0x14A0 + 2 * i, 0);
    set16(0x16D0, 0x0200);
    set16(0x16D2, 0x0200);
    set16(0x16E8, 0x0010);
    set16(kCount, 0xFFFE);
    set16(kIdle, 0x0200);
    set16(0x0430, 0x0003);
    snapshot();
  }
  // One pass, counting the entry blocks of `watch` by site.
  std::map<uint32_t, int> pass(RecompFn fn = CODE_86D250_M0X0) {
    std::map<uint32_t, int> seen;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [&](uint32_t site) { seen[site]++; };
    native(0, 0);
    cpu->pb = 0x86;
    bridges.clear();
    EXPECT_EQ(call_long(fn), 0u);
    on_block = nullptr;
    return seen;
  }
  int calls_of(uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == 'c' && (b.target & 0x7FFFFF) == (target & 0x7FFFFF);
    return n;
  }
};

// ---- Dispatch and the steps ------------------------------------------------------------------

// A waiting step decrements the timer and fires once bit 15 of the result
// is set: at 0 on the next frame, at $8001 or more at once, but $8000
// first becomes $7FFF.
TEST_F(PassTest, TimerWaitsFireOnBit15OfTheDecrement) {
  struct Row {
    uint16_t state;
    uint16_t timer;
    bool fires;
  };
  const Row rows[] = {{1, 1, false}, {1, 0, true},      {1, 0x8000, false}, {1, 0x8001, true}, {2, 0xFFFF, true},
                      {2, 0x7FFF, false}, {4, 0, true}, {5, 0, true},       {5, 2, false},     {8, 0, true},
                      {8, 0x003C, false}, {11, 0, true}, {11, 0x0020, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "state " << r.state << " timer " << r.timer);
    SetUp();
    set16(kState, r.state);
    set16(kTimer, r.timer);
    set16(0x00B6, 0x0001);
    pass();
    if (!r.fires) {
      EXPECT_EQ(w16(kState), r.state);
      EXPECT_EQ(w16(kTimer), (uint16_t)(r.timer - 1));
      EXPECT_EQ(w16(0x00B6), 1);
      continue;
    }
    struct Fired {
      uint16_t state, timer, b6;
    };
    const uint16_t dec = (uint16_t)(r.timer - 1);
    const std::map<uint16_t, Fired> want = {{1, {2, dec, 0}},  {2, {3, 0x0100, 1}}, {4, {5, 0x0020, 1}},
                                            {5, {3, dec, 0}},  {8, {9, dec, 1}},    {11, {12, 0x0020, 1}}};
    const Fired &f = want.at(r.state);
    EXPECT_EQ(w16(kState), f.state);
    EXPECT_EQ(w16(kTimer), f.timer);
    EXPECT_EQ(w16(0x00B6), f.b6);
  }
}

TEST_F(PassTest, KickOffStepSubmitsItsWord) {
  set16(kState, 0);
  set16(kTimer, 0x1234);
  const std::map<uint32_t, int> seen = pass();
  EXPECT_EQ(seen.count(0x06D527), 1u);
  EXPECT_EQ(w16(0x14A0), 0x0075);
  EXPECT_EQ(w16(0x14A2), 0x00AB);
  EXPECT_EQ(w16(kTimer), 0x0078);
  EXPECT_EQ(w16(kState), 1);
}

TEST_F(PassTest, PeriodStepEndsThePeriodThenMutes) {
  set16(kState, 6);
  set16(kTimer, 0);
  const std::map<uint32_t, int> seen = pass();
  EXPECT_EQ(seen.count(0x06D53E), 1u);
  EXPECT_EQ(w16(0x14A0), 0x0018);  // the first half's word, queued before the mute
  EXPECT_EQ(w16(0x17C4), 1);
  EXPECT_EQ(w16(kState), 7);
}

TEST_F(PassTest, DrainStepWaitsForAnEmptyQueue) {
  set16(kState, 7);
  set16(kTimer, 9);
  set16(0x14A0, 0x0100);  // a word (any non-zero head) still queued
  snapshot();
  pass();
  expect_changes_within({{0x0000, 0x0001}});  // only the jump word
  set16(0x14A0, 0);
  pass();
  EXPECT_EQ(w16(kTimer), 0x003C);
  EXPECT_EQ(w16(kState), 8);
}

TEST_F(PassTest, LastStepsAdvanceAndHold) {
  set16(kState, 9);
  pass();
  EXPECT_EQ(w16(kState), 10);
  set16(0x19CE, 2);
  for (uint16_t want : {1, 0, 0}) {
    pass();
    EXPECT_EQ(w16(0x19CE), want);
    EXPECT_EQ(w16(kState), 10);
  }
}

// The step table is read through the bus at every pass: a patched entry
// sends the pass to the step it names, and one that names no step runs in
// the interpreter from its address.
TEST_F(PassTest, DispatchReadsTheTableAtEveryPass) {
  set16(kState, 3);
  rom_word(0x86D260 + 2 * 3, 0xD2E6);
  pass();
  EXPECT_EQ(w16(kState), 4);
  set16(kState, 12);
  pass();
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, commentary_c_cart::kOtherStep & 0x7FFFFF);
}

// From the reset's state 0: the kick-off, 121 frames later the clock runs
// (state 2, which fires at once), then play.
TEST_F(PassTest, StartOfPlayFrameByFrame) {
  set16(kState, 0);
  set16(0x00B6, 1);
  set16(0x17C4, 1);
  pass();
  int frames = 0;
  while (w16(0x00B6) != 0 && frames < 300) {
    pass();
    frames++;
  }
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(w16(kState), 2);
  pass();
  EXPECT_EQ(w16(kState), 3);
  EXPECT_EQ(w16(kTimer), 0x0100);
}

// From the end-of-period trigger's state 6 with its $3C: 61 frames to the
// period's end and the mute, the queue drained, 61 frames, then the hold.
TEST_F(PassTest, EndOfPeriodFrameByFrame) {
  set16(kState, 6);
  set16(kTimer, 0x003C);
  int frames = 0;
  while (w16(kState) == 6 && frames < 300) {
    pass();
    frames++;
  }
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(w16(0x17C4), 1);
  for (int i = 0; i < 24; i++) set16(0x14A0 + 2 * i, 0);  // the director has spoken
  pass();
  EXPECT_EQ(w16(kState), 8);
  frames = 0;
  while (w16(kState) == 8 && frames < 300) {
    pass();
    frames++;
  }
  EXPECT_EQ(frames, 61);
  pass();
  EXPECT_EQ(w16(kState), 10);
}

// ---- The main step --------------------------------------------------------------------------

TEST_F(PassTest, MainStepCountStopsShortOfFFFE) {
  const uint16_t rows[][2] = {{0xFFFE, 0xFFFE}, {0xFFFD, 0xFFFD}, {0xFFFC, 0xFFFD}, {0xFFFF, 0x0000},
                              {0x0000, 0x0001}, {0x7FFF, 0x8000}, {0x8000, 0x8001}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r[0]);
    SetUp();
    set16(kState, 3);
    set16(kCount, r[0]);
    pass();
    EXPECT_EQ(w16(kCount), r[1]);
  }
}

TEST_F(PassTest, MainStepCountsItsWordsDown) {
  set16(kState, 3);
  const uint16_t words[] = {0x19CE, 0x14F8, 0x14FE, 0x1CB0, 0x00F4};
  const uint16_t values[] = {1, 0x8000, 0xFFFF, 0, 0x0100};
  for (int i = 0; i < 5; i++) set16(words[i], values[i]);
  pass();
  for (int i = 0; i < 5; i++) EXPECT_EQ(w16(words[i]), values[i] ? values[i] - 1 : 0) << std::hex << words[i];
}

// A goal's $1C: the follow-up on the 15th frame (13), the replay recorder
// on the 27th (1), 0 on the 28th with no call; on those frames neither the
// period-end check nor the injury-time check runs.
TEST_F(PassTest, GoalSequenceMarks) {
  set16(kState, 3);
  set16(kGoal, 0x001C);
  set16(0x14D2, 0x0D00);
  for (int frame = 1; frame <= 29; frame++) {
    SCOPED_TRACE(frame);
    const std::map<uint32_t, int> seen = pass();
    EXPECT_EQ(seen.count(0x06DA83), frame == 15 ? 1u : 0u);
    EXPECT_EQ(calls_of(0x8BA96F) + (int)seen.count(0x0BA96F), frame == 27 ? 1 : 0);  // interpreted or native
    EXPECT_EQ(seen.count(0x06DBC0), frame == 29 ? 1u : 0u);
    EXPECT_EQ(calls_of(0x86D7AB) + (int)seen.count(0x06D7AB), frame == 29 ? 1 : 0);  // interpreted or native
    EXPECT_EQ(w16(kGoal), frame <= 28 ? 0x1C - frame : 0);
  }
}

TEST_F(PassTest, MainStepIdleTimer) {
  struct Row {
    const char *what;
    uint16_t idle, ba, c0, a8, clock, elapsed, ball;
    uint16_t want_idle, want_ball;
  };
  const Row rows[] = {
      {"play stopped: held at 300", 0x0005, 6, 0, 0, 0x0200, 0x0010, 0, 0x012C, 0},
      {"counting", 0x0005, 0, 0, 0, 0x0200, 0x0010, 0, 0x0004, 0},
      {"out, held by $00C0", 0x0000, 0, 1, 0, 0x0200, 0x0010, 3, 0xFFFF, 2},
      {"later period, clock $0010", 0x0000, 0, 0, 1, 0x0010, 0x0010, 3, 0x012C, 2},
      {"later period, clock $000F", 0x8000, 0, 0, 1, 0x000F, 0x0010, 3, 0x7FFF, 2},
      {"later period, clock $000F, negative", 0x0000, 0, 0, 1, 0x000F, 0x0010, 3, 0xFFFF, 2},
      {"first period, elapsed $00FF", 0x0000, 0, 0, 0, 0x0200, 0x00FF, 2, 0xFFFF, 0},
      {"first period, elapsed $0100", 0x0000, 0, 0, 0, 0x0200, 0x0100, 2, 0x012C, 0},
      {"first period, ball at 1", 0x0000, 0, 0, 0, 0x0200, 0x0100, 1, 0x012C, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(kState, 3);
    set16(kIdle, r.idle);
    set16(0x00BA, r.ba);
    set16(0x00C0, r.c0);
    set16(0x00A8, r.a8);
    set16(0x16D0, r.clock);
    set16(0x16E8, r.elapsed);
    set16(kBall, r.ball);
    pass();
    EXPECT_EQ(w16(kIdle), r.want_idle);
    EXPECT_EQ(w16(kBall), r.want_ball);
  }
}

}  // namespace
