// The touchline object $05A0 on the canary-WRAM fixture: the held-back
// uploads before the state runs, the dispatch through the cartridge's
// state table, the target update's line, team and window, the standing
// state's turns into the pitch, the turn towards the target, the two speeds
// and the one-shot state's end. The interpreted callees act through the
// bridge recorders; the kinematics routines and the window test run
// natively on their tables.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recomp/match_objects/match_objects.h"
#include "tests/recomp_object_05a0/touch_cart.h"
#include "tests/recomp_object_05a0/touch_world.h"
#include "tests/support/game_fixture.h"

namespace {

using touch_world::Touch;
constexpr uint16_t kObj = touch_world::kObj;

class TouchEdgesTest : public GameFixture {
 protected:
  bool sequence_on = false;  // the one-shot step's Z clear
  std::map<uint32_t, int> blocks;
  std::map<uint32_t, uint16_t> x_at, y_at, a_at;

  void SetUp() override {
    GameFixture::SetUp();
    touch_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // Native blocks count; at every entry the registers are kept.
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      // The one-shot step $84:E5D1 is native: the animation's timing at its
      // entry makes it answer as the case wants (Z clear: it goes on).
      if (site == 0x04E5D1) {
        set16(kObj + 0x16, sequence_on ? 2 : 1);
        if (!sequence_on) set16(kObj + 0x18, 0x0000);
      }
      blocks[site]++;
      x_at[site] = cpu->x;
      y_at[site] = cpu->y;
      a_at[site] = cpu->a;
    };
  }
  void run(RecompFn fn, const Touch &t) {
    native(0, 0);
    cpu->pb = 0x84;
    cpu->d = kObj;
    touch_world::put(wram.data(), t);
    snapshot();
    bridges.clear();
    blocks.clear();
    EXPECT_EQ(call_near(fn), 0u);
  }
  // A routine of another package ran, natively or in the interpreter; X
  // and A as it was entered.
  bool reached(uint32_t target) const {
    if (blocks.count(target & 0x7FFFFF)) return true;
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return true;
    return false;
  }
  uint16_t x_of(uint32_t target) const {
    if (x_at.count(target & 0x7FFFFF) && blocks.count(target & 0x7FFFFF)) return x_at.at(target & 0x7FFFFF);
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return e.xr;
    return 0xDEAD;
  }
  uint16_t a_of(uint32_t target) const {
    if (blocks.count(target & 0x7FFFFF)) return a_at.at(target & 0x7FFFFF);
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return e.a;
    return 0xDEAD;
  }
  uint16_t obj(uint8_t field) const { return w16(kObj + field); }
};

// What the native re-queue $84:E6C2 writes when its frame goes out: the
// frame's head word, its scratch words, the kind-8 block's byte, the
// budget, the queue and its pointer, and the stack below the call.
const WramRange kRequeued[7] = {{kObj + 0x00, kObj + 0x01}, {kObj + 0x40, kObj + 0x49}, {kObj + 0x5E, kObj + 0x5F},
                                {0x0048, 0x0049},           {0x11E0, 0x11E1},           {0x3200, 0x3227},
                                {0x0100, 0x01FF}};

TEST_F(TouchEdgesTest, HeldBackUploadsBeforeTheState) {
  // Out of view: the hold goes into the deferred count and state 1 runs.
  Touch t;
  t.hold = 3;
  run(bank_04_FC6B_M0X0, t);
  EXPECT_EQ(obj(0x20), 3);
  EXPECT_EQ(blocks[0x04FCB8], 1);
  // Back in view with tiles held back, rows of pitch y and pitch x.
  const struct {
    uint16_t pitch_y, pitch_x;
    bool moved;
  } rows[] = {{0x0005, 0xFFF9, true}, {0xFFF0, 0xFFF9, false}, {0x0005, 0x0010, false}, {0x0000, 0x8000, true}};
  for (const auto &r : rows) {
    t = Touch{};
    t.deferred = 2;
    t.pitch_y = r.pitch_y;
    t.pitch_x = r.pitch_x;
    run(bank_04_FC6B_M0X0, t);
    SCOPED_TRACE(r.pitch_y);
    EXPECT_EQ(obj(0x20), 0);
    EXPECT_TRUE(reached(0x84E6C2));
    EXPECT_EQ(blocks.count(0x04FCB8), 0u);  // no state handler
    if (r.moved) {
      EXPECT_EQ(obj(0x2A), t.half_length);
      EXPECT_EQ(obj(0x0C), (uint16_t)(r.pitch_y - t.view_y));
      EXPECT_EQ(obj(0x08), (uint16_t)(t.half_length + r.pitch_y - t.view_x));
      expect_changes_within({{kObj + 0x08, kObj + 0x09}, {kObj + 0x0C, kObj + 0x0D}, {kObj + 0x20, kObj + 0x21},
                             {kObj + 0x2A, kObj + 0x2B}, kRequeued[0], kRequeued[1], kRequeued[2], kRequeued[3],
                             kRequeued[4], kRequeued[5], kRequeued[6]});
    } else {
      expect_changes_within({{kObj + 0x20, kObj + 0x21}, kRequeued[0], kRequeued[1], kRequeued[2], kRequeued[3],
                             kRequeued[4], kRequeued[5], kRequeued[6]});
    }
  }
}

