// The player steps' edge cases on the canary-WRAM fixture: the animated
// tile's budget and images, the steering's chase choice, the line check's
// bounds, the holder test, the action by the ball's height, the countdown
// steps, the 8-bit block move, and the byte-width entries (the page walk's
// return through the pushed D among them). Hand-overs to the interpreter
// are recorded by the fixture and come back, so the native code after them
// runs too.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recomp/replay_scene/replay_scene.h"
#include "tests/recomp_replay_players/players_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = players_cart::kPage;
constexpr uint16_t kSecondary = players_cart::kSecondary;

class StepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    players_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                      [](uint32_t) { return true; });
  }
  // Entries of the named blocks, in order.
  std::vector<uint32_t> entered;
  void watch(std::initializer_list<uint32_t> sites, std::map<uint32_t, std::function<void()>> at = {}) {
    std::vector<uint32_t> s(sites);
    on_block = [this, s, at](uint32_t site) {
      for (uint32_t k : s)
        if (k == site) entered.push_back(site);
      auto it = at.find(site);
      if (it != at.end()) it->second();
    };
    stop_at_block(0xFFFFFFFF);
  }
  bool entered_at(uint32_t site) const {
    for (uint32_t s : entered)
      if (s == site) return true;
    return false;
  }
  const BridgeEvent *hand_over(uint32_t target) const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e' && (e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return &e;
    return nullptr;
  }
  void page(int m) {
    native(m, m);
    cpu->d = kPage;
  }
};

// ---- The animated tile ------------------------------------------------------------------

struct TileCase {
  uint16_t counter, count, limit;
  uint16_t counter_after;
  int image;  // -1: nothing queued
};

TEST_F(StepsTest, TheTileAdvancesWithRoomInTheBudgetAndQueuesEveryEighthStep) {
  const TileCase cases[] = {
      {0x0007, 0, 3, 0x0008, 1}, {0x000F, 2, 3, 0x0010, 2}, {0x0017, 0, 3, 0x0018, 3}, {0x001F, 0, 3, 0x0020, 0},
      {0xFFFF, 0, 3, 0x0000, 0}, {0x0000, 0, 3, 0x0001, -1}, {0x0006, 1, 3, 0x0007, -1}, {0x0007, 3, 3, 0x0007, -1},
      {0x0007, 4, 3, 0x0007, -1}, {0x0007, 0, 0, 0x0007, -1},
  };
  for (const TileCase &t : cases) {
    SCOPED_TRACE(t.counter);
    native(0, 0);
    cpu->d = kSecondary;
    set16(kSecondary + 0x5C, t.counter);
    set16(kSecondary + 0x5E, 4);  // the third table entry
    set16(0x11E0, t.count);
    set16(0x11E2, t.limit);
    set16(0x0048, 0x3200);
    snapshot();
    ASSERT_EQ(call_long(CODE_98FDC4_M0X0), 0u);
    EXPECT_EQ(w16(kSecondary + 0x5C), t.counter_after);
    EXPECT_EQ(w16(0x11E0), t.count);
    if (t.image < 0) {
      EXPECT_EQ(w16(0x0048), 0x3200);
      expect_changes_within({{kSecondary + 0x5C, kSecondary + 0x5D}});
      continue;
    }
    EXPECT_EQ(w16(0x0048), 0x320A);
    EXPECT_EQ(w8(0x3200), 0x80);
    EXPECT_EQ(w8(0x3201), 0xA4);
    EXPECT_EQ(w16(0x3202), 0x1801);
    EXPECT_EQ(w16(0x3204), 0x7FF0);
    EXPECT_EQ(w16(0x3206), (uint16_t)(players_cart::tile_source(2) + 0x20 * t.image));
    EXPECT_EQ(w16(0x3208), 0x0020);
    expect_changes_within({{kSecondary + 0x5C, kSecondary + 0x5D}, {0x0048, 0x0049}, {0x3200, 0x3209}});
  }
}

TEST_F(StepsTest, TwoTilesInOneFrameLeaveTheCountAsItWas) {
  native(0, 0);
  cpu->d = kSecondary;
  set16(kSecondary + 0x5C, 0x0006);
  set16(kSecondary + 0x5E, 0);
  set16(0x11E0, 2);
  set16(0x11E2, 3);
  set16(0x0048, 0x3200);
  ASSERT_EQ(call_long(CODE_98FDC4_M0X0), 0u);
  ASSERT_EQ(call_long(CODE_98FDC4_M0X0), 0u);
  EXPECT_EQ(w16(kSecondary + 0x5C), 0x0008);
  EXPECT_EQ(w16(0x11E0), 2);
  EXPECT_EQ(w16(0x0048), 0x320A);
  EXPECT_EQ(w16(0x3206), (uint16_t)(players_cart::tile_source(0) + 0x20));
}

