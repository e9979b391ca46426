#include "app/shell/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/input/touch_overlay.h"
#include "app/overlay/overlay_draw.h"
#include "app/shell/shell.h"
#include "platform/stall_watch.h"
#include "port/menu/menu.h"
#include "port/menu/toast.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/mod_files.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"

namespace {

uint32_t g_frame[FRAME_MAX_WIDTH * FRAME_HEIGHT];
uint32_t g_scaled[SCALED_MAX_WIDTH * SCALED_MAX_HEIGHT];

// Window, renderer and the three streaming textures with their sizes.
SDL_Window *g_window = nullptr;
SDL_Renderer *g_renderer = nullptr;
SDL_Texture *g_inter_tex = nullptr;
int g_inter_w = 0, g_inter_h = 0, g_inter_filter = -1;
SDL_Texture *g_direct_tex = nullptr;
int g_direct_w = 0;
SDL_Texture *g_overlay_tex = nullptr;
uint32_t *g_overlay_buf = nullptr;

// Values last applied, for change detection.
int g_applied_vsync = 0;
int g_applied_resolution = 0;
int g_applied_fullscreen = 0;
bool g_render_reset_pending = false;

PresentStats g_stats = {};
PresentProbeFn g_present_probe = nullptr;
int g_overlay_w = 0, g_overlay_h = 0;
uint8_t g_quit_choice = 0;
uint64_t g_last_present = 0;

void destroy_textures(void) {
  if (g_inter_tex) SDL_DestroyTexture(g_inter_tex);
  if (g_direct_tex) SDL_DestroyTexture(g_direct_tex);
  if (g_overlay_tex) SDL_DestroyTexture(g_overlay_tex);
  g_inter_tex = g_direct_tex = g_overlay_tex = nullptr;
  g_inter_w = g_inter_h = 0;
  g_inter_filter = -1;
  g_direct_w = 0;
  free(g_overlay_buf);
  g_overlay_buf = nullptr;
  g_overlay_w = g_overlay_h = 0;
}

// The touch controls in window coordinates (the overlay stays switched off
// in this program, so nothing is drawn in practice).
void draw_touch_controls(int ow, int oh) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(g_window, &ww, &wh);
  if (ww <= 0 || wh <= 0 || !touch_enabled()) return;
  SDL_RenderSetScale(g_renderer, (float)ow / (float)ww, (float)oh / (float)wh);
  SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_BLEND);
  touch_overlay_draw(g_renderer, ww, wh);
  SDL_RenderSetScale(g_renderer, 1.0f, 1.0f);
}

// What the overlay texture holds from the last toast drawn alone: the same
// toast at the same placement needs no new drawing and no new upload.
struct ToastUpload {
  bool valid;
  OverlayPlacement placement;
  char text[96];
  uint32_t colour;
};
ToastUpload g_toast_upload = {};

bool same_toast_upload(const ToastUpload &a, const ToastUpload &b) {
  return a.valid && b.valid && memcmp(&a.placement, &b.placement, sizeof a.placement) == 0 &&
         strcmp(a.text, b.text) == 0 && a.colour == b.colour;
}

