// The cartridge data of the pause menu tests: the four option-text lists of
// bank $81 (each ended by $FFFF, of different lengths within the 14 bytes
// each has), the menu's 32-byte graphics block at $AA:DDC6, the 16-byte
// block at $9A:B529 that the ten-block fill sends, the HDMA entry table
// $81:8172 and the status cells' tables of the teams' marks.
#pragma once
#include <cstdint>
#include <vector>

#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "tests/recomp_clock_gauge/gauge_cart.h"
#include "tests/support/bytes.h"

namespace pause_cart {

// The option lists: first option's two rows, second option's two rows.
constexpr uint16_t kLists[4] = {pause_scene::kOptionList1a, pause_scene::kOptionList1b, pause_scene::kOptionList2a,
                                pause_scene::kOptionList2b};
constexpr int kListWords[4] = {6, 4, 5, 1};
inline uint16_t list_word(int list, int k) { return (uint16_t)(0x0140 + 0x20 * list + k) | (k & 1 ? 0x4000 : 0x0400); }

// The HDMA entry table: one bit per entry.
constexpr uint32_t kHdmaTable = 0x818172;
inline uint16_t hdma_bits(int offset) { return (uint16_t)(1u << (offset / 2)); }

constexpr uint32_t kMenuBlock = 0xAADDC6;
constexpr uint32_t kFillBlock = 0x9AB529;

inline void put(const Put &put) {
  for (int l = 0; l < 4; l++) {
    std::vector<uint8_t> b;
    for (int k = 0; k < kListWords[l]; k++) append16(b, list_word(l, k));
    append16(b, pause_scene::kOptionListEnd);
    put(0x810000u | kLists[l], b);
  }
  std::vector<uint8_t> hdma;
  for (int o = 0; o < 0x20; o += 2) append16(hdma, hdma_bits(o));
  put(kHdmaTable, hdma);
  std::vector<uint8_t> block, fill;
  for (int k = 0; k < 32; k++) block.push_back((uint8_t)(0x31 + 5 * k));
  for (int k = 0; k < 16; k++) fill.push_back((uint8_t)(0xC3 ^ (7 * k)));
  put(kMenuBlock, block);
  put(kFillBlock, fill);
  gauge_cart::put(put);
}

}  // namespace pause_cart
