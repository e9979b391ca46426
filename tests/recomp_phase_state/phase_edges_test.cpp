// The phase code's documented edges: which words each set-up entry clears,
// the carrier words under a clock stop, the holder mark, what the set-up
// leaves in the registers, the phase decision's players and its direction and
// sub-index, and the byte-wide readings of the small routines.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "recomp/recomp_callees.h"
#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0600;
constexpr uint16_t kOther = 0x1100;

class PhaseEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The ball-state update $83:94A4 runs natively with its tables here; its
    // entry is noted with the callees reached through the bridges (kind 'n',
    // the registers as the call left them). Where its package is not built
    // it runs in the interpreter and only changes A and Y, as the real one
    // may, and keeps X.
    callee_effect[0x8394A4] = [this](CpuState *c) {
      scratch_at_update = {w16(0x0000), w16(0x0002)};
      c->a = 0xBEEF;
      c->y = 0x7777;
    };
    entries_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) {
      if (site != 0x0394A4) return;
      BridgeEvent e{};
      e.kind = 'n';
      e.target = 0x8394A4;
      e.a = cpu->a;
      e.xr = cpu->x;
      e.y = cpu->y;
      e.entry_s = cpu->s;
      bridges.push_back(e);
      scratch_at_update = {w16(0x0000), w16(0x0002)};
    };
    for (int i = 0; i < 64; i++) rom_word(0x819632 + 2 * i, (uint16_t)(0x8000 | (i * 5 + 3)));
  }
  // The words $0000 and $0002 as the ball-state update was entered (the
  // update's dispatcher uses $0000 for its jump).
  std::pair<uint16_t, uint16_t> scratch_at_update{};

  void on_page(int m, int x) {
    native(m, x);
    cpu->d = kPage;
    bridges.clear();
    scratch_at_update = {};
  }
  bool called(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if ((b.kind == 'c' || b.kind == 'n') && b.target == target) return true;
    return false;
  }
};

// Entering later clears fewer words; every entry rewrites the phase words.
TEST_F(PhaseEdgesTest, EachEntryClearsItsOwnWords) {
  struct Row {
    const char *name;
    RecompFn fn;
    bool ea_ec, b4_d8;
  } rows[] = {
      {"F8B9", CODE_85F8B9_M0X0, true, true},
      {"F8BF", CODE_85F8BF_M0X0, false, true},
      {"F8C5", CODE_85F8C5_M0X0, false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, 0);
    for (uint16_t a : {0x00EA, 0x00EC, 0x00B4, 0x19D8, 0x17CA, 0x00AE}) set16(a, 0x1234);
    set16(0x00A4, kOther);
    set16(0x00A6, kPage);
    set16(0x056C, 0xFFFF);
    set16(0x106C, 0x00D1);
    set16(0x19D2, 0x0021);
    set16(0x0088, 0x0006);
    set16(0x00C0, 0);
    set16(kPage + 0x6C, 0);
    set16(kPage + 0x6E, 0);
    cpu->a = 0x0123;
    cpu->x = 0x0017;
    cpu->y = 0x0005;
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x00EA), r.ea_ec ? 0 : 0x1234);
    EXPECT_EQ(w16(0x00EC), r.ea_ec ? 0 : 0x1234);
    EXPECT_EQ(w16(0x00B4), r.b4_d8 ? 0 : 0x1234);
    EXPECT_EQ(w16(0x19D8), r.b4_d8 ? 0 : 0x1234);
    EXPECT_EQ(w16(0x17CA), 0);
    EXPECT_EQ(w16(0x00AE), 0);
    EXPECT_EQ(w16(0x12F4), 0x0017);  // all 16 bits of X
    EXPECT_EQ(scratch_at_update.first, 0x0017);
    EXPECT_EQ(scratch_at_update.second, 0x0123);
    EXPECT_EQ(w16(0x00A4), 0);
    EXPECT_EQ(w16(0x00A6), 0);
    EXPECT_EQ(w16(0x056C), 0xFF2F);
    EXPECT_EQ(w16(0x106C), 0x0001);
    EXPECT_EQ(w16(0x19BA), 0x0006);
    EXPECT_EQ(w16(0x19D2), 0x0001);
    EXPECT_EQ(w16(0x14DC), kPage);
    EXPECT_TRUE(called(0x8394A4));
    // X and D are the page, the carry clear, whatever the update did to A and Y.
    EXPECT_EQ(cpu->x, kPage);
    EXPECT_EQ(cpu->d, kPage);
    EXPECT_EQ(cpu->flag_c, 0);
  }
}

