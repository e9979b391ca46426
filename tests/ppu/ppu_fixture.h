// Test rig for the picture processor: builds video memory through the
// register ports the way game code does, renders frames into a buffer of its
// own and reads pixels back in picture coordinates.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ppu/ppu.h"

// Expected 8-bit channel of a 5-bit component at brightness b (0..15):
// expand to 8 bits by repeating the top bits, then scale by b / 15.
inline uint32_t chan8(int c5, int b = 15) {
  int c8 = (c5 << 3) | (c5 >> 2);
  return (uint32_t)(c8 * b * 4370 >> 16);
}
inline uint32_t rgb8(int r5, int g5, int b5, int b = 15) {
  return chan8(r5, b) << 16 | chan8(g5, b) << 8 | chan8(b5, b);
}
inline uint16_t bgr555(int r5, int g5, int b5) { return (uint16_t)(r5 | g5 << 5 | b5 << 10); }
inline uint32_t rgb_of(uint16_t c, int b = 15) { return rgb8(c & 31, (c >> 5) & 31, (c >> 10) & 31, b); }

class PpuRig {
 public:
  Ppu *ppu = nullptr;
  int W = 0;  // extra columns per side
  std::vector<uint32_t> frame;

  PpuRig() {
    ppu = ppu_new();
    ppu_reset(ppu);
    ppu_layer_mask = 0xFF;
    w(0x00, 0x0F);  // display on, full brightness
  }
  ~PpuRig() { ppu_free(ppu); }
  PpuRig(const PpuRig &) = delete;
  PpuRig &operator=(const PpuRig &) = delete;

  int width() const { return 256 + 2 * W; }
  // Widened frame with margins L = R = W.
  void widescreen(int extra) {
    ppu_set_widescreen(ppu, extra);
    W = ppu->ws_width;
  }
  void w(uint8_t reg, uint8_t v) { ppu_write(ppu, reg, v); }
  void w16(uint8_t reg, uint16_t v) {  // two writes to a write-twice register
    w(reg, (uint8_t)v);
    w(reg, (uint8_t)(v >> 8));
  }

  void vram(uint16_t addr, uint16_t value) {
    w(0x15, 0x80);
    w(0x16, (uint8_t)addr);
    w(0x17, (uint8_t)(addr >> 8));
    w(0x18, (uint8_t)value);
    w(0x19, (uint8_t)(value >> 8));
  }
  void color(uint8_t index, uint16_t c) {
    w(0x21, index);
    w(0x22, (uint8_t)c);
    w(0x22, (uint8_t)(c >> 8));
  }
  void scroll(int layer, int h, int v) {
    w16((uint8_t)(0x0D + 2 * layer), (uint16_t)h);
    w16((uint8_t)(0x0E + 2 * layer), (uint16_t)v);
  }

  // Tile with `bpp` bits per pixel at VRAM word `base` + tile * bpp * 4;
  // pix[y][x] is the colour number of each pixel.
  void tile(uint16_t base, int tile, int bpp, const uint8_t pix[8][8]) {
    uint16_t addr = (uint16_t)(base + tile * bpp * 4);
    for (int y = 0; y < 8; y++) {
      for (int pair = 0; pair < bpp / 2; pair++) {
        uint16_t word = 0;
        for (int x = 0; x < 8; x++) {
          int v = pix[y][x];
          if (v & (1 << (2 * pair))) word |= (uint16_t)(0x80 >> x);
          if (v & (2 << (2 * pair))) word |= (uint16_t)(0x8000 >> x);
        }
        vram((uint16_t)(addr + y + 8 * pair), word);
      }
    }
  }
  // A tile filled with one colour number.
  void solid_tile(uint16_t base, int t, int bpp, int value) {
    uint8_t pix[8][8];
    for (auto &row : pix)
      for (auto &p : row) p = (uint8_t)value;
    tile(base, t, bpp, pix);
  }
  // Tilemap entry at (tx, ty) of a 32x32 map at VRAM word `map`.
  void map_entry(uint16_t map, int tx, int ty, int tile, int pal = 0, bool prio = false, bool hflip = false,
                 bool vflip = false) {
    vram((uint16_t)(map + (ty & 31) * 32 + (tx & 31) + ((tx & 32) ? 0x400 : 0)), entry(tile, pal, prio, hflip, vflip));
  }
  static uint16_t entry(int tile, int pal = 0, bool prio = false, bool hflip = false, bool vflip = false) {
    return (uint16_t)(tile | pal << 10 | (prio ? 0x2000 : 0) | (hflip ? 0x4000 : 0) | (vflip ? 0x8000 : 0));
  }

  // Sprite n through OAMADD / OAMDATA: the low-table entry and its two
  // high-table bits.
  void sprite(int n, int x, int y, int tile, int attr, bool large) {
    w(0x02, (uint8_t)(n * 2));
    w(0x03, 0);
    w(0x04, (uint8_t)x);
    w(0x04, (uint8_t)y);
    w(0x04, (uint8_t)tile);
    w(0x04, (uint8_t)attr);
    // High table byte n / 4: read-modify-write through the raw memory.
    uint8_t &hb = ppu->mem.oam[512 + n / 4];
    int shift = (n % 4) * 2;
    hb = (uint8_t)((hb & ~(3 << shift)) | (((x >> 8) & 1) | (large ? 2 : 0)) << shift);
    w(0x02, 0);
    w(0x03, 0);
  }
  // Moves every sprite below the picture (Y = 224, small: at most 32 lines).
  void hide_sprites() {
    for (int n = 0; n < 128; n++) sprite(n, 0, 224, 0, 0, false);
  }

  // Binds a cleared frame of the current width.
  void begin(uint32_t flags = kPpuRenderWholeLine, uint32_t clear = 0) {
    frame.assign((size_t)width() * 224, clear);
    ppu_begin_frame(ppu, frame.data(), (uint32_t)width() * 4, flags);
  }
  void render(uint32_t flags = kPpuRenderWholeLine, uint32_t clear = 0) {
    begin(flags, clear);
    for (int line = 0; line <= 224; line++) ppu_render_line(ppu, line);
    ppu_reload_oam_address(ppu);
  }
  // Picture column x (may be negative) on output row `row`.
  uint32_t px(int x, int row) const { return frame[(size_t)row * width() + x + W]; }

  // Writes the frame as a BMP and a PNG under the build folder.
  void save(const std::string &name) const;
};
