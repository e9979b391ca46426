// The frame render driver: one call per simulated frame, after the frame
// ran. Prepares the widescreen view, renders the 225 lines with the game's
// HDMA effects replayed line by line, composes the tactical view, applies
// the colour boost and the overlays, and puts every swapped video memory
// back.
#include "port/render/render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "platform/platform.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/stadium_registry.h"
#include "port/mods/stadium_scene.h"
#include "port/mods/stadium_trace.h"
#include "port/render/hud.h"
#include "port/render/run_anim.h"
#include "port/render/ws_objects.h"
#include "port/render/tactical.h"
#include "port/render/team_pass.h"
#include "port/render/widescreen.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/script.h"

namespace {

constexpr int kFrameHeight = 224;

RenderOptions g_options;
uint8_t g_columns_on;
int32_t g_columns;

// The last frame's stadium: its id (-1 = none) and profile generation.
int32_t g_stadium_key = -1;
uint32_t g_stadium_generation;

// The game's BG3 as the PPU draws it while the tactical view is active.
uint32_t g_bg3_capture[kWsMaxFrameWidth * kFrameHeight];
// The PPU as it stood at line 100 (windows, colour math, objects).
Ppu g_snapshot;
int32_t g_camera_trace_count;

bool camera_profile_on(void) {
  static int cached = -1;
  if (cached < 0) cached = plat_env("ZOLT_CAMERA_PROFILE") != nullptr;
  return cached == 1;
}

// A profiled stadium scene gets its own key so that its caches do not mix
// with another stadium's.
void update_stadium_key(const uint8_t *wram) {
  const int32_t id = le_get16(wram + kOptStadium);
  const uint8_t layout = wram[kBaseLayout];
  const uint16_t mode = le_get16(wram + kGameMode);
  int32_t key = -1;
  uint32_t generation = 0;
  if (stadium_profile_for(id) && layout != 8 && (mode == 4 || mode == 6 || mode == 8 || mode == 0x13)) {
    key = id;
    generation = stadium_generation();
  }
  if (key != g_stadium_key || generation != g_stadium_generation) {
    ws_reset_caches();
    g_stadium_key = key;
    g_stadium_generation = generation;
  }
  hd_select_stadium_set(key, generation);
}

void trace_camera_raster(const Ppu &s) {
  if (!std::getenv("ZOLT_CAMERA_TRACE")) return;  // looked up every time
  if (g_camera_trace_count++ >= 3) return;
  const uint32_t windows =
      (uint32_t)s.r.w12sel | (uint32_t)s.r.w34sel << 8 | (uint32_t)s.r.wobjsel << 16 | (uint32_t)s.r.spare << 24;
  fprintf(stderr, "[CameraRaster] math=%x select=%x fixed=%x window=%x %d/%d scroll=%d/%d\n", s.r.cgadsub, s.r.cgwsel,
          s.r.fixed_color, windows, s.r.wh[0], s.r.wh[1], s.r.hofs[1], s.r.vofs[1]);
}

}  // namespace

// ---- Settings --------------------------------------------------------------------

void render_set_options(const RenderOptions *options) { g_options = options ? *options : RenderOptions{}; }
const RenderOptions *render_options(void) { return &g_options; }

void render_set_frame_columns(uint8_t on, int32_t count) {
  g_columns_on = on;
  g_columns = count;
}
// Never more than the frame buffers hold.
int32_t render_frame_extra(void) { return g_columns_on ? std::clamp<int32_t>(g_columns, 0, kWsMaxColumns) : 0; }
int32_t render_frame_width(void) { return 256 + 2 * render_frame_extra(); }

int32_t widescreen_extra_columns(void) {
  if (g_options.true_widescreen != 1) return 0;
  switch (g_options.aspect_ratio) {
    case 2: return 71;   // 16:9
    case 3: return 51;   // 16:10
    case 4: return 124;  // 21:9
    case 6: return 32;   // 320 pixels wide
    case 7: return g_options.auto_columns ? g_options.auto_columns(g_options.output_width, g_options.output_height) : 0;
    default: return 0;
  }
}

