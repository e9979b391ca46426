// The ball-state machine's per-frame side on the canary-WRAM fixture: the
// decay of one component at its thresholds and the sign change, the
// halving of the y velocity, the acceleration step and the stand-alone
// height step at zero, one fraction unit and the carry, the countdowns of
// the hang-frame and rolling handlers, the x-speed reload with the carry it
// finds, and the kicked ball's commentary requests by marks and height.
// Interpreted callees act through their effects (the commentary requests
// count their runs); the steering's per-frame entry runs natively and
// counts its delay down.
#include <gtest/gtest.h>

#include <cstdint>

#include "recomp/ball_states/ball_states.h"
#include "tests/recomp_ball_states/states_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using states_cart::Ball;

class StatesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    states_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return true; });
    // The commentary requests, counted whether they run interpreted (a
    // bridged call) or natively (their entry block).
    for (uint32_t t : kRequests) callee_effect[t] = [this, t](CpuState *) { calls[t]++; };
    on_block = [this](uint32_t site) {
      for (uint32_t t : kRequests)
        if (site == (t & 0x7FFFFF)) calls[t]++;
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  }
  static constexpr uint32_t kRequests[] = {0x86D742u, 0x86D65Bu, 0x86D69Cu, 0x86D6EBu};
  uint32_t get32(uint32_t at) const { return (uint32_t)w16(at + 2) << 16 | w16(at); }
  void put32(uint32_t at, uint32_t v) {
    set16(at, (uint16_t)v);
    set16(at + 2, (uint16_t)(v >> 16));
  }
  void ready(const Ball &b) {
    native(0, 0);
    states_cart::put_ball(wram.data(), b);
    cpu->x = 0x0400;
    set16(0x0080, kSteerDelay);
    calls.clear();
    bridges.clear();
    snapshot();
  }
  std::map<uint32_t, int> calls;
  // The steering's per-frame entry $83:9ED7 counts its delay $0080 down
  // each time it runs; with the delay not yet out it does nothing else.
  static constexpr uint16_t kSteerDelay = 0x0005;
  int steering_runs() const { return kSteerDelay - w16(0x0080); }
};

// $83:935C: one component to three quarters, zero below 1/16; $06 counts
// the magnitudes below 3/16 (zero included).
TEST_F(StatesTest, DecayOfOneComponent) {
  struct Row {
    uint32_t v, after;
    uint16_t counted;
  };
  const Row rows[] = {
      {0x00000000, 0x00000000, 1}, {0x00000FFF, 0x00000000, 1}, {0xFFFFF001, 0x00000000, 1},
      {0x00001000, 0x00000C00, 1}, {0x00002FFF, 0x000023FE, 1}, {0x00003000, 0x00002400, 0},
      {0xFFFFD000, 0xFFFFDC00, 0}, {0x00010000, 0x0000C000, 0}, {0xFFFF0000, 0xFFFF4000, 0},
      {0x00030003, 0x00024001, 0}, {0x80000000, 0xA0000000, 0}, {0xFFFFEFFF, 0xFFFFF400, 1},
  };
  for (const Row &r : rows) {
    ready(Ball{});
    set16(0x0006, 5);
    cpu->a = (uint16_t)(r.v >> 16);
    cpu->y = (uint16_t)r.v;
    ASSERT_EQ(call_near(bank_03_935C_M0X0), 0u);
    const uint32_t got = (uint32_t)w16(0x0000) << 16 | w16(0x0002);
    EXPECT_EQ(got, r.after) << std::hex << r.v;
    EXPECT_EQ(w16(0x0006), 5 + r.counted) << std::hex << r.v;
  }
}

// $83:933B: both components, the count from 0; nothing else of the page.
TEST_F(StatesTest, DecayOfTheGroundVelocity) {
  Ball b;
  b.vx = 0;
  b.vy = 0;
  ready(b);
  ASSERT_EQ(call_near(bank_03_933B_M0X0), 0u);
  EXPECT_EQ(get32(0x0422), 0u);
  EXPECT_EQ(get32(0x0426), 0u);
  EXPECT_EQ(w16(0x0006), 2);
  b.vx = 0x00040000;
  b.vy = 0xFFFFD000;
  ready(b);
  ASSERT_EQ(call_near(bank_03_933B_M0X0), 0u);
  EXPECT_EQ(get32(0x0422), 0x00030000u);  // +$24:+$22 as integer:fraction, fraction first
  EXPECT_EQ(w16(0x0424), 0x0003);
  EXPECT_EQ(w16(0x0428), 0xFFFF);
  EXPECT_EQ(w16(0x0426), 0xDC00);
  EXPECT_EQ(w16(0x0006), 0);
  expect_changes_within({{0x0000, 0x000B}, {0x0422, 0x0429}});
}

