// The launch entry handlers on the canary-WRAM fixture: the row limit, what
// each table handler copies and how it finishes, the launch tables read at
// every launch, the ground roll's reload by the x speed (zero, one unit and
// the sign change), the settle-or-lift's resting test and its probe flag by
// the vertical velocity, the fixed lift, and the 8-bit readings' hand-overs.
// The ball motion routines act through stand-in effects.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_states/ball_states.h"
#include "tests/recomp_ball_launch_tables/launch_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kCountdown = 0x3333;
constexpr uint16_t kGravity = 0x1234;
constexpr uint16_t kPush = 7;

class LaunchEdgesTest : public GameFixture {
 protected:
  int moves = 0, probes = 0, follows = 0;
  uint16_t lift_at_move = 0, push_at_follow = 0;
  uint32_t last_site = 0;

  void SetUp() override {
    GameFixture::SetUp();
    moves = probes = follows = 0;
    lift_at_move = push_at_follow = 0;
    last_site = 0;
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = kBall;
    cpu->y = 0x5678;
    // The movement helpers run natively: the site hook sees their entries
    // (a stop that never comes arms it) and does what the stand-ins did; the
    // publication table of the cartridge is empty, so the helpers leave the
    // probe's words as set here. $83:9B3F's tail into $83:9B83 (a bounced
    // ball) is the same prediction and counts once.
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site == 0x039B83 && last_site != 0x039B3F) {
        moves++;
        lift_at_move = w16(0x0436);
        set16(0x1B90, launch_cart::kMoveProbe);
      }
      if (site == 0x039B3F) {
        probes++;
        set16(0x1B90, launch_cart::kSlowProbe);
        set16(0x1BAC, 0x0001);
      }
      // The launch follow-up $83:9EC4 runs natively too: noted at its entry
      // with the push counter it finds. No direction button on the steering
      // pad, so its steering step only arms the steering words.
      if (site == 0x039EC4) {
        follows++;
        push_at_follow = w16(0x0470);
      }
      last_site = site;
    };
    set16(0x19BA, 0);
    set16(0x0012, 0);
    launch_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    for (int st = 0; st < 31; st++) rom_word(0x81A7B3 + 2 * st, 0);  // nothing published
    set16(0x1E4C, 5);
    set16(0x0454, kCountdown);
    set16(0x0458, kGravity);
    set16(0x0470, kPush);
    set16(0x0436, 0x0002);
    set16(0x0434, 0x1111);
    set16(0x1B90, 0x7777);
    velocity(0x00018000, 0xFFFE4000);
    snapshot();
  }
  void velocity(uint32_t vx, uint32_t vy) {
    set16(0x0422, (uint16_t)vx);
    set16(0x0424, (uint16_t)(vx >> 16));
    set16(0x0426, (uint16_t)vy);
    set16(0x0428, (uint16_t)(vy >> 16));
  }
  uint32_t lift() const { return (uint32_t)w16(0x0436) << 16 | w16(0x0434); }
};

TEST_F(LaunchEdgesTest, RowIndexLimitsTheRowToEleven) {
  const struct {
    uint16_t row, want;
  } rows[] = {{0, 0}, {1, 2}, {11, 22}, {12, 22}, {15, 22}, {0x7FFF, 22}, {0x8000, 22}, {0xFFFF, 22}};
  for (const auto &r : rows) {
    SetUp();
    set16(0x0456, r.row);
    snapshot();
    ASSERT_EQ(call_near(bank_03_9640_M0X0), 0u);
    EXPECT_EQ(cpu->y, r.want) << r.row;
    EXPECT_EQ(cpu->a, r.want) << r.row;
    EXPECT_EQ(w16(0x0456), r.row);
    expect_changes_within({});
  }
}

