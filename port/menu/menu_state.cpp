// The menu record, its reset, closing, the shell's callbacks and size
// reports, the overlay placement shared with the pointer and the toasts, and
// the composition of the open menu over the output picture.
#include <cstring>

#include "port/menu/menu.h"
#include "port/menu/menu_input.h"
#include "port/menu/menu_saves.h"
#include "port/menu/toast.h"

namespace {

// Holds the one menu record and its side record, which the accessors hand out by pointer, so the
// rest of the menu edits the same state. The shell installs its host table, callbacks, sizes and
// margins here. menu_compose then draws the open page at its logical size and enlarges it into the
// output picture. Drawing and clicks both get their geometry from menu_overlay_placement, so a
// click must be given with the same width and height as the composed picture.
InGameMenu g_menu;
MenuSide g_side = {256, 224, -2, 22, 15, -2, -1, 0};
MenuHost g_host = {};
NativeConfig g_fallback_settings;
MenuKeyNameFn g_key_name = nullptr;

}  // namespace

InGameMenu *menu_state(void) { return &g_menu; }
MenuSide *menu_side(void) { return &g_side; }

// The table is copied, but its settings pointer is not followed, so the settings object must
// outlive its use here. Null clears every entry.
void menu_set_host(const MenuHost *host) { g_host = host ? *host : MenuHost{}; }
const MenuHost *menu_host(void) { return &g_host; }
// Never null: without a host, edits land in the fallback record.
NativeConfig *menu_settings(void) { return g_host.settings ? g_host.settings : &g_fallback_settings; }

bool menu_save_settings(void) {
  if (g_host.save_settings && g_host.save_settings()) return true;
  menu_toast("Settings could not be saved", 240);
  return false;
}

void menu_reset(void) {
  menu_input_reset();
  g_menu.open = 0;
  g_menu.page = 0;
  g_menu.scroll = 0;
  g_menu.cursor = 0;
  g_menu.save_slot = 0;
  g_menu.message[0] = '\0';
  g_menu.message_frames = 0;
  // The remainder keeps the sign in C++, so 5 becomes 2 but -1 stays -1 and needs the clamp on the
  // next line.
  g_menu.p1_schema = menu_settings()->pad[0].schema % 3;
  if (g_menu.p1_schema < 0) g_menu.p1_schema = 0;
  menu_cancel_capture();
  controls_reset();
}

void menu_set_close_callback(MenuVoidFn fn) { g_menu.close_callback = fn; }
void menu_set_options_callback(MenuVoidFn fn) { g_menu.options_callback = fn; }
void menu_set_key_name_callback(MenuKeyNameFn fn) { g_key_name = fn; }
MenuKeyNameFn menu_key_name_callback(void) { return g_key_name; }
void menu_run_options_callback(void) {
  if (g_menu.options_callback) g_menu.options_callback();
}

bool menu_preselect_campaign(void) {
  char text[128];
  if (!campaign_save_info(text, sizeof text)) return false;
  g_menu.page = MENU_PAGE_MAIN;
  g_menu.cursor = 15;
  return true;
}

bool menu_is_open(void) { return g_menu.open != 0; }

void menu_close(void) {
  menu_cancel_capture();
  // Runs while open is still set, so a callback that asks menu_is_open gets true.
  if (g_menu.close_callback) g_menu.close_callback();
  g_menu.open = 0;
  g_side.pending_legacy_slot = -2;
}

void menu_invalidate_save_info(void) {
  g_menu.slot_info_valid = 0;
  g_menu.campaign_info_valid = 0;
}

void menu_set_intermediate_size(int32_t width, int32_t height) {
  g_menu.inter_w = width;
  g_menu.inter_h = height;
}

bool menu_set_output_sizes(int32_t out_w, int32_t out_h, int32_t game_w, int32_t game_h) {
  g_menu.output_w = out_w;
  g_menu.output_h = out_h;
  // A report lacking either game dimension keeps the last known game size.
  if (game_w > 0 && game_h > 0) {
    g_side.game_w = game_w;
    g_side.game_h = game_h;
  }
  return game_w <= 0;
}

void menu_set_margins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  g_menu.margin_left = left < 0 ? 0 : left;
  g_menu.margin_top = top < 0 ? 0 : top;
  g_menu.margin_right = right < 0 ? 0 : right;
  g_menu.margin_bottom = bottom < 0 ? 0 : bottom;
}

