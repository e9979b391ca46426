// The three picture readers of the mods: team flags and squad photographs
// (any 32-bit picture, scaled to its cache), HD replacement tiles (square,
// an edge of 8..512 in steps of 8) and the title logo pictures (at most the
// 256 x 224 game picture). All of them decode through bmp_decode, which
// checks every header field against the file's real length.
#include <cstdio>
#include <cstdlib>

#include "port/mods/hd_tiles.h"
#include "port/mods/mod_files.h"
#include "port/mods/modart.h"
#include "port/mods/title_logo.h"

namespace {

const BmpRules kPictureRules = {0, 0, 4194304, 3, 0, 0, 1};
const BmpRules kTileRules = {512, 512, 0, 3, 1, 1, 0};
const BmpRules kTitleRules = {256, 224, 0, 3, 0, 0, 0};

// Nearest sampling into w x h: destination (j, i) takes source column
// width x j / w and row height x i / h (row 0 at the top). Frees the source.
void scale_into(BmpPicture &pic, uint32_t *out, int32_t w, int32_t h) {
  for (int32_t i = 0; i < h; i++) {
    const uint32_t *src = pic.pixels + (size_t)((int64_t)pic.height * i / h) * (size_t)pic.width;
    for (int32_t j = 0; j < w; j++) out[i * w + j] = src[(int64_t)pic.width * j / w];
  }
  free(pic.pixels);
}

uint32_t *take(bool ok, BmpPicture &pic, int32_t *width, int32_t *height) {
  if (width) *width = ok ? pic.width : 0;
  if (height) *height = ok ? pic.height : 0;
  return ok ? pic.pixels : nullptr;
}

}  // namespace

bool modart_decode_picture(const uint8_t *bytes, size_t length, uint32_t *out, int32_t w, int32_t h) {
  BmpPicture pic;
  if (!out || w <= 0 || h <= 0 || !bmp_decode(bytes, length, kPictureRules, &pic)) return false;
  scale_into(pic, out, w, h);
  return true;
}

bool modart_read_picture(const char *path, uint32_t *out, int32_t w, int32_t h) {
  BmpPicture pic;
  if (!out || w <= 0 || h <= 0 || !bmp_read(path, kPictureRules, &pic)) return false;
  scale_into(pic, out, w, h);
  return true;
}

uint32_t *bmp_decode_tile_image(const uint8_t *bytes, size_t length, int32_t *edge) {
  BmpPicture pic;
  return take(bmp_decode(bytes, length, kTileRules, &pic), pic, edge, nullptr);
}

uint32_t *bmp_read_tile_image(const char *path, int32_t *edge, char *why, size_t cap) {
  BmpPicture pic;
  BmpHeader seen;
  const bool ok = bmp_read(path, kTileRules, &pic, why, cap, &seen);
  // A square 32-bit picture whose edge is a multiple of 8 refused only for
  // its size: the reason says so, as the line after it cannot.
  const int32_t side = seen.width;
  const bool too_large = seen.read && seen.bits == 32 && seen.compression <= kTileRules.max_compression && side > 0 &&
                         side % 8 == 0 && (seen.height == side || seen.height == -side) && side > kTileRules.max_width;
  if (!ok && too_large && why && cap && !why[0])
    snprintf(why, cap, "is %d pixels a side, more than the %d a tile may have", (int)side, (int)kTileRules.max_width);
  return take(ok, pic, edge, nullptr);
}

uint32_t *title_logo_decode_image(const uint8_t *bytes, size_t length, int32_t *width, int32_t *height) {
  BmpPicture pic;
  return take(bmp_decode(bytes, length, kTitleRules, &pic), pic, width, height);
}

uint32_t *title_logo_read_image(const char *path, int32_t *width, int32_t *height) {
  BmpPicture pic;
  return take(bmp_read(path, kTitleRules, &pic), pic, width, height);
}
