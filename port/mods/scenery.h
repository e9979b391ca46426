// Stadium scenery: a profile's own background scenery for its shortened
// pitch, in the game's form (two metatile layers with their world maps,
// replacement tile graphics for fixed areas of video memory, an optional
// palette and stadium-local HD tiles), and the same scenery extracted from
// the cartridge for a layout. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/mods/cartridge_view.h"

// Replacement graphics for one run of 4-bit-per-pixel tiles in VRAM.
struct SceneryTileBlock {
  uint16_t vram_word_address;
  uint64_t size;  // bytes, 32 per tile
  uint8_t *data;  // malloc'ed
};

// A stadium-local HD tile: the tile key, SHA-256 of its pixels as stored in
// the bitmap, and the bitmap's resolved path.
struct SceneryHdEntry {
  uint64_t key;
  uint8_t pixel_digest[32];
  char path[4096];
};

// One loaded scenery file. The layer block comes first so the cartridge
// view can copy and compare it as one unit.
struct StadiumScenery {
  SceneryLayers layers;  // geometry 0 x 0 when the file states none
  SceneryTileBlock *tile_blocks;
  uint64_t tile_block_count;
  uint8_t palette[96];
  uint64_t palette_length;  // 0 without a palette, else 64 or 96
  SceneryHdEntry *hd_entries;
  uint64_t hd_entry_count;
};

// The game's own video memory plan for a layout's scenery ("original-
// scenery-v1"): world pages per page row and five tile slots {VRAM word
// address, capacity in 16-word tiles} (capacity 0: no slot).
struct ScenerySlot {
  uint16_t vram_word_address;
  uint16_t capacity;
};
struct SceneryAllocation {
  uint16_t pages_x;
  ScenerySlot slots[5];
};
extern const SceneryAllocation kSceneryAllocation[8];

// Palette bytes a layout's scenery owns from colour 32 on: 64 for layouts 2
// and 6, 96 for the others.
size_t scenery_palette_bytes(int base_layout);

// Reads and checks a scenery file for a profile of `base_layout` (every file
// it names is read relative to the scenery file's folder and must stay
// inside it). On success the object *scenery held is freed and replaced;
// on failure nothing changes and scenery_error tells why.
bool scenery_load(const char *path, int base_layout, StadiumScenery **scenery);
// Frees the blocks, the HD entries and the record; null is allowed.
void scenery_free(StadiumScenery *scenery);
// Why the last scenery_load failed ("" after a success).
const char *scenery_error(void);
// Whether two loaded sceneries install the same thing (layers, palette,
// tile blocks, HD entries); two nulls are equal.
bool scenery_equal(const StadiumScenery *a, const StadiumScenery *b);

// The layout's scenery layers as the game decompresses them from the
// cartridge (image of at least 2 MiB, LoROM) into work RAM, with the
// layout's pitch size and world stride. False leaves `out` untouched.
bool scenery_extract_maps(const uint8_t *image, size_t size, int base_layout, SceneryLayers *out);
// The layout's tile graphics as the game loads them into VRAM (a 64 KiB
// image by byte) and its scene palette (512 bytes standing for WRAM
// $2C00-$2DFF). False leaves both untouched.
bool scenery_extract_tiles(const uint8_t *image, size_t size, int base_layout, uint8_t *vram_out, uint8_t *palette_out);
