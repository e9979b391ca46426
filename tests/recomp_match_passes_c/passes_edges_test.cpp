// The edge cases of the tile slot searches, the player-change uploads, the
// line-up lookup, the team record set-up, the dispatch-only entries and the
// formation step on the canary-WRAM fixture. The VRAM queue's append
// $80:8E37 runs natively; the interpreter's continuations are recorded.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/dispatch_table.h"
#include "tests/recomp_match_passes_c/passes_cart.h"
#include "tests/support/game_fixture.h"

// Calls single native routines on seeded ROM and work RAM, then compares registers, queued VRAM
// transfers and changed bytes with values derived from the passes_cart formulas. SetUp lays down
// the shared world; a test then alters a few words, loads A, X or Y, and enters through a helper
// that sets register widths and D. A test that seeds more memory and checks for stray writes takes
// a new snapshot before the call, because change checks measure from the last one. Tests that loop
// over a case table run SetUp again for each row, so queue entries and borrowed pages do not carry
// over.
uint32_t CODE_83DB1B_M0X0(CpuState *cpu);
uint32_t CODE_83DB1D_M0X0(CpuState *cpu);
uint32_t CODE_83DC0F_M0X0(CpuState *cpu);
uint32_t bank_03_DB9F_M0X0(CpuState *cpu);
uint32_t bank_03_DBA4_M0X0(CpuState *cpu);
uint32_t bank_03_DBCB_M0X0(CpuState *cpu);
uint32_t bank_03_DBE3_M0X0(CpuState *cpu);
uint32_t bank_03_DC1C_M0X0(CpuState *cpu);
uint32_t CODE_83DC5D_M0X0(CpuState *cpu);
uint32_t CODE_83DCA2_M1X1(CpuState *cpu);
uint32_t CODE_83DCB0_M0X0(CpuState *cpu);
uint32_t CODE_83DF33_M0X0(CpuState *cpu);
uint32_t CODE_83DF33_M1X1(CpuState *cpu);

namespace {

using namespace passes_cart;

class PassesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The coverage callback answers no for every address, so put() also places the RTI byte at
    // $83:8500.
    passes_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return false; });
    world(wram.data());
    // Taken after world(), so the seeded pages and tables do not count as changes made by a
    // routine.
    snapshot();
  }
  // m and x must match the suffix of the variant called: 0, 0 for M0X0 and 1, 1 for M1X1. This
  // helper sets the program bank itself, which long83 does not do.
  uint32_t near83(RecompFn fn, uint16_t d, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x83;
    cpu->d = d;
    return call_near(fn);
  }
  uint32_t long83(RecompFn fn, uint16_t d, int m = 0, int x = 0) {
    native(m, x);
    cpu->d = d;
    return call_long(fn);
  }
  // $0048 holds the queue's append address and an entry takes 10 bytes, so two appends move it
  // from $E800 to $E814 and this gives 2.
  int queued() const { return (w16(0x0048) - kQueue) / 10; }
  struct Entry {
    uint8_t mode, bank;
    uint16_t dma, vram, source, bytes;
  };
  // Reads entry n back in its queue layout: mode and bank as bytes at +0 and +1, then four
  // little-endian words from +2 on.
  Entry entry(int n) const {
    const uint32_t at = kQueue + 10u * n;
    return {wram[at], wram[at + 1], w16(at + 2), w16(at + 4), w16(at + 6), w16(at + 8)};
  }
};

// ---- Tile slot searches ----------------------------------------------------------------------

struct SearchCase {
  const char *name;
  bool change;  // the player-change object's search, else the secondary object's
  // D selects the team as well as the object: $08A0 and $06A0 search team 1, other values team 2.
  uint16_t d;
  // Pages given a non-zero +$1E, and pages given a zero +$30; either one makes a page free.
  std::vector<int> outside, inactive;
  int found;  // page index, or -1
};

