// libs: rt_core platform
// Cost of the routine contract: an empty routine entered by JSR, with its
// prologue, one block preamble and a matching RTS.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/core/kit.h"

RECOMP_ROUTINE(CODE_80C000_M1X1) {
  RK_ENTER(0x00C000, 2);
  RK_RTS(0xC000);
}

static std::vector<uint8_t> g_wram(kWramSize);

static void run(benchmark::State &state) {
  cpu_state_init(&g_cpu, g_wram.data());
  g_cpu.flag_e = 0;
  g_cpu.pb = 0x80;
  watchdog_reset();
  // A return address for $80:1234 + 1 sits above S, as a JSR leaves it.
  g_wram[0x01F0] = 0x12;
  g_wram[0x01EF] = 0x34;
  for (auto _ : state) {
    g_cpu.s = 0x01EE;
    g_cpu.entry_kind = 2;
    uint32_t r = CODE_80C000_M1X1(&g_cpu);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}

static void BM_EmptyRoutine_NoHook(benchmark::State &state) {
  recomp_set_site_hook(nullptr);
  run(state);
}
BENCHMARK(BM_EmptyRoutine_NoHook);

static uint32_t g_sites;
static void count_site(CpuState *, uint32_t) { g_sites++; }

static void BM_EmptyRoutine_WithHook(benchmark::State &state) {
  recomp_set_site_hook(count_site);
  run(state);
  recomp_set_site_hook(nullptr);
}
BENCHMARK(BM_EmptyRoutine_WithHook);
