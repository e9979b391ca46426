// What a strip should put into video memory, worked out from the world map
// and metatile set in WRAM, and what the VRAM transfer queue actually holds
// (its entries replayed into a VRAM image as the vertical blank's DMA would).
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "tests/support/bytes.h"

namespace stream_model {

constexpr uint32_t kBank7F = 0x10000;

// The tile-map word address of tile column u, tile row t (both mod 64) in the
// four 32x32 screens from `base`.
inline uint16_t tile_address(uint16_t base, int u, int t) {
  u &= 63;
  t &= 63;
  return (uint16_t)(base + (t >= 32 ? 0x800 : 0) + (u >= 32 ? 0x400 : 0) + 32 * (t & 31) + (u & 31));
}

// The world-map byte of the metatile at background pixel (x, y).
inline uint8_t metatile_at(const uint8_t *w, uint16_t map, uint16_t stride, uint16_t x, uint16_t y) {
  const uint32_t at = map + (y >> 8) * stride + ((y >> 5) & 7) * 8 + (x >> 8) * 64 + ((x >> 5) & 7);
  return w[kBank7F + (at & 0xFFFF)];
}

struct Layer {
  uint16_t set, map, base;
};
inline Layer layer(int n) { return n == 1 ? Layer{0x8000, 0xD000, 0x0000} : Layer{0xA000, 0xE000, 0x1000}; }

// VRAM word address -> tile word for a row (`row`) or a column of twelve
// metatiles from the metatile holding (x, y).
inline std::map<uint16_t, uint16_t> expected_strip(const uint8_t *w, const Layer &l, uint16_t stride, uint16_t x,
                                                   uint16_t y, bool row) {
  std::map<uint16_t, uint16_t> out;
  for (int k = 0; k < 12; k++) {
    const uint16_t px = row ? (uint16_t)((x & ~31) + 32 * k) : x;
    const uint16_t py = row ? y : (uint16_t)((y & ~31) + 32 * k);
    const uint8_t n = metatile_at(w, l.map, stride, px, py);
    for (int i = 0; i < 4; i++) {
      const int r = row ? (y >> 3) & 3 : i;
      const int c = row ? i : (x >> 3) & 3;
      const uint16_t word = get16(w, kBank7F + l.set + 32 * n + 8 * r + 2 * c);
      const int u = row ? (px >> 3) + i : x >> 3;
      const int t = row ? y >> 3 : (py >> 3) + i;
      out[tile_address(l.base, u, t)] = word;
    }
  }
  return out;
}

// One queue entry as the streamer leaves it.
struct Entry {
  uint8_t vmain, bank;
  uint16_t dma, vram, source, bytes;
};
inline std::vector<Entry> entries(const uint8_t *w, uint16_t from = 0x3200) {
  std::vector<Entry> out;
  for (uint16_t at = from; at < get16(w, 0x0048); at += 10)
    out.push_back({w[at], w[at + 1], get16(w, at + 2), get16(w, at + 4), get16(w, at + 6), get16(w, at + 8)});
  return out;
}

// The queue's entries replayed into a VRAM image: word address -> word
// (VMAIN $80 steps by 1, $81 by 32). `count` gets the words written.
inline std::map<uint16_t, uint16_t> replay(const uint8_t *w, const std::vector<Entry> &es, int *count = nullptr) {
  std::map<uint16_t, uint16_t> vram;
  int n = 0;
  for (const Entry &e : es) {
    uint16_t addr = e.vram;
    for (uint16_t b = 0; b < e.bytes; b += 2, n++) {
      vram[addr & 0x7FFF] = get16(w, (uint32_t)(e.source + b));
      addr = (uint16_t)(addr + ((e.vmain & 3) == 1 ? 32 : 1));
    }
  }
  if (count) *count = n;
  return vram;
}

}  // namespace stream_model
