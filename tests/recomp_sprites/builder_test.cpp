// The sprite builder on the canary-WRAM fixture: the frame entry's three
// words, the clip bounds of every piece loop, the attribute and tile rules,
// the high table, the full image and the parked entries at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "recomp/sprites/sprites.h"
#include "recomp/sprites/sprites_wram.h"
#include "tests/support/game_fixture.h"

namespace {

// One OAM entry as the image holds it (low table reversed at $03DF - 4k).
struct Entry {
  uint8_t x, y, tile, attr, high;  // high: bit 0 x bit 8, bit 1 size
};

// A test lays out a scene with record() and the piece helpers, runs the builder through build()
// and reads the finished OAM image back with entry() and parked(). Loops that try several cases
// call SetUp() again, since records and image would otherwise carry over from one case to the
// next.
class BuilderTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scene(0, 0, 0);
  }
  // Every record and slot empty; layout, frame counter, reserved mode.
  void scene(uint16_t layout, uint16_t counter, uint16_t reserved, uint16_t situation = 0) {
    // The fill empties every record, and a record whose first word is 0 is skipped. The loop then
    // sets three words to 1 in each of the 23 pages $0400 to $1A00.
    fill(0x0400, 0x1D3F, 0x00);
    for (uint16_t p = 0x0400; p <= 0x1A00; p += 0x100) {
      set16(p + 0x1E, 1);
      set16(p + 0xBE, 1);
      set16(p + 0xEE, 1);
    }
    set16(kBuilderDpLayoutMode, layout);
    set16(kBuilderDpFrameCounter, counter);
    set16(kBuilderDpReserved, reserved);
    set16(kBuilderDpSituation, situation);
    set16(kDisplaySortSwitch, 0);
    // The default priority, used when a record does not bring its own.
    set8(kBuilderDpPriority, 0x20);
  }
  // Bit 15 of meta picks the source: $8000 and up points into bank $88, $3000 into work RAM. The
  // low byte of bases is added to the tile and the high byte is the attribute base.
  void record(uint16_t at, uint16_t meta, uint16_t bases, uint8_t flags, uint8_t prio, uint16_t x, uint16_t y) {
    set16(at, meta);
    set16(at + 2, bases);
    set8(at + 4, flags);
    set8(at + 5, prio);
    set16(at + 8, x);
    set16(at + 0xC, y);
    set16(at + 0x10, 0);
  }
  // A one-piece metasprite of bank $88 at $88:8000 / of bank $7E at $7E:3000.
  void rom_piece(int8_t dy, int8_t dx, uint8_t tile, uint8_t attr) {
    // The bytes are the piece count, then y offset before x offset, tile and attribute. Bit 4 of
    // the attribute makes the piece large.
    rom_put(0x888000, {1, (uint8_t)dy, (uint8_t)dx, tile, attr});
  }
  // A work RAM metasprite is a set of parallel arrays with a stride of 2. Piece 1 of $3000 has its
  // kind at $3003, dx at $5002, dy at $7002, tile at $9002 and attribute at $9003. Kind $80 is a
  // large piece. The count at p itself is left to the caller.
  void ram_piece(uint16_t p, uint8_t kind, uint16_t dx, uint16_t dy, uint8_t tile, uint8_t attr, int index = 0) {
    set8(p + 1 + 2 * index, kind);
    set16(p + 0x2000 + 2 * index, dx);
    set16(p + 0x4000 + 2 * index, dy);
    set8(p + 0x6000 + 2 * index, tile);
    set8(p + 0x6001 + 2 * index, attr);
  }
  uint32_t build() {
    // Taken after the scene is complete, so that unchanged() and expect_changes_within() see the
    // builder's writes and not the set-up's.
    snapshot();
    return call_long(CODE_80957B_M0X0);
  }
  Entry entry(int k) const {
    // The low table runs downwards but the high table runs upwards with four entries to a byte.
    // Entry 5 has its x at $03CB and its two high bits in bits 2-3 of $03E1.
    uint8_t hb = w8(0x03E0 + k / 4);
    return {w8(0x03DF - 4 * k), w8(0x03DE - 4 * k), w8(0x03DD - 4 * k), w8(0x03DC - 4 * k),
            (uint8_t)(hb >> (2 * (k % 4)) & 3)};
  }
  bool parked(int k) const {
    Entry e = entry(k);
    // With the high bit set, x is $1F0, which is -16, and y is 240, so a small sprite there is off
    // the screen. Four such entries make the high byte $55.
    return e.x == 0xF0 && e.y == 0xF0 && e.tile == 0xF0 && e.attr == 0xF0 && e.high == 1;
  }
};

