// Helpers shared by the scanline renderer and the background layers.
#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "runtime/ppu/ppu.h"

namespace ppu_detail {

// Bitplane byte -> eight byte lanes (lane k = pixel k from the left) holding
// bit 7 - k of the byte; OR-ing shifted lookups turns planar rows into
// chunky pixels eight at a time.
constexpr std::array<uint64_t, 256> make_expand() {
  std::array<uint64_t, 256> t{};
  for (int b = 0; b < 256; b++) {
    uint64_t v = 0;
    for (int k = 0; k < 8; k++)
      if (b & (0x80 >> k)) v |= uint64_t{1} << (8 * k);
    t[b] = v;
  }
  return t;
}
inline constexpr std::array<uint64_t, 256> kExpand = make_expand();

inline uint64_t planes2(uint16_t w) {
  return kExpand[w & 0xFF] | kExpand[w >> 8] << 1;
}
inline uint64_t hflip8(uint64_t lanes) { return __builtin_bswap64(lanes); }

constexpr uint16_t kBackdrop = 0x0500;
constexpr int kOrigin = 128;  // line-buffer index of picture column 0

// Columns -W..255+W rounded outward to multiples of 4, inside -128..383.
inline void fill_range(const Ppu *ppu, int *lo, int *hi) {
  int w = ppu->ws_width;
  int a = -((w + 3) & ~3);
  int b = (256 + w + 3) & ~3;
  *lo = a < -128 ? -128 : a;
  *hi = b > 384 ? 384 : b;
}

inline void fill_words(uint16_t *buf, int lo, int hi, uint16_t v) {
  for (int x = lo; x < hi; x++) buf[x + kOrigin] = v;
}

}  // namespace ppu_detail
