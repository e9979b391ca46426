// The SA-1 test cartridge (tests/sa1/cart, assembled at build time) booted on
// the machine: the S-CPU program runs on the interpreter floor, the SA-1 on
// its own interpreter instance, caught up through the bus and the floor's
// steps. Both leave their results in I-RAM, BW-RAM and WRAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "runtime/coproc/sa1.h"
#include "runtime/core/cpu.h"
#include "runtime/host/savestate.h"
#include "runtime/machine/cart.h"
#include "tests/support/boot_cart.h"

namespace {

std::vector<uint8_t> read_rom(const char *path) {
  std::vector<uint8_t> out;
  FILE *f = fopen(path, "rb");
  if (!f) return out;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  fclose(f);
  return out;
}

const uint8_t kTable[16] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                            0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01};
const uint8_t kBitmap[32] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45,
                             0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFF, 0x00, 0xF0, 0x0F, 0x5A, 0xA5,
                             0xC3, 0x3C, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF1};

// The SNES 4-bpp tile of an 8 x 8 bitmap packed two pixels a byte, the left
// pixel in the low nibble: planes 0/1 interleaved by row, then planes 2/3.
std::vector<uint8_t> planar_tile(const uint8_t *bitmap) {
  std::vector<uint8_t> tile(32, 0);
  for (int y = 0; y < 8; y++) {
    for (int x = 0; x < 8; x++) {
      uint8_t b = bitmap[y * 4 + x / 2];
      int pixel = (x & 1) ? b >> 4 : b & 15;
      for (int plane = 0; plane < 4; plane++) {
        if (!((pixel >> plane) & 1)) continue;
        int at = (plane < 2 ? 0 : 16) + y * 2 + (plane & 1);
        tile[at] |= (uint8_t)(0x80 >> x);
      }
    }
  }
  return tile;
}

std::vector<uint8_t> bytes(const uint8_t *p, size_t n) { return std::vector<uint8_t>(p, p + n); }

TEST(Sa1Cart, BothProcessorsRunTheTestProgram) {
  std::vector<uint8_t> rom = read_rom(BRELVAR_BINARY_DIR "/sa1cart/sa1_test.sfc");
  if (rom.empty()) GTEST_SKIP() << "SA-1 test cartridge not built (cc65 missing)";
  ASSERT_EQ(rom.size(), 32768u);
  testing::internal::CaptureStdout();
  int32_t boot = boot_synthetic_cart(rom);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(boot, 1) << "the S-CPU program did not reach its end";
  ASSERT_NE(g_snes, nullptr);
  Cart *cart = g_snes->cart;
  ASSERT_EQ(cart->board, kCartSa1);
  Sa1 *sa1 = cart->sa1;
  ASSERT_NE(sa1, nullptr);
  ASSERT_EQ(cart->sram_size, 8192u);
  const uint8_t *iram = sa1->iram;

  // Arithmetic unit.
  EXPECT_EQ(bytes(iram + 0x10, 4), (std::vector<uint8_t>{0x98, 0xDB, 0xFF, 0xFF}));  // $1234 x -2
  EXPECT_EQ(bytes(iram + 0x14, 4), (std::vector<uint8_t>{0xFC, 0xFF, 0x01, 0x00}));  // -7 / 2
  EXPECT_EQ(bytes(iram + 0x18, 6), (std::vector<uint8_t>{0xF6, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
  // Interrupts: one timer IRQ, one NMI from the S-CPU; the DMA-end flag.
  EXPECT_EQ(iram[0x20], 1);
  EXPECT_EQ(iram[0x22], 1);
  EXPECT_EQ(iram[0x21], 0x20);
  // DMA: ROM to I-RAM, then I-RAM to BW-RAM.
  EXPECT_EQ(bytes(iram + 0x40, 16), bytes(kTable, 16));
  EXPECT_EQ(bytes(cart->sram + 0x100, 16), bytes(kTable, 16));
  // Type-2 conversion: two rows of 2-bpp pixels.
  EXPECT_EQ(bytes(iram + 0x100, 4), (std::vector<uint8_t>{0x55, 0x33, 0xF0, 0xF0}));
  // Type-1 conversion as the S-CPU read it, and the substituted IRQ vector.
  const uint8_t *wram = g_cpu.wram;
  EXPECT_EQ(bytes(wram + 0x300, 32), planar_tile(kBitmap));
  EXPECT_EQ(wram[0x320], 0x34);
  EXPECT_EQ(wram[0x321], 0x12);
  // The last messages, and nothing left pending towards the S-CPU.
  EXPECT_EQ(sa1->c.msg_to_s, 4);
  EXPECT_EQ(sa1->c.msg_to_sa1, 3);
  EXPECT_EQ(sa1->type1_active, 0);
  EXPECT_EQ(sa1_irq_line(sa1), 0);

  // The machine's save state carries the SA-1: I-RAM and clock come back.
  std::vector<uint8_t> blob(16u << 20);
  size_t size = state_save_memory(blob.data(), blob.size());
  ASSERT_GT(size, 0u);
  blob.resize(size);
  uint64_t clock = sa1->clock;
  sa1->iram[0x10] = 0;
  sa1_catch_up(sa1, clock + 5000);
  ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
  EXPECT_EQ(sa1->iram[0x10], 0x98);
  EXPECT_EQ(sa1->clock, clock);
}

}  // namespace
