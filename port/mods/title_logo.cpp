// Title logo replacement: the pictures, their recognition in the frame and
// the painting of the logo, the fly-in lettering and the credit line.
#include "port/mods/title_logo.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "port/mods/mod_files.h"

namespace {

// Title frames are compared with reference pictures and, on a match, repainted in place, with a
// mask recording pixels the replacement claims. title_logo_load fills g_logo with the pictures,
// the old lettering's colours and its resting box. title_logo_paint then tries the logo, falls
// back to the fly-in lettering if that fails, and treats the credit line independently. For the
// logo and credit line, a brightness ratio taken from one pixel lets the same pictures follow a
// fade. The mask buffer is shared by all three painters and cleared for the next frame.
constexpr int32_t kLogoX = 18, kLogoY = 26;      // the logo's place in the 256-pixel picture
constexpr int32_t kCreditX = 8, kCreditY = 213;  // the credit line's place
// Distinct colours beyond this many are left out of a set.
constexpr int kSetMax = 64;

// Owns px, which free_image releases with free. Pixels run row by row, with alpha in the top byte,
// then red, green and blue.
struct Image {
  uint32_t *px;
  int32_t w, h;
};

struct TitleLogoState {
  Image logo, reference, brush, old_text, text;
  Image credit, credit_reference, credit_behind;
  // The old lettering's distinct colours, used to erase it. set_b keeps those found nowhere in the
  // brush picture, so meeting one in the frame points to lettering rather than background.
  uint32_t set_a[kSetMax];
  int set_a_count;
  uint32_t set_b[kSetMax];
  int set_b_count;
  int32_t box_min_x, box_min_y, box_max_x, box_max_y;  // old-text lettering, -1 maxima when none
  uint8_t *mask;
  size_t mask_capacity;
} g_logo;

uint32_t rgb(uint32_t p) { return p & 0xFFFFFF; }
bool opaque(uint32_t p) { return (p >> 24) != 0; }

void free_image(Image &i) {
  free(i.px);
  i = Image{};
}

bool read_image(const char *folder, const char *name, Image *out) {
  char path[4096];
  const int n = snprintf(path, sizeof path, "%s/title_logo/%s", folder, name);
  if (n < 0 || (size_t)n >= sizeof path) return false;
  out->px = title_logo_read_image(path, &out->w, &out->h);
  return out->px != nullptr;
}

bool same_size(const Image &a, const Image &b) { return a.w == b.w && a.h == b.h; }

bool in_set(const uint32_t *set, int count, uint32_t colour) {
  for (int i = 0; i < count; i++)
    if (set[i] == colour) return true;
  return false;
}

// Brightness of the frame against a reference at one place: per-channel
// factors (256 = the reference's own brightness). False when the reference
// pixel is too dark to judge or the frame is brighter than it.
struct Ratio {
  int32_t r, g, b;
  bool full;
};
// A reference channel of 200 shown as 100 gives 100 * 256 / 200 = 128, half brightness. Up to 8
// above the reference is tolerated. Only a nearly black red channel is refused, and full needs all
// three factors at 256 or more, so 199 against 200 (254) already counts as faded.
bool place_ratio(uint32_t ref, uint32_t frame, Ratio *k) {
  const int32_t rr = (ref >> 16) & 0xFF, gr = (ref >> 8) & 0xFF, br = ref & 0xFF;
  const int32_t rf = (frame >> 16) & 0xFF, gf = (frame >> 8) & 0xFF, bf = frame & 0xFF;
  if (rr < 32 || gr < 32 || br < 32) return false;
  if (rf > rr + 8 || gf > gr + 8 || bf > br + 8) return false;
  k->r = rf * 256 / rr;
  if (k->r <= 7) return false;
  k->g = gf * 256 / gr;
  k->b = bf * 256 / br;
  k->full = k->r > 255 && k->g > 255 && k->b > 255;
  return true;
}

// Applies the factors and returns the colour without alpha. Factors can exceed 256, hence the
// clamp: 250 * 266 / 256 is 259 and becomes 255.
uint32_t scaled(uint32_t c, const Ratio &k) {
  auto ch = [](uint32_t v, int32_t f) {
    const uint32_t s = v * (uint32_t)f / 256;
    return s > 255 ? 255u : s;
  };
  return ch((c >> 16) & 0xFF, k.r) << 16 | ch((c >> 8) & 0xFF, k.g) << 8 | ch(c & 0xFF, k.b);
}

// The sum of three absolute differences, from 0 to 765. Callers accept less than 25, so a pixel
// that is 8 off in every channel (24) still passes, which absorbs the rounding of scaled colours.
int32_t channel_distance(uint32_t a, uint32_t b) {
  int32_t d = 0;
  for (int s = 0; s < 24; s += 8) {
    const int32_t x = (int32_t)((a >> s) & 0xFF) - (int32_t)((b >> s) & 0xFF);
    d += x < 0 ? -x : x;
  }
  return d;
}

struct Frame {
  uint32_t *px;
  int32_t w, h;
  uint8_t *mask;
  // Neither this nor write checks bounds, so callers must stay inside the frame; mark ignores
  // places outside it.
  uint32_t &at(int32_t x, int32_t y) { return px[(size_t)y * (size_t)w + (size_t)x]; }
  void mark(int32_t x, int32_t y) {
    if (x >= 0 && x < w && y >= 0 && y < h) mask[(size_t)y * (size_t)w + (size_t)x] = 1;
  }
  // Writes (opaque) and marks only where the frame changes.
  void write(int32_t x, int32_t y, uint32_t colour) {
    if (rgb(at(x, y)) == rgb(colour)) return;
    at(x, y) = 0xFF000000u | rgb(colour);
    mark(x, y);
  }
};

bool paint_logo(Frame &f, int32_t lx) {
  const Image &logo = g_logo.logo, &ref = g_logo.reference;
  Ratio k;
  // The top-left pixel sets the brightness for the whole picture, so a reference with a channel
  // below 32 there is never recognised.
  if (!place_ratio(ref.px[0], f.at(lx, kLogoY), &k)) return false;
  const int64_t area = (int64_t)logo.w * logo.h;
  int64_t hits = 0;
  for (int32_t y = 0; y < logo.h; y++)
    for (int32_t x = 0; x < logo.w; x++) {
      const uint32_t r = ref.px[y * ref.w + x], p = rgb(f.at(lx + x, kLogoY + y));
      hits += k.full ? rgb(r) == p : channel_distance(scaled(r, k), p) < 25;
    }
  // A 100x50 logo needs 4850 exact pixels at full brightness, or 4750 close ones in a fade.
  // Counting ends before the first write because painting changes the pixels being compared.
  if (hits * 100 < area * (k.full ? 97 : 95)) return false;
  for (int32_t y = 0; y < logo.h; y++)
    for (int32_t x = 0; x < logo.w; x++) {
      const uint32_t p = logo.px[y * logo.w + x];
      if (!opaque(p)) continue;
      if (k.full) {
        f.write(lx + x, kLogoY + y, p);
      } else if (rgb(p) == rgb(ref.px[y * ref.w + x])) {
        // The frame already shows this pixel faded, so its own colour stays rather than a rounded
        // recalculation, but the mask still claims it.
        f.mark(lx + x, kLogoY + y);
      } else {
        f.write(lx + x, kLogoY + y, scaled(p, k));
      }
    }
  // The old lettering's place stays the logo's even where the new logo is
  // transparent, so HD tiles never show through it.
  if (g_logo.old_text.px)
    for (int32_t y = 0; y < g_logo.old_text.h; y++)
      for (int32_t x = 0; x < g_logo.old_text.w; x++)
        if (opaque(g_logo.old_text.px[y * g_logo.old_text.w + x])) f.mark(lx + x, kLogoY + y);
  return true;
}

bool paint_lettering(Frame &f, int32_t lx) {
  const Image &brush = g_logo.brush, &logo = g_logo.logo, &text = g_logo.text;
  const uint32_t brush_first = rgb(brush.px[0]);
  // The expected background at a place relative to the logo; outside the brush picture its first
  // pixel stands for the surroundings.
  auto brush_at = [&](int32_t rx, int32_t ry) {
    return rx >= 0 && rx < brush.w && ry >= 0 && ry < brush.h ? rgb(brush.px[ry * brush.w + rx]) : brush_first;
  };
  int64_t lettering = 0, background = 0;
  int32_t min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  // The scan reaches above the logo and on to the frame's right edge, since flying letters can be
  // outside their final place. Background is counted only within the logo's own area.
  for (int32_t fy = 0; fy < kLogoY + logo.h; fy++)
    for (int32_t fx = lx; fx < f.w; fx++) {
      const uint32_t p = rgb(f.at(fx, fy));
      const int32_t rx = fx - lx, ry = fy - kLogoY;
      bool letter = false;
      if (ry < 0) {
        letter = in_set(g_logo.set_b, g_logo.set_b_count, p) && p != brush_first;
      } else if (rx < logo.w && p == brush_at(rx, ry)) {
        background++;
      } else {
        letter = in_set(g_logo.set_b, g_logo.set_b_count, p);
      }
      if (!letter) continue;
      lettering++;
      if (rx < min_x) min_x = rx;
      if (rx > max_x) max_x = rx;
      if (ry < min_y) min_y = ry;
      if (ry > max_y) max_y = ry;
    }
  const int64_t area = (int64_t)logo.w * logo.h;
  // For an area of 5000, 500 lettering pixels need at least 3250 of background to reach the 3750
  // required. The other two limits reject a few stray pixels and frames made up mostly of
  // lettering colours.
  if (lettering < 16 || background < lettering || (background + lettering) * 100 < area * 75) return false;
  // Once the left and bottom edges are within one pixel of the resting place, the stored box is
  // used, so the settled text does not shift with small differences in what was detected.
  if (g_logo.box_max_x >= 0 && abs(min_x - g_logo.box_min_x) <= 1 && abs(max_y - g_logo.box_max_y) <= 1) {
    min_x = g_logo.box_min_x;
    min_y = g_logo.box_min_y;
    max_x = g_logo.box_max_x;
    max_y = g_logo.box_max_y;
  }
  for (int32_t ry = min_y; ry <= max_y; ry++)
    for (int32_t rx = min_x; rx <= max_x; rx++) {
      const int32_t fx = lx + rx, fy = kLogoY + ry;
      if (fx < 0 || fx >= f.w || fy < 0 || fy >= f.h) continue;
      f.mark(fx, fy);
      const uint32_t p = rgb(f.at(fx, fy)), under = brush_at(rx, ry);
      // Erasing uses the full set_a, since the box is already known to hold lettering. Colours
      // shared with the brush are replaced only where the background should be different.
      if (in_set(g_logo.set_a, g_logo.set_a_count, p) && p != under) f.at(fx, fy) = 0xFF000000u | under;
    }
  const int32_t box_h = max_y - min_y + 1;
  const int32_t h = box_h < text.h ? box_h : text.h;
  // This also catches a text picture of height 0 before the division by text.h.
  if (h <= 0) return true;
  // Width follows height, rounded: a 200x40 text in a box 20 high becomes (20 * 200 + 20) / 40 =
  // 100 wide. Text is shrunk to fit the box height but never enlarged.
  const int32_t w = (h * text.w + text.h / 2) / text.h;
  for (int32_t r = 0; r < h; r++) {
    const int32_t ry = min_y + r, fy = kLogoY + ry;
    if (ry > logo.h - 1) break;
    if (fy < 0 || fy >= f.h) continue;
    const uint32_t *trow = text.px + (size_t)(text.h * r / h) * (size_t)text.w;
    for (int32_t c = 0; c < w; c++) {
      const int32_t rx = min_x + c, fx = lx + rx;
      if (fx >= f.w) break;
      if (fx < 0) continue;
      const uint32_t t = trow[(int64_t)text.w * c / (w > 0 ? w : 1)];
      // Text lands only where the frame shows plain background, which the erasing above has
      // restored; anything else drawn there stays in front.
      if (opaque(t) && rgb(f.at(fx, fy)) == brush_at(rx, ry)) f.at(fx, fy) = 0xFF000000u | rgb(t);
    }
  }
  return true;
}

bool paint_credit(Frame &f, int32_t cx) {
  const Image &cr = g_logo.credit, &ref = g_logo.credit_reference, &behind = g_logo.credit_behind;
  Ratio k;
  if (!place_ratio(ref.px[0], f.at(cx, kCreditY), &k)) return false;
  int64_t judged = 0, close = 0;
  for (int32_t y = 0; y < cr.h; y++)
    for (int32_t x = 0; x < cr.w; x++) {
      const uint32_t r = ref.px[y * cr.w + x];
      // Where reference and background agree there is no lettering, so those pixels would match
      // without proving anything.
      if (rgb(r) == rgb(behind.px[y * cr.w + x])) continue;
      judged++;
      close += channel_distance(scaled(r, k), rgb(f.at(cx + x, kCreditY + y))) < 25;
    }
  // With 300 judged pixels, 270 must be close. A reference identical to its background leaves
  // nothing to judge and is never recognised.
  if (judged == 0 || close * 100 < judged * 90) return false;
  for (int32_t y = 0; y < cr.h; y++)
    for (int32_t x = 0; x < cr.w; x++) {
      const uint32_t c = cr.px[y * cr.w + x], r = ref.px[y * cr.w + x], b = behind.px[y * cr.w + x];
      // New lettering is drawn at the frame's brightness; where only the old lettering was, the
      // background picture covers it.
      if (opaque(c)) f.write(cx + x, kCreditY + y, scaled(c, k));
      else if (rgb(r) != rgb(b)) f.write(cx + x, kCreditY + y, scaled(b, k));
    }
  return true;
}

}  // namespace

