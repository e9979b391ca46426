// End-to-end frames of a game package: a synthetic cartridge booted through
// the frame bridge and run for a few frames, once with the game's native
// routines installed and once all interpreted (ORVIK_LLE_BOUNCE=0), with
// every hardware register write logged; the two runs must leave the same
// work RAM, colour memory and VRAM and write the same registers in the same
// order. Compiled once in the test support library; a test program that
// uses it links the port (the frame bridge) and has readings
// (tests/support/readings.h).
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
  std::function<uint16_t(int frame)> pads = {};
  // Work RAM before the reset routine runs (zeros otherwise).
  std::function<void(uint8_t *wram)> wram = {};
  // Once the reset routine has reached its idle loop, before the first frame.
  std::function<void()> after_reset = {};
  // Before and after each frame.
  std::function<void(int frame)> before = {}, after = {};
  // The native routines of the native run (all of the game's otherwise).
  std::function<void()> install_native = {};
  // Park the sound CPU and echo its ports (below).
  bool echo_sound = false;
  // Log every native block site from the reset on; this hook stands in
  // for the bridge's own routine-entry hook for the whole run.
  bool record_sites = false;
};

extern std::vector<RegWrite> *g_log;
extern BusDevices g_inner;
extern BusDevices g_wrap;
// With an echoing sound CPU the port writes are logged by the observers
// below, once each, whether the game's code or a native exchange made them.
extern bool g_echo;
bool logged_here(uint16_t addr);
void log_write(uint16_t addr, uint8_t v);
void log_write16(uint16_t addr, uint16_t v);

// The echoing sound CPU: parked in a loop of its own, it answers every
// write of ports 0 and 1 at once with the same byte (ports 2 and 3 carry
// data only), so the game's write-and-wait loops and the native exchanges
// both end at their first compare. An exchange reports itself to the wide
// observer first; a wide one writes port n + 1 before port n.
extern bool g_skip_narrow;
// While set the sound CPU stands in its boot ROM instead: it answers
// nothing until $CC arrives on port 0.
extern bool g_boot_rom;
void echo(uint8_t port, uint8_t v);
void echo_narrow(uint8_t port, uint8_t v);
void echo_wide(uint8_t port, uint16_t v, uint8_t wide);
void park_sound_cpu();
// The echoing sound CPU back in its boot ROM: $AA/$BB on ports 0 and 1.
void sound_cpu_to_boot_rom();

// A work RAM that is not all zeros, for scenes where a routine must not
// count on cleared memory.
void patterned_wram(uint8_t *wram);

extern std::vector<uint32_t> *g_sites;
void note_site(CpuState *, uint32_t site);

// The main chunks of the program's readings, then its neighbours'; `keep`
// picks among them.
std::vector<const ReadingChunk *> main_chunks(
    const std::function<bool(const ReadingChunk &, bool own)> &keep = nullptr);

// Those chunks on `cart`.
void put_readings(CartBuilder &cart, const std::function<bool(const ReadingChunk &, bool own)> &keep = nullptr);

// True where a reading of the program or of its neighbours holds bytes:
// a stand-in for a routine that is not native yet goes only elsewhere.
bool covered(uint32_t address);

// Boots `rom` through its reset vector and runs `frames` frames (see
// Options).
Run run(const std::vector<uint8_t> &rom, bool native, int frames, const Options &opt);

// The same with only pads, a look after each frame and the echoing sound
// CPU.
Run run(const std::vector<uint8_t> &rom, bool native, int frames,
        const std::function<uint16_t(int frame)> &pads = nullptr,
        const std::function<void(int frame)> &after = nullptr, bool echo_sound = false);

// The reset reached its idle loop and every one of `frames` frames was
// healthy.
void expect_healthy(const Run &r, int frames);

// The package native into `n`, then all interpreted into `i` (sites are
// recorded only in the native run), each checked healthy over its frames.
void run_both(const std::vector<uint8_t> &rom, int frames, const Options &opt, Run *n, Run *i);

// Little-endian words into the cartridge from `at` on (per-frame tables).
void put_words(CartBuilder &cart, uint32_t at, const uint16_t *words, int n);

// Native block visits by site, from a run with Options::record_sites.
std::map<uint32_t, int> visits(const Run &r);

// How many of the sites are one of `entries`.
int count_sites(const std::vector<uint32_t> &sites, std::initializer_list<uint32_t> entries);

// Both runs agree; `compared` leaves WRAM offsets out of the comparison.
void expect_same(const Run &n, const Run &i, const std::function<bool(uint32_t)> &compared = nullptr);

}  // namespace frame_compare
