// The resource loader and the record rewrite on the canary-WRAM fixture:
// context choice and the deferred-load queue, each list type, the native
// fast path, hand-overs to the interpreter; which blocks of a tile-map area
// are rewritten and how each marked block's 16 words are formed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"
#include "runtime/host/floor.h"
#include "tests/support/compressed_block.h"
#include "tests/support/game_fixture.h"
#include "tests/recomp_resources/transfer_fixture.h"

namespace {

class RewriteTest : public GameFixture {
 protected:
  // Rewrites the area at $7F:A000 (D = 0).
  void rewrite_second_area() {
    native(0, 0);
    cpu->x = 0xA000;
    EXPECT_EQ(call_near(bank_00_B49C_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
  }
  static constexpr uint32_t kArea = 0x1A000;  // WRAM offset of $7F:A000
};

// Source word k of marker $FF00 + n, from $80:8000 + 32n on (the pointer
// $7F:A000 plus $E000 + 32n carries into bank $80).
uint16_t source_word(int n, int k) { return (uint16_t)(0x1000 * (k & 3) + 0x0100 * n + 0x4000 * (k >> 2 & 1) + k); }

TEST_F(RewriteTest, MarkedBlocksAreReplacedByMirroredRows) {
  for (int n = 0; n < 8; n++)
    for (int k = 0; k < 16; k++) rom_word(0x808000 + 32 * n + 2 * k, source_word(n, k));
  struct Row {
    const char *name;
    uint32_t block;  // offset in the area
    uint16_t first;
    bool marked;
  };
  const Row rows[] = {
      {"$FEFF stays", 0x0020, 0xFEFF, false},
      {"$FF00 marked", 0x0040, 0xFF00, true},
      {"$FF03 marked", 0x1000, 0xFF03, true},
      {"last block", 0x1FE0, 0xFF07, true},
  };
  for (const Row &r : rows) set16(kArea + r.block, r.first);
  set16(kArea + 0x0062, 0xFFFF);  // not a first word: ordinary data
  snapshot();
  rewrite_second_area();
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    if (!r.marked) {
      EXPECT_TRUE(unchanged(kArea + r.block, kArea + r.block + 31));
      continue;
    }
    const int n = r.first - 0xFF00;
    for (int row = 0; row < 4; row++)
      for (int i = 0; i < 4; i++)
        EXPECT_EQ(w16(kArea + r.block + 8 * row + 2 * (3 - i)), source_word(n, 4 * row + i) ^ 0x4000)
            << "row " << row << " word " << i;
  }
  EXPECT_TRUE(unchanged(kArea + 0x0060, kArea + 0x007F));
  // Nothing else of the area, nor of WRAM but the four cells, changes.
  expect_changes_within({{kArea + 0x0040, kArea + 0x005F},
                         {kArea + 0x1000, kArea + 0x101F},
                         {kArea + 0x1FE0, kArea + 0x1FFF},
                         {0x0000, 0x0003},
                         {0x0008, 0x000B}});
  EXPECT_EQ(w16(0x0008), 0);
  EXPECT_EQ(w16(0x0002), 0x007F);
}

TEST_F(RewriteTest, AnAreaWithoutMarkedBlocksStays) {
  rewrite_second_area();
  expect_changes_within({{0x0000, 0x0003}, {0x0008, 0x000B}});
}

// The load comes first; with nothing queued the rewrite runs at once over
// both areas, and the data bank and direct page stay the caller's.
TEST_F(RewriteTest, LoadThenBothAreas) {
  rom_put(0x82E000, {0x80});  // a list that loads nothing
  set16(0x18000, 0xFEFF);
  snapshot();
  native(0, 0);
  cpu->x = 0xE000;
  callee_effect[0x80B527] = [](CpuState *) {};
  EXPECT_EQ(call_long(CODE_80B48B_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(w16(0x0000), 0xA000);  // the second area was the last
  expect_changes_within({{0x0000, 0x0003}, {0x0008, 0x000B}, {0x0100, 0x0137}, {0x1E40, 0x1E43}, {0x1F00, 0x1F2F}});
}

}  // namespace

namespace {

// The resource loader over real blocks: entries of video-memory and
// work-RAM lists decode one literal byte each ($8E:8000 on), converted
// entries a one-piece sprite table each ($8E:8100, $8E:8120), and every
// routine the loader calls runs natively.
constexpr uint32_t kByteBlock = 0x8E8000;   // 9 blocks of 4 bytes: $50, $51, ...
constexpr uint32_t kPieceBlock = 0x8E8100;  // tile $30; the next one tile $31
constexpr uint16_t kVramTransfers = 0x2116;

// A packed table of one group of one piece: offsets $FE and $05, the tile,
// attributes $52 (bit 4 set: the flag byte $FF).
std::vector<uint8_t> one_piece(uint8_t tile) { return {0x01, 0x01, 0x00, 0x01, 0xFE, 0x05, tile, 0x52}; }

// The list bytes of a block reference.
std::vector<uint8_t> ref(uint32_t at) { return {(uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16)}; }
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class LoaderTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rom_put(kContextBaseTable, {0x00, 0x01, 0x00, 0x1F});
    rom_put(kContextBufferTable, {0x00, 0x20, 0x00, 0x24});
    rom_put(kDecompressorStateTable, decompressor_state_table());
    for (int k = 0; k < 9; k++) rom_put(kByteBlock + 4 * k, block_of({0x81, (uint8_t)(0x50 + k)}));
    rom_put(kPieceBlock, block_of(literal_commands(one_piece(0x30))));
    rom_put(kPieceBlock + 0x20, block_of(literal_commands(one_piece(0x31))));
    // The block destinations ($7E:4000 + $10 a row) and the immediate
    // transfer's shape tables (VMAIN, DMA control, B-bus register).
    for (int row = 0; row < 8; row++) rom_put(0x80BE83 + 3 * row, {(uint8_t)(0x10 * row), 0x40, 0x7E});
    rom_put(kPayloadHandlerTable, kPayloadHandlers);
    rom_put(0x80B95D, {0x80, 0x80, 0x80, 0x80});
    rom_put(0x80B961, {0x01, 0x01, 0x01, 0x01});
    rom_put(0x80B965, {0x18, 0x18, 0x18, 0x18});
    fill(0x0100, 0x0137, 0x00);
    fill(0x1F00, 0x1F2F, 0x00);
    snapshot();
  }
  // `returns`: the loader itself returns (not through a hand-over).
  uint32_t load(uint16_t list, bool returns = true) {
    native(0, 0);
    cpu->x = list;
    const uint32_t r = call_long(CODE_80B527_M0X0);
    EXPECT_EQ(cpu->s, kStartS);
    if (returns) {
      EXPECT_EQ(cpu->d, 0);
      EXPECT_EQ(cpu->db, 0x81);
    }
    return r;
  }
  // The video-memory word addresses the immediate transfers set, in order.
  std::vector<uint16_t> vram_addresses() const {
    std::vector<uint16_t> v;
    const std::vector<RegAccess> w = writes_in(kVramTransfers, kVramTransfers + 1);
    for (size_t i = 0; i + 1 < w.size(); i += 2) v.push_back((uint16_t)(w[i].value | w[i + 1].value << 8));
    return v;
  }
  // The unpacked piece at output offset o: the group count, the flag, the
  // two offsets, the tile and the attributes without bit 4.
  void expect_piece(uint16_t o, uint8_t tile) const {
    SCOPED_TRACE(o);
    EXPECT_EQ(w16(o), 0xFF01);
    EXPECT_EQ(w16(o + 0x2000u), 0xFFFE);
    EXPECT_EQ(w16(o + 0x4000u), 0x0005);
    EXPECT_EQ(w16(o + 0x6000u), 0x4200 | tile);
  }
};

TEST_F(LoaderTest, ContextChoice) {
  rom_put(0x82E000, {0x81});  // a deferred request: it stays in its context
  struct Row {
    uint16_t c0, c2;
    uint16_t want_c0, want_c2;
  };
  const Row rows[] = {{0, 0, 0x0C, 0}, {0, 4, 0x0C, 4}, {8, 0, 8, 0x0C}};
  for (const Row &r : rows) {
    set16(0x0100, r.c0);
    set16(0x1F00, r.c2);
    EXPECT_EQ(load(0xE000), 0u);
    EXPECT_EQ(w16(0x0100), r.want_c0);
    EXPECT_EQ(w16(0x1F00), r.want_c2);
  }
  // The request is left at its list's byte 1 with its type.
  EXPECT_EQ(w16(0x1F06), 0xE001);
  EXPECT_EQ(w8(0x1F08), 0x81);
}

TEST_F(LoaderTest, QueueFillsThenDrops) {
  set16(0x0100, 4);
  set16(0x1F00, 8);
  snapshot();
  for (uint16_t list : {0xA000, 0xA100, 0xA200, 0xA300}) rom_put(0x820000 | list, {0x81});
  for (uint16_t list : {0xA000, 0xA100, 0xA200, 0xA300}) {
    load(list);
    EXPECT_EQ(cpu->a, list);  // A: the list, X: the count read plus 2 when queued
  }
  EXPECT_EQ(w16(0x0130), 6);
  EXPECT_EQ(w16(0x0132), 0xA000);
  EXPECT_EQ(w16(0x0134), 0xA100);
  EXPECT_EQ(w16(0x0136), 0xA200);
  EXPECT_EQ(cpu->x, 6);
  expect_changes_within({{0x0130, 0x0137}});
}

TEST_F(LoaderTest, EndListLeavesTheContextIdle) {
  rom_put(0x82E000, {0x80});
  EXPECT_EQ(load(0xE000), 0u);
  EXPECT_EQ(w16(0x0100), 0);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
}

TEST_F(LoaderTest, ConvertedChainConvertsEachEntryAndEndsAtTheNextList) {
  rom_put(0x82E000, std::vector<uint8_t>{0xC0} + ref(kPieceBlock) + std::vector<uint8_t>{0x00, 0x10} +
                        ref(kPieceBlock + 0x20) + std::vector<uint8_t>{0x10, 0x90, 0x80});
  EXPECT_EQ(load(0xE000), 0u);
  // Each entry's block went to $7E:C000 and was converted at its base.
  expect_piece(0x1000, 0x30);
  expect_piece(0x1010, 0x31);
  const std::vector<uint8_t> second = one_piece(0x31);
  EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0xC000, wram.begin() + 0xC008), second);
  EXPECT_EQ(w16(0x0100), 0);
  EXPECT_EQ(w16(0x0115), 0xC008);  // the destination $7E:C000, past the block's bytes
  EXPECT_EQ(w8(0x0117), 0x7E);
  EXPECT_EQ(w16(0x012A), 0x9010);  // the last control word
  EXPECT_EQ(w16(0x0106), 0xE009);  // at the last control word
}

