// The presentation and coin toss states and the display-list services on
// the canary-WRAM fixture, frame by frame where a timer or a countdown
// decides: the slide record's rows by the setting words, the expiring
// frames of the waits, the pan's thresholds, the Start skip and its end,
// the blink, the closing boxes, the throw's landing frame, the outcome,
// the phases, the sorted display list and the tile fill. The flow's other
// routines are interpreted callees here (their effects supplied where a
// state relies on them).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "recomp/prematch_flow/flow_present.h"
#include "tests/recomp_flow_present/present_cart.h"
#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_03_B231_M0X0(CpuState *cpu);
uint32_t bank_03_B294_M0X0(CpuState *cpu);
uint32_t bank_03_B2A5_M0X0(CpuState *cpu);
uint32_t bank_03_B2C3_M0X0(CpuState *cpu);
uint32_t bank_03_B3CF_M0X0(CpuState *cpu);
uint32_t bank_03_B3E4_M0X0(CpuState *cpu);
uint32_t bank_03_B421_M0X0(CpuState *cpu);
uint32_t bank_03_B45E_M0X0(CpuState *cpu);
uint32_t bank_03_B497_M0X0(CpuState *cpu);
uint32_t bank_03_B505_M0X0(CpuState *cpu);
uint32_t bank_03_B511_M0X0(CpuState *cpu);
uint32_t CODE_83B4EC_M0X0(CpuState *cpu);
uint32_t CODE_83AE74_M0X0(CpuState *cpu);
uint32_t CODE_83AE95_M0X0(CpuState *cpu);
uint32_t bank_03_AEF3_M0X0(CpuState *cpu);

namespace {

class FlowPresentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The sub-steps' tables first: the layout colours of the presentation's
    // cartridge reach into them.
    substeps_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    present_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                      [](uint32_t) { return true; });
    // What the states rely on from the flow's other routines.
    callee_effect[0x83B87A] = [](CpuState *c) { c->x = 0; };
    callee_effect[0x83BBCD] = [](CpuState *c) { c->x = 0x0400; };
    callee_effect[0x83BBD5] = [](CpuState *c) { c->x = 0x0400; };
    callee_effect[0x83BF9A] = [this](CpuState *) {
      set16(0x0DA4, w16(0x0DA4) & 0x7FFF);
      set16(0x0EA4, w16(0x0EA4) & 0x7FFF);
    };
    set16(0x0100, 0);
    set16(0x1F00, 0);
    set16(0x17A6, 0);
    set16(0x00F8, 0);
    set16(0x0048, 0xE800);
    // The flow helpers' steps run natively: their entries are counted with
    // the interpreted calls.
    on_block = [this](uint32_t site) { native_entries[site]++; };
    stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  }
  std::map<uint32_t, int> native_entries;
  // One frame of a state: the state entered with 16-bit registers.
  void frame(RecompFn state) {
    native(0, 0);
    ASSERT_EQ(call_long(state), 0u);
  }
  int calls_of(uint32_t target) const {
    const auto it = native_entries.find(target & 0x7FFFFF);
    return (int)std::count_if(bridges.begin(), bridges.end(),
                              [&](const BridgeEvent &b) { return b.kind == 'c' && b.target == target; }) +
           (it == native_entries.end() ? 0 : it->second);
  }
  uint16_t submode() const { return w16(0x0072); }
};

