// The graphics preview: a fixed sample scene (pitch, score bar, two players,
// ball) painted into a game-sized canvas with the readability overlays the
// settings switch on, then shown in the page at the chosen aspect with the
// chosen filter and scanlines.
#include <cstring>

#include "port/menu/menu.h"
#include "port/menu/overlay_text.h"

namespace {

// Paints a small sample match scene into a private canvas and scales it into the page, so that
// graphics settings can be judged without a running game. Each draw picks the canvas width from
// the settings, clears and repaints the canvas, blanks the unused columns, and then resamples it
// into a centred rectangle of the chosen aspect. The painting helpers share the canvas and its
// current width, so the width must be set before any of them runs. Colours are packed as alpha,
// red, green, blue from the top byte down.
enum : uint32_t {
  kGrass = 0xFF207438u,
  kStripe = 0xFF236F36u,
  kLines = 0xFFA8CBA5u,
  kBar = 0xFF102820u,
  kWhite = 0xFFFFFFFFu,
  kSkin = 0xFFE5B890u,
  kBlue = 0xFF50A0E8u,
  kDark = 0xFF182830u,
  kOrange = 0xFFFFA050u,
  kShadow = 0xFF182A20u,
  kMarker = 0xFF60C8FFu,
  kRadarLines = 0xFFA0C8B0u,
};

constexpr int32_t kCanvasW = 320, kCanvasH = 224;
// Rows are always kCanvasW pixels apart, even when only 256 columns are in use, so indexing must
// use kCanvasW and not g_w.
uint32_t g_canvas[kCanvasW * kCanvasH];
int32_t g_w = 256;  // columns of the canvas in use

void box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {  // inclusive corners
  // Clipping is to g_w rather than the full row, so shapes stay out of the unused columns. Text is
  // drawn without that limit and needs the later clearing.
  for (int32_t y = y0 < 0 ? 0 : y0; y <= y1 && y < kCanvasH; y++)
    for (int32_t x = x0 < 0 ? 0 : x0; x <= x1 && x < g_w; x++) g_canvas[y * kCanvasW + x] = c;
}

void outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
  box(x0, y0, x1, y0, c);
  box(x0, y1, x1, y1, c);
  box(x0, y0, x0, y1, c);
  box(x1, y0, x1, y1, c);
}

