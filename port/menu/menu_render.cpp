// The page frame: background, panel, the row counts navigation scrolls by,
// the choice of page drawer; and the smallest page, GAMEPLAY TWEAKS.
#include <cstdio>

#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"
#include "port/menu/password_overlay.h"
#include "port/menu/shortcuts_page.h"

// Draws the open menu page over a frame: it dims or clears the background, draws a bordered panel
// and hands the inside to the drawer for the current page. The visible row counts are worked out
// from the screen height and stored in the side state, where the navigation code reads them for
// scrolling and clicks. Panel size and position follow the same rules as the click mapping, so the
// two must change together. The gameplay page is drawn here too, from the live settings.
void menu_visible_rows_for(int32_t height, int32_t *other, int32_t *graphics) {
  // Main rows are 12 pixels high and graphics rows 14, after 44 pixels of frame and text. A height
  // of 224 gives 15 and 12; a very low screen still gets one row, so scrolling always has a
  // window.
  int32_t o = (height - 44) / 12, g = (height - 44) / 14;
  if (o < 1) o = 1;
  if (o > 15) o = 15;
  if (g < 1) g = 1;
  if (g > 22) g = 22;
  *other = o;
  *graphics = g;
}

namespace {

// The right and bottom edges are exclusive, and the rectangle is clipped to the buffer, so callers
// may pass corners outside it.
void fill_rect(uint32_t *buf, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > w) x1 = w;
  if (y1 > h) y1 = h;
  for (int32_t y = y0; y < y1; y++)
    for (int32_t x = x0; x < x1; x++) buf[(int64_t)y * w + x] = c;
}

}  // namespace

void menu_fill_rect(uint32_t *buf, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  fill_rect(buf, w, h, x0, y0, x1, y1, c);
}

// Works in place on buf, so drawing twice over the same frame dims it twice. It does nothing for a
// null buffer, a closed menu or an empty size.
void menu_render_page(uint32_t *buf, int32_t width, int32_t height) {
  InGameMenu *m = menu_state();
  if (!buf || !m->open || width <= 0 || height <= 0) return;
  // The password screen is drawn before the dimming step and so receives the frame untouched.
  if (m->page == MENU_PAGE_PASSWORDS) {
    password_screen_draw(buf, width, height, overlay_font);
    return;
  }
  const int64_t count = (int64_t)width * height;
  for (int64_t i = 0; i < count; i++) {
    const uint32_t p = buf[i];
    // With the low compose bit set, the background becomes 0, alpha included. Otherwise each
    // channel drops to a third and alpha is made opaque: 0xFFFF8040 becomes 0xFF552A15.
    buf[i] = (m->compose & 1)
                 ? 0u
                 : 0xFF000000u | ((p >> 16 & 0xFF) / 3) << 16 | ((p >> 8 & 0xFF) / 3) << 8 | (p & 0xFF) / 3;
  }
  if (m->page == MENU_PAGE_PREVIEW) {
    menu_preview_page(buf, width, height);
    return;
  }
  MenuSide *side = menu_side();
  // Refreshed on each panel draw, so a resized window gets the right scroll limits.
  menu_visible_rows_for(height, &side->other_rows, &side->graphics_rows);
  const bool wide_page = m->page == MENU_PAGE_MAIN || m->page == MENU_PAGE_GRAPHICS;
  const int32_t pw = (wide_page && width >= 400) ? 384 : 240;
  const int32_t ph = (wide_page && height < 224) ? height - 4 : 220;
  int32_t left = (width - pw) / 2, top = (height - ph) / 2;
  // On a screen narrower or lower than the panel it starts at the edge, and the excess on the
  // right or bottom is clipped.
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  // Border rows and columns, then the inside.
  fill_rect(buf, width, height, left, top, left + pw, top + 1, MENU_BORDER);
  fill_rect(buf, width, height, left, top + ph - 1, left + pw, top + ph, MENU_BORDER);
  fill_rect(buf, width, height, left, top, left + 1, top + ph, MENU_BORDER);
  fill_rect(buf, width, height, left + pw - 1, top, left + pw, top + ph, MENU_BORDER);
  // A panel of fewer than three rows is all border and has no inside to fill.
  if (ph >= 3) fill_rect(buf, width, height, left + 1, top + 1, left + pw - 1, top + ph - 1, MENU_FILL);
  switch (m->page) {
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_draw(buf, width, height, left, top, overlay_draw_text); break;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: menu_controls_page(buf, width, height, left, top, overlay_draw_text); break;
    case MENU_PAGE_MODS: menu_mods_page(buf, width, height, left, top, ph); break;
    case MENU_PAGE_GRAPHICS: menu_graphics_page(buf, width, height, left, top, ph); break;
    case MENU_PAGE_GAMEPLAY: menu_gameplay_page(buf, width, height, left, top, ph); break;
    case MENU_PAGE_MAIN: menu_main_page(buf, width, height, left, top, pw, ph); break;
    default: break;
  }
}

// Rows start 28 pixels down and are 24 apart; menu_click_row uses the same numbers to find the row
// under a click.
void menu_gameplay_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h) {
  const InGameMenu *m = menu_state();
  const NativeConfig *cfg = menu_settings();
  static const char *const kHelp[4] = {"Tracks angled shots sooner", "Formation and substitute AI",
                                       "Rematch, drill and favorites", "Fix original game exploits"};
  overlay_draw_text(buf, width, height, left + 48, top + 4, "GAMEPLAY TWEAKS", MENU_TITLE);
  for (int32_t i = 0; i < 5; i++) {
    // The longest label, the shortcuts row, has 28 characters and just fits with its terminator. A
    // longer one would be cut off by snprintf.
    char row[29];
    switch (i) {
      case 0: snprintf(row, sizeof row, "Goalkeeper AI: <%s>", cfg->gameplay_goalkeeper_ai ? "ON" : "OFF"); break;
      case 1: snprintf(row, sizeof row, "Player AI:     <%s>", cfg->gameplay_player_ai ? "ON" : "OFF"); break;
      case 2: snprintf(row, sizeof row, "%s", "Match Shortcuts / Presets..."); break;
      case 3: snprintf(row, sizeof row, "Original Bug Fixes: <%s>", cfg->gameplay_bug_fixes ? "ON" : "OFF"); break;
      default: snprintf(row, sizeof row, "%s", "Back"); break;
    }
    const bool sel = m->cursor == i;
    const int32_t y = top + 28 + 24 * i;
    if (sel) overlay_draw_text(buf, width, height, left + 4, y, ">", MENU_SELECTED);
    overlay_draw_text(buf, width, height, left + 14, y, row, sel ? MENU_SELECTED : MENU_ROW);
  }
  // Back (and any other row) shares the shortcuts row's help line.
  const int32_t c = m->cursor;
  const char *help = (c >= 0 && c < 4) ? kHelp[c] : kHelp[2];
  // The help starts at 148, right where the five rows end (28 + 24 * 5), so a click on it selects
  // no row.
  overlay_draw_text(buf, width, height, left + 8, top + 148, help, MENU_INFO);
  overlay_draw_text(buf, width, height, left + 8, top + 160, "Combine any tweaks freely", MENU_INFO);
  overlay_draw_text(buf, width, height, left + 8, top + 172, "Saves need matching tweaks", MENU_INFO);
  overlay_draw_text(buf, width, height, left + 8, top + panel_h - 11, "A/< >:Toggle  ESC:Back", MENU_HINT);
}
