// Object $04A0 on the canary-WRAM fixture: the held-back tiles before the
// state runs, the animation start by entry format and set, the pending-jump
// check, the set-up, the waiting state's sixteenth frames and its turns,
// the turn of state 2, the walk's re-aims, the timed states with the
// companion sprite, the target choice by rule and the quadrant. The
// interpreted callees act through the bridge recorders: the set-target
// tails are seen as hand-overs with their registers. The native arrival
// box test is counted at its entry block; the native streaming entries are
// seen at theirs with their registers, and the animation's end is set per
// case at the timer step's entry.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_objects/match_objects.h"
#include "tests/recomp_object_04a0/obj04_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using obj04_cart::World;
constexpr uint16_t kO = obj04_cart::kObj;

class Obj04EdgesTest : public GameFixture {
 protected:
  bool anim_ended = false;
  int box_tests = 0;  // entries of the arrival box test $84:DA43
  void SetUp() override {
    GameFixture::SetUp();
    obj04_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t run(RecompFn fn, const World &w, uint16_t x = 0x0004, uint16_t y = 0x7777) {
    native(0, 0);
    cpu->pb = 0x84;
    cpu->d = kO;
    cpu->x = x;
    cpu->y = y;
    obj04_cart::put_world(wram.data(), w);
    anim_ended = w.ended == 0;
    box_tests = 0;
    stop_at_block(0xFFFFFFFF, 1);  // a stop that never comes: the site hook counts
    on_block = [this](uint32_t site) {
      box_tests += site == 0x04DA43;
      streaming_entry(site);
    };
    snapshot();
    bridges.clear();
    return call_near(fn);
  }
  // The sprite animation entries are native: the object's jumps into them
  // are seen at their entry block, with the registers as a hand-over would
  // show them; the timer step $84:E5D1 has the animation's timing set at
  // its entry so that it answers as the case wants (Z set: the animation
  // has ended).
  void streaming_entry(uint32_t site) {
    const uint32_t entry = 0x800000 | (site & 0x7FFFFF);
    if (entry == 0x84E5D1) {
      bridges.push_back(BridgeEvent{'c', entry & 0xFFFFFF, site, 2, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x,
                                    cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
      set16(kO + 0x16, anim_ended ? 1 : 2);
      set16(kO + 0x18, 0x0000);
      return;
    }
    // The position copy and the tile upload are native: their entries are
    // noted as the calls they are, with the registers at the call.
    if (entry == 0x83F3C1 || entry == 0x83F3D3) {
      bridges.push_back(BridgeEvent{'c', entry & 0xFFFFFF, site, 3, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x,
                                    cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
      return;
    }
    if (!obj04_cart::stream_mark(entry)) return;
    cpu_pack_flags(cpu);
    bridges.push_back(BridgeEvent{'e', entry & 0xFFFFFF, site, 2, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x,
                                  cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
  }
  const BridgeEvent *event(char kind, uint32_t target) const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == kind && (e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return &e;
    return nullptr;
  }
  const BridgeEvent *entered(uint32_t target) const { return event('e', target); }
  bool called(uint32_t target) const { return event('c', target) != nullptr; }
  // The streaming entry the run handed over to, or 0.
  uint32_t stream() const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e' && obj04_cart::stream_mark(0x800000 | e.target)) return 0x800000 | e.target;
    return 0;
  }
  uint16_t o(uint8_t field) const { return w16(kO + field); }
};

TEST_F(Obj04EdgesTest, StepHoldsTheStateBackForHeldBackTiles) {
  const struct {
    uint16_t hold, deferred, want_deferred;
    bool retry;
  } rows[] = {{3, 0, 3, false}, {0, 2, 0, true}, {0, 0, 0, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.hold * 16 + r.deferred);
    World w;
    w.state = 8;  // its handler calls the animation's timer step
    w.hold = r.hold;
    w.deferred = r.deferred;
    EXPECT_EQ(run(bank_04_F922_M0X0, w), 0u);
    EXPECT_EQ(o(0x20), r.want_deferred);
    EXPECT_EQ(entered(0x84E6C2) != nullptr, r.retry);
    EXPECT_EQ(called(0x84E5D1), !r.retry);
  }
}

TEST_F(Obj04EdgesTest, AnimationStartByEntryFormat) {
  const struct {
    uint16_t x, second_set;
    uint32_t to;
    uint16_t a, y;
  } rows[] = {
      {8, 0, 0x84E6AC, 0x9234, 0x7777},   // one word: OR $8000, Y passed on
      {12, 0, 0x84E600, 0x80FF, 0x9300},  // word 1 $00FF: a sequence
      {16, 0, 0x84E65A, 0x00FE, 0x9400},  // word 1 $00FE: a timed frame
      {0, 0, 0x84E600, 0xC000, 0x9000},
      {4, 1, 0x84E65A, 0x0020, 0xA100},   // the second set: offset $38
      {12, 1, 0x84E600, 0x8100, 0xA300},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.x + 0x100 * r.second_set);
    World w;
    w.second_set = r.second_set;
    EXPECT_EQ(run(bank_04_FF8A_M0X0, w, r.x), 0u);
    const BridgeEvent *e = entered(r.to);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->a, r.a);
    EXPECT_EQ(e->y, r.y);
    EXPECT_EQ(e->xr, r.x + (r.second_set ? 0x34 : 0));
  }
}

TEST_F(Obj04EdgesTest, PendingJumpCheck) {
  World w;
  EXPECT_EQ(run(bank_04_FC61_M0X0, w), 0u);
  EXPECT_EQ(o(0x3A), 0);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(event('x', 0x84F956), nullptr);
  // Called by state 0's JSR at $84:F966: the return lands on the
  // continuation with X = $F968 and the caller's return address used up.
  w.state = 0;
  w.pending = 0xF956;
  run(bank_04_F94A_M0X0, w);
  const BridgeEvent *x = event('x', 0x84F956);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->xr, 0xF968);
  EXPECT_EQ(x->s, kStartS - 2);  // only the case's own JSR is left on the stack
  EXPECT_EQ(o(0x3A), 0);
  EXPECT_EQ(o(0x02), 0x0D60);
  EXPECT_EQ(o(0x30), 7);
}

TEST_F(Obj04EdgesTest, SetUpIntoStateOne) {
  World w;
  w.state = 0;
  EXPECT_EQ(run(bank_04_F94A_M0X0, w), 0u);
  EXPECT_EQ(o(0x02), 0x0D60);
  EXPECT_EQ(o(0x30), 7);
  EXPECT_EQ(o(0x32), 1);
  EXPECT_EQ(o(0x36), 4);
  const BridgeEvent *e = entered(0x84E600);  // entry 0
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->y, 0x9000);
}

TEST_F(Obj04EdgesTest, WaitingStateSixteenthFrames) {
  const struct {
    const char *name;
    uint16_t frames, selector, box;
    bool tested, outside;
  } rows[] = {
      {"$0130: the choice and the box test", 0x0130, 0x0018, 0, true, false},
      {"$0131: neither", 0x0131, 0x0018, 1, false, false},
      {"bit 8: no box test, however far", 0x0130, 0x0130, 1, false, false},
      {"outside: state 2", 0x0130, 0x0018, 1, true, true},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.mode_frames = r.frames;
    w.selector = r.selector;
    w.box = r.box;
    w.c0 = 7;  // the stay rule
    w.pending = 0xFB48;
    w.hold = 1;  // no animation step either way
    w.facing = 2;
    run(bank_04_F979_M0X0, w);
    EXPECT_EQ(box_tests, r.tested ? 1 : 0);
    EXPECT_EQ(entered(0x84DA0D) != nullptr, r.frames == 0x0130);
    EXPECT_EQ(o(0x32), r.outside ? 2 : 1);
    if (r.outside) {
      // No check, no measurement: the continuation stays and D+$34 too.
      EXPECT_EQ(o(0x36), 3);
      EXPECT_EQ(o(0x34), w.last_dir);
      EXPECT_EQ(o(0x3A), 0xFB48);
      EXPECT_EQ(o(0x38), w16(0x04E0) / 8);  // the facing of the direction left in D+$40
      EXPECT_EQ(o(0x58), w16(0x04E0));
      EXPECT_EQ(stream(), 0u);
    } else if (r.frames == 0x0130) {
      EXPECT_EQ(event('x', 0x84FB48) != nullptr, true);  // the check ran
    } else {
      EXPECT_EQ(o(0x3A), 0xFB48);
      EXPECT_EQ(o(0x36), w.timer);  // held outside the sixteenth frame: nothing
    }
  }
}

TEST_F(Obj04EdgesTest, WaitingStateTurnsOneStepPerFourFrames) {
  const struct {
    const char *name;
    uint16_t timer, facing, last_dir, hold;
    uint16_t want_timer, want_facing;
    uint32_t want_stream;
  } rows[] = {
      {"timer runs", 3, 2, 0x30, 0, 2, 2, 0x84E641},
      {"facing already", 1, 2, 0x10, 0, 4, 2, 0x84E641},
      {"one step up", 1, 2, 0x30, 0, 4, 3, 0x84E619},
      {"one step down, 0 wraps to 7", 1, 0, 0x30, 0, 4, 7, 0x84E619},
      {"held: at once out", 1, 2, 0x30, 1, 1, 2, 0},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.timer = r.timer;
    w.facing = r.facing;
    w.last_dir = r.last_dir;
    w.hold = r.hold;
    EXPECT_EQ(run(bank_04_F979_M0X0, w), 0u);
    EXPECT_EQ(o(0x36), r.want_timer);
    EXPECT_EQ(o(0x2E), r.want_facing);
    EXPECT_EQ(stream(), r.want_stream);
  }
  // Held in a sixteenth frame inside the box: straight to the measured facing.
  World w;
  w.mode_frames = 0x0120;
  w.box = 0;
  w.hold = 1;
  w.facing = 7;
  w.c0 = 7;
  run(bank_04_F979_M0X0, w);
  EXPECT_EQ(o(0x34), w16(0x04E0));
  EXPECT_EQ(o(0x2E), o(0x34) / 8);
  EXPECT_EQ(stream(), 0u);
}

TEST_F(Obj04EdgesTest, TurnTowardsTheTarget) {
  const struct {
    const char *name;
    uint16_t timer, facing, second_set;
    uint16_t want_timer, want_facing, want_state;
    uint32_t want_stream;
    uint16_t want_a;
  } rows[] = {
      {"waiting", 2, 2, 0, 1, 2, 2, 0, 0},
      {"a step short", 1, 2, 0, 3, 3, 2, 0x84E625, 0},
      {"the step reaches it: entry 1", 1, 3, 0, 3, 4, 3, 0x84E65A, 0x0010},
      {"facing already: turns away", 1, 4, 0, 3, 5, 2, 0x84E625, 0},
      {"reaches it, the second set", 1, 5, 1, 3, 4, 3, 0x84E65A, 0x0020},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.state = 2;
    w.timer = r.timer;
    w.facing = r.facing;
    w.target_facing = 4;
    w.second_set = r.second_set;
    EXPECT_EQ(run(bank_04_F9F7_M0X0, w), 0u);
    EXPECT_EQ(o(0x36), r.want_timer);
    EXPECT_EQ(o(0x2E), r.want_facing);
    EXPECT_EQ(o(0x32), r.want_state);
    EXPECT_EQ(o(0x58), w.direction);
    EXPECT_EQ(stream(), r.want_stream);
    if (r.want_a) {
      EXPECT_EQ(entered(r.want_stream)->a, r.want_a);
    }
  }
}

TEST_F(Obj04EdgesTest, WalkReAimsEveryThirtySecondFrame) {
  // The facing towards the target, as a re-aim frame computes it.
  World probe;
  probe.state = 3;
  probe.mode_frames = 0x0140;
  probe.box = 1;
  probe.c0 = 7;
  probe.hold = 1;
  run(bank_04_FA21_M0X0, probe);
  const uint16_t toward = o(0x38);
  const struct {
    const char *name;
    uint16_t frames, selector, box, facing;
    uint16_t want_state, want_timer;
    uint32_t want_stream;
  } rows[] = {
      {"$0141: only the move and the timer", 0x0141, 0x0018, 1, 0, 3, 3, 0x84E683},
      {"$0140, inside: state 1", 0x0140, 0x0018, 0, 0, 1, 4, 0x84E600},
      {"bit 7 of D+$54: every frame", 0x0141, 0x0080, 0, 0, 1, 4, 0x84E600},
      {"target behind: state 2", 0x0140, 0x0018, 1, (uint16_t)(toward ^ 4), 2, 3, 0x84E600},
      {"one step and the frame", 0x0140, 0x0018, 1, (uint16_t)((toward + 2) & 7), 3, 3, 0x84E625},
      {"facing matches", 0x0140, 0x0018, 1, toward, 3, 3, 0x84E683},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.state = 3;
    w.mode_frames = r.frames;
    w.selector = r.selector;
    w.box = r.box;
    w.facing = r.facing;
    w.c0 = 7;
    EXPECT_EQ(run(bank_04_FA21_M0X0, w), 0u);
    EXPECT_EQ(box_tests, r.frames == 0x0140 || r.selector & 0x80 ? 1 : 0);
    EXPECT_EQ(o(0x32), r.want_state);
    EXPECT_EQ(o(0x36), r.want_timer);
    EXPECT_EQ(stream(), r.want_stream);
    EXPECT_EQ(o(0x08), 0x0102);  // moved: x + $0001.8000
    if (r.want_state == 2) {
      EXPECT_EQ(o(0x2E), r.facing);
    }
    if (r.want_stream == 0x84E625) {
      EXPECT_EQ(o(0x2E), (uint16_t)((r.facing - 1) & 7));
    }
  }
  // Held with the facing matching: the new velocity, no animation step.
  World w = probe;
  w.facing = toward;
  run(bank_04_FA21_M0X0, w);
  EXPECT_EQ(stream(), 0u);
  EXPECT_EQ(o(0x32), 3);
}

TEST_F(Obj04EdgesTest, TimedStatesWithTheCompanion) {
  // State 4's end.
  const struct {
    uint16_t flags, facing, second_set, tile, list;
  } four[] = {{0x0000, 2, 0, 0x0040, obj04_cart::list_at(2)},
              {0x2000, 2, 0, 0x0060, obj04_cart::list_at(2)},
              {0x0000, 3, 1, 0x0040, (uint16_t)(obj04_cart::list_at(3) + 6)}};
  for (const auto &r : four) {
    SCOPED_TRACE(r.flags + r.facing);
    World w;
    w.state = 4;
    w.timer = 1;
    w.flags = r.flags;
    w.facing = r.facing;
    w.second_set = r.second_set;
    run(bank_04_FA87_M0X0, w);
    EXPECT_EQ(o(0x3E), r.flags | 0x0800);
    EXPECT_EQ(o(0x32), 5);
    EXPECT_EQ(event('c', 0x83F3D3)->a, r.tile);
    EXPECT_EQ(o(0x3C), r.list);
    EXPECT_EQ(w16(0x08D2), 0x0E00);
    EXPECT_EQ(w16(0x08D4), 0x2222);
    EXPECT_TRUE(called(0x83F3C1));
    EXPECT_EQ(entered(0x84E6AC)->a, r.second_set ? 0xA234 : 0x9234);  // entry 2
  }
  World w;
  w.state = 4;
  w.timer = 2;
  run(bank_04_FA87_M0X0, w);
  EXPECT_EQ(o(0x36), 1);
  EXPECT_EQ(o(0x32), 4);
  EXPECT_TRUE(bridges.empty());
  // State 5 while the animation runs: the list word of the step.
  for (uint16_t step : {2, 4, 6, 0}) {
    SCOPED_TRACE(step);
    w = World{};
    w.state = 5;
    w.step = step;
    run(bank_04_FACF_M0X0, w);
    EXPECT_EQ(w16(0x08D0), obj04_cart::list_word(1, step ? step / 2 - 1 : 2));
    EXPECT_EQ(o(0x32), 5);
  }
  // State 5 at the animation's end.
  const struct {
    uint16_t facing, second_set, frame;
    int tile;
  } ends[] = {{3, 0, obj04_cart::kFinalOther, 0x0000}, {6, 0, 0xE306, 0x0020}, {3, 1, 0, -1}};
  for (const auto &r : ends) {
    SCOPED_TRACE(r.facing * 2 + r.second_set);
    w = World{};
    w.state = 5;
    w.ended = 0;
    w.facing = r.facing;
    w.second_set = r.second_set;
    run(bank_04_FACF_M0X0, w);
    EXPECT_EQ(w16(0x08D0), r.frame);
    if (r.tile < 0) EXPECT_FALSE(called(0x83F3D3));
    else EXPECT_EQ(event('c', 0x83F3D3)->a, r.tile);
    EXPECT_EQ(o(0x32), 6);
    EXPECT_EQ(o(0x36), 0x0080);
    EXPECT_NE(entered(0x84E65A), nullptr);  // entry 4
  }
  // State 6's end: no refresh of the companion in that frame.
  w = World{};
  w.state = 6;
  w.timer = 1;
  w.card = 2;
  run(bank_04_FB1B_M0X0, w);
  EXPECT_EQ(o(0x32), 7);
  EXPECT_EQ(w16(0x12DE), 0);
  EXPECT_EQ(w16(0x08D0), 0);
  EXPECT_EQ(o(0x36), 12);
  EXPECT_FALSE(called(0x83F3C1));
  EXPECT_EQ(entered(0x84E600)->a, 0x80FF);  // entry 3
  w.timer = 5;
  run(bank_04_FB1B_M0X0, w);
  EXPECT_EQ(o(0x36), 4);
  EXPECT_TRUE(called(0x83F3C1));
  EXPECT_NE(entered(0x84E683), nullptr);
}

TEST_F(Obj04EdgesTest, StateSevenRequestAndStateEight) {
  const struct {
    uint16_t e6, team2;
    uint16_t want_e6, want_e8;
  } rows[] = {{0, 0x4000, 0x0080, 3}, {0x0010, 0x4000, 0x0010, 0}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.e6);
    World w;
    w.state = 7;
    w.timer = 1;
    w.e6 = r.e6;
    w.team2_cmd = r.team2;
    w.flags = 0x0100;
    run(bank_04_FB31_M0X0, w);
    EXPECT_EQ(w16(0x00E6), r.want_e6);
    EXPECT_EQ(w16(0x00E8), r.want_e8);
    EXPECT_EQ(o(0x3E), 0x0101);
    EXPECT_EQ(o(0x32), 1);
    EXPECT_EQ(o(0x36), 4);
    EXPECT_EQ(cpu->d, kO);
  }
  World w;
  w.state = 8;
  run(bank_04_FB58_M0X0, w);
  EXPECT_EQ(o(0x32), 8);
  w.ended = 0;
  run(bank_04_FB58_M0X0, w);
  EXPECT_EQ(o(0x32), 1);
  EXPECT_NE(entered(0x84E600), nullptr);
}

TEST_F(Obj04EdgesTest, TargetChoiceByRule) {
  const struct {
    const char *name;
    uint16_t c0, flags, ba, ball_px;
    uint32_t tail;
    uint16_t a, x, pending;
  } rows[] = {
      {"0, ball x $40: x $80", 0, 0, 0, 0x0040, 0x84DA2B, 0x0058, 0x0080, 0},
      {"0, ball x $500", 0, 0, 0, 0x0500, 0x84DA2B, 0x0058, 0x0500, 0},
      {"0, ball x $1000: x $F00", 0, 0, 0, 0x1000, 0x84DA2B, 0x0058, 0x0F00, 0},
      {"7: stay", 7, 0, 0, 0x0300, 0x84DA0D, 0, 0, 0},
      {"15: stay", 15, 0, 0, 0x0300, 0x84DA0D, 0, 0, 0},
      {"9: $FB48, stay", 9, 0, 0, 0x0300, 0x84DA0D, 0, 0, 0xFB48},
      {"9, $1000: stay", 9, 0x1000, 0, 0x0300, 0x84DA0D, 0, 0, 0},
      {"4, $4080: at the player", 4, 0x4080, 0, 0x0300, 0x84DA1E, 0x0130, 0, 0},
      {"4, $0080: the ball", 4, 0x0080, 0, 0x0300, 0x84DA2B, 0x0058, 0x0300, 0},
      {"12, $4000: $F956, quadrant", 12, 0x4000, 0, 0x0300, 0x84DA2B, 0x0080, 0, 0xF956},
      {"6, play word 0: stay", 6, 0, 0, 0x0300, 0x84DA0D, 0, 0, 0},
      {"6, play word set: quadrant", 6, 0, 1, 0x0300, 0x84DA2B, 0x0080, 0, 0},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.c0 = r.c0;
    w.flags = r.flags;
    w.ba = r.ba;
    w.ball_px = r.ball_px;
    run(bank_04_FB5E_M0X0, w);
    const BridgeEvent *e = entered(r.tail);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(o(0x3A), r.pending);
    if (r.tail == 0x84DA1E) {
      EXPECT_EQ(e->a, r.a);
      EXPECT_EQ(e->y, obj04_cart::kPlayer);
    } else if (r.a == 0x0058) {
      EXPECT_EQ(e->a, r.a);
      EXPECT_EQ(e->xr, r.x);
      EXPECT_EQ(e->y, w.ball_py);
    } else if (r.a == 0x0080) {
      EXPECT_EQ(e->a, r.a);
      // The quadrant point (the object left and above the player: 0), in
      // pitch coordinates.
      const uint16_t px = (uint16_t)(w.player_x + obj04_cart::kQuadDx[0]);
      const uint16_t py = (uint16_t)(w.player_y + obj04_cart::kQuadDy[0]);
      EXPECT_EQ(e->y, (uint16_t)(py + 0x0020));
      EXPECT_EQ(e->xr, (uint16_t)(px + 0x0040 - (uint16_t)(py + 0x0020)));
      EXPECT_EQ(o(0x08), w.x);  // in view: not moved
    }
  }
  // Out of view the object is first put at the point for its direction.
  World w;
  w.c0 = 6;
  w.ba = 1;
  w.hold = 1;
  run(bank_04_FB5E_M0X0, w);
  bool found = false;
  for (int k = 0; k < 8; k++) found |= o(0x08) == obj04_cart::view_x(k) && o(0x0C) == obj04_cart::view_y(k);
  EXPECT_TRUE(found) << std::hex << o(0x08) << " " << o(0x0C);
}

TEST_F(Obj04EdgesTest, QuadrantAroundThePlayer) {
  const struct {
    uint16_t x, y, px, py, want;
  } rows[] = {
      {0x0120, 0x0090, 0x0120, 0x00A0, 8},   // same x, y = player y - 16
      {0x0120, 0x0091, 0x0120, 0x00A0, 12},  // y = player y - 15
      {0x011F, 0x00A0, 0x0120, 0x00A0, 4},   // one left, same y
      {0x0010, 0x0010, 0x0120, 0x00A0, 0},
      {0x0120, 0xFFF6, 0x0120, 0x0006, 8},   // the y difference across the wrap
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.want);
    World w;
    w.x = r.x;
    w.y = r.y;
    w.player_x = r.px;
    w.player_y = r.py;
    run(bank_04_FC40_M0X0, w);
    EXPECT_EQ(cpu->x, r.want);
    EXPECT_EQ(cpu->y, obj04_cart::kPlayer);
  }
}

}  // namespace
