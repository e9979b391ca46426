// Presentation: the frame buffer and its geometry, the window and renderer,
// the streaming textures, screenshots and frame dumps (32-bit BMP).
//
// The geometry helpers and the BMP writer need no SDL and no window, so the
// tests call them directly.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/file_rule.h"

struct NativeConfig;

enum {
  FRAME_HEIGHT = 224,
  FRAME_MAX_WIDTH = 504,  // 256 + 2 x 124
  SCALED_MAX_WIDTH = 4080,
  SCALED_MAX_HEIGHT = 8 * 224,
};

// ---- Frame buffer -------------------------------------------------------------
// 504 x 224 pixels of 0xAARRGGBB, rows of the current frame width.
uint32_t *frame_buffer(void);
// The scaled buffer (intermediate picture and enlarged screenshots).
uint32_t *scaled_buffer(void);

// The frame's width and extra columns per side are the frame renderer's
// (render_frame_width, render_frame_extra); update_frame_columns sets them.

// ---- Geometry -------------------------------------------------------------------
struct OutputRect {
  int32_t x, y, w, h;
};
// The picture rectangle inside an output of ow x oh for a source of sw x sh.
OutputRect output_rect(int32_t ow, int32_t oh, int32_t sw, int32_t sh, int32_t aspect, bool widescreen, bool integer);
// Extra columns per side for "FIT PIXEL PERFECT": 112, 85 or 71.
int32_t auto_widescreen_columns(int32_t w, int32_t h);
// Size of output_resolution 1..4; other values keep *w and *h.
void output_resolution_size(int32_t setting, int32_t *w, int32_t *h);
// Smallest whole factor whose scaled source covers the target (1..8).
int32_t integer_scale_needed(int32_t sw, int32_t sh, int32_t tw, int32_t th);
// internal_res 0..5 -> 1, 2, 3, 4, 6, 8; anything else 1.
int32_t scale_step(int32_t internal_res);

// Scales the frame buffer (sw x 224) into the scaled buffer (tw x th);
// mode 2 darkens the odd rows of each block (CRT lines, crt_strength).
void rescale_frame(int32_t tw, int32_t th, int32_t sw, int32_t mode);
// Darkens each colour channel by s/400 (s clamped to 0..100); alpha stays.
uint32_t darken_pixel(uint32_t px, int32_t strength);

// ---- Files ------------------------------------------------------------------------
// A 32-bit top-down BMP. Returns 1 only when the file opened and every write
// and the close succeeded, else 0 after a "[Screenshot]" line with the
// reason; a file this write created and could not finish is removed.
// `open_flags` are PlatOutputFlags (PLAT_NO_FOLLOW for the names the program
// makes up itself, PLAT_WHOLE_OUTPUT for a file the user names whole). With `cut`,
// a picture cut after a stop (a pipe's reader took nothing) gets no line of
// its own: the reason goes to `cut` for the caller's line ("" otherwise).
// `rule` is the open's (platform/file_rule.h).
int write_bmp32(const char *path, const uint32_t *pixels, int32_t width, int32_t height, PlatFileRule rule,
                int open_flags = 0, char *cut = nullptr, size_t cut_cap = 0);
// The same with no line of its own, for a caller whose line says what the
// picture is: the BmpWriteResult, and the reason of a failure in `why`.
int write_bmp32_quiet(const char *path, const uint32_t *pixels, int32_t width, int32_t height, int open_flags,
                      char *why, size_t cap, PlatFileRule rule);
// The current frame (w x 224) as a BMP; true when saved. With HD tiles the
// picture is enlarged by the capture scale; *written_w and *written_h (may be
// null) get the size of the picture written. With `why` a failure has no
// line of its own: its reason goes to `why` for the caller's one line (and
// on success the reason a folder was not flushed, "" when it was);
// without, write_bmp32 says it. `rule` is the open's (plat_output_open).
bool write_screenshot(const char *path, int32_t w, PlatFileRule rule, int open_flags = 0, int32_t *written_w = nullptr,
                      int32_t *written_h = nullptr, char *why = nullptr, size_t why_cap = 0);
// The current frame as write_screenshot makes it, written as
// write_bmp32_quiet writes: no line of its own, the BmpWriteResult, the
// reason of a failure in `why`.
int write_frame_picture(const char *path, int32_t w, int open_flags, char *why, size_t cap, PlatFileRule rule);

// ---- Window and renderer (not headless) ------------------------------------------------
// Video set-up at start-up: video subsystem, window, renderer, first
// texture. Returns 0, or -1 after printing the "[ERROR]" line.
int video_open(void);
// What the display probe found.
enum VideoProbe {
  VIDEO_DISPLAY_FOUND,           // or a failure that is not about a display (video_open reports it)
  VIDEO_NO_DISPLAY,              // SDL would fall back to an invisible window nobody asked for
  VIDEO_DRIVER_WITHOUT_DISPLAY,  // the x11 or wayland driver SDL_VIDEODRIVER asks for found no display
};
// Looks for a display to open the window on (no X11, no Wayland: none).
// A display that is there stays open until video_open takes it over (or
// video_release_probe lets it go): a connection closed in between leaves an
// X server without a client, and a server that resets then (Xvfb as
// xvfb-run starts it) refuses the window's connection while it does.
// Returns a VideoProbe.
int video_probe_display(void);
// "[ERROR] SDL_InitSubSystem(VIDEO) failed: ..." with SDL's error text.
void video_say_start_failed(void);
// The same with the reason of the display probe's own failure (SDL keeps
// its error text per thread, and the probe may run on one of its own).
void video_say_probe_failed(void);
void video_release_probe(void);
void video_close(void);
bool video_active(void);
// Per-turn upkeep: render reset, vsync change, extra columns, window size.
void video_turn(void);
// Marks a render reset (SDL's render-targets or device reset).
void video_mark_render_reset(void);
// Draws and shows the frame buffer; returns false when nothing was shown.
// quit_dialog_open asks for the quit dialog over the picture.
bool video_present(bool quit_dialog_open);
void toggle_fullscreen(void);
// Called with the renderer (an SDL_Renderer) and the output size after the
// overlays are drawn and before the picture is shown; tests read the picture
// back there. Null removes it.
// Maps a window point to the renderer's output pixels; false without a
// renderer or a window size.
bool video_output_point(int wx, int wy, int *ox, int *oy, int *ow, int *oh);
typedef void (*PresentProbeFn)(void *renderer, int out_w, int out_h);
void video_set_present_probe(PresentProbeFn probe);
// The quit dialog's selection to draw (1 yes, 0 no).
void video_set_quit_choice(uint8_t choice);
// Hands the settings and the output size of out_w x out_h to the frame
// renderer and sets this turn's extra columns from its widescreen rule
// (widescreen_extra_columns, which asks auto_widescreen_columns for "FIT
// PIXEL PERFECT").
void update_frame_columns(int32_t out_w, int32_t out_h);
// Remembers the applied output_resolution and fullscreen values (start-up).
void video_remember_applied(void);

// Graphics report figures (zeros in headless runs).
struct PresentStats {
  uint64_t presentations;
  int32_t output_w, output_h, native_w, inter_w, inter_h;
  uint32_t renderer_resets;
  double cpu_ms_total, present_ms_total, present_ms_max;
};
const PresentStats *present_stats(void);
// Counter value right after the last SDL_RenderPresent.
uint64_t present_last_time(void);