// ---- Steering ---------------------------------------------------------------------------

// The direction to the ball $05 and the ball's heading $30 give the
// relative angle $35: its table word decides; values from 5 up aim at the
// point on the ball's path. Bit 7 of D+$86 picks Y; the facing keeps bits
// 0-3 of its table word.
TEST_F(StepsTest, TheChaseTableByRelativeAngleChoosesTheTarget) {
  const struct {
    uint16_t table;
    bool path;
    uint8_t sector;
    uint16_t y;
  } cases[] = {{0x0004, false, 0x7F, 0x6924}, {0x0005, true, 0x80, 0x69A6}, {0xFFC4, false, 0x00, 0x6924},
               {0x0045, true, 0xFF, 0x69A6}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.table);
    players_cart::Player p;
    p.turn_ref = 0x0010;
    players_cart::put_player(wram.data(), p);
    rom_word(0x819702 + 0x35, k.table);
    entered.clear();
    watch({0x18FE35},
          {{0x18FE18, [this] { cpu->a = 0x0030; }},
           {0x18FE1E, [this] { cpu->a = 0x0005; }},
           {0x18FE46, [this, k] { wram[kPage + 0x86] = k.sector; }}});
    page(0);
    ASSERT_EQ(call_long(CODE_98FE0F_M0X0), 0u);
    EXPECT_EQ(entered_at(0x18FE35), k.path);  // the point on the ball's path
    if (!k.path) {
      EXPECT_EQ(w16(kPage + 0x58), 0x0005);
    }
    EXPECT_EQ(w16(kPage + 0x78), 0x0030);
    EXPECT_EQ(w16(kPage + 0x70), 0x0002);
    EXPECT_EQ(cpu->y, k.y);
    EXPECT_EQ(w16(kPage + 0x2E), players_cart::facing(8) & 0x000F);  // +$7E = $10: entry 8
    EXPECT_LE(w16(kPage + 0x2E), 0x000F);
  }
}

// ---- The line check ---------------------------------------------------------------------

TEST_F(StepsTest, TheLineCheckCountsPastTheLineInThePlayersDirection) {
  const struct {
    uint16_t flags, x, line, ball_y;
    bool carry;
    int past;  // D+$40, or -1 when it is not written
  } cases[] = {
      {0, 0x0100, 0x0140, 0x0400, false, -1},           // behind
      {0, 0x0140, 0x0140, 0x0400, true, 0x0000},        // on the line, ball in the middle
      {0, 0x0140, 0x0140, 0x0400 + 0xC0, true, 0},      // the band's top edge: A = 0
      {0, 0x0140, 0x0140, 0x0400 - 0xC0, false, 0},     // its bottom edge: A = $0180
      {0, 0x01BF, 0x0140, 0x0000, false, 0x007F},       // $7F past, ball far off
      {0, 0x01C0, 0x0140, 0x0000, true, 0x0080},        // $80 past: set at once
      {1, 0x0100, 0x0140, 0x0400, true, 0x0040},        // reversed
      {1, 0x0180, 0x0140, 0x0400, false, -1},           // reversed, behind
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.x);
    players_cart::Player p;
    p.flags = k.flags;
    p.pitch_x = k.x;
    p.ball_pitch_y = k.ball_y;
    players_cart::put_player(wram.data(), p);
    set16(0x00F8 + 4, k.line);
    set16(kPage + 0x40, 0x5A5A);
    page(0);
    ASSERT_EQ(call_long(CODE_98FE5B_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c, k.carry ? 1 : 0);
    EXPECT_EQ(w16(kPage + 0x40), k.past < 0 ? 0x5A5A : k.past);
  }
}

// ---- The holder test and the cup's flag step --------------------------------------------

TEST_F(StepsTest, PagesWithAZeroLowByteReadAsNoHolder) {
  players_cart::Player p;
  p.restart = 0x0700;
  p.pending = 0x0500;
  players_cart::put_player(wram.data(), p);
  page(1);
  cpu->flag_c = 0;
  ASSERT_EQ(call_long(CODE_98FE8D_M1X1), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(w8(kPage + 0x40), 0x00);
}

TEST_F(StepsTest, TheCupFlagStepWithoutFlagsChangesNoFlagByte) {
  players_cart::put_player(wram.data(), players_cart::Player{});
  wram[kPage + 0x6E] = 0;
  wram[kPage + 0xD0] = 0x3C;
  wram[kPage + 0xAD] = 0xC3;
  page(1);
  ASSERT_EQ(call_long(CODE_98FC0F_M1X1), 0u);
  const BridgeEvent *e = hand_over(0x98FC1C);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->a & 0xFF, 0xE0);
  EXPECT_EQ(e->xr & 0xFF, 0x12);
  EXPECT_EQ(e->p & 0x01, 0);  // the borrow
  EXPECT_EQ(w8(kPage + 0xD0), 0x3C);
  EXPECT_EQ(w8(kPage + 0xAD), 0xC3);
}

