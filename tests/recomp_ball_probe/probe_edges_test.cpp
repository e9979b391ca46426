// The ball movement helpers on the canary-WRAM fixture over the emulated
// machine (its multiplier): the landing prediction's count, landing point
// and publication by state; the slow-down that crosses zero; the probe
// pitch test's marks at their band edges; the direction vectors' signs and
// the multiplier's unextended integer byte; the zone trigger's corner test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "recomp/ball_motion/ball_motion.h"
#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_probe/probe_world.h"
#include "tests/recomp_kernel/kernel_fixture.h"

// Calls the translated routines directly on canary-filled work RAM and compares the words they
// leave with values worked out in plain C++. A test writes a Flight, and a Play where the pitch
// matters, calls through run() or run_long(), asserts a return of 0 and then reads the results
// back. Tables of rows share one fixture, so fresh() comes between rows. The landing, slow-down
// and vector tests have their own small arithmetic models, while the pitch and zone tests hold
// literal results.
uint32_t bank_03_9B83_M0X0(CpuState *cpu);
uint32_t bank_03_9B3F_M0X0(CpuState *cpu);
uint32_t bank_03_9A8C_M0X0(CpuState *cpu);
uint32_t bank_03_9FE9_M0X0(CpuState *cpu);
uint32_t CODE_839E32_M0X0(CpuState *cpu);
uint32_t CODE_839D6C_M0X0(CpuState *cpu);

namespace {

using probe_world::Flight;
using probe_world::Play;

class ProbeEdgesTest : public MachineGameTest {
 protected:
  // The base set-up runs first, as the ROM helpers used here belong to it. The snapshot comes last
  // so that later change checks start from the finished world.
  void SetUp() override {
    MachineGameTest::SetUp();
    probe_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The zone words of $83:A007: the same word everywhere.
    for (int k = 0; k < 12; k++) rom_word(0x81A8B3 + 2 * k, 0x0005);
    // Gives the same 5 as the ROM words above, so the zone word the trigger test expects is one
    // fixed value.
    callee_effect[0x83A007] = [](CpuState *c) { c->a = 0x0005; };
    snapshot();
  }
  // A fresh canary world between the rows of a table.
  void fresh() {
    // Resets work RAM and the logs but not the ROM, so a table entry overwritten by a test stays
    // for the rest of that test. Clearing the register log is what lets write counts be checked
    // per row.
    std::fill(wram.begin(), wram.end(), kCanary);
    regs.clear();
    bridges.clear();
    snapshot();
  }
  // Sets 16-bit registers, bank $83 and X at the ball page, which these near routines need on
  // entry, then returns the call's result.
  uint32_t run(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = kBallPage;
    return call_near(fn);
  }
  // The vector routines take the direction in A and the multiplier in the low byte of Y, and are
  // entered by a long call.
  uint32_t run_long(RecompFn fn, uint16_t a, uint16_t y) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->a = a;
    cpu->y = y;
    return call_long(fn);
  }
};

// Frames until the simulated height is back on the ground, as the search
// counts them.
uint16_t landing_count(const Flight &f) {
  // Up is negative and the loop tests after the step, so a ball at rest still counts one frame. A
  // ball above the ground needs a gravity or lift that brings it down, or the loop would not end.
  uint16_t count = 0;
  int64_t h = (int32_t)f.height, lift = (int32_t)f.lift;
  // Only states 4, 5 and 22 use the countdown, and only with bit 15 clear. A countdown of 3 covers
  // four frames at unchanged lift; with one gravity frame after it, a resting ball gives 5.
  if ((f.state == 4 || f.state == 5 || f.state == 22) && !(f.hang & 0x8000)) {
    count = (uint16_t)(f.hang + 1);
    h += lift * count;
  }
  do {
    count++;
    // Gravity changes the lift before the lift moves the ball; the other order would shift some
    // landings by a frame.
    lift += f.gravity;
    h += lift;
  } while (h < 0);
  return count;
}
uint16_t landing_at(uint32_t pos, uint32_t vel, uint16_t count) {
  // Unsigned 32-bit arithmetic wraps, so negative velocities work too: 0x00800000 plus one step of
  // 0xFFFF4000 is 0x007F4000, whose integer word is 0x007F.
  return (uint16_t)((pos + vel * count) >> 16);
}

