// Tile strings: the base word in $000A places the line in bank $7F, the
// queue gets the VRAM word address itself, and the codes are the tiles
// with an attribute that starts at 0.
#include "tests/recomp_text/text_fixture.h"

namespace {

using TileStringsTest = TextTest;

TEST_F(TileStringsTest, BaseWordPlacesTheLineAndTheQueueTakesTheVramAddress) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t a, x, base, offset, count;
  };
  // With base $4000, VRAM word $5000 doubles to $A000 and lands at $E000; $1842 doubles to $3084
  // and lands $3000 lower, at $0084. Counts are lines x (1 + gap) x $40: two lines with gap 1 give
  // $100, but $85:8F74 clears the gap and gives $80.
  const Row rows[] = {
      {"$85:8F36 at $1842", CODE_858F36_M0X0, 4, 0x1842, 0x0000, 0x0084, 0x40},
      {"$85:8F25 base $4000 at $5000", CODE_858F25_M0X0, 4, 0x5000, 0x4000, 0xE000, 0x40},
      {"$85:8F2D two lines, gap 1", CODE_858F2D_M0X0, 0x0204, 0x5000, 0x4000, 0xE000, 0x100},
      {"$85:8F74 two lines", CODE_858F74_M0X0, 0x0204, 0x1842, 0x0000, 0x0084, 0x80},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    // entries() counts from kQueue, so the pointer must go back for each row.
    set16(0x0048, kQueue);
    set16(0x000A, r.base);
    // Set again for each row, since a queued upload leaves $007F here.
    set16(0x0000, 1);
    text({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48});
    draw(r.fn, r.a, r.x, kText);
    EXPECT_EQ(buf(r.offset), 0x0041);
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(queued(0).vram, r.x);
    EXPECT_EQ(queued(0).source, r.offset);
    EXPECT_EQ(queued(0).bank, 0x7F);
    EXPECT_EQ(queued(0).count, r.count);
    EXPECT_EQ(w16(0x0000), 0x007F);
  }
}

TEST_F(TileStringsTest, AttributeStartsAtZeroAndBlanksStayPriorityTiles) {
  fill(0x1E000, 0x1E0FF, 0x77);
  set16(0x000A, 0x4000);
  text({0x41, 0xFD, 0x24, 0x41, 0xFD, 0x01, 0x10, 0xFE, 0xFB, 0x01, 0xFF, 0xFC});
  draw(CODE_858F25_M0X0, 8, 0x5000, kText);
  // $FD $01 makes tile $10 into $0110 and holds for $FE and $FF, which are plain tiles here; $FB
  // $01 leaves column 4 alone, and $FC blanks the last two columns with $2000, not the attribute.
  const uint16_t want[] = {0x0041, 0x2441, 0x0110, 0x01FE, 0x7777, 0x01FF, 0x2000, 0x2000};
  for (int i = 0; i < 8; i++) EXPECT_EQ(buf((uint16_t)(0xE000 + 2 * i)), want[i]) << i;
}

TEST_F(TileStringsTest, ScreenFlagsBit8KeepsTheClearedGap) {
  set16(0x1406, 0x0100);
  set16(0x0000, 0x0303);
  text({0x41, 0xFF});
  draw(CODE_858F74_M0X0, 0x0202, 0x1800, kText);
  EXPECT_EQ(buf(0x0000), 0x0041);
  EXPECT_EQ(w16(0x0048), kQueue);
  // With nothing queued, no $007F overwrites the cleared gap.
  EXPECT_EQ(w16(0x0000), 0x0000);
}

}  // namespace