// The skipped pages come from borrowers(). With pages 2 and 3 outside, the secondary search at
// $06A0 still fails, because $08C4 holds page 2 and its own +$3E holds page 3.
TEST_F(PassesTest, TileSlotSearchesTakeTheFirstFreePageTheOtherBorrowerDoesNotHold) {
  const SearchCase cases[] = {
      {"change: none free", true, 0x08A0, {}, {}, -1},
      {"change: the secondary object's page is skipped", true, 0x08A0, {1}, {}, -1},
      {"change: the lower of two", true, 0x08A0, {9}, {6}, 6},
      {"change: outside whatever +$30 holds", true, 0x08A0, {4}, {}, 4},
      {"change: any other base searches team 2", true, 0x0800, {3, 15}, {}, 15},
      {"change: team 2 skips $07D4's page", true, 0x08D0, {12, 20}, {}, 20},
      {"second: none free", false, 0x06A0, {2, 3}, {}, -1},
      {"second: +$3E's page skipped", false, 0x06A0, {3, 10}, {}, 10},
      {"second: team 2 last page", false, 0x07A0, {}, {21}, 21},
      {"second: any other base searches team 2", false, 0x05A0, {13, 16}, {}, 16},
  };
  for (const SearchCase &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int p : c.outside) free_outside(wram.data(), p);
    for (int p : c.inactive) free_inactive(wram.data(), p);
    snapshot();
    // The tile word and the borrowed page are read before the call, since a successful search
    // overwrites both.
    const uint16_t tiles = w16(c.d + 0x02);
    const uint8_t borrowed = c.change ? 0x24 : 0x34;
    const uint16_t old_page = w16(c.d + borrowed);
    // The change object's page for the same team; only the secondary search is checked against it.
    const uint16_t other = c.d == 0x06A0 ? w16(0x08C4) : w16(0x08F4);
    if (c.change) EXPECT_EQ(near83(bank_03_DC1C_M0X0, c.d), 0u);
    else EXPECT_EQ(long83(CODE_83DC5D_M0X0, c.d), 0u);
    const bool team1 = c.d == (c.change ? 0x08A0 : 0x06A0);
    if (c.found < 0) {
      EXPECT_EQ(cpu->flag_c, 1);
      // A failed search leaves X one page past the team's last: team 1's pages run from $0500 to
      // $0F00, team 2's from $1000 to $1A00.
      EXPECT_EQ(cpu->x, team1 ? 0x1000 : 0x1B00);
      EXPECT_EQ(cpu->y, 0);
      EXPECT_EQ(w16(c.d + 0x02), tiles);
      EXPECT_EQ(w16(c.d + borrowed), old_page);
    } else {
      EXPECT_EQ(cpu->flag_c, 0);
      EXPECT_EQ(cpu->x, page(c.found));
      EXPECT_EQ(w16(c.d + borrowed), page(c.found));
      // Only bits 0-8 travel: the change object gets bits 9-11 set, the
      // secondary object keeps its own bits 9-15.
      const uint16_t n = page_tiles(c.found) & 0x01FF;
      // Page 6 has tile word $C038, so the change object ends with $0E38. Page 10 has $C048, which
      // turns the secondary object's $7A55 into $7A48.
      EXPECT_EQ(w16(c.d + 0x02), c.change ? (uint16_t)(0x0E00 | n) : (uint16_t)((tiles & 0xFE00) | n));
    }
    if (c.change) {
      // The change search leaves the page it must skip in $0000, whether or not it finds one: page
      // 1 from $06D4, or page 12 from $07D4.
      EXPECT_EQ(w16(0x0000), c.d == 0x08A0 ? page(1) : page(12));
      expect_changes_within({{0x0000, 0x0001}, {c.d + 0x02u, c.d + 0x03u}, {c.d + 0x24u, c.d + 0x25u}});
    } else {
      // D+$40 takes the change object's page even when nothing is found.
      EXPECT_EQ(w16(c.d + 0x40), other);
      expect_changes_within({{c.d + 0x02u, c.d + 0x03u}, {c.d + 0x34u, c.d + 0x35u}, {c.d + 0x40u, c.d + 0x41u}});
    }
  }
}

// ---- Player-change uploads -------------------------------------------------------------------