struct LandingCase {
  const char *name;
  Flight f;
  uint16_t want_count;  // 0: none expected (the latch is set)
};

TEST_F(ProbeEdgesTest, LandingPredictionCountsAndPublishesByState) {
  auto resting = [](uint16_t state) {
    Flight f;
    f.state = state;
    return f;
  };
  Flight hang22 = resting(22);
  hang22.hang = 3;
  Flight hang22_none = resting(22);
  hang22_none.hang = 0xFFFF;
  Flight six = resting(6);
  six.hang = 5;
  // The height goes from -1 to 0.125 in one step, as the gravity of 0.125 is added to the lift of
  // 1 first.
  Flight up_one = resting(1);
  up_one.height = 0xFFFF0000;
  up_one.lift = 0x00010000;
  Flight carry = resting(2);
  carry.x = 0x0100FFFF;
  carry.vx = 0x00000001;
  Flight lofted = resting(1);
  lofted.height = 0xFFEC0000;
  lofted.lift = 0xFFFD8000;
  lofted.gravity = 0x3000;
  // Same flight as the lofted ball, so the landing point is still checked over its 33 frames
  // although no count is stored.
  Flight latched = lofted;
  latched.latch = 1;
  const LandingCase cases[] = {
      {"at rest, table word 1", resting(1), 1},
      {"at rest, table word 2", resting(2), 1},
      {"at rest, table word 0", resting(3), 1},
      {"state 22, three frames without gravity", hang22, 5},
      {"state 22, countdown negative", hang22_none, 1},
      {"state 6 ignores the countdown", six, 1},
      {"one unit up, falling one unit", up_one, 1},
      {"fraction carry", carry, 1},
      {"a lofted ball", lofted, landing_count(lofted)},
      {"latch set", latched, 0},
  };
  for (const LandingCase &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    probe_world::put_flight(wram.data(), c.f);
    // A second snapshot after the flight is written, so that the change check below sees only what
    // the routine did.
    snapshot();
    ASSERT_EQ(run(bank_03_9B83_M0X0), 0u);
    const uint16_t count = landing_count(c.f);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_EQ(w16(0x1B98), landing_at(c.f.x, c.f.vx, count));
    EXPECT_EQ(w16(0x1B9C), landing_at(c.f.y, c.f.vy, count));
    // With the latch clear the routine stores the count and sets the latch; with it set, the
    // 0x7777 written by put_flight must still be there.
    if (c.want_count) {
      EXPECT_EQ(count, c.want_count);
      EXPECT_EQ(w16(0x047C), count);
      EXPECT_EQ(w16(0x007E), 1);
    } else {
      EXPECT_EQ(w16(0x047C), 0x7777);
      EXPECT_EQ(w16(0x007E), 1);
    }
    // Word 0 publishes nothing and the three planted values stay, word 1 sets $1BAC and $1B92, and
    // word 2 also writes $1B90.
    const uint16_t word = probe_cart::publication(c.f.state);
    EXPECT_EQ(w16(0x1B90), word >= 2 ? 0x5588 : 0x1111);
    EXPECT_EQ(w16(0x1BAC), word ? 0x0001 : 0x3333);
    EXPECT_EQ(w16(0x1B92), word ? 0x0E00 : 0x2222);
    // Without a publication just the scratch words, count, latch and the landing point's two
    // integer words may change.
    if (!word) expect_changes_within({{0x0000, 0x000B}, {0x047C, 0x047D}, {0x007E, 0x007F}, {0x1B98, 0x1B99}, {0x1B9C, 0x1B9D}});
  }
}

