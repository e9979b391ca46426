// The VRAM task slots and handlers on the canary-WRAM fixture: the starts'
// answers and what they leave in the slots, the runner's order and pause
// rule, the dispatch through the table, the queue entries a record
// becomes, and the handlers' pace over frames (the runner called once a
// frame, the queue's write offset kept across frames so that every entry
// stays visible).
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_tasks/tasks_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace tasks_cart;

constexpr uint16_t kSlot1 = 0x1E70, kSlot2 = 0x1E80, kSlot3 = 0x1E90;
constexpr uint16_t kQueue = 0x3200;

class VramTasksTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    tasks_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    reset();
  }
  // Canary work RAM with an empty queue, no pause, no uploads, free slots.
  void reset() {
    fill(0, 0x1FFFF, kCanary);
    set16(0x0048, kQueue);
    set16(0x0068, 0);
    set16(0x11E0, 0);
    for (uint16_t s : {kSlot1, kSlot2, kSlot3}) fill(s, s + 15, 0);
    snapshot();
  }
  void put_slot(uint16_t at, uint16_t h, uint16_t p, uint16_t passes = 0, uint16_t index = 0, uint16_t delay = 0) {
    slot(wram.data(), at, h, p, passes, index, delay);
  }
  uint32_t start(RecompFn fn, uint16_t x, uint16_t desc) {
    native(0, 0);
    cpu->x = x;
    cpu->y = desc;
    return call_long(fn);
  }
  // One frame's run of the three slots; the number of queue entries added.
  int frame() {
    const uint16_t before_write = w16(0x0048);
    native(0, 0);
    EXPECT_EQ(call_long(CODE_A4B7F3_M0X0), 0u);
    EXPECT_EQ(cpu->db, 0x81);
    return (w16(0x0048) - before_write) / 10;
  }
  // The queue entry k as its five words.
  std::vector<uint16_t> entry(int k) const {
    std::vector<uint16_t> e;
    for (int f = 0; f < 10; f += 2) e.push_back(w16(kQueue + 10 * k + f));
    return e;
  }
  // The entry record i becomes.
  static std::vector<uint16_t> entry_of(int i) {
    const uint8_t *r = kRecords[i];
    return {(uint16_t)(r[0] | (r[1] | r[8]) << 8), (uint16_t)(r[2] | r[3] << 8), (uint16_t)(r[4] | r[5] << 8),
            (uint16_t)(r[6] | r[7] << 8), (uint16_t)(r[9] | r[10] << 8)};
  }
  // Handler entries seen by the site hook: (handler site, X, A, $0000).
  struct Visit {
    uint32_t site;
    uint16_t x, a, dp0;
  };
  std::vector<Visit> visits;
  void watch_handlers() {
    on_block = [this](uint32_t site) {
      for (uint16_t h : {0xB837, 0xB8AA, 0xB8B5, 0xB8BF, 0xB911})
        if (site == (0x240000u | h)) visits.push_back({site, cpu->x, cpu->a, w16(0x0000)});
    };
    stop_at_block(0xFFFFFFFF);
  }
};

