// The cartridge data the fills, the scene resource loaders and the scene
// palettes read, shared by the interpreter-match cases, the edge cases and
// the frames: the word tables of bank $81, end-only resource command lists
// in bank $82, the palette scripts they start, the colour destination table
// and real colour blocks in bank $89 (length word, then the bytes).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace scene_load_cart {

// Resource command lists (bank $82), all of type $80 (the loader returns).
constexpr uint16_t kCommonList = 0x8578;
constexpr uint16_t kOptionOffList = 0x858F;
constexpr uint16_t kOptionOnList = 0x859C;
inline uint16_t graphics_a(int layout) { return (uint16_t)(0xE000 + 0x10 * layout); }
inline uint16_t graphics_b(int layout) { return (uint16_t)(0xE100 + 0x10 * layout); }
inline uint16_t tile_maps(int layout) { return (uint16_t)(0xE200 + 0x10 * layout); }
inline uint16_t indexed(int entry) { return (uint16_t)(0xE380 + 0x10 * entry); }
// The list a word read at an odd offset names: the high byte of one entry
// and the low byte of the next.
inline uint16_t straddled(int entry) { return (uint16_t)(indexed(entry) >> 8 | (indexed(entry + 1) & 0xFF) << 8); }
// The resource by argument: entry 2 and entry 5 are 0 (nothing to load).
inline uint16_t by_argument(int arg) { return (arg == 2 || arg == 5) ? 0 : (uint16_t)(0xE400 + 0x10 * arg); }

// Palette scripts (bank $81), one per layout.
inline uint16_t script(int layout) { return (uint16_t)(0x8C00 + 0x10 * layout); }

// The colour destination table ($81:9176): entry e (even, below $40) ->
// $7E:2C00 + 8e.
constexpr uint32_t kDestTable = 0x819176;
inline uint16_t dest(int entry) { return (uint16_t)(0x2C00 + 8 * (entry & 0xFE)); }

// Colour blocks (bank $89).
constexpr uint16_t kBlockBase = 0x9BBA;     // 32 bytes
constexpr uint16_t kBlockSecond = 0x9596;   // 1 byte (length word 0)
constexpr uint16_t kBlockExtra6 = 0xA8C6;   // 8 bytes
constexpr uint16_t kBlockNight6 = 0xA98A;   // 8 bytes
inline uint16_t layout_block(int layout) { return (uint16_t)(0xB000 + 0x20 * layout); }   // 4 bytes
inline uint16_t option_block(int option) { return (uint16_t)(0xB400 + 0x10 * option); }   // 2 bytes
// The option list of a layout ($81:F200 + 16 L): main blocks for the option
// offsets 0, 2, 4, 6, then the second blocks (0 for offset 2).
inline uint16_t option_list(int layout) { return (uint16_t)(0xF200 + 0x10 * layout); }
inline uint16_t main_block(int layout, int k) { return (uint16_t)(0xB800 + 0x80 * layout + 0x10 * k); }  // 6 bytes
inline uint16_t second_block(int layout, int k) {
  return k == 2 ? 0 : (uint16_t)(0xC000 + 0x80 * layout + 0x10 * k);  // 3 bytes
}

// Every piece of data, handed to `put` (address, bytes).
inline void put(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  auto block = [&](uint16_t at, uint16_t length, uint8_t seed) {
    std::vector<uint8_t> b = le16((uint16_t)(length - 1));
    for (uint16_t k = 0; k < length; k++) b.push_back((uint8_t)(seed + 7 * k));
    put(0x890000u | at, b);
  };
  for (uint16_t list : {kCommonList, kOptionOffList, kOptionOnList}) put(0x820000u | list, {0x80});
  for (int l = 0; l < 8; l++) {
    word(put, 0x81EF41 + 2 * l, graphics_a(l));
    word(put, 0x81EF51 + 2 * l, graphics_b(l));
    word(put, 0x81EF61 + 2 * l, tile_maps(l));
    word(put, 0x81EF71 + 2 * l, indexed(l));
    word(put, 0x81EF81 + 2 * l, script(l));
    word(put, 0x81EF91 + 2 * l, option_list(l));
    word(put, 0x81F021 + 2 * l, layout_block(l));
    for (uint16_t list : {graphics_a(l), graphics_b(l), tile_maps(l), indexed(l)}) put(0x820000u | list, {0x80});
    if (l < 7) put(0x820000u | straddled(l), {0x80});
    // A script (only its first operation byte is read when it starts).
    put(0x810000u | script(l), {0x01, 0x00, 0x00, 0x00});
    block(layout_block(l), 4, (uint8_t)(0x10 + l));
    for (int k = 0; k < 8; k += 2) {
      word(put, 0x810000u | (uint32_t)(option_list(l) + k), main_block(l, k));
      word(put, 0x810000u | (uint32_t)(option_list(l) + 8 + k), second_block(l, k));
      block(main_block(l, k), 6, (uint8_t)(0x40 + 8 * l + k));
      if (second_block(l, k)) block(second_block(l, k), 3, (uint8_t)(0x80 + 8 * l + k));
    }
  }
  for (int o = 0; o < 4; o++) {
    word(put, 0x81F031 + 2 * o, option_block(o));
    block(option_block(o), 2, (uint8_t)(0xC0 + o));
  }
  for (int a = 0; a < 11; a++) {
    word(put, 0x81F099 + 2 * a, by_argument(a));
    if (by_argument(a)) put(0x820000u | by_argument(a), {0x80});
  }
  for (int e = 0; e < 0x40; e += 2) word(put, kDestTable + e, dest(e));
  block(kBlockBase, 32, 0x01);
  block(kBlockSecond, 1, 0x77);
  block(kBlockExtra6, 8, 0x21);
  block(kBlockNight6, 8, 0x31);
}

}  // namespace scene_load_cart
