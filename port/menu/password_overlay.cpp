// The password page's state, cursor moves, activation, typing, clicks and
// drawing.
#include "port/menu/password_overlay.h"

#include <cstdio>
#include <cstring>

#include "port/menu/menu_saves.h"
#include "port/menu/overlay_text.h"

namespace {

// Keeps one password being composed, as symbol values 0..63, together with the cursor, a message
// line and the callbacks that know the password format. Cursor moves, clicks and typing change
// this record, and password_screen_draw shows it. A click sets the cursor and then takes the same
// activation path as a key press. Results travel back as codes: 0 stays on the page, 1 leaves it
// and 2 means the import was accepted. Install the callbacks before use; a missing one disables
// its action or selects a plainer display.
struct PasswordOverlay {
  uint8_t keys[60];
  // Stays within 0..60; only the first count entries of keys are meaningful.
  int32_t count;
  int32_t cursor;  // 0..63 palette cells, 64..67 Delete, Import, Export, Back
  // Longer texts are cut to 95 characters, and the page shows the first 56 of them in two lines.
  char message[96];
  PasswordCallbacks cb;
};
PasswordOverlay g_pw;

struct NamedBitmap {
  const char *name;
  uint8_t rows[8];
};
// Looked up by the name that symbol_name returns, with rows in the layout overlay_draw_bitmap
// expects. A renamed entry no longer matches and its symbol falls back to a font character.
const NamedBitmap kSymbols[10] = {
    {"DIV", {0x00, 0x18, 0x00, 0x7E, 0x00, 0x18, 0x00, 0x00}},
    {"PI", {0x00, 0x7E, 0x24, 0x24, 0x24, 0x24, 0x46, 0x00}},
    {"DOWN", {0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18, 0x00}},
    {"UP", {0x18, 0x3C, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x00}},
    {"NOTE", {0x0E, 0x0A, 0x0A, 0x0A, 0x0A, 0x3A, 0x36, 0x00}},
    {"STAR", {0x10, 0x38, 0xFE, 0x7C, 0x38, 0x6C, 0x44, 0x00}},
    {"SPADE", {0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x18, 0x3C, 0x00}},
    {"DIAMOND", {0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00}},
    {"CLUB", {0x18, 0x3C, 0x18, 0x7E, 0xFF, 0x7E, 0x18, 0x00}},
    {"HEART", {0x66, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00}},
};

const uint32_t kEdge = 0xFF00E5FFu, kInside = 0xFF002244u, kKeyBox = 0xFF001422u, kCell = 0xFF145544u;
const uint32_t kOn = 0xFF00FF66u, kOff = 0xFFE0E0E0u, kTitle = 0xFFFFD700u, kInfo = 0xFFB0B0B0u;

void set_message(const char *text) { snprintf(g_pw.message, sizeof g_pw.message, "%s", text ? text : ""); }

// The message callback's text, or `fallback` when there is none.
void set_callback_message(const char *fallback) {
  const char *t = g_pw.cb.message ? g_pw.cb.message() : nullptr;
  // An empty callback text counts as none, so a failure still shows a reason.
  set_message(t && *t ? t : fallback);
}

// Fills the half-open rectangle from (x0, y0) up to but excluding (x1, y1), clipped to the buffer.
void fill(uint32_t *buf, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  for (int32_t y = y0 < 0 ? 0 : y0; y < y1 && y < h; y++)
    for (int32_t x = x0 < 0 ? 0 : x0; x < x1 && x < w; x++) buf[(int64_t)y * w + x] = c;
}

// Text glyph by glyph, any character outside 32..126 as "?", at most 28.
void text(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, const char *s, const uint8_t *font,
          uint32_t colour) {
  if (!font || !s) return;
  // 28 cells are 224 pixels, which fit the 240-pixel panel from its 8-pixel inset.
  for (int i = 0; s[i] && i < 28; i++) {
    uint8_t ch = (uint8_t)s[i];
    if (ch < 32 || ch > 126) ch = '?';
    draw_glyph8(buf, w, h, x + 8 * i, y, overlay_glyph(font, ch), colour);
  }
}

}  // namespace

