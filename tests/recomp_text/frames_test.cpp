// The drawing entries end to end: a synthetic cartridge whose vertical-
// blank routine draws glyph text, strings, a tile string, the digits of the
// frame counter and an element frame each frame, then sends the BG3 work
// copy to VRAM by DMA; run for several frames through the frame bridge once
// with the game code native and once all interpreted: the same WRAM, VRAM
// and register writes.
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

// The main chunks of `files`; of the neighbours only the queue and
// arithmetic services ($80:8AD8-$80:8E6F) the drawing routines call.
void put_chunks(CartBuilder &cart, const ReadingFile *const *files, uint32_t count, bool services_only) {
  for (uint32_t f = 0; f < count; f++)
    for (uint32_t c = 0; c < files[f]->chunk_count; c++) {
      const ReadingChunk &k = files[f]->chunks[c];
      if (k.m != 255) continue;
      if (services_only && (k.at < 0x808AD8 || k.at >= 0x808E70)) continue;
      cart.put(k.at, k.bytes, k.size);
    }
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("TEXT FRAMES");
  uint32_t n = 0;
  const ReadingFile *const *own = readings_table(&n);
  put_chunks(cart, own, n, false);
  const ReadingFile *const *nb = neighbour_readings_table(&n);
  put_chunks(cart, nb, n, true);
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
                         0xA9, 0x00, 0x10, 0x85, 0x48,  // LDA #$1000; STA $48: the queue afresh
                         0xA9, 0x00, 0x14, 0x85, 0x4A,  // LDA #$1400; STA $4A
                         0xE6, 0x76,                    // INC $76
                         0xA9, 0x06, 0x02, 0xA2, 0x40, 0x00, 0xA0, 0x00, 0x90,  // 2 lines of 6 at $0040
                         0x22, 0x3A, 0x8B, 0x85,                                // JSL $85:8B3A
                         0xA9, 0x05, 0x03, 0xA2, 0x80, 0x01, 0xA0, 0x40, 0x90,  // 3 lines of 5 at $0180
                         0x22, 0xA4, 0x8D, 0x85,                                // JSL $85:8DA4
                         0xA9, 0x04, 0x02, 0xA2, 0x42, 0x18, 0xA0, 0x80, 0x90,  // 2 lines of 4 at VRAM $1842
                         0x22, 0x74, 0x8F, 0x85,                                // JSL $85:8F74
                         0xA5, 0x76, 0x22, 0x85, 0x88, 0x85,  // LDA $76; JSL $85:8885
                         0x8D, 0x02, 0x03,                    // STA $0302
                         0xA5, 0x76, 0x49, 0xFF, 0xFF, 0x1A,  // LDA $76; EOR #$FFFF; INC A (N set)
                         0x22, 0x85, 0x88, 0x85,              // JSL $85:8885: negated first
                         0x8D, 0x04, 0x03,                    // STA $0304
                         0xA5, 0x76, 0x29, 0x03, 0x00, 0x1A,  // LDA $76; AND #3; INC A
                         0x22, 0xD5, 0x91, 0x85,              // JSL $85:91D5
                         0xC2, 0x30,                          // REP #$30
                         0xA9, 0x00, 0x50, 0x8D, 0x16, 0x21,  // VRAM word $5000
                         0xA9, 0x01, 0x18, 0x8D, 0x00, 0x43,  // LDA #$1801; STA $4300
                         0xA9, 0x00, 0xE0, 0x8D, 0x02, 0x43,  // LDA #$E000; STA $4302
                         0xA9, 0x00, 0x08, 0x8D, 0x05, 0x43,  // LDA #$0800; STA $4305
                         0xE2, 0x20,                          // SEP #$20
                         0xA9, 0x7F, 0x8D, 0x04, 0x43,        // LDA #$7F; STA $4304
                         0xA9, 0x80, 0x8D, 0x15, 0x21,        // LDA #$80; STA $2115
                         0xA9, 0x01, 0x8D, 0x0B, 0x42,        // LDA #1; STA $420B: the work copy to VRAM
                         0xC2, 0x30,                          // REP #$30
                         0xAB, 0x2B, 0x7A, 0xFA, 0x68,        // PLB; PLD; PLY; PLX; PLA
                         0x40,                                // RTI
                     });
  // GlyphFont, CharacterTable, ElementTable and the texts of bank $87.
  std::vector<uint8_t> font;
  for (int c = 0; c < 0xFE; c++) font.insert(font.end(), {(uint8_t)(c * 3), (uint8_t)(c * 3 + 1)});
  cart.put(0x87BE6A, font.data(), font.size());
  std::vector<uint8_t> chars;
  for (int c = 0; c < 256; c++) chars.insert(chars.end(), {(uint8_t)c, (uint8_t)(c & 3)});
  cart.put(0x87C016, chars.data(), chars.size());
  cart.put(0x87AC84, {0x00, 0xE0, 0x02, 0x00, 0x42, 0xE0, 0x05, 0x03, 0x10, 0xE1, 0x01, 0x40, 0x86, 0xE2, 0x08, 0x02});
  cart.put(0x879000, {0x41, 0x42, 0xFB, 0x01, 0x5E, 0xFD, 0x24, 0xFE, 0x01, 0x43, 0x00, 0xA0, 0xFF, 0x00, 0x44});
  cart.put(0x879040, {0x41, 0xFD, 0x28, 0x42, 0xFC, 0x43, 0xFB, 0x02, 0x44, 0x45, 0xFE, 0x46, 0xFF});
  cart.put(0x879080, {0x10, 0x11, 0xFD, 0x0C, 0x12, 0xFC, 0x13, 0xFB, 0x01, 0x14, 0x15});
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.build();
}

