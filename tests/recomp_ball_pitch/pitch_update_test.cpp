// The ball update against the pitch on the canary-WRAM fixture: what each
// place of the ball does to play (the stop words, the pending phase, the
// rebound sound) and which routines it calls in which order, with nothing
// else changed.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_ball_pitch/pitch_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using pitch_cart::Ball;
using pitch_cart::kBandY;
using pitch_cart::kBesideY;
using pitch_cart::kFrame0;
using pitch_cart::kFrame1;
using pitch_cart::kFrame2;
using pitch_cart::kFrame3;
using pitch_cart::kLength;
using pitch_cart::kWidth;

// The routines the update reaches through the bridges, with how it reached
// them: 'c' a call, 'e' a jump that ends the update.
using Call = std::pair<char, uint32_t>;
constexpr uint32_t kLayoutRoutine = 0x83FF80;  // the table's layout routine (the interpreter's)
constexpr uint32_t kLayout = 0x83A07C, kThrowInCall = 0x86D75B, kPass = 0x838BAB, kExit = 0x838DDC;
// The rebound's calls; the move made again ($83:8726) runs natively, so only
// its effect on the ball shows.
const std::vector<Call> kReboundCalls = {
    {'c', kLayout}, {'c', 0x838D08}, {'c', 0x83909E}, {'c', 0x838C51}, {'c', 0x83A900}};

template <typename F>
Ball ball(F tweak) {
  Ball b;
  tweak(b);
  return b;
}

class PitchUpdateTest : public GameFixture {
 protected:
  // Runs the update on `b`; the stadium layout's routine returns `layout`
  // as its carry.
  void run(const Ball &b, bool layout = false) {
    GameFixture::SetUp();
    rom_word(0x838B28, limit);
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = 0x1234;
    pitch_cart::put_ball(wram.data(), b);
    // The layout dispatcher runs natively; its table sends every base
    // layout to a routine of the interpreter whose carry is `layout`.
    for (int k = 0; k < 8; k++) rom_word(0x83A08C + 2 * k, (uint16_t)kLayoutRoutine);
    set16(0x0086, 0);
    set16(0x0000, (uint16_t)kLayoutRoutine);  // the dispatcher's jump word, as it leaves it
    callee_effect[kLayoutRoutine] = [layout](CpuState *c) { c->flag_c = layout; };
    // The callees that run natively are seen at their entries: a call from
    // the update ('c') or its closing jump ('e').
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) {
      const uint32_t at = site | 0x800000;
      if (at != kLayout && at != kPass && at != kExit && at != 0x838D08 && at != 0x83909E && at != 0x838C51 &&
          at != 0x83A900 && at != kThrowInCall)
        return;
      BridgeEvent e{};
      e.kind = cpu->s == kUpdateS ? 'e' : 'c';
      e.target = at;
      e.entry_s = cpu->s;
      bridges.push_back(e);
    };
    snapshot();
    ASSERT_EQ(call_near(bank_03_8ABF_M0X0), 0u);
  }
  // The update's own calls and its closing jump, in order (a native
  // callee's calls, deeper on the stack, are its own; nothing after the
  // closing jump is the update's).
  std::vector<Call> calls() const {
    std::vector<Call> v;
    for (const BridgeEvent &e : bridges) {
      const bool own = e.kind == 'e' ? e.entry_s == kUpdateS : e.entry_s == kUpdateS - 2 || e.entry_s == kUpdateS - 3;
      if (!own) continue;
      v.push_back({e.kind, (e.target & 0x7FFFFF) | 0x800000});
      if (e.kind == 'e') break;
    }
    return v;
  }
  static constexpr uint16_t kUpdateS = kStartS - 2;  // the update's S: entered by a near call
  bool rebound_sound() const { return w8(0x004F) == 1 && w8(0xE680) == 0x2C; }

  uint16_t limit = pitch_cart::kFarPostLimit;
};

// Bit 7 of $11FA holds everything, even the layout's obstacles; a layout
// bounce ends the update before the lines, even over a touch line.
TEST_F(PitchUpdateTest, HeldOrBouncedBallGoesNoFurther) {
  run(ball([](Ball &b) { b.owner = 0x8000, b.py = 0xFFF0; }));
  EXPECT_TRUE(calls().empty());
  expect_changes_within({});
  run(ball([](Ball &b) { b.py = 0xFFF0; }), true);
  EXPECT_EQ(calls(), (std::vector<Call>{{'c', kLayout}}));
  expect_changes_within({});
  // Bit 6 of $11FA, or bit 7 of $11F9, holds nothing.
  run(ball([](Ball &b) { b.owner = 0x4080, b.py = 0xFFF0; }));
  EXPECT_EQ(w16(0x00BA), 2);
}

