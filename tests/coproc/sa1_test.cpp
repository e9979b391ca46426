// SA-1: both CPUs' memory maps and the memory controller, the registers the
// two CPUs exchange, the arithmetic unit, the timer, the variable-length
// reader, and the save-state block with the NMI it has delivered.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/coproc/sa1.h"
#include "tests/support/state_blob.h"

namespace {

// A ROM whose every 1 MB block is filled with its number, plus code bytes
// in block 0 ($00:8000 onwards for the SA-1).
class Sa1Test : public ::testing::Test {
 protected:
  void make(uint32_t rom_size, uint32_t bwram_size) {
    rom_.assign(rom_size, 0);
    for (uint32_t i = 0; i < rom_size; i++) rom_[i] = (uint8_t)(i >> 20);
    bwram_.assign(bwram_size, 0);
    sa1_ = sa1_new(rom_.data(), rom_size, bwram_size ? bwram_.data() : nullptr, bwram_size);
    ASSERT_NE(sa1_, nullptr);
  }
  void TearDown() override {
    sa1_free(sa1_);
    sa1_free(other_);
  }
  // Code at an SA-1 address of bank $00.
  void code(uint16_t at, std::initializer_list<uint8_t> b) { memcpy(rom_.data() + (at & 0x7FFF), b.begin(), b.size()); }
  void s_write(uint16_t addr, uint8_t v) { sa1_cpu_write(sa1_, 0x00, addr, v); }
  uint8_t s_read(uint8_t bank, uint16_t addr) { return sa1_cpu_read(sa1_, bank, addr, 0x5A); }
  // Starts the SA-1 at `pc`, its NMI handler at `nmi`.
  void start(uint16_t pc, uint16_t nmi = 0) {
    s_write(0x2203, (uint8_t)pc);
    s_write(0x2204, (uint8_t)(pc >> 8));
    s_write(0x2205, (uint8_t)nmi);
    s_write(0x2206, (uint8_t)(nmi >> 8));
    s_write(0x2200, 0x00);
  }
  void run(Sa1 *s, uint64_t cycles) { sa1_catch_up(s, s->clock + cycles); }

  std::vector<uint8_t> rom_, bwram_;
  Sa1 *sa1_ = nullptr;
  Sa1 *other_ = nullptr;
};

TEST_F(Sa1Test, MemoryControllerAfterResetAndWhenMapped) {
  make(8u << 20, 0);
  struct Case {
    uint8_t bank;
    uint16_t addr;
    uint8_t block;
  };
  // Reset: the LoROM areas are linear; banks $C0-$FF go through blocks 0-3.
  for (Case c : {Case{0x00, 0x8000, 0}, Case{0x20, 0x8000, 1}, Case{0x80, 0x8000, 2}, Case{0xA0, 0xFFFF, 3},
                 Case{0xC0, 0x0000, 0}, Case{0xD0, 0x1234, 1}, Case{0xE0, 0x8000, 2}, Case{0xF0, 0xFFFF, 3}})
    EXPECT_EQ(s_read(c.bank, c.addr), c.block) << std::hex << (int)c.bank;
  s_write(0x2220, 0x85);  // C: block 5, mapped
  s_write(0x2223, 0x07);  // F: block 7, not mapped for the LoROM area
  EXPECT_EQ(s_read(0x00, 0x8000), 5);
  EXPECT_EQ(s_read(0xC5, 0x0000), 5);
  EXPECT_EQ(s_read(0xA0, 0x8000), 3);
  EXPECT_EQ(s_read(0xF0, 0x0000), 7);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0xF0, 0x0010), rom_.data() + (7u << 20) + 0x10);
  // Outside every window: the open-bus byte passed in.
  EXPECT_EQ(s_read(0x50, 0x0000), 0x5A);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0x50, 0x0000), nullptr);
}

TEST_F(Sa1Test, RomOfOddSizeWrapsByRemainder) {
  make(3u << 20, 0);
  EXPECT_EQ(s_read(0xF0, 0x0000), 0);  // block 3 wraps to block 0
  EXPECT_EQ(s_read(0xE0, 0x0000), 2);
}

TEST_F(Sa1Test, BwramWindowsAndProtection) {
  make(0x10000, 0x8000);
  // Reset: protected area 256 << 15, no enable: every write of either CPU drops.
  sa1_cpu_write(sa1_, 0x00, 0x6000, 0x11);
  sa1_cpu_write(sa1_, 0x41, 0x0000, 0x22);
  sa1_bus_write(sa1_, 0x400000, 0x33);
  EXPECT_EQ(bwram_[0], 0);
  EXPECT_EQ(bwram_[0x10000 % 0x8000], 0);
  // Protected area 256 bytes: the first page refuses, the rest takes.
  s_write(0x2228, 0x00);
  sa1_cpu_write(sa1_, 0x00, 0x60FF, 0x44);
  sa1_cpu_write(sa1_, 0x00, 0x6100, 0x55);
  EXPECT_EQ(bwram_[0xFF], 0);
  EXPECT_EQ(bwram_[0x100], 0x55);
  // The S-CPU's enable opens it for both CPUs; block 2 of the $6000 window.
  s_write(0x2226, 0x80);
  s_write(0x2224, 0x02);
  sa1_cpu_write(sa1_, 0x80, 0x6001, 0x66);
  EXPECT_EQ(bwram_[0x4001], 0x66);
  EXPECT_EQ(s_read(0x00, 0x6001), 0x66);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0x00, 0x6001), bwram_.data() + 0x4001);
  sa1_bus_write(sa1_, 0x400010, 0x77);
  EXPECT_EQ(bwram_[0x10], 0x77);
  // The SA-1's bitmap view: 4 bpp, odd pixels in the high nibble.
  sa1_bus_write(sa1_, 0x600021, 0x0C);
  EXPECT_EQ(bwram_[0x10], 0xC7);
  EXPECT_EQ(sa1_bus_read(sa1_, 0x600020), 0x07);
  sa1_register_write(sa1_, 0x223F, 0x80);  // 2 bpp
  sa1_bus_write(sa1_, 0x600043, 0x01);
  EXPECT_EQ(bwram_[0x10], 0x47);
}

TEST_F(Sa1Test, NoBwramReadsLastBusValue) {
  make(0x10000, 0);
  EXPECT_EQ(s_read(0x00, 0x8000), 0);  // last bus value now 0
  rom_[0] = 0x9C;
  EXPECT_EQ(s_read(0x00, 0x8000), 0x9C);
  EXPECT_EQ(s_read(0x00, 0x6000), 0x9C);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0x00, 0x6000), nullptr);
}

TEST_F(Sa1Test, IramWriteEnablesAndRegisterWindows) {
  make(0x10000, 0x2000);
  s_write(0x3100, 0x12);  // page 1 not enabled
  EXPECT_EQ(sa1_->iram[0x100], 0);
  s_write(0x2229, 0x02);
  s_write(0x3100, 0x12);
  EXPECT_EQ(s_read(0x00, 0x3100), 0x12);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0x80, 0x3100), sa1_->iram + 0x100);
  // The SA-1 sees I-RAM at $0000 and $3000, under its own enables.
  sa1_bus_write(sa1_, 0x000100, 0x34);
  EXPECT_EQ(sa1_->iram[0x100], 0x12);
  sa1_register_write(sa1_, 0x222A, 0x02);
  sa1_bus_write(sa1_, 0x000100, 0x34);
  EXPECT_EQ(sa1_bus_read(sa1_, 0x003100), 0x34);
  // Each CPU reads only its own status register.
  EXPECT_EQ(s_read(0x00, 0x2301), 0x5A);
  EXPECT_EQ(sa1_bus_read(sa1_, 0x002300), 0xFF);
}

TEST_F(Sa1Test, MessagesInterruptsAndVectorSwitches) {
  make(0x10000, 0);
  rom_[0x7FEA] = 0xAA;
  s_write(0x2200, 0x27);  // still held; message 7
  EXPECT_EQ(sa1_register_read(sa1_, 0x2301) & 0x0F, 7);
  sa1_register_write(sa1_, 0x220C, 0x78);
  sa1_register_write(sa1_, 0x220D, 0x56);
  sa1_register_write(sa1_, 0x2209, 0x93);  // IRQ to the S-CPU, NMI switch, message 3
  EXPECT_EQ(s_read(0x00, 0x2300), 0x93);
  EXPECT_EQ(s_read(0x00, 0xFFEA), 0x78);
  EXPECT_EQ(s_read(0x80, 0xFFEB), 0x56);
  EXPECT_EQ(sa1_cpu_pointer(sa1_, 0x00, 0xFFEA), nullptr);
  EXPECT_EQ(sa1_irq_line(sa1_), 0);  // not enabled towards the S-CPU
  s_write(0x2201, 0x80);
  EXPECT_EQ(sa1_irq_line(sa1_), 1);
  s_write(0x2202, 0x80);
  EXPECT_EQ(sa1_irq_line(sa1_), 0);
  sa1_register_write(sa1_, 0x2209, 0x03);
  EXPECT_EQ(s_read(0x00, 0xFFEA), 0xAA);
}

TEST_F(Sa1Test, ReleaseStartsAtTheResetVectorOnlyOnce) {
  make(0x10000, 0);
  code(0x8400, {0xE8, 0x80, 0xFD});  // INX; BRA -3
  run(sa1_, 1000);
  EXPECT_EQ(sa1_->instructions, 0u);  // held from reset
  start(0x8400);
  run(sa1_, 1000);
  EXPECT_GT(sa1_->instructions, 50u);
  EXPECT_EQ(sa1_->cpu->pb, 0);
  uint16_t x = sa1_->cpu->x;
  s_write(0x2200, 0x00);  // bit 5 clear again: no restart
  run(sa1_, 100);
  EXPECT_GT(sa1_->cpu->x, x);
  // Halted by the wait bit, its timer keeps counting.
  s_write(0x2200, 0x40);
  uint64_t n = sa1_->instructions;
  uint32_t h = sa1_->timer_h;
  run(sa1_, 200);
  EXPECT_EQ(sa1_->instructions, n);
  EXPECT_EQ(sa1_->timer_h, h + 200);
}

// The timer's handler clears its flag and stops the timer with interrupts
// masked: once it returns no second IRQ is taken, least of all through the
// ROM's own vector.
TEST_F(Sa1Test, ClearedInterruptIsNotTakenAgain) {
  make(0x10000, 0);
  code(0x8000, {0xA9, 0xFF, 0x8D, 0x2A, 0x22,  // LDA #$FF; STA $222A
                0xA9, 0x01, 0x8D, 0x10, 0x22,  // LDA #$01; STA $2210 (H IRQ at dot 0)
                0xA9, 0x40, 0x8D, 0x0A, 0x22,  // LDA #$40; STA $220A (timer IRQ)
                0x58, 0xEA, 0x80, 0xFD});      // CLI; loop: NOP; BRA loop
  code(0x9100, {0xEE, 0x01, 0x30,              // INC $3001
                0xA9, 0x40, 0x8D, 0x0B, 0x22,  // LDA #$40; STA $220B
                0x9C, 0x10, 0x22, 0x40});      // STZ $2210; RTI
  code(0x9200, {0xEE, 0x02, 0x30, 0x40});      // the ROM's IRQ vector: INC $3002; RTI
  rom_[0x7FFE] = 0x00;
  rom_[0x7FFF] = 0x92;
  s_write(0x2207, 0x00);
  s_write(0x2208, 0x91);
  start(0x8000);
  run(sa1_, 6000);
  EXPECT_EQ(sa1_->iram[1], 1);
  EXPECT_EQ(sa1_->iram[2], 0);
  EXPECT_EQ(sa1_->cpu->pc & 0xFFF0, 0x8010);
}

// A loaded clock far behind the S-CPU's (a corrupt state) costs at most a
// second of SA-1 time, not hours of it.
TEST_F(Sa1Test, FarBehindClockCatchesUpBounded) {
  make(0x10000, 0);
  code(0x8000, {0x80, 0xFE});  // BRA *
  start(0x8000);
  const uint64_t target = 1ull << 44;
  sa1_catch_up(sa1_, target);
  EXPECT_GE(sa1_->clock, target);
  EXPECT_LT(sa1_->instructions, 21477272u / 6 + 10);
}

TEST_F(Sa1Test, ArithmeticUnit) {
  make(0x10000, 0);
  auto op = [&](uint8_t mode, uint16_t a, uint16_t b) {
    sa1_register_write(sa1_, 0x2250, mode);
    sa1_register_write(sa1_, 0x2251, (uint8_t)a);
    sa1_register_write(sa1_, 0x2252, (uint8_t)(a >> 8));
    sa1_register_write(sa1_, 0x2253, (uint8_t)b);
    sa1_register_write(sa1_, 0x2254, (uint8_t)(b >> 8));
  };
  auto result = [&] {
    std::vector<uint8_t> r;
    for (uint16_t a = 0x2306; a <= 0x230B; a++) r.push_back(sa1_register_read(sa1_, a));
    return r;
  };
  op(0, 0xFFFF, 1);  // -1 x 1
  EXPECT_EQ(result(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
  EXPECT_EQ(sa1_->c.math_b, 0);
  op(1, 0xFFF9, 2);  // -7 / 2: remainder 1, quotient -4
  EXPECT_EQ(result(), (std::vector<uint8_t>{0xFC, 0xFF, 0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(sa1_->c.math_a, 0);
  op(1, 1234, 0);  // by zero
  EXPECT_EQ(result(), (std::vector<uint8_t>(6, 0)));
  EXPECT_EQ(sa1_->c.math_a, 0);
  op(2, 0x0003, 0xFFFC);  // cumulative, cleared first: 3 x -4 goes below zero
  EXPECT_EQ(result(), (std::vector<uint8_t>{0xF4, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}));
  sa1_register_write(sa1_, 0x2251, 5);
  sa1_register_write(sa1_, 0x2252, 0);
  sa1_register_write(sa1_, 0x2253, 3);
  sa1_register_write(sa1_, 0x2254, 0);  // + 15 carries out of the 40 bits
  EXPECT_EQ(result(), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x00, 0x80}));
  sa1_register_write(sa1_, 0x2253, 3);  // B was cleared by the operation
  sa1_register_write(sa1_, 0x2254, 0);  // + 15 again: inside 40 bits
  EXPECT_EQ(result(), (std::vector<uint8_t>{0x12, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(Sa1Test, TimerInterruptFlags) {
  make(0x10000, 0);
  struct Case {
    uint8_t ctl;
    uint16_t h, v;
    uint32_t run;
    bool hit;
  };
  const Case cases[] = {
      {0x01, 10, 0, 39, false},                                          // H: dot 10 is master cycle 40
      {0x01, 10, 0, 40, true},       {0x01, 0, 0, 1363, false},          // H compare 0: the wrap to 0
      {0x01, 0, 0, 1364, true},      {0x02, 0, 2, 1364 * 2 - 1, false},  // V: line 2 begins
      {0x02, 0, 2, 1364 * 2, true},  {0x03, 5, 1, 1364 + 19, false},     // both: dot 5 of line 1
      {0x03, 5, 1, 1364 + 20, true}, {0x03, 5, 1, 20, false},            // dot 5 of line 0 does not count
      {0x81, 0, 0, 2048, true},                                          // linear: H runs to 2047
      {0x81, 0, 0, 2047, false},
  };
  for (const Case &c : cases) {
    sa1_reset(sa1_);
    sa1_register_write(sa1_, 0x2210, c.ctl);
    sa1_register_write(sa1_, 0x2212, (uint8_t)c.h);
    sa1_register_write(sa1_, 0x2214, (uint8_t)c.v);
    sa1_timer_advance(sa1_, c.run);
    EXPECT_EQ(sa1_->c.timer_pending, c.hit) << "ctl " << (int)c.ctl << " run " << c.run;
  }
  sa1_reset(sa1_);
  sa1_timer_advance(sa1_, 1364 * 3 + 8);
  EXPECT_EQ(sa1_register_read(sa1_, 0x2302), 2);  // latches dot 2 of line 3
  EXPECT_EQ(sa1_register_read(sa1_, 0x2304), 3);
  sa1_register_write(sa1_, 0x2211, 0);
  EXPECT_EQ(sa1_->timer_h, 0u);
  EXPECT_EQ(sa1_->timer_v, 0);
}

TEST_F(Sa1Test, VariableLengthReader) {
  make(0x10000, 0);
  const uint8_t data[4] = {0xB4, 0x6D, 0x1F, 0x00};  // bits read from bit 0 up
  memcpy(rom_.data() + 0x100, data, 4);
  sa1_register_write(sa1_, 0x2259, 0x00);
  sa1_register_write(sa1_, 0x225A, 0x81);
  sa1_register_write(sa1_, 0x225B, 0x00);  // $00:8100
  sa1_register_write(sa1_, 0x2258, 0x83);  // 3 bits a read, auto-increment
  uint32_t bits = 0x001F6DB4;
  for (int step = 0; step < 5; step++) {
    uint32_t shift = step * 3;
    EXPECT_EQ(sa1_register_read(sa1_, 0x230C), (uint8_t)(bits >> shift)) << step;
    EXPECT_EQ(sa1_register_read(sa1_, 0x230D), (uint8_t)(bits >> (shift + 8))) << step;
  }
  EXPECT_EQ(sa1_->c.vl_addr, 0x008101u);
  EXPECT_EQ(sa1_->c.vl_bit, 7);
  sa1_register_write(sa1_, 0x2258, 0x00);  // width 16 and an advance at once
  EXPECT_EQ(sa1_->c.vl_width, 16);
  EXPECT_EQ(sa1_->c.vl_addr, 0x008103u);
  EXPECT_EQ(sa1_->c.vl_bit, 7);
}

TEST_F(Sa1Test, DmaAndConversionParameters) {
  make(0x10000, 0x2000);
  for (int i = 0; i < 0x2000; i++) bwram_[i] = (uint8_t)(i ^ (i >> 8));
  sa1_register_write(sa1_, 0x2227, 0x80);
  // BW-RAM to I-RAM with a byte count of 0: 65,536 bytes, addresses wrap.
  sa1_register_write(sa1_, 0x2230, 0x81);
  sa1_dma_regs_write(sa1_, 0x2232, 0x00);
  sa1_dma_regs_write(sa1_, 0x2233, 0x10);
  sa1_dma_regs_write(sa1_, 0x2234, 0x00);
  sa1_dma_regs_write(sa1_, 0x2235, 0x00);
  sa1_dma_regs_write(sa1_, 0x2236, 0x00);
  EXPECT_EQ(sa1_->c.dma_source_addr, 0x011000u);
  EXPECT_EQ(sa1_->extra_cycles, 65536u * 2);
  // The last pass over I-RAM read $1000 + $F800, wrapped to BW-RAM $0800.
  EXPECT_EQ(sa1_->iram[0], bwram_[0x0800]);
  EXPECT_EQ(sa1_->iram[0x7FF], bwram_[0x0FFF]);
  EXPECT_EQ(sa1_->c.dma_pending, 1);
  EXPECT_EQ(sa1_->c.dma_count, 0);
  // Depth 3 is 2 bpp, width 7 is 5.
  sa1_dma_regs_write(sa1_, 0x2231, 0x1F);
  EXPECT_EQ(sa1_->c.chconv_depth, 2);
  EXPECT_EQ(sa1_->c.chconv_width, 5);
}

// Type 1: a 2-bpp bitmap two tiles wide, read by the S-CPU as tiles; the
// second tile of the row comes from the pixels 8 to 15 of each line.
TEST_F(Sa1Test, Type1ConversionReadsTilesOutOfABitmap) {
  make(0x10000, 0x2000);
  for (int i = 0; i < 0x2000; i++) bwram_[i] = (uint8_t)(i * 37 + 11);
  const uint32_t sda = 0x0400;
  sa1_register_write(sa1_, 0x2230, 0xB0);  // DMA on, conversion, type 1
  sa1_dma_regs_write(sa1_, 0x2231, 0x06);  // 2 bpp, width code 1
  sa1_dma_regs_write(sa1_, 0x2232, (uint8_t)sda);
  sa1_dma_regs_write(sa1_, 0x2233, (uint8_t)(sda >> 8));
  sa1_dma_regs_write(sa1_, 0x2234, 0x00);
  sa1_dma_regs_write(sa1_, 0x2235, 0x00);
  sa1_dma_regs_write(sa1_, 0x2236, 0x35);  // I-RAM $500; starts
  ASSERT_EQ(sa1_->type1_active, 1);
  EXPECT_EQ(s_read(0x00, 0x2300) & 0x20, 0x20);
  std::vector<uint8_t> got;
  for (uint32_t e = 0; e < 16; e++) got.push_back(sa1_cpu_read(sa1_, 0x40, (uint16_t)(sda + 16 + e), 0));
  std::vector<uint8_t> want(16, 0);
  for (int y = 0; y < 8; y++) {
    for (int x = 8; x < 16; x++) {
      int pixel = (bwram_[sda + y * 4 + x / 4] >> ((x % 4) * 2)) & 3;
      if (pixel & 1) want[y * 2] |= (uint8_t)(0x80 >> (x - 8));
      if (pixel & 2) want[y * 2 + 1] |= (uint8_t)(0x80 >> (x - 8));
    }
  }
  EXPECT_EQ(got, want);
  sa1_dma_regs_write(sa1_, 0x2231, 0x80);  // end: BW-RAM reads plain again
  EXPECT_EQ(sa1_cpu_read(sa1_, 0x40, (uint16_t)sda, 0), bwram_[sda]);
}

// Type 2 at 8 bpp: rows 0-7 fill the first tile, rows 8-15 the second, the
// pixels alternating between the two halves of the register file.
TEST_F(Sa1Test, Type2ConversionAt8Bpp) {
  make(0x10000, 0);
  sa1_dma_regs_write(sa1_, 0x2231, 0x00);  // 8 bpp
  sa1_register_write(sa1_, 0x2230, 0xA0);
  sa1_dma_regs_write(sa1_, 0x2235, 0x10);  // low bits of the destination are dropped
  sa1_dma_regs_write(sa1_, 0x2236, 0x32);
  for (int row = 0; row < 9; row++) {
    uint16_t base = (row & 1) ? 0x2248 : 0x2240;
    for (int p = 0; p < 8; p++)
      sa1_register_write(sa1_, (uint16_t)(base + p), (uint8_t)(row == 8 ? 0x80 >> p : 1 << p));
  }
  // Row 0: pixel p has only bit p set, so plane j holds bit 7 - j.
  for (int j = 0; j < 8; j++) EXPECT_EQ(sa1_->iram[0x200 + (j & 1) + (j >> 1) * 16], 0x80 >> j) << j;
  // Row 8 lands at the start of the second tile: pixel p holds bit 7 - p.
  for (int j = 0; j < 8; j++) EXPECT_EQ(sa1_->iram[0x240 + (j & 1) + (j >> 1) * 16], 1 << j) << j;
  EXPECT_EQ(sa1_->row_counter, 9);
  sa1_register_write(sa1_, 0x2230, 0x00);
  EXPECT_EQ(sa1_->row_counter, 0);
}

// ---- Save state ---------------------------------------------------------------------------

TEST_F(Sa1Test, SaveStateBlockLayout) {
  make(0x10000, 0x2000);
  s_write(0x2220, 0x85);
  s_write(0x2203, 0x34);
  s_write(0x2204, 0x12);
  s_write(0x2229, 0xFF);
  s_write(0x3000, 0xAB);
  sa1_set_cpu_address(sa1_, 0xFF808123);
  sa1_->clock = 0x0102030405060708ull;
  sa1_->c.math_result = 0x123456789Aull;
  StateBlob save;
  sa1_serialize(sa1_, &save);
  ASSERT_EQ(save.bytes.size(), kSa1StateSize);
  ASSERT_EQ(kSa1StateSize, 28u + 128 + 2048 + 34);
  const uint8_t *ctl = save.bytes.data() + 28;
  EXPECT_EQ(ctl[2], 1);                     // held in reset
  EXPECT_EQ(ctl[8] | ctl[9] << 8, 0x1234);  // reset vector
  EXPECT_EQ(ctl[34], 1);                    // $2220 mapped
  EXPECT_EQ(ctl[38], 5);                    // $2220 block
  EXPECT_EQ(ctl[39], 1);                    // $2221 block from reset
  EXPECT_EQ(ctl[47], 15);                   // $2228
  EXPECT_EQ(ctl[48], 0xFF);                 // $2229
  EXPECT_EQ(ctl[96], 0x9A);                 // arithmetic result
  EXPECT_EQ(ctl[100], 0x12);
  EXPECT_EQ(ctl[106], 16);  // variable-length width
  const uint8_t *iram = ctl + 128;
  EXPECT_EQ(iram[0], 0xAB);
  const uint8_t *tail = iram + 2048;
  EXPECT_EQ(tail[0], 0x08);  // clock, little-endian
  EXPECT_EQ(tail[7], 0x01);
  EXPECT_EQ(tail[8 + 8 + 4 + 2 + 2], 0xAB);  // last bus value: the I-RAM write
  const uint8_t *addr = tail + 8 + 8 + 4 + 2 + 4 + 4;
  EXPECT_EQ(addr[0] | addr[1] << 8 | addr[2] << 16 | addr[3] << 24, 0x808123);

  // Played back into a fresh chip, it saves the same bytes again.
  other_ = sa1_new(rom_.data(), (uint32_t)rom_.size(), bwram_.data(), (uint32_t)bwram_.size());
  StateBlob load = save.replay();
  sa1_serialize(other_, &load);
  EXPECT_EQ(load.at, save.bytes.size());
  StateBlob again;
  sa1_serialize(other_, &again);
  EXPECT_EQ(again.bytes, save.bytes);
}

TEST_F(Sa1Test, LoadedValuesStayInRange) {
  make(0x10000, 0x2000);
  StateBlob save;
  sa1_serialize(sa1_, &save);
  uint8_t *ctl = save.bytes.data() + 28;
  ctl[38] = 0xFF;  // block number
  ctl[57] = 200;   // width code
  ctl[58] = 9;     // depth code
  ctl[106] = 0;    // variable-length width
  ctl[107] = 99;   // bit offset
  ctl[21] = 7;     // a flag
  StateBlob load = save.replay();
  sa1_serialize(sa1_, &load);
  EXPECT_EQ(sa1_->c.rom_block[0], 7);
  EXPECT_EQ(sa1_->c.chconv_width, 5);
  EXPECT_EQ(sa1_->c.chconv_depth, 2);
  EXPECT_EQ(sa1_->c.vl_width, 16);
  EXPECT_LT(sa1_->c.vl_bit, 8);
  EXPECT_EQ(sa1_->c.nmi_enable, 1);
}

// The SA-1 program: a main loop, and an NMI handler that counts in I-RAM
// $000 and returns without clearing the NMI flag.
class Sa1NmiTest : public Sa1Test {
 protected:
  void SetUp() override {
    make(0x10000, 0);
    code(0x8000, {0xA9, 0xFF, 0x8D, 0x2A, 0x22,  // LDA #$FF; STA $222A
                  0xEA, 0x80, 0xFD});            // loop: NOP; BRA loop
    code(0x9000, {0xEE, 0x00, 0x30, 0x40});      // INC $3000; RTI
    start(0x8000, 0x9000);
    run(sa1_, 200);
  }
  uint8_t count(Sa1 *s) { return s->iram[0]; }
  Sa1 *reload(const StateBlob &save) {
    other_ = sa1_new(rom_.data(), (uint32_t)rom_.size(), nullptr, 0);
    StateBlob load = save.replay();
    sa1_serialize(other_, &load);
    return other_;
  }
};

TEST_F(Sa1NmiTest, DeliveredNmiIsNotTakenAgainAfterALoad) {
  sa1_register_write(sa1_, 0x220A, 0x10);  // NMI enabled
  s_write(0x2200, 0x10);
  run(sa1_, 500);
  ASSERT_EQ(count(sa1_), 1);
  StateBlob save;
  sa1_serialize(sa1_, &save);
  Sa1 *loaded = reload(save);
  run(loaded, 2000);
  EXPECT_EQ(count(loaded), 1);  // the flag is still set, but it was delivered
  // A new NMI needs the flag cleared by the SA-1 and set again.
  sa1_cpu_write(loaded, 0x00, 0x2200, 0x10);
  run(loaded, 500);
  EXPECT_EQ(count(loaded), 1);
  sa1_register_write(loaded, 0x220B, 0x10);
  sa1_cpu_write(loaded, 0x00, 0x2200, 0x10);
  run(loaded, 500);
  EXPECT_EQ(count(loaded), 2);
}

TEST_F(Sa1NmiTest, PendingNmiIsDeliveredOnceAfterALoad) {
  s_write(0x2200, 0x10);  // NMI disabled: it waits
  run(sa1_, 500);
  ASSERT_EQ(count(sa1_), 0);
  StateBlob save;
  sa1_serialize(sa1_, &save);
  Sa1 *loaded = reload(save);
  run(loaded, 500);
  EXPECT_EQ(count(loaded), 0);
  sa1_register_write(loaded, 0x220A, 0x10);
  run(loaded, 2000);
  EXPECT_EQ(count(loaded), 1);
  // Disabled and enabled again, the same setting is not delivered twice.
  sa1_register_write(loaded, 0x220A, 0x00);
  run(loaded, 100);
  StateBlob save2;
  sa1_serialize(loaded, &save2);
  sa1_free(other_);
  other_ = nullptr;
  Sa1 *again = reload(save2);
  sa1_register_write(again, 0x220A, 0x10);
  run(again, 2000);
  EXPECT_EQ(count(again), 1);
}

TEST(Sa1Null, NullRecordIsANoOp) {
  sa1_reset(nullptr);
  sa1_catch_up(nullptr, 100);
  sa1_set_cpu_address(nullptr, 1);
  EXPECT_EQ(sa1_cpu_read(nullptr, 0, 0x2300, 0x42), 0x42);
  sa1_cpu_write(nullptr, 0, 0x2200, 0);
  EXPECT_EQ(sa1_cpu_pointer(nullptr, 0, 0x3000), nullptr);
  EXPECT_EQ(sa1_irq_line(nullptr), 0);
  sa1_serialize(nullptr, nullptr);
  sa1_free(nullptr);
}

}  // namespace
