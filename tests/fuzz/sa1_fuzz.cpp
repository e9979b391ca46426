// Fuzz target for the SA-1's save-state block and execution. A state comes
// from disk or from the other player, so whatever its bytes the chip must
// stay inside its I-RAM, BW-RAM and ROM while it runs and while the S-CPU
// reads and writes its windows.
//
// Input: the save-state block (zero-filled when short), then the bytes of
// the SA-1 program at ROM offset 0 ($00:8000). The ROM is 96 KB (not a
// power of two) and the BW-RAM 8 KB, both heap copies of exactly that size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/coproc/sa1.h"

namespace {
struct Replay {
  void (*visit)(void *, void *, size_t);
  const uint8_t *bytes;
  size_t at;
};
void replay(void *v, void *data, size_t n) {
  Replay *r = (Replay *)v;
  memcpy(data, r->bytes + r->at, n);
  r->at += n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> state(kSa1StateSize, 0);
  memcpy(state.data(), data, size < kSa1StateSize ? size : kSa1StateSize);
  std::vector<uint8_t> rom(0x18000, 0xEA);
  if (size > kSa1StateSize) {
    size_t n = size - kSa1StateSize;
    memcpy(rom.data(), data + kSa1StateSize, n < rom.size() ? n : rom.size());
  }
  std::vector<uint8_t> bwram(0x2000, 0);
  Sa1 *s = sa1_new(rom.data(), (uint32_t)rom.size(), bwram.data(), (uint32_t)bwram.size());
  if (!s) return 0;
  Replay r = {replay, state.data(), 0};
  sa1_serialize(s, &r);
  if (r.at != kSa1StateSize) abort();
  sa1_catch_up(s, s->clock + 20000);
  const uint8_t seed = state[0];
  for (uint32_t i = 0; i < 64; i++) {
    uint8_t bank = (uint8_t)(i * 37 + seed);
    uint16_t addr = (uint16_t)(i * 4099 + seed * 257);
    (void)sa1_cpu_read(s, bank, addr, 0);
    (void)sa1_cpu_pointer(s, bank, addr);
    (void)sa1_bus_read(s, (uint32_t)bank << 16 | addr);
    (void)sa1_peek(s, (uint32_t)bank << 16 | addr);
  }
  sa1_cpu_write(s, 0x00, 0x2236, seed);
  sa1_cpu_write(s, 0x00, 0x2237, seed);
  sa1_bus_write(s, 0x002247, seed);
  sa1_bus_write(s, 0x002254, seed);
  (void)sa1_bus_read(s, 0x00230D);
  sa1_catch_up(s, s->clock + 5000);
  sa1_free(s);
  return 0;
}
