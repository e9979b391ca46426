// The indexed screen task on the canary-WRAM fixture: step 0's mark, its
// required-set test, the count and the yield with its resume point; step
// 1's unmark; the counters of steps 6 and 7 and their wrap; marked indices
// that change nothing; and the steps that only return.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_rows/rows_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace rows_cart;

constexpr uint16_t kTask = 0x1300;
// With 8-bit registers the sound calls hand their queueing to the
// interpreter: at $85:8070 for sound $3A, at $85:8058 for sound $39.
constexpr uint32_t kSound3A = 0x858070, kSound39 = 0x858058;
constexpr uint32_t kKeySoundRest = 0x858158;
constexpr uint32_t kYieldBody = 0x8586A0;

class TaskEdges : public GameFixture {
 protected:
  uint8_t step_x = 0;

  void SetUp() override {
    GameFixture::SetUp();
    rows_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The task on index i with the marks, the set index, the counters and
  // the limit; the key sound's rest leaves X = `x`.
  void start(uint8_t i, uint8_t x, uint8_t marks = 0, uint8_t set = 0) {
    native(1, 1);
    cpu->d = kTask;
    cpu->pb = 0xA4;  // the handler's bank, which the yield's JSL pushes
    step_x = x;
    bridges.clear();
    set8(kTask + 0x22, i);
    set8(kTask + 0x40, 0x00);
    set8(kTask + 0x41, 0x1E);  // the key-sound byte at $1E00: no bit of the mask
    set8(0x1E00, 0x00);
    set16(0x1444, 0x0000);
    set8(0x146A, marks);
    set8(0x149C, 0xFF);
    set16(0x11E6, set);
    set16(kTask + 0x30, 0x0041);
    set16(0x1446, 0x0000);
    set8(0x1448, 0x00);
    set16(0x1406, 0x0000);
    // The sound queue's ring and indexes.
    fill(0xE680, 0xE77F, 0x00);
    set8(0x004E, 0);
    set8(0x004F, 0);
    callee_effect[kKeySoundRest] = [this](CpuState *c) { c->x = step_x; };
    // The yield's common body: the caller's return address + 2 and bank as
    // the resume point, the wait count and the screen's yield flag.
    callee_effect[kYieldBody] = [this](CpuState *c) {
      set16(0x1446, (uint16_t)(w16(c->s + 3) + 2));
      set8(0x1448, w8(c->s + 5));
      set16(0x1460, 2);
      set16(0x1406, (uint16_t)(w16(0x1406) | 0x0200));
    };
  }
  void counters(uint8_t c6, uint8_t c7, uint8_t limit) {
    set8(kTask + 0x28, c6);
    set8(kTask + 0x2A, c7);
    set8(kTask + 0x42, limit);
  }
  // The hand-overs in order, the sound calls' apart.
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target != kSound3A && b.target != kSound39) v.push_back(b.target);
    return v;
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && (b.target == kSound3A || b.target == kSound39)) v.push_back(b.target == kSound3A ? 0x3A : 0x39);
    return v;
  }
  uint32_t resume() const { return (uint32_t)w8(0x1448) << 16 | w16(0x1446); }
};

TEST_F(TaskEdges, StepZeroMarksAndYieldsOnceTheSetIsComplete) {
  struct Case {
    const char *name;
    uint8_t index, marks, set;
    uint16_t count;
    bool marked_before, yields;
  };
  const Case cases[] = {
      {"already marked", 0, 0x01, 0, 0x0041, true, false},
      {"not yet complete", 0, 0x00, 1, 0x0041, false, false},
      {"completes", 1, 0x01, 1, 0x0041, false, true},
      {"completes, the count's high byte", 7, 0x41, 2, 0x00FF, false, true},
      {"other bits do not matter", 0, 0xFE, 0, 0x1234, false, true},
      {"a set that needs none", 4, 0x00, 3, 0x0041, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.index, 0, c.marks, c.set);  // step 0 on index i
    set16(kTask + 0x30, c.count);
    ASSERT_EQ(call_long(CODE_A4BE53_M1X1), 0u);
    EXPECT_EQ(w8(0x146A), (uint8_t)(c.marks | kMask[c.index]));
    // Sound $3A for a new mark only, before the yield.
    EXPECT_EQ(sounds(), c.marked_before ? std::vector<uint8_t>{} : std::vector<uint8_t>{0x3A});
    EXPECT_EQ(cpu->flag_m, c.marked_before ? 1 : 0);
    EXPECT_EQ(w16(kTask + 0x30), (uint16_t)(c.yields ? c.count + 1 : c.count));
    EXPECT_EQ(resume(), c.yields ? 0xA4BEB6u : 0u);
    if (c.yields) {
      EXPECT_EQ(w16(kTask + 0x38), 0x86DD);
      EXPECT_EQ(w16(kTask + 0x3A), 0x0085);
      EXPECT_EQ(w16(0x1406) & 0x0200, 0x0200);
    }
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(hand_overs().front(), 0xA4BF8Au);  // the prelude ran first
  }
}

