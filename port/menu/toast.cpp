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

namespace {

// Where a toast lands in a width x height picture: its one or two lines and
// the dark box [x0, x1) x [y0, y1) (all divisions truncating toward zero).
struct ToastLayout {
  char line1[96], line2[96];
  int lines;
  int32_t x0, x1, y0, y1, q;
};

void toast_layout(int32_t width, int32_t height, ToastLayout *L) {
  int32_t n = (width - 16) / 8;
  if (n < 9) n = 8;
  const char *t = g_toast.text;
  const int32_t len = (int32_t)strlen(t);
  L->line2[0] = '\0';
  L->lines = 1;
  if (len <= n) {
    snprintf(L->line1, sizeof L->line1, "%s", t);
  } else {
    // Split at the last blank that keeps line 1 within n characters.
    int32_t k = n;
    for (int32_t i = n; i >= 1; i--)
      if (t[i] == ' ') {
        k = i;
        break;
      }
    snprintf(L->line1, sizeof L->line1, "%.*s", (int)k, t);
    int32_t start = k;
    while (t[start] == ' ') start++;
    snprintf(L->line2, sizeof L->line2, "%.*s", (int)n, t + start);
    L->lines = 2;
  }
  const int32_t l1 = (int32_t)strlen(L->line1), l2 = (int32_t)strlen(L->line2);
  const int32_t e = 8 * (l1 > l2 ? l1 : l2);
  int32_t x0 = (width - e - 12) / 2;
  if (x0 < 3) x0 = 2;
  int32_t x1 = x0 + e + 12;
  if (x1 > width) x1 = width;
  L->q = height - 9 * L->lines - 6;
  int32_t y0 = (L->q >= 7 ? L->q : 6) - 6;
  if (y0 < 0) y0 = 0;
  L->x0 = x0;
  L->x1 = x1;
  L->y0 = y0;
  L->y1 = height - 6;
}

// The pixels of a width x height picture that drawing the toast can change:
// the box and the text cells, clipped to the picture. False when none.
bool toast_game_rect(int32_t width, int32_t height, ToastRect *r) {
  *r = ToastRect{0, 0, 0, 0};
  if (width <= 0 || height <= 0 || g_toast.frames <= 0 || !g_toast.text[0]) return false;
  ToastLayout L;
  toast_layout(width, height, &L);
  const int32_t l1 = (int32_t)strlen(L.line1), l2 = (int32_t)strlen(L.line2);
  const int64_t tx0 = (int64_t)L.x0 + 6, ty0 = (int64_t)L.q - 3;
  const int64_t tx1 = tx0 + 8 * (int64_t)(l1 > l2 ? l1 : l2), ty1 = ty0 + 9 * (int64_t)(L.lines - 1) + 8;
  int64_t x0 = L.x0, x1 = L.x1, y0 = L.y0, y1 = L.y1;
  if (x1 <= x0 || y1 <= y0) x0 = y0 = INT32_MAX, x1 = y1 = INT32_MIN;  // no box
  if (tx1 > tx0) {
    if (tx0 < x0) x0 = tx0;
    if (tx1 > x1) x1 = tx1;
    if (ty0 < y0) y0 = ty0;
    if (ty1 > y1) y1 = ty1;
  }
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > width) x1 = width;
  if (y1 > height) y1 = height;
  if (x1 <= x0 || y1 <= y0) return false;
  *r = ToastRect{(int32_t)x0, (int32_t)y0, (int32_t)(x1 - x0), (int32_t)(y1 - y0)};
  return true;
}

// Where the toast page of toast_draw_output lands in a width x height output.
struct ToastPlacement {
  int32_t PW, PH, s;
  int64_t X, Y;
};

bool toast_placement(int32_t width, int32_t height, ToastPlacement *p) {
  if (width <= 0 || height <= 0 || g_toast.frames <= 0) return false;
  const OverlayPlacement pl = menu_overlay_placement(width, height);
  if (pl.PW <= 0 || pl.PH <= 0) return false;
  p->PW = pl.PW;
  p->PH = pl.PH;
  p->s = pl.s;
  p->X = pl.L + (pl.AW - (int64_t)pl.s * pl.PW) / 2;
  p->Y = (int64_t)height - (int64_t)pl.s * pl.PH - pl.B;
  return true;
}

}  // namespace

