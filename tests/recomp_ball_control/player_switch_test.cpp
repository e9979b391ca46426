// The controlled-player switch on the canary-WRAM fixture: which candidate
// the automatic switch takes (ties, the largest ranking, the screen's
// edges, no candidate at all), what the hand-over does with the sprite
// words and the action by match type, restart player, height and pad, and
// which opponents the overlap push moves where. The pad facing and the
// slot release run natively; the action setter is a recorded bridge that
// stores the action number as the object driver's setter does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "recomp/ball_update/ball_control.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "tests/recomp_ball_control/control_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using control_cart::Player;
constexpr uint32_t kRecord = 0x1AD0;
constexpr uint32_t kActionSetterSite = 0x048544;  // the action setter's entry block (native)

class PlayerSwitchTest : public GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    control_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                      [](uint32_t) { return true; });
    control_cart::scene(wram.data());
    // The action setter (native) is counted at its entry block.
    setter_entries = 0;
    stop_at_block(0x7FFFFF);  // a block never reached
    on_block = [this](uint32_t site) { setter_entries += site == kActionSetterSite; };
  }
  void player(uint16_t page, const std::function<void(Player &)> &change) {
    control_cart::edit_player(wram.data(), page, change);
  }
  uint32_t run_switch(uint16_t steered) {
    native(0, 0);
    cpu->d = steered;
    cpu->x = kRecord;
    return call_long(CODE_838648_M0X0);
  }
  uint32_t run_hand_over(uint16_t old_page, uint16_t new_page) {
    set16(0x0000, old_page);
    native(0, 0);
    cpu->d = new_page;
    return call_long(CODE_838382_M0X0);
  }
  int setter_entries = 0;
  int action_calls() const { return setter_entries; }
};

// The ten outfield players of the steered player's team, and who gets the
// pad: the smallest ranking, the later page on a tie, on screen up to
// (255, 223), never a steered player or one with bit 5 of his status.
TEST_F(PlayerSwitchTest, TheAutomaticSwitchTakesTheBestCandidate) {
  struct Row {
    const char *what;
    uint16_t steered;
    std::function<void(PlayerSwitchTest &)> edit;
    uint16_t taken;  // 0: nobody
  };
  auto only = [](uint16_t first, uint16_t page, std::function<void(Player &)> last) {
    return [=](PlayerSwitchTest &t) {
      for (uint16_t p = first; p < first + 0x0A00; p += 0x100)
        t.player(p, [](Player &q) { q.active = 0; });
      t.player(page, [&](Player &q) {
        q.active = 1;
        last(q);
      });
    };
  };
  const Row rows[] = {
      {"smallest ranking (the last page)", 0x0700, [](PlayerSwitchTest &) {}, 0x0F00},
      {"a tie goes to the later page", 0x0700,
       [](PlayerSwitchTest &t) {
         t.player(0x0800, [](Player &p) { p.ranking = 0x0010; });
         t.player(0x0A00, [](Player &p) { p.ranking = 0x0010; });
       },
       0x0A00},
      {"team 2 starts at $1100", 0x1500, [](PlayerSwitchTest &) {}, 0x1100},
      {"the only candidate ranked $FFFF", 0x0700, only(0x0600, 0x0900, [](Player &p) { p.ranking = 0xFFFF; }),
       0x0900},
      {"(255, 223) is on screen", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.x = 255, p.y = 223; }), 0x0C00},
      {"x = 256 is off screen", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.x = 256; }), 0},
      {"a negative x is off screen", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.x = 0xFFFE; }), 0},
      {"y = 224 is off screen", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.y = 224; }), 0},
      {"a steered player is no candidate", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.flags = 0x0080; }), 0},
      {"bit 5 of the status keeps him out", 0x0700, only(0x0600, 0x0C00, [](Player &p) { p.status = 0x0020; }),
       0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    r.edit(*this);
    put16(wram.data(), r.steered + 0x6Eu, 0x0080);
    snapshot();
    ASSERT_EQ(run_switch(r.steered), 0u);
    EXPECT_EQ(w16(0x0000), r.steered);
    EXPECT_EQ(w16(0x0002), 0);
    if (r.taken == 0) {
      EXPECT_EQ(cpu->d, r.steered);
      expect_changes_within({{0x0000, 0x0003}});
    } else {
      EXPECT_EQ(cpu->d, r.taken);
      EXPECT_EQ(w16(kRecord + 0x2C), r.taken);
      EXPECT_EQ(w16(r.taken + 0x6Eu) & 0x0080, 0x0080);
      EXPECT_EQ(w16(r.steered + 0x6Eu) & 0x0080, 0x0000);
      EXPECT_FALSE(cpu->flag_z);
    }
  }
}

