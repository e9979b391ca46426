// General DMA inside the $420B write, the channel registers and the HDMA walker.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/bus.h"
#include "tests/machine/machine_fixture.h"

namespace {

// The tests program channels over the bus, as a game would, and check the fixture's log of port
// writes, the WRAM and the channel fields. General DMA finishes inside the trigger write, so
// results can be checked as soon as start_dma returns. The HDMA tests step an HdmaWalker by hand
// instead: begin enables channel 0 and points the walker at its table, and each call of line
// returns the writes of one scanline.
struct ChannelSetup {
  uint8_t dmap;   // $43n0
  uint8_t bbad;   // $43n1
  uint32_t a;     // $43n2-$43n4
  uint16_t size;  // $43n5/$43n6 (HDMA: unused)
  uint8_t ind_bank = 0;
};

// Channel n, 0 to 7, has its registers at $43n0, so channel 2 starts at $4320. The last one,
// ind_bank, matters only to indirect HDMA, where it is the bank of the data.
void setup_channel(int n, const ChannelSetup &s) {
  uint16_t base = (uint16_t)(0x4300 + n * 0x10);
  bus_write8(&g_cpu, 0x00, base + 0, s.dmap);
  bus_write8(&g_cpu, 0x00, base + 1, s.bbad);
  bus_write8(&g_cpu, 0x00, base + 2, (uint8_t)s.a);
  bus_write8(&g_cpu, 0x00, base + 3, (uint8_t)(s.a >> 8));
  bus_write8(&g_cpu, 0x00, base + 4, (uint8_t)(s.a >> 16));
  bus_write8(&g_cpu, 0x00, base + 5, (uint8_t)s.size);
  bus_write8(&g_cpu, 0x00, base + 6, (uint8_t)(s.size >> 8));
  bus_write8(&g_cpu, 0x00, base + 7, s.ind_bank);
}

// The argument is a bit mask: 0x03 starts channels 0 and 1. The captured trace text is thrown
// away.
void start_dma(uint8_t channels) {
  testing::internal::CaptureStderr();  // the first transfers are traced
  bus_write8(&g_cpu, 0x00, 0x420B, channels);
  testing::internal::GetCapturedStderr();
}

}  // namespace

class DmaTest : public MachineTest {};

TEST_F(DmaTest, TwoChannelsRunInOrderInsideTheWrite) {
  const uint8_t vram_data[4] = {1, 2, 3, 4};
  memcpy(g_test_wram + 0x1000, vram_data, 4);
  g_test_wram[0x2000] = 0xAA;
  g_test_wram[0x2001] = 0xBB;
  setup_channel(0, {0x01, 0x18, 0x7E1000, 4});
  setup_channel(1, {0x00, 0x22, 0x7E2000, 2});
  start_dma(0x03);
  // Channel 0 sends all its bytes before channel 1 sends its first. Mode 1 alternates between two
  // ports, so four bytes make two VRAM words.
  const std::vector<RegWrite> expect = {{0x18, 1}, {0x19, 2}, {0x18, 3}, {0x19, 4}, {0x22, 0xAA}, {0x22, 0xBB}};
  EXPECT_EQ(g_log.ppu_writes, expect);
  for (int n = 0; n < 2; n++) {
    EXPECT_EQ(m->dma->ch[n].dma_armed, 0);
    EXPECT_EQ(m->dma->ch[n].size, 0);
    EXPECT_EQ(m->dma->ch[n].pattern_index, 0);
  }
  // The source address is left just after the last byte read, 0x1000 + 4, while the size has
  // counted down to 0.
  EXPECT_EQ(m->dma->ch[0].a_addr, 0x1004);
  EXPECT_EQ(m->dma->busy, 0);
  EXPECT_EQ(m->dma->wait, 0u);
}

