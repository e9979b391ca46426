/*
 * Puts a small stadium scenery on disk and hands the same bytes back in memory, so a test can
 * compare what a loader read. The JSON text names the files by the fixed relative names the writer
 * uses, so the two must change together. Folders are made before the files inside them, since
 * opening a file creates no folder.
 */
#include "tests/support/scenery_files.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>

namespace {

// Indexed directly by layout, so a layout must be 0 to 7; both layers share the value.
const int kPagesX[8] = {11, 11, 12, 12, 12, 11, 11, 13};

// The i >> 8 term keeps 256-byte blocks from repeating: with seed 3, byte 0 is 3 and byte 256 is
// 4.
std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; i++) v[i] = (uint8_t)(seed + i * 13 + (i >> 8));
  return v;
}

// Low byte first, into space that must already exist: 54 becomes 36 00 00 00 in hex.
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + (size_t)i] = (uint8_t)(v >> (8 * i));
}

// A nonzero result from remove ends the nftw walk.
int remove_entry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

// Buffered bytes may fail only at the close, so fclose counts too; it is tested first so that a
// short write still closes the file.
bool write_text(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && written;
}

}  // namespace

std::string make_temp_folder(void) {
  const char *tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brelvar_scenery_XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp replaces the X's in place, hence the writable, null-terminated copy.
  if (!mkdtemp(buf.data())) return std::string();
  return std::string(buf.data());
}

void remove_temp_folder(const std::string &path) {
  // FTW_DEPTH visits contents before their folder, which remove needs empty; FTW_PHYS keeps the
  // walk from following links.
  if (!path.empty()) nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// The pixels follow 14 + 40 header bytes. 8 x -8 at 32 bits gives 256 pixel bytes, 310 in all;
// 32-bit rows need no padding.
std::vector<uint8_t> make_bmp(int32_t width, int32_t height, uint16_t bits, uint8_t seed) {
  const uint32_t rows = (uint32_t)(height < 0 ? -height : height);
  const uint32_t pixels = (uint32_t)width * rows * (bits / 8u);
  std::vector<uint8_t> b(54 + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, (uint32_t)b.size());
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, (uint32_t)width);
  // Stored with its sign: a negative height marks the rows as top-down.
  put32(b, 22, (uint32_t)height);
  b[26] = 1;
  b[28] = (uint8_t)bits;
  for (uint32_t i = 0; i < pixels; i++) b[54 + i] = (uint8_t)(seed + i);
  return b;
}

SceneryFiles write_scenery_files(const std::string &folder, int layout, uint8_t seed) {
  SceneryFiles f;
  for (int layer = 0; layer < 2; layer++) {
    // Offsets keep the files distinct: seed 3 gives metatiles 3 and 13, world maps 8 and 18, tiles
    // 102.
    f.metatiles[layer] = pattern(8192, (uint8_t)(seed + 10 * layer));
    f.world[layer] = pattern(4096, (uint8_t)(seed + 10 * layer + 5));
    write_bytes(folder + "/m" + std::to_string(layer) + ".bin", f.metatiles[layer]);
    write_bytes(folder + "/w" + std::to_string(layer) + ".bin", f.world[layer]);
  }
  // Colours with bit 15 clear and colour 0 of every group of 16 black.
  f.palette.assign(layout == 2 || layout == 6 ? 64 : 96, 0);
  for (size_t c = 0; c < f.palette.size() / 2; c++) {
    // With seed 3, colour 1 is 93 + 97 = 190, stored as BE 00.
    const uint16_t v = c % 16 ? (uint16_t)((seed * 31 + c * 97) & 0x7FFF) : 0;
    f.palette[2 * c] = (uint8_t)v;
    f.palette[2 * c + 1] = (uint8_t)(v >> 8);
  }
  write_bytes(folder + "/pal.bin", f.palette);
  f.tiles = pattern(64, (uint8_t)(seed + 99));
  write_bytes(folder + "/t0.bin", f.tiles);
  // The result is ignored, so an existing folder will do.
  mkdir((folder + "/hd").c_str(), 0755);
  f.bmp = make_bmp(8, -8, 32, seed);
  write_bytes(folder + "/hd/a.bmp", f.bmp);
  return f;
}

std::string scenery_json(int layout, const std::string &extra) {
  const std::string pages = std::to_string(kPagesX[layout]);
  return "{\"version\": 1, \"base_layout\": " + std::to_string(layout) +
         ", \"allocation_profile\": \"original-scenery-v1\", \"palette\": \"pal.bin\", \"layers\": ["
         "{\"layer\": 0, \"pages_x\": " +
         pages +
         ", \"pages_y\": 1, \"metatiles\": \"m0.bin\", \"world_map\": \"w0.bin\"},"
         "{\"layer\": 1, \"pages_x\": " +
         pages +
         ", \"pages_y\": 1, \"metatiles\": \"m1.bin\", \"world_map\": \"w1.bin\"}],"
         " \"tiles\": [{\"slot\": 0, \"offset_tiles\": 0, \"tile_count\": 2, \"file\": \"t0.bin\"}],"
         " \"hd\": [{\"key\": \"00112233AABBccdd\", \"file\": \"hd/a.bmp\"}]" +
         extra + "}";
}

bool write_stadium_pack(const std::string &folder, const std::string &config) {
  const std::string art = folder + "/packs/art";
  // mkdir makes one level at a time, so the parent comes first.
  mkdir((folder + "/packs").c_str(), 0755);
  mkdir(art.c_str(), 0755);
  write_scenery_files(art, 0, 3);
  return write_text(folder + "/packs/s.json", R"({"name": "S", "stadiums": [{"stadium_id": 2,
    "stadium_profile": {"version": 1, "base_layout": 0, "artwork": "art/scenery.json",
    "geometry": {"length_units": 1600, "width_units": 576}}}]})") &&
         write_text(art + "/scenery.json", scenery_json(0)) &&
         write_text(folder + "/" + config, "active_mod_packs=S\n");
}