bool menu_capturing_input(void) { return g_menu.open && menu_on_controls_page() && g_side.capture_row >= 0; }
bool menu_on_controls_page(void) { return g_menu.page >= 4 && g_menu.page <= 6; }
void menu_cancel_capture(void) {
  g_side.capture_row = -1;
  g_side.pad_edge = 0;
}

OverlayPlacement menu_overlay_placement(int32_t w, int32_t h) {
  OverlayPlacement p = {};
  auto min32 = [](int32_t a, int32_t b) { return a < b ? a : b; };
  // Each clamp leaves at least one pixel: with w = 40 and a left margin of 50, L is 39, R is 0 and
  // AW is 1.
  p.L = min32(g_menu.margin_left, w - 1);
  p.T = min32(g_menu.margin_top, h - 1);
  p.R = min32(g_menu.margin_right, w - p.L - 1);
  p.B = min32(g_menu.margin_bottom, h - p.T - 1);
  p.AW = w - p.L - p.R;
  p.AH = h - p.T - p.B;
  const int32_t page = g_menu.page;
  p.PW = (page == 0 || page == 8 || page == 9) ? 400 : 256;
  p.PW = min32(p.PW, p.AW);
  p.PH = min32(224, p.AH);
  // The largest whole factor at which the panel still fits. For 1280 x 960 without margins on page
  // 0, PW is 400 and fit is min(3, 4) = 3; an overlay_scale of 0 gives 960 / 300 = 3, so X = 40
  // and Y = 144.
  const int32_t fit = (p.PW > 0 && p.PH > 0) ? min32(p.AW / p.PW, p.AH / p.PH) : 1;
  int32_t s = menu_settings()->overlay_scale;
  if (s == 0) s = p.AH / 300;
  if (s < 1) s = 1;
  if (s > fit) s = fit;
  if (s < 1) s = 1;
  p.s = s;
  p.X = p.L + (p.AW - s * p.PW) / 2;
  p.Y = p.T + (p.AH - s * p.PH) / 2;
  return p;
}

void menu_compose(uint32_t *buf, int32_t width, int32_t height) {
  if (!buf || width <= 0 || height <= 0) return;
  const size_t count = (size_t)width * (size_t)height;
  memset(buf, 0, count * sizeof *buf);
  if (!g_menu.open) return;
  const OverlayPlacement p = menu_overlay_placement(width, height);
  if (p.PW <= 0 || p.PH <= 0) return;
  memset(g_menu.page_buf, 0, sizeof g_menu.page_buf);
  g_menu.compose = 1;
  // Rendering may change the message countdown, so it is put back afterwards and composing does
  // not shorten a message.
  const int32_t frames = g_menu.message_frames;
  menu_render_page(g_menu.page_buf, p.PW, p.PH);
  g_menu.message_frames = frames;
  g_menu.compose = 0;
  for (size_t i = 0; i < count; i++) buf[i] = 0xAA000000u;
  for (int32_t y = 0; y < p.PH; y++)
    for (int32_t x = 0; x < p.PW; x++) {
      const uint32_t v = g_menu.page_buf[y * p.PW + x];
      // Pixels with zero alpha were not drawn by the page; skipping them keeps the dimmed
      // backdrop.
      if (v <= 0x00FFFFFFu) continue;
      for (int32_t dy = 0; dy < p.s; dy++) {
        const int64_t oy = (int64_t)p.Y + (int64_t)p.s * y + dy;
        if (oy < 0 || oy >= height) continue;
        for (int32_t dx = 0; dx < p.s; dx++) {
          const int64_t ox = (int64_t)p.X + (int64_t)p.s * x + dx;
          if (ox >= 0 && ox < width) buf[oy * width + ox] = v;
        }
      }
    }
}

bool menu_pointer_click(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (height <= 0 || width <= 0 || !g_menu.open) return false;
  const OverlayPlacement p = menu_overlay_placement(width, height);
  // A click outside the panel closes the menu and counts as handled. Inside, dividing by the scale
  // gives page pixels: with X = 40 and s = 3, x = 100 becomes 20.
  if (x < p.X || y < p.Y || x >= p.X + p.s * p.PW || y >= p.Y + p.s * p.PH) {
    menu_close();
    return true;
  }
  return menu_click_row((x - p.X) / p.s, (y - p.Y) / p.s, p.PW, p.PH);
}
