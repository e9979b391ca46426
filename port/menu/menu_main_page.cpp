// The main page: 23 rows in the display order 0, 21, 22, 1 .. 20, the
// current values of the most used settings, and two bottom lines for the
// message, the save listings or the key hint.
#include <cstdio>
#include <cstring>

#include "port/mods/hd_tiles.h"
#include "port/menu/menu.h"
#include "port/menu/menu_saves.h"
#include "port/menu/overlay_text.h"
#include "port/mods/mod_registry.h"
#include "port/saves/save_slots.h"

namespace {

const int32_t kScaleSteps[6] = {1, 2, 3, 4, 6, 8};

// Must give the same factor as the helper on the graphics page, or the two pages would show
// different sizes for one setting. Out-of-range steps count as 1X here too.
int32_t scale_of(int32_t internal_res) {
  return (internal_res >= 0 && internal_res < 6) ? kScaleSteps[internal_res] : 1;
}

const char *aspect_name(int32_t v) {
  static const char *const k[8] = {"4:3 CRT",    "8:7 PIXEL", "16:9 WIDE",     "16:10 PC",
                                   "21:9 ULTRA", "INTEGER",   "AUTHENTIC 320", "FIT PIXEL PERFECT"};
  return (v >= 0 && v < 8) ? k[v] : "INTEGER";
}

// Value 2 has no case of its own and shares the default, so unknown values also read CRT
// SCANLINES.
const char *filter_name(int32_t v) {
  switch (v) {
    case 0: return "NEAREST (SHARP)";
    case 1: return "LINEAR (SMOOTH)";
    case 3: return "SHARP (INTEGER+LINEAR)";
    default: return "CRT SCANLINES";
  }
}

// The result points into one static buffer that the next call overwrites, so it has to be used at
// once, as main_row_text does. Two mods and one tile pack read "2 + 1 tile"; one mod alone reads
// "1 pack".
const char *mods_status_text(void) {
  static char text[40];
  const int m = mod_enabled_count(), t = hd_enabled_count();
  if (!m && !t) snprintf(text, sizeof text, "none");
  else if (m && t) snprintf(text, sizeof text, "%d + %d tile", m, t);
  else if (m) snprintf(text, sizeof text, "%d pack%s", m, m == 1 ? "" : "s");
  else snprintf(text, sizeof text, "%d tile pack%s", t, t == 1 ? "" : "s");
  return text;
}

// Missing tiles are reported before the scale is looked at. Step 0 is 1X, hence the hint that a
// larger step is needed; only past both checks does the status text count.
const char *hd_tiles_text(const NativeConfig *cfg) {
  if (!hd_has_tiles()) return "OFF";
  if (cfg->internal_res == 0) return "NEEDS 2X+";
  return hd_status_text();
}

// Brings the slot and campaign listings up to date.
void refresh_save_info(void) {
  InGameMenu *m = menu_state();
  MenuSide *side = menu_side();
  // The page calls this on each draw, so the slot is looked up again only when the flag is clear
  // or another slot was chosen. Code that changes the contents of the current slot must clear
  // slot_info_valid, or the old listing stays.
  if (!m->slot_info_valid || side->slot_info_slot != m->save_slot) {
    m->slot_loadable = slot_info(m->save_slot, m->slot_info, sizeof m->slot_info) ? 1 : 0;
    side->slot_info_slot = m->save_slot;
    m->slot_info_valid = 1;
  }
  // There is no slot number to compare here, so clearing the flag is the only way to get a new
  // campaign listing.
  if (!m->campaign_info_valid) {
    m->campaign_available = campaign_save_info(m->campaign_info, sizeof m->campaign_info) ? 1 : 0;
    m->campaign_info_valid = 1;
  }
}

}  // namespace

// Turns a display position into a row id: position 3 is row 1 and position 22 is row 20. The range
// is not checked; the caller's loop keeps p inside the list.
int32_t menu_main_row_at(int32_t p) { return p == 0 ? 0 : p == 1 ? 21 : p == 2 ? 22 : p - 2; }
// The exact inverse of menu_main_row_at, so row 20 gives position 22. Change both together, or the
// scroll would follow a different row from the one marked as selected.
int32_t menu_main_position_of(int32_t row) { return row == 0 ? 0 : row == 21 ? 1 : row == 22 ? 2 : row + 2; }