uint8_t clamp8(int32_t v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

// Moves each channel an eighth further from the pixel's brightness, which strengthens colour and
// leaves greys unchanged. The weights add up to 256, hence the shift by 8. For (80, 160, 232) the
// brightness is 144 and the result is (72, 162, 243).
uint32_t boost(uint32_t p) {
  const int32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  const int32_t y = (77 * r + 150 * g + 29 * b + 128) >> 8;
  return (p & 0xFF000000u) | (uint32_t)clamp8(r + (r - y) / 8) << 16 | (uint32_t)clamp8(g + (g - y) / 8) << 8 |
         clamp8(b + (b - y) / 8);
}

void paint_scene(const NativeConfig *cfg) {
  const int32_t W = g_w;
  box(0, 0, W - 1, kCanvasH - 1, kGrass);
  for (int32_t band = 0; band < W; band += 32) box(band, 24, band + 15, 223, kStripe);
  box(8, 30, W - 9, 30, kLines);
  box(8, 215, W - 9, 215, kLines);
  box(8, 30, 8, 215, kLines);
  box(W - 9, 30, W - 9, 215, kLines);
  box(W / 2, 30, W / 2, 215, kLines);
  outline(W / 2 - 24, 90, W / 2 + 23, 133, kLines);
  outline(8, 72, 45, 151, kLines);
  outline(W - 46, 72, W - 9, 151, kLines);
  box(0, 0, W - 1, 23, kBar);
  overlay_draw_text(g_canvas, kCanvasW, kCanvasH, 8, 8, "HOME 1  AWAY 0     45:00", kWhite);
  // The canvas is kCanvasW wide; text drawn past W is cleared below.
  const int32_t c = W / 3;
  box(c - 3, 80, c + 2, 85, kSkin);
  box(c - 5, 86, c + 4, 94, kBlue);
  box(c - 4, 95, c - 2, 100, kDark);
  box(c + 1, 95, c + 3, 100, kDark);
  const int32_t c2 = 2 * W / 3;
  box(c2 - 4, 62, c2 + 3, 73, kOrange);
  if (cfg->ball_shadow) box(c + 24, 113, c + 31, 115, kShadow);
  box(c + 27, 102, c + 30, 106, kWhite);
  // The boost runs before the markers, names and radar are painted, so those keep their exact
  // colours.
  if (cfg->color_boost == 1)
    for (int32_t y = 0; y < kCanvasH; y++)
      for (int32_t x = 0; x < W; x++) g_canvas[y * kCanvasW + x] = boost(g_canvas[y * kCanvasW + x]);
  int32_t s = cfg->hud_scale;
  if (s < 1) s = 1;
  if (s > 3) s = 3;
  if (cfg->player_markers == 1)
    for (int32_t k = 0; k < 4 * s; k++) {
      // The marker is a triangle that widens downwards in steps of s rows. With s=2 the
      // half-widths are 0, 0, 2, 2, 4, 4, 6, 6.
      const int32_t m = (k / s) * s;
      box(c - m, 104 + k, c + m, 104 + k, kMarker);
    }
  if (cfg->player_markers == 1 || cfg->player_names) {
    const bool names = cfg->player_names != 0;
    // With the radar at the top of the screen the label moves down to row 140 to stay clear of it.
    const int32_t top = (cfg->radar_position == 3 || cfg->radar_position == 4) ? 140 : 36;
    // The offsets are half the text width at 8 * s pixels a character: 24 * s for six letters and
    // 8 * s for two.
    overlay_draw_text_scaled(g_canvas, kCanvasW, kCanvasH, names ? c - 24 * s : c - 8 * s, top, names ? "PLAYER" : "P1",
                             kMarker, s);
  }
  // Radar, always.
  const int32_t rs = cfg->radar_scale, rw = 32 + 24 * rs, rh = 16 + 16 * rs, pos = cfg->radar_position;
  const int32_t rx = (pos == 1 || pos == 3) ? 8 : (pos == 2 || pos == 4) ? W - rw - 8 : (W - rw) / 2;
  const int32_t ry = (pos == 3 || pos == 4) ? 32 : 200 - 16 * rs;
  const int32_t o = cfg->radar_opacity;
  for (int32_t y = ry; y < ry + rh; y++)
    for (int32_t x = rx; x < rx + rw; x++) {
      // This loop writes to the canvas directly, without the clipping in box, so it needs its own
      // bounds test.
      if (x < 0 || x >= W || y < 0 || y >= kCanvasH) continue;
      uint32_t &p = g_canvas[y * kCanvasW + x];
      // Opacity is a percentage of the fixed radar colour. At 75, a red value of 32 becomes (32 *
      // 25 + 22 * 75) / 100 = 24.
      const int32_t r = ((int32_t)(p >> 16 & 0xFF) * (100 - o) + 22 * o) / 100;
      const int32_t g = ((int32_t)(p >> 8 & 0xFF) * (100 - o) + 62 * o) / 100;
      const int32_t b = ((int32_t)(p & 0xFF) * (100 - o) + 48 * o) / 100;
      p = 0xFF000000u | (uint32_t)clamp8(r) << 16 | (uint32_t)clamp8(g) << 8 | clamp8(b);
    }
  outline(rx, ry, rx + rw - 1, ry + rh - 1, kRadarLines);
  box(rx + rw / 2, ry, rx + rw / 2, ry + rh - 1, kRadarLines);
  box(rx + rw / 3, ry + rh / 2, rx + rw / 3 + rs, ry + rh / 2 + rs, kMarker);
  box(rx + 2 * rw / 3, ry + rh / 3, rx + 2 * rw / 3 + rs, ry + rh / 3 + rs, kOrange);
  box(rx + rw / 2 + 4, ry + rh / 2 + 4, rx + rw / 2 + 3 + rs, ry + rh / 2 + 3 + rs, kWhite);
}

// Gives the aspect as a ratio n:d; an index outside the table yields 4:3, so d is never 0.
void aspect_of(int32_t a, int32_t *n, int32_t *d) {
  static const int32_t k[8][2] = {{4, 3}, {8, 7}, {16, 9}, {16, 10}, {21, 9}, {4, 3}, {10, 7}, {16, 9}};
  *n = (a >= 0 && a < 8) ? k[a][0] : 4;
  *d = (a >= 0 && a < 8) ? k[a][1] : 3;
}

}  // namespace

// Reports the columns in use, but rows in the returned buffer are still kCanvasW apart. The buffer
// is static and is overwritten by the next preview draw.
const uint32_t *menu_preview_canvas(int32_t *width) {
  *width = g_w;
  return g_canvas;
}

