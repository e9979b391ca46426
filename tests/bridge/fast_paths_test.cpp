// The native block-list loader and the voice-line recorder, over a synthetic
// cartridge with lists in bank $82 and compressed blocks in bank $83.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "port/bridge/fast_paths.h"
#include "runtime/core/cpu.h"
#include "runtime/host/frame.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"

namespace {

// A literal block: header (L, flag) and runs of at most 31 bytes.
std::vector<uint8_t> literal_block(const std::vector<uint8_t> &bytes, bool flag = false) {
  std::vector<uint8_t> cmds;
  for (size_t i = 0; i < bytes.size(); i += 31) {
    size_t n = std::min<size_t>(31, bytes.size() - i);
    cmds.push_back((uint8_t)(0x80 | n));
    cmds.insert(cmds.end(), bytes.begin() + i, bytes.begin() + i + n);
  }
  const size_t length = cmds.size() + 2;
  std::vector<uint8_t> b(length);
  b[0] = (uint8_t)length;
  b[1] = (uint8_t)((length >> 8) | (flag ? 0x80 : 0));
  std::copy(cmds.begin(), cmds.end(), b.begin() + 2);
  return b;
}

std::vector<uint8_t> counting(size_t n, uint8_t first = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; i++) v[i] = (uint8_t)(first + i);
  return v;
}

class FastPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    CartBuilder cart(CartBuilder::kLoRom, 0x40000);  // banks $80-$87
    auto put = [&](uint32_t a, const std::vector<uint8_t> &b) { ASSERT_TRUE(cart.put(a, b.data(), b.size())); };
    put(0x838000, literal_block({0xAA, 0xBB, 0xCC, 0xDD}));
    put(0x838100, literal_block({0x11, 0x22, 0x33}));
    put(0x838200, literal_block(counting(32)));
    put(0x838300, literal_block(counting(40), true));
    put(0x838400, literal_block({0x01, 0x02, 0x03, 0x04, 0x05}));
    // The last two bytes of the image: a header whose block runs past the end.
    put(0x87FFFE, {0x00, 0x01});
    rom = cart.build();
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    gfx_block_list_reset_for_tests();
    w = g_cpu.wram;
    ppu = g_snes->ppu;
  }
  // Writes a list into the image in place (bank $82) and reloads the cartridge view.
  void list_at(uint32_t addr, const std::vector<uint8_t> &bytes) {
    for (size_t i = 0; i < bytes.size(); i++) {
      int64_t off = CartBuilder::rom_offset(CartBuilder::kLoRom, (uint32_t)rom.size(), addr + (uint32_t)i);
      ASSERT_GE(off, 0);
      g_snes->cart->rom[off] = bytes[i];
    }
  }
  std::vector<uint8_t> rom;
  uint8_t *w = nullptr;
  Ppu *ppu = nullptr;
};

TEST_F(FastPaths, WramListCopiesSpreadsAndLeavesTheRoutineState) {
  list_at(0x828000, {0x01, 0x00, 0x00, 0x20, 0x7E, 0x00, 0x80, 0x83,  // $7E:2000 <- $83:8000 (copy)
                     0x00, 0x10, 0x7F, 0x00, 0x81, 0xC3,              // $7F:1000 <- $83:8100 (spread)
                     0xF0, 0xFF, 0x7F, 0x00, 0x82, 0x83,              // $7F:FFF0, 32 bytes: past WRAM, nothing
                     0xFF, 0xFF});
  memset(w + 0x11000, 0x77, 8);
  memset(w + 0x1FFF0, 0x55, 16);
  w[0x0100] = w[0x1F00] = w[0x0130] = 0x33;
  g_cpu.a = 0x1234;
  g_cpu.x = 0x8000;
  g_cpu.flag_m = g_cpu.flag_x = g_cpu.flag_n = 1;
  g_cpu.flag_z = 0;
  g_cpu.p = 0xFD;
  ASSERT_TRUE(gfx_block_list_hook(&g_cpu));
  EXPECT_EQ(std::vector<uint8_t>(w + 0x2000, w + 0x2004), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));
  EXPECT_EQ(std::vector<uint8_t>(w + 0x11000, w + 0x11006), (std::vector<uint8_t>{0x11, 0x77, 0x22, 0x77, 0x33, 0x77}));
  for (int i = 0; i < 16; i++) EXPECT_EQ(w[0x1FFF0 + i], 0x55);
  EXPECT_EQ(w[0x0100] | w[0x0101] | w[0x1F00] | w[0x1F01] | w[0x0130] | w[0x0131], 0);
  EXPECT_EQ(g_cpu.a, 0);
  EXPECT_EQ(g_cpu.flag_m, 0);
  EXPECT_EQ(g_cpu.flag_x, 0);
  EXPECT_EQ(g_cpu.flag_n, 0);
  EXPECT_EQ(g_cpu.flag_z, 1);
  EXPECT_EQ(g_cpu.p, (0xFD & 0x4D) | 0x02);
}

