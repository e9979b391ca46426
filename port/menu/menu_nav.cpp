// The menu controller: the six key operations and the click mapping for the
// main, mods, password, gameplay, shortcuts, graphics and preview pages.
#include <cstdio>
#include <initializer_list>

#include "port/mods/hd_tiles.h"
#include "port/menu/menu.h"
#include "port/menu/menu_saves.h"
#include "port/menu/password_overlay.h"
#include "port/menu/shortcuts_page.h"
#include "port/menu/toast.h"
#include "port/mods/mod_registry.h"
#include "port/saves/save_envelope.h"
#include "port/saves/save_slots.h"
#include "runtime/host/frame.h"

namespace {

// Turns the six menu keys and mouse or touch clicks into changes of page, cursor, scroll and
// settings. Movement keys go through one helper that clears a pending legacy-load confirmation and
// then dispatches on the current page; activate and back dispatch the same way. Clicks are mapped
// to a row with the same geometry the renderer uses, then handed to the same handlers as the keys.
// The handlers share the menu state, the side state and the live settings, so a settings change
// takes effect in memory first and is written out by a separate save call. Row numbers are fixed
// identifiers tied to the switch cases, so renumbering a row means changing every place that sets
// the cursor to it.
int32_t wrap(int32_t v, int32_t n) { return ((v % n) + n) % n; }

void toggle(uint8_t *v) { *v = *v ? 0 : 1; }

// Falls back to "mods" when no folder is configured. The result points into the live settings or
// at a literal, so callers must not free it.
const char *mods_folder_name(void) {
  const NativeConfig *cfg = menu_settings();
  return cfg->mods_dir[0] ? cfg->mods_dir : "mods";
}

// Sets the three debug words the game reads for its unhooked-code path.
void set_debug_words(uint16_t v) {
  uint8_t *wram = runtime_wram();
  if (!wram) return;
  // Each word is stored low byte first, so a value of 1 writes 01 00 at each of the three offsets.
  for (uint32_t at : {0x1D854u, 0x1D856u, 0x1D858u}) {
    wram[at] = (uint8_t)v;
    wram[at + 1] = (uint8_t)(v >> 8);
  }
}

// Steps through the list with wrap-around, so +1 from 240 gives 0 and -1 from 0 gives 240. A value
// that is not in the list, such as 75, jumps to 120 going up and to 0 going down, which brings it
// back onto the list.
void target_fps_step(int32_t *fps, int32_t d) {
  static const int32_t kSteps[6] = {0, 60, 120, 144, 165, 240};
  for (int32_t i = 0; i < 6; i++)
    if (kSteps[i] == *fps) {
      *fps = kSteps[wrap(i + d, 6)];
      return;
    }
  *fps = d > 0 ? 120 : 0;
}

// Slots are stored from 0 and shown from 1, so slot 0 reads "Slot 1". The cached save info is
// dropped after a successful write so that it is not shown stale.
void save_state_row(void) {
  InGameMenu *m = menu_state();
  if (save_slot(m->save_slot, nullptr)) {
    menu_invalidate_save_info();
    snprintf(m->message, sizeof m->message, "State Saved: Slot %d", m->save_slot + 1);
    menu_toast(m->message, 120);
  } else {
    menu_toast(save_message(), 300);
  }
}

// Loads the selected slot, asking for a second press when the slot holds a legacy save. The first
// press records the slot and returns; the second finds the same slot recorded and passes confirmed
// as true. Choosing another slot in between makes the numbers differ, so the warning appears
// again.
void load_state_row(void) {
  InGameMenu *m = menu_state();
  MenuSide *side = menu_side();
  const int32_t slot = m->save_slot;
  if (slot_is_legacy(slot) && side->pending_legacy_slot != slot) {
    side->pending_legacy_slot = slot;
    menu_toast("Legacy save: mods unchecked. Confirm again.", 300);
    return;
  }
  const bool confirmed = side->pending_legacy_slot == slot;
  // The value -2 means nothing is pending and can't match a slot, since slots run from 0 to 7. It
  // is cleared before the load, so a failed load of a legacy slot needs a fresh confirmation.
  side->pending_legacy_slot = -2;
  if (load_slot(slot, confirmed)) {
    snprintf(m->message, sizeof m->message, "State Loaded: Slot %d", slot + 1);
    menu_toast(m->message, 120);
    menu_close();
  } else {
    // On failure the menu stays open, so the player can pick another slot.
    snprintf(m->message, sizeof m->message, "%s", save_message());
    menu_toast(m->message, 300);
  }
}

// Left / Right on a main-page row.
void main_change(int32_t d) {
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  switch (m->cursor) {
    case 1: menu_open_controls_page(); return;
    // Two main rows lead to the mods page; going back from it puts the cursor on row 2 whichever
    // was used.
    case 2:
    case 14: menu_open_mods_page(); return;
    case 3: cfg->aspect_ratio = wrap(cfg->aspect_ratio + d, 8); break;
    case 4: toggle(&cfg->true_widescreen); break;
    case 5:
      // Internal resolution can be changed only while filter 2 or 3 is selected; with the others
      // the row leaves the value alone.
      if (cfg->scaling_filter == 2 || cfg->scaling_filter == 3) cfg->internal_res = wrap(cfg->internal_res + d, 6);
      break;
    case 6: cfg->scaling_filter = wrap(cfg->scaling_filter + d, 4); break;
    case 7: target_fps_step(&cfg->target_fps, d); break;
    case 8: toggle(&cfg->vsync); break;
    case 9:
    case 10: m->save_slot = wrap(m->save_slot + d, 8); break;
    case 11:
      // The bounds are tested before the step, so the volume can't leave 0 to 100. A value off the
      // tens stops short: 95 will not go up, but goes down to 85.
      if (d < 0 && cfg->master_volume >= 10) cfg->master_volume -= 10;
      if (d > 0 && cfg->master_volume <= 90) cfg->master_volume += 10;
      break;
    case 13:
      toggle(&cfg->debug_unhooked_code);
      set_debug_words(cfg->debug_unhooked_code ? 1 : 0);
      break;
    default: return;
  }
  // Rows 3 to 8 are written out at once. The save slot, volume and debug rows change memory only
  // and rely on a later save.
  if (m->page == MENU_PAGE_MAIN && m->cursor >= 3 && m->cursor <= 8) menu_save_settings();
}

// A on a main-page row.
void main_activate(void) {
  InGameMenu *m = menu_state();
  const MenuHost *host = menu_host();
  switch (m->cursor) {
    case 0: menu_close(); break;
    case 21:
      if (shortcut_restart_match()) {
        menu_toast("Match restarted", 150);
        menu_close();
      } else {
        menu_toast(shortcuts_message(), 240);
      }
      break;
    case 22:
      if (shortcut_back_to_main_menu()) {
        if (shortcuts_at_main_menu()) menu_toast("Returned to main menu", 150);
        else menu_toast("Returning to main menu...", 1800);
        menu_close();
      } else {
        menu_toast(shortcuts_message(), 240);
      }
      break;
    case 9: save_state_row(); break;
    case 10: load_state_row(); break;
    case 12: break;
    case 15:
      if (campaign_continue()) {
        const char *msg = save_message();
        menu_toast(msg && *msg ? msg : "Campaign continued", 180);
        menu_close();
      } else {
        menu_invalidate_save_info();
        menu_toast(save_message(), 300);
      }
      break;
    case 16:
      // The password screen is reset before the page switches, so no earlier entry is carried into
      // it.
      password_screen_reset();
      m->page = MENU_PAGE_PASSWORDS;
      break;
    case 17:
      m->page = MENU_PAGE_GAMEPLAY;
      m->cursor = 0;
      break;
    case 18:
      // The restart happens only when the settings were written, because the new run would
      // otherwise start from the old ones.
      if (menu_save_settings() && host->restart) host->restart();
      break;
    case 19:
      // Quitting keeps the settings in memory for the shell's own save at
      // shutdown, so a failed write here is reported but still quits.
      menu_save_settings();
      if (host->quit) host->quit();
      break;
    case 20:
      m->page = MENU_PAGE_GRAPHICS;
      m->scroll = 0;
      m->cursor = 0;
      break;
    default: main_change(+1); break;
  }
}

// The rows run: header 0, mod packs 1 to n, header n+1, HD packs n+2 to n+k+1, save and restart
// n+k+2, Back n+k+3. With n=2 and k=1, row 4 is the HD pack, 5 restarts and 6 goes back. The
// drawing, toggling and click code rely on the same layout.
void mods_activate(void) {
  InGameMenu *m = menu_state();
  const int32_t n = mod_pack_count(), k = hd_pack_count();
  if (m->cursor == n + k + 3) {
    m->page = MENU_PAGE_MAIN;
    m->cursor = 2;
  } else if (m->cursor == n + k + 2) {
    mods_store_lists();
    if (menu_save_settings() && menu_host()->restart) menu_host()->restart();
  } else {
    mods_page_toggle(m->cursor);
  }
}

void move_vertical(int32_t d) {
  InGameMenu *m = menu_state();
  switch (m->page) {
    case MENU_PAGE_MAIN:
      // Main rows are not displayed in numeric order, so the row is turned into its display
      // position, moved and wrapped there, and turned back into a row number.
      m->cursor = menu_main_row_at(wrap(menu_main_position_of(m->cursor) + d, MENU_MAIN_ROWS));
      menu_keep_cursor_visible();
      break;
    case MENU_PAGE_MODS: mods_page_move(d); break;
    case MENU_PAGE_PASSWORDS: d < 0 ? palette_cursor_up() : palette_cursor_down(); break;
    case MENU_PAGE_GAMEPLAY: m->cursor = wrap(m->cursor + d, 5); break;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: controls_move(d); break;
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_move(d); break;
    case MENU_PAGE_GRAPHICS:
      m->cursor = wrap(m->cursor + d, MENU_GRAPHICS_ROWS);
      menu_keep_cursor_visible();
      break;
    default: break;
  }
}

void move_horizontal(int32_t d) {
  InGameMenu *m = menu_state();
  switch (m->page) {
    case MENU_PAGE_GRAPHICS: graphics_page_change(d); break;
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_edit(d); break;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: controls_change(d); break;
    // Direction is ignored here because the rows are on/off switches or links; Left or Right on
    // Back also leaves the page.
    case MENU_PAGE_GAMEPLAY: gameplay_page_action(); break;
    case MENU_PAGE_PASSWORDS: d < 0 ? palette_cursor_left() : palette_cursor_right(); break;
    case MENU_PAGE_MODS: mods_page_toggle(m->cursor); break;
    case MENU_PAGE_MAIN: main_change(d); break;
    default: break;
  }
}

// Every movement key withdraws a pending legacy-load warning first.
void movement(void (*fn)(int32_t), int32_t d) {
  menu_side()->pending_legacy_slot = -2;
  if (menu_is_open()) fn(d);
}

}  // namespace

