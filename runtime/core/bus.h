// Bus helpers: the only way recompiled code (and the interpreter floor)
// reaches memory and hardware. WRAM is decided here directly; hardware
// registers and the cartridge are reached through the device seam that the
// machine installs (bus_set_devices). Without devices the register window
// reads as open bus and the cartridge as an empty board.
#pragma once
#include <cstdint>

#include "runtime/core/busy_word.h"
#include "runtime/core/cpu.h"
#include "runtime/core/kit_inline.h"

// Cartridge board types.
enum CartType : int {
  kCartNone = 0,
  kCartLoRom = 1,
  kCartHiRom = 2,
  kCartSuperFx = 3,
  kCartCx4 = 4,
  kCartDsp1LoRom = 5,
  kCartDsp1HiRom = 6,
  kCartSa1 = 7,
  kCartSdd1 = 8,
};

// What the machine plugs into the bus. Any function pointer may be null: a
// null register handler reads as open bus and drops writes; a null cartridge
// map reads the first ROM byte. The record is read on every access, so the
// machine may change its fields in place (for instance after a new load);
// whether `cart_note_address` is set is taken when the devices are installed
// and at every bus_map_changed, so a change of that one field in place is
// announced with bus_map_changed.
struct BusDevices {
  // Register window $2000-$5FFF of the system banks.
  uint8_t (*io_read)(uint16_t addr, uint8_t open_bus);
  void (*io_write)(uint16_t addr, uint8_t value);
  uint16_t (*io_read16)(uint16_t addr);
  void (*io_write16)(uint16_t addr, uint16_t value);
  // Cartridge.
  int cart_type;                          // CartType
  uint8_t (*cart_read)(uint32_t addr24);  // coprocessor windows
  void (*cart_write)(uint32_t addr24, uint8_t value);
  void (*cart_note_address)(uint32_t addr24);    // catch-up bookkeeping
  const uint8_t *(*cart_map)(uint32_t addr24);   // ROM byte for an address, or null
  uint8_t *(*cx4_ram_pointer)(uint32_t addr24);  // CX4 RAM window, or null
  uint8_t *sram;                                 // battery RAM (null: none)
  uint32_t sram_size;                            // a power of two
  const uint8_t *rom;                            // first ROM byte (fallback pointer)
  uint32_t rom_size;
};

// Installs the machine's devices (null: none). The record must outlive its use.
void bus_set_devices(BusDevices *devices);
BusDevices *bus_devices(void);

// The four accesses (inline below: WRAM with nobody watching is decided
// in place; everything else goes to the full decode).
RK_INLINE uint8_t bus_read8(CpuState *cpu, uint8_t bank, uint16_t addr);
RK_INLINE uint16_t bus_read16(CpuState *cpu, uint8_t bank, uint16_t addr);
RK_INLINE void bus_write8(CpuState *cpu, uint8_t bank, uint16_t addr, uint8_t value);
RK_INLINE void bus_write16(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value);
// The full decode of each access, for any address.
uint8_t bus_read8_full(CpuState *cpu, uint8_t bank, uint16_t addr);
uint16_t bus_read16_full(CpuState *cpu, uint8_t bank, uint16_t addr);
void bus_write8_full(CpuState *cpu, uint8_t bank, uint16_t addr, uint8_t value);
void bus_write16_full(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value);

// Where ROM data for a 24-bit address lives; never null.
const uint8_t *rom_pointer(uint32_t addr24);
// Battery-RAM offset for an address, or -1.
int32_t sram_offset(uint8_t bank, uint16_t addr);
// Master cycles of one bus access at a 24-bit address (6, 8 or 12).
uint32_t bus_access_cycles(uint32_t addr24);
// The same for a given FastROM flag (bit 0) instead of the current one.
uint32_t bus_access_cycles_with(uint32_t addr24, uint8_t fastrom);

// Grows whenever what an address reaches may change: devices installed or
// refreshed, write observers set, the cartridge's ROM view swapped. Whoever
// keeps direct pointers into memory for an address drops them then.
extern uint32_t bus_map_generation;
namespace bus_detail {
void plain_refresh(void);
}
inline void bus_map_changed(void) {
  bus_map_generation++;
  bus_detail::plain_refresh();
}
// True while a write observer is installed (every write must reach it).
bool bus_write_observed(void);