void password_overlay_set_callbacks(const PasswordCallbacks *table) {
  if (table) g_pw.cb = *table;
  else memset(&g_pw.cb, 0, sizeof g_pw.cb);
}

void password_screen_reset(void) {
  g_pw.count = 0;
  g_pw.cursor = 0;
  memset(g_pw.keys, 0, sizeof g_pw.keys);
  set_message("Choose keys or type a password.");
}

void palette_cursor_up(void) {
  int32_t &c = g_pw.cursor;
  // Each of the four buttons spans two palette columns. From Import (65) up leads to 58 in the
  // bottom row; from cell 5 in the top row up wraps to 64 + 2 = 66, Export.
  if (c >= 64) c = 56 + 2 * (c - 64);
  else if (c >= 8) c -= 8;
  else c = 64 + c / 2;
}

void palette_cursor_down(void) {
  int32_t &c = g_pw.cursor;
  // The mirror of moving up: Back (67) wraps to cell 6 in the top row, and cell 61 in the bottom
  // row goes to 64 + 30 % 4 = 66.
  if (c >= 64) c = 2 * (c - 64);
  else if (c < 56) c += 8;
  else c = 64 + (c / 2) % 4;
}

// Wraps within the present row and never changes rows: left from cell 8 gives 15, right from Back
// (67) gives Delete (64). The added 4 or 8 keeps the remainder from going negative for d = -1.
static void cursor_side(int32_t d) {
  int32_t &c = g_pw.cursor;
  if (c >= 64) c = 64 + ((c - 64) + d + 4) % 4;
  else c = (c / 8) * 8 + ((c % 8) + d + 8) % 8;
}
void palette_cursor_left(void) { cursor_side(-1); }
void palette_cursor_right(void) { cursor_side(+1); }

int password_screen_activate(void) {
  const int32_t c = g_pw.cursor;
  if (c >= 0 && c < 64) {
    if (g_pw.count >= 60) {
      set_message("Password is full (60 keys).");
    } else {
      g_pw.keys[g_pw.count++] = (uint8_t)c;
      set_message("");
    }
    return 0;
  }
  if (c == 64) {
    if (g_pw.count > 0) {
      g_pw.count--;
      set_message("");
    } else {
      set_message("Password is empty.");
    }
    return 0;
  }
  if (c == 65) {
    if (g_pw.count == 0) set_message("Enter a password first.");
    else if (!g_pw.cb.import_symbols) set_message("Password import is unavailable.");
    else if (g_pw.cb.import_symbols(g_pw.keys, (size_t)g_pw.count)) return 2;
    else set_callback_message("Password import failed.");
    return 0;
  }
  if (c == 66) {
    if (!g_pw.cb.export_symbols) {
      set_message("Password export is unavailable.");
      return 0;
    }
    // Export goes to a local buffer first, so a failed or invalid result leaves the entered keys
    // untouched.
    uint8_t out[64] = {};
    size_t length = 60;
    if (!g_pw.cb.export_symbols(out, &length)) {
      set_callback_message("Password export failed.");
      return 0;
    }
    // The length is checked before the loop reads out and before the copy into the 60-byte keys
    // array. Values of 64 and above have no palette cell and are refused.
    bool ok = length >= 1 && length <= 60;
    for (size_t i = 0; ok && i < length; i++) ok = out[i] < 64;
    if (!ok) {
      set_message("Export returned invalid password keys.");
      return 0;
    }
    memcpy(g_pw.keys, out, length);
    g_pw.count = (int32_t)length;
    set_message("Password exported. Record these keys.");
    return 0;
  }
  return 1;
}

int password_screen_back(void) { return 1; }

