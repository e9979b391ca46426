// The emulated console around the recompiled CPU: the machine record with
// the beam position that follows the CPU's master-cycle clock, the CPU I/O
// registers ($4016/$4017, $4200-$421F), the B-bus ($2100-$21FF) and the
// A-bus as the DMA unit sees it.
//
// One line is 1,364 master cycles, a frame 262 lines (357,368 cycles);
// vertical blank starts at line 225.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/machine/hooks.h"

struct Dma;
struct Cart;

enum : uint32_t {
  kSnesCyclesPerLine = 1364,
  kSnesLinesPerFrame = 262,
  kSnesCyclesPerFrame = kSnesCyclesPerLine * kSnesLinesPerFrame,  // 357,368
  kSnesVblankLine = 225,
  kSnesAutoJoypadCycles = 4224,
};

// Legacy CPU register block: 24 bytes only save states and resets touch.
struct CpuRegs {
  uint8_t bytes[24];
};

struct Snes {
  CpuRegs *cpu_regs;
  Apu *apu;
  Ppu *ppu;
  Dma *dma;
  Cart *cart;
  // Controller ports.
  uint16_t pad_latch1, pad_latch2;
  uint8_t strobe;
  uint8_t serial_pos1, serial_pos2;
  uint16_t serial_bits1, serial_bits2;
  uint16_t pad_latch3, pad_latch4;
  uint8_t multitap;
  uint8_t pads_connected;
  uint8_t wrio;
  uint8_t serial_pos_alt;
  uint16_t serial_bits3, serial_bits4;
  uint16_t auto_read[4];
  // WRAM port ($2180-$2183), 17-bit address.
  uint32_t wram_port_addr;
  uint8_t *wram;
  // Machine time in master cycles: how far the beam has been advanced.
  uint64_t time;
  // Timing block: h_pos .. reserved_timing38 is the 40-byte image save
  // states carry (offsets pinned below).
  uint16_t h_pos;   // 0..1363 master cycles
  uint16_t v_line;  // 0..261
  uint32_t reserved_timing4;
  double apu_debt;  // SPC700 cycles owed to the APU
  uint8_t h_irq_enable;
  uint8_t v_irq_enable;
  uint8_t nmi_enable;
  uint8_t reserved_timing19;
  uint16_t htime;
  uint16_t vtime;
  uint8_t nmi_flag;
  uint8_t irq_flag;
  uint8_t in_vblank;
  uint8_t auto_joypad_enable;
  uint16_t auto_joypad_busy;
  uint8_t wrio_bit7;
  uint8_t wrmpya;
  uint16_t mul_div_result;
  uint16_t dividend;
  uint16_t quotient;
  uint16_t reserved_timing38;
};
static_assert(offsetof(Snes, apu_debt) - offsetof(Snes, h_pos) == 8, "timing block layout");
static_assert(offsetof(Snes, htime) - offsetof(Snes, h_pos) == 20, "timing block layout");
static_assert(offsetof(Snes, auto_joypad_busy) - offsetof(Snes, h_pos) == 28, "timing block layout");
static_assert(offsetof(Snes, quotient) - offsetof(Snes, h_pos) == 36, "timing block layout");
static_assert(offsetof(Snes, reserved_timing38) - offsetof(Snes, h_pos) == 38, "timing block layout");
constexpr size_t kSnesTimingBlockSize = 40;
inline uint8_t *machine_timing_block(Snes *m) { return (uint8_t *)&m->h_pos; }

// Save-state visitor: a record whose first member is the visit operation;
// each serialize operation passes its blocks through it in a fixed order.
typedef void (*StateVisitFn)(void *visitor, void *bytes, size_t length);
inline void state_visit(void *visitor, void *bytes, size_t length) {
  (*(StateVisitFn *)visitor)(visitor, bytes, length);
}

// The process's one machine (null until created).
extern Snes *g_snes;

// Creates the machine over a 128 KB WRAM buffer, makes it the global machine
// and installs its devices on the bus. Null when memory is exhausted.
Snes *machine_new(uint8_t *wram);
void machine_hard_reset(Snes *m, int clear_wram);
// Brings the beam up to master-cycle time t (never backwards: an earlier t
// only moves `time` back).
void machine_advance_to(Snes *m, uint64_t t);
void machine_step_hv(Snes *m, uint32_t cycles, bool test_irq);
// Pays the APU debt (caller holds the emulation mutex).
void machine_apu_sync_debt(Snes *m);
// Beam position for the PPU's H/V counter latch (ctx: the machine, or null
// for the global one).
void machine_beam_position(void *ctx, uint16_t *h_master, uint16_t *line);

// Fills the bus device record from the machine's cartridge and installs it.
// Called by machine_new and after every ROM load; whoever changes the
// cartridge's buffers by hand calls it again.
void machine_bus_refresh(Snes *m);
// True while the bus reaches the global machine's own devices (the record
// machine_bus_refresh installed), not a stand-in installed by hand.
bool machine_bus_installed(void);

uint8_t bbus_read(Snes *m, uint8_t addr);
void bbus_write(Snes *m, uint8_t addr, uint8_t value);
uint8_t abus_read(Snes *m, uint32_t addr24);
void abus_write(Snes *m, uint32_t addr24, uint8_t value);

uint8_t cpu_io_read(Snes *m, uint16_t addr);
void cpu_io_write(Snes *m, uint16_t addr, uint8_t value);
uint8_t cpu_io_read_fwd(uint16_t addr);
void cpu_io_write_fwd(uint16_t addr, uint8_t value);

CpuRegs *cpu_regs_new(void);
void cpu_regs_power_on(CpuRegs *regs);
// The 24 bytes in one visit.
void cpu_regs_serialize(CpuRegs *regs, void *visitor);
// Layout version the machine's serialization follows; 0 means 8.
void state_version_set(uint32_t version);
uint32_t state_version_get(void);

// Register dispatch of the $2000-$5FFF window (the bus calls these).
uint8_t io_read(uint16_t addr, uint8_t open_bus);
void io_write(uint16_t addr, uint8_t value);
uint16_t io_read16(uint16_t addr);
void io_write16(uint16_t addr, uint16_t value);