TEST_F(DmaTest, AddressStepAndPatterns) {
  struct Case {
    const char *what;
    uint8_t dmap;
    uint16_t a_addr;
    uint16_t size;
    std::vector<RegWrite> expect;  // reg = B address, value = WRAM byte (= low byte of its offset)
  };
  // The log shows both the port and the source offset of each byte. In mode 4 the fifth byte
  // starts the four-port pattern again at 0x04; mode 3 uses each port twice before moving on.
  // Decrementing from 0x0000 goes to 0xFFFF and 0xFFFE of the same bank.
  const Case cases[] = {
      {"fixed", 0x08, 0x0010, 3, {{0x04, 0x10}, {0x04, 0x10}, {0x04, 0x10}}},
      {"decrement wraps in the bank", 0x10, 0x0000, 3, {{0x04, 0x00}, {0x04, 0xFF}, {0x04, 0xFE}}},
      {"mode 4", 0x04, 0x0020, 5, {{0x04, 0x20}, {0x05, 0x21}, {0x06, 0x22}, {0x07, 0x23}, {0x04, 0x24}}},
      {"mode 3", 0x03, 0x0030, 4, {{0x04, 0x30}, {0x04, 0x31}, {0x05, 0x32}, {0x05, 0x33}}},
      {"mode 5", 0x05, 0x0040, 3, {{0x04, 0x40}, {0x05, 0x41}, {0x04, 0x42}}},
  };
  // The whole bank is filled because the decrementing case reads from its top end.
  for (int i = 0; i < 0x10000; i++) g_test_wram[i] = (uint8_t)i;
  for (const Case &c : cases) {
    g_log.ppu_writes.clear();
    setup_channel(2, {c.dmap, 0x04, (uint32_t)0x7E0000 | c.a_addr, c.size});
    start_dma(0x04);
    EXPECT_EQ(g_log.ppu_writes, c.expect) << c.what;
    EXPECT_EQ(m->dma->ch[2].a_bank, 0x7E) << c.what;
  }
}

TEST_F(DmaTest, ZeroMeansNothingForTheTriggerAnd65536ForTheSize) {
  // The channel is fully set up before the zero trigger, so an empty log can only mean that the
  // trigger started nothing. The same setup then serves the real start.
  setup_channel(0, {0x08, 0x04, 0x7E0000, 0});
  bus_write8(&g_cpu, 0x00, 0x420B, 0x00);
  EXPECT_TRUE(g_log.ppu_writes.empty());
  EXPECT_EQ(m->dma->busy, 0);
  EXPECT_EQ(m->dma->ch[0].dma_armed, 0);
  start_dma(0x01);
  EXPECT_EQ(g_log.ppu_writes.size(), 65536u);
}

TEST_F(DmaTest, RegistersReadBackAndResetValues) {
  struct Case {
    uint16_t addr;
    uint8_t after_reset;
  };
  const Case cases[] = {{0x4300, 0xFF}, {0x4301, 0xFF}, {0x4305, 0xFF}, {0x430A, 0xFF},
                        {0x430B, 0xFF}, {0x430C, 0x00}, {0x430E, 0x00}, {0x437F, 0xFF}};
  for (const Case &c : cases) EXPECT_EQ(bus_read8(&g_cpu, 0x00, c.addr), c.after_reset) << std::hex << c.addr;
  // 0xC5 is 1100 0101 in binary: bit 7 gives from_b, bit 6 indirect, and the low three bits mode
  // 5. Reading it back through bank $80 shows that the registers are mirrored there.
  bus_write8(&g_cpu, 0x00, 0x4350, 0xC5);
  EXPECT_EQ(bus_read8(&g_cpu, 0x80, 0x4350), 0xC5);
  EXPECT_EQ(m->dma->ch[5].indirect, 1);
  EXPECT_EQ(m->dma->ch[5].from_b, 1);
  EXPECT_EQ(m->dma->ch[5].mode, 5);
  // $43nF and $43nB are the same byte, so a write to one is read back at the other.
  bus_write8(&g_cpu, 0x00, 0x435F, 0x12);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x435B), 0x12);
  bus_write8(&g_cpu, 0x00, 0x435C, 0x34);  // ignored
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x435C), 0x00);
}

TEST_F(DmaTest, BusToMemoryThroughTheWramPort) {
  for (int i = 0; i < 4; i++) g_test_wram[0x13000 + i] = (uint8_t)(0x60 + i);
  // $2181-$2183 take the WRAM port address low byte first: 00, 30, 01 make 0x13000. Each byte read
  // through $2180 moves it on by one, hence 0x13004 after four.
  bbus_write(m, 0x81, 0x00);
  bbus_write(m, 0x82, 0x30);
  bbus_write(m, 0x83, 0x01);
  // Bit 7 of the first value turns the transfer round, from port $2180 into WRAM at 7E:5000.
  setup_channel(1, {0x80, 0x80, 0x7E5000, 4});
  start_dma(0x02);
  for (int i = 0; i < 4; i++) EXPECT_EQ(g_test_wram[0x5000 + i], 0x60 + i);
  EXPECT_EQ(m->wram_port_addr, 0x13004u);
}

