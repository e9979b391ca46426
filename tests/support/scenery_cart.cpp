/*
 * Builds a cartridge image for one of eight layouts together with the contents a loader should end
 * up with. Each piece of data is computed once, kept in the returned record, then encoded into a
 * block that the image's lists and pointers lead to. Maps come first, then video memory, then the
 * palette; the first two draw banks from one running counter. That counter restarts with each
 * call, so an image holds one layout at a time. The layout must be 0 to 7, and the image must
 * reach past the last block's bank.
 */
#include "tests/support/scenery_cart.h"
#include "tests/support/bytes.h"

#include <cstring>

namespace {

// Pitch size and pages per row of the game's eight layouts.
const uint16_t kLength[8] = {1792, 1856, 1984, 2048, 1920, 1920, 1792, 2176};
const uint16_t kWidth[8] = {576, 640, 704, 640, 640, 576, 704, 704};
const uint16_t kPagesX[8] = {11, 11, 12, 12, 12, 11, 11, 13};
// The layouts' tile slots {word address, tiles}.
const uint16_t kSlots[8][5][2] = {
    {{0x4000, 95}, {0x45F0, 11}, {0x46A0, 22}, {0, 0}, {0, 0}},
    {{0x4000, 31}, {0x4200, 32}, {0x4400, 27}, {0x4600, 32}, {0, 0}},
    {{0x4000, 48}, {0x4300, 27}, {0, 0}, {0, 0}, {0, 0}},
    {{0x41D0, 19}, {0x4000, 45}, {0x4300, 32}, {0x4500, 22}, {0, 0}},
    {{0x4000, 31}, {0x4200, 27}, {0x4400, 32}, {0x4600, 22}, {0x4750, 23}},
    {{0x4000, 68}, {0x4750, 23}, {0x4500, 48}, {0x48C0, 3}, {0, 0}},
    {{0x4100, 64}, {0x4000, 46}, {0x4500, 25}, {0x48C0, 3}, {0x4750, 23}},
    {{0x4000, 16}, {0x4600, 22}, {0, 0}, {0, 0}, {0, 0}},
};

// Bit 7 of the bank is dropped and a bank holds 32 KB from $8000 up, so $82:$8100 is 2 x 0x8000 +
// 0x100 = 0x10100. The address must be at least 0x8000.
size_t lorom(uint32_t bank, uint32_t address) { return (size_t)(bank & 0x7F) * 0x8000 + (address - 0x8000); }

// Blocks go one per bank from $90 on.
struct Blocks {
  uint8_t *image;
  uint32_t next_bank = 0x90;
  // Places a block; its bank and address.
  void place(const std::vector<uint8_t> &block, uint8_t *bank, uint16_t *address) {
    // A block has a bank to itself, so it may be at most 0x8000 bytes long.
    memcpy(image + lorom(next_bank, 0x8000), block.data(), block.size());
    *bank = (uint8_t)next_bank++;
    *address = 0x8000;
  }
};

// Bytes as the decoder must hand them over before the 16-byte interleave.
std::vector<uint8_t> deinterleave(const uint8_t *wanted, size_t n) {
  // Even bytes of a group go to its first half and odd ones to its second: 0, 2, ... 14, 1, 3, ...
  // 15. Whole groups are read, so n must be a multiple of 16.
  std::vector<uint8_t> raw(n);
  for (size_t g = 0; g < n; g += 16)
    for (size_t k = 0; k < 8; k++) {
      raw[g + k] = wanted[g + 2 * k];
      raw[g + 8 + k] = wanted[g + 2 * k + 1];
    }
  return raw;
}

}  // namespace

std::vector<uint8_t> lz_literal_block(const std::vector<uint8_t> &data, bool flag) {
  std::vector<uint8_t> out = {0, 0};
  // A control byte keeps its count in the low five bits, hence runs of at most 31: 40 bytes become
  // 0x9F with 31 bytes and 0x89 with 9, 44 with the header.
  for (size_t i = 0; i < data.size(); i += 31) {
    const size_t n = data.size() - i < 31 ? data.size() - i : 31;
    out.push_back((uint8_t)(0x80 | n));
    out.insert(out.end(), data.begin() + (long)i, data.begin() + (long)(i + n));
  }
  // Empty data still gets one control byte, with a count of 0.
  if (out.size() < 3) out.push_back(0x80);
  // The length includes these two bytes and must stay below 0x8000, where the flag sits: 44 bytes
  // with the flag give 0x802C, stored as 2C 80.
  const uint16_t header = (uint16_t)(out.size() | (flag ? 0x8000 : 0));
  out[0] = (uint8_t)header;
  out[1] = (uint8_t)(header >> 8);
  return out;
}