// A chain into a video-memory list ending in context 0 drains the queue,
// oldest first; in context 2 it leaves the queue alone.
TEST_F(LoaderTest, TheEndOfAListInContextZeroDrainsTheQueue) {
  rom_put(0x82E000, std::vector<uint8_t>{0xC0} + ref(kPieceBlock) +
                        std::vector<uint8_t>{0x00, 0x90, 0x00, 0x00, 0x00, 0x10} + ref(kByteBlock) +
                        std::vector<uint8_t>{0xFF});
  rom_put(0x82E100, std::vector<uint8_t>{0x00, 0x00, 0x00, 0x20} + ref(kByteBlock + 4) + std::vector<uint8_t>{0xFF});
  rom_put(0x82E200, std::vector<uint8_t>{0x00, 0x00, 0x00, 0x30} + ref(kByteBlock + 8) + std::vector<uint8_t>{0xFF});
  set16(0x0130, 4);
  set16(0x0132, 0xE100);
  set16(0x0134, 0xE200);
  EXPECT_EQ(load(0xE000), 0u);
  expect_piece(0x1000, 0x30);
  EXPECT_EQ(vram_addresses(), (std::vector<uint16_t>{0x1000, 0x2000, 0x3000}));
  EXPECT_EQ(w16(0x0130), 0);
  EXPECT_EQ(w16(0x0100), 0);
  EXPECT_EQ(w16(0x0106), 0xE207);  // at the last queued list's end mark

  regs.clear();
  set16(0x0100, 2);
  set16(0x0130, 4);
  EXPECT_EQ(load(0xE000), 0u);
  EXPECT_EQ(vram_addresses(), (std::vector<uint16_t>{0x1000}));
  EXPECT_EQ(w16(0x0130), 4);
  EXPECT_EQ(w16(0x1F00), 0);
  EXPECT_EQ(w16(0x1F06), 0xE00D);
}

