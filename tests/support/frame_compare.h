// End-to-end frames of a game package: a synthetic cartridge booted through
// the frame bridge and run for a few frames, once with the game's native
// routines installed and once all interpreted (ORVIK_LLE_BOUNCE=0), with
// every hardware register write logged; the two runs must leave the same
// work RAM, colour memory and VRAM and write the same registers in the same
// order. Header-only: include it once in a test program that links the
// port (the frame bridge) and reads its readings (tests/support/readings.h).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace frame_compare {

struct RegWrite {
  uint16_t addr;
  uint8_t value;
  bool operator==(const RegWrite &o) const { return addr == o.addr && value == o.value; }
};

struct Run {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> cgram, vram;
  std::vector<RegWrite> writes;
};

inline std::vector<RegWrite> *g_log = nullptr;
inline BusDevices g_inner{};
inline BusDevices g_wrap{};
// With an echoing sound CPU the port writes are logged by the observers
// below, once each, whether the game's code or a native exchange made them.
inline bool g_echo = false;
inline bool logged_here(uint16_t addr) { return g_log && !(g_echo && addr >= 0x2140 && addr < 0x2180); }
inline void log_write(uint16_t addr, uint8_t v) {
  if (logged_here(addr)) g_log->push_back({addr, v});
  g_inner.io_write(addr, v);
}
inline void log_write16(uint16_t addr, uint16_t v) {
  if (logged_here(addr)) {
    g_log->push_back({addr, (uint8_t)v});
    g_log->push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  }
  g_inner.io_write16(addr, v);
}

// The echoing sound CPU: parked in a loop of its own, it answers every
// write of ports 0 and 1 at once with the same byte (ports 2 and 3 carry
// data only), so the game's write-and-wait loops and the native exchanges
// both end at their first compare. An exchange reports itself to the wide
// observer first; a wide one writes port n + 1 before port n.
inline bool g_skip_narrow = false;
inline void echo(uint8_t port, uint8_t v) {
  if (g_log) g_log->push_back({(uint16_t)(0x2140 + (port & 3)), v});
  if ((port & 3) >= 2) return;
  if (Apu *apu = apu_current()) apu->out_ports[port & 3] = v;
}
inline void echo_narrow(uint8_t port, uint8_t v) {
  if (g_skip_narrow) {
    g_skip_narrow = false;
    return;
  }
  echo(port, v);
}
inline void echo_wide(uint8_t port, uint16_t v, uint8_t wide) {
  if (wide) echo((uint8_t)(port + 1), (uint8_t)(v >> 8));
  echo(port, (uint8_t)v);
  g_skip_narrow = true;
}
inline void park_sound_cpu() {
  Apu *apu = apu_current();
  if (!apu) return;
  apu->ram[0x0300] = 0x2F;  // BRA $0300
  apu->ram[0x0301] = 0xFE;
  apu->spc->pc = 0x0300;
  for (int p = 0; p < 4; p++) apu->out_ports[p] = 0;
}

// The main chunks of the program's readings and its neighbours' on `cart`.
inline void put_readings(CartBuilder &cart) {
  uint32_t n = 0;
  for (int own = 1; own >= 0; own--) {
    const ReadingFile *const *files = own ? readings_table(&n) : neighbour_readings_table(&n);
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++)
        if (files[f]->chunks[c].m == 255)
          cart.put(files[f]->chunks[c].at, files[f]->chunks[c].bytes, files[f]->chunks[c].size);
  }
}

// True where a reading of the program or of its neighbours holds bytes:
// a stand-in for a routine that is not native yet goes only elsewhere.
inline bool covered(uint32_t address) {
  static const Readings all = [] {
    std::vector<const ReadingFile *> files;
    uint32_t n = 0;
    const ReadingFile *const *own = readings_table(&n);
    files.assign(own, own + n);
    const ReadingFile *const *nb = neighbour_readings_table(&n);
    files.insert(files.end(), nb, nb + n);
    return Readings(files.data(), (uint32_t)files.size());
  }();
  return all.covered(address);
}

// Boots `rom` through its reset vector and runs `frames` frames; `pads`
// gives pad 1's buttons for each frame, `after` looks at the machine after
// each one; `echo_sound` parks the sound CPU and echoes its ports (above).
inline Run run(const std::vector<uint8_t> &rom, bool native, int frames,
               const std::function<uint16_t(int frame)> &pads = nullptr,
               const std::function<void(int frame)> &after = nullptr, bool echo_sound = false) {
  static const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                                   nullptr, nullptr,     nullptr,    nullptr, nullptr};
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) recomp_install_dispatch_table();
  else dispatch_set_table(nullptr, 0);
  runtime_register_host(&kHost);
  Run out;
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
  g_echo = echo_sound;
  g_skip_narrow = false;
  if (echo_sound) {
    park_sound_cpu();
    apu_set_port_observer(echo_narrow);
    apu_set_port_observer_wide(echo_wide);
  }
  g_log = &out.writes;
  run_reset_vector();
  for (int i = 0; i < frames; i++) {
    const uint16_t p[4] = {pads ? pads(i) : (uint16_t)0, 0, 0, 0};
    run_frame(p, 1, 1);
    if (after) after(i);
  }
  g_log = nullptr;
  if (echo_sound) {
    apu_set_port_observer(nullptr);
    apu_set_port_observer_wide(nullptr);
  }
  g_echo = false;
  out.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  out.cgram.assign(g_snes->ppu->mem.cgram, g_snes->ppu->mem.cgram + 256);
  out.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 32768);
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return out;
}

// Both runs agree; `compared` leaves WRAM offsets out of the comparison.
inline void expect_same(const Run &n, const Run &i, const std::function<bool(uint32_t)> &compared = nullptr) {
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  ASSERT_EQ(i.wram.size(), (size_t)kWramSize);
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if ((!compared || compared(k)) && n.wram[k] != i.wram[k] && shown++ < 4)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $" << (int)i.wram[k];
  EXPECT_TRUE(n.cgram == i.cgram);
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (!(n.writes[k] == i.writes[k])) {
      ADD_FAILURE() << "register write " << k << ": native $" << std::hex << n.writes[k].addr << "=$"
                    << (int)n.writes[k].value << ", interpreted $" << i.writes[k].addr << "=$" << (int)i.writes[k].value;
      break;
    }
  }
}

}  // namespace frame_compare
