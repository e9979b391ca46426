// Overlay drawing primitives, the touch controls and the quit dialog.
#include "app/overlay/overlay_draw.h"

#include <SDL.h>
#include <cmath>
#include <cstring>

#include "app/input/touch_overlay.h"
#include "app/overlay/baked_font.h"
#include "app/overlay/embedded_assets.h"
#include "app/overlay/font8x8.h"
#include "platform/platform.h"

namespace {

const float kPi = 3.14159265358979f;

// Midpoint circle walk: calls plot(px, py) for each step of one octant.
template <typename Plot>
void midpoint(int radius, Plot plot) {
  // Radius 5 plots (5, 0), (4, 1), (4, 2) and (3, 3); callers mirror these into the other octants.
  // Radius 0 plots one point and a negative radius none.
  int px = radius, py = 0, d = 0;
  while (px >= py) {
    plot(px, py);
    int t;
    // Each pass moves py up, px down or both, so the two always meet and the loop ends.
    if (d <= 0) {
      t = d + 2 * py + 3;
      py++;
    } else {
      t = d;
    }
    if (t > 0) {
      d = t - 2 * px + 1;
      px--;
    } else {
      d = t;
    }
  }
}

void fill_rect(SDL_Renderer *r, int x, int y, int w, int h) {
  SDL_Rect rc = {x, y, w, h};
  SDL_RenderFillRect(r, &rc);
}

// A disc filled row by row.
void fill_disc(SDL_Renderer *ren, int cx, int cy, int r) {
  for (int k = 0; k <= 2 * r; k++) {
    // Half the chord at row k, from r * r - (r - k) * (r - k) = k * (2r - k). With r = 5 and k = 2
    // it is sqrt(16) = 4, so the row three above the centre spans cx - 4 to cx + 4.
    int s = (int)std::sqrt((float)(k * (2 * r - k)));
    int row = cy - r + k;
    SDL_RenderDrawLine(ren, cx - s, row, cx + s, row);
  }
}

void set_colour(SDL_Renderer *r, uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca) {
  SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}

}  // namespace

void draw_rounded_rect(SDL_Renderer *ren, int x, int y, int w, int h, int radius, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a, uint8_t filled) {
  if (!ren) return;
  // The corners may not overlap, so the radius is cut to half the shorter side: 15 in a box 20
  // high becomes 10. Passing half the height therefore gives a pill shape.
  if (h < 2 * radius) radius = h / 2;
  if (w < 2 * radius) radius = w / 2;
  const int R = radius < 2 ? 1 : radius;
  set_colour(ren, r, g, b, a);
  if (filled) {
    // The body is a full-height middle block, two side strips between the corners, and corner rows
    // drawn as lines.
    fill_rect(ren, x + R, y, w - 2 * R, h);
    if (2 * R < h) {
      fill_rect(ren, x, y + R, R, h - 2 * R);
      fill_rect(ren, x + w - R, y + R, R, h - 2 * R);
    }
    // k counts rows outwards from the straight part to the top and bottom edges. B is the arc's
    // reach at that row: R = 10 and k = 6 give sqrt(16 * 4) = 8, so the line starts 2 pixels in
    // from the left.
    for (int k = 0; k < R; k++) {
      int B = (int)std::floor(std::sqrt((float)((R + k) * (R - k))));
      int yt = y + R - 1 - k, yb = y + h - R + k;
      SDL_RenderDrawLine(ren, x + R - B, yt, x + R, yt);
      SDL_RenderDrawLine(ren, x + w - R, yt, x + w - R + B, yt);
      SDL_RenderDrawLine(ren, x + R - B, yb, x + R, yb);
      SDL_RenderDrawLine(ren, x + w - R, yb, x + w - R + B, yb);
    }
    return;
  }
  SDL_RenderDrawLine(ren, x + R, y, x + w - R, y);
  SDL_RenderDrawLine(ren, x + R, y + h - 1, x + w - R, y + h - 1);
  if (2 * R < h) {
    SDL_RenderDrawLine(ren, x, y + R, x, y + h - R);
    SDL_RenderDrawLine(ren, x + w - 1, y + R, x + w - 1, y + h - R);
  }
  // The right and bottom centres sit one pixel further in, so that rx + R is x + w - 1, the last
  // column inside the box.
  const int lx = x + R, rx = x + w - R - 1, ty = y + R, by = y + h - R - 1;
  midpoint(R, [&](int px, int py) {
    SDL_RenderDrawPoint(ren, lx - px, ty - py);
    SDL_RenderDrawPoint(ren, lx - py, ty - px);
    SDL_RenderDrawPoint(ren, rx + px, ty - py);
    SDL_RenderDrawPoint(ren, rx + py, ty - px);
    SDL_RenderDrawPoint(ren, lx - px, by + py);
    SDL_RenderDrawPoint(ren, lx - py, by + px);
    SDL_RenderDrawPoint(ren, rx + px, by + py);
    SDL_RenderDrawPoint(ren, rx + py, by + px);
  });
}

