// The object pool's and the record clears' cartridge tables as the tests put
// them in bank $81, the cartridge-only bytes after the native prefixes, and
// a pool laid out in work RAM: the root, a run of records in use in list
// order with their depths, and the rest free in table order.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "recomp/kickoff/kickoff_pool.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "tests/support/bytes.h"

namespace pool_cart {

using namespace kickoff_pool;

constexpr uint32_t kBank = 0x810000;
constexpr int kRecords = 47;
// Entry 47 of the pool table: read as the last record's link, never kept;
// it is also the first block of the extra clear table.
constexpr uint16_t kEntry47 = 0x0C00;
// The runner's next-record word the tests name in $142A.
constexpr uint16_t kCursorWord = 0x0B00;

// Record k of the table: the records of $1440-$1FFF, in a scrambled order
// (7k mod 47), so the free list's order is the table's and not the
// addresses'.
inline uint16_t record(int k) { return (uint16_t)(0x1440 + 0x40 * ((k * 7) % kRecords)); }
// Block k (0-13) of the extra clear table: entry 47, the two words after it
// (blocks at $0C40 and $0C80), then blocks of $0C00-$0F7F.
inline uint16_t extra_block(int k) { return (uint16_t)(0x0C00 + 0x40 * k); }

inline std::vector<uint8_t> words(const std::vector<uint16_t> &w) {
  std::vector<uint8_t> out;
  for (uint16_t v : w) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
  }
  return out;
}

// Puts the tables and the cartridge-only bytes through `put`.
inline void put(const std::function<void(uint32_t, const std::vector<uint8_t> &)> &put) {
  std::vector<uint16_t> table;
  for (int k = 0; k < kRecords; k++) table.push_back(record(k));
  for (int k = 0; k < 14; k++) table.push_back(extra_block(k));  // entry 47 on
  put(kBank | kRecordTable, words(table));
  // The bytes the interpreter runs after the native prefixes (the
  // cartridge's own code there is not part of this program): the reset
  // prelude's tail returns; $A4:D3B5's pulls D and returns; $A4:D564's
  // pulls its two bytes and returns; the park returns.
  std::vector<uint8_t> prelude(11, 0xEA);
  prelude.back() = 0x6B;
  put(0xA4D3FA, prelude);
  put(0xA4D3B9, {0x2B, 0x6B});
  put(0xA4D569, {0xFA, 0x68, 0x6B});
  put(0xA4D641, {0x6B, 0x6B});
}

// A record in use: its table entry and its depth (1 or more).
struct InUse {
  int k;
  uint8_t depth;
};

// Lays the pool out in `w`: the root, then `list` in list order, the
// remaining records free in table order (the last ending with $FFFF), the
// count in use, and the runner's next-record word at kCursorWord holding
// `cursor`.
inline void lay(uint8_t *w, const std::vector<InUse> &list, uint16_t cursor = kPoolRoot) {
  std::vector<uint16_t> order = {kPoolRoot};
  bool used[kRecords] = {};
  for (const InUse &u : list) {
    order.push_back(record(u.k));
    used[u.k] = true;
  }
  for (size_t i = 0; i < order.size(); i++) {
    const uint16_t at = order[i];
    const uint16_t prev = order[(i + order.size() - 1) % order.size()];
    const uint16_t next = order[(i + 1) % order.size()];
    w[at + kRecPrev] = (uint8_t)(prev >> 5);
    w[at + kRecDepth] = i == 0 ? 0 : list[i - 1].depth;
    put16(w, at + kRecNext, next);
  }
  uint16_t head = kPoolEnd;
  std::vector<uint16_t> free;
  for (int k = 0; k < kRecords; k++)
    if (!used[k]) free.push_back(record(k));
  for (size_t i = 0; i < free.size(); i++)
    put16(w, free[i] + kRecNext, i + 1 < free.size() ? free[i + 1] : kPoolEnd);
  if (!free.empty()) head = free.front();
  put16(w, kPoolFreeHead, head);
  put16(w, kPoolInUse, (uint16_t)list.size());
  put16(w, kPoolCursorPtr, kCursorWord);
  put16(w, kCursorWord, cursor);
}

// A creator's record in use at depth 1 and the rest free, or (`full`) every
// other record taken too, below it: the pool a screen object's creation
// takes its record from.
inline std::vector<InUse> creator_in_use(int creator, bool full) {
  std::vector<InUse> used = {{creator, 1}};
  if (full)
    for (int k = 0; k < kRecords; k++)
      if (k != creator) used.push_back({k, 2});
  return used;
}

}  // namespace pool_cart
