// SA-1: a second 65816 (run on an interpreter instance) with 2 KB of I-RAM
// shared with the S-CPU, the cartridge's battery RAM as BW-RAM, a memory
// controller that places 1 MB ROM blocks, an H/V timer, an arithmetic unit,
// a variable-length bit reader, a DMA unit and character conversion.
//
// sa1.cpp holds the record, both CPUs' memory maps, the registers and the
// save state; sa1_units.cpp the execution loop and the functional units.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "runtime/coproc/coproc.h"
#include "runtime/interp/interp.h"

// Every register value and flag, in the byte layout a save state holds
// (flags are 0 or 1, multi-byte values little-endian; reserved bytes 0).
struct Sa1Control {
  uint8_t irq_to_sa1_written;  // 0: $2200 bit 7 as written
  uint8_t wait;                // 1: $2200 bit 6 (SA-1 halted)
  uint8_t reset;               // 2: $2200 bit 5 (SA-1 held in reset)
  uint8_t nmi_to_sa1_written;  // 3: $2200 bit 4 as written
  uint8_t msg_to_sa1;          // 4: $2200 bits 0-3
  uint8_t s_irq_enable;        // 5: $2201 bit 7
  uint8_t s_chconv_enable;     // 6: $2201 bit 5
  uint8_t reserved7;
  uint16_t reset_vector;     // 8: $2203-$2204
  uint16_t nmi_vector;       // 10: $2205-$2206
  uint16_t irq_vector;       // 12: $2207-$2208
  uint8_t irq_to_s_written;  // 14: $2209 bit 7 as written
  uint8_t s_irq_switch;      // 15: $2209 bit 6
  uint8_t s_nmi_switch;      // 16: $2209 bit 4
  uint8_t msg_to_s;          // 17: $2209 bits 0-3
  uint8_t irq_enable;        // 18: $220A bit 7 (IRQ from the S-CPU)
  uint8_t timer_enable;      // 19: $220A bit 6
  uint8_t dma_enable_irq;    // 20: $220A bit 5
  uint8_t nmi_enable;        // 21: $220A bit 4
  uint16_t s_nmi_vector;     // 22: $220C-$220D
  uint16_t s_irq_vector;     // 24: $220E-$220F
  uint8_t timer_linear;      // 26: $2210 bit 7
  uint8_t timer_v_irq;       // 27: $2210 bit 1
  uint8_t timer_h_irq;       // 28: $2210 bit 0
  uint8_t reserved29;
  uint16_t h_compare;       // 30: $2212-$2213
  uint16_t v_compare;       // 32: $2214-$2215
  uint8_t rom_mapped[4];    // 34: $2220-$2223 bit 7
  uint8_t rom_block[4];     // 38: $2220-$2223 bits 0-2
  uint8_t s_bwram_block;    // 42: $2224
  uint8_t bitmap_view;      // 43: $2225 bit 7
  uint8_t sa1_bwram_block;  // 44: $2225 bits 0-6
  uint8_t s_bwram_write;    // 45: $2226 bit 7
  uint8_t sa1_bwram_write;  // 46: $2227 bit 7
  uint8_t bwram_protect;    // 47: $2228
  uint8_t s_iram_write;     // 48: $2229
  uint8_t sa1_iram_write;   // 49: $222A
  uint8_t dma_on;           // 50: $2230 bit 7
  uint8_t dma_priority;     // 51: $2230 bit 6
  uint8_t chconv;           // 52: $2230 bit 5
  uint8_t chconv_type1;     // 53: $2230 bit 4
  uint8_t dma_to_bwram;     // 54: $2230 bit 2
  uint8_t dma_source;       // 55: $2230 bits 0-1
  uint8_t chconv_end;       // 56: $2231 bit 7
  uint8_t chconv_width;     // 57: $2231 width code (0-5)
  uint8_t chconv_depth;     // 58: $2231 depth code (0-2)
  uint8_t reserved59;
  uint32_t dma_source_addr;  // 60: 24 bits
  uint32_t dma_dest_addr;    // 64: 24 bits
  uint16_t dma_count;        // 68: $2238-$2239
  uint8_t bitmap_2bpp;       // 70: $223F bit 7
  uint8_t bitmap_regs[16];   // 71: $2240-$224F
  uint8_t math_cumulative;   // 87: $2250 bit 1
  uint8_t math_divide;       // 88: $2250 bit 0
  uint8_t reserved89;
  uint16_t math_a;  // 90: $2251-$2252
  uint16_t math_b;  // 92: $2253-$2254
  uint8_t reserved94[2];
  uint64_t math_result;      // 96: 40 bits used
  uint8_t math_overflow;     // 104
  uint8_t vl_auto;           // 105: $2258 bit 7
  uint8_t vl_width;          // 106: 1-16
  uint8_t vl_bit;            // 107: 0-7
  uint32_t vl_addr;          // 108: 24 bits
  uint8_t s_irq_pending;     // 112: SA-1 IRQ towards the S-CPU
  uint8_t s_chconv_pending;  // 113: character-conversion IRQ
  uint8_t irq_pending;       // 114: IRQ from the S-CPU
  uint8_t timer_pending;     // 115
  uint8_t dma_pending;       // 116: DMA end
  uint8_t nmi_pending;       // 117: NMI from the S-CPU
  uint16_t h_latch;          // 118
  uint16_t v_latch;          // 120
  // 122: the NMI at 117 has been delivered to the SA-1 CPU. A reserved byte
  // of the layout, so a state written elsewhere (0 here) still loads.
  uint8_t nmi_delivered;
  uint8_t reserved123[5];
};
static_assert(std::endian::native == std::endian::little, "the control block is stored as it is saved");
static_assert(sizeof(Sa1Control) == 128, "control block size");
static_assert(offsetof(Sa1Control, reset_vector) == 8 && offsetof(Sa1Control, s_nmi_vector) == 22 &&
                  offsetof(Sa1Control, h_compare) == 30 && offsetof(Sa1Control, rom_block) == 38 &&
                  offsetof(Sa1Control, chconv_depth) == 58 && offsetof(Sa1Control, dma_source_addr) == 60 &&
                  offsetof(Sa1Control, bitmap_regs) == 71 && offsetof(Sa1Control, math_a) == 90 &&
                  offsetof(Sa1Control, math_result) == 96 && offsetof(Sa1Control, vl_addr) == 108 &&
                  offsetof(Sa1Control, nmi_pending) == 117 && offsetof(Sa1Control, v_latch) == 120 &&
                  offsetof(Sa1Control, nmi_delivered) == 122,
              "control block layout");

