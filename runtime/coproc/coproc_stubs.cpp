// Placeholder coprocessors for the SuperFX, SA-1 and CX4 boards: every board
// type loads and its windows answer, but these chips compute nothing yet.
// Reads give 0 (or the plain ROM/RAM byte where the chip would only pass it
// through), writes are dropped, catch-up does nothing. The CX4 record is a
// plain calloc block because the cartridge frees it with free().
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

struct Cx4 { ChipMemory mem; };
struct SuperFx { ChipMemory mem; };
struct Sa1 { ChipMemory mem; uint32_t cpu_address; };

template <typename T>
static T *chip_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  T *chip = (T *)calloc(1, sizeof(T));
  if (chip) chip->mem = ChipMemory{rom, rom_size, ram, ram_size};
  return chip;
}

// ---- CX4 -------------------------------------------------------------------
Cx4 *cx4_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  return chip_new<Cx4>(rom, rom_size, ram, ram_size);
}
void cx4_load_firmware(Cx4 *, const char *) {}
void cx4_reset(Cx4 *) {}
void cx4_catch_up(Cx4 *, uint64_t) {}
bool cx4_busy(Cx4 *) { return false; }
uint8_t cx4_vector_read(Cx4 *, uint16_t) { return 0; }
uint8_t cx4_read(Cx4 *, uint16_t) { return 0; }
void cx4_write(Cx4 *, uint16_t, uint8_t) {}
uint8_t *cx4_ram_pointer(Cx4 *, uint16_t) { return nullptr; }
void cx4_serialize(Cx4 *, void *) {}

// ---- SuperFX -----------------------------------------------------------------
SuperFx *superfx_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  return chip_new<SuperFx>(rom, rom_size, ram, ram_size);
}
void superfx_free(SuperFx *fx) { free(fx); }
void superfx_reset(SuperFx *) {}
void superfx_catch_up(SuperFx *, uint64_t) {}
uint8_t superfx_read_reg(SuperFx *, uint16_t) { return 0; }
void superfx_write_reg(SuperFx *, uint16_t, uint8_t) {}
uint8_t superfx_cpu_ram_read(SuperFx *fx, uint32_t off, int) {
  if (!fx || !fx->mem.ram || fx->mem.ram_size == 0) return 0;
  return fx->mem.ram[off & (fx->mem.ram_size - 1)];
}
void superfx_cpu_ram_write(SuperFx *fx, uint32_t off, uint8_t value) {
  if (!fx || !fx->mem.ram || fx->mem.ram_size == 0) return;
  fx->mem.ram[off & (fx->mem.ram_size - 1)] = value;
}
uint8_t superfx_cpu_rom_read(SuperFx *fx, uint32_t off, int) {
  if (!fx || !fx->mem.rom || fx->mem.rom_size == 0) return 0;
  return fx->mem.rom[off & (fx->mem.rom_size - 1)];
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