TEST_F(LoaderTest, DeferredVideoListStopsAfterItsFirstSetUp) {
  rom_put(0x82E000, std::vector<uint8_t>{0xC0} + ref(kPieceBlock) +
                        std::vector<uint8_t>{0x00, 0x90, 0x00, 0x01, 0x00, 0x10} + ref(kByteBlock) +
                        std::vector<uint8_t>{0xFF});
  EXPECT_EQ(load(0xE000), 0u);
  expect_piece(0x1000, 0x30);  // the converted block's only
  EXPECT_TRUE(writes_in(kVramTransfers, kVramTransfers + 1).empty()) << "no data moved";
  EXPECT_EQ(w16(0x0100), 4);
  EXPECT_NE(w8(0x0102), 0);
  EXPECT_EQ(w16(0x0106), 0xE00D);  // past the entry
  EXPECT_EQ(w16(0x0115), 0x1000);
  EXPECT_EQ(w8(0x010C), 0x8E);
}

TEST_F(LoaderTest, WorkRamListWithTheDestinationTableStopsAfterEightEntries) {
  std::vector<uint8_t> list =
      std::vector<uint8_t>{0xC0} + ref(kPieceBlock) + std::vector<uint8_t>{0x00, 0x90, 0x01, 0x80};
  for (int k = 0; k < 9; k++) list = list + ref(kByteBlock + 4 * k);
  rom_put(0x82E000, list + std::vector<uint8_t>{0xFF, 0xFF});
  EXPECT_EQ(load(0xE000), 0u);
  for (int row = 0; row < 8; row++) EXPECT_EQ(w8(0x4000 + 0x10 * row), 0x50 + row) << row;
  EXPECT_EQ(w8(0x012E), 24);
  EXPECT_EQ(w16(0x0106), 0xE008 + 8 * 3);  // at the ninth reference, not taken
  EXPECT_EQ(w16(0x0100), 0);
}

