// Boots a synthetic cartridge on the one emulated machine: the game bridge's
// host descriptor, the machine created or reloaded and reset, the CPU state
// on the runtime's WRAM, and the game's reset routine run to its idle loop.
// Header-only: the test program links the runtime, the machine and the game
// bridge itself (tests/support links only the core).
#pragma once
#include <cstdint>
#include <vector>

#include "port/bridge/game_bridge.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"

// Returns the boot result (1 when the idle loop was reached, 0 at the step
// cap), or -1 when the machine refused the image.
inline int32_t boot_synthetic_cart(const std::vector<uint8_t> &rom) {
  static const RecompHost host = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                                  nullptr, nullptr,     nullptr,    nullptr, nullptr};
  runtime_register_host(&host);
  if (!SnesInit(rom.data(), rom.size())) return -1;
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  g_cpu.s = 0x01FF;
  run_reset_vector();
  return bridge_last_boot_result();
}
