// The timed colour steps (operations 26-30) pass by pass on the canary-WRAM
// fixture: one period over every channel edge value, the timing of periods
// and the end, the step sequences the operations are made for, and the
// entry list's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"
#include "tests/recomp_palette/channel_edges.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kSlot = kPaletteTaskSlots;
constexpr uint16_t kScript = 0xB000;  // bank $81

// A per-channel rule applied to the three components (bit 15 dropped).
template <typename F>
uint16_t channels(uint16_t c, F f) {
  return (uint16_t)(f(c >> 10 & 31) << 10 | f(c >> 5 & 31) << 5 | f(c & 31));
}
int toward(int v, int t) { return v < t ? v + 1 : v > t ? v - 1 : v; }

class ColourStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fill(kSlot, kSlot + 15, 0);
    set16(kPaletteRequest, 0);
  }
  // The script at $81:B000: the operation's parameters (op 28: T after C),
  // the entries, then operation 33 with 5 (stores 5 as the next operation
  // and the pointer past it).
  void script(int op, uint16_t delay, uint8_t count, uint16_t t, std::vector<std::pair<int, int>> entries) {
    std::vector<uint8_t> b = {(uint8_t)delay, (uint8_t)(delay >> 8), count};
    if (op == 28) {
      b.push_back((uint8_t)t);
      b.push_back((uint8_t)(t >> 8));
    }
    b.push_back((uint8_t)entries.size());
    for (auto [i0, r] : entries) {
      b.push_back((uint8_t)i0);
      b.push_back((uint8_t)r);
    }
    b.push_back(0x21);
    b.push_back(0x05);
    end = (uint16_t)(kScript + b.size());
    rom_put(0x810000 | kScript, b);
    this->op = op;
    fill(kSlot, kSlot + 15, 0);
    set16(kSlot, (uint16_t)op);
    set16(kSlot + kSlotPtr, kScript);
  }
  // One pass as the runner enters the operation: true when it asked for
  // the colour upload.
  bool pass() {
    static const RecompFn handlers[5] = {bank_00_AB2B_M0X0, bank_00_ABEB_M0X0, bank_00_ADF9_M0X0, bank_00_AC8F_M0X0,
                                         bank_00_AD31_M0X0};
    set16(kPaletteRequest, 0);
    native(0, 0);
    cpu->a = kSlot;
    cpu->x = (uint16_t)(2 * op);
    cpu->y = w16(kSlot + kSlotPtr);
    EXPECT_EQ(call_near(handlers[op - 26]), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x81);
    return (w16(kPaletteRequest) & 0x8000) != 0;
  }
  bool ended() const { return w16(kSlot) == 5; }
  int op = 0;
  uint16_t end = 0;
};