TEST_F(DmaTest, RomSourceAndApuPorts) {
  CartBuilder b(CartBuilder::kLoRom, 0x10000);
  b.put(0x819000, {0x9A, 0x9B});
  load(b.build());
  setup_channel(0, {0x01, 0x40, 0x819000, 2});
  start_dma(0x01);
  const std::vector<RegWrite> expect = {{0x2140, 0x9A}, {0x2141, 0x9B}};
  EXPECT_EQ(g_log.apu_writes, expect);
}

TEST_F(DmaTest, DmaReachesThePadStrobeButTheCpuDoesNot) {
  bus_write8(&g_cpu, 0x00, 0x4016, 1);
  EXPECT_EQ(m->strobe, 0);
  // B->A through the WRAM port: the byte 1 lands on $4016.
  g_test_wram[0x100] = 1;
  bbus_write(m, 0x81, 0x00);
  bbus_write(m, 0x82, 0x01);
  bbus_write(m, 0x83, 0x00);
  setup_channel(0, {0x80, 0x80, 0x004016, 1});
  start_dma(0x01);
  EXPECT_EQ(m->strobe, 1);
}

// ---- HDMA walker ------------------------------------------------------------------

class HdmaTest : public MachineTest {
 protected:
  // Enables channel 0 with the given setup through $420C and begins a walk.
  void begin(const ChannelSetup &s) {
    setup_channel(0, s);
    bus_write8(&g_cpu, 0x00, 0x420C, 0x01);
    // The walk has to begin after the $420C write, since a channel that is not enabled gives an
    // empty walk.
    hdma_walk_begin(&w, &m->dma->ch[0]);
    g_log.ppu_writes.clear();
  }
  // Runs one line and returns what it wrote.
  std::vector<RegWrite> line() {
    // Clearing first means the result holds this line's writes alone.
    g_log.ppu_writes.clear();
    hdma_walk_line(&w);
    return g_log.ppu_writes;
  }
  // Keeps its place in the table from one line to the next; a null table_ptr means the walk is
  // over.
  HdmaWalker w{};
};

TEST_F(HdmaTest, EnableIsRecordedAndTraced) {
  bus_write8(&g_cpu, 0x00, 0x420C, 0x81);
  EXPECT_EQ(bus_hdma_enable, 0x81);
  EXPECT_EQ(m->dma->ch[0].hdma_enabled, 1);
  EXPECT_EQ(m->dma->ch[7].hdma_enabled, 1);
  EXPECT_EQ(m->dma->ch[1].hdma_enabled, 0);
  ASSERT_FALSE(g_log.trace_writes.empty());
  EXPECT_EQ(g_log.trace_writes.back(), (RegWrite{0x420C, 0x81}));
  // A disabled channel gives an empty walk.
  bus_write8(&g_cpu, 0x00, 0x420C, 0x00);
  hdma_walk_begin(&w, &m->dma->ch[0]);
  EXPECT_EQ(w.table_ptr, nullptr);
}

TEST_F(HdmaTest, DirectTableWithWaitAndRepeatCounts) {
  // Four blocks and an end mark: 02 11, 82 21 22, 80 31, 01 41, 00. Above 0x80 the low seven bits
  // count lines that each take a new value; 0x80 itself is one value held for 128 lines. The
  // blocks cover 2 + 2 + 128 + 1 = 133 lines.
  const uint8_t table[] = {0x02, 0x11, 0x82, 0x21, 0x22, 0x80, 0x31, 0x01, 0x41, 0x00};
  memcpy(g_test_wram + 0x4000, table, sizeof(table));
  begin({0x00, 0x0D, 0x7E4000, 0});
  using V = std::vector<RegWrite>;
  EXPECT_EQ(line(), (V{{0x0D, 0x11}}));  // $02: once, then one line of wait
  EXPECT_EQ(line(), V{});
  EXPECT_EQ(line(), (V{{0x0D, 0x21}}));  // $82: a value on each of two lines
  EXPECT_EQ(line(), (V{{0x0D, 0x22}}));
  EXPECT_EQ(line(), (V{{0x0D, 0x31}}));  // $80: once, then 127 lines of wait
  for (int i = 0; i < 127; i++) ASSERT_EQ(line(), V{}) << i;
  EXPECT_EQ(line(), (V{{0x0D, 0x41}}));
  EXPECT_EQ(line(), V{});  // $00 ends the table
  EXPECT_EQ(w.table_ptr, nullptr);
  EXPECT_EQ(line(), V{});
}