// The slide record by the setting words: row 0, row 1 or unchanged; +$02 is
// $0400 in every case and the state leaves the timer $0020 and state 9.
TEST_F(FlowPresentTest, PresentationSetUpTakesTheRowBySettings) {
  struct Row {
    uint16_t s5c, s4c;
    int row;  // -1: unchanged
  };
  const Row rows[] = {{0, 1, 0}, {0, 0, -1}, {0, 2, -1}, {2, 1, 1}, {2, 7, 1}, {1, 1, -1}, {3, 0, 1}, {0x8000, 1, -1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.s5c << "/" << r.s4c);
    set16(0x1E5C, r.s5c);
    set16(0x1E4C, r.s4c);
    set16(0x08D0, 0x1111);
    set16(0x08DC, 0x2222);
    set16(0x08D8, 0x3333);
    set16(0x0072, 8);
    frame(bank_03_B231_M0X0);
    EXPECT_EQ(w16(0x08D2), 0x0400);
    if (r.row < 0) {
      EXPECT_EQ(w16(0x08D0), 0x1111);
      EXPECT_EQ(w16(0x08DC), 0x2222);
      EXPECT_EQ(w16(0x08D8), 0x3333);
    } else {
      EXPECT_EQ(w16(0x08D0), present_cart::kSlideRows[0][r.row]);
      EXPECT_EQ(w16(0x08DC), present_cart::kSlideRows[1][r.row]);
      EXPECT_EQ(w16(0x08D8), present_cart::kSlideRows[2][r.row]);
    }
    EXPECT_EQ(w16(0x19A0), 0x0020);
    EXPECT_EQ(w16(0x19AA), 0);
    EXPECT_EQ(w16(0x19A6), 0);
    EXPECT_EQ(w16(0x007C), 0x0020);
    EXPECT_EQ(submode(), 9);
  }
}

// State 9 from $0020 advances on its 33rd frame with the timer $0010;
// state 10 from $0010 on its 17th, with the VRAM step and the four step
// flags cleared.
TEST_F(FlowPresentTest, TimedWaitsExpireOnTheFrameAfterZero) {
  // The state-block update, the sub-step dispatcher and the VRAM step run
  // natively: their entries are counted.
  int updates = 0, sub_steps = 0, vram_steps = 0;
  on_block = [&](uint32_t site) {
    updates += site == 0x03AA4C;
    sub_steps += site == 0x03BA36;
    vram_steps += site == 0x03B9F8;
  };
  stop_at_block(0xFFFFFFFF);  // installs the site hook, stopping nowhere
  set16(0x0072, 9);
  set16(0x19A0, 0x0020);
  for (int f = 1; f <= 32; f++) frame(bank_03_B294_M0X0);
  EXPECT_EQ(submode(), 9);
  EXPECT_EQ(w16(0x19A0), 0);
  frame(bank_03_B294_M0X0);
  EXPECT_EQ(submode(), 10);
  EXPECT_EQ(w16(0x19A0), 0x0010);
  EXPECT_EQ(calls_of(0x83BA36) + sub_steps, 33);
  EXPECT_EQ(calls_of(0x83AA4C) + updates, 33);
  for (uint16_t a : {0x19D4, 0x19D6, 0x19D8, 0x19DA}) set16(a, 0x0101);
  for (int f = 1; f <= 16; f++) frame(bank_03_B2A5_M0X0);
  EXPECT_EQ(submode(), 10);
  EXPECT_EQ(calls_of(0x83B9F8) + vram_steps, 0);
  frame(bank_03_B2A5_M0X0);
  EXPECT_EQ(submode(), 11);
  EXPECT_EQ(calls_of(0x83B9F8) + vram_steps, 1);
  for (uint16_t a : {0x19D4, 0x19D6, 0x19D8, 0x19DA}) EXPECT_EQ(w16(a), 0) << std::hex << a;
}

