// The cartridge data of the team presentation's tests: the team colour
// tables of bank $88 with their colour blocks in bank $89, the colour
// destination table $81:9176, the goal scene's layout jump table $0B:91F3
// and its bank-$81 tables, and the sprite objects' definition and tile
// source lists of bank $81 with the tiles in bank $9A.
//
// Every colour block is real: a length word L (7: eight bytes) and its
// bytes, which name the block, so a test can tell which block landed where.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace presentation_cart {

// The seven per-team tables at $88:FB00-$88:FF97 and what lies after them up
// to $88:FFFF hold one word each: word n names the block at $89:8000 + 16n.
constexpr uint32_t kTables = 0x88FB00;
constexpr uint16_t kTableBytes = 0x00A8;
constexpr int kTableWords = (0x10000 - 0xFB00) / 2;
constexpr uint16_t kFirstBlock = 0x8000;
constexpr uint16_t kBlockSpacing = 16;
constexpr uint16_t kBlockLength = 7;  // L: eight bytes
constexpr uint16_t kFixedBlock = 0xB516;

inline uint16_t block_of_word(int n) { return (uint16_t)(kFirstBlock + kBlockSpacing * n); }
// Byte j of block n (the fixed block is n = -1).
inline uint8_t block_byte(int n, int j) { return (uint8_t)(n * 5 + j * 29 + 0x11); }
// Word n of the tables for table k (0-6: copies 1-6 and 8) at byte offset x.
inline int table_word(int k, uint16_t x) { return (int)(((uint32_t)k * kTableBytes + x) / 2); }

// The destination table: entry e -> $7E:2000 + 4e (eight bytes apart for
// the even entries, inside a 512-byte colour buffer at $7E:2000).
constexpr uint16_t kDestinations = 0x9176;
constexpr uint16_t kColourBuffer = 0x2000;
inline uint16_t destination(uint16_t entry) { return (uint16_t)(kColourBuffer + 4 * (entry & 0xFE)); }

// The layout jump table: indices 0-1 layout 1, 2-3 layout 2, 4-5 layout 3.
constexpr uint32_t kJumpTable = 0x8B91F3;
constexpr uint16_t kLayout1 = 0x91FF, kLayout2 = 0x9262, kLayout3 = 0x92AE;
constexpr uint16_t kLayout1Y[2] = {0x0070, 0x0078};
inline uint16_t layout3_definition(int i) { return (uint16_t)(0x5000 + 0x11 * i); }

// The sprite objects: definitions of $0B00 and $0C00, and the tile lists.
constexpr uint16_t kDefsA[3] = {0x6100, 0x6120, 0x6140};
constexpr uint16_t kDefsB[3] = {0x6200, 0x6220, 0x6240};
constexpr uint8_t kTileBank = 0x9A;
inline uint16_t tile_source_a(int i) { return (uint16_t)(0x8000 + 0x20 * i); }
inline uint16_t tile_source_b(int i) { return (uint16_t)(0x8400 + 0x20 * i); }
inline uint8_t tile_byte(uint16_t source, int j) { return (uint8_t)(source / 0x20 * 13 + j * 7 + 3); }

inline std::vector<uint8_t> le(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> out;
  for (uint16_t w : words) {
    out.push_back((uint8_t)w);
    out.push_back((uint8_t)(w >> 8));
  }
  return out;
}

inline std::vector<uint8_t> colour_block(int n, uint16_t length = kBlockLength) {
  std::vector<uint8_t> b = le({length});
  for (int j = 0; j <= length; j++) b.push_back(block_byte(n, j));
  return b;
}

inline void put_colours(const Put &put) {
  std::vector<uint8_t> words;
  for (int n = 0; n < kTableWords; n++) {
    words.push_back((uint8_t)block_of_word(n));
    words.push_back((uint8_t)(block_of_word(n) >> 8));
    put(0x890000u | block_of_word(n), colour_block(n));
  }
  put(kTables, words);
  put(0x890000u | kFixedBlock, colour_block(-1));
  std::vector<uint8_t> dest;
  for (int e = 0; e < 256; e += 2) {
    dest.push_back((uint8_t)destination((uint16_t)e));
    dest.push_back((uint8_t)(destination((uint16_t)e) >> 8));
  }
  put(0x810000u | kDestinations, dest);
}

inline void put_goal_scene(const Put &put) {
  put(kJumpTable, le({kLayout1, kLayout1, kLayout2, kLayout2, kLayout3, kLayout3}));
  put(0x81F057, le({kLayout1Y[0], kLayout1Y[1]}));
  std::vector<uint8_t> defs;
  for (int i = 0; i < 16; i++) {
    defs.push_back((uint8_t)layout3_definition(i));
    defs.push_back((uint8_t)(layout3_definition(i) >> 8));
  }
  put(0x81F0A9, defs);
}

inline void put_sprites(const Put &put) {
  std::vector<uint8_t> lists;
  for (int i = 0; i < 6; i++)
    lists.insert(lists.end(), {(uint8_t)tile_source_a(i), (uint8_t)(tile_source_a(i) >> 8), kTileBank});
  for (int i = 0; i < 4; i++)
    lists.insert(lists.end(), {(uint8_t)tile_source_b(i), (uint8_t)(tile_source_b(i) >> 8), kTileBank});
  put(0x81F06F, lists);
  put(0x81F08D, le({kDefsA[0], kDefsA[1], kDefsA[2], kDefsB[0], kDefsB[1], kDefsB[2]}));
  for (int i = 0; i < 6; i++) {
    for (uint16_t source : {tile_source_a(i), tile_source_b(i)}) {
      std::vector<uint8_t> tile;
      for (int j = 0; j < 0x20; j++) tile.push_back(tile_byte(source, j));
      put((uint32_t)kTileBank << 16 | source, tile);
    }
  }
}

inline void put_all(const Put &put) {
  put_colours(put);
  put_goal_scene(put);
  put_sprites(put);
}

}  // namespace presentation_cart
