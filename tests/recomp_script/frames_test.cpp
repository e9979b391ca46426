// The screen-script package end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') writes the default settings,
// puts them into force and sets up both sides' formation lists from its
// reset code; its vertical-blank routine runs a screen script each frame
// that clears and uploads a tilemap buffer, queues and flushes a transfer,
// loads a window set, sets up the side records and the team blocks and
// starts a palette script. A few frames run through the frame bridge with
// the native package and again all interpreted; work RAM, VRAM and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/bus.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/recomp_script/script_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

struct RegWrite {
  uint16_t addr;
  uint8_t value;
  bool operator==(const RegWrite &o) const { return addr == o.addr && value == o.value; }
};
std::vector<RegWrite> *g_log = nullptr;
BusDevices g_inner{};
BusDevices g_wrap{};
void log_write(uint16_t addr, uint8_t v) {
  if (g_log) g_log->push_back({addr, v});
  g_inner.io_write(addr, v);
}
void log_write16(uint16_t addr, uint16_t v) {
  if (g_log) {
    g_log->push_back({addr, (uint8_t)v});
    g_log->push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  }
  g_inner.io_write16(addr, v);
}

// Whether any reading on the cartridge holds the address.
bool on_cart(uint32_t a) {
  uint32_t n = 0;
  for (int own = 0; own < 2; own++) {
    const ReadingFile *const *files = own ? readings_table(&n) : neighbour_readings_table(&n);
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++) {
        const ReadingChunk &ch = files[f]->chunks[c];
        if (ch.m == 255 && (a & 0x7FFFFF) >= (ch.at & 0x7FFFFF) && (a & 0x7FFFFF) < (ch.at & 0x7FFFFF) + ch.size)
          return true;
      }
  }
  return false;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCRIPT FRAMES");
  uint32_t n = 0;
  for (int own = 0; own < 2; own++) {
    const ReadingFile *const *files = own ? readings_table(&n) : neighbour_readings_table(&n);
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++)
        if (files[f]->chunks[c].m == 255) cart.put(files[f]->chunks[c].at, files[f]->chunks[c].bytes, files[f]->chunks[c].size);
  }
  put_script_tables(cart, on_cart);
  cart.put(0x808000, {0x5C, 0x00, 0xF0, 0x80});  // JML $80:F000
  cart.put(0x80F000, {
                         0x78, 0x18, 0xFB,              // SEI; CLC; XCE
                         0xC2, 0x30,                    // REP #$30
                         0xA9, 0xAF, 0x01, 0x1B,        // LDA #$01AF; TCS
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
                         0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A
                         0xA9, 0x14, 0x00, 0x8D, 0xAC, 0x1E,  // LDA #$0014; STA $1EAC
                         0x22, 0xB1, 0xA3, 0x85,        // JSL $85:A3B1 the defaults
                         0x22, 0xFB, 0xA3, 0x85,        // JSL $85:A3FB the settings into force
                         0x22, 0x33, 0xAA, 0x85,        // JSL $85:AA33 both sides' formation lists
                         0xE2, 0x20, 0xA9, 0x80,        // SEP #$20; LDA #$80
                         0x8D, 0x00, 0x42,              // STA $4200: NMI on
                         0xC2, 0x20, 0x58,              // REP #$20; CLI
                         0x5C, 0xD4, 0x80, 0x80,        // JML $80:80D4 (idle loop)
                     });
  cart.put(0x8080D4, {0x80, 0xFE});
  cart.put(0x8080E0, {  // the vertical-blank routine the frame bridge enters
                         0xC2, 0x30,                    // REP #$30
                         0x48, 0xDA, 0x5A, 0x0B, 0x8B,  // PHA; PHX; PHY; PHD; PHB
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                         0xC2, 0x20,                    // REP #$20
                         0xEE, 0x22, 0x15,              // INC $1522: the other side each frame
                         0xA9, 0x01, 0x00, 0x2D, 0x22, 0x15, 0x8D, 0x22, 0x15,  // LDA #1; AND $1522; STA $1522
                         0xA9, 0x00, 0x90,              // LDA #$9000
                         0x22, 0xD6, 0x9F, 0x85,        // JSL $85:9FD6 the screen script
                         0xC2, 0x30,                    // REP #$30
                         0xAB, 0x2B, 0x7A, 0xFA, 0x68,  // PLB; PLD; PLY; PLX; PLA
                         0x40,                          // RTI
                     });
  cart.vector(kVecNativeNmi, 0x80E0);
  const std::vector<uint8_t> script = {
      0x74, 0x00, 0x01,                          // no row uploads while drawing
      0x1E,                                      // clear $7F:D000
      0x28,                                      // queue the BG1 map
      0x0A, 0x00, 0x20, 0x40, 0x00, 0x7F, 0x00, 0xD0,  // one more transfer
      0x0C,                                      // flush the queue now
      0x76, 0x00, 0x01,                          // row uploads on again
      0x16, 0x01,                                // window set 1
      0x56, 0x05, 0x07,                          // record $1280
      0x2E, 0x05, 0x07,                          // record C of the side
      0x32, 0x03, 0x07,                          // record A
      0x54, 0x03, 0x07,                          // record B of side 1
      0x5C,                                      // the header records
      0x46,                                      // both team blocks
      0x4E, 0x25, 0x90,                          // jump over a byte
      0x00,
      0x4A,                                      // the side's palette script
      0x36,                                      // the BG1 map, 4 KB
      0xFF,
  };
  cart.put(0x879000, script.data(), script.size());
  return cart.build();
}

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<RegWrite> writes;
  int native_steps = 0;
};

