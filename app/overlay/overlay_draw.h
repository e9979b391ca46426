// Drawing over the presented picture with the renderer's own primitives:
// rounded rectangles, filled triangles, circle rings, outlined 8 x 8 text,
// the touch controls and the quit dialog. Callers switch the renderer to
// alpha blending before drawing (the quit dialog does so itself).
#pragma once
#include <cstdint>

struct SDL_Renderer;

void draw_rounded_rect(SDL_Renderer *renderer, int x, int y, int w, int h, int radius, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a, uint8_t filled);
void draw_triangle(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int x3, int y3, uint8_t r, uint8_t g,
                   uint8_t b, uint8_t a);
// Concentric one-pixel rings from the radius inwards, `thickness` of them.
void draw_circle(SDL_Renderer *renderer, int cx, int cy, int radius, int thickness, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a);
// Text in the 8 x 8 font centred on (cx, cy), each font pixel a scale x scale
// square, in (255, 255, blue, alpha) over a black shadow.
void draw_outlined_text(SDL_Renderer *renderer, const char *text, int cx, int cy, int scale, uint8_t blue,
                        uint8_t alpha);

// The touch controls over a window of win_w x win_h pixels (nothing unless
// the touch overlay is enabled).
void touch_overlay_draw(SDL_Renderer *renderer, int win_w, int win_h);

// The quit dialog: "DO YOU WANT TO QUIT?" with "YES" (selection 1) and "NO"
// (selection 0). Fonts and icon are made on first use for a renderer.
void quit_dialog(SDL_Renderer *renderer, uint8_t selection);
// Frees the dialog's fonts and icon (call before destroying the renderer).
void quit_dialog_release(void);
