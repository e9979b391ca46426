// The ball at and behind the goal lines on the canary-WRAM fixture: how the
// pass sorts a ball by the goal frame, the bar bounce, the back-net stops
// and bounces, the goal-line test with the bridge's hook, the x-velocity
// rebound, the net animation's single start and the 8-bit entries'
// hand-overs. Routines of other packages that have no native body yet act
// through stand-in effects that do what their own code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "port/wram/ball_states.h"
#include "recomp/ball_update/ball_goal.h"
#include "tests/recomp_ball_goal/ball_goal_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace ball_goal_cart;

constexpr uint32_t kEndLineTail = 0x038BB7, kBarBounce = 0x038D23, kSideRebound = 0x038BF8, kMouthStep = 0x038D8C;
constexpr uint32_t kBackNetBounce = 0x038CA8, kBackNetStop = 0x038CB7, kBallStateZero = 0x038CF0;
constexpr uint32_t kNetAnimation = 0x038C31, kBackNetAnimation = 0x038CD2;

int32_t fixed(uint16_t frac, uint16_t whole) { return (int32_t)((uint32_t)whole << 16 | frac); }

class GoalFrameTest : public GameFixture {
 protected:
  std::vector<uint32_t> sites;

  // The scene, 16-bit registers, X = $0400; the stand-in effects of the
  // position restore, the stop word setter and the x-velocity reversal.
  void start(int m = 0, uint16_t net_limit = kReadingNetLimit) {
    native(m, m);
    cpu->x = m ? 0x00 : kBallPage;
    scene(wram.data());
    put16(wram.data(), 0x004E, 0);
    rom_word(0x838C12, net_limit);
    callee_effect[0x838A65] = [this](CpuState *) {
      const uint16_t fields[6] = {0x0408, 0x0406, 0x040C, 0x040A, 0x0410, 0x040E};
      for (int i = 0; i < 6; i++) set16(fields[i], w16(0x19E0 + 2 * i));
    };
    callee_effect[0x838F04] = [this](CpuState *c) {
      if (w16(0x00BC) == 0) set16(0x00BA, c->a);
    };
    callee_effect[0x8390B3] = [this](CpuState *) {
      const int32_t v = fixed(w16(0x0422), w16(0x0424));
      const uint32_t r = v >= 0 ? (uint32_t)-(int32_t)((uint32_t)v >> 1) : (uint32_t)(-(int64_t)v) >> 1;
      set16(0x0422, (uint16_t)r);
      set16(0x0424, (uint16_t)(r >> 16));
    };
    sites.clear();
    bridges.clear();
    stop_at_block(0x7FFFFF);
    on_block = [this](uint32_t site) { sites.push_back(site); };
  }
  bool ran(uint32_t site) const { return std::find(sites.begin(), sites.end(), site) != sites.end(); }
  void place(uint16_t px, uint16_t py, uint16_t h, uint32_t vx = 0, uint32_t vy = 0, uint32_t lift = 0) {
    ball_at(wram.data(), px, py, h);
    ball_velocity(wram.data(), vx, vy, lift);
  }
  int32_t lift() const { return fixed(w16(0x0434), w16(0x0436)); }
  int32_t vel_x() const { return fixed(w16(0x0422), w16(0x0424)); }
  // The sound commands queued since the start (the queue starts empty).
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> s;
    for (uint8_t i = w8(0x004E); i != w8(0x004F); i++) s.push_back(w8(0xE680 + i));
    return s;
  }
};