FrameRun run_frames(bool native, int frames) {
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) recomp_install_dispatch_table();
  else dispatch_set_table(nullptr, 0);
  static const std::vector<uint8_t> rom = build_cart();
  runtime_register_host(&kHost);
  FrameRun out;
  if (!SnesInit(rom.data(), rom.size())) {
    ADD_FAILURE() << "machine";
    return out;
  }
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  memset(g_cpu.wram, 0, kWramSize);
  g_cpu.s = 0x01FF;
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = log_write;
  if (g_inner.io_write16) g_wrap.io_write16 = log_write16;
  bus_set_devices(&g_wrap);
  g_log = &out.writes;
  // Native blocks of the package counted at the per-site hook (the step
  // loop's return point, once per opcode).
  static int step_blocks;
  step_blocks = 0;
  recomp_set_site_hook([](CpuState *, uint32_t site) { step_blocks += site == 0x059FF8; });
  run_reset_vector();
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < frames; i++) {
    run_frame(pads, 1, 1);
    recomp_set_site_hook([](CpuState *, uint32_t site) { step_blocks += site == 0x059FF8; });
  }
  recomp_set_site_hook(nullptr);
  out.native_steps = step_blocks;
  g_log = nullptr;
  out.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  out.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 32768);
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return out;
}

TEST(ScriptFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 4;
  FrameRun n = run_frames(true, kFrames);
  FrameRun i = run_frames(false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  ASSERT_EQ(i.wram.size(), (size_t)kWramSize);
  // The package ran: the defaults and settings, the scripts' records and
  // the flushed queue.
  EXPECT_GE(n.native_steps, kFrames - 1) << "the step loop did not run natively";
  EXPECT_EQ(i.native_steps, 0);
  EXPECT_EQ(n.wram[0x0DA0], 0x3C);
  EXPECT_EQ(n.wram[0x1F9C], 0x02);
  EXPECT_EQ(n.wram[0x1288], 0x05);
  EXPECT_EQ(n.wram[0x1280] | n.wram[0x1281] << 8, 0x4528);
  EXPECT_EQ(n.wram[0x1468] | n.wram[0x1469] << 8, 0x9028);
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if (n.wram[k] != i.wram[k] && shown++ < 4)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $" << (int)i.wram[k];
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (!(n.writes[k] == i.writes[k])) {
      ADD_FAILURE() << "register write " << k << ": native $" << std::hex << n.writes[k].addr << "=$" << (int)n.writes[k].value
                    << ", interpreted $" << i.writes[k].addr << "=$" << (int)i.writes[k].value;
      break;
    }
  }
}

}  // namespace