TEST_F(TouchEdgesTest, StatesGoThroughTheCartridgeTable) {
  const uint32_t handlers[] = {0x04FC9E, 0x04FCB8, 0x04FD0D, 0x04FD4B, 0x04FD97, 0x04FE2A};
  for (uint16_t s = 0; s < 6; s++) {
    Touch t;
    t.state = s;
    t.hold = 1;
    run(bank_04_FC6B_M0X0, t);
    EXPECT_EQ(blocks[handlers[s]], 1) << s;
  }
  // A patched table word is followed: state 2 runs the walking state.
  rom_word(0x84FC96, 0xFD4B);
  Touch t;
  t.state = 2;
  t.hold = 1;
  run(bank_04_FC6B_M0X0, t);
  EXPECT_EQ(blocks.count(0x04FD0D), 0u);
  EXPECT_EQ(blocks[0x04FD4B], 1);
  // Past the table the word after it (the set-up's first bytes on the
  // cartridge) names the code: the interpreter runs it.
  rom_word(0x84FC9E, 0x68A9);
  t.state = 6;
  run(bank_04_FC6B_M0X0, t);
  EXPECT_TRUE(reached(0x8468A9));
  // The table address wraps in the program bank: state $4200 reads the
  // word at $84:8092.
  rom_word(0x848092, 0xFF40);
  t.state = 0x4200;
  run(bank_04_FC6B_M0X0, t);
  EXPECT_TRUE(reached(0x84FF40));
}

TEST_F(TouchEdgesTest, TargetUpdateLineTeamAndPosition) {
  const struct {
    const char *name;
    uint16_t view_y, control;
    bool line_a, team1, x_set;
  } rows[] = {
      {"line A, team 1", 0x0020, 0x0000, true, true, true},
      {"line A, control bit: team 2", 0x0020, 0x8000, true, false, true},
      {"line A, view y negative: x kept", 0xFFF8, 0x0000, true, true, false},
      {"line B, team 2", 0x0060, 0x0000, false, false, true},
      {"line B, control bit: team 1", 0x0060, 0x8000, false, true, true},
      {"line B, view y at the half width: x kept", 0x00C0, 0x0000, false, false, false},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Touch t;
    t.view_y = r.view_y;
    t.control = r.control;
    run(bank_04_FE47_M0X0, t);
    const uint16_t target = r.team1 ? t.team1_x : t.team2_x;
    const uint16_t y = r.line_a ? 0xFFF0 : (uint16_t)(t.width + 16);
    EXPECT_EQ(obj(0x50), target);
    EXPECT_EQ(obj(0x2C), y);
    EXPECT_EQ(obj(0x0C), (uint16_t)(y - r.view_y));
    EXPECT_EQ(obj(0x08), r.x_set ? (uint16_t)(target + y - t.view_x) : t.x);
    EXPECT_EQ(obj(0x2A), t.pitch_x);  // the pitch x stays
  }
  // A stoppage: the table's code runs instead, nothing is set.
  Touch t;
  t.c0 = 1;
  run(bank_04_FE47_M0X0, t);
  EXPECT_TRUE(reached(touch_cart::kStoppageCode));
  EXPECT_TRUE(unchanged(kObj, kObj + 0x5F));
}

TEST_F(TouchEdgesTest, WindowWordByTheDistance) {
  const struct {
    uint16_t pitch_x, mode, want;
  } rows[] = {{0x00C1, 0, 0x0020}, {0x00C0, 0, 0x8000}, {0x0140, 0, 0x0020},
              {0x0141, 0, 0x8000}, {0x0000, 1, 0x0020}, {0x0100, 0, 0x0020}};
  for (const auto &r : rows) {
    Touch t;
    t.team1_x = 0x0100;  // line A, team 1: the target x $0100
    t.pitch_x = r.pitch_x;
    t.mode = r.mode;
    t.window = 0x1234;
    run(bank_04_FE47_M0X0, t);
    EXPECT_EQ(obj(0x54), r.want) << std::hex << r.pitch_x << " mode " << r.mode;
  }
}