// The touch lines: -4 and width + 3 are inside, -5 and width + 4 over; a
// ball over a touch line and past a goal line is a throw-in.
TEST_F(PitchUpdateTest, TouchLinesAndTheCorner) {
  struct Row {
    uint16_t py, px;
    bool over;
  };
  const Row rows[] = {{0xFFFC, 0x0100, false}, {0xFFFB, 0x0100, true},      {0, 0x0100, false},
                      {5, 0x0100, false},      {kWidth + 3, 0x0100, false}, {kWidth + 4, 0x0100, true},
                      {0x8000, 0x0100, true},  {0xFFF0, 0xFFE0, true},      {kWidth + 9, kLength + 40, true}};
  for (const Row &r : rows) {
    Ball b;
    b.py = r.py, b.px = r.px;
    run(b);
    SCOPED_TRACE(r.py);
    if (r.over) {
      EXPECT_EQ(calls(), (std::vector<Call>{{'c', kLayout}, {'c', kThrowInCall}}));
      EXPECT_EQ(w16(0x00BA), 2);
      // The native "Throw In" request's push records its word in $14EA.
      expect_changes_within({{0x00BA, 0x00BB}, {0x14EA, 0x14EB}});
    } else {
      EXPECT_EQ(calls(), (std::vector<Call>{{'c', kLayout}}));
      expect_changes_within({});
    }
  }
}

// A throw-in in ball state 15 stops play only for a ball on the ground
// while play runs, and clears the restart kind then; in any other state the
// setter stops play while no restart kind is set, over an earlier stop.
// The commentary comes only with the stop.
TEST_F(PitchUpdateTest, ThrowInStopsPlayOnlyWhenItMay) {
  struct Row {
    uint16_t state, height, stop, restart;
    uint16_t want_stop, want_restart;
    bool call;
  };
  const Row rows[] = {
      {3, 0, 0, 0, 2, 0, true},        {3, 0xFFE0, 1, 0, 2, 0, true},   {3, 0, 0, 3, 0, 3, false},
      {15, 0, 0, 3, 2, 0, true},       {15, 0xFFFF, 0, 0, 0, 0, false}, {15, 0, 1, 0, 1, 0, false},
      {15, 0x0001, 0, 0, 0, 0, false},
  };
  for (const Row &r : rows) {
    Ball b;
    b.py = 0xFFF0, b.state = r.state, b.height = r.height, b.stop = r.stop, b.restart = r.restart;
    run(b);
    SCOPED_TRACE(testing::Message() << r.state << " " << r.height << " " << r.stop << " " << r.restart);
    EXPECT_EQ(w16(0x00BA), r.want_stop);
    EXPECT_EQ(w16(0x00BC), r.want_restart);
    std::vector<Call> want = {{'c', kLayout}};
    if (r.call) want.push_back({'c', kThrowInCall});
    EXPECT_EQ(calls(), want);
    // With the call, the native request's push records its word in $14EA.
    if (r.call) {
      expect_changes_within({{0x00BA, 0x00BD}, {0x14EA, 0x14EB}});
    } else {
      expect_changes_within({{0x00BA, 0x00BD}});
    }
  }
}

// By pitch x beside the goal: -5 and less and length + 4 and more go to the
// pitch-bounds pass (called behind the near line, jumped into behind the far
// one); -4 ... -1 and length ... length + 3 leave play over the end line;
// 0 ... 4 and length - 5 ... length - 1 do nothing.
TEST_F(PitchUpdateTest, GoalLineZonesBesideTheGoal) {
  struct Row {
    uint16_t px;
    std::vector<Call> then;
  };
  const Row rows[] = {
      {0xFFFB, {{'c', kPass}}},
      {0x8000, {{'c', kPass}}},
      {0xFFFC, {{'c', kExit}}},
      {0xFFFF, {{'c', kExit}}},
      {0, {}},
      {4, {}},
      {5, {}},
      {kLength - 5, {}},
      {kLength - 1, {}},
      {kLength, {{'c', kExit}}},
      {kLength + 3, {{'c', kExit}}},
      {kLength + 4, {{'e', kPass}}},
      {0x7FFF, {{'e', kPass}}},
  };
  for (uint16_t py : {kBesideY, kFrame3, (uint16_t)(kFrame0 - 1)}) {
    for (const Row &r : rows) {
      Ball b;
      b.px = r.px, b.py = py;
      run(b);
      SCOPED_TRACE(testing::Message() << r.px << " at " << py);
      std::vector<Call> want = {{'c', kLayout}};
      want.insert(want.end(), r.then.begin(), r.then.end());
      EXPECT_EQ(calls(), want);
      // The end-line exit step, native, stops play with the stop word 1.
      if (r.then.empty()) {
        expect_changes_within({});
      } else {
        EXPECT_EQ(w16(0x00BA), 1);
        // The end-line flag $83:A056 (native) writes its side bit in $0000
        // and the flag $19F0; the exit step's restart word $00F4 follows;
        // the native commentary request's push records its word in $14EA.
        expect_changes_within(
            {{0x00BA, 0x00BB}, {0x0000, 0x0001}, {0x00F4, 0x00F5}, {0x14EA, 0x14EB}, {0x19F0, 0x19F1}});
      }
    }
  }
}

