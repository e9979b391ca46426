// The three controls pages: PLAYER CONTROLS (presets, dead zones and the
// twelve controller bindings of players 1-4), P1 KEYBOARD and TOUCH LAYOUT,
// with their captures of the next key or controller input. Every change is
// written to the settings file at once.
#include <cstdio>

#include "port/menu/menu.h"
#include "port/menu/toast.h"

namespace {

// Page state that outlives a page change: the chosen player and touch control stay selected when
// the pages are left and entered again. A capture is split over two records: MenuSide holds its
// row and first-poll mark, while this one holds its kind and the last controller inputs.
// key_capture therefore has meaning only while menu_capturing_input() is true.
struct ControlsPageState {
  int32_t player;       // 0..3
  int32_t touch;        // 0..10
  uint8_t key_capture;  // 1: the capture waits for a key
  uint64_t previous;    // inputs at the last capture poll
};
ControlsPageState g_ctl;

const char *const kButtons[12] = {"B / Pass", "Y / Dash", "Select",    "Start",       "Up", "Down",
                                  "Left",     "Right",    "A / Shoot", "X / Through", "L",  "R"};
const char *const kPadNames[21] = {"A",          "B",          "X",           "Y",    "Back",     "Guide",
                                   "Start",      "Left stick", "Right stick", "LB",   "RB",       "D-pad Up",
                                   "D-pad Down", "D-pad Left", "D-pad Right", "Misc", "Paddle 1", "Paddle 2",
                                   "Paddle 3",   "Paddle 4",   "Touchpad"};
const char *const kAxisNames[6] = {"Stick Up", "Stick Down", "Stick Left", "Stick Right", "LT", "RT"};
const char *const kTouchNames[11] = {"D-pad", "A", "B", "X", "Y", "L", "R", "Start", "Select", "Hide", "Menu"};
// Bits 0-20 and 32-37, the ones binding_name can name, without bit 5 ("Guide"), so a press of that
// button never becomes a binding.
const uint64_t kBindable = 0x3F001FFFDFull;

// 20 is 4 settings, 12 bindings and 4 closing rows; 14 is 12 keys, the reset and Back. row_text,
// controls_change and controls_activate use the same row numbers, so a new row must be added in
// all of them.
int32_t row_count(int32_t page) { return page == MENU_PAGE_CONTROLS ? 20 : page == MENU_PAGE_KEYBOARD ? 14 : 7; }

// The key fields of player 1, in button order.
int32_t *key_field(NativeConfig *c, int32_t button) {
  int32_t *const table[12] = {&c->key_p1_b,  &c->key_p1_y,    &c->key_p1_select, &c->key_p1_start,
                              &c->key_p1_up, &c->key_p1_down, &c->key_p1_left,   &c->key_p1_right,
                              &c->key_p1_a,  &c->key_p1_x,    &c->key_p1_l,      &c->key_p1_r};
  // Null for an index outside 0..11 lets menu_bind_key pass the capture row unchecked, even when
  // it is -1.
  return (button >= 0 && button < 12) ? table[button] : nullptr;
}

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void set_schema(NativeConfig *cfg, int32_t player, int32_t schema) {
  const MenuHost *host = menu_host();
  // Without a host function only the preset number is stored and the player's bindings stay as
  // they are.
  if (host->set_player_schema) host->set_player_schema(cfg, player, schema);
  else cfg->pad[player].schema = schema;
  if (player == 0) menu_state()->p1_schema = schema;
}

void apply_touch(void) {
  const NativeConfig *cfg = menu_settings();
  const MenuHost *host = menu_host();
  // The host gets the complete arrays, not just the control that changed.
  if (host->touch_apply) host->touch_apply(cfg->touch_x, cfg->touch_y, cfg->touch_size);
  controls_save_settings();
}

const char *binding_name(uint64_t mask) {
  // The lowest set bit alone decides the name: bits 0 and 32 together give "A". A lowest bit that
  // has no name gives "None", even if a higher one could be named.
  for (int32_t bit = 0; bit < 64; bit++) {
    if (!((mask >> bit) & 1)) continue;
    if (bit <= 20) return kPadNames[bit];
    if (bit >= 32 && bit <= 37) return kAxisNames[bit - 32];
    return "None";
  }
  return "None";
}

void row_text(int32_t page, int32_t row, char out[29]) {
  const NativeConfig *cfg = menu_settings();
  const PadPlayerSettings &p = cfg->pad[g_ctl.player];
  // 28 characters and the terminator; snprintf cuts longer labels. Must match the size of the
  // array in the signature and in menu_controls_page.
  const size_t n = 29;
  if (page == MENU_PAGE_CONTROLS) {
    static const char *const kSchema[4] = {"CLASSIC", "KORA", "VRX", "CUSTOM"};
    static const char *const kTail[4] = {"P1 Keyboard...", "Touch Layout...", "Reset this player", "Back"};
    if (row == 0) snprintf(out, n, "Player: P%d", g_ctl.player + 1);
    else if (row == 1) snprintf(out, n, "Preset: %s", kSchema[clampi(p.schema, 0, 3)]);
    else if (row == 2) snprintf(out, n, "Stick deadzone: %d%%", (int)((int64_t)p.stick_deadzone * 100 / 32767));
    else if (row == 3) snprintf(out, n, "Trigger zone: %d%%", (int)((int64_t)p.trigger_deadzone * 100 / 32767));
    else if (row <= 15) {
      const uint64_t m = p.bind[row - 4];
      // m & (m - 1) clears the lowest set bit, so a remainder means several inputs are bound: 0x11
      // leaves 0x10 and shows "A+".
      snprintf(out, n, "%s: %s%s", kButtons[row - 4], binding_name(m), (m & (m - 1)) ? "+" : "");
    } else snprintf(out, n, "%s", kTail[row - 16]);
  } else if (page == MENU_PAGE_KEYBOARD) {
    if (row < 12) {
      // The cast is only there because key_field returns writable fields; the value is just read.
      // The pointer is not checked, so row must not be negative.
      const int32_t sc = *key_field(const_cast<NativeConfig *>(cfg), row);
      const MenuKeyNameFn name_of = menu_key_name_callback();
      // The callback is asked only for scancodes 1..511; without a callback or a usable name the
      // row shows the number.
      const char *name = (name_of && sc >= 1 && sc <= 511) ? name_of(sc) : nullptr;
      if (name && *name) snprintf(out, n, "%s: %.14s", kButtons[row], name);
      else snprintf(out, n, "%s: key %d", kButtons[row], sc);
    } else snprintf(out, n, "%s", row == 12 ? "Reset keyboard" : "Back");
  } else {
    const int32_t i = g_ctl.touch;
    switch (row) {
      case 0: snprintf(out, n, "Control: %s", kTouchNames[i]); break;
      case 1: snprintf(out, n, "Horizontal: %d", cfg->touch_x[i]); break;
      case 2: snprintf(out, n, "Vertical: %d", cfg->touch_y[i]); break;
      case 3: snprintf(out, n, "Size: %d%%", cfg->touch_size[i]); break;
      case 4: snprintf(out, n, "Reset this control"); break;
      case 5: snprintf(out, n, "Reset all touch"); break;
      default: snprintf(out, n, "Back"); break;
    }
  }
}

void start_capture(int32_t row, uint8_t key) {
  MenuSide *side = menu_side();
  side->capture_row = row;
  // Clearing the mark makes the next controller poll a mere baseline in menu_bind_pad.
  side->pad_edge = 0;
  g_ctl.key_capture = key;
}

}  // namespace