// What one table handler copies and how it finishes.
struct TableHandler {
  const char *name;
  RecompFn fn;
  uint16_t lift, frac, gravity;  // tables; gravity 0: the fixed $2000
  bool countdown;                // +$54 := 16
  int moves, follows, setups;
  uint16_t probe_after;          // $1B90 afterwards
  bool push_cleared;             // +$70 := 0 before the follow-up
};

TEST_F(LaunchEdgesTest, TableHandlersCopyTheRowAndFinishTheirWay) {
  using launch_cart::kMoveProbe;
  using launch_cart::kSlowProbe;
  const TableHandler handlers[] = {
      {"9765 fixed gravity, probe cleared", bank_03_9765_M0X0, 0x9F4F, 0x9F67, 0, false, 0, 0, 0, 0, false},
      {"97C6 launch set-up", bank_03_97C6_M0X0, 0xA00F, 0xA027, 0xA03F, false, 0, 0, 1, kSlowProbe, false},
      {"97DB launch set-up", bank_03_97DB_M0X0, 0x9FC7, 0x9FDF, 0x9FF7, false, 0, 0, 1, kSlowProbe, false},
      {"97F0 countdown 16", bank_03_97F0_M0X0, 0x9F7F, 0x9F97, 0x9FAF, true, 0, 0, 0, 0x7777, false},
      {"9808 countdown 16, follow-up", bank_03_9808_M0X0, 0x9F07, 0x9F1F, 0x9F37, true, 0, 1, 0, 0x7777, false},
      {"9826 movement step", bank_03_9826_M0X0, 0xA057, 0xA06F, 0xA087, false, 1, 0, 0, kMoveProbe, false},
      {"983C push counter, follow-up, step", bank_03_983C_M0X0, 0xA0E7, 0xA0FF, 0xA117, false, 1, 1, 0, kMoveProbe,
       true},
      {"9858 follow-up, step", bank_03_9858_M0X0, 0xA09F, 0xA0B7, 0xA0CF, false, 1, 1, 0, kMoveProbe, false},
      {"9886 launch set-up", bank_03_9886_M0X0, 0xA12F, 0xA147, 0xA15F, false, 0, 0, 1, kSlowProbe, false},
      {"989B movement step", bank_03_989B_M0X0, 0xA177, 0xA18F, 0xA1A7, false, 1, 0, 0, kMoveProbe, false},
      {"98D5 step, then probe cleared", bank_03_98D5_M0X0, 0xA337, 0xA34F, 0, false, 1, 0, 0, 0, false},
  };
  const uint16_t rows[] = {0, 2, 11, 12, 0x8000};
  for (const TableHandler &h : handlers) {
    for (uint16_t r : rows) {
      SCOPED_TRACE(testing::Message() << h.name << ", row " << r);
      SetUp();
      set16(0x0456, r);
      snapshot();
      const int k = r > 11 ? 11 : r;
      ASSERT_EQ(call_long(h.fn), 0u);
      EXPECT_EQ(cpu->s, kStartS);  // the RTL (its own or $83:9604's) came back to the caller
      EXPECT_EQ(w16(0x0436), launch_cart::table_word(h.lift, k));
      EXPECT_EQ(w16(0x0434), launch_cart::table_word(h.frac, k));
      EXPECT_EQ(w16(0x0458), h.gravity ? launch_cart::table_word(h.gravity, k) : 0x2000);
      EXPECT_EQ(w16(0x0454), h.countdown ? 0x0010 : kCountdown);
      EXPECT_EQ(w16(0x0456), r);
      EXPECT_EQ(moves, h.moves);
      EXPECT_EQ(follows, h.follows);
      EXPECT_EQ(probes, h.setups);
      EXPECT_EQ(w16(0x1B90), h.probe_after);
      if (h.moves) {
        EXPECT_EQ(lift_at_move, launch_cart::table_word(h.lift, k));  // the new launch moved
      }
      if (h.follows) {
        EXPECT_EQ(push_at_follow, h.push_cleared ? 0 : kPush);
        EXPECT_EQ(w16(0x0470), h.push_cleared ? 0 : kPush);
      } else {
        EXPECT_EQ(w16(0x0470), kPush);
      }
      if (h.setups) {
        EXPECT_EQ(w16(0x0478), 0x00C0);  // 1.5 / 512
        EXPECT_EQ(w16(0x047A), 0x00E0);  // -1.75 / 512
      }
      // Nothing else of the ball: no state, position or ground velocity.
      // (The movement helpers' scratch $00-$0B and landing point too; the
      // follow-up arms the steering: the toucher's copy $1A, the delay
      // $0080, the countdown and sense +$60/+$62, the contact count +$66.)
      if (h.follows)
        expect_changes_within({{0x0000, 0x000B},
                               {0x001A, 0x001B},
                               {0x0080, 0x0081},
                               {0x1B98, 0x1B99},
                               {0x1B9C, 0x1B9D},
                               {0x0434, 0x0437},
                               {0x0454, 0x0455},
                               {0x0458, 0x0459},
                               {0x0460, 0x0463},
                               {0x0466, 0x0467},
                               {0x0470, 0x0471},
                               {0x0478, 0x047B},
                               {0x1B90, 0x1B91},
                               {0x1BAC, 0x1BAD}});
      else
        expect_changes_within({{0x0000, 0x000B},
                               {0x1B98, 0x1B99},
                               {0x1B9C, 0x1B9D},
                               {0x0434, 0x0437},
                               {0x0454, 0x0455},
                               {0x0458, 0x0459},
                               {0x0470, 0x0471},
                               {0x0478, 0x047B},
                               {0x1B90, 0x1B91},
                               {0x1BAC, 0x1BAD}});
    }
  }
}

