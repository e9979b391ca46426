// Block copies and drawing records on the canary-WRAM fixture: metatile
// expansion by band mask and count, the upload entry's queue entry and
// no-upload flag, the screen loop, the two-screen mirror, the drawing
// record's fields, the palette bits and the work reset.
#include <gtest/gtest.h>

#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t k7F = 0x10000;

class BlocksTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x85;
    // Metatile n's word i is n << 8 | i; the map byte k is 5k + 3.
    for (int n = 0; n < 256; n++)
      for (int i = 0; i < 16; i++) set16(k7F + 0x8000 + 32 * n + 2 * i, (uint16_t)(n << 8 | i));
    for (int k = 0; k < 0x100; k++) set8(k7F + 0xC800 + k, (uint8_t)(5 * k + 3));
    set16(kScreenFlags, 0);
    set16(0x0048, 0x0500);
    set16(0x004A, 0x0700);
    set16(0x00, 0x8000);
    set16(0x02, 0xC800);
    set16(0x04, 0x007F);
    set16(0x18, 0x4800);
    snapshot();
  }
  // Metatile `number` drawn with its top-left word at $7F:at.
  void expect_metatile(uint32_t at, int number) {
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++)
        ASSERT_EQ(w16(k7F + at + r * 0x40 + c * 2), (uint16_t)(number << 8 | (r * 4 + c)))
            << std::hex << "at $" << at << " row " << r << " col " << c;
  }
  // A 32 x 32 screen at $7F:at from the 64 map bytes from byte `first`.
  void expect_screen(uint32_t at, int first) {
    for (int k = 0; k < 64; k++) expect_metatile(at + (k / 8) * 0x100 + (k % 8) * 8, (uint8_t)(5 * (first + k) + 3));
  }
  uint32_t expand(uint16_t count, uint16_t mask) {
    cpu->x = count;
    cpu->y = mask;
    return call_near(bank_05_9CDC_M0X0);
  }
};

TEST_F(BlocksTest, UploadExpandsOneScreenAndQueuesIt) {
  cpu->x = 64;
  cpu->y = 7;
  ASSERT_EQ(call_long(CODE_859CA0_M0X0), 0u);
  expect_screen(0x4800, 0);
  EXPECT_EQ(w16(0x00), 0x007F);
  EXPECT_EQ(w8(0x0500), 0x80);
  EXPECT_EQ(w8(0x0501), 0x7F);
  EXPECT_EQ(w16(0x0502), 0x1801);
  EXPECT_EQ(w16(0x0504), 0x0000);
  EXPECT_EQ(w16(0x0506), 0x4800);
  EXPECT_EQ(w16(0x0508), 0x0800);
  EXPECT_EQ(w16(0x0048), 0x050A);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(BlocksTest, NoUploadFlagExpandsOnly) {
  set16(kScreenFlags, 0x0100);
  snapshot();
  cpu->x = 64;
  cpu->y = 7;
  ASSERT_EQ(call_long(CODE_859CA0_M0X0), 0u);
  expect_screen(0x4800, 0);
  EXPECT_EQ(w16(0x00), 0x8000);
  EXPECT_TRUE(unchanged(0x0048, 0x004B));
  EXPECT_TRUE(unchanged(0x0500, 0x0509));
}

// Where the destination ends and where each metatile starts, by count and
// band mask.
TEST_F(BlocksTest, BandsFollowTheMask) {
  struct Row {
    uint16_t count, mask;
    uint16_t dest_after;
    uint16_t last_at;  // the last metatile's top-left word
  };
  const Row rows[] = {
      {1, 7, 0x4808, 0x4800},                            // returns before the mask test
      {8, 7, 0x4840, 0x4838},                            // no skip after the eighth
      {9, 7, 0x4908, 0x4900},                            // the ninth starts the next band
      {3, 0, 0x4800 + 2 * 0xC8 + 8, 0x4800 + 2 * 0xC8},  // every metatile $C8 after the previous
      {5, 1, 0x4800 + 2 * 0xD0 + 8, 0x4800 + 2 * 0xD0},  // bands of two, $D0 apart
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << r.count << " mask " << r.mask);
    SetUp();
    ASSERT_EQ(expand(r.count, r.mask), 0u);
    EXPECT_EQ(w16(0x18), r.dest_after);
    EXPECT_EQ(w16(0x1A), r.count);
    EXPECT_EQ(w16(0x1E), r.count);
    EXPECT_EQ(w16(0x10), r.mask);
    EXPECT_EQ(cpu->a, r.count);
    EXPECT_EQ(cpu->x, r.count);
    EXPECT_EQ(cpu->y, r.last_at);
    expect_metatile(r.last_at, (uint8_t)(5 * (r.count - 1) + 3));
  }
}

