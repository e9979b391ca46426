// The 8 x 8 bitmap font of the overlays: 95 glyphs for the characters 32..126,
// 8 bytes each, top row first, bit 7 the leftmost pixel. Shared by the shell's
// overlays, the match overlay, the in-game menu, the toasts and the mod art.
#pragma once
#include <cstdint>

enum { FONT8X8_FIRST = 32, FONT8X8_COUNT = 95 };

extern const uint8_t font8x8[FONT8X8_COUNT][8];

// The glyph of a byte; every byte outside 32..126 draws as the space.
inline const uint8_t *font8x8_glyph(uint8_t ch) {
  unsigned i = (unsigned)ch - FONT8X8_FIRST;
  return font8x8[i < FONT8X8_COUNT ? i : 0];
}
