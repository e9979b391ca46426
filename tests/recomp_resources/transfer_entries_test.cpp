// The decompress-to-WRAM entries and block set-ups, and the copy of chunks
// to their work-RAM destination, on the canary-WRAM fixture. The
// decompressor is an interpreted callee here: its effect is given per case.
#include <gtest/gtest.h>

#include <utility>

#include "recomp/common/kit_extra.h"
#include "tests/recomp_resources/transfer_fixture.h"
#include "tests/support/compressed_block.h"

namespace {

// Blocks in bank $84: 7 bytes (literal $11 $22 $33, four $44), 1,024
// zeros, and 256 zeros followed by the literal $01 $02 $03.
constexpr uint16_t kShortRef = 0xA100, kRingRef = 0xA120, kOddRef = 0xA123;

class EntriesTest : public TransferFixture {
 protected:
  void SetUp() override {
    TransferFixture::SetUp();
    rom_put(0x82A100, {0x00, 0x80, 0x84});  // a reference to $84:8000
    rom_put(0x82A103, {0x10, 0x80, 0xC4});  // bank byte with bit 6: $84:8010
    rom_put(0x82A120, {0x00, 0x81, 0x84});
    rom_put(0x82A123, {0x00, 0x82, 0x84});
    rom_put(0x848000, {0x08, 0x00, 0x83, 0x11, 0x22, 0x33, 0xC2, 0x44});
    rom_put(0x848010, {0x0A, 0x80, 0x85, 1, 2, 3, 4, 5, 0xE0, 0xE0});  // header bit 15
    rom_put(0x848100, {0x0A, 0x00, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE});
    rom_put(0x848200, {0x08, 0x00, 0xFF, 0xFE, 0x83, 0x01, 0x02, 0x03});
    // The decompressor's state table (its native body reads it too).
    rom_put(kDecompressorStateTable, decompressor_state_table());
    dp16(kChunkDpBase, 0);
    // What the reset's RAM clear and the MvnStub set-up leave for the decompressor.
    for (uint8_t c = 0x1C; c < 0x2E; c++) dp8(c, 0);
    set16(kMvnStub, 0x7E54);
    set16(kMvnStub + 2, 0x6B00);
    snapshot();
  }
  // The chunks of the block at `ref`, `size` bytes asked per call, each
  // consumed as the sound senders do (dp $18 := dp $13): the first byte's
  // address (Y) and the even end (dp $20) of every chunk.
  std::vector<std::pair<uint16_t, uint16_t>> chunks(uint16_t ref, uint16_t size) {
    std::vector<std::pair<uint16_t, uint16_t>> out;
    dp16(kChunkDpEntryState, 0);
    dp16(kChunkDpEntry, ref);
    for (int call = 0; call < 8 && !(rd8(kChunkDpEntryState) & 0x80); call++) {
      native(0, 0);
      cpu->d = kD;
      cpu->a = size;
      EXPECT_EQ(call_long(CODE_80B72C_M0X0), 0u);
      EXPECT_EQ(cpu->a, rd16(kChunkDpLimit));
      EXPECT_EQ(cpu->db, 0x81);
      EXPECT_EQ(cpu->flag_m, 0);
      EXPECT_EQ(cpu->s, kStartS);
      out.push_back({cpu->y, rd16(kChunkDpLimit)});
      dp16(kChunkDpStart, rd16(kChunkDpWrite));
    }
    return out;
  }
};

TEST_F(EntriesTest, FirstChunkSetsTheBlockUpAndProducesIt) {
  const auto got = chunks(kShortRef, 0x0400);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair((uint16_t)0x2800, (uint16_t)0x2808));  // 7 bytes, rounded up to even
  EXPECT_EQ(rd16(kChunkDpLength), 7);
  const uint8_t out[] = {0x11, 0x22, 0x33, 0x44, 0x44, 0x44, 0x44};
  for (int i = 0; i < 7; i++) EXPECT_EQ(w8(kRing + i), out[i]);
  EXPECT_TRUE(all_bytes(kRing + 7, kRing + 0x3FF, 0x00)) << "the ring is cleared at the set-up";
  EXPECT_EQ(rd16(kChunkDpRing), 0x2800);
  EXPECT_EQ(rd8(kChunkDpBank), 0x84);
  EXPECT_EQ(rd16(kChunkDpEnd), 0x8008);
  EXPECT_EQ(rd16(kChunkDpEntry), kShortRef + 3);
  EXPECT_EQ(rd8(kChunkDpEntryState), 0x80);
  EXPECT_EQ(rd16(kChunkDpSize), 0x0400);
}

