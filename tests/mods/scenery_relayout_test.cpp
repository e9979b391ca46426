// Scenery re-layout for a shorter pitch on a synthetic layout-0 scenery
// whose every map entry names its own 8-pixel column, so each output tile
// tells which column it was copied from.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "port/mods/cartridge_view.h"
#include "port/mods/stadium_profile.h"

namespace {

constexpr int32_t kStride = 11 * 64;  // layout 0: 11 pages per page row

std::unique_ptr<SceneryLayers> column_scenery(void) {
  auto s = std::make_unique<SceneryLayers>();
  memset(s.get(), 0, sizeof *s);
  s->base_layout = 0;
  s->length_units = 1792;
  s->width_units = 576;
  s->map_stride = kStride;
  for (int layer = 0; layer < 2; layer++) {
    for (int m = 0; m < 255; m++)  // metatile m covers 8-pixel columns 4m..4m+3
      for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
          s->metatiles[layer][m * 32 + (r * 4 + c) * 2] = (uint8_t)(m * 4 + c);
          s->metatiles[layer][m * 32 + (r * 4 + c) * 2 + 1] = (uint8_t)((m * 4 + c) >> 8);
        }
    // Only the two cell rows the cases look at name their columns; the rest
    // is the blank metatile 255, so the layer stays within 256 metatiles.
    for (int o = 0; o < 4096; o++) {
      const int row = (o / kStride) * 8 + (o / 8) % 8;  // cell row of the world
      s->world[layer][o] = row == 10 || row == 16 ? (uint8_t)((o % kStride) / 64 * 8 + o % 8) : 255;
    }
  }
  return s;
}

// The source x of the output tile at pixel (x, y) of a layer.
int32_t copied_from(const SceneryLayers &s, int layer, int32_t x, int32_t y) {
  int32_t o = (y / 256) * kStride + (x / 256) * 64 + ((y % 256) / 32) * 8 + (x % 256) / 32;
  const uint8_t *e = &s.metatiles[layer][s.world[layer][o] * 32 + (((y % 32) / 8) * 4 + (x % 32) / 8) * 2];
  return (e[0] | e[1] << 8) * 8;
}

StadiumProfile profile(uint16_t length) {
  StadiumProfile p;
  memset(&p, 0, sizeof p);
  p.version = 1;
  p.length_units = length;
  p.width_units = 576;
  return p;
}

TEST(SceneryRelayout, LayoutZeroShortenedTo1536) {
  auto cart = column_scenery();
  auto out = std::make_unique<SceneryLayers>();
  StadiumProfile p = profile(1536);
  ASSERT_TRUE(scenery_relayout(cart.get(), &p, out.get()));
  EXPECT_EQ(out->length_units, 1536);
  EXPECT_EQ(out->map_stride, kStride);
  struct Case {
    int32_t x, y, from;
  } cases[] = {
      // Layer 0, depth 100 (outside the goal band).
      {1776, 336, 1776 + 256},      // u = 1504: right end, moved by A - D
      {1072, 336, 1072 + 128},      // u = 800: near the centre
      {1272, 336, 336 + 512 + 40},  // u = 1000: plain stripes
      {472, 336, 472},              // u = 200: left end unchanged
      // Goal band (depth 284).
      {2056, 520, 2056 + 256},  // u = 1600: the new right goal
      {2156, 520, 1128},        // u = 1700: plain, 520 + 512 + 100 inside tile column 1128
  };
  for (const Case &k : cases) EXPECT_EQ(copied_from(*out, 0, k.x, k.y), k.from) << k.x << "," << k.y;
}

TEST(SceneryRelayout, FullLengthCopiesAndMismatchesAreRefused) {
  auto cart = column_scenery();
  auto out = std::make_unique<SceneryLayers>();
  StadiumProfile full = profile(1792);
  ASSERT_TRUE(scenery_relayout(cart.get(), &full, out.get()));
  EXPECT_EQ(0, memcmp(cart.get(), out.get(), sizeof *out));

  memset(out.get(), 0x77, sizeof *out);
  StadiumProfile odd = profile(1540), wide = profile(1536), other = profile(1536);
  wide.width_units = 640;
  other.base_layout = 1;
  for (const StadiumProfile *p : {&odd, &wide, &other}) EXPECT_FALSE(scenery_relayout(cart.get(), p, out.get()));
  StadiumProfile ok = profile(1536);
  cart->map_stride = 100;
  EXPECT_FALSE(scenery_relayout(cart.get(), &ok, out.get()));
  EXPECT_EQ(out->metatiles[0][0], 0x77);
}

}  // namespace