// The post bands: the near post for pitch x -4 ... 4 while the ball moves
// towards the near line, the far post for length - 5 ... length + 3 while
// it does not; higher than -64 the ball passes over. A post clears the
// pending phase and sounds while the ball moves in x and play runs.
TEST_F(PitchUpdateTest, PostsBounceTheBallBack) {
  struct Row {
    uint16_t py, px, height, vel_x, stop;
    bool hit, sound;
  };
  const Row rows[] = {
      {kFrame0, 0xFFFC, 0, 0xFFFF, 0, true, true},
      {kFrame1 - 1, 4, 0, 0xFF00, 0, true, true},
      {kFrame2, 0, 0, 0, 0, false, false},
      {kFrame3 - 1, 2, 0xFFC0, 0xFFFE, 1, true, false},
      {kFrame0, 0, 0xFFBF, 0xFFFF, 0, false, false},
      {kFrame0, 0, 0xFFC8, 0xFFFF, 0, true, true},
      {kFrame2, kLength - 5, 0, 0, 0, true, false},
      {kFrame2, kLength + 3, 0, 2, 0, true, true},
      {kFrame2, kLength, 0, 0xFFFF, 0, false, false},
      {kFrame0, 5, 0, 0xFFFF, 0, false, false},
      {kFrame0, kLength - 6, 0, 1, 0, false, false},
  };
  for (const Row &r : rows) {
    Ball b;
    b.py = r.py, b.px = r.px, b.height = r.height, b.vel_x = r.vel_x, b.stop = r.stop;
    run(b);
    SCOPED_TRACE(testing::Message() << r.py << " " << r.px << " " << r.height << " " << r.vel_x);
    if (r.hit) {
      EXPECT_EQ(calls(), kReboundCalls);
      EXPECT_EQ(w16(0x00A4), 0);
      EXPECT_EQ(rebound_sound(), r.sound);
      expect_changes_within({{0x00A4, 0x00A5}, {0x004F, 0x004F}, {0xE680, 0xE680}, {0x0400, 0x04FF}, {0x1B80, 0x1BFF}});
    } else {
      EXPECT_EQ(calls(), (std::vector<Call>{{'c', kLayout}}));
      expect_changes_within({});
    }
  }
}

// The far post's limit is the operand word at $83:8B28 as the image holds
// it: rewritten to the pitch length, the far post is hit only below it.
TEST_F(PitchUpdateTest, FarPostLimitComesFromTheImage) {
  struct Row {
    uint16_t limit, px;
    bool hit;
  };
  const Row rows[] = {{pitch_cart::kFarPostLimit, kLength, true},
                      {pitch_cart::kFarPostLimit, kLength + 3, true},
                      {kLength, kLength - 1, true},
                      {kLength, kLength, false},
                      {kLength, kLength + 3, false},
                      {kLength - 5, kLength - 5, false}};
  for (const Row &r : rows) {
    limit = r.limit;
    Ball b;
    b.py = kBandY, b.px = r.px, b.vel_x = 1;
    run(b);
    SCOPED_TRACE(testing::Message() << r.limit << " " << r.px);
    EXPECT_EQ(calls().size(), r.hit ? kReboundCalls.size() : 1u);
  }
}

// The bar: heights -64 ... -57 in the goal mouth at pitch x -4 ... 3 or
// within 4 of the far line; the pending phase is left alone.
TEST_F(PitchUpdateTest, BarBouncesTheBallBack) {
  struct Row {
    uint16_t px, height, vel_x, stop;
    bool hit, sound;
  };
  const Row rows[] = {
      {0xFFFC, 0xFFC0, 2, 0, true, true},
      {3, 0xFFC7, 0xFFFF, 0, true, true},
      {0, 0xFFBF, 1, 0, false, false},
      {0, 0xFFC8, 1, 0, false, false},
      {0, 0, 1, 0, false, false},
      {0, 0x0003, 1, 0, false, false},
      {4, 0xFFC0, 1, 0, false, false},
      {kLength - 4, 0xFFC4, 0, 0, true, false},
      {kLength - 5, 0xFFC0, 1, 0, false, false},
      {kLength + 3, 0xFFC0, 1, 5, true, false},
      {kLength, 0xFFC7, 0xFFF0, 0, true, true},
  };
  for (const Row &r : rows) {
    Ball b;
    b.py = pitch_cart::kMouthY, b.px = r.px, b.height = r.height, b.vel_x = r.vel_x, b.stop = r.stop;
    run(b);
    SCOPED_TRACE(testing::Message() << r.px << " " << r.height);
    if (r.hit) {
      EXPECT_EQ(calls(), kReboundCalls);
      EXPECT_EQ(rebound_sound(), r.sound);
      expect_changes_within({{0x004F, 0x004F}, {0xE680, 0xE680}, {0x0400, 0x04FF}, {0x1B80, 0x1BFF}});
    } else {
      EXPECT_EQ(calls(), (std::vector<Call>{{'c', kLayout}}));
      expect_changes_within({});
    }
  }
}

}  // namespace