bool password_backspace(void) {
  if (g_pw.count <= 0) return false;
  g_pw.count--;
  set_message("");
  return true;
}

// Adds all of the text or none of it: symbols collect in add and reach keys only after the last
// character has passed. With 58 keys present, three known characters fail at the third (58 + 2 >=
// 60) and the count stays 58. Blanks are skipped, so grouped passwords can be entered as written.
bool password_type_text(const char *s) {
  if (!s) return false;
  uint8_t add[60];
  int32_t n = 0;
  for (size_t i = 0; s[i]; i++) {
    const char ch = s[i];
    if (ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r' || ch == ' ') continue;
    int32_t found = -1;
    // The lowest value wins if several symbols share a character. Without symbol_char every
    // nonblank character is unknown.
    if ((unsigned char)ch >= 32 && (unsigned char)ch <= 126 && g_pw.cb.symbol_char)
      for (int32_t v = 0; v < 64 && found < 0; v++)
        if (g_pw.cb.symbol_char(v) == ch) found = v;
    if (found < 0) {
      set_message("Unknown key. Choose it from the palette.");
      return false;
    }
    if (g_pw.count + n >= 60) {
      set_message("Password is full (60 keys).");
      return false;
    }
    add[n++] = (uint8_t)found;
  }
  memcpy(g_pw.keys + g_pw.count, add, (size_t)n);
  g_pw.count += n;
  if (n) set_message("");
  return true;
}

int password_screen_click(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return 0;
  // The same centring as in password_screen_draw; change both together or clicks miss their cells.
  x -= w > 240 ? (w - 240) / 2 : 0;
  y -= h > 220 ? (h - 220) / 2 : 0;
  if (x < 0 || y < 0 || x >= 240 || y >= 220) return 1;
  if (x >= 24 && x <= 215 && y >= 80 && y <= 175) {
    // Palette cells are 24 x 12 pixels. Panel point (100, 110) gives row 30 / 12 = 2 and column 76
    // / 24 = 3, so cell 19.
    g_pw.cursor = ((y - 80) / 12) * 8 + (x - 24) / 24;
    return password_screen_activate();
  }
  if (x >= 8 && x <= 231 && y >= 181 && y <= 192) {
    // Four buttons of 56 pixels: x = 130 gives 122 / 56 = 2, so 66, Export.
    g_pw.cursor = 64 + (x - 8) / 56;
    return password_screen_activate();
  }
  return 0;
}

void draw_glyph8(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, const uint8_t *bitmap, uint32_t colour) {
  overlay_draw_bitmap(buf, w, h, x, y, bitmap, colour);
}

void draw_password_symbol(uint32_t *buf, int32_t w, int32_t h, int32_t x, int32_t y, int32_t value, const uint8_t *font,
                          uint32_t colour) {
  // Sources are tried from most to least specific: the callback's own bitmap, a named bitmap from
  // kSymbols, then a font character. Only the last needs the font, so the first two still draw
  // when font is null.
  if (g_pw.cb.symbol_glyph) {
    if (const uint8_t *g = g_pw.cb.symbol_glyph(value)) {
      draw_glyph8(buf, w, h, x, y, g, colour);
      return;
    }
  }
  const char *name = g_pw.cb.symbol_name ? g_pw.cb.symbol_name(value) : nullptr;
  if (name) {
    if (strcmp(name, "/") == 0 || strcmp(name, "DIVISION") == 0) name = "DIV";
    for (const NamedBitmap &s : kSymbols)
      if (strcmp(name, s.name) == 0) {
        draw_glyph8(buf, w, h, x, y, s.rows, colour);
        return;
      }
  }
  if (!font) return;
  uint8_t ch = g_pw.cb.symbol_char ? (uint8_t)g_pw.cb.symbol_char(value) : '?';
  if (ch < 32 || ch > 126) ch = '?';
  draw_glyph8(buf, w, h, x, y, overlay_glyph(font, ch), colour);
}

void password_screen_draw(uint32_t *buf, int32_t w, int32_t h, const uint8_t *font) {
  if (!buf || w < 1 || h < 1) return;
  const int32_t X = w > 240 ? (w - 240) / 2 : 0, Y = h > 220 ? (h - 220) / 2 : 0;
  fill(buf, w, h, X, Y, X + 240, Y + 220, kEdge);
  // Inset by one pixel, which leaves the first fill visible as the border.
  fill(buf, w, h, X + 1, Y + 1, X + 239, Y + 219, kInside);
  char line[64];
  text(buf, w, h, X + 56, Y + 4, "PASSWORD BRIDGE", font, kTitle);
  text(buf, w, h, X + 8, Y + 16, "Cartridge keys", font, kInfo);
  snprintf(line, sizeof line, "%zu/60", (size_t)g_pw.count);
  text(buf, w, h, X + 176, Y + 16, line, font, kInfo);
  fill(buf, w, h, X + 8, Y + 28, X + 232, Y + 63, kKeyBox);
  for (int32_t j = 0; j < g_pw.count; j++)
    draw_password_symbol(buf, w, h, X + 12 + 10 * (j % 20), Y + 30 + 11 * (j / 20), g_pw.keys[j], font, kOff);
  // Marks the slot the next key will take; a full password has none.
  if (g_pw.count < 60 && font) {
    const int32_t j = g_pw.count;
    draw_glyph8(buf, w, h, X + 12 + 10 * (j % 20), Y + 30 + 11 * (j / 20), overlay_glyph(font, '_'), kOn);
  }
  if (g_pw.cursor < 64) {
    const char *name = g_pw.cb.symbol_name ? g_pw.cb.symbol_name(g_pw.cursor) : nullptr;
    snprintf(line, sizeof line, "Key: %s", name && *name ? name : "Choose from palette");
  } else {
    snprintf(line, sizeof line, "A: Select   B/ESC: Back");
  }
  text(buf, w, h, X + 8, Y + 67, line, font, kInfo);
  for (int32_t v = 0; v < 64; v++) {
    // This grid and the buttons below must agree with the hit areas in password_screen_click.
    const int32_t cx = X + 24 + 24 * (v % 8), cy = Y + 80 + 12 * (v / 8);
    const bool sel = v == g_pw.cursor;
    if (sel) fill(buf, w, h, cx, cy, cx + 24, cy + 12, kCell);
    draw_password_symbol(buf, w, h, cx + 8, cy + 2, v, font, sel ? kOn : kOff);
  }
  static const char *const kActions[4] = {"Delete", "Import", "Export", "Back"};
  for (int32_t k = 0; k < 4; k++) {
    const bool sel = g_pw.cursor == 64 + k;
    if (sel) fill(buf, w, h, X + 8 + 56 * k, Y + 181, X + 64 + 56 * k, Y + 193, kCell);
    text(buf, w, h, X + 10 + 56 * k, Y + 183, kActions[k], font, sel ? kOn : kOff);
  }
  if (g_pw.message[0]) {
    text(buf, w, h, X + 8, Y + 198, g_pw.message, font, 0xFFFFAA00u);
    if (strlen(g_pw.message) > 28) text(buf, w, h, X + 8, Y + 209, g_pw.message + 28, font, 0xFFFFAA00u);
  } else {
    text(buf, w, h, X + 8, Y + 209, "A: Key   B/ESC: Back", font, 0xFF888888u);
  }
}

// Returns the live array, not a copy, so later edits show through the pointer. count must not be
// null.
const uint8_t *password_keys(int32_t *count) {
  *count = g_pw.count;
  return g_pw.keys;
}
int32_t password_cursor(void) { return g_pw.cursor; }
// Stored without a range check; callers pass 0..67.
void password_set_cursor(int32_t cursor) { g_pw.cursor = cursor; }
const char *password_overlay_message(void) { return g_pw.message; }
