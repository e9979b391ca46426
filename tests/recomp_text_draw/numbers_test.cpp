// Number cells and printers on the canary-WRAM fixture: where a cell's two
// words land and what its queue entry holds, the digits and blank cells of
// each printer, the attribute mask they clear or keep, and the no-upload
// flag. The digit routine $85:8885 runs natively with the machine's
// divider.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

constexpr uint32_t k7F = 0x10000;
constexpr uint16_t kTable = 0xD983;
constexpr int kBlank = -1;

class NumbersTest : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    native(0, 0);
    cpu->pb = 0x85;
    for (int d = 0; d < 16; d++) {
      rom_word(0x81D983 + 4 * d, (uint16_t)(0x0100 + d));
      rom_word(0x81D985 + 4 * d, (uint16_t)(0x0200 + d));
    }
    rom_word(0x81D923, 0x0050);
    rom_word(0x81D925, 0x0051);
    set16(kShadowBg3sc, 0x0053);
    set16(kScreenFlags, 0x0000);
    set16(0x0048, 0x0500);
    set16(0x004A, 0x0700);
    set16(kCellMask, 0x2000);
    snapshot();
    bridges.clear();
  }
  // The buffer offset of column byte c in row r.
  static uint32_t at(int row, int c) { return k7F + ((0xE000 + row * 0x40 + 2 * c - 2) & 0xFFFF); }
  // The two words a cell (digit d, or kBlank) leaves at row/column byte c.
  void expect_cell(int row, int c, int d, uint16_t mask) {
    const uint16_t upper = d == kBlank ? 0x0050 : (uint16_t)(0x0100 + d);
    const uint16_t lower = d == kBlank ? 0x0051 : (uint16_t)(0x0200 + d);
    EXPECT_EQ(w16(at(row, c)), upper | mask) << "column byte " << c;
    EXPECT_EQ(w16(at(row, c) + 0x40), lower | mask) << "column byte " << c;
  }
};

// A cell at row 5, column byte $13: words at $7F:E164 / $7F:E1A4, one
// column-step entry of 4 bytes at VRAM base + $B2 carrying both words.
TEST_F(NumbersTest, CellWriterPlacesBothWordsAndQueuesOneColumnEntry) {
  struct Row {
    uint16_t y;
    uint32_t upper;
    uint16_t vram;
  };
  const Row rows[] = {
      {0x0513, 0xE164, 0x50B2}, {0x0001, 0xE000, 0x5000}, {0x0100, 0xE03E, 0x501F}, {0x0000, 0xDFFE, 0xCFFF}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.y);
    SetUp();
    cpu->a = kTable + 4 * 7;
    cpu->y = r.y;
    ASSERT_EQ(call_near(bank_05_9372_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(k7F + r.upper), 0x2107);
    EXPECT_EQ(w16(k7F + ((r.upper + 0x40) & 0xFFFF)), 0x2207);
    EXPECT_EQ(w8(0x0500), 0x81);  // VMAIN: +32 words after each word
    EXPECT_EQ(w8(0x0501), 0x7E);
    EXPECT_EQ(w16(0x0502), 0x1801);
    EXPECT_EQ(w16(0x0504), r.vram);
    EXPECT_EQ(w16(0x0506), 0x0700);
    EXPECT_EQ(w16(0x0508), 0x0004);
    EXPECT_EQ(w16(0x0700), 0x2107);
    EXPECT_EQ(w16(0x0702), 0x2207);
    EXPECT_EQ(w16(0x0048), 0x050A);
    EXPECT_EQ(w16(0x004A), 0x0704);
    EXPECT_EQ(w16(kScratchVram), r.vram);
    EXPECT_EQ(w16(kCellBufferAddr), (uint16_t)(r.upper + 0x40));
    EXPECT_EQ(w16(kCellLoop), 0xFFFF);
  }
}

TEST_F(NumbersTest, NoUploadFlagWritesTheCellsOnly) {
  set16(kScreenFlags, 0x0100);
  snapshot();
  cpu->a = kTable;
  cpu->x = 42;
  cpu->y = 0x0513;
  ASSERT_EQ(call_long(CODE_859495_M0X0), 0u);
  expect_cell(5, 0x13, 4, 0);
  expect_cell(5, 0x14, 2, 0);
  EXPECT_TRUE(unchanged(0x0048, 0x004B));
  EXPECT_TRUE(unchanged(0x0500, 0x0513));
}

// The printers by number: the digits drawn at c, c + 1 (, c + 2), zeros as
// digits or as the blank cell, one queue entry per cell; the mask cleared
// by every printer but $85:9498.
TEST_F(NumbersTest, PrintersDrawTheirColumns) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t x;
    std::vector<int> cells;
    uint16_t mask;
  };
  const Row rows[] = {
      {"9495 7", CODE_859495_M0X0, 7, {kBlank, 7}, 0},
      {"9495 0", CODE_859495_M0X0, 0, {kBlank, 0}, 0},
      {"9495 42", CODE_859495_M0X0, 42, {4, 2}, 0},
      {"9495 123", CODE_859495_M0X0, 123, {2, 3}, 0},
      {"9495 -5", CODE_859495_M0X0, 0xFFFB, {kBlank, 5}, 0},
      {"9498 7 mask", CODE_859498_M0X0, 7, {kBlank, 7}, 0x2000},
      {"9498 42 mask", CODE_859498_M0X0, 42, {4, 2}, 0x2000},
      {"94BE 5", CODE_8594BE_M0X0, 5, {0, 0, 5}, 0},
      {"94BE 1234", CODE_8594BE_M0X0, 1234, {2, 3, 4}, 0},
      {"94E4 5", CODE_8594E4_M0X0, 5, {kBlank, kBlank, 5}, 0},
      {"94E4 50", CODE_8594E4_M0X0, 50, {kBlank, 5, 0}, 0},
      {"94E4 100", CODE_8594E4_M0X0, 100, {1, 0, 0}, 0},
      {"94E4 1005", CODE_8594E4_M0X0, 1005, {kBlank, kBlank, 5}, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    cpu->a = kTable;
    cpu->x = r.x;
    cpu->y = 0x0513;
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->a, kTable);
    for (size_t k = 0; k < r.cells.size(); k++) expect_cell(5, 0x13 + (int)k, r.cells[k], r.mask);
    EXPECT_EQ(w16(0x0048), 0x0500 + 10 * r.cells.size());
    EXPECT_EQ(w16(0x004A), 0x0700 + 4 * r.cells.size());
    EXPECT_EQ(w16(kCellMask), r.mask);
    // Nothing beyond the drawn columns.
    EXPECT_TRUE(unchanged(at(5, 0x13 + (int)r.cells.size()), at(5, 0x13 + (int)r.cells.size()) + 1));
    EXPECT_TRUE(unchanged(at(5, 0x12), at(5, 0x12) + 1));
  }
}

// The two-digit writer indexes the table with the nibbles as they come:
// $3A reads the cells at table + $0C and table + $28.
TEST_F(NumbersTest, TwoDigitWriterTakesAnyNibble) {
  cpu->a = kTable;
  cpu->x = 0x003A;
  cpu->y = 0x0201;
  ASSERT_EQ(call_long(CODE_8593B6_M0X0), 0u);
  expect_cell(2, 1, 3, 0x2000);
  expect_cell(2, 2, 10, 0x2000);
  EXPECT_EQ(w16(kDigitPos), 0x0202);
  EXPECT_EQ(cpu->a, kTable);
}

}  // namespace
