// The state blocks on the canary-WRAM fixture: which block the match
// setting sets up and steps, what a set-up queues, the frames that refuse a
// step, the cadence of steps and events, the cycle of positions, and the
// slot rules of both blocks' steps (resting entries, restarts before and
// after the restarting slot, the leaders' hand-over mark, the gated slots).
// The VRAM transfer queue and the window routines run natively.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/prematch_flow/flow_blocks.h"
#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kQueue = 0x3200;

struct Transfer {
  uint16_t vram, source;
};

// The words of each block that the animation owns (the +$1E words and the
// unused ones apart).
const std::vector<uint16_t> kFirstWords = {0x15C0, 0x15C2, 0x15C4, 0x15C6, 0x15C8, 0x15CA, 0x15CC,
                                           0x15CE, 0x15D2, 0x15D4, 0x15D6, 0x15D8, 0x15DA, 0x15DC};
const std::vector<uint16_t> kSecondWords = {0x15E0, 0x15E2, 0x15E4, 0x15E6, 0x15E8, 0x15EA,
                                            0x15EC, 0x15EE, 0x15F2, 0x15F4, 0x15FA, 0x15FC};
const uint16_t kFirstSlots[10] = {0x15C0, 0x15C2, 0x15C4, 0x15C6, 0x15C8, 0x15CA, 0x15D2, 0x15D4, 0x15D6, 0x15D8};
const uint16_t kSecondSlots[8] = {0x15E0, 0x15E2, 0x15E4, 0x15E6, 0x15E8, 0x15EA, 0x15F2, 0x15F4};

class BlocksEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    blocks_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    frame_words(2);
    snapshot();
  }
  void frame_words(uint16_t setting, uint16_t counter = 0) {
    set16(0x1E4C, setting);
    set16(0x0048, kQueue);
    set16(0x003A, counter);
    set16(0x15B4, 0);
    set16(0x11E0, 0);
    set16(0x0070, 0x0004);
  }
  uint32_t setup() {
    native(0, 0);
    return call_long(CODE_83A97E_M0X0);
  }
  uint32_t update() {
    native(0, 0);
    return call_long(CODE_83AA4C_M0X0);
  }
  uint32_t first_step() {
    native(0, 0);
    set16(0x0000, 0x009A);
    return call_long(CODE_83AA96_M0X0);
  }
  uint32_t second_step() {
    native(0, 0);
    set16(0x0000, 0x009A);
    return call_long(CODE_83ACCF_M0X0);
  }
  // The transfers queued since the queue was last emptied, each checked for
  // the fixed fields: 16 bytes from bank $9A by the DMA word $1801.
  std::vector<Transfer> queued() {
    std::vector<Transfer> v;
    for (uint16_t at = kQueue; at < w16(0x0048); at += 10) {
      EXPECT_EQ(w8(at), 0x80);
      EXPECT_EQ(w8(at + 1), 0x9A);
      EXPECT_EQ(w16(at + 2), 0x1801);
      EXPECT_EQ(w16(at + 8), 0x0010);
      v.push_back({w16(at + 4), w16(at + 6)});
    }
    set16(0x0048, kQueue);
    return v;
  }
  // The slots the queue shows, by the VRAM positions of the tables for
  // layout select 0.
  std::vector<int> first_slots_shown() {
    std::vector<int> v;
    for (const Transfer &t : queued()) v.push_back((t.vram - 0x5000) / 8);
    return v;
  }
  std::vector<int> second_slots_shown() {
    std::vector<int> v;
    for (const Transfer &t : queued()) v.push_back((t.vram - 0x5800) / 8);
    return v;
  }
  void first_block(std::vector<uint16_t> frames, uint16_t pos, uint16_t dir, uint16_t timer) {
    for (int k = 0; k < 10; k++) set16(kFirstSlots[k], frames[k]);
    set16(0x15CE, pos);
    set16(0x15DA, dir);
    set16(0x15DC, timer);
    set16(0x15FE, 0);
  }
  void second_block(std::vector<uint16_t> frames, uint16_t pos, uint16_t dir, uint16_t timer) {
    for (int k = 0; k < 8; k++) set16(kSecondSlots[k], frames[k]);
    set16(0x15EE, pos);
    set16(0x15FA, dir);
    set16(0x15FC, timer);
    set16(0x15FE, 0);
  }
  // A table of slot-rule rows against one block's step: what is queued (by
  // slot) and the frames after the step, with the step delay reloaded.
  struct RuleRow {
    const char *what;
    std::vector<uint16_t> before;
    uint16_t pos;
    std::vector<int> shown;
    std::vector<uint16_t> after;
  };
  void expect_rules(const std::vector<RuleRow> &rows, bool first) {
    const uint16_t *slots = first ? kFirstSlots : kSecondSlots;
    const int n = first ? 10 : 8;
    for (const RuleRow &r : rows) {
      SCOPED_TRACE(r.what);
      if (first) first_block(r.before, r.pos, 1, 0x0100);
      else second_block(r.before, r.pos, 1, 0x0100);
      EXPECT_EQ(first ? first_step() : second_step(), 0u);
      EXPECT_EQ(first ? first_slots_shown() : second_slots_shown(), r.shown);
      for (int k = 0; k < n; k++) EXPECT_EQ(w16(slots[k]), r.after[k]) << "slot " << k;
      EXPECT_EQ(w16(first ? 0x15CC : 0x15EC), first ? 1 : 10);
      EXPECT_EQ(w16(first ? 0x15DC : 0x15FC), 0x0100);  // no event: the timer is not negative
    }
  }
  bool words_unchanged(const std::vector<uint16_t> &words) const {
    for (uint16_t a : words)
      if (!unchanged(a, a + 1)) return false;
    return true;
  }
};