// Scanline fill: on each row the crossings of the edges are found and joined by a line. The
// corners may come in any order.
void draw_triangle(SDL_Renderer *ren, int x1, int y1, int x2, int y2, int x3, int y3, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a) {
  if (!ren) return;
  set_colour(ren, r, g, b, a);
  const int xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
  int ymin = y1, ymax = y1;
  for (int i = 1; i < 3; i++) {
    if (ys[i] < ymin) ymin = ys[i];
    if (ys[i] > ymax) ymax = ys[i];
  }
  for (int y = ymin; y <= ymax; y++) {
    int cross[3], n = 0;
    for (int e = 0; e < 3; e++) {
      int xa = xs[e], ya = ys[e], xb = xs[(e + 1) % 3], yb = ys[(e + 1) % 3];
      // An edge counts its upper end but not its lower one, so a corner between two rows of edges
      // is not counted twice. A level edge never passes the test, which also keeps yb - ya from
      // being zero. For (0, 0), (10, 0), (0, 10), row 4 crosses at 6 and 0.
      if ((ya <= y && y < yb) || (yb <= y && y < ya)) cross[n++] = xa + (y - ya) * (xb - xa) / (yb - ya);
    }
    // The bottom row has no crossings under that rule and is not drawn, nor is a triangle of no
    // height.
    if (n != 2) continue;
    int lo = cross[0] < cross[1] ? cross[0] : cross[1];
    int hi = cross[0] < cross[1] ? cross[1] : cross[0];
    SDL_RenderDrawLine(ren, lo, y, hi, y);
  }
}

void draw_circle(SDL_Renderer *ren, int cx, int cy, int radius, int thickness, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a) {
  if (!ren || thickness <= 0) return;
  set_colour(ren, r, g, b, a);
  for (int j = 0; j < thickness; j++) {
    int rr = radius - j;
    // A thickness greater than the radius ends at the centre point, without negative radii.
    if (rr < 0) break;
    midpoint(rr, [&](int px, int py) {
      const SDL_Point pts[8] = {{cx + px, cy + py}, {cx - px, cy + py}, {cx + px, cy - py}, {cx - px, cy - py},
                                {cx + py, cy + px}, {cx - py, cy + px}, {cx + py, cy - px}, {cx - py, cy - px}};
      SDL_RenderDrawPoints(ren, pts, 8);
    });
  }
}

