// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The frame renderer on a synthetic match scene (two world maps, the pitch
// continued into the extra columns): render_frame at widescreen widths, the
// widescreen passes alone (configuration, continuation, swap and restore),
// and the plain 256-column PPU render of the same scene for comparison.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/match_scene.h"
#include "tests/support/cart_builder.h"

namespace {

const RecompHost kHost = {"RENDER BENCH", nullptr, nullptr, render_frame, "render_bench",
                          nullptr,        nullptr, nullptr, nullptr,      nullptr};

std::vector<uint32_t> g_frame(504 * 224);

Ppu *machine_with_scene(void) {
  static std::vector<uint8_t> rom = CartBuilder(CartBuilder::kLoRom, 0x20000).build();
  if (!g_snes) {
    runtime_register_host(&kHost);
    SnesInit(rom.data(), rom.size());
  }
  Ppu *ppu = g_snes->ppu;
  ppu_reset(ppu);
  std::memset(g_snes->wram, 0, 0x20000);
  scene::build(ppu, g_snes->wram, scene::Camera{{803, 811}, {605, 613}});
  return ppu;
}

void bind(Ppu *ppu, int columns) {
  render_set_frame_columns(columns > 0, columns);
  ppu_begin_frame(ppu, g_frame.data(), (uint32_t)(256 + 2 * columns) * 4,
                  kPpuRenderWholeLine | (columns > 0 ? (uint32_t)kPpuRenderNoSpriteLimits : 0u));
}

void set_options(uint8_t boost) {
  RenderOptions o{};
  o.true_widescreen = 1;
  o.aspect_ratio = 2;
  o.widescreen_menus = 1;
  o.color_boost = boost;
  render_set_options(&o);
}

// The PPU alone: 225 lines at 256 columns, nothing widened.
void BM_PlainPpuRender(benchmark::State &state) {
  Ppu *ppu = machine_with_scene();
  bind(ppu, 0);
  ppu_set_widescreen(ppu, 0);
  for (auto _ : state) {
    for (int line = 0; line <= 224; line++) ppu_render_line(ppu, line);
    benchmark::ClobberMemory();
  }
}

// The whole driver: widescreen view, HDMA walkers, the lines, restore.
void BM_RenderFrame(benchmark::State &state) {
  Ppu *ppu = machine_with_scene();
  const int columns = (int)state.range(0);
  const int boost = (int)state.range(1);
  set_options((uint8_t)boost);
  bind(ppu, columns);
  ws_reset_caches();
  for (auto _ : state) {
    render_frame();
    benchmark::ClobberMemory();
  }
  render_set_options(nullptr);
}

// The widescreen passes without the lines: scene tests, the delayed WRAM
// image, the VRAM/OAM swap, both pitch continuations, and the restore.
void BM_WidescreenPasses(benchmark::State &state) {
  Ppu *ppu = machine_with_scene();
  const int columns = (int)state.range(0);
  ws_reset_caches();
  ws_set_menus_flag(1);
  for (auto _ : state) {
    ws_configure_ppu(ppu, g_snes->wram, nullptr, 0, columns);
    ws_restore_ppu_memories(ppu);
    benchmark::ClobberMemory();
  }
}

void BM_ColourBoost(benchmark::State &state) {
  for (size_t i = 0; i < g_frame.size(); i++) g_frame[i] = (uint32_t)(i * 2654435761u) & 0xFFFFFF;
  for (auto _ : state) {
    colour_boost_frame(g_frame.data(), 504, 224, 504 * 4);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_PlainPpuRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->Args({71, 0})->Args({124, 0})->Args({124, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidescreenPasses)->Arg(71)->Arg(124)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourBoost)->Unit(benchmark::kMicrosecond);
