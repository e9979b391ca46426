// The level colour fades (operations 4, 6 and 7) pass by pass on the
// canary-WRAM fixture: step and freeing timing, the fade list's entry kinds,
// colour-block lengths, the fixed colour, the channel edge values at the
// edge levels, and operation 7's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"
#include "tests/recomp_palette/channel_edges.h"
#include "tests/support/game_fixture.h"

namespace {

uint16_t darken(uint16_t c, int l) {
  return (uint16_t)(std::max((c >> 10 & 31) - l, 0) << 10 | std::max((c >> 5 & 31) - l, 0) << 5 |
                    std::max((c & 31) - l, 0));
}
uint16_t whiten(uint16_t c, int l) {
  return (uint16_t)(std::max(c >> 10 & 31, l) << 10 | std::max(c >> 5 & 31, l) << 5 | std::max(c & 31, l));
}

class LevelFadeTest : public GameFixture {
 protected:
  static constexpr uint16_t kSlot = kPaletteSlot1;

  void SetUp() override {
    GameFixture::SetUp();
    // The colour-block destination table: entry k at $2C00 + $20k.
    for (int k = 0; k < 16; k++) rom_word(0x819176 + 2 * k, (uint16_t)(0x2C00 + 0x20 * k));
    fill(kSlot, kSlot + 15, 0);
    set16(kPaletteRequest, 0);
    set16(kCurrentSlot, kSlot);
    set16(kShadowFixedColour, 0);
  }
  void start(uint16_t op, uint16_t params, uint16_t count = 0) {
    fill(kSlot, kSlot + 15, 0);
    set16(kSlot, op);
    set16(kSlot + kSlotPtr, params);
    set16(kSlot + kSlotStart, count);
  }
  // One pass of the slot's operation as the runner enters it: true when it
  // asked for the colour upload.
  bool pass() {
    static const RecompFn handlers[8] = {nullptr,           nullptr, nullptr,           nullptr,
                                         bank_00_A5E1_M0X0, nullptr, bank_00_A753_M0X0, bank_00_A811_M0X0};
    set16(kPaletteRequest, 0);
    native(0, 0);
    cpu->a = kSlot;
    cpu->y = w16(kSlot + kSlotPtr);
    EXPECT_EQ(call_near(handlers[w16(kSlot) & 7]), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x81);
    return (w16(kPaletteRequest) & 0x8000) != 0;
  }
  // Passes until the slot is freed (at most `limit`): the passes that asked
  // for an upload, and the freeing pass.
  std::vector<int> run(int limit, int *freed) {
    std::vector<int> uploads;
    *freed = 0;
    for (int p = 1; p <= limit && !*freed; p++) {
      if (pass()) uploads.push_back(p);
      if (w16(kSlot) == 0) *freed = p;
    }
    return uploads;
  }
};

// A fade list of the end word alone: every step stores the delay, no colour
// changes; the slot is freed after 31 (op 4) or 32 (op 6) steps, and each
// countdown expiry asks for the upload, the freeing one too.
TEST_F(LevelFadeTest, EndWordListTiming) {
  struct Case {
    uint16_t op;
    uint8_t delay;
    int steps;
  };
  for (const Case &c : {Case{4, 5, 31}, Case{6, 5, 32}, Case{4, 0, 31}, Case{6, 0, 32}}) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " delay " << (int)c.delay);
    rom_put(0x81A000, {c.delay, 0x00});
    start(c.op, 0xA000);
    set16(kCurrentSlot, kSlot);
    snapshot();
    int freed = 0;
    std::vector<int> uploads = run(300, &freed);
    EXPECT_EQ(freed, 1 + c.steps * (c.delay + 1));
    ASSERT_EQ(uploads.size(), (size_t)c.steps + 1);
    for (int k = 0; k <= c.steps; k++) EXPECT_EQ(uploads[k], 1 + k * (c.delay + 1));
    expect_changes_within(
        {{0x0000, 0x000F}, {0x0040, 0x0041}, {0x00FC, 0x00FF}, {kSlot, kSlot + 15}, {0x0100, 0x01FF}});
  }
}

