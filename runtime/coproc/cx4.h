// CX4 (Hitachi HG51B S169): the record shared by the board side (window,
// bus, DMA, cache, clock, save state) and the processor (instruction set,
// special registers, data ROM). The cartridge sees only coproc.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/coproc/coproc.h"

constexpr uint32_t kCx4ClockHz = 20000000;
constexpr size_t kCx4RamSize = 3072;
constexpr size_t kCx4DataRomFileSize = 3072;
constexpr uint32_t kCx4NoTag = 0xFFFFFFFFu;  // a cache page that holds nothing

struct Cx4 {
  uint16_t cache[2][256];
  uint32_t data_rom[1024];
  uint8_t ram[kCx4RamSize];
  // Processor.
  uint16_t page;
  uint8_t pc;
  uint8_t n, z, c, v;
  uint8_t irq_flag;
  uint32_t a;
  uint16_t p;
  uint64_t mul;
  uint32_t bus_data, rom_data, ram_data, bus_address, ram_pointer;
  uint32_t r[16];
  // Control.
  uint8_t lockup, halted, irq_mask, bit_7f52;
  uint8_t vectors[32];
  uint8_t rom_wait, ram_wait;
  uint8_t suspended, suspend_duration;
  uint8_t cache_pending, cache_select;
  uint8_t lock[2];
  uint32_t tag[2];
  uint32_t rom_base;
  uint16_t program_page;
  uint8_t start_pc;
  uint8_t dma_pending;
  uint32_t dma_source, dma_dest;
  uint16_t dma_length;
  uint8_t bus_active, bus_read_pending, bus_write_pending, countdown;
  uint32_t bus_op_address;
  uint32_t stack[8];  // newest first
  // Cartridge memories (borrowed).
  uint8_t *rom;
  uint32_t rom_size;
  uint8_t *cart_ram;
  uint32_t cart_ram_size;
  uint8_t data_rom_ready;
  uint8_t irq_line;
  uint64_t last_sync;
  int64_t debt;
  uint32_t remainder;
  uint32_t in_catch_up;
  uint8_t warned_rdrom;
};

// The CX4's own bus.
uint8_t cx4_bus_read(Cx4 *cx4, uint32_t addr24);
void cx4_bus_write(Cx4 *cx4, uint32_t addr24, uint8_t value);
// Spends n cycles: the debt and a running bus operation's countdown.
void cx4_spend(Cx4 *cx4, uint32_t n);
// Makes the current program page present in the cache; false when both pages are locked.
bool cx4_cache_page(Cx4 *cx4);
// Loads `page` into cache page `which` (tag, 256 words, their cycles).
void cx4_fill_cache(Cx4 *cx4, int which, uint16_t page);
void cx4_halt(Cx4 *cx4);
// Starts an external bus operation on the bus address register.
void cx4_start_bus(Cx4 *cx4, bool write, bool ram_timing);

// Processor.
void cx4_step(Cx4 *cx4);
uint32_t cx4_add(Cx4 *cx4, uint32_t a, uint32_t b);
uint32_t cx4_sub(Cx4 *cx4, uint32_t a, uint32_t b);
uint32_t cx4_sar(Cx4 *cx4, uint32_t value, uint32_t count);
uint32_t cx4_ror(Cx4 *cx4, uint32_t value, uint32_t count);
uint32_t cx4_read_special(Cx4 *cx4, uint8_t index);
void cx4_write_special(Cx4 *cx4, uint8_t index, uint32_t value);
void cx4_rdrom(Cx4 *cx4, uint32_t index);
// Builds the data ROM from its closed forms.
void cx4_build_data_rom(Cx4 *cx4);
bool cx4_irq_pending(Cx4 *cx4);