// The starts: answer, Z, X and what the slot holds after.
TEST_F(VramTasksTest, StartsIntoFreeAndBusySlots) {
  struct Row {
    const char *name;
    RecompFn fn;
    bool busy;
    uint16_t desc;
    uint16_t a;
    bool started;
  };
  const Row rows[] = {
      {"B7AF free", CODE_A4B7AF_M0X0, false, kDescSingle, 0, true},
      {"B7AF busy", CODE_A4B7AF_M0X0, true, kDescSingle, 1, false},
      {"B7AF stop into busy", CODE_A4B7AF_M0X0, true, kDescStop, 0, true},
      {"B7AF stop into free", CODE_A4B7AF_M0X0, false, kDescStop, 0, true},
      {"B7D6 free", CODE_A4B7D6_M0X0, false, kDescSingle, 0, true},
      {"B7D6 busy pausable", CODE_A4B7D6_M0X0, true, kDescSingle, kPausable | kScript, false},
      {"B7D6 stop into busy", CODE_A4B7D6_M0X0, true, kDescStop, kPausable | kScript, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    if (r.busy) put_slot(kSlot2, kPausable | kScript, kScriptRepeat, 1, 4, 2);
    snapshot();
    ASSERT_EQ(start(r.fn, kSlot2, r.desc), 0u);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(cpu->flag_z, r.a == 0);
    EXPECT_EQ(cpu->x, kSlot2);
    EXPECT_EQ(cpu->y, r.desc);
    EXPECT_EQ(cpu->db, 0x81);
    if (r.started) {
      const uint16_t h = r.desc == kDescStop ? 0 : kSingle;
      const uint16_t p = r.desc == kDescStop ? kStopParam : kRecordC;
      EXPECT_EQ(w16(kSlot2), h);
      EXPECT_EQ(w16(kSlot2 + 2), p);
      EXPECT_TRUE(all_bytes(kSlot2 + 4, kSlot2 + 15, 0));
      expect_changes_within({{kSlot2, kSlot2 + 15}});
    } else {
      expect_changes_within({});
    }
  }
}

TEST_F(VramTasksTest, StartInTheFirstFreeSlot) {
  struct Row {
    int busy;  // bit k: slot k + 1 busy
    uint16_t a, x;
  };
  const Row rows[] = {{0, 0, kSlot1}, {1, 0, kSlot2}, {3, 0, kSlot3}, {5, 0, kSlot2}, {7, 1, 0x1EA0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.busy);
    reset();
    const uint16_t slots[3] = {kSlot1, kSlot2, kSlot3};
    for (int k = 0; k < 3; k++)
      if (r.busy & 1 << k) put_slot(slots[k], kFlagged, kListAB, 0, 2);
    snapshot();
    ASSERT_EQ(start(CODE_A4B794_M0X0, 0x4444, kDescPaced), 0u);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(cpu->x, r.x);
    if (r.a == 0) {
      EXPECT_EQ(w16(r.x), kPaced);
      EXPECT_EQ(w16(r.x + 2), kListAB);
      expect_changes_within({{r.x, (uint32_t)r.x + 15}});
    } else {
      expect_changes_within({});
    }
  }
}

TEST_F(VramTasksTest, ClearZeroesExactlyTheSlot) {
  fill(0x1E60, 0x1EAF, 0x77);
  snapshot();
  native(0, 0);
  cpu->x = kSlot2;
  ASSERT_EQ(call_long(CODE_A4B7E2_M0X0), 0u);
  EXPECT_TRUE(all_bytes(kSlot2, kSlot2 + 15, 0));
  expect_changes_within({{kSlot2, kSlot2 + 15}});
  EXPECT_EQ(cpu->x, kSlot2);
}

// The runner: slot order, the free slot passed over, and the pause word,
// which holds only the tasks marked pausable (dispatched without bit 15).
TEST_F(VramTasksTest, RunnerOrderAndPause) {
  struct Row {
    uint16_t pause;
    uint16_t h1;
    std::vector<uint16_t> slots_run;
  };
  const Row rows[] = {
      {0, kSingle, {kSlot1, kSlot3}},
      {1, kSingle, {kSlot1, kSlot3}},
      {0, kPausable | kSingle, {kSlot1, kSlot3}},
      {1, kPausable | kSingle, {kSlot3}},
      {0xFF00, kPausable | kSingle, {kSlot3}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.pause * 0x10000u + r.h1);
    reset();
    visits.clear();
    watch_handlers();
    set16(0x0068, r.pause);
    put_slot(kSlot1, r.h1, kRecordA);
    put_slot(kSlot3, kFlagged, kListAB);
    frame();
    std::vector<uint16_t> run;
    for (const Visit &v : visits) run.push_back(v.x);
    EXPECT_EQ(run, r.slots_run);
    for (const Visit &v : visits) {
      EXPECT_EQ(v.a, v.site & 0xFFFF);
      EXPECT_EQ(v.dp0, v.site & 0xFFFF);
    }
    if (r.slots_run.size() == 1) {  // the held task is untouched
      EXPECT_EQ(w16(kSlot1), r.h1);
      EXPECT_EQ(w16(kSlot1 + 2), kRecordA);
    } else {
      EXPECT_EQ(w16(kSlot1), 0);  // the single record ran and ended
    }
    EXPECT_EQ(w16(0x00FC), kSlot3);
  }
}

// Every handler number reaches the handler that its table word names.
TEST_F(VramTasksTest, DispatchReadsTheTable) {
  const uint16_t params[6] = {kScriptRepeat, kRecordA, kListAB, kListAB, kListAB, kRecordA};
  for (uint16_t n = 1; n <= 6; n++) {
    SCOPED_TRACE(n);
    reset();
    visits.clear();
    watch_handlers();
    put_slot(kSlot2, n, params[n - 1]);
    native(0, 0);
    cpu->pb = 0xA4;  // as the runner's long call leaves it
    cpu->db = 0xA4;
    cpu->a = n;
    cpu->x = kSlot2;
    set16(0x00FC, kSlot2);
    ASSERT_EQ(call_long(CODE_A4B81D_M0X0), 0u);
    ASSERT_FALSE(visits.empty());
    EXPECT_EQ(visits[0].site, 0x240000u | kHandlers[n - 1]);
    EXPECT_EQ(visits[0].x, kSlot2);
  }
}

// The append: the record's bytes in the entry's fields, the source bank
// from bytes 1 and 8, the write offset up by 10.
TEST_F(VramTasksTest, RecordBecomesOneQueueEntry) {
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    reset();
    set16(0x0048, 0x3232);
    snapshot();
    native(0, 0);
    cpu->db = 0xA4;
    cpu->a = record_at(i);
    ASSERT_EQ(call_long(CODE_A4B8D8_M0X0), 0u);
    std::vector<uint16_t> e;
    for (int f = 0; f < 10; f += 2) e.push_back(w16(0x3232 + f));
    EXPECT_EQ(e, entry_of(i));
    EXPECT_EQ(w16(0x0048), 0x323C);
    EXPECT_EQ(cpu->x, 0x323C);
    EXPECT_EQ(cpu->a, 0x323C);
    EXPECT_EQ(cpu->y, record_at(i));
    expect_changes_within({{0x0002, 0x0003}, {0x0048, 0x0049}, {0x3232, 0x323B}});
  }
  EXPECT_EQ(entry_of(0), (std::vector<uint16_t>{0x7F80, 0x1801, 0x6000, 0x4000, 0x0200}));
  EXPECT_EQ(entry_of(1)[0] >> 8, 0x7F);
}

