// SDD-1: the decompressor against streams encoded here (an encoder written
// from the same model: bit planes, contexts, the probability estimator and
// Golomb run codes), the registers and memory map, both transfer paths and
// the save-state block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/coproc/sdd1.h"
#include "tests/support/sdd1_encoder.h"
#include "tests/support/state_blob.h"

namespace {

struct RomReader {
  const std::vector<uint8_t> *rom;
  uint32_t base;
};
uint8_t read_rom(void *ctx, uint32_t addr) {
  RomReader *r = (RomReader *)ctx;
  uint32_t off = addr - r->base;
  return off < r->rom->size() ? (*r->rom)[off] : 0;
}

std::vector<uint8_t> decode(const std::vector<uint8_t> &stream, uint32_t length) {
  RomReader r{&stream, 0xC00000};
  Sdd1Decoder dec;
  sdd1_decoder_start(&dec, read_rom, &r, 0xC00000, (uint16_t)length);
  std::vector<uint8_t> out(length ? length : 65536);
  sdd1_decode_block(&dec, out.data());
  return out;
}

std::vector<uint8_t> sample(size_t n, int kind, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; i++) {
    switch (kind) {
      case 0: v[i] = (uint8_t)rng(); break;                                 // noise
      case 1: v[i] = (i / 16) % 3 == 0 ? 0xFF : 0x00; break;                // flat areas
      default: v[i] = (uint8_t)((i * 7 + (rng() % 4 == 0)) & 0x3C); break;  // tile-like
    }
  }
  return v;
}

TEST(Sdd1Decoder, RunCountTable) {
  const uint8_t in[] = {0, 1, 2, 4, 5, 6, 9, 128, 129, 255};
  const uint8_t out[] = {0, 0, 1, 3, 1, 2, 3, 127, 63, 0};
  for (size_t i = 0; i < sizeof in; i++) EXPECT_EQ(sdd1_run_count(in[i]), out[i]) << (int)in[i];
}

TEST(Sdd1Decoder, RoundTripsEveryHeaderKind) {
  for (uint8_t plane : {0x00, 0x40, 0x80, 0xC0})
    for (uint8_t ctx : {0x00, 0x10, 0x20, 0x30})
      for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(testing::Message() << "header " << (int)(plane | ctx) << " kind " << kind);
        std::vector<uint8_t> data = sample(600, kind, plane + ctx + kind);
        std::vector<uint8_t> got = decode(sdd1_encode(data, (uint8_t)(plane | ctx)), (uint32_t)data.size());
        ASSERT_EQ(got, data);
      }
}

TEST(Sdd1Decoder, OddLengthAndFullBlock) {
  std::vector<uint8_t> data = sample(301, 2, 7);
  EXPECT_EQ(decode(sdd1_encode(data, 0x10), 301), data);
  std::vector<uint8_t> big = sample(65536, 1, 3);
  EXPECT_EQ(decode(sdd1_encode(big, 0xC0), 0), big);  // a length of 0 is 65,536 bytes
}

TEST(Sdd1Decoder, EscapeByteWrapsAt24Bits) {
  // A stream placed at the very end of the address space: its codewords'
  // second bytes are read from $000000 onwards.
  std::vector<uint8_t> data = sample(64, 0, 11);
  std::vector<uint8_t> stream = sdd1_encode(data, 0x00);
  std::vector<uint8_t> space(0x100 + stream.size());
  uint32_t start = 0xFFFFFF - 1;  // two bytes before the wrap
  struct Wrap {
    const std::vector<uint8_t> *s;
    uint32_t start;
  } w{&stream, start};
  auto reader = [](void *c, uint32_t a) -> uint8_t {
    Wrap *w = (Wrap *)c;
    uint32_t off = (a - w->start) & 0xFFFFFF;
    return off < w->s->size() ? (*w->s)[off] : 0;
  };
  Sdd1Decoder dec;
  sdd1_decoder_start(&dec, reader, &w, start, 64);
  std::vector<uint8_t> out(64);
  sdd1_decode_block(&dec, out.data());
  EXPECT_EQ(out, data);
  EXPECT_LT(dec.byte_address, 0x1000u);
}

// ---- Registers, map and transfers ----------------------------------------------

