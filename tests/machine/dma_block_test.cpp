// General DMA into the picture unit's ports as one block: every transfer
// must leave VRAM, OAM, CGRAM, the port latches and addresses and the
// channel registers exactly as the byte-by-byte path does. The byte path is
// forced by a forwarding port writer (the block path only runs while the
// real one is installed).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "runtime/core/bus.h"
#include "runtime/machine/hooks.h"
#include "runtime/ppu/ppu.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/row_names.h"

namespace {

// Each row is run twice, first with ppu_write as the port hook and then with a forwarder that
// counts its calls. Both runs begin from the same reset, patterned PPU memory and port registers,
// and each ends by copying out the whole PPU and DMA channel 2. The test then compares the two
// copies, and the count shows that each byte of the second run went through the forwarder.
struct BlockCase {
  const char *label;
  uint8_t dmap;     // $43n0: mode, fixed, decrement
  uint8_t bbad;     // $43n1
  uint32_t a;       // source
  uint16_t size;    // 0 = 65,536
  uint8_t vmain;    // $2115
  uint16_t vmadd;   // $2116/7
  uint16_t oamadd;  // $2102/3
  uint8_t cgadd;    // $2121
};
// gtest finds this by argument-dependent lookup when it prints a row, so it must stay in the
// namespace of BlockCase; without it a failure shows the struct as raw bytes.
void PrintTo(const BlockCase &c, std::ostream *os) {
  char text[192];
  snprintf(text, sizeof text,
           "%s (DMAP %02X, BBAD %02X, from %06X, size %04X, VMAIN %02X, VMADD %04X, OAMADD %04X, CGADD %02X)", c.label,
           c.dmap, c.bbad, (unsigned)c.a, c.size, c.vmain, c.vmadd, c.oamadd, c.cgadd);
  *os << text;
}

// The hook is a bare function pointer with no room for context, so the count has to be global. The
// test zeroes it before its first run.
int g_forwarded = 0;
void forward_write(Ppu *ppu, uint8_t reg, uint8_t value) {
  g_forwarded++;
  ppu_write(ppu, reg, value);
}

// Gives the shared machine a real PPU for the length of one test, so that port writes change
// memory that can be compared.
class DmaBlockTest : public MachineTest, public ::testing::WithParamInterface<BlockCase> {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // A 256 KB LoROM image whose bytes count up, so any byte out of place shows.
    CartBuilder cart(CartBuilder::kLoRom, 0x40000);
    std::vector<uint8_t> bytes(0x8000);
    for (int bank = 0; bank < 8; bank++) {
      // i * 7 alone repeats every 256 bytes; adding i >> 8 makes bytes one page apart differ, and
      // bank * 13 separates the banks. Bank 1, offset 0x0100 gives 1792 + 13 + 1 = 1806, stored as
      // 0x0E.
      for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (uint8_t)(i * 7 + bank * 13 + (i >> 8));
      cart.put(0x808000u + ((uint32_t)bank << 16), bytes.data(), bytes.size());
    }
    load(cart.build());
    for (uint32_t i = 0; i < kWramSize; i++) g_test_wram[i] = (uint8_t)(i * 31 + (i >> 9));
    // The Snes outlives the test, so its own PPU pointer is kept here for TearDown to put back.
    saved_ppu = m->ppu;
    ppu.reset(ppu_new());
    m->ppu = ppu.get();
  }
  void TearDown() override {
    // Must happen before the fixture is destroyed: the unique_ptr then frees the test's PPU, and
    // the machine would be left pointing at it.
    m->ppu = saved_ppu;
    MachineTest::TearDown();
  }