// $83:93F2: halved toward zero, the sign kept.
TEST_F(StatesTest, YVelocityHalving) {
  struct Row {
    uint32_t v, after;
  };
  const Row rows[] = {{0xFFFF0000, 0xFFFF8000}, {0xFFFFFFFF, 0x00000000}, {0x00000001, 0x00000000},
                      {0x00030001, 0x00018000}, {0x80000000, 0xC0000000}, {0x00000000, 0x00000000}};
  for (const Row &r : rows) {
    Ball b;
    b.vy = r.v;
    ready(b);
    ASSERT_EQ(call_near(bank_03_93F2_M0X0), 0u);
    EXPECT_EQ((uint32_t)w16(0x0428) << 16 | w16(0x0426), r.after) << std::hex << r.v;
  }
}

// $83:941F: nothing on the ground without vertical motion; a zero integer
// with a fraction counts as off the ground; the carry reaches the integer.
TEST_F(StatesTest, AccelerationStep) {
  struct Row {
    uint32_t height, lift;
    uint16_t gravity;
    uint32_t after;
    bool written;
  };
  const Row rows[] = {
      {0x00000000, 0x00000000, 0x2000, 0x00000000, false}, {0x00000000, 0xFFFC0000, 0x2000, 0xFFFC2000, true},
      {0x00000001, 0x00000000, 0x2000, 0x00002000, true},  {0xFFF00000, 0xFFFFF000, 0x2000, 0x00001000, true},
      {0xFFF00000, 0x00010000, 0x0000, 0x00010000, true},  {0x00000000, 0x00000001, 0xFFFF, 0x00010000, true},
  };
  for (const Row &r : rows) {
    Ball b;
    b.height = r.height, b.lift = r.lift, b.gravity = r.gravity;
    ready(b);
    cpu->a = 0x1234;
    ASSERT_EQ(call_near(bank_03_941F_M0X0), 0u);
    const uint32_t lift = (uint32_t)w16(0x0436) << 16 | w16(0x0434);
    EXPECT_EQ(lift, r.after) << std::hex << r.lift;
    EXPECT_EQ(cpu->x, 0x0400);
    if (!r.written) {
      EXPECT_EQ(cpu->a, 0);
      EXPECT_TRUE(changes().empty());
    }
  }
}

// $83:943D: state 14 and a resting ball untouched; a landing zeroes all
// four words; otherwise height and velocity move.
TEST_F(StatesTest, StandAloneHeightStep) {
  struct Row {
    uint16_t state;
    uint32_t height, lift, height_after, lift_after;
  };
  const Row rows[] = {
      {14, 0xFFF00000, 0x00010000, 0xFFF00000, 0x00010000},
      {4, 0x00000000, 0x00000000, 0x00000000, 0x00000000},
      {4, 0xFFFF8000, 0x00006000, 0x00000000, 0x00000000},
      {4, 0xFFFE0000, 0xFFFF0000, 0xFFFD2000, 0xFFFF2000},
      {4, 0xFFFF0000, 0x00010000, 0x00000000, 0x00000000},
  };
  for (const Row &r : rows) {
    Ball b;
    b.state = r.state, b.height = r.height, b.lift = r.lift;
    ready(b);
    ASSERT_EQ(call_near(bank_03_943D_M0X0), 0u);
    EXPECT_EQ((uint32_t)w16(0x0410) << 16 | w16(0x040E), r.height_after) << std::hex << r.height;
    EXPECT_EQ((uint32_t)w16(0x0436) << 16 | w16(0x0434), r.lift_after) << std::hex << r.lift;
    if (r.state == 14 || r.lift == 0) {
      EXPECT_TRUE(changes().empty());
    }
  }
}

