// Assets built into the program (generated at build time by
// cmake/Assets.cmake from the font package and assets/images/).
#pragma once

// Bold sans-serif TrueType font (DejaVu Sans Bold).
extern const unsigned char embedded_font_ttf[];
extern const unsigned long embedded_font_ttf_size;
// The launcher's title artwork, RGBA PNG.
extern const unsigned char embedded_title_png[];
extern const unsigned long embedded_title_png_size;
// The selection icon beside the selected entry, RGBA PNG.
extern const unsigned char embedded_select_icon_png[];
extern const unsigned long embedded_select_icon_png_size;
// SHA-256 of the supported ROM image as 64 hex digits (BRELVAR_ROM_SHA256).
extern const char embedded_rom_sha256_hex[];
