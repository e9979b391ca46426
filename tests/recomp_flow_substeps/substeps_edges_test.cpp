// The video-memory steps, the presentation's sub-steps and the team-control
// choice on the canary-WRAM fixture: the alternation of the 32-byte block,
// the layout's graphics block and script, the whole sub-step sequence frame
// by frame (slide, snap, tally, commentary request, waits, rest), the
// dispatch of a word past the table, and the choice table. The VRAM queue
// and the colour copies run natively; the script start, the colour tables
// and the commentary request are interpreted callees here (their effects
// supplied where a step relies on them).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_B99E_M0X0(CpuState *cpu);
uint32_t CODE_83B9E7_M0X0(CpuState *cpu);
uint32_t CODE_83B9F8_M0X0(CpuState *cpu);
uint32_t CODE_83BA01_M0X0(CpuState *cpu);
uint32_t bank_03_BA36_M0X0(CpuState *cpu);
uint32_t bank_03_BA36_M1X1(CpuState *cpu);
uint32_t bank_03_BBA6_M0X0(CpuState *cpu);
uint32_t bank_03_BF54_M0X0(CpuState *cpu);

namespace {

constexpr uint16_t kQueue = 0xE800;

class FlowSubstepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    substeps_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(0x0048, kQueue);
    set16(0x00F8, 0);
    set16(0x0DA0, 0x0004);
    set16(0x0EA0, 0x000A);
    set16(0x003A, 0x0010);
    set16(0x1E4C, 0);
    set16(0x1E5C, 0);
    set16(0x19DC, 0);
    answer(0x0060);
  }
  // The commentary request's answer: A, and Z when it is 0 ($0060 or 0).
  // Interpreted, the effect gives it; native, the competition word does:
  // $0404 with table index 1 answers $0060 and requests nothing, 0
  // answers 0.
  void answer(uint16_t a) {
    callee_effect[0x86D4F3] = [a](CpuState *c) {
      c->a = a;
      c->flag_z = a == 0;
      c->flag_n = (a & 0x8000) != 0;
    };
    set16(0xDE07, a ? 0x0404 : 0x0000);
    set16(0xDE11, 0x0001);
    requests = 0;
    on_block = [this](uint32_t site) {
      if (site == 0x06D4F3) requests++;
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  }
  int requests = 0;  // native runs of the request
  // One call of a near routine of bank $83, as the flow calls it.
  uint32_t near83(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x83;
    return call_near(fn);
  }
  uint32_t long83(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  int queued() const { return (w16(0x0048) - kQueue) / 10; }
  // Queue entry n: its bank, VRAM word address, source and byte count.
  struct Entry {
    uint8_t bank;
    uint16_t vram, source, bytes;
  };
  Entry entry(int n) const {
    const uint32_t at = kQueue + 10u * n;
    return {wram[at + 1], w16(at + 4), w16(at + 6), w16(at + 8)};
  }
  int calls_of(uint32_t target) const {
    return (int)std::count_if(bridges.begin(), bridges.end(),
                              [&](const BridgeEvent &b) { return b.kind == 'c' && (b.target & 0x7FFFFF) == (target & 0x7FFFFF); });
  }
};

// ---- Video-memory steps ----------------------------------------------------------------------

// The alternation from a delay and a phase: per call, the entry queued (-1:
// none), then the words it leaves.
TEST_F(FlowSubstepsTest, AlternatingBlockFollowsDelayAndPhase) {
  struct Row {
    uint16_t delay, phase;
    std::vector<int> entries;
    uint16_t delay_after, phase_after;
  };
  const Row rows[] = {
      {0, 0, {1, 0, 1}, 0, 1},
      {0, 1, {0, 1}, 0, 1},
      {3, 0, {-1, -1, -1, 1}, 0, 1},
      {0, 2, {0, 0, 0}, 0, 3},  // 2 and 3 both select entry 0: the alternation stops
      {0xFFFF, 1, {0}, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.delay << "/" << r.phase);
    set16(0x0048, kQueue);
    set16(0x19CC, r.delay);
    set16(0x19CE, r.phase);
    int n = 0;
    for (int e : r.entries) {
      ASSERT_EQ(long83(CODE_83BA01_M0X0), 0u);
      if (e < 0) {
        EXPECT_EQ(queued(), n);
        continue;
      }
      ASSERT_EQ(queued(), n + 1);
      const Entry q = entry(n++);
      EXPECT_EQ(q.bank, substeps_cart::kAltBank[e]);
      EXPECT_EQ(q.source, substeps_cart::kAltAddr[e]);
      EXPECT_EQ(q.vram, 0x3A00);
      EXPECT_EQ(q.bytes, 0x0020);
    }
    EXPECT_EQ(w16(0x19CC), r.delay_after);
    EXPECT_EQ(w16(0x19CE), r.phase_after);
  }
}

// The restart queues entry 1 once, whatever the words held.
TEST_F(FlowSubstepsTest, RestartQueuesEntryOneOnce) {
  for (uint16_t delay : {0x0000, 0x0005, 0x8000, 0xFFFF})
    for (uint16_t phase : {0x0000, 0x0001, 0x0002}) {
      SCOPED_TRACE(testing::Message() << delay << "/" << phase);
      set16(0x0048, kQueue);
      set16(0x19CC, delay);
      set16(0x19CE, phase);
      ASSERT_EQ(long83(CODE_83B9F8_M0X0), 0u);
      ASSERT_EQ(queued(), 1);
      EXPECT_EQ(entry(0).source, substeps_cart::kAltAddr[1]);
      EXPECT_EQ(w16(0x19CC), 0);
      EXPECT_EQ(w16(0x19CE), 1);
    }
}

// The layout's block: queued for $3900 with its bank, address and count;
// a bank of 0 or an address of 0 queues nothing ($00 and $02 as left).
TEST_F(FlowSubstepsTest, LayoutGraphicsNeedBankAndAddress) {
  for (uint16_t l = 0; l < 8; l++) {
    SCOPED_TRACE(l);
    set16(0x0048, kQueue);
    set16(0x19A2, l);
    snapshot();
    ASSERT_EQ(near83(bank_03_B99E_M0X0), 0u);
    const bool none = substeps_cart::layout_bank(l) == 0 || substeps_cart::layout_gfx(l) == 0;
    EXPECT_EQ(w16(0x0002), 2 * l);
    if (none) {
      EXPECT_EQ(queued(), 0);
      if (substeps_cart::layout_bank(l) == 0) EXPECT_EQ(w16(0x0000), l);
      else EXPECT_EQ(w16(0x0000), substeps_cart::layout_bank(l));
      continue;
    }
    ASSERT_EQ(queued(), 1);
    const Entry q = entry(0);
    EXPECT_EQ(q.bank, substeps_cart::layout_bank(l));
    EXPECT_EQ(q.source, substeps_cart::layout_gfx(l));
    EXPECT_EQ(q.bytes, substeps_cart::layout_bytes(l));
    EXPECT_EQ(q.vram, 0x3900);
  }
}

// The layout's script: the start is called with the first slot in X and
// the layout's script head in Y; its answer is not used.
TEST_F(FlowSubstepsTest, LayoutScriptGoesToTheFirstSlot) {
  set16(0x19A2, 6);
  set16(0x1E70, 0x0001);  // the slot busy: the start refuses
  std::vector<uint16_t> xs, ys;
  on_block = [&](uint32_t site) {
    if (site != 0x24B7AF) return;  // the start runs natively: its entry block
    xs.push_back(cpu->x);
    ys.push_back(cpu->y);
  };
  stop_at_block(0xFFFFFFFF);  // arms the site hook; no block stops
  ASSERT_EQ(long83(CODE_83B9E7_M0X0), 0u);
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_EQ(xs[0], 0x1E70);
  EXPECT_EQ(ys[0], substeps_cart::layout_script(6));
}

// ---- Sub-steps -------------------------------------------------------------------------------

// The whole sequence, one dispatcher call per frame from sub-step 0 with no
// press: the calls each sub-step takes, with the request accepted and
// refused, and the rest in sub-step 8.
TEST_F(FlowSubstepsTest, SequenceTakesItsFramesAndRests) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted);
    answer(accepted ? 0x0060 : 0);
    bridges.clear();
    set16(0x19A6, 0);
    set16(0x19DC, 0);
    set16(0x003A, 0x0011);  // odd: sub-step 2 does not count
    const int expected[8] = {1, 33, 33, 33, 33, accepted ? 97 : 1, 121, 121};
    for (int step = 0; step < 8; step++) {
      SCOPED_TRACE(step);
      int calls = 0;
      while (w16(0x19A6) == step && calls < 200) {
        ASSERT_EQ(near83(bank_03_BA36_M0X0), 0u);
        calls++;
        if (step == 1 && w16(0x19A6) == 1 && calls == 32) {
          EXPECT_EQ(w16(0x0AA8), 0x0008);  // 32 steps of 8 from $0108
          EXPECT_EQ(w16(0x0AD8), 0x0058);
          EXPECT_EQ(w16(0x0BA8), 0x00B0);
          EXPECT_EQ(w16(0x0BD8), 0x0090);
          EXPECT_EQ(w16(0x0CD0), 0);
        }
      }
      EXPECT_EQ(calls, expected[step]);
      if (step == 1) {  // the snap: side objects 4 further, the centre shown
        EXPECT_EQ(w16(0x0AD8), 0x0054);
        EXPECT_EQ(w16(0x0BD8), 0x0094);
        EXPECT_EQ(w16(0x0CD0), 0x575C);
      }
      if (step == 2) {
        EXPECT_EQ(w16(0x0CD0), 0);
      }
    }
    EXPECT_EQ(w16(0x19A6), 8);
    EXPECT_EQ(w16(0x19A8), 0xFFFF);
    EXPECT_EQ(w16(0x19DC), accepted ? 1 : 0);
    EXPECT_EQ(calls_of(0x86D4F3) + requests, 1);
    snapshot();
    for (int i = 0; i < 5; i++) ASSERT_EQ(near83(bank_03_BA36_M0X0), 0u);
    // Resting: only the vector changes (and A with it).
    for (const WramChange &c : changes()) EXPECT_LE(c.offset, 0x01FFu) << std::hex << c.offset;
    EXPECT_EQ(w16(0x0000), 0xBBA5);
    EXPECT_EQ(cpu->a, 0xBBA5);
  }
}

