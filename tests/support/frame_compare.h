// End-to-end frames of a game package: a synthetic cartridge booted through
// the frame bridge and run for a few frames, once with the game's native
// routines installed and once all interpreted (ORVIK_LLE_BOUNCE=0), with
// every hardware register write logged; the two runs must leave the same
// work RAM, colour memory and VRAM and write the same registers in the same
// order. Header-only: include it once in a test program that links the
// port (the frame bridge) and reads its readings (tests/support/readings.h).
// The cartridge's frame comes from tests/support/cart_skeleton.h.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/program_readings.h"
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
  int reset = -1;               // what the reset routine's run returned (0: it reached the idle loop)
  std::vector<bool> healthy;    // the frame bridge's verdict on each frame
  std::vector<uint32_t> sites;  // native block sites (bit 23 cleared), with Options::record_sites
};

// What a run does besides booting and running frames.
struct Options {
  // Pad 1's buttons for each frame.
  std::function<uint16_t(int frame)> pads;
  // Work RAM before the reset routine runs (zeros otherwise).
  std::function<void(uint8_t *wram)> wram;
  // Once the reset routine has reached its idle loop, before the first frame.
  std::function<void()> after_reset;
  // Before and after each frame.
  std::function<void(int frame)> before, after;
  // The native routines of the native run (all of the game's otherwise).
  std::function<void()> install_native;
  // Park the sound CPU and echo its ports (below).
  bool echo_sound = false;
  // Log every native block site from the reset on; this hook stands in
  // for the bridge's own routine-entry hook for the whole run.
  bool record_sites = false;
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
// While set the sound CPU stands in its boot ROM instead: it answers
// nothing until $CC arrives on port 0.
inline bool g_boot_rom = false;
inline void echo(uint8_t port, uint8_t v) {
  if (g_log) g_log->push_back({(uint16_t)(0x2140 + (port & 3)), v});
  if ((port & 3) == 0 && v == 0xCC) g_boot_rom = false;
  if (g_boot_rom || (port & 3) >= 2) return;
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
// The echoing sound CPU back in its boot ROM: $AA/$BB on ports 0 and 1.
inline void sound_cpu_to_boot_rom() {
  if (Apu *apu = apu_current()) {
    apu->out_ports[0] = 0xAA;
    apu->out_ports[1] = 0xBB;
  }
  g_boot_rom = true;
}

// A work RAM that is not all zeros, for scenes where a routine must not
// count on cleared memory.
inline void patterned_wram(uint8_t *wram) {
  for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)(i * 31 + (i >> 9));
}

inline std::vector<uint32_t> *g_sites = nullptr;
inline void note_site(CpuState *, uint32_t site) {
  if (g_sites) g_sites->push_back(site & 0x7FFFFF);
}

// The main chunks of the program's readings, then its neighbours'; `keep`
// picks among them.
inline std::vector<const ReadingChunk *> main_chunks(
    const std::function<bool(const ReadingChunk &, bool own)> &keep = nullptr) {
  std::vector<const ReadingChunk *> out;
  uint32_t n = 0;
  for (int own = 1; own >= 0; own--) {
    const ReadingFile *const *files = own ? readings_table(&n) : neighbour_readings_table(&n);
    for (uint32_t f = 0; f < n; f++)
      for (uint32_t c = 0; c < files[f]->chunk_count; c++) {
        const ReadingChunk &k = files[f]->chunks[c];
        if (k.m == 255 && (!keep || keep(k, own == 1))) out.push_back(&k);
      }
  }
  return out;
}

// Those chunks on `cart`.
inline void put_readings(CartBuilder &cart, const std::function<bool(const ReadingChunk &, bool own)> &keep = nullptr) {
  for (const ReadingChunk *k : main_chunks(keep)) cart.put(k->at, k->bytes, k->size);
}

// True where a reading of the program or of its neighbours holds bytes:
// a stand-in for a routine that is not native yet goes only elsewhere.
inline bool covered(uint32_t address) { return program_readings().covered(address); }

// Boots `rom` through its reset vector and runs `frames` frames (see
// Options).
inline Run run(const std::vector<uint8_t> &rom, bool native, int frames, const Options &opt) {
  static const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                                   nullptr, nullptr,     nullptr,    nullptr, nullptr};
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  // The frame runner's host and its armed frame watchdog are ours only for
  // this run: a test that runs next in the same process (an interpreter-match
  // table) must find the machine without them, as it would alone.
  const RecompHost *const before = runtime_host();
  if (!native) dispatch_set_table(nullptr, 0);
  else if (opt.install_native) opt.install_native();
  else recomp_install_dispatch_table();
  runtime_register_host(&kHost);
  Run out;
  if (!SnesInit(rom.data(), rom.size())) {
    ADD_FAILURE() << "machine";
    return out;
  }
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  memset(g_cpu.wram, 0, kWramSize);
  if (opt.wram) opt.wram(g_cpu.wram);
  g_cpu.s = 0x01FF;
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = log_write;
  if (g_inner.io_write16) g_wrap.io_write16 = log_write16;
  bus_set_devices(&g_wrap);
  g_echo = opt.echo_sound;
  g_skip_narrow = false;
  g_boot_rom = false;
  if (opt.echo_sound) {
    park_sound_cpu();
    apu_set_port_observer(echo_narrow);
    apu_set_port_observer_wide(echo_wide);
  }
  g_log = &out.writes;
  if (opt.record_sites) {
    g_sites = &out.sites;
    recomp_set_site_hook(note_site);
  }
  out.reset = run_reset_vector();
  if (opt.after_reset) opt.after_reset();
  for (int i = 0; i < frames; i++) {
    const uint16_t p[4] = {opt.pads ? opt.pads(i) : (uint16_t)0, 0, 0, 0};
    if (opt.before) opt.before(i);
    run_frame(p, 1, 1);
    out.healthy.push_back(bridge_frame_healthy());
    if (opt.after) opt.after(i);
  }
  if (opt.record_sites) {
    recomp_set_site_hook(nullptr);
    g_sites = nullptr;
  }
  g_log = nullptr;
  if (opt.echo_sound) {
    apu_set_port_observer(nullptr);
    apu_set_port_observer_wide(nullptr);
  }
  g_echo = false;
  g_boot_rom = false;
  out.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  out.cgram.assign(g_snes->ppu->mem.cgram, g_snes->ppu->mem.cgram + 256);
  out.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 32768);
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  runtime_register_host(before);
  g_watchdog.armed = 0;  // its wall-clock limit belongs to the frames above
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return out;
}