// Returns the scroll offset that keeps row c inside a window of v rows out of n. With n=22, v=15,
// scroll=0 and c=18 the result is 4, showing rows 4 to 18. When the list is shorter than the
// window, n - v is negative and the final clamp brings the result back to 0.
int32_t menu_keep_visible_scroll(int32_t scroll, int32_t n, int32_t v, int32_t c) {
  if (scroll > n - v) scroll = n - v;
  if (scroll > c) scroll = c;
  if (c >= scroll + v) scroll = c - v + 1;
  return scroll < 0 ? 0 : scroll;
}

// Uses the row counts last stored in the side state, so those must be refreshed after a change of
// screen height. The mods page does its own scrolling in mods_page_move.
void menu_keep_cursor_visible(void) {
  InGameMenu *m = menu_state();
  const MenuSide *side = menu_side();
  if (m->page == MENU_PAGE_MAIN)
    m->scroll = menu_keep_visible_scroll(m->scroll, MENU_MAIN_ROWS, side->other_rows, menu_main_position_of(m->cursor));
  else if (m->page == MENU_PAGE_GRAPHICS)
    m->scroll = menu_keep_visible_scroll(m->scroll, MENU_GRAPHICS_ROWS, side->graphics_rows, m->cursor);
}

void menu_move_up(void) { movement(move_vertical, -1); }
void menu_move_down(void) { movement(move_vertical, +1); }
void menu_move_left(void) { movement(move_horizontal, -1); }
void menu_move_right(void) { movement(move_horizontal, +1); }