// The setting picks the block: 0 the second, 1 none, any other value the
// first; the set-up fills every slot of its block with the set-up picture
// in slot order and leaves the other block, and the unused words, alone.
TEST_F(BlocksEdgesTest, TheSettingPicksTheBlockThatIsSetUp) {
  struct Row {
    uint16_t setting;
    int block;  // 0 none, 1 first, 2 second
  };
  for (const Row r : {Row{0, 2}, Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{0x8000, 1}}) {
    SCOPED_TRACE(r.setting);
    fill(0x15C0, 0x15FF, kCanary);
    frame_words(r.setting, 0x0005);
    set16(0x15DE, 0x1234);
    set16(0x15FE, 0x0001);
    snapshot();
    EXPECT_EQ(setup(), 0u);
    EXPECT_EQ(w16(0x15DE), 0);
    EXPECT_EQ(w16(0x15FE), 0);
    for (uint16_t unused : {0x15D0, 0x15F0, 0x15F6, 0x15F8}) EXPECT_TRUE(unchanged(unused, unused + 1)) << unused;
    EXPECT_EQ(words_unchanged(kFirstWords), r.block != 1);
    EXPECT_EQ(words_unchanged(kSecondWords), r.block != 2);
    const std::vector<Transfer> t = queued();
    if (r.block == 1) {
      const uint16_t frames[10] = {0, 7, 4, 4, 0, 7, 7, 7, 7, 7};
      for (int k = 0; k < 10; k++) EXPECT_EQ(w16(kFirstSlots[k]), frames[k]) << k;
      EXPECT_EQ(w16(0x15CC), 1);
      EXPECT_EQ(w16(0x15CE), 0);
      EXPECT_EQ(w16(0x15DA), 0);
      EXPECT_EQ(w16(0x15DC), blocks_cart::kDelayWords[5]);
      ASSERT_EQ(t.size(), 10u);
      for (int k = 0; k < 10; k++) {
        EXPECT_EQ(t[k].vram, 0x5000 + 8 * k);
        EXPECT_EQ(t[k].source, blocks_cart::picture(0, 6));
      }
    } else if (r.block == 2) {
      EXPECT_EQ(w16(0x15E0), 0);
      for (int k = 1; k < 8; k++) EXPECT_EQ(w16(kSecondSlots[k]), 9) << k;
      EXPECT_EQ(w16(0x15EC), 1);
      EXPECT_EQ(w16(0x15FC), blocks_cart::kDelayWords[5]);
      ASSERT_EQ(t.size(), 8u);
      for (int k = 0; k < 8; k++) {
        EXPECT_EQ(t[k].vram, 0x5800 + 8 * k);
        EXPECT_EQ(t[k].source, blocks_cart::picture(3, 8));
      }
    } else {
      EXPECT_TRUE(t.empty());
    }
  }
}

