// Fuzz target for the mod pack patch run: the values a pack file gives
// (teams, players, ratings, formations, strips, stadiums) written into the
// cartridge image, whose own tables the run reads too. Packs are downloaded
// files and the image is whatever the user loads, so no pack and no image
// may make the run write outside the image or read past its tables.
//
// Input: byte 0: bits 0-1 the image size (below the roster tables' end,
// 512 KiB, 1 MiB, 2 MiB), bits 2-3 the image's filler byte, bit 4 a second
// run from the kept untouched image (the reload path), bit 5 the pack also
// enabled twice in order with a copy of itself, bit 6 the image planted
// with the bytes the stadium move and the strip repaint look for (below),
// bit 7 one of those items left out: byte 1 names it (its value modulo the
// number of items), so that each check the move and the repaint make of a
// cartridge that does not match is met with every other item in place.
// The rest: the pack text up to the first NUL byte, then edits of the image
// (3-byte offset, value), made after the planting so that they can undo any
// part of it.
//
// The planted image holds, as the game's cartridge does, the stadium code
// whose operands the move changes and the four table references it
// repoints (code_matches, then repeat_table into free space of $FF bytes,
// port/mods/mod_stadium.cpp), and a strip block with its measured tail words
// at every kit record, each of the 43 strip teams wearing its own
// (write_shades, port/mods/mod_strip.cpp).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/mods/mod_pack.h"
#include "port/mods/mod_patch.h"
#include "port/mods/mod_registry.h"

namespace {

size_t lorom(uint32_t address) { return (size_t)((address >> 16) & 0x7F) * 0x8000 + (address & 0xFFFF) - 0x8000; }

void plant(uint8_t *image, size_t size, size_t at, const uint8_t *bytes, size_t n) {
  if (at <= size && n <= size - at) memcpy(image + at, bytes, n);
}

// The items planted, in order: the four pieces of stadium code, the four
// table references, the two free spaces, the strip blocks' tails and the
// two strip tables.
enum Planted {
  kPlantLoadLast,
  kPlantSelect,
  kPlantCompare,
  kPlantNameBase,
  kPlantRef0,
  kPlantRef3 = kPlantRef0 + 3,
  kPlantFree82,
  kPlantFree87,
  kPlantStripTails,
  kPlantStripTables,
  kPlantedItems
};

// Plants every item but `left_out` (kPlantedItems plants them all).
void plant_game_bytes(uint8_t *image, size_t size, int left_out) {
  // The stadium code and its table references.
  static const uint8_t lda7[] = {0xA9, 0x07, 0x00};
  static const uint8_t select[] = {0xAD, 0xA2, 0x1F, 0x29, 0x07, 0x00, 0x8D, 0x86, 0x00, 0x8D, 0xA2, 0x1F};
  static const uint8_t cmp8[] = {0xC9, 0x08, 0x00};
  static const uint8_t adc[] = {0x69, 0x9B, 0xCA};
  if (left_out != kPlantLoadLast) plant(image, size, lorom(0xA49F3F), lda7, sizeof lda7);
  if (left_out != kPlantSelect) plant(image, size, lorom(0x85A4FE), select, sizeof select);
  if (left_out != kPlantCompare) plant(image, size, lorom(0xA49F6C), cmp8, sizeof cmp8);
  if (left_out != kPlantNameBase) plant(image, size, lorom(0x86C48A), adc, sizeof adc);
  static const uint32_t kRefs[4] = {0xA49F9F, 0xA4A009, 0xA4A01C, 0xA4A03E};
  static const uint8_t kRefLow[4] = {0xDD, 0xED, 0xEE, 0xFD};
  for (int i = 0; i < 4; i++) {
    const uint8_t ref[4] = {0xBF, kRefLow[i], 0xFA, 0x82};
    if (left_out != kPlantRef0 + i) plant(image, size, lorom(kRefs[i]), ref, sizeof ref);
  }
  // The free space the four tables move into (room for 32 stadiums).
  static uint8_t free_space[7 * 32];
  memset(free_space, 0xFF, sizeof free_space);
  if (left_out != kPlantFree82) plant(image, size, lorom(0x82FB5D), free_space, 5 * 32);
  if (left_out != kPlantFree87) plant(image, size, lorom(0x87FAC8), free_space, 7 * 32);
  // The 84 strip blocks of 34 bytes, each ending in the measured words, and
  // both strip tables naming team t's own block.
  static const uint8_t tail[4] = {0x20, 0x01, 0x1F, 0x00};
  if (left_out != kPlantStripTails)
    for (size_t k = 0; k < 84; k++) plant(image, size, lorom(0x8983C0) + 34 * k + 30, tail, sizeof tail);
  if (left_out == kPlantStripTables) return;
  for (size_t t = 0; t < 43; t++) {
    const uint16_t header = (uint16_t)(0x83BE + 34 * t);
    const uint8_t word[2] = {(uint8_t)header, (uint8_t)(header >> 8)};
    plant(image, size, lorom(0x82827A) + 2 * t, word, 2);
    plant(image, size, lorom(0x8282D0) + 2 * t, word, 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  static const size_t kSizes[4] = {0x516F7, 0x80000, 0x100000, 0x200000};
  static const uint8_t kFill[4] = {0x00, 0xFF, 0x20, 0xEA};
  const uint8_t mode = data[0];
  const size_t image_size = kSizes[mode & 3];
  int left_out = kPlantedItems;
  const uint8_t *text_begin = data + 1;
  if (mode & 128) {
    left_out = data[1] % kPlantedItems;
    text_begin++;
  }
  const size_t rest = (size_t)(data + size - text_begin);
  const uint8_t *nul = (const uint8_t *)memchr(text_begin, 0, rest);
  const size_t text_len = nul ? (size_t)(nul - text_begin) : rest;
  std::vector<char> text(text_begin, text_begin + text_len);
  text.push_back('\0');

  // The image: guard bytes on both sides catch a write outside it.
  static std::vector<uint8_t> buffer;
  constexpr size_t kGuard = 64;
  buffer.assign(image_size + 2 * kGuard, 0xA5);
  uint8_t *image = buffer.data() + kGuard;
  memset(image, kFill[(mode >> 2) & 3], image_size);
  if (mode & 64) plant_game_bytes(image, image_size, left_out);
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