TEST_F(EntriesTest, ChunksFollowOneAnotherRoundTheRing) {
  using P = std::pair<uint16_t, uint16_t>;
  // A whole ring in one request: the write position wraps to 0.
  EXPECT_EQ(chunks(kRingRef, 0x0400), (std::vector<P>{{0x2800, 0x2C00}}));
  EXPECT_EQ(rd16(kChunkDpWrite), 0);
  EXPECT_EQ(rd16(kChunkDpLength), 0x0400);
  // Four 256-byte requests make one ring cycle; the last ends at the ring's end.
  EXPECT_EQ(chunks(kRingRef, 0x0100),
            (std::vector<P>{{0x2800, 0x2900}, {0x2900, 0x2A00}, {0x2A00, 0x2B00}, {0x2B00, 0x2C00}}));
  EXPECT_EQ(rd16(kChunkDpWrite), 0);
  EXPECT_EQ(rd16(kChunkDpLength), 0x0100);
  // An odd last chunk: its end is Y + L + 1.
  EXPECT_EQ(chunks(kOddRef, 0x0100), (std::vector<P>{{0x2800, 0x2900}, {0x2900, 0x2904}}));
  EXPECT_EQ(rd16(kChunkDpLength), 3);
  EXPECT_EQ(w8(kRing + 0x102), 0x03);
}