TEST_F(TaskEdges, StepOneTakesTheMarkBackOrLeavesItToTheInterpreter) {
  // Marked: both flag bytes lose the index's bits.
  start(9, 2, 0x0F);
  ASSERT_EQ(call_long(CODE_A4BE53_M1X1), 0u);
  EXPECT_EQ(w8(0x146A), 0x03);
  EXPECT_EQ(w8(0x149C), 0xF3);
  EXPECT_EQ(hand_overs(), (std::vector<uint32_t>{0xA4BF8A, kKeySoundRest, 0xA4BF8F}));
  // Not marked: bit 0 of the key-choice byte tested, then the interpreter.
  for (uint8_t choice = 0; choice < 4; choice++) {
    SCOPED_TRACE(choice);
    start(9, 2, 0x03);
    set8(kTask + 0x44, choice);
    ASSERT_EQ(call_long(CODE_A4BE53_M1X1), 0u);
    EXPECT_EQ(w8(0x146A), 0x03);
    EXPECT_EQ(hand_overs().back(), 0xA4BF1Au);
    EXPECT_EQ(bridges.back().a & 0xFF, kKeyChoice[choice]);
    EXPECT_EQ((bridges.back().p & 0x02) != 0, (kKeyChoice[choice] & 1) == 0);  // Z
  }
}

TEST_F(TaskEdges, CountersStepWithinTheLimit) {
  struct Case {
    const char *name;
    uint8_t index, counter, limit, after;
  };
  const Case cases[] = {
      {"down from 0", 6, 0, 5, 4},    {"down from 3", 6, 3, 5, 2}, {"down, limit 0", 6, 0, 0, 0xFF},
      {"down from $90", 6, 0x90, 5, 4}, {"up from 4", 7, 4, 5, 0},  {"up from 2", 7, 2, 5, 3},
      {"up, limit 0", 7, 9, 0, 0},      {"up past the limit", 7, 7, 5, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.index, (uint8_t)(2 * c.index));
    counters(c.counter, c.counter, c.limit);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4BE53_M1X1), 0u);
    EXPECT_EQ(w8(kTask + 0x1C + 2 * c.index), c.after);
    EXPECT_EQ(w8(kTask + 0x1C + 2 * (13 - c.index)), c.counter);  // the other counter
    EXPECT_EQ(sounds(), std::vector<uint8_t>{0x39});
  }
}

TEST_F(TaskEdges, MarkedCountersAndTheOtherStepsChangeNothing) {
  struct Case {
    const char *name;
    uint8_t index, x, marks;
  };
  const Case cases[] = {
      {"step 6 marked", 6, 12, 0x40}, {"step 7 marked", 7, 14, 0x80}, {"index 2", 2, 4, 0},  {"index 3", 3, 6, 0},
      {"index 4", 4, 8, 0},            {"index 5", 5, 10, 0},          {"index 8", 8, 16, 0}, {"index 9", 9, 18, 0},
      {"index 10", 10, 20, 0},         {"index 11", 11, 22, 0},        {"index 12", 12, 24, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.index, c.x, c.marks);
    counters(1, 1, 5);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4BE53_M1X1), 0u);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(w8(0x146A), c.marks);
    // Only the key sound's pointer byte and the stack change.
    expect_changes_within({{kTask + 0x40, kTask + 0x40}, {0x0100, 0x01FF}});
    std::vector<uint32_t> expected = {0xA4BF8A, kKeySoundRest};
    if (c.marks) expected.push_back(0xA4BF8F);
    EXPECT_EQ(hand_overs(), expected);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace
