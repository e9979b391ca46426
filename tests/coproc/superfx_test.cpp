// SuperFX: hand-encoded GSU programs for each instruction group, the buffers
// and cache, the S-CPU window, and the pixel unit's plots in 2, 4 and 8 bits
// per pixel against tile bytes computed here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/coproc/superfx.h"

namespace {

struct Gsu {
  std::vector<uint8_t> rom, ram;
  SuperFx *fx;
  Gsu() : rom(0x100000, 0), ram(0x20000, 0) {
    fx = superfx_new(rom.data(), (uint32_t)rom.size(), ram.data(), (uint32_t)ram.size());
  }
  ~Gsu() { superfx_free(fx); }
  // Program bytes at $00:8000 + at (ROM offset `at`).
  void code(std::vector<uint8_t> bytes, uint32_t at = 0) { memcpy(rom.data() + at, bytes.data(), bytes.size()); }
  // Starts at $00:8000 + at like the S-CPU does, then runs up to STOP.
  void run(uint32_t at = 0) {
    superfx_write_reg(fx, 0x3034, 0x00);
    superfx_write_reg(fx, 0x301E, (uint8_t)(0x8000 + at));
    superfx_write_reg(fx, 0x301F, (uint8_t)((0x8000 + at) >> 8));
    ASSERT_TRUE(superfx_running(fx));
    superfx_catch_up(fx, fx->last_sync + 200000);
    ASSERT_FALSE(superfx_running(fx)) << "program did not reach STOP";
  }
  uint16_t r(int n) const { return fx->r[n]; }
  bool f(uint16_t bit) const { return fx->sfr & bit; }
};

// Opcode helpers.
uint8_t to(int n) { return (uint8_t)(0x10 + n); }
uint8_t from(int n) { return (uint8_t)(0xB0 + n); }
std::vector<uint8_t> iwt(int n, uint16_t v) { return {(uint8_t)(0xF0 + n), (uint8_t)v, (uint8_t)(v >> 8)}; }
constexpr uint8_t kStop = 0x00, kNop = 0x01, kAlt1 = 0x3D, kAlt2 = 0x3E, kAlt3 = 0x3F;

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(SuperFxCore, ArithmeticAndFlags) {
  struct Case {
    const char *name;
    std::vector<uint8_t> op;  // runs with R1 = a, R2 = b, source R1, destination R3
    uint16_t a, b;
    uint16_t result;
    bool cy, ov, s, z;
  } cases[] = {
      {"add", {0x52}, 0x7FFF, 1, 0x8000, false, true, true, false},
      {"add carries", {0x52}, 0xFFFF, 1, 0x0000, true, false, false, true},
      {"add #n", {kAlt2, 0x55}, 10, 0, 15, false, false, false, false},
      {"sub borrows", {0x62}, 0, 1, 0xFFFF, false, false, true, false},
      {"sub #n", {kAlt2, 0x63}, 10, 0, 7, true, false, false, false},
      {"and", {0x72}, 0xF0F0, 0x0FF0, 0x00F0, false, false, false, false},
      {"bic", {kAlt1, 0x72}, 0xF0F0, 0x0FF0, 0xF000, false, false, true, false},
      {"or", {0xC2}, 0xF000, 0x000F, 0xF00F, false, false, true, false},
      {"xor", {kAlt1, 0xC2}, 0xFF00, 0x0FF0, 0xF0F0, false, false, true, false},
      {"mult (signed bytes)", {0x82}, 0x00FE, 0x0003, 0xFFFA, false, false, true, false},
      {"umult", {kAlt1, 0x82}, 0x00FE, 0x0003, 0x02FA, false, false, false, false},
      {"swap", {0x4D}, 0x1234, 0, 0x3412, false, false, false, false},
      {"not", {0x4F}, 0x00FF, 0, 0xFF00, false, false, true, false},
      {"sex", {0x95}, 0x0080, 0, 0xFF80, false, false, true, false},
      {"lob", {0x9E}, 0x12F0, 0, 0x00F0, false, false, true, false},
      {"hib", {0xC0}, 0x8012, 0, 0x0080, false, false, true, false},
      {"lsr", {0x03}, 0x0003, 0, 0x0001, true, false, false, false},
      {"asr of -1", {0x96}, 0xFFFF, 0, 0xFFFF, true, false, true, false},
      {"div2 of -1", {kAlt1, 0x96}, 0xFFFF, 0, 0x0000, true, false, false, true},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.name);
    Gsu g;
    g.code(cat({iwt(1, t.a), iwt(2, t.b), {from(1), to(3)}, t.op, {kStop, kNop}}));
    g.run();
    EXPECT_EQ(g.r(3), t.result);
    EXPECT_EQ(g.f(kSfrCy), t.cy);
    EXPECT_EQ(g.f(kSfrOv), t.ov);
    EXPECT_EQ(g.f(kSfrS), t.s);
    EXPECT_EQ(g.f(kSfrZ), t.z);
  }
}