TEST_F(LaunchEdgesTest, LaunchTablesAreReadAtEveryLaunch) {
  set16(0x0456, 4);
  ASSERT_EQ(call_long(bank_03_97F0_M0X0), 0u);
  EXPECT_EQ(w16(0x0436), launch_cart::table_word(0x9F7F, 4));
  // A patched row 4: the next launch takes the new words, bit 15 and all.
  rom_word(0x819F7F + 8, 0x8000);
  rom_word(0x819F97 + 8, 0x0001);
  rom_word(0x819FAF + 8, 0xFFFF);
  ASSERT_EQ(call_long(bank_03_97F0_M0X0), 0u);
  EXPECT_EQ(lift(), 0x80000001u);
  EXPECT_EQ(w16(0x0458), 0xFFFF);
}

TEST_F(LaunchEdgesTest, GroundRollReloadsByTheXSpeedAlone) {
  struct Row {
    const char *name;
    uint32_t vx;
    uint16_t reload, whole, fraction;  // the magnitude left in $00 and $02
  };
  const Row rows[] = {
      {"-1.0", 0xFFFF0000, 2, 0x0001, 0x0000},
      {"-0.5", 0xFFFF8000, 4, 0x0000, 0x8000},
      {"one unit short of -1.0", 0xFFFF0001, 4, 0x0000, 0xFFFF},
      {"one unit below zero", 0xFFFFFFFF, 4, 0x0000, 0x0001},
      {"zero", 0x00000000, 4, 0x0000, 0x0000},
      {"one unit below 1.0", 0x0000FFFF, 4, 0x0000, 0xFFFF},
      {"1.0", 0x00010000, 2, 0x0001, 0x0000},
      {"most negative: its own negation", 0x80000000, 2, 0x8000, 0x0000},
  };
  for (const Row &r : rows) {
    for (uint32_t vy : {0x00000000u, 0xFFF00000u}) {
      SCOPED_TRACE(testing::Message() << r.name << ", y " << std::hex << vy);
      SetUp();
      velocity(r.vx, vy);
      set16(0x0410, 0xFFF0);
      set16(0x040E, 0x8000);
      snapshot();
      ASSERT_EQ(call_long(bank_03_9722_M0X0), 0u);
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_EQ(w16(0x0416), r.reload);
      EXPECT_EQ(w16(0x0418), r.reload);
      EXPECT_EQ(cpu->y, r.reload);
      EXPECT_EQ(cpu->a, r.whole);
      EXPECT_EQ(w16(0x0000), r.whole);
      EXPECT_EQ(w16(0x0002), r.fraction);
      EXPECT_EQ(w16(0x0454), launch_cart::pace(5));
      EXPECT_EQ(lift(), 0u);
      EXPECT_EQ(w16(0x0410), 0);
      EXPECT_EQ(w16(0x040E), 0);
      expect_changes_within({{0x0000, 0x0003},
                             {0x040E, 0x0411},
                             {0x0416, 0x0419},
                             {0x0434, 0x0437},
                             {0x0454, 0x0455}});
    }
  }
}

