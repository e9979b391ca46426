// Tile writers on the canary-WRAM fixture: the single tile's buffer word,
// work words and queue entry, the no-upload flag, the row lost to 8-bit
// index registers, the empty routines and the 8-bit openings' hand-overs.
#include <gtest/gtest.h>

#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t k7F = 0x10000;  // WRAM offset of bank $7F

class WritersTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 1);
    cpu->pb = 0x85;
    set16(kShadowBg3sc, 0x0053);
    set16(kScreenFlags, 0x0000);
    // Queue pointers within the first page: the 8-bit index variants of the
    // queue services reach $7E:0000 plus the pointers' low bytes.
    set16(0x0048, 0x0080);
    set16(0x004A, 0x00C0);
    snapshot();
    bridges.clear();
  }
  // One tile from a long call with 16-bit A and 8-bit index registers.
  void tile(uint16_t a, uint8_t y) {
    cpu->a = a;
    cpu->y = y;
    cpu->x = 0x44;
    cpu->d = 0x0300;
    cpu->db = 0x81;
    ASSERT_EQ(call_long(CODE_8596D5_M0X1), 0u);
    EXPECT_EQ(cpu->d, 0x0300);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(WritersTest, SingleTileIsWrittenWithPriorityAndQueuedAsOneWord) {
  tile(0x0123, 0x05);
  EXPECT_EQ(w16(k7F + 0xE008), 0x2123);
  EXPECT_EQ(w16(kScratchTile), 0x0123);
  EXPECT_EQ(w16(kScratchOffset), 0x0008);
  EXPECT_EQ(w16(kScratchVramBase), 0x5000);
  // The entry $80:8DE8 opened at $0080 with the 8-bit Y ($5004 -> $04).
  EXPECT_EQ(w8(0x0080), 0x80);
  EXPECT_EQ(w8(0x0081), 0x7E);
  EXPECT_EQ(w16(0x0082), 0x1801);
  EXPECT_EQ(w16(0x0084), 0x0004);
  EXPECT_EQ(w16(0x0086), 0x00C0);
  EXPECT_EQ(w16(0x0088), 0x0002);
  EXPECT_EQ(w16(0x00C0), 0x2123);  // the word itself, not a pointer into the map
  EXPECT_EQ(w16(0x0048), 0x008A);
  EXPECT_EQ(w16(0x004A), 0x00C2);
  expect_changes_within(
      {{0x0000, 0x0005}, {0x0048, 0x004B}, {0x0080, 0x0089}, {0x00C0, 0x00C1}, {k7F + 0xE008, k7F + 0xE009}});
}

TEST_F(WritersTest, NoUploadFlagWritesTheBufferOnly) {
  set16(kScreenFlags, 0x0100);
  snapshot();
  tile(0x0123, 0x05);
  EXPECT_EQ(w16(k7F + 0xE008), 0x2123);
  EXPECT_TRUE(unchanged(0x0048, 0x004B));
  EXPECT_TRUE(unchanged(0x0080, 0x0089));
  expect_changes_within({{0x0000, 0x0005}, {k7F + 0xE008, k7F + 0xE009}});
}

// With 8-bit index registers the row is always 0 and X reads one byte of
// the offset: column byte $81 gives offset $100, stored at $7F:E000.
TEST_F(WritersTest, EightBitIndexLosesTheRow) {
  struct Row {
    uint8_t y;
    uint16_t offset;
    uint32_t at;
  };
  const Row rows[] = {{0x81, 0x0100, 0xE000}, {0x00, 0xFFFE, 0xE0FE}, {0x01, 0x0000, 0xE000}, {0x20, 0x003E, 0xE03E}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.y);
    SetUp();
    tile(0x0001, r.y);
    EXPECT_EQ(w16(kScratchOffset), r.offset);
    EXPECT_EQ(w16(k7F + r.at), 0x2001);
  }
}

TEST_F(WritersTest, EmptyRoutinesReturnAtOnce) {
  const RecompFn fns[] = {CODE_8598F5_M1X1, CODE_8598F6_M1X1, CODE_8598F7_M1X1, CODE_8598F7_M0X0};
  for (RecompFn fn : fns) {
    native(fn == CODE_8598F7_M0X0 ? 0 : 1, fn == CODE_8598F7_M0X0 ? 0 : 1);
    cpu->pb = 0x85;
    cpu->a = 0x1234;
    cpu->x = 0x56;
    cpu->y = 0x78;
    cpu->d = 0x1200;
    cpu->flag_c = 1;
    cpu_pack_flags(cpu);
    const uint8_t p = cpu->p;
    snapshot();
    ASSERT_EQ(call_long(fn), 0u);
    cpu_pack_flags(cpu);
    EXPECT_EQ(cpu->a, 0x1234);
    EXPECT_EQ(cpu->x, 0x56);
    EXPECT_EQ(cpu->y, 0x78);
    EXPECT_EQ(cpu->d, 0x1200);
    EXPECT_EQ(cpu->p, p);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(changes().empty());
  }
}

// The 8-bit openings hand over at their stated PCs, with the state their
// instructions leave.
TEST_F(WritersTest, OpeningsHandOverWithTheirState) {
  native(1, 1);
  cpu->pb = 0x85;
  cpu->a = 0x4200;
  call_long(CODE_859876_M1X1);  // CMP #$00
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x859878u);
  EXPECT_EQ(bridges[0].a, 0x4200);
  EXPECT_EQ(bridges[0].p & 0x83, 0x03);  // C = 1, Z = 1, N = 0

  struct Row {
    uint16_t a;
    uint8_t decimal;
    uint32_t target;
    uint16_t d;
    int pushed;
  };
  // $85:90D6: low byte 0 falls through to $90DC with C = 0; any other
  // value branches into $85:9068 (TCD with the whole A, PHY).
  const Row rows[] = {
      {0x3400, 0, 0x8590DC, 0x0000, 0}, {0x3401, 0, 0x85906F, 0x3401, 1}, {0x3499, 1, 0x85906F, 0x3499, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.a);
    native(1, 1);
    cpu->pb = 0x85;
    cpu->a = r.a;
    cpu->y = 0x77;
    cpu->flag_d = r.decimal;
    bridges.clear();
    call_near(bank_05_90D6_M1X1);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, r.target);
    EXPECT_EQ(bridges[0].d, r.d);
    EXPECT_EQ(bridges[0].s, (uint16_t)(kStartS - 2 - r.pushed));
    if (r.pushed) {
      EXPECT_EQ(w8(kStartS - 2), 0x77);
    }
    if (!r.pushed) {
      EXPECT_EQ(bridges[0].p & 0x01, 0);
    }
  }
}

// $85:8FFE's three ASL A read as SBC long,X: the byte at low WRAM $0A0A + X.
TEST_F(WritersTest, PixelRoundingSubtractsTheLowWramByteAtX) {
  native(1, 1);
  cpu->pb = 0x85;
  cpu->a = 0x1200;
  cpu->x = 0x05;
  cpu->flag_c = 1;
  set8(0x0C, 0x59);
  set8(0x08, 0x37);
  set8(0x0A0F, 0x13);
  call_long(CODE_858FFE_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85900Bu);
  EXPECT_EQ(w8(kStartS - 3), 0x58 - 0x13);  // pushed: ($59 AND $F8) - $13
  EXPECT_EQ(bridges[0].a, 0x1230);          // ($37 AND $F8), B kept
}

}  // namespace