TEST_F(EntriesTest, ListEntriesTakeTheirDestinationAndLayoutFlags) {
  rom_put(0x82A110, {0x00, 0x60, 0x10, 0x80, 0xC4});        // VRAM entry, linked reference
  rom_put(0x82A118, {0x34, 0x12, 0x7F, 0x00, 0x80, 0x84});  // WRAM entry: $7F:1234
  for (int row = 0; row < 8; row++) rom_put(0x80BE83 + 3 * row, {(uint8_t)(0x10 * row), (uint8_t)(0x40 + row), 0x7E});
  struct Row {
    const char *name;
    RecompFn fn;
    uint8_t mode;
    uint16_t entry, row;
    uint32_t dest;  // dp $15-$17 (the bank byte only for WRAM lists)
    uint16_t next, size, state;
    uint8_t bank, layout;
  };
  const Row rows[] = {
      {"VRAM", bank_00_B631_M1X0, 0x00, 0xA110, 0, 0x6000, 0xA115, 0x0080, 0x5555, 0x84, 0xC0},
      {"VRAM big chunks", bank_00_B631_M1X0, 0x81, 0xA110, 0, 0x6000, 0xA115, 0x0400, 0x5555, 0x84, 0xC0},
      {"WRAM inline", bank_00_B6EF_M1X0, 0x00, 0xA118, 0, 0x7F1234, 0xA11E, 0x0080, 6, 0x84, 0x00},
      {"WRAM deferred", bank_00_B6EF_M1X0, 0x01, 0xA118, 0, 0x7F1234, 0xA11E, 0x0080, 8, 0x84, 0x00},
      {"WRAM table row 3", bank_00_B6EF_M1X0, 0x80, 0xA103, 9, 0x7E4330, 0xA106, 0x0080, 6, 0x84, 0xC0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    native(1, 0);
    cpu->d = kD;
    cpu->db = 0x82;
    dp16(kChunkDpState, 0x5555);
    dp16(kChunkDpEntryState, 0);
    dp16(kChunkDpEntry, r.entry);
    dp8(kChunkDpMode, r.mode);
    dp16(kChunkDpRow, r.row);
    dp8(kChunkDpLayout, 0x3F);
    dp8(kChunkDpDestBank, 0xEE);
    snapshot();
    ASSERT_EQ(call_near(r.fn), 0u);
    EXPECT_EQ(rd16(kChunkDpDest), (uint16_t)r.dest);
    EXPECT_EQ(rd8(kChunkDpDestBank), r.dest > 0xFFFF ? (uint8_t)(r.dest >> 16) : 0xEE);
    EXPECT_EQ(rd16(kChunkDpEntry), r.next);
    EXPECT_EQ(rd16(kChunkDpSize), r.size);
    EXPECT_EQ(rd16(kChunkDpState), r.state);
    EXPECT_EQ(rd16(kChunkDpEntryState), 1) << "set up and in progress";
    EXPECT_EQ(rd8(kChunkDpBank), r.bank);
    EXPECT_EQ(rd8(kChunkDpLayout), r.layout);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_TRUE(all_bytes(kRing, kRing + 0x3FF, 0x00));
    expect_changes_within({cells(0x00, 0x23), {kRing, kRing + 0x3FF}});
  }
}

TEST_F(EntriesTest, TheSoundSetUpUsesTheBankByteUnmasked) {
  native(0, 0);
  cpu->d = kD;
  cpu->db = 0x82;
  dp16(kChunkDpEntryState, 0);
  dp16(kChunkDpEntry, 0xA103);
  dp16(kChunkDpRing, 0x2C00);
  dp8(kChunkDpLayout, 0x3F);
  set8(0x2C00, 0x77);
  snapshot();
  ASSERT_EQ(call_near(bank_00_B756_M0X0), 0u);
  EXPECT_EQ(rd8(kChunkDpBank), 0xC4);
  EXPECT_EQ(rd8(kChunkDpLayout), 0x3F);
  EXPECT_EQ(rd16(kChunkDpRing), 0x2800);
  EXPECT_EQ(rd8(kChunkDpEntryState), 1);
  EXPECT_EQ(rd16(kChunkDpEntry), 0xA106);
  EXPECT_EQ(w8(0x2C00), 0x77) << "only the ring at $7E:2800 is cleared";
  expect_changes_within({cells(0x00, 0x23), {kRing, kRing + 0x3FF}});
}

// ---- The copy of a chunk to its work-RAM destination --------------------------------------

constexpr uint32_t kDest = 0x14000;  // $7F:4000

class ChunkCopyTest : public TransferFixture {
 protected:
  void SetUp() override {
    TransferFixture::SetUp();
    cpu->db = 0x7E;
    dp16(kChunkDpDest, 0x4000);
    dp8(kChunkDpDestBank, 0x7F);
    set16(kMvnStub, 0x7E54);
    set16(kMvnStub + 2, 0x6B00);
    snapshot();
  }
  uint32_t copy(uint16_t flags, uint16_t start, uint16_t length, uint16_t write) {
    dp16(kChunkDpFlags, flags);
    chunk(start, length, write);
    snapshot();
    return call_long(CODE_80B969_M0X0);
  }
  void expect_common(uint16_t write) {
    EXPECT_EQ(rd16(kChunkDpStart), write);
    EXPECT_EQ(cpu->a, write);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

TEST_F(ChunkCopyTest, InterleaveCopiesWholeGroupsAsRowPairs) {
  for (int i = 0; i < 16; i++) set8(kRing + 0x40 + i, (uint8_t)i);
  ASSERT_EQ(copy(0x8000, 0x0040, 0x0010, 0x0050), 0u);
  for (int k = 0; k < 8; k++) {
    EXPECT_EQ(w8(kDest + 2 * k), k);
    EXPECT_EQ(w8(kDest + 2 * k + 1), k + 8);
  }
  EXPECT_EQ(rd16(kChunkDpDest), 0x4010);
  EXPECT_EQ(rd8(kChunkDpScratch), 0);
  expect_common(0x0050);

  struct Row {
    uint16_t length, copied;
  };
  for (Row r : {Row{0x0400, 0x0400}, Row{1000, 992}, Row{0x0008, 0}}) {
    SCOPED_TRACE(r.length);
    native(0, 0);
    cpu->d = kD;
    cpu->db = 0x7E;
    dp16(kChunkDpDest, 0x4000);
    ASSERT_EQ(copy(0x8000, 0x0000, r.length, (uint16_t)(r.length & 0x3FF)), 0u);
    EXPECT_EQ(rd16(kChunkDpDest), 0x4000 + r.copied);
    if (r.copied) {
      EXPECT_EQ(w8(kDest + r.copied - 2), ring_byte(r.copied - 16 + 7));
      EXPECT_EQ(w8(kDest + r.copied - 1), ring_byte(r.copied - 1));
    }
    expect_changes_within({cells(0x13, 0x2A), {kDest, kDest + (r.copied ? r.copied - 1u : 0u)}});
    if (!r.copied) {
      EXPECT_TRUE(unchanged(kDest, kDest + 0xFF));
    }
  }
}

TEST_F(ChunkCopyTest, ByteSpreadWritesEveryEvenOffsetAndWinsOverInterleave) {
  for (uint16_t flags : {0x4000, 0xC000, 0x7FFF}) {
    SCOPED_TRACE(flags);
    native(0, 0);
    cpu->d = kD;
    cpu->db = 0x7E;
    dp16(kChunkDpDest, 0x4000);
    ASSERT_EQ(copy(flags, 0x0123, 0x0021, 0x0144), 0u);
    for (int i = 0; i < 0x21; i++) {
      EXPECT_EQ(w8(kDest + 2 * i), ring_byte(0x123 + i));
      EXPECT_EQ(w8(kDest + 2 * i + 1), kCanary) << "odd offsets keep their contents";
    }
    EXPECT_EQ(rd16(kChunkDpDest), 0x4042);
    expect_common(0x0144);
    expect_changes_within({cells(0x13, 0x19), {kDest, kDest + 0x40}});
  }
}

TEST_F(ChunkCopyTest, PlainCopyMovesTheChunkThroughTheMvnStub) {
  ASSERT_EQ(copy(0x3FFF, 0x0200, 0x0101, 0x0301), 0u);
  for (int i = 0; i < 0x101; i++) EXPECT_EQ(w8(kDest + i), ring_byte(0x200 + i));
  EXPECT_EQ(w8(kDest + 0x101), kCanary);
  EXPECT_EQ(rd16(kChunkDpDest), 0x4101);
  EXPECT_EQ(w8(kMvnStub + 1), 0x7F);
  EXPECT_EQ(w8(kMvnStub + 2), 0x7E);
  expect_common(0x0301);
  expect_changes_within({cells(0x15, 0x19), {kMvnStub + 1, kMvnStub + 2}, {kDest, kDest + 0x100}});
}

// An empty chunk (a call that only stepped over empty literal commands)
// copies nothing in any layout; the plain copy would otherwise move 64 KB.
TEST_F(ChunkCopyTest, EmptyChunkCopiesNothing) {
  for (uint16_t flags : {0x0000, 0x4000, 0x8000}) {
    SCOPED_TRACE(flags);
    native(0, 0);
    cpu->d = kD;
    cpu->db = 0x7E;
    ASSERT_EQ(copy(flags, 0x0155, 0x0000, 0x0155), 0u);
    EXPECT_EQ(rd16(kChunkDpDest), 0x4000);
    expect_common(0x0155);
    EXPECT_TRUE(changes().empty());
  }
}

}  // namespace
