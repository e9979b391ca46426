// A running player for the in-between tests: a 10-frame running cycle in the
// cartridge (animation table $82:CEF8, script, frame descriptors, sprite
// lists in bank $88, graphics in bank $90) and the object page the game
// would keep for a player showing one of its frames.
//
// Every frame is two 16 x 16 pieces: the body (tiles 0/1/16/17, canvas rows
// 8..23) and the legs (tiles 2/3/18/19, canvas rows 40..55). Frame k paints
// the legs as a vertical bar of colour 5 in piece column 2 (k % 4) + 2 and
// the body in colour 1 + k % 7, so every frame differs from the next.
#pragma once
#include <cstdint>
#include <cstring>

#include "tests/render/rom_image.h"
#include "tests/support/bytes.h"

namespace runfix {

constexpr uint16_t kTable = 0xCEF8;
constexpr uint16_t kScript = 0xA000;
constexpr int kFrames = 10;
constexpr uint16_t kTileSlot = 0x10;  // +$02: tiles from VRAM word $6100
constexpr uint32_t kBlock = 0x6100;

inline uint16_t frame_ptr(int k) { return (uint16_t)(0xB000 + 16 * k); }
inline uint16_t list_ptr(int k) { return (uint16_t)(0x8000 + 0x20 * k); }
inline uint16_t gfx_ptr(int k) { return (uint16_t)(0x8000 + 0x210 * k); }
inline int bar_column(int k) { return 2 * (k % 4) + 2; }

// The 24-tile block (768 bytes) of frame k, as it sits in VRAM.
inline void frame_block(int k, uint8_t block[768]) {
  std::memset(block, 0, 768);
  uint8_t pix[8][8];
  // Body: tiles 0, 1, 16, 17 solid.
  std::memset(pix, 1 + k % 7, sizeof pix);
  for (int t : {0, 1, 16, 17}) encode_tile(pix, block + 32 * t);
  // Legs: a bar in column bar_column(k) of the 16-pixel piece.
  const int col = bar_column(k);
  std::memset(pix, 0, sizeof pix);
  for (int r = 0; r < 8; r++) pix[r][col & 7] = 5;
  const int left = col < 8 ? 2 : 3;
  encode_tile(pix, block + 32 * left);
  encode_tile(pix, block + 32 * (left + 16));
}

inline void build_rom(RomImage &rom) {
  rom.put16(0x82, kTable, kScript);  // index 0
  for (int k = 0; k < kFrames; k++) {
    const uint16_t f = frame_ptr(k);
    rom.put16(0x82, (uint16_t)(kScript + 2 * k), k == kFrames - 1 ? (uint16_t)(f & 0x7FFF) : f);
    rom.put16(0x82, f, list_ptr(k));
    rom.put16(0x82, (uint16_t)(f + 2), gfx_ptr(k));
    rom.put8(0x82, (uint16_t)(f + 4), 0x90);
    rom.put8(0x82, (uint16_t)(f + 5), 0);
    // Two large pieces: body at y -24 (canvas 8..23), legs at y +8 (40..55).
    rom.put(0x88, list_ptr(k), {2, (uint8_t)-24, 0, 0, 0x10, 8, 0, 2, 0x10});
    uint8_t block[768];
    frame_block(k, block);
    rom.put16(0x90, gfx_ptr(k), 256);
    for (int i = 0; i < 256; i++) rom.put8(0x90, (uint16_t)(gfx_ptr(k) + 2 + i), block[i]);
    rom.put16(0x90, (uint16_t)(gfx_ptr(k) + 258), 256);
    for (int i = 0; i < 256; i++) rom.put8(0x90, (uint16_t)(gfx_ptr(k) + 260 + i), block[512 + i]);
  }
}

using ::put16;

// A player in slot `page` showing frame k with `hold` of `duration` frames
// left.
inline void player(uint8_t *wram, uint32_t page, int k, int16_t hold, uint16_t duration = 6) {
  put16(wram, page + 0x00, list_ptr(k));
  wram[page + 0x02] = (uint8_t)kTileSlot;
  wram[page + 0x03] = 0;
  put16(wram, page + 0x14, frame_ptr(k));
  put16(wram, page + 0x16, (uint16_t)hold);
  put16(wram, page + 0x18, duration);
  put16(wram, page + 0x1A, (uint16_t)(2 * (k + 1)));
  put16(wram, page + 0x1C, kTable);
  put16(wram, page + 0x2E, 0);
  wram[page + 0x30] = 1;
  put16(wram, page + 0x32, 32);
  put16(wram, page + 0x92, 0xBDD4);
}

// The game state and PPU registers of a match being played.
inline void match_state(uint8_t *wram) {
  put16(wram, 0x0032, 6);
  put16(wram, 0x0070, 8);
  put16(wram, 0x0050, 1);
}

}  // namespace runfix