// ---- Receiving the ball -----------------------------------------------------------------

TEST_F(StepsTest, TheBallsHeightChoosesTheAction) {
  const struct {
    uint16_t height;
    uint16_t action;
    bool countdown;
  } cases[] = {{0xFFFA, 0x0258, true},  {0xFFF9, 0x0250, false}, {0x0000, 0x0258, true},
               {0x8000, 0x0250, false}, {0x7FFA, 0x0250, false}, {0x7FF9, 0x0258, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.height);
    players_cart::Player p;
    p.ball_height = k.height;
    p.countdown = 9;
    p.restart = 0x0500;  // another player: the ball stays
    players_cart::put_player(wram.data(), p);
    page(0);
    ASSERT_EQ(call_long(CODE_98FC4C_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x32), k.action);
    EXPECT_EQ(w16(kPage + 0x70), k.countdown ? 2 : 9);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(w16(0x0408), p.ball_x);
    EXPECT_EQ(w16(0x040C), p.ball_y);
  }
}

TEST_F(StepsTest, TheEightBitHolderTestComparesLowBytesOnly) {
  for (uint16_t holder : {0x0500, 0x1A00, 0x0601}) {
    SCOPED_TRACE(holder);
    players_cart::Player p;
    p.restart = holder;
    players_cart::put_player(wram.data(), p);
    page(1);
    cpu->s = 0x01AF;
    ASSERT_EQ(call_near(bank_18_FC41_M1X1), 0u);
    const bool moved = w16(0x0408) != p.ball_x || w16(0x040C) != p.ball_y;
    EXPECT_EQ(moved, (holder & 0xFF) == 0);
  }
}

// ---- Countdowns -------------------------------------------------------------------------

TEST_F(StepsTest, CountdownStepsActOnTheCallThatReachesZero) {
  const struct {
    const char *name;
    RecompFn fn;
  } steps[] = {{"FEF6", CODE_98FEF6_M1X1}, {"FF30", CODE_98FF30_M1X1}, {"FD3D", CODE_98FD3D_M1X1}};
  for (const auto &s : steps) {
    for (uint8_t start : {2, 1, 0}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(start));
      players_cart::put_player(wram.data(), players_cart::Player{});
      wram[kPage + 0x70] = start;
      bridges.clear();
      page(1);
      ASSERT_EQ(call_long(s.fn), 0u);
      EXPECT_EQ(w8(kPage + 0x70), (uint8_t)(start - 1));
      const bool out = start == 1;
      if (s.fn == CODE_98FD3D_M1X1) {
        EXPECT_EQ(hand_over(0x85F412) != nullptr, out);  // the phase start
        EXPECT_EQ(hand_over(0x98FD4E) != nullptr, out);
      } else if (s.fn == CODE_98FF30_M1X1 && !out) {
        EXPECT_NE(hand_over(0x98FEE9), nullptr);  // on into the action start
      } else {
        EXPECT_EQ(cpu->flag_c, out ? 1 : 0);
      }
    }
  }
}

TEST_F(StepsTest, TheTurnStepRunsOutBeforeTheAnimationStepAndWrapsTheFacing) {
  players_cart::Player p;
  p.countdown = 1;
  p.timer = 1;  // the animation step runs out too: Z set
  p.facing = 0;
  players_cart::put_player(wram.data(), p);
  wram[0x0078] = 0x80;
  watch({0x04E8A0});
  page(1);
  ASSERT_EQ(call_long(CODE_98FC89_M1X1), 0u);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.front().target & 0x7FFFFF, 0x05F400u);  // $85:F3FE's rest, first
  EXPECT_TRUE(entered_at(0x04E8A0));
  const BridgeEvent *e = hand_over(0x98FCA6);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->a & 0xFF, 0x07);  // 0 - 1, no +2 with bit 7 of $0078 set, AND 7
}

TEST_F(StepsTest, TheCarriedBallStepStartsTheRestartPhaseOnceTheBallIsDown) {
  players_cart::Player p;
  players_cart::put_player(wram.data(), p);
  set16(0x0088, 2);
  wram[0x0014] = 0x10;
  wram[0x001A] = 0x01;  // no common bit
  page(1);
  ASSERT_EQ(call_long(CODE_98FCF5_M1X1), 0u);
  EXPECT_NE(hand_over(0x85EED0), nullptr);
  EXPECT_EQ(cpu->flag_c, 1);
}