void mods_page_move(int32_t d) {
  InGameMenu *m = menu_state();
  const int32_t n = mod_pack_count(), count = n + hd_pack_count() + 4;
  // Steps over the two header rows. The loop is bounded by the row count, and the last two rows
  // can always be selected, so it ends on one of them even with no packs: from row 3, moving down
  // passes 0 and 1 and stops at 2.
  for (int32_t i = 0; i < count; i++) {
    m->cursor = wrap(m->cursor + d, count);
    if (m->cursor != 0 && m->cursor != n + 1) break;
  }
  if (m->cursor < m->scroll) m->scroll = m->cursor;
  // The window is 16 rows, the same number the page draws and the click code tests. Moving to row
  // 20 gives scroll 5, so rows 5 to 20 show.
  if (m->cursor >= m->scroll + 16) m->scroll = m->cursor - 15;
  if (m->scroll < 0) m->scroll = 0;
}

// Headers, save and restart, and Back are ignored: row n+1 gives j = -1 and row n+k+2 gives j = k,
// both out of range.
void mods_page_toggle(int32_t row) {
  const int32_t n = mod_pack_count(), k = hd_pack_count();
  if (row >= 1 && row <= n) {
    mod_set_pack_enabled(row - 1, mod_pack_enabled(row - 1) ? 0 : 1);
  } else {
    const int32_t j = row - n - 2;
    if (j < 0 || j >= k) return;
    hd_set_pack_enabled(j, !hd_pack_enabled(j));
    // HD tiles are reloaded at once, and the tile count is passed on after the load so that it
    // matches the new set.
    hd_load_enabled_packs(mods_folder_name());
    mod_set_tile_count(hd_tile_count());
  }
  mods_store_lists();
}