// ---- Clip bounds ---------------------------------------------------------------------------

enum Loop {
  // The order matters: the clip test takes odd values as mirrored and everything from kRomWalk2 on
  // as the second walk.
  kRomWalk1,
  kRomWalk1Mirrored,
  kRamWalk1,
  kRamWalk1Mirrored,
  kRomWalk2,
  kRomWalk2Mirrored,
  kRamWalk2,
  kRamWalk2Mirrored
};
struct Bounds {
  Loop loop;
  bool large;
  int ylo, yhi, xlo, xhi;  // accepted, inclusive
};

TEST_F(BuilderTest, EveryPieceLoopClipsToItsBounds) {
  // The bank $88 loops use one set of bounds for both sizes. The work RAM loops go by size: large
  // pieces are taken from -32 to 223 in y, and small ones start at -24 unmirrored but at -16
  // mirrored.
  const Bounds kBounds[] = {
      {kRomWalk1, false, -16, 239, -16, 255},         {kRomWalk1, true, -16, 239, -16, 255},
      {kRomWalk1Mirrored, false, -16, 239, -16, 255}, {kRomWalk1Mirrored, true, -16, 239, -16, 255},
      {kRamWalk1, false, -24, 239, -16, 255},         {kRamWalk1, true, -32, 223, -32, 255},
      {kRamWalk1Mirrored, false, -16, 239, -16, 255}, {kRamWalk1Mirrored, true, -32, 223, -32, 255},
      {kRomWalk2, false, -16, 239, -16, 255},         {kRomWalk2Mirrored, true, -16, 239, -16, 255},
      {kRamWalk2, false, -24, 239, -16, 255},         {kRamWalk2, true, -32, 223, -32, 255},
      {kRamWalk2Mirrored, false, -16, 239, -16, 255}, {kRamWalk2Mirrored, true, -32, 223, -32, 255},
  };
  for (const Bounds &b : kBounds) {
    const bool walk2 = b.loop >= kRomWalk2;
    const bool rom =
        b.loop == kRomWalk1 || b.loop == kRomWalk1Mirrored || b.loop == kRomWalk2 || b.loop == kRomWalk2Mirrored;
    const bool mirrored = b.loop % 2 == 1;
    struct Probe {
      int y, x;
      // Each bound is tried together with the value one past it. The other axis stays at 100, well
      // inside, so only the bound under test can reject the piece.
      bool drawn;
    } probes[] = {{b.ylo, 100, true}, {b.ylo - 1, 100, false}, {b.yhi, 100, true}, {b.yhi + 1, 100, false},
                  {100, b.xlo, true}, {100, b.xlo - 1, false}, {100, b.xhi, true}, {100, b.xhi + 1, false}};
    for (const Probe &p : probes) {
      SCOPED_TRACE(testing::Message() << "loop " << b.loop << (b.large ? " large" : " small") << " y " << p.y << " x "
                                      << p.x);
      SetUp();
      // The piece sits at the origin's offset 0 (dx, dy 0); the record's x
      // and y put the origin (position - 4, or - 8 for large pieces) there.
      const int shift = b.large ? 8 : 4;
      // The first walk covers the record at $0400, the second the one at $1200.
      const uint16_t at = walk2 ? 0x1200 : 0x0400;
      const uint16_t meta = rom ? 0x8000 : 0x3000;
      record(at, meta, walk2 ? 0x0000 : 0x0000, mirrored ? 0x40 : 0x00, 0x80, (uint16_t)(p.x + shift),
             (uint16_t)(p.y + shift));
      if (rom) {
        rom_piece(0, 0, 0x12, b.large ? 0x10 : 0x00);
      } else {
        set8(0x3000, 1);
        ram_piece(0x3000, b.large ? 0x80 : 0x00, 0, 0, 0x12, 0x00);
      }
      EXPECT_EQ(build(), 0u);
      Entry e = entry(0);
      if (p.drawn) {
        EXPECT_EQ(e.tile, 0x12);
        EXPECT_EQ(e.x, (uint8_t)p.x);
        EXPECT_EQ(e.y, (uint8_t)p.y);
        // x has nine bits: -16 is $1F0, so the low table holds $F0 and the high table takes the 1.
        EXPECT_EQ(e.high, (p.x < 0 ? 1 : 0) | (b.large ? 2 : 0));
      } else {
        // A clipped piece uses up no entry, so entry 0 is parked with the rest.
        EXPECT_TRUE(parked(0));
      }
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_EQ(cpu->db, 0x81);
    }
  }
}

// ---- Attributes, tiles, mirroring ----------------------------------------------------------