// The update with setting 1 runs the window step alone: no word of either
// block changes, nothing is queued.
TEST_F(BlocksEdgesTest, SettingOneOnlyRunsTheWindowStep) {
  frame_words(1);
  for (uint16_t a = 0x15C0; a < 0x15FE; a += 2) set16(a, 0xFFFF);
  snapshot();
  const uint8_t flip = w8(0xEF50);
  EXPECT_EQ(update(), 0u);
  EXPECT_TRUE(unchanged(0x15C0, 0x15FD));
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(w8(0xEF50), (uint8_t)(flip ^ 1));  // the window step ran
}

// A frame of the panel sequence or with three or more sprite uploads counts
// both words down and runs the window step, but steps no slot; the step
// waits for the next frame that allows it.
TEST_F(BlocksEdgesTest, RefusedFramesCountDownButDoNotStep) {
  struct Row {
    uint16_t panel, uploads;
    bool steps;
  };
  for (const Row r : {Row{1, 0, false}, Row{0x8000, 0, false}, Row{0, 3, false}, Row{0, 0xFFFF, false},
                      Row{0, 2, true}, Row{0, 0, true}}) {
    for (uint16_t setting : {2, 0}) {
      SCOPED_TRACE(testing::Message() << r.panel << " " << r.uploads << " setting " << setting);
      frame_words(setting);
      set16(0x15B4, r.panel);
      set16(0x11E0, r.uploads);
      if (setting)
        first_block({0, 7, 4, 4, 0, 7, 7, 7, 7, 7}, 0, 0, 0x0010);
      else
        second_block({0, 9, 9, 9, 9, 9, 9, 9}, 0, 0, 0x0010);
      const uint16_t delay_at = setting ? 0x15CC : 0x15EC, timer_at = setting ? 0x15DC : 0x15FC;
      set16(delay_at, 0xFFFE);  // a step already refused once
      const uint8_t flip = w8(0xEF50);
      snapshot();
      EXPECT_EQ(update(), 0u);
      EXPECT_EQ(w8(0xEF50), (uint8_t)(flip ^ 1));
      EXPECT_EQ(w16(timer_at), 0x000F);
      EXPECT_EQ(w16(delay_at), r.steps ? (setting ? 1 : 10) : 0xFFFD);
      EXPECT_EQ(queued().empty(), !r.steps);
      EXPECT_EQ(w16(setting ? 0x15C0 : 0x15E0), r.steps ? 1 : 0);
    }
  }
}

// After a set-up the first step comes in the second update; then the first
// block steps every second frame, the second every eleventh. An event
// waits for the first step after its timer has gone negative.
TEST_F(BlocksEdgesTest, StepsAndEventsComeAtTheirFrames) {
  struct Row {
    uint16_t setting;
    std::vector<int> steps;
  };
  for (const Row &r : {Row{2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}}, Row{0, {2, 13, 24}}}) {
    SCOPED_TRACE(r.setting);
    frame_words(r.setting);
    EXPECT_EQ(setup(), 0u);
    queued();
    const uint16_t timer_at = r.setting ? 0x15DC : 0x15FC, pos_at = r.setting ? 0x15CE : 0x15EE;
    set16(timer_at, 2);
    std::vector<int> steps, events;
    uint16_t pos = w16(pos_at);
    for (int f = 1; f <= 24; f++) {
      set16(0x003A, (uint16_t)f);
      EXPECT_EQ(update(), 0u);
      if (!queued().empty()) steps.push_back(f);
      if (w16(pos_at) != pos) events.push_back(f);
      pos = w16(pos_at);
    }
    EXPECT_EQ(steps, r.steps);
    // The timer (2) is negative from the third update on; the event comes
    // with the next step, which reloads it from the delay of that frame.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], r.setting ? 4 : 13);
  }
}

