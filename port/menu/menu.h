// The in-game menu: an overlay panel of ten pages over the game picture,
// and the toasts. Nothing in the program opens it (every open request of
// the shell is an empty hook), so the pages, their navigation and actions
// act only where a test sets the open flag; what runs in every program is
// the reset, the callbacks, the toasts, closing, the size reports, the
// composition (which then only clears the overlay) and the stale marking of
// the save lines.
//
// The settings record is the shell's; the menu reaches it and the shell's
// settings services through the MenuHost table the shell registers.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "port/settings/settings_record.h"

enum MenuPage {
  MENU_PAGE_MAIN = 0,
  MENU_PAGE_MODS = 1,
  MENU_PAGE_PASSWORDS = 2,
  MENU_PAGE_GAMEPLAY = 3,
  MENU_PAGE_CONTROLS = 4,
  MENU_PAGE_KEYBOARD = 5,
  MENU_PAGE_TOUCH = 6,
  MENU_PAGE_SHORTCUTS = 7,
  MENU_PAGE_GRAPHICS = 8,
  MENU_PAGE_PREVIEW = 9,
};

enum { MENU_PAGE_W = 400, MENU_PAGE_H = 224, MENU_MAIN_ROWS = 23, MENU_GRAPHICS_ROWS = 22 };

// Colours of the pages.
enum : uint32_t {
  MENU_BORDER = 0xFF00E5FFu,
  MENU_FILL = 0xFF002244u,
  MENU_TITLE = 0xFFFFD700u,
  MENU_ROW = 0xFFE0E0E0u,
  MENU_SELECTED = 0xFF00FF66u,
  MENU_INFO = 0xFFB0B0B0u,
  MENU_HINT = 0xFF888888u,
  MENU_MESSAGE = 0xFFFFAA00u,
  MENU_DISABLED = 0xFF909090u,
};

typedef void (*MenuVoidFn)(void);
typedef const char *(*MenuKeyNameFn)(int32_t scancode);

struct InGameMenu {
  MenuVoidFn close_callback;
  MenuVoidFn options_callback;
  uint8_t slot_info_valid;
  uint8_t campaign_info_valid;
  uint8_t open;
  int32_t page;
  int32_t scroll;
  int32_t cursor;
  int32_t save_slot;
  int32_t p1_schema;
  char message[64];
  int32_t message_frames;
  int32_t inter_w, inter_h;
  int32_t output_w, output_h;
  uint8_t compose;
  uint8_t slot_loadable;
  uint8_t campaign_available;
  char campaign_info[128];
  char slot_info[64];
  int32_t margin_left, margin_top, margin_right, margin_bottom;
  uint32_t page_buf[MENU_PAGE_W * MENU_PAGE_H];
};

// The state kept beside the record.
struct MenuSide {
  int32_t game_w, game_h;       // last reported game picture (256 x 224)
  int32_t slot_info_slot;       // slot the slot line was made for (-2)
  int32_t graphics_rows;        // visible rows on the graphics page (22)
  int32_t other_rows;           // visible rows on the other pages (15)
  int32_t pending_legacy_slot;  // warned legacy slot (-2 = none)
  int32_t capture_row;          // binding a controls page captures (-1)
  uint8_t pad_edge;             // first poll of a capture recorded
};

InGameMenu *menu_state(void);
MenuSide *menu_side(void);

// What the menu asks of the shell. Every entry may be null (the menu then
// does without: a save that cannot run counts as failed).
struct MenuHost {
  NativeConfig *settings;
  int (*save_settings)(void);  // 1 when the settings file was written
  void (*set_player_schema)(NativeConfig *cfg, int player, int schema);
  void (*apply_graphics_preset)(NativeConfig *cfg, int preset);
  int (*detect_graphics_preset)(const NativeConfig *cfg);
  void (*touch_apply)(const int32_t *x, const int32_t *y, const int32_t *size);
  bool (*touch_centre)(int index, int32_t *x, int32_t *y);
  MenuVoidFn restart;  // relaunch the program (does not return)
  MenuVoidFn quit;     // quit after the current loop turn
};
void menu_set_host(const MenuHost *host);
const MenuHost *menu_host(void);
// The settings record (a zeroed record until the shell registers one).
NativeConfig *menu_settings(void);
// Writes the settings file; a failure shows "Settings could not be saved"
// for 240 frames. True when written.
bool menu_save_settings(void);