// Sub-step 0 places the objects from the team table.
TEST_F(FlowSubstepsTest, PlacementTakesTheTeamSprites) {
  set16(0x19A6, 0);
  set16(0x0DA0, 0x0010);
  set16(0x0EA0, 0x0026);
  ASSERT_EQ(near83(bank_03_BA36_M0X0), 0u);
  EXPECT_EQ(w16(0x0AA0), substeps_cart::team_sprite(0x10));
  EXPECT_EQ(w16(0x0BA0), substeps_cart::team_sprite(0x26));
  const uint16_t expect[][2] = {{0x0AD0, 0xE886}, {0x0AD2, 0x0800}, {0x0AA8, 0x0108}, {0x0AD8, 0x0158},
                                {0x0AA2, 0x0600}, {0x0BA2, 0x0600}, {0x0BD0, 0xE88F}, {0x0BD2, 0x0A00},
                                {0x0CD2, 0x0200}, {0x0BA8, 0xFFB0}, {0x0BD8, 0xFF90}, {0x0AAC, 0x0040},
                                {0x0ADC, 0x0040}, {0x0BAC, 0x0040}, {0x0BDC, 0x0040}, {0x0CDC, 0x0040},
                                {0x0CD0, 0x0000}, {0x19A8, 0x0020}, {0x19A6, 0x0001}};
  for (const auto &e : expect) EXPECT_EQ(w16(e[0]), e[1]) << std::hex << e[0];
}

