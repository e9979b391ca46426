// The sound CPU starts on every board: a vertical blank that waits for the
// sound CPU's ready bytes ($AA/$BB on ports 0 and 1) before it has written
// any port sees them within the first frames, on an SA-1 board as on a LoROM
// board (tests/sa1/cart/sound_start.s, linked once for each). The sound CPU
// runs from reset on, so a program that lets frames pass before its first
// port read finds the bytes at that read; on an SA-1 board its clock keeps
// to the frames, across save states too.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "port/saves/snapshot_section.h"
#include "runtime/apu/apu.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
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

// The cartridge's work-RAM cells (sound_start.s).
constexpr uint16_t kSeenAt = 0x401, kMark = 0x402, kWait = 0x403, kFirst0 = 0x404, kFirst1 = 0x405, kFirsted = 0x406;

struct Board {
  const char *folder;
  uint8_t type;
};
void PrintTo(const Board &b, std::ostream *os) { *os << b.folder; }

const Board kLoRomBoard{"soundcart_lorom", kCartLoRom};
const Board kSa1Board{"soundcart_sa1", kCartSa1};

// Boots the board's cartridge; false (with a failure or a skip) when it
// cannot run.
bool boot_board(const Board &b) {
  std::vector<uint8_t> rom = read_rom(std::string(BRELVAR_BINARY_DIR "/") + b.folder + "/sound_start.sfc");
  if (rom.empty()) {
    ADD_FAILURE() << "sound start test cartridge missing: " << b.folder;
    return false;
  }
  testing::internal::CaptureStdout();
  int32_t boot = boot_synthetic_cart(rom);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(boot, 1) << "the reset routine did not reach the idle loop";
  EXPECT_EQ(g_snes->cart->board, b.type);
  if (b.type == kCartSa1) {
    EXPECT_NE(g_snes->cart->sa1, nullptr);
  }
  return boot == 1 && g_snes->cart->board == b.type;
}

void frames(int n) {
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) run_frame(pads, 1, 0);
}

bool cart_built(const Board &b) {
  FILE *f = fopen((std::string(BRELVAR_BINARY_DIR "/") + b.folder + "/sound_start.sfc").c_str(), "rb");
  if (f) fclose(f);
  return f != nullptr;
}

class SoundStart : public ::testing::TestWithParam<Board> {
 protected:
  void SetUp() override {
    if (!cart_built(GetParam())) GTEST_SKIP() << "sound start test cartridge not built (cc65 missing)";
  }
};

TEST_P(SoundStart, ReadyBytesReachAVerticalBlankThatWritesNoPort) {
  const Board b = GetParam();
  ASSERT_TRUE(boot_board(b));
  const uint8_t *wram = g_cpu.wram;
  for (int frame = 0; frame < 4 && wram[kMark] != 0x5A; frame++) frames(1);
  EXPECT_EQ(wram[kMark], 0x5A) << "the vertical blank never saw $AA/$BB";
  EXPECT_EQ(wram[kSeenAt], 1) << "the ready bytes should be there in the first frame";
  // The sound CPU went on to its boot program's wait for the CPU's kick.
  EXPECT_EQ(g_snes->apu->out_ports[0], 0xAA);
  EXPECT_EQ(g_snes->apu->out_ports[1], 0xBB);
  EXPECT_GT(g_snes->apu->clock, 0u);
}

// Six frames that spend most of their time with no port access, then the
// first read: the sound CPU ran all along, so the boot program's ready bytes
// are there at that read.
TEST_P(SoundStart, FirstReadAfterSixQuietFramesSeesTheReadyBytes) {
  const Board b = GetParam();
  ASSERT_TRUE(boot_board(b));
  uint8_t *wram = g_cpu.wram;
  wram[kWait] = 6;
  const int n = 8;
  frames(n);
  ASSERT_EQ(wram[kFirsted], 1) << "the program never read the ports";
  EXPECT_EQ(wram[kFirst0], 0xAA) << "port 0 at the first read";
  EXPECT_EQ(wram[kFirst1], 0xBB) << "port 1 at the first read";
  EXPECT_EQ(wram[kSeenAt], 6);
}

