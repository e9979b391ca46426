// Files of a stadium scenery for tests: the two metatile layers, the two
// world maps, a palette, one tile block file and a 32-bit BMP, written into
// a folder, and the scenery JSON naming them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SceneryFiles {
  std::vector<uint8_t> metatiles[2];  // "m0.bin", "m1.bin" (8192 bytes)
  std::vector<uint8_t> world[2];      // "w0.bin", "w1.bin" (4096 bytes)
  std::vector<uint8_t> palette;       // "pal.bin" (64 or 96 bytes by layout)
  std::vector<uint8_t> tiles;         // "t0.bin" (2 tiles, 64 bytes)
  std::vector<uint8_t> bmp;           // "hd/a.bmp" (8 x 8, top-down)
};

// Writes the files into `folder` (which must exist; "hd" is created).
// `seed` varies the contents.
SceneryFiles write_scenery_files(const std::string &folder, int layout, uint8_t seed);

// The scenery JSON for those files: version 1, the layout, the allocation
// profile, both layers with the layout's pages per row and 1 page row, the
// palette, tile block {slot 0, offset 0, 2 tiles}, one HD tile, then
// `extra` (more members, each beginning with a comma) inside the object.
std::string scenery_json(int layout, const std::string &extra = "");

// A mod pack "S" in `folder`/packs whose stadium 2 has its own scenery: the
// files above in packs/art (layout 0, seed 3) and packs/art/scenery.json
// (scenery_json(0)), the pack enabled in the settings file
// `folder`/`config`. False when a file could not be written.
bool write_stadium_pack(const std::string &folder, const std::string &config);

// A fresh folder under the system's temporary folder; removed whole by
// remove_temp_folder.
std::string make_temp_folder(void);
void remove_temp_folder(const std::string &path);

void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);
// A BMP of width x |height| pixels with the given bits per pixel.
std::vector<uint8_t> make_bmp(int32_t width, int32_t height, uint16_t bits, uint8_t seed);
