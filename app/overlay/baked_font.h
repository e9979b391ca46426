// Smooth text and pictures for the launcher and the quit dialog: glyph
// atlases baked from the embedded TrueType font, and SDL textures from
// embedded PNG images.
#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

enum { BAKED_FONT_ATLAS = 1024, BAKED_FONT_FIRST = 32, BAKED_FONT_GLYPHS = 96 };

struct BakedGlyph {
  uint16_t x0, y0, x1, y1;  // atlas box
  float xoff, yoff;         // box offset from the pen on the baseline
  float xadvance;
};

struct BakedFont {
  SDL_Texture *texture;  // 1024 x 1024 atlas, null when baking failed
  BakedGlyph glyphs[BAKED_FONT_GLYPHS];
  float pixel_height;
};

// Decodes a PNG into a static RGBA texture with alpha blending; writes its
// size. Null when decoding or texture creation fails.
SDL_Texture *texture_from_png(SDL_Renderer *renderer, const uint8_t *png, int32_t len, int32_t *out_w, int32_t *out_h);
// Bakes the embedded font (characters 32..127) at a pixel height.
void font_bake(BakedFont *font, SDL_Renderer *renderer, float pixel_height);
// Draws text with its line top at y; colour is 0x00BBGGRR. Bytes below 32 and
// from 128 up are skipped without advancing.
void font_draw_text(SDL_Renderer *renderer, const BakedFont *font, const char *text, float x, float y, uint32_t colour);
// Width of a text: the sum of the advances of its bytes 32..127.
float font_text_width(const BakedFont *font, const char *text);
// Destroys the atlas texture (safe on a font that was never baked).
void font_release(BakedFont *font);
