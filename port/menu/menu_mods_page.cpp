// The mods page: every mod pack and HD tile pack with its check box under
// two headers, the save-and-restart row, Back, and the last load's status.
#include <cstdio>

#include "port/mods/hd_tiles.h"
#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"
#include "port/menu/toast.h"
#include "port/mods/mod_registry.h"

namespace {

const uint32_t kHeader = 0xFF66CCFFu;

// Row text and colour of mods-page row `r` with n mod packs and k HD packs.
uint32_t mods_row(int32_t r, int32_t n, int32_t k, char out[44]) {
  if (r == 0) {
    snprintf(out, 44, "-- TEAMS, STATS, FORMATIONS --");
    return kHeader;
  }
  if (r <= n) {
    const ModPack *pack = mod_pack_at(r - 1);
    const char *name = (pack && pack->name[0]) ? pack->name : "(unnamed)";
    const bool on = mod_pack_enabled(r - 1) != 0;
    snprintf(out, 44, "[%c] %.30s", on ? 'x' : ' ', name);
    return on ? MENU_ROW : MENU_DISABLED;
  }
  if (r == n + 1) {
    snprintf(out, 44, "-- HD TILES --");
    return kHeader;
  }
  if (r <= n + k + 1) {
    const int32_t j = r - n - 2;
    const bool on = hd_pack_enabled(j);
    const char *name = hd_pack_name(j);
    snprintf(out, 44, "[%c] %.30s", on ? 'x' : ' ', name ? name : "");
    return on ? MENU_ROW : MENU_DISABLED;
  }
  if (r == n + k + 2) {
    snprintf(out, 44, "SAVE & RESTART (apply)");
    return MENU_TITLE;
  }
  snprintf(out, 44, "Back");
  return MENU_ROW;
}

}  // namespace

void menu_mods_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h) {
  const InGameMenu *m = menu_state();
  const int32_t n = mod_pack_count(), k = hd_pack_count();
  overlay_draw_text(buf, width, height, left + 70, top + 4, "MODS", MENU_TITLE);
  const int32_t s = m->scroll, count = n + k + 4;
  for (int32_t r = s; r < count && r < s + 16; r++) {
    char row[44];
    uint32_t colour = mods_row(r, n, k, row);
    const int32_t y = top + 16 + 11 * (r - s);
    if (r == m->cursor) {
      colour = MENU_SELECTED;
      overlay_draw_text(buf, width, height, left + 4, y, ">", MENU_SELECTED);
    }
    overlay_draw_text(buf, width, height, left + 14, y, row, colour);
  }
  // With no packs the list is four rows (to y 59); the notice goes under it.
  if (n == 0 && k == 0)
    overlay_draw_text(buf, width, height, left + 14, top + 64, "Nothing in mods/ yet.", MENU_DISABLED);
  const uint32_t status_colour = toast_colour();  // the same red / orange / green rule
  char first[32], second[32];
  mod_status_short(first, sizeof first, second, sizeof second);
  const int32_t b = top + panel_h;
  overlay_draw_text(buf, width, height, left + 8, b - 33, first, status_colour);
  overlay_draw_text(buf, width, height, left + 8, b - 22, second, MENU_INFO);
  overlay_draw_text(buf, width, height, left + 8, b - 11, "A/< >:Toggle  ESC:Back", MENU_HINT);
}