void controls_save_settings(void) { menu_save_settings(); }

void menu_open_controls_page(void) {
  // Comes before the page switch so that a row still waiting for input cannot take the next press
  // on the new page.
  menu_cancel_capture();
  InGameMenu *m = menu_state();
  m->page = MENU_PAGE_CONTROLS;
  m->scroll = 0;
  m->cursor = 0;
}

void controls_move(int32_t d) {
  if (menu_capturing_input()) return;
  InGameMenu *m = menu_state();
  const int32_t rows = row_count(m->page);
  // The remainder of a negative number is negative in C++, hence the second addition: from row 0
  // of 20, d = -1 gives -1, then 19.
  m->cursor = ((m->cursor + d) % rows + rows) % rows;
  // Keeps the cursor inside a window of 13 rows: a jump from row 0 to row 19 sets scroll to 7.
  if (m->cursor < m->scroll) m->scroll = m->cursor;
  if (m->cursor >= m->scroll + 13) m->scroll = m->cursor - 12;
}

void controls_change(int32_t d) {
  if (menu_capturing_input()) return;
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  if (m->page == MENU_PAGE_CONTROLS) {
    PadPlayerSettings &p = cfg->pad[g_ctl.player];
    switch (m->cursor) {
      case 0: g_ctl.player = ((g_ctl.player + d) % 4 + 4) % 4; break;
      // CUSTOM (3) is left for CLASSIC in either direction; the other presets cycle through 0..2,
      // so stepping never selects CUSTOM. Only a captured binding does.
      case 1: set_schema(cfg, g_ctl.player, p.schema == 3 ? 0 : ((p.schema + d) % 3 + 3) % 3); break;
      // Stored in raw units but shown as a percentage of 32767: 12000 reads 36%, and one step up,
      // 13000, reads 39%.
      case 2: p.stick_deadzone = clampi(p.stick_deadzone + 1000 * d, 0, 30000); break;
      case 3: p.trigger_deadzone = clampi(p.trigger_deadzone + 1000 * d, 0, 30000); break;
      default: break;
    }
    controls_save_settings();
  } else if (m->page == MENU_PAGE_TOUCH) {
    const int32_t i = g_ctl.touch;
    switch (m->cursor) {
      case 0: g_ctl.touch = ((i + d) % 11 + 11) % 11; break;
      case 1:
      case 2: {
        int32_t *field = m->cursor == 1 ? &cfg->touch_x[i] : &cfg->touch_y[i];
        int32_t v = *field;
        // A negative coordinate means automatic placement, so the step starts from the centre the
        // host reports, or from 500 without a host: one step right then stores 525. Only this axis
        // becomes fixed. The clamp at 0 means stepping cannot return to automatic; the reset rows
        // do that.
        if (v < 0) {
          int32_t cx = 500, cy = 500;
          const MenuHost *host = menu_host();
          if (host->touch_centre) host->touch_centre(i, &cx, &cy);
          v = m->cursor == 1 ? cx : cy;
        }
        *field = clampi(v + 25 * d, 0, 1000);
        break;
      }
      case 3: cfg->touch_size[i] = clampi(cfg->touch_size[i] + 5 * d, 50, 200); break;
      default: break;
    }
    apply_touch();
  }
}