TEST_F(BuilderTest, Walk1CombinesThePieceAttributeWithTheRecordsBaseAndAdjustsPalettes) {
  // Piece and base are combined by exclusive or: $81 on $80 leaves $01. Piece bits 1-4 are
  // dropped, so $1E gives 0. Piece bit 5 does not reach the priority but moves the base's palette:
  // 6 becomes 7 ($0C to $0E), 2 becomes 4, 3 becomes 5 and 1 becomes 5 ($32 to $3A).
  const struct {
    uint8_t piece, base, want;
  } kCases[] = {
      {0x81, 0x80, 0x01}, {0x1E, 0x00, 0x00}, {0x20, 0x0C, 0x0E}, {0x20, 0x04, 0x08},
      {0x20, 0x06, 0x0A}, {0x20, 0x32, 0x3A}, {0xC1, 0x0A, 0xCB},
  };
  for (const auto &c : kCases) {
    for (bool ram : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::hex << (int)c.piece << " on " << (int)c.base << (ram ? " ram" : " rom"));
      SetUp();
      // Own priority 0 (+$05 bit 7) and no flag bits: the base is +$03 alone.
      record(0x0400, ram ? 0x3000 : 0x8000, (uint16_t)(c.base << 8 | 0x02), 0x00, 0x80, 0x0040, 0x0040);
      if (ram) {
        set8(0x3000, 1);
        ram_piece(0x3000, 0, 0, 0, 0xFF, c.piece);
      } else {
        rom_piece(0, 0, 0xFF, c.piece);
      }
      build();
      EXPECT_EQ(entry(0).attr, c.want);
      EXPECT_EQ(entry(0).tile, 0x01) << "tile $FF + base $02, the carry dropped";
    }
  }
}

TEST_F(BuilderTest, PriorityComesFromTheRecordOrTheDefault) {
  // Bit 7 of prio says the record brings its own priority. $30 lacks it, so the default $20 is
  // used; $A0 has it, and its $20 joins flag $10 to make $30. Flag $80 on the default gives $A0.
  const struct {
    uint8_t flags, prio, want;  // want: attribute bits 7-4
  } kCases[] = {{0x00, 0x80, 0x00}, {0x00, 0x30, 0x20}, {0x10, 0xA0, 0x30}, {0x80, 0x00, 0xA0}};
  for (const auto &c : kCases) {
    SetUp();
    record(0x0400, 0x8000, 0x0000, c.flags, c.prio, 0x0040, 0x0040);
    rom_piece(0, 0, 0x12, 0x00);
    build();
    EXPECT_EQ(entry(0).attr & 0xF0, c.want) << std::hex << (int)c.flags << " " << (int)c.prio;
  }
}

TEST_F(BuilderTest, MirroredLoopsSubtractTheHorizontalOffset) {
  for (bool walk2 : {false, true}) {
    for (bool ram : {false, true}) {
      SCOPED_TRACE(testing::Message() << (walk2 ? "walk 2" : "walk 1") << (ram ? " ram" : " rom"));
      SetUp();
      const uint16_t at = walk2 ? 0x1200 : 0x0400;
      // Adding 4 undoes the small-piece shift and puts the origin at 100, 50. Mirroring turns dx 5
      // into 100 - 5 = 95 and dx -5 into 105, while dy is still added: 50 + 3 = 53.
      record(at, ram ? 0x3000 : 0x8000, 0x0000, 0x40, 0x80, 100 + 4, 50 + 4);
      if (ram) {
        set8(0x3000, 2);
        ram_piece(0x3000, 0, 5, 3, 0x21, 0x00, 0);
        ram_piece(0x3000, 0, 0xFFFB, 3, 0x22, 0x40, 1);
      } else {
        rom_put(0x888000, {2, 3, 5, 0x21, 0x00, 3, 0xFB, 0x22, 0x40});
      }
      build();
      EXPECT_EQ(entry(0).x, 95);
      EXPECT_EQ(entry(0).y, 53);
      EXPECT_EQ(entry(0).attr, 0x40) << "the record's flip on a plain piece";
      EXPECT_EQ(entry(1).x, 105);
      EXPECT_EQ(entry(1).attr, 0x00) << "the piece's own flip inverted";
      if (!ram && !walk2) {
        // The offset byte $FB of the last piece is left in the work area, sign-extended to a word.
        EXPECT_EQ(w16(kBuilderDpPieceOffsetX), 0xFFFB);
      }
    }
  }
}

// ---- The high table, the full image, the end ---------------------------------------------

