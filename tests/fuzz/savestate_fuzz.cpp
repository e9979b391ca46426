// Fuzz target for the save-state loader. A save state is outside input (a
// file on disk, or a blob from the other player), so a load must never
// crash, a refused blob must leave the machine and the host state exactly
// as they were, and a machine that accepted a blob must go on running frames
// without fault.
//
// The base states are real ones: the demo cartridge (BRELVAR_DEMO_ROM, built
// by CMake into build/demo/demo.sfc; a small synthetic cartridge when it is
// missing) saved after 0, 20 and 90 frames of its attract screen, so the
// PPU, APU, DMA and timing sections hold values a running game makes. The
// program's own host section (the native snapshot section with the CPU
// record, counters, linkage latch and widescreen images) ends every blob.
//
// Input: byte 0 picks the base state (bits 0-1), the way the blob reaches
// the loader (bit 2: through a state file on disk rather than memory) and
// whether the edits are taken as a whole blob (bit 3: the rest of the input
// is the blob as it stands). Otherwise the rest is a list of edits
// (3-byte offset, value) applied to the base state, an edit whose offset
// has its top bit set cutting the blob short there; with bit 4 set the
// offsets count from the start of the native section. After an accepted
// load the machine runs three frames, then the base state is put back; in
// every case the machine must then save exactly the base state's bytes, and
// the sound timing a state does not hold (the APU's port queue, clock and tie
// to the CPU's time line) must be what a load of the base state sets, so no
// earlier input reaches past a load.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/bridge/game_bridge.h"
#include "port/saves/snapshot_section.h"
#include "runtime/core/cpu.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/sound_timing.h"
#include "tests/support/temp_dir.h"

static std::vector<uint8_t> g_rom;
static std::vector<uint8_t> g_base[3];
static std::string g_state_dir, g_state_file;

static int g_current = -1;  // the base state the machine holds, or -1

static SoundTiming g_base_timing[3];  // as a load of each base state sets it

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

static std::vector<uint8_t> synthetic_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  cart.ram_size_byte(3).chipset(2);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  cart.put(0x8080E0, {0xEE, 0x00, 0x02, 0x40});
  return cart.build();
}

static std::vector<uint8_t> demo_cart(void) {
  const char *path = getenv("BRELVAR_DEMO_ROM");
  std::vector<uint8_t> rom;
  FILE *f = fopen(path && *path ? path : "build/demo/demo.sfc", "rb");
  if (!f) return rom;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0 && rom.size() < (8u << 20)) rom.insert(rom.end(), buf, buf + n);
  fclose(f);
  return rom;
}

static void frames(int n) {
  const uint16_t pads[4] = {0x0080, 0, 0, 0};  // pad 1 holds Right: the demo's sprite moves
  for (int i = 0; i < n; i++) run_frame(pads, 1, 0);
}

static std::vector<uint8_t> save_now(void) {
  size_t n = state_save_memory(nullptr, 0);
  std::vector<uint8_t> blob(n);
  if (n == 0 || state_save_memory(blob.data(), n) != n) abort();
  return blob;
}

static void setup(void) {
  g_rom = demo_cart();
  if (g_rom.empty()) g_rom = synthetic_cart();
  runtime_register_host(&kHost);
  if (!SnesInit(g_rom.data(), g_rom.size())) abort();
  cpu_state_init(&g_cpu, runtime_wram());
  run_reset_vector();
  g_base[0] = save_now();
  frames(20);
  g_base[1] = save_now();
  frames(70);
  g_base[2] = save_now();
  for (int i = 0; i < 3; i++) {
    if (!state_load_memory(g_base[i].data(), g_base[i].size())) abort();
    g_base_timing[i] = SoundTiming(g_snes->apu);
  }
  g_current = 2;
  // In a folder of the run's own in the temporary folder (TMPDIR, else
  // /tmp), removed when the fuzzer ends.
  g_state_dir = make_temp_dir("brelvar_savestate_fuzz");
  if (g_state_dir.empty()) abort();
  g_state_file = g_state_dir + "/state.sltr";
  atexit([] { remove_temp_dir(g_state_dir); });
}

// Loads the blob through the state file (the file code path) or memory.
static bool load(const std::vector<uint8_t> &blob, bool through_file) {
  if (!through_file) return state_load_memory(blob.data(), blob.size());
  FILE *f = fopen(g_state_file.c_str(), "wb");
  if (!f) abort();
  if (!blob.empty() && fwrite(blob.data(), 1, blob.size(), f) != blob.size()) abort();
  fclose(f);
  return state_load_file(g_state_file.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = false;
  if (!ready) {
    ready = true;
    setup();
  }
  if (size == 0) return 0;
  const int pick = (data[0] & 3) % 3;
  const std::vector<uint8_t> &base = g_base[pick];
  const bool through_file = (data[0] & 4) != 0;
  if (g_current != pick) {
    if (!state_load_memory(base.data(), base.size())) abort();
    g_current = pick;
  }
  // One buffer for the whole run: no large allocation per input.
  static std::vector<uint8_t> blob;
  static std::vector<uint8_t> after;
  if (data[0] & 8) {
    blob.assign(data + 1, data + size);
  } else {
    blob.assign(base.begin(), base.end());
    const uint32_t from = (data[0] & 16) ? (uint32_t)(base.size() - kSnapshotSizeV4) : 0;
    for (size_t i = 1; i + 4 <= size; i += 4) {
      if (blob.size() <= from) break;
      uint32_t off = (uint32_t)data[i] | (uint32_t)data[i + 1] << 8 | (uint32_t)(data[i + 2] & 0x7F) << 16;
      off = from + off % (uint32_t)(blob.size() - from);
      if (data[i + 2] & 0x80) blob.resize(off);
      else blob[off] = data[i + 3];
      if (blob.empty()) break;
    }
  }
  if (load(blob, through_file)) {
    frames(3);
    // A machine that ran from the loaded state saves and reloads whole.
    if (through_file) {
      if (!state_save_file(g_state_file.c_str()) || !state_load_file(g_state_file.c_str())) abort();
    }
    // Put the machine back to a known state for the next input.
    if (!state_load_memory(base.data(), base.size())) abort();
  }
  // Whatever happened, the machine and host state are the base state's.
  after.resize(base.size());
  if (state_save_memory(after.data(), after.size()) != base.size() || after != base) abort();
  if (!(SoundTiming(g_snes->apu) == g_base_timing[pick])) abort();
  return 0;
}
