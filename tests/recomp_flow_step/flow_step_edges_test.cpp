// The flow step and the flow script list on the canary-WRAM fixture: the
// flow step on an idle frame (the band table still rebuilt, the records
// still walked, X = 0 at the end), the clear and the two starts, and the
// runner's timing, repetition, busy slots, zero task words and record
// bounds. The slot fill $A4:B7AF runs natively on the cartridge's entries;
// its entry block records the slot and the entry of every fill.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_flow_step/flow_step_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_B87A_M0X0(CpuState *cpu);
uint32_t CODE_83B8E1_M0X0(CpuState *cpu);
uint32_t CODE_83B8F3_M0X0(CpuState *cpu);
uint32_t CODE_83B949_M0X0(CpuState *cpu);
uint32_t bank_03_BEE3_M0X0(CpuState *cpu);
uint32_t bank_03_BE71_M0X0(CpuState *cpu);
uint32_t bank_03_BE1A_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kList = 0x1FF00;  // $7F:FF00 as a WRAM offset
constexpr uint16_t kScriptAB = 0xD000, kScriptDelay3 = 0xD010, kScriptDelay0 = 0xD020, kScriptZeroTask = 0xD030;

class FlowScriptsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const auto put = [this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); };
    flow_step_cart::put_scripts(put);
    flow_step_cart::put_entries(put);
    put(0x810000u | kScriptAB, flow_step_cart::script(1, {0, 1}));
    put(0x810000u | kScriptDelay3, flow_step_cart::script(3, {2}));
    put(0x810000u | kScriptDelay0, flow_step_cart::script(0, {3}));
    put(0x810000u | kScriptZeroTask, flow_step_cart::script(2, {7}));
    on_block = [this](uint32_t site) {
      if (site == 0x24B7AF) fills.push_back({cpu->x, (uint16_t)((cpu->y - flow_step_cart::entry(0)) / 4)});
    };
    stop_at_block(0xFFFFFFFF);  // arms the site hook; no block stops
    free_slots();
  }
  void free_slots() {
    for (uint16_t s : {0x1E70, 0x1E80, 0x1E90}) set16(s, 0);
  }
  uint16_t wait(int n) const { return w16(kList + 6u * n); }
  uint16_t pointer(int n) const { return w16(kList + 6u * n + 2); }
  uint16_t offset(int n) const { return w16(kList + 6u * n + 4); }
  void record(int n, uint16_t wt, uint16_t script, uint16_t off) {
    set16(kList + 6u * n, wt);
    set16(kList + 6u * n + 2, script);
    set16(kList + 6u * n + 4, off);
  }
  void clear_list() {
    native(0, 0);
    ASSERT_EQ(call_long(CODE_83B8E1_M0X0), 0u);
  }
  void start(int n, uint16_t script) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->a = script;
    cpu->x = (uint16_t)(0xFF00 + 6 * n);
    ASSERT_EQ(call_near(bank_03_BEE3_M0X0), 0u);
  }
  // One runner pass; the entries placed in it (entry numbers), in order.
  std::vector<int> pass(RecompFn runner = bank_03_BE71_M0X0) {
    fills.clear();
    native(0, 0);
    cpu->pb = 0x83;
    EXPECT_EQ(call_near(runner), 0u);
    std::vector<int> placed;
    for (const auto &f : fills)
      if (slot_took(f)) placed.push_back(f.second);
    return placed;
  }
  bool slot_took(const std::pair<uint16_t, uint16_t> &f) const {
    return w16(f.first + 2) == flow_step_cart::entry_data(f.second);
  }
  std::vector<std::pair<uint16_t, uint16_t>> fills;  // slot, entry
};

TEST_F(FlowScriptsTest, ClearFreesAllNineAndAPassThenChangesNothing) {
  fill(kList, kList + 0x35, 0x77);
  clear_list();
  EXPECT_TRUE(all_bytes(kList, kList + 0x35, 0));
  EXPECT_EQ(w8(kList + 0x36), kCanary);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->x, 0xFF36);
  EXPECT_EQ(cpu->flag_c, 1);
  snapshot();
  pass();
  EXPECT_TRUE(changes().empty());
  EXPECT_TRUE(fills.empty());
  EXPECT_EQ(cpu->a, 0xFF36);
  EXPECT_EQ(cpu->x, 0xFF36);
}

