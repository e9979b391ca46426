// The cartridge tables of the match clock on the test cartridges: the start
// times by match duration for the first and the later periods, and the
// twenty digit tile words (upper halves 0-9, then lower halves).
#pragma once
#include <cstdint>

namespace clock_cart {

constexpr uint32_t kPeriodStart = 0x81E893;
constexpr uint32_t kLaterStart = 0x81E89B;
constexpr uint32_t kDigitTiles = 0x81E5A0;

constexpr uint16_t kPeriodTimes[3] = {0x0300, 0x0500, 0x1000};
constexpr uint16_t kLaterTimes[3] = {0x0000, 0x0230, 0x0959};

// Tile word of digit d (0-9) in the upper (row 0) or lower (row 1) half.
constexpr uint16_t digit_tile(int d, int row) { return (uint16_t)(0x0100 + 0x10 * row + d); }

// Writes the three tables through `put(address, byte)`.
template <typename Put>
void put_tables(Put put) {
  for (int k = 0; k < 3; k++) {
    put(kPeriodStart + 2 * k, (uint8_t)kPeriodTimes[k]);
    put(kPeriodStart + 2 * k + 1, (uint8_t)(kPeriodTimes[k] >> 8));
    put(kLaterStart + 2 * k, (uint8_t)kLaterTimes[k]);
    put(kLaterStart + 2 * k + 1, (uint8_t)(kLaterTimes[k] >> 8));
  }
  for (int row = 0; row < 2; row++)
    for (int d = 0; d < 10; d++) {
      const uint32_t at = kDigitTiles + 2 * (10 * row + d);
      put(at, (uint8_t)digit_tile(d, row));
      put(at + 1, (uint8_t)(digit_tile(d, row) >> 8));
    }
}

}  // namespace clock_cart
