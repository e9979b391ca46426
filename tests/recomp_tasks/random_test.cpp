// The random-number generator on the canary-WRAM fixture: the seed, the
// step's worked values and its fixed points, the 8-bit-index slip into
// $1FEA, and the range routines' masks.
#include <gtest/gtest.h>

#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"
#include "tests/support/game_fixture.h"

namespace {

// Drives the generator's routines with chosen register widths and carry. A test first writes the
// state it needs, then calls begin, then the routine through call_long, and checks A, the flags
// and the older and newer words in work RAM.
class RandomTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
  }
  void pair(uint16_t older, uint16_t newer) {
    set16(kRandomOlder, older);
    set16(kRandomNewer, newer);
  }
  // m and x choose byte (1) or word (0) registers for A and for X and Y. The carry matters because
  // both the seed and the step take it in. The snapshot comes last, so memory prepared before
  // begin does not count as a change.
  void begin(int m, int x, bool carry) {
    native(m, x);
    cpu->flag_c = carry;
    snapshot();
  }
};

TEST_F(RandomTest, SeedTakesTheFrameCounterAndTheCallersCarry) {
  struct Row {
    uint16_t counter;
    bool carry;
    uint16_t newer;
    bool carry_out;
  };
  // The newer word is twice the counter, plus 1, plus the caller's carry, modulo 65536: $1234
  // gives $2468 + 1 = $2469, or $246A with the carry set. $8000 doubles to $10000, which leaves
  // $0001 and sets the carry.
  const Row rows[] = {{0x1234, false, 0x2469, false}, {0x1234, true, 0x246A, false}, {0x8000, false, 0x0001, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << r.counter << " C" << r.carry);
    set16(kLogicFrameCounter, r.counter);
    begin(0, 0, r.carry);
    ASSERT_EQ(call_long(CODE_8583E5_M0X0), 0u);
    EXPECT_EQ(w16(kRandomOlder), r.counter);
    EXPECT_EQ(w16(kRandomNewer), r.newer);
    EXPECT_EQ(cpu->a, r.newer);
    EXPECT_EQ(cpu->flag_c, r.carry_out);
    expect_changes_within({{kRandomOlder, kRandomNewer + 1}});
  }
}

TEST_F(RandomTest, SeedWithByteRegistersWritesOneByteEachAndKeepsB) {
  set16(kLogicFrameCounter, 0x9940);
  begin(1, 1, false);
  cpu->a = 0x7700;
  ASSERT_EQ(call_long(CODE_8583E5_M1X1), 0u);
  // Only the counter's low byte $40 is used: $40 + $40 + 1 = $81. The $99 above it plays no part,
  // and the $77 in B survives.
  EXPECT_EQ(w8(kRandomOlder), 0x40);
  EXPECT_EQ(w8(kRandomNewer), 0x81);
  EXPECT_EQ(cpu->a, 0x7781);
  expect_changes_within({{kRandomOlder, kRandomOlder}, {kRandomNewer, kRandomNewer}});
}

TEST_F(RandomTest, FourStepsFromTheWorkedSeed) {
  pair(0x1234, 0x2469);
  // Each value is half the older word, plus the bit shifted out, plus the newer word. $1234 / 2 =
  // $091A, + $2469 = $2D83; then $2469 / 2 = $1234, + $2D83 + 1 = $3FB8.
  const uint16_t expected[] = {0x2D83, 0x3FB8, 0x567A, 0x7656};
  uint16_t previous = 0x2469;
  for (uint16_t e : expected) {
    // The pair is not rewritten, so each step goes on from the last one's result. The carry is
    // cleared again because the rotate would bring it in as bit 15.
    begin(0, 0, false);
    cpu->x = 0xBEEF;
    cpu->y = 0xCAFE;
    ASSERT_EQ(call_long(CODE_8583F3_M0X0), 0u);
    EXPECT_EQ(cpu->a, e);
    EXPECT_EQ(w16(kRandomNewer), e);
    EXPECT_EQ(w16(kRandomOlder), previous);
    EXPECT_FALSE(cpu->flag_c);
    EXPECT_EQ(cpu->x, 0xBEEF);
    EXPECT_EQ(cpu->y, 0xCAFE);
    expect_changes_within({{kRandomOlder, kRandomNewer + 1}});
    previous = e;
  }
}

