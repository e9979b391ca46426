#include "port/menu/overlay_text.h"

#include <cstddef>

#include "port/render/font8x8.h"

void overlay_draw_glyph(uint32_t *buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint8_t ch,
                        uint32_t colour) {
  if (!buffer || width <= 0 || height <= 0) return;
  const uint8_t *glyph = font8x8_glyph(ch);
  for (int r = 0; r < 8; r++) {
    const int64_t row = (int64_t)y + r;
    if (row < 0 || row >= height || !glyph[r]) continue;
    uint32_t *dst = buffer + (size_t)row * (size_t)width;
    for (int k = 0; k < 8; k++) {
      const int64_t col = (int64_t)x + k;
      if ((glyph[r] & (0x80 >> k)) && col >= 0 && col < width) dst[col] = colour;
    }
  }
}

void overlay_draw_text(uint32_t *buffer, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                       uint32_t colour) {
  if (!text) return;
  for (int64_t i = 0; text[i]; i++)
    overlay_draw_glyph(buffer, width, height, (int32_t)(x + 8 * i), y, (uint8_t)text[i], colour);
}
