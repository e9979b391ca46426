// Two-row glyph text: the entries of both rows for glyphs, the codes $9C
// and up, code $5E, the 2 x 2 symbols and the blank symbol; skips,
// attributes, code $00, and the layout and upload of several lines.
#include "tests/recomp_text/text_fixture.h"

namespace {

using GlyphTextTest = TextTest;

// GlyphFont here: code c has the upper byte c and the lower byte c + 1;
// code $A0 has the pair ($F8, $10).
TEST_F(GlyphTextTest, GlyphsSymbolsAndHighCodesFillBothRows) {
  fill(0x1E000, 0x1E0FF, 0x77);
  text({0x41, 0x5E, 0xA0, 0xFE, 0x01, 0xFF, 0x00, 0xFC, 0x99});
  draw(CODE_858B13_M0X0, 8, 0x0000, kText);
  const uint16_t upper[] = {0x2041, 0x205E, 0x0000, 0x21C0, 0x21C2, 0x25BC, 0x25BE, 0x7777, 0x7777};
  const uint16_t lower[] = {0x2042, 0xA05F, 0x2104, 0x21C1, 0x21C3, 0x25BD, 0x25BF, 0x7777, 0x7777};
  for (int c = 0; c < 9; c++) {
    EXPECT_EQ(buf((uint16_t)(0xE000 + 2 * c)), upper[c]) << "upper " << c;
    EXPECT_EQ(buf((uint16_t)(0xE040 + 2 * c)), lower[c]) << "lower " << c;
  }
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(queued(0).source, 0xE000);
  EXPECT_EQ(queued(0).vram, 0x5000);
  EXPECT_EQ(queued(0).count, 0x80);
  EXPECT_EQ(w16(0x0010), 1);
  EXPECT_EQ(w16(0x0014), 0xFFFF);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(GlyphTextTest, CodesAfterSkipsAndAttributes) {
  struct Row {
    const char *what;
    std::vector<uint8_t> codes;
    uint16_t columns;
    std::vector<uint16_t> upper;  // from column 0; $7777: unchanged
  };
  const Row rows[] = {
      {"$FC keeps its column", {0x41, 0xFC, 0x42}, 3, {0x2041, 0x7777, 0x2042, 0x7777}},
      {"skip uses both counts, the glyph still follows", {0xFB, 0x02, 0x41, 0x42}, 2, {0x7777, 0x7777, 0x2041, 0x7777}},
      // GlyphFont's pairs from code $D6 on are the first words of
      // CharacterTable ($87:C016): code $FC reads the bytes $26, $01 there.
      {"$FD then $FC is a glyph", {0xFD, 0x24, 0x41, 0xFD, 0x24, 0xFC, 0x42}, 3, {0x2441, 0x251A, 0x2442, 0x7777}},
      {"$FE $00 ignores the attribute", {0xFD, 0x04, 0xFE, 0x00}, 2, {0x2000, 0x2000, 0x7777}},
      {"a symbol with one column left", {0x41, 0xFE, 0x02}, 2, {0x2041, 0x21C4, 0x21C6, 0x7777}},
      {"width 0 is one column", {0x41, 0x42}, 0, {0x2041, 0x7777}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    fill(0x1E000, 0x1E0FF, 0x77);
    text(r.codes);
    draw(CODE_858B13_M0X0, r.columns, 0x0000, kText);
    for (size_t c = 0; c < r.upper.size(); c++) EXPECT_EQ(buf((uint16_t)(0xE000 + 2 * c)), r.upper[c]) << c;
  }
}

TEST_F(GlyphTextTest, TheNextCallStartsAgainFromPriority) {
  text({0xFD, 0x24, 0x41});
  draw(CODE_858B13_M0X0, 1, 0x0000, kText);
  EXPECT_EQ(buf(0xE000), 0x2441);
  text({0x41});
  draw(CODE_858B13_M0X0, 1, 0x0000, kText);
  EXPECT_EQ(buf(0xE000), 0x2041);
}

// Code $00 while D+$10 is 0: counted, no column, one blank more at the end.
TEST_F(GlyphTextTest, CodeZeroBeforeAnyGlyphAppendsABlank) {
  fill(0x1E000, 0x1E0FF, 0x77);
  text({0x00, 0x41, 0x42});
  native(0, 0);
  cpu->db = 0x87;
  cpu->pb = 0x85;
  set16(0x0006, 0x2000);
  set16(0x0010, 0);
  set16(0x0014, 0);
  cpu->a = 3;
  cpu->x = 0xE000;
  cpu->y = kText;
  ASSERT_EQ(call_near(bank_05_8C4B_M0X0), 0u);
  EXPECT_EQ(buf(0xE000), 0x2041);
  EXPECT_EQ(buf(0xE002), 0x2042);
  EXPECT_EQ(buf(0xE004), 0x2000);  // the appended blank
  EXPECT_EQ(buf(0xE044), 0x2000);
  EXPECT_EQ(buf(0xE006), 0x7777);
  EXPECT_EQ(cpu->x, 0xE006);
  EXPECT_EQ(cpu->y, kText + 3);
}

TEST_F(GlyphTextTest, LinesStepByTheStrideAndQueueTheirRowsAndGaps) {
  fill(0x1E000, 0x1E3FF, 0x77);
  set16(0x0000, 1);  // one empty row between lines
  text({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48});
  draw(CODE_858B3D_M0X0, 0x0204, 0x0100, kText);
  EXPECT_EQ(buf(0xE200), 0x2041);
  EXPECT_EQ(buf(0xE240), 0x2042);
  EXPECT_EQ(buf(0xE2C0), 0x2045);
  EXPECT_EQ(buf(0xE300), 0x2046);
  EXPECT_EQ(buf(0xE280), 0x7777);  // the gap row
  ASSERT_EQ(entries(), 1);
  EXPECT_EQ(queued(0).source, 0xE200);
  EXPECT_EQ(queued(0).vram, 0x5100);
  EXPECT_EQ(queued(0).count, 0x180);
  EXPECT_EQ(w16(0x0010), 1);
  EXPECT_EQ(w16(0x0014), 0xFFFF);
  EXPECT_EQ(w16(0x001A), 0xE2C0);
  // The copy and the entries that clear the gap do the same.
  for (RecompFn fn : {CODE_858BB7_M0X0, CODE_858B3A_M0X0, CODE_858BB4_M0X0}) {
    set16(0x0048, kQueue);
    set16(0x0000, 1);
    draw(fn, 0x0204, 0x0100, kText);
    EXPECT_EQ(queued(0).count, fn == CODE_858BB7_M0X0 ? 0x180 : 0x100);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace
