// Title logo replacement. A mod's "title_logo" folder holds the new logo,
// optionally new fly-in lettering and a new credit line, together with
// reference pictures of the game's own. Every presented frame of the title
// screen is compared with the references at their fixed places (also while
// the screen fades); where they match, the replacement is painted with the
// frame's brightness, and the painted area is handed to the HD compositor as
// a mask so that HD tiles leave it alone. The cartridge is never patched.
#pragma once
#include <cstddef>
#include <cstdint>

// Loads "<mods>/title_logo/*.bmp"; true when the logo itself was loaded.
bool title_logo_load(const char *mods_folder);
// A 32-bit BMP of width 1..256 and height 1..224 (either row order), row 0
// at the top, alpha kept. Null when refused.
uint32_t *title_logo_read_image(const char *path, int32_t *width, int32_t *height);
uint32_t *title_logo_decode_image(const uint8_t *bytes, size_t length, int32_t *width, int32_t *height);
// Paints over a title-screen frame whose 256-pixel picture starts at frame
// column e. True when the logo, the lettering or the credit was recognised;
// then the rectangle is the whole frame and the mask (one byte per frame
// pixel, 1 = painted by the title logo) covers it.
bool title_logo_paint(uint32_t *frame, int32_t frame_width, int32_t frame_height, int32_t e, int32_t *x, int32_t *y,
                      int32_t *width, int32_t *height, const uint8_t **mask);
// Frees every picture and the mask.
void title_logo_reset(void);
