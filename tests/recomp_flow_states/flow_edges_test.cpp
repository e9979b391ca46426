// The flow dispatcher, the closing states and state 7's colour copies on the
// canary-WRAM fixture: what a state finds at its entry, a patched table
// entry, the frame on which each closing state's timer runs out, the
// commentary test of state 27, and the colour copies by setting index. The
// flow step and the closing cue belong to other packages and run natively:
// the flow step's calls are counted at its entry block. It finds a world in
// which it only rests in the last sub-step, counts the VRAM delay down,
// builds the band table, passes over the empty script list and walks the
// empty record list.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "recomp/recomp_callees.h"
#include "runtime/core/recomp.h"
#include "tests/recomp_flow_states/flow_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kFlowStep = 0x83B87A;
constexpr uint32_t kClosingCue = 0x83B84D;

class FlowEdgeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int k = 0; k < 30; k++) rom_word(flow_cart::kStateTable + 2 * k, flow_cart::kStates[k]);
    const uint16_t sub_steps[9] = {0xBA58, 0xBADC, 0xBB19, 0xBB44, 0xBB71, 0xBB81, 0xBB92, 0xBB9C, 0xBBA5};
    for (int k = 0; k < 9; k++) rom_word(0x83BA46 + 2 * k, sub_steps[k]);
    blocks_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x19A6, 0x0008);
    set8(0x0001, 0xBB);  // the 8-bit dispatch stores the target's low byte only
    set16(0x19CC, 0x0040);
    set16(0x1E4C, 0x0001);
    fill(0x1FF00, 0x1FF35, 0);
    native_entries.clear();
    on_block = [this](uint32_t site) { native_entries[site]++; };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  }
  std::map<uint32_t, int> native_entries;
  // One frame of a state routine of bank $83, entered as the dispatcher's
  // jump leaves it (the mode handler's long call on the stack).
  uint32_t frame(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x83;
    return call_long(fn);
  }
  int count(char kind, uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == kind && b.target == target;
    if (kind == 'c') {
      const auto it = native_entries.find(target & 0x7FFFFF);
      if (it != native_entries.end()) n += it->second;
    }
    return n;
  }
};

// The dispatcher hands the state its own address in A and in $0000, X as
// the caller had it, and nothing left on the stack. State 28 runs the flow
// step, which returns with A = X = 0 from its walk of the empty list and
// leaves its sub-step dispatcher's target in $0000.
TEST_F(FlowEdgeTest, DispatcherHandsTheStateItsAddressAndKeepsX) {
  struct Row {
    int m, x;
    uint16_t submode, timer;
    uint8_t vector_high;  // $0001 before the call (the 8-bit jump's high byte)
    uint16_t want_a, want_vector;
    bool flow_step;
  } rows[] = {{0, 0, 29, 5, 0x00, 0xB85C, 0xB85C, false},
              {1, 1, 29, 5, 0xB8, 0x125C, 0xB85C, false},
              {0, 0, 28, 0x40, 0x00, 0x0000, 0xBBA5, true}};  // $0000: the sub-step's jump
  for (const Row &r : rows) {
    SCOPED_TRACE(r.submode);
    SetUp();
    set16(0x0072, r.submode);
    set16(0x19A0, r.timer);
    set16(0x0000, (uint16_t)(r.vector_high << 8));
    native(r.m, r.x);
    cpu->pb = 0x83;
    cpu->a = 0x1234;
    cpu->x = r.x ? 0x0077 : 0x5577;
    snapshot();
    ASSERT_EQ(call_long(r.m ? CODE_83AFE0_M1X1 : CODE_83AFE0_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want_a);
    EXPECT_EQ(cpu->x, r.flow_step ? 0 : r.x ? 0x0077 : 0x5577);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0000), r.m ? (uint16_t)(r.vector_high << 8 | (r.want_vector & 0xFF)) : r.want_vector);
    EXPECT_EQ(count('c', kFlowStep), r.flow_step ? 1 : 0);
    EXPECT_EQ(w16(0x19A0), (uint16_t)(r.timer - 1)) << "the state ran";
    TearDown();
  }
}