void put16(uint8_t *w, uint32_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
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

// Native entry blocks of the five entries the frame calls.
int g_entries = 0;
void count_entries(CpuState *, uint32_t site) {
  if (site == 0x058B3A || site == 0x058DA4 || site == 0x058F74 || site == 0x058885 || site == 0x0591D5) g_entries++;
}

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  int healthy = 0;
  int native_entries = 0;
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
  put16(g_cpu.wram, 0x1406, 0);       // ScreenFlags: uploads on
  put16(g_cpu.wram, 0x1EB0, 0x0053);  // BG3 tilemap at VRAM $5000
  put16(g_cpu.wram, 0x0000, 1);
  put16(g_cpu.wram, 0x0076, 9990);    // the counter runs past 9999
  put16(g_cpu.wram, 0x0304, 0);
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = rec_write;
  if (g_inner.io_write16) g_wrap.io_write16 = rec_write16;
  g_writes.clear();
  bus_set_devices(&g_wrap);
  g_entries = 0;
  recomp_set_site_hook(count_entries);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) {
    run_frame(pads, 1, 1);
    r.healthy += bridge_frame_healthy() ? 1 : 0;
  }
  bus_set_devices(nullptr);
  recomp_set_site_hook(nullptr);
  r.native_entries = g_entries;
  r.wram.assign(g_cpu.wram, g_cpu.wram + 0x20000);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_writes;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(TextFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  FrameRun n = frames(rom, true, 12);
  FrameRun i = frames(rom, false, 12);
  EXPECT_EQ(n.healthy, 12);
  EXPECT_EQ(i.healthy, 12);
  EXPECT_EQ(n.native_entries, 6 * 12);  // five entries, the digits twice
  EXPECT_EQ(i.native_entries, 0);
  ASSERT_EQ(n.wram.size(), i.wram.size());
  int shown = 0;
  for (size_t k = 0; k < n.wram.size(); k++)
    if (n.wram[k] != i.wram[k] && shown++ < 4) ADD_FAILURE() << "WRAM $" << std::hex << k;
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_TRUE(n.writes == i.writes) << n.writes.size() << " against " << i.writes.size();
  // The frames drew: the glyph text's first entry in VRAM, the clamped digits.
  EXPECT_NE(n.vram[0x5040], 0);
  EXPECT_EQ(n.wram[0x0302] | n.wram[0x0303] << 8, 0x9999);
  EXPECT_EQ(n.wram[0x0304] | n.wram[0x0305] << 8, 0x9999);
}

}  // namespace