void controls_activate(void) {
  if (menu_capturing_input()) return;
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  const int32_t row = m->cursor;
  if (m->page == MENU_PAGE_CONTROLS) {
    // Activating a value row is the same as one step to the right.
    if (row <= 3) controls_change(+1);
    else if (row <= 15) start_capture(row - 4, 0);
    else if (row == 16 || row == 17) {
      m->page = row == 16 ? MENU_PAGE_KEYBOARD : MENU_PAGE_TOUCH;
      m->scroll = 0;
      m->cursor = 0;
    } else if (row == 18) {
      set_schema(cfg, g_ctl.player, 0);
      cfg->pad[g_ctl.player].stick_deadzone = 12000;
      cfg->pad[g_ctl.player].trigger_deadzone = 12000;
      controls_save_settings();
    } else controls_back();
  } else if (m->page == MENU_PAGE_KEYBOARD) {
    if (row < 12) start_capture(row, 1);
    else if (row == 12) {
      // Twelve different scancodes, none of them among those menu_bind_key refuses.
      cfg->key_p1_up = 26;
      cfg->key_p1_down = 22;
      cfg->key_p1_left = 4;
      cfg->key_p1_right = 7;
      cfg->key_p1_a = 27;
      cfg->key_p1_b = 29;
      cfg->key_p1_x = 25;
      cfg->key_p1_y = 6;
      cfg->key_p1_l = 20;
      cfg->key_p1_r = 8;
      cfg->key_p1_start = 40;
      cfg->key_p1_select = 44;
      controls_save_settings();
    } else controls_back();
  } else if (m->page == MENU_PAGE_TOUCH) {
    if (row <= 3) controls_change(+1);
    else if (row == 4 || row == 5) {
      for (int32_t i = 0; i < 11; i++) {
        // One loop serves both resets: row 4 skips every control but the selected one, row 5 skips
        // none.
        if (row == 4 && i != g_ctl.touch) continue;
        cfg->touch_x[i] = -1;
        cfg->touch_y[i] = -1;
        cfg->touch_size[i] = 100;
      }
      apply_touch();
    } else controls_back();
  }
}

void controls_back(void) {
  InGameMenu *m = menu_state();
  // During a capture, going back only drops the capture; the page and cursor stay.
  if (menu_capturing_input()) {
    menu_cancel_capture();
    return;
  }
  if (m->page == MENU_PAGE_CONTROLS) {
    m->page = MENU_PAGE_MAIN;
    m->cursor = 1;
    m->scroll = 0;
  } else if (m->page == MENU_PAGE_KEYBOARD) {
    m->page = MENU_PAGE_CONTROLS;
    // Returns to the row that opened the page. Scroll 4 shows rows 4 to 16, so the cursor is on
    // the last visible line; the touch branch does the same with 17 and 5.
    m->cursor = 16;
    m->scroll = 4;
  } else if (m->page == MENU_PAGE_TOUCH) {
    m->page = MENU_PAGE_CONTROLS;
    m->cursor = 17;
    m->scroll = 5;
  }
}