TEST_F(LaunchEdgesTest, SettleOrLiftRestsOrLiftsAndKeepsTheProbeFlagOnlyRisingFast) {
  struct Row {
    const char *name;
    uint32_t vz, height;
    uint16_t flags;
    bool rests;
    uint32_t want_vz;
    bool flag_kept;
  };
  const Row rows[] = {
      {"all four words zero: rests", 0, 0, 0x0002, true, 0, false},
      {"a fraction of height left", 0, 0x00000001, 0, false, 0, false},
      {"a fraction of speed left", 0x00000001, 0, 0, false, 0x00000001, false},
      {"falling 0.25, no lift flag", 0x00004000, 0xFFF80000, 0x0001, false, 0x00004000, false},
      {"lift flag: -4.0", 0x00004000, 0xFFF80000, 0x0002, false, 0xFFFC0000, true},
      {"rising -3.5 ($FFFC:8000)", 0xFFFC8000, 0xFFF80000, 0, false, 0xFFFC8000, true},
      {"rising -3 ($FFFD)", 0xFFFD0000, 0xFFF80000, 0, false, 0xFFFD0000, false},
      {"rising -1 ($FFFF)", 0xFFFF0000, 0xFFF80000, 0, false, 0xFFFF0000, false},
      {"rising -5 ($FFFB)", 0xFFFB8000, 0xFFF80000, 0, false, 0xFFFB8000, true},
      {"rising $8000", 0x80000000, 0xFFF80000, 0, false, 0x80000000, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x0434, (uint16_t)r.vz);
    set16(0x0436, (uint16_t)(r.vz >> 16));
    set16(0x040E, (uint16_t)r.height);
    set16(0x0410, (uint16_t)(r.height >> 16));
    set16(0x046E, r.flags);
    set16(0x0430, 0x0009);
    set16(0x1BAC, 0x00FF);
    velocity(0xFFFE0000, 0x00024000);
    snapshot();
    ASSERT_EQ(call_long(bank_03_977B_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x1B90), 0);
    if (r.rests) {
      // State 1 and the ground roll: on the ground, reload 2 for -2.0.
      EXPECT_EQ(w16(0x0430), 1);
      EXPECT_EQ(w16(0x1BAC), 0);
      EXPECT_EQ(w16(0x0454), launch_cart::pace(5));
      EXPECT_EQ(w16(0x0416), 2);
      EXPECT_EQ(w16(0x0418), 2);
      EXPECT_EQ(w16(0x0458), kGravity);
      EXPECT_EQ(probes, 0);
      continue;
    }
    EXPECT_EQ(w16(0x0430), 9);
    EXPECT_EQ(lift(), r.want_vz);
    EXPECT_EQ(cpu->a, (uint16_t)(r.want_vz >> 16));
    EXPECT_EQ(w16(0x0458), 0x2000);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(w16(0x0478), 0x0100);  // -2.0 / 512
    EXPECT_EQ(w16(0x047A), 0x0120);  // 2.25 / 512
    EXPECT_EQ(w16(0x1BAC), r.flag_kept ? 0x0001 : 0x0000);  // as the launch set-up left it
    expect_changes_within(
        {{0x0000, 0x000B}, {0x0434, 0x0437}, {0x0458, 0x0459}, {0x0478, 0x047B}, {0x1B90, 0x1B91}, {0x1B98, 0x1B99},
         {0x1B9C, 0x1B9D}, {0x1BAC, 0x1BAD}});  // the prediction's scratch and landing point too
  }
}

