// Fuzz target for the save-state loader. A save state is outside input (a
// file on disk, or a blob from the other player), so a load must never
// crash, and a refused blob must leave the machine as it was.
//
// The program's own host section (the native snapshot section with the CPU
// record, counters, linkage latch and widescreen images) ends every blob.
//
// Input: odd first byte: the rest is loaded as a blob as it stands; even
// first byte: the rest is a list of edits (3-byte offset, value) applied to a
// valid blob, an edit's offset also cutting the blob short when its top bit
// is set. With bit 1 of the first byte set the offsets count from the start
// of the native section instead of the blob.
//
// A refused blob must leave the machine and the host state exactly as they
// were: the machine then saves the same bytes as the valid blob.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/bridge/game_bridge.h"
#include "port/saves/snapshot_section.h"
#include "runtime/core/cpu.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
#include "tests/support/cart_builder.h"

static std::vector<uint8_t> g_rom;
static std::vector<uint8_t> g_valid;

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

static void setup(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  cart.ram_size_byte(3).chipset(2);
  cart.put(0x808000, {0x78, 0x18, 0xFB, 0xC2, 0x30, 0xA9, 0xAF, 0x01, 0x1B, 0xE2, 0x30, 0x5C, 0xD4, 0x80, 0x80});
  cart.put(0x8080D4, {0x80, 0xFE});
  cart.put(0x8080E0, {0xEE, 0x00, 0x02, 0x40});
  g_rom = cart.build();
  runtime_register_host(&kHost);
  if (!SnesInit(g_rom.data(), g_rom.size())) abort();
  cpu_state_init(&g_cpu, runtime_wram());
  run_reset_vector();
  size_t n = state_save_memory(nullptr, 0);
  g_valid.resize(n);
  if (state_save_memory(g_valid.data(), n) != n) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = false;
  if (!ready) {
    ready = true;
    setup();
  }
  if (size == 0) return 0;
  // One buffer for the whole run: no large allocation per input.
  static std::vector<uint8_t> blob;
  static std::vector<uint8_t> after;
  if (data[0] & 1) {
    blob.assign(data + 1, data + size);
  } else {
    blob.assign(g_valid.begin(), g_valid.end());
    const uint32_t base = (data[0] & 2) ? (uint32_t)(g_valid.size() - kSnapshotSizeV4) : 0;
    for (size_t i = 1; i + 4 <= size; i += 4) {
      if (blob.size() <= base) break;
      uint32_t off = (uint32_t)data[i] | (uint32_t)data[i + 1] << 8 | (uint32_t)(data[i + 2] & 0x7F) << 16;
      off = base + off % (uint32_t)(blob.size() - base);
      if (data[i + 2] & 0x80) blob.resize(off);
      else blob[off] = data[i + 3];
      if (blob.empty()) break;
    }
  }
  bool ok = state_load_memory(blob.data(), blob.size());
  if (ok) {
    // Put the machine back to the known state for the next input.
    if (!state_load_memory(g_valid.data(), g_valid.size())) abort();
  }
  // Whatever happened, the machine and host state are the valid blob's.
  after.resize(g_valid.size());
  if (state_save_memory(after.data(), after.size()) != g_valid.size() || after != g_valid) abort();
  return 0;
}