TEST_F(HdmaTest, ModesWriteTheirPattern) {
  // Four values are enough for the longest pattern. Just one line is walked per mode, so the
  // values that modes 1 and 2 leave over are never read as a count.
  const uint8_t table[] = {0x01, 0xA0, 0xA1, 0xA2, 0xA3, 0x00};
  memcpy(g_test_wram + 0x4000, table, sizeof(table));
  using V = std::vector<RegWrite>;
  struct Case {
    uint8_t mode;
    V expect;
  };
  const Case cases[] = {
      {1, {{0x21, 0xA0}, {0x22, 0xA1}}},
      {2, {{0x21, 0xA0}, {0x21, 0xA1}}},
      {3, {{0x21, 0xA0}, {0x21, 0xA1}, {0x22, 0xA2}, {0x22, 0xA3}}},
      {4, {{0x21, 0xA0}, {0x22, 0xA1}, {0x23, 0xA2}, {0x24, 0xA3}}},
  };
  for (const Case &c : cases) {
    begin({c.mode, 0x21, 0x7E4000, 0});
    EXPECT_EQ(line(), c.expect) << (int)c.mode;
  }
}

TEST_F(HdmaTest, IndirectTable) {
  // Each block is a count and a little-endian address: 83 00 42 takes three lines from 0x4200 on,
  // 01 10 42 one line from 0x4210. 0xD3 lies beyond the third line and must not appear.
  const uint8_t table[] = {0x83, 0x00, 0x42, 0x01, 0x10, 0x42, 0x00};
  memcpy(g_test_wram + 0x4100, table, sizeof(table));
  const uint8_t data[] = {0xD0, 0xD1, 0xD2, 0xD3};
  memcpy(g_test_wram + 0x4200, data, sizeof(data));
  g_test_wram[0x4210] = 0xE0;
  begin({0x40, 0x26, 0x7E4100, 0, 0x7E});
  using V = std::vector<RegWrite>;
  EXPECT_EQ(line(), (V{{0x26, 0xD0}}));
  EXPECT_EQ(line(), (V{{0x26, 0xD1}}));
  EXPECT_EQ(line(), (V{{0x26, 0xD2}}));
  EXPECT_EQ(line(), (V{{0x26, 0xE0}}));
  EXPECT_EQ(line(), V{});
  EXPECT_EQ(w.table_ptr, nullptr);
}

TEST_F(HdmaTest, TablesEndingAtTheEndOfWram) {
  struct Case {
    const char *what;
    uint8_t dmap;
    uint32_t table;
    std::vector<uint8_t> bytes;
    size_t writes;  // on the first line
  };
  // The walk must stop when the next byte it needs lies past 7F:FFFF. In the first case the count
  // is at FFFE and the low address byte at FFFF, so there is no high byte and nothing is written.
  // In the second the address is complete and one byte is fetched from 7E:4000.
  const Case cases[] = {
      {"indirect address past the last byte", 0x40, 0x7FFFFE, {0x01, 0x00}, 0},
      {"indirect address on the last two bytes", 0x40, 0x7FFFFD, {0x01, 0x00, 0x40}, 1},
      {"direct count on the last byte", 0x00, 0x7FFFFF, {0x01}, 0},
      {"direct value on the last byte", 0x00, 0x7FFFFE, {0x01, 0x77}, 1},
      {"mode 1 runs out after one byte", 0x01, 0x7FFFFE, {0x01, 0x77}, 1},
  };
  for (const Case &c : cases) {
    // The mask turns a bus address into a WRAM offset, 0x7FFFFE into 0x1FFFE. The bytes of a case
    // must end by 0x1FFFF, or the copy runs past the array.
    memcpy(g_test_wram + (c.table & 0x1FFFF), c.bytes.data(), c.bytes.size());
    begin({c.dmap, 0x05, c.table, 0, 0x7E});
    EXPECT_EQ(line().size(), c.writes) << c.what;
    EXPECT_EQ(line().size(), 0u) << c.what;
    EXPECT_EQ(w.table_ptr, nullptr) << c.what;
  }
}

TEST_F(HdmaTest, TableInRom) {
  CartBuilder b(CartBuilder::kLoRom, 0x10000);
  b.put(0x809000, {0x01, 0x5E, 0x00});
  load(b.build());
  begin({0x00, 0x32, 0x809000, 0});
  EXPECT_EQ(line(), (std::vector<RegWrite>{{0x32, 0x5E}}));
  EXPECT_EQ(line(), std::vector<RegWrite>{});
  EXPECT_EQ(w.table_ptr, nullptr);
}
