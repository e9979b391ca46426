// The package end to end: a synthetic cartridge whose vertical-blank routine
// creates a screen object, clears both per-side blocks, runs the roster
// panel's counter step and sets up the four-entry name panel (entered with
// 8-bit registers), run for several frames through the frame bridge once
// with the package native and once all interpreted: the same WRAM, VRAM and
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

void put_readings(CartBuilder &cart, const ReadingFile *const *table, uint32_t files) {
  for (uint32_t f = 0; f < files; f++)
    for (uint32_t c = 0; c < table[f]->chunk_count; c++) {
      const ReadingChunk &k = table[f]->chunks[c];
      if (k.m == 255) cart.put(k.at, k.bytes, k.size);
    }
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("PANEL FRAMES");
  uint32_t files = 0;
  const ReadingFile *const *own = readings_table(&files);
  put_readings(cart, own, files);
  const ReadingFile *const *nb = neighbour_readings_table(&files);
  put_readings(cart, nb, files);
  cart.put(0x808000, {
                         0x78, 0x18, 0xFB,              // SEI; CLC; XCE
                         0xC2, 0x30,                    // REP #$30
                         0xA9, 0xAF, 0x01, 0x1B,        // LDA #$01AF; TCS
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x80, 0x80, 0xAB, 0xAB,  // PEA $8080; PLB; PLB
                         0x5C, 0xD4, 0x80, 0x80,        // JML $80:80D4 (idle loop)
                     });
  cart.put(0x8080D4, {0x80, 0xFE});
  cart.put(0x8080E0, {
                         0xC2, 0x30,                    // REP #$30
                         0x48, 0xDA, 0x5A, 0x0B, 0x8B,  // PHA; PHX; PHY; PHD; PHB
                         0xF4, 0x80, 0x80, 0xAB, 0xAB,  // PEA $8080; PLB; PLB
                         0xA9, 0x00, 0x19, 0x5B,        // LDA #$1900; TCD: the creator
                         0xA9, 0x34, 0x12,              // LDA #$1234
                         0xA2, 0x02, 0x00,              // LDX #2
                         0xA0, 0x03, 0x00,              // LDY #3
                         0x22, 0x06, 0x80, 0x86,        // JSL $86:8006
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0x22, 0xDB, 0xC0, 0x86,        // JSL $86:C0DB (index 0)
                         0xA9, 0x01, 0x00,              // LDA #1
                         0x22, 0xDB, 0xC0, 0x86,        // JSL $86:C0DB (index 1)
                         0xA9, 0x00, 0x15, 0x5B,        // LDA #$1500; TCD: the roster panel
                         0xA9, 0x01, 0x00, 0x85, 0x1E,  // LDA #1; STA $1E: a pending command
                         0x22, 0x2C, 0xB1, 0x86,        // JSL $86:B12C
                         0xE6, 0x1C,                    // INC $1C: the panel kind
                         0xA5, 0x1C, 0x29, 0x03, 0x00,  // LDA $1C; AND #3
                         0x85, 0x1C,                    // STA $1C
                         0xE2, 0x30,                    // SEP #$30
                         0x22, 0x4C, 0xBA, 0x86,        // JSL $86:BA4C
                         0xC2, 0x30,                    // REP #$30
                         0xAB, 0x2B, 0x7A, 0xFA, 0x68,  // PLB; PLD; PLY; PLX; PLA
                         0x40,                          // RTI
                     });
  // The pool take of the kick-off package (not native yet) gives the
  // record $1240. The script interpreter is a neighbour (native, its reading
  // on the cartridge): each script the name panel starts ends at its first
  // byte.
  cart.put(0xA4D4A3, {0xA2, 0x40, 0x12, 0x18, 0x6B});
  for (uint32_t at : {0x87A100u, 0x87A110u, 0x87A120u, 0x87A130u, 0x87B085u, 0x87B08Cu}) cart.put(at, {0xFF});
  cart.put(0x80D901, {0x00, 0x30, 0x20, 0x30});                          // per-side blocks $7E:3000/$3020
  cart.put(0x80DC89, {0x00, 0xA1, 0x10, 0xA1, 0x20, 0xA1, 0x30, 0xA1});  // name panel scripts
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.build();
}

void put16(uint8_t *w, uint32_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
}

// The creator's record, the roster panel's page and the blocks to clear.
void scene(uint8_t *w) {
  memset(w + 0x1200, 0, 0x0800);
  for (uint32_t a = 0x3000; a < 0x3030; a++) w[a] = 0x77;
  put16(w, 0x1900 + 0x3E, 0xFFFF);
  put16(w, 0x1500 + 0xEE, 1);
  const uint16_t names[4] = {0x0001, 0x0005, 0x00FF, 0x0104};
  for (int i = 0; i < 4; i++) put16(w, 0x1500 + 0xF2 + 2 * i, names[i]);
  put16(w, 0x1524, 1);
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

int g_native_blocks = 0;
void count_blocks(CpuState *, uint32_t site) {
  if (site == 0x068006 || site == 0x06C0DB || site == 0x06BBF2) g_native_blocks++;
}

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  int healthy = 0;
  int native_blocks = 0;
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
  g_native_blocks = 0;
  recomp_set_site_hook(count_blocks);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) {
    run_frame(pads, 1, 1);
    r.healthy += bridge_frame_healthy() ? 1 : 0;
  }
  bus_set_devices(nullptr);
  recomp_set_site_hook(nullptr);
  r.native_blocks = g_native_blocks;
  r.wram.assign(g_cpu.wram, g_cpu.wram + 0x20000);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_writes;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(PanelFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  FrameRun n = frames(rom, true, 5);
  FrameRun i = frames(rom, false, 5);
  EXPECT_EQ(n.healthy, 5);
  EXPECT_EQ(i.healthy, 5);
  EXPECT_EQ(n.native_blocks, 5 * 4);  // the creation, two clears and the build per frame
  EXPECT_EQ(i.native_blocks, 0);
  ASSERT_EQ(n.wram.size(), i.wram.size());
  int shown = 0;
  for (size_t k = 0; k < n.wram.size(); k++)
    if (n.wram[k] != i.wram[k] && shown++ < 4) ADD_FAILURE() << "WRAM $" << std::hex << k;
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_TRUE(n.writes == i.writes) << n.writes.size() << " against " << i.writes.size();
  // The routines did their work: the object, the blocks, the panel's next step.
  EXPECT_EQ(n.wram[0x1240 + 0x16] | n.wram[0x1240 + 0x17] << 8, 0x1234);
  EXPECT_EQ(n.wram[0x3000], 0);
  EXPECT_EQ(n.wram[0x3029], 0);
  EXPECT_EQ(n.wram[0x302A], 0x77);
  EXPECT_EQ(n.wram[0x1538] | n.wram[0x1539] << 8, 0xB74A);
  EXPECT_EQ(n.wram[0x151E] | n.wram[0x151F] << 8, 0);
}

}  // namespace
