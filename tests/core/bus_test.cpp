#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/runtime_state.h"

namespace {

struct IoLog {
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  std::vector<uint16_t> reads;
};
IoLog g_io;

uint8_t fake_io_read(uint16_t addr, uint8_t open_bus) {
  g_io.reads.push_back(addr);
  if (addr == 0x2140) return 0x11;
  if (addr == 0x2141) return 0x22;
  return open_bus;
}
void fake_io_write(uint16_t addr, uint8_t v) { g_io.writes.push_back({addr, v}); }
// 16-bit register writes as the machine does them: APU ports high byte first.
void fake_io_write16(uint16_t addr, uint16_t v) {
  if (addr >= 0x2140 && addr <= 0x217F) {
    fake_io_write((uint16_t)(addr + 1), (uint8_t)(v >> 8));
    fake_io_write(addr, (uint8_t)v);
  } else {
    fake_io_write(addr, (uint8_t)v);
    fake_io_write((uint16_t)(addr + 1), (uint8_t)(v >> 8));
  }
}

std::vector<uint8_t> g_rom;
// Plain LoROM map for the tests: upper half of every bank but $7E/$7F.
const uint8_t *lorom_map(uint32_t a) {
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t off = (uint16_t)a;
  if (off < 0x8000) return nullptr;
  uint32_t o = (((uint32_t)(bank & 0x7F) << 15) | (off & 0x7FFF)) % g_rom.size();
  return &g_rom[o];
}

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wram.assign(kWramSize, 0);
    cpu_state_init(&cpu, wram.data());
    g_rom.assign(0x100000, 0);
    for (size_t i = 0; i < g_rom.size(); i++) g_rom[i] = (uint8_t)(i * 7 + (i >> 15));
    sram.assign(0x2000, 0);
    memset(&dev, 0, sizeof dev);
    dev.io_read = fake_io_read;
    dev.io_write = fake_io_write;
    dev.io_write16 = fake_io_write16;
    dev.cart_type = kCartLoRom;
    dev.cart_map = lorom_map;
    dev.sram = sram.data();
    dev.sram_size = (uint32_t)sram.size();
    dev.rom = g_rom.data();
    dev.rom_size = (uint32_t)g_rom.size();
    bus_set_devices(&dev);
    bus_fastrom = 0;
    g_io = IoLog{};
  }
  void TearDown() override { bus_set_devices(nullptr); }

  CpuState cpu;
  std::vector<uint8_t> wram, sram;
  BusDevices dev;
};

TEST_F(BusTest, BusyWordRule) {
  struct Case {
    uint8_t bank;
    uint16_t addr;
    uint8_t value;
    uint32_t offset;
    uint8_t stored;
  };
  const Case cases[] = {
      {0x7E, 0x003C, 0x80, 0x003C, 0x01},  {0x00, 0x003C, 0x80, 0x003C, 0x01}, {0x80, 0x003C, 0x80, 0x003C, 0x01},
      {0x7F, 0x003C, 0x80, 0x1003C, 0x80}, {0x7E, 0x003C, 0x81, 0x003C, 0x81}, {0x7E, 0x003D, 0x80, 0x003D, 0x80},
  };
  for (const Case &c : cases) {
    SetUp();
    bus_write8(&cpu, c.bank, c.addr, c.value);
    EXPECT_EQ(wram[c.offset], c.stored) << std::hex << int(c.bank) << ":" << c.addr;
    EXPECT_EQ(cpu.open_bus, c.value);
  }
  // Words: only the low byte of a word at $003C is changed.
  bus_write16(&cpu, 0x7E, 0x003C, 0x1280);
  EXPECT_EQ(wram[0x3C], 0x01);
  EXPECT_EQ(wram[0x3D], 0x12);
  bus_write16(&cpu, 0x7E, 0x003B, 0x8012);
  EXPECT_EQ(wram[0x3B], 0x12);
  EXPECT_EQ(wram[0x3C], 0x80);
}

