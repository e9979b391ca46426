// The score-offset routine and its stretch on the canary-WRAM fixture: the
// offset and byte it returns at the list's edges and across the bank, the
// index word it keeps in its caller's record, the three bytes the 8-bit
// results clear touches, the 8-bit countdown's exits and the score match's
// three ways out.
#include "recomp/front_end_mode_screens/score_offset.h"
#include "tests/support/game_fixture.h"

namespace {

using ScoreOffsetTest = GameFixture;

// The score list holds a distinct byte at every offset; the bytes at the
// top of bank $7E and the bottom of bank $7F are marked.
void scores(GameFixture &f) {
  for (uint32_t i = 0; i < 0x40; i++) f.set8(0xD88C + i, (uint8_t)(0x21 + 5 * i));
  f.set8(0xFFFE, 0xC3);
  f.set8(0xFFFF, 0x3C);
  f.set8(0x10000, 0xD4);
  f.set8(0x10001, 0x4D);
}

TEST_F(ScoreOffsetTest, OffsetAndScoreByteFromTheIndex) {
  struct Row {
    uint16_t index, situation;
    uint16_t x, a;
    bool carry;
  };
  const Row rows[] = {
      {0x0000, 0x0000, 0x0002, 0x21 + 5 * 2, false},  // the results set-up's call
      {0x0000, 0xFFFF, 0x0002, 0x21 + 5 * 2, false},  // the situation word changes nothing
      {0x0009, 0x1234, 0x000B, 0x21 + 5 * 11, false},
      {0xFFFE, 0x0000, 0x0000, 0x21, true},   // wraps to the first byte, carry out
      {0x2770, 0x0000, 0x2772, 0xC3, false},  // $7E:FFFE
      {0x2772, 0x0000, 0x2774, 0xD4, false},  // carries into $7F:0000
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.index);
    SetUp();
    scores(*this);
    set16(0xE528, r.situation);
    snapshot();
    native(0, 0);
    cpu->d = 0x0015;  // the results set-up's direct page: D+$42 is $0057
    cpu->pb = 0x8A;
    cpu->a = r.index;
    cpu->y = 0x7777;
    ASSERT_EQ(call_long(CODE_8AA927_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.x);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(cpu->y, 0x7777);
    EXPECT_EQ(w16(0x0057), r.index);
    EXPECT_EQ((bool)cpu->flag_c, r.carry);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0057, 0x0058}, stack_zone});
  }
}

TEST_F(ScoreOffsetTest, BaseClearsXWhateverItHeld) {
  for (uint16_t x : {0x0000, 0x0001, 0xFFFF}) {
    set16(0xD88C, 0x8001);
    native(0, 0);
    cpu->pb = 0x8A;
    cpu->x = x;
    ASSERT_EQ(call_near(bank_0A_A6F4_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0000);
    EXPECT_EQ(cpu->a, 0x8001);
    EXPECT_TRUE(cpu->flag_n);
  }
}

TEST_F(ScoreOffsetTest, EightBitResultsClearTouchesThreeBytes) {
  native(1, 1);
  cpu->a = 0x5566;
  ASSERT_EQ(call_long(CODE_8AB97F_M1X1), 0u);
  EXPECT_EQ(w8(0x19A0), 0);
  EXPECT_EQ(w8(0x19A2), 0);
  EXPECT_EQ(w8(0x19A4), 0);
  expect_changes_within({{0x19A0, 0x19A0}, {0x19A2, 0x19A2}, {0x19A4, 0x19A4}, stack_zone});
}

TEST_F(ScoreOffsetTest, EightBitCountdownExits) {
  struct Row {
    uint8_t count, sign;
    bool returns;
  };
  const Row rows[] = {{0x05, 0x80, true}, {0x01, 0x7F, true}, {0x01, 0x80, false}, {0x00, 0xFF, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count * 256 + r.sign);
    SetUp();
    set8(0x006E, r.count);
    set8(0x0050, r.sign);
    snapshot();
    native(1, 1);
    cpu->a = 0x0005;
    ASSERT_EQ(call_long(CODE_8AABC7_M1X1), 0u);
    EXPECT_EQ(w8(0x006E), (uint8_t)(r.count - 1));
    if (r.returns) {
      EXPECT_TRUE(bridges.empty());
      EXPECT_EQ(cpu->s, kStartS);
    } else {
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_EQ(bridges[0].target, 0x8AABD1u);
      EXPECT_TRUE(cpu->flag_z);  // A against 5
    }
    expect_changes_within({{0x006E, 0x006E}, stack_zone});
  }
}

// $8A:B706's opening hands over at $8A:B70D; what the cartridge code
// leaves in A decides the way out.
TEST_F(ScoreOffsetTest, EightBitScoreMatchWaysOut) {
  struct Row {
    uint8_t value, stored;
    bool runs_on;
  };
  const Row rows[] = {{0x00, 0x00, true}, {0x42, 0x41, true}, {0x42, 0x42, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.value);
    SetUp();
    set8(0xDA82, r.stored);
    snapshot();
    native(1, 1);
    cpu->pb = 0x8A;
    callee_effect[0x8AB70D] = [&](CpuState *c) { c->a = r.value; };
    ASSERT_EQ(call_long(CODE_8AB6DE_M1X1), 0u);
    ASSERT_GE(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x8AB70Du);
    EXPECT_EQ(bridges[0].a & 0xFF, 0x7E);  // LDA #$7E before the hand-over
    EXPECT_EQ(w8(0x0042), r.value);
    if (r.runs_on) {
      ASSERT_EQ(bridges.size(), 2u);
      EXPECT_EQ(bridges[1].target, 0x8AB6F0u);
      EXPECT_EQ(bridges[1].size, 3);  // with the caller's JSL frame
    } else {
      EXPECT_EQ(bridges.size(), 1u);
    }
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0042, 0x0042}, stack_zone});
  }
}

// Variants whose bytes lie in the cartridge hand their routine over at
// their own entry and touch nothing first.
TEST_F(ScoreOffsetTest, EntryHandOversTouchNothing) {
  const struct {
    RecompFn fn;
    uint32_t entry;
  } rows[] = {{CODE_8AA94D_M1X1, 0x8AA94D}, {CODE_8AA9A2_M1X1, 0x8AA9A2}, {CODE_8AB6F0_M1X1, 0x8AB6F0}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.entry);
    SetUp();
    native(1, 1);
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.entry);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({stack_zone});
  }
}

}  // namespace
