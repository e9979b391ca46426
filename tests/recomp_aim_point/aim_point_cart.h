// The cartridge tables that the end reference point and the angle windows
// read (bank $81), shared by the interpreter-match cases and the edge tests.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace aim_point_cart {

// Offsets beyond the near end ($81:9A16) and the far end ($81:9A26): the
// extremes of a signed byte, zero and a few in between.
inline const std::vector<uint8_t> kNearOffsets = {0x00, 0x7F, 0x80, 0x01, 0xFF, 0x10, 0xF0, 0x20,
                                                  0xE0, 0x30, 0xD0, 0x40, 0xC0, 0x05, 0xFB, 0x7E};
inline const std::vector<uint8_t> kFarOffsets = {0x05, 0x85, 0x7F, 0x80, 0x00, 0xEE, 0x11, 0x33,
                                                 0xCC, 0x44, 0xBB, 0x55, 0xAA, 0x66, 0x99, 0x01};
// Window bounds per direction ($81:9902 lower, $81:990A upper).
inline const std::vector<uint8_t> kWindowLow = {0x3C, 0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x42};
inline const std::vector<uint8_t> kWindowHigh = {0x44, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x34, 0x4A};

// The second-level table ($81:9A36, 64 entries): entry k is (k x 5 + 3) AND 15.
inline uint8_t second_level(int k) { return (uint8_t)((k * 5 + 3) & 15); }
// The first-level table ($81:9AC3, 8 rows of 8 and a little more): entry i
// is (i x 7 + 1) AND 63.
inline uint8_t first_level(int i) { return (uint8_t)((i * 7 + 1) & 63); }

inline void put_tables(const Put &put) {
  put(0x819A16, kNearOffsets);
  put(0x819A26, kFarOffsets);
  std::vector<uint8_t> second(64 + 2), first(0x140 + 2);
  for (size_t k = 0; k < second.size(); k++) second[k] = second_level((int)k);
  for (size_t i = 0; i < first.size(); i++) first[i] = first_level((int)i);
  put(0x819A36, second);
  put(0x819AC3, first);
  put(0x819902, kWindowLow);
  put(0x81990A, kWindowHigh);
}

}  // namespace aim_point_cart
