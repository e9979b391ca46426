// A layout's scenery as the game itself loads it: its resource lists are
// replayed over images of work RAM and video memory with the cartridge's
// decompressor, so the result is what the game would have built without a
// profile. Offsets are image offsets of the LoROM layout.
#include <cstdlib>
#include <cstring>

#include "port/bridge/lz_decode.h"
#include "port/mods/scenery.h"
#include "port/common/le_bytes.h"
#include "port/wram/resources.h"

namespace {

constexpr size_t kMinCartridgeImage = 2u * 1024 * 1024;
constexpr size_t kDecodeRoom = 64 * 1024;
constexpr int kMaxEntries = 63;

// Image offset of a LoROM address (the address must be in the ROM half).
bool lorom_offset(uint32_t bank, uint32_t address, size_t size, size_t *offset) {
  if (address < 0x8000) return false;
  const size_t o = (size_t)(bank & 0x7F) * 0x8000 + (address - 0x8000);
  if (o >= size) return false;
  *offset = o;
  return true;
}

// Decodes the compressed block at `offset` into `out`; interleaved when the
// block's flag asks for it (its length must then be whole 16-byte groups).
bool decode_block(const uint8_t *image, size_t size, size_t offset, uint8_t *out, size_t *length, bool spread) {
  bool flag = false;
  if (!lz_decode(image + offset, size - offset, out, kDecodeRoom, length, &flag)) return false;
  if (flag && !spread) {
    if (*length % 16 != 0) return false;
    lz_interleave_groups(out, *length);
  }
  return true;
}

struct Work {
  uint8_t wram[128 * 1024];
  uint8_t decoded[kDecodeRoom];
};

// The work-RAM list of the layout's scenery maps.
bool replay_map_list(const uint8_t *image, size_t size, int layout, Work *w) {
  const size_t list = 0x10000 + (le_get16(image + (0xEF61 + 2 * (size_t)layout)) & 0x7FFF);
  if (list + 2 > size || le_get16(image + list) != 1) return false;
  size_t p = list + 2;
  for (int entry = 0;; entry++) {
    if (p + 2 > size) return false;
    const uint16_t dest = le_get16(image + p);
    if (dest == 0xFFFF) return true;
    if (entry == kMaxEntries || p + 6 > size) return false;
    const uint8_t dest_bank = image[p + 2];
    const uint16_t source = le_get16(image + (p + 3));
    const uint8_t source_bank = image[p + 5];
    p += 6;
    if (dest_bank != 0x7E && dest_bank != 0x7F) return false;
    size_t block;
    if (!lorom_offset(source_bank & 0x3F, source, size, &block)) return false;
    const bool spread = (source_bank & 0x40) != 0;
    size_t length = 0;
    if (!decode_block(image, size, block, w->decoded, &length, spread)) return false;
    const size_t at = (size_t)(dest_bank - 0x7E) * 0x10000 + dest;
    if (spread) {
      if (at + 2 * length > sizeof w->wram) return false;
      for (size_t i = 0; i < length; i++) w->wram[at + 2 * i] = w->decoded[i];
    } else {
      if (at + length > sizeof w->wram) return false;
      memcpy(w->wram + at, w->decoded, length);
    }
  }
}

// One video-memory list: kind 1 empty, kind 0 entries until a $FF byte.
bool replay_vram_list(const uint8_t *image, size_t size, size_t list, uint8_t *vram, Work *w) {
  if (list + 2 > size) return false;
  const uint16_t kind = le_get16(image + list);
  if (kind == 1) return true;
  if (kind != 0) return false;
  size_t p = list + 2;
  for (int entry = 0;; entry++) {
    if (p >= size) return false;
    if (image[p] == 0xFF) return true;
    if (entry == kMaxEntries || p + 5 > size) return false;
    const uint32_t word = le_get16(image + p);
    const uint16_t source = le_get16(image + (p + 2));
    const uint8_t bank = image[p + 4];
    p += 5;
    size_t block;
    if (!lorom_offset(bank & 0x7F, source, size, &block)) return false;
    size_t length = 0;
    if (!decode_block(image, size, block, w->decoded, &length, false)) return false;
    if (2 * (size_t)word + length > 0x10000) return false;
    memcpy(vram + 2 * (size_t)word, w->decoded, length);
  }
}

// A bank $82 list named by the word at an image offset.
bool bank82_list(const uint8_t *image, size_t size, size_t pointer, size_t *list) {
  return lorom_offset(0x82, le_get16(image + pointer), size, list);
}

// One palette copy: n + 1 bytes from a bank $89 block {u16 n, bytes} to
// WRAM address d (within $2C00-$2DFF).
bool copy_palette(const uint8_t *image, size_t size, uint16_t d, size_t block, uint8_t *palette) {
  if (d < 0x2C00 || block + 2 > size) return false;
  const size_t count = (size_t)le_get16(image + block) + 1;
  const size_t at = d - 0x2C00u;
  if (at + count > 512 || block + 2 + count > size) return false;
  memcpy(palette + at, image + block + 2, count);
  return true;
}

}  // namespace

