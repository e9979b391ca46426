// The edge cases of the goalkeeper decision routine on the canary-WRAM
// fixture: the early returns, the action exits (the caller's return address
// pulled, the start's animation entry or return past the caller) and the
// bridge's goalkeeper change at the hold's block $84:DEDE.
#include <gtest/gtest.h>

#include "port/bridge/gameplay.h"
#include "recomp/player_behaviour/keeper_routines.h"
#include "runtime/core/recomp.h"
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace keeper_cart;

class DecisionEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // Runs the routine for the keeper of `k` (with `more` on top) by JSR.
  uint32_t run(const Keeper &k, const std::function<void(uint8_t *)> &more = nullptr) {
    native(0, 0);
    cpu->d = kPage;
    cpu->pb = 0x84;
    keeper_world(wram.data(), k);
    set16(0x01B0, 0x1233);  // the caller's caller: returns land at $84:1234
    if (more) more(wram.data());
    snapshot();
    bridges.clear();
    // The animation entries are native: seen at their entry block, as the
    // jump that pulled the caller's return address ('e', S at the start) or
    // as a call ('c', S below it). A case's own site hook stays.
    if (!recomp_site_hook) stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      if (site != 0x04E60C && site != 0x04E600) return;
      cpu_pack_flags(cpu);
      const char kind = cpu->s == kStartS ? 'e' : 'c';
      bridges.push_back(BridgeEvent{kind, 0x800000 | site, site, 2, cpu->s, cpu->flag_m, cpu->flag_x, cpu->a, cpu->x,
                                    cpu->y, cpu->d, cpu->s, cpu->db, cpu->p});
    };
    return call_near(bank_04_DBF4_M0X0);
  }
  // The entered animation entry ('e' at $84:E60C or $84:E600), or null.
  const BridgeEvent *animation() const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e' && ((e.target & 0x7FFFFF) == 0x04E60C || (e.target & 0x7FFFFF) == 0x04E600)) return &e;
    return nullptr;
  }
};

Keeper with(std::function<void(Keeper &)> change) {
  Keeper k;
  change(k);
  return k;
}

// D at $00D8: nothing is read into the page or written, not even `work_4c`.
TEST_F(DecisionEdges, CandidatePageChangesNothing) {
  EXPECT_EQ(run(with([](Keeper &k) { k.candidate = kPage; })), 0u);
  expect_changes_within({});
  EXPECT_TRUE(bridges.empty());
}