// Takes a row id, not a display position, so the cases stay put when the display order changes. An
// unknown id gives an empty string.
void main_row_text(int32_t id, char out[44]) {
  const InGameMenu *m = menu_state();
  const NativeConfig *cfg = menu_settings();
  const MenuSide *side = menu_side();
  const size_t n = 44;
  switch (id) {
    case 0: snprintf(out, n, "Resume Match"); break;
    case 1: snprintf(out, n, "Controls / Profiles..."); break;
    case 2: menu_fit(out, n, "Mods...     <%s>", mods_status_text()); break;
    case 3: snprintf(out, n, "Aspect:     <%s>", aspect_name(cfg->aspect_ratio)); break;
    case 4: snprintf(out, n, "Widescreen: <%s>", cfg->true_widescreen ? "ON (TRUE FOV)" : "OFF (4:3 NATIVE)"); break;
    case 5: {
      char value[32];
      const int32_t f = scale_of(cfg->internal_res);
      if (cfg->scaling_filter == 2 || cfg->scaling_filter == 3)
        snprintf(value, sizeof value, "%dX (%dx%d)", f, f * side->game_w, f * side->game_h);
      else snprintf(value, sizeof value, "CRT/SHARP ONLY");
      menu_fit(out, n, "%s <%s>", cfg->scaling_filter == 3 ? "Sharp Min: " : "Internal:  ", value);
      break;
    }
    case 6: snprintf(out, n, "Filter:     <%s>", filter_name(cfg->scaling_filter)); break;
    case 7:
      if (cfg->target_fps < 1) snprintf(out, n, "Target FPS: <UNCAPPED>");
      else snprintf(out, n, "Target FPS: <%d Hz>", cfg->target_fps);
      break;
    case 8: snprintf(out, n, "VSync:      <%s>", cfg->vsync ? "ON" : "OFF"); break;
    // Slots are stored from 0 and shown from 1, so save_slot 0 reads Slot 1.
    case 9: snprintf(out, n, "Save State: <Slot %d>", m->save_slot + 1); break;
    case 10: snprintf(out, n, "Load State: <Slot %d%s>", m->save_slot + 1, m->slot_loadable ? "" : " (---)"); break;
    case 11: snprintf(out, n, "Volume:     <%d%%>", cfg->master_volume); break;
    case 12: snprintf(out, n, "Engine: BASELINE (FIXED)"); break;
    case 13: snprintf(out, n, "Debug/JPN:  <%s>", cfg->debug_unhooked_code ? "ENABLED" : "DISABLED"); break;
    case 14: snprintf(out, n, "HD Tiles:   <%s>", hd_tiles_text(cfg)); break;
    case 15: snprintf(out, n, "%s", m->campaign_available ? "Continue Campaign" : "Continue: unavailable"); break;
    case 16: snprintf(out, n, "Cartridge Passwords..."); break;
    case 17: snprintf(out, n, "Gameplay Tweaks..."); break;
    case 18: snprintf(out, n, "Save & Restart (applies mods)"); break;
    case 19: snprintf(out, n, "Quit to Desktop (checkpoint kept)"); break;
    case 20: snprintf(out, n, "Graphics / Readability..."); break;
    case 21: snprintf(out, n, "Restart Match%s", shortcut_restart_match_available() ? "" : " (unavailable)"); break;
    case 22:
      snprintf(out, n, "Back to Main Menu%s", shortcut_back_to_main_menu_available() ? "" : " (unavailable)");
      break;
    default: out[0] = '\0'; break;
  }
}

void menu_draw_cut(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, const char *text, int32_t max_chars,
                   uint32_t colour) {
  char line[128];
  // A negative precision makes printf ignore the limit and copy the whole text, so it is raised to
  // 0, which draws an empty line. The upper limit of 127 leaves room for the terminator.
  if (max_chars < 0) max_chars = 0;
  if (max_chars > 127) max_chars = 127;
  snprintf(line, sizeof line, "%.*s", (int)max_chars, text ? text : "");
  overlay_draw_text(buf, w, h, x, y, line, colour);
}

