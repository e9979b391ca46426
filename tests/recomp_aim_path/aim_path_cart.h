// The bank-$81 tables the squad-record word, the ball at the carrier, the
// path prediction and the ball heading read, shared by the
// interpreter-match and the edge tests.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace aim_path_cart {

constexpr uint32_t kCurve = 0x8195DB;         // q(t): 16 signed bytes, then the record offsets
constexpr uint32_t kRecordOffsets = 0x8195EB;  // 32 words by roster index
constexpr uint32_t kFacingHeadings = 0x819632;  // a byte per facing
constexpr uint32_t kRecordIndex = 0x819AC3;    // bytes by record index
constexpr uint16_t kPoseTable = 0xA000;        // in the data bank: a byte per facing, then records
constexpr uint32_t kPoseTable24 = 0x81A000;

// q(t): small squares, then negative bytes.
inline int8_t curve(int t) {
  static const int8_t q[16] = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, -112, -87, -60, -31};
  return q[t & 15];
}
// The team-1 record of roster index r (bank $7E).
inline uint16_t record_offset(int r) { return (uint16_t)(0x3E00 + 10 * r); }
inline uint8_t facing_heading(int facing) { return (uint8_t)(0x03 + 0x29 * facing); }
inline uint8_t record_index(int i) { return (uint8_t)(i ^ 0x5A); }
// Pose records: facing f's list starts 8 + 12f bytes after the table; record k
// of it holds x, y and height offsets.
inline int8_t pose(int facing, int record, int axis) {
  return (int8_t)(facing * 23 - 70 + record * 11 + axis * 37);
}

inline void put_tables(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  std::vector<uint8_t> q;
  for (int t = 0; t < 16; t++) q.push_back((uint8_t)curve(t));
  put(kCurve, q);
  std::vector<uint8_t> offsets;
  for (int r = 0; r < 32; r++) {
    offsets.push_back((uint8_t)record_offset(r));
    offsets.push_back((uint8_t)(record_offset(r) >> 8));
  }
  put(kRecordOffsets, offsets);
  std::vector<uint8_t> headings;
  for (int f = 0; f < 256; f++) headings.push_back(facing_heading(f));
  put(kFacingHeadings, headings);
  std::vector<uint8_t> index;
  for (int i = 0; i < 256; i++) index.push_back(record_index(i));
  put(kRecordIndex, index);
  std::vector<uint8_t> poses;
  for (int f = 0; f < 8; f++) poses.push_back((uint8_t)(8 + 12 * f));
  for (int f = 0; f < 8; f++)
    for (int k = 0; k < 4; k++)
      for (int a = 0; a < 3; a++) poses.push_back((uint8_t)pose(f, k, a));
  put(kPoseTable24, poses);
}

}  // namespace aim_path_cart
