// Baked fonts and PNG textures.
#include "app/overlay/baked_font.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/overlay/embedded_assets.h"

// The decoders are private to this file so no other user of stb clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

// The decoder is asked for four channels, so an image without alpha still gives four bytes a
// pixel. The size is written as soon as decoding succeeds, even when the texture then cannot be
// made.
SDL_Texture *texture_from_png(SDL_Renderer *renderer, const uint8_t *png, int32_t len, int32_t *out_w, int32_t *out_h) {
  if (!renderer || !png || len <= 0) return nullptr;
  int w = 0, h = 0, channels = 0;
  stbi_uc *pixels = stbi_load_from_memory(png, len, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  if (out_w) *out_w = w;
  if (out_h) *out_h = h;
  SDL_Texture *tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  stbi_image_free(pixels);
  return tex;
}

// The struct is cleared without freeing a texture it may hold, so font_release must come first
// when a font is baked again. If the buffers cannot be had, the texture stays null and the
// advances stay zero.
void font_bake(BakedFont *font, SDL_Renderer *renderer, float pixel_height) {
  if (!font) return;
  memset(font, 0, sizeof *font);
  font->pixel_height = pixel_height;
  const int N = BAKED_FONT_ATLAS;
  uint8_t *coverage = (uint8_t *)calloc((size_t)N * N, 1);
  uint32_t *argb = (uint32_t *)malloc((size_t)N * N * 4);
  if (!coverage || !argb) {
    free(coverage);
    free(argb);
    return;
  }
  stbtt_bakedchar baked[BAKED_FONT_GLYPHS];
  // Glyphs the baker does not reach, for want of atlas room or a usable font, keep zero boxes and
  // advances.
  memset(baked, 0, sizeof baked);
  stbtt_BakeFontBitmap(embedded_font_ttf, stbtt_GetFontOffsetForIndex(embedded_font_ttf, 0), pixel_height, coverage, N,
                       N, BAKED_FONT_FIRST, BAKED_FONT_GLYPHS, baked);
  for (int i = 0; i < BAKED_FONT_GLYPHS; i++) {
    BakedGlyph &g = font->glyphs[i];
    g.x0 = baked[i].x0;
    g.y0 = baked[i].y0;
    g.x1 = baked[i].x1;
    g.y1 = baked[i].y1;
    g.xoff = baked[i].xoff;
    g.yoff = baked[i].yoff;
    g.xadvance = baked[i].xadvance;
  }
  // White everywhere with the coverage as alpha, so the colour modulation at draw time gives the
  // exact text colour: coverage 0x80 becomes 0x80FFFFFF.
  for (size_t i = 0; i < (size_t)N * N; i++) argb[i] = (uint32_t)coverage[i] << 24 | 0xFFFFFFu;
  SDL_Texture *tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, N, N);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, argb, N * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  font->texture = tex;
  free(coverage);
  free(argb);
}

void font_draw_text(SDL_Renderer *renderer, const BakedFont *font, const char *text, float x, float y,
                    uint32_t colour) {
  if (!renderer || !font || !font->texture || !text || !text[0]) return;
  // The modulation stays on the shared atlas texture, so it is set anew for each text.
  SDL_SetTextureColorMod(font->texture, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  SDL_SetTextureAlphaMod(font->texture, 255);
  const float baseline = y + 0.8f * font->pixel_height;
  float pen = x;
  for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
    if (*p < BAKED_FONT_FIRST || *p >= BAKED_FONT_FIRST + BAKED_FONT_GLYPHS) continue;
    const BakedGlyph &g = font->glyphs[*p - BAKED_FONT_FIRST];
    SDL_Rect src = {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0};
    // Only the drawn position is rounded to whole units; the pen keeps its fraction, so rounding
    // errors do not add up along the line.
    SDL_FRect dst = {std::floor(pen + g.xoff + 0.5f), std::floor(baseline + g.yoff + 0.5f), (float)(g.x1 - g.x0),
                     (float)(g.y1 - g.y0)};
    SDL_RenderCopyF(renderer, font->texture, &src, &dst);
    pen += g.xadvance;
  }
}

// Skips the same bytes as font_draw_text, so a text centred by this width is drawn centred.
float font_text_width(const BakedFont *font, const char *text) {
  if (!font || !text) return 0.0f;
  float w = 0.0f;
  for (const unsigned char *p = (const unsigned char *)text; *p; p++)
    if (*p >= BAKED_FONT_FIRST && *p < BAKED_FONT_FIRST + BAKED_FONT_GLYPHS)
      w += font->glyphs[*p - BAKED_FONT_FIRST].xadvance;
  return w;
}

// The pointer is cleared, so a second release does nothing; the glyph metrics stay.
void font_release(BakedFont *font) {
  if (font && font->texture) {
    SDL_DestroyTexture(font->texture);
    font->texture = nullptr;
  }
}
