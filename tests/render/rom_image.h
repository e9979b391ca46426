// A bare LoROM image for the renderer passes' cartridge reads: bytes and
// words placed at SNES addresses ($BB:AAAA with AAAA >= $8000), no header.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

struct RomImage {
  std::vector<uint8_t> bytes;
  explicit RomImage(uint32_t size = 0x80000) : bytes(size, 0) {}
  static uint32_t offset(uint8_t bank, uint16_t addr) { return (uint32_t)(bank & 0x7F) << 15 | (addr & 0x7FFF); }
  void put8(uint8_t bank, uint16_t addr, uint8_t v) { bytes.at(offset(bank, addr)) = v; }
  void put16(uint8_t bank, uint16_t addr, uint16_t v) {
    put8(bank, addr, (uint8_t)v);
    put8(bank, (uint16_t)(addr + 1), (uint8_t)(v >> 8));
  }
  void put(uint8_t bank, uint16_t addr, std::initializer_list<uint8_t> v) {
    for (uint8_t b : v) put8(bank, addr++, b);
  }
  const uint8_t *data() const { return bytes.data(); }
  uint32_t size() const { return (uint32_t)bytes.size(); }
};

// 4bpp tile bytes (32) of an 8 x 8 picture of colour indices.
inline void encode_tile(const uint8_t pix[8][8], uint8_t out[32]) {
  for (int r = 0; r < 8; r++) {
    uint8_t p[4] = {0, 0, 0, 0};
    for (int c = 0; c < 8; c++)
      for (int k = 0; k < 4; k++)
        if (pix[r][c] >> k & 1) p[k] |= (uint8_t)(0x80 >> c);
    out[2 * r] = p[0];
    out[2 * r + 1] = p[1];
    out[16 + 2 * r] = p[2];
    out[17 + 2 * r] = p[3];
  }
}
inline uint8_t decode_pixel(const uint8_t *tile, int r, int c) {
  const int b = 7 - c;
  return (uint8_t)((tile[2 * r] >> b & 1) | (tile[2 * r + 1] >> b & 1) << 1 | (tile[16 + 2 * r] >> b & 1) << 2 |
                   (tile[17 + 2 * r] >> b & 1) << 3);
}
