// The register window as the bus helpers reach it.
#include <gtest/gtest.h>

#include "runtime/core/bus.h"
#include "tests/machine/machine_fixture.h"

// The tests reach registers either over the bus, with a bank and an address, or by calling
// io_read, io_read16 and io_write directly. The fixture's hooks record what arrives. Some tests
// replace a hook with a lambda; hooks are plain function pointers, so the lambda cannot capture
// and works through static variables instead. The replacement lasts until TearDown resets the
// hooks.
class IoTest : public MachineTest {};

TEST_F(IoTest, WideApuPortWriteDeliversTheHighPortFirst) {
  bus_write16(&g_cpu, 0x00, 0x2140, 0x1234);
  const std::vector<RegWrite> expect = {{0x2141, 0x12}, {0x2140, 0x34}};
  EXPECT_EQ(g_log.apu_writes, expect);
  // Any other register: low byte first.
  bus_write16(&g_cpu, 0x00, 0x2122, 0xBBAA);
  const std::vector<RegWrite> ppu = {{0x22, 0xAA}, {0x23, 0xBB}};
  EXPECT_EQ(g_log.ppu_writes, ppu);
}

TEST_F(IoTest, ApuPortReadsCatchUpFirst) {
  g_log.apu_out[0] = 0xAA;
  g_log.apu_out[1] = 0xBB;
  g_log.apu_out[3] = 0xDD;
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x2140), 0xAA);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x217F), 0xDD);  // mirrors every four
  EXPECT_EQ(g_log.apu_catch_ups, 2);
  EXPECT_EQ(bus_read16(&g_cpu, 0x00, 0x2140), 0xBBAA);
  // The port number is the address modulo 4, so $2143 gives port 3 (0xDD) and $2144 port 0 (0xAA).
  EXPECT_EQ(bus_read16(&g_cpu, 0x00, 0x2143), 0xAADD);
  // The two word reads add one catch-up each, not one per byte.
  EXPECT_EQ(g_log.apu_catch_ups, 4);
}

TEST_F(IoTest, PictureRegistersAreTracedWithTheLineOfTheWrite) {
  g_cpu.master_cycles = 7 * kSnesCyclesPerLine + 5;
  std::vector<uint16_t> lines;
  static std::vector<uint16_t> *seen;
  seen = &lines;
  g_ppu_hooks.ppu_trace_write = [](uint16_t, uint16_t line, uint8_t) { seen->push_back(line); };
  bus_write8(&g_cpu, 0x00, 0x2100, 0x0F);
  EXPECT_EQ(g_log.ppu_writes, (std::vector<RegWrite>{{0x00, 0x0F}}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], 7);
  EXPECT_EQ(m->h_pos, 5);  // the write brought the beam up to the CPU
}

TEST_F(IoTest, CounterLatchSeesTheBeamAtTheCpu) {
  static uint16_t line_at_read;
  static Snes *machine;
  machine = m;
  g_ppu_hooks.ppu_read = [](Ppu *, uint8_t reg) -> uint8_t {
    // The line is sampled inside the hook, so the test passes only if the machine catches up
    // before the PPU is read; catching up afterwards would give an earlier line.
    if (reg == 0x37) line_at_read = machine->v_line;
    return 0;
  };
  g_cpu.master_cycles = 100 * kSnesCyclesPerLine;
  bus_read8(&g_cpu, 0x00, 0x2137);
  EXPECT_EQ(line_at_read, 100);
}

TEST_F(IoTest, FastRomFlagAndAccessTime) {
  EXPECT_EQ(bus_access_cycles(0x808000), 8u);
  bus_write8(&g_cpu, 0x00, 0x420D, 0x01);
  EXPECT_EQ(bus_fastrom, 1);
  EXPECT_EQ(bus_access_cycles(0x808000), 6u);
  // The flag speeds up ROM in the upper banks only: bank $00 stays at 8 cycles while $80 drops to
  // 6.
  EXPECT_EQ(bus_access_cycles(0x008000), 8u);
  bus_write8(&g_cpu, 0x00, 0x420D, 0x00);
  EXPECT_EQ(bus_fastrom, 0);
}

TEST_F(IoTest, VramWordWriteGoesWhole) {
  static std::vector<uint16_t> words;
  words.clear();
  g_ppu_hooks.ppu_vram_write_word = [](Ppu *, uint16_t w) { words.push_back(w); };
  bus_write16(&g_cpu, 0x00, 0x2118, 0xBEEF);
  EXPECT_EQ(words, (std::vector<uint16_t>{0xBEEF}));
  // The word must not also arrive as two byte writes to $2118 and $2119, which would store it
  // twice.
  EXPECT_TRUE(g_log.ppu_writes.empty());
}

TEST_F(IoTest, UnclaimedAddressesReadOpenBus) {
  // A plain board: no chip of a cartridge an earlier test loaded claims any.
  ASSERT_NO_FATAL_FAILURE(load(CartBuilder(CartBuilder::kLoRom, 0x20000).build()));
  struct Case {
    uint16_t addr;
  };
  // $2007 belongs to the MSU-1 window, which claims nothing while the MSU-1 is off.
  const Case cases[] = {{0x2000}, {0x2007}, {0x2181}, {0x21FF}, {0x2200},
                        {0x3000}, {0x4000}, {0x4380}, {0x4800}, {0x5FFF}};
  for (const Case &c : cases) {
    EXPECT_EQ(io_read(c.addr, 0x5A), 0x5A) << std::hex << c.addr;
    io_write(c.addr, 0x11);  // dropped
  }
  EXPECT_TRUE(g_log.ppu_writes.empty());
  EXPECT_TRUE(g_log.apu_writes.empty());
}

TEST_F(IoTest, Msu1WindowWhenEnabled) {
  static std::vector<RegWrite> msu;
  msu.clear();
  g_apu_hooks.msu1_enabled = [] { return true; };
  g_apu_hooks.msu1_read = [](uint16_t a) -> uint8_t { return (uint8_t)(0x50 + (a & 7)); };
  g_apu_hooks.msu1_write = [](uint16_t a, uint8_t v) { msu.push_back({a, v}); };
  EXPECT_EQ(io_read(0x2002, 0), 0x52);
  io_write(0x2004, 0x99);
  EXPECT_EQ(msu, (std::vector<RegWrite>{{0x2004, 0x99}}));
}

TEST_F(IoTest, WordReadOfOrdinaryRegistersUsesTheFirstByteAsOpenBus) {
  EXPECT_EQ(io_read16(0x4210), 0x0002);  // $4210 reads $02, $4211 reads 0
  // $2180 gives the WRAM byte; $2181 reads nothing and answers with it.
  g_test_wram[0] = 0x77;
  // The WRAM port address is 0 after the reset, so the low byte comes from g_test_wram[0].
  EXPECT_EQ(io_read16(0x2180), 0x7777);
}