// One period over the 128 edge colours (one entry of 128 colours): op 27
// lowers each non-zero component (bit 15 kept), op 29 raises each below 31,
// ops 30 and 28 move each one unit toward the target's (the second buffer's
// edge colours in another order, T among the edge colours), op 26 takes the
// second buffer's less the level 31, 30, 1 or 0.
TEST_F(ColourStepTest, OnePeriodOverChannelEdges) {
  const std::vector<uint16_t> edges = edge_colours();
  const size_t n = edges.size();
  struct Case {
    int op;
    uint16_t t;  // op 28's target; op 26's level
  };
  const Case cases[] = {{27, 0},      {29, 0},      {30, 0},  {28, 0x0000}, {28, 0x0421}, {28, 0x7BDE},
                        {28, 0x7FFF}, {28, 0x03C1}, {26, 31}, {26, 30},     {26, 1},      {26, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " $" << std::hex << c.t);
    script(c.op, 0, c.op == 26 ? 32 : 1, c.t, {{0, (int)n - 1}});
    for (size_t i = 0; i < n; i++) {
      set16(kWorkingColours + 2 * i, edges[i]);
      set16(kSecondColours + 2 * i, edges[(i * 37 + 5) % n]);
    }
    if (c.op == 26) {  // set up, the period of level t next
      set16(kSlot + kSlotPtr, kScript + 2);
      set16(kSlot + kSlotCount, 1);
      set16(kSlot + kSlotState, 1);
      set16(kSlot + kSlotExtra, (uint16_t)(31 - c.t));
    }
    snapshot();
    EXPECT_TRUE(pass());
    EXPECT_FALSE(ended());
    for (size_t i = 0; i < n; i++) {
      const uint16_t w = edges[i], s = edges[(i * 37 + 5) % n];
      uint16_t want = 0;
      switch (c.op) {
        case 27: want = (uint16_t)((w & 0x8000) | channels(w, [](int v) { return v ? v - 1 : 0; })); break;
        case 29: want = channels(w, [](int v) { return std::min(v + 1, 31); }); break;
        case 30:
          want = (uint16_t)(toward(w >> 10 & 31, s >> 10 & 31) << 10 | toward(w >> 5 & 31, s >> 5 & 31) << 5 |
                            toward(w & 31, s & 31));
          break;
        case 28: {
          const uint16_t t = c.t;
          want = (uint16_t)(toward(w >> 10 & 31, t >> 10 & 31) << 10 | toward(w >> 5 & 31, t >> 5 & 31) << 5 |
                            toward(w & 31, t & 31));
          break;
        }
        default: want = channels(s, [&](int v) { return std::max(v - (int)c.t, 0); }); break;
      }
      ASSERT_EQ(w16(kWorkingColours + 2 * i), want) << "colour " << i;
    }
    expect_changes_within({{0x0004, 0x000F},
                           {0x0040, 0x0041},
                           {kSlot, kSlot + 15},
                           {0x0100, 0x01FF},
                           {kWorkingColours, (uint32_t)(kWorkingColours + 2 * n - 1)}});
  }
}

// Periods every D + 1 passes, C of them (op 26: N, the first on pass 1),
// then the end in the pass of the next period: no colour and no upload
// there, +$0A cleared, +2 and +8 as they were, the next operation run with
// Y just past the list. A pass without a period changes +2 only (and
// stores the unchanged pointer).
TEST_F(ColourStepTest, PeriodsAndEnd) {
  struct Case {
    int op;
    uint16_t delay;
    uint8_t count;
    std::vector<int> periods;
    int end;
  };
  const Case cases[] = {
      {27, 1, 2, {2, 4}, 6},    {29, 0, 0, {}, 1},     {30, 2, 0, {}, 3},
      {28, 0, 3, {1, 2, 3}, 4}, {26, 1, 2, {1, 3}, 5}, {26, 3, 0, {}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " D " << c.delay << " count " << (int)c.count);
    script(c.op, c.delay, c.count, 0x7FFF, {{3, 1}});
    fill(kWorkingColours, kSecondColours + 0x1FF, 0x21);
    std::vector<int> periods;
    int ended_on = 0;
    for (int p = 1; p <= 12 && !ended_on; p++) {
      const uint16_t count = w16(kSlot + kSlotCount), reload = w16(kSlot + kSlotState);
      set16(kPaletteRequest, 0);
      snapshot();
      const bool upload = pass();
      if (ended()) {
        ended_on = p;
        EXPECT_FALSE(upload);
        EXPECT_EQ(w16(kSlot + kSlotExtra), 0);
        EXPECT_EQ(w16(kSlot + kSlotPtr), end);
        EXPECT_EQ(w16(kSlot + kSlotCount), c.delay + 1);
        EXPECT_EQ(w16(kSlot + kSlotState), 0);  // cleared by the next operation
        expect_changes_within({{0x0004, 0x000F}, {kSlot, kSlot + 15}, {0x0100, 0x01FF}});
      } else if (upload) {
        periods.push_back(p);
      } else if (p > 1) {  // a pass without a period
        EXPECT_EQ(w16(kSlot + kSlotCount), count - 1);
        EXPECT_EQ(w16(kSlot + kSlotState), reload);
        expect_changes_within({{kSlot + kSlotCount, kSlot + kSlotCount + 1}, {0x0100, 0x01FF}});
      }
    }
    EXPECT_EQ(periods, c.periods);
    EXPECT_EQ(ended_on, c.end);
  }
}

