// The sound CPU starts on every board: a vertical blank that waits for the
// sound CPU's ready bytes ($AA/$BB on ports 0 and 1) before it has written
// any port sees them within the first frames, on an SA-1 board as on a LoROM
// board (tests/sa1/cart/sound_start.s, linked once for each).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/apu/apu.h"
#include "runtime/core/cpu.h"
#include "runtime/host/frame.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "tests/support/boot_cart.h"

namespace {

std::vector<uint8_t> read_rom(const std::string &path) {
  std::vector<uint8_t> out;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  fclose(f);
  return out;
}

struct Board {
  const char *folder;
  uint8_t type;
};
void PrintTo(const Board &b, std::ostream *os) { *os << b.folder; }

class SoundStart : public ::testing::TestWithParam<Board> {};

TEST_P(SoundStart, ReadyBytesReachAVerticalBlankThatWritesNoPort) {
  const Board b = GetParam();
  std::vector<uint8_t> rom = read_rom(std::string(BRELVAR_BINARY_DIR "/") + b.folder + "/sound_start.sfc");
  if (rom.empty()) GTEST_SKIP() << "sound start test cartridge not built (cc65 missing)";
  testing::internal::CaptureStdout();
  int32_t boot = boot_synthetic_cart(rom);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(boot, 1) << "the reset routine did not reach the idle loop";
  ASSERT_EQ(g_snes->cart->board, b.type);
  if (b.type == kCartSa1) {
    ASSERT_NE(g_snes->cart->sa1, nullptr);
  }

  const uint8_t *wram = g_cpu.wram;
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int frame = 0; frame < 4 && wram[0x402] != 0x5A; frame++) run_frame(pads, 1, 0);
  EXPECT_EQ(wram[0x402], 0x5A) << "the vertical blank never saw $AA/$BB";
  EXPECT_EQ(wram[0x401], 1) << "the ready bytes should be there in the first frame";
  // The sound CPU went on to its boot program's wait for the CPU's kick.
  EXPECT_EQ(g_snes->apu->out_ports[0], 0xAA);
  EXPECT_EQ(g_snes->apu->out_ports[1], 0xBB);
  EXPECT_GT(g_snes->apu->clock, 0u);
}

INSTANTIATE_TEST_SUITE_P(Boards, SoundStart,
                         ::testing::Values(Board{"soundcart_lorom", kCartLoRom}, Board{"soundcart_sa1", kCartSa1}),
                         [](const ::testing::TestParamInfo<Board> &info) {
                           return std::string(info.param.type == kCartSa1 ? "Sa1" : "LoRom");
                         });

}  // namespace