// Copies both enabled lists into the in-memory settings, with at most 512 bytes offered for each.
// Nothing is written to disk here.
void mods_store_lists(void) {
  NativeConfig *cfg = menu_settings();
  mod_enabled_list(cfg->active_mod_packs, sizeof cfg->active_mod_packs < 512 ? sizeof cfg->active_mod_packs : 512);
  hd_enabled_list(cfg->hd_texture_packs, sizeof cfg->hd_texture_packs < 512 ? sizeof cfg->hd_texture_packs : 512);
}

// The folder is scanned before the saved list is applied, so the enabled marks land on the packs
// just found. The cursor starts on row 1 because row 0 is a header.
void menu_open_mods_page(void) {
  hd_scan_packs(mods_folder_name());
  hd_set_enabled_list(menu_settings()->hd_texture_packs);
  InGameMenu *m = menu_state();
  m->page = MENU_PAGE_MODS;
  m->scroll = 0;
  m->cursor = 1;
}

void gameplay_page_action(void) {
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  uint8_t *flip = nullptr;
  switch (m->cursor) {
    case 0: flip = &cfg->gameplay_goalkeeper_ai; break;
    case 1: flip = &cfg->gameplay_player_ai; break;
    case 3: flip = &cfg->gameplay_bug_fixes; break;
    case 2: shortcuts_menu_open(); return;
    case 4:
      m->page = MENU_PAGE_MAIN;
      m->cursor = 17;
      return;
    default: return;
  }
  toggle(flip);
  // Reached only by the three switches. The callback runs after the flip so that it sees the new
  // value, and the save info is dropped because saves depend on matching tweaks.
  menu_run_options_callback();
  menu_invalidate_save_info();
  menu_save_settings();
}