constexpr size_t kSa1IramSize = 2048;
// CPU registers, control block, I-RAM and the clock bookkeeping.
constexpr size_t kSa1StateSize = kInterpRegBlockSize + 128 + kSa1IramSize + 8 + 8 + 4 + 2 + 1 + 1 + 1 + 1 + 4 + 4;

struct Sa1 {
  uint8_t *rom;
  uint32_t rom_size;
  uint8_t *bwram;
  uint32_t bwram_size;
  uint8_t iram[kSa1IramSize];
  InterpCpu *cpu;
  Sa1Control c;
  uint64_t clock;  // master cycles
  uint64_t instructions;
  uint32_t timer_h;     // master cycles into the timer line
  uint16_t timer_v;     // timer line
  uint8_t row_counter;  // type-2 conversion row, 0-15
  uint8_t type1_active;
  uint8_t last_bus;       // last byte either CPU moved through the chip
  uint8_t vector_mode;    // 0 none, 1 NMI entry, 2 IRQ entry
  uint32_t extra_cycles;  // wait cycles of the SA-1 instruction in progress
  uint32_t cpu_address;   // the S-CPU's last bus address
};

// ---- sa1.cpp: maps shared with the units -----------------------------------------
// ROM byte at a 24-bit address through the memory controller; false when the
// address is not in a ROM area or there is no ROM.
bool sa1_rom_offset(const Sa1 *s, uint32_t addr, uint32_t *offset);
// ROM as the S-CPU sees it, vector substitution included; `fallback` for an
// address outside the ROM areas.
uint8_t sa1_rom_read(Sa1 *s, uint32_t addr, uint8_t fallback);
// BW-RAM by offset (wrapped); writes follow the protection rule.
uint8_t sa1_bwram_read(const Sa1 *s, uint32_t offset);
void sa1_bwram_write(Sa1 *s, uint32_t offset, uint8_t value);
// The SA-1 CPU's register file at $2200-$23FF (unlisted reads give $FF).
uint8_t sa1_register_read(Sa1 *s, uint16_t addr);
void sa1_register_write(Sa1 *s, uint16_t addr, uint8_t value);

// ---- sa1_units.cpp ------------------------------------------------------------------
uint8_t sa1_bus_read(void *sa1, uint32_t addr);
void sa1_bus_write(void *sa1, uint32_t addr, uint8_t value);
void sa1_timer_advance(Sa1 *s, uint32_t n);
// $2231-$2237 from either CPU, with the DMA and conversion start rules.
void sa1_dma_regs_write(Sa1 *s, uint16_t addr, uint8_t value);
void sa1_dma_run(Sa1 *s);
void sa1_conv2_row(Sa1 *s);
// The S-CPU's read of BW-RAM offset `c` while type-1 conversion runs.
uint8_t sa1_conv1_read(Sa1 *s, uint32_t c, uint8_t open_bus);
uint8_t sa1_peek(const Sa1 *s, uint32_t addr);
// The arithmetic unit, run by the $2254 write.
void sa1_math_run(Sa1 *s);
// Variable-length reader: data byte 0 or 1 ($230C / $230D) and the advance.
uint8_t sa1_vl_read(Sa1 *s, int high);
void sa1_vl_advance(Sa1 *s);
