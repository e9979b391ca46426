// Re-layout of a stadium's scenery for a shorter pitch. The pitch is drawn
// in the game's oblique projection: a tile's run s = x - y follows the pitch
// length and its depth t the pitch width. The shortened pitch keeps the
// left end as it is, moves the right end left by the missing length, keeps
// the centre circle in the middle and fills the rest with the plain
// 128-pixel stripe pattern taken from the full pitch.
#include <cstdlib>
#include <cstring>

#include "port/mods/cartridge_view.h"
#include "port/mods/stadium_profile.h"

namespace {

struct Pitch {
  int32_t A, D, W;  // full length, new length, width
};

bool in_area(int32_t t, int32_t u, int32_t W, int32_t length) {
  return t >= -8 && t <= W + 8 && u >= -8 && u <= length + 8;
}

// The x the tile at (x, y) of the new pitch is copied from (same row y).
int32_t source_x(const Pitch &p, int32_t x, int32_t y, int32_t t) {
  const int32_t s = x - y, u = s + 64;
  const int32_t same = x, right = x + (p.A - p.D), centre = x + (p.A - p.D) / 2;
  const int32_t plain = y + 512 + ((s % 128) + 128) % 128;
  auto inner = [&]() {
    if (s <= 320) return same;
    if (u >= p.D - 384) return right;
    if (abs(u - p.D / 2) <= 192) return centre;
    return plain;
  };
  const bool goal_band = abs(t - p.W / 2) <= 80;
  if (!goal_band) {
    if (!in_area(t, u, p.W, p.A)) return same;
    if (u > p.D + 8) return plain;
    return inner();
  }
  const bool left_goal = u >= -80 && u <= 0;
  const bool full_right_goal = u >= p.A && u <= p.A + 80;
  const bool new_right_goal = u >= p.D && u <= p.D + 80;
  if (!left_goal && !in_area(t, u, p.W, p.A) && !full_right_goal) return same;
  if (in_area(t, u, p.W, p.D)) return inner();
  if (left_goal) return same;
  if (new_right_goal) return right;
  return plain;
}

}  // namespace

bool scenery_relayout(const SceneryLayers *cart, const StadiumProfile *profile, SceneryLayers *out) {
  if (!cart || !profile || !out || profile->version != 1 || profile->base_layout > 7) return false;
  const StadiumTemplate &tpl = kStadiumTemplates[profile->base_layout];
  const Pitch p = {tpl.max_length, profile->length_units, tpl.width};
  const int32_t stride = cart->map_stride;
  if (cart->base_layout != (int16_t)profile->base_layout || cart->length_units != p.A || cart->width_units != p.W ||
      profile->width_units != p.W || p.D % 32 != 0 || p.D < 1536 || p.D > p.A || stride < 128 || stride > 832 ||
      stride % 64 != 0)
    return false;
  if (p.D == p.A) {
    *out = *cart;
    return true;
  }
  SceneryLayers *made = (SceneryLayers *)calloc(1, sizeof *made);
  if (!made) return false;
  made->base_layout = cart->base_layout;
  made->length_units = (int16_t)p.D;
  made->width_units = cart->width_units;
  made->map_stride = cart->map_stride;
  for (int layer = 0; layer < 2; layer++) {
    const int32_t horizon = layer == 0 ? 240 : 224;
    int32_t count = 0;
    for (int32_t o = 0; o < 4096; o++) {
      const int32_t page_row = o / stride, page = (o % stride) / 64, cell_row = (o / 8) % 8, cell_col = o % 8;
      const int32_t x0 = page * 256 + cell_col * 32, y0 = page_row * 256 + cell_row * 32;
      uint8_t composed[32];
      for (int32_t r = 0; r < 4; r++) {
        for (int32_t c = 0; c < 4; c++) {
          const int32_t x = x0 + 8 * c, y = y0 + 8 * r;
          const int32_t xs = source_x(p, x, y, y + 4 - horizon);
          if (xs < 0 || xs >= stride * 4) {
            free(made);
            return false;
          }
          const int32_t cell = page_row * stride + (xs / 256) * 64 + cell_row * 8 + (xs % 256) / 32;
          if (cell > 4095) {
            free(made);
            return false;
          }
          const uint8_t *entry = &cart->metatiles[layer][cart->world[layer][cell] * 32 + (r * 4 + (xs / 8) % 4) * 2];
          composed[(r * 4 + c) * 2] = entry[0];
          composed[(r * 4 + c) * 2 + 1] = entry[1];
        }
      }
      int32_t number = 0;
      while (number < count && memcmp(&made->metatiles[layer][number * 32], composed, 32) != 0) number++;
      if (number == count) {
        if (count == 256) {
          free(made);
          return false;
        }
        memcpy(&made->metatiles[layer][count * 32], composed, 32);
        count++;
      }
      made->world[layer][o] = (uint8_t)number;
    }
  }
  *out = *made;
  free(made);
  return true;
}