// The hang-frame handlers: the acceleration only once the count has gone
// negative; the count is not held.
TEST_F(StatesTest, HangFrames) {
  struct Row {
    uint16_t count;
    bool accelerated;
  };
  const Row rows[] = {{0x0000, true}, {0x0001, false}, {0x0010, false}, {0x8000, false}, {0xFFF0, true}};
  for (RecompFn fn : {bank_03_9216_M0X0, bank_03_9224_M0X0}) {
    for (const Row &r : rows) {
      Ball b;
      b.countdown = r.count, b.lift = 0x00010000, b.height = 0xFFF00000;
      ready(b);
      ASSERT_EQ(call_long(fn), 0u);
      EXPECT_EQ(w16(0x0454), (uint16_t)(r.count - 1));
      EXPECT_EQ(w16(0x0434), r.accelerated ? 0x2000 : 0x0000) << r.count;
      EXPECT_EQ(steering_runs(), fn == bank_03_9216_M0X0 ? 1 : 0);
    }
  }
}

// The rolling handlers' countdown: a decay step (reload, animation +1) only
// when the decrement goes negative; the pace table's word as the reload.
TEST_F(StatesTest, RollingCountdown) {
  struct Row {
    RecompFn fn;
    uint16_t count, option;
    uint32_t vx;
    uint16_t count_after;
    bool decayed;
  };
  const Row rows[] = {
      {bank_03_9240_M0X0, 0x0000, 0, 0x00040000, 0x0004, true},
      {bank_03_9240_M0X0, 0x0000, 2, 0x00040000, 0x8001, true},
      {bank_03_9240_M0X0, 0x8000, 0, 0x00040000, 0x7FFF, false},
      {bank_03_9240_M0X0, 0x0003, 0, 0x00040000, 0x0002, false},
      {bank_03_922F_M0X0, 0x0000, 0, 0x00030000, 0x0002, true},
      {bank_03_922F_M0X0, 0x0000, 0, 0x0002BFFF, 0x000A, true},
      {bank_03_91F6_M0X0, 0x0000, 0, 0x00040000, 0x0005, true},
      {bank_03_928D_M0X0, 0x0000, 0, 0x00040000, 0x000A, true},
      {bank_03_928D_M0X0, 0x0003, 0, 0x00040000, 0x0002, false},
  };
  for (const Row &r : rows) {
    Ball b;
    b.height = 0, b.lift = 0, b.countdown = r.count, b.option = r.option, b.vx = r.vx, b.vy = 0, b.state = 6;
    ready(b);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x0454), r.count_after) << r.count;
    EXPECT_EQ(w16(0x0418), r.decayed ? 7 : 6);
    EXPECT_EQ(w16(0x0424) != (uint16_t)(r.vx >> 16) || w16(0x0422) != (uint16_t)r.vx, r.decayed);
    EXPECT_EQ(w16(0x0430), 6);
  }
}

// A ball that stops in a decay step: state 0, the probe words cleared, the
// height step still run; the bounce-and-roll handlers leave the countdown
// alone in a bouncing frame.
TEST_F(StatesTest, StopAndBouncingFrame) {
  Ball b;
  b.height = 0xFFFF8000, b.lift = 0x00008000, b.countdown = 0, b.vx = 0x00000FFF, b.vy = 0xFFFFF001, b.state = 6;
  ready(b);
  ASSERT_EQ(call_long(bank_03_922F_M0X0), 0u);
  EXPECT_EQ(w16(0x0430), 0);
  EXPECT_EQ(w16(0x1BAC), 0);
  EXPECT_EQ(w16(0x1B90), 0);
  EXPECT_EQ(w16(0x0410), 0);  // landed: height integer and vertical velocity 0
  EXPECT_EQ(w16(0x040E), 0x2000);  // the fraction keeps the sum ($8000 + $8000 + gravity $2000)
  EXPECT_EQ(get32(0x0434), 0u);

  b = Ball{};
  b.row = 1, b.countdown = 0;
  ready(b);
  ASSERT_EQ(call_long(bank_03_91F6_M0X0), 0u);
  EXPECT_EQ(w16(0x0454), 0);
  EXPECT_EQ(w16(0x0418), 6);
}

// $83:92E7 with the carry it finds: -0.75 is fast only as a two's
// complement (carry set).
TEST_F(StatesTest, SpeedReloadTakesTheCarry) {
  for (int carry = 0; carry < 2; carry++) {
    Ball b;
    b.vx = 0xFFFF4000, b.vy = 0;
    ready(b);
    cpu->flag_c = (uint8_t)carry;
    ASSERT_EQ(call_near(bank_03_92E7_M0X0), 0u);
    EXPECT_EQ(w16(0x0454), carry ? 2 : 10);
  }
}