  // Runs the case from a fixed PPU state; returns the PPU and channel 2 after.
  void run(const BlockCase &c, void (*port)(Ppu *, uint8_t, uint8_t), Ppu *out, DmaChannel *channel) {
    g_ppu_hooks.ppu_write = port;
    ppu_reset(m->ppu);
    // The patterns make a stray write visible, because memory outside the transfer is compared as
    // well.
    for (int i = 0; i < 32768; i++) m->ppu->mem.vram[i] = (uint16_t)(i * 5);
    for (int i = 0; i < 544; i++) m->ppu->mem.oam[i] = (uint8_t)(i * 3);
    for (int i = 0; i < 256; i++) m->ppu->mem.cgram[i] = (uint16_t)(i * 9);
    const uint8_t setup[][2] = {
        {0x15, c.vmain},           {0x16, (uint8_t)c.vmadd},         {0x17, (uint8_t)(c.vmadd >> 8)},
        {0x02, (uint8_t)c.oamadd}, {0x03, (uint8_t)(c.oamadd >> 8)}, {0x21, c.cgadd}};
    // Calling ppu_write directly keeps these six writes out of g_forwarded, which must equal the
    // transfer size exactly.
    for (const auto &w : setup) ppu_write(m->ppu, w[0], w[1]);
    // The eight registers $4320-$4327 in address order, low bytes first: source 0x7E1234 goes in
    // as 34, 12, 7E. The closing 0 is the indirect HDMA bank, which general DMA does not use.
    const uint8_t regs[8] = {c.dmap,
                             c.bbad,
                             (uint8_t)c.a,
                             (uint8_t)(c.a >> 8),
                             (uint8_t)(c.a >> 16),
                             (uint8_t)c.size,
                             (uint8_t)(c.size >> 8),
                             0};
    for (int i = 0; i < 8; i++) bus_write8(&g_cpu, 0x00, (uint16_t)(0x4320 + i), regs[i]);
    testing::internal::CaptureStderr();
    // Bit 2 starts channel 2. The whole transfer happens inside this write, so the state can be
    // copied straight after it.
    bus_write8(&g_cpu, 0x00, 0x420B, 0x04);
    testing::internal::GetCapturedStderr();
    // A copy is needed because the next run resets and reuses the same PPU object.
    std::memcpy(out, m->ppu, sizeof *out);
    *channel = m->dma->ch[2];
    EXPECT_EQ(m->dma->busy, 0);
    EXPECT_EQ(m->dma->wait, 0u);
  }

  std::unique_ptr<Ppu, void (*)(Ppu *)> ppu{nullptr, ppu_free};
  Ppu *saved_ppu = nullptr;
};

TEST_P(DmaBlockTest, LeavesThePortsAsTheBytePathDoes) {
  const BlockCase &c = GetParam();
  auto block = std::make_unique<Ppu>(), bytes = std::make_unique<Ppu>();
  DmaChannel block_ch{}, bytes_ch{};
  g_forwarded = 0;
  run(c, ppu_write, block.get(), &block_ch);
  EXPECT_EQ(g_forwarded, 0);
  run(c, forward_write, bytes.get(), &bytes_ch);
  // A size of 0 stands for 65,536 bytes, as in the row vram_whole_bank_size_zero.
  EXPECT_EQ(g_forwarded, c.size ? c.size : 0x10000);
  EXPECT_EQ(std::memcmp(&block->mem, &bytes->mem, sizeof block->mem), 0);
  EXPECT_EQ(block->vram_addr, bytes->vram_addr);
  EXPECT_EQ(block->vram_latch, bytes->vram_latch);
  EXPECT_EQ(block->oam_addr, bytes->oam_addr);
  EXPECT_EQ(block->oam_high, bytes->oam_high);
  EXPECT_EQ(block->oam_flip, bytes->oam_flip);
  EXPECT_EQ(block->oam_latch, bytes->oam_latch);
  // Address, flip and latch together decide where the next port write lands.
  // cgram_odd_count_and_wrap sends 17 bytes from colour 0xF8: eight whole colours reach the end of
  // the palette, the address wraps to 0 and one byte is left waiting for its other half.
  EXPECT_EQ(block->cg_addr, bytes->cg_addr);
  EXPECT_EQ(block->cg_flip, bytes->cg_flip);
  EXPECT_EQ(block->cg_latch, bytes->cg_latch);
  EXPECT_EQ(std::memcmp(&block->r, &bytes->r, sizeof block->r), 0);
  EXPECT_EQ(std::memcmp(&block_ch, &bytes_ch, sizeof block_ch), 0);
}