// Changes one graphics row by d and saves the settings at the end. The preview and Back rows
// return early and skip that save.
void graphics_page_change(int32_t d) {
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  const MenuHost *host = menu_host();
  auto preset = [&](int32_t p) {
    if (host->apply_graphics_preset) host->apply_graphics_preset(cfg, p);
  };
  switch (m->cursor) {
    case 0: cfg->output_resolution = wrap(cfg->output_resolution + d, 5); break;
    case 1: cfg->aspect_ratio = wrap(cfg->aspect_ratio + d, 8); break;
    case 2: toggle(&cfg->integer_scaling); break;
    case 3: cfg->scaling_filter = wrap(cfg->scaling_filter + d, 4); break;
    case 4:
      if (cfg->scaling_filter == 2 || cfg->scaling_filter == 3) cfg->internal_res = wrap(cfg->internal_res + d, 6);
      break;
    case 5: cfg->overlay_scale = wrap(cfg->overlay_scale + d, 5); break;
    case 6: toggle(&cfg->color_boost); break;
    case 7: toggle(&cfg->ball_shadow); break;
    case 8: toggle(&cfg->player_markers); break;
    case 9: toggle(&cfg->player_names); break;
    // The scale runs from 1 to 3, so it is shifted to 0 to 2 for the wrap; adding 2 is the same as
    // subtracting 1 modulo 3. From 3 a step up gives wrap(6, 3) + 1 = 1.
    case 10: cfg->radar_scale = wrap(cfg->radar_scale + d + 2, 3) + 1; break;
    case 11: cfg->hud_scale = wrap(cfg->hud_scale + d + 2, 3) + 1; break;
    case 12: cfg->radar_position = wrap(cfg->radar_position + d, 5); break;
    // Opacity cycles through 25, 50, 75 and 100 and never reaches 0. From 100 a step up gives
    // wrap(4 + 1 + 3, 4) = 0, hence 25.
    case 13: cfg->radar_opacity = wrap(cfg->radar_opacity / 25 + d + 3, 4) * 25 + 25; break;
    case 14: {
      const int32_t p = host->detect_graphics_preset ? host->detect_graphics_preset(cfg) : 3;
      // The value 3 stands for settings that match none of the presets 0 to 2, and is also used
      // when the host can't detect one. From there Right enters at preset 0 and Left at preset 2.
      preset(p == 3 ? (d > 0 ? 0 : 2) : wrap(p + d, 3));
      break;
    }
    case 15:
      m->page = MENU_PAGE_PREVIEW;
      m->cursor = 0;
      return;
    case 16:
      // The preset is applied first so that the explicit values below win over whatever it sets.
      preset(0);
      cfg->internal_res = 0;
      cfg->overlay_scale = 0;
      cfg->camera_mode = 0;
      cfg->output_resolution = 0;
      cfg->integer_scaling = 0;
      cfg->scanlines = 0;
      break;
    case 17: toggle(&cfg->enhanced_running_animation); break;
    // Strength cycles through 0, 25, 50, 75 and 100; unlike radar opacity it includes 0.
    case 18: cfg->crt_strength = wrap(cfg->crt_strength / 25 + d + 5, 5) * 25; break;
    case 19: cfg->camera_mode = wrap(cfg->camera_mode + d, 3); break;
    case 20: toggle(&cfg->widescreen_menus); break;
    case 21: menu_back(); return;
    default: return;
  }
  menu_save_settings();
}

// Result 2 closes the menu, 1 returns to the password row of the main page, and other values leave
// the password page as it is.
void menu_password_result(int32_t r) {
  InGameMenu *m = menu_state();
  if (r == 2) {
    menu_toast("Password accepted; restoring campaign", 180);
    menu_close();
  } else if (r == 1) {
    m->page = MENU_PAGE_MAIN;
    m->cursor = 16;
  }
}

// Returns whether the menu was open to take the key. The graphics and preview pages are handled
// first, so they never run the options callback here.
bool menu_activate(void) {
  InGameMenu *m = menu_state();
  if (m->open && m->page == MENU_PAGE_GRAPHICS) {
    graphics_page_change(+1);
    return true;
  }
  if (m->open && m->page == MENU_PAGE_PREVIEW) return menu_back();
  const bool display_row = m->page == MENU_PAGE_MAIN && ((m->cursor >= 3 && m->cursor <= 8) || m->cursor == 20);
  // The callback also runs when the menu is closed, which is why the open test comes after it.
  if (!display_row) menu_run_options_callback();
  if (!m->open) return false;
  switch (m->page) {
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_activate(); break;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: controls_activate(); break;
    case MENU_PAGE_MODS: mods_activate(); break;
    case MENU_PAGE_PASSWORDS: menu_password_result(password_screen_activate()); break;
    case MENU_PAGE_GAMEPLAY: gameplay_page_action(); break;
    case MENU_PAGE_MAIN: main_activate(); break;
    default: break;
  }
  return true;
}

// Leaves a page with the cursor on the row that leads to it, or closes the menu from the main
// page. Returns false only when the menu was already closed.
bool menu_back(void) {
  InGameMenu *m = menu_state();
  if (!m->open) return false;
  switch (m->page) {
    case MENU_PAGE_PREVIEW:
      m->page = MENU_PAGE_GRAPHICS;
      m->cursor = 15;
      menu_keep_cursor_visible();
      break;
    case MENU_PAGE_GRAPHICS:
      m->page = MENU_PAGE_MAIN;
      m->cursor = 20;
      menu_keep_cursor_visible();
      break;
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_back(); break;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: controls_back(); break;
    case MENU_PAGE_MODS:
      m->page = MENU_PAGE_MAIN;
      m->cursor = 2;
      break;
    case MENU_PAGE_PASSWORDS: menu_password_result(password_screen_back()); break;
    case MENU_PAGE_GAMEPLAY:
      m->page = MENU_PAGE_MAIN;
      m->cursor = 17;
      break;
    default: menu_close(); break;
  }
  return true;
}

