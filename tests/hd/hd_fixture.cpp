/*
 * Builds the inputs of the HD tests and the frames they look at. Pixel lists become BMP bytes,
 * which the tests write into a scratch folder, damage on purpose or hand straight to a decoder.
 * PpuScene owns a PPU from construction to destruction: a test fills its video memory, then
 * render() draws a whole frame while the HD capture follows each visible line.
 */
#include "tests/hd/hd_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "port/mods/hd_tiles.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

std::string make_scratch_dir(const char *tag) { return make_temp_dir((std::string("brelvar_") + tag).c_str()); }

void remove_tree(const std::string &path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  // ASSERT_NE leaves only this function when the file cannot be opened, so the calling test runs
  // on with the failure recorded.
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::vector<uint8_t> bmp_bytes(const BmpFields &s, const std::vector<uint32_t> &pixels) {
  std::vector<uint8_t> b(s.offset > 54 ? s.offset : 54, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 10, s.offset);
  put32(b, 14, 40);
  put32(b, 18, (uint32_t)s.width);
  put32(b, 22, (uint32_t)s.height);
  b[26] = 1;
  b[28] = (uint8_t)s.bpp;
  b[29] = (uint8_t)(s.bpp >> 8);
  put32(b, 30, s.compression);
  b.resize(s.offset > 54 ? s.offset : 54);
  const int32_t rows = s.height < 0 ? -s.height : s.height;
  for (int32_t r = 0; r < rows; r++) {
    // For a positive height of 8, stored row 0 is picture row 7, which lets callers keep `pixels`
    // top row first.
    const int32_t src = s.height < 0 ? r : rows - 1 - r;  // stored row r
    for (int32_t c = 0; c < s.width; c++) {
      const size_t i = (size_t)src * s.width + c;
      const uint32_t v = i < pixels.size() ? pixels[i] : 0;
      for (int k = 0; k < 4; k++) b.push_back((uint8_t)(v >> (8 * k)));
    }
  }
  put32(b, 2, (uint32_t)b.size());
  return b;
}

std::vector<uint8_t> solid_bmp(int32_t edge, uint32_t colour) {
  BmpFields s;
  s.width = edge;
  s.height = -edge;
  return bmp_bytes(s, std::vector<uint32_t>((size_t)edge * edge, colour));
}

PpuScene::PpuScene() : frame(256 * 224, 0) {
  ppu = ppu_new();
  ppu_reset(ppu);
  // Full brightness, with the forced-blank bit clear.
  ppu->r.inidisp = 0x0F;
}

PpuScene::~PpuScene() { ppu_free(ppu); }

void PpuScene::render() {
  std::fill(frame.begin(), frame.end(), 0);
  ppu_begin_frame(ppu, frame.data(), 256 * 4, 1);
  hd_frame_begin();
  ppu_render_line(ppu, 0);
  for (int line = 1; line <= 224; line++) {
    hd_capture_line(ppu, line);
    ppu_render_line(ppu, line);
    hd_capture_line_extra(ppu, line);
  }
}

void PpuScene::put_tile4(uint32_t addr, int (*index)(int x, int y)) {
  for (int y = 0; y < 8; y++) {
    uint16_t w0 = 0, w1 = 0;
    for (int x = 0; x < 8; x++) {
      const int d = index(x, y);
      const int bit = 7 - x;
      // The index is spread over four bit planes, leftmost pixel in bit 7: index 5 at x = 0 sets
      // bit 7 of w0 and bit 7 of w1.
      w0 |= (uint16_t)(((d >> 0) & 1) << bit | ((d >> 1) & 1) << (8 + bit));
      w1 |= (uint16_t)(((d >> 2) & 1) << bit | ((d >> 3) & 1) << (8 + bit));
    }
    ppu->mem.vram[(addr + y) & 0x7FFF] = w0;
    ppu->mem.vram[(addr + 8 + y) & 0x7FFF] = w1;
  }
}

std::vector<uint32_t> upscale(const std::vector<uint32_t> &frame, int32_t width, int32_t height, int32_t scale) {
  std::vector<uint32_t> out((size_t)width * scale * height * scale);
  for (int32_t y = 0; y < height * scale; y++)
    for (int32_t x = 0; x < width * scale; x++)
      out[(size_t)y * width * scale + x] = frame[(size_t)(y / scale) * width + x / scale];
  return out;
}
