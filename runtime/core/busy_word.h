// The frame-busy word's store rule, in one place for every path that stores
// into work RAM (the bus and its in-place fast path, the interpreter floor's
// direct pages and its block move): the frame driver's busy word sits at
// $003C, and a byte of $80 stored there is kept as $01. Bank $7F holds no
// busy word (its offsets start at $10000).
#pragma once
#include <cstdint>

constexpr int32_t kBusyWordOffset = 0x003C;

// The byte to keep when `value` is stored at work-RAM offset `offset` (bank
// $7F from $10000 on).
__attribute__((always_inline)) inline uint8_t busy_word_store(int32_t offset, uint8_t value) {
  return (offset == kBusyWordOffset && value == 0x80) ? 0x01 : value;
}
