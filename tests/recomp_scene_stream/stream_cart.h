// The streamer's cartridge tables and work-RAM scenes shared by the tests:
// the metatile-placement tables of bank $81, the workspace words of a
// layout, and a recognisable metatile set and world map per layer.
#pragma once
#include <cstdint>
#include <functional>

#include "tests/support/bytes.h"

namespace stream_cart {

constexpr uint32_t kBank7F = 0x10000;  // WRAM offset of bank $7F

// The VRAM word offset of metatile row r (0-15) and column c (0-15) in a
// 64x64 tile map of four 32x32 screens.
inline uint16_t row_offset(int r) { return (uint16_t)((r < 8 ? 0 : 0x800) + (r & 7) * 0x80); }
inline uint16_t column_offset(int c) { return (uint16_t)((c < 8 ? 0 : 0x400) + (c & 7) * 4); }

// The two tables at $81:EDA1 (columns) and $81:EDC1 (rows), through `put`
// (a cartridge writer taking a 24-bit address and a word).
inline void put_tables(const std::function<void(uint32_t, uint16_t)> &put) {
  for (int i = 0; i < 16; i++) {
    put(0x81EDA1 + 2 * i, column_offset(i));
    put(0x81EDC1 + 2 * i, row_offset(i));
  }
}

// A workspace word (bank $7F offset) in a WRAM image.
inline void ws(uint8_t *w, uint16_t off, uint16_t v) { put16(w, kBank7F + off, v); }
inline uint16_t ws_get(const uint8_t *w, uint16_t off) { return get16(w, kBank7F + off); }

// The layout words the scroll steps and the streamer read: a region with
// y in [min_y, max_y], L(y) = $40 + (y - left_shear) above left_shear, U(y) =
// min(y - $80 + right_shear, max_x_cap); a world map of `pages_x` pages per
// page row.
struct Layout {
  uint16_t min_y = 0x0030, max_y = 0x0200, left_shear = 0x0100, max_x_cap = 0x0300, right_shear = 0x0200;
  uint16_t pages_x = 3;
};
inline void layout(uint8_t *w, const Layout &l = {}) {
  ws(w, 0xFFC2, l.min_y);
  ws(w, 0xFFC4, l.max_y);
  ws(w, 0xFFC6, l.left_shear);
  ws(w, 0xFFC8, l.max_x_cap);
  ws(w, 0xFFCE, l.right_shear);
  ws(w, 0xFFCC, (uint16_t)(64 * l.pages_x));
  ws(w, 0xFFCA, (uint16_t)(64 * l.pages_x - 64));
}

// Scene layers whose words tell where they came from: metatile n of layer L
// holds the words (L << 14) | (n << 4) | (row << 2) | column; the world map
// byte of each metatile is its index in the map, plus the layer, mod 256.
inline void layers(uint8_t *w) {
  for (int layer = 0; layer < 2; layer++) {
    const uint32_t set = kBank7F + (layer ? 0xA000 : 0x8000);
    const uint32_t map = kBank7F + (layer ? 0xE000 : 0xD000);
    for (int n = 0; n < 256; n++)
      for (int t = 0; t < 16; t++) put16(w, set + 32 * n + 2 * t, (uint16_t)(layer << 14 | n << 4 | t));
    for (int i = 0; i < 0x1000; i++) w[map + i] = (uint8_t)(i * 7 + layer * 91);
  }
}

// The VRAM transfer queue, empty: entries from $7E:3200, data from $7E:3600.
inline void empty_queue(uint8_t *w) {
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
}

}  // namespace stream_cart