// A clock stop keeps the carrier words; without one the old carrier moves to
// $12A0 and the player becomes the carrier.
TEST_F(PhaseEdgesTest, ClockStopKeepsTheCarrierWords) {
  for (uint16_t stop : {0, 1, 0x8000}) {
    SCOPED_TRACE(stop);
    on_page(0, 0);
    set16(0x00C0, stop);
    set16(0x00C8, 0x0900);
    set16(0x12A0, 0x0A00);
    set16(kPage + 0x6C, 0);
    set16(kPage + 0x6E, 0);
    EXPECT_EQ(call_long(CODE_85F8C5_M0X0), 0u);
    EXPECT_EQ(w16(0x00C8), stop ? 0x0900 : kPage);
    EXPECT_EQ(w16(0x12A0), stop ? 0x0A00 : 0x0900);
  }
}

// The holder flag sets bit 0 of the word at $0022 + $0088 and nothing else;
// a set bit stays set; without the flag the word is not touched.
TEST_F(PhaseEdgesTest, HolderMarksOnlyBitZero) {
  struct Row {
    uint16_t flags, before, after;
  } rows[] = {{0x0080, 0x8000, 0x8001}, {0x0080, 0x0001, 0x0001}, {0x0400, 0x8000, 0x8000}, {0xFF7F, 0x0000, 0x0000}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.flags);
    on_page(0, 0);
    set16(0x00C0, 1);
    set16(0x0088, 0x0004);
    set16(0x0026, r.before);
    set16(kPage + 0x6C, 0x00FF);
    set16(kPage + 0x6E, r.flags);
    EXPECT_EQ(call_long(CODE_85F8C5_M0X0), 0u);
    EXPECT_EQ(w16(0x0026), r.after);
  }
}

// $85:EECE names the restart player although the set-up cleared the word;
// $85:F410 names the pending-phase player and leaves phase kind $17.
TEST_F(PhaseEdgesTest, EntriesNameTheirPlayer) {
  on_page(0, 0);
  set16(0x00A6, kOther);
  set16(kPage + 0x6E, 0);
  EXPECT_EQ(call_long(CODE_85EECE_M0X0), 0u);
  EXPECT_EQ(w16(0x00A6), kPage);
  EXPECT_EQ(w16(0x12F4), 0);
  EXPECT_EQ(cpu->x, kPage);

  on_page(0, 0);
  set16(kPage + 0x2E, 0x0010);
  set16(kPage + 0x6E, 0);
  EXPECT_EQ(call_long(CODE_85F410_M0X0), 0u);
  EXPECT_EQ(w16(0x00A4), kPage);
  EXPECT_EQ(w16(0x00A6), 0);
  EXPECT_EQ(w16(0x12F4), 0x0017);
  // The table word for facing $10, in $0002 as the ball-state update found
  // it (its sprite restart then uses the word for its frame list).
  EXPECT_EQ(scratch_at_update.second, 0x8000 | (8 * 5 + 3));
}

// The 8-bit entries store bytes and hand over at the high byte of LDA #$0000.
TEST_F(PhaseEdgesTest, ByteWideSetUpHandsOverAtTheImmediate) {
  on_page(1, 1);
  set16(0x12F4, 0xAAAA);
  set16(0x00A6, kPage);
  cpu->x = 0x0017;
  call_long(CODE_85F8B9_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target, 0x85F8DEu);
  EXPECT_EQ(w16(0x12F4), 0xAA17);
  EXPECT_EQ(w16(0x00A6), kPage);  // only the low byte cleared
  EXPECT_EQ(bridges.back().xr, 0x0000);  // TAX took the page's low byte
}