// One pan frame from each side of the thresholds: which steps run, the
// scroll words, the layout's resource once, and the end of the pan.
TEST_F(FlowPresentTest, PanStepsByPosition) {
  struct Row {
    uint16_t p0, loaded, layout;
    bool bg2, palette, steps, end;
    uint16_t loaded_after;
  };
  const Row rows[] = {
      {0x0100, 0, 1, false, false, false, false, 0},  {0x011C, 0, 1, false, false, false, false, 0},
      {0x011E, 0, 1, true, true, false, false, 0},    {0x015E, 0, 1, true, true, true, false, 0},
      {0x017C, 0, 1, true, true, true, false, 0},     {0x017E, 0, 1, true, true, true, false, 1},
      {0x017E, 0, 3, true, true, true, false, 1},     {0x01F0, 1, 1, true, true, true, false, 1},
      {0x021C, 0, 1, true, true, true, false, 1},     {0x021E, 0, 1, true, false, false, true, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.p0);
    bridges.clear();
    native_entries.clear();
    set16(0x10000 + 0xFF9A, r.p0);
    set16(0x19DA, r.loaded);
    set16(0x19A2, r.layout);
    set16(0x19A4, 0x0040);
    set16(0x19D0, 0);
    set16(0x00F8, 0x1000);  // Start: seen except on the pan's last frame
    set16(0x13D0, 0x7777);
    set16(0x19B2, 5);
    set16(0x0072, 11);
    frame(bank_03_B2C3_M0X0);
    const uint16_t p = (uint16_t)(r.p0 + 2);
    EXPECT_EQ(w16(0x10000 + 0xFF9A), p);
    EXPECT_EQ(w16(0x13B0), p);
    EXPECT_EQ(w16(0x13F0), p);
    EXPECT_EQ(w16(0x13D0), r.bg2 ? (uint16_t)(p - 0x0120 + 0x0040) : 0x7777);
    EXPECT_EQ(calls_of(0x83B8B6), r.palette ? 1 : 0);
    EXPECT_EQ(calls_of(0x83BE71), r.steps ? 1 : 0);
    EXPECT_EQ(w16(0x19DA), r.loaded_after);
    EXPECT_EQ(calls_of(0x83BC0D), r.end ? 1 : 0);
    EXPECT_EQ(submode(), r.end ? 12 : 11);
    EXPECT_EQ(w16(0x19B2), r.end ? 0 : 5);
    EXPECT_EQ(w16(0x19D0), r.end ? 0 : 1);
  }
}

// Start at P = $0100 with no commentary: requested on the press, the fade
// from the next frame, the skip end on the 33rd frame after the press;
// frames with the director busy do not count.
TEST_F(FlowPresentTest, StartSkipRunsItsCountdownThenTheSkipEnd) {
  set16(0x10000 + 0xFF9A, 0x0100);
  set16(0x19D0, 0);
  set16(0x1EA0, 0x000C);
  set16(0x003A, 1);
  set16(0x0078, 0);
  set16(0x0DA4, 0x8000);
  set16(0x0EA4, 0x0002);
  set16(0x0072, 11);
  set16(0x00F8, 0x1000);
  set16(0x17A6, 3);  // the director busy on the press frame and the next
  frame(bank_03_B2C3_M0X0);
  EXPECT_EQ(w16(0x19D0), 1);
  EXPECT_EQ(w16(0x19A0), 0x0020);
  set16(0x00F8, 0);
  frame(bank_03_B2C3_M0X0);
  EXPECT_EQ(w16(0x19D0), 1);
  EXPECT_EQ(w16(0x19A0), 0x0020);
  EXPECT_EQ(calls_of(0x83B84D), 0);
  set16(0x17A6, 0);
  frame(bank_03_B2C3_M0X0);
  EXPECT_EQ(w16(0x19D0), 0x8001);
  EXPECT_EQ(w16(0x19A0), 0x001F);
  EXPECT_EQ(calls_of(0x83B84D), 1);
  int f = 1;
  while (submode() == 11 && f < 100) {
    frame(bank_03_B2C3_M0X0);
    f++;
  }
  EXPECT_EQ(f, 33);  // the frame on which the timer goes from 0 to $FFFF
  EXPECT_LT(w16(0x13B0), 0x0220);
  EXPECT_EQ(calls_of(0x83B84D), 1);
  EXPECT_EQ(submode(), 0x001D);
  EXPECT_EQ(w16(0x19A0), 0x0018);
  EXPECT_EQ(w16(0x11EA), 0x0D00);
  EXPECT_EQ(w16(0x0DA4), 0x0000);
  EXPECT_EQ(w16(0x0EA4), 0x8002);
}

