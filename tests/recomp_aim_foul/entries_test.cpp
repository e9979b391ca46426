// The 8-bit object entries $80:F181-$80:F413 on the canary-WRAM fixture:
// the predicate and the countdown in full, the every-other-frame steps and
// where each entry hands over with what in A.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/object_aiming/aim_foul.h"
#include "tests/recomp_aim_foul/aim_foul_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0600;

class EntriesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    aim_foul_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    install_recorders();
  }
  void start() {
    native(1, 1);
    cpu->d = kPage;
    cpu->a = 0xAB00;
    bridges.clear();
  }
  // The one hand-over the routine made, at `pc`, with A.
  void expect_hand_over(uint32_t pc, uint16_t a, const char *what = "") {
    ASSERT_EQ(bridges.size(), 1u) << what;
    EXPECT_EQ(bridges[0].kind, 'e') << what;
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF) << what;
    EXPECT_EQ(bridges[0].a, a) << what;
  }
};

// $80:F1CC: carry set only with $00D0 and +$9C clear and a slot other than 0.
TEST_F(EntriesTest, MayActPredicate) {
  struct Row {
    uint8_t hold, countdown, slot;
    bool carry;
  };
  for (const Row &r : {Row{0, 0, 1, true}, Row{0, 0, 0xFF, true}, Row{1, 0, 1, false}, Row{0x80, 0, 1, false},
                       Row{0, 1, 1, false}, Row{0, 0, 0, false}}) {
    start();
    set8(0x00D0, r.hold);
    set8(kPage + 0x9C, r.countdown);
    set8(kPage + 0x68, r.slot);
    snapshot();
    ASSERT_EQ(call_long(CODE_80F1CC_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c, r.carry ? 1 : 0);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({});
  }
}

// $80:F1E3: the countdown stops at zero (from 0 it goes to $FF and back to
// 0 without reaching the match type); reaching zero hands over with the
// match type compared with 4.
TEST_F(EntriesTest, CountdownHeldAtZero) {
  struct Row {
    uint8_t before, after;
    bool hands_over;
  };
  for (const Row &r : {Row{0, 0, false}, Row{5, 4, false}, Row{0x81, 0, false}, Row{0x82, 0, false}, Row{0x7F, 0x7E, false}, Row{1, 0, true}}) {
    start();
    set8(kPage + 0x9C, r.before);
    set8(0x00E8, 5);
    snapshot();
    ASSERT_EQ(call_long(CODE_80F1E3_M1X1), 0u);
    EXPECT_EQ(w8(kPage + 0x9C), r.after) << (int)r.before;
    if (r.hands_over) {
      expect_hand_over(0x80F1F2, 0xAB05);
      EXPECT_EQ(bridges[0].p & 0x01, 0x01);  // 5 >= 4
    } else {
      EXPECT_TRUE(bridges.empty()) << (int)r.before;
    }
    expect_changes_within({{kPage + 0x9C, kPage + 0x9C}});
  }
}

// $80:F3A2 and $80:F3BF do nothing on even frames ($80:F3BF: carry clear).
TEST_F(EntriesTest, EveryOtherFrameStepsRestOnEvenFrames) {
  for (uint8_t frame : {0x00, 0x02, 0xFE}) {
    for (RecompFn fn : {CODE_80F3A2_M1X1, CODE_80F3BF_M1X1}) {
      start();
      set8(0x0076, frame);
      set8(kPage + 0x3A, 3);
      set8(kPage + 0x34, 1);
      set8(kPage + 0x76, 9);
      cpu->flag_c = 1;
      snapshot();
      ASSERT_EQ(call_long(fn), 0u);
      EXPECT_EQ(cpu->flag_c, 0);
      EXPECT_TRUE(bridges.empty());
      expect_changes_within({});
    }
  }
}

// $80:F3BF on odd frames: states 1 and 2 step +$76 down and up, state 3
// returns carry set, 0 and anything above 3 step up at $80:F3D5.
TEST_F(EntriesTest, StateStepPicksTheStep) {
  struct Row {
    uint8_t state, dir;
    uint32_t pc;  // 0: returns
    uint8_t a;
  };
  const Row rows[] = {{1, 0x00, 0x80F3E5, 0x3F}, {2, 0x3F, 0x80F3F5, 0x00}, {3, 9, 0, 0},
                      {0, 0x10, 0x80F3D5, 0x11}, {4, 0x3F, 0x80F3D5, 0x00}, {0xFF, 0x20, 0x80F3D5, 0x21}};
  for (const Row &r : rows) {
    start();
    set8(0x0076, 1);
    set8(kPage + 0x3A, r.state);
    set8(kPage + 0x76, r.dir);
    ASSERT_EQ(call_long(CODE_80F3BF_M1X1), 0u);
    if (r.pc) {
      expect_hand_over(r.pc, (uint16_t)(0xAB00 | r.a), "state");
    } else {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->flag_c, 1);
    }
  }
}