TEST_F(BusTest, MemoryMapRouting) {
  wram[0x1234] = 0xAB;
  wram[0x11234] = 0xCD;
  EXPECT_EQ(bus_read8(&cpu, 0x80, 0x1234), 0xAB);  // low mirror in a FastROM bank
  EXPECT_EQ(bus_read8(&cpu, 0x3F, 0x1234), 0xAB);
  EXPECT_EQ(bus_read8(&cpu, 0x7E, 0x1234), 0xAB);
  EXPECT_EQ(bus_read8(&cpu, 0x7F, 0x1234), 0xCD);
  // Bank $40 has bit 6 set: the low half goes to the cartridge, which maps
  // nothing there, so the first ROM byte is read.
  EXPECT_EQ(bus_read8(&cpu, 0x40, 0x1234), g_rom[0]);
  EXPECT_EQ(bus_read8(&cpu, 0x80, 0x8000), g_rom[0]);
  EXPECT_EQ(bus_read8(&cpu, 0x81, 0x8123), g_rom[0x8123]);
  EXPECT_EQ(cpu.open_bus, g_rom[0x8123]);
  // ROM writes are dropped.
  uint8_t before = g_rom[0x10];
  bus_write8(&cpu, 0x80, 0x8010, (uint8_t)~before);
  EXPECT_EQ(g_rom[0x10], before);
}

TEST_F(BusTest, WordWrapAndMirrorEdges) {
  wram[0xFFFF] = 0x34;
  wram[0x0000] = 0x12;
  wram[0x1FFFF] = 0x78;
  wram[0x10000] = 0x56;
  EXPECT_EQ(bus_read16(&cpu, 0x7E, 0xFFFF), 0x1234);
  EXPECT_EQ(bus_read16(&cpu, 0x7F, 0xFFFF), 0x5678);
  EXPECT_EQ(cpu.open_bus, 0x56);
  bus_write16(&cpu, 0x7E, 0xFFFF, 0xBEEF);
  EXPECT_EQ(wram[0xFFFF], 0xEF);
  EXPECT_EQ(wram[0x0000], 0xBE);
  // A low-mirror word at $1FFF takes its high byte from the register window.
  wram[0x1FFF] = 0x99;
  g_io.reads.clear();
  uint16_t v = bus_read16(&cpu, 0x00, 0x1FFF);
  EXPECT_EQ(v & 0xFF, 0x99);
  ASSERT_EQ(g_io.reads.size(), 1u);
  EXPECT_EQ(g_io.reads[0], 0x2000);
  EXPECT_EQ(v >> 8, 0x99);  // open bus: the low byte just read
}

TEST_F(BusTest, RegisterWindowCountsAndOrder) {
  uint64_t io0 = bus_io_accesses_value(), apu0 = apu_port_accesses_value();
  bus_write16(&cpu, 0x00, 0x2140, 0xA1B2);
  ASSERT_EQ(g_io.writes.size(), 2u);
  EXPECT_EQ(g_io.writes[0], std::make_pair((uint16_t)0x2141, (uint8_t)0xA1));  // port 1 first
  EXPECT_EQ(g_io.writes[1], std::make_pair((uint16_t)0x2140, (uint8_t)0xB2));
  EXPECT_EQ(bus_io_accesses_value() - io0, 256u);  // one 16-bit access counts once
  EXPECT_EQ(apu_port_accesses_value() - apu0, 256u);
  bus_read8(&cpu, 0x80, 0x2100);
  EXPECT_EQ(bus_io_accesses_value() - io0, 512u);
  EXPECT_EQ(apu_port_accesses_value() - apu0, 256u);
  // Without io_read16, a 16-bit read is two 8-bit reads.
  EXPECT_EQ(bus_read16(&cpu, 0x00, 0x2140), 0x2211);
}

TEST_F(BusTest, NoDevicesReadsOpenBus) {
  bus_set_devices(nullptr);
  cpu.open_bus = 0x5A;
  EXPECT_EQ(bus_read8(&cpu, 0x00, 0x2100), 0x5A);
  EXPECT_EQ(bus_read8(&cpu, 0x80, 0x8000), 0x00);
  EXPECT_EQ(bus_read16(&cpu, 0xC0, 0xFFFF), 0x0000);
  bus_write8(&cpu, 0x00, 0x2100, 1);  // dropped, no crash
  EXPECT_EQ(sram_offset(0x70, 0), -1);
}