void title_logo_reset(void) {
  for (Image *i : {&g_logo.logo, &g_logo.reference, &g_logo.brush, &g_logo.old_text, &g_logo.text, &g_logo.credit,
                   &g_logo.credit_reference, &g_logo.credit_behind})
    free_image(*i);
  // Freed before the state is cleared, which would lose the pointer. A mask handed out by
  // title_logo_paint is invalid from here on.
  free(g_logo.mask);
  g_logo = TitleLogoState{};
}

bool title_logo_load(const char *folder) {
  title_logo_reset();
  if (!folder || !*folder) return false;
  TitleLogoState &s = g_logo;
  // The credit line stands on its own.
  const bool credit =
      read_image(folder, "credit.bmp", &s.credit) && read_image(folder, "credit_reference.bmp", &s.credit_reference) &&
      read_image(folder, "credit_behind.bmp", &s.credit_behind) && same_size(s.credit, s.credit_reference) &&
      same_size(s.credit, s.credit_behind) && s.credit.w <= 248 && s.credit.h <= 11;
  // An incomplete or ill-fitting credit set is dropped whole. The limits keep it inside a 256x224
  // picture: 256 - 8 = 248 wide and 224 - 213 = 11 high.
  if (!credit) {
    free_image(s.credit);
    free_image(s.credit_reference);
    free_image(s.credit_behind);
  }
  // The limits are again what is left of 256x224 past the logo's corner: 256 - 18 = 238 and 224 -
  // 26 = 198. If this fails the function returns false, yet a loaded credit line stays and is
  // still painted.
  const bool logo = read_image(folder, "logo.bmp", &s.logo) && read_image(folder, "reference.bmp", &s.reference) &&
                    same_size(s.logo, s.reference) && s.logo.w <= 238 && s.logo.h <= 198;
  if (!logo) {
    // No logo.bmp is no replacement logo; one that is there and cannot be
    // used says why.
    char path[4096];
    const int n = snprintf(path, sizeof path, "%s/title_logo/logo.bmp", folder);
    const char *why = nullptr;
    char size_text[96];
    if (n > 0 && (size_t)n < sizeof path && access(path, F_OK) == 0) {
      if (!s.logo.px) why = "logo.bmp is not a 32-bit BMP of at most 256x224";
      else if (!s.reference.px) why = "reference.bmp is missing or not a 32-bit BMP of at most 256x224";
      else if (!same_size(s.logo, s.reference)) why = "logo.bmp and reference.bmp are not the same size";
      else {
        snprintf(size_text, sizeof size_text, "logo.bmp is %dx%d, larger than 238x198", (int)s.logo.w, (int)s.logo.h);
        why = size_text;
      }
    }
    if (why) fprintf(stderr, "[TitleLogo] %s/title_logo: %s. Skipped.\n", folder, why);
    free_image(s.logo);
    free_image(s.reference);
    return false;
  }
  const bool lettering = read_image(folder, "brush.bmp", &s.brush) && read_image(folder, "old_text.bmp", &s.old_text) &&
                         read_image(folder, "text.bmp", &s.text) && same_size(s.brush, s.logo) &&
                         same_size(s.old_text, s.logo) && s.text.w <= s.logo.w && s.text.h <= s.logo.h;
  // Lettering is optional: without all three pictures text.px is null, which keeps
  // title_logo_paint from trying paint_lettering.
  if (!lettering) {
    free_image(s.brush);
    free_image(s.old_text);
    free_image(s.text);
  } else {
    const int32_t n = s.old_text.w * s.old_text.h;
    for (int32_t i = 0; i < n && s.set_a_count < kSetMax; i++) {
      const uint32_t p = s.old_text.px[i];
      if (opaque(p) && !in_set(s.set_a, s.set_a_count, rgb(p))) s.set_a[s.set_a_count++] = rgb(p);
    }
    for (int i = 0; i < s.set_a_count; i++) {
      bool in_brush = false;
      // The whole brush picture is searched, so one pixel of a colour anywhere in it keeps that
      // colour out of set_b.
      for (int32_t j = 0; j < s.brush.w * s.brush.h && !in_brush; j++) in_brush = rgb(s.brush.px[j]) == s.set_a[i];
      if (!in_brush && s.set_b_count < kSetMax) s.set_b[s.set_b_count++] = s.set_a[i];
    }
    s.box_min_x = s.box_min_y = 1 << 30;
    s.box_max_x = s.box_max_y = -1;
    for (int32_t y = 0; y < s.old_text.h; y++)
      for (int32_t x = 0; x < s.old_text.w; x++) {
        const uint32_t p = s.old_text.px[y * s.old_text.w + x];
        if (!opaque(p) || !in_set(s.set_b, s.set_b_count, rgb(p))) continue;
        if (x < s.box_min_x) s.box_min_x = x;
        if (y < s.box_min_y) s.box_min_y = y;
        if (x > s.box_max_x) s.box_max_x = x;
        if (y > s.box_max_y) s.box_max_y = y;
      }
    if (s.box_max_x < 0) s.box_min_x = s.box_min_y = -1;
  }
  printf("[TitleLogo] Loaded %dx%d replacement logo%s.\n", s.logo.w, s.logo.h,
         lettering ? " with fly-in lettering" : "");
  return true;
}

