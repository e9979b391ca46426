// Cartridge view of a profiled stadium: the words written, the image left
// alone, and the refusals that keep the previous view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "port/mods/cartridge_view.h"
#include "port/mods/stadium_profile.h"

namespace {

// Reads the low byte first, as the image stores its words. The offset is not checked, so both
// bytes must lie inside the buffer.
uint16_t word(const uint8_t *p, size_t offset) { return (uint16_t)(p[offset] | p[offset + 1] << 8); }

// Builds a profile that agrees with its layout, since the width comes from the template table.
// base must therefore be a valid index here, and a wrong one may only be set afterwards on a
// finished copy.
StadiumProfile profile(uint16_t base, uint16_t length) {
  StadiumProfile p;
  memset(&p, 0, sizeof p);
  p.version = 1;
  p.base_layout = base;
  p.length_units = length;
  p.width_units = kStadiumTemplates[base].width;
  return p;
}

TEST(CartridgeView, WritesThePitchWordsIntoACopy) {
  std::vector<uint8_t> image(2 * 1024 * 1024, 0x5A);
  // The seeded word must hold at least the units cut from the pitch: 2048 - 1600 = 448, and $0300
  // is 768, which leaves 320.
  const uint32_t b = 3;  // max length 2048, width 640
  image[0xEEE1 + 8 * b] = 0x00;
  image[0xEEE1 + 8 * b + 1] = 0x03;  // $0300
  const std::vector<uint8_t> original = image;
  StadiumProfile p = profile(b, 1600);
  CartridgeView view = {};
  ASSERT_TRUE(cartridge_view_patch(&view, image.data(), image.size(), &p));
  ASSERT_EQ(view.size, image.size());
  EXPECT_EQ(image, original);
  EXPECT_EQ(word(view.bytes, 0xEC47 + 4 * b), 1600);
  EXPECT_EQ(word(view.bytes, 0xEC49 + 4 * b), 640);
  EXPECT_EQ(word(view.bytes, 0xEC67 + 4 * b), 1120 - 128);
  EXPECT_EQ(word(view.bytes, 0xEC69 + 4 * b), 320 - 128);
  EXPECT_EQ(word(view.bytes, 0xEF21 + 4 * b), 1120 + 32);
  EXPECT_EQ(word(view.bytes, 0xEEE1 + 8 * b), 0x300 - (2048 - 1600));
  // These last three offsets have no term in b: the words exist once, not once per layout.
  EXPECT_EQ(word(view.bytes, 0x18B28), 1608);
  EXPECT_EQ(word(view.bytes, 0x18E1B), 800);
  EXPECT_EQ(word(view.bytes, 0x582B1), 1152);
  // Everything else is the image's.
  size_t differing = 0;
  // Nine words are checked above, so at most 18 bytes may differ. Fewer can, because a written
  // byte may happen to equal the $5A fill.
  for (size_t i = 0; i < image.size(); i++) differing += view.bytes[i] != image[i];
  EXPECT_LE(differing, 18u);

  // The full-length profile repeats the layout's own pitch size.
  StadiumProfile full = profile(b, 2048);
  // The view is patched again without being freed. The words must derive from the image, not from
  // the earlier view: with nothing cut the shear word is $0300 again, not 320 less something.
  ASSERT_TRUE(cartridge_view_patch(&view, image.data(), image.size(), &full));
  EXPECT_EQ(word(view.bytes, 0xEC47 + 4 * b), 2048);
  EXPECT_EQ(word(view.bytes, 0xEEE1 + 8 * b), 0x300);
  cartridge_view_free(&view);
  EXPECT_EQ(view.bytes, nullptr);
  EXPECT_EQ(view.size, 0u);
  cartridge_view_free(&view);
}

TEST(CartridgeView, RefusalsKeepThePreviousView) {
  std::vector<uint8_t> image(2 * 1024 * 1024, 0);
  image[0xEEE1] = 0xFF;  // layout 0 shear word $00FF
  StadiumProfile good = profile(0, 1600);
  CartridgeView view = {};
  ASSERT_TRUE(cartridge_view_patch(&view, image.data(), image.size(), &good));
  uint8_t *kept = view.bytes;
  // Each copy breaks a single field, so a refusal can be traced to that field. The starting
  // profile is accepted because 1792 - 1600 = 192 still fits into the $FF of the shear word.
  StadiumProfile bad_version = good, bad_base = good, odd = good, short_pitch = good, long_pitch = good,
                 wrong_width = good, below_zero = profile(0, 1536);
  bad_version.version = 2;
  bad_base.base_layout = 8;
  odd.length_units = 1601;
  short_pitch.length_units = 1504;
  long_pitch.length_units = 1824;
  wrong_width.width_units = 577;
  for (const StadiumProfile *p : {&bad_version, &bad_base, &odd, &short_pitch, &long_pitch, &wrong_width,
                                  &below_zero}) {  // 1792 - 1536 = 256 > $FF
    EXPECT_FALSE(cartridge_view_patch(&view, image.data(), image.size(), p));
    // The same pointer shows that the refusal neither released nor replaced the buffer.
    EXPECT_EQ(view.bytes, kept);
  }
  EXPECT_FALSE(cartridge_view_patch(&view, image.data(), image.size() - 1, &good));
  EXPECT_EQ(view.bytes, kept);
  cartridge_view_free(&view);
}

}  // namespace