void draw_outlined_text(SDL_Renderer *ren, const char *text, int cx, int cy, int scale, uint8_t blue, uint8_t alpha) {
  if (!ren || !text || !text[0]) return;
  const int n = (int)strlen(text);
  // Three characters at scale 2 are 48 wide and 16 high, so they start at cx - 24, cy - 8.
  const int left = cx - (scale * n * 8) / 2, top = cy - 4 * scale;
  const int o = scale < 2 ? 1 : scale;
  // The whole shadow is drawn before the face, so the shadow of one letter never covers its
  // neighbour.
  for (int pass = 0; pass < 2; pass++) {
    int off = pass == 0 ? o : 0;
    if (pass == 0) set_colour(ren, 0, 0, 0, (uint8_t)(alpha * 0.85f));
    else set_colour(ren, 255, 255, blue, alpha);
    for (int i = 0; i < n; i++) {
      // A glyph is eight row bytes with the leftmost pixel in the high bit. The cast keeps bytes
      // from 128 up from becoming negative indexes.
      const uint8_t *glyph = font8x8_glyph((uint8_t)text[i]);
      for (int j = 0; j < 8; j++)
        for (int b = 0; b < 8; b++)
          if (glyph[j] & (0x80 >> b))
            fill_rect(ren, left + off + scale * (8 * i + b), top + off + scale * j, scale, scale);
    }
  }
}

// ---- Touch controls -------------------------------------------------------------

namespace {

void draw_dpad(SDL_Renderer *ren, const TouchControl &c) {
  const int cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const int m = c.width < c.height ? c.width : c.height;
  const int R = m / 2;
  draw_rounded_rect(ren, c.x, c.y, c.width, c.height, m / 6, 25, 32, 44, 155, 1);
  draw_rounded_rect(ren, c.x, c.y, c.width, c.height, m / 6, 130, 160, 190, 210, 0);

  // Entry k is the direction at k * 45 degrees, clockwise from right since y grows downwards:
  // right, right and down, down, and so on. A diagonal is the two bits of its neighbours, as in
  // 0xA0 = 0x80 | 0x20.
  static const uint16_t kMasks[8] = {0x80, 0xA0, 0x20, 0x60, 0x40, 0x50, 0x10, 0x90};
  const uint16_t pressed = touch_buttons() & 0xF0;
  for (int k = 0; k < 8; k++) {
    const float a = (float)k * kPi / 4.0f, ca = std::cos(a), sa = std::sin(a);
    // The match is exact, so at most one sector lights up; opposite directions held together light
    // none.
    const bool on = pressed == kMasks[k];
    if (on) {
      // The lit wedge reaches an eighth of a half turn to either side, 45 degrees in all.
      const float a1 = a + kPi / 8.0f, a2 = a - kPi / 8.0f;
      draw_triangle(ren, cx, cy, cx + (int)(c.width * 0.47f * std::cos(a1)),
                    cy + (int)(c.height * 0.47f * std::sin(a1)), cx + (int)(c.width * 0.47f * std::cos(a2)),
                    cy + (int)(c.height * 0.47f * std::sin(a2)), 65, 155, 240, 195);
    }
    const int tx = cx + (int)(c.width * ca * 0.37f), ty = cy + (int)(c.height * sa * 0.37f);
    const float L = 0.1f * R, Wd = 0.06f * R;
    // The arrow's tip lies L outwards along the direction; its base lies L inwards, with corners
    // Wd to each side at right angles.
    draw_triangle(ren, (int)(tx + L * ca), (int)(ty + L * sa), (int)(tx - L * ca - Wd * sa),
                  (int)(ty - L * sa + Wd * ca), (int)(tx - L * ca + Wd * sa), (int)(ty - L * sa - Wd * ca), 240, 245,
                  255, on ? 255 : 170);
  }
  draw_circle(ren, cx, cy, (16 * R) / 100, 1, 140, 170, 200, 160);

  const int r = m / 10;
  int32_t fx, fy;
  if (touch_drag_point(&fx, &fy)) {
    // The finger's offset is scaled so that 1 is the pad's edge, then shortened to 0.68 with its
    // direction kept. On a pad 200 wide the knob stays within about 68 pixels of the centre,
    // however far the finger goes.
    float ox = c.width > 0 ? (float)(fx - cx) / (c.width / 2.0f) : 0.0f;
    float oy = c.height > 0 ? (float)(fy - cy) / (c.height / 2.0f) : 0.0f;
    float len = std::sqrt(ox * ox + oy * oy);
    if (len > 0.68f) {
      ox *= 0.68f / len;
      oy *= 0.68f / len;
    }
    const int kx = cx + (int)(ox * c.width / 2.0f), ky = cy + (int)(oy * c.height / 2.0f);
    set_colour(ren, 100, 190, 255, 220);
    fill_disc(ren, kx, ky, r);
    draw_circle(ren, kx, ky, r, 2, 210, 235, 255, 240);
  } else {
    set_colour(ren, 60, 85, 115, 135);
    fill_disc(ren, cx, cy, r);
    draw_circle(ren, cx, cy, r, 2, 210, 235, 255, 140);
  }
}

void draw_face_button(SDL_Renderer *ren, const TouchControl &c) {
  const int cx = c.x + c.width / 2, cy = c.y + c.height / 2, r = c.width / 2;
  set_colour(ren, c.r, c.g, c.b, c.pressed ? 240 : 155);
  fill_disc(ren, cx, cy, r);
  if (c.pressed) draw_circle(ren, cx, cy, r, 3, 255, 255, 255, 255);
  else draw_circle(ren, cx, cy, r, 3, c.r, c.g, c.b, 220);
  draw_circle(ren, cx, cy - 2, r - 5, 2, 255, 255, 255, c.pressed ? 120 : 60);
  // Label size follows the button: 84 wide gives scale 3, and small buttons keep at least 2.
  int scale = c.width / 28;
  if (scale < 2) scale = 2;
  draw_outlined_text(ren, c.label, cx, cy, scale, 255, 255);
}

void draw_pill(SDL_Renderer *ren, const TouchControl &c) {
  const int rad = c.height / 2;
  draw_rounded_rect(ren, c.x, c.y, c.width, c.height, rad, c.r, c.g, c.b, c.pressed ? 240 : 160, 1);
  if (c.pressed) draw_rounded_rect(ren, c.x, c.y, c.width, c.height, rad, 255, 255, 255, 255, 0);
  else
    draw_rounded_rect(ren, c.x, c.y, c.width, c.height, rad, (uint8_t)((c.r + 255) / 2), (uint8_t)((c.g + 255) / 2),
                      (uint8_t)((c.b + 255) / 2), 210, 0);
  int scale = c.height / 22;
  if (scale < 1) scale = 1;
  draw_outlined_text(ren, c.label, c.x + c.width / 2, c.y + c.height / 2, scale, 255, 255);
}

}  // namespace

