// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The frame renderer on a synthetic match scene (two world maps, the pitch
// continued into the extra columns): render_frame at widescreen widths, the
// widescreen passes alone (configuration, continuation, swap and restore),
// and the plain 256-column PPU render of the same scene for comparison.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "port/menu/menu.h"
#include "port/menu/toast.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/match_scene.h"
#include "tests/render/run_anim_fixture.h"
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

// Every pass on at 398 columns (16:9): eight players in the second half of a
// running frame's hold (the in-betweens), the tactical view (camera mode 1
// or 0 for none) with the players as objects, colour boost, and the whole
// match overlay (ball shadow, radar, two markers with names).
void BM_RenderFrameAllPasses(benchmark::State &state) {
  static RomImage rom(0x100000);
  static bool built = false;
  if (!built) {
    runfix::build_rom(rom);
    built = true;
  }
  Ppu *ppu = machine_with_scene();
  uint8_t *wram = g_snes->wram;
  uint8_t block[768];
  runfix::frame_block(1, block);
  for (int i = 0; i < 8; i++) {
    const uint32_t page = 0x0600 + 0x100u * i;
    runfix::player(wram, page, 1, 2);
    wram[page + 0x02] = (uint8_t)(0x10 + 0x18 * i);
    scene::put16(wram, page + 0x08, (uint16_t)(30 + 25 * i));
    scene::put16(wram, page + 0x0C, (uint16_t)(60 + 12 * i));
    scene::put16(wram, page + 0x2A, (uint16_t)(200 * i));
    scene::put16(wram, page + 0x2C, (uint16_t)(50 * i));
    scene::put16(wram, page + 0x9A, i & 1 ? 0x0E00 : 0x0D00);
    scene::put16(wram, page + 0x68, (uint16_t)i);
    const uint32_t vram = 0x6000 + (0x10 + 0x18 * i) * 16;
    for (int k = 0; k < 384; k++) ppu->mem.vram[vram + k] = (uint16_t)(block[2 * k] | block[2 * k + 1] << 8);
  }
  scene::put16(wram, 0x0400, 0x8000);
  scene::put16(wram, 0x0408, 120);
  scene::put16(wram, 0x040C, 120);
  scene::put16(wram, 0x0410, 12);
  scene::put16(wram, 0x12A2, 2048);
  scene::put16(wram, 0x12A4, 512);
  scene::put16(wram, 0x1ACC, 0x0600);
  scene::put16(wram, 0x1ACC + 0x30, 0x0700);
  for (int i = 0; i < 11; i++) wram[0x3F90 + i] = wram[0x3FA4 + i] = (uint8_t)i;
  for (int i = 0; i < 8 * 20; i++) wram[0xD478 + i] = wram[0xD518 + i] = (uint8_t)(0x68 + i % 26);

  RenderOptions o{};
  o.true_widescreen = 1;
  o.aspect_ratio = 2;
  o.widescreen_menus = 1;
  o.camera_mode = (int32_t)state.range(0);
  o.color_boost = 1;
  o.enhanced_running_animation = 1;
  o.ball_shadow = 1;
  o.player_markers = 1;
  o.player_names = 1;
  o.radar_scale = 2;
  o.hud_scale = 1;
  o.radar_opacity = 75;
  o.rom = rom.data();
  o.rom_size = rom.size();
  render_set_options(&o);
  bind(ppu, 71);
  ws_reset_caches();
  for (auto _ : state) {
    render_frame();
    benchmark::ClobberMemory();
  }
  render_set_options(nullptr);
}

void BM_ColourBoost(benchmark::State &state) {
  for (size_t i = 0; i < g_frame.size(); i++) g_frame[i] = (uint32_t)(i * 2654435761u) & 0xFFFFFF;
  for (auto _ : state) {
    colour_boost_frame(g_frame.data(), 504, 224, 504 * 4);
    benchmark::ClobberMemory();
  }
}

}  // namespace

// The menu and toast overlay of one presented frame at 1280 x 720 with the
// start-up's mod status toast: 0 the whole overlay cleared and drawn (the
// open-menu path), 1 the toast's rectangle alone (the path without a menu).
void BM_ToastOverlay(benchmark::State &state) {
  const int32_t w = 1280, h = 720;
  static std::vector<uint32_t> overlay((size_t)w * h);
  menu_set_margins(0, 0, 0, 0);
  for (auto _ : state) {
    menu_toast("Mods: 2 packs enabled, 48 teams, 3 stadiums, 1210 HD tiles", 300);
    if (state.range(0) == 0) {
      menu_compose(overlay.data(), w, h);
      toast_draw_output(overlay.data(), w, h);
    } else {
      ToastRect r;
      toast_compose_output(overlay.data(), w, h, &r);
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_PlainPpuRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->Args({71, 0})->Args({124, 0})->Args({124, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameAllPasses)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidescreenPasses)->Arg(71)->Arg(124)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourBoost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToastOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
