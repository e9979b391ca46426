// Match objects for the widescreen object pass: a cartridge with a looping
// animation script of kFrames frames (descriptors in bank $82, sprite lists
// in bank $88, graphics in bank $91) and object pages the way the game keeps
// them for players it no longer draws.
//
// Every frame is one 16 x 16 piece centred on the object's x, its bottom
// row 8 pixels below its y; frame k is solid colour index colour_of(k) of
// sprite palette 1 (CGRAM 144..159), so the picture tells which frame an
// object shows. Slot k of the 22 uploads its tiles to tile number
// tile_slot(k), clear of the tiles the match scene's own sprites use.
//
// Header only: the render tests and the render benchmark both build it.
#pragma once
#include <cstdint>

#include "tests/render/rom_image.h"
#include "tests/support/bytes.h"

namespace objscene {

constexpr int kFrames = 6;
constexpr uint16_t kTable = 0xC000;
constexpr uint16_t kScript = 0xC100;
constexpr uint16_t kHandler = 0xBE70;  // a constant-duration handler the renderer may step
constexpr uint8_t kGfxBank = 0x91;

inline uint16_t frame_ptr(int k) { return (uint16_t)(0xC200 + 8 * k); }
inline uint16_t list_ptr(int k) { return (uint16_t)(0x9000 + 0x10 * k); }
inline uint16_t gfx_ptr(int k) { return (uint16_t)(0x8000 + 0x100 * k); }
inline uint8_t colour_of(int k) { return (uint8_t)(1 + k % 15); }
inline uint8_t tile_slot(int slot_index) { return (uint8_t)(0x40 + 0x20 * (slot_index / 8) + 2 * (slot_index % 8)); }
inline uint32_t slot_page(int slot_index) { return 0x0500u + 0x100u * (uint32_t)slot_index; }

inline void build_rom(RomImage &rom) {
  rom.put16(0x82, kTable, kScript);  // animation index 0
  for (int k = 0; k < kFrames; k++) {
    const uint16_t f = frame_ptr(k);
    rom.put16(0x82, (uint16_t)(kScript + 2 * k), k == kFrames - 1 ? (uint16_t)(f & 0x7FFF) : f);
    rom.put16(0x82, f, list_ptr(k));
    rom.put16(0x82, (uint16_t)(f + 2), gfx_ptr(k));
    rom.put8(0x82, (uint16_t)(f + 4), kGfxBank);
    rom.put8(0x82, (uint16_t)(f + 5), 0);
    // One large piece: y offset 0, x offset 0, tile 0, flags: large.
    rom.put(0x88, list_ptr(k), {1, 0, 0, 0, 0x10});
    // Two tile rows of two tiles, every pixel colour_of(k).
    uint8_t pix[8][8], tile[32];
    for (auto &row : pix)
      for (auto &p : row) p = colour_of(k);
    encode_tile(pix, tile);
    for (int part = 0; part < 2; part++) {
      const uint16_t at = (uint16_t)(gfx_ptr(k) + 66 * part);
      rom.put16(kGfxBank, at, 64);
      for (int i = 0; i < 64; i++) rom.put8(kGfxBank, (uint16_t)(at + 2 + i), tile[i % 32]);
    }
  }
}

using ::put16;

// Slot k shows frame `frame` at picture (x, y), not drawn by the game
// (sprite-list word 0), held `hold` of `duration` frames.
inline void player(uint8_t *wram, int slot_index, int32_t x, int32_t y, int frame, int16_t hold = 1,
                   uint16_t duration = 4) {
  const uint32_t page = slot_page(slot_index);
  put16(wram, page + 0x00, 0);
  wram[page + 0x02] = tile_slot(slot_index);
  wram[page + 0x03] = 0x02;  // palette 1, first sprite page
  wram[page + 0x04] = 0x00;
  wram[page + 0x05] = 0xB0;  // own priority: 3
  put16(wram, page + 0x08, (uint16_t)x);
  put16(wram, page + 0x0C, (uint16_t)y);
  put16(wram, page + 0x10, 0);
  put16(wram, page + 0x12, (uint16_t)y);
  put16(wram, page + 0x14, frame_ptr(frame));
  put16(wram, page + 0x16, (uint16_t)hold);
  put16(wram, page + 0x18, duration);
  put16(wram, page + 0x1A, (uint16_t)(frame + 1 == kFrames ? 0 : 2 * (frame + 1)));
  put16(wram, page + 0x1C, kTable);
  put16(wram, page + 0x1E, 0);
  put16(wram, page + 0x2E, 0);
  wram[page + 0x30] = 1;  // a kind without an extra tile
  wram[page + 0x31] = 0;
  put16(wram, page + 0x92, kHandler);
}

}  // namespace objscene
