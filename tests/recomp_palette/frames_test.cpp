// The palette package end to end: a synthetic cartridge carrying the
// package's readings (with the kernel's) boots, starts a fade in slot 0,
// scripts in slots 1 and 2 and a level fade in slot 3 from its reset code, and its vertical-blank routine
// sends the requested colours ($80:81B3), the brightness and then calls the
// palette task runner. A few frames run through the frame bridge with the
// native package and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes must agree.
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

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PALETTE FRAMES");
  uint32_t n = 0;
  for (const ReadingFile *const *files : {readings_table(&n)}) {
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++)
        if (files[f]->chunks[c].m == 255) cart.put(files[f]->chunks[c].at, files[f]->chunks[c].bytes, files[f]->chunks[c].size);
  }
  const ReadingFile *const *nb = neighbour_readings_table(&n);
  for (uint32_t f = 0; f < n; f++)
    for (uint32_t c = 0; c < nb[f]->chunk_count; c++)
      if (nb[f]->chunks[c].m == 255) cart.put(nb[f]->chunks[c].at, nb[f]->chunks[c].bytes, nb[f]->chunks[c].size);
  const uint16_t ops[44] = {0xA417, 0xA4CE, 0xA51F, 0xA572, 0xA5E1, 0xA6B6, 0xA753, 0xA811, 0xA861, 0xA879, 0xA417,
                            0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA900, 0xA8FA, 0xA9B4, 0xA9B4, 0xAA88,
                            0xAAA0, 0xAAAC, 0xAACA, 0xAAD2, 0xAB2B, 0xABEB, 0xADF9, 0xAC8F, 0xAD31, 0xAEC9, 0xAEE2,
                            0xAEF0, 0xAEEA, 0xAAFA, 0xAB02, 0xAA45, 0xAEFB, 0xAA40, 0xA947, 0xA913, 0xA91E, 0xA932};
  for (int k = 0; k < 44; k++) cart.put(0x80A476 + 2 * k, {(uint8_t)ops[k], (uint8_t)(ops[k] >> 8)});
  cart.put(0x808000, {0x5C, 0x00, 0xF0, 0x80});  // JML $80:F000
  cart.put(0x80F000, {
                         0x78, 0x18, 0xFB,              // SEI; CLC; XCE
                         0xC2, 0x30,                    // REP #$30
                         0xA9, 0xAF, 0x01, 0x1B,        // LDA #$01AF; TCS
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0xA9, 0x00, 0x2C, 0x85, 0x42,  // LDA #$2C00; STA $42
                         0x64, 0x40, 0x64, 0x68,        // STZ $40; STZ $68
                         0x22, 0xBA, 0xA2, 0x80,        // JSL $80:A2BA stop all
                         0x22, 0xA3, 0xA2, 0x80,        // JSL $80:A2A3 fade up in slot 0
                         0xA0, 0x00, 0x8C,              // LDY #$8C00
                         0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D script in slot 1
                         0xA0, 0x00, 0x8D,              // LDY #$8D00
                         0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D script in slot 2
                         0xA0, 0x44, 0x92,              // LDY #$9244
                         0x22, 0x1D, 0xA3, 0x80,        // JSL $80:A31D operation 7 in slot 3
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
                         0xAD, 0xA0, 0x1E,              // LDA $1EA0
                         0x8D, 0x00, 0x21,              // STA $2100: the brightness
                         0xC2, 0x20,                    // REP #$20
                         0x20, 0xB3, 0x81,              // JSR $81B3 colours and sprites
                         0x22, 0xB1, 0xA3, 0x80,        // JSL $80:A3B1 palette task runner
                         0xC2, 0x30,                    // REP #$30
                         0xAB, 0x2B, 0x7A, 0xFA, 0x68,  // PLB; PLD; PLY; PLX; PLA
                         0x40,                          // RTI
                     });
  cart.vector(kVecNativeNmi, 0x80E0);
  // Slot 1's script: 43 (colour block $89:9000 to colours 4-7), 32 (upload,
  // then at once) 31 n = 2, 24 (working to second buffer), 37 (sixteen
  // colour rows, colour 0 := $1234, upload, end).
  std::vector<uint8_t> script = {0x2B, 0x04, 0x00, 0x90, 0x89, 0x20, 0x1F, 0x02, 0x00, 0x18, 0x25, 0x34, 0x12};
  for (int r = 0; r < 16; r++) script.push_back((uint8_t)(r * 3));
  cart.put(0x818C00, script.data(), script.size());
  cart.put(0x899000, {0x07, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08});
  // Slot 2's script: 27 (D 0, C 2, colours 4-7), 26 (D 0, N 2, colours
  // 8-9), end. Slot 3: operation 7 over colours 4-7 into the second buffer.
  cart.put(0x818D00, {0x1B, 0x00, 0x00, 0x02, 0x01, 0x04, 0x03, 0x1A, 0x00, 0x00, 0x02, 0x01, 0x08, 0x01, 0x00});
  cart.put(0x819244, {0x00, 0x08, 0x2C, 0x10, 0x2C, 0x40, 0x2E});
  std::vector<uint8_t> rows;
  for (int i = 0; i < 52 * 32; i++) rows.push_back((uint8_t)(i * 13 + 5));
  cart.put(0x86F962, rows.data(), rows.size());
  return cart.build();
}

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> cgram, vram;
  std::vector<RegWrite> writes;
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
  run_reset_vector();
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < frames; i++) run_frame(pads, 1, 1);
  g_log = nullptr;
  out.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  out.cgram.assign(g_snes->ppu->mem.cgram, g_snes->ppu->mem.cgram + 256);
  out.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 32768);
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return out;
}

TEST(PaletteFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 8;
  FrameRun n = run_frames(true, kFrames);
  FrameRun i = run_frames(false, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  ASSERT_EQ(i.wram.size(), (size_t)kWramSize);
  // The tasks ran: the fade has reached a level, the script's colours and
  // rows are in colour memory and slot 1 is free again.
  EXPECT_GE(n.wram[0x1EA0], 4);
  EXPECT_EQ(n.wram[0x11B0] | n.wram[0x11B1], 0);
  EXPECT_EQ(n.cgram[0], 0x1234);
  EXPECT_EQ(n.wram[0x11C0] | n.wram[0x11C1], 0);  // the timed steps ran to the script's end
  EXPECT_EQ(n.wram[0x11D0], 7);                     // operation 7 still fading
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    // Below S the stack page differs where the copy routine calls its block-
    // move stub: the interpreted JSR leaves its return address there.
    if (k < 0x0100 || k >= 0x0200)
      if (n.wram[k] != i.wram[k] && shown++ < 4)
        ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $" << (int)i.wram[k];
  EXPECT_TRUE(n.cgram == i.cgram);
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