// The menu and toast overlay: one output-size buffer, uploaded to an
// alpha-blended texture and drawn over the whole output.
void draw_menu_overlay(int ow, int oh) {
  if (!menu_is_open() && !toast_active()) return;
  if ((int64_t)ow * oh >= ((int64_t)1 << 30)) return;
  if (!g_overlay_tex || !g_overlay_buf || g_overlay_w != ow || g_overlay_h != oh) {
    if (g_overlay_tex) SDL_DestroyTexture(g_overlay_tex);
    free(g_overlay_buf);
    g_overlay_buf = (uint32_t *)malloc((size_t)ow * oh * 4);
    g_overlay_tex = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ow, oh);
    g_overlay_w = g_overlay_h = 0;
    g_toast_upload.valid = false;
    if (!g_overlay_buf || !g_overlay_tex) return;
    SDL_SetTextureBlendMode(g_overlay_tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g_overlay_tex, SDL_ScaleModeNearest);
    g_overlay_w = ow;
    g_overlay_h = oh;
  }
  if (menu_is_open()) {
    g_toast_upload.valid = false;
    menu_compose(g_overlay_buf, ow, oh);
    toast_draw_output(g_overlay_buf, ow, oh);
    SDL_UpdateTexture(g_overlay_tex, nullptr, g_overlay_buf, ow * 4);
    SDL_RenderCopy(g_renderer, g_overlay_tex, nullptr, nullptr);
    return;
  }
  // A toast alone: everything but its rectangle would be transparent, so
  // only that part is cleared, drawn, uploaded and blended.
  ToastRect t;
  if (!toast_output_rect(ow, oh, &t)) return;
  const SDL_Rect r = {t.x, t.y, t.w, t.h};
  ToastUpload now = {true, menu_overlay_placement(ow, oh), {}, toast_colour()};
  snprintf(now.text, sizeof now.text, "%s", toast_text());
  if (!same_toast_upload(now, g_toast_upload)) {
    g_toast_upload.valid = false;
    if (!toast_compose_output(g_overlay_buf, ow, oh, &t)) return;
    SDL_UpdateTexture(g_overlay_tex, &r, g_overlay_buf + (size_t)t.y * ow + t.x, ow * 4);
    g_toast_upload = now;
  }
  SDL_RenderCopy(g_renderer, g_overlay_tex, &r, &r);
}

// Makes the intermediate texture for a size and filter; the scale-quality
// hint is read by SDL when the texture is made.
SDL_Texture *make_intermediate(int w, int h, int filter) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, (filter == 1 || filter == 3) ? "1" : "0");
  SDL_Texture *t = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) t = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) fatal_error(SDL_GetError());
  return t;
}

// The HD tiles over the frame just enlarged `scale` times into the scaled
// buffer, unless the widescreen view replaced the picture this frame.
void compose_hd_tiles(int32_t w, int32_t scale) {
  if (!hd_has_tiles() || ws_view_active() || scale < 2 || !g_snes) return;
  hd_compose_frame(g_snes->ppu, g_frame, w, FRAME_HEIGHT, g_scaled, scale, (w - 256) / 2);
}

}  // namespace

uint32_t *frame_buffer(void) { return g_frame; }
uint32_t *scaled_buffer(void) { return g_scaled; }

void rescale_frame(int32_t tw, int32_t th, int32_t sw, int32_t mode) {
  if (tw <= 0 || th <= 0 || sw <= 0 || sw > FRAME_MAX_WIDTH) return;
  if (tw > SCALED_MAX_WIDTH || th > SCALED_MAX_HEIGHT) return;
  if (tw == sw && th == FRAME_HEIGHT) {
    memcpy(g_scaled, g_frame, (size_t)sw * FRAME_HEIGHT * 4);
    return;
  }
  if (tw % sw != 0 || th % FRAME_HEIGHT != 0) {
    for (int32_t i = 0; i < th; i++) {
      const uint32_t *src = g_frame + (size_t)((int64_t)i * FRAME_HEIGHT / th) * sw;
      uint32_t *dst = g_scaled + (size_t)i * tw;
      for (int32_t j = 0; j < tw; j++) dst[j] = src[(int64_t)j * sw / tw];
    }
    return;
  }
  const int32_t fx = tw / sw, fy = th / FRAME_HEIGHT;
  const int32_t strength = native_config.crt_strength;
  for (int32_t y = 0; y < FRAME_HEIGHT; y++) {
    const uint32_t *src = g_frame + (size_t)y * sw;
    for (int32_t k = 0; k < fy; k++) {
      uint32_t *dst = g_scaled + ((size_t)y * fy + k) * tw;
      const bool dark = mode == 2 && (k & 1);
      for (int32_t x = 0; x < sw; x++) {
        uint32_t px = dark ? darken_pixel(src[x], strength) : src[x];
        std::fill_n(dst + (size_t)x * fx, fx, px);
      }
    }
  }
}

// ---- Files ------------------------------------------------------------------------

