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

// The trio's tables in the data bank: start delays (entry n for record
// 2 - n), start positions, the animation (entry 0 unused, $FFFF ends) and
// the palette sequence (entry 0 unused); its resource list and scripts.
constexpr uint32_t kTrioDelays = 0x81F50E;
constexpr uint8_t kDelays[3] = {2, 1, 5};
constexpr uint32_t kTrioStarts = 0x81F511;
constexpr uint32_t kTrioFrames = 0x81F51D;
constexpr uint32_t kPaletteSequence = 0x81F54B;
constexpr uint32_t kTrioResource = 0x82999E;

inline void put_trio(const Put &put) {
  put(kTrioDelays, std::vector<uint8_t>(kDelays, kDelays + 3));
  put(kTrioStarts, le({0x0010, 0x0090, 0x0020, 0x00A0, 0x0030, 0x00B0}));
  put(kTrioFrames, le({0x0000, 0x0000, 0xEE00, 0x0002, 0xEE20, 0x0003, 0xFFFF, 0x0000}));
  put(kPaletteSequence, le({0x0000, 0x0000, 0x8700, 0x0003, 0x8710, 0x0005, 0x8700, 0x0002}));
  put(kTrioResource, {0x80});  // a resource list that loads nothing
  for (uint32_t script : {0x818669u, 0x818700u, 0x818710u}) put(script, le({0x0001, 0x0000}));
}

inline void put(const Put &put) {
  put_trio(put);
  put_placement(put, 0x00, kPlacement0);
  put_placement(put, 0x80, kPlacement80);
  put_placement(put, 0x88, kPlacement88);
  put(kWindowEntry, std::vector<uint8_t>(kWindowBytes, kWindowBytes + 11));
}

}  // namespace presentation_cart
