// The synthetic cartridge of the ball movement helpers: the publication
// table $81:A7B3 (a word per ball state), the two direction tables $81:A557
// and $81:A5D7 (the x and y magnitudes of directions 0 to 31) with real
// data, and a stand-in for the zone word $83:A007 while no reading covers
// it (LDA #$0123; LDY #$000A; RTS). Other programs that reach these
// routines put the same tables on their cartridges.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace probe_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr int kStates = 31;
constexpr uint16_t kZoneWord = 0x0123;
// Publication by state: 0 nothing, 1 without the marker word, 2 with it.
inline uint16_t publication(int state) { return (uint16_t)(state % 3); }
// Magnitudes of direction n (0-31): |cos| and |sin| of n x 360/64 degrees,
// scaled to `scale`.
inline uint16_t magnitude_x(int n, double scale) {
  return (uint16_t)std::lround(std::fabs(std::cos(n * M_PI / 32.0)) * scale);
}
inline uint16_t magnitude_y(int n, double scale) {
  return (uint16_t)std::lround(std::fabs(std::sin(n * M_PI / 32.0)) * scale);
}
constexpr double kFollowUpScale = 16384.0;  // $81:A557
constexpr double kUpdateScale = 32767.0;    // $81:A5D7

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> pub, follow, update;
  for (int s = 0; s < kStates; s++) {
    pub.push_back((uint8_t)publication(s));
    pub.push_back(0);
  }
  for (int n = 0; n < 32; n++) {
    for (uint16_t v : {magnitude_x(n, kFollowUpScale), magnitude_y(n, kFollowUpScale)}) {
      follow.push_back((uint8_t)v);
      follow.push_back((uint8_t)(v >> 8));
    }
    for (uint16_t v : {magnitude_x(n, kUpdateScale), magnitude_y(n, kUpdateScale)}) {
      update.push_back((uint8_t)v);
      update.push_back((uint8_t)(v >> 8));
    }
  }
  put(0x81A7B3, pub);
  put(0x81A557, follow);
  put(0x81A5D7, update);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  if (!covered(0x83A007))
    put(0x83A007, {0xA9, (uint8_t)kZoneWord, (uint8_t)(kZoneWord >> 8), 0xA0, 0x0A, 0x00, 0x60});
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
}

}  // namespace probe_cart