bool menu_click_row(int32_t px, int32_t py, int32_t pw, int32_t ph) {
  InGameMenu *m = menu_state();
  MenuSide *side = menu_side();
  if (!m->open) return false;
  // While a control is being captured the click is swallowed, so it can't move the menu
  // underneath.
  if (menu_capturing_input()) return true;
  if (m->page == MENU_PAGE_PASSWORDS) {
    menu_run_options_callback();
    menu_password_result(password_screen_click(px, py, pw, ph));
    return true;
  }
  if (m->page == MENU_PAGE_PREVIEW) {
    menu_back();
    return true;
  }
  // The row counts are recomputed from the current height before any scroll or hit test uses them.
  menu_visible_rows_for(ph, &side->other_rows, &side->graphics_rows);
  const bool wide_page = m->page == MENU_PAGE_MAIN || m->page == MENU_PAGE_GRAPHICS;
  // The panel size must agree with menu_render_page, or clicks land on the wrong rows. A 400 by
  // 240 screen gives a 384 by 220 panel at (8, 10).
  const int32_t cw = (wide_page && pw >= 400) ? 384 : 240;
  const int32_t ch = (wide_page && ph <= 223) ? ph - 4 : 220;
  int32_t cx = (pw - cw) / 2, cy = (ph - ch) / 2;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  if (px < cx || py < cy || px >= cx + cw || py >= cy + ch) {
    menu_close();
    return true;
  }
  bool hit = false;
  switch (m->page) {
    case MENU_PAGE_SHORTCUTS: shortcuts_menu_click(px, py, cx, cy); return true;
    case MENU_PAGE_CONTROLS:
    case MENU_PAGE_KEYBOARD:
    case MENU_PAGE_TOUCH: controls_click(px, py, cx, cy); return true;
    case MENU_PAGE_MODS: {
      const int32_t n = mod_pack_count(), count = n + hd_pack_count() + 4;
      for (int32_t r = m->scroll; r < count && r < m->scroll + 16 && !hit; r++) {
        const int32_t y0 = cy + 16 + 11 * (r - m->scroll);
        if (py < y0 || py >= y0 + 11) continue;
        // A click on a header counts as a hit although it does nothing, which keeps it from
        // reaching the Back test at the end.
        hit = true;
        if (r != 0 && r != n + 1) {
          m->cursor = r;
          menu_activate();
        }
      }
      break;
    }
    case MENU_PAGE_GRAPHICS: {
      menu_keep_cursor_visible();
      // Without this test a click just above the list would select its first row, since a small
      // negative offset divided by 14 rounds to 0.
      if (py >= cy + 18) {
        const int32_t row = (py - cy - 18) / 14 + m->scroll;
        if (row < MENU_GRAPHICS_ROWS && py < cy + 18 + 14 * side->graphics_rows) {
          hit = true;
          m->cursor = row;
          // The leftmost 30 pixels step the value back and the rest steps it forward.
          graphics_page_change(px < cx + 30 ? -1 : +1);
        }
      }
      break;
    }
    case MENU_PAGE_GAMEPLAY:
      if (py >= cy + 28 && py < cy + 28 + 24 * 5) {
        hit = true;
        m->cursor = (py - cy - 28) / 24;
        gameplay_page_action();
      }
      break;
    case MENU_PAGE_MAIN: {
      menu_keep_cursor_visible();
      for (int32_t p = m->scroll; p < MENU_MAIN_ROWS && p < m->scroll + side->other_rows && !hit; p++) {
        const int32_t y0 = cy + 18 + 12 * (p - m->scroll);
        if (py < y0 || py >= y0 + 12) continue;
        hit = true;
        m->cursor = menu_main_row_at(p);
        // The right quarter acts as the Right key. On the save and load rows it changes the slot,
        // while the rest of the row saves or loads.
        if (px > cx + (3 * cw) / 4) menu_move_right();
        else menu_activate();
      }
      break;
    }
    default: break;
  }
  // The bottom 22 pixels of the panel serve as a Back button, but only if no row claimed the
  // click.
  if (!hit && py >= cy + ch - 22) menu_back();
  return true;
}
