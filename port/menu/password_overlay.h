// The password page: a 240 x 220 panel in which the player composes a
// campaign password from the 64 password symbols (cursor, pointer or
// keyboard) and imports it into the game or exports the present campaign's
// password into it. It knows nothing of passwords itself: export, import,
// messages and symbol names come through the PasswordCallbacks table.
#pragma once
#include <cstdint>

struct PasswordCallbacks;

void password_overlay_set_callbacks(const PasswordCallbacks *table);
void password_screen_reset(void);
void palette_cursor_up(void);
void palette_cursor_down(void);
void palette_cursor_left(void);
void palette_cursor_right(void);
// 1 asks the menu to leave the page, 2 reports an accepted import, else 0.
int password_screen_activate(void);
int password_screen_back(void);
bool password_backspace(void);
bool password_type_text(const char *text);
int password_screen_click(int32_t x, int32_t y, int32_t w, int32_t h);
void password_screen_draw(uint32_t *buf, int32_t w, int32_t h, const uint8_t *font);
void draw_password_symbol(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, int32_t value, const uint8_t *font,
                          uint32_t colour);
void draw_glyph8(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, const uint8_t *bitmap, uint32_t colour);

// For tests: the keys, their count, the cursor and the message line.
const uint8_t *password_keys(int32_t *count);
int32_t password_cursor(void);
void password_set_cursor(int32_t cursor);
const char *password_overlay_message(void);
