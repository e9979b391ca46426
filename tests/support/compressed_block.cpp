#include "tests/support/compressed_block.h"

#include <algorithm>

std::vector<uint8_t> block_of(const std::vector<uint8_t> &commands, uint16_t flags) {
  const uint16_t header = (uint16_t)((commands.size() + 2) | flags);
  // Sized once and filled: GCC 12 at -O3 takes the commands inserted after
  // a two-byte vector for a copy past its end (-Warray-bounds) and would
  // fail a Release build that treats warnings as errors.
  std::vector<uint8_t> b(commands.size() + 2);
  b[0] = (uint8_t)header;
  b[1] = (uint8_t)(header >> 8);
  std::copy(commands.begin(), commands.end(), b.begin() + 2);
  return b;
}

std::vector<uint8_t> literal_commands(const std::vector<uint8_t> &bytes) {
  std::vector<uint8_t> c;
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = bytes.size() - at < 31 ? bytes.size() - at : 31;
    c.push_back((uint8_t)(0x80 | n));
    c.insert(c.end(), bytes.begin() + (long)at, bytes.begin() + (long)(at + n));
    at += n;
  }
  return c;
}

std::vector<uint8_t> zero_commands(size_t n) {
  std::vector<uint8_t> c;
  while (n > 0) {
    // A run of 2 to 257 that never leaves a single zero behind.
    size_t run = n > 257 ? 257 : n;
    if (n - run == 1) run--;
    c.insert(c.end(), {0xFF, (uint8_t)(run - 2)});
    n -= run;
  }
  return c;
}

std::vector<uint8_t> random_commands(std::mt19937 &rng, int max_commands) {
  std::vector<uint8_t> c;
  const int commands = 1 + (int)(rng() % (uint32_t)max_commands);
  for (int k = 0; k < commands; k++) {
    const uint32_t kind = rng() % 6;
    const uint8_t low = (uint8_t)(rng() % 32);
    if (kind == 0) {
      c.push_back((uint8_t)(rng() % 0x80));
      c.push_back((uint8_t)rng());
    } else if (kind == 1) {
      c.push_back((uint8_t)(0x80 | low));
      for (int i = 0; i < low; i++) c.push_back((uint8_t)rng());
    } else if (kind == 2) {
      c.push_back((uint8_t)(0xA0 | low));
      for (int i = 0; i < low + 2; i++) c.push_back((uint8_t)rng());
    } else if (kind == 3) {
      c.push_back((uint8_t)(0xC0 | low));
      c.push_back((uint8_t)rng());
    } else if (kind == 4) {
      c.push_back((uint8_t)(0xE0 | (rng() % 31)));
    } else {
      c.push_back(0xFF);
      c.push_back((uint8_t)rng());
    }
  }
  return c;
}

std::vector<uint8_t> decompressor_state_table() {
  const uint16_t states[6] = {0xBBE4, 0xBDDB, 0xBD71, 0xBD05, 0xBCDA, 0xBCFB};
  std::vector<uint8_t> t;
  for (uint16_t s : states) t.insert(t.end(), {(uint8_t)s, (uint8_t)(s >> 8)});
  return t;
}