// The sequences the operations are made for, D = 0: op 27 takes $7FFF to
// black in 31 steps and keeps a zero component at zero; op 29 takes black
// to white; op 30 takes $001F toward the second buffer's $7C00; op 28 leaves
// a colour equal to T; op 26 with N = 32 ends on the second buffer's
// colours and runs the next operation on pass 33.
TEST_F(ColourStepTest, StepSequences) {
  struct Case {
    int op;
    uint16_t t, working, second, after;
    int steps;
  };
  const Case cases[] = {
      {27, 0, 0x7FFF, 0, 0x0000, 31},      {27, 0, 0x7C1F, 0, 0x0000, 31},      {29, 0, 0x0000, 0, 0x7FFF, 31},
      {30, 0, 0x001F, 0x7C00, 0x7C00, 31}, {28, 0x1234, 0x1234, 0, 0x1234, 31}, {26, 0, 0x5555, 0x7FFF, 0x7FFF, 32},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " $" << std::hex << c.working);
    script(c.op, 0, (uint8_t)c.steps, c.t, {{7, 0}});
    set16(kWorkingColours + 14, c.working);
    set16(kSecondColours + 14, c.second);
    for (int p = 1; p <= c.steps; p++) {
      EXPECT_TRUE(pass()) << p;
      if (c.op == 26) {
        EXPECT_EQ(w16(kWorkingColours + 14), channels(c.second, [p](int v) { return std::max(v - (32 - p), 0); }));
      }
      if (c.op == 27 && c.working == 0x7C1F) {
        EXPECT_EQ(w16(kWorkingColours + 14) & 0x03E0, 0);
      }
    }
    EXPECT_EQ(w16(kWorkingColours + 14), c.after);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(pass());
    EXPECT_TRUE(ended());
  }
}

// Entry runs: r = 0 steps one colour, r = 255 all 256; a colour listed in
// two entries is stepped twice by op 27 and written twice alike by op 26.
TEST_F(ColourStepTest, EntryRuns) {
  struct Case {
    int op;
    std::vector<std::pair<int, int>> entries;
    int first, last;  // the colours that change
    uint16_t want;    // each of them after one period
  };
  const Case cases[] = {
      {29, {{9, 0}}, 9, 9, 0x4663},
      {29, {{0, 255}}, 0, 255, 0x4663},
      {27, {{4, 1}, {5, 0}}, 4, 5, 0},  // colour 5 twice: checked below
      {26, {{4, 1}, {5, 0}}, 4, 5, 0x0000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " entries " << c.entries.size());
    script(c.op, 0, 1, 0, c.entries);
    fill(kWorkingColours, kWorkingColours + 0x1FF, 0x42);  // $4242: red 2, green 18, blue 16
    fill(kSecondColours, kSecondColours + 0x1FF, 0x00);
    snapshot();
    EXPECT_TRUE(pass());
    if (c.op == 27) {
      EXPECT_EQ(w16(kWorkingColours + 8), 0x3E21);   // 1, 17, 15: one step
      EXPECT_EQ(w16(kWorkingColours + 10), 0x3A00);  // 0, 16, 14: two steps
    } else {
      for (int i = c.first; i <= c.last; i++) ASSERT_EQ(w16(kWorkingColours + 2 * i), c.want) << i;
    }
    expect_changes_within({{0x0004, 0x000F},
                           {0x0040, 0x0041},
                           {kSlot, kSlot + 15},
                           {0x0100, 0x01FF},
                           {(uint32_t)(kWorkingColours + 2 * c.first), (uint32_t)(kWorkingColours + 2 * c.last + 1)}});
  }
}

}  // namespace