// The hand-over's sprite words by match type and team, and whether the new
// player gets action 8.
TEST_F(PlayerSwitchTest, TheHandOverMovesTheMarkerTheSpriteWordAndTheAction) {
  struct Row {
    const char *what;
    uint16_t old_page, new_page;
    std::function<void(PlayerSwitchTest &)> edit;
    uint16_t old_sprite, new_sprite;  // afterwards
    bool action;                      // action 8 set (with +$10 cleared)
  };
  const Row rows[] = {
      {"normal match: exchanged", 0x0900, 0x0700, [](PlayerSwitchTest &) {}, 0x3007, 0x3009, true},
      {"special type, team 1: $863F and $843F", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) { t.set16(0x00E8, 4); }, 0x863F, 0x843F, true},
      {"special type, bit 3 of both: $A13F", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) {
         t.set16(0x00E8, 5);
         t.player(0x0900, [](Player &p) { p.slots = 0x0008; });
         t.player(0x0700, [](Player &p) { p.slots = 0x0008; });
       },
       0xA13F, 0xA13F, true},
      {"special type, team 2: exchanged", 0x1300, 0x1200, [](PlayerSwitchTest &t) { t.set16(0x00E8, 4); }, 0x3012,
       0x3013, true},
      {"the restart player keeps his action", 0x0900, 0x0700, [](PlayerSwitchTest &t) { t.set16(0x00A6, 0x0700); },
       0x3007, 0x3009, false},
      {"airborne: no action, height kept", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) { t.player(0x0700, [](Player &p) { p.height = 0xFFF0; }); }, 0x3007, 0x3009, false},
      {"the hold word", 0x0900, 0x0700, [](PlayerSwitchTest &t) { t.set16(0x00D0, 0x8000); }, 0x3007, 0x3009, false},
      {"bit 1 of the team's control word", 0x0900, 0x0700, [](PlayerSwitchTest &t) { t.set16(0x0DA4, 0x0002); },
       0x3007, 0x3009, false},
      {"the pad points where he faces", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) {
         t.set16(kRecord + 0x12, 0x0400);
         t.player(0x0700, [](Player &p) { p.facing = control_cart::pad_direction(4); });
       },
       0x3007, 0x3009, false},
      {"the pad points elsewhere in action $0478", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) {
         t.set16(kRecord + 0x12, 0x0400);
         t.player(0x0700, [](Player &p) { p.facing = 7, p.action = 0x0478; });
       },
       0x3007, 0x3009, false},
      {"no direction held, action $0478: action 8", 0x0900, 0x0700,
       [](PlayerSwitchTest &t) { t.player(0x0700, [](Player &p) { p.action = 0x0478; }); }, 0x3007, 0x3009, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    player(r.old_page, [](Player &p) { p.flags = 0x00C1; });
    r.edit(*this);
    const uint16_t height = w16(r.new_page + 0x10u);
    const uint16_t action = w16(r.new_page + 0x32u);
    ASSERT_EQ(run_hand_over(r.old_page, r.new_page), 0u);
    EXPECT_EQ(cpu->d, r.new_page);
    EXPECT_EQ(w16(r.old_page + 0x6Eu), 0x0041);
    EXPECT_EQ(w16(r.new_page + 0x6Eu) & 0x0080, 0x0080);
    EXPECT_EQ(w16(r.old_page + 0x5Cu), r.old_sprite);
    EXPECT_EQ(w16(r.new_page + 0x5Cu), r.new_sprite);
    EXPECT_EQ(w16(kRecord + 0x2C), r.new_page);
    EXPECT_EQ(action_calls(), r.action ? 1 : 0);
    EXPECT_EQ(w16(r.new_page + 0x32u), r.action ? 0x0008 : action);
    EXPECT_EQ(w16(r.new_page + 0x10u), r.action ? 0 : height);
  }
}

