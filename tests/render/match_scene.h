// A synthetic match scene for the frame renderer: the registers and WRAM
// words the scene recognisers read, two world maps whose metatiles encode
// their own coordinates, and the 64x64 tilemaps of BG1 and BG2 filled the
// way the game would (only the tiles covering the 256 visible columns).
//
// World (both layers): world pitch 512 bytes, so 2,048 x 2,048 pixels.
// Metatile columns 0 and 63 are empty (outside the world box), column 1 is
// a touchline whose 16 tile words are all kLeftLine, column 62 one of
// kRightLine; every other metatile at (mx, my) has the number
// ((mx % 15) + 1) | (my % 15) << 4 and its tile (c, r) the word
//   ((mx % 15) * 4 + c) | ((my % 15) * 4 + r) << 6
// so the word at world pixel (X, Y) is known without looking at any table.
// BG2 words have bit 12 set on top.
//
// Header only: the render tests and the render benchmark both build it.
#pragma once
#include <cstdint>
#include <cstring>

#include "runtime/ppu/ppu.h"
#include "tests/support/bytes.h"

namespace scene {

constexpr uint16_t kLeftLine = 62;  // low 6 bits never produced by the encoding
constexpr uint16_t kRightLine = 63;
constexpr uint16_t kSentinel = 0x03FE;  // in the extra columns before the view writes them
constexpr int32_t kWorldPitch = 512;
constexpr int32_t kWorldWidth = 4 * kWorldPitch;                // 2,048
constexpr int32_t kWorldHeight = (4096 / kWorldPitch) * 256;    // 2,048
constexpr int32_t kBoxLeft = 32, kBoxRight = kWorldWidth - 32;  // columns 0 and 63 empty
constexpr uint16_t kLayerBit[2] = {0x0000, 0x1000};
constexpr uint32_t kMetatiles[2] = {0x18000, 0x1A000};
constexpr uint32_t kWorldMap[2] = {0x1D000, 0x1E000};
constexpr uint16_t kTilemap[2] = {0x0000, 0x1000};

using ::get16;
using ::put16;

// The oracle: the tile word the world shows at pixel (X, Y) of a layer, with
// the touchlines continued beyond the world box and the top and bottom tile
// rows repeated above and below it.
inline uint16_t world_word(int layer, int32_t x, int32_t y) {
  if (y < 0) y &= 7;
  if (y >= kWorldHeight) y = kWorldHeight - 8 + (y & 7);
  if (x < 64) return (uint16_t)(kLeftLine | kLayerBit[layer]);
  if (x >= kWorldWidth - 64) return (uint16_t)(kRightLine | kLayerBit[layer]);
  const int32_t mx = x / 32, my = y / 32;
  const int32_t c = (x / 8) % 4, r = (y / 8) % 4;
  return (uint16_t)((((mx % 15) * 4 + c) | (((my % 15) * 4 + r) << 6)) | kLayerBit[layer]);
}

// Word address of map pixel (x, y) in a 64x64 tilemap at base.
inline uint16_t map_addr(uint16_t base, int32_t x, int32_t y) {
  return (uint16_t)((base + ((x >> 8) & 1) * 0x400 + ((y >> 8) & 1) * 0x800 + ((y >> 3) & 31) * 32 + ((x >> 3) & 31)) &
                    0x7FFF);
}

struct Camera {
  int32_t x[2], y[2];  // BG1, BG2 camera in world pixels
};

// Colour i of the scene's palettes.
inline uint16_t shade(int i) {
  return (uint16_t)(((i * 7 + 3) & 31) | ((31 - ((i * 5) & 31)) << 5) | (((i * 11 + 9) & 31) << 10));
}

// Registers, CGRAM, tiles, WRAM world and the visible tilemap columns.
inline void build(Ppu *ppu, uint8_t *wram, const Camera &cam) {
  // Game state: a match being played.
  put16(wram, 0x0032, 6);
  put16(wram, 0x0070, 8);
  put16(wram, 0x0050, 1);
  put16(wram, 0x0086, 2);
  put16(wram, 0x1FFCC, kWorldPitch);
  put16(wram, 0x13A0, (uint16_t)cam.x[0]);
  put16(wram, 0x13B0, (uint16_t)cam.y[0]);
  put16(wram, 0x13C0, (uint16_t)cam.x[1]);
  put16(wram, 0x13D0, (uint16_t)cam.y[1]);

  for (int layer = 0; layer < 2; layer++) {
    uint8_t *map = wram + kWorldMap[layer];
    for (int i = 0; i < 4096; i++) {
      const int mx = (i % kWorldPitch) / 64 * 8 + i % 8;
      const int my = (i / kWorldPitch) * 8 + (i / 8) % 8;
      uint8_t n;
      if (mx == 0 || mx == 63) n = 0;
      else if (mx == 1) n = 0x10;
      else if (mx == 62) n = 0x20;
      else n = (uint8_t)(((mx % 15) + 1) | (my % 15) << 4);
      map[i] = n;
    }
    uint8_t *set = wram + kMetatiles[layer];
    for (int n = 0; n < 256; n++) {
      for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
          uint16_t word;
          if (n == 0x10) word = kLeftLine;
          else if (n == 0x20) word = kRightLine;
          else word = (uint16_t)((((n & 15) - 1) * 4 + c) | ((((n >> 4) & 15) * 4 + r) << 6));
          put16(set, (uint32_t)(32 * n + r * 8 + c * 2), (uint16_t)(word | kLayerBit[layer]));
        }
    }
  }