void render_reset_stadium_key(void) {
  g_stadium_key = -1;
  g_stadium_generation = 0;
  ws_reset_caches();
}

void render_set_stadium_key(int32_t stadium_id, uint32_t generation) {
  g_stadium_key = stadium_id;
  g_stadium_generation = generation;
}

int32_t render_camera_trace_count(void) { return g_camera_trace_count; }

// ---- Colour boost -------------------------------------------------------------------

uint32_t colour_boost_pixel(uint32_t px) {
  const int32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  const int32_t luma = (int32_t)((77u * r + 150u * g + 29u * b + 128u) >> 8);
  auto push = [luma](int32_t c) {
    int32_t v = c + (c - luma) / 8;  // truncates toward zero
    return (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  return (px & 0xFF000000u) | push(r) << 16 | push(g) << 8 | push(b);
}

#if defined(__SSE2__) || defined(_M_X64)
// Four pixels at a time: channels widened to 16 bits, luma by multiply-add,
// the 1/8 push truncated toward zero, the clamp done by the saturating pack.
static void boost_row(uint32_t *row, int32_t width) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weights = _mm_set_epi16(0, 77, 150, 29, 0, 77, 150, 29);  // a r g b
  const __m128i round = _mm_set1_epi32(128);
  const __m128i seven = _mm_set1_epi16(7);
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u);
  auto half = [&](__m128i c) {
    __m128i m = _mm_madd_epi16(c, weights);
    m = _mm_add_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128i luma = _mm_srli_epi32(_mm_add_epi32(m, round), 8);
    const __m128i luma16 = _mm_or_si128(luma, _mm_slli_epi32(luma, 16));
    const __m128i d = _mm_sub_epi16(c, luma16);
    const __m128i push = _mm_srai_epi16(_mm_add_epi16(d, _mm_and_si128(_mm_srai_epi16(d, 15), seven)), 3);
    return _mm_add_epi16(c, push);
  };
  int32_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i p = _mm_loadu_si128((const __m128i *)(row + x));
    const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero)), half(_mm_unpackhi_epi8(p, zero)));
    _mm_storeu_si128((__m128i *)(row + x), _mm_or_si128(_mm_andnot_si128(alpha, out), _mm_and_si128(alpha, p)));
  }
  for (; x < width; x++) row[x] = colour_boost_pixel(row[x]);
}
#else
static void boost_row(uint32_t *row, int32_t width) {
  for (int32_t x = 0; x < width; x++) row[x] = colour_boost_pixel(row[x]);
}
#endif

void colour_boost_frame(uint32_t *pixels, int32_t width, int32_t height, uint32_t pitch_bytes) {
  if (!pixels || width <= 0 || height <= 0) return;
  for (int32_t y = 0; y < height; y++) boost_row((uint32_t *)((uint8_t *)pixels + (size_t)y * pitch_bytes), width);
}

// ---- The frame ------------------------------------------------------------------------