// A new press of A, B, X or Y snaps the slide at once; other buttons, and
// a held button (not in the new-press word), do not.
TEST_F(FlowSubstepsTest, SlideSnapsOnFaceButtonsOnly) {
  struct Row {
    uint16_t press;
    bool snaps;
  };
  const Row rows[] = {{0x8000, true},  {0x4000, true},  {0x0080, true},  {0x0040, true},  {0x1000, false},
                      {0x2000, false}, {0x0800, false}, {0x0020, false}, {0x0010, false}, {0x0000, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.press);
    set16(0x19A6, 1);
    set16(0x19A8, 0x0010);
    set16(0x0AA8, 0x0080);
    set16(0x00F8, r.press);
    ASSERT_EQ(near83(bank_03_BA36_M0X0), 0u);
    EXPECT_EQ(w16(0x19A6), r.snaps ? 2 : 1);
    EXPECT_EQ(w16(0x0AA8), r.snaps ? 0x0008 : 0x0078);
    EXPECT_EQ(w16(0x19A8), r.snaps ? 0x0020 : 0x000F);
  }
}

// The tally of sub-step 2: always with settings 1/2, else on an even frame.
TEST_F(FlowSubstepsTest, HoldCountsByFrameOrSettings) {
  struct Row {
    uint16_t s4c, s5c, frame;
    int grows;
  };
  const Row rows[] = {{1, 2, 0x11, 1}, {1, 2, 0x10, 1}, {0, 2, 0x11, 0}, {0, 2, 0x10, 1},
                      {1, 0, 0x13, 0}, {1, 1, 0x14, 1}, {2, 2, 0x15, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.s4c << "/" << r.s5c << "/" << r.frame);
    set16(0x19A6, 2);
    set16(0x19A8, 0);
    set16(0x19DC, 5);
    set16(0x1E4C, r.s4c);
    set16(0x1E5C, r.s5c);
    set16(0x003A, r.frame);
    ASSERT_EQ(near83(bank_03_BA36_M0X0), 0u);
    EXPECT_EQ(w16(0x19DC), 5 + r.grows);
    EXPECT_EQ(w16(0x19A6), 3);
  }
}

