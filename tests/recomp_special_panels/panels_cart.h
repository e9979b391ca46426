// The cartridge data the number panels read, shared by the
// interpreter-match cartridge and the canary-WRAM tests: the large digits,
// the goal list's places, labels, small digits and separator columns, the
// resource table and the sequence's texts of bank $81, and resource lists in bank $82 that end at
// once (type $80), which the loader's fast path leaves alone.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace panels_cart {

// Large digits: top halves $0180 + d (priority clear for even d, set for odd
// d), bottom halves $8190 + d.
inline uint16_t digit_top(int d) { return (uint16_t)(0x0180 + d + (d & 1 ? 0x2000 : 0)); }
inline uint16_t digit_bottom(int d) { return (uint16_t)(0x8190 + d); }
// What the writers store: the table word with the priority bit.
inline uint16_t shown_top(int d) { return (uint16_t)(digit_top(d) | 0x2000); }
inline uint16_t shown_bottom(int d) { return (uint16_t)(digit_bottom(d) | 0x2000); }

// Goal-list places by row 0-3: tens column of the first and second place,
// time text start of the first and second place.
inline uint16_t score_first(int r) { return (uint16_t)(0x5A02 + 0x40 * r); }
inline uint16_t score_second(int r) { return (uint16_t)(0x5A10 + 0x40 * r); }
inline uint16_t time_first(int r) { return (uint16_t)(0x5A05 + 0x40 * r); }
inline uint16_t time_second(int r) { return (uint16_t)(0x5A14 + 0x40 * r); }
inline uint16_t separator(int r) { return (uint16_t)(0x5A0C + 0x40 * r); }
constexpr uint16_t kLabelEven = 0xE8C0;  // two tiles
constexpr uint16_t kLabelOdd = 0xE8D0;   // empty
constexpr uint16_t kLabelEvenTiles[2] = {0x2461, 0x2462};
inline uint16_t small_digit(int d) { return (uint16_t)(0x0430 + d); }

// The resource table by setting 0-3, and the lists named in code.
constexpr uint16_t kResources[4] = {0xB000, 0xB010, 0xB020, 0xB030};
constexpr uint16_t kNamedLists[7] = {0x896C, 0xA067, 0x899C, 0x89CF, 0xA07B, 0x8A0C, 0xA071};

// The large digits.
inline void put_digits(const Put &put) {
  std::vector<uint8_t> digits;
  for (int d = 0; d < 10; d++) append16(digits, digit_top(d));
  for (int d = 0; d < 10; d++) append16(digits, digit_bottom(d));
  put(0x81E5A0, digits);
}

// The goal list's places, labels, small digits and separator columns.
inline void put_goal_list(const Put &put) {
  std::vector<uint8_t> places, times, seps;
  for (int r = 0; r < 4; r++) {
    append16(places, score_first(r));
    append16(places, score_second(r));
    append16(times, time_first(r));
    append16(times, time_second(r));
  }
  for (int r = 0; r < 6; r++) append16(seps, separator(r));
  put(0x81E841, places);
  put(0x81E851, times);
  put(0x81E861, {(uint8_t)kLabelEven, (uint8_t)(kLabelEven >> 8), (uint8_t)kLabelOdd, (uint8_t)(kLabelOdd >> 8)});
  std::vector<uint8_t> small;
  for (int d = 0; d < 10; d++) append16(small, small_digit(d));
  put(0x81E875, small);
  put(0x81E889, seps);
  std::vector<uint8_t> even;
  for (uint16_t t : kLabelEvenTiles) append16(even, t);
  append16(even, 0xFFFF);
  put(0x810000 | kLabelEven, even);
  put(0x810000 | kLabelOdd, le16(0xFFFF));
}

// The resource table and lists that end at once, of a type the loader's
// fast path does not take.
inline void put_resources(const Put &put) {
  std::vector<uint8_t> table;
  for (uint16_t r : kResources) append16(table, r);
  put(0x81E8A3, table);
  for (uint16_t r : kResources) put(0x820000 | r, {0x80});
  for (uint16_t r : kNamedLists) put(0x820000 | r, {0x80});
}

// The sequence's texts: each record a VRAM word address, two characters
// and the end byte.
constexpr uint16_t kTexts[9] = {0xE511, 0xE527, 0xE52C, 0xE533, 0xE540, 0xE550, 0xE560, 0xE574, 0xE582};
inline void put_texts(const Put &put) {
  for (int k = 0; k < 9; k++) {
    const uint16_t vram = (uint16_t)(0x5900 + 0x20 * k);
    put(0x810000 | kTexts[k], {(uint8_t)vram, (uint8_t)(vram >> 8), (uint8_t)(0x41 + k), (uint8_t)(0x61 + k), 0xFF});
  }
}

inline void put(const Put &put) {
  put_digits(put);
  put_texts(put);
  put_goal_list(put);
  put_resources(put);
}

}  // namespace panels_cart
