// The synthetic cartridge builder other tests rely on.
#include <gtest/gtest.h>

#include "runtime/machine/cart.h"
#include "tests/support/cart_builder.h"

TEST(CartBuilderTest, PlacesBytesAtSnesAddresses) {
  struct Case {
    CartBuilder::Map map;
    uint32_t addr;
    int64_t first, second;  // ROM offsets of two bytes put there; -1: refused
  };
  const Case cases[] = {
      {CartBuilder::kLoRom, 0x008000, 0x0000, 0x0001},
      {CartBuilder::kLoRom, 0x80FFFF, 0x7FFF, 0x8000},  // crosses into bank $81
      {CartBuilder::kLoRom, 0x3FFFFF, -1, -1},          // beyond 128 KB
      {CartBuilder::kLoRom, 0x001234, -1, -1},          // work RAM, not ROM
      {CartBuilder::kHiRom, 0xC0FFFF, 0xFFFF, 0x10000},
      {CartBuilder::kHiRom, 0x018000, 0x18000, 0x18001},
      {CartBuilder::kHiRom, 0x7E0000, -1, -1},
  };
  for (const Case &c : cases) {
    CartBuilder b(c.map, 0x20000);
    bool ok = b.put(c.addr, {0xC1, 0xC2});
    EXPECT_EQ(ok, c.first >= 0) << std::hex << c.addr;
    if (c.first >= 0) {
      EXPECT_EQ(b.data()[c.first], 0xC1) << std::hex << c.addr;
      EXPECT_EQ(b.data()[c.second], 0xC2) << std::hex << c.addr;
    }
  }
}

TEST(CartBuilderTest, HeaderScoresAsValid) {
  for (CartBuilder::Map map : {CartBuilder::kLoRom, CartBuilder::kHiRom}) {
    CartBuilder b(map, 0x30000);  // not a power of two
    b.title("CHECK").put(map == CartBuilder::kLoRom ? 0x818000 : 0xC10000, {1, 2, 3});
    std::vector<uint8_t> img = b.build();
    ASSERT_EQ(img.size(), 0x30000u);
    uint32_t sum = 0;
    for (uint8_t v : img) sum += v;
    HeaderCandidate h;
    snes_score_header(img.data(), img.size(), b.header_offset(), &h);
    EXPECT_EQ(h.checksum, (uint16_t)sum);
    EXPECT_EQ((uint16_t)(h.checksum + h.checksum_complement), 0xFFFF);
    EXPECT_STREQ(h.title, "CHECK                ");
    EXPECT_EQ(h.score, 5 * 5 + 8 + 8 + 6);  // every term at its best, SEI at the reset target
    EXPECT_EQ(b.build(true).size(), 0x30000u + 512);
  }
}