bool scenery_extract_maps(const uint8_t *image, size_t size, int base_layout, SceneryLayers *out) {
  if (!image || !out || size < kMinCartridgeImage || base_layout < 0 || base_layout > 7) return false;
  Work *w = (Work *)calloc(1, sizeof *w);
  if (!w) return false;
  const bool ok = replay_map_list(image, size, base_layout, w);
  if (ok) {
    const size_t b = (size_t)base_layout;
    out->base_layout = (int16_t)base_layout;
    out->length_units = (int16_t)le_get16(image + (0xEC47 + 4 * b));
    out->width_units = (int16_t)le_get16(image + (0xEC49 + 4 * b));
    out->map_stride = (int16_t)le_get16(image + (0xEE71 + 2 * b));
    memcpy(out->metatiles, w->wram + wram_index(kBg1Metatiles), sizeof out->metatiles);
    memcpy(out->world, w->wram + wram_index(kBg1WorldMap), sizeof out->world);
  }
  free(w);
  return ok;
}

bool scenery_extract_tiles(const uint8_t *image, size_t size, int base_layout, uint8_t *vram_out,
                           uint8_t *palette_out) {
  if (!image || !vram_out || !palette_out || size < kMinCartridgeImage || base_layout < 0 || base_layout > 7)
    return false;
  const size_t b = (size_t)base_layout;
  Work *w = (Work *)calloc(1, sizeof *w);
  uint8_t *vram = (uint8_t *)calloc(1, 0x10000);
  uint8_t palette[512] = {};
  size_t lists[4] = {0x10578, 0, 0, 0};
  bool ok = w && vram && bank82_list(image, size, 0xEF41 + 2 * b, &lists[1]) &&
            bank82_list(image, size, 0xEF51 + 2 * b, &lists[2]) && bank82_list(image, size, 0xAC2F + 2 * b, &lists[3]);
  for (int i = 0; ok && i < 4; i++) ok = replay_vram_list(image, size, lists[i], vram, w);
  size_t third = 0, fourth = 0, fourth_pointer = 0;
  ok = ok && lorom_offset(0x89, le_get16(image + (0xF021 + 2 * b)), size, &third) &&
       lorom_offset(0x81, le_get16(image + (0xEF91 + 2 * b)), size, &fourth_pointer) && fourth_pointer + 2 <= size &&
       lorom_offset(0x89, le_get16(image + fourth_pointer), size, &fourth);
  ok = ok && copy_palette(image, size, le_get16(image + 0x9176), 0x49BBA, palette) &&
       copy_palette(image, size, le_get16(image + 0x9194), 0x49596, palette) &&
       copy_palette(image, size, le_get16(image + 0x9180), third, palette) &&
       copy_palette(image, size, le_get16(image + 0x917A), fourth, palette);
  if (ok) {
    memcpy(vram_out, vram, 0x10000);
    memcpy(palette_out, palette, sizeof palette);
  }
  free(w);
  free(vram);
  return ok;
}