// A table entry that names no flow state (a mod's patch) continues in the
// interpreter at that address, as the jump's site, with the dispatcher's
// return linkage.
TEST_F(FlowEdgeTest, PatchedTableEntryRunsInTheInterpreter) {
  rom_word(flow_cart::kStateTable + 2 * 12, 0xC800);
  set16(0x0072, 12);
  ASSERT_EQ(frame(CODE_83AFE0_M0X0), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x83C800u);
  EXPECT_EQ(bridges[0].site & 0x7FFFFF, 0x03AFEDu);
  EXPECT_EQ(bridges[0].entry_s, kStartS - 3);
  EXPECT_EQ(bridges[0].a, 0xC800);
}

// State 27: with the wait timer at $3C the first 60 frames only run the
// flow step; the 61st, with the commentary silent, advances to state 28,
// loads the flow timer and runs on into the closing cue.
TEST_F(FlowEdgeTest, CommentaryWaitAdvancesOnTheSixtyFirstFrame) {
  set16(0x0072, 27);
  set16(0x19A8, 0x003C);
  set16(0x14A0, 0);
  set16(0x17A6, 0);
  set16(0x19A0, 0x1111);
  set16(0x11A0, 0);
  for (int f = 1; f <= 61; f++) {
    SCOPED_TRACE(f);
    ASSERT_EQ(frame(bank_03_B834_M0X0), 0u);
    EXPECT_EQ(count('c', kFlowStep), f);
    EXPECT_EQ(w16(0x0072), f < 61 ? 27 : 28);
    // The closing cue runs natively: its fade starts in palette slot 0.
    EXPECT_EQ(w16(0x11A0), f < 61 ? 0 : 0x0008);
    EXPECT_EQ(count('e', kClosingCue), 0);
  }
  EXPECT_EQ(w16(0x19A0), 0x003C);
  EXPECT_EQ(w16(0x19A8), 0xFFFF);
  EXPECT_EQ(cpu->s, kStartS);  // the cue's RTL returns to the mode handler
}

// State 27 after the wait timer ran out: no advance while the queue holds
// an event or the director waits; the timer keeps counting down.
TEST_F(FlowEdgeTest, CommentaryWaitHoldsWhileTheCommentaryRuns) {
  const struct {
    uint16_t queue, director;
  } rows[] = {{0x0102, 0}, {0, 5}, {0x0001, 0x0100}};
  for (const auto &r : rows) {
    SetUp();
    set16(0x0072, 27);
    set16(0x19A8, 0x0000);
    set16(0x14A0, r.queue);
    set16(0x17A6, r.director);
    for (uint16_t want : {0xFFFF, 0xFFFE, 0xFFFD}) {
      ASSERT_EQ(frame(bank_03_B834_M0X0), 0u);
      EXPECT_EQ(w16(0x19A8), want);
    }
    EXPECT_EQ(w16(0x0072), 27);
    EXPECT_EQ(count('e', kClosingCue), 0);
    TearDown();
  }
}