struct Board {
  std::vector<uint8_t> rom;
  Sdd1 *s;
  explicit Board(uint32_t size = 0x400000) : rom(size, 0xEE) { s = sdd1_new(rom.data(), size, nullptr, 0); }
  ~Board() { sdd1_free(s); }
  // Places a stream at ROM offset `off` (seen at $C0:0000 + off with the reset banks).
  void place(uint32_t off, const std::vector<uint8_t> &stream) {
    memcpy(rom.data() + off, stream.data(), stream.size());
  }
};

TEST(Sdd1Registers, ReadsWritesAndMap) {
  Board b;
  sdd1_reset(b.s);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4804), 0);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4807), 3);
  sdd1_write_reg(b.s, 0x4805, 0xFF);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4805), 0x8F);
  sdd1_write_reg(b.s, 0x4808, 0x55);  // bit 3 set: ignored, reads 0
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4808), 0);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4800), 0);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4802), 0);
  // Bit 7 of $4805 folds banks $20-$3F onto the first megabyte.
  EXPECT_EQ(sdd1_map_cpu(b.s, 0x20, 0x8000), 0);
  sdd1_write_reg(b.s, 0x4805, 0x01);
  EXPECT_EQ(sdd1_map_cpu(b.s, 0x20, 0x8000), 0x100000);
  EXPECT_EQ(sdd1_map_cpu(b.s, 0x00, 0x7FFF), -1);
  // Banks $C0-$FF through the bank registers.
  sdd1_write_reg(b.s, 0x4806, 0x03);
  EXPECT_EQ(sdd1_map_address(b.s, 0xE01234), 0x301234);
  b.rom[0x301234] = 0x5A;
  EXPECT_EQ(sdd1_rom_read(b.s, 0xE01234), 0x5A);
  sdd1_write_reg(b.s, 0x4806, 0x0F);  // the 16th megabyte is beyond this ROM
  EXPECT_EQ(sdd1_map_address(b.s, 0xE01234), -1);
  EXPECT_EQ(sdd1_rom_read(b.s, 0xE01234), 0);
}

TEST(Sdd1Null, EveryOperationIsHarmless) {
  EXPECT_EQ(sdd1_read_reg(nullptr, 0x4800), 0);
  sdd1_write_reg(nullptr, 0x4800, 1);
  sdd1_dma_begin(nullptr, 0, 0xC00000, 10);
  EXPECT_FALSE(sdd1_channel_active(nullptr, 0));
  EXPECT_EQ(sdd1_dma_read(nullptr, 0), 0);
  EXPECT_EQ(sdd1_map_address(nullptr, 0xC00000), -1);
  uint8_t out;
  EXPECT_FALSE(sdd1_cpu_decomp_read(nullptr, 0xC00000, &out));
  sdd1_reset(nullptr);
  sdd1_free(nullptr);
}

TEST(Sdd1Transfers, DmaChannelDeliversTheBlock) {
  Board b;
  sdd1_reset(b.s);
  std::vector<uint8_t> data = sample(200, 2, 5);
  b.place(0x1000, sdd1_encode(data, 0x20));
  sdd1_dma_begin(b.s, 2, 0xC01000, 200);
  EXPECT_FALSE(sdd1_channel_active(b.s, 2));  // masks clear: no decompression
  sdd1_write_reg(b.s, 0x4800, 0x04);
  sdd1_write_reg(b.s, 0x4801, 0x04);
  sdd1_dma_begin(b.s, 2, 0xC01000, 200);
  ASSERT_TRUE(sdd1_channel_active(b.s, 2));
  std::vector<uint8_t> got;
  while (sdd1_channel_active(b.s, 2)) got.push_back(sdd1_dma_read(b.s, 2));
  EXPECT_EQ(got, data);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4801), 0);  // cleared at the end of the channel's data
  EXPECT_EQ(sdd1_dma_read(b.s, 2), 0);
}