// The slide by 8 wraps at the ends of the word.
TEST_F(FlowSubstepsTest, SlideWraps) {
  set16(0x0AA8, 0x0008);
  set16(0x0BA8, 0x00F8);
  set16(0x0AD8, 0x0004);
  set16(0x0BD8, 0xFFFC);
  native(0, 0);
  cpu->pb = 0x83;
  cpu->a = 8;
  ASSERT_EQ(call_near(bank_03_BBA6_M0X0), 0u);
  EXPECT_EQ(w16(0x0AA8), 0x0000);
  EXPECT_EQ(w16(0x0BA8), 0x0100);
  EXPECT_EQ(w16(0x0AD8), 0xFFFC);
  EXPECT_EQ(w16(0x0BD8), 0x0004);
  native(0, 0);
  cpu->pb = 0x83;
  cpu->a = 8;
  ASSERT_EQ(call_near(bank_03_BBA6_M0X0), 0u);
  EXPECT_EQ(w16(0x0AA8), 0xFFF8);
  EXPECT_EQ(w16(0x0000), 0x0008);
}

// A sub-step word past the table jumps through whatever word follows it
// (here the first word of sub-step 0's bytes): the interpreter goes on
// there, with the caller's X. The 8-bit copy takes $01 as the high byte.
TEST_F(FlowSubstepsTest, WordsOutsideTheTableGoToTheInterpreter) {
  rom_word(0x83BA58, 0xA0AE);
  set16(0x19A6, 9);
  native(0, 0);
  cpu->pb = 0x83;
  cpu->x = 0x4321;
  ASSERT_EQ(call_near(bank_03_BA36_M0X0), 0u);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x03A0AEu);
  EXPECT_EQ(bridges.back().xr, 0x4321);
  bridges.clear();
  set16(0x19A6, 8);
  set8(0x0001, 0x12);
  native(1, 1);
  cpu->pb = 0x83;
  ASSERT_EQ(call_near(bank_03_BA36_M1X1), 0u);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x0312A5u);
}

// ---- Team-control choice ---------------------------------------------------------------------

TEST_F(FlowSubstepsTest, ChoiceSetsEndBitAndPage) {
  struct Row {
    uint16_t option, pad, c1, c2;
    uint16_t c1_after, c2_after, page;
  };
  const Row rows[] = {
      {0, 0, 0x0000, 0x8003, 0x0000, 0x8003, 0x0D00}, {0, 2, 0x0000, 0x8003, 0x0000, 0x8003, 0x0E00},
      {1, 0, 0x8000, 0x0003, 0x0000, 0x8003, 0x0E00}, {1, 2, 0x0000, 0x8003, 0x8000, 0x0003, 0x0D00},
      {2, 0, 0x0000, 0x8003, 0x8000, 0x0003, 0x0E00}, {2, 2, 0x8000, 0x0003, 0x0000, 0x8003, 0x0D00},
      {3, 0, 0x0000, 0x8003, 0x0000, 0x8003, 0x0E00}, {1, 7, 0x0000, 0x8003, 0x8000, 0x0003, 0x0D00},
      {2, 1, 0x7FFF, 0xFFFF, 0x7FFF, 0xFFFF, 0x0D00}, {0, 4, 0x8000, 0x8000, 0x8000, 0x8000, 0x0E00},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.option << "/" << r.pad);
    set16(0x19C8, r.option);
    set16(0x19B0, r.pad);
    set16(0x0DA4, r.c1);
    set16(0x0EA4, r.c2);
    ASSERT_EQ(near83(bank_03_BF54_M0X0), 0u);
    EXPECT_EQ(w16(0x0DA4), r.c1_after);
    EXPECT_EQ(w16(0x0EA4), r.c2_after);
    EXPECT_EQ(w16(0x11EA), r.page);
  }
}

}  // namespace
