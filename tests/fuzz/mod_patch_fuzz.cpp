// Fuzz target for the mod pack patch run: the values a pack file gives
// (teams, players, ratings, formations, strips, stadiums) written into the
// cartridge image, whose own tables the run reads too. Packs are downloaded
// files and the image is whatever the user loads, so no pack and no image
// may make the run write outside the image or read past its tables.
//
// Input: byte 0: bits 0-1 the image size (below the roster tables' end,
// 512 KiB, 1 MiB, 2 MiB), bits 2-3 the image's filler byte, bit 4 a second
// run from the kept untouched image (the reload path), bit 5 the pack also
// enabled twice in order with a copy of itself. The rest: the pack text up
// to the first NUL byte, then edits of the image (3-byte offset, value).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/mods/mod_pack.h"
#include "port/mods/mod_patch.h"
#include "port/mods/mod_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  static const size_t kSizes[4] = {0x516F7, 0x80000, 0x100000, 0x200000};
  static const uint8_t kFill[4] = {0x00, 0xFF, 0x20, 0xEA};
  const uint8_t mode = data[0];
  const size_t image_size = kSizes[mode & 3];
  const uint8_t *text_begin = data + 1;
  const uint8_t *nul = (const uint8_t *)memchr(text_begin, 0, size - 1);
  const size_t text_len = nul ? (size_t)(nul - text_begin) : size - 1;
  std::vector<char> text(text_begin, text_begin + text_len);
  text.push_back('\0');

  // The image: guard bytes on both sides catch a write outside it.
  static std::vector<uint8_t> buffer;
  constexpr size_t kGuard = 64;
  buffer.assign(image_size + 2 * kGuard, 0xA5);
  uint8_t *image = buffer.data() + kGuard;
  memset(image, kFill[(mode >> 2) & 3], image_size);
  const uint8_t *edit = nul ? nul + 1 : data + size;
  for (; edit + 4 <= data + size; edit += 4) {
    const size_t off = ((size_t)edit[0] | (size_t)edit[1] << 8 | (size_t)edit[2] << 16) % image_size;
    image[off] = edit[3];
  }

  mod_loader_reset();
  mod_reset_counters();
  const int slot = mod_load_pack_text("fuzz.json", "fuzz.json", text.data());
  if (slot >= 0) {
    mod_set_pack_enabled(slot, 1);
    if (mode & 32) {
      const int again = mod_load_pack_text("copy.json", "copy.json", text.data());
      if (again >= 0) mod_set_pack_enabled(again, 1);
    }
  }
  (void)mod_patch_rom(image, image_size);
  if (mode & 16) {
    mod_keep_rom(image, image_size);
    (void)mod_reapply_to_rom();
    size_t live = 0;
    (void)mod_live_rom(&live);
    mod_keep_rom(nullptr, 0);
  }
  for (size_t i = 0; i < kGuard; i++)
    if (buffer[i] != 0xA5 || buffer[kGuard + image_size + i] != 0xA5) abort();
  for (int team = 0; team < 48; team++) (void)select_team_name(team);
  return 0;
}