// The events run the cycle position 1, 2, 1, 0, 1, 2, ...; every rise to 1
// restarts slot 6 (first block) or 4 (second), every rise to 2 slot 8 or 6,
// before the slots of that step, which then show their frame 0.
TEST_F(BlocksEdgesTest, EventsCycleThePositionAndRestartSlots) {
  const uint16_t kPositions[8] = {1, 2, 1, 0, 1, 2, 1, 0};
  for (int block : {1, 2}) {
    SCOPED_TRACE(block);
    if (block == 1)
      first_block({7, 7, 4, 4, 7, 7, 7, 7, 7, 7}, 0, 0, 0xFFFF);
    else
      second_block({9, 9, 9, 9, 9, 9, 9, 9}, 0, 0, 0xFFFF);
    for (int e = 0; e < 8; e++) {
      SCOPED_TRACE(e);
      const uint16_t timer_at = block == 1 ? 0x15DC : 0x15FC;
      set16(timer_at, 0xFFFF);
      // The restart targets rest before the event.
      if (block == 1) {
        set16(0x15D2, 7);
        set16(0x15D6, 7);
      } else {
        set16(0x15E8, 9);
        set16(0x15F2, 9);
      }
      EXPECT_EQ(block == 1 ? first_step() : second_step(), 0u);
      const std::vector<int> shown = block == 1 ? first_slots_shown() : second_slots_shown();
      const uint16_t pos = w16(block == 1 ? 0x15CE : 0x15EE);
      EXPECT_EQ(pos, kPositions[e]);
      const bool rose = e == 0 || e == 4 ? true : (e == 1 || e == 5);
      const int low = block == 1 ? 6 : 4, high = block == 1 ? 8 : 6;
      const bool low_started = rose && pos == 1, high_started = rose && pos == 2;
      EXPECT_EQ(std::count(shown.begin(), shown.end(), low) == 1, low_started);
      // Slot 8 (6) shows only where the position lets it step.
      EXPECT_EQ(std::count(shown.begin(), shown.end(), high) == 1, high_started);
    }
  }
}