// Each line takes 28 characters. A text of 28 uses the first line alone, and one of 60 shows 56
// and drops the last 4. The length test also keeps text + 28 from pointing beyond the string.
void menu_draw_split(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y1, int32_t y2, const char *text,
                     uint32_t c1, uint32_t c2) {
  menu_draw_cut(buf, w, h, x, y1, text, 28, c1);
  if (strlen(text) >= 29) menu_draw_cut(buf, w, h, x, y2, text + 28, 28, c2);
}

void menu_main_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_w,
                    int32_t panel_h) {
  InGameMenu *m = menu_state();
  // Has to come before the rows are drawn, since rows 10 and 15 and the bottom lines read the
  // flags and listings it fills.
  refresh_save_info();
  const int32_t v = menu_side()->other_rows;
  // The cursor holds a row id while the scroll counts display positions, so the cursor is
  // converted before the two are compared.
  const int32_t c = menu_main_position_of(m->cursor);
  m->scroll = menu_keep_visible_scroll(m->scroll, MENU_MAIN_ROWS, v, c);
  const int32_t s = m->scroll;
  char title[48];
  // Positions are shown from 1, with the end capped at the row count: with 10 visible rows, s = 3
  // gives 4-13/23 and s = 13 gives 14-23/23.
  snprintf(title, sizeof title, "ZOLT MENU [%d-%d/%d]", s + 1, (s + v < MENU_MAIN_ROWS ? s + v : MENU_MAIN_ROWS),
           MENU_MAIN_ROWS);
  overlay_draw_text(buf, width, height, left + 14, top + 4, title, MENU_TITLE);
  // Allows 8 pixels per character after setting 20 aside, so a panel 244 pixels wide fits 28.
  const int32_t max_chars = (panel_w - 20) / 8;
  for (int32_t p = s; p < MENU_MAIN_ROWS && p < s + v; p++) {
    const int32_t id = menu_main_row_at(p);
    char row[44];
    main_row_text(id, row);
    const bool sel = id == m->cursor;
    const int32_t y = top + 18 + 12 * (p - s);
    if (sel) overlay_draw_text(buf, width, height, left + 4, y, ">", MENU_SELECTED);
    menu_draw_cut(buf, width, height, left + 14, y, row, max_chars, sel ? MENU_SELECTED : MENU_ROW);
  }
  const int32_t b = top + panel_h, x = left + 8, y1 = b - 22, y2 = b - 11;
  if (m->message_frames > 0) {
    // The message's lifetime is counted in draws of this page, and while it lasts it takes the
    // place of the listings and the hint.
    m->message_frames--;
    menu_draw_split(buf, width, height, x, y1, y2, m->message, MENU_MESSAGE, MENU_MESSAGE);
  } else if (m->cursor == 15 && m->campaign_available) {
    // Searching from the end keeps earlier parentheses in the first line: "Cup (A) (3 wins)"
    // splits before "(3 wins)".
    const char *paren = strrchr(m->campaign_info, '(');
    if (paren) {
      const int32_t head = (int32_t)(paren - m->campaign_info);
      // The head stops at the parenthesis or at 28 characters, whichever comes first, so the
      // bracketed part is not drawn twice.
      menu_draw_cut(buf, width, height, x, y1, m->campaign_info, head < 28 ? head : 28, MENU_INFO);
      overlay_draw_text(buf, width, height, x, y2, paren, MENU_HINT);
    } else {
      menu_draw_cut(buf, width, height, x, y1, m->campaign_info, 28, MENU_INFO);
      overlay_draw_text(buf, width, height, x, y2, "A: Continue campaign", MENU_HINT);
    }
  } else if (m->cursor == 15) {
    // Without a campaign to continue, the text left by campaign_save_info is still shown, wrapped
    // over both lines.
    menu_draw_split(buf, width, height, x, y1, y2, m->campaign_info, MENU_INFO, MENU_HINT);
  } else if (m->cursor == 9 || m->cursor == 10) {
    menu_draw_split(buf, width, height, x, y1, y2, m->slot_info, MENU_INFO, MENU_HINT);
  } else {
    // Only the lower line is used here, and narrow pictures get a shorter hint without the change
    // keys.
    overlay_draw_text(buf, width, height, x, y2,
                      width >= 400 ? "UP/DN:Scroll A:Select <>:Change ESC:Back" : "UP/DN:Scroll A:Select ESC:Back",
                      MENU_HINT);
  }
}
