// The port's own text over a picture: one 8 x 8 glyph per character, drawn
// straight into 32-bit 0xAARRGGBB buffers (stride = width), clipped per
// pixel on all four sides. No scaling, background or wrapping: callers that
// need a box, several lines or a larger size do that themselves.
#pragma once
#include <cstdint>

// The 95 glyphs of the codes 32..126 in code order, 8 bytes each (760
// bytes); glyph of code c at byte (c - 32) x 8, bit 7 the leftmost pixel.
extern const uint8_t *const overlay_font;

// The glyph of one byte; every byte outside 32..126 selects the blank glyph.
const uint8_t *overlay_glyph(const uint8_t *font, uint8_t ch);

// Draws one character with its cell's top-left corner at (x, y); pixels
// under clear bits keep the background.
int overlay_draw_glyph(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, uint8_t ch, uint32_t colour);
// Draws a NUL-terminated text, the i-th cell at (x + 8i, y); null or empty
// draws nothing.
void overlay_draw_text(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                       uint32_t colour);
// The same with each font pixel enlarged to an s x s block (8 s per cell).
void overlay_draw_text_scaled(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                              uint32_t colour, int32_t s);
// One 8 x 8 bitmap (bit 7 = column 0) at (x, y), clipped.
void overlay_draw_bitmap(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const uint8_t rows[8],
                         uint32_t colour);

// A text drawer with the argument order of overlay_draw_text, handed to the
// page drawers of the controls and match-shortcuts pages.
typedef void (*OverlayTextFn)(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                              uint32_t colour);