// Returns before any target or action: only `work_4c` (and the step tests'
// scratch) may change.
TEST_F(DecisionEdges, EarlyReturns) {
  struct Row {
    const char *name;
    Keeper k;
    uint16_t work4c;
  } rows[] = {
      {"phase hold with the frame held", with([](Keeper &k) {
         k.carrier = 0x0600;
         k.phase = 5;
         k.upload = 1;
       }),
       1},
      {"keeper idle ($8000), after the phase tests", with([](Keeper &k) {
         k.mode = 0x8000;
         k.restart = kOther;
       }),
       0},
      {"the pending page of the own team", with([](Keeper &k) { k.pending = 0x0600; }), 0},
      {"mate at $0180", with([](Keeper &k) { k.mate = 0x0180; }), 0},
      {"counter gap $0F", with([](Keeper &k) {
         k.probe = 1;
         k.mode = 0x0010;
         k.counter = 0x0010;
         k.arrival = 0x001F;
       }),
       0},
      {"counter gap $20", with([](Keeper &k) {
         k.probe = 1;
         k.mode = 0x0010;
         k.counter = 0x0010;
         k.arrival = 0x0030;
       }),
       0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set16(kPage + 0x4C, 0x7777);
    run(r.k, [](uint8_t *w) { put16(w, kPage + 0x4C, 0x7777); });
    EXPECT_EQ(w16(kPage + 0x4C), r.work4c);
    EXPECT_EQ(w16(kPage + 0x50), 0x0123);
    EXPECT_EQ(w16(kPage + 0x52), 0x0234);
    EXPECT_EQ(w16(kPage + 0x54), 0x0000);
    EXPECT_EQ(animation(), nullptr);
    expect_changes_within({{kPage + 0x4C, kPage + 0x4D}});
  }
}

// The action exits: the action number, the animation entry with its record
// (or the return past the caller), the cleared flag bits $7420. (The shot
// saves need the hardware divider and multiplier: their starts are covered
// by the interpreter-match cases.)
TEST_F(DecisionEdges, ActionStarts) {
  struct Row {
    const char *name;
    Keeper k;
    uint16_t action;
    uint16_t y;  // the animation record in Y at the entry; 0: called by JSR, then the start's RTS
  } rows[] = {
      {"phase $19 contact at height -16", with([](Keeper &k) {
         k.carrier = 0x0600;
         k.phase = 0x0019;
         k.ball_h = 0xFFF0;
         k.state = 1;
         k.ball_vx = 0x0014;
       }),
       0x0678, 0},
      {"counter gap $10: rise", with([](Keeper &k) {
         k.probe = 1;
         k.mode = 0x0010;
         k.counter = 0x0010;
         k.arrival = 0x0020;
       }),
       0x0630, 0x68C4},
      {"counter gap $1F: rise", with([](Keeper &k) {
         k.probe = 1;
         k.mode = 0x0010;
         k.counter = 0x0010;
         k.arrival = 0x002F;
       }),
       0x0630, 0x68C4},
      {"carrier keeper, ball words $00FF/-$0100: in hand", with([](Keeper &k) {
         k.carrier = kPage;
         k.phase = 0x0019;
         k.ball_h = 0xFFF0;
         k.state = 1;
         k.ball_vx = 0x0014;
         k.vel_x = 0x0000FF00;
         k.vel_y = 0xFFFF0000;
       }),
       0x06E0, 0x66AB},
      {"carrier keeper, ball word $0100: contact", with([](Keeper &k) {
         k.carrier = kPage;
         k.phase = 0x0019;
         k.ball_h = 0xFFF0;
         k.state = 1;
         k.ball_vx = 0x0014;
         k.vel_x = 0x00010000;
       }),
       0x0678, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    run(r.k, [](uint8_t *w) {
      put16(w, kPage + 0x6E, 0x7422);
      put16(w, kPage + 0x32, 0x0000);
    });
    EXPECT_EQ(w16(kPage + 0x32), r.action);
    if (r.action != 0x0700) {
      EXPECT_EQ(w16(kPage + 0x6E), 0x0002);
    }
    const BridgeEvent *anim = animation();
    if (r.y) {
      ASSERT_NE(anim, nullptr);
      EXPECT_EQ(anim->y, r.y);
      EXPECT_EQ(anim->s, kStartS);  // the caller's return address pulled
    } else {
      // Called by JSR from where the caller's return address was.
      EXPECT_EQ(anim, nullptr);
      bool called = false;
      for (const BridgeEvent &e : bridges)
        called |= e.kind == 'c' && (e.target & 0x7FFFFF) == 0x04E60C && e.s == kStartS - 2;
      EXPECT_TRUE(called);
    }
  }
}

// The hold's block $84:DEDE: with the bridge's goalkeeper change on, the
// site hook moves `target_y` towards the ball's crossing by at most 12
// before the block writes `box_select` $0480; off, the game's point stays.
void keeper_site(CpuState *cpu, uint32_t site) { GameplayKeeper(cpu, site, 1); }

TEST_F(DecisionEdges, KeeperChangeAtTheHold) {
  const Keeper k = with([](Keeper &s) {
    s.view_x = 0x0020;
    s.ball_vx = 0x0040;
    s.vel_y = 0x00004000;
  });
  uint16_t target[2] = {0, 0};
  for (int on = 0; on < 2; on++) {
    SCOPED_TRACE(on);
    GameplaySettings settings{0, (uint8_t)on, 0, 0};
    gameplay_settings_store(&settings);
    recomp_set_site_hook(keeper_site);
    run(k, hook_world);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(w16(kPage + 0x54), 0x0480);
    EXPECT_EQ(w16(kPage + 0x50), 0x0010);
    target[on] = w16(kPage + 0x52);
  }
  GameplaySettings off{0, 0, 0, 0};
  gameplay_settings_store(&off);
  EXPECT_NE(target[0], target[1]);
  EXPECT_LE(target[1] > target[0] ? target[1] - target[0] : target[0] - target[1], 12);
}

}  // namespace
