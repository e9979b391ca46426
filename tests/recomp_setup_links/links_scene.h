// The scene of the link-record tests: 22 player pages with their team
// pages, flags and old link words, the five link records from $1AA0, both
// team records' counts and lists, a sorted player list, and the cartridge's
// record lists (bank $81) and filter table ($83:CF86).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace links_scene {

// Team record lists (one byte per record: its offset from $1AA0).
constexpr uint32_t kTeam1List = 0x81B800;
constexpr uint32_t kTeam2List = 0x81B810;
constexpr uint8_t kTeam1Bytes[16] = {0x00, 0x30, 0x60, 0x90, 0xC0, 0x30, 0x60, 0x90,
                                     0xC0, 0x00, 0x30, 0x60, 0x90, 0xC0, 0x00, 0x30};
constexpr uint8_t kTeam2Bytes[16] = {0x90, 0x60, 0xC0, 0x30, 0x00, 0x90, 0x60, 0xC0,
                                     0x30, 0x00, 0x90, 0x60, 0xC0, 0x30, 0x00, 0x90};
// Record lists of the sorted-list links, by set index ($81:AF87).
constexpr uint16_t kSetLists[4] = {0xB820, 0xB840, 0xB860, 0xB880};
constexpr uint16_t kSet0[] = {0x1AA0, 0x1AD0, 0x9B00, 0x1B30, 0x00FF};  // 2 + 2
constexpr uint16_t kSet1[] = {0x1AD0, 0x1B00, 0x9B60, 0x00FF};          // 2 + 1
constexpr uint16_t kSet2[] = {0x1AA0, 0x1AD0, 0x1B00, 0x9B30, 0x1B60, 0x00FF};  // 3 + 2
constexpr uint16_t kSet3[] = {0x1B60, 0x9AA0, 0x1AD0, 0x1B00, 0x1B30, 0x00FF};  // 1 + 4
constexpr uint16_t kPageTest = 0xCFA4, kKeeperTest = 0xCFAA;

// Puts the cartridge tables through `put` (24-bit address, byte).
inline void put_tables(const std::function<void(uint32_t, uint8_t)> &put) {
  for (int k = 0; k < 16; k++) {
    put(kTeam1List + k, kTeam1Bytes[k]);
    put(kTeam2List + k, kTeam2Bytes[k]);
  }
  auto words = [&](uint32_t at, const uint16_t *w, int n) {
    for (int k = 0; k < n; k++) {
      put(at + 2 * k, (uint8_t)w[k]);
      put(at + 2 * k + 1, (uint8_t)(w[k] >> 8));
    }
  };
  words(0x81AF87, kSetLists, 4);
  words(0x810000 | kSetLists[0], kSet0, 5);
  words(0x810000 | kSetLists[1], kSet1, 4);
  words(0x810000 | kSetLists[2], kSet2, 6);
  words(0x810000 | kSetLists[3], kSet3, 6);
  for (int k = 0; k < 15; k++) {
    const uint16_t t = k == 3 ? kPageTest : kKeeperTest;
    put(0x83CF86 + 2 * k, (uint8_t)t);
    put(0x83CF86 + 2 * k + 1, (uint8_t)(t >> 8));
  }
}

// The value a record gives its page (+$2A) and its page word before the
// run (+$2C), record k at $1AA0 + $30 k.
inline uint16_t record_value(int k) { return (uint16_t)(0x8600 + 0x11 * k); }
inline uint16_t record_old(int k) { return (uint16_t)(0xEE00 + k); }
// A page's flags and link word before the run.
inline uint16_t page_flags(uint16_t page) { return (uint16_t)(0x0100 | page >> 8); }
inline uint16_t page_old_link(uint16_t page) { return (uint16_t)(0x5C00 | page >> 8); }

// All 22 pages active, the records, both teams' counts and lists ($B800 and
// $B810), the restart player, the set index and kind; the sorted list is
// left empty (a zero word at $1D40).
inline void scene(uint8_t *w, uint16_t count1, uint16_t count2, uint16_t restart_player = 0x0000) {
  for (uint32_t p = 0x0500; p <= 0x1A00; p += 0x100) {
    const bool keeper = p == 0x0500 || p == 0x1000;
    put16(w, p + 0x30, keeper ? 0x0001 : (uint16_t)(0x0102 + (p >> 8)));
    put16(w, p + 0x9A, p < 0x1000 ? 0x0D00 : 0x0E00);
    put16(w, p + 0x6E, page_flags((uint16_t)p));
    put16(w, p + 0x5C, page_old_link((uint16_t)p));
  }
  put16(w, 0x0430, 0x0000);  // the page below team 1's goalkeeper holds no player
  for (int k = 0; k < 5; k++) {
    put16(w, 0x1AA0 + 0x30 * k + 0x2A, record_value(k));
    put16(w, 0x1AA0 + 0x30 * k + 0x2C, record_old(k));
  }
  put16(w, 0x0DC8, (uint16_t)kTeam1List);
  put16(w, 0x0EC8, (uint16_t)kTeam2List);
  put16(w, 0x0DCA, count1);
  put16(w, 0x0ECA, count2);
  put16(w, 0x00A6, restart_player);
  put16(w, 0x1D40, 0x0000);
  put16(w, 0x0030, 0x0000);
  put16(w, 0x00C0, 0x0000);
  put16(w, 0x11E6, 0x0000);
  put16(w, 0x11E8, 0x0700);
}

inline void inactive(uint8_t *w, const std::vector<uint16_t> &pages) {
  for (uint16_t p : pages) put16(w, p + 0x30, 0x0000);
}

// The sorted player list from $1D40, ended by a zero word.
inline void sorted(uint8_t *w, const std::vector<uint16_t> &pages) {
  uint32_t at = 0x1D40;
  for (uint16_t p : pages) {
    put16(w, at, p);
    at += 2;
  }
  put16(w, at, 0x0000);
}

}  // namespace links_scene