// By pitch y the goal frame: beside the goal the end-line exit, in the goal
// mouth the goal-mouth step (past 63 behind the near line, or at the far
// goal's back, the end-line exit), in a post band over the goal the exit,
// falling onto the near frame top the bar bounce, else the side netting
// within the goal's depth.
TEST_F(GoalFrameTest, PassSortsTheBallByTheGoalFrame) {
  struct Row {
    const char *what;
    uint16_t px, py, h;
    uint32_t lift;
    uint32_t want;  // the first of the outcome blocks that runs; 0 for none
  };
  const uint32_t down = 0x00010000, up = 0xFFFF0000;
  const Row rows[] = {
      {"below post 0", 0xFFF0, kPost0 - 1, 0, 0, kEndLineTail},
      {"at post 3", kLength + 10, kPost3, 0, 0, kEndLineTail},
      {"post 0", 0xFFE0, kPost0, 0, 0, kSideRebound},
      {"post 1 - 1", 0xFFE0, kPost1 - 1, 0, 0, kSideRebound},
      {"post 1", 0xFFF0, kPost1, 0, 0, kMouthStep},
      {"post 2 - 1", 0xFFF0, kPost2 - 1, 0, 0, kMouthStep},
      {"post 2", 0xFFE0, kPost2, 0, 0, kSideRebound},
      {"post 3 - 1", 0xFFE0, kPost3 - 1, 0, 0, kSideRebound},
      {"band, height -65", 0xFFE0, kPost0, 0xFFBF, down, kEndLineTail},
      {"band, -64 falling at -64", 0xFFC0, kPost0, 0xFFC0, down, kBarBounce},
      {"band, -57 still at -5", 0xFFFB, kPost3 - 1, 0xFFC7, 0, kBarBounce},
      {"band, -64 rising", 0xFFE0, kPost0, 0xFFC0, up, kSideRebound},
      {"band, -56 falling", 0xFFE0, kPost0, 0xFFC8, down, kSideRebound},
      {"band, far, -60 falling", kLength + 8, kPost0, 0xFFC4, down, kSideRebound},
      {"band, far outer - 1", kFarOuter - 1, kPost0, 0, 0, kSideRebound},
      {"band, far outer", kFarOuter, kPost0, 0, 0, 0},
      {"band, far outer, falling on the top", kFarOuter, kPost0, 0xFFC4, down, 0},
      {"band, -65", 0xFFBF, kPost0, 0, 0, 0},
      {"band, -65 falling on the top", 0xFFBF, kPost0, 0xFFC4, down, 0},
      {"mouth, -63", 0xFFC1, kPost1, 0, 0, kMouthStep},
      {"mouth, -64", 0xFFC0, kPost1, 0, 0, kEndLineTail},
      {"mouth, far outer - 1", kFarOuter - 1, kPost1, 0, 0, kMouthStep},
      {"mouth, far outer", kFarOuter, kPost1, 0, 0, kEndLineTail},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start();
    place(r.px, r.py, r.h, 0, 0x00008000, r.lift);
    ASSERT_EQ(call_near(bank_03_8BAB_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    for (uint32_t site : {kEndLineTail, kBarBounce, kSideRebound, kMouthStep}) {
      // The mouth step may end in the exit tail over the bar; none of these
      // rows is that high.
      EXPECT_EQ(ran(site), site == r.want) << std::hex << site;
    }
  }
}

// The bar bounce: the height of the frame's start, or just under or over
// the bar for a ball that was at bar height already; a fall of 3 or more
// halved; the 32-bit vertical velocity negated.
TEST_F(GoalFrameTest, BarBounceTakesTheHeightBackAndReversesTheFall) {
  struct Row {
    uint16_t prev;
    uint32_t lift;
    uint16_t want_h;
    uint32_t want_lift;
  };
  const Row rows[] = {
      {0xFFC4, 0x00030000, 0xFFBF, 0xFFFE8000},  // -60, falling 3.0: -65, rising 1.5
      {0xFFC4, 0x00020000, 0xFFBF, 0xFFFE0000},  // 2.0 is not halved
      {0xFFC0, 0x00034000, 0xFFBF, 0xFFFE6000},  // -64 is at the bar
      {0xFFC7, 0xFFFF0000, 0xFFC9, 0x00010000},  // -57 rising: -55, falling
      {0xFFCE, 0x00014000, 0xFFCE, 0xFFFEC000},  // -50: its own height back
      {0xFFBA, 0x00000001, 0xFFBA, 0xFFFFFFFF},  // -70, one fraction unit
      {0x0000, 0x80000000, 0x0000, 0x80000000},  // the ground; $8000 stays itself
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.prev);
    start();
    set16(0x19E8, r.prev);
    set16(0x1B90, 0x5588);
    place(0xFFF6, kPost1, 0xFFC4, 0xFFFF0000, 0, r.lift);
    snapshot();
    ASSERT_EQ(call_near(bank_03_8D82_M0X0), 0u);
    EXPECT_TRUE(ran(kBarBounce));
    EXPECT_EQ(w16(0x0410), r.want_h);
    EXPECT_EQ(w16(0x040E), w16(0x19EA));
    EXPECT_EQ((uint32_t)lift(), r.want_lift);
    EXPECT_EQ(w16(0x1B90), 0);
    expect_changes_within({{0x040E, 0x0411}, {0x0434, 0x0437}, {0x1B90, 0x1B91}});
  }
}

// The goal: stop word 5 (while no restart is pending), the two goal sounds
// in ordinary matches at full brightness, the 64-frame timer. No goal while
// play is stopped, for a ball not past the line, or when the bridge's hook
// at $83:8DAB sets the carry.
TEST_F(GoalFrameTest, GoalMouthGivesAGoalUnlessTheTestOrTheHookSaysNo) {
  struct Row {
    const char *what;
    uint16_t px;
    uint32_t word;  // a word to set first (0: none)
    uint16_t value;
    bool hook_sets_carry;
    bool goal;
    uint16_t want_stop;
    bool sounds;
  };
  const Row rows[] = {
      {"near goal", 0xFFF6, 0, 0, false, true, 5, true},
      {"far goal at length + 4", kLength + 4, 0, 0, false, true, 5, true},
      {"hook sets the carry", 0xFFF6, 0, 0, true, false, 0, false},
      {"-4 is not past", 0xFFFC, 0, 0, false, false, 0, false},
      {"length + 3 is not past", kLength + 3, 0, 0, false, false, 0, false},
      {"play stopped", 0xFFF6, 0x00BA, 2, false, false, 2, false},
      {"restart pending", 0xFFF6, 0x00BC, 3, false, true, 0, true},
      {"special match", 0xFFF6, 0x00E8, 4, false, true, 5, false},
      {"dimmed", 0xFFF6, 0x1EA0, 14, false, true, 5, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start();
    place(r.px, kPost1 + 8, 0, r.px & 0x8000 ? 0xFFFF0000 : 0x00010000);
    if (r.word) set16(r.word, r.value);
    set16(0x00EE, 0x1234);
    int hook_visits = 0;
    on_block = [&](uint32_t site) {
      sites.push_back(site);
      if (site != 0x038DAB) return;
      hook_visits++;
      if (r.hook_sets_carry && !cpu->flag_c) {
        cpu->flag_c = 1;
        cpu->p |= 0x01;
      }
    };
    ASSERT_EQ(call_near(bank_03_8D82_M0X0), 0u);
    EXPECT_EQ(hook_visits, r.word == 0x00BA ? 0 : 1);
    EXPECT_EQ(w16(0x00BA), r.want_stop);
    EXPECT_EQ(w16(0x00EE), r.goal ? 0x0040 : 0x1234);
    EXPECT_EQ(sounds(), r.sounds ? std::vector<uint8_t>({0x09, 0x4C}) : std::vector<uint8_t>{});
  }
}

// The pass reaches the goal-line test through the goal-mouth entry on both
// sides (the far goal's code from $83:8D8C inside the pass, the near goal's
// through the step's entry $83:8D82): the hook at $83:8DAB is seen once on
// either path, and a carry it sets keeps the goal out.
TEST_F(GoalFrameTest, PassFiresTheGoalHookOnBothPaths) {
  for (uint16_t px : {(uint16_t)(kLength + 10), (uint16_t)0xFFF6}) {
    for (bool keep : {false, true}) {
      SCOPED_TRACE(keep);
      start();
      place(px, kPost1 + 8, 0, px & 0x8000 ? 0xFFFF0000 : 0x00010000);
      set16(0x00EE, 0x1234);
      int visits = 0;
      on_block = [&](uint32_t site) {
        if (site != 0x038DAB) return;
        visits++;
        if (keep) {
          cpu->flag_c = 1;
          cpu->p |= 0x01;
        }
      };
      ASSERT_EQ(call_near(bank_03_8BAB_M0X0), 0u);
      EXPECT_EQ(visits, 1) << std::hex << px;
      EXPECT_EQ(w16(0x00BA), keep ? 0 : 5);
      EXPECT_EQ(w16(0x00EE), keep ? 0x1234 : 0x0040);
    }
  }
}

// The goal-line test: carry clear from 5 behind either line, A = pitch x - 4.
TEST_F(GoalFrameTest, GoalLineTestIsClearOnlyPastALine) {
  struct Row {
    uint16_t px;
    bool carry;
  };
  const Row rows[] = {{0xFFFB, false}, {0xFFFC, true}, {0x0000, true}, {0x0004, true}, {kLength + 3, true},
                      {kLength + 4, false}, {0x7FFF, false}, {0x8000, false}};
  for (const Row &r : rows) {
    start();
    place(r.px, kPost1, 0);
    cpu->flag_c = !r.carry;
    snapshot();
    ASSERT_EQ(call_near(bank_03_8D61_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c, r.carry ? 1 : 0) << std::hex << r.px;
    EXPECT_EQ(cpu->a, (uint16_t)(r.px - 4));
    expect_changes_within({});
  }
}

// The back-net bands: -64..-49 behind the near line and $1C8C..$1C8A - 1
// behind the far one; a ball that moves on into the net (or across it) is
// stopped on the line, one coming back bounces; a still ball bounces near
// and stops far.
TEST_F(GoalFrameTest, BackNetStepStopsOrBouncesInItsBands) {
  enum Want { kNone, kStop, kBounce };
  struct Row {
    const char *what;
    uint16_t px;
    uint32_t vx, vy;
    Want want;
    uint16_t line;
  };
  const uint32_t in = 0xFFFF0000, out = 0x00010000;  // x velocity towards the near net / away
  const Row rows[] = {
      {"near -64, into the net", 0xFFC0, in, 0, kStop, 0xFFD0},
      {"near -49, into the net", 0xFFCF, in, out, kStop, 0xFFD0},
      {"near -48", 0xFFD0, in, 0, kNone, 0},
      {"near -65", 0xFFBF, in, 0, kNone, 0},
      {"near, back out, y 0", 0xFFC8, out, 0, kBounce, 0},
      {"near, back out, y down", 0xFFC8, out, out, kStop, 0xFFD0},
      {"near, back out, y up", 0xFFC8, out, in, kBounce, 0},
      {"near, still", 0xFFC8, 0, 0, kBounce, 0},
      {"far inner, into the net", kFarInner, out, 0, kStop, kFarInner},
      {"far outer - 1, still", kFarOuter - 1, 0, 0, kStop, kFarInner},
      {"far, back, y up", kFarInner, in, in, kStop, kFarInner},
      {"far, back, y down", kFarInner, in, out, kBounce, 0},
      {"far, back, y 0", kFarInner, in, 0, kBounce, 0},
      {"far inner - 1", kFarInner - 1, out, 0, kNone, 0},
      {"far outer", kFarOuter, out, 0, kNone, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start();
    place(r.px, kPost0, 0, r.vx, r.vy);
    set16(kBallPage + 0x30, 0);  // state 0: only the new place
    snapshot();
    ASSERT_EQ(call_near(bank_03_8C7C_M0X0), 0u);
    EXPECT_EQ(ran(kBackNetStop), r.want == kStop);
    EXPECT_EQ(ran(kBackNetBounce), r.want == kBounce);
    if (r.want == kStop) {
      EXPECT_EQ(w16(0x042A), r.line);
      EXPECT_EQ(w16(0x0408), (uint16_t)(r.line + kPost0 - 0x0100));
      expect_changes_within({{0x0408, 0x0409}, {0x042A, 0x042B}});
    } else if (r.want == kBounce) {
      // $83:9011: the x velocity reversed and damped to three quarters of
      // its magnitude (each halving truncated), through the scratch $00-$03.
      const uint32_t mag = (int32_t)r.vx < 0 ? (uint32_t)-(int32_t)r.vx : r.vx;
      const uint32_t damped = (mag >> 1) + (mag >> 2);
      const uint32_t want = (int32_t)r.vx < 0 ? damped : (uint32_t)-(int32_t)damped;
      EXPECT_EQ((uint32_t)w16(0x0424) << 16 | w16(0x0422), want);
      // $83:A900 (native): the direction mirrored across the y axis.
      EXPECT_EQ(w16(0x0452), (uint16_t)((0x20 - (before[0x0452] | before[0x0453] << 8)) & 0x3F));
      expect_changes_within({{0x0000, 0x0003}, {0x0422, 0x0425}, {0x0452, 0x0453}});
    } else {
      expect_changes_within({});
    }
  }
}

// A live ball stopped on a back-net line goes back to the frame's start and
// takes state 0; the net sound comes at the first such stop after a ball
// reset only, and only for a ball on the screen; the net animation only
// in the goal mouth while none has run.
TEST_F(GoalFrameTest, BackNetStopSoundsTheNetOncePerBallReset) {
  struct Row {
    const char *what;
    uint16_t latch, prev_x, py, count;
    bool sound, animation;
  };
  const Row rows[] = {
      {"first stop, on screen, mouth", 0, 0x0044, kPost1, 0, true, true},
      {"latch set", 1, 0x0044, kPost1, 0, false, true},
      {"off the screen", 0, 0x0100, kPost1, 0, false, true},
      {"beside the mouth", 0, 0x0044, kPost1 - 1, 0, true, false},
      {"animation ran", 0, 0x0044, kPost2 - 1, 1, true, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start();
    place(0xFFC8, r.py, 0, 0xFFFF0000);
    set16(0x0082, r.latch);
    set16(0x19E0, r.prev_x);
    set16(0x16BA, r.count);
    ASSERT_EQ(call_near(bank_03_8C7C_M0X0), 0u);
    EXPECT_EQ(w16(0x0082), 1);
    EXPECT_EQ(sounds(), r.sound ? std::vector<uint8_t>({0x34}) : std::vector<uint8_t>{});
    EXPECT_EQ(ran(kBackNetAnimation), r.animation);
    EXPECT_TRUE(ran(kBallStateZero));
    EXPECT_EQ(w16(0x0000), 0);
    // Back at the frame's start, pitch coordinates derived again.
    EXPECT_EQ(w16(0x0408), r.prev_x);
    EXPECT_EQ(w16(0x042C), (uint16_t)(w16(0x19E4) + 0x0080));
    EXPECT_EQ(w16(0x042A), (uint16_t)(r.prev_x + 0x0100 - w16(0x042C)));
  }
}

// $83:8C51: a speed of 2 or more reversed and halved; a slower ball gets one
// unit against its y velocity, or away from the near line without one.
TEST_F(GoalFrameTest, XVelocityReboundHalvesOrSetsOneUnit) {
  struct Row {
    uint32_t vx, vy;
    uint16_t px;
    uint32_t want;
  };
  const Row rows[] = {
      {0x00038000, 0, 10, 0xFFFE4000},           // 3.5 -> -1.75
      {0xFFFD0000, 0, 10, 0x00018000},           // -3.0 -> 1.5
      {0xFFFE8000, 0, 10, 0x0000C000},           // -1.5 (integer word -2) -> 0.75
      {0x0001E666, 0xFFFF0000, 10, 0xFFFF0000},  // 1.9, y negative -> -1.0
      {0x0001E666, 0x00010000, 10, 0x00010000},  // 1.9, y positive -> 1.0
      {0x00008000, 0x00008000, 10, 0xFFFF0000},  // 0.5, y integer 0, pitch x 10 -> -1.0
      {0x00008000, 0, 0xFFF6, 0x00010000},       // 0.5 at pitch x -10 -> 1.0
      {0xFFFF0001, 0, 0, 0xFFFF0000},            // -0.99998 at pitch x 0 -> -1.0
      {0x80000000, 0, 10, 0x40000000},           // the most negative: reversed to half
  };
  for (const Row &r : rows) {
    start();
    place(r.px, kPost1, 0, r.vx, r.vy);
    snapshot();
    ASSERT_EQ(call_near(bank_03_8C51_M0X0), 0u);
    EXPECT_EQ((uint32_t)vel_x(), r.want) << std::hex << r.vx;
    expect_changes_within({{0x0422, 0x0425}});
  }
}

// $83:8C3B: only a ball with no y velocity at all bounces back along the
// pitch x; $00A4 is cleared then.
TEST_F(GoalFrameTest, BounceAlongXNeedsNoYVelocity) {
  for (uint32_t vy : {0x00000000u, 0x00000001u, 0x00010000u}) {
    start();
    place(0xFFE0, kPost0, 0, 0x00038000, vy);
    set16(0x00A4, 0x0600);
    snapshot();
    ASSERT_EQ(call_near(bank_03_8C3B_M0X0), 0u);
    EXPECT_EQ(w16(0x00A4), vy ? 0x0600 : 0x0000) << vy;
    EXPECT_EQ((uint32_t)vel_x(), vy ? 0x00038000u : 0xFFFE4000u) << vy;
    if (vy) expect_changes_within({});
  }
}

// The side-net rebound counts the net animation once per ball reset while
// the camera scroll is below the limit word of the code (read from the
// image: a profile's word counts), and starts it only for a direction off
// the axes and a ball on the screen.
TEST_F(GoalFrameTest, SideNetStartsTheNetAnimationOnce) {
  struct Row {
    const char *what;
    uint16_t limit, scroll, count, direction, prev_x;
    uint16_t want_count;
    bool animation;
  };
  const Row rows[] = {
      {"first rebound", kReadingNetLimit, 0x0200, 0, 0x13, 0x0044, 1, true},
      {"direction on the axis", kReadingNetLimit, 0x0200, 0, 0x20, 0x0044, 1, false},
      {"off the screen", kReadingNetLimit, 0x0200, 0, 0x13, 0x0100, 1, false},
      {"count set", kReadingNetLimit, 0x0200, 1, 0x13, 0x0044, 1, false},
      {"scroll at the limit", kReadingNetLimit, kReadingNetLimit, 0, 0x13, 0x0044, 0, false},
      {"patched limit", kPatchedNetLimit, 0x0200, 0, 0x13, 0x0044, 0, false},
      {"patched limit, scroll below", kPatchedNetLimit, 0x00F0, 0, 0x13, 0x0044, 1, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start(0, r.limit);
    place(0xFFE0, kPost0, 0, 0xFFFF0000, 0x00010000);
    set16(0x1FF98, r.scroll);
    set16(0x16BA, r.count);
    set16(kBallPage + 0x52, r.direction);
    set16(0x19E0, r.prev_x);
    set16(0x1B90, 0x5588);
    ASSERT_EQ(call_near(bank_03_8BAB_M0X0), 0u);
    EXPECT_EQ(w16(0x1B90), 0);
    EXPECT_EQ(w16(0x16BA), r.want_count);
    EXPECT_EQ(ran(kNetAnimation), r.animation);
  }
}

// The 8-bit entries run their bytes at 8 bits as far as they read alike and
// hand over where their readings end.
TEST_F(GoalFrameTest, EightBitEntriesHandOverWhereTheirReadingsEnd) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint8_t px, vx, state;
    uint16_t y;
    std::vector<uint32_t> hand_overs;
  };
  const Row rows[] = {
      {"goal line", bank_03_8D61_M1X1, 0x30, 0, 3, 0, {0x838D66}},
      {"back net, far stop", bank_03_8C7C_M1X1, 0x40, 0x00, 3, 0, {0x838CC6}},
      {"back net, far stop, state 0", bank_03_8C7C_M1X1, 0x40, 0x00, 0, 0, {}},
      {"back net, near stop", bank_03_8C7C_M1X1, 0xC8, 0x80, 3, 0xFF, {0x838CB1}},
      {"back net, near, out by CPY", bank_03_8C7C_M1X1, 0xC8, 0x80, 3, 0x10, {}},
      {"goal mouth", bank_03_8D82_M1X1, 0x02, 0, 3, 0, {0x838D66, 0x838DAF}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    start(1);
    cpu->y = r.y;
    set8(0x002A, r.px);
    set8(0x0024, r.vx);
    set8(0x0030, r.state);
    set8(0x0010, 0x00);
    set16(0x00BA, 0);
    ASSERT_EQ(call_near(r.fn), 0u);
    std::vector<uint32_t> got;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') got.push_back(b.target & 0xFFFFFF);
    EXPECT_EQ(got, r.hand_overs);
  }
}

// $83:8D18 with 8-bit registers works on the low bytes: pitch x := A, then
// x := A + pitch y - view x, high bytes kept.
TEST_F(GoalFrameTest, OntoLineAtEightBitsKeepsTheHighBytes) {
  start(1);
  set16(0x002A, 0x1111);
  set16(0x002C, 0x2250);
  set16(0x0008, 0x3333);
  set8(0x0098, 0x20);
  cpu->a = 0x7738;
  snapshot();
  ASSERT_EQ(call_near(bank_03_8D18_M1X1), 0u);
  EXPECT_EQ(w16(0x002A), 0x1138);
  EXPECT_EQ(w16(0x0008), 0x3368);  // $38 + $50 - $20
  EXPECT_EQ(cpu->a, 0x7768);
  expect_changes_within({{0x0008, 0x0008}, {0x002A, 0x002A}});
}

}  // namespace
