// Scenery extraction from a synthetic cartridge: the maps, tile graphics and
// palette the game's resource lists would load, the list faults that stop
// it, and the re-layout of what was extracted.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "port/mods/cartridge_view.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_profile.h"
#include "tests/support/scenery_cart.h"
#include "tests/support/bytes.h"

namespace {

// Builds a 2 MiB image in memory for a layout, runs the two extractors over it and compares their
// output with the SceneryCart that put_scenery_cart returned as the expected answer.
// scenery_extract_maps fills a SceneryLayers, while scenery_extract_tiles fills a 64 KiB VRAM
// buffer and a 512-byte palette. The extracted layers are then the input of scenery_relayout. The
// fault table spoils one spot per case in a copy of a good image and records which of the two
// extractors must refuse it.
constexpr size_t kImage = 2 * 1024 * 1024;

// The map list holds its first entry n times before the terminator.
void repeat_first_entry(std::vector<uint8_t> &image, size_t list, int n) {
  // A list is a 2-byte kind word followed by 6-byte entries. The entry is copied out first because
  // the loop writes over its source. For n = 63 the last copy ends at list + 380, which is where
  // the terminator goes.
  std::vector<uint8_t> entry(image.begin() + (long)list + 2, image.begin() + (long)list + 8);
  for (int i = 0; i < n; i++) std::copy(entry.begin(), entry.end(), image.begin() + (long)(list + 2 + 6 * i));
  put16(image, list + 2 + 6 * (size_t)n, 0xFFFF);
}

TEST(SceneryExtract, MapsTilesAndPaletteOfEveryLayoutRoundTrip) {
  for (int layout = 0; layout < 8; layout++) {
    std::vector<uint8_t> image(kImage, 0);
    const SceneryCart want = put_scenery_cart(image.data(), image.size(), layout);
    auto got = std::make_unique<SceneryLayers>();
    ASSERT_TRUE(scenery_extract_maps(image.data(), image.size(), layout, got.get())) << layout;
    EXPECT_EQ(got->base_layout, layout);
    EXPECT_EQ(got->length_units, want.length_units);
    EXPECT_EQ(got->width_units, want.width_units);
    EXPECT_EQ(got->map_stride, want.map_stride);
    // Layer 1's metatiles came interleaved, its world map spread.
    EXPECT_EQ(0, memcmp(got->metatiles, want.metatiles, sizeof want.metatiles)) << layout;
    EXPECT_EQ(0, memcmp(got->world, want.world, sizeof want.world)) << layout;

    // The buffers are compared whole, so bytes that lie outside the loaded blocks count as well.
    std::vector<uint8_t> vram(0x10000, 0xEE), palette(512, 0xEE);
    ASSERT_TRUE(scenery_extract_tiles(image.data(), image.size(), layout, vram.data(), palette.data())) << layout;
    EXPECT_EQ(vram, want.vram) << layout;
    EXPECT_EQ(palette, want.palette) << layout;
  }
}

TEST(SceneryExtract, ExtractedLayersReLayOutForAShorterPitch) {
  std::vector<uint8_t> image(kImage, 0);
  put_scenery_cart(image.data(), image.size(), 0);
  auto cart = std::make_unique<SceneryLayers>();
  ASSERT_TRUE(scenery_extract_maps(image.data(), image.size(), 0, cart.get()));
  StadiumProfile p = {};
  p.version = 1;
  p.base_layout = 0;
  p.width_units = 576;
  p.length_units = 1792;  // the layout's own length: the layers unchanged
  auto out = std::make_unique<SceneryLayers>();
  ASSERT_TRUE(scenery_relayout(cart.get(), &p, out.get()));
  EXPECT_EQ(0, memcmp(out.get(), cart.get(), sizeof *out));
  // Only the length changes here, 1792 to 1536. The width stays at 576, so the stride must stay
  // too, while the world map has to differ.
  p.length_units = 1536;
  ASSERT_TRUE(scenery_relayout(cart.get(), &p, out.get()));
  EXPECT_EQ(out->length_units, 1536);
  EXPECT_EQ(out->map_stride, cart->map_stride);
  EXPECT_NE(0, memcmp(out->world, cart->world, sizeof out->world));
}

TEST(SceneryExtract, FaultyListsAndImagesAreRefused) {
  std::vector<uint8_t> good(kImage, 0);
  put_scenery_cart(good.data(), good.size(), 0);
  // The low 15 bits of the stored pointer are an offset from 0x10000 in the image: a pointer of
  // 0x8123 would give 0x10123.
  const size_t map_list = 0x10000 + (get16(good, 0xEF61) & 0x7FFF);
  struct Case {
    const char *what;
    // A lambda without captures converts to this plain function pointer, so the list offset has to
    // arrive as a parameter.
    void (*spoil)(std::vector<uint8_t> &, size_t map_list);
    // The two results are independent: a spoiled map list must not stop the tiles, and a spoiled
    // VRAM list or palette address must not stop the maps.
    bool maps, tiles;  // whether each extractor still succeeds
  } cases[] = {
      {"destination bank $80", [](std::vector<uint8_t> &im, size_t l) { im[l + 2 + 2] = 0x80; }, false, true},
      {"list kind 2", [](std::vector<uint8_t> &im, size_t l) { put16(im, l, 2); }, false, true},
      {"64 entries", [](std::vector<uint8_t> &im, size_t l) { repeat_first_entry(im, l, 64); }, false, true},
      {"63 entries", [](std::vector<uint8_t> &im, size_t l) { repeat_first_entry(im, l, 63); }, true, true},
      {"block header length 2", [](std::vector<uint8_t> &im, size_t) { put16(im, 0x80000, 2); }, false, true},
      {"interleaved block of 17 bytes",
       [](std::vector<uint8_t> &im, size_t) {
         // 17 is odd, so the block cannot be split into two equal interleaved halves.
         std::vector<uint8_t> b = lz_literal_block(std::vector<uint8_t>(17, 1), true);
         std::copy(b.begin(), b.end(), im.begin() + 0x80000);
       },
       false, true},
      {"spread block past the end of work RAM",
       [](std::vector<uint8_t> &im, size_t l) { put16(im, l + 2 + 18, 0xF002); }, false, true},
      {"VRAM block past 64 KiB", [](std::vector<uint8_t> &im, size_t) { put16(im, 0x10578 + 2, 0x7F80); }, true, false},
      {"VRAM list kind 3", [](std::vector<uint8_t> &im, size_t) { put16(im, 0x10578, 3); }, true, false},
      {"palette below $2C00", [](std::vector<uint8_t> &im, size_t) { put16(im, 0x9176, 0x2BFF); }, true, false},
      {"palette past $2DFF", [](std::vector<uint8_t> &im, size_t) { put16(im, 0x9194, 0x2DF0); }, true, false},
  };
  for (const Case &k : cases) {
    // Each case starts from a fresh copy, so faults do not add up.
    std::vector<uint8_t> image = good;
    k.spoil(image, map_list);
    SceneryLayers before;
    // The fill pattern makes a partial write visible: a refused extraction must leave every byte
    // of the output as it was.
    memset(&before, 0x3C, sizeof before);
    auto out = std::make_unique<SceneryLayers>(before);
    EXPECT_EQ(scenery_extract_maps(image.data(), image.size(), 0, out.get()), k.maps) << k.what;
    if (!k.maps) {
      EXPECT_EQ(0, memcmp(out.get(), &before, sizeof before)) << k.what;
    }
    std::vector<uint8_t> vram(0x10000, 0xEE), palette(512, 0xEE);
    EXPECT_EQ(scenery_extract_tiles(image.data(), image.size(), 0, vram.data(), palette.data()), k.tiles) << k.what;
    if (!k.tiles) {
      EXPECT_EQ(vram, std::vector<uint8_t>(0x10000, 0xEE)) << k.what;
    }
  }
  // An image under 2 MiB and a layout beyond 7 are refused by both.
  auto out = std::make_unique<SceneryLayers>();
  std::vector<uint8_t> vram(0x10000), palette(512);
  EXPECT_FALSE(scenery_extract_maps(good.data(), kImage - 1, 0, out.get()));
  EXPECT_FALSE(scenery_extract_tiles(good.data(), kImage - 1, 0, vram.data(), palette.data()));
  EXPECT_FALSE(scenery_extract_maps(good.data(), kImage, 8, out.get()));
  EXPECT_FALSE(scenery_extract_tiles(good.data(), kImage, 8, vram.data(), palette.data()));
}

}  // namespace
