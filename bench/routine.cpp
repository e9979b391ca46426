// One mid-size kernel routine native against the same routine interpreted:
// the pad update $80:8604 (the wait on the automatic pad read, then the held
// and newly pressed words of four pads in a loop, and their OR in $00F8),
// about seventy 65816 instructions. Its bytes sit on a synthetic cartridge;
// the native run calls CODE_808604_M0X0 as a JSL would, the interpreted run
// starts a JSL to it in the interpreter floor with an empty dispatch table.
// The "x_per_call" counters of the two give the speed-up (the goal is 10x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "recomp/kernel/kernel.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

namespace {

// $80:8604: SEP #$20; REP #$10; wait while HVBJOY bit 0; REP #$20; LDX #6;
// per pad: held, newly pressed, cleared for a non-standard pad; then the OR.
const uint8_t kPadUpdate[] = {
    0xE2, 0x20, 0xC2, 0x10, 0xAD, 0x12, 0x42, 0x4A, 0xB0, 0xFA, 0xC2, 0x20, 0xA2, 0x06, 0x00, 0xB5, 0x20, 0x49,
    0xFF, 0xFF, 0xB4, 0x10, 0x94, 0x20, 0x35, 0x20, 0x95, 0x28, 0x98, 0x29, 0x0F, 0x00, 0xF0, 0x04, 0x74, 0x20,
    0x74, 0x28, 0xCA, 0xCA, 0x10, 0xE5, 0xA5, 0x28, 0x05, 0x2A, 0x05, 0x2C, 0x05, 0x2E, 0x85, 0xF8, 0x6B};

std::vector<uint8_t> g_rom;

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.put(0x808604, kPadUpdate, sizeof kPadUpdate);
  cart.put(0x809000, {0x22, 0x04, 0x86, 0x80, 0xEA});  // JSL $80:8604
  g_rom = cart.build();
  SnesInit(g_rom.data(), g_rom.size());
  cpu_state_init(&g_cpu, runtime_wram());
  g_snes->wram = g_cpu.wram;
  dispatch_set_table(nullptr, 0);
}

void preset(CpuState *cpu) {
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  for (int i = 0; i < 4; i++) {
    cpu->wram[0x10 + 2 * i] = (uint8_t)(0x40 << i);  // raw pad words
    cpu->wram[0x11 + 2 * i] = (uint8_t)(0x10 * i);
  }
  cpu_pack_flags(cpu);
}

void BM_PadUpdate_Native(benchmark::State &state) {
  machine_up();
  CpuState *cpu = &g_cpu;
  for (auto _ : state) {
    watchdog_reset();
    preset(cpu);
    // JSL from $80:9000: bank, then the return address $9003.
    rk_push8(cpu, 0x80);
    rk_push16(cpu, 0x9003);
    cpu->entry_kind = 3;
    uint32_t r = CODE_808604_M0X0(cpu);
    if (r != 0 || cpu->s != 0x01AF) state.SkipWithError("the native routine did not return to its caller");
  }
  state.counters["x_per_call"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PadUpdate_Native);

void BM_PadUpdate_Interpreted(benchmark::State &state) {
  machine_up();
  CpuState *cpu = &g_cpu;
  const uint32_t stops[1] = {0x809004};
  for (auto _ : state) {
    watchdog_reset();
    preset(cpu);
    int32_t r = interp_run_at(cpu, 0x809000, cpu->s, stops, 1);
    if (r != 1 || cpu->s != 0x01AF) state.SkipWithError("the interpreted routine did not return to its caller");
  }
  state.counters["x_per_call"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PadUpdate_Interpreted);

}  // namespace