// A new player with bits 0-1 of +$6C set has his slot released before his
// action is set; the record's page and the flags of the compare with the
// old page come back even when no switch of page happened.
TEST_F(PlayerSwitchTest, SlotReleasedAndTheCompareFlags) {
  player(0x0700, [](Player &p) { p.slots = 0x0002; });
  ASSERT_EQ(run_hand_over(0x0900, 0x0700), 0u);
  EXPECT_EQ(w16(control_cart::kSlotWords[1]), 0x0000);
  EXPECT_EQ(w16(control_cart::kSlotWords[0]), 0x7777);
  EXPECT_EQ(w16(0x0700 + 0x6C), 0x0000);
  EXPECT_FALSE(cpu->flag_z);
  SetUp();
  ASSERT_EQ(run_hand_over(0x0700, 0x0700), 0u);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(w16(kRecord + 0x2C), 0x0700);
}

// The overlap push around the new player at $0700 (x 112, y 79): the box
// runs from x - 11 to x + 12 and from y - 7 to y + 8; a pushed opponent
// goes to y + 9 when he stands lower, else to y - 9.
TEST_F(PlayerSwitchTest, TheOverlapPushMovesOpponentsInTheBox) {
  struct Row {
    const char *what;
    int dx, dy;         // the opponent's place against the new player
    int animation;      // his +$1E
    int y_after;        // -1: not moved
  };
  const Row rows[] = {
      {"x - 11, y + 8: below him", -11, 8, 0, 79 + 9},
      {"x + 12, y - 7: above him", 12, -7, 0, 79 - 9},
      {"same y: above him", 0, 0, 0, 79 - 9},
      {"x - 12: outside", -12, 0, 0, -1},
      {"x + 13: outside", 13, 0, 0, -1},
      {"y - 8: outside", 0, -8, 0, -1},
      {"y + 9: outside", 0, 9, 0, -1},
      {"animating", 0, 1, 1, -1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    player(0x0700, [](Player &p) { p.x = 112, p.y = 79; });
    player(0x1600, [&](Player &p) {
      p.x = (uint16_t)(112 + r.dx);
      p.y = (uint16_t)(79 + r.dy);
      p.animation = (uint16_t)r.animation;
    });
    snapshot();
    native(0, 0);
    cpu->d = 0x0700;
    ASSERT_EQ(call_near(bank_03_85F0_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0700);
    EXPECT_EQ(w16(0x0740), 0);
    EXPECT_EQ(w16(0x160C), r.y_after < 0 ? (uint16_t)(79 + r.dy) : (uint16_t)r.y_after);
    expect_changes_within({{0x0740, 0x0741}, {0x160C, 0x160D}});
  }
}

// Team 2's new player pushes team 1 from its keeper on; the push is not
// clamped: own y - 9 wraps below 0. A new player who animates moves nobody
// and leaves X and +$40 alone.
TEST_F(PlayerSwitchTest, ThePushWrapsAndAnAnimatingPlayerPushesNobody) {
  player(0x1400, [](Player &p) { p.x = 40, p.y = 3; });
  player(0x0500, [](Player &p) { p.x = 40, p.y = 3; });
  native(0, 0);
  cpu->d = 0x1400;
  ASSERT_EQ(call_near(bank_03_85F0_M0X0), 0u);
  EXPECT_EQ(w16(0x050C), 0xFFFA);
  SetUp();
  player(0x0700, [](Player &p) { p.animation = 0x0040; });
  player(0x1600, [](Player &p) { p.x = 112, p.y = 79; });
  const uint16_t y = w16(0x160C);
  snapshot();
  native(0, 0);
  cpu->d = 0x0700;
  cpu->x = 0x4444;
  ASSERT_EQ(call_near(bank_03_85F0_M0X0), 0u);
  EXPECT_EQ(cpu->x, 0x4444);
  EXPECT_EQ(w16(0x160C), y);
  expect_changes_within({});
}

// The interpreted entries of the switch have native variants only for
// 8-bit registers: with any other flags the dispatch table sends a call to
// the interpreter.
TEST(PlayerSwitchEntries, NativeOnlyWithEightBitRegisters) {
  uint32_t n = 0;
  const DispatchEntry *t = recomp_game_table(&n);
  for (uint32_t addr : {0x03852Du, 0x03859Fu}) {
    SCOPED_TRACE(addr);
    const DispatchEntry *e = nullptr;
    for (uint32_t k = 0; k < n; k++)
      if (t[k].address == addr) e = &t[k];
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->variants[0], nullptr);
    EXPECT_EQ(e->variants[1], nullptr);
    EXPECT_EQ(e->variants[2], nullptr);
    EXPECT_NE(e->variants[3], nullptr);
  }
}

}  // namespace