  // PPU: mode 1, BG1 map $0000 and BG2 map $1000 (64x64), characters at
  // $2000, sprites 8/16 at $6000; BG1 and sprites on the main screen.
  ppu->r.inidisp = 0x0F;
  ppu->r.bgmode = 0x09;
  ppu->r.bgsc[0] = 0x03;
  ppu->r.bgsc[1] = 0x13;
  ppu->r.bgsc[2] = 0x5C;
  ppu->r.bg12nba = 0x22;
  ppu->r.bg34nba = 0x05;
  ppu->r.obsel = 0x03;
  ppu->r.tm = 0x11;
  ppu->r.ts = 0x02;
  for (int layer = 0; layer < 2; layer++) {
    ppu->r.hofs[layer] = (uint16_t)(cam.x[layer] & 0x3FF);
    ppu->r.vofs[layer] = (uint16_t)(cam.y[layer] & 0x3FF);
  }
  for (int i = 0; i < 256; i++) ppu->mem.cgram[i] = (i & 15) ? shade(i) : 0;
  ppu->mem.cgram[0] = 0x0C63;

  // 1,024 tiles at $2000: solid colour 1 + t % 15 with the top row and left
  // column clear, so the tile grid shows.
  for (int t = 0; t < 1024; t++) {
    const int colour = 1 + t % 15;
    for (int row = 0; row < 8; row++) {
      uint8_t planes[4] = {0, 0, 0, 0};
      for (int px = 0; px < 8; px++) {
        const int v = (row == 0 || px == 0) ? 0 : colour;
        for (int p = 0; p < 4; p++)
          if (v >> p & 1) planes[p] |= (uint8_t)(0x80 >> px);
      }
      ppu->mem.vram[0x2000 + t * 16 + row] = (uint16_t)(planes[0] | planes[1] << 8);
      ppu->mem.vram[0x2000 + t * 16 + 8 + row] = (uint16_t)(planes[2] | planes[3] << 8);
    }
  }

  // The tilemaps: sentinel everywhere, then the game's visible columns.
  for (int i = 0; i < 0x2000; i++) ppu->mem.vram[i] = kSentinel;
  for (int layer = 0; layer < 2; layer++) {
    const int32_t x0 = cam.x[layer], y0 = cam.y[layer];
    // Output row r shows layer row VOFS + r + 1.
    for (int32_t y = (y0 + 1) & ~7; y <= ((y0 + 224) & ~7); y += 8)
      for (int32_t x = x0 & ~7; x <= ((x0 + 255) & ~7); x += 8)
        ppu->mem.vram[map_addr(kTilemap[layer], x, y)] = world_word(layer, x, y);
  }

  // Sprites: a few players inside the picture, the rest parked off screen.
  for (int s = 0; s < 128; s++) {
    uint8_t *e = ppu->mem.oam + 4 * s;
    e[0] = 0;
    e[1] = 0xE0;
    e[2] = 0;
    e[3] = 0;
  }
  std::memset(ppu->mem.oam + 512, 0, 32);
  for (int s = 0; s < 6; s++) {
    uint8_t *e = ppu->mem.oam + 4 * s;
    e[0] = (uint8_t)(30 + 36 * s);
    e[1] = (uint8_t)(60 + 20 * s);
    e[2] = (uint8_t)(s * 2);
    e[3] = (uint8_t)(0x30 | (s & 7) << 1);
  }
  for (int t = 0; t < 16; t++)
    for (int row = 0; row < 8; row++) {
      ppu->mem.vram[0x6000 + t * 16 + row] = 0xFF7E;
      ppu->mem.vram[0x6000 + t * 16 + 8 + row] = 0x3C00;
    }
}

}  // namespace scene
