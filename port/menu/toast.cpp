// Toasts: the one-toast record, its countdown and its two drawings.
#include "port/menu/toast.h"

#include <cstdio>
#include <cstring>

#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"
#include "port/mods/mod_registry.h"

namespace {

struct ToastState {
  int32_t frames;
  char text[96];
  uint32_t page[MENU_PAGE_W * MENU_PAGE_H];
};
ToastState g_toast;

void copy_cut(char *dst, size_t cap, const char *src) {
  const size_t n = strnlen(src, cap - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

uint32_t toast_colour(void) {
  const ModStatus *st = mod_status_record();
  if (st && st->failures) return 0xFFFF5555u;
  if (st && st->warnings) return 0xFFFFAA00u;
  return 0xFF88FF88u;
}

void menu_toast(const char *text, int32_t frames) {
  if (!text) return;
  // Copy first: the text may be the menu's own message line.
  char copy[96];
  copy_cut(copy, sizeof copy, text);
  memcpy(g_toast.text, copy, sizeof copy);
  InGameMenu *m = menu_state();
  if (m->open) {
    copy_cut(m->message, sizeof m->message, copy);
    m->message_frames = frames;
  }
  g_toast.frames = frames;
}

bool toast_active(void) { return g_toast.frames > 0; }
const char *toast_text(void) { return g_toast.text; }
int32_t toast_frames(void) { return g_toast.frames; }

int32_t toast_tick(void) {
  if (g_toast.frames > 0) g_toast.frames--;
  InGameMenu *m = menu_state();
  if (m->message_frames > 0) m->message_frames--;
  return m->message_frames;
}

void toast_draw_game(uint32_t *buf, int32_t width, int32_t height) {
  if (!buf || g_toast.frames <= 0 || !g_toast.text[0]) return;
  g_toast.frames--;
  int32_t n = (width - 16) / 8;
  if (n < 9) n = 8;
  const char *t = g_toast.text;
  const int32_t len = (int32_t)strlen(t);
  char line1[96], line2[96];
  line2[0] = '\0';
  int lines = 1;
  if (len <= n) {
    snprintf(line1, sizeof line1, "%s", t);
  } else {
    // Split at the last blank that keeps line 1 within n characters.
    int32_t k = n;
    for (int32_t i = n; i >= 1; i--)
      if (t[i] == ' ') {
        k = i;
        break;
      }
    snprintf(line1, sizeof line1, "%.*s", (int)k, t);
    int32_t start = k;
    while (t[start] == ' ') start++;
    snprintf(line2, sizeof line2, "%.*s", (int)n, t + start);
    lines = 2;
  }
  const int32_t l1 = (int32_t)strlen(line1), l2 = (int32_t)strlen(line2);
  const int32_t e = 8 * (l1 > l2 ? l1 : l2);
  int32_t x0 = (width - e - 12) / 2;
  if (x0 < 3) x0 = 2;
  int32_t x1 = x0 + e + 12;
  if (x1 > width) x1 = width;
  const int32_t q = height - 9 * lines - 6;
  int32_t y0 = (q >= 7 ? q : 6) - 6;
  const int32_t y1 = height - 6;
  if (y0 < 0) y0 = 0;
  for (int32_t y = y0; y < y1; y++)
    for (int32_t x = x0 < 0 ? 0 : x0; x < x1; x++) {
      uint32_t &p = buf[(int64_t)y * width + x];
      p = ((p >> 2) & 0x3F3F3Fu) | 0xFF000000u;
    }
  const uint32_t colour = toast_colour();
  overlay_draw_text(buf, width, height, x0 + 6, q - 3, line1, colour);
  if (lines == 2) overlay_draw_text(buf, width, height, x0 + 6, q - 3 + 9, line2, colour);
}

void toast_draw_output(uint32_t *buf, int32_t width, int32_t height) {
  if (!buf || width <= 0 || height <= 0 || g_toast.frames <= 0) return;
  const OverlayPlacement pl = menu_overlay_placement(width, height);
  if (pl.PW <= 0 || pl.PH <= 0) return;
  memset(g_toast.page, 0, sizeof g_toast.page);
  const int32_t before = g_toast.frames;
  toast_draw_game(g_toast.page, pl.PW, pl.PH);
  g_toast.frames = before;
  const int32_t s = pl.s;
  const int64_t X = pl.L + (pl.AW - (int64_t)s * pl.PW) / 2;
  const int64_t Y = (int64_t)height - (int64_t)s * pl.PH - pl.B;
  for (int32_t row = 0; row < pl.PH; row++)
    for (int32_t col = 0; col < pl.PW; col++) {
      const uint32_t v = g_toast.page[row * pl.PW + col];
      if (!(v >> 24)) continue;
      for (int32_t dy = 0; dy < s; dy++) {
        const int64_t oy = Y + (int64_t)s * row + dy;
        if (oy < 0 || oy >= height) continue;
        for (int32_t dx = 0; dx < s; dx++) {
          const int64_t ox = X + (int64_t)s * col + dx;
          if (ox >= 0 && ox < width) buf[oy * width + ox] = v;
        }
      }
    }
}