INSTANTIATE_TEST_SUITE_P(Boards, SoundStart, ::testing::Values(kLoRomBoard, kSa1Board),
                         [](const ::testing::TestParamInfo<Board> &info) {
                           return std::string(info.param.type == kCartSa1 ? "Sa1" : "LoRom");
                         });

// On an SA-1 board the sound CPU keeps to the CPU's time line from reset on:
// its clock after n frames is n frames of sound cycles, to the cycle.
TEST(SoundStartSa1, ClockIsTheFramesWorthOfSoundCycles) {
  if (!cart_built(kSa1Board)) GTEST_SKIP() << "sound start test cartridge not built (cc65 missing)";
  ASSERT_TRUE(boot_board(kSa1Board));
  g_cpu.wram[kWait] = 3;
  for (int n = 1; n <= 12; n++) {
    const uint64_t start = g_cpu.master_cycles;
    frames(1);
    if (n < 3) {
      EXPECT_GT(g_cpu.master_cycles - start, kMasterCyclesPerFrame * 3 / 4) << "a waiting frame's time";
    }
    ASSERT_EQ(g_snes->apu->clock, (uint64_t)n * kApuCyclesPerFrame) << "after frame " << n;
  }
}

// The APU's clock is not part of a save state. After a load on an SA-1 board
// the sound CPU goes on from the state's sound cycle, a frame's worth of
// cycles a frame, whether the state came from earlier in the run or from
// later than the machine it lands on (freshly reset).
struct LoadCase {
  const char *name;
  int before_save, after_save;  // frames run before the save and after it
  bool reset_after_save;        // a fresh machine receives the state
};
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class SoundStartLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SoundStartLoad, SoundClockGoesOnAFrameAFrame) {
  if (!cart_built(kSa1Board)) GTEST_SKIP() << "sound start test cartridge not built (cc65 missing)";
  const LoadCase c = GetParam();
  static const RecompHost kHost = {nullptr,
                                   bridge_init,
                                   nmi_bridge,
                                   nullptr,
                                   "zolt_save",
                                   snapshot_section_capture,
                                   snapshot_section_restore,
                                   snapshot_section_reset,
                                   nullptr,
                                   snapshot_section_validate};
  ASSERT_TRUE(boot_board(kSa1Board));
  runtime_register_host(&kHost);
  frames(c.before_save);
  std::vector<uint8_t> blob(kStateMaxSize);
  const size_t size = state_save_memory(blob.data(), blob.size());
  ASSERT_GT(size, 0u) << state_last_error();
  blob.resize(size);
  if (c.reset_after_save) {
    ASSERT_TRUE(boot_board(kSa1Board));
    runtime_register_host(&kHost);
  }
  frames(c.after_save);

  testing::internal::CaptureStderr();
  ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
  ASSERT_EQ(g_frame_counter, c.before_save);
  const uint64_t at_load = g_snes->apu->clock;
  frames(2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_snes->apu->clock - at_load, 2u * kApuCyclesPerFrame);
  EXPECT_EQ(err.find("timed out"), std::string::npos) << err;
  EXPECT_EQ(g_snes->apu->out_ports[0], 0xAA);
  EXPECT_EQ(g_cpu.wram[kMark], 0x5A);
}

INSTANTIATE_TEST_SUITE_P(States, SoundStartLoad,
                         ::testing::Values(LoadCase{"an earlier state", 3, 30, false},
                                           LoadCase{"a later state on a fresh machine", 30, 2, true}),
                         [](const ::testing::TestParamInfo<LoadCase> &info) {
                           return std::string(info.param.reset_after_save ? "LaterState" : "EarlierState");
                         });

}  // namespace