SceneryCart put_scenery_cart(uint8_t *image, size_t size, int layout) {
  SceneryCart c = {};
  const size_t b = (size_t)layout;
  c.length_units = kLength[b];
  c.width_units = kWidth[b];
  c.map_stride = (uint16_t)(kPagesX[b] * 64);
  put16(image, 0xEC47 + 4 * b, c.length_units);
  put16(image, 0xEC49 + 4 * b, c.width_units);
  put16(image, 0xEE71 + 2 * b, c.map_stride);
  put16(image, 0xEEE1 + 8 * b, 0x0800);

  // Metatile m: 16 entries naming tile ((m % 3) x 16 + entry) of palette m % 2.
  for (int layer = 0; layer < 2; layer++)
    for (int m = 0; m < 256; m++)
      for (int e = 0; e < 16; e++) {
        // Layer 1 starts 64 tiles further on. Metatile 5, entry 3 of layer 1 is tile 2 x 16 + 3 +
        // 64 = 99 with bit 10 set, 0x463.
        const uint16_t entry = (uint16_t)((m % 3) * 16 + e + layer * 64) | (uint16_t)((m % 2) << 10);
        put16(c.metatiles[layer], (size_t)m * 32 + (size_t)e * 2, entry);
      }
  // World maps: layer 0 by page (three kinds of page in turn); layer 1 on
  // the even cells only (the spread block), metatiles 3 to 5.
  for (int o = 0; o < 4096; o++) {
    // With a stride of 704, cell 770 is column 66, so page 1: layer 0 gets 1 and layer 1, the cell
    // being even, gets 4.
    const int page = (o % c.map_stride) / 64;
    c.world[0][o] = (uint8_t)(page % 3);
    c.world[1][o] = (o % 2) ? 0 : (uint8_t)(3 + page % 3);
  }
  Blocks blocks{image};
  struct MapEntry {
    uint16_t dest;
    uint8_t dest_bank;
    std::vector<uint8_t> block;
    bool spread;
  };
  // The odd cells of layer 1 are 0, so the even ones alone go into the block, 2048 bytes for 4096
  // cells.
  std::vector<uint8_t> spread_half(2048);
  for (int k = 0; k < 2048; k++) spread_half[(size_t)k] = c.world[1][2 * k];
  const MapEntry maps[] = {
      {0x8000, 0x7F, lz_literal_block(std::vector<uint8_t>(c.metatiles[0], c.metatiles[0] + 8192), false), false},
      {0xA000, 0x7F, lz_literal_block(deinterleave(c.metatiles[1], 8192), true), false},
      {0xD000, 0x7F, lz_literal_block(std::vector<uint8_t>(c.world[0], c.world[0] + 4096), false), false},
      {0xE000, 0x7F, lz_literal_block(spread_half, false), true},
      {0x2000, 0x7E, lz_literal_block(std::vector<uint8_t>(64, 0x5A), false), false},
  };
  // A list takes 2 + 5 x 6 + 2 = 34 bytes, which fits the 0x40 between layouts.
  const uint16_t map_list = (uint16_t)(0x8100 + 0x40 * b);
  put16(image, 0xEF61 + 2 * b, map_list);
  size_t p = lorom(0x82, map_list);
  put16(image, p, 1);
  p += 2;
  for (const MapEntry &e : maps) {
    uint8_t bank;
    uint16_t address;
    blocks.place(e.block, &bank, &address);
    put16(image, p, e.dest);
    image[p + 2] = e.dest_bank;
    put16(image, p + 3, address);
    // Dropping the bank's top two bits frees bit 6 for the spread mark: the fourth block, in bank
    // 0x93, is written as 0x53.
    image[p + 5] = (uint8_t)((bank & 0x3F) | (e.spread ? 0x40 : 0));
    p += 6;
  }
  put16(image, p, 0xFFFF);

  // Video memory: the first list fills slot 0, the second is empty, the
  // third fills slot 1 (interleaved), the fourth the other slots and a
  // stretch outside them.
  c.vram.assign(0x10000, 0);
  auto vram_entry = [&](size_t *at, uint16_t word, size_t bytes, bool flag, uint8_t seed) {
    std::vector<uint8_t> data(bytes);
    for (size_t i = 0; i < bytes; i++) data[i] = (uint8_t)(seed + i * 7);
    // Video memory is addressed in words but held in bytes, so word 0x4000 starts at byte 0x8000.
    memcpy(c.vram.data() + 2 * (size_t)word, data.data(), bytes);
    uint8_t bank;
    uint16_t address;
    blocks.place(lz_literal_block(flag ? deinterleave(data.data(), bytes) : data, flag), &bank, &address);
    put16(image, *at, word);
    put16(image, *at + 2, address);
    image[*at + 4] = bank;
    *at += 5;
  };
  const uint16_t lists[4] = {0x8578, (uint16_t)(0x8600 + 0x40 * b), (uint16_t)(0x8800 + 0x40 * b),
                             (uint16_t)(0x8A00 + 0x40 * b)};
  put16(image, 0xEF41 + 2 * b, lists[1]);
  put16(image, 0xEF51 + 2 * b, lists[2]);
  put16(image, 0xAC2F + 2 * b, lists[3]);
  const uint16_t(*slots)[2] = kSlots[b];
  size_t at = lorom(0x82, lists[0]);
  put16(image, at, 0);
  at += 2;
  vram_entry(&at, slots[0][0], (size_t)slots[0][1] * 32, false, 0x11);
  image[at] = 0xFF;
  put16(image, lorom(0x82, lists[1]), 1);
  at = lorom(0x82, lists[2]);
  put16(image, at, 0);
  at += 2;
  vram_entry(&at, slots[1][0], (size_t)slots[1][1] * 32, true, 0x22);
  image[at] = 0xFF;
  at = lorom(0x82, lists[3]);
  put16(image, at, 0);
  at += 2;
  // Unused slots have 0 tiles and are skipped. The seeds 0x66, 0x99 and 0xCC give each slot
  // different bytes.
  for (int s = 2; s < 5; s++)
    if (slots[s][1]) vram_entry(&at, slots[s][0], (size_t)slots[s][1] * 32, false, (uint8_t)(0x33 * s));
  vram_entry(&at, 0x1000, 64, false, 0x77);
  image[at] = 0xFF;

  // Palette: four copies into the colour buffer.
  c.palette.assign(512, 0);
  auto palette_copy = [&](size_t pointer, uint16_t dest, size_t block, size_t count, uint8_t seed) {
    put16(image, pointer, dest);
    // The block opens with its count less one, so 32 bytes are announced as 31. The four copies
    // below fill bytes 0 to 191 without a gap; the rest of the palette stays 0.
    put16(image, block, (uint16_t)(count - 1));
    for (size_t i = 0; i < count; i++) {
      image[block + 2 + i] = (uint8_t)(seed + i);
      c.palette[dest - 0x2C00u + i] = (uint8_t)(seed + i);
    }
  };
  put16(image, 0xF021 + 2 * b, (uint16_t)(0xA000 + 0x100 * b));
  // The last copy is reached through two pointers: for layout 3 the table gives 0xC006, and the
  // word there gives 0xB300, where its block lies in bank 0x89.
  put16(image, 0xEF91 + 2 * b, (uint16_t)(0xC000 + 2 * b));
  put16(image, 0xC000 + 2 * b, (uint16_t)(0xB000 + 0x100 * b));
  palette_copy(0x9176, 0x2C00, 0x49BBA, 32, 0x01);
  palette_copy(0x9194, 0x2C20, 0x49596, 32, 0x41);
  palette_copy(0x9180, 0x2C40, lorom(0x89, 0xA000 + 0x100 * b), 96, 0x81);
  palette_copy(0x917A, 0x2CA0, lorom(0x89, 0xB000 + 0x100 * b), 32, 0xC1);
  (void)size;
  return c;
}