void render_frame(void) {
  if (!g_snes || !g_snes->ppu || !g_snes->wram) return;
  Ppu *ppu = g_snes->ppu;
  uint8_t *wram = g_snes->wram;
  const bool profile = camera_profile_on();
  const uint64_t t0 = profile ? plat_perf_counter() : 0;

  stadium_restore_scenery(ppu, wram);
  update_stadium_key(wram);
  ws_set_menus_flag(g_options.widescreen_menus);

  const int32_t extra = render_frame_extra();
  const int32_t width = render_frame_width();
  const uint8_t *rom = g_options.rom;
  uint32_t rom_size = g_options.rom_size;
  if (!rom && g_snes->cart) {
    rom = g_snes->cart->rom;
    rom_size = g_snes->cart->rom_size;
  }
  ws_configure_ppu(ppu, wram, rom, rom_size, extra);
  ws_set_tile_lookup(hd_has_tiles() ? hd_lookup_tile : nullptr);

  uint8_t *view = ws_render_wram(wram);
  const bool tactical =
      (ws_setup_view(ppu, view, rom, rom_size, g_options.camera_mode, width, kFrameHeight) & 0xFF) != 0;
  if (g_options.enhanced_running_animation == 1) run_anim_apply(ppu, ws_render_wram(wram), rom, rom_size);
  team_pass_apply(ppu, ws_render_wram(wram), rom, rom_size);

  if (tactical) {
    std::memset(g_bg3_capture, 0, (size_t)width * kFrameHeight * 4);  // the rows the slot uses
    ppu_set_extra_layer(ppu, 2, g_bg3_capture, (uint32_t)width * 4);
    ppu_set_extra_layer_rect(ppu, 2, -extra, 0, width, kFrameHeight, 0);
  }

  HdmaWalker walkers[8];
  Dma *dma = g_snes->dma;
  for (int c = 0; c < 8; c++) {
    if (dma) hdma_walk_begin(&walkers[c], &dma->ch[c]);
    else walkers[c].table_ptr = nullptr;
  }

  hd_frame_begin();
  hd_capture_line(ppu, 0);
  ppu_render_line(ppu, 0);
  hd_capture_line_extra(ppu, 0);
  for (int line = 1; line <= kFrameHeight; line++) {
    // The transfers of the horizontal blank before this line.
    hdma_walk_line(&walkers[0]);
    hdma_walk_line(&walkers[1]);
    hdma_walk_line(&walkers[2]);
    hdma_walk_line(&walkers[3]);
    hdma_walk_line(&walkers[4]);
    hdma_walk_line(&walkers[5]);
    hdma_walk_line(&walkers[6]);
    hdma_walk_line(&walkers[7]);
    hd_capture_line(ppu, line);
    if (line == 1) stadium_trace_ppu(wram);
    if (tactical && line == 100) {
      std::memcpy(&g_snapshot, ppu, sizeof g_snapshot);
      trace_camera_raster(g_snapshot);
    }
    ppu_render_line(ppu, line);
    hd_capture_line_extra(ppu, line);
  }
  ppu_reload_oam_address(ppu);

  // The overlays and the tactical picture write rows of exactly the frame
  // width; a buffer bound with another pitch gets neither.
  uint32_t *frame = ppu->out;
  const bool frame_fits = frame && ppu->out_pitch == (uint32_t)width * 4;
  if (tactical) {
    if (frame_fits) ws_compose_tactical(&g_snapshot, view, frame, g_bg3_capture, width, kFrameHeight);
    ppu_set_extra_layer(ppu, 2, nullptr, 0);
    ppu_clear_extra_layer_rects(ppu);
  }

  if (g_options.color_boost == 1 && frame) {
    // Never wider than the bound rows.
    int32_t w = width;
    if (ppu->out_pitch / 4 < (uint32_t)w) w = (int32_t)(ppu->out_pitch / 4);
    colour_boost_frame(frame, w, kFrameHeight, ppu->out_pitch);
  }

  RenderOptions overlay = g_options;
  if (!ws_view_active()) overlay.camera_mode = 0;
  if (frame_fits) {
    hud_draw(frame, width, kFrameHeight, extra, ws_render_wram(wram), &overlay);
    team_pass_draw(frame, width, kFrameHeight, extra);
  }

  team_pass_restore(ppu);
  run_anim_restore(ppu);
  ws_restore_ppu_memories(ppu);
  hd_dump_frame(ppu);

  if (profile) {
    const double ms = (double)(plat_perf_counter() - t0) * 1000.0 / (double)plat_perf_frequency();
    fprintf(stderr, "[CameraTime] %.6f\n", ms);
  }
}
