// The cartridge data of the presentation sequence's tests: the placement
// entries of the data bank's table $F56F and the set-up step's window
// entry at $0B:D934.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace presentation_cart {

using Put = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;

constexpr uint32_t kMotionTable = 0x81F56F;
constexpr uint32_t kWindowEntry = 0x8BD934;

// Placement entries: x, y and the 8.8 velocities vx and vy.
struct Placement {
  uint16_t x, y, vx, vy;
};
// Entry 0 (the wave step's), entries $80/8 and $88/8 (the closing objects').
constexpr Placement kPlacement0 = {0x0030, 0x0070, 0x0180, 0xFF80};
constexpr Placement kPlacement80 = {0x00F0, 0x0020, 0xFE40, 0x0000};
constexpr Placement kPlacement88 = {0xFFF8, 0x00B0, 0x7FFF, 0x8001};
constexpr uint8_t kWindowBytes[11] = {0x33, 0x02, 0x20, 0x01, 0x03, 0x13, 0x11, 0x02, 0x01, 0x22, 0x72};

inline std::vector<uint8_t> le(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> b;
  for (uint16_t w : words) b.insert(b.end(), {(uint8_t)w, (uint8_t)(w >> 8)});
  return b;
}

inline void put_placement(const Put &put, uint16_t offset, const Placement &p) {
  put(kMotionTable + offset, le({p.x, p.y, p.vx, p.vy}));
}

inline void put(const Put &put) {
  put_placement(put, 0x00, kPlacement0);
  put_placement(put, 0x80, kPlacement80);
  put_placement(put, 0x88, kPlacement88);
  put(kWindowEntry, std::vector<uint8_t>(kWindowBytes, kWindowBytes + 11));
}

}  // namespace presentation_cart
