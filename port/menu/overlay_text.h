// Text over a picture in the one 8 x 8 overlay font: glyph by glyph into a
// 32-bit pixel buffer (0xAARRGGBB, stride = width), colours written as they
// are, clipped per pixel on all four sides. Bytes outside 32..126 draw as a
// blank cell; the pen still advances by 8 pixels.
#pragma once
#include <cstdint>

void overlay_draw_glyph(uint32_t *buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint8_t ch,
                        uint32_t colour);
// The i-th character's cell at (x + 8i, y); null or empty draws nothing.
void overlay_draw_text(uint32_t *buffer, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                       uint32_t colour);
