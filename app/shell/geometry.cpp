// Output geometry and the BMP writer: plain arithmetic and file writing,
// no SDL, so the tests call them directly.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/config/config.h"
#include "platform/file_read.h"
#include "app/shell/present.h"
#include "port/mods/mod_files.h"

// ---- Geometry -------------------------------------------------------------------

OutputRect output_rect(int32_t ow, int32_t oh, int32_t sw, int32_t sh, int32_t aspect, bool widescreen, bool integer) {
  OutputRect r = {0, 0, 0, 0};
  // An empty window or picture gives an all-zero rectangle, which also keeps the divisions below
  // away from zero.
  if (ow <= 0 || oh <= 0 || sw <= 0 || sh <= 0) return r;
  uint32_t a = 4, b = 3;
  switch (aspect) {
    case 0: a = 4, b = 3; break;  // "4:3 CRT"
    case 1: a = 8, b = 7; break;  // "8:7 PIXEL"
    case 2: a = 16, b = 9; break;
    case 3: a = 16, b = 10; break;
    case 4: a = 21, b = 9; break;
    case 6: a = 10, b = 7; break;  // "AUTHENTIC 320"
    case 5:                        // "LEGACY INTEGER"
    case 7:                        // "FIT PIXEL PERFECT"
      // Both modes take the picture's own ratio, so one whole scale serves width and height.
      a = (uint32_t)sw, b = (uint32_t)sh, integer = true;
      break;
    default: break;
  }
  // This replaces whatever ratio the switch chose, but leaves `integer` as it was.
  if (widescreen && sw > 256) a = (uint32_t)sw, b = (uint32_t)sh;
  uint32_t OW = (uint32_t)ow, OH = (uint32_t)oh, w, h;
  // Cross-multiplied in 64 bits to compare the ratios without rounding. A 1920x1080 window at 4:3
  // gives 4320 < 5760, so the height fills and the width becomes 1440, with x = 240.
  if ((uint64_t)OH * a < (uint64_t)OW * b) {
    h = OH;
    w = (uint32_t)((uint64_t)OH * a / b);
  } else {
    w = OW;
    h = (uint32_t)((uint64_t)OW * b / a);
  }
  // Only the height is held to whole multiples; the width follows from the ratio. With sh 224, a
  // height of 1080 drops to 896 and 4:3 makes the width 1194. A window too low for one multiple
  // keeps the fractional fit.
  if (integer && h / (uint32_t)sh >= 1) {
    h = (uint32_t)sh * (h / (uint32_t)sh);
    w = (uint32_t)((uint64_t)a * h / b);
  }
  // The divisions can round down to 0: a window 1 wide at 4:3 gives height 0, raised here to 1.
  w = std::clamp<uint32_t>(w, 1, OW);
  h = std::clamp<uint32_t>(h, 1, OH);
  r.w = (int32_t)w;
  r.h = (int32_t)h;
  r.x = (int32_t)((OW - w) / 2);
  r.y = (int32_t)((OH - h) / 2);
  return r;
}

// Picks the widest of 398, 426 and 480 columns (256 plus twice the result) that costs no
// whole-number scale. At 1280x720 the scales are 3, 3 and 2, so the answer is 85.
int32_t auto_widescreen_columns(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return 71;
  auto s = [&](int32_t n) { return std::min(w / n, h / 224); };
  if (s(426) < s(398)) return 71;
  if (s(480) < s(426)) return 85;
  return s(480) > 0 ? 112 : 71;
}

void output_resolution_size(int32_t setting, int32_t *w, int32_t *h) {
  static const int32_t sizes[4][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
  // Any other setting leaves *w and *h untouched, so the caller must have set them.
  if (setting < 1 || setting > 4) return;
  *w = sizes[setting - 1][0];
  *h = sizes[setting - 1][1];
}

int32_t integer_scale_needed(int32_t sw, int32_t sh, int32_t tw, int32_t th) {
  if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return 1;
  // Rounded up, so the scaled picture covers the target both ways: 398x224 for 1920x1080 needs 5.
  int32_t k = std::max((tw + sw - 1) / sw, (th + sh - 1) / sh);
  int32_t limit = std::min(4096 / sw, 4096 / sh);
  if (limit > 8) limit = 8;
  // A side above 4096 makes the limit 0, and std::clamp needs its upper bound no lower than 1.
  if (limit == 0) limit = 1;
  return std::clamp(k, 1, limit);
}

int32_t scale_step(int32_t internal_res) {
  static const int32_t steps[6] = {1, 2, 3, 4, 6, 8};
  return (internal_res >= 0 && internal_res <= 5) ? steps[internal_res] : 1;
}

uint32_t darken_pixel(uint32_t px, int32_t strength) {
  int32_t s = std::clamp(strength, 0, 100);
  uint32_t out = px & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t c = (px >> shift) & 0xFF;
    // Full strength removes a quarter: 255 becomes 191.
    out |= (c * (uint32_t)(400 - s) / 400) << shift;
  }
  return out;
}

// ---- BMP ----------------------------------------------------------------------------

int write_bmp32_quiet(const char *path, const uint32_t *pixels, int32_t width, int32_t height, int flags, char *why,
                      size_t cap, PlatFileRule rule) {
  if (why && cap) why[0] = 0;
  if (!path || !*path || !pixels || width <= 0 || height <= 0) {
    if (why && cap) snprintf(why, cap, "%s", strerror(EINVAL));
    return BMP_NOT_CREATED;
  }
  // An opaque alpha: the frame buffer leaves the game's alpha byte 0, which
  // viewers would show as a transparent picture.
  return bmp_write(path, pixels, width, height, 0xFF000000u, flags, why, cap, rule);
}

int write_bmp32(const char *path, const uint32_t *pixels, int32_t width, int32_t height, PlatFileRule rule, int flags,
                char *cut, size_t cut_cap) {
  if (cut && cut_cap) cut[0] = 0;
  // Bad arguments return 0 without a printed line and with `cut` empty.
  if (!path || !*path || !pixels || width <= 0 || height <= 0) return 0;
  char why[PLAT_REASON_CAP];
  const int r = write_bmp32_quiet(path, pixels, width, height, flags, why, sizeof why, rule);
  if (r == BMP_WRITTEN) return 1;
  // A caller that passes `cut` gets the reason there and must report it, since nothing is printed.
  if (r == BMP_STOPPED && cut && cut_cap) {
    snprintf(cut, cut_cap, "%s", why);
    return 0;
  }
  if (r == BMP_STOPPED) {
    fprintf(stderr, "[Screenshot] cannot write the screenshot %s: %s; it stops here\n", path, why);
    return 0;
  }
  fprintf(stderr, "[Screenshot] Cannot %s '%s': %s\n", r == BMP_NOT_WRITTEN ? "write" : "create", path, why);
  return 0;
}