TEST_F(BuilderTest, FourEntriesOfAnyRecordsShareAHighTableByte) {
  // Small x bit 8 0, large 1, small 1, large 0: the byte $9C.
  rom_put(0x888000, {2, 0, 0, 1, 0x00, 0, 0xF4, 2, 0x10});
  // Large pieces start at 16 - 8 = 8 and small ones at 16 - 4 = 12. Offset $F4 (-12) puts the
  // first large piece at -4, and $F2 (-14) the second small one at -2. Entries 0 to 3 thus have
  // the bits 00, 11, 01 and 10, which read from entry 3 down give $9C.
  rom_put(0x888010, {2, 0, 0xF2, 3, 0x00, 0, 0x00, 4, 0x10});
  record(0x0400, 0x8000, 0, 0, 0x80, 0x0010, 0x0040);
  record(0x0440, 0x8010, 0, 0, 0x80, 0x0010, 0x0040);
  build();
  EXPECT_EQ(w8(0x03E0), 0x9C);
  EXPECT_EQ(w8(0x03E1), 0x55) << "the rest parked";
  for (int k = 4; k < 128; k++) EXPECT_TRUE(parked(k)) << k;
}

TEST_F(BuilderTest, TheEndParksEveryEntryNotBuiltAndCompletesTheHighTable) {
  build();
  for (int k = 0; k < 128; k++) EXPECT_TRUE(parked(k)) << k;
  for (int j = 0; j < 32; j++) EXPECT_EQ(w8(0x03E0 + j), 0x55) << j;
  EXPECT_EQ(cpu->s, kStartS);
  // The long call pushes three bytes, so S is kStartS - 3 on entry.
  EXPECT_EQ(w16(kBuilderDpStackSave), kStartS - 4) << "S at entry minus 1";
  expect_changes_within({{0x0000, 0x00FF}, {0x01B0, 0x03FF}, {0x1D40, 0x1DFF}});
}

TEST_F(BuilderTest, The128thEntryEndsTheBuilderAtOnce) {
  // 200 pieces: entries 0-127 built, the slot after it never walked.
  std::vector<uint8_t> many = {200};
  // The tile is the piece's number, so an entry's tile shows which piece filled it.
  for (int i = 0; i < 200; i++) many.insert(many.end(), {0, 0, (uint8_t)i, 0});
  rom_put(0x888100, many);
  record(0x0400, 0x8100, 0, 0, 0x80, 0x0040, 0x0040);
  record(0x1200, 0x8100, 0, 0, 0x80, 0x0040, 0x0040);
  EXPECT_EQ(build(), 0u);
  for (int k = 0; k < 128; k++) EXPECT_EQ(entry(k).tile, k) << k;
  EXPECT_EQ(w8(0x03FF), 0x00);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(w8(0x0003), 0x03);
  EXPECT_EQ(w8(0x0002), 0x00) << "the pointer's low byte wrapped";
}

TEST_F(BuilderTest, ReservedModeBuildsAtMost96EntriesBelowTheMarkers) {
  scene(1, 1, 1, 3);  // odd frame: the marker copy
  for (int n = 0; n < 23; n++) {
    // The two words land in entry n in memory order, attribute, tile, y, x. Page 5 therefore gives
    // attribute $05, tile $11, y $05 and x $20. In entry 0 the tile and attribute are then
    // replaced by the constants.
    set16(0x045C + 0x100 * n, (uint16_t)(0x1100 + n));
    set16(0x045E + 0x100 * n, (uint16_t)(0x2000 + n));
  }
  std::vector<uint8_t> many = {200};
  for (int i = 0; i < 200; i++) many.insert(many.end(), {0, 0, (uint8_t)i, 0});
  rom_put(0x888100, many);
  record(0x0600, 0x8100, 0, 0, 0x80, 0x0040, 0x0040);
  // In this layout the records come from the display list, which ends at a 0 word.
  set16(kDisplayList, 0x0600);
  set16(kDisplayList + 2, 0);
  build();
  EXPECT_EQ(entry(0).x, 0x20);
  EXPECT_EQ(entry(0).y, 0x00);
  EXPECT_EQ(entry(0).tile, 0x95) << "the ball's constant tile and attribute";
  EXPECT_EQ(entry(0).attr, 0x3F);
  EXPECT_EQ(entry(5).y, 0x05);
  EXPECT_EQ(entry(5).attr, 0x05);
  // Eight bytes cover the 32 reserved entries. $80 makes entry 23 large, $2A entries 24-26 and the
  // last $80 entry 31.
  const uint8_t preset[8] = {0, 0, 0, 0, 0, 0x80, 0x2A, 0x80};
  for (int j = 0; j < 8; j++) EXPECT_EQ(w8(0x03E0 + j), preset[j]) << j;
  for (int k = 32; k < 128; k++) EXPECT_EQ(entry(k).tile, k - 32) << k;
  EXPECT_TRUE(unchanged(0x0360, 0x0383)) << "entries 23-31 untouched: the full image skips the hiding";
}