TEST_F(TouchEdgesTest, DirectionHelpers) {
  const struct {
    uint16_t pitch_x, target_x, want;
  } dirs[] = {{0x0100, 0x0100, 4}, {0x0100, 0x0101, 0}, {0x0101, 0x0100, 4}, {0x0000, 0x8001, 4}, {0x0000, 0x7FFF, 0}};
  for (const auto &r : dirs) {
    Touch t;
    t.pitch_x = r.pitch_x;
    t.target_x = r.target_x;
    run(bank_04_FF7D_M0X0, t);
    EXPECT_EQ(cpu->a, r.want) << std::hex << r.pitch_x << " " << r.target_x;
    EXPECT_EQ(cpu->x, r.pitch_x);
  }
  for (uint16_t y : {(uint16_t)0xFFF0, (uint16_t)0x0000, (uint16_t)0x0190, (uint16_t)0x8000}) {
    Touch t;
    t.pitch_y = y;
    run(bank_04_FF72_M0X0, t);
    EXPECT_EQ(cpu->a, (y & 0x8000) ? 2 : 6) << std::hex << y;
    EXPECT_EQ(cpu->y, y);
  }
}

TEST_F(TouchEdgesTest, SetUpStandsAtOnce) {
  Touch t;
  t.state = 0;
  t.kind = 0x3333;
  t.timer = 0x7777;
  run(bank_04_FC9E_M0X0, t);
  EXPECT_EQ(obj(0x02), 0x0D68);
  EXPECT_EQ(obj(0x30), 8);
  EXPECT_EQ(obj(0x32), 1);
  EXPECT_EQ(obj(0x36), 4);
  EXPECT_TRUE(reached(0x84FF8A));
  EXPECT_EQ(x_of(0x84FF8A), 0x0018);
}

TEST_F(TouchEdgesTest, StandingState) {
  // An ordinary frame out of view: nothing at all.
  Touch t;
  t.hold = 1;
  run(bank_04_FCB8_M0X0, t);
  EXPECT_TRUE(changes().empty());
  EXPECT_TRUE(bridges.empty());
  // A sixteenth frame inside the window out of view, facing 6 beyond line A:
  // the wanted facing 2 shows in the sprite word only.
  t.frame = 0x0020;
  t.facing = 6;
  t.team1_x = t.pitch_x;
  run(bank_04_FCB8_M0X0, t);
  EXPECT_EQ(obj(0x38), 2);
  EXPECT_EQ(obj(0x2E), 6);
  EXPECT_EQ(blocks[0x00DD82], 1);
  EXPECT_NE(obj(0x04), 0x2222);
  EXPECT_EQ(obj(0x32), 1);
  // In view, the timer runs out facing 6: one step towards 2, the frame of
  // the step again.
  t = Touch{};
  t.timer = 1;
  run(bank_04_FCB8_M0X0, t);
  EXPECT_EQ(obj(0x36), 4);
  EXPECT_EQ(obj(0x2E), 5);
  EXPECT_TRUE(reached(0x84E619));
  EXPECT_FALSE(reached(0x84E641));
  // The timer running: the extra tile and the frame timer.
  t.timer = 3;
  run(bank_04_FCB8_M0X0, t);
  EXPECT_EQ(obj(0x36), 2);
  EXPECT_TRUE(reached(0x98FDC4));
  EXPECT_TRUE(reached(0x84E641));
  EXPECT_FALSE(reached(0x84E619));
  // A sixteenth frame outside the window, the target at a greater x: the
  // turn towards it; the facing waits.
  t = Touch{};
  t.frame = 0x0040;
  t.team1_x = 0x0200;
  run(bank_04_FCB8_M0X0, t);
  EXPECT_EQ(obj(0x38), 0);
  EXPECT_EQ(obj(0x36), 4);
  EXPECT_EQ(obj(0x32), 2);
  EXPECT_EQ(obj(0x2E), 6);
  EXPECT_EQ(x_of(0x84FF8A), 0x0014);
}

TEST_F(TouchEdgesTest, TurningState) {
  Touch t;
  t.state = 2;
  t.timer = 2;
  run(bank_04_FD0D_M0X0, t);
  EXPECT_EQ(obj(0x36), 1);
  expect_changes_within({{kObj + 0x36, kObj + 0x37}});
  EXPECT_TRUE(bridges.empty());
  // A step that does not reach the wanted facing: the turning animation again.
  t.timer = 1;
  t.facing = 4;
  t.wanted = 0;
  run(bank_04_FD0D_M0X0, t);
  EXPECT_EQ(obj(0x36), 4);
  EXPECT_NE(obj(0x2E), 4);
  EXPECT_NE(obj(0x2E), 0);
  EXPECT_EQ(obj(0x32), 2);
  EXPECT_EQ(x_of(0x84FF8A), 0x0014);
  // Reached, by the mode word: the walk from step 0 at speed 30.
  for (uint16_t mode : {(uint16_t)0, (uint16_t)1}) {
    t.facing = 1;
    t.mode = mode;
    run(bank_04_FD0D_M0X0, t);
    EXPECT_EQ(obj(0x2E), 0);
    EXPECT_EQ(obj(0x32), 3);
    EXPECT_EQ(a_of(0x84E608), mode ? 0xEFC0 : 0xECC8);
    EXPECT_EQ(x_of(0x84E608), 0);
    EXPECT_EQ(y_at[0x00DDBE], 0x001E);
  }
}