// The skip end's choices: $11EA by bit 0 of the frame counter, the end bit
// by bit 0 of $0078 (other bits have no effect).
TEST_F(FlowPresentTest, SkipEndChoosesPageAndEndBit) {
  struct Row {
    uint16_t frame, match, page, c1, c2;
  };
  const Row rows[] = {{1, 0, 0x0D00, 0x0001, 0x8004}, {2, 1, 0x0E00, 0x8001, 0x0004},
                      {0xFFFF, 0xFFFE, 0x0D00, 0x0001, 0x8004}, {0x1234, 0x0003, 0x0E00, 0x8001, 0x0004}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.frame);
    set16(0x10000 + 0xFF9A, 0x0100);
    set16(0x19D0, 0x8000);
    set16(0x19A0, 0);
    set16(0x1EA0, 0x000F);
    set16(0x003A, r.frame);
    set16(0x0078, r.match);
    set16(0x0DA4, 0x8001);
    set16(0x0EA4, 0x8004);
    frame(bank_03_B2C3_M0X0);
    EXPECT_EQ(submode(), 0x001D);
    EXPECT_EQ(w16(0x19A0), 0x001E);
    EXPECT_EQ(w16(0x11EA), r.page);
    EXPECT_EQ(w16(0x0DA4), r.c1);
    EXPECT_EQ(w16(0x0EA4), r.c2);
  }
}

// State 12 advances in the frame the confirm count is non-zero (also when
// it was so on entry), with the timer 48.
TEST_F(FlowPresentTest, TossCallAdvancesOnConfirmation) {
  for (uint16_t count : {0, 1, 0x0100}) {
    SCOPED_TRACE(count);
    set16(0x19B2, count);
    set16(0x19A0, 7);
    set16(0x0072, 12);
    set16(0x19B0, 0);  // the two-way step finds no new button on either pad
    set16(0x0028, 0);
    set16(0x002A, 0);
    frame(bank_03_B3CF_M0X0);
    EXPECT_EQ(submode(), count ? 13 : 12);
    EXPECT_EQ(w16(0x19A0), count ? 0x0030 : 7);
  }
}

// State 13 over its 49 frames: the called symbol's sprite word toggles on
// every fourth frame, the word $0000 gets $003A AND 3 (0 while hidden) on
// the others (through X = 0, as the flow step returns; on the toggle
// frames it keeps the word the flow step's calls leave there, $009A), and
// the state ends on the 49th frame with $19AE = 0.
TEST_F(FlowPresentTest, BlinkTogglesEveryFourthFrameAndEndsOnThe49th) {
  for (uint16_t call : {0, 1, 2}) {
    SCOPED_TRACE(call);
    const uint16_t sprite = call ? 0x0AD0 : 0x0AA0;
    const uint16_t other = call ? 0x0AA0 : 0x0AD0;
    const uint16_t shown = call ? 0x56A2 : 0x5696;
    set16(0x0AA0, 0x5696);
    set16(0x0AD0, 0x56A2);
    set16(0x19AC, call);
    set16(0x19AE, 0);
    set16(0x19A0, 0x0030);
    set16(0x0072, 13);
    set16(0x19A6, 8);       // the flow step's sub-steps at rest
    set16(0x1E4C, 1);       // its state-block update: the window step only
    uint16_t phase = 0;
    constexpr uint16_t kFlowStepLeaves = 0x009A;
    for (int f = 1; f <= 48; f++) {
      const uint16_t counter = (uint16_t)(0x0100 + f);
      set16(0x003A, counter);
      set16(0x0000, 0x7777);
      frame(bank_03_B3E4_M0X0);
      ASSERT_EQ(submode(), 13) << f;
      if ((counter & 3) == 0) {
        phase ^= 1;
        EXPECT_EQ(w16(sprite), phase ? 0 : shown) << f;
        EXPECT_EQ(w16(0x0000), kFlowStepLeaves) << f;
      } else {
        EXPECT_EQ(w16(0x0000), phase ? 0 : (uint16_t)(counter & 3)) << f;
      }
      EXPECT_EQ(w16(0x19AE), phase) << f;
      EXPECT_EQ(w16(other), call ? 0x5696 : 0x56A2) << f;
    }
    frame(bank_03_B3E4_M0X0);
    EXPECT_EQ(submode(), 14);
    EXPECT_EQ(w16(0x19AE), 0);
  }
}

