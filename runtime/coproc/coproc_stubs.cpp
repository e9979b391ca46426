// Placeholder coprocessors for the SuperFX and SA-1 boards: every board type
// loads and its windows answer, but these chips compute nothing yet. Reads
// give 0 (or the plain ROM/RAM byte where the chip would only pass it
// through), writes are dropped, catch-up does nothing.
#include <cstdlib>

#include "runtime/coproc/coproc.h"

namespace {
struct ChipMemory {
  uint8_t *rom;
  uint32_t rom_size;
  uint8_t *ram;
  uint32_t ram_size;
};
}  // namespace

struct Sa1 { ChipMemory mem; uint32_t cpu_address; };

template <typename T>
static T *chip_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  T *chip = (T *)calloc(1, sizeof(T));
  if (chip) chip->mem = ChipMemory{rom, rom_size, ram, ram_size};
  return chip;
}

// ---- SA-1 --------------------------------------------------------------------
Sa1 *sa1_new(uint8_t *rom, uint32_t rom_size, uint8_t *bwram, uint32_t bwram_size) {
  return chip_new<Sa1>(rom, rom_size, bwram, bwram_size);
}
void sa1_free(Sa1 *sa1) { free(sa1); }
void sa1_reset(Sa1 *) {}
void sa1_set_cpu_address(Sa1 *sa1, uint32_t addr24) {
  if (sa1) sa1->cpu_address = addr24;
}
void sa1_catch_up(Sa1 *, uint64_t) {}
uint8_t sa1_cpu_read(Sa1 *, uint8_t, uint16_t, uint8_t) { return 0; }
void sa1_cpu_write(Sa1 *, uint8_t, uint16_t, uint8_t) {}
uint8_t *sa1_cpu_pointer(Sa1 *, uint8_t, uint16_t) { return nullptr; }
void sa1_serialize(Sa1 *, void *) {}