// The picture of the current frame, w columns wide: the frame itself, or
// with HD tiles the frame enlarged by the capture scale and painted with
// them. Its pixels and size go to *pixels, *pw and *ph.
static void frame_picture(int32_t w, const uint32_t **pixels, int32_t *pw, int32_t *ph) {
  *pixels = g_frame;
  *pw = w;
  *ph = FRAME_HEIGHT;
  if (!hd_has_tiles()) return;
  const int32_t asked = cmdline_options.capture_scale < 2 ? 1 : cmdline_options.capture_scale;
  int32_t n = asked;
  while (n > 1 && (n > 8 || w * n > SCALED_MAX_WIDTH)) n--;
  static bool lowered_named = false;  // once a run, not at every snapshot
  if (n != asked && !lowered_named) {
    lowered_named = true;
    char value[16], what[48], instead[48];
    snprintf(value, sizeof value, "%d", (int)asked);
    snprintf(what, sizeof what, "is above %d for a picture with HD tiles", (int)n);
    snprintf(instead, sizeof instead, "using %d", (int)n);
    cmdline_warn_value("--capture-scale", value, what, instead);
  }
  rescale_frame(w * n, FRAME_HEIGHT * n, w, 0);
  compose_hd_tiles(w, n);
  *pixels = g_scaled;
  *pw = w * n;
  *ph = FRAME_HEIGHT * n;
}

bool write_screenshot(const char *path, int32_t w, PlatFileRule rule, int open_flags, int32_t *written_w,
                      int32_t *written_h, char *why, size_t why_cap) {
  if (why && why_cap) why[0] = 0;
  if (w < 256 || w > FRAME_MAX_WIDTH) {
    if (why && why_cap) snprintf(why, why_cap, "the frame is %d columns wide", (int)w);
    return false;
  }
  const uint32_t *pixels = nullptr;
  int32_t pw = 0, ph = 0;
  frame_picture(w, &pixels, &pw, &ph);
  if (written_w) *written_w = pw;
  if (written_h) *written_h = ph;
  // A caller that takes the reason says the failure in its own one line.
  if (why && why_cap) return write_bmp32_quiet(path, pixels, pw, ph, open_flags, why, why_cap, rule) == BMP_WRITTEN;
  return write_bmp32(path, pixels, pw, ph, rule, open_flags) == 1;
}

int write_frame_picture(const char *path, int32_t w, int open_flags, char *why, size_t cap, PlatFileRule rule) {
  if (why && cap) why[0] = 0;
  if (w < 256 || w > FRAME_MAX_WIDTH) {
    if (why && cap) snprintf(why, cap, "the frame is %d columns wide", (int)w);
    return BMP_NOT_CREATED;
  }
  const uint32_t *pixels = nullptr;
  int32_t pw = 0, ph = 0;
  frame_picture(w, &pixels, &pw, &ph);
  return write_bmp32_quiet(path, pixels, pw, ph, open_flags, why, cap, rule);
}

// ---- Window and renderer ------------------------------------------------------------

bool video_active(void) { return g_renderer != nullptr; }

static bool g_probe_holds_video = false;  // the display probe's hold on the video subsystem

// Whether SDL_VIDEODRIVER (one name or a comma-separated list, in any case
// as SDL takes it) asks for a driver of this SDL that shows its windows on a
// display it finds through DISPLAY or WAYLAND_DISPLAY.
static bool asks_for_a_display_driver(const char *asked) {
  static const char *const kDisplayDrivers[] = {"x11", "wayland"};
  while (asked && *asked) {
    const char *comma = strchr(asked, ',');
    const size_t len = comma ? (size_t)(comma - asked) : strlen(asked);
    for (const char *name : kDisplayDrivers) {
      if (len != strlen(name) || SDL_strncasecmp(asked, name, len) != 0) continue;
      for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        if (strcmp(SDL_GetVideoDriver(i), name) == 0) return true;
      }
    }
    asked = comma ? comma + 1 : nullptr;
  }
  return false;
}

// SDL's reason for a probe that failed: SDL keeps its error text per thread,
// and the probe may run on a thread of its own.
static char g_probe_error[256] = "";

