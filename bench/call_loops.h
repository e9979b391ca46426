// The two timing loops of a routine benchmark: the routine called natively
// as a JSL from $80:9000 would call it, and the same call run by the
// interpreter from the caller's bytes at $80:9000 (JSL, then a stop at
// $80:9004). Both expect the routine to come back with S = $01AF.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"

// Boots the machine once on a benchmark's synthetic cartridge image: the
// bounce off (no game routine runs against a test cartridge), a fresh
// interpreter floor, one work RAM for the CPU and the machine, and an empty
// dispatch table. The image is kept for the life of the program.
inline void bench_machine_boot(std::vector<uint8_t> image) {
  static std::vector<uint8_t> rom;
  rom = std::move(image);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  SnesInit(rom.data(), rom.size());
  cpu_state_init(&g_cpu, runtime_wram());
  g_snes->wram = g_cpu.wram;
  dispatch_set_table(nullptr, 0);
}

// The registers of a call from the game frame's code at $80:9000: native
// mode, 16-bit registers, binary arithmetic, D = 0, DB = $81, S = $01AF.
inline void bench_call_registers(CpuState *cpu) {
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->flag_d = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  cpu_pack_flags(cpu);
}

// The game resets the watchdog once a frame, not once a call, and the reset
// reads the clock: a timing loop resets it once every kWatchdogEvery calls
// (call `n`, counting from 0) and clears on every call only what the reset
// also clears that a call could leave behind: the native frame depth, the
// bounce count and a latched call linkage (a balanced call leaves all three
// as it found them).
constexpr uint64_t kWatchdogEvery = 4096;
inline void call_state_reset(uint64_t n) {
  if (n % kWatchdogEvery == 0) watchdog_reset();
  recomp_depth = 0;
  g_bridge.bounce_count = 0;
  recomp_take_linkage(nullptr, nullptr);
}

// The program bank a native call runs in: the bank of the JSL at $80:9000
// that the interpreted loop runs, as the JSL would set it.
inline void bench_enter_long(CpuState *cpu) {
  rk_push8(cpu, 0x80);
  rk_push16(cpu, 0x9003);
  cpu->pb = rom_pointer(0x809000)[3];
  cpu->entry_kind = 3;
}

inline void bench_native_calls(benchmark::State &state, CpuState *cpu, void (*preset)(CpuState *), RecompFn routine,
                               const char *error) {
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    bench_enter_long(cpu);
    uint32_t r = routine(cpu);
    if (r != 0 || cpu->s != 0x01AF) state.SkipWithError(error);
  }
  state.counters["x_per_call"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

inline void bench_interpreted_calls(benchmark::State &state, CpuState *cpu, void (*preset)(CpuState *),
                                    const char *error) {
  const uint32_t stops[1] = {0x809004};
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    int32_t r = interp_run_at(cpu, 0x809000, cpu->s, stops, 1);
    if (r != 1 || cpu->s != 0x01AF) state.SkipWithError(error);
  }
  state.counters["x_per_call"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

// One call each way outside the timing, for a benchmark's check that both
// leave the same state: the interpreted call from $80:9000, and the native
// call as that JSL would make it.
inline void bench_interpret_once(CpuState *cpu, void (*preset)(CpuState *)) {
  const uint32_t stops[1] = {0x809004};
  preset(cpu);
  interp_run_at(cpu, 0x809000, cpu->s, stops, 1);
}
inline uint32_t bench_native_once(CpuState *cpu, void (*preset)(CpuState *), RecompFn routine) {
  preset(cpu);
  bench_enter_long(cpu);
  recomp_depth = 0;
  return routine(cpu);
}
