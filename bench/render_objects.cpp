// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The frame render driver with the widescreen object pass at 398 columns
// (71 extra per side): the synthetic match scene with the 22 players spread
// over the picture and both sets of extra columns, half of them frozen by
// the game and stepped by the renderer, the replay being recorded. Also the
// object pass alone and the routine-hook step the recompiled code calls at
// every routine entry.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/match_scene.h"
#include "tests/render/object_scene.h"
#include "tests/support/cart_builder.h"

namespace {

const RecompHost kHost = {"RENDER BENCH", nullptr, nullptr, render_frame, "render_bench",
                          nullptr,        nullptr, nullptr, nullptr,      nullptr};

constexpr int kColumns = 71;
std::vector<uint32_t> g_frame((256 + 2 * kColumns) * 224);
RomImage g_rom(0x100000);

Ppu *machine_with_players(void) {
  static std::vector<uint8_t> cart = CartBuilder(CartBuilder::kLoRom, 0x20000).build();
  if (!g_snes) {
    runtime_register_host(&kHost);
    SnesInit(cart.data(), cart.size());
    objscene::build_rom(g_rom);
  }
  Ppu *ppu = g_snes->ppu;
  ppu_reset(ppu);
  uint8_t *w = g_snes->wram;
  std::memset(w, 0, 0x20000);
  scene::build(ppu, w, scene::Camera{{803, 811}, {605, 613}});
  for (int k = 0; k < 22; k++) {
    const int32_t x = -kColumns + 8 + 19 * k;  // from the left edge to the right one
    objscene::player(w, k, x, 30 + 8 * k, k % objscene::kFrames);
    if (k % 2) objscene::put16(w, objscene::slot_page(k) + 0x1E, 1);  // frozen by the game
  }
  // A replay frame being recorded: the pass stores the frames it shows.
  objscene::put16(w, 0x18A4, 0x0012);
  objscene::put16(w, 0x10010, 0x0400);
  objscene::put16(w, 0x18A0, 0x3400);
  ws_object_cache_step(w, 0x8BAAFD);
  render_set_frame_columns(1, kColumns);
  ppu_begin_frame(ppu, g_frame.data(), (uint32_t)(256 + 2 * kColumns) * 4,
                  kPpuRenderWholeLine | kPpuRenderNoSpriteLimits);
  RenderOptions o{};
  o.true_widescreen = 1;
  o.aspect_ratio = 2;
  o.rom = g_rom.data();
  o.rom_size = g_rom.size();
  render_set_options(&o);
  ws_reset_caches();
  return ppu;
}

// The whole driver: view, pitch continuation, object pass, 225 lines, restore.
void BM_RenderFrameWithObjects(benchmark::State &state) {
  machine_with_players();
  for (auto _ : state) {
    render_frame();
    benchmark::ClobberMemory();
  }
  render_set_options(nullptr);
}

// The object pass alone over the frame's WRAM view, with the swap's restore.
void BM_ObjectPass(benchmark::State &state) {
  Ppu *ppu = machine_with_players();
  ws_configure_ppu(ppu, g_snes->wram, g_rom.data(), g_rom.size(), kColumns);
  ws_restore_ppu_memories(ppu);
  uint8_t map[16];
  for (auto _ : state) {
    ws_object_pass(ppu, g_ws.view, g_rom.data(), g_rom.size(), kColumns, map);
    ws_restore_ppu_memories(ppu);
    benchmark::ClobberMemory();
  }
  render_set_options(nullptr);
}

// The hook step for an address that is none of the three it acts on.
void BM_CacheStepOtherAddress(benchmark::State &state) {
  machine_with_players();
  uint32_t a = 0x808000;
  for (auto _ : state) {
    ws_object_cache_step(g_snes->wram, a);
    a = (a + 0x13) | 0x800000;
    benchmark::DoNotOptimize(a);
  }
}

}  // namespace

BENCHMARK(BM_RenderFrameWithObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheStepOtherAddress);