TEST_F(FlowScriptsTest, StartsSetTheirRecordsOnly) {
  clear_list();
  record(6, 0x1234, 0x5678, 0x0004);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_83B949_M0X0), 0u);
  const uint16_t five[5] = {0xAA03, 0xAA0F, 0xAA29, 0xAA33, 0xAA53};
  for (int n = 0; n < 5; n++) {
    EXPECT_EQ(pointer(n), five[n]) << n;
    EXPECT_EQ(wait(n), 0) << n;
    EXPECT_EQ(offset(n), 0) << n;
  }
  EXPECT_EQ(pointer(6), 0x5678);
  EXPECT_EQ(wait(6), 0x1234);
  EXPECT_EQ(cpu->x, 0xFF18);
  EXPECT_EQ(cpu->a, 0);

  // The nine starts overwrite every record, after the caption's call (the
  // entry graphics upload: its entry's block has the bank byte 0 on this
  // cartridge, so it queues nothing and leaves 2 x entry in $02).
  set16(0x19A2, 2);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_83B8F3_M0X0), 0u);
  const uint16_t nine[9] = {0xE99F, 0xE9AB, 0xE9B7, 0xE9C3, 0xE9CF, 0xE9DB, 0xE9E7, 0xE9F1, 0xE9FB};
  for (int n = 0; n < 9; n++) {
    EXPECT_EQ(pointer(n), nine[n]) << n;
    EXPECT_EQ(wait(n), 0) << n;
    EXPECT_EQ(offset(n), 0) << n;
  }
  EXPECT_EQ(w16(0x0002), 4);
  EXPECT_EQ(cpu->x, 0xFF30);
}

// The first step comes in the first pass after the start, with the word at
// offset 2, and the same pass loads the delay and lowers it.
TEST_F(FlowScriptsTest, FirstStepInTheFirstPass) {
  clear_list();
  start(0, kScriptDelay3);
  EXPECT_EQ(pass(), std::vector<int>{2});
  EXPECT_EQ(offset(0), 2);
  EXPECT_EQ(wait(0), 2);
  EXPECT_EQ(w16(0x1E70), flow_step_cart::entry_task(2));
  EXPECT_EQ(w16(0x0000), kScriptDelay3);
}

TEST_F(FlowScriptsTest, DelayWordSetsThePassesBetweenSteps) {
  struct Row {
    uint16_t script;
    int passes;
    std::vector<int> stepping;
  };
  for (const Row &r : {Row{kScriptAB, 6, {0, 1, 2, 3, 4, 5}}, Row{kScriptDelay3, 8, {0, 3, 6}}}) {
    clear_list();
    start(0, r.script);
    std::vector<int> stepped;
    for (int p = 0; p < r.passes; p++) {
      free_slots();
      if (!pass().empty()) stepped.push_back(p);
    }
    EXPECT_EQ(stepped, r.stepping) << std::hex << r.script;
  }
  // Delay 0: the wait wraps to $FFFF, the next step 65,536 passes later.
  clear_list();
  start(0, kScriptDelay0);
  EXPECT_EQ(pass().size(), 1u);
  EXPECT_EQ(wait(0), 0xFFFF);
  set16(kList, 1);
  free_slots();
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(wait(0), 0);
  EXPECT_EQ(pass().size(), 1u);
}

