// The edge cases of the target box tests, the goalkeeper's ball tests, the
// ball reach test and the intercept target, on the canary-WRAM fixture with
// the tables of keeper_cart.h.
#include <gtest/gtest.h>

#include "recomp/player_behaviour/keeper_routines.h"
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace keeper_cart;

class KeeperEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void page() {
    native(0, 0);
    cpu->d = kPage;
    bridges.clear();
  }
  bool carry() const { return cpu->flag_c != 0; }
  void box(int record, Box b) {
    const std::vector<uint8_t> r = box_bytes(b);
    rom_put(0x81CABF + 8 * record, r);
  }
  void view_player(uint16_t vx, uint16_t vy, uint16_t tx, uint16_t ty, uint16_t select) {
    set16(kPage + 0x2A, vx);
    set16(kPage + 0x2C, vy);
    set16(kPage + 0x50, tx);
    set16(kPage + 0x52, ty);
    set16(kPage + 0x54, select);
  }
};

// The view box: with p + o below $10000 the axis admits t from p + o - s to
// p + o - 1, one higher when p + o wraps; a span of 0 admits nothing and an
// offset of 0 never admits t = p. Selector bits above the low seven are
// flags; x outside leaves the y axis unread.
TEST_F(KeeperEdges, ViewBoxAxes) {
  struct Row {
    const char *name;
    Box rec;
    uint16_t select, vx, tx;
    bool in;
  } rows[] = {
      {"p = t, offset 1 span 2", {1, 2, 1, 2}, 0x0000, 0x0100, 0x0100, true},
      {"t = p + o - s", {1, 2, 1, 2}, 0x0000, 0x0100, 0x00FF, true},
      {"t = p + o", {1, 2, 1, 2}, 0x0000, 0x0100, 0x0101, false},
      {"offset 0, t = p", {0, 0x40, 1, 2}, 0x0000, 0x0100, 0x0100, false},
      {"span 0", {0x10, 0, 1, 2}, 0x0000, 0x0100, 0x0108, false},
      {"wrap: t = p + o - $10000", {0x10, 0x20, 1, 2}, 0x0000, 0xFFF8, 0x0008, true},
      {"wrap: t = p + o - s - $10000", {0x10, 0x20, 1, 2}, 0x0000, 0xFFF8, 0xFFE8, false},
      {"wrap: t = p + o - s + 1 - $10000", {0x10, 0x20, 1, 2}, 0x0000, 0xFFF8, 0xFFE9, true},
      {"flags $8080 pick record 0", {1, 2, 1, 2}, 0x8080, 0x0100, 0x0100, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    box(0, r.rec);
    view_player(r.vx, 0x0200, r.tx, 0x0200, r.select);
    snapshot();
    EXPECT_EQ(call_near(bank_04_DA43_M0X0), 0u);
    EXPECT_EQ(!carry(), r.in);
    EXPECT_EQ(cpu->x, r.select & 0x7F);
    expect_changes_within({});
    page();
    view_player(r.vx, 0x9999, r.tx, 0x0200, r.select);
    snapshot();
    EXPECT_EQ(call_near(bank_04_DA64_M0X0), 0u);
    EXPECT_EQ(!carry(), r.in);
    expect_changes_within({});
  }
}

// `box_select` $C088 takes record 1 (DB:$CAC7); the x axis outside returns
// A = the x difference less the span, the y fields unread.
TEST_F(KeeperEdges, ViewBoxRecordAndEarlyExit) {
  page();
  box(1, {1, 2, 1, 2});
  box(0, {0x10, 0x20, 0x08, 0x10});
  view_player(0x0100, 0x0200, 0x0100, 0x0200, 0xC088);
  EXPECT_EQ(call_near(bank_04_DA43_M0X0), 0u);
  EXPECT_FALSE(carry());
  EXPECT_EQ(cpu->x, 0x0008);
  page();
  view_player(0x0100, 0x0200, 0x0200, 0x0200, 0x0000);  // x: $100 + $10 - $200 - 1 = $FF0F
  set16(kPage + 0x52, 0x0000);
  EXPECT_EQ(call_near(bank_04_DA43_M0X0), 0u);
  EXPECT_TRUE(carry());
  EXPECT_EQ(cpu->a, (uint16_t)(0xFF0F - 0x20));
}

// The object box: the offsets are cleared even when x fails; the window
// is D.x + o - s .. D.x + o - 1 on each axis.
TEST_F(KeeperEdges, ObjectBox) {
  struct Row {
    const char *name;
    uint16_t ox, oy;
    bool in;
  } rows[] = {
      {"at D", 0x0300, 0x0200, true},
      {"x = D.x + o - 1", 0x0317, 0x0200, true},
      {"x = D.x + o", 0x0318, 0x0200, false},
      {"x = D.x + o - s", 0x02E8, 0x0200, true},
      {"x below", 0x02E7, 0x0200, false},
      {"y = D.y + o - 1", 0x0300, 0x020F, true},
      {"y = D.y + o", 0x0300, 0x0210, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x08, 0x0300);
    set16(kPage + 0x0C, 0x0200);
    set16(kPage + 0x38, 0x1111);
    set16(kPage + 0x3A, 0x2222);
    set16(kOther + 0x08, r.ox);
    set16(kOther + 0x0C, r.oy);
    cpu->x = kOther;
    cpu->y = kObjectBox;
    snapshot();
    EXPECT_EQ(call_near(bank_04_E925_M0X0), 0u);
    EXPECT_EQ(!carry(), r.in);
    EXPECT_EQ(w16(kPage + 0x38), 0);
    EXPECT_EQ(w16(kPage + 0x3A), 0);
    expect_changes_within({{kPage + 0x38, kPage + 0x3B}});
  }
}

// $84:DF7F: no while $00C0 is set; else (line >= ball view x) XOR side.
TEST_F(KeeperEdges, BallSide) {
  struct Row {
    const char *name;
    uint16_t hold, line, flags;
    bool yes;
  } rows[] = {
      {"play held", 1, 0x0900, 0, false},
      {"line at the ball", 0, 0x0140, 0, true},
      {"line below the ball", 0, 0x013F, 0, false},
      {"line at the ball, other side", 0, 0x0140, 1, false},
      {"line below the ball, other side", 0, 0x013F, 1, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(0x00C0, r.hold);
    set16(kPage + 0x9A, kTeam1);
    set16(kTeam1 + 0xF8, r.line);
    set16(kPage + 0x6E, r.flags);
    set16(0x042A, 0x0140);
    snapshot();
    EXPECT_EQ(call_near(bank_04_DF7F_M0X0), 0u);
    EXPECT_EQ(carry(), r.yes);
    expect_changes_within({});
  }
}

// The step limits: band |A| >> 3 (capped at 11), table A's limit plus 4
// when (ball y >= y) equals the side bit; $84:DF93 answers yes for `work_76`
// from limit - 2 to limit, $84:DF97 for `work_76` up to the limit, and
// `work_44` ends 1 only when $84:DF97 fails on the limit.
TEST_F(KeeperEdges, StepLimits) {
  struct Row {
    const char *name;
    bool within;  // $84:DF97 rather than $84:DF93
    uint16_t a;
    uint16_t ball_y, flags, work76;
    bool yes;
    uint16_t work44;
  } rows[] = {
      // band 2: limit $16; the ball above the player (y < y) with side 0: +4.
      {"near: limit", false, 0x0012, 0x0100, 0, 0x1A, true, 0},
      {"near: limit - 2", false, 0x0012, 0x0100, 0, 0x18, true, 0},
      {"near: limit - 3", false, 0x0012, 0x0100, 0, 0x17, false, 0},
      {"near: above the limit", false, 0x0012, 0x0100, 0, 0x1B, false, 0},
      {"near: no +4 when the sides differ", false, 0x0012, 0x0300, 0, 0x16, true, 0},
      {"near: +4 again on the other side", false, 0x0012, 0x0300, 1, 0x1A, true, 0},
      {"near: |A| 7 is band 0", false, 0xFFF9, 0x0300, 0, 0x10, true, 0},
      {"near: $8000 is band 11", false, 0x8000, 0x0300, 0, 0x10 + 33, true, 0},
      {"within: at the limit", true, 0x0012, 0x0300, 0, 0x16, true, 0},
      {"within: far below", true, 0x0012, 0x0300, 0, 0x00, true, 0},
      {"within: above the limit", true, 0x0012, 0x0300, 0, 0x17, false, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x0C, 0x0200);
    set16(0x040C, r.ball_y);
    set16(kPage + 0x6E, r.flags);
    set16(kPage + 0x76, r.work76);
    set16(kPage + 0x44, 0x7777);
    cpu->a = r.a;
    cpu->flag_n = (r.a & 0x8000) != 0;
    cpu->flag_z = r.a == 0;
    snapshot();
    EXPECT_EQ(call_near(r.within ? bank_04_DF97_M0X0 : bank_04_DF93_M0X0), 0u);
    EXPECT_EQ(carry(), r.yes);
    EXPECT_EQ(w16(kPage + 0x44), r.work44);
    expect_changes_within({{kPage + 0x44, kPage + 0x45}});
  }
}

// $84:DFD8: band |A| >> 2, table A from ball state 2, table B below; A
// returns the limit.
TEST_F(KeeperEdges, ShotLimit) {
  struct Row {
    const char *name;
    uint16_t a, state, work76;
    uint16_t limit;
    bool yes;
  } rows[] = {
      {"|A| 3 band 0, state 1", 0x0003, 1, 0x08, step_b(0), true},
      {"|A| 4 band 1, state 1", 0xFFFC, 1, 0x0E, step_b(1), false},
      {"band 2, state 2", 0x0008, 2, 0x16, step_a(2), true},
      {"$8000 band 11, state 0", 0x8000, 0, 0x00, step_b(11), true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(0x0430, r.state);
    set16(kPage + 0x76, r.work76);
    cpu->a = r.a;
    cpu->flag_n = (r.a & 0x8000) != 0;
    snapshot();
    EXPECT_EQ(call_near(bank_04_DFD8_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.limit);
    EXPECT_EQ(carry(), r.yes);
    expect_changes_within({});
  }
}

// $84:E003: `aim_x` = 2|dx|; below view y $60 the ball's view y itself is
// compared, else |ball view y - view y|.
TEST_F(KeeperEdges, SteepBall) {
  struct Row {
    const char *name;
    uint16_t bvx, bvy;
    uint16_t aim_x;
    bool yes;
  } rows[] = {
      {"dx 0 near the edge", 0x0100, 0x0000, 0x0000, true},
      {"below $60 compares the view y", 0x0110, 0x005F, 0x0020, true},
      {"below $60, short of 2 dx", 0x0130, 0x005F, 0x0060, false},
      {"twice exactly", 0x00F0, 0x0420, 0x0020, true},
      {"just short", 0x00F0, 0x041F, 0x0020, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x2A, 0x0100);
    set16(kPage + 0x2C, 0x0400);
    set16(0x042A, r.bvx);
    set16(0x042C, r.bvy);
    snapshot();
    EXPECT_EQ(call_near(bank_04_E003_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x40), r.aim_x);
    EXPECT_EQ(carry(), r.yes);
    expect_changes_within({{kPage + 0x40, kPage + 0x41}});
  }
}

// $84:E026: no below 5 frames; level 4 yes with Z set and the counter unread.
TEST_F(KeeperEdges, CounterLimit) {
  struct Row {
    const char *name;
    uint16_t work76, level, counter;
    bool yes, zero;
  } rows[] = {
      {"4 frames", 4, 1, 0xFFFF, false, false},
      {"level 4", 5, 4, 0x0000, true, true},
      {"level 1 at its limit", 5, 1, kCounterLimits[1], true, false},
      {"level 1 below", 5, 1, (uint16_t)(kCounterLimits[1] - 1), false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x76, r.work76);
    set16(kPage + 0x9A, kTeam1);
    set16(kTeam1 + 0xE2, r.level);
    set16(0x046C, r.counter);
    snapshot();
    EXPECT_EQ(call_near(bank_04_E026_M0X0), 0u);
    EXPECT_EQ(carry(), r.yes);
    if (r.level == 4) {
      EXPECT_EQ(cpu->flag_z != 0, r.zero);
    }
    expect_changes_within({});
  }
}

// The reach boxes: the field player's height 0 <= h < $18 and x - 11 ..
// x + 12, y - 7 .. y + 8; the goalkeeper's ball at most $30 above and
// x - 13 .. x + 14, y - 9 .. y + 10, unless the carrier is of its team.
TEST_F(KeeperEdges, BallReach) {
  struct Row {
    const char *name;
    uint16_t slot, carrier, owner, work3e;
    int16_t dx, dy;
    uint16_t ball_h;
    bool in;
  } rows[] = {
      {"ball held", 3, kOther, 0x8000, 0, 0, 0, 0, false},
      {"work_3e set", 3, kOther, 0, 1, 0, 0, 0, false},
      {"field: same height", 3, kOther, 0, 0, 0, 0, 0x0010, true},
      {"field: ball one lower in value", 3, kOther, 0, 0, 0, 0, 0x000F, true},
      {"field: ball one higher in value", 3, kOther, 0, 0, 0, 0, 0x0011, false},
      {"field: x + 12, y + 8", 3, kOther, 0, 0, 12, 8, 0x0010, true},
      {"field: x + 13", 3, kOther, 0, 0, 13, 0, 0x0010, false},
      {"field: x - 12", 3, kOther, 0, 0, -12, 0, 0x0010, false},
      {"keeper: $30 above", 0, kOther, 0, 0, 14, 10, 0xFFE0, true},
      {"keeper: $31 above", 0, kOther, 0, 0, 0, 0, 0xFFDF, false},
      {"keeper: one below", 0, kOther, 0, 0, 0, 0, 0x0011, false},
      {"keeper: x - 13, y - 9", 0, kOther, 0, 0, -13, -9, 0x0010, true},
      {"keeper: x + 15", 0, kOther, 0, 0, 15, 0, 0x0010, false},
      {"keeper, own carrier: field box", 0, 0x0600, 0, 0, 13, 0, 0x0010, false},
      {"keeper, own carrier: field height", 0, 0x0600, 0, 0, 0, 0, 0x000F, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page();
    set16(kPage + 0x08, 0x0300);
    set16(kPage + 0x0C, 0x0200);
    set16(kPage + 0x10, 0x0010);
    set16(kPage + 0x3E, r.work3e);
    set16(kPage + 0x68, r.slot);
    set16(kPage + 0x9A, kTeam1);
    set16(kOther + 0x9A, kTeam2);
    set16(0x0600 + 0x9A, kTeam1);
    set16(0x00C8, r.carrier);
    set16(0x11FA, r.owner);
    set16(0x0408, (uint16_t)(0x0300 + r.dx));
    set16(0x040C, (uint16_t)(0x0200 + r.dy));
    set16(0x0410, r.ball_h);
    snapshot();
    EXPECT_EQ(call_near(bank_04_E8B0_M0X0), 0u);
    EXPECT_EQ(!carry(), r.in);
    EXPECT_FALSE(cpu->flag_m);
    expect_changes_within({});
  }
}

// The intercept target in ball state 0: the ball's view position with
// `box_select` $0080, nothing else refreshed or read.
TEST_F(KeeperEdges, InterceptBallStateZero) {
  page();
  set16(0x0430, 0);
  set16(0x042A, 0x1234);
  set16(0x042C, 0x0567);
  set16(kPage + 0x54, 0xC088);
  snapshot();
  EXPECT_EQ(call_near(bank_04_D0D9_M0X0), 0u);
  EXPECT_EQ(w16(kPage + 0x50), 0x1234);
  EXPECT_EQ(w16(kPage + 0x52), 0x0567);
  EXPECT_EQ(w16(kPage + 0x54), 0x0080);
  expect_changes_within({{kPage + 0x50, kPage + 0x55}});
}

// Held points: with every lead entry marked, the first call holds ($C088)
// a predicted point; a later call keeps it while the player is outside its
// box and takes the ball itself ($0080) once inside. Unmarked entries
// always predict ($8080).
class InterceptHold : public KeeperEdges {
 protected:
  void world(uint8_t entry) {
    rom_put(0x81CB2F, std::vector<uint8_t>(128, entry));
    box(1, {0x0010, 0x0020, 0x0010, 0x0020});
    page();
    set16(0x0098, 0x0400);
    set16(0x009A, 0x0100);
    set16(kPage + 0x08, 0x0300);
    set16(kPage + 0x0C, 0x0200);
    set16(kPage + 0x68, 0x0003);
    set16(0x1B90, 0);
    set16(0x0408, 0x0340);
    set16(0x040C, 0x0260);
    set16(0x042A, 0x0400 + 0x0340 - 0x0360);
    set16(0x042C, 0x0360);
    set16(0x0423, 0x0100);
    set16(0x0427, 0x0000);
    set16(0x0430, 2);
    set16(0x0452, 0x0008);
    set16(0x12A2, 0x1000);
    set16(0x12A4, 0x0800);
    set16(0x12D8, 0x0400);
  }
};

TEST_F(InterceptHold, HeldUntilReached) {
  world(0x85);
  set16(kPage + 0x54, 0x0080);
  EXPECT_EQ(call_near(bank_04_D0D9_M0X0), 0u);
  EXPECT_EQ(w16(kPage + 0x54), 0xC088);
  const uint16_t tx = w16(kPage + 0x50), ty = w16(kPage + 0x52);
  EXPECT_EQ(ty, (uint16_t)(0x0360 + w16(kPage + 0x42)));
  // The ball moves on; the player (view $400, $300) is far from the point.
  world(0x85);
  set16(kPage + 0x54, 0xC088);
  set16(kPage + 0x50, tx);
  set16(kPage + 0x52, ty);
  set16(0x0452, 0x0030);
  snapshot();
  EXPECT_EQ(call_near(bank_04_D0D9_M0X0), 0u);
  EXPECT_EQ(w16(kPage + 0x50), tx);
  EXPECT_EQ(w16(kPage + 0x52), ty);
  EXPECT_EQ(w16(kPage + 0x54), 0xC088);
  EXPECT_EQ(w16(kPage + 0x40), std::min<uint16_t>(w16(kPage + 0x7C), 0x7F) >> 4);  // the band stays in aim_x
  // Inside the box around the held point: the ball itself.
  world(0x85);
  set16(kPage + 0x54, 0xC088);
  set16(kPage + 0x50, 0x040F);
  set16(kPage + 0x52, 0x02F0);
  EXPECT_EQ(call_near(bank_04_D0D9_M0X0), 0u);
  EXPECT_EQ(w16(kPage + 0x54), 0x0080);
  EXPECT_EQ(w16(kPage + 0x50), w16(0x042A));
  EXPECT_EQ(w16(kPage + 0x52), w16(0x042C));
}

TEST_F(InterceptHold, UnmarkedEntriesPredict) {
  for (uint16_t select : {0x0080, 0xC088}) {
    SCOPED_TRACE(select);
    world(0x00);  // lead 0: the ball's view position, through the pitch clamp
    set16(kPage + 0x54, select);
    EXPECT_EQ(call_near(bank_04_D0D9_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x54), 0x8080);
    EXPECT_EQ(w16(kPage + 0x40), 0);
    EXPECT_EQ(w16(kPage + 0x42), 0);
    EXPECT_EQ(w16(kPage + 0x50), w16(0x042A));
    EXPECT_EQ(w16(kPage + 0x52), w16(0x042C));
  }
}

}  // namespace