// A count of 0 (open: what the loop does is kept): the count matches only
// after the 16-bit counter wraps, 65536 metatiles later.
TEST_F(BlocksTest, CountZeroRunsUntilTheCounterWraps) {
  ASSERT_EQ(expand(0, 7), 0u);
  EXPECT_EQ(w16(0x1A), 0x0000);
  EXPECT_EQ(cpu->x, 0x0000);
  // 65536 x 8 bytes and 8191 band skips of $C0 (none after the last), wrapped.
  EXPECT_EQ(w16(0x18), (uint16_t)(0x4800 + 65536 * 8 + 8191 * 0xC0));
  EXPECT_EQ(cpu->s, kStartS);
}

// A map byte picks metatile 0-255 (the byte after it is read and ignored):
// metatile $FF of the default table comes from $7F:9FE0-$7F:9FFF.
TEST_F(BlocksTest, MetatileFFComesFromTheTableEnd) {
  set8(k7F + 0xC800, 0xFF);
  set8(k7F + 0xC801, 0x12);
  ASSERT_EQ(expand(1, 7), 0u);
  expect_metatile(0x4800, 0xFF);
}

TEST_F(BlocksTest, ScreenLoopBuildsXPlusOneScreens) {
  for (uint16_t n : {0, 2}) {
    SCOPED_TRACE(n);
    SetUp();
    cpu->x = n;
    cpu->y = 0x2000;
    ASSERT_EQ(call_long(CODE_859E08_M0X0), 0u);
    for (int i = 0; i <= n; i++) expect_screen(0x2000 + 0x800 * i, 0x40 * i);
    EXPECT_TRUE(unchanged(k7F + 0x2000 + 0x800 * (n + 1), k7F + 0x2000 + 0x800 * (n + 1) + 0x7FF));
    EXPECT_EQ(cpu->x, 0xFFFF);  // PLX takes back the counter, counted down past zero
    EXPECT_EQ(w16(0x18), 0x2000 + 0x800 * (n + 1));
    EXPECT_EQ(w16(0x02), 0xC800 + 0x40 * (n + 1));
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// Counts with bit 15 set (open: what the loop does is kept): $FFFF runs the
// loop once.
TEST_F(BlocksTest, ScreenCountWithBit15RunsAsTheLoopDoes) {
  cpu->x = 0xFFFF;
  cpu->y = 0x2000;
  ASSERT_EQ(call_long(CODE_859E08_M0X0), 0u);
  expect_screen(0x2000, 0);
  EXPECT_TRUE(unchanged(k7F + 0x2800, k7F + 0x2FFF));
}

TEST_F(BlocksTest, MirrorFlipsBothScreensRowByRow) {
  for (int row = 0; row < 32; row++)
    for (int w = 0; w < 32; w++) {
      set16(k7F + 0x4800 + row * 0x40 + 2 * w, (uint16_t)(0x1000 | row << 5 | w));           // left screen
      set16(k7F + 0x5000 + row * 0x40 + 2 * w, (uint16_t)(0x4000 | 0x0800 | row << 5 | w));  // right screen
    }
  snapshot();
  ASSERT_EQ(call_long(CODE_859D82_M0X0), 0u);
  for (int row = 0; row < 32; row++)
    for (int w = 0; w < 32; w++) {
      // Destination left screen: the right source screen mirrored, and so on.
      ASSERT_EQ(w16(k7F + 0x5800 + row * 0x40 + 2 * w), (uint16_t)(0x0800 | row << 5 | (31 - w)));
      ASSERT_EQ(w16(k7F + 0x6000 + row * 0x40 + 2 * w), (uint16_t)(0x5000 | row << 5 | (31 - w)));
    }
  EXPECT_TRUE(unchanged(k7F + 0x4800, k7F + 0x57FF));
  EXPECT_EQ(w16(0x00), 0xFFC0);
  EXPECT_EQ(w16(0x02), 0x5000);
  EXPECT_EQ(w16(0x06), 0x1000);
  EXPECT_EQ(w16(0x10), 0x5800);
  EXPECT_EQ(w16(0x12), 0x003E);
  EXPECT_EQ(cpu->db, 0x81);
}

TEST_F(BlocksTest, DrawingRecordFields) {
  struct Row {
    uint16_t y, depth;
  };
  for (const Row &r : {Row{0x0050, 0x0051}, Row{0xFFFF, 0x0000}}) {
    SetUp();
    cpu->d = 0x1280;
    cpu->a = r.y;
    ASSERT_EQ(call_long(CODE_859EC4_M0X0), 0u);
    EXPECT_EQ(w16(0x128C), r.y);
    EXPECT_EQ(w16(0x1292), r.depth);
    for (uint16_t zero : {0x1282, 0x1286, 0x128A, 0x128E, 0x1290}) EXPECT_EQ(w16(zero), 0) << std::hex << zero;
    EXPECT_EQ(w16(0x1284), 0xB000);
    EXPECT_EQ(cpu->a, 0xB000);
    expect_changes_within({{0x1282, 0x1293}});
    EXPECT_EQ(w16(0x1288), GameFixture::kCanary * 0x101);  // x belongs to the owner
  }
}

TEST_F(BlocksTest, PaletteBitsFromRomOrWram) {
  rom_word(0x888126, 0xFBCD);
  set16(0xA528, 0x1234);
  struct Row {
    uint16_t definition;
    uint16_t bank;
    uint16_t bits;
  };
  for (const Row &r : {Row{0x8123, 0x0088, 0xFBCD & 0x0E00}, Row{0x4528, 0x007E, 0x1234 & 0x0E00}}) {
    SetUp();
    rom_word(0x888126, 0xFBCD);
    set16(0xA528, 0x1234);
    cpu->d = 0x1280;
    cpu->y = 0x4321;
    set16(0x1280, r.definition);
    ASSERT_EQ(call_long(CODE_859ED9_M0X0), 0u);
    EXPECT_EQ(w16(0x1282), r.bits);
    EXPECT_EQ(w16(0x0000), r.definition);
    EXPECT_EQ(w16(0x0002), r.bank);
    EXPECT_EQ(cpu->y, 0x4321);
    EXPECT_EQ(cpu->d, 0x1280);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(BlocksTest, WorkResetClearsNineBytesAndTheWorkArea) {
  native(1, 1);
  cpu->pb = 0x85;
  cpu->d = 0x0300;
  cpu->db = 0x81;
  ASSERT_EQ(call_long(CODE_859E82_M1X1), 0u);
  for (uint16_t off : {0x30, 0x14, 0x16, 0x18, 0x1A, 0x2A, 0x24, 0x1C, 0x1E}) {
    EXPECT_EQ(w8(0x0300 + off), 0) << std::hex << off;
    EXPECT_EQ(w8(0x0301 + off), kCanary) << std::hex << off;
  }
  EXPECT_TRUE(all_bytes(0x1540, 0x15FF, 0x00));
  EXPECT_EQ(w8(0x153F), kCanary);
  EXPECT_EQ(w8(0x1600), kCanary);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  EXPECT_EQ(cpu->a, 0xFFFF);
  EXPECT_EQ(cpu->x, 0x15FF);
  EXPECT_EQ(cpu->y, 0x1600);
  EXPECT_EQ(cpu->db, 0x81);
}

// The 8-bit mirror entry goes on at $85:9D0B or $85:9D86 by V.
TEST_F(BlocksTest, EightBitMirrorEntryHandsOverByV) {
  for (uint8_t v : {0, 1}) {
    SetUp();
    native(1, 1);
    cpu->pb = 0x85;
    cpu->flag_v = v;
    bridges.clear();
    call_long(CODE_859D82_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, v ? 0x859D86u : 0x859D0Bu);
  }
}

}  // namespace
