// The cartridge data of the password codec's tests: the descriptor lists
// of every campaign kind in bank $81 ($81:B2E4-$81:B510, one after another
// with the five bytes between lists, the first four zero), and the symbol
// counts by campaign index at $81:E44D. The field addresses and widths are
// this cartridge's own; each kind's lists have the descriptor counts and
// total bit widths of the password format, and every first list begins
// with the two kind bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace password_cart {

struct Field {
  uint16_t at;   // bank $7E
  uint8_t bits;
};
using List = std::vector<Field>;

// The campaign kinds of the tests, in the order of the symbol-count table's
// first entries.
enum Kind { kSeries7, kSeries8, kSeries, kCup3, kCup9, kCup, kBit1, kBit10, kBit12, kKinds };

struct KindInfo {
  const char *name;
  uint16_t word;             // a CampaignKind word of the kind
  int bytes;                 // n, the password's bytes
  int symbols;               // its symbol count
  std::vector<uint32_t> lists;  // the lists packed, in order
};

inline const KindInfo &kind(int k) {
  static const KindInfo kInfo[kKinds] = {
      {"series, bit 7", 0x00A0, 8, 11, {0x81B379}},
      {"series, bit 8", 0x0120, 6, 8, {0x81B393}},
      {"series", 0x0020, 37, 50, {0x81B2E4}},
      {"cup, bit 3", 0x000C, 29, 39, {0x81B3A7, 0x81B3EF}},
      {"cup, bit 9", 0x0204, 9, 12, {0x81B3A7, 0x81B3BB}},
      {"cup", 0x0004, 11, 15, {0x81B3A7, 0x81B3CC}},
      {"bit 1", 0x0002, 15, 20, {0x81B451, 0x81B468}},
      {"bit 10", 0x0400, 18, 24, {0x81B451, 0x81B4A6}},
      {"bit 12", 0x1000, 20, 27, {0x81B4DB}},
  };
  return kInfo[k];
}

constexpr uint32_t kSymbolCounts = 0x81E44D;
// The counts by campaign index: the nine kinds above, then other counts
// between 1 and 60.
inline std::vector<uint8_t> symbol_counts() {
  std::vector<uint8_t> v;
  for (int k = 0; k < kKinds; k++) v.push_back((uint8_t)kind(k).symbols);
  for (uint8_t c : {1, 60, 2, 30, 45, 9, 13, 58, 7, 33, 19, 41, 5, 59, 22}) v.push_back(c);
  return v;
}

inline List with_kind(List tail) {
  List l = {{0x1648, 8}, {0x1649, 8}};
  l.insert(l.end(), tail.begin(), tail.end());
  return l;
}

// The lists by address.
inline std::vector<std::pair<uint32_t, List>> lists() {
  List series = with_kind({{0x1652, 6}, {0x1640, 4}});
  for (int k = 0; k < 36; k++) series.push_back({(uint16_t)(0xDC26 + 2 * k), 6});
  for (Field f : {Field{0x1642, 5}, Field{0x1644, 5}, Field{0x1656, 5}, Field{0x1680, 5}, Field{0x1682, 5},
                  Field{0xDD00, 5}, Field{0xDD02, 4}, Field{0xDD04, 4}})
    series.push_back(f);
  List cup3 = {{0x0DA0, 9}};  // wider than a byte: zero bits follow the field's eight
  for (int k = 0; k < 30; k++) cup3.push_back({(uint16_t)(0xDDB0 + k), 6});
  List bit1b = {{0x1684, 6}, {0x1685, 6}, {0x1686, 6}, {0x1687, 6}, {0x1688, 6}, {0x1689, 6},
                {0x1642, 3}, {0x1644, 3}, {0x1656, 3}, {0x1680, 2}, {0x1682, 2}, {0x1F9C, 2},
                {0x1690, 2}, {0x1691, 2}, {0x1692, 2}, {0x1693, 2}, {0x168A, 2}, {0x168B, 2}, {0x168C, 2}};
  List bit10b;
  for (int k = 0; k < 15; k++) bit10b.push_back({(uint16_t)(0xDDC0 + k), 6});
  bit10b.push_back({0x1656, 3});
  List bit12 = with_kind({});
  for (uint16_t at : {0x1652, 0x1640, 0x1642, 0x1644, 0x1656, 0x1680, 0x1682, 0x1646, 0x1684, 0x1685, 0x1686,
                      0x1687, 0x1688, 0x1689, 0x168A, 0x168B})
    bit12.push_back({at, 8});
  return {
      {0x81B2E4, series},
      {0x81B379, with_kind({{0x1652, 6}, {0x1640, 5}, {0x1656, 6}, {0x1680, 5}, {0x1682, 6}})},
      {0x81B393, with_kind({{0x1652, 5}, {0x1640, 4}, {0x1642, 5}})},
      {0x81B3A7, with_kind({{0x1652, 4}, {0x1640, 3}, {0x1656, 4}})},
      {0x81B3BB, {{0xDC00, 7}, {0xDC01, 7}, {0xDC02, 7}, {0x1642, 2}}},
      {0x81B3CC, {{0xDC00, 7}, {0xDC01, 7}, {0xDC02, 7}, {0xDC03, 7}, {0xDE56, 7}, {0x1642, 2}, {0x1644, 2},
                  {0x1646, 2}, {0x1680, 2}, {0x1682, 1}}},
      {0x81B3EF, cup3},
      {0x81B451, with_kind({{0x1652, 5}, {0x1640, 5}, {0x1646, 2}, {0x167C, 4}})},
      {0x81B468, bit1b},
      {0x81B4A6, bit10b},
      {0x81B4DB, bit12},
  };
}

