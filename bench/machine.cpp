// libs: m_machine m_apu m_ppu m_coproc rt_core platform
// Register dispatch, beam advance and general DMA of the emulated machine
// (with the picture and sound units left as stand-ins, but for one DMA into
// a real picture unit).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

static uint8_t s_wram[kWramSize];

static Snes *bench_machine(void) {
  static Snes *m = nullptr;
  if (!m) {
    cpu_state_init(&g_cpu, s_wram);
    m = machine_new(s_wram);
    machine_hard_reset(m, 1);
  }
  return m;
}

// A native wait-for-vblank loop: $4212 polled with a frozen clock.
static void BM_PollHvbjoy(benchmark::State &state) {
  Snes *m = bench_machine();
  for (auto _ : state) benchmark::DoNotOptimize(bus_read8(&g_cpu, 0x00, 0x4212));
  (void)m;
}
BENCHMARK(BM_PollHvbjoy);

// Multiply through the bus: two writes and two reads.
static void BM_Multiply(benchmark::State &state) {
  bench_machine();
  uint8_t v = 0;
  for (auto _ : state) {
    bus_write8(&g_cpu, 0x00, 0x4202, v++);
    bus_write8(&g_cpu, 0x00, 0x4203, 0x37);
    benchmark::DoNotOptimize(bus_read16(&g_cpu, 0x00, 0x4216));
  }
}
BENCHMARK(BM_Multiply);

// One frame of beam time in instruction-sized steps.
static void BM_AdvanceOneFrame(benchmark::State &state) {
  Snes *m = bench_machine();
  uint64_t t = m->time;
  for (auto _ : state) {
    for (uint32_t c = 0; c < kSnesCyclesPerFrame; c += 24) machine_advance_to(m, t += 24);
  }
}
BENCHMARK(BM_AdvanceOneFrame);

// An 8 KB general DMA from WRAM to the VRAM data port.
static void dma_8k_loop(benchmark::State &state) {
  bus_write8(&g_cpu, 0x00, 0x4300, 0x01);
  bus_write8(&g_cpu, 0x00, 0x4301, 0x18);
  std::freopen("/dev/null", "w", stderr);  // the first transfers are traced
  for (auto _ : state) {
    bus_write16(&g_cpu, 0x00, 0x4302, 0x2000);
    bus_write8(&g_cpu, 0x00, 0x4304, 0x7E);
    bus_write16(&g_cpu, 0x00, 0x4305, 0x2000);
    bus_write8(&g_cpu, 0x00, 0x420B, 0x01);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * 0x2000);
}

static void BM_Dma8K(benchmark::State &state) {
  bench_machine();
  dma_8k_loop(state);
}
BENCHMARK(BM_Dma8K);

// The same into a real picture unit's VRAM (the block path).
static void BM_Dma8KIntoVram(benchmark::State &state) {
  Snes *m = bench_machine();
  Ppu *saved = m->ppu;
  Ppu *ppu = ppu_new();
  m->ppu = ppu;
  g_ppu_hooks.ppu_write = ppu_write;
  ppu_write(ppu, 0x15, 0x80);
  dma_8k_loop(state);
  machine_hooks_reset();
  m->ppu = saved;
  ppu_free(ppu);
}
BENCHMARK(BM_Dma8KIntoVram);
