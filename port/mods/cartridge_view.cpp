// Cartridge view of a profiled stadium. Every write is a little-endian word
// at an image offset of the LoROM layout; the offsets in bank $81 are the
// layout tables the stadium constructor reads, the others are constants in
// the game's code that compare against or derive from the pitch length.
#include "port/mods/cartridge_view.h"

#include <cstdlib>
#include <cstring>

#include "port/mods/stadium_profile.h"

namespace {

constexpr size_t kMinImage = 2u * 1024 * 1024;

void view_put(uint8_t *p, size_t offset, uint32_t value) {
  p[offset] = (uint8_t)value;
  p[offset + 1] = (uint8_t)(value >> 8);
}

}  // namespace

bool cartridge_view_patch(CartridgeView *view, const uint8_t *image, size_t size, const StadiumProfile *profile) {
  if (!view || !image || !profile || profile->version != 1 || profile->base_layout >= 8 || size < kMinImage)
    return false;
  const uint32_t b = profile->base_layout;
  const StadiumTemplate &t = kStadiumTemplates[b];
  const uint32_t L = profile->length_units, W = profile->width_units, M = t.max_length;
  if (L % 32 != 0 || L < 1536 || L > M || W != t.width) return false;
  const size_t shear = 0xEEE1 + 8 * b;
  const uint32_t shear_value = (uint32_t)(image[shear] | image[shear + 1] << 8);
  if (shear_value < M - L) return false;
  uint8_t *copy = (uint8_t *)malloc(size);
  if (!copy) return false;
  memcpy(copy, image, size);
  view_put(copy, 0xEC47 + 4 * b, L);
  view_put(copy, 0xEC49 + 4 * b, W);
  view_put(copy, 0xEC67 + 4 * b, (L + W) / 2 - 128);
  view_put(copy, 0xEC69 + 4 * b, W / 2 - 128);
  view_put(copy, 0xEF21 + 4 * b, (L + W) / 2 + 32);
  view_put(copy, shear, shear_value - (M - L));
  view_put(copy, 0x18B28, L + 8);
  view_put(copy, 0x18E1B, L / 2);
  view_put(copy, 0x582B1, (L + W) / 2 + 32);
  free(view->bytes);
  view->bytes = copy;
  view->size = size;
  return true;
}

void cartridge_view_free(CartridgeView *view) {
  if (!view) return;
  free(view->bytes);
  view->bytes = nullptr;
  view->size = 0;
}