void touch_overlay_draw(SDL_Renderer *ren, int win_w, int win_h) {
  if (!ren || !touch_enabled() || win_w <= 0 || win_h <= 0) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(ren, &out_w, &out_h);
  // Controls are laid out in window units while the renderer draws in output pixels. A window 1280
  // wide with an output of 2560 gets a scale of 2.
  SDL_RenderSetScale(ren, (float)out_w / (float)win_w, (float)out_h / (float)win_h);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
  TouchControl *controls = nullptr;
  int n = touch_controls_for_drawing(&controls);
  for (int k = 0; k < n; k++) {
    const TouchControl &c = controls[k];
    if (!c.shown) continue;
    // The pad is known by its index, so this test comes before the shape is looked at.
    if (k == TOUCH_DPAD) draw_dpad(ren, c);
    else if (c.circular) draw_face_button(ren, c);
    else draw_pill(ren, c);
  }
  // Later drawing expects plain output pixels; the blend mode, however, is left at alpha blending.
  SDL_RenderSetScale(ren, 1.0f, 1.0f);
}

// ---- Quit dialog ---------------------------------------------------------------------

namespace {

// The textures belong to one renderer, and owner records which; it is only compared, never
// destroyed here.
struct QuitDialogResources {
  SDL_Renderer *owner;
  BakedFont title;   // 44 px
  BakedFont choice;  // 36 px
  SDL_Texture *icon;
};
QuitDialogResources g_quit = {};

const uint32_t kDialogGold = 0x40D6FF;   // (255, 214, 64)
const uint32_t kDialogLight = 0xF5E6E1;  // (225, 230, 245)

}  // namespace