// $80:F3A2 on odd frames: the limit test of $80:F38F runs (its rest in the
// interpreter), then +$76 at its goal returns, else one step up.
TEST_F(EntriesTest, TurnStepTowardsTheGoal) {
  struct Row {
    uint8_t goal, dir;
    bool steps;
    uint8_t a;
  };
  for (const Row &r : {Row{9, 9, false, 0}, Row{5, 0x3F, true, 0x00}, Row{0x3F, 0x10, true, 0x11}}) {
    start();
    set8(0x0076, 3);
    set8(kPage + 0x34, r.goal);
    set8(kPage + 0x76, r.dir);
    ASSERT_EQ(call_long(CODE_80F3A2_M1X1), 0u);
    // The limit test hands its rest over at $80:F393 inside the call.
    ASSERT_GE(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F393u);
    EXPECT_EQ(bridges[0].p & 0x01, r.goal >= 0x3F ? 1 : 0);
    if (r.steps) {
      ASSERT_EQ(bridges.size(), 2u);
      EXPECT_EQ(bridges[1].target & 0x7FFFFF, 0x00F3B6u);
      EXPECT_EQ(bridges[1].a & 0xFF, r.a);
    } else {
      EXPECT_EQ(bridges.size(), 1u);
    }
  }
}

// The short heads: what A and the flags hold where the interpreter goes on.
TEST_F(EntriesTest, ShortHeadsHandOverWithTheirValues) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint32_t pc;
    uint8_t a;
  };
  const Row rows[] = {
      {"F20E", CODE_80F20E_M1X1, 0x80F210, 0x04},
      {"F317", CODE_80F317_M1X1, 0x80F319, 0x08},
      {"F346", CODE_80F346_M1X1, 0x80F348, 0x06},
      {"F181", CODE_80F181_M1X1, 0x80F188, 0x02},
      {"F240", CODE_80F240_M1X1, 0x80F247, 0x20},
  };
  for (const Row &r : rows) {
    start();
    cpu->x = 0x05;
    set8(0x0078, 0x7E);
    set8(kPage + 0x14 + 5, 0x99);
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u) << r.what;
    expect_hand_over(r.pc, (uint16_t)(0xAB00 | r.a), r.what);
    if (r.fn == CODE_80F181_M1X1) {
      EXPECT_EQ(w8(kPage + 0x42), 0x05);
      expect_changes_within({{kPage + 0x42, kPage + 0x42}});
    } else if (r.fn == CODE_80F240_M1X1) {
      EXPECT_EQ(w8(kPage + 0x19), 0x00);
      EXPECT_EQ(bridges[0].p & 0x01, 0x5B & 1);  // the cartridge byte's bit 0
      expect_changes_within({{kPage + 0x19, kPage + 0x19}});
    } else {
      expect_changes_within({});
    }
  }
}

// $80:F402: (+$7E - the facing's base byte) AND $3F, with the borrow in the
// carry; the subtraction follows the decimal flag.
TEST_F(EntriesTest, FacingTurnSubtractsTheBase) {
  struct Row {
    uint8_t facing, dir;
    bool decimal;
  };
  for (const Row &r : {Row{0, 0x10, false}, Row{5, 0x02, false}, Row{3, 0x27, true}}) {
    start();
    cpu->flag_d = r.decimal;
    set8(kPage + 0x2E, r.facing);
    set8(kPage + 0x7E, r.dir);
    ASSERT_EQ(call_long(CODE_80F402_M1X1), 0u);
    const uint8_t base = (uint8_t)(r.facing * 2 * 9 + 3);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].xr, r.facing * 2);
    if (!r.decimal) {
      EXPECT_EQ(bridges[0].a, 0xAB00 | ((r.dir - base) & 0x3F));
      EXPECT_EQ(bridges[0].p & 0x01, r.dir >= base ? 1 : 0);
    }
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x00F40Eu);
  }
}

// $80:F413: the probe's pitch point through the inverse transform into
// +$40/+$42, then the direction entry's 8-bit head. The transform is
// given here as its 8-bit steps (X + Y - $0098, Y - $009A), so the test
// holds whether it runs natively or through the bridge.
TEST_F(EntriesTest, ProbePointGoesThroughTheInverseTransform) {
  start();
  set16(0x1BBA, 0x0150);
  set16(0x1BBC, 0x0230);
  set16(0x0098, 0x0010);
  set16(0x009A, 0x0020);
  set16(kPage + 0x08, 0x0011);
  set16(kPage + 0x0C, 0x0022);
  callee_effect[0x80E19B] = [](CpuState *c) {
    c->wram[0x0000] = (uint8_t)c->y;
    const uint8_t y = (uint8_t)(c->y - 0x20);
    c->x = (uint8_t)(c->x + c->y - 0x10);
    c->y = y;
  };
  ASSERT_EQ(call_long(CODE_80F413_M1X1), 0u);
  EXPECT_EQ(w8(kPage + 0x40), 0x70);  // X, also as the body's head keeps it
  EXPECT_EQ(w8(kPage + 0x42), 0x10);
  EXPECT_EQ(w8(kPage + 0x44), 0x11);
  EXPECT_EQ(w8(kPage + 0x46), 0x22);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x00F485u);
  EXPECT_EQ(bridges.back().a & 0xFF, 0x70);
}

}  // namespace