// The native fast path takes whole lists of types 0 and 1, deferred ones
// included, and leaves both contexts and the queue empty.
TEST_F(LoaderTest, FastPathPerformsVideoAndWorkRamLists) {
  rom_put(0x82E000, {0x00, 0x01, 0xFF});
  set16(0x1F00, 4);
  set16(0x0130, 2);
  EXPECT_EQ(load(0xE000), 0u);
  EXPECT_EQ(w16(0x0106), 0) << "the loader's own code did not run";
  EXPECT_EQ(w16(0x0100), 0);
  EXPECT_EQ(w16(0x1F00), 0);
  EXPECT_EQ(w16(0x0130), 0);
  EXPECT_EQ(cpu->a, 0);
}

TEST_F(LoaderTest, SoundUploadContinuesInTheInterpreter) {
  rom_put(0x82E000, {0x02, 0x00, 0xFF, 0xFF});
  load(0xE000, false);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target, 0x80C24Du);
  EXPECT_EQ(w16(0x0106), 0xE002);
}

TEST_F(LoaderTest, ListedLoaderAndDeferredStepRunWholeInTheInterpreter) {
  const std::string path =
      std::string(BRELVAR_BINARY_DIR) + "/loader_test_targets_" + std::to_string(getpid()) + ".txt";
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("80B527\n", f);
  fclose(f);
  plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", path.c_str());
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  rom_put(0x82E000, {0x00, 0x00, 0xFF});
  load(0xE000);
  native(0, 0);
  EXPECT_EQ(call_long(CODE_80B4FA_M0X0), 0u);
  plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", "");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  remove(path.c_str());
  ASSERT_EQ(bridges.size(), 2u);
  for (const BridgeEvent &e : bridges) {
    EXPECT_EQ(e.kind, 's');
    EXPECT_EQ(e.size, 3);
    EXPECT_EQ(e.entry_s, kStartS - 3);
  }
  EXPECT_EQ(bridges[0].target, 0x80B527u);
  EXPECT_EQ(bridges[1].target, 0x80B4FAu);
  expect_changes_within({});  // the fast path was not offered
}

}  // namespace