TEST_F(PassesTest, FrameUploadQueuesBothRowsIntoTheFoundBlock) {
  set16(0x08A2, 0x0E40);  // n = $40, attribute bits ignored
  free_outside(wram.data(), 2);
  snapshot();
  // This entry takes the frame record's address in X; CODE_83DB1D is given it through D+$14
  // instead.
  cpu->x = kFrames[1];
  EXPECT_EQ(long83(CODE_83DB1B_M0X0, 0x08A0), 0u);
  // The search found page 2 (the first free one): its block is n = $28.
  EXPECT_EQ(w16(0x08C4), page(2));
  const uint16_t n = page_tiles(2) & 0x1FF;
  EXPECT_EQ(queued(), 2);
  for (int r = 0; r < 2; r++) {
    const Entry e = entry(r);
    EXPECT_EQ(e.mode, 0x80);
    EXPECT_EQ(e.bank, row_bank(1));
    EXPECT_EQ(e.dma, 0x1801);
    // $08C4 held page 2 before the call too, so the address is what shows that the found block is
    // used: $6000 + 16 * $28 = $6280, and $6380 for the second row. The old tile number $40 would
    // give $6400.
    EXPECT_EQ(e.vram, 0x6000 + 16 * n + 0x100 * r);
    // A data block starts with its byte count, so the transfer starts 2 bytes in and takes its
    // length from that word: $0140 for row 0 and $0160 for row 1.
    EXPECT_EQ(e.source, row_addr(r) + 2);
    EXPECT_EQ(e.bytes, row_bytes(1, r));
  }
  EXPECT_EQ(w16(0x08A0), frame_word(1));
  // The record's address is kept at D+$14, where the re-upload entries find it later.
  EXPECT_EQ(w16(0x08B4), kFrames[1]);
  EXPECT_EQ(cpu->x, kFrames[1] + 6);
  // Both Y and A come back with the advanced append address, $E814 after two 10-byte entries.
  EXPECT_EQ(cpu->y, kQueue + 20);
  EXPECT_EQ(cpu->a, kQueue + 20);
  EXPECT_EQ(cpu->d, 0x08A0);
  EXPECT_EQ(cpu->db, 0x81);
}

// world() leaves every page inside and active, so the search fails and the object's own tile
// number $40 stays in use: $6000 + 16 * $40 = $6400, with the second row $100 words on.
TEST_F(PassesTest, FrameUploadWithNoFreePageUsesTheOldBlock) {
  set16(0x08A2, 0x0E40);
  set16(0x08B4, kFrames[3]);
  snapshot();
  EXPECT_EQ(long83(CODE_83DB1D_M0X0, 0x08A0), 0u);
  EXPECT_EQ(queued(), 2);
  EXPECT_EQ(entry(0).vram, 0x6400);
  EXPECT_EQ(entry(1).vram, 0x6500);
  EXPECT_EQ(w16(0x08A2), 0x0E40);
}

