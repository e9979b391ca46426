// The builder end to end: a synthetic cartridge whose vertical-blank
// routine sends the OAM image to VRAM by DMA, steps the frame counter and
// calls $80:957B, run for several frames through the frame bridge once with
// the package native and once all interpreted: the same WRAM, VRAM and
// register writes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("SPRITE FRAMES");
  uint32_t files = 0;
  const ReadingFile *const *table = readings_table(&files);
  for (uint32_t f = 0; f < files; f++)
    for (uint32_t c = 0; c < table[f]->chunk_count; c++) {
      const ReadingChunk &k = table[f]->chunks[c];
      if (k.m == 255) cart.put(k.at, k.bytes, k.size);
    }
  cart.put(0x808000, {
                         0x78, 0x18, 0xFB,              // SEI; CLC; XCE
                         0xC2, 0x30,                    // REP #$30
                         0xA9, 0xAF, 0x01, 0x1B,        // LDA #$01AF; TCS
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0x5C, 0xD4, 0x80, 0x80,        // JML $80:80D4 (idle loop)
                     });
  cart.put(0x8080D4, {0x80, 0xFE});
  cart.put(0x8080E0, {
                         0xC2, 0x30,                    // REP #$30
                         0x48, 0xDA, 0x5A, 0x0B, 0x8B,  // PHA; PHX; PHY; PHD; PHB
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0x9C, 0x16, 0x21,              // STZ $2116: VRAM word 0
                         0xA9, 0x01, 0x18, 0x8D, 0x00, 0x43,  // LDA #$1801; STA $4300
                         0xA9, 0xE0, 0x01, 0x8D, 0x02, 0x43,  // LDA #$01E0; STA $4302
                         0xA9, 0x20, 0x02, 0x8D, 0x05, 0x43,  // LDA #$0220; STA $4305
                         0xE2, 0x20,                    // SEP #$20
                         0x9C, 0x04, 0x43,              // STZ $4304
                         0xA9, 0x80, 0x8D, 0x15, 0x21,  // LDA #$80; STA $2115
                         0xA9, 0x01, 0x8D, 0x0B, 0x42,  // LDA #1; STA $420B: the image to VRAM
                         0xC2, 0x20,                    // REP #$20
                         0xE6, 0x76,                    // INC $76
                         0x22, 0x7B, 0x95, 0x80,        // JSL $80:957B
                         0xC2, 0x30,                    // REP #$30
                         0xAB, 0x2B, 0x7A, 0xFA, 0x68,  // PLB; PLD; PLY; PLX; PLA
                         0x40,                          // RTI
                     });
  // Metasprites of bank $88: three pieces of both sizes, and one of 40.
  cart.put(0x888000, {3, 0xF8, 0x04, 0x10, 0x21, 0x02, 0xFA, 0x11, 0x50, 0x10, 0x00, 0x12, 0x81});
  std::vector<uint8_t> many = {40};
  for (int i = 0; i < 40; i++) many.insert(many.end(), {(uint8_t)(i * 3), (uint8_t)(i * 5), (uint8_t)i, (uint8_t)(i & 0xF1)});
  cart.put(0x888100, many.data(), many.size());
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.build();
}

void put16(uint8_t *w, uint32_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
}

