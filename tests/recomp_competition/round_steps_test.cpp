// The round screens' dispatchers and steps on the canary-WRAM fixture: the
// submode dispatch (only the table word's low byte is stored, the high byte
// is $0001's; submodes past a table jump into the next routine's bytes),
// the pause counter's limits, the wait steps' carry, and where each
// set-up step hands over with what in its registers.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_presentation/competition.h"
#include "tests/recomp_competition/competition_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class RoundStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The jump tables (as the shared cartridge has them) and the bytes the
    // submodes past two tables read: the first instructions of $0B:9B68
    // (JSL $8B:95C5) and $0B:9B9C (STZ $0074).
    rom_put(0x8B9B64, {0x68, 0x9B, 0x5F, 0x9C, 0x22, 0xC5, 0x95, 0x8B});
    rom_put(0x8B9B96, {0x9C, 0x9B, 0xD1, 0x9B, 0x75, 0x9C, 0x9C, 0x74, 0x00});
    rom_put(0x8B9C14, {0xD1, 0x9B, 0x75, 0x9C, 0x7B, 0x9C, 0x9C, 0xC2, 0x19});
    snapshot();
  }
  // Calls `fn` as a JSL from bank $80 while the program bank is $8B.
  uint32_t call_in_bank(RecompFn fn) {
    cpu->pb = 0x8B;
    return call_long(fn);
  }
  // The hand-overs recorded, in order.
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') out.push_back(b.target);
    return out;
  }
};

// A dispatcher stores only the low byte of its table word: the jump's high
// byte is whatever $0001 holds. With $9C there the wait step $0B:9C5F runs
// (here: not done, its RTL); with another byte the interpreter goes on at
// that address. A submode past the table reads the next routine's bytes:
// $0B:9B54's switch knows the word $C522 (no native body: the
// interpreter), $0B:9B86's gets $xx9C from STZ $0074.
TEST_F(RoundStepsTest, DispatchTakesTheTargetHighByteFromTheJumpPointer) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint8_t submode, high;
    uint32_t want;  // hand-over target, 0: none (the step returned)
  };
  const Row rows[] = {
      {"9B54 wait step", CODE_8B9B54_M1X1, 1, 0x9C, 0},
      {"9B54 same low byte elsewhere", CODE_8B9B54_M1X1, 1, 0x12, 0x8B125F},
      {"9B54 past the table", CODE_8B9B54_M1X1, 2, 0xC5, 0x8BC522},
      {"9B86 past the table", CODE_8B9B86_M1X1, 3, 0xA0, 0x8BA09C},
      {"9C04 past the table", CODE_8B9C04_M1X1, 3, 0xC2, 0x8BC29C},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    bridges.clear();
    native(1, 1);
    set8(0x0072, r.submode);
    set8(0x0001, r.high);
    set8(0x19C2, 1);   // the check's pick returns at once
    set8(0x19B2, 10);  // 10 + 10: not done
    set8(0x19B4, 10);
    cpu->x = 0x37;
    snapshot();
    ASSERT_EQ(call_in_bank(r.fn), 0u);
    EXPECT_EQ(w8(0x0000), r.submode == 1 ? 0x5F : r.submode == 2 ? 0x22 : 0x9C);
    EXPECT_EQ(w8(0x0001), r.high);
    EXPECT_EQ(cpu->x, 0x37);  // pushed and pulled around the table read
    EXPECT_EQ(cpu->s, kStartS);
    if (r.want) {
      ASSERT_EQ(hand_overs().size(), 1u);
      EXPECT_EQ(hand_overs()[0], r.want);
      EXPECT_EQ(bridges.back().site, 0x0B0000u | (r.fn == CODE_8B9B54_M1X1 ? 0x9B61u : r.fn == CODE_8B9B86_M1X1 ? 0x9B93u : 0x9C11u));
    } else {
      EXPECT_TRUE(hand_overs().empty() || hand_overs().back() != 0x8B9C66u);
      EXPECT_EQ(w8(0x0072), r.submode);
    }
  }
}

// The pause step: $19A2 counts down; the submode advances in the call that
// makes it negative.
TEST_F(RoundStepsTest, PauseAdvancesWhenTheCounterTurnsNegative) {
  struct Row {
    uint8_t counter, after, submode_after;
  };
  for (const Row &r : {Row{0x00, 0xFF, 5}, Row{0x81, 0x80, 5}, Row{0x80, 0x7F, 4}, Row{0x01, 0x00, 4}}) {
    SCOPED_TRACE(r.counter);
    native(1, 1);
    set8(0x0072, 4);
    set8(0x19A2, r.counter);
    snapshot();
    ASSERT_EQ(call_in_bank(bank_0B_9C75_M1X1), 0u);
    EXPECT_EQ(w8(0x19A2), r.after);
    EXPECT_EQ(w8(0x0072), r.submode_after);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({{0x0072, 0x0072}, {0x19A2, 0x19A2}});
  }
}

