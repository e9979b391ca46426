// The decompressor on the canary-WRAM fixture: chunked decoding into the
// ring (full-ring and 256-byte requests), stops inside every command kind
// and their resumes, the full command table, and agreement with the game
// bridge's native decoder (lz_decode) on random well-formed blocks.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "port/bridge/lz_decode.h"
#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"
#include "tests/support/compressed_block.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kDp = 0x0100;    // the caller's direct page (a load context)
constexpr uint16_t kRing = 0x2000;  // ring base B in bank $7E
constexpr uint32_t kBlock = 0x8E8000;

class DecompTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rom_put(kDecompressorStateTable, decompressor_state_table());
  }

  uint16_t cell(uint8_t c) const { return w16(kDp + c); }
  void set_cell(uint8_t c, uint16_t v) { set16(kDp + c, v); }

  // The block on the cartridge and the cells as the block set-up leaves
  // them: zeroed ring, source after the header, state 0, status 1.
  void set_up(const std::vector<uint8_t> &commands, uint16_t stated_length = 0) {
    std::vector<uint8_t> b = block_of(commands);
    if (stated_length) {
      b[0] = (uint8_t)stated_length;
      b[1] = (uint8_t)(stated_length >> 8);
    }
    rom_put(kBlock, b);
    fill(kRing, kRing + 0x3FF, 0x00);
    const uint8_t stub[4] = {0x54, 0x7E, 0x00, 0x6B};
    for (int i = 0; i < 4; i++) set8(kMvnStub + i, stub[i]);
    set8(kDp + kDecStatus, 1);
    set_cell(kDecSourceLow, 0);
    set8(kDp + kDecSourceBank, (uint8_t)(kBlock >> 16));
    set_cell(kDecSource, (uint16_t)(kBlock + 2));
    set_cell(kDecEnd, (uint16_t)(kBlock + (b[0] | (b[1] & 0x7F) << 8)));
    set_cell(kDecRingBase, kRing);
    set_cell(kDecWrite, 0);
    set_cell(kDecChunkStart, 0);
    set_cell(kDecState, 0);
    set_cell(kDecCount, 0);
    snapshot();
  }

  // One call of the driver with the limit L; returns dp $1A.
  uint16_t call(uint16_t limit) {
    native(0, 0);
    cpu->d = kDp;
    cpu->db = 0x7E;
    set_cell(kDecLimit, limit);
    EXPECT_EQ(call_long(CODE_80BBA6_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->a, cell(kDecChunkLength));
    return cell(kDecChunkLength);
  }

  // Calls until the block completes, consuming each chunk as the callers
  // do (dp $18 := dp $13); `step` 0 asks for the rest of the ring, else for
  // `step` bytes. The output, or what came before a runaway.
  std::vector<uint8_t> decode_all(uint16_t step, int *calls = nullptr) {
    std::vector<uint8_t> out;
    int n = 0;
    while (!(w8(kDp + kDecStatus) & 0x80) && n < 4096) {
      const uint16_t start = cell(kDecChunkStart);
      const uint16_t limit = step ? (uint16_t)(start + step) : 0x0400;
      const uint16_t got = call(limit);
      for (uint16_t i = 0; i < got; i++) out.push_back(w8(kRing + ((start + i) & 0x3FF)));
      set_cell(kDecChunkStart, cell(kDecWrite));
      n++;
    }
    if (calls) *calls = n;
    return out;
  }
};

std::vector<uint8_t> lz(const std::vector<uint8_t> &commands) {
  std::vector<uint8_t> b = block_of(commands), out(1 << 20);
  size_t count = 0;
  EXPECT_TRUE(lz_decode(b.data(), b.size(), out.data(), out.size(), &count, nullptr));
  out.resize(count);
  return out;
}

