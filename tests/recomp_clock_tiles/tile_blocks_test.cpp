// The team label rows and the panel marker on the canary-WRAM fixture: what
// each label mode queues, the team and side choices, the registers kept and
// the cells the marker's two columns cover.
#include <gtest/gtest.h>

#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_tiles.h"
#include "tests/recomp_clock_tiles/tiles_fixture.h"
#include "tests/recomp_clock_tiles/tiles_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace clock_tiles;
using queue_entries::Entry;

class TileBlocksTest : public TilesFixture {
 protected:
  void page(uint16_t at, uint16_t control, uint16_t flags, uint32_t numbers, uint8_t mode) {
    set16(at + 0xA4u, control);
    set16(at + 0xD0u, flags);
    for (int k = 0; k < 4; k++) set8(at + 0xDCu + k, (uint8_t)(numbers >> (8 * k)));
    set8(at + 0xE0u, mode);
  }
  uint32_t call_with_page(RecompFn fn, uint16_t at) {
    cpu->x = 0x1234;
    cpu->y = at;
    cpu->pb = 0xA4;
    snapshot();
    return call_long(fn);
  }
  static std::vector<uint16_t> row(uint16_t first) {
    std::vector<uint16_t> w;
    for (uint16_t k = 0; k < kLabelRowCells; k++) w.push_back(first ? (uint16_t)(first + k) : 0);
    return w;
  }
};

// Every mode on both pages: the graphics entry of the label that is chosen
// (bank $9A, 128 bytes, to the team's VRAM word), then the row of the
// team's eight tiles on the side that bit 15 of the control word picks; a
// chosen number 0 queues the cleared row alone and mode 0 queues nothing.
// X and Y come back as they were, also after a cleared row.
TEST_F(TileBlocksTest, LabelModesQueueGraphicsAndRow) {
  struct Row {
    const char *name;
    uint16_t page, control, flags;
    uint32_t numbers;
    uint8_t mode;
    int label;  // -1: no graphics entry
    bool queued_row;
    uint16_t row_vram, first_tile;  // first_tile 0: the cleared row
  };
  const Row rows[] = {
      {"mode 0", 0x0D00, 0x8000, 0x0001, 0x04030201, 0, -1, false, 0, 0},
      {"chosen +$DC", 0x0D00, 0x0000, 0x0080, 0x04030201, 2, 1, true, kLabelRowLeft, kLabelTilesTeam1},
      {"flags 5 chose +$DD", 0x0D00, 0x7FFF, 0x0005, 0x04030201, 2, 2, true, kLabelRowLeft, kLabelTilesTeam1},
      {"flags 7 chose +$DF", 0x0E00, 0x8000, 0xFF87, 0x08030201, 2, 8, true, kLabelRowRight, kLabelTilesTeam2},
      {"chosen 0 clears", 0x0E00, 0x8000, 0x0002, 0x04000201, 2, -1, true, kLabelRowRight, 0},
      {"chosen 0 clears left", 0x0D00, 0x0001, 0x0000, 0x04030200, 2, -1, true, kLabelRowLeft, 0},
      {"mode 1 is label 9", 0x0D00, 0x0000, 0x0003, 0x00000000, 1, 9, true, kLabelRowLeft, kLabelTilesTeam1},
      {"mode 3 is label 9", 0x0E00, 0x0000, 0x0001, 0x01010101, 3, 9, true, kLabelRowLeft, kLabelTilesTeam2},
      {"mode 255 is label 9", 0x0E00, 0xFFFF, 0x0000, 0x00000000, 0xFF, 9, true, kLabelRowRight, kLabelTilesTeam2},
      {"another page counts as team 2", 0x0F00, 0x0000, 0x0000, 0x00000000, 4, 9, true, kLabelRowLeft,
       kLabelTilesTeam2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    page(r.page, r.control, r.flags, r.numbers, r.mode);
    set16(0x001A, 0x5A5A);
    ASSERT_EQ(call_with_page(CODE_A495B8_M0X0, r.page), 0u);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, r.page);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    // The scratch words: the bank word, the page and the team's label VRAM.
    EXPECT_EQ(w16(0x0000), 0x009A);
    EXPECT_EQ(w16(0x0018), r.page);
    EXPECT_EQ(w16(0x001E), tiles_cart::kLabelVram[r.page == 0x0D00 ? 0 : 1]);
    const std::vector<Entry> e = queue_entries::read(*this);
    size_t k = 0;
    if (r.label >= 0) {
      ASSERT_GE(e.size(), 1u);
      EXPECT_EQ(e[0].vmain, 0x80);
      EXPECT_EQ(e[0].bank, 0x9A);
      EXPECT_EQ(e[0].source, tiles_cart::label_source(r.label));
      EXPECT_EQ(e[0].bytes, kLabelGraphicsBytes);
      EXPECT_EQ(e[0].vram, tiles_cart::kLabelVram[r.page == 0x0D00 ? 0 : 1]);
      k = 1;
    }
    if (!r.queued_row) {
      EXPECT_TRUE(e.empty());
      expect_changes_within({{0x0000, 0x0001}, {0x0018, 0x0019}, {0x001E, 0x001F}});
      continue;
    }
    ASSERT_EQ(e.size(), k + 1);
    EXPECT_EQ(e[k].vmain, 0x80);
    EXPECT_EQ(e[k].bank, 0x7E);
    EXPECT_EQ(e[k].vram, r.row_vram);
    EXPECT_EQ(e[k].words, row(r.first_tile));
    EXPECT_EQ(w16(0x001A), r.first_tile ? r.first_tile : 0x5A5A);  // the row's tile word, when drawn
  }
}