TEST_F(FastPaths, SpreadIsCutAtTheEndOfWram) {
  list_at(0x828000, {0x01, 0x00, 0xFC, 0xFF, 0x7F, 0x00, 0x84, 0xC3, 0xFF, 0xFF});
  memset(w + 0x1FFF8, 0x66, 8);
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  EXPECT_EQ(w[0x1FFFC], 0x01);
  EXPECT_EQ(w[0x1FFFD], 0x66);
  EXPECT_EQ(w[0x1FFFE], 0x02);
  EXPECT_EQ(w[0x1FFFB], 0x66);
}

TEST_F(FastPaths, InterleaveFlagTurnsCompleteGroups) {
  list_at(0x828000, {0x01, 0x00, 0x00, 0x30, 0x7E, 0x00, 0x83, 0x83, 0xFF, 0xFF});
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  for (int g = 0; g < 2; g++) {
    for (int j = 0; j < 8; j++) {
      EXPECT_EQ(w[0x3000 + 16 * g + 2 * j], 16 * g + j);
      EXPECT_EQ(w[0x3000 + 16 * g + 2 * j + 1], 16 * g + 8 + j);
    }
  }
  for (int i = 32; i < 40; i++) EXPECT_EQ(w[0x3000 + i], i);
}

TEST_F(FastPaths, VramListWritesWordsLowOrHighBytesAndWraps) {
  for (int i = 0; i < 8; i++) ppu->mem.vram[0x1000 + i] = ppu->mem.vram[0x2000 + i] = 0xA5A5;
  list_at(0x828000, {0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x83, 0xFF});  // words
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  EXPECT_EQ(ppu->mem.vram[0x1000], 0xBBAA);
  EXPECT_EQ(ppu->mem.vram[0x1001], 0xDDCC);
  EXPECT_EQ(ppu->mem.vram[0x1002], 0xA5A5);
  list_at(0x828000, {0x00, 0x06, 0x00, 0x20, 0x00, 0x81, 0x83, 0xFF});  // mode 3: high bytes
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  EXPECT_EQ(ppu->mem.vram[0x2000], 0x11A5);
  EXPECT_EQ(ppu->mem.vram[0x2002], 0x33A5);
  list_at(0x828000, {0x00, 0x02, 0xFE, 0x7F, 0x00, 0x81, 0x83, 0xFF});  // mode 1: low bytes, wraps
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  EXPECT_EQ(ppu->mem.vram[0x7FFE] & 0xFF, 0x11);
  EXPECT_EQ(ppu->mem.vram[0x7FFF] & 0xFF, 0x22);
  EXPECT_EQ(ppu->mem.vram[0x0000] & 0xFF, 0x33);
}

TEST_F(FastPaths, UnknownFormatChangesNothing) {
  list_at(0x828000, {0x02, 0x00, 0x00, 0x20, 0x7E, 0x00, 0x80, 0x83, 0xFF, 0xFF});
  g_cpu.a = 0x1234;
  g_cpu.p = 0x30;
  g_cpu.flag_m = g_cpu.flag_x = 1;
  w[0x0100] = 0x44;
  const CpuState before = g_cpu;
  EXPECT_FALSE(gfx_block_list_load(&g_cpu, 0x828000));
  EXPECT_EQ(g_cpu.a, before.a);
  EXPECT_EQ(g_cpu.p, before.p);
  EXPECT_EQ(g_cpu.flag_m, 1);
  EXPECT_EQ(w[0x0100], 0x44);
  EXPECT_EQ(w[0x2000], 0);
  EXPECT_FALSE(gfx_block_list_hook(nullptr));
}