// State 14 from an inset of 0: the symbols and the ball vanish on the 6th
// frame, the state ends on the 9th without the band table, with the band
// channel off, the resource, phase 0 loaded and state 15.
TEST_F(FlowPresentTest, BoxesCloseInNineFrames) {
  set16(0x19AA, 0);
  set16(0x0AA0, 0x5696);
  set16(0x0AD0, 0x56A2);
  set16(0x0400, 0x1234);
  set16(0x0056, 0xFFFF);
  set16(0x0072, 14);
  set8(0xEF00, 0);  // the bar selector: each two-bar build flips its bit 0
  for (int f = 1; f <= 8; f++) {
    frame(bank_03_B421_M0X0);
    EXPECT_EQ(w8(0xEF00), 0) << f;  // flipped by the flow step's two-bar build and the state's
    EXPECT_EQ(w16(0x19AA), 2 * f);
    EXPECT_EQ(w16(0x0AA0), f >= 6 ? 0 : 0x5696) << f;
    EXPECT_EQ(w16(0x0400), f >= 6 ? 0 : 0x1234) << f;
  }
  frame(bank_03_B421_M0X0);
  EXPECT_EQ(w8(0xEF00), 1);  // the flow step's build only on the 9th frame
  EXPECT_EQ(submode(), 15);
  EXPECT_EQ(w16(0x19B4), 0);
  EXPECT_EQ(w16(0x04A0), present_cart::kPhaseSprites[0]);
  EXPECT_EQ(w16(0x19B6), present_cart::kPhaseFrames[0]);
  EXPECT_NE(w16(0x0056), 0xFFFF);  // the band channel's bit cleared
}

// The phase countdown: a start of 0 lasts one frame; the index grows to 2
// and stays there.
TEST_F(FlowPresentTest, PhaseCountdownStepsTheIndexUpTo2) {
  struct Row {
    uint16_t index, count, index_after, count_after, sprite;
  };
  const Row rows[] = {{0, 0, 1, present_cart::kPhaseFrames[0], present_cart::kPhaseSprites[0]},
                      {1, 0, 2, present_cart::kPhaseFrames[1], present_cart::kPhaseSprites[1]},
                      {2, 0, 2, present_cart::kPhaseFrames[2], present_cart::kPhaseSprites[2]},
                      {2, 5, 2, 4, 0x4444},
                      {1, 0x8000, 1, 0x7FFF, 0x4444}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.index << "/" << r.count);
    set16(0x19B4, r.index);
    set16(0x19B6, r.count);
    set16(0x04A0, 0x4444);
    frame(CODE_83B4EC_M0X0);
    EXPECT_EQ(w16(0x19B4), r.index_after);
    EXPECT_EQ(w16(0x19B6), r.count_after);
    EXPECT_EQ(w16(0x04A0), r.sprite);
  }
}