TEST_F(BuilderTest, ReservedModeHidesEntries27To31UnlessTheSituationIs14) {
  for (uint16_t situation : {3, 14}) {
    SetUp();
    scene(1, 2, 1, situation);  // even frame, no list set-up: an empty list
    set16(kDisplayList, 0);
    build();
    for (int k = 27; k <= 31; k++) {
      // Entries 29-31 are hidden in either situation; 27 and 28 stay in place when it is 14.
      bool hidden = k >= 29 || situation != 14;
      EXPECT_EQ(entry(k).x == 0xF0 && entry(k).y == 0xF0, hidden) << k;
      EXPECT_EQ(entry(k).tile, GameFixture::kCanary) << "tile untouched";
    }
    for (int k = 32; k < 128; k++) EXPECT_TRUE(parked(k)) << k;
    EXPECT_TRUE(unchanged(0x03E0, 0x03E7));
    EXPECT_TRUE(unchanged(0x0384, 0x03DF)) << "entries 0-22 not copied on an even frame";
  }
}

TEST_F(BuilderTest, ScreenLayoutIgnoresTheReservedWord) {
  // Layout 0 from SetUp() is still in force, so even the first 32 entries are parked.
  set16(kBuilderDpReserved, 1);
  build();
  for (int k = 0; k < 128; k++) EXPECT_TRUE(parked(k)) << k;
}

TEST_F(BuilderTest, ACountOfZeroRuns256PiecesOfAWramMetasprite) {
  set8(0x3000, 0);
  // Offset $0400 is 1024 dots to the right, beyond the clip bound. Only piece 255 is brought back
  // to 0, so tile $FF in entry 0 shows that the loop reached the 256th piece.
  for (int i = 0; i < 256; i++) ram_piece(0x3000, 0, 0x0400, 0, (uint8_t)i, 0, i);  // all off-screen
  set16(0x3000 + 0x2000 + 2 * 255, 0);                                              // but the last
  record(0x0400, 0x3000, 0, 0, 0x80, 0x0040, 0x0040);
  build();
  EXPECT_EQ(entry(0).tile, 0xFF);
  EXPECT_TRUE(parked(1));
}

TEST_F(BuilderTest, ASkippedRecordKeepsThePreviousWorkArea) {
  rom_piece(0, 0, 0x12, 0x00);
  record(0x0400, 0x8000, 0x0000, 0x00, 0x80, 0x0002, 0x0040);
  record(0x0440, 0x0000, 0xFFFF, 0xFF, 0xFF, 0x1234, 0x5678);
  build();
  // Both origins come from the first record's x of 2: 2 - 4 is $FFFE and 2 - 8 is $FFFA. Had the
  // second record, whose first word is 0, been loaded, its $1234 would show here.
  EXPECT_EQ(w16(kBuilderDpSmallX), 0xFFFE);
  EXPECT_EQ(w16(kBuilderDpLargeX), 0xFFFA);
  EXPECT_EQ(entry(0).tile, 0x12);
  EXPECT_TRUE(parked(1));
}

}  // namespace

namespace {

// A count byte of 0 in a bank-$88 metasprite lies outside the format; the
// count is decremented as a word after the first piece, so the loop runs on
// (here until the image is full) instead of drawing nothing.
TEST_F(BuilderTest, ACountOfZeroInABank88MetaspriteRunsOnUntilTheImageIsFull) {
  for (uint16_t at : {0x0400, 0x1200}) {
    SetUp();
    std::vector<uint8_t> many = {0};
    // The data goes on for 200 pieces, more than the 128 that fit, so the loop reads known tiles
    // until the image is full.
    for (int i = 0; i < 200; i++) many.insert(many.end(), {0, 0, (uint8_t)i, 0});
    rom_put(0x888800, many);
    record(at, 0x8800, 0, 0, 0x80, 0x0040, 0x0040);
    EXPECT_EQ(build(), 0u);
    for (int k = 0; k < 128; k++) EXPECT_EQ(entry(k).tile, k) << k;
    // 127 pieces are counted down from 0, which leaves $FF81.
    EXPECT_EQ(w16(kBuilderDpPiecesLeft), (uint16_t)(0 - 127)) << "the 128th piece ends it before its count";
  }
}

}  // namespace