// The clear alone: the same side choice, eight blank cells, X and Y kept.
TEST_F(TileBlocksTest, ClearPicksTheSideByControlWord) {
  for (uint16_t control : {0x0000, 0x7FFF, 0x8000, 0xFFFF}) {
    SCOPED_TRACE(control);
    SetUp();
    page(0x0E00, control, 0x0003, 0x09090909, 2);
    ASSERT_EQ(call_with_page(CODE_A4963C_M0X0, 0x0E00), 0u);
    const std::vector<Entry> e = queue_entries::read(*this);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vram, (control & 0x8000) ? kLabelRowRight : kLabelRowLeft);
    EXPECT_EQ(e[0].words, row(0));
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, 0x0E00);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0048, 0x004B}, {queue_entries::kEntries, queue_entries::kEntries + 9},
                           {queue_entries::kData, queue_entries::kData + 15}});
  }
}

// The marker at W: a column entry (VMAIN $81, so W and W + 32) of $208D and
// $208E, then one at W + 1 (W + 1 and W + 33) of the flipped pair; $A4:9665
// takes the table word at offset 8.
TEST_F(TileBlocksTest, MarkerColumnsAtTheTableWord) {
  struct Row {
    uint16_t offset;
    bool entry8;
  };
  for (const Row r : {Row{0, false}, Row{2, false}, Row{10, false}, Row{8, true}}) {
    SCOPED_TRACE(r.offset);
    SetUp();
    cpu->y = r.offset;
    cpu->pb = 0xA4;
    ASSERT_EQ(r.entry8 ? call_long(CODE_A49665_M0X0) : call_near(bank_24_966C_M0X0), 0u);
    const uint16_t w = tiles_cart::kMarkers[r.offset / 2];
    const std::vector<Entry> e = queue_entries::read(*this);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].vmain, 0x81);
    EXPECT_EQ(e[0].vram, w);
    EXPECT_EQ(e[0].words, (std::vector<uint16_t>{kMarkerLeftTop, kMarkerLeftBottom}));
    EXPECT_EQ(e[1].vmain, 0x81);
    EXPECT_EQ(e[1].vram, (uint16_t)(w + 1));
    EXPECT_EQ(e[1].words, (std::vector<uint16_t>{kMarkerRightTop, kMarkerRightBottom}));
    EXPECT_EQ(cpu->y, (uint16_t)(w + 1));
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
  }
}

// The 8-bit readings: the label row pushes bytes and hands over at the $00
// of LDX #$0000 with the page's low byte stored; the marker at offset 8
// hands over after LDY #$08; with an 8-bit accumulator the marker reads one
// byte of its table, calls work RAM at $1722 and hands over at the branch
// that its bytes form at $A4:9682.
TEST_F(TileBlocksTest, NarrowEntriesHandOverWhereTheirReadingsStop) {
  native(1, 1);
  cpu->x = 0x34;
  cpu->y = 0x56;
  cpu->pb = 0xA4;
  ASSERT_EQ(call_long(CODE_A495B8_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0xA495BEu);
  EXPECT_EQ(bridges[0].xr, 0);
  EXPECT_EQ(w8(0x0018), 0x56);
  EXPECT_EQ(w8(0x0019), kCanary);
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 2);  // the return, then X and Y as bytes

  SetUp();
  native(1, 1);
  cpu->pb = 0xA4;
  ASSERT_EQ(call_long(CODE_A49665_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0xA49667u);
  EXPECT_EQ(bridges[0].y, 0x08);

  SetUp();
  native(1, 0);
  cpu->a = 0xEE00;
  cpu->x = 0x4321;
  cpu->y = 0x0004;
  cpu->pb = 0xA4;
  ASSERT_EQ(call_near(bank_24_966C_M1X0), 0u);
  ASSERT_EQ(bridges.size(), 3u);  // the column entry's 8-bit tail, the call into work RAM, the branch
  EXPECT_EQ(bridges[1].kind, 'c');
  EXPECT_EQ(bridges[1].target, 0xA41722u);
  EXPECT_EQ(bridges[2].kind, 'e');
  EXPECT_EQ(bridges[2].target, 0xA49682u);
  // The table's byte went on the stack and, with B, into Y for the entry.
  EXPECT_EQ(w8(kStartS - 2), (uint8_t)tiles_cart::kMarkers[2]);
  EXPECT_EQ(bridges[0].y, (uint16_t)(0xEE00 | (tiles_cart::kMarkers[2] & 0xFF)));
  // STX $2220 wrote X to the register pair.
  EXPECT_EQ(last_write(0x2220), 0x21);
  EXPECT_EQ(last_write(0x2221), 0x43);
}

}  // namespace