// The wait steps: the round check's carry decides. Sum of the counters 35:
// the step returns with the submode unchanged; 36: the redraw step steps
// back one submode, and both hand over with A = 6.
TEST_F(RoundStepsTest, WaitStepsReturnUntilTheCheckIsDone) {
  struct Row {
    RecompFn fn;
    uint8_t a, b;
    bool done;
    uint32_t exit;
    uint8_t submode_after;
  };
  const Row rows[] = {
      {bank_0B_9BD1_M1X1, 20, 15, false, 0, 3},
      {bank_0B_9BD1_M1X1, 20, 16, true, 0x8B9BDE, 2},
      {bank_0B_9C5F_M1X1, 35, 0, false, 0, 3},
      {bank_0B_9C5F_M1X1, 0, 36, true, 0x8B9C66, 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << (int)r.a << "+" << (int)r.b);
    bridges.clear();
    native(1, 1);
    set8(0x0072, 3);
    set8(0x19C2, 1);
    set8(0x19B2, r.a);
    set8(0x19B4, r.b);
    snapshot();
    ASSERT_EQ(call_in_bank(r.fn), 0u);
    EXPECT_EQ(w8(0x0072), r.submode_after);
    // The round check hands over at $0B:9752 with its carry.
    const std::vector<uint32_t> h = hand_overs();
    ASSERT_FALSE(h.empty());
    if (r.done) {
      EXPECT_EQ(h.back(), r.exit);
      EXPECT_EQ(bridges.back().a & 0xFF, 6);
    } else {
      EXPECT_EQ(h.back(), 0x8B9752u);
    }
  }
}

// The set-up steps' hand-overs: where each leaves the interpreter to go on
// and what it leaves behind.
TEST_F(RoundStepsTest, SetUpStepsHandOverWithTheirRegisters) {
  // $0B:9B9C: 16-bit index registers, X = progress + 1 under the hidden
  // accumulator byte, Y := $D962 and bit 6 of the campaign kind tested; the
  // fixture block offset of the next round stored.
  native(1, 1);
  cpu->a = 0x3400;
  set16(0x1652, 7);
  set16(0x1648, 0x0040);
  set16(0xDC24, 0);
  set8(0x19C2, 1);
  set8(0x0074, 0x55);
  snapshot();
  ASSERT_EQ(call_in_bank(bank_0B_9B9C_M1X1), 0u);
  ASSERT_FALSE(bridges.empty());
  const BridgeEvent &tail = bridges.back();
  EXPECT_EQ(tail.kind, 'e');
  EXPECT_EQ(tail.target, 0x8B9C45u);
  EXPECT_EQ(tail.x, 0);
  EXPECT_EQ(tail.xr, 0x3408);
  EXPECT_EQ(tail.y, 0xD962);
  EXPECT_EQ(tail.p & 0x02, 0);  // bit 6 set: Z clear
  EXPECT_EQ(w8(0x0074), 0);

  // $0B:9C1A: $19C2 cleared, X := $53, A stored at $22 and ANDed with the
  // byte at the long pointer $B5; the interpreter takes the branch at
  // $0B:9C23 back to $0B:9BC1.
  bridges.clear();
  native(1, 1);
  cpu->a = 0x00F3;
  set8(0x19C2, 9);
  set8(0xB5, 0x00);
  set8(0xB6, 0x12);
  set8(0xB7, 0x7E);
  set8(0x1200, 0x3C);
  snapshot();
  ASSERT_EQ(call_in_bank(bank_0B_9C1A_M1X1), 0u);
  ASSERT_EQ(hand_overs(), std::vector<uint32_t>{0x8B9C23u});
  EXPECT_EQ(bridges.back().xr, 0x53);
  EXPECT_EQ(bridges.back().a & 0xFF, 0x30);
  EXPECT_EQ(w8(0x0022), 0xF3);
  EXPECT_EQ(w8(0x19C2), 0);
  expect_changes_within({{0x0022, 0x0022}, {0x19C2, 0x19C2}});

  // $0B:9BDF: the bits of A cleared in $00A0, X := $C0, Z from the test.
  bridges.clear();
  native(1, 1);
  cpu->a = 0x00C1;
  set8(0x00A0, 0x81);
  snapshot();
  ASSERT_EQ(call_in_bank(CODE_8B9BDF_M1X1), 0u);
  ASSERT_EQ(hand_overs(), std::vector<uint32_t>{0x8B9BE4u});
  EXPECT_EQ(w8(0x00A0), 0x00);
  EXPECT_EQ(bridges.back().xr, 0xC0);
  EXPECT_EQ(bridges.back().p & 0x02, 0);  // some of them were set
  expect_changes_within({{0x00A0, 0x00A0}});
}

// $0B:9C2B with 8-bit index registers after its two calls ends in an RTI:
// the status byte comes off the stack and three more bytes are dropped.
// When a call comes back with 16-bit index registers, the interpreter reads
// the bytes from $0B:9C31 (the 16-bit tail).
TEST_F(RoundStepsTest, CurrentRoundSetUpEndsInRtiOrHandsOverAtOtherWidths) {
  native(1, 1);
  set8(0x19C2, 1);
  set16(0x16, 0x1300);
  set16(0xDC24, 0);
  set16(0x1652, 3);
  cpu->flag_c = 1;
  cpu->flag_v = 1;
  cpu->x = 0x02;
  snapshot();
  ASSERT_EQ(call_interrupt(bank_0B_9C2B_M1X1), 0u);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(cpu->flag_c, 1);  // the pushed status came back
  EXPECT_EQ(cpu->flag_v, 1);

  bridges.clear();
  native(1, 1);
  callee_effect[0x8BA06F] = [](CpuState *c) { c->flag_x = 0; };
  callee_effect[0x8BA071] = callee_effect[0x8BA06F];  // where its native first instruction hands over
  snapshot();
  ASSERT_EQ(call_in_bank(bank_0B_9C2B_M1X1), 0u);
  ASSERT_FALSE(hand_overs().empty());
  EXPECT_EQ(hand_overs().back(), 0x8B9C31u);
}

}  // namespace