int video_probe_display(void) {
  const char *asked = getenv("SDL_VIDEODRIVER");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    snprintf(g_probe_error, sizeof g_probe_error, "%s", SDL_GetError());
    // The display driver asked for found none; another failure is
    // video_open's to report.
    return asks_for_a_display_driver(asked) ? VIDEO_DRIVER_WITHOUT_DISPLAY : VIDEO_DISPLAY_FOUND;
  }
  const char *driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
  // SDL_VIDEODRIVER may name one driver or a comma-separated list.
  const bool requested = invisible && asked && strstr(asked, driver) != nullptr;
  const bool usable = !invisible || requested;
  if (usable) g_probe_holds_video = true;
  else SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable ? VIDEO_DISPLAY_FOUND : VIDEO_NO_DISPLAY;
}

void video_say_start_failed(void) { fprintf(stderr, "[ERROR] SDL_InitSubSystem(VIDEO) failed: %s\n", SDL_GetError()); }

void video_say_probe_failed(void) { fprintf(stderr, "[ERROR] SDL_InitSubSystem(VIDEO) failed: %s\n", g_probe_error); }

void video_release_probe(void) {
  if (!g_probe_holds_video) return;
  g_probe_holds_video = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window's open talks to the display server throughout: marked whole,
// so that a server that stops answering cannot hold an ending run.
static int open_window(void);

int video_open(void) {
  PlatStallMark in_the_display_server;
  return open_window();
}

static int open_window(void) {
  NativeConfig &cfg = native_config;
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  video_release_probe();  // the window's own hold (when it has one) keeps the display's connection
  plat_stall_check();     // a run the watch took from the calls above says nothing more
  if (!started) {
    video_say_start_failed();
    return -1;
  }
  int32_t ww = cfg.window_width > 0 ? cfg.window_width : CONFIG_FALLBACK_WINDOW_WIDTH;
  int32_t wh = cfg.window_height > 0 ? cfg.window_height : CONFIG_FALLBACK_WINDOW_HEIGHT;
  output_resolution_size(cfg.output_resolution, &ww, &wh);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow("Brelvar - Strikerion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
  plat_stall_check();
  if (!g_window) {
    // The size comes from the settings; one the system refuses (larger than
    // any window may be) does not stop the program: the default size is
    // tried once.
    NativeConfig defaults;
    config_defaults(&defaults);
    const int32_t dw = defaults.window_width, dh = defaults.window_height;
    if (ww != dw || wh != dh) {
      char setting[96];
      if (cfg.output_resolution >= 1 && cfg.output_resolution <= 4)
        snprintf(setting, sizeof setting, "output_resolution=%d", (int)cfg.output_resolution);
      else
        snprintf(setting, sizeof setting, "window_width=%d, window_height=%d", (int)cfg.window_width,
                 (int)cfg.window_height);
      fprintf(stderr,
              "[Video] The window size %dx%d of the settings (%s) was refused (%s); trying the default size %dx%d\n",
              (int)ww, (int)wh, setting, SDL_GetError(), (int)dw, (int)dh);
      g_window =
          SDL_CreateWindow("Brelvar - Strikerion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, dw, dh, flags);
      plat_stall_check();
    }
  }
  if (!g_window) {
    fprintf(stderr, "[ERROR] SDL_CreateWindow failed: %s\n", SDL_GetError());
    return -1;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  g_renderer = SDL_CreateRenderer(g_window, -1, rflags);
  if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (!g_renderer) fatal_error(SDL_GetError());
  g_applied_vsync = cfg.vsync;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(g_renderer, &ow, &oh);
  update_frame_columns(ow, oh);
  if (cfg.scaling_filter == 2) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    int k = scale_step(cfg.internal_res);
    g_inter_w = k * render_frame_width();
    g_inter_h = k * FRAME_HEIGHT;
    g_inter_filter = 2;
    g_inter_tex = make_intermediate(g_inter_w, g_inter_h, 2);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, cfg.scaling_filter == 1 ? "1" : "0");
  }
  return 0;
}

void video_close(void) {
  quit_dialog_release();
  destroy_textures();
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_renderer = nullptr;
  g_window = nullptr;
}

void video_mark_render_reset(void) { g_render_reset_pending = true; }

void video_turn(void) {
  NativeConfig &cfg = native_config;
  if (g_renderer && g_render_reset_pending) {
    destroy_textures();
    g_stats.renderer_resets++;
  }
  g_render_reset_pending = false;
  if (g_renderer && cfg.vsync != g_applied_vsync) {
    bool refused = false;
    SDL_RendererInfo info;
    bool held = false;
    {
      PlatStallMark in_the_display_server;
      refused = SDL_RenderSetVSync(g_renderer, cfg.vsync ? 1 : 0) != 0;
      held = refused && SDL_GetRendererInfo(g_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    if (refused) {
      cfg.vsync = held ? 1 : 0;
      menu_toast("VSync change unsupported by renderer", 180);
      config_save(&cfg, config_get_path());
    }
    g_applied_vsync = cfg.vsync;
  }
  int ow = cmdline_options.fit_width, oh = cmdline_options.fit_height;
  if (g_renderer) {
    PlatStallMark in_the_display_server;
    SDL_GetRendererOutputSize(g_renderer, &ow, &oh);
  }
  update_frame_columns(ow, oh);
  if (cfg.output_resolution != g_applied_resolution || cfg.fullscreen != g_applied_fullscreen) {
    if (g_window && !cfg.fullscreen) {
      int32_t w = cfg.window_width, h = cfg.window_height;
      output_resolution_size(cfg.output_resolution, &w, &h);
      if (w > 0 && h > 0) {
        PlatStallMark in_the_display_server;
        SDL_SetWindowSize(g_window, w, h);
      }
    }
    g_applied_resolution = cfg.output_resolution;
    g_applied_fullscreen = cfg.fullscreen;
  }
}

void update_frame_columns(int32_t out_w, int32_t out_h) {
  const NativeConfig &cfg = native_config;
  RenderOptions o = {};
  o.true_widescreen = cfg.true_widescreen;
  o.aspect_ratio = cfg.aspect_ratio;
  o.widescreen_menus = cfg.widescreen_menus;
  o.camera_mode = cfg.camera_mode;
  o.color_boost = cfg.color_boost;
  o.enhanced_running_animation = cfg.enhanced_running_animation;
  o.ball_shadow = cfg.ball_shadow;
  o.player_markers = cfg.player_markers;
  o.player_names = cfg.player_names;
  o.radar_scale = cfg.radar_scale;
  o.hud_scale = cfg.hud_scale;
  o.radar_position = cfg.radar_position;
  o.radar_opacity = cfg.radar_opacity;
  o.output_width = out_w;
  o.output_height = out_h;
  o.auto_columns = auto_widescreen_columns;
  o.rom = shell.rom;
  o.rom_size = (uint32_t)shell.rom_size;
  render_set_options(&o);
  const int32_t columns = widescreen_extra_columns();
  render_set_frame_columns(columns > 0, columns);
}

void video_remember_applied(void) {
  g_applied_resolution = native_config.output_resolution;
  g_applied_fullscreen = native_config.fullscreen;
}

void video_set_quit_choice(uint8_t choice) { g_quit_choice = choice; }
void video_set_present_probe(PresentProbeFn probe) { g_present_probe = probe; }

bool video_output_point(int wx, int wy, int *ox, int *oy, int *ow, int *oh) {
  if (!g_renderer || !g_window) return false;
  PlatStallMark in_the_display_server;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(g_window, &ww, &wh);
  if (ww <= 0 || wh <= 0 || SDL_GetRendererOutputSize(g_renderer, ow, oh) != 0 || *ow <= 0 || *oh <= 0) return false;
  *ox = (int)((int64_t)wx * *ow / ww);
  *oy = (int)((int64_t)wy * *oh / wh);
  return true;
}

bool video_present(bool quit_dialog_open) {
  if (!g_renderer) return false;
  NativeConfig &cfg = native_config;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t t0 = SDL_GetPerformanceCounter();
  int ow = 0, oh = 0;
  // Each call into the display server is marked, and the work between them
  // that writes what the end of a run reads (the scaled picture) is not:
  // a run taken over from a call that held it finds that work undone.
  plat_stall_enter();
  const bool sized = SDL_GetRendererOutputSize(g_renderer, &ow, &oh) == 0 && ow > 0 && oh > 0;
  plat_stall_leave();
  if (!sized) return false;
  const int w = render_frame_width();
  OutputRect r =
      output_rect(ow, oh, w, FRAME_HEIGHT, cfg.aspect_ratio, cfg.true_widescreen != 0, cfg.integer_scaling != 0);
  SDL_Texture *tex = nullptr;
  int inter_w = w, inter_h = FRAME_HEIGHT;
  if (cfg.scaling_filter == 2 || cfg.scaling_filter == 3 || hd_has_tiles()) {
    int k = scale_step(cfg.internal_res);
    if (cfg.scaling_filter == 3) k = std::max(k, (int)integer_scale_needed(w, FRAME_HEIGHT, r.w, r.h));
    while (k > 1 && k * w > SCALED_MAX_WIDTH) k--;
    inter_w = k * w;
    inter_h = k * FRAME_HEIGHT;
    if (!g_inter_tex || inter_w != g_inter_w || inter_h != g_inter_h || cfg.scaling_filter != g_inter_filter) {
      PlatStallMark in_the_display_server;
      if (g_inter_tex) SDL_DestroyTexture(g_inter_tex);
      g_inter_tex = make_intermediate(inter_w, inter_h, cfg.scaling_filter);
      g_inter_w = inter_w;
      g_inter_h = inter_h;
      g_inter_filter = cfg.scaling_filter;
    }
    rescale_frame(inter_w, inter_h, w, cfg.scaling_filter);
    compose_hd_tiles(w, k);
    PlatStallMark in_the_display_server;
    SDL_UpdateTexture(g_inter_tex, nullptr, g_scaled, inter_w * 4);
    tex = g_inter_tex;
  } else {
    PlatStallMark in_the_display_server;
    if (!g_direct_tex || g_direct_w != w) {
      if (g_direct_tex) SDL_DestroyTexture(g_direct_tex);
      g_direct_tex =
          SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, FRAME_HEIGHT);
      if (!g_direct_tex) fatal_error(SDL_GetError());
      g_direct_w = w;
    }
    SDL_UpdateTexture(g_direct_tex, nullptr, g_frame, w * 4);
    tex = g_direct_tex;
  }
  menu_set_output_sizes(ow, oh, w, FRAME_HEIGHT);
  menu_set_intermediate_size(inter_w, inter_h);
  menu_set_margins(0, 0, 0, 0);
  const bool linear = cfg.scaling_filter == 1 || cfg.scaling_filter == 3;
  plat_stall_enter();
  SDL_SetTextureScaleMode(tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  SDL_Rect dst = {r.x, r.y, r.w, r.h};
  SDL_RenderCopy(g_renderer, tex, nullptr, &dst);
  draw_touch_controls(ow, oh);
  draw_menu_overlay(ow, oh);
  if (quit_dialog_open) quit_dialog(g_renderer, g_quit_choice);
  if (g_present_probe) g_present_probe(g_renderer, ow, oh);
  const uint64_t t1 = SDL_GetPerformanceCounter();
  SDL_RenderPresent(g_renderer);
  plat_stall_leave();
  const uint64_t t2 = SDL_GetPerformanceCounter();
  g_last_present = t2;
  g_stats.presentations++;
  g_stats.output_w = ow;
  g_stats.output_h = oh;
  g_stats.native_w = w;
  g_stats.inter_w = inter_w;
  g_stats.inter_h = inter_h;
  const double cpu_ms = (double)(t1 - t0) * 1000.0 / (double)freq;
  const double all_ms = (double)(t2 - t0) * 1000.0 / (double)freq;
  g_stats.cpu_ms_total += cpu_ms;
  g_stats.present_ms_total += all_ms;
  g_stats.present_ms_max = std::max(g_stats.present_ms_max, all_ms);
  return true;
}

void toggle_fullscreen(void) {
  if (!g_window) return;
  native_config.fullscreen = native_config.fullscreen ? 0 : 1;
  plat_stall_enter();
  SDL_SetWindowFullscreen(g_window, native_config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  plat_stall_leave();
  printf("[Video] Fullscreen %s\n", native_config.fullscreen ? "ENABLED" : "DISABLED");
}

const PresentStats *present_stats(void) { return &g_stats; }
uint64_t present_last_time(void) { return g_last_present; }
