// Shared helpers of the HD tile, mod art and title logo tests: scratch
// folders, BMP files built byte by byte (good and damaged), and a PPU drawn
// line by line the way the frame renderer drives it, with the HD capture
// around every line.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Ppu;

// A fresh folder under the system's temporary folder.
std::string make_scratch_dir(const char *tag);
void remove_tree(const std::string &path);
void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes);

// A BMP file image: headers as the fields say, then the pixels (stored rows
// top-down for a negative height, bottom-up for a positive one) as 32-bit
// little-endian values. `pixels` is always given top row first.
struct BmpFields {
  int32_t width = 8, height = -8;
  uint16_t bpp = 32;
  uint32_t compression = 0;
  uint32_t offset = 54;
};
std::vector<uint8_t> bmp_bytes(const BmpFields &spec, const std::vector<uint32_t> &pixels);
// A square top-down picture of one colour, or from a function of (x, y).
std::vector<uint8_t> solid_bmp(int32_t edge, uint32_t colour);

// A PPU for picture tests, drawn into its own 256 x 224 frame (no widescreen).
class PpuScene {
 public:
  PpuScene();
  ~PpuScene();
  Ppu *ppu;
  std::vector<uint32_t> frame;
  // Draws lines 1..224 with the capture calls around each.
  void render();
  // A 4bpp tile at VRAM word address `addr`: pixel (x, y) = index(x, y).
  void put_tile4(uint32_t addr, int (*index)(int x, int y));
};

// The frame enlarged `scale` times by pixel repetition.
std::vector<uint32_t> upscale(const std::vector<uint32_t> &frame, int32_t width, int32_t height, int32_t scale);