// The rows aim at edges. oam_odd_start_into_high_table starts at word 0xF0, which is byte 0x1E0,
// so 32 of its 81 bytes finish the low table and 49 go on into the high one. source_wraps_in_bank
// reads 16 bytes up to 7E:FFFF and continues at 7E:0000.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmaBlockTest,
    ::testing::Values(BlockCase{"vram_words_from_wram", 0x01, 0x18, 0x7E1234, 0x0800, 0x80, 0x1000, 0, 0},
                      BlockCase{"vram_words_odd_count", 0x01, 0x18, 0x7F0101, 0x0101, 0x80, 0x7FF0, 0, 0},
                      BlockCase{"vram_low_bytes_step_32", 0x00, 0x18, 0x7E4000, 0x0040, 0x01, 0x0400, 0, 0},
                      BlockCase{"vram_high_bytes_remapped", 0x00, 0x19, 0x7E4000, 0x0100, 0x8C, 0x2000, 0, 0},
                      BlockCase{"vram_remap_8bpp_from_rom", 0x01, 0x18, 0x828000, 0x2000, 0x86, 0x0000, 0, 0},
                      BlockCase{"vram_inc_on_low_byte", 0x01, 0x18, 0x7E0010, 0x0200, 0x00, 0x3000, 0, 0},
                      BlockCase{"vram_mode_3_pairs", 0x03, 0x18, 0x7E8000, 0x0400, 0x80, 0x0100, 0, 0},
                      BlockCase{"vram_fixed_fill", 0x09, 0x18, 0x7E0000, 0x0400, 0x80, 0x0000, 0, 0},
                      BlockCase{"vram_decrement", 0x11, 0x18, 0x7EFFFF, 0x1000, 0x80, 0x0800, 0, 0},
                      BlockCase{"vram_whole_bank_size_zero", 0x01, 0x18, 0x7F0000, 0x0000, 0x80, 0x0000, 0, 0},
                      BlockCase{"oam_whole_table", 0x00, 0x04, 0x7E0300, 0x0220, 0x80, 0, 0x0000, 0},
                      BlockCase{"oam_odd_start_into_high_table", 0x00, 0x04, 0x900000, 0x0051, 0x80, 0, 0x00F0, 0},
                      BlockCase{"oam_high_table_and_wrap", 0x00, 0x04, 0x7E0500, 0x0090, 0x80, 0, 0x0108, 0},
                      BlockCase{"cgram_palette_from_rom", 0x00, 0x22, 0x818000, 0x0200, 0x80, 0, 0, 0x00},
                      BlockCase{"cgram_odd_count_and_wrap", 0x00, 0x22, 0x7E1FF0, 0x0011, 0x80, 0, 0, 0xF8},
                      BlockCase{"mode_4_other_ports", 0x04, 0x0D, 0x7E2000, 0x0010, 0x80, 0, 0, 0},
                      // The byte path: wraps in the bank, registers and the mirror's end.
                      BlockCase{"source_wraps_in_bank", 0x01, 0x18, 0x7EFFF0, 0x0040, 0x80, 0x0000, 0, 0},
                      BlockCase{"low_mirror_past_its_end", 0x00, 0x22, 0x001FF8, 0x0010, 0x80, 0, 0, 0x10},
                      BlockCase{"rom_low_half", 0x00, 0x22, 0x817FF8, 0x0010, 0x80, 0, 0, 0x10}),
    RowNameFrom<&BlockCase::label>{});

}  // namespace