TEST_F(ProbeEdgesTest, SlowedStepAfterABounceIsThePlainStep) {
  Flight f;
  f.state = 2;
  f.height = 0xFFF00000;
  f.lift = 0xFFFC0000;
  f.gravity = 0x4000;
  f.bounced = 0x0001;
  probe_world::put_flight(wram.data(), f);
  ASSERT_EQ(run(bank_03_9B3F_M0X0), 0u);
  // A copy is needed because fresh() overwrites the work RAM before the second run. The slow-down
  // amounts are not zero, so a slowed step here would change the result.
  const std::vector<uint8_t> slowed = wram;
  fresh();
  probe_world::put_flight(wram.data(), f);
  ASSERT_EQ(run(bank_03_9B83_M0X0), 0u);
  EXPECT_TRUE(slowed == wram);
}

TEST_F(ProbeEdgesTest, SlowedVelocityCrossesZeroAndAlternates) {
  // A velocity of 0 with an amount of $0100: -$0100, 0, -$0100 ... so the
  // position drifts by -$0100 every two frames; a velocity that starts one
  // amount up reaches 0 and goes on past it.
  struct Row {
    const char *name;
    uint32_t v;
    // The negative row starts at -0x0180 and goes -0x0100, -0x0080, 0, then -0x0080 and 0 in turn,
    // since 0 counts as not negative and is reduced again.
    uint16_t amount;
  } rows[] = {{"zero", 0, 0x0100}, {"one amount", 0x00000100, 0x0100}, {"negative", 0xFFFFFE80, 0x0080}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    Flight f;
    f.state = 1;
    f.height = 0xFFFF0000;  // up one unit, falling slowly: many frames
    f.lift = 0;
    f.gravity = 0x0002;
    f.vx = r.v;
    f.slow_x = r.amount;
    probe_world::put_flight(wram.data(), f);
    ASSERT_EQ(run(bank_03_9B3F_M0X0), 0u);
    const uint16_t count = landing_count(f);
    // The model mirrors the step order: the velocity changes first, toward zero and past it, and
    // the changed velocity then moves the position.
    int64_t pos = (int64_t)f.x, vel = (int32_t)r.v;
    for (int k = 0; k < count; k++) {
      vel += vel < 0 ? r.amount : -(int64_t)r.amount;
      pos += vel;
    }
    // After n frames the ball has dropped n(n+1) of the 0x10000 it is up, which first suffices at
    // n = 256. The zero row then drifts by 128 times -0x0100, from 0x0100 to an integer word of
    // 0x00FF.
    EXPECT_GT(count, 200);
    EXPECT_EQ(w16(0x1B98), (uint16_t)((uint64_t)pos >> 16));
    // The slowed velocity lives in scratch only, since this is a prediction and the real ball must
    // keep moving at its old speed.
    EXPECT_EQ(w16(0x0424), (uint16_t)(r.v >> 16)) << "the ball's own velocity stays";
    EXPECT_EQ(w16(0x0422), (uint16_t)r.v);
  }
}

struct MarkCase {
  const char *name;
  Play p;
  uint16_t want_marks;  // ORed into $8001
  uint16_t want_hold;
};

// Landing and ball share one width, so the distance across is 0 and the near tests apply; the row
// then depends on heading, row, side and end bit alone.
Play with(uint16_t heading, uint16_t row, uint16_t ball_wid, int end = 0) {
  Play p;
  p.heading = heading;
  p.row = row;
  p.ball_wid = ball_wid;
  p.land_wid = ball_wid;
  p.end = end;
  return p;
}
// The defaults just satisfy a cross on a pitch of 0x0800; lowering either argument to its limit
// makes the routine try the crossfield test instead.
Play far_cross(uint16_t land_len = 0x0701, uint16_t ball_len = 0x0601) {
  Play p;
  p.ball_len = ball_len;
  p.ball_wid = 0x0100;
  p.land_len = land_len;
  p.land_wid = 0x027F;
  return p;
}

