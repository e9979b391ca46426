// A flat 16 MB bus for the interpreter tests: every address is RAM. It can
// log the writes (and, when asked, the reads) so a test can check the order
// of bus accesses, and it can serve whole 16-bit accesses.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/interp/interp.h"

struct FlatBus {
  std::vector<uint8_t> mem = std::vector<uint8_t>(1u << 24);
  std::vector<std::pair<uint32_t, uint8_t>> writes;  // every byte written, in order
  std::vector<uint32_t> reads;                       // bytes read, when log_reads
  bool log_reads = false;
  // 16-bit accesses served as whole words (lo, hi, rmw), in order.
  std::vector<uint32_t> word_reads;
  std::vector<uint32_t> word_writes;
  std::vector<uint8_t> word_write_rmw;
};

inline uint8_t flat_read8(void *ud, uint32_t addr) {
  FlatBus *b = static_cast<FlatBus *>(ud);
  if (b->log_reads) b->reads.push_back(addr);
  return b->mem[addr & 0xFFFFFF];
}
inline void flat_write8(void *ud, uint32_t addr, uint8_t v) {
  FlatBus *b = static_cast<FlatBus *>(ud);
  b->writes.push_back({addr, v});
  b->mem[addr & 0xFFFFFF] = v;
}
inline bool flat_read16(void *ud, uint32_t lo, uint32_t hi, uint16_t *out) {
  FlatBus *b = static_cast<FlatBus *>(ud);
  b->word_reads.push_back(lo);
  *out = (uint16_t)(b->mem[lo & 0xFFFFFF] | (b->mem[hi & 0xFFFFFF] << 8));
  return true;
}
inline bool flat_write16(void *ud, uint32_t lo, uint32_t hi, uint16_t v, uint8_t rmw) {
  FlatBus *b = static_cast<FlatBus *>(ud);
  b->word_writes.push_back(lo);
  b->word_write_rmw.push_back(rmw);
  // Recorded byte by byte as well so the vector comparison sees them.
  b->writes.push_back({lo, (uint8_t)v});
  b->writes.push_back({hi, (uint8_t)(v >> 8)});
  b->mem[lo & 0xFFFFFF] = (uint8_t)v;
  b->mem[hi & 0xFFFFFF] = (uint8_t)(v >> 8);
  return true;
}

// Points an instance at the bus; with `words` the 16-bit callbacks are set too.
inline void flat_attach(InterpCpu *cpu, FlatBus *bus, bool words) {
  cpu->user_data = bus;
  cpu->read8 = flat_read8;
  cpu->write8 = flat_write8;
  cpu->read16 = words ? flat_read16 : nullptr;
  cpu->write16 = words ? flat_write16 : nullptr;
}
