// Coprocessor boards through the machine: which chip a board gets, what an
// absent chip's window reads, the DSP-1 ports on the bus, and decompressing
// DMA on an SDD-1 board, including a state taken part-way through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "runtime/coproc/dsp1.h"
#include "runtime/coproc/sdd1.h"
#include "runtime/core/bus.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/sdd1_encoder.h"
#include "tests/support/state_blob.h"

namespace {

class CoprocBoardTest : public MachineTest {
 protected:
  void install(uint8_t board, uint32_t size = 0x100000) {
    std::vector<uint8_t> rom(size, 0);
    image_ = rom;
    testing::internal::CaptureStderr();  // the DSP-1 says it runs without firmware
    ASSERT_TRUE(cart_load(m->cart, board, image_.data(), size, 0));
    testing::internal::GetCapturedStderr();
    machine_bus_refresh(m);
  }
  std::vector<uint8_t> image_;
};

TEST_F(CoprocBoardTest, PlainBoardsCarryNoChipAndAbsentChipsReadOpenBus) {
  install(kCartLoRom);
  EXPECT_EQ(m->cart->dsp1, nullptr);
  EXPECT_EQ(m->cart->sdd1, nullptr);
  EXPECT_EQ(m->cart->sa1, nullptr);
  EXPECT_EQ(m->cart->superfx, nullptr);
  EXPECT_EQ(m->cart->cx4, nullptr);

  install(kCartDsp1LoRom);
  ASSERT_NE(m->cart->dsp1, nullptr);
  free(m->cart->dsp1);  // as if its creation had failed
  m->cart->dsp1 = nullptr;
  g_cpu.open_bus = 0x5C;
  EXPECT_EQ(cart_read(m->cart, 0x00, 0x7000), 0x5C);
  cart_write(m->cart, 0x00, 0x6000, 0x12);  // nothing to write to

  install(kCartSdd1);
  sdd1_free(m->cart->sdd1);
  m->cart->sdd1 = nullptr;
  g_cpu.open_bus = 0xA7;
  EXPECT_EQ(cart_read(m->cart, 0x00, 0x4801), 0xA7);
}

TEST_F(CoprocBoardTest, LoadingAnotherImageReplacesTheChip) {
  install(kCartSdd1);
  sdd1_write_reg(m->cart->sdd1, 0x4800, 0xFF);
  install(kCartDsp1HiRom);
  EXPECT_EQ(m->cart->sdd1, nullptr);
  ASSERT_NE(m->cart->dsp1, nullptr);
  install(kCartSdd1);
  EXPECT_EQ(sdd1_read_reg(m->cart->sdd1, 0x4800), 0);  // a fresh chip
}

TEST_F(CoprocBoardTest, Dsp1MultiplyOverTheBus) {
  install(kCartDsp1LoRom);
  auto wait = [&] {
    m->time += 1000;  // the chip catches up before every access
    ASSERT_TRUE(bus_read8(&g_cpu, 0x00, 0x7000) & 0x80);
  };
  wait();
  bus_write8(&g_cpu, 0x00, 0x6000, 0x00);       // multiply
  for (uint8_t b : {0x00, 0x30, 0x00, 0x20}) {  // 0x3000 x 0x2000
    wait();
    bus_write8(&g_cpu, 0x80, 0x6000, b);
  }
  wait();
  uint8_t lo = bus_read8(&g_cpu, 0x00, 0x6000);
  uint8_t hi = bus_read8(&g_cpu, 0x00, 0x6000);
  EXPECT_EQ(lo | hi << 8, 0x0C00);
  // The DSP-1 state travels in the cartridge block.
  StateBlob save;
  cart_serialize(m->cart, &save);
  EXPECT_EQ(save.bytes.size(), 512u + 76 + 6 + 6 + 8 + 4 + 104);
}

// Sets up channel 0 for a one-register transfer into the VRAM data port.
void setup_vram_channel(uint32_t source, uint16_t size) {
  bus_write8(&g_cpu, 0x00, 0x4300, 0x00);
  bus_write8(&g_cpu, 0x00, 0x4301, 0x18);
  bus_write8(&g_cpu, 0x00, 0x4302, (uint8_t)source);
  bus_write8(&g_cpu, 0x00, 0x4303, (uint8_t)(source >> 8));
  bus_write8(&g_cpu, 0x00, 0x4304, (uint8_t)(source >> 16));
  bus_write8(&g_cpu, 0x00, 0x4305, (uint8_t)size);
  bus_write8(&g_cpu, 0x00, 0x4306, (uint8_t)(size >> 8));
}

std::vector<uint8_t> vram_bytes() {
  std::vector<uint8_t> out;
  for (const RegWrite &w : g_log.ppu_writes)
    if (w.reg == 0x18) out.push_back(w.value);
  return out;
}

std::vector<uint8_t> sample(size_t n) {
  std::mt19937 rng(42);
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; i++) v[i] = (uint8_t)((i / 8) % 5 == 0 ? rng() : (i & 0x0F));
  return v;
}

