// Picture files of the test scenes, for looking at by eye.
#include "tests/ppu/ppu_fixture.h"

#include <cstdio>

#include "platform/platform.h"
#include "tests/support/bytes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

// Needs a frame bound by begin() or render() first, since both loops read width() * 224 pixels
// from it.
void PpuRig::save(const std::string &name) const {
  std::string dir = std::string(BRELVAR_BINARY_DIR) + "/ppu_scenes";
  plat_mkdir_p(dir.c_str());
  const int wd = width(), ht = 224;

  // 32-bit BMP, bottom-up rows.
  std::vector<uint8_t> bmp;
  // Four bytes per pixel keep each row a multiple of 4, so BMP row padding is not needed: 256
  // columns give 256 * 224 * 4 = 229376 bytes.
  uint32_t data = (uint32_t)wd * ht * 4;
  bmp.push_back('B');
  bmp.push_back('M');
  append32(bmp, 54 + data);
  append32(bmp, 0);
  // Pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in all.
  append32(bmp, 54);
  append32(bmp, 40);
  append32(bmp, (uint32_t)wd);
  append32(bmp, (uint32_t)ht);
  append16(bmp, 1);
  append16(bmp, 32);
  append32(bmp, 0);
  append32(bmp, data);
  append32(bmp, 2835);
  append32(bmp, 2835);
  append32(bmp, 0);
  append32(bmp, 0);
  for (int y = ht - 1; y >= 0; y--)
    for (int x = 0; x < wd; x++) append32(bmp, frame[(size_t)y * wd + x] & 0xFFFFFF);
  std::string path = dir + "/" + name + ".bmp";
  // A file that cannot be opened is skipped without a message, and the PNG is still tried.
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bmp.data(), 1, bmp.size(), f);
    std::fclose(f);
  }

  std::vector<uint8_t> rgb((size_t)wd * ht * 3);
  for (size_t i = 0; i < (size_t)wd * ht; i++) {
    // PNG wants bytes in R, G, B order: pixel 0x112233 becomes 11 22 33.
    rgb[i * 3] = (uint8_t)(frame[i] >> 16);
    rgb[i * 3 + 1] = (uint8_t)(frame[i] >> 8);
    rgb[i * 3 + 2] = (uint8_t)frame[i];
  }
  path = dir + "/" + name + ".png";
  stbi_write_png(path.c_str(), wd, ht, 3, rgb.data(), wd * 3);
}