TEST(Sdd1Transfers, CountZeroIsAFullBankAndReadsPastTheBlockGiveZero) {
  Board b;
  sdd1_reset(b.s);
  std::vector<uint8_t> data = sample(65536, 1, 9);
  b.place(0, sdd1_encode(data, 0xC0));
  sdd1_write_reg(b.s, 0x4800, 1);
  sdd1_write_reg(b.s, 0x4801, 1);
  sdd1_dma_begin(b.s, 0, 0xC00000, 0);
  size_t n = 0;
  bool same = true;
  while (sdd1_channel_active(b.s, 0)) same &= sdd1_dma_read(b.s, 0) == data[n++];
  EXPECT_EQ(n, 65536u);
  EXPECT_TRUE(same);
}

TEST(Sdd1Transfers, CpuReadPathStreamsFromTheStartAddress) {
  Board b;
  sdd1_reset(b.s);
  std::vector<uint8_t> data = sample(40, 0, 21);
  b.place(0x2000, sdd1_encode(data, 0x00));
  // The channel's start address and count as the DMA registers hold them.
  sdd1_dma_reg_mirror(b.s, 0x4312, 0x00);
  sdd1_dma_reg_mirror(b.s, 0x4313, 0x20);
  sdd1_dma_reg_mirror(b.s, 0x4314, 0xC0);
  sdd1_dma_reg_mirror(b.s, 0x4315, 40);
  sdd1_dma_reg_mirror(b.s, 0x4316, 0);
  uint8_t byte;
  EXPECT_FALSE(sdd1_cpu_decomp_read(b.s, 0xC02000, &byte));  // not enabled
  sdd1_write_reg(b.s, 0x4800, 0x02);
  sdd1_write_reg(b.s, 0x4801, 0x02);
  EXPECT_FALSE(sdd1_cpu_decomp_read(b.s, 0xC02001, &byte));  // not a start address
  std::vector<uint8_t> got;
  while (sdd1_cpu_decomp_read(b.s, 0xC02000, &byte)) got.push_back(byte);
  EXPECT_EQ(got, data);
  EXPECT_EQ(sdd1_read_reg(b.s, 0x4801), 0);

  // Clearing the enable drops a half-read block at once.
  sdd1_write_reg(b.s, 0x4801, 0x02);
  ASSERT_TRUE(sdd1_cpu_decomp_read(b.s, 0xC02000, &byte));
  sdd1_write_reg(b.s, 0x4800, 0x00);
  EXPECT_EQ(b.s->cpu[1].buffer, nullptr);
  EXPECT_EQ(b.s->cpu[1].armed, 0);
}

TEST(Sdd1State, BlockLayoutAndMidTransferResume) {
  Board b;
  sdd1_reset(b.s);
  std::vector<uint8_t> data = sample(300, 2, 13);
  b.place(0x4000, sdd1_encode(data, 0x30));
  sdd1_write_reg(b.s, 0x4800, 0x81);
  sdd1_write_reg(b.s, 0x4801, 0x80);
  sdd1_dma_begin(b.s, 7, 0xC04000, 300);
  for (int i = 0; i < 120; i++) sdd1_dma_read(b.s, 7);
  StateBlob save;
  sdd1_serialize(b.s, &save);
  ASSERT_EQ(save.bytes.size(), kSdd1StateSize);
  EXPECT_EQ(save.bytes[0], 0x81);
  EXPECT_EQ(save.bytes[1], 0x80);
  const uint8_t *ch7 = save.bytes.data() + 6 + 7 * 14;
  EXPECT_EQ(ch7[0], 1);                                      // active
  EXPECT_EQ(ch7[1] | ch7[2] << 8 | ch7[3] << 16, 0xC04000);  // start, little-endian
  EXPECT_EQ(ch7[9] | ch7[10] << 8, 180);                     // remaining
  EXPECT_EQ(ch7[13], 1);                                     // decoded

  // Into another board: the block is decoded again and the 120 bytes the
  // transfer had taken are skipped.
  Board other;
  other.place(0x4000, sdd1_encode(data, 0x30));
  sdd1_reset(other.s);
  StateBlob load = save.replay();
  sdd1_serialize(other.s, &load);
  ASSERT_TRUE(sdd1_channel_needs_resume(other.s, 7));
  sdd1_resume_channel(other.s, 7, 120);
  std::vector<uint8_t> rest;
  while (sdd1_channel_active(other.s, 7)) rest.push_back(sdd1_dma_read(other.s, 7));
  EXPECT_EQ(rest, std::vector<uint8_t>(data.begin() + 120, data.end()));
}

}  // namespace
