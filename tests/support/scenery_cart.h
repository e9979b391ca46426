// A layout's scenery in a synthetic LoROM image, laid out the way the game's
// cartridge keeps it: the pitch-size tables, the work-RAM list of the
// scenery maps, the four video-memory lists and the four palette copies,
// with every block in the cartridge's graphics compression (literal runs
// only). The returned record holds what the game would have in work RAM,
// VRAM and the colour buffer after loading it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One compressed block of literal runs; flag sets the header's bit 15 (the
// decoder's caller then interleaves each 16-byte group).
std::vector<uint8_t> lz_literal_block(const std::vector<uint8_t> &data, bool flag);

struct SceneryCart {
  uint8_t metatiles[2][8192];  // WRAM $7F:8000 and $7F:A000
  uint8_t world[2][4096];      // WRAM $7F:D000 and $7F:E000
  uint16_t length_units, width_units, map_stride;
  std::vector<uint8_t> vram;     // 64 KiB by byte
  std::vector<uint8_t> palette;  // 512 bytes for WRAM $2C00-$2DFF
};

// Writes the scenery of `layout` (0..7) into an image of at least 2 MiB
// (image offsets, LoROM). The metatile layer 1 block is interleaved, the
// world map 1 block is spread over the even bytes, and every slot of the
// layout's tile plan gets its own graphics. Also sets the layout's
// "shear" word at $81:EEE1 + 8 x layout so a cartridge view can be built.
SceneryCart put_scenery_cart(uint8_t *image, size_t size, int layout);