TEST_F(BusTest, AccessCycles) {
  struct Case {
    uint32_t addr;
    uint32_t slow, fast;
  };
  const Case cases[] = {
      {0x7E0000, 8, 8}, {0x400000, 8, 8}, {0x001FFF, 8, 8}, {0x002100, 6, 6}, {0x004016, 12, 12}, {0x004200, 6, 6},
      {0x006000, 8, 8}, {0x008000, 8, 8}, {0x808000, 8, 6}, {0xC00000, 8, 6}, {0xBFFFFF, 8, 6},   {0x3FFFFF, 8, 8},
  };
  for (const Case &c : cases) {
    bus_fastrom = 0;
    EXPECT_EQ(bus_access_cycles(c.addr), c.slow) << std::hex << c.addr;
    bus_fastrom = 1;
    EXPECT_EQ(bus_access_cycles(c.addr), c.fast) << std::hex << c.addr;
  }
}

TEST_F(BusTest, BatteryRamDecode) {
  struct Case {
    int type;
    uint8_t bank;
    uint16_t addr;
    int32_t offset;
  };
  const Case cases[] = {
      {kCartLoRom, 0x70, 0x0000, 0},          {kCartLoRom, 0x71, 0x0001, 1},   // ((1 << 15) + 1) & $1FFF
      {kCartLoRom, 0xF0, 0x0000, 0},          {kCartLoRom, 0xFF, 0x0005, 5},   // banks $F0-$FF all map
      {kCartLoRom, 0x7D, 0x7FFF, 0x1FFF},     {kCartLoRom, 0x70, 0x8000, -1},  // upper half is ROM
      {kCartLoRom, 0x6F, 0x0000, -1},         {kCartHiRom, 0x20, 0x6001, 1},
      {kCartHiRom, 0xA1, 0x6000, 0x0000},  // ((1 << 13) | 0) & $1FFF
      {kCartHiRom, 0x40, 0x6000, -1},         {kCartDsp1LoRom, 0x20, 0x6003, 3},
      {kCartDsp1LoRom, 0x00, 0x6003, -1},  // register window, not RAM
      {kCartDsp1HiRom, 0xA0, 0x7FFF, 0x1FFF}, {kCartSa1, 0x70, 0x0000, -1},
  };
  for (const Case &c : cases) {
    dev.cart_type = c.type;
    EXPECT_EQ(sram_offset(c.bank, c.addr), c.offset) << c.type << " " << std::hex << int(c.bank) << ":" << c.addr;
  }
  dev.cart_type = kCartLoRom;
  bus_write16(&cpu, 0x70, 0x0010, 0x4321);
  EXPECT_EQ(sram[0x10], 0x21);
  EXPECT_EQ(sram[0x11], 0x43);
  EXPECT_EQ(bus_read16(&cpu, 0xF0, 0x0010), 0x4321);
}

TEST_F(BusTest, RomWordAtEndOfImageStaysInside) {
  // The last byte of the image: its partner comes through the map again.
  uint16_t v = bus_read16(&cpu, 0xDF, 0xFFFF);
  EXPECT_EQ(v & 0xFF, g_rom[g_rom.size() - 1]);
  EXPECT_EQ(v >> 8, g_rom[0]);  // $DF:0000 is unmapped: the first ROM byte
  // In a system bank the partner of $FFFF is the low mirror's first byte.
  wram[0] = (uint8_t)~g_rom[0];
  v = bus_read16(&cpu, 0x9F, 0xFFFF);
  EXPECT_EQ(v & 0xFF, g_rom[g_rom.size() - 1]);
  EXPECT_EQ(v >> 8, wram[0]);
}

