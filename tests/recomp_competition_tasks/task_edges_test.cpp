// The edge cases of the competition task routines on the canary-WRAM
// fixture: the selection clamp, the count of leading non-zero words, the
// five-way dispatch's way to each branch (and past its table), the
// flag-driven steps and the sound check with the test its flags choose.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/recomp.h"
#include "tests/recomp_competition_tasks/tasks_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_8BC9C0_M1X1(CpuState *cpu);
uint32_t CODE_8BCB84_M1X1(CpuState *cpu);
uint32_t CODE_8BCBCB_M1X1(CpuState *cpu);
uint32_t CODE_8BCC97_M1X1(CpuState *cpu);
uint32_t bank_0B_CCEC_M1X1(CpuState *cpu);

namespace {

using namespace tasks_cart;

class TaskEdges : public GameFixture {
 protected:
  void start() {
    native(1, 1);
    cpu->d = kTask;
    cpu->pb = 0x8B;
    cpu->db = 0x81;
    put_tasks([this](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); });
    bridges.clear();
  }
  // The hand-overs in the order they came.
  std::vector<uint32_t> handed() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') v.push_back(b.target);
    return v;
  }
};

// Below the selector's limit the selection stays; at or above it the limit
// less one is kept; A is the kept value plus one.
TEST_F(TaskEdges, SelectionClamp) {
  struct Row {
    uint8_t select, selection, kept;
  } rows[] = {
      {0, 0, 0}, {0, 4, 4}, {0, 5, 4}, {0, 0xFF, 4}, {1, 9, 9}, {1, 10, 9}, {1, 0x40, 9}, {2, 0x7F, 0x7F}, {2, 0x80, 0x7F},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "selector " << (int)r.select << " selection " << (int)r.selection);
    start();
    set8(kTask + 0x42, r.select);
    set8(kTask + 0x44, r.selection);
    snapshot();
    EXPECT_EQ(call_long(CODE_8BC9C0_M1X1), 0u);
    EXPECT_EQ(w8(0x14A0), r.kept);
    EXPECT_EQ(cpu->a & 0xFF, (uint8_t)(r.kept + 1));
    expect_changes_within({{0x14A0, 0x14A0}});
  }
}

// The count stops at the first zero word: the later ones never count.
TEST_F(TaskEdges, LeadingNonZeroCount) {
  struct Row {
    uint16_t w[4];
    uint8_t count;
  } rows[] = {
      {{0, 1, 1, 1}, 0}, {{1, 0, 1, 1}, 1}, {{1, 1, 0, 1}, 2}, {{1, 1, 1, 0}, 3}, {{1, 1, 1, 1}, 4},
      {{0x0001, 0x0100, 1, 1}, 1},  // the 8-bit loads see only the low bytes
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "count " << (int)r.count);
    start();
    for (int i = 0; i < 4; i++) set16(0x0090 + 2 * i, r.w[i]);
    set8(kTask + 0x60, 0x03);
    snapshot();
    EXPECT_EQ(call_long(CODE_8BCB84_M1X1), 0u);
    EXPECT_EQ(w8(kTask + 0x60), r.count);
    EXPECT_EQ(w8(kTask + 0x6A), 0x03);
    expect_changes_within({{kTask + 0x60, kTask + 0x60}, {kTask + 0x6A, kTask + 0x6A}});
  }
}

// Counts 0-3 reach their branch's hand-over; count 4 and count 1 with $1C
// zero reach the sound check; count 5 takes the word after the table.
TEST_F(TaskEdges, DispatchByCount) {
  struct Row {
    uint8_t count, test;
    uint32_t first;
  } rows[] = {
      {0, 5, 0x8BCCAC}, {1, 5, 0x8BCCBB}, {1, 0, 0x858070}, {2, 5, 0x8BCCC8},
      {3, 5, 0x8BCCDC}, {4, 5, 0x858070}, {5, 5, 0x8B1CA5},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "count " << (int)r.count << " $1C " << (int)r.test);
    start();
    set8(kTask + 0x60, r.count);
    set8(kTask + 0x1C, r.test);
    set8(kTask + 0x64, 0);
    set8(kTask + 0x68, 0);
    set16(0x00C0, 0);
    rom_put(0x8BCCA8, {0xA5, 0x1C});  // the first branch's bytes follow the table
    call_long(CODE_8BCC97_M1X1);
    const std::vector<uint32_t> h = handed();
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), r.first);
  }
}

// The steps run by the flags, $64's pair before $68's step before the last.
TEST_F(TaskEdges, FlagDrivenSteps) {
  struct Row {
    uint8_t first, second;
    uint16_t hold;
    std::vector<uint32_t> handed;
  } rows[] = {
      {0, 0, 0, {}},
      {1, 0, 0, {0x8BCC2C, 0x8BCC3F}},
      {0, 1, 0, {0x8BCC3F, 0x8BCC5F}},
      {0, 0, 0x0001, {0x8BCC3F}},
      {0, 0, 0x0100, {}},  // the 8-bit load sees only $00C0's low byte
      {1, 1, 0x0001, {0x8BCC2C, 0x8BCC3F, 0x8BCC3F, 0x8BCC5F, 0x8BCC3F}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "$64 " << (int)r.first << " $68 " << (int)r.second << " $C0 " << r.hold);
    start();
    set8(kTask + 0x64, r.first);
    set8(kTask + 0x68, r.second);
    set16(0x00C0, r.hold);
    snapshot();
    EXPECT_EQ(call_long(CODE_8BCBCB_M1X1), 0u);
    EXPECT_EQ(handed(), r.handed);
    if (r.handed.empty()) expect_changes_within({});
  }
}

// The check answers the inverse of the chosen test's carry: a test's carry
// set plays through $85:807B and answers clear, a clear one queues sound
// $3A and answers set. $64 wins over $68; with neither and $00C0 zero the
// third test answers clear at once.
TEST_F(TaskEdges, SoundCheckAnswer) {
  struct Row {
    const char *name;
    uint8_t first, second;
    uint16_t hold;
    uint32_t test_end;  // the chosen test's hand-over, 0: none
    bool test_carry, answer;
  } rows[] = {
      {"first, carry set", 1, 1, 0, 0x8BCD1B, true, false},
      {"first, carry clear", 1, 0, 0, 0x8BCD1B, false, true},
      {"second, carry set", 0, 1, 1, 0x8BCD2C, true, false},
      {"second, carry clear", 0, 1, 0, 0x8BCD2C, false, true},
      {"third, no hold", 0, 0, 0, 0, false, true},
      {"third, hold, carry set", 0, 0, 1, 0x8BCD46, true, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start();
    set8(kTask + 0x64, r.first);
    set8(kTask + 0x68, r.second);
    set16(0x00C0, r.hold);
    set8(kTask + 0x1C, 0x09);
    cpu->flag_c = !r.test_carry;
    if (r.test_end) callee_effect[r.test_end] = [&r](CpuState *c) { c->flag_c = r.test_carry; };
    EXPECT_EQ(call_long(bank_0B_CCEC_M1X1), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.answer);
    std::vector<uint32_t> expect;
    if (r.test_end) expect.push_back(r.test_end);
    expect.push_back(r.answer ? 0x858070 : 0x858087);  // sound $3A, or $85:8085's rest
    EXPECT_EQ(handed(), expect);
  }
}

}  // namespace
