// The graphics page: 22 rows of picture and overlay settings with their
// values, then the output and game picture sizes.
#include <cstdio>

#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"

namespace {
const char *on_off(int v) { return v ? "ON" : "OFF"; }
// Indexed by internal_res, so the setting is a step number and not the factor: step 3 gives 4X and
// step 5 gives 8X.
const int32_t kScaleSteps[6] = {1, 2, 3, 4, 6, 8};
// A step outside 0 to 5 yields 1, which keeps the products with the game size meaningful. The row
// text and the bottom line of the page both use this, so they agree on the factor.
int32_t factor(const NativeConfig *cfg) {
  return (cfg->internal_res >= 0 && cfg->internal_res < 6) ? kScaleSteps[cfg->internal_res] : 1;
}
}  // namespace

// The row number is the list position itself, since menu_graphics_page passes its loop index and
// compares it with the cursor. Moving a case therefore moves the row on screen. An unknown row
// yields an empty string, so the caller always has terminated text to draw.
void graphics_row_text(int32_t row, char out[64]) {
  static const char *const kRes[5] = {"AUTO", "1280x720", "1920x1080", "2560x1440", "3840x2160"};
  static const char *const kAspect[8] = {"4:3 CRT",    "8:7 PIXEL",      "16:9 WIDE",     "16:10 PC",
                                         "21:9 ULTRA", "LEGACY INTEGER", "AUTHENTIC 320", "FIT PIXEL PERFECT"};
  static const char *const kFilter[4] = {"NEAREST", "LINEAR", "CRT SCANLINES", "SHARP"};
  static const char *const kRadar[5] = {"BOTTOM CENTER", "BOTTOM LEFT", "BOTTOM RIGHT", "TOP LEFT", "TOP RIGHT"};
  static const char *const kPreset[4] = {"ORIGINAL", "SHARP", "ENHANCED", "CUSTOM"};
  const NativeConfig *cfg = menu_settings();
  const MenuSide *side = menu_side();
  // The settings record keeps these in range; clamp anyway so that a bad
  // record can never index past a table.
  auto pick = [](const char *const *t, int32_t n, int32_t v) { return t[(v >= 0 && v < n) ? v : 0]; };
  // The array parameter is really a pointer, so sizeof out would give the pointer's size. This
  // must stay equal to the 64 in the signature and in the caller's buffer.
  const size_t n = 64;
  switch (row) {
    case 0: snprintf(out, n, "Window Output: <%s>", pick(kRes, 5, cfg->output_resolution)); break;
    case 1: snprintf(out, n, "Aspect: <%s>", pick(kAspect, 8, cfg->aspect_ratio)); break;
    case 2: snprintf(out, n, "Integer Scaling: <%s>", on_off(cfg->integer_scaling)); break;
    case 3: snprintf(out, n, "Game Filter: <%s>", pick(kFilter, 4, cfg->scaling_filter)); break;
    case 4: {
      // The size shown is the factor times the game picture: with step 2 (3X) and a 256x224 game
      // it reads 3X 768x672. Filter 3 words it as a minimum, filter 2 shows it plainly, and other
      // filters mark it inactive.
      const int32_t f = factor(cfg);
      if (cfg->scaling_filter == 3)
        snprintf(out, n, "Sharp Minimum: <%dX %dx%d>", f, f * side->game_w, f * side->game_h);
      else
        snprintf(out, n, "Intermediate: <%dX %dx%d>%s", f, f * side->game_w, f * side->game_h,
                 cfg->scaling_filter == 2 ? "" : " (inactive)");
      break;
    }
    case 5:
      // Zero stands for automatic sizing and must be caught here, or the row would read 0X.
      if (cfg->overlay_scale == 0) snprintf(out, n, "Overlay Text: <AUTO>");
      else snprintf(out, n, "Overlay Text: <%dX>", cfg->overlay_scale);
      break;
    case 6: snprintf(out, n, "Color Boost: <%s>", on_off(cfg->color_boost)); break;
    case 7: snprintf(out, n, "Ball Shadow: <%s>", on_off(cfg->ball_shadow)); break;
    case 8: snprintf(out, n, "Player Markers: <%s>", on_off(cfg->player_markers)); break;
    case 9: snprintf(out, n, "Player Names: <%s>", on_off(cfg->player_names)); break;
    case 10: snprintf(out, n, "Radar: <%dX>", cfg->radar_scale); break;
    case 11: snprintf(out, n, "HUD Scale: <%dX>", cfg->hud_scale); break;
    case 12: snprintf(out, n, "Radar Position: <%s>", pick(kRadar, 5, cfg->radar_position)); break;
    case 13: snprintf(out, n, "Radar Opacity: <%d%%>", cfg->radar_opacity); break;
    case 14: {
      const MenuHost *host = menu_host();
      // The host may leave this callback null, in which case 3 selects CUSTOM. A result outside
      // the table falls back to entry 0, ORIGINAL.
      const int32_t p = host->detect_graphics_preset ? host->detect_graphics_preset(cfg) : 3;
      snprintf(out, n, "Visual Preset: <%s>", pick(kPreset, 4, p));
      break;
    }
    case 15: snprintf(out, n, "Preview..."); break;
    case 16: snprintf(out, n, "Reset Graphics"); break;
    case 17:
      snprintf(out, n, "Running Animation: <%s>", cfg->enhanced_running_animation ? "ENHANCED" : "ORIGINAL");
      break;
    case 18: snprintf(out, n, "CRT Strength: <%d%%>", cfg->crt_strength); break;
    case 19:
      snprintf(out, n, "Camera: <%s>",
               cfg->camera_mode == 1   ? "TACTICAL 80%"
               : cfg->camera_mode == 2 ? "TACTICAL WIDE 67%"
                                       : "CLASSIC");
      break;
    case 20: snprintf(out, n, "Widescreen Menus: <%s>", cfg->widescreen_menus ? "ON" : "OFF (GAMEPLAY ONLY)"); break;
    case 21: snprintf(out, n, "Back"); break;
    default: out[0] = '\0'; break;
  }
}