TEST(SuperFxCore, CompareAdcSbcAndAlt3FromAlt2ThenAlt1) {
  Gsu g;
  // SEC via 0xFFFF + 1, then ADC R2: 5 + 1 + carry = 7.
  g.code(cat({iwt(1, 0xFFFF),
              {from(1), to(0), 0x51},  // R0 = R1 + R1 (sets CY)
              iwt(4, 5),
              iwt(5, 1),
              {from(4), to(6), kAlt1, 0x55},  // ADC R5
              iwt(7, 9),
              {from(7), kAlt2, kAlt1, 0x67},  // ALT2, ALT1 -> CMP R7
              {kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.r(6), 7);
  EXPECT_TRUE(g.f(kSfrZ));  // CMP R7 with R7: equal
  EXPECT_EQ(g.r(7), 9);     // CMP stores nothing
}

TEST(SuperFxCore, FractionalMultiplies) {
  Gsu g;
  g.code(cat({iwt(1, 0x4000), iwt(6, 0x4000), {from(1), to(3), 0x9F}, {from(1), to(5), kAlt1, 0x9F}, {kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.r(3), 0x1000);  // 0x10000000 >> 16
  EXPECT_EQ(g.r(5), 0x1000);
  EXPECT_EQ(g.r(4), 0x0000);
}

TEST(SuperFxCore, LmultLeavesTheHighWordInItsDestinationEvenWhenThatIsR4) {
  // $FFFF x $0800 signed = $FFFFF800: R4 takes the low word first, then the
  // destination the high word, so "with r4" ends with the high word.
  struct Case {
    int dest;
    uint16_t dest_value, r4;
  } cases[] = {{3, 0xFFFF, 0xF800}, {4, 0xFFFF, 0xFFFF}};
  for (const Case &t : cases) {
    SCOPED_TRACE(t.dest);
    Gsu g;
    g.code(cat({iwt(1, 0xFFFF), iwt(6, 0x0800), iwt(4, 0x1234), {from(1), to(t.dest), kAlt1, 0x9F}, {kStop, kNop}}));
    g.run();
    EXPECT_EQ(g.r(t.dest), t.dest_value);
    EXPECT_EQ(g.r(4), t.r4);
    EXPECT_TRUE(g.f(kSfrS));
  }
}

TEST(SuperFxCore, BranchesRunTheByteAfterTheDisplacement) {
  Gsu g;
  // BRA +2 over "IBT R1,#1"; the INC R2 after the displacement runs anyway.
  g.code({0x05, 0x02, 0xD2, 0xA1, 0x01, kStop, kNop});
  g.run();
  EXPECT_EQ(g.r(2), 1);
  EXPECT_EQ(g.r(1), 0);
  Gsu ne;  // BEQ not taken: falls through after the delay byte.
  ne.code(cat({iwt(1, 1), {from(1), to(1), 0x4F, 0x09, 0x02, 0xD2, 0xD3, 0xD4, kStop, kNop}}));
  ne.run();
  EXPECT_EQ(ne.r(2), 1);
  EXPECT_EQ(ne.r(3), 1);
  EXPECT_EQ(ne.r(4), 1);
}

TEST(SuperFxCore, LoopAndLink) {
  Gsu g;
  // R12 = 4, R13 = loop start; loop body INC R1; LOOP; NOP (delay).
  g.code(cat({iwt(12, 4), iwt(13, 0x8006), {0xD1, 0x3C, kNop, kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.r(1), 4);
  EXPECT_EQ(g.r(12), 0);
  Gsu l;
  l.code({0x93, kStop, kNop});  // LINK #3: R11 = R15 + 3
  l.run();
  EXPECT_EQ(l.r(11), 0x8001 + 3);
}

TEST(SuperFxCore, RamLoadsAndStores) {
  Gsu g;
  g.code(cat({iwt(1, 0x1234),
              iwt(2, 0x0100),
              {from(1), 0x32},  // STW (R2)
              iwt(3, 0x0200),
              {from(1), kAlt1, 0x33},     // STB (R3)
              {to(4), 0x42},              // LDW (R2) -> R4
              {kAlt2, 0xA1, 0x40},        // SMS ($80), R1
              {kAlt1, 0xA5, 0x40},        // LMS R5, ($80)
              {kAlt2, 0xF1, 0x00, 0x03},  // SM ($0300), R1
              {from(2), 0x90},            // SBK: R2 to the last address
              {kAlt1, 0xF6, 0x00, 0x03},  // LM R6, ($0300)
              {kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.ram[0x100], 0x34);
  EXPECT_EQ(g.ram[0x101], 0x12);
  EXPECT_EQ(g.ram[0x200], 0x34);
  EXPECT_EQ(g.ram[0x201], 0x00);
  EXPECT_EQ(g.r(4), 0x1234);
  EXPECT_EQ(g.ram[0x80], 0x34);
  EXPECT_EQ(g.r(5), 0x1234);
  EXPECT_EQ(g.r(6), 0x0100);  // SBK replaced the word at $0300
  // RAMB switches the bank of buffered accesses.
  Gsu b;
  b.code(cat({iwt(1, 1), {from(1), kAlt2, 0xDF}, iwt(2, 0x55AA), iwt(3, 0x10), {from(2), 0x33}, {kStop, kNop}}));
  b.run();
  EXPECT_EQ(b.ram[0x10010], 0xAA);
}

TEST(SuperFxCore, RomBufferAndColour) {
  Gsu g;
  g.rom[0x20010] = 0x5C;  // bank $04 at $8010 -> (bank << 15) | $0010... through ROMB and R14
  // ROMB = 4; R14 = $8010 starts the fetch; GETB -> R1; GETC -> COLR.
  g.code(cat({iwt(3, 4), {from(3), kAlt3, 0xDF}, iwt(14, 0x8010), {to(1), 0xEF, 0xDF}, {kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.r(1), g.rom[(0x8010 & 0x7FFF) | (4u << 15)]);
  EXPECT_EQ(g.fx->colr, g.r(1));
}

TEST(SuperFxBoard, WindowStopAndInterrupt) {
  Gsu g;
  g.code({kStop, kNop});
  g.run();
  EXPECT_TRUE(superfx_irq_pending(g.fx));
  uint8_t lo = superfx_read_reg(g.fx, 0x3030);
  EXPECT_EQ(lo & kSfrGo, 0);
  EXPECT_TRUE(superfx_irq_pending(g.fx));  // reading $3030 does not clear it
  EXPECT_EQ(superfx_read_reg(g.fx, 0x3031) & 0x80, 0x80);
  EXPECT_FALSE(superfx_irq_pending(g.fx));
  EXPECT_EQ(superfx_read_reg(g.fx, 0x3031) & 0x80, 0);
  EXPECT_EQ(superfx_read_reg(g.fx, 0x303B), 4);

  Gsu masked;
  superfx_write_reg(masked.fx, 0x3037, 0x80);
  masked.code({kStop, kNop});
  masked.run();
  EXPECT_FALSE(superfx_irq_pending(masked.fx));
  EXPECT_EQ(masked.fx->sfr & kSfrIrq, 0);
}

TEST(SuperFxBoard, CpuSeesThePatternWhileTheGsuOwnsTheRom) {
  Gsu g;
  g.rom[0x14] = 0x77;
  superfx_write_reg(g.fx, 0x303A, 0x18);
  EXPECT_EQ(superfx_cpu_rom_read(g.fx, 0x14, 0), 0x77);  // not running
  g.code({0x05, 0xFE, kNop});                            // loops forever
  superfx_write_reg(g.fx, 0x301E, 0x00);
  superfx_write_reg(g.fx, 0x301F, 0x80);
  const uint8_t expect[16] = {0, 1, 0, 1, 4, 1, 0, 1, 0, 1, 8, 1, 0, 1, 12, 1};
  for (uint32_t a = 0; a < 16; a++) EXPECT_EQ(superfx_cpu_rom_read(g.fx, 0x100 + a, 0), expect[a]);
  g.ram[5] = 0x66;
  EXPECT_EQ(superfx_cpu_ram_read(g.fx, 5, 0x3C), 0x3C);  // the GSU owns the RAM bus
  superfx_cpu_ram_write(g.fx, 6, 0x99);                  // writes land whatever the GSU does
  EXPECT_EQ(g.ram[6], 0x99);
  // Clearing GO from the S-CPU stops it and flushes the cache.
  superfx_catch_up(g.fx, 1000);
  superfx_write_reg(g.fx, 0x3030, 0x00);
  EXPECT_FALSE(superfx_running(g.fx));
  EXPECT_EQ(g.fx->cbr, 0);
  // A runaway program is bounded per catch-up and by run-to-stop.
  superfx_write_reg(g.fx, 0x301F, 0x80);
  EXPECT_FALSE(superfx_run_to_stop(g.fx, 1000));
}

TEST(SuperFxBoard, CacheWindowAndCacheInstruction) {
  Gsu g;
  g.code({0x02, kNop, 0xD1, 0xD1, kStop, kNop});  // CACHE at $8000: CBR = $8000
  g.run();
  EXPECT_EQ(g.fx->cbr, 0x8000);
  EXPECT_EQ(g.r(1), 2);
  EXPECT_EQ(superfx_read_reg(g.fx, 0x3100 + 2), 0xD1);  // the line was loaded
  EXPECT_EQ(superfx_read_reg(g.fx, 0x303E), 0x00);
  EXPECT_EQ(superfx_read_reg(g.fx, 0x303F), 0x80);
}

// ---- Pixel unit ------------------------------------------------------------------

// Expected bytes of one 8-pixel row of a tile, computed from the colours.
void expect_row(const Gsu &g, uint32_t row_offset, int bpp, const uint8_t colours[8]) {
  for (int i = 0; i < bpp; i++) {
    uint8_t plane = 0;
    for (int p = 0; p < 8; p++) plane |= (uint8_t)(((colours[p] >> i) & 1) << (7 - p));
    EXPECT_EQ(g.ram[row_offset + (i >> 1) * 16 + (i & 1)], plane) << "plane " << i;
  }
}

TEST(SuperFxPixels, PlotsInEachDepth) {
  struct Mode {
    uint8_t scmr;
    int bpp;
  } modes[] = {{0x00, 2}, {0x01, 4}, {0x03, 8}};
  for (const Mode &m : modes) {
    SCOPED_TRACE(m.bpp);
    Gsu g;
    superfx_write_reg(g.fx, 0x303A, m.scmr);
    superfx_write_reg(g.fx, 0x3038, 0x04);  // screen at $1000
    uint8_t colours[8] = {1, 2, 3, 1, 2, 3, 1, 2};
    if (m.bpp >= 4) colours[5] = 0x0D;
    if (m.bpp == 8) colours[7] = 0xA6;
    // Pixels (8..15, 9): tile column 1, row 1 in the tile.
    for (int p = 0; p < 8; p++) {
      g.fx->colr = colours[p];
      superfx_plot(g.fx, (uint8_t)(8 + p), 9);
    }
    // The full row moved to the secondary cache; nothing in RAM yet.
    EXPECT_EQ(g.fx->pixel[1].pending, 0xFF);
    superfx_flush_pixel_cache(g.fx, 1);
    uint32_t tile = 1 * 16 + 1;  // (x >> 3) * 16 + (y >> 3), height mode 0
    uint32_t row = 0x1000 + tile * m.bpp * 8 + 1 * 2;
    expect_row(g, row, m.bpp, colours);
    EXPECT_EQ(superfx_tile_address(g.fx, 8, 9), 0x700000 + row);
    for (int p = 0; p < 8; p++) EXPECT_EQ(superfx_rpix(g.fx, (uint8_t)(8 + p), 9), colours[p]);
  }
}

TEST(SuperFxPixels, PartialRowsMergeWithWhatIsThere) {
  Gsu g;
  superfx_write_reg(g.fx, 0x303A, 0x00);
  uint32_t row = superfx_tile_address(g.fx, 0, 0) - 0x700000;
  g.ram[row] = 0xFF;  // plane 0 already set everywhere
  for (int x = 0; x < 4; x++) {
    g.fx->colr = 2;  // plane 1 only
    superfx_plot(g.fx, (uint8_t)x, 0);
  }
  g.fx->colr = 2;
  superfx_plot(g.fx, 8, 0);  // another tile: pixels 0-3 move to the secondary cache
  EXPECT_EQ(g.fx->pixel[1].pending, 0xF0);
  EXPECT_EQ(g.ram[row], 0xFF);
  superfx_flush_pixel_cache(g.fx, 1);
  EXPECT_EQ(g.ram[row], 0x0F);      // plane 0: new zeros in pixels 0-3, old ones kept
  EXPECT_EQ(g.ram[row + 1], 0xF0);  // plane 1
}

TEST(SuperFxPixels, TransparencyDitherAndObjectMode) {
  Gsu g;
  superfx_write_reg(g.fx, 0x303A, 0x01);  // 4 bpp
  g.fx->colr = 0x10;                      // low nibble 0: transparent
  superfx_plot(g.fx, 0, 0);
  EXPECT_EQ(g.fx->pixel[0].pending, 0);
  g.fx->por = 0x02;  // dither: odd (x ^ y) takes the high nibble
  g.fx->colr = 0x5A;
  superfx_plot(g.fx, 0, 0);
  superfx_plot(g.fx, 1, 0);
  EXPECT_EQ(g.fx->pixel[0].colour[7], 0x0A);
  EXPECT_EQ(g.fx->pixel[0].colour[6], 0x05);
  g.fx->por = 0x10;  // object mode: the 128 x 128 layout
  EXPECT_EQ(superfx_tile_address(g.fx, 0x88, 0x90) - 0x700000,
            (uint32_t)(((0x88 >> 3) & 15) + 0x80 * 2 + 0x80 * 4 + (0x90 & 0x78) * 2) * 4 * 8);
}

TEST(SuperFxPixels, PlotInstructionFromAProgram) {
  Gsu g;
  superfx_write_reg(g.fx, 0x303A, 0x00);
  // COLOR 3 from R5; R1 = 0 (x), R2 = 0 (y); eight PLOTs; RPIX of pixel 2 into R7.
  std::vector<uint8_t> prog = cat({iwt(5, 3), {from(5), 0x4E}, iwt(1, 0), iwt(2, 0)});
  for (int i = 0; i < 8; i++) prog.push_back(0x4C);
  prog = cat({prog, iwt(1, 2), {to(7), kAlt1, 0x4C, kStop, kNop}});
  g.code(prog);
  g.run();
  EXPECT_EQ(g.r(7), 3);
  EXPECT_EQ(g.ram[superfx_tile_address(g.fx, 0, 0) - 0x700000], 0xFF);
}

TEST(SuperFxReplay, RowsZeroLeavesTheWideBuffersEmpty) {
  Gsu g;
  g.fx->wide_colour = (uint8_t *)calloc(1, kSfxWideBufferSize);
  g.fx->wide_coverage = (uint8_t *)calloc(1, kSfxWideBufferSize);
  g.fx->state_snapshot = (SuperFx *)calloc(1, sizeof(SuperFx));
  g.fx->ram_snapshot = (uint8_t *)calloc(1, g.ram.size());
  g.fx->replay_enabled = 1;
  g.fx->extra_columns = 8;
  g.fx->entry_r15 = 0x8000;
  g.fx->left_offset = 0x10;
  g.fx->right_offset = 0x12;
  g.ram[0x12] = 200;  // right value
  g.fx->colr = 1;
  g.code(cat({iwt(1, 0), iwt(2, 0), {0x4C, 0x4C, kStop, kNop}}));
  g.run();
  EXPECT_EQ(g.fx->replay_valid, 1);
  EXPECT_EQ(g.fx->stride, 200 + 16 + 1);
  for (uint32_t i = 0; i < kSfxWideBufferSize; i++) ASSERT_EQ(g.fx->wide_colour[i] | g.fx->wide_coverage[i], 0) << i;

  // With rows, the replay's PLOT lands in the wide buffers at all 16 bits of R1.
  Gsu w;
  w.fx->wide_colour = (uint8_t *)calloc(1, kSfxWideBufferSize);
  w.fx->wide_coverage = (uint8_t *)calloc(1, kSfxWideBufferSize);
  w.fx->state_snapshot = (SuperFx *)calloc(1, sizeof(SuperFx));
  w.fx->ram_snapshot = (uint8_t *)calloc(1, w.ram.size());
  w.fx->replay_enabled = 1;
  w.fx->extra_columns = 4;
  w.fx->rows = 2;
  w.fx->entry_r15 = 0x8000;
  w.fx->right_offset = 0x12;
  w.ram[0x12] = 100;
  w.fx->colr = 2;
  w.code(cat({iwt(1, 50), iwt(2, 1), {0x4C, kStop, kNop}}));
  w.run();
  EXPECT_EQ(w.fx->replay_valid, 1);
  EXPECT_EQ(w.fx->stride, 100 + 8 + 1);
  EXPECT_EQ(w.fx->wide_colour[1 * w.fx->stride + 50], 2);
  EXPECT_EQ(w.fx->wide_coverage[1 * w.fx->stride + 50], 1);
  EXPECT_EQ(w.ram[0x12], 100);  // the live RAM keeps the game's own value
}

}  // namespace
