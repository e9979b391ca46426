// Blocks the machine's parts hand to a save-state visitor.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/machine/machine_fixture.h"

namespace {

// Copies every visited block out, like a saving visitor.
struct Recorder {
  StateVisitFn visit;
  std::vector<std::vector<uint8_t>> blocks;
};

void record(void *v, void *bytes, size_t n) {
  auto *r = (Recorder *)v;
  const uint8_t *p = (const uint8_t *)bytes;
  r->blocks.emplace_back(p, p + n);
}

}  // namespace

class SerializeTest : public MachineTest {};

TEST_F(SerializeTest, FixedSizeBlocks) {
  Recorder r{record, {}};
  cpu_regs_serialize(m->cpu_regs, &r);
  dma_serialize(m->dma, &r);
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[0].size(), 24u);
  ASSERT_EQ(r.blocks[1].size(), 216u);
  // After a reset channel 0 starts b_addr $FF, reserved $00, a_addr $FFFF.
  EXPECT_EQ(r.blocks[1][0], 0xFF);
  EXPECT_EQ(r.blocks[1][1], 0x00);
  EXPECT_EQ(r.blocks[1][2], 0xFF);
  EXPECT_EQ(r.blocks[1][16], 7);     // mode
  EXPECT_EQ(r.blocks[1][26], 0xFF);  // channel 1 begins
}

TEST_F(SerializeTest, CartridgeBlocksByBoard) {
  std::vector<uint8_t> rom(0x8000, 0);
  struct Case {
    uint8_t board;
    uint32_t sram;
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {kCartLoRom, 0, {}},
      {kCartLoRom, 2048, {2048}},
      // Last bus address after the battery RAM, then the SA-1 block: CPU
      // registers, control block, I-RAM, clock bookkeeping.
      {kCartSa1, 8192, {8192, 4, 28, 128, 2048, 34}},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(cart_load(m->cart, c.board, rom.data(), (uint32_t)rom.size(), c.sram));
    cart_note_address(m->cart, 0x12, 0x3456);
    Recorder r{record, {}};
    cart_serialize(m->cart, &r);
    std::vector<size_t> sizes;
    for (auto &b : r.blocks) sizes.push_back(b.size());
    EXPECT_EQ(sizes, c.sizes) << (int)c.board;
    if (c.board == kCartSa1) {
      EXPECT_EQ(r.blocks[1], (std::vector<uint8_t>{0x56, 0x34, 0x12, 0x00}));
    }
  }
}