// Started at or past the last step: one upload request, the slot freed on
// the first pass, no colour written.
TEST_F(LevelFadeTest, StartCountAtTheEndFreesAtOnce) {
  rom_put(0x81A000, {0x00, 0x90, 0x00, 0x00, 0x00});              // op 4/6: an inline block entry
  rom_put(0x81A010, {0x00, 0x00, 0x2C, 0x10, 0x2C, 0x00, 0x2C});  // op 7: $2C00-$2C0F onto itself
  rom_put(0x899000, {0x01, 0x00, 0xFF, 0x7F});
  struct Case {
    uint16_t op, params, count;
  };
  for (const Case &c : {Case{4, 0xA000, 31}, Case{6, 0xA000, 32}, Case{7, 0xA010, 31}, Case{7, 0xA010, 0x7FFF}}) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " count " << c.count);
    fill(kWorkingColours, kWorkingColours + 0x1F, 0x55);
    start(c.op, c.params, c.count);
    snapshot();
    int freed = 0;
    EXPECT_EQ(run(1, &freed).size(), 1u);
    EXPECT_EQ(freed, 1);
    expect_changes_within({{0x0040, 0x0041}, {kSlot, kSlot + 15}, {0x0100, 0x01FF}});
  }
}

// Every channel edge value through the three bodies at the levels 0, 1, 30
// and 31: op 4 and op 6 from a colour block of bank $89, op 7 from a run in
// bank $7E; bit 15 is dropped at every level.
TEST_F(LevelFadeTest, BodiesOverChannelEdges) {
  const std::vector<uint16_t> colours = edge_colours();
  std::vector<uint8_t> block = {(uint8_t)(2 * colours.size() - 1), 0x00};
  for (uint16_t c : colours) {
    block.push_back((uint8_t)c);
    block.push_back((uint8_t)(c >> 8));
  }
  rom_put(0x89A000, block);
  rom_put(0x81A000, {0x00, 0xA0, 0x00, 0x00, 0x00});  // inline entry to $2C00, end word 0
  for (size_t i = 0; i < colours.size(); i++) set16(0x3000 + 2 * i, colours[i]);
  rom_put(0x81A010, {0x00, 0x00, 0x30, 0x00, 0x31, 0x00, 0x2C});  // op 7: $3000-$30FF to $2C00
  for (int l : {0, 1, 30, 31}) {
    for (uint16_t op : {4, 6, 7}) {
      SCOPED_TRACE(testing::Message() << "op " << op << " level " << l);
      const int n = op == 6 ? 32 : 31;
      start(op, op == 7 ? 0xA010 : 0xA000, (uint16_t)(n - 1 - l));  // the step's level is n - (+6 + 1)
      fill(kWorkingColours, kWorkingColours + 0x1FF, 0xEE);
      snapshot();
      EXPECT_TRUE(pass());
      EXPECT_NE(w16(kSlot), 0);
      for (size_t i = 0; i < colours.size(); i++) {
        uint16_t want = op == 6 ? whiten(colours[i], l) : darken(colours[i], l);
        ASSERT_EQ(w16(kWorkingColours + 2 * i), want) << "colour $" << std::hex << colours[i];
      }
      expect_changes_within({{0x0000, 0x000F},
                             {0x0040, 0x0041},
                             {0x00FC, 0x00FF},
                             {kSlot, kSlot + 15},
                             {0x0100, 0x01FF},
                             {kWorkingColours, (uint32_t)(kWorkingColours + 2 * colours.size() - 1)}});
    }
  }
}

// The step sequences the fades are made for: op 4 on $7FFF from $0421 up,
// op 6 on $0000 from white down, $7C1F at op 6's step 17 (green raised
// to 15).
TEST_F(LevelFadeTest, StepSequences) {
  rom_put(0x89A000, {0x05, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x1F, 0x7C});
  rom_put(0x81A000, {0x00, 0xA0, 0x00, 0x00, 0x00});
  struct Case {
    uint16_t op;
    int step;
    uint16_t c0, c1, c2;
  };
  const Case cases[] = {
      {4, 1, 0x0421, 0x0000, 0x0401},  {4, 31, 0x7FFF, 0x0000, 0x7C1F}, {6, 1, 0x7FFF, 0x7FFF, 0x7FFF},
      {6, 17, 0x7FFF, 0x3DEF, 0x7DFF}, {6, 32, 0x7FFF, 0x0000, 0x7C1F},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " step " << c.step);
    start(c.op, 0xA000, (uint16_t)(c.step - 1));
    EXPECT_TRUE(pass());
    EXPECT_EQ(w16(kWorkingColours), c.c0);
    EXPECT_EQ(w16(kWorkingColours + 2), c.c1);
    EXPECT_EQ(w16(kWorkingColours + 4), c.c2);
  }
}