TEST_F(StepsTest, TheBallResetShiftsTheTargetSourceOutThroughTheCarry) {
  players_cart::put_player(wram.data(), players_cart::Player{});
  for (uint8_t o : {0x76, 0x78, 0x7A, 0x34, 0x36, 0x3A}) wram[kPage + o] = 0x99;
  wram[kPage + 0x84] = 0x41;
  page(1);
  ASSERT_EQ(call_near(bank_18_FDB0_M1X1), 0u);
  EXPECT_EQ(w8(kPage + 0x42), 0x04);
  EXPECT_EQ(cpu->x & 0xFF, 0x04);
  EXPECT_EQ(cpu->flag_c, 1);
  for (uint8_t o : {0x76, 0x78, 0x7A, 0x34, 0x36, 0x3A}) EXPECT_EQ(w8(kPage + o), 0) << (int)o;
}

// With 8-bit index registers the misread block move of the action starts
// stays within the first 256 bytes of banks $84 and $85 (low work RAM).
TEST_F(StepsTest, TheActionStartsBlockMoveStaysInTheLowPage) {
  players_cart::put_player(wram.data(), players_cart::Player{});
  put16(wram.data(), kPage + 0x22, 0x1E30);
  wram[kPage + 0x24] = 0x7E;
  wram[0x1E30] = 0x01;  // A = $78 | 1 = $79: $7A bytes
  for (int k = 0; k < 0x100; k++) wram[k] = (uint8_t)(k ^ 0x5A);
  page(1);
  cpu->a = 0x0000;
  cpu->x = 0x20;
  cpu->y = 0xF0;
  snapshot();
  ASSERT_EQ(call_long(CODE_98FEE0_M1X1), 0u);
  const BridgeEvent *e = hand_over(0x98FEE9);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->db, 0x85);
  EXPECT_EQ(e->a & 0xFF, 0x60);
  EXPECT_EQ(e->xr, (uint16_t)((0x20 - 0x7A) & 0xFF));
  EXPECT_EQ(e->y, (uint16_t)((0xF0 - 0x7A) & 0xFF));
  expect_changes_within({{0x0000, 0x00FF}});
}

// ---- The byte-width entries -------------------------------------------------------------

TEST_F(StepsTest, ThePageWalkAlwaysRunsTheFrameStepAndReturnsThroughThePushedPage) {
  native(1, 1);
  cpu->d = 0x1234;
  set16(0x0018, 0x7777);
  const uint32_t r = call_long(CODE_98F9F8_M1X1);
  EXPECT_EQ(r, 0u);
  EXPECT_NE(hand_over(0x98F969), nullptr);  // $98:F95F's rest
  EXPECT_EQ(w8(0x0018), 0x01);               // cleared, then counted once
  // The RTL pulled the pushed D ($1234) and the call's low return byte: a
  // return that its frame does not expect, handed over.
  ASSERT_FALSE(bridges.empty());
  const BridgeEvent &last = bridges.back();
  EXPECT_NE(last.kind, 'e');
  EXPECT_EQ(last.target & 0xFFFF, 0x1235u);
  EXPECT_EQ(last.target >> 16, 0x03u);  // the low byte of the return address $80:9003
}

TEST_F(StepsTest, TheUploadPickWithTheCarryClearWritesNothing) {
  native(1, 1);
  cpu->flag_c = 0;
  snapshot();
  ASSERT_EQ(call_long(CODE_98F9A3_M1X1), 0u);
  const BridgeEvent *e = hand_over(0x98F9CB);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->y & 0xFF, 0x04);
  EXPECT_TRUE(changes().empty());
  EXPECT_TRUE(writes().empty());
}

TEST_F(StepsTest, TheColourBitComesFromTheSideThatTheByteAt1700Names) {
  for (uint8_t side : {0x00, 0x01}) {
    for (uint8_t bits : {0x08, 0xF7}) {
      native(1, 1);
      wram[0x1700] = side;
      wram[side ? 0x0EA4 : 0x0DA4] = bits;
      wram[side ? 0x0DA4 : 0x0EA4] = (uint8_t)(bits ^ 0xFF);
      bridges.clear();
      ASSERT_EQ(call_long(CODE_98F703_M1X1), 0u);
      const BridgeEvent *e = hand_over(0x98F713);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ((e->p >> 1) & 1, bits & 0x08 ? 0 : 1) << (int)side << " " << (int)bits;
      EXPECT_EQ(w8(0x0D3E), 0);
    }
  }
}

TEST_F(StepsTest, TheShimReturnsByALongReturn) {
  native(1, 1);
  cpu->x = 0x03;
  ASSERT_EQ(call_long(CODE_98F8E3_M1X1), 0u);
  const BridgeEvent *e = hand_over(0x98F8F7);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->y & 0xFF, (uint8_t)(0x11 * 3 + 7));
  EXPECT_EQ(cpu->s, kStartS);
}

}  // namespace