TEST_F(CoprocBoardTest, Sdd1DecompressingDma) {
  install(kCartSdd1);
  std::vector<uint8_t> data = sample(500);
  std::vector<uint8_t> stream = sdd1_encode(data, 0x10);
  memcpy(m->cart->rom + 0x10000, stream.data(), stream.size());
  bus_write8(&g_cpu, 0x00, 0x4800, 0x01);
  bus_write8(&g_cpu, 0x00, 0x4801, 0x01);
  setup_vram_channel(0xC10000, 500);
  testing::internal::CaptureStderr();
  bus_write8(&g_cpu, 0x00, 0x420B, 0x01);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(vram_bytes(), data);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x4801), 0);

  // A DMA from below bank $C0 reads the plain ROM whatever the masks say.
  g_log.ppu_writes.clear();
  bus_write8(&g_cpu, 0x00, 0x4801, 0x01);
  setup_vram_channel(0x828000, 4);
  m->cart->rom[0x10000] = 0x99;
  testing::internal::CaptureStderr();
  bus_write8(&g_cpu, 0x00, 0x420B, 0x01);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(vram_bytes()[0], 0x99);
}

TEST_F(CoprocBoardTest, Sdd1StateTakenMidTransferResumesWithTheRightBytes) {
  install(kCartSdd1);
  std::vector<uint8_t> data = sample(400);
  std::vector<uint8_t> stream = sdd1_encode(data, 0x20);
  memcpy(m->cart->rom + 0x20000, stream.data(), stream.size());
  bus_write8(&g_cpu, 0x00, 0x4800, 0x01);
  bus_write8(&g_cpu, 0x00, 0x4801, 0x01);
  setup_vram_channel(0xC20000, 400);
  testing::internal::CaptureStderr();
  dma_start(m->dma, 0x01, 0);
  while (vram_bytes().size() < 150) dma_step(m->dma);
  // The state, in the machine's order: the DMA unit, then the cartridge.
  StateBlob save;
  dma_serialize(m->dma, &save);
  cart_serialize(m->cart, &save);
  while (m->dma->busy) dma_step(m->dma);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(vram_bytes(), data);

  // Load into a chip that has never seen the block (a fresh start of the program).
  install(kCartSdd1);
  memcpy(m->cart->rom + 0x20000, stream.data(), stream.size());
  g_log.ppu_writes.clear();
  StateBlob load = save.replay();
  dma_serialize(m->dma, &load);
  cart_serialize(m->cart, &load);
  while (m->dma->busy) dma_step(m->dma);
  EXPECT_EQ(vram_bytes(), std::vector<uint8_t>(data.begin() + 150, data.end()));
}

}  // namespace

// An SA-1 board through the bus: the register window and I-RAM through the
// register dispatch (which catches the SA-1 up to now), BW-RAM and ROM
// through the cartridge.
TEST_F(CoprocBoardTest, Sa1OverTheBus) {
  std::vector<uint8_t> rom(0x10000, 0);
  const uint8_t program[] = {0xA9, 0x01, 0x8D, 0x2A, 0x22,  // LDA #$01; STA $222A
                             0xA9, 0x5A, 0x8D, 0x00, 0x30,  // LDA #$5A; STA $3000
                             0xDB};                         // STP
  memcpy(rom.data() + 0x0100, program, sizeof program);     // $00:8100
  rom[0x1234] = 0xC3;
  ASSERT_TRUE(cart_load(m->cart, kCartSa1, rom.data(), (uint32_t)rom.size(), 0x2000));
  machine_bus_refresh(m);
  ASSERT_NE(m->cart->sa1, nullptr);
  bus_write8(&g_cpu, 0x00, 0x2203, 0x00);
  bus_write8(&g_cpu, 0x00, 0x2204, 0x81);
  bus_write8(&g_cpu, 0x00, 0x2200, 0x05);            // run, message 5
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x3000), 0x00);  // not caught up yet
  g_cpu.master_cycles += 2000;
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x3000), 0x5A);
  EXPECT_EQ(bus_read8(&g_cpu, 0x80, 0x2300), 0x00);
  bus_write8(&g_cpu, 0x00, 0x2226, 0x80);  // S-CPU BW-RAM writes
  bus_write8(&g_cpu, 0x00, 0x6005, 0x77);
  EXPECT_EQ(m->cart->sram[5], 0x77);
  EXPECT_EQ(bus_read8(&g_cpu, 0x40, 0x0005), 0x77);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x9234), 0xC3);
  EXPECT_EQ(bus_read8(&g_cpu, 0xC0, 0x1234), 0xC3);
  EXPECT_EQ(*rom_pointer(0x009234), 0xC3);
}