TEST_F(ProbeEdgesTest, ProbePitchTestMarksAtTheBandEdges) {
  // The rows come in pairs on both sides of a limit. Toward the goal a row value of 10 marks and 9
  // does not, while away from it 8 marks and 7 does not; the wing mark applies below 0x60 from
  // either touch line.
  std::vector<MarkCase> cases = {
      {"wing: $5F from the touch line", with(5, 10, 0x005F), 0x0400, 0},
      {"middle: $60 with a width of $400", with(5, 10, 0x0060), 0x0010, 0},
      {"wing by the far touch line", with(5, 10, 0x03A1), 0x0400, 0},
      {"middle at $60 from the far touch line", with(5, 10, 0x03A0), 0x0010, 0},
      {"row 9 toward: nothing", with(5, 9, 0x0200), 0, 0},
      {"row 9 away", with(20, 9, 0x0200), 0x0200, 0},
      {"row 7 away: nothing", with(20, 7, 0x0200), 0, 0},
      {"end set: 20 toward", with(20, 10, 0x0200, 1), 0x0010, 0},
      {"end set: 5 away", with(5, 8, 0x0200, 1), 0x0200, 0},
      {"direction 6 toward, 48 toward", with(48, 10, 0x0200), 0x0010, 0},
      {"direction 39 away", with(39, 8, 0x0200), 0x0200, 0},
      {"far cross", far_cross(), 0x0004, 300},
      {"landing $0700: no cross, crossfield side 2 near", far_cross(0x0700), 0x0100, 0},
      {"ball below three quarters: crossfield", far_cross(0x0701, 0x05FF), 0x0100, 0},
  };
  // These headings lie between the toward and away ranges, so swapping the goals with the end bit
  // must not give them a mark.
  for (uint16_t g : {7, 8, 9, 40, 43, 47})
    for (int end = 0; end < 2; end++) cases.push_back({"across: no mark", with(g, 11, 0x0200, end), 0, 0});
  Play d7f = with(5, 10, 0x0200);
  d7f.land_wid = 0x0200 + 0x7F;
  cases.push_back({"width distance $7F: near", d7f, 0x0010, 0});
  // At 0x80 the near tests no longer apply, and the far ones find nothing because the ball is on
  // the centre line and not in the last quarter.
  Play d80 = d7f;
  d80.land_wid = 0x0200 + 0x80;
  cases.push_back({"width distance $80: far, no mark", d80, 0, 0});
  Play on_line = with(5, 10, 0x0200);
  on_line.land_len = probe_world::kLength;
  cases.push_back({"landing on the goal line: off the pitch", on_line, 0, 0});
  Play below = with(5, 10, 0x0200);
  // As an unsigned width this is past the pitch. The world x wraps to 0x04FF, and taking the width
  // off again gives back the length 0x0500 checked below.
  below.land_wid = 0xFFFF;
  cases.push_back({"landing width $FFFF: off the pitch", below, 0, 0});
  for (const MarkCase &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    probe_world::put_flight(wram.data(), Flight{});
    probe_world::put_play(wram.data(), c.p);
    ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
    // The pitch coordinates are stored for landings off the pitch too, replacing the 0x5555
    // planted there.
    EXPECT_EQ(w16(0x1BBA), c.p.land_len);
    EXPECT_EQ(w16(0x1BBC), c.p.land_wid);
    EXPECT_EQ(w16(0x17B4), 0x8001 | c.want_marks);
    EXPECT_EQ(w16(0x0484), c.want_hold);
  }
}

TEST_F(ProbeEdgesTest, CrossTwiceInARowIsHeldOff) {
  probe_world::put_flight(wram.data(), Flight{});
  probe_world::put_play(wram.data(), far_cross());
  ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
  EXPECT_EQ(w16(0x17B4), 0x8005);
  EXPECT_EQ(w16(0x0484), 300);
  // No fresh() in between: the 300 left by the first run is what holds the second cross off. That
  // adds 0x0008 to the marks and leaves the hold at 300.
  ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
  EXPECT_EQ(w16(0x17B4), 0x800D);
  EXPECT_EQ(w16(0x0484), 300);
}

TEST_F(ProbeEdgesTest, SkipBitPassesOneTestOver) {
  Play p = far_cross();
  p.skip = 1;
  p.hold = 9;
  probe_world::put_flight(wram.data(), Flight{});
  probe_world::put_play(wram.data(), p);
  ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
  // The skip bit 0x0040 is used up by this call, so 0x00C1 becomes 0x0081. The coordinates are
  // still stored, but marks and hold stay as they were.
  EXPECT_EQ(w16(0x19D0), 0x0081);
  EXPECT_EQ(w16(0x1BBA), p.land_len);
  EXPECT_EQ(w16(0x1BBC), p.land_wid);
  EXPECT_EQ(w16(0x17B4), 0x8001);
  EXPECT_EQ(w16(0x0484), 9);
}