// State 15 then the throw: whatever the height fraction, the ball lands on
// the 47th frame of state 16, x grown by 47/16 pixels, phase 3 loaded.
TEST_F(FlowPresentTest, ThrowLandsOnThe47thFrame) {
  for (uint16_t fraction : {0x0000, 0x8000, 0xFFFF, 0x1234}) {
    SCOPED_TRACE(fraction);
    set16(0x19B4, 1);
    set16(0x19B6, 0);
    set16(0x040E, fraction);
    set16(0x0072, 15);
    frame(bank_03_B45E_M0X0);
    ASSERT_EQ(submode(), 16);
    EXPECT_EQ(w16(0x0408), 0x0086);
    EXPECT_EQ(w16(0x040C), 0x0048);
    EXPECT_EQ(w16(0x0436), 0xFFFD);
    int f = 0;
    while (submode() == 16 && f < 100) {
      frame(bank_03_B497_M0X0);
      f++;
    }
    EXPECT_EQ(f, 47);
    EXPECT_EQ(w16(0x0400), 0);
    EXPECT_EQ(w16(0x0408), 0x0088);
    EXPECT_EQ(w16(0x0406), 0xF000);
    EXPECT_EQ(w16(0x19B4), 3);
    EXPECT_EQ(w16(0x04A0), present_cart::kPhaseSprites[3]);
    EXPECT_EQ(w16(0x19B6), present_cart::kPhaseFrames[3]);
  }
}

// State 17 lasts T3 + 1 frames.
TEST_F(FlowPresentTest, LandingPhaseLastsItsCountPlusOne) {
  set16(0x19B6, present_cart::kPhaseFrames[3]);
  set16(0x0072, 17);
  int f = 0;
  while (submode() == 17 && f < 20) {
    frame(bank_03_B505_M0X0);
    f++;
  }
  EXPECT_EQ(f, present_cart::kPhaseFrames[3] + 1);
}

// State 18 waits while deferred work is pending; the outcome is bit 0 of
// $0078 alone, shown with the upper or the lower symbol.
TEST_F(FlowPresentTest, ResultShowsBit0OfTheMatchWord) {
  struct Row {
    uint16_t defer_mode, defer_scene, match;
    bool runs;
    uint16_t outcome, symbol;
  };
  const Row rows[] = {{1, 0, 0, false, 0, 0}, {0, 0x8000, 1, false, 0, 0},     {0, 0, 0, true, 0, 0x5696},
                      {0, 0, 1, true, 1, 0x56A2}, {0, 0, 0xFFFE, true, 0, 0x5696}, {0, 0, 0x8003, true, 1, 0x56A2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.match);
    set16(0x0100, r.defer_mode);
    set16(0x1F00, r.defer_scene);
    set16(0x0078, r.match);
    set16(0x1E58, 1);
    set16(0x19B8, 0x5555);
    set16(0x0700, 0x6666);
    set16(0x0072, 18);
    frame(bank_03_B511_M0X0);
    EXPECT_EQ(submode(), r.runs ? 19 : 18);
    EXPECT_EQ(w16(0x19B8), r.runs ? r.outcome : 0x5555);
    EXPECT_EQ(w16(0x0700), r.runs ? r.symbol : 0x6666);
    if (!r.runs) continue;
    EXPECT_EQ(w16(0x19A0), 0x0060);
    EXPECT_EQ(w16(0x0708), 0x007F);
    EXPECT_EQ(w16(0x0808), 0x0088);
    EXPECT_EQ(w16(0x0608), 0x0087);
    EXPECT_EQ(w16(0x051E), 1);
    EXPECT_EQ(w16(0x101E), 1);
    EXPECT_EQ(w16(0x04BE), 1);
    EXPECT_EQ(last_write(0x2128), 0x40);
    EXPECT_EQ(last_write(0x2129), 0x00);
  }
}