// A word is two bytes, each decoded by its own address: where the two lie in
// different parts of the map (the edges of WRAM, the register window, the
// cartridge's $6000 block, ROM and the bank's end), the word must read and
// write exactly what two byte accesses do, and reach each device only at
// its own addresses.
struct EdgeLog {
  std::vector<uint32_t> io, cart;
};
EdgeLog g_edge;
uint8_t edge_io_read(uint16_t addr, uint8_t open_bus) {
  g_edge.io.push_back(addr);
  return (uint8_t)(addr * 5 + 3 + (open_bus & 1));
}
void edge_io_write(uint16_t addr, uint8_t v) { g_edge.io.push_back(0x10000u | addr << 8 | v); }
// The machine's word path for the sound ports: both ports read at once.
uint16_t edge_io_read16(uint16_t addr) {
  g_edge.io.push_back(addr);
  uint16_t hi_port = (uint16_t)(0x2140 + ((addr + 1) & 3));
  g_edge.io.push_back(hi_port);
  return (uint16_t)((uint8_t)(addr * 5 + 3) | (uint8_t)(hi_port * 5 + 3) << 8);
}
uint8_t edge_cart_read(uint32_t a) {
  g_edge.cart.push_back(a);
  return (uint8_t)(a * 11 + 1);
}
void edge_cart_write(uint32_t a, uint8_t v) { g_edge.cart.push_back(0x1000000u | (a & 0xFFFFFF) << 8 | v); }

TEST_F(BusTest, WordAtARegionEdgeIsTwoByteAccesses) {
  struct Case {
    int type;
    uint8_t bank;
    uint16_t addr;
    const char *what;
  };
  const Case cases[] = {
      {kCartLoRom, 0x00, 0x1FFF, "low mirror, then the register window"},
      {kCartHiRom, 0x00, 0x5FFF, "register window, then battery RAM"},
      {kCartLoRom, 0x80, 0x5FFF, "register window, then the empty $6000 block"},
      {kCartDsp1LoRom, 0x00, 0x5FFF, "register window, then the coprocessor"},
      {kCartDsp1LoRom, 0x00, 0x7FFF, "coprocessor, then ROM"},
      {kCartHiRom, 0x80, 0x7FFF, "battery RAM, then ROM"},
      {kCartLoRom, 0x70, 0x7FFF, "battery RAM bank, then its ROM half"},
      {kCartLoRom, 0x00, 0x7FFF, "empty $6000 block, then ROM"},
      {kCartLoRom, 0x40, 0x7FFF, "unmapped half of a ROM bank, then ROM"},
      {kCartLoRom, 0x80, 0xFFFF, "ROM, then the low mirror"},
      {kCartSa1, 0x00, 0xFFFF, "cartridge window, then the low mirror"},
      {kCartLoRom, 0x00, 0x3FFF, "inside the register window"},
      {kCartLoRom, 0x00, 0x217F, "last sound port, then the WRAM port"},
      {kCartLoRom, 0x00, 0x2140, "the sound ports"},
      {kCartLoRom, 0x7E, 0xFFFF, "WRAM bank end"},
      {kCartLoRom, 0x81, 0x9FFF, "inside ROM"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " $" << std::hex << int(c.bank) << ":" << c.addr);
    auto setup = [&](void) {
      SetUp();
      for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)(i * 13 + 5);
      for (size_t i = 0; i < sram.size(); i++) sram[i] = (uint8_t)(i * 3 + 7);
      dev.cart_type = c.type;
      dev.io_read = edge_io_read;
      dev.io_write = edge_io_write;
      dev.io_read16 = edge_io_read16;
      dev.io_write16 = nullptr;
      dev.cart_read = edge_cart_read;
      dev.cart_write = edge_cart_write;
      g_edge = EdgeLog{};
      cpu.open_bus = 0x5A;
    };
    const uint16_t hi_addr = (uint16_t)(c.addr + 1);
    // The sound ports keep their one-word path; everything else is compared.
    const bool ports = c.addr >= 0x2140 && c.addr <= 0x217E;

    setup();
    uint8_t lo = bus_read8(&cpu, c.bank, c.addr);
    uint16_t bytes = (uint16_t)(lo | bus_read8(&cpu, c.bank, hi_addr) << 8);
    const uint8_t bytes_open = cpu.open_bus;
    const EdgeLog bytes_log = g_edge;
    setup();
    const uint16_t word = bus_read16(&cpu, c.bank, c.addr);
    if (ports) {
      EXPECT_EQ(g_edge.io, (std::vector<uint32_t>{c.addr, 0x2141u}));
      continue;
    }
    EXPECT_EQ(word, bytes);
    EXPECT_EQ(cpu.open_bus, bytes_open);
    EXPECT_EQ(g_edge.io, bytes_log.io);
    EXPECT_EQ(g_edge.cart, bytes_log.cart);

    if (c.addr == 0x217F) continue;  // the sound ports' word write keeps its own order
    setup();
    bus_write8(&cpu, c.bank, c.addr, 0xC4);
    bus_write8(&cpu, c.bank, hi_addr, 0xB3);
    const std::vector<uint8_t> bytes_wram = wram, bytes_sram = sram;
    const EdgeLog bytes_writes = g_edge;
    setup();
    bus_write16(&cpu, c.bank, c.addr, 0xB3C4);
    EXPECT_TRUE(wram == bytes_wram);
    EXPECT_TRUE(sram == bytes_sram);
    EXPECT_EQ(g_edge.io, bytes_writes.io);
    EXPECT_EQ(g_edge.cart, bytes_writes.cart);
    EXPECT_EQ(cpu.open_bus, 0xB3);
  }
}