// A match scene: pages shown with both kinds of metasprite, a sub-object,
// slots, the marker words, reserved entries.
void scene(uint8_t *w) {
  memset(w + 0x0400, 0, 0x1D40 - 0x0400);
  for (uint16_t p = 0x0400; p <= 0x1A00; p += 0x100) {
    put16(w, p + 0x1E, 1);
    put16(w, p + 0xBE, 1);
    put16(w, p + 0xEE, 1);
    put16(w, p + 0x5C, (uint16_t)(p ^ 0x3A5C));
    put16(w, p + 0x5E, (uint16_t)(p >> 4 | 0x4000));
  }
  for (int n = 0; n < 9; n++) {
    uint16_t p = (uint16_t)(0x0400 + 0x200 * n);
    put16(w, p + 0x1E, 0);
    put16(w, p, n % 3 == 2 ? 0x3000 : n == 4 ? 0x8100 : 0x8000);
    put16(w, p + 2, (uint16_t)(0x0400 | n << 9 | n));
    w[p + 4] = (uint8_t)(n & 1 ? 0x40 : 0x90);
    w[p + 5] = (uint8_t)(n & 2 ? 0xA0 : 0x00);
    put16(w, p + 8, (uint16_t)(30 * n - 20));
    put16(w, p + 0xC, (uint16_t)(25 * n));
    put16(w, p + 0x12, (uint16_t)(n * 77 & 0xFF));
  }
  put16(w, 0x09A0, 0x8000);
  put16(w, 0x09BE, 0);
  put16(w, 0x09A8, 0x0070);
  put16(w, 0x09AC, 0x0030);
  put16(w, 0x1AA0, 0x3000);
  put16(w, 0x1AA8, 0x00F8);
  put16(w, 0x1AAC, 0x0040);
  put16(w, 0x1B30, 0x8000);
  w[0x1B34] = 0x40;
  put16(w, 0x1B38, 0x0008);
  put16(w, 0x1B3C, 0x00D8);
  w[0x3000] = 3;
  const uint16_t dx[3] = {0x0000, 0xFFF0, 0x0008}, dy[3] = {0xFFF8, 0x0000, 0x0010};
  for (int i = 0; i < 3; i++) {
    w[0x3001 + 2 * i] = (uint8_t)(i == 1 ? 0x80 : 0);
    put16(w, 0x5000 + 2 * i, dx[i]);
    put16(w, 0x7000 + 2 * i, dy[i]);
    w[0x9000 + 2 * i] = (uint8_t)(0x30 + i);
    w[0x9001 + 2 * i] = (uint8_t)(i == 2 ? 0x20 : 0x41);
  }
  put16(w, 0x50, 1);
  put16(w, 0x54, 0);
  put16(w, 0x76, 0);
  w[0x7C] = 0x20;
  put16(w, 0xE4, 1);
  put16(w, 0xC0, 3);
  put16(w, 0x1D40, 0);
}

std::vector<std::pair<uint16_t, uint8_t>> g_writes;
BusDevices g_inner{}, g_wrap{};
void rec_write(uint16_t addr, uint8_t v) {
  g_writes.push_back({addr, v});
  g_inner.io_write(addr, v);
}
void rec_write16(uint16_t addr, uint16_t v) {
  g_writes.push_back({addr, (uint8_t)v});
  g_writes.push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  g_inner.io_write16(addr, v);
}

int g_builder_entries = 0;
void count_entries(CpuState *, uint32_t site) {
  if (site == 0x00957B) g_builder_entries++;
}

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  int healthy = 0;
  int native_entries = 0;  // native blocks at $80:957B
};

FrameRun frames(const std::vector<uint8_t> &rom, bool native, int n) {
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) recomp_install_dispatch_table();
  else dispatch_set_table(nullptr, 0);
  runtime_register_host(&kHost);
  FrameRun r;
  if (SnesInit(rom.data(), rom.size()) == nullptr) return r;
  machine_reset(0);
  g_cpu.s = 0x01FF;
  cpu_state_init(&g_cpu, runtime_wram());
  if (run_reset_vector() != 0) return r;
  scene(g_cpu.wram);
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = rec_write;
  if (g_inner.io_write16) g_wrap.io_write16 = rec_write16;
  g_writes.clear();
  bus_set_devices(&g_wrap);
  g_builder_entries = 0;
  recomp_set_site_hook(count_entries);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) {
    run_frame(pads, 1, 1);
    r.healthy += bridge_frame_healthy() ? 1 : 0;
  }
  bus_set_devices(nullptr);
  recomp_set_site_hook(nullptr);
  r.native_entries = g_builder_entries;
  r.wram.assign(g_cpu.wram, g_cpu.wram + 0x20000);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_writes;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(SpriteFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  FrameRun n = frames(rom, true, 6);
  FrameRun i = frames(rom, false, 6);
  EXPECT_EQ(n.healthy, 6);
  EXPECT_EQ(i.healthy, 6);
  EXPECT_EQ(n.native_entries, 6);
  EXPECT_EQ(i.native_entries, 0);
  ASSERT_EQ(n.wram.size(), i.wram.size());
  int shown = 0;
  for (size_t k = 0; k < n.wram.size(); k++)
    if (n.wram[k] != i.wram[k] && shown++ < 4) ADD_FAILURE() << "WRAM $" << std::hex << k;
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_TRUE(n.writes == i.writes) << n.writes.size() << " against " << i.writes.size();
  // The builder drew: entries of the walks below the 32 reserved ones.
  EXPECT_NE(n.wram[0x035F], 0xF0);
  EXPECT_NE(n.vram[0x10], 0);
}

}  // namespace