TEST_F(LaunchEdgesTest, FixedLiftSetsOnlyTheLiftAndTheCountdown) {
  set16(0x0456, 9);
  snapshot();
  ASSERT_EQ(call_long(bank_03_9755_M0X0), 0u);
  EXPECT_EQ(lift(), 0xFFFF8000u);
  EXPECT_EQ(w16(0x0454), 2);
  EXPECT_EQ(cpu->a, 2);
  expect_changes_within({{0x0434, 0x0437}, {0x0454, 0x0455}});
}

// Through the dispatcher: the handler's RTL, and for the set-up handlers
// the RTL of $83:9604, come back to the dispatcher's caller.
TEST_F(LaunchEdgesTest, HandlersReturnToTheDispatchersCaller) {
  for (int s = 0; s < launch_cart::kHandlerCount; s++) {
    SCOPED_TRACE(s);
    SetUp();
    rom_put(0x83957D, [] {
      std::vector<uint8_t> t;
      for (int k = 0; k < 31; k++)
        for (uint8_t b : launch_cart::lo_hi(launch_cart::handler_of(k))) t.push_back(b);
      return t;
    }());
    set16(0x0430, (uint16_t)s);
    set16(0x0456, 3);
    ASSERT_EQ(call_long(CODE_83956E_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    for (const BridgeEvent &b : bridges) EXPECT_EQ(b.kind, 'c');  // only the motion stand-ins bridged
  }
}

// The 8-bit readings hand over where their decodings leave the 16-bit code
// (the fixture's interpreter returns at once, so each later one shows too).
TEST_F(LaunchEdgesTest, EightBitVariantsHandOverAtTheirPcs) {
  struct Row {
    const char *name;
    RecompFn fn;
    bool near;
    uint8_t lift;  // the low byte of +$36 (the resting test of $83:977B)
    std::vector<uint32_t> pcs;
  };
  const Row rows[] = {
      {"row index", bank_03_9640_M1X1, true, 0, {0x839645}},
      {"ground roll", bank_03_9722_M1X1, false, 0, {0x83972F}},
      {"fixed lift", bank_03_9755_M1X1, false, 0, {0x83975B}},
      {"settle: resting", bank_03_977B_M1X1, false, 0, {0x8397C0}},
      {"settle: lifted", bank_03_977B_M1X1, false, 1, {0x83978E}},
      {"9765: at the register-area call", bank_03_9765_M1X1, false, 0, {0x83976A}},
      {"97C6: the row index, the set-up's magnitudes, the slowed prediction's bit test", bank_03_97C6_M1X1, false, 0,
       {0x839645, 0x839635, 0x839635, 0x839B44}},
      {"97F0", bank_03_97F0_M1X1, false, 0, {0x839645, 0x839804}},
      {"9808", bank_03_9808_M1X1, false, 0, {0x839645, 0x83981C}},
      {"98D5: at the register-area call", bank_03_98D5_M1X1, false, 0, {0x839645, 0x8398E4}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    native(1, 1);
    cpu->x = 0x00;
    fill(0x0000, 0x007F, 0x00);
    set8(0x0036, r.lift);
    bridges.clear();
    r.near ? call_near(r.fn) : call_long(r.fn);
    std::vector<uint32_t> pcs;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') pcs.push_back(b.target);
    EXPECT_EQ(pcs, r.pcs);
  }
}

}  // namespace