TEST_F(TouchEdgesTest, MovingStatesBySixteenthFrame) {
  // Pitch x $0100 facing 4, still; team 1's player (line A) sets the
  // target; the windows are +-16 ($81:CABF).
  const struct {
    const char *name;
    bool fast;
    uint16_t target_x, mode;
    uint16_t state;
    uint32_t sequence;  // 0: none started
    uint16_t speed;
    bool anim;
  } rows[] = {
      {"3 inside: stand", false, 0x0100, 0, 1, 0, 0, false},
      {"3 the target behind: turn", false, 0x01F0, 0, 2, 0, 0, false},
      {"3 near: on", false, 0x00E0, 0, 3, 0, 0, true},
      {"3 far: run", false, 0x0010, 0, 4, 0xECA0, 0x0024, false},
      {"4 far: on", true, 0x0010, 0, 4, 0, 0, true},
      {"4 near: walk", true, 0x00E0, 0, 3, 0xECC8, 0x001E, false},
      {"4 the mode's near window: walk, not the mode's sequence", true, 0x0010, 1, 3, 0xECC8, 0x001E, false},
      {"4 inside: stand", true, 0x0100, 0, 1, 0, 0, false},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Touch t;
    t.state = r.fast ? 4 : 3;
    t.frame = 0x0050;
    t.facing = 4;
    t.team1_x = r.target_x;
    t.mode = r.mode;
    t.step = 6;
    t.x = 0x00B0;  // standing still at pitch x $0100
    t.vx = t.vx_frac = 0;
    run(r.fast ? bank_04_FD97_M0X0 : bank_04_FD4B_M0X0, t);
    EXPECT_EQ(obj(0x32), r.state);
    EXPECT_EQ(reached(0x84E641), r.anim);
    if (r.sequence) {
      EXPECT_EQ(a_of(0x84E608), r.sequence);
      EXPECT_EQ(x_of(0x84E608), r.fast ? touch_cart::step_map_b(3) : touch_cart::step_map_a(3));
      EXPECT_EQ(y_at[0x00DDBE], r.speed);
    } else {
      EXPECT_FALSE(reached(0x84E608));
    }
    if (r.state == 1) {
      EXPECT_EQ(x_of(0x84FF8A), 0x0018);
    }
    if (r.state == 2) {
      EXPECT_EQ(x_of(0x84FF8A), 0x0014);
    }
  }
}

TEST_F(TouchEdgesTest, MovingOutOfViewStillMoves) {
  for (RecompFn fn : {bank_04_FD4B_M0X0, bank_04_FD97_M0X0}) {
    Touch t;
    t.hold = 1;
    t.x = 0x0100;
    t.x_frac = 0x8000;
    t.vx = 0x0001;
    t.vx_frac = 0xC000;
    t.pitch_y = 0xFFF0;
    run(fn, t);
    EXPECT_EQ(obj(0x06), 0x4000);
    EXPECT_EQ(obj(0x08), 0x0102);
    EXPECT_EQ(obj(0x2A), (uint16_t)(0x0102 + t.view_x - 0xFFF0));
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({{kObj + 0x06, kObj + 0x09}, {kObj + 0x2A, kObj + 0x2B}});
  }
}

TEST_F(TouchEdgesTest, OneShotState) {
  Touch t;
  t.state = 5;
  sequence_on = true;
  run(bank_04_FE2A_M0X0, t);
  EXPECT_TRUE(reached(0x98FDC4));
  EXPECT_EQ(obj(0x32), 5);
  sequence_on = false;
  for (uint16_t y : {(uint16_t)0xFFF0, (uint16_t)(0x0180 + 16)}) {
    t.pitch_y = y;
    t.facing = 0;
    run(bank_04_FE2A_M0X0, t);
    EXPECT_EQ(obj(0x2E), y == 0xFFF0 ? 2 : 6);
    EXPECT_EQ(obj(0x32), 1);
    EXPECT_EQ(obj(0x36), 4);
    EXPECT_EQ(blocks[0x00DD82], 1);
    EXPECT_EQ(x_of(0x84FF8A), 0x0018);
  }
}

}  // namespace