// The fade list's entry kinds: a reference to a fixed colour sets the fixed
// colour to the level step of its word at every step; a reference to a
// block, an inline block; a jump word, with the end word in the part jumped
// to; length words 1 and 3 give one and two colours, 0 and $8004 one.
TEST_F(LevelFadeTest, FadeListEntries) {
  rom_put(0x81A000, {0x30, 0x20,                // reference: fixed colour $7FFF
                     0x34, 0x20,                // reference: block $89:A000 (length 1) to entry 1
                     0x10, 0xA0, 0x04,          // inline: block $89:A010 (length 3) to entry 2
                     0xFF, 0xFF, 0x40, 0xA0});  // jump to $A040
  rom_put(0x81A030, {0xFF, 0x7F, 0x00, 0x00, 0x00, 0xA0, 0x02});
  rom_put(0x81A040, {0x20, 0xA0, 0x06,  // block $89:A020 (length 0) to entry 3
                     0x30, 0xA0, 0x08,  // block $89:A030 (length $8004) to entry 4
                     0x02, 0x00});      // end word 2
  rom_put(0x89A000, {0x01, 0x00, 0x11, 0x11, 0x22, 0x22});
  rom_put(0x89A010, {0x03, 0x00, 0x33, 0x33, 0x44, 0x44, 0x55, 0x55});
  rom_put(0x89A020, {0x00, 0x00, 0x66, 0x66, 0x77, 0x77});
  rom_put(0x89A030, {0x04, 0x80, 0x1F, 0x00, 0x1F, 0x00});
  for (uint16_t op : {4, 6}) {
    SCOPED_TRACE(testing::Message() << "op " << op);
    start(op, 0xA000, op == 4 ? 30 : 31);  // level 0: the sources as they are
    fill(kWorkingColours, kWorkingColours + 0xFF, 0xEE);
    snapshot();
    EXPECT_TRUE(pass());
    EXPECT_EQ(w16(kShadowFixedColour), 0x7FFF);
    EXPECT_EQ(w16(kSlot + kSlotCount), 2);
    EXPECT_EQ(w16(0x2C20), 0x1111);
    EXPECT_EQ(w16(0x2C40), 0x3333);
    EXPECT_EQ(w16(0x2C42), 0x4444);
    EXPECT_EQ(w16(0x2C60), 0x6666);
    EXPECT_EQ(w16(0x2C80), 0x001F);
    expect_changes_within({{0x0000, 0x000F},
                           {0x0040, 0x0041},
                           {0x00FC, 0x00FF},
                           {kSlot, kSlot + 15},
                           {0x0100, 0x01FF},
                           {0x1EE0, 0x1EEF},
                           {0x2C20, 0x2C21},
                           {0x2C40, 0x2C43},
                           {0x2C60, 0x2C61},
                           {0x2C80, 0x2C81}});
    // Level 30 of op 4 leaves $7FFF at $0421, level 31 of op 6 at white.
    start(op, 0xA000, 0);
    EXPECT_TRUE(pass());
    EXPECT_EQ(w16(kShadowFixedColour), op == 4 ? 0x0421 : 0x7FFF);
  }
}

// Operation 7: S = E processes the one colour at S; with T = S each step
// works on the previous step's result.
TEST_F(LevelFadeTest, RunEdges) {
  rom_put(0x81A010, {0x00, 0x20, 0x2C, 0x20, 0x2C, 0x00, 0x2D});  // S = E = $2C20 to $2D00
  set16(0x2C20, 0x7FFF);
  set16(0x2C22, 0x7FFF);
  start(7, 0xA010);
  fill(0x2D00, 0x2D03, 0xEE);
  snapshot();
  EXPECT_TRUE(pass());
  EXPECT_EQ(w16(0x2D00), 0x0421);
  EXPECT_EQ(w16(0x2D02), 0xEEEE);

  rom_put(0x81A020, {0x00, 0x20, 0x2C, 0x22, 0x2C, 0x20, 0x2C});  // T = S: one colour onto itself
  start(7, 0xA020);
  int freed = 0;
  run(40, &freed);
  EXPECT_EQ(freed, 32);
  // Levels 30, 29, ... 0 taken off one after another: 31 - 30 = 1, then 0.
  EXPECT_EQ(w16(0x2C20), 0x0000);
}

}  // namespace