// WRAM accesses with nobody watching are decided in place; with a write
// observer or a cartridge that notes bus addresses they take the full
// decode. Both must leave the same memory, values and open-bus byte, at the
// edges too (the busy word, the low mirror's last word, bank ends).
uint32_t g_notes = 0;
void count_note(uint32_t) { g_notes++; }
void observe_nothing(CpuState *, uint8_t, uint16_t, uint16_t, int) {}

TEST_F(BusTest, WramInPlaceMatchesTheFullDecode) {
  struct Access {
    bool write, word;
    uint8_t bank;
    uint16_t addr;
    uint16_t value;
  };
  const Access script[] = {
      {true, false, 0x7E, 0x003C, 0x80},  {true, true, 0x00, 0x003C, 0x7780}, {true, true, 0x7F, 0x003C, 0x0080},
      {true, true, 0x7E, 0xFFFE, 0xA1B2}, {true, true, 0x7E, 0xFFFF, 0xC3D4}, {true, true, 0x7F, 0xFFFF, 0x5566},
      {true, true, 0x80, 0x1FFE, 0x1357}, {true, true, 0x3F, 0x1FFF, 0x2468}, {true, false, 0xBF, 0x1FFF, 0x9A},
      {false, true, 0x7E, 0xFFFE, 0},     {false, true, 0x7E, 0xFFFF, 0},     {false, true, 0x00, 0x1FFE, 0},
      {false, true, 0x00, 0x1FFF, 0},     {false, false, 0x7F, 0x003C, 0},    {false, true, 0x40, 0x1000, 0},
      {false, false, 0x00, 0x2140, 0},    {true, true, 0x7E, 0x0100, 0xFEDC}, {false, true, 0x80, 0x0100, 0},
  };
  auto run = [&](bool watched, std::vector<uint32_t> *seen) {
    SetUp();
    for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)(i * 13 + 5);
    g_notes = 0;
    if (watched) {
      dev.cart_note_address = count_note;
      bus_map_changed();
      bus_set_write_observers(observe_nothing, nullptr);
    }
    for (const Access &a : script) {
      if (a.write && a.word) bus_write16(&cpu, a.bank, a.addr, a.value);
      else if (a.write) bus_write8(&cpu, a.bank, a.addr, (uint8_t)a.value);
      else if (a.word) seen->push_back(bus_read16(&cpu, a.bank, a.addr));
      else seen->push_back(bus_read8(&cpu, a.bank, a.addr));
      seen->push_back(cpu.open_bus);
    }
    bus_set_write_observers(nullptr, nullptr);
    dev.cart_note_address = nullptr;
    bus_map_changed();
  };
  std::vector<uint32_t> plain, full;
  run(false, &plain);
  std::vector<uint8_t> plain_wram = wram;
  EXPECT_EQ(g_notes, 0u);
  run(true, &full);
  EXPECT_EQ(g_notes, 20u);  // every access noted (the two words at $1FFF: twice)
  EXPECT_EQ(plain, full);
  EXPECT_TRUE(plain_wram == wram);
}

}  // namespace