// ---- State and lifecycle ------------------------------------------------------------
// The menu closed on its first page, and the controls pages back on player 1
// and the first touch control, as at the program's start.
void menu_reset(void);
void menu_set_close_callback(MenuVoidFn fn);
void menu_set_options_callback(MenuVoidFn fn);
void menu_set_key_name_callback(MenuKeyNameFn fn);
MenuKeyNameFn menu_key_name_callback(void);
bool menu_preselect_campaign(void);
bool menu_is_open(void);
void menu_close(void);
void menu_invalidate_save_info(void);
void menu_set_intermediate_size(int32_t width, int32_t height);
bool menu_set_output_sizes(int32_t out_w, int32_t out_h, int32_t game_w, int32_t game_h);
void menu_set_margins(int32_t left, int32_t top, int32_t right, int32_t bottom);
void menu_compose(uint32_t *buf, int32_t width, int32_t height);
bool menu_pointer_click(int32_t x, int32_t y, int32_t width, int32_t height);
bool menu_capturing_input(void);
bool menu_on_controls_page(void);
void menu_cancel_capture(void);
// Runs the options callback when one is registered.
void menu_run_options_callback(void);

// Where the panel lands in an output of w x h.
struct OverlayPlacement {
  int32_t L, T, R, B, AW, AH, PW, PH, s, X, Y;
};
OverlayPlacement menu_overlay_placement(int32_t w, int32_t h);

// ---- Navigation and actions ----------------------------------------------------------
void menu_move_up(void);
void menu_move_down(void);
void menu_move_left(void);
void menu_move_right(void);
bool menu_activate(void);
bool menu_back(void);
bool menu_click_row(int32_t px, int32_t py, int32_t pw, int32_t ph);
void menu_keep_cursor_visible(void);
void mods_page_move(int32_t d);
void mods_page_toggle(int32_t row);
void menu_open_mods_page(void);
void mods_store_lists(void);
void gameplay_page_action(void);
void graphics_page_change(int32_t d);
void menu_password_result(int32_t result);
// The main page's display order: position p shows row 0, 21, 22, then p - 2.
int32_t menu_main_row_at(int32_t position);
int32_t menu_main_position_of(int32_t row);

// ---- Controls pages ---------------------------------------------------------------------
void menu_open_controls_page(void);
void controls_move(int32_t d);
void controls_change(int32_t d);
void controls_activate(void);
void controls_back(void);
bool menu_bind_key(int32_t scancode);
void menu_bind_pad(int32_t player, uint64_t inputs);
void controls_save_settings(void);
void controls_click(int32_t px, int32_t py, int32_t cx, int32_t cy);
// The controls pages' own state as at the program's start (menu_reset).
void controls_reset(void);
void menu_controls_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top,
                        void (*draw_text)(uint32_t *, int32_t, int32_t, int32_t, int32_t, const char *, uint32_t));

// ---- Page drawing --------------------------------------------------------------------------
void menu_render_page(uint32_t *buf, int32_t width, int32_t height);
// The visible-row counts the renderer publishes for a buffer height.
void menu_visible_rows_for(int32_t height, int32_t *other, int32_t *graphics);
void menu_main_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_w,
                    int32_t panel_h);
void menu_mods_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h);
void menu_graphics_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h);
void menu_gameplay_page(uint32_t *buf, int32_t width, int32_t height, int32_t left, int32_t top, int32_t panel_h);
void menu_preview_page(uint32_t *buf, int32_t width, int32_t height);
// Formats row `row` of the graphics page (64 bytes).
void graphics_row_text(int32_t row, char out[64]);
// Formats main-page row `id` (44 bytes).
void main_row_text(int32_t id, char out[44]);
// Fills x0 <= x < x1, y0 <= y < y1, clipped to the buffer.
void menu_fill_rect(uint32_t *buf, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c);
// Draws `text` cut to `max_chars` characters.
void menu_draw_cut(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, const char *text, int32_t max_chars,
                   uint32_t colour);
// Draws the two bottom lines of a message: characters 0-27 and 28-55.
void menu_draw_split(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y1, int32_t y2, const char *text,
                     uint32_t c1, uint32_t c2);
// The keep-visible rule for n rows with v visible and the cursor at c:
// scroll = min(scroll, n - v, c), then c - v + 1 when c lies below the
// window, never negative.
int32_t menu_keep_visible_scroll(int32_t scroll, int32_t n, int32_t v, int32_t c);

// A menu label cut to its field: the text is formatted into `out` (n bytes
// with the terminator) and whatever does not fit is left off on purpose.
__attribute__((format(printf, 3, 4))) inline void menu_fit(char *out, size_t n, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vsnprintf(out, n, fmt, args);
  va_end(args);
}