bool menu_bind_key(int32_t scancode) {
  // The result tells whether the key was consumed, not whether it was bound: refused keys also
  // return true and leave the capture waiting.
  if (!menu_capturing_input() || !g_ctl.key_capture) return false;
  if (scancode == 41) {
    menu_cancel_capture();
    return true;
  }
  if (scancode <= 0 || scancode >= 512 || (scancode >= 58 && scancode <= 68) || (scancode >= 30 && scancode <= 37) ||
      scancode == 43)
    return true;
  if (int32_t *field = key_field(menu_settings(), menu_side()->capture_row)) *field = scancode;
  menu_cancel_capture();
  controls_save_settings();
  return true;
}

void menu_bind_pad(int32_t player, uint64_t inputs) {
  MenuSide *side = menu_side();
  if (!menu_capturing_input() || g_ctl.key_capture || player != g_ctl.player) return;
  // The first poll only records what is held, so the button that activated the row is not bound at
  // once.
  if (!side->pad_edge) {
    g_ctl.previous = inputs;
    side->pad_edge = 1;
    return;
  }
  // Only inputs that went down since the last poll count: 0x1 followed by 0x3 gives 0x2. A button
  // held from the start must be released and pressed again.
  const uint64_t fresh = inputs & ~g_ctl.previous & kBindable;
  g_ctl.previous = inputs;
  if (!fresh) return;
  NativeConfig *cfg = menu_settings();
  const int32_t row = side->capture_row;
  // Keeps the lowest new bit when several arrive in one poll: 0x6 binds 0x2. The old mask is
  // replaced, so a captured binding is always a single input.
  if (row >= 0 && row < 12) cfg->pad[player].bind[row] = fresh & (~fresh + 1);
  // Written directly, not through set_schema, so the host's preset function does not run after the
  // new binding is stored.
  cfg->pad[player].schema = 3;
  menu_cancel_capture();
  controls_save_settings();
}

// Leaves MenuSide alone, so a capture row set there is not cleared here.
void controls_reset(void) { g_ctl = ControlsPageState{}; }

void controls_click(int32_t px, int32_t py, int32_t cx, int32_t cy) {
  if (menu_capturing_input()) return;
  InGameMenu *m = menu_state();
  // 156 pixels, 13 rows of 12, matching the drawing in menu_controls_page. With scroll 2, a click
  // 50 pixels down gives (50 - 22) / 12 + 2 = row 4.
  if (py >= cy + 22 && py < cy + 178) {
    const int32_t row = (py - cy - 22) / 12 + m->scroll;
    if (row >= row_count(m->page)) return;
    m->cursor = row;
    // The left 30 pixels step the value down; the rest of the row activates it.
    if (px < cx + 30) controls_change(-1);
    else controls_activate();
  } else if (py >= cy + 190) {
    controls_back();
  }
}

void menu_controls_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top,
                        void (*draw_text)(uint32_t *, int32_t, int32_t, int32_t, int32_t, const char *, uint32_t)) {
  if (!draw_text) return;
  const InGameMenu *m = menu_state();
  const int32_t page = m->page, rows = row_count(page);
  draw_text(buf, width, height, left + 16, top + 4,
            page == MENU_PAGE_CONTROLS   ? "PLAYER CONTROLS"
            : page == MENU_PAGE_KEYBOARD ? "P1 KEYBOARD"
                                         : "TOUCH LAYOUT",
            MENU_TITLE);
  // Same 13-row window as in controls_move; both limits must change together or the cursor can
  // leave the visible rows.
  for (int32_t r = m->scroll; r < rows && r <= m->scroll + 12; r++) {
    char text[29];
    row_text(page, r, text);
    const int32_t y = top + 22 + 12 * (r - m->scroll);
    const bool sel = r == m->cursor;
    if (sel) draw_text(buf, width, height, left + 4, y, ">", MENU_SELECTED);
    draw_text(buf, width, height, left + 14, y, text, sel ? MENU_SELECTED : MENU_ROW);
  }
  draw_text(buf, width, height, left + 8, top + 190,
            menu_capturing_input() ? "Press input / ESC cancels" : "A: Set  < >: Adjust", MENU_INFO);
  draw_text(buf, width, height, left + 8, top + 205,
            page == MENU_PAGE_TOUCH ? "-1=Auto; X/Y 0..1000" : "Saved by player slot P1-P4", MENU_HINT);
}