// Draws into buf and also updates the stored scroll, so it changes menu state as well as pixels.
void menu_graphics_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h) {
  InGameMenu *m = menu_state();
  const NativeConfig *cfg = menu_settings();
  const MenuSide *side = menu_side();
  overlay_draw_text(buf, width, height, left + 14, top + 4, "GRAPHICS / READABILITY", MENU_TITLE);
  const int32_t v = side->graphics_rows, c = m->cursor;
  // The scroll is written back before s is read, so this frame already shows the cursor row and
  // the next one starts from the same place.
  m->scroll = menu_keep_visible_scroll(m->scroll, MENU_GRAPHICS_ROWS, v, c);
  const int32_t s = m->scroll, max_chars = width >= 400 ? 45 : 27;
  // Two limits apply: the end of the list and the number of visible rows, so a view taller than
  // the remaining rows simply ends early.
  for (int32_t r = s; r < MENU_GRAPHICS_ROWS && r < s + v; r++) {
    char row[64];
    graphics_row_text(r, row);
    const bool sel = r == c;
    // Counting from s puts the first visible row at top + 18 whatever the scroll: with s = 5, row
    // 7 lands at top + 46.
    const int32_t y = top + 18 + 14 * (r - s);
    if (sel) overlay_draw_text(buf, width, height, left + 4, y, ">", MENU_SELECTED);
    menu_draw_cut(buf, width, height, left + 14, y, row, max_chars, sel ? MENU_SELECTED : MENU_ROW);
  }
  // The bottom lines hang from the panel's lower edge, 10 pixels apart, so they do not move with
  // the number of rows.
  const int32_t b = top + panel_h;
  char line[64];
  if (cfg->fullscreen) snprintf(line, sizeof line, "Fullscreen uses display resolution");
  else snprintf(line, sizeof line, "Output %dx%d / Game %dx%d", m->output_w, m->output_h, side->game_w, side->game_h);
  overlay_draw_text(buf, width, height, left + 8, b - 30, line, MENU_INFO);
  // The same two filters for which row 4 omits its inactive mark.
  if (cfg->scaling_filter == 2 || cfg->scaling_filter == 3) {
    const int32_t f = factor(cfg);
    // A recorded size above zero wins; otherwise the size is worked out from the factor. Width and
    // height are chosen separately.
    snprintf(line, sizeof line, "Actual intermediate: %dx%d", m->inter_w > 0 ? m->inter_w : f * side->game_w,
             m->inter_h > 0 ? m->inter_h : f * side->game_h);
    overlay_draw_text(buf, width, height, left + 8, b - 20, line, MENU_INFO);
  }
  overlay_draw_text(buf, width, height, left + 8, b - 10, "< >:Change  ESC:Back", MENU_HINT);
}
