// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// Frames per second of run_frame on a synthetic cartridge whose vertical
// blank does a fixed amount of 65816 work, all of it interpreted.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/core/cpu.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

// 1,024 passes of an 8-instruction loop plus 5 instructions around it.
static constexpr double kInstructionsPerFrame = 1024.0 * 8 + 5;

static std::vector<uint8_t> build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  cart.put(0x8080E0, {
                         0xC2, 0x30,        // REP #$30
                         0xA2, 0x00, 0x00,  // LDX #0
                         0xBD, 0x00, 0x90,  // loop: LDA $9000,X
                         0x18,              // CLC
                         0x69, 0x01, 0x00,  // ADC #1
                         0x9D, 0x00, 0x10,  // STA $1000,X
                         0xE8, 0xE8,        // INX; INX
                         0xE0, 0x00, 0x08,  // CPX #$0800
                         0xD0, 0xEF,        // BNE loop
                         0xE2, 0x30,        // SEP #$30
                         0x40,              // RTI
                     });
  return cart.build();
}

static void BM_RunFrameInterpreted(benchmark::State &state) {
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  static std::vector<uint8_t> rom = build_cart();
  static const RecompHost host = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                                  nullptr, nullptr,     nullptr,    nullptr, nullptr};
  runtime_register_host(&host);
  SnesInit(rom.data(), rom.size());
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  run_reset_vector();
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (auto _ : state) run_frame(pads, 1, 0);
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["instructions_per_s"] =
      benchmark::Counter((double)state.iterations() * kInstructionsPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunFrameInterpreted)->Unit(benchmark::kMillisecond);