// Clearing the owner too makes the next quit_dialog build everything again.
void quit_dialog_release(void) {
  font_release(&g_quit.title);
  font_release(&g_quit.choice);
  if (g_quit.icon) SDL_DestroyTexture(g_quit.icon);
  g_quit = {};
}

void quit_dialog(SDL_Renderer *ren, uint8_t selection) {
  if (!ren) return;
  if (g_quit.owner != ren) {
    // A new renderer: the old one took its textures with it when destroyed.
    g_quit = {};
    // Set before the baking, so a failed font or icon is not tried again each frame; the dialog is
    // then drawn without it.
    g_quit.owner = ren;
    font_bake(&g_quit.title, ren, 44.0f);
    font_bake(&g_quit.choice, ren, 36.0f);
    g_quit.icon =
        texture_from_png(ren, embedded_select_icon_png, (int32_t)embedded_select_icon_png_size, nullptr, nullptr);
  }
  SDL_BlendMode saved = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(ren, &saved);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(ren, &out_w, &out_h);
  // The dialog is laid out for 1280 x 720 and scaled by the tighter side: 2560 x 1080 gives min(2,
  // 1.5) = 1.5.
  float s = std::fmin((float)out_w / 1280.0f, (float)out_h / 720.0f);
  // A zero output size would otherwise lead to a division by zero below.
  if (!(s > 0.0f)) s = 1.0f;
  SDL_RenderSetScale(ren, s, s);
  // The output size in layout units, so the dimming covers the whole output even when its shape is
  // not 16:9.
  const float cw = (float)out_w / s, chh = (float)out_h / s, cx = cw / 2.0f, cy = chh / 2.0f;

  SDL_SetRenderDrawColor(ren, 0, 0, 0, 120);
  SDL_FRect dim = {0.0f, 0.0f, cw, chh};
  SDL_RenderFillRectF(ren, &dim);
  SDL_SetRenderDrawColor(ren, 6, 8, 16, 225);
  SDL_FRect box = {cx - 280.0f, cy - 100.0f, 560.0f, 200.0f};
  SDL_RenderFillRectF(ren, &box);

  const char *title = "DO YOU WANT TO QUIT?";
  font_draw_text(ren, &g_quit.title, title, cx - font_text_width(&g_quit.title, title) / 2.0f, box.y + 36.0f,
                 kDialogGold);
  const float row = box.y + 118.0f;
  const char *words[2] = {"YES", "NO"};
  const float centres[2] = {cx - 110.0f, cx + 110.0f};
  for (int i = 0; i < 2; i++) {
    // Selection 1 marks YES; any other value marks NO.
    const bool sel = (i == 0) == (selection == 1);
    const float left = centres[i] - font_text_width(&g_quit.choice, words[i]) / 2.0f;
    font_draw_text(ren, &g_quit.choice, words[i], left, row, sel ? kDialogGold : kDialogLight);
    if (sel && g_quit.icon) {
      const float size = 1.05f * 36.0f;
      const double t = (double)plat_ticks_ms() / 1000.0;
      // The icon sways 3 units to each side about every 1.26 seconds, by the clock and not by the
      // frame count.
      SDL_FRect icon = {left - size - 18.0f + 3.0f * (float)std::sin(5.0 * t), row + (36.0f - size) / 2.0f + 2.0f, size,
                        size};
      SDL_RenderCopyF(ren, g_quit.icon, nullptr, &icon);
    }
  }
  SDL_RenderSetScale(ren, 1.0f, 1.0f);
  SDL_SetRenderDrawBlendMode(ren, saved);
}