// The display list: each of the 47 blocks once, by depth largest first
// ($8000 above $7FFF), $1C40 last, the end word 0, D kept.
TEST_F(FlowPresentTest, DisplayListHoldsEveryBlockByDepth) {
  std::vector<uint16_t> blocks;
  for (uint16_t a = 0x0400; a < 0x0C00; a += 0x40) blocks.push_back(a);
  for (uint16_t a = 0x0C00; a < 0x1200; a += 0x100) blocks.push_back(a);
  for (uint16_t a = 0x1A00; a < 0x1C40; a += 0x40) blocks.push_back(a);
  ASSERT_EQ(blocks.size(), 47u);
  for (int pattern = 0; pattern < 3; pattern++) {
    SCOPED_TRACE(pattern);
    for (size_t i = 0; i < blocks.size(); i++) {
      const uint16_t key = pattern == 0   ? (uint16_t)(i & 1 ? 0x8000 : 0x7FFF)
                           : pattern == 1 ? (uint16_t)((i * 0x9E37) ^ 0x5A5A)
                                          : (uint16_t)(46 - i);
      set16(blocks[i] + 0x12, key);
    }
    native(0, 0);
    cpu->d = 0x0300;
    ASSERT_EQ(call_long(CODE_83AE95_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x0300);
    std::vector<uint16_t> listed;
    for (int k = 0; k < 47; k++) listed.push_back(w16(0x1D40 + 2 * k));
    EXPECT_EQ(std::set<uint16_t>(listed.begin(), listed.end()), std::set<uint16_t>(blocks.begin(), blocks.end()));
    for (int k = 0; k + 1 < 47; k++) EXPECT_GE(w16(listed[k] + 0x12), w16(listed[k + 1] + 0x12)) << k;
    EXPECT_EQ(w16(0x1D9E), 0x1C40);
    EXPECT_EQ(w16(0x1DA0), 0);
    if (pattern == 0) {
      EXPECT_EQ(w16(listed[0] + 0x12), 0x8000);
    }
  }
}

// The sort alone by the list end: one entry sorts nothing; two, three,
// five, nine entries run the passes from gap 1, 2, 4, 8 and end sorted.
TEST_F(FlowPresentTest, SortByListLength) {
  for (int n : {1, 2, 3, 4, 5, 8, 9, 20}) {
    SCOPED_TRACE(n);
    for (int i = 0; i < n; i++) {
      set16(0x1D40 + 2 * i, (uint16_t)(0x0400 + 0x40 * i));
      set16(0x1DA0 + 2 * i, (uint16_t)((i * 37) % 11));
    }
    set16(0x1DA0, 3);  // the first key: also the word the end clears
    native(0, 0);
    cpu->x = (uint16_t)(0x1D40 + 2 * n);
    ASSERT_EQ(call_near(bank_03_AEF3_M0X0), 0u);
    EXPECT_EQ(w16(0x1D40 + 2 * n), 0);
    EXPECT_EQ(w16(0x1DA0), 0);
    std::vector<uint16_t> keys;
    for (int k = 0; k < n; k++) {
      const uint16_t e = w16(0x1D40 + 2 * k);
      const int i = (e - 0x0400) / 0x40;
      keys.push_back(i == 0 ? 3 : (uint16_t)((i * 37) % 11));
    }
    for (int k = 0; k + 1 < n; k++) EXPECT_GE(keys[k], keys[k + 1]) << k;
    if (n == 1) {
      EXPECT_EQ(w16(0x1D40), 0x0400);
    }
  }
}

// The tile fill: ten queue entries of 16 bytes from $9A:B529 for $5F80 +
// 8k, in the caller's direct page ($00 = $009A, $08 = the last address).
TEST_F(FlowPresentTest, TileFillQueuesTenSlots) {
  native(0, 0);
  cpu->d = 0x1400;
  set16(0x1448, 0xE800);  // the queue's write pointer, in the same direct page
  ASSERT_EQ(call_long(CODE_83AE74_M0X0), 0u);
  EXPECT_EQ(w16(0x1400), 0x009A);
  EXPECT_EQ(w16(0x1408), 0x5F80 + 72);
  EXPECT_EQ(w16(0x1448), 0xE800 + 100);
  for (int k = 0; k < 10; k++) {
    const uint32_t e = 0xE800 + 10 * k;
    EXPECT_EQ(w8(e + 1), 0x9A) << k;
    EXPECT_EQ(w16(e + 4), 0x5F80 + 8 * k) << k;
    EXPECT_EQ(w16(e + 6), 0xB529) << k;
    EXPECT_EQ(w16(e + 8), 0x0010) << k;
  }
}

}  // namespace
