// The bank-$81 tables the relative-angle lookups and the follower slots
// read, shared by the interpreter-match and the edge tests.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace aim_select_cart {

constexpr uint32_t kFollowerLooks = 0x8194A1;  // look words by direction
constexpr uint32_t kFollowerAddrs = 0x81952D;  // words: slot k's record at +2k
constexpr uint32_t kFacingWords = 0x8196B2;    // 8 words, then the 64 bytes at $96C2
constexpr uint32_t kRelDirBytes = 0x8196C2;
constexpr uint32_t kSectorBytes = 0x819A52;    // 16 bytes

// Distinct entries with the top bit set in some, so N and the masks show.
inline uint8_t sector_byte(int i) { return (uint8_t)(0x0B + 0x27 * i); }
inline uint8_t rel_dir_byte(int i) { return (uint8_t)(0xC3 ^ (0x11 * i)); }
inline uint16_t facing_word(int i) { return (uint16_t)(0x8001 + 0x1234 * i); }
inline uint16_t look_word(int dir) { return (uint16_t)(0x4A00 + 0x0102 * dir); }
constexpr uint16_t kRecords[4] = {0x1BC0, 0x1BF0, 0x1C20, 0x1C50};  // entry 0, then slots 1-3

inline void put_tables(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  auto words = [](const std::vector<uint16_t> &v) {
    std::vector<uint8_t> b;
    for (uint16_t w : v) {
      b.push_back((uint8_t)w);
      b.push_back((uint8_t)(w >> 8));
    }
    return b;
  };
  std::vector<uint16_t> looks;
  for (int d = 0; d < 16; d++) looks.push_back(look_word(d));
  put(kFollowerLooks, words(looks));
  put(kFollowerAddrs, words({kRecords[0], kRecords[1], kRecords[2], kRecords[3]}));
  std::vector<uint16_t> facing;
  for (int i = 0; i < 8; i++) facing.push_back(facing_word(i));
  put(kFacingWords, words(facing));
  std::vector<uint8_t> rel;
  for (int i = 0; i < 65; i++) rel.push_back(rel_dir_byte(i));
  put(kRelDirBytes, rel);
  std::vector<uint8_t> sectors;
  for (int i = 0; i < 17; i++) sectors.push_back(sector_byte(i));
  put(kSectorBytes, sectors);
}

// The pitch-to-object conversion $80:E19B of another package, as its bytes
// read at either width (STY $0000; TYA; SEC; SBC $009A; TAY; TXA; CLC;
// ADC $0000; SEC; SBC $0098; TAX; RTL), for carts that do not carry its
// reading yet.
inline const std::vector<uint8_t> &pitch_to_object_bytes() {
  static const std::vector<uint8_t> b = {0x8C, 0x00, 0x00, 0x98, 0x38, 0xED, 0x9A, 0x00, 0xA8, 0x8A,
                                         0x18, 0x6D, 0x00, 0x00, 0x38, 0xED, 0x98, 0x00, 0xAA, 0x6B};
  return b;
}

}  // namespace aim_select_cart
