// Fuzz target for the picture readers of the mods: flags and photographs,
// HD replacement tiles and title logo pictures are files that packs bring,
// so no header may make a reader read outside the bytes it was given or
// accept a picture its rules refuse.
//
// Input: first byte modulo 3 picks the reader (0 flag/photo, 1 HD tile,
// 2 title logo); the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/mods/hd_tiles.h"
#include "port/mods/modart.h"
#include "port/mods/title_logo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  // A copy of exactly the file's length, so that any read past it is caught.
  std::vector<uint8_t> file(data + 1, data + size);
  const uint8_t *bytes = file.empty() ? nullptr : file.data();
  switch (data[0] % 3) {
    case 0: {
      uint32_t flag[24 * 16], photo[96 * 72];
      if (modart_decode_picture(bytes, file.size(), flag, 24, 16)) {
        for (uint32_t p : flag)
          if ((p >> 24) != 0xFF) abort();  // forced opaque
        if (!modart_decode_picture(bytes, file.size(), photo, 96, 72)) abort();
      }
      break;
    }
    case 1: {
      int32_t edge = -1;
      uint32_t *px = bmp_decode_tile_image(bytes, file.size(), &edge);
      if (px) {
        if (edge < 8 || edge > 512 || edge % 8 != 0) abort();
        volatile uint32_t last = px[(size_t)edge * edge - 1];
        (void)last;
        free(px);
      } else if (edge != 0) {
        abort();
      }
      break;
    }
    default: {
      int32_t w = -1, h = -1;
      uint32_t *px = title_logo_decode_image(bytes, file.size(), &w, &h);
      if (px) {
        if (w < 1 || w > 256 || h < 1 || h > 224) abort();
        volatile uint32_t last = px[(size_t)w * h - 1];
        (void)last;
        free(px);
      }
      break;
    }
  }
  return 0;
}
