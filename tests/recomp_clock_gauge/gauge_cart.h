// The cartridge tables of the gauge and the status cells, as the tests put
// them in bank $81: six rows of thresholds (15 seconds a step, each row
// 30 seconds later than the one before), the bank-$9A sources of the
// sixteen cell values, the period tiles and the marker copy offsets.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "recomp/match_clock/clock_gauge.h"

namespace gauge_cart {

constexpr uint32_t kBank = 0x810000;
constexpr int kRows = 6;
constexpr uint16_t kRowSpan = 4;         // bytes between the starts of two rows
constexpr int kThresholdWords = 64;      // rows overlap: row r starts 2 x r steps further on
constexpr uint16_t kSourceBase = 0xB000; // bank $9A: cell value v at $B000 + $10 v
constexpr uint16_t kPeriodTiles[2] = {0x2C5A, 0x2C5B};
constexpr uint16_t kMarkerOffsets[2] = {0x00CA, 0x00D0};

// BCD minutes and seconds of 15 x k seconds.
inline uint16_t threshold(int k) {
  const int t = 15 * k, min = t / 60, sec = t % 60;
  return (uint16_t)((min / 10) << 12 | (min % 10) << 8 | (sec / 10) << 4 | (sec % 10));
}
// The threshold that step s of row r must pass.
inline uint16_t threshold_of(int row, int step) { return threshold(row * kRowSpan / 2 + step); }
inline uint16_t source_of(uint16_t value) { return (uint16_t)(kSourceBase + 0x10 * value); }

inline std::vector<uint8_t> words(const std::vector<uint16_t> &w) {
  std::vector<uint8_t> out;
  for (uint16_t v : w) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
  }
  return out;
}

// Puts every table through `put` (a cartridge builder's or a fixture's).
inline void put(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  using namespace clock_gauge;
  std::vector<uint16_t> offsets, thresholds, sources;
  for (int r = 0; r < kRows; r++) offsets.push_back((uint16_t)(r * kRowSpan));
  for (int k = 0; k < kThresholdWords; k++) thresholds.push_back(threshold(k));
  for (uint16_t v = 0; v < 16; v++) sources.push_back(source_of(v));
  put(kBank | kRowOffsets, words(offsets));
  put(kBank | kThresholds, words(thresholds));
  put(kBank | kCellSources, words(sources));
  put(kBank | kPeriodCellTiles, words({kPeriodTiles[0], kPeriodTiles[1]}));
  put(kBank | kMarkerCopyOffsets, words({kMarkerOffsets[0], kMarkerOffsets[1]}));
}

}  // namespace gauge_cart
