// Wide-tilemap caches: for BG1 (cache 0) and BG2 (cache 1), every tilemap
// word the game writes to VRAM remembered at its place in a large world map
// (4096 x 512 tiles), so that the 4bpp and 16x16 tile renderers can draw the
// columns outside the 256-pixel picture from tiles the game once drew there
// rather than from the wrapped-around hardware tilemap.
//
// Both descriptors start disabled and nothing in the emulator switches them
// on; whoever enables one owns the arrays it points at. A disabled cache makes
// every write return at once and every lookup give back the default word.
#pragma once
#include <cstdint>

enum { kWideTilemapW = 4096, kWideTilemapH = 512 };

struct WideTilemapStats {
  uint64_t hits, misses, period_fills, fill_tiles, defaults;
};

struct WideTilemapPeriod {
  uint8_t valid;
  uint8_t start;
  uint8_t period;  // 0 = the row does not repeat
};

struct WideTilemapCache {
  uint8_t enabled;
  uint8_t pages;  // covers VRAM words base .. base + (pages + 1) * 1024 - 1
  uint8_t period_fill;
  int32_t tile_shift;  // 0 means 3 (8-pixel tiles)
  int32_t direction;   // only the sign is used
  int32_t origin_x;    // world pixels
  int32_t row_base;    // world pixels
  int32_t vref;        // vertical reference, pixels
  uint16_t base;       // VRAM tilemap base, words
  uint16_t *cache;     // kWideTilemapW * kWideTilemapH words, index x | y << 12
  uint8_t *written;    // one bit per entry
  uint8_t *stale;      // optional, one bit per entry, cleared on write
  uint8_t stamp_frames;
  uint8_t *frame_stamps;     // optional, one byte per entry
  uint32_t fill_tile_plus1;  // 0 = none
  uint8_t y_anchored;
  WideTilemapPeriod period_memo[32];
  WideTilemapStats stats[2];  // 0 left of column 0, 1 right of column 255
};

// Descriptor 0 (BG1) or 1 (BG2); null for any other index.
WideTilemapCache *wide_tilemap_cache(int index);

// VRAM data write hook (word address, new word).
void wide_tilemap_note_write(uint16_t word_addr, uint16_t word);
// Tile word for a column of BG1/BG2: `column` is the picture column of the
// tile, `y` the layer's pixel row (line + VOFS), `tilemap_addr` the VRAM word
// address of the hardware entry, `def` the renderer's own word.
uint16_t wide_tilemap_lookup(int cache, const uint16_t *vram, int column, int y, uint16_t tilemap_addr, uint16_t def);
bool wide_tilemap_enabled(int cache);
int32_t wide_tilemap_origin_x(int cache);
int32_t wide_tilemap_origin_y(int cache);
int32_t wide_tilemap_y_offset(int cache);