TEST_F(ProbeEdgesTest, QuarterLengthsAndCrossfieldThresholds) {
  // Length $0803: q = $0200, t = $0601, so a ball at $0601 is in the far
  // quarter and one at $0600 is not (end bit clear).
  for (uint16_t ball : {0x0601, 0x0600}) {
    SCOPED_TRACE(ball);
    fresh();
    Play p = far_cross(0x0704, ball);
    // An uneven length shows the rounding: half of 0x0803 is 0x0401, and with the quarter 0x0200
    // that makes 0x0601, while the length less a quarter would be 0x0603.
    p.length = 0x0803;
    probe_world::put_flight(wram.data(), Flight{});
    probe_world::put_play(wram.data(), p);
    ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
    EXPECT_EQ(w16(0x17B4), ball == 0x0601 ? 0x8005 : 0x8101);
  }
  // Crossfield: the ball $BF from the centre line sets nothing, $C0 goes on;
  // a landing $11F across from it sets nothing, $120 sets a mark.
  struct Row {
    // The first row has a distance of 0x0120, enough on its own, so only the ball's place near the
    // centre line keeps it from a mark. The last two start on the other side, at 0x0200 + 0xC0,
    // and get different marks.
    uint16_t ball_wid, land_wid, want;
  } rows[] = {{0x0141, 0x0261, 0},      {0x0140, 0x0260, 0x0100}, {0x0140, 0x025F, 0},
              {0x0140, 0x02A0, 0x0040}, {0x02C0, 0x0110, 0x0020}, {0x02C0, 0x01A0, 0x0080}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.land_wid);
    fresh();
    Play p;
    p.ball_len = 0x0400;
    p.ball_wid = r.ball_wid;
    p.land_len = 0x0200;
    p.land_wid = r.land_wid;
    probe_world::put_flight(wram.data(), Flight{});
    probe_world::put_play(wram.data(), p);
    ASSERT_EQ(run(bank_03_9A8C_M0X0), 0u);
    EXPECT_EQ(w16(0x17B4), 0x8001 | r.want);
  }
}

// The product as the multiplier forms it: the signed magnitude word times
// the signed byte, 24 bits.
uint32_t product(uint16_t word, uint8_t mult) { return (uint32_t)((int32_t)(int16_t)word * (int8_t)mult) & 0xFFFFFF; }
uint32_t component(uint16_t word, uint8_t mult, bool negate) {
  const uint32_t p = product(word, mult);
  // The top byte of the 32-bit pair stays 0 even for a negative product; the sign step then
  // negates the pair as a whole, with the borrow passing from fraction to integer.
  const uint32_t pair = (p >> 16 & 0xFF) << 16 | (p & 0xFFFF);
  return negate ? (uint32_t)(0 - pair) : pair;
}

TEST_F(ProbeEdgesTest, DirectionVectorSignsAndTheUnextendedIntegerByte) {
  for (uint16_t d : {0, 16, 32, 48, 47, 0x41})
    for (uint8_t m : {0x7F, 0x80, 0xFF}) {
      SCOPED_TRACE(testing::Message() << "direction " << d << " multiplier " << (int)m);
      fresh();
      // The 0x12 in the high byte of Y must have no effect on the product and must still be there
      // afterwards.
      ASSERT_EQ(run_long(CODE_839E32_M0X0, d, (uint16_t)(0x1200 | m)), 0u);
      // Opposite directions share a table entry: 47 uses entry 15 and 0x41 wraps to 1.
      const int n = (d & 0x3F) % 32;
      const uint16_t mx = probe_cart::magnitude_x(n, probe_cart::kUpdateScale);
      const uint16_t my = probe_cart::magnitude_y(n, probe_cart::kUpdateScale);
      // The x sign is the y sign a quarter turn on, so x is negated for directions 16 to 47 and y
      // for 32 to 63.
      const bool neg_x = (((d & 0x3F) + 16) & 0x3F) >= 32, neg_y = (d & 0x3F) >= 32;
      EXPECT_EQ((uint32_t)w16(0x0000) << 16 | w16(0x0002), component(mx, m, neg_x));
      EXPECT_EQ((uint32_t)w16(0x0004) << 16 | w16(0x0006), component(my, m, neg_y));
      EXPECT_EQ(w16(0x0008), d & 0x3F);
      // Table entries are two words, so X ends as a byte offset, for example 60 for direction 47.
      EXPECT_EQ(cpu->x, 4 * n);
      EXPECT_EQ(cpu->y, 0x1200 | m);
      EXPECT_EQ(cpu->flag_m, 0);
      EXPECT_EQ(count_writes(0x211B), 4);
      EXPECT_EQ(count_writes(0x211C), 4);
    }
}