// Bus state saved with snapshots.
extern uint8_t bus_fastrom;      // bit 0 of the last $420D write
extern uint8_t bus_hdma_enable;  // last value written to $420C
extern uint8_t bus_off_rails;    // set once an unmapped ROM pointer was resolved

// Optional observers used by the runtime diagnostics: the NMI busy watch and
// the write logs see every write (width 1 or 2). Null when unused.
typedef void (*BusWriteObserver)(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value, int width);
void bus_set_write_observers(BusWriteObserver before_write, BusWriteObserver write_log);
void bus_get_write_observers(BusWriteObserver *before_write, BusWriteObserver *write_log);

// ---- WRAM in place ---------------------------------------------------------------
//
// Native code reaches WRAM far more often than anything else. While no write
// observer is installed and the cartridge takes no note of bus addresses
// (only the SA-1 does), a WRAM access is nothing but the memory and the
// open-bus byte, so it is done here without a call. The words that cross
// into the register window ($1FFF of the low mirror) or wrap inside a bank
// ($FFFF of $7E/$7F) take the full decode.
namespace bus_detail {
extern BusDevices *devices;
extern BusWriteObserver before_write, write_log;
// The two tests below as one byte each, kept by plain_refresh whenever the
// devices, the write observers or the map change: an access then reads one
// byte instead of following the devices pointer (which every WRAM store
// makes the compiler load again).
extern uint8_t plain_read_ok, plain_write_ok;
RK_INLINE bool plain_reads(void) { return plain_read_ok != 0; }
RK_INLINE bool plain_writes(void) { return plain_write_ok != 0; }
// WRAM offset of a word or byte wholly inside WRAM, else -1.
RK_INLINE int32_t wram_word_offset(uint8_t bank, uint16_t addr, uint16_t last) {
  if (bank == 0x7E) return addr <= last ? (int32_t)addr : -1;
  if (bank == 0x7F) return addr <= last ? 0x10000 + (int32_t)addr : -1;
  if (!(bank & 0x40) && addr < 0x2000 && addr <= (uint16_t)(0x1FFF - (0xFFFF - last))) return addr;
  return -1;
}
}  // namespace bus_detail

RK_INLINE uint8_t bus_read8(CpuState *cpu, uint8_t bank, uint16_t addr) {
  const int32_t w = bus_detail::wram_word_offset(bank, addr, 0xFFFF);
  if (w < 0 || !bus_detail::plain_reads()) return bus_read8_full(cpu, bank, addr);
  const uint8_t v = cpu->wram[w];
  cpu->open_bus = v;
  return v;
}

RK_INLINE uint16_t bus_read16(CpuState *cpu, uint8_t bank, uint16_t addr) {
  const int32_t w = bus_detail::wram_word_offset(bank, addr, 0xFFFE);
  if (w < 0 || !bus_detail::plain_reads()) return bus_read16_full(cpu, bank, addr);
  const uint8_t hi = cpu->wram[w + 1];
  cpu->open_bus = hi;
  return (uint16_t)(cpu->wram[w] | hi << 8);
}

RK_INLINE void bus_write8(CpuState *cpu, uint8_t bank, uint16_t addr, uint8_t value) {
  const int32_t w = bus_detail::wram_word_offset(bank, addr, 0xFFFF);
  if (w < 0 || !bus_detail::plain_writes()) return bus_write8_full(cpu, bank, addr, value);
  cpu->open_bus = value;
  cpu->wram[w] = busy_word_store(w, value);
}

RK_INLINE void bus_write16(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value) {
  const int32_t w = bus_detail::wram_word_offset(bank, addr, 0xFFFE);
  if (w < 0 || !bus_detail::plain_writes()) return bus_write16_full(cpu, bank, addr, value);
  const uint8_t hi = (uint8_t)(value >> 8);
  cpu->wram[w] = busy_word_store(w, (uint8_t)value);
  cpu->wram[w + 1] = hi;
  cpu->open_bus = hi;
}