// The game also builds lists in work RAM and passes X below $2000: bank $82
// maps those addresses to work RAM, so the list is read from there, not from
// the cartridge. A list in the I/O window is left to the game's loader.
TEST_F(FastPaths, ListsBelow2000AreReadFromWorkRam) {
  list_at(0x828000, {0x01, 0x00, 0x00, 0x24, 0x7E, 0x00, 0x81, 0x83, 0xFF, 0xFF});  // never read
  const std::vector<uint8_t> list = {0x01, 0x00, 0x00, 0x20, 0x7E, 0x00, 0x80, 0x83, 0xFF, 0xFF};
  std::copy(list.begin(), list.end(), w + 0x1800);
  g_cpu.x = 0x1800;
  ASSERT_TRUE(gfx_block_list_hook(&g_cpu));
  EXPECT_EQ(std::vector<uint8_t>(w + 0x2000, w + 0x2004), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));
  EXPECT_EQ(w[0x2400], 0);

  w[0x0100] = 0x44;
  g_cpu.x = 0x4200;
  EXPECT_FALSE(gfx_block_list_hook(&g_cpu));
  EXPECT_EQ(w[0x0100], 0x44);
}

// A list without its terminator ends at the end of its bank instead of
// running on through whatever follows.
TEST_F(FastPaths, ListWithoutTerminatorStopsAtTheEndOfItsBank) {
  list_at(0x82FFF8, {0x01, 0x00, 0x00, 0x21, 0x7E, 0x00, 0x80, 0x83});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(gfx_block_list_load(&g_cpu, 0x82FFF8));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(w[0x2100], 0xAA);
  EXPECT_NE(err.find("[GfxList]"), std::string::npos);
  // A VRAM list whose last entry is cut by the bank end loads the whole ones.
  list_at(0x82FFF9, {0x00, 0x00, 0x00, 0x30, 0x00, 0x80, 0x83});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(gfx_block_list_load(&g_cpu, 0x82FFF9));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ppu->mem.vram[0x3000], 0xBBAA);
}

// A block whose header claims more bytes than the image has is skipped.
TEST_F(FastPaths, BlockPastTheEndOfTheImageIsSkipped) {
  list_at(0x828000, {0x01, 0x00, 0x00, 0x22, 0x7E, 0xFE, 0xFF, 0x87,  // $87:FFFE
                     0x00, 0x23, 0x7E, 0x00, 0x80, 0x83, 0xFF, 0xFF});
  memset(w + 0x2200, 0x99, 0x100);
  ASSERT_TRUE(gfx_block_list_load(&g_cpu, 0x828000));
  for (int i = 0; i < 0x100; i++) ASSERT_EQ(w[0x2200 + i], 0x99);
  EXPECT_EQ(w[0x2300], 0xAA);  // the next entry still loads
}

TEST(VoiceLines, NamesAndRecorder) {
  EXPECT_STREQ(voice_line_name(0), "None");
  EXPECT_STREQ(voice_line_name(47), "GOAL!");
  EXPECT_STREQ(voice_line_name(74), "Stadium Crowd Roar");
  EXPECT_STREQ(voice_line_name(75), "Unknown Voice Line");
  EXPECT_STREQ(voice_line_name(0xFFFF), "Unknown Voice Line");
  CpuState cpu = {};
  const uint64_t calls = voice_line_calls();
  cpu.a = 10;
  EXPECT_EQ(voice_line_hook(&cpu), 0);
  EXPECT_STREQ(voice_line_last(), "Great Save!");
  cpu.a = 75;
  voice_line_hook(&cpu);
  EXPECT_STREQ(voice_line_last(), "Unknown Voice Line");
  EXPECT_EQ(voice_line_calls(), calls + 2);
}

}  // namespace