TEST_F(RandomTest, StepFixedPoints) {
  struct Row {
    uint16_t value;
    bool carry;
  };
  // $FFFF repeats only with the carry set: the rotate gives $FFFF with C = 1, and $FFFF + $FFFF +
  // 1 = $1FFFF leaves $FFFF and C = 1 again.
  for (const Row &r : {Row{0x0000, false}, Row{0xFFFF, true}}) {
    pair(r.value, r.value);
    begin(0, 0, r.carry);
    ASSERT_EQ(call_long(CODE_8583F3_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.value);
    EXPECT_EQ(w16(kRandomOlder), r.value);
    EXPECT_EQ(w16(kRandomNewer), r.value);
    EXPECT_EQ(cpu->flag_c, r.carry);
  }
}

TEST_F(RandomTest, StepWithByteIndexWritesOnlyTheLowByteOfTheOlderWord) {
  pair(0x1111, 0xABCD);
  begin(0, 1, false);
  ASSERT_EQ(call_long(CODE_8583F3_M0X1), 0u);
  // The newer word moves down through an 8-bit index register, so $CD replaces the low byte and
  // the old $11 stays above it.
  EXPECT_EQ(w16(kRandomOlder), 0x11CD);
}

TEST_F(RandomTest, StepWithByteRegistersWorksOnTheLowBytes) {
  pair(0x1111, 0xABCD);
  begin(1, 1, true);
  cpu->a = 0x5500;
  ASSERT_EQ(call_long(CODE_8583F3_M1X1), 0u);
  // ROR $11 with C = 1: $88, C = 1; $88 + $CD + 1 = $156: $56, C = 1.
  EXPECT_EQ(cpu->a, 0x5556);
  EXPECT_EQ(w16(kRandomOlder), 0x11CD);
  EXPECT_EQ(w16(kRandomNewer), 0xAB56);
  EXPECT_TRUE(cpu->flag_c);
}

TEST_F(RandomTest, RangeRoutinesMaskTheStepAndKeepXAndY) {
  struct Row {
    RecompFn fn;
    int x;
    uint16_t mask;
  };
  const Row rows[] = {{CODE_858411_M0X1, 1, 3}, {CODE_858419_M0X0, 0, 7}, {CODE_858419_M0X1, 1, 7}};
  for (const Row &r : rows) {
    pair(0x1234, 0x2469);
    for (int k = 0; k < 40; k++) {
      begin(0, r.x, false);
      cpu->x = 0x21;
      cpu->y = 0x43;
      // Read before each call, because with 8-bit indices the older word keeps its high byte and
      // is not simply the previous newer word.
      const uint16_t older = w16(kRandomOlder), newer = w16(kRandomNewer);
      ASSERT_EQ(call_long(r.fn), 0u);
      // This matches the rotate only because begin cleared the carry; a set carry would add $8000.
      const uint16_t step = (uint16_t)((older >> 1) + newer + (older & 1));
      EXPECT_EQ(w16(kRandomNewer), step);
      EXPECT_EQ(cpu->a, step & r.mask);
      EXPECT_LE(cpu->a, r.mask);
      EXPECT_EQ(cpu->x, 0x21);
      EXPECT_EQ(cpu->y, 0x43);
    }
  }
}

// The 8-bit range stubs mask the low byte and hand over at the mask's high
// byte.
TEST_F(RandomTest, ByteRangeStubsHandOverAtTheMasksHighByte) {
  struct Row {
    RecompFn fn;
    uint32_t resume;
    uint8_t mask;
  };
  const Row rows[] = {{CODE_858409_M1X1, 0x85840F, 1},
                      {CODE_858411_M1X1, 0x858417, 3},
                      {CODE_858419_M1X1, 0x85841F, 7},
                      {CODE_858421_M1X1, 0x858427, 15}};
  for (const Row &r : rows) {
    pair(0x1234, 0x2469);
    begin(1, 1, false);
    cpu->a = 0x9900;  // step: ROR $34 = $1A, + $69 = $83
    bridges.clear();
    call_long(r.fn);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target, r.resume);
    // The low byte $83 masks to 1 for the first stub and to 3 for the other three, with $99 still
    // in B.
    EXPECT_EQ(bridges.back().a, 0x9900 | (0x83 & r.mask));
  }
}

}  // namespace