// States 28 and 29 end the flow on frame n + 1 of a timer loaded with n:
// base_layout from $19A2, HDMA off, the replay recorder started and game
// mode 1 requested (the submode cleared); state 28 runs the flow step on
// every frame, state 29 never.
TEST_F(FlowEdgeTest, ClosingStatesEndTheFlowWhenTheTimerRunsOut) {
  const struct {
    RecompFn fn;
    uint16_t submode, timer;
    bool flow_step;
  } rows[] = {{bank_03_B859_M0X0, 28, 0x003C, true},
              {bank_03_B85C_M0X0, 29, 0x0000, false},
              {bank_03_B85C_M0X0, 29, 2 * 13, false},
              {bank_03_B859_M1X1, 28, 0x0003, true},
              {bank_03_B85C_M1X1, 29, 0x0002, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.timer);
    SetUp();
    const int m = r.fn == bank_03_B859_M1X1 || r.fn == bank_03_B85C_M1X1;
    set16(0x0072, r.submode);
    set16(0x19A0, r.timer);
    set16(0x19A2, 0x0005);
    set16(0x0086, 0x0008);
    set16(0x0056, 0x1234);
    set16(0x0058, 0x5678);
    set16(0x0070, m ? 0x0004 : 0x1204);
    for (int f = 1; f <= r.timer + 1; f++) {
      ASSERT_EQ(frame(r.fn, m, m), 0u);
      if (f <= r.timer) {
        ASSERT_EQ(w16(0x0072), r.submode) << "frame " << f;
      }
    }
    EXPECT_EQ(count('c', kFlowStep), r.flow_step ? r.timer + 1 : 0);
    EXPECT_EQ(count('c', 0x8BA966), 1);
    // With an 8-bit accumulator only the low bytes are copied and stored.
    EXPECT_EQ(w16(0x0086), 0x0005);
    EXPECT_EQ(w16(0x0056), m ? 0x1200 : 0);
    EXPECT_EQ(w16(0x0058), m ? 0x5600 : 0);
    EXPECT_EQ(w16(0x0070), 0x0001);
    EXPECT_EQ(w8(0x0066), 1);
    EXPECT_EQ(w8(0x0072), 0);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

// The colour copies (entry A, block Y) that state 7 makes before the
// palette copy of $1E4C, recorded at the entry of the colour copy routine.
std::vector<std::pair<uint16_t, uint16_t>> g_copies;
bool g_recording = false;
void record_copy(CpuState *cpu, uint32_t site) {
  if (site == 0x0B8DC8) g_recording = false;  // the palette copy's own copies do not count
  if (g_recording && site == 0x24922A) g_copies.push_back({cpu->a, cpu->y});
}

TEST_F(FlowEdgeTest, SceneColoursCopyTheBlocksOfTheSettingIndex) {
  using namespace flow_cart;
  const struct {
    uint16_t s4c, s5c;
    std::vector<std::pair<uint16_t, uint16_t>> copies;
  } rows[] = {
      {0, 0, {{0x12, 0xA414}, {0x08, block08(0)}, {0x0A, block0a(0)}, {0x14, block14(0)}}},
      {0, 1, {{0x12, 0xA414}, {0x08, block08(4)}, {0x0A, block0a(4)}, {0x0C, 0xA27E}, {0x14, block14(4)}}},
      {1, 1, {{0x12, 0xA414}, {0x08, block08(5)}, {0x0A, block0a(5)}}},
      {2, 1, {{0x12, 0xA414}, {0x08, block08(6)}, {0x0A, block0a(6)}, {0x0C, 0xA27E}, {0x14, block14(6)}}},
      {1, 2, {{0x12, 0xA414}, {0x08, block08(9)}, {0x0A, block0a(9)}, {0x0C, 0xA27E}, {0x1E, 0xBE82}}},
      {2, 2, {{0x12, 0xA414}, {0x08, block08(10)}, {0x0A, block0a(10)}, {0x0C, 0xA27E}, {0x14, block14(10)}}},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(4 * r.s5c + r.s4c);
    SetUp();
    // The tables and one-word blocks; every copy entry's destination in
    // bank $7E away from the words the state reads.
    for (int i = 0; i < 11; i++) {
      rom_word(0x81A9AB + 2 * i, block08(i));
      rom_word(0x81A9C1 + 2 * i, block0a(i));
      rom_word(0x81A995 + 2 * i, block14(i));
    }
    for (int e = 0; e < 0x40; e += 2) rom_word(0x819176 + e, (uint16_t)(0x4000 + 0x10 * e));
    set16(0x1E4C, r.s4c);
    set16(0x1E5C, r.s5c);
    set16(0x0072, 7);
    for (uint16_t s = 0x11A0; s < 0x11E0; s += 0x10) set16(s, 0x0001);  // palette slots busy
    g_copies.clear();
    g_recording = true;
    recomp_set_site_hook(record_copy);
    ASSERT_EQ(frame(bank_03_B1B8_M0X0), 0u);
    recomp_set_site_hook(nullptr);
    EXPECT_EQ(g_copies, r.copies);
    EXPECT_EQ(w16(0x0072), 8);
    TearDown();
  }
}

}  // namespace
