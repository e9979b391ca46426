// Character-table strings and the tilemap buffer's row uploads: where a
// position lands in the buffer and in VRAM, what is queued (or not, with
// bit 8 of ScreenFlags), and the codes of the line writer.
#include "tests/recomp_text/text_fixture.h"

namespace {

using StringsTest = TextTest;

TEST_F(StringsTest, OneLineLandsAtItsPositionAndQueuesOneRow) {
  struct Row {
    uint16_t position, offset, vram;
  };
  for (const Row &r : {Row{0x0000, 0xE000, 0x5000}, Row{0x0627, 0xEC4E, 0x5627}, Row{0x0089, 0xE112, 0x5089}}) {
    SCOPED_TRACE(r.position);
    set16(0x0048, kQueue);
    text({0x41, 0xFF});
    draw(CODE_858D7C_M0X0, 3, r.position, kText);
    EXPECT_EQ(buf(r.offset), 0x2141);
    EXPECT_EQ(buf(r.offset + 2), 0x2000);
    EXPECT_EQ(buf(r.offset + 4), 0x2000);
    ASSERT_EQ(entries(), 1);
    const QueueEntry q = queued(0);
    EXPECT_EQ(q.vmain, 0x80);
    EXPECT_EQ(q.bank, 0x7F);
    EXPECT_EQ(q.dma, 0x1801);
    EXPECT_EQ(q.vram, r.vram);
    EXPECT_EQ(q.source, r.offset);
    EXPECT_EQ(q.count, 0x40);  // a row, whatever the width
    EXPECT_EQ(w16(0x0000), 0x007F);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(StringsTest, ScreenFlagsBit8WritesTheBufferAndQueuesNothing) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t a, gap_in, gap_out;
  };
  const Row rows[] = {
      {"one line", CODE_858D7C_M0X0, 2, 0x0505, 0x0505},
      {"lines, gap cleared", CODE_858DA4_M0X0, 0x0202, 0x0505, 0x0000},
      {"lines, gap kept", CODE_858DA7_M0X0, 0x0202, 0x0001, 0x0001},
      {"copy, gap cleared", CODE_858DF8_M0X0, 0x0202, 0x0505, 0x0000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(0x1406, 0x0100);
    set16(0x0000, r.gap_in);
    set16(0x10000 + 0xE000, 0x1111);
    text({0x41, 0x42, 0x43, 0x44});
    draw(r.fn, r.a, 0, kText);
    EXPECT_EQ(buf(0xE000), 0x2141);
    EXPECT_EQ(w16(0x0048), kQueue);
    EXPECT_EQ(w16(0x0000), r.gap_out);
  }
}

TEST_F(StringsTest, MultiLineFormsQueueStrideTimesLinesFromTheFirstPosition) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t a, gap, count;
  };
  const Row rows[] = {
      {"3 lines, gap 1", CODE_858DA7_M0X0, 0x0304, 1, 0x180},
      {"2 lines, gap 0", CODE_858DA4_M0X0, 0x0204, 7, 0x080},
      {"copy, 2 lines", CODE_858DF8_M0X0, 0x0204, 7, 0x080},
      {"1 line, gap 3", CODE_858DA7_M0X0, 0x0104, 3, 0x100},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    set16(0x0048, kQueue);
    set16(0x0000, r.gap);
    text({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C});
    draw(r.fn, r.a, 0x0100, kText);
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(queued(0).source, 0xE200);
    EXPECT_EQ(queued(0).vram, 0x5100);
    EXPECT_EQ(queued(0).count, r.count);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The codes: $FB skips keep the buffer, $FD holds across lines, $FC ends a
// line (and starts the next blank when the field was full), $FF blanks the
// rest of the text.
TEST_F(StringsTest, LineWriterCodes) {
  fill(0x1E000, 0x1E2FF, 0x77);
  // Line 0 (width 5): A, skip 1, B, attribute $24, C -> field full.
  // Line 1: $FC read as its first code -> blank line.
  // Line 2: D, $FE, $FB 9 (past the field), then $FB drawn as a character.
  // Line 3: $FF -> blank, and line 4 as well (Y stays on it).
  text({0x41, 0xFB, 0x01, 0x42, 0xFD, 0x24, 0x43, 0x44, 0xFC, 0x44, 0xFE, 0xFB, 0x09, 0xFB, 0xFF});
  draw(CODE_858DA4_M0X0, 0x0505, 0x0000, kText);
  const uint16_t rows[5][6] = {
      {0x2141, 0x7777, 0x2142, 0x2543, 0x2544, 0x7777}, {0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x7777},
      {0x2544, 0x25FE, 0x7777, 0x7777, 0x7777, 0x7777}, {0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x7777},
      {0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x7777},
  };
  for (int l = 0; l < 5; l++)
    for (int c = 0; c < 6; c++) EXPECT_EQ(buf((uint16_t)(0xE000 + l * 0x40 + c * 2)), rows[l][c]) << l << "," << c;
  // The code after the skip lands one past the skipped positions, outside the field.
  EXPECT_EQ(buf(0xE000 + 2 * 0x40 + 2 * 11), 0x25FB);
}

TEST_F(StringsTest, WidthZeroWritesOnePositionPerLine) {
  fill(0x1E000, 0x1E0FF, 0x77);
  text({0x41, 0x42, 0x43});
  draw(CODE_858DA4_M0X0, 0x0200, 0x0000, kText);
  EXPECT_EQ(buf(0xE000), 0x2141);
  EXPECT_EQ(buf(0xE002), 0x7777);
  EXPECT_EQ(buf(0xE040), 0x2142);
  EXPECT_EQ(buf(0xE042), 0x7777);
}

}  // namespace