void toast_draw_game(uint32_t *buf, int32_t width, int32_t height) {
  if (!buf || g_toast.frames <= 0 || !g_toast.text[0]) return;
  g_toast.frames--;
  ToastLayout L;
  toast_layout(width, height, &L);
  for (int32_t y = L.y0; y < L.y1; y++)
    for (int32_t x = L.x0 < 0 ? 0 : L.x0; x < L.x1; x++) {
      uint32_t &p = buf[(int64_t)y * width + x];
      p = ((p >> 2) & 0x3F3F3Fu) | 0xFF000000u;
    }
  const uint32_t colour = toast_colour();
  overlay_draw_text(buf, width, height, L.x0 + 6, L.q - 3, L.line1, colour);
  if (L.lines == 2) overlay_draw_text(buf, width, height, L.x0 + 6, L.q - 3 + 9, L.line2, colour);
}

bool toast_output_rect(int32_t width, int32_t height, ToastRect *out) {
  *out = ToastRect{0, 0, 0, 0};
  ToastPlacement p;
  ToastRect g;
  if (!toast_placement(width, height, &p) || !toast_game_rect(p.PW, p.PH, &g)) return false;
  int64_t x0 = p.X + (int64_t)p.s * g.x, y0 = p.Y + (int64_t)p.s * g.y;
  int64_t x1 = x0 + (int64_t)p.s * g.w, y1 = y0 + (int64_t)p.s * g.h;
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > width) x1 = width;
  if (y1 > height) y1 = height;
  if (x1 <= x0 || y1 <= y0) return false;
  *out = ToastRect{(int32_t)x0, (int32_t)y0, (int32_t)(x1 - x0), (int32_t)(y1 - y0)};
  return true;
}

// Only the part of the page that the toast draws is cleared, drawn and
// enlarged: the rest of the page would stay transparent and write nothing.
void toast_draw_output(uint32_t *buf, int32_t width, int32_t height) {
  if (!buf) return;
  ToastPlacement p;
  ToastRect g;
  if (!toast_placement(width, height, &p) || !toast_game_rect(p.PW, p.PH, &g)) return;
  for (int32_t row = g.y; row < g.y + g.h; row++)
    memset(&g_toast.page[(size_t)row * p.PW + g.x], 0, (size_t)g.w * sizeof g_toast.page[0]);
  const int32_t before = g_toast.frames;
  toast_draw_game(g_toast.page, p.PW, p.PH);
  g_toast.frames = before;
  const int32_t s = p.s;
  // The output columns the rectangle's page columns cover, clipped.
  int64_t out_lo = p.X + (int64_t)s * g.x, out_hi = p.X + (int64_t)s * (g.x + g.w);
  if (out_lo < 0) out_lo = 0;
  if (out_hi > width) out_hi = width;
  for (int32_t row = g.y; row < g.y + g.h; row++) {
    const uint32_t *src = &g_toast.page[(size_t)row * p.PW];
    // A row without transparent pixels writes the same span on each of its
    // s output rows: the first is drawn, the others copy it.
    bool opaque = true;
    for (int32_t col = g.x; col < g.x + g.w && opaque; col++) opaque = (src[col] >> 24) != 0;
    const uint32_t *first = nullptr;
    for (int32_t dy = 0; dy < s; dy++) {
      const int64_t oy = p.Y + (int64_t)s * row + dy;
      if (oy < 0 || oy >= height) continue;
      uint32_t *dst = buf + oy * width;
      if (first && out_hi > out_lo) {
        memcpy(dst + out_lo, first + out_lo, (size_t)(out_hi - out_lo) * sizeof *dst);
        continue;
      }
      for (int32_t col = g.x; col < g.x + g.w; col++) {
        const uint32_t v = src[col];
        if (!(v >> 24)) continue;
        int64_t ox = p.X + (int64_t)s * col, end = ox + s;
        if (ox >= 0 && end <= width) {
          uint32_t *d = dst + ox;
          for (int32_t k = 0; k < s; k++) d[k] = v;
          continue;
        }
        if (ox < 0) ox = 0;
        if (end > width) end = width;
        for (; ox < end; ox++) dst[ox] = v;
      }
      if (opaque) first = dst;
    }
  }
}

bool toast_compose_output(uint32_t *buf, int32_t width, int32_t height, ToastRect *r) {
  if (!toast_output_rect(width, height, r) || !buf) return false;
  for (int32_t y = r->y; y < r->y + r->h; y++) memset(buf + (size_t)y * width + r->x, 0, (size_t)r->w * sizeof *buf);
  toast_draw_output(buf, width, height);
  return true;
}
