// Glyph and text drawing with the shared 8 x 8 font.
#include "port/menu/overlay_text.h"

#include "port/render/font8x8.h"

// Turns characters into 8-byte glyphs of the shared font and sets their pixels in the caller's
// buffer. Plain text goes through overlay_draw_bitmap cell by cell, while scaled text does its own
// block drawing and clipping. Nothing is kept between calls.
const uint8_t *const overlay_font = &font8x8[0][0];

const uint8_t *overlay_glyph(const uint8_t *font, uint8_t ch) {
  // Codes below 32 wrap to huge unsigned values, so one comparison rejects both ends. 'A' (65)
  // gives 33, byte 264; 127 gives 95 and falls back to glyph 0.
  const unsigned i = (unsigned)ch - 32u;
  return font + 8u * (i < 95u ? i : 0u);
}

void overlay_draw_bitmap(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const uint8_t rows[8],
                         uint32_t colour) {
  if (!buf || !rows) return;
  for (int r = 0; r < 8; r++) {
    // Positions are 64-bit so that a cell near the int32 limits is clipped instead of overflowing.
    const int64_t ty = (int64_t)y + r;
    if (ty < 0 || ty >= height || !rows[r]) continue;
    uint32_t *line = buf + ty * (int64_t)width;
    for (int k = 0; k < 8; k++) {
      const int64_t tx = (int64_t)x + k;
      if ((rows[r] >> (7 - k)) & 1 && tx >= 0 && tx < width) line[tx] = colour;
    }
  }
}

int overlay_draw_glyph(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, uint8_t ch,
                       uint32_t colour) {
  overlay_draw_bitmap(buf, width, height, x, y, overlay_glyph(overlay_font, ch), colour);
  return 0;
}

void overlay_draw_text(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                       uint32_t colour) {
  if (!buf || !text) return;
  for (int64_t i = 0; text[i]; i++) {
    const int64_t cx = (int64_t)x + 8 * i;
    if (cx >= width) break;  // every later cell lies right of the buffer too
    overlay_draw_glyph(buf, width, height, (int32_t)cx, y, (uint8_t)text[i], colour);
  }
}

void overlay_draw_text_scaled(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                              uint32_t colour, int32_t s) {
  if (!buf || !text || s < 1) return;
  for (int64_t i = 0; text[i]; i++) {
    const uint8_t *g = overlay_glyph(overlay_font, (uint8_t)text[i]);
    // Cells advance by the enlarged width: at s = 3 the third character starts at x + 48.
    const int64_t cx = (int64_t)x + 8 * s * i;
    for (int r = 0; r < 8; r++)
      for (int k = 0; k < 8; k++) {
        if (!((g[r] >> (7 - k)) & 1)) continue;
        for (int dy = 0; dy < s; dy++)
          for (int dx = 0; dx < s; dx++) {
            const int64_t px = cx + (int64_t)k * s + dx, py = (int64_t)y + (int64_t)r * s + dy;
            if (px >= 0 && px < width && py >= 0 && py < height) buf[py * width + px] = colour;
          }
      }
  }
}
