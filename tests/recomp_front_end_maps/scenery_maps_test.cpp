// The scenery-map blocks and rows on the canary-WRAM fixture: the queued
// VRAM transfers (one entry per row, or one column entry with VMAIN $81),
// the rows copied into $7F:D000-$7F:EFFF from bank $87, the address
// conversion at the map edges, and a cleared row (one queued fill and the
// zero words of the copy). The queue routines of the kernel run natively.
#include <vector>

#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/support/game_fixture.h"

namespace {

// Work-RAM offset where each test starts the queue. The word at $0048 points just past its last
// entry, and the word at $004A does the same for the data the entries may refer to.
constexpr uint32_t kQueue = 0x3200;
constexpr uint32_t kQueueData = 0x3600;

// One 10-byte queue entry: two bytes, then four little-endian words. The source is an offset
// within `bank`, and `count` is in bytes, so a row of 3 words has count 6.
struct Entry {
  uint8_t vmain, bank;
  uint16_t control, dest, source, count;
  bool operator==(const Entry &o) const {
    return vmain == o.vmain && bank == o.bank && control == o.control && dest == o.dest && source == o.source &&
           count == o.count;
  }
};
std::ostream &operator<<(std::ostream &os, const Entry &e) {
  // The byte fields are cast to int because a stream would print uint8_t as characters.
  return os << std::hex << "{" << (int)e.vmain << " " << (int)e.bank << " " << e.control << " " << e.dest << " "
            << e.source << " " << e.count << "}";
}

class SceneryMapTest : public GameFixture {
 protected:
  // The snapshot comes last, so the queue pointers set here do not count as changes made by the
  // routine under test.
  void SetUp() override {
    GameFixture::SetUp();
    put(kBlockLong, {0x06, 0x03}, 3, 3);
    put(kBlockShort, {0xB2}, 3, 2);
    put(kBlockColumn, {0xA1}, 2, 1);
    put(kBlockA2, {0xA2}, 2, 2);
    put(kBlock91, {0x91}, 1, 1);
    set16(0x0048, kQueue);
    set16(0x004A, kQueueData);
    snapshot();
  }
  void put(uint16_t at, const std::vector<uint8_t> &header, int rows, int words) {
    for (bool copy : {false, true})
      rom_put((copy ? 0x870000u : 0x810000u) | at, block_image(header, rows, words, copy));
  }
  // Decodes entries up to the pointer at $0048. Older entries past it are ignored, and a pointer
  // still equal to kQueue gives an empty list.
  std::vector<Entry> queued() const {
    std::vector<Entry> v;
    for (uint32_t at = kQueue; at < w16(0x0048); at += 10)
      v.push_back({w8(at), w8(at + 1), w16(at + 2), w16(at + 4), w16(at + 6), w16(at + 8)});
    return v;
  }
  // Calls the block routine with the block address in X and the VRAM word address in Y, both
  // 16-bit. A failed ASSERT leaves only this helper; the calling test goes on.
  void draw(uint16_t block, uint16_t vram) {
    native(0, 0);
    cpu->x = block;
    cpu->y = vram;
    ASSERT_EQ(call_long(CODE_8A988F_M0X0), 0u);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
  // The copy word of row r, column c of a block body from bank $87.
  static uint16_t copied(int r, int c) { return (uint16_t)(0x0400 | r << 4 | c); }
};

TEST_F(SceneryMapTest, BlocksQueueOneTransferPerRowOrOneColumn) {
  struct Row {
    const char *name;
    uint16_t block, vram;
    std::vector<Entry> entries;
  };
  // Sources start after the header, two bytes for the long form and one for the others, then
  // advance by a row's bytes: kBlockLong + 2, + 8, + 14. Destinations advance by $20 words, one
  // map row.
  const Row rows[] = {
      {"long 06 03",
       kBlockLong,
       0x5010,
       {{0x80, 0x81, 0x1801, 0x5010, kBlockLong + 2, 6},
        {0x80, 0x81, 0x1801, 0x5030, kBlockLong + 8, 6},
        {0x80, 0x81, 0x1801, 0x5050, kBlockLong + 14, 6}}},
      {"short B2",
       kBlockShort,
       0x4000,
       {{0x80, 0x81, 0x1801, 0x4000, kBlockShort + 1, 4},
        {0x80, 0x81, 0x1801, 0x4020, kBlockShort + 5, 4},
        {0x80, 0x81, 0x1801, 0x4040, kBlockShort + 9, 4}}},
      {"column A1", kBlockColumn, 0x5005, {{0x81, 0x81, 0x1801, 0x5005, kBlockColumn + 1, 4}}},
      {"short A2",
       kBlockA2,
       0x4100,
       {{0x80, 0x81, 0x1801, 0x4100, kBlockA2 + 1, 4}, {0x80, 0x81, 0x1801, 0x4120, kBlockA2 + 5, 4}}},
      {"short 91", kBlock91, 0x4100, {{0x80, 0x81, 0x1801, 0x4100, kBlock91 + 1, 2}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // Rewinds the queue so that queued() returns only this block's entries.
    set16(0x0048, kQueue);
    draw(r.block, r.vram);
    EXPECT_EQ(queued(), r.entries);
    EXPECT_EQ(w16(0x0000), 0x0081);
  }
}

// VRAM addresses count words and the copy counts bytes: $5010 is word $10 of its map, so byte $20
// from $7F:E000, which is work-RAM offset $1E020. Rows lie $40 bytes apart.
TEST_F(SceneryMapTest, LongBlockRowsGoIntoTheCopyFromBank87) {
  draw(kBlockLong, 0x5010);
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(w16(0x1E020 + 0x40 * r + 2 * c), copied(r, c)) << r << c;
  // Only the rows, the queue and the scratch words change.
  expect_changes_within({{0x0000, 0x000D},
                         {0x0048, 0x0049},
                         {kQueue, kQueue + 29},
                         {0x1E020, 0x1E025},
                         {0x1E060, 0x1E065},
                         {0x1E0A0, 0x1E0A5}});
}

// Although the transfer is a single entry, the copy is still written by row: word 5 gives byte
// $0A, and the second word lands $40 further on.
TEST_F(SceneryMapTest, ColumnBlockFillsTwoRowsOfOneColumn) {
  draw(kBlockColumn, 0x5005);
  EXPECT_EQ(w16(0x1E00A), copied(0, 0));
  EXPECT_EQ(w16(0x1E04A), copied(1, 0));
  expect_changes_within(
      {{0x0000, 0x000D}, {0x0048, 0x0049}, {kQueue, kQueue + 9}, {0x1E00A, 0x1E00B}, {0x1E04A, 0x1E04B}});
}

TEST_F(SceneryMapTest, CopyAddressOfTheMapEdges) {
  struct Row {
    uint16_t vram, copy, mask, base;
  };
  // The copy address is base + 2 * (vram & mask). For $4FFF that is $D000 + 2 * $0FFF = $EFFE, the
  // same address $57FF reaches from base $E000 with mask $07FF.
  const Row rows[] = {{0x4000, 0xD000, 0x0FFF, 0xD000},
                      {0x4FFF, 0xEFFE, 0x0FFF, 0xD000},
                      {0x5000, 0xE000, 0x07FF, 0xE000},
                      {0x57FF, 0xEFFE, 0x07FF, 0xE000},
                      {0x5010, 0xE020, 0x07FF, 0xE000}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.vram);
    native(0, 0);
    cpu->y = r.vram;
    ASSERT_EQ(call_near(bank_0A_9917_M0X0), 0u);
    EXPECT_EQ(cpu->y, r.copy);
    EXPECT_EQ(cpu->a, r.copy);
    EXPECT_EQ(cpu->x, r.mask);
    EXPECT_EQ(w16(0x0002), r.mask);
    EXPECT_EQ(w16(0x0004), r.base);
  }
}

TEST_F(SceneryMapTest, ClearingARowQueuesOneFillAndZeroesTheCopy) {
  // Nonzero bytes over the whole 32-word row show both that 31 words are cleared and that the last
  // one is not.
  fill(0x1E080, 0x1E0BF, 0x77);
  snapshot();
  native(0, 0);
  cpu->a = 0x1F01;  // one row of 31 words
  cpu->y = 0x5040;
  ASSERT_EQ(call_long(CODE_8A9AEE_M0X0), 0u);
  // Control $1809 differs from a block's $1801 by the DMA fixed-source bit, so one zero word in
  // the queue data fills all 62 bytes.
  EXPECT_EQ(queued(), (std::vector<Entry>{{0x80, 0x7E, 0x1809, 0x5040, kQueueData, 62}}));
  EXPECT_EQ(w16(kQueueData), 0x0000);
  EXPECT_EQ(w16(0x004A), kQueueData + 2);
  for (uint32_t a = 0x1E080; a <= 0x1E0BD; a++) EXPECT_EQ(w8(a), 0) << std::hex << a;
  EXPECT_EQ(w8(0x1E0BE), 0x77);  // the 32nd word stays
  EXPECT_EQ(cpu->y, 0x5060);
  EXPECT_EQ(w16(0x0008), 0);
  expect_changes_within(
      {{0x0000, 0x000D}, {0x0048, 0x004B}, {kQueue, kQueue + 9}, {kQueueData, kQueueData + 1}, {0x1E080, 0x1E0BD}});
}

TEST_F(SceneryMapTest, ClearingThreeRowsStepsOneMapRowEach) {
  native(0, 0);
  // The high byte is the words per row, the low byte the number of rows.
  cpu->a = 0x0203;  // three rows of 2 words
  cpu->y = 0x4100;
  ASSERT_EQ(call_long(CODE_8A9AEE_M0X0), 0u);
  const std::vector<Entry> q = queued();
  ASSERT_EQ(q.size(), 3u);
  for (int r = 0; r < 3; r++) {
    EXPECT_EQ(q[r].dest, 0x4100 + 0x20 * r);
    EXPECT_EQ(q[r].count, 4);
    EXPECT_EQ(q[r].source, kQueueData + 2 * r);  // each fill has its own zero word
    // Both words of the row are ORed, so either one left nonzero fails. $4100 maps to $D000 + 2 *
    // $100 = $D200 in bank $7F.
    EXPECT_EQ(w16(0x1D200 + 0x40 * r) | w16(0x1D202 + 0x40 * r), 0);
  }
  // Y ends one row past the last one cleared: $4100 + 3 * $20.
  EXPECT_EQ(cpu->y, 0x4160);
}

}  // namespace