// The slot rules of the first block's step, each from its own set of
// frames: what is queued (by slot) and the frames after the step.
TEST_F(BlocksEdgesTest, FirstBlockSlotRules) {
  expect_rules({
      {"resting entries queue nothing", {7, 7, 4, 4, 7, 7, 7, 7, 7, 7}, 2, {}, {7, 7, 4, 4, 7, 7, 7, 7, 7, 7}},
      // Slot 0 at frame 4 restarts slot 1, which shows frame 0 in the same step.
      {"a later slot restarted shows now", {4, 7, 4, 4, 7, 7, 7, 7, 7, 7}, 0, {0, 1}, {5, 1, 4, 4, 7, 7, 7, 7, 7, 7}},
      // Slot 1 at frame 3 restarts slot 0, which shows at the next step.
      {"an earlier slot restarted waits", {7, 3, 4, 4, 7, 7, 7, 7, 7, 7}, 0, {1}, {0, 4, 4, 4, 7, 7, 7, 7, 7, 7}},
      {"frame 6 of slots 0 and 1 restarts 2 and 3", {6, 6, 4, 4, 7, 7, 7, 7, 7, 7}, 0, {0, 1, 2, 3},
       {7, 7, 1, 1, 7, 7, 7, 7, 7, 7}},
      // A leader at its $FFFE entry moves on, restarts its follower (which
      // shows frame 0 in the same step) and queues nothing itself.
      {"a leader hands over", {7, 7, 4, 4, 3, 7, 3, 7, 7, 7}, 0, {5, 7}, {7, 7, 4, 4, 4, 1, 4, 1, 7, 7}},
      {"a follower at frame 5 restarts its leader", {7, 7, 4, 4, 7, 5, 7, 5, 7, 7}, 1, {5, 7},
       {7, 7, 4, 4, 0, 6, 0, 6, 7, 7}},
      // At position 0 slot 6's frame decides slot 7's rule: 7 no restart.
      {"slot 7 at position 0, slot 6 resting", {7, 7, 4, 4, 7, 7, 7, 5, 7, 7}, 0, {7}, {7, 7, 4, 4, 7, 7, 7, 6, 7, 7}},
      // Slot 6 steps first: from 4 it reaches 5, and slot 7 restarts it.
      {"slot 7 at position 0, slot 6 at 5", {7, 7, 4, 4, 7, 7, 4, 2, 7, 7}, 0, {6, 7}, {7, 7, 4, 4, 7, 7, 0, 3, 7, 7}},
      {"position 0 holds slots 8 and 9", {7, 7, 4, 4, 7, 7, 7, 7, 0, 1}, 0, {}, {7, 7, 4, 4, 7, 7, 7, 7, 0, 1}},
      // Position 1: a resting slot 8 stays, slot 9 runs without its rule.
      {"position 1, slot 8 resting", {7, 7, 4, 4, 7, 7, 7, 7, 7, 3}, 1, {9}, {7, 7, 4, 4, 7, 7, 7, 7, 7, 4}},
      {"position 1, slot 8 running", {7, 7, 4, 4, 7, 7, 7, 7, 2, 3}, 1, {8, 9}, {7, 7, 4, 4, 7, 7, 7, 7, 0, 4}},
      {"slot 8 at 4 restarts slot 9", {7, 7, 4, 4, 7, 7, 7, 7, 4, 5}, 1, {8, 9}, {7, 7, 4, 4, 7, 7, 7, 7, 5, 1}},
      {"position 2 steps both", {7, 7, 4, 4, 7, 7, 7, 7, 2, 3}, 2, {8, 9}, {7, 7, 4, 4, 7, 7, 7, 7, 0, 4}},
      {"every slot shows", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  }, true);
}

// The second block's rules: even slots at 8 start the next odd slot (slot 0
// also slot 2), odd slots at 7 restart the even slot before, slot 5 pushes
// slot 4 one frame on, slots 6 and 7 by the cycle position.
TEST_F(BlocksEdgesTest, SecondBlockSlotRules) {
  expect_rules({
      {"resting entries queue nothing", {9, 9, 9, 9, 9, 9, 9, 9}, 2, {}, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"slot 0 at 8 starts slots 1 and 2", {8, 9, 9, 9, 9, 9, 9, 9}, 0, {0, 1, 2}, {9, 1, 1, 9, 9, 9, 9, 9}},
      {"slot 3 at 7 restarts slot 2 for the next step", {9, 9, 9, 7, 9, 9, 9, 9}, 0, {3}, {9, 9, 0, 8, 9, 9, 9, 9}},
      {"slot 5 at 7 pushes slot 4 on", {9, 9, 9, 9, 3, 7, 9, 9}, 1, {4, 5}, {9, 9, 9, 9, 5, 8, 9, 9}},
      {"position 0: slot 4 at 7 is pushed on", {9, 9, 9, 9, 6, 2, 9, 9}, 0, {4, 5}, {9, 9, 9, 9, 8, 3, 9, 9}},
      {"position 0: slot 4 resting stays", {9, 9, 9, 9, 9, 7, 9, 9}, 0, {5}, {9, 9, 9, 9, 9, 8, 9, 9}},
      {"position 0 holds slots 6 and 7", {9, 9, 9, 9, 9, 9, 0, 1}, 0, {}, {9, 9, 9, 9, 9, 9, 0, 1}},
      {"position 1, slot 6 resting", {9, 9, 9, 9, 9, 9, 9, 7}, 1, {7}, {9, 9, 9, 9, 9, 9, 9, 8}},
      {"position 1, slot 6 running", {9, 9, 9, 9, 9, 9, 3, 7}, 1, {6, 7}, {9, 9, 9, 9, 9, 9, 0, 8}},
      {"slot 6 at 8 restarts slot 7", {9, 9, 9, 9, 9, 9, 8, 4}, 2, {6, 7}, {9, 9, 9, 9, 9, 9, 9, 1}},
      {"every slot shows", {0, 0, 0, 0, 0, 0, 0, 0}, 2, {0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1, 1}},
  }, false);
}

// The tile layout select picks the other tables of VRAM positions.
TEST_F(BlocksEdgesTest, LayoutSelectPicksThePositions) {
  first_block({0, 7, 4, 4, 7, 7, 7, 7, 7, 7}, 0, 0, 0x0100);
  set16(0x15FE, 0x0002);
  EXPECT_EQ(first_step(), 0u);
  std::vector<Transfer> t = queued();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].vram, 0x5400);
  EXPECT_EQ(t[0].source, blocks_cart::picture(0, 0));
  second_block({9, 0, 9, 9, 9, 9, 9, 9}, 0, 0, 0x0100);
  set16(0x15FE, 0x8000);
  EXPECT_EQ(second_step(), 0u);
  t = queued();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].vram, 0x5C08);
  EXPECT_EQ(t[0].source, blocks_cart::picture(4, 0));
}

}  // namespace