inline const List &list_at(uint32_t at) {
  static const std::vector<std::pair<uint32_t, List>> all = lists();
  for (const auto &p : all)
    if (p.first == at) return p.second;
  static const List none;
  return none;
}

// The descriptor bytes from $81:B2E1 (the zero word in front of the first
// list) to $81:B512 (the end word of the last).
inline void put(const Put &put) {
  std::vector<uint8_t> b = {0, 0, 0};
  uint32_t at = 0x81B2E4;
  for (const auto &p : lists()) {
    while (at + 5 <= p.first) {  // the gap: end word, start word, a byte
      b.insert(b.end(), {0, 0, 0, 0, 0x11});
      at += 5;
    }
    for (const Field &f : p.second) b.insert(b.end(), {(uint8_t)f.at, (uint8_t)(f.at >> 8), f.bits});
    at += 3 * (uint32_t)p.second.size();
  }
  b.insert(b.end(), {0, 0});
  put(0x81B2E1, b);
  put(kSymbolCounts, symbol_counts());
}

}  // namespace password_cart

namespace password_cart {

// Whether the codec keeps a field of kind `k` halved in the password (the
// game stores it doubled) and the one kept one higher.
inline bool halved(int k, uint16_t at) {
  switch (k) {
    case kCup3: return at == 0x0DA0 || (at >= 0xDDB0 && at <= 0xDDCD);
    case kCup9: return at >= 0xDC00 && at <= 0xDC02;
    case kCup: return (at >= 0xDC00 && at <= 0xDC03) || at == 0xDE56;
    case kBit1: return at >= 0x1684 && at <= 0x1689;
    case kBit10: return at >= 0xDDC0 && at <= 0xDDCE;
    default: return false;
  }
}
inline bool team_list(uint16_t at) { return at >= 0xDDB0 && at <= 0xDDCE; }

// A running campaign of kind `k` in its stored form: every field of the
// kind's lists a value its width holds (doubled where the codec halves it;
// team lists below $54 or $FF; $167C of the bit-10 kind one higher, $1646
// below 3; the series pairs' first bytes at most the round index), the kind
// word, the key word $0078.
inline void campaign_state(uint8_t *w, int k, uint32_t seed, uint16_t key) {
  const KindInfo &info = kind(k);
  w[0x1648] = (uint8_t)info.word;
  w[0x1649] = (uint8_t)(info.word >> 8);
  w[0x0078] = (uint8_t)key;
  w[0x0079] = (uint8_t)(key >> 8);
  w[0x0DA1] = 0;
  for (uint32_t l : info.lists)
    for (const Field &f : list_at(l)) {
      if (f.at == 0x1648 || f.at == 0x1649) continue;
      seed = seed * 1103515245u + 12345u;
      const uint32_t r = seed >> 16;
      const int bits = f.bits > 8 ? 8 : f.bits;
      uint8_t v = (uint8_t)(r & ((1u << bits) - 1));
      if (halved(k, f.at)) {
        v = (uint8_t)(2 * (r & ((1u << (bits > 7 ? 7 : bits)) - 1)));
        if (team_list(f.at) && v >= 0x54) v = 0xFF;
        if (f.at == 0x0DA0 && v >= 0x54) v = 0x52;
      }
      if (k == kBit10 && f.at == 0x167C) v = (uint8_t)(1 + (r & 15));
      if (k == kBit10 && f.at == 0x1646) v = (uint8_t)(r % 3);
      w[f.at] = v;
    }
  if (k == kSeries) {
    const uint8_t round = w[0x1652];
    for (int p = 0; p < 36; p++) {
      w[0xDC26 + 2 * p] = (uint8_t)(w[0xDC26 + 2 * p] % (round + 1));
      w[0xDC27 + 2 * p] = (uint8_t)(round - w[0xDC26 + 2 * p]);
    }
  }
}

}  // namespace password_cart