void menu_preview_page(uint32_t *buf, int32_t w, int32_t h) {
  const NativeConfig *cfg = menu_settings();
  g_w = (cfg->aspect_ratio >= 2 && cfg->true_widescreen) ? 320 : 256;
  memset(g_canvas, 0, sizeof g_canvas);
  paint_scene(cfg);
  // The score text of a 256-wide canvas must not reach the unused columns.
  for (int32_t y = 0; y < kCanvasH; y++)
    for (int32_t x = g_w; x < kCanvasW; x++) g_canvas[y * kCanvasW + x] = 0;
  overlay_draw_text(buf, w, h, 12, 8, "PREVIEW / SAMPLE", MENU_TITLE);
  // The margins leave room for the title and the hint; a smaller screen gets only the text.
  if (w > 24 && h > 56) {
    const int64_t aw = w - 24, ah = h - 56;
    int32_t n, d;
    aspect_of(cfg->aspect_ratio, &n, &d);
    int64_t pw = aw, ph = d * aw / n;
    // The picture is fitted to the width first, then to the height if it is too tall. On 320 by
    // 240 at 4:3, 296 by 222 exceeds the 184 rows available and becomes 245 by 184.
    if (ph > ah) {
      ph = ah;
      pw = n * ah / d;
    }
    const int64_t px = (w - pw) / 2, py = 24 + (ah - ph) / 2;
    static const int32_t kSteps[6] = {1, 2, 3, 4, 6, 8};
    int64_t f = 1;
    if (cfg->scaling_filter == 3) {
      // Takes the largest whole enlargement that fits, for example 4 for 1280 by 960 from 256
      // columns. The minimum is at least 1, which also prevents a division by zero when the
      // picture is smaller than the canvas.
      f = pw / g_w < ph / 224 ? pw / g_w : ph / 224;
      const int32_t minimum = (cfg->internal_res >= 0 && cfg->internal_res < 6) ? kSteps[cfg->internal_res] : 1;
      if (f < minimum) f = minimum;
    }
    int32_t k = cfg->crt_strength;
    if (k < 0) k = 0;
    if (k > 100) k = 100;
    const bool lines = cfg->scaling_filter == 2 || cfg->scanlines;
    for (int64_t j = 0; j < ph; j++)
      for (int64_t i = 0; i < pw; i++) {
        uint32_t px_val;
        if (cfg->scaling_filter == 0) {
          px_val = g_canvas[(j * 224 / ph) * kCanvasW + i * g_w / pw];
        } else {
          // X and Y are positions in a canvas enlarged f times, with 8 fractional bits. Neighbours
          // differ only at the last enlarged pixel of a source pixel: with f=4, column 6 reads
          // source 1 twice, while column 7 blends 1 and 2. With f=1 this is plain bilinear
          // filtering.
          const int64_t X = i * g_w * f * 256 / pw, Y = j * 224 * f * 256 / ph;
          const int64_t fx = X & 255, fy = Y & 255;
          int64_t x0 = (X >> 8) / f, x1 = ((X >> 8) + 1) / f, y0 = (Y >> 8) / f, y1 = ((Y >> 8) + 1) / f;
          // The last column and row have no neighbour, so they blend with themselves.
          if (x1 > g_w - 1) x1 = g_w - 1;
          if (y1 > 223) y1 = 223;
          const uint32_t a = g_canvas[y0 * kCanvasW + x0], b = g_canvas[y0 * kCanvasW + x1];
          const uint32_t c = g_canvas[y1 * kCanvasW + x0], e = g_canvas[y1 * kCanvasW + x1];
          // The four weights add up to 65536, which the shift by 16 below divides out.
          const int64_t wa = (256 - fx) * (256 - fy), wb = fx * (256 - fy), wc = (256 - fx) * fy, we = fx * fy;
          uint32_t out = 0xFF000000u;
          for (int sh = 0; sh <= 16; sh += 8) {
            const int64_t v =
                ((a >> sh & 0xFF) * wa + (b >> sh & 0xFF) * wb + (c >> sh & 0xFF) * wc + (e >> sh & 0xFF) * we) >> 16;
            out |= (uint32_t)(v > 255 ? 255 : v) << sh;
          }
          px_val = out;
        }
        if (lines && (j & 1)) {
          uint32_t o = px_val & 0xFF000000u;
          // Odd rows lose up to a quarter of their brightness: at strength 100 a value of 200
          // becomes 150, and at 0 it is unchanged.
          for (int sh = 0; sh <= 16; sh += 8) o |= (uint32_t)(((px_val >> sh & 0xFF) * (400 - k)) / 400) << sh;
          px_val = o;
        }
        const int64_t tx = px + i, ty = py + j;
        if (tx >= 0 && tx < w && ty >= 0 && ty < h) buf[ty * w + tx] = px_val;
      }
  }
  overlay_draw_text(buf, w, h, 12, h - 22, "ENTER / ESC / TAP: Back", MENU_INFO);
}