// A, B, A, B: the pass that meets the end word goes back to offset 2 and
// runs A in the same pass.
TEST_F(FlowScriptsTest, ScriptRepeatsFromItsFirstEntry) {
  clear_list();
  start(0, kScriptAB);
  std::vector<int> order, offsets;
  for (int p = 0; p < 5; p++) {
    free_slots();
    for (int k : pass()) order.push_back(k);
    offsets.push_back(offset(0));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(offsets, (std::vector<int>{2, 4, 2, 4, 2}));
}

// All three slots busy: the entry is dropped, not retried; the wait is
// not reloaded until an entry is placed.
TEST_F(FlowScriptsTest, BusySlotsDropTheEntry) {
  clear_list();
  start(0, kScriptDelay3);
  record(1, 0, kScriptAB, 0);
  for (uint16_t s : {0x1E70, 0x1E80, 0x1E90}) set16(s, 0x0009);
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(offset(0), 2);
  EXPECT_EQ(wait(0), 0);
  EXPECT_EQ(offset(1), 2);
  EXPECT_EQ(wait(1), 0);
  for (uint16_t s : {0x1E70, 0x1E80, 0x1E90}) EXPECT_EQ(w16(s), 0x0009);
  // The next pass runs the following entry: B for record 1; the lowest
  // record takes the lowest free slot.
  set16(0x1E80, 0);
  set16(0x1E90, 0);
  EXPECT_EQ(pass(), (std::vector<int>{2, 1}));
  EXPECT_EQ(w16(0x1E80), flow_step_cart::entry_task(2));
  EXPECT_EQ(w16(0x1E90), flow_step_cart::entry_task(1));
  EXPECT_EQ(offset(1), 4);
  EXPECT_EQ(wait(0), 2);
  EXPECT_EQ(wait(1), 0);
}

TEST_F(FlowScriptsTest, ZeroTaskWordFreesTheFirstSlotAndCountsAsPlaced) {
  clear_list();
  start(0, kScriptZeroTask);
  for (uint16_t s : {0x1E70, 0x1E80, 0x1E90}) set16(s, 0x0009);
  set16(0x1E72, 0x4444);
  EXPECT_EQ(pass(), std::vector<int>{7});
  EXPECT_EQ(w16(0x1E70), 0);
  EXPECT_EQ(w16(0x1E72), flow_step_cart::entry_data(7));
  EXPECT_EQ(w16(0x1E80), 0x0009);
  EXPECT_EQ(wait(0), 1);
}

// The five-record runner never touches records 5-8; the nine-record one
// lowers their waits, with or without a script, and passes over a free one.
TEST_F(FlowScriptsTest, RunnersKeepToTheirRecords) {
  clear_list();
  record(3, 4, 0, 0);
  record(5, 0, kScriptAB, 0);
  record(7, 3, 0, 0);
  record(8, 2, kScriptAB, 2);
  snapshot();
  EXPECT_TRUE(pass(bank_03_BE1A_M0X0).empty());
  EXPECT_EQ(wait(3), 3);
  EXPECT_TRUE(unchanged(kList + 30, kList + 0x35));
  EXPECT_EQ(cpu->x, 0xFF1E);
  EXPECT_EQ(pass(), std::vector<int>{0});
  EXPECT_EQ(wait(3), 2);
  EXPECT_EQ(wait(5), 0);
  EXPECT_EQ(wait(7), 2);
  EXPECT_EQ(wait(8), 1);
  EXPECT_EQ(offset(8), 2);
  EXPECT_EQ(w16(kList + 6 * 6 + 2), 0);
}

// ---- The flow step ----------------------------------------------------------------------

class FlowStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const auto put = [this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); };
    substeps_cart::put_tables(put);
    blocks_cart::put(put);
    scene_cart::put_list(put, 3);
    scene_cart::put_walk_tables(put);
  }
};

// Every callee idle (the sub-step resting, the VRAM delay running, no
// script): the band table is still built in the half the selector names
// and the selector flipped, the records still walked, and X = 0 at the
// end, A = Y = twice the number of listed records.
TEST_F(FlowStepTest, IdleFrameStillBuildsTheBandsAndWalks) {
  set16(0x19A6, 8);
  set16(0x19CC, 0x0040);
  set16(0x1E4C, 1);
  set16(0x15FE, 0);
  for (int n = 0; n < 27; n++) set16(kList + 2u * n, 0);
  for (uint16_t r : {0x04A0, 0x05A0, 0x06A0}) set16(r + 0x1A, 0);
  set16(0x19AA, 0);
  set16(0x19AC, 0);
  set16(0x19AE, 0);
  for (uint8_t half : {0, 1}) {
    set8(0xEF00, half);
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = 0x1234;
    ASSERT_EQ(call_near(bank_03_B87A_M0X0), 0u);
    EXPECT_EQ(w8(0xEF00), half ^ 1);
    const uint32_t table = half ? 0xEF10 : 0xEF30;
    EXPECT_EQ(w8(table), 16) << (int)half;
    EXPECT_EQ(cpu->x, 0);
    EXPECT_EQ(cpu->flag_z, 1);
    EXPECT_EQ(cpu->a, 6);
    EXPECT_EQ(cpu->y, 6);
    EXPECT_EQ(w16(0x19CC), 0x003F - half);
    EXPECT_EQ(w16(0x19A6), 8);
    EXPECT_EQ(w16(0x0018), 3);
  }
}

}  // namespace