TEST_F(DecompTest, CommandsProduceTheirBytes) {
  struct Row {
    const char *name;
    std::vector<uint8_t> commands;
    std::vector<uint8_t> want;
  };
  auto rep = [](size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); };
  auto cat = [](std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Row> rows = {
      {"$E0 two zeros", {0xE0}, rep(2, 0)},
      {"$FE 32 zeros", {0xFE}, rep(32, 0)},
      {"$FF $00 two zeros", {0xFF, 0x00}, rep(2, 0)},
      {"$FF $FF 257 zeros", {0xFF, 0xFF}, rep(257, 0)},
      {"$C0 two copies", {0xC0, 0x5A}, rep(2, 0x5A)},
      {"$DF 33 copies", {0xDF, 0x5A}, rep(33, 0x5A)},
      {"$81 one literal", {0x81, 0x44}, {0x44}},
      {"$9F 31 literals", cat({0x9F}, rep(31, 0x17)), rep(31, 0x17)},
      {"$80 nothing", {0x80, 0x81, 0x09}, {0x09}},
      {"$A0 two pairs", {0xA0, 0x01, 0x02}, {0, 1, 0, 2}},
      {"$BF 33 pairs", cat({0xBF}, rep(33, 0x03)),
       [] {
         std::vector<uint8_t> v;
         for (int i = 0; i < 33; i++) v.insert(v.end(), {0, 3});
         return v;
       }()},
      // Ring position $0131 of a zeroed ring: zeros; one behind repeats a byte,
      // two behind a pair.
      {"$05 $10 from $0131", {0x81, 0x07, 0x05, 0x10}, {0x07, 0, 0, 0}},
      {"one behind", {0x82, 0x07, 0x08, 0x0B, 0xE0}, {0x07, 0x08, 0x08, 0x08, 0x08, 0x08}},
      {"two behind", {0x82, 0x07, 0x08, 0x0B, 0xDF}, {0x07, 0x08, 0x07, 0x08, 0x07, 0x08}},
      {"$7F $FF from $0020", cat(cat({0xA0 | 16}, rep(18, 0x0C)), {0x7F, 0xFF}),
       [] {
         std::vector<uint8_t> v;
         for (int i = 0; i < 18; i++) v.insert(v.end(), {0, 0x0C});
         for (int i = 0; i < 33; i++) v.push_back(v[0x20 + i]);
         return v;
       }()},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set_up(r.commands);
    EXPECT_EQ(decode_all(0), r.want);
    EXPECT_EQ(w8(kDp + kDecStatus), 0x80);
    EXPECT_EQ(cell(kDecState), 0);
    EXPECT_EQ(w8(kDp + kDecCountHigh), 0);
    EXPECT_EQ(r.want, lz(r.commands)) << "the native decoder differs";
    // Only the ring, the cells and the stub's bank bytes change.
    expect_changes_within({{kRing, kRing + 0x3FF}, {kDp + 0x02, kDp + 0x2D}, {kMvnStubDestBank, kMvnStubSourceBank}});
  }
}

TEST_F(DecompTest, AFullRingBlockDecodesInOneCall) {
  set_up({0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE});
  EXPECT_EQ(call(0x0400), 0x0400);
  EXPECT_EQ(cell(kDecWrite), 0);
  EXPECT_EQ(w8(kDp + kDecStatus), 0x80);
  EXPECT_NE(w8(kDp + kDecStop), 0);  // the last command ended at the limit
}

// A stop inside each command kind: the cut call leaves its resume state,
// and the output over all calls is the uncut output.
TEST_F(DecompTest, StopsInsideEveryCommandAndResumes) {
  const std::vector<uint8_t> mixed = {0x83, 'a',  'b',  'c',  0xC2, 0x55, 0xE1, 0xFF, 0x05, 0xA1,
                                      0x11, 0x22, 0x33, 0x04, 0x20, 0x80, 0x7F, 0xFF, 0xFF, 0xFF};
  set_up(mixed);
  const std::vector<uint8_t> whole = decode_all(0);
  struct Row {
    uint16_t limit;
    uint8_t state;  // left by the cut
  };
  const Row rows[] = {{2, 6},   {5, 4},  {8, 4},  {12, 4}, {18, 8}, {19, 10},
                      {21, 10}, {22, 8}, {24, 2}, {40, 2}, {60, 4}, {70, 4}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.limit);
    set_up(mixed);
    EXPECT_EQ(call(r.limit), r.limit);
    EXPECT_EQ(cell(kDecWrite), r.limit);
    EXPECT_EQ(cell(kDecState), r.state);
    EXPECT_EQ(w8(kDp + kDecStatus), 1);
    std::vector<uint8_t> out;
    for (uint16_t i = 0; i < r.limit; i++) out.push_back(w8(kRing + i));
    set_cell(kDecChunkStart, r.limit);
    std::vector<uint8_t> rest = decode_all(0);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(out, whole);
    EXPECT_EQ(w8(kDp + kDecCountHigh), 0);
  }
}

