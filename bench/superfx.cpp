// libs: m_coproc rt_core rt_interp platform
// The SuperFX core: instructions per second on an arithmetic loop, and the
// time to plot a full 256 x 192 screen (4 bits per pixel) pixel by pixel
// through the pixel caches, as a GSU drawing program does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/coproc/superfx.h"

namespace {

struct Gsu {
  std::vector<uint8_t> rom = std::vector<uint8_t>(0x100000, 0);
  std::vector<uint8_t> ram = std::vector<uint8_t>(0x20000, 0);
  SuperFx *fx = superfx_new(rom.data(), (uint32_t)rom.size(), ram.data(), (uint32_t)ram.size());
  ~Gsu() { superfx_free(fx); }
  void start() {
    superfx_write_reg(fx, 0x3039, 0x01);  // 21 MHz
    superfx_write_reg(fx, 0x3037, 0x20);  // fast multiplier
    superfx_write_reg(fx, 0x301E, 0x00);
    superfx_write_reg(fx, 0x301F, 0x80);
  }
};

// CACHE; R12 = $FFFF; R13 = loop start; loop: ADD R2; INC R3; MULT R4;
// LOOP (NOP in its delay slot); then BRA back to the set-up.
void BM_SuperFxInstructions(benchmark::State &state) {
  Gsu g;
  const uint8_t prog[] = {0x02, 0xFC, 0xFF, 0xFF, 0xFD, 0x07, 0x80, 0x52, 0xD3, 0x84, 0x3C, 0x01, 0x05, 0xF3, 0x01};
  memcpy(g.rom.data(), prog, sizeof prog);
  g.start();
  uint64_t steps = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100000; i++) superfx_step(g.fx);
    steps += 100000;
  }
  state.counters["instructions/s"] = benchmark::Counter((double)steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SuperFxInstructions);

void BM_SuperFxPlotFrame(benchmark::State &state) {
  Gsu g;
  superfx_write_reg(g.fx, 0x303A, 0x01);  // 4 bpp, 128-high screen layout
  for (auto _ : state) {
    for (int y = 0; y < 192; y++)
      for (int x = 0; x < 256; x++) {
        g.fx->colr = (uint8_t)((x ^ y) | 1);
        superfx_plot(g.fx, (uint8_t)x, (uint8_t)y);
      }
    superfx_flush_pixel_cache(g.fx, 1);
    superfx_flush_pixel_cache(g.fx, 0);
    benchmark::DoNotOptimize(g.ram.data());
  }
}
BENCHMARK(BM_SuperFxPlotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