bool title_logo_paint(uint32_t *frame, int32_t fw, int32_t fh, int32_t e, int32_t *x, int32_t *y, int32_t *width,
                      int32_t *height, const uint8_t **mask) {
  if (x) *x = 0;
  if (y) *y = 0;
  if (width) *width = 0;
  if (height) *height = 0;
  if (mask) *mask = nullptr;
  if (!frame || fw <= 0 || fh <= 0) return false;
  const size_t need = (size_t)fw * (size_t)fh;
  // The buffer only grows. If realloc fails, the old one and its capacity stay valid for a later,
  // smaller frame.
  if (need > g_logo.mask_capacity) {
    uint8_t *bigger = (uint8_t *)realloc(g_logo.mask, need);
    if (!bigger) return false;
    g_logo.mask = bigger;
    g_logo.mask_capacity = need;
  }
  memset(g_logo.mask, 0, need);
  Frame f{frame, fw, fh, g_logo.mask};
  bool recognised = false;
  const Image &logo = g_logo.logo;
  // Widened to 64 bits so that a large e cannot overflow the sum; e = 40 puts the logo at column
  // 58 and the credit line at 48.
  const int64_t lx = (int64_t)e + kLogoX;
  // The painters index the frame unchecked across the whole picture, so a logo that would be cut
  // off at any edge is not attempted.
  const bool logo_fits = logo.px && e >= -kLogoX && fw >= lx + logo.w && fh >= logo.h + kLogoY;
  if (logo_fits) {
    if (paint_logo(f, (int32_t)lx)) recognised = true;
    else if (g_logo.text.px && g_logo.set_b_count > 0) recognised = paint_lettering(f, (int32_t)lx);
  }
  const Image &credit = g_logo.credit;
  const int64_t cx = (int64_t)e + kCreditX;
  // paint_credit stands first in the OR, so it runs even when the logo was already recognised.
  if (credit.px && e >= -kCreditX && fw >= cx + credit.w && fh >= credit.h + kCreditY)
    recognised = paint_credit(f, (int32_t)cx) || recognised;
  if (!recognised) return false;
  if (width) *width = fw;
  if (height) *height = fh;
  // The caller borrows this buffer; the next paint clears or moves it.
  if (mask) *mask = g_logo.mask;
  return true;
}