TEST_F(VramTasksTest, PacedListWaitsFromFourUploads) {
  struct Row {
    uint16_t uploads;
    int queued;
  };
  const Row rows[] = {{0, 1}, {3, 1}, {4, 0}, {5, 0}, {0xFFFF, 0}};
  for (RecompFn fn : {bank_24_B8B5_M0X0, bank_24_B8BF_M0X0})
    for (const Row &r : rows) {
      SCOPED_TRACE(r.uploads);
      reset();
      set16(0x11E0, r.uploads);
      put_slot(kSlot3, kPaced, kListAB, 0, 2);
      set16(0x00FC, kSlot3);
      snapshot();
      native(0, 0);
      cpu->db = 0xA4;
      cpu->x = kSlot3;
      ASSERT_EQ(call_long(fn), 0u);
      EXPECT_EQ((w16(0x0048) - kQueue) / 10, r.queued);
      if (r.queued) {
        EXPECT_EQ(entry(0), entry_of(1));
        EXPECT_EQ(w16(kSlot3 + 6), 4);
      } else {
        expect_changes_within({});
      }
    }
}

// Lists over frames: entries per frame, and the frame in which the slot
// is free again (and, for the flagged list, the wait flag cleared).
TEST_F(VramTasksTest, ListsOverFrames) {
  struct Row {
    const char *name;
    uint16_t desc;
    std::vector<int> per_frame;
  };
  const Row rows[] = {
      {"flagged two", kDescFlagged, {1, 1, 0}},
      {"flagged empty", kDescFlaggedEmpty, {0}},
      {"paced two", kDescPaced, {1, 1, 0}},
      {"paced one", kDescPacedB, {1, 0}},
      {"single", kDescSingle, {1}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    set16(0x15A2, 1);
    ASSERT_EQ(start(CODE_A4B7AF_M0X0, kSlot3, r.desc), 0u);
    for (size_t f = 0; f < r.per_frame.size(); f++) {
      SCOPED_TRACE(f);
      EXPECT_EQ(frame(), r.per_frame[f]);
      const bool last = f + 1 == r.per_frame.size();
      EXPECT_EQ(w16(kSlot3) == 0, last);
      if (r.desc == kDescFlagged || r.desc == kDescFlaggedEmpty) {
        EXPECT_EQ(w16(0x15A2), last ? 0 : 1);
      }
    }
    EXPECT_TRUE(all_bytes(kSlot3, kSlot3 + 15, 0));
    if (r.desc == kDescPaced || r.desc == kDescFlagged) {
      EXPECT_EQ(entry(0), entry_of(0));
      EXPECT_EQ(entry(1), entry_of(1));
    }
  }
}

// The transfer script with delay 3: its first block at once, the next 3
// frames later, the zero word another 3 frames on, and then, as it
// repeats, the first block again in that same frame with one pass more.
TEST_F(VramTasksTest, ScriptTimingAndRepeat) {
  ASSERT_EQ(start(CODE_A4B7AF_M0X0, kSlot2, kDescScript), 0u);
  std::vector<int> per_frame;
  for (int f = 0; f < 7; f++) per_frame.push_back(frame());
  EXPECT_EQ(per_frame, (std::vector<int>{2, 0, 0, 1, 0, 0, 2}));
  EXPECT_EQ(w16(kSlot2 + 4), 1);  // pass count
  EXPECT_EQ(w16(kSlot2 + 6), 2);  // on the first block again
  EXPECT_EQ(w16(kSlot2 + 8), 2);  // the delay counter, one decrement after the step
  EXPECT_EQ(entry(0), entry_of(0));
  EXPECT_EQ(entry(1), entry_of(1));
  EXPECT_EQ(entry(2), entry_of(2));
  EXPECT_EQ(entry(3), entry_of(0));
  EXPECT_EQ(entry(4), entry_of(1));
}

TEST_F(VramTasksTest, ScriptEnds) {
  // First block address 0: ends in its first run, nothing queued, pass 1.
  ASSERT_EQ(start(CODE_A4B7AF_M0X0, kSlot1, kDescScriptZero), 0u);
  EXPECT_EQ(frame(), 0);
  EXPECT_TRUE(all_bytes(kSlot1, kSlot1 + 15, 0));
  // An empty block still takes its step and its delay (2 here): the
  // pausable script queues its second block two frames later.
  reset();
  ASSERT_EQ(start(CODE_A4B7AF_M0X0, kSlot1, kDescPausableScript), 0u);
  std::vector<int> per_frame;
  for (int f = 0; f < 4; f++) per_frame.push_back(frame());
  EXPECT_EQ(per_frame, (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(entry(0), entry_of(2));
  EXPECT_EQ(w16(kSlot1), kPausable | kScript);
  // Paused, the script holds still.
  set16(0x0068, 1);
  snapshot();
  EXPECT_EQ(frame(), 0);
  expect_changes_within({{0x00FC, 0x00FD}});
}

}  // namespace