TEST_F(DecompTest, HistoryCopyAcrossTheRingEndResumes) {
  // 1,020 literal-free bytes, then a copy of 33 from $03FF: it passes the
  // ring's end; cut at the end of the ring it resumes from position 0.
  std::vector<uint8_t> c = {0xC8, 0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDF, 0x77, 0xDF, 0x66};
  // 10 + 257 * 3 + 33 + 33 = 847; pad with a 173-byte run to 1,020.
  c.insert(c.end(), {0xFF, 0xAB, 0x7F, 0xDE});
  set_up(c);
  const std::vector<uint8_t> whole = decode_all(0);
  ASSERT_EQ(whole, lz(c));
  int calls = 0;
  set_up(c);
  EXPECT_EQ(decode_all(0x0100, &calls), whole);
  EXPECT_EQ(calls, 5);
}

TEST_F(DecompTest, QuarterRingRequestsCycleTheRing) {
  std::vector<uint8_t> c;
  for (int i = 0; i < 5; i++) c.insert(c.end(), {0xFF, 0xFE});  // 1,280 zero bytes
  c.insert(c.end(), {0x82, 0x01, 0x02});
  set_up(c);
  std::vector<uint16_t> starts, lengths;
  while (!(w8(kDp + kDecStatus) & 0x80)) {
    const uint16_t start = cell(kDecChunkStart);
    starts.push_back(start);
    lengths.push_back(call((uint16_t)(start + 0x0100)));
    set_cell(kDecChunkStart, cell(kDecWrite));
  }
  EXPECT_EQ(starts, (std::vector<uint16_t>{0, 0x100, 0x200, 0x300, 0, 0x100}));
  EXPECT_EQ(lengths, (std::vector<uint16_t>{0x100, 0x100, 0x100, 0x100, 0x100, 2}));
}

// A block whose commands run past its stated end is not seen as complete:
// the call goes on through the following bytes up to its limit, as the
// game's equality test does.
TEST_F(DecompTest, ABlockWhoseCommandsPassItsEndRunsToTheLimit) {
  set_up({0x82, 0x01, 0x02, 0xE0}, 4);  // the stated end falls inside the literal
  EXPECT_EQ(call(0x0100), 0x0100);
  EXPECT_EQ(w8(kDp + kDecStatus), 1);
  EXPECT_EQ(cell(kDecWrite), 0x0100);
}

// Random well-formed blocks: the game's decompressor, in full-ring and in
// 256-byte calls, and the bridge's native decoder give the same bytes.
TEST_F(DecompTest, AgreesWithTheNativeDecoderOnWellFormedBlocks) {
  std::mt19937 rng(20261217);
  for (int round = 0; round < 60; round++) {
    SCOPED_TRACE(round);
    const std::vector<uint8_t> c = random_commands(rng, 120);
    const std::vector<uint8_t> want = lz(c);
    set_up(c);
    EXPECT_EQ(decode_all(0), want);
    set_up(c);
    EXPECT_EQ(decode_all(0x0100), want);
  }
}

TEST_F(DecompTest, StubSetUp) {
  native(0, 0);
  cpu->x = 0x1111;
  cpu->y = 0x2222;
  EXPECT_EQ(call_near(bank_00_BE68_M0X0), 0u);
  EXPECT_EQ(cpu->a, 0x6B00);
  EXPECT_EQ(cpu->x, 0x1111);
  EXPECT_EQ(cpu->y, 0x2222);
  EXPECT_EQ(w16(kMvnStub), 0x7E54);
  EXPECT_EQ(w16(kMvnStub + 2), 0x6B00);
  expect_changes_within({{kMvnStub, kMvnStub + 3}});
}

}  // namespace