// The same with only pads, a look after each frame and the echoing sound
// CPU.
inline Run run(const std::vector<uint8_t> &rom, bool native, int frames,
               const std::function<uint16_t(int frame)> &pads = nullptr,
               const std::function<void(int frame)> &after = nullptr, bool echo_sound = false) {
  Options opt;
  opt.pads = pads;
  opt.after = after;
  opt.echo_sound = echo_sound;
  return run(rom, native, frames, opt);
}

// The reset reached its idle loop and every one of `frames` frames was
// healthy.
inline void expect_healthy(const Run &r, int frames) {
  EXPECT_EQ(r.reset, 0);
  EXPECT_EQ(r.healthy, std::vector<bool>((size_t)frames, true));
}

// The package native into `n`, then all interpreted into `i` (sites are
// recorded only in the native run), each checked healthy over its frames.
inline void run_both(const std::vector<uint8_t> &rom, int frames, const Options &opt, Run *n, Run *i) {
  *n = run(rom, true, frames, opt);
  Options interpreted = opt;
  interpreted.record_sites = false;
  *i = run(rom, false, frames, interpreted);
  expect_healthy(*n, frames);
  expect_healthy(*i, frames);
}

// Little-endian words into the cartridge from `at` on (per-frame tables).
inline void put_words(CartBuilder &cart, uint32_t at, const uint16_t *words, int n) {
  for (int k = 0; k < n; k++) cart.put(at + 2 * k, {(uint8_t)words[k], (uint8_t)(words[k] >> 8)});
}

// Native block visits by site, from a run with Options::record_sites.
inline std::map<uint32_t, int> visits(const Run &r) {
  std::map<uint32_t, int> v;
  for (uint32_t s : r.sites) v[s]++;
  return v;
}

// How many of the sites are one of `entries`.
inline int count_sites(const std::vector<uint32_t> &sites, std::initializer_list<uint32_t> entries) {
  int n = 0;
  for (uint32_t s : sites)
    for (uint32_t e : entries) n += s == e;
  return n;
}

// Both runs agree; `compared` leaves WRAM offsets out of the comparison.
inline void expect_same(const Run &n, const Run &i, const std::function<bool(uint32_t)> &compared = nullptr) {
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  ASSERT_EQ(i.wram.size(), (size_t)kWramSize);
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if ((!compared || compared(k)) && n.wram[k] != i.wram[k] && shown++ < 4)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $"
                    << (int)i.wram[k];
  EXPECT_TRUE(n.cgram == i.cgram);
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (!(n.writes[k] == i.writes[k])) {
      ADD_FAILURE() << "register write " << k << ": native $" << std::hex << n.writes[k].addr << "=$"
                    << (int)n.writes[k].value << ", interpreted $" << i.writes[k].addr << "=$"
                    << (int)i.writes[k].value;
      break;
    }
  }
}

}  // namespace frame_compare