// The gate is +$1E of the page held at D+$24. While it is set the routine returns with that page
// in X; once it is clear, the upload runs whether or not the search finds a page.
TEST_F(PassesTest, ReuploadWaitsForTheBorrowedPlayerToComeBack) {
  struct {
    const char *name;
    bool outside;   // the borrowed player (page 2) still out of the window
    bool inactive;  // page 2 inactive: the search finds it again
    int queued;
  } cases[] = {
      {"still outside", true, false, 0},
      {"back, found again", false, true, 2},
      {"back, nothing free", false, false, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(0x08A2, 0x0E40);
    set16(0x08B4, kFrames[0]);
    if (c.outside) free_outside(wram.data(), 2);
    if (c.inactive) free_inactive(wram.data(), 2);
    snapshot();
    EXPECT_EQ(long83(CODE_83DC0F_M0X0, 0x08A0), 0u);
    EXPECT_EQ(queued(), c.queued);
    if (c.queued == 0) {
      EXPECT_EQ(cpu->x, page(2));
      // Nothing at all may change here, not even $0000, which the change object's search writes.
      expect_changes_within({});
    } else {
      // Found again, page 2 supplies tile $28 and address $6280; with nothing free the object's
      // own $40 gives $6400.
      const uint16_t n = c.inactive ? page_tiles(2) & 0x1FF : 0x40;
      EXPECT_EQ(entry(0).vram, 0x6000 + 16 * n);
      EXPECT_EQ(w16(0x08A0), frame_word(0));
    }
  }
}

// DBA4 writes the tile 7 past the object's number and DB9F the one $17 past it. For $1F0, $1F0 +
// $17 = $207 is cut to nine bits, giving 7 and address $6070; without the cut it would be $8070.
TEST_F(PassesTest, SingleTileUploadsWrapWithinTheSpriteTiles) {
  struct {
    const char *name;
    RecompFn fn;
    uint16_t tiles, vram;
  } cases[] = {
      {"DBA4 n = $40", bank_03_DBA4_M0X0, 0x0040, 0x6470},
      {"DB9F n = $40", bank_03_DB9F_M0X0, 0x0040, 0x6570},
      {"DB9F attribute bits", bank_03_DB9F_M0X0, 0x0E40, 0x6570},
      {"DB9F n = $1F0 wraps", bank_03_DB9F_M0X0, 0x01F0, 0x6070},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(0x08D2, c.tiles);
    // Y carries the source address within bank $9D; the length is fixed at $20 bytes, one
    // 4-bit-per-pixel tile.
    cpu->y = 0x9040;
    EXPECT_EQ(near83(c.fn, 0x08D0), 0u);
    EXPECT_EQ(queued(), 1);
    const Entry e = entry(0);
    EXPECT_EQ(e.mode, 0x80);
    EXPECT_EQ(e.bank, 0x9D);
    EXPECT_EQ(e.vram, c.vram);
    EXPECT_EQ(e.source, 0x9040);
    EXPECT_EQ(e.bytes, 0x0020);
    EXPECT_EQ(cpu->d, 0x08D0);
    EXPECT_EQ(cpu->db, 0x81);
  }
}

// ---- Line-up lookup --------------------------------------------------------------------------

TEST_F(PassesTest, LineupLookupKeepsBitsZeroToFourAndTheByteAlone) {
  struct {
    const char *name;
    RecompFn fn;
    uint16_t d, a;
    int index;  // the roster index the lookup reaches
    bool team2;
  } cases[] = {
      {"team 1 position 3", bank_03_DBCB_M0X0, 0x08A0, 3, (3 * 7 + 3) & 0x1F, false},
      {"team 2 position 4, bits 5-7 dropped", bank_03_DBCB_M0X0, 0x08D0, 4, (4 * 5 + 1) & 0x1F, true},
      {"team 1 position 19, team 2's first byte masked", bank_03_DBCB_M0X0, 0x08A0, 19, (19 * 7 + 3) & 0x1F, false},
      {"team 2 roster 9, byte $FF", bank_03_DBE3_M0X0, 0x08D0, 9, 9, true},
      {"team 1 roster 9", bank_03_DBE3_M0X0, 0x08A0, 9, 9, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    cpu->a = c.a;
    EXPECT_EQ(near83(c.fn, c.d), 0u);
    const uint16_t t = roster_addr(c.index);
    // Team 2's position 4 holds $D5; its low five bits give roster 21, so X = $42D5 + $C8 = $439D.
    EXPECT_EQ(cpu->x, c.team2 ? t + 0xC8 : t);
    // The byte after the wanted one is non-zero, so an unmasked word load would show. Position 3
    // of team 1 reaches roster 24, and A must be $0058, not $9958.
    EXPECT_EQ(cpu->a, wram[cpu->x + 5]);
    expect_changes_within({});
  }
}

// ---- Team record set-up ----------------------------------------------------------------------

TEST_F(PassesTest, TeamRecordSetUpWritesOnlyItsWordsAndKeepsD) {
  // The two +$D0 words lie outside the permitted ranges below, so they must keep these values;
  // team 2's is also what A holds at the end.
  set16(0x0DD0, 0x4000);
  set16(0x0ED0, 0xBFFF);
  snapshot();
  // D is given a value that is neither team's page, so finding it unchanged shows that the routine
  // restores it.
  EXPECT_EQ(long83(CODE_83DCB0_M0X0, 0x1357), 0u);
  EXPECT_EQ(cpu->d, 0x1357);
  struct {
    uint16_t page, b8, squad, lineup, be, ce, f6;
  } teams[2] = {{0x0D00, 0x0028, 0x3E00, 0x3F90, 0x144A, 0x140E, 0}, {0x0E00, 0x002A, 0x3EC8, 0x3FA4, 0x144C, 0x141C, 1}};
  std::initializer_list<WramRange> ranges = {{0x0DB2, 0x0DBF}, {0x0DCE, 0x0DCF}, {0x0DF6, 0x0DF7},
                                             {0x0EB2, 0x0EBF}, {0x0ECE, 0x0ECF}, {0x0EF6, 0x0EF7}};
  for (const auto &t : teams) {
    EXPECT_EQ(w16(t.page + 0xB2), 0);
    EXPECT_EQ(w16(t.page + 0xB4), 0xB010);
    EXPECT_EQ(w16(t.page + 0xB6), 0x0020);
    EXPECT_EQ(w16(t.page + 0xB8), t.b8);
    EXPECT_EQ(w16(t.page + 0xBA), t.squad);
    EXPECT_EQ(w16(t.page + 0xBC), t.lineup);
    EXPECT_EQ(w16(t.page + 0xBE), t.be);
    EXPECT_EQ(w16(t.page + 0xCE), t.ce);
    EXPECT_EQ(w16(t.page + 0xF6), t.f6);
  }
  expect_changes_within(ranges);
  EXPECT_EQ(cpu->a, 0xBFFF);
  EXPECT_EQ(cpu->x, 0x002A);
  EXPECT_EQ(cpu->y, 0x3EC8);
}

// ---- Dispatch-only entries -------------------------------------------------------------------

TEST_F(PassesTest, HandlerDispatchDoublesTheByteAtEightBits) {
  struct {
    uint8_t n;
    uint32_t target;  // where the interpreter goes on; 0: the RTL at $83:DCE6 natively
  } cases[] = {{0, 0}, {0x80, 0}, {0x81, 0x83DD19}, {2, 0x83DD74}, {0x82, 0x83DD74}, {3, 0x83A90B}, {0x7F, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    SetUp();
    wram[0x14A8] = c.n;
    // 3 doubles to 6: the word after the table, the first two bytes of the
    // team record set-up (PHD, LDA #); $7F doubles to $FE: the word at
    // $83:DDA8, put there for this case.
    rom_put(0x83DCB0, {0x0B, 0xA9});
    rom_word(0x83DDA8, 0xDCE6);
    snapshot();
    // A value that none of the cases doubles to, so the X check proves the dispatch loaded it.
    cpu->x = 0x55;
    EXPECT_EQ(long83(CODE_83DCA2_M1X1, 0x0D00, 1, 1), 0u);
    std::vector<uint32_t> entered;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e') entered.push_back(b.target & 0xFFFFFF);
    if (c.target == 0) {
      EXPECT_TRUE(entered.empty());
      EXPECT_EQ(cpu->x, (uint8_t)(c.n << 1));
      EXPECT_EQ(cpu->s, kStartS);
      expect_changes_within({});
    } else {
      ASSERT_FALSE(entered.empty());
      // The last hand-over is compared, because earlier ones may be recorded on the way to it.
      EXPECT_EQ(entered.back(), c.target);
    }
  }
}

// Index 0 is the variant with 16-bit accumulator and index, index 3 the one with both at 8 bits.
// The table lists these addresses in bank $03, without bit 23.
TEST_F(PassesTest, DispatchOnlyEntriesHaveNoSixteenBitVariant) {
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  for (uint32_t a : {0x03DCA2u, 0x03DCE6u, 0x03DD05u, 0x03DD6Eu, 0x03DEC4u, 0x03DEC6u, 0x03DFFFu}) {
    SCOPED_TRACE(a);
    bool found = false;
    for (uint32_t k = 0; k < count; k++) {
      if (table[k].address != a) continue;
      found = true;
      EXPECT_EQ(table[k].variants[0], nullptr);
      EXPECT_NE(table[k].variants[3], nullptr);
    }
    // Without this, an address absent from the table would pass, since the checks in the loop
    // would not run.
    EXPECT_TRUE(found);
  }
}

// ---- Formation step --------------------------------------------------------------------------

TEST_F(PassesTest, FormationStepScalesTheSlotBytesAndSetsTheKeepers) {
  struct {
    const char *name;
    uint16_t f1, f2;
  } cases[] = {{"formations 0 and 15", 0x0000, 0x000F},
               {"high bytes ignored", 0xFF07, 0x8003},
               {"formation 16 reads past the table", 0x0010, 0x0011}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(0x0DA6, c.f1);
    set16(0x0EA6, c.f2);
    set16(0x056E, 0xFFFE);  // bit 0 clear: x = 0
    set16(0x106E, 0x0001);  // bit 0 set: x = the pitch length
    // Slot 1 of team 1's row f1: $F0, $10; slot 2: $80, $7F.
    const uint8_t f1 = (uint8_t)c.f1, f2 = (uint8_t)c.f2;
    wram[0xD000 + 20 * f1] = 0xF0;
    wram[0xD001 + 20 * f1] = 0x10;
    wram[0xD002 + 20 * f1] = 0x80;
    wram[0xD003 + 20 * f1] = 0x7F;
    // Slot 3 of team 1 takes no part: its role byte stays.
    wram[page(3) + 0x30] = 0;
    // The word at +$30 is now $EE00, so a slot must be judged inactive by its low byte alone; a
    // word test would take it as active.
    wram[page(3) + 0x31] = 0xEE;
    snapshot();
    EXPECT_EQ(long83(CODE_83DF33_M0X0, 0x0000), 0u);
    EXPECT_EQ(w16(page(0) + 0x8C), 0);
    EXPECT_EQ(w16(page(0) + 0x8E), 0x0190);
    EXPECT_EQ(w16(page(11) + 0x8C), 0x0A00);
    EXPECT_EQ(w16(page(11) + 0x8E), 0x0190);
    // $F0 is -16, and -16 * 8 = -128 = $FF80; $10 * 4 = $0040. The next slot takes the extremes:
    // -128 * 8 = $FC00 and 127 * 4 = $01FC.
    EXPECT_EQ(w16(page(1) + 0x8C), 0xFF80);
    EXPECT_EQ(w16(page(1) + 0x8E), 0x0040);
    EXPECT_EQ(w16(page(2) + 0x8C), 0xFC00);
    EXPECT_EQ(w16(page(2) + 0x8E), 0x01FC);
    EXPECT_EQ(wram[page(3) + 0x31], 0xEE);
    // Slot 0 is the keeper and has no entry in the rows, so slot s reads entry s - 1.
    for (int s = 1; s <= 10; s++) {
      if (s != 3) {
        EXPECT_EQ(wram[page(s) + 0x31], wram[0xD280 + 10 * f1 + s - 1]) << s;
      }
      // With formation 15, team 2's slot 1 holds $70 and $8F, giving x = 112 * 8 = $0380 and y =
      // -113 * 4 = $FE3C.
      const int8_t bx = (int8_t)wram[0xD140 + 20 * f2 + 2 * (s - 1)];
      const int8_t by = (int8_t)wram[0xD141 + 20 * f2 + 2 * (s - 1)];
      EXPECT_EQ(w16(page(11 + s) + 0x8C), (uint16_t)(bx * 8)) << s;
      EXPECT_EQ(w16(page(11 + s) + 0x8E), (uint16_t)(by * 4)) << s;
      EXPECT_EQ(wram[page(11 + s) + 0x31], wram[0xD320 + 10 * f2 + s - 1]) << s;
    }
    EXPECT_EQ(w16(0x0000), 0);
    EXPECT_EQ(w16(0x0002), 10);
    // $0008 and $000A still hold the starts of team 2's position and role rows, while Y and X have
    // moved past their 20 and 10 bytes.
    EXPECT_EQ(w16(0x0008), 0xD140 + 20 * f2);
    EXPECT_EQ(w16(0x000A), 0xD320 + 10 * f2);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->y, 0xD140 + 20 * f2 + 20);
    EXPECT_EQ(cpu->x, 0xD320 + 10 * f2 + 10);
    EXPECT_EQ(cpu->flag_z, 1);
    EXPECT_EQ(cpu->flag_c, 0);
  }
}

// The 8-bit load takes only the low byte $05 of $8005 and leaves the accumulator's high byte $12,
// so the interpreter must receive $1205. It takes over at $83:DF38, before anything is written to
// work RAM.
TEST_F(PassesTest, FormationStepAtEightBitsHandsOverAfterItsFirstLoad) {
  set16(0x0DA6, 0x8005);
  snapshot();
  cpu->a = 0x1200;
  EXPECT_EQ(long83(CODE_83DF33_M1X1, 0x0000, 1, 1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target & 0xFFFFFF, 0x83DF38u);
  EXPECT_EQ(bridges[0].a, 0x1205);
  expect_changes_within({});
}

}  // namespace