TEST_F(ProbeEdgesTest, NegativeProductKeepsItsIntegerByteUnextended) {
  // Multiplier $80 on a positive magnitude: the product is negative; the
  // integer word is $00xx, and only the sign step negates.
  rom_word(0x81A557 + 4 * 3, 0x1234);
  rom_word(0x81A557 + 4 * 3 + 2, 0x0000);
  ASSERT_EQ(run_long(CODE_839D6C_M0X0, 3, 0x0080), 0u);
  // 0x1234 times -128 is -0x091A00, in 24 bits 0xF6E600, so the integer word is 0x00F6 and the
  // fraction 0xE600.
  const uint32_t p = product(0x1234, 0x80);
  EXPECT_EQ(w16(0x0000), (uint16_t)(p >> 16 & 0xFF));
  EXPECT_LT(w16(0x0000), 0x0100);
  EXPECT_EQ(w16(0x0002), (uint16_t)p);
  EXPECT_EQ(w16(0x0004), 0x0000);
  EXPECT_EQ(w16(0x0006), 0x0000);
  // The zero y component negated stays 0 (direction 35: y negated).
  fresh();
  rom_word(0x81A557 + 4 * 3, 0x1234);
  rom_word(0x81A557 + 4 * 3 + 2, 0x0000);
  // Direction 35 uses entry 3 again but negates both components. Negating zero must carry through
  // both words to give 0, and x becomes 0xFFFB7300 from 0x00048D00.
  ASSERT_EQ(run_long(CODE_839D6C_M0X0, 35, 0x0040), 0u);
  EXPECT_EQ(w16(0x0004), 0x0000);
  EXPECT_EQ(w16(0x0006), 0x0000);
  EXPECT_EQ((uint32_t)w16(0x0000) << 16 | w16(0x0002), component(0x1234, 0x40, true));
}

TEST_F(ProbeEdgesTest, ZoneTriggerNeedsBothPositionWordsBelow256) {
  struct Row {
    uint16_t x, y;
    // The rows with 0x8000 and 0xFFF0 would pass a signed comparison with 256, so they show that
    // the test is unsigned.
    bool fires;
  } rows[] = {{0x00FF, 0x0000, true}, {0x0100, 0x0000, false}, {0x0000, 0x0100, false}, {0x8000, 0x0000, false},
              {0x0010, 0xFFF0, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
    fresh();
    Flight f;
    f.x = (uint32_t)r.x << 16;
    f.y = (uint32_t)r.y << 16;
    probe_world::put_flight(wram.data(), f);
    set16(0x16BA, 0);
    set16(0x00EE, 0x0007);
    set16(0x16C0, 0);
    // Taken after the seeds are written, so the empty list below means that a ball outside the
    // corner changes no work RAM at all.
    snapshot();
    ASSERT_EQ(run(bank_03_9FE9_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_EQ(w16(0x16BA), r.fires ? 1 : 0);
    EXPECT_EQ(w16(0x00EE), r.fires ? 0x003C : 0x0007);
    if (r.fires) {
      EXPECT_EQ(w16(0x16BE), 0x0005) << "the zone word reached the sprite path";
    } else {
      expect_changes_within({});
    }
  }
}

}  // namespace
