// The cartridge data of the campaign entries' tests: the team tables of
// banks $81, $82 and $8B, the campaign steps' table $8B:F7D4, and the bytes
// that stand where the entries' interpreted continuations go on (returns,
// with the pulls of what an entry pushed).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace campaign_cart {

// Table byte k: a pattern that tells the tables and the indexes apart.
inline uint8_t table_byte(uint32_t table, int k) { return (uint8_t)((table >> 4) ^ (k * 7 + 3)); }

inline std::vector<uint8_t> table(uint32_t base, int n) {
  std::vector<uint8_t> b;
  for (int k = 0; k < n; k++) b.push_back(table_byte(base, k));
  return b;
}

inline void put(const Put &put) {
  put(0x82FB0B, table(0x82FB0B, 256));
  put(0x82F817, table(0x82F817, 256));
  put(0x82F486, table(0x82F486, 256));
  put(0x81D8C9, table(0x81D8C9, 256));
  put(0x8BF7AB, table(0x8BF7AB, 128));
  put(0x8BF7D4, table(0x8BF7D4, 256));
  // Where the campaign step $85:D88E hands over: DB pulled, a long return.
  // Past the register fill's 8-bit hand-over at $85:DDD2 (its $00 passed
  // over): a return.
  put(0x85D898, {0xAB, 0x6B});
  put(0x85DDD3, {0x60});
  // Where $85:B91C, $85:C760 and $85:C174 hand over: returns (the last
  // pulls the X it pushed); where the kind test of $85:C675 and the team
  // look-up $85:C6F5 hand over: long returns.
  put(0x85B91E, {0x60});
  put(0x85C768, {0x60});
  put(0x85C187, {0xFA, 0x60});
  put(0x85C18C, {0xFA, 0x60});
  put(0x85C67A, {0x6B});
  put(0x85C709, {0x6B});
  // Where $85:C79B and $85:C77B hand over: D and X pulled, a long return.
  put(0x85C79F, {0x2B, 0xFA, 0x6B});
  put(0x85C787, {0x2B, 0xFA, 0x6B});
}

}  // namespace campaign_cart
