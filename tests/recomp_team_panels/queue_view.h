// The VRAM transfer queue as the canary-WRAM tests set it up and read it
// back (entries from $7E:2000, data words from $7E:2400), and the hardware
// multiplier that the routines' products come from.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/game_fixture.h"

namespace queue_view {

constexpr uint16_t kEntries = 0x2000;
constexpr uint16_t kData = 0x2400;

struct Entry {
  uint16_t vram;
  uint16_t count;  // bytes
  std::vector<uint16_t> words;
};

// Empty queue: both pointers at their areas.
inline void reset(GameFixture &f) {
  f.set16(0x0048, kEntries);
  f.set16(0x004A, kData);
}

// The entries queued since reset(), with the words each one sends.
inline std::vector<Entry> entries(const GameFixture &f) {
  std::vector<Entry> out;
  for (uint16_t e = kEntries; e < f.w16(0x0048); e = (uint16_t)(e + 10)) {
    Entry n{f.w16(e + 4), f.w16(e + 8), {}};
    const uint16_t src = f.w16(e + 6);
    for (uint16_t k = 0; k < n.count && k < 0x200; k = (uint16_t)(k + 2)) n.words.push_back(f.w16(src + k));
    out.push_back(n);
  }
  return out;
}

// The data words appended since reset().
inline std::vector<uint16_t> data(const GameFixture &f) {
  std::vector<uint16_t> out;
  for (uint16_t a = kData; a < f.w16(0x004A); a = (uint16_t)(a + 2)) out.push_back(f.w16(a));
  return out;
}

// The CPU's multiplier and divider: reads of $4214-$4217 answer from the
// last bytes written to $4202/$4203 (product in $4216) or $4204-$4206
// (quotient in $4214, remainder in $4216), whichever was started last.
inline void multiplier(GameFixture &f) {
  f.read_hook = [&f](uint16_t addr, uint8_t *v) {
    if (addr < 0x4214 || addr > 0x4217) return false;
    bool divided = false;
    for (auto it = f.regs.rbegin(); it != f.regs.rend(); ++it) {
      if (it->kind != 'w' || (it->addr != 0x4203 && it->addr != 0x4206)) continue;
      divided = it->addr == 0x4206;
      break;
    }
    uint16_t quotient = 0, rest = 0;
    if (divided) {
      const uint16_t dividend = (uint16_t)(f.last_write(0x4204, 0) | f.last_write(0x4205, 0) << 8);
      const uint8_t divisor = f.last_write(0x4206, 0);
      quotient = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
      rest = divisor ? (uint16_t)(dividend % divisor) : dividend;
    } else {
      rest = (uint16_t)(f.last_write(0x4202, 0) * f.last_write(0x4203, 0));
    }
    const uint16_t word = addr < 0x4216 ? quotient : rest;
    *v = (addr & 1) ? (uint8_t)(word >> 8) : (uint8_t)word;
    return true;
  };
}

}  // namespace queue_view