// $83:9145: the requests by flags, marks and height, and what each clears.
TEST_F(StatesTest, KickedBallRequests) {
  struct Row {
    const char *name;
    uint16_t clearance, marks, play_end, height;
    uint32_t request;  // 0: none
    uint16_t clearance_after, marks_after;
  };
  const Row rows[] = {
      {"clearance 48 up", 0x0080, 0x0000, 0, 0xFFD0, 0, 0x0080, 0x0000},
      {"clearance 49 up", 0x0140, 0xFFFF, 0, 0xFFCF, 0x86D742, 0x0040, 0xF803},
      {"clearance on the ground", 0x0180, 0x0004, 0, 0x0000, 0, 0x0180, 0x0004},
      {"no requests", 0x0040, 0x060C, 4, 0xFFC0, 0, 0x0040, 0x0600},
      {"wing", 0x0000, 0x0408, 0, 0xFFD7, 0x86D65B, 0x0000, 0x0008},
      {"cross", 0x0000, 0x0008, 0, 0xFFD7, 0x86D69C, 0x0000, 0x0000},
      {"mark 9", 0x0000, 0x0200, 0, 0xFFD7, 0x86D6EB, 0x0000, 0x0000},
      {"zone 40 up", 0x0000, 0x0010, 0, 0xFFD8, 0, 0x0000, 0x0010},
      {"cross 40 up", 0x0000, 0x0004, 0, 0xFFD8, 0, 0x0000, 0x0004},
      {"zone bit 6 with a cross", 0x0000, 0x004C, 0, 0xFFC0, 0x86D6EB, 0x0000, 0x000C},
  };
  for (const Row &r : rows) {
    Ball b;
    b.clearance = r.clearance, b.marks = r.marks, b.play_end = r.play_end;
    b.height = (uint32_t)r.height << 16, b.lift = 0, b.gravity = 0;
    ready(b);
    ASSERT_EQ(call_long(bank_03_9145_M0X0), 0u) << r.name;
    for (uint32_t t : kRequests) EXPECT_EQ(calls[t], t == r.request ? 1 : 0) << r.name << " " << std::hex << t;
    EXPECT_EQ(w16(0x19D0), r.clearance_after) << r.name;
    EXPECT_EQ(w16(0x17B4), r.marks_after) << r.name;
    EXPECT_EQ(steering_runs(), 1);
  }
}

// The clears alone.
TEST_F(StatesTest, MarkClears) {
  struct Row {
    RecompFn fn;
    uint16_t marks, flags;
  };
  const Row rows[] = {{CODE_839168_M0X0, 0xFE03, 0xFE7F}, {CODE_839199_M0X0, 0xFE03, 0xFFFF}, {CODE_8391EC_M0X0, 0xF80F, 0xFFFF}};
  for (const Row &r : rows) {
    Ball b;
    b.marks = 0xFFFF, b.clearance = 0xFFFF;
    ready(b);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x17B4), r.marks);
    EXPECT_EQ(w16(0x19D0), r.flags);
  }
}

// The dispatcher: the state's table word, X = $0400, the handler's address
// left in $0000; a handler that changes the state does not dispatch again.
TEST_F(StatesTest, DispatchByState) {
  for (uint16_t state : {0, 12, 30}) {
    Ball b;
    b.state = state;
    ready(b);
    cpu->pb = 0x83;  // the table words are handlers of bank $83
    ASSERT_EQ(call_long(CODE_8390E6_M0X0), 0u);
    EXPECT_EQ(w16(0x0000), states_cart::kHandlers[state % 16]);
    EXPECT_EQ(cpu->x, 0x0400);
  }
  // State 6 stops in its frame: one run of its handler, state 0 afterwards.
  Ball b;
  b.state = 6, b.height = 0, b.lift = 0, b.countdown = 0, b.vx = 0, b.vy = 0;
  ready(b);
  cpu->pb = 0x83;
  ASSERT_EQ(call_long(CODE_8390E6_M0X0), 0u);
  EXPECT_EQ(w16(0x0430), 0);
  EXPECT_EQ(w16(0x0454), 0x000A);  // reloaded once, slow
  EXPECT_EQ(w16(0x0418), 7);
}

}  // namespace