// The phase decision by the player it is called for.
TEST_F(PhaseEdgesTest, DecisionActsForThePhasePlayersOnly) {
  struct Row {
    const char *name;
    uint16_t restart, pending;
    bool setup;
    uint16_t pending_after;
  } rows[] = {
      {"neither", kOther, kOther, false, kOther},
      {"pending only", kOther, kPage, false, 0},
      {"no phase players", 0, 0, false, 0},
      {"both: the restart path", kPage, kPage, true, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    on_page(0, 0);
    set16(0x00A6, r.restart);
    set16(0x00A4, r.pending);
    set16(0x11FA, 0x80C1);
    set16(0x12F4, 0x5555);
    set16(kPage + 0x2E, 0x0010);
    set16(kPage + 0x68, 0);
    set16(kPage + 0x6E, 0);
    snapshot();
    EXPECT_EQ(call_long(CODE_85F09A_M0X0), 0u);
    EXPECT_EQ(w16(0x00A4), r.pending_after);
    EXPECT_EQ(called(0x8394A4), r.setup);
    EXPECT_EQ(w16(0x12F4), r.setup ? 0x0001 : 0x5555);
    EXPECT_EQ(w16(0x11FA), r.setup ? 0x0041 : 0x80C1);
    if (!r.setup && r.pending_after == r.pending) expect_changes_within({stack_zone});
  }
}

// Direction and sub-index from the mixing word; a table low byte below 8 wraps
// in the direction but +$40 keeps the unwrapped difference.
TEST_F(PhaseEdgesTest, DecisionDirectionAndSubIndex) {
  struct Row {
    uint16_t mix, facing;
    uint16_t work40, direction, sub;
  } rows[] = {
      {0x0000, 0x0010, 43 - 8, 43 - 8, 1},  // the table's low byte for facing $10: 8 * 5 + 3
      {0x000F, 0x0010, 43 - 8, 43 + 7, 4},
      {0x1230, 0x0000, 0xFFFB, 59, 1},      // low byte 3: 3 - 8 wraps to 59
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.mix);
    on_page(0, 0);
    set16(0x00A6, kPage);
    set16(0x0078, r.mix);
    set16(kPage + 0x2E, r.facing);
    set16(kPage + 0x68, 1);
    set16(kPage + 0x6E, 0);
    EXPECT_EQ(call_long(CODE_85F09A_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x40), r.work40);
    // A and Y as the ball-state update was entered (natively or by the bridge).
    const BridgeEvent *update = nullptr;
    for (const BridgeEvent &b : bridges)
      if ((b.kind == 'c' || b.kind == 'n') && b.target == 0x8394A4) update = &b;
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->a, r.direction);
    EXPECT_EQ(update->y, r.sub);
    EXPECT_EQ(scratch_at_update.second, r.direction);
  }
}

// With 8-bit registers every page matches a restart word with a zero low
// byte; the routine then hands over at the high byte of AND #$00FF.
TEST_F(PhaseEdgesTest, ByteWideDecisionTakesTheRestartPath) {
  on_page(1, 1);
  set16(0x00A6, kOther);
  set16(0x00A4, kPage);
  set16(kPage + 0x68, 1);
  set16(kPage + 0x2E, 0x0010);
  call_long(CODE_85F09A_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target, 0x85F0B8u);
  EXPECT_EQ(bridges.back().a & 0xFF, 43);
  EXPECT_EQ(w16(0x00A4), kPage);  // not the pending path
}

// CODE_85F0E3_M1X1 with any page in $00A6: the team lists scanned, the byte
// $0410 cleared, X = 0, the interpreter at $85:F107.
TEST_F(PhaseEdgesTest, ByteWideCarrierStepTakesTheNoPlayerPath) {
  for (uint16_t restart : {kPage, kOther, (uint16_t)0}) {
    SCOPED_TRACE(restart);
    on_page(1, 1);
    set16(0x00A6, restart);
    set16(0x0410, 0x1234);
    set16(0x00C8, 0x0900);
    set16(0x0088, 0x0004);
    set16(kPage + 0x88, 0x0004);
    set16(kPage + 0x9A, 0x0D00);
    cpu->x = 0x0055;
    call_long(CODE_85F0E3_M1X1);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target, 0x85F107u);
    EXPECT_EQ(bridges.back().xr, 0);
    EXPECT_EQ(w16(0x0410), 0x1200);
  }
}

// CODE_85F91D_M1X1: the byte at $0088 itself (a page in $00C8 reads as 0);
// equal to the player's byte +$88, nothing is written.
TEST_F(PhaseEdgesTest, ByteWideMixStore) {
  struct Row {
    uint8_t at88, player88;
    bool writes;
  } rows[] = {{0x04, 0x04, false}, {0x06, 0x04, true}};
  for (const Row &r : rows) {
    on_page(1, 1);
    set16(0x00C8, 0x0900);
    set8(0x0088, r.at88);
    set8(kPage + 0x88, r.player88);
    set16(0x0078, 0x3C5A);
    snapshot();
    EXPECT_EQ(call_long(CODE_85F91D_M1X1), 0u);
    if (r.writes) {
      EXPECT_EQ(w8(0x00BE + r.at88), 0x5A);
      const uint32_t at = 0x00BEu + r.at88;
      expect_changes_within({stack_zone, {at, at}});
    } else {
      expect_changes_within({stack_zone});
    }
  }
}

// CODE_85F1B2_M1X1: a page's low byte is zero, so it fails at once with the
// carry set.
TEST_F(PhaseEdgesTest, ByteWideRestartTestFailsForAnyPage) {
  for (uint16_t restart : {kPage, kOther, (uint16_t)0}) {
    on_page(1, 1);
    set16(0x00A6, restart);
    cpu->flag_c = 0;
    EXPECT_EQ(call_long(CODE_85F1B2_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_TRUE(bridges.empty());
  }
}

}  // namespace
