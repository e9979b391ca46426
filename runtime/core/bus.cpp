// Bus helpers and the CPU memory map.
//
// WRAM is decided first (two bank tests and an address test), since it is
// by far the most frequent target; the register window and the cartridge go
// through the device seam the machine installs.
#include "runtime/core/bus.h"

#include <cstdio>

#include "platform/platform.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"

uint8_t bus_fastrom = 0;
uint8_t bus_hdma_enable = 0;
uint8_t bus_off_rails = 0;
uint32_t bus_map_generation = 0;

BusDevices *bus_detail::devices = nullptr;
BusWriteObserver bus_detail::before_write = nullptr;
BusWriteObserver bus_detail::write_log = nullptr;
static BusDevices *&g_dev = bus_detail::devices;
static BusWriteObserver &g_before_write = bus_detail::before_write;
static BusWriteObserver &g_write_log = bus_detail::write_log;
uint8_t bus_detail::plain_read_ok = 1;
uint8_t bus_detail::plain_write_ok = 1;

void bus_detail::plain_refresh(void) {
  plain_read_ok = (!g_dev || !g_dev->cart_note_address) ? 1 : 0;
  plain_write_ok = (plain_read_ok && !g_before_write && !g_write_log) ? 1 : 0;
}
// What an address with no cartridge behind it reads.
static const uint8_t kNoRom[2] = {0, 0};

void bus_set_devices(BusDevices *devices) {
  g_dev = devices;
  bus_map_changed();
}
BusDevices *bus_devices(void) { return g_dev; }

void bus_set_write_observers(BusWriteObserver before_write, BusWriteObserver write_log) {
  g_before_write = before_write;
  g_write_log = write_log;
  bus_map_changed();
}

bool bus_write_observed(void) { return g_before_write || g_write_log; }

void bus_get_write_observers(BusWriteObserver *before_write, BusWriteObserver *write_log) {
  if (before_write) *before_write = g_before_write;
  if (write_log) *write_log = g_write_log;
}

static inline uint32_t addr24(uint8_t bank, uint16_t addr) { return ((uint32_t)bank << 16) | addr; }

static inline void note_address(uint8_t bank, uint16_t addr) {
  if (g_dev && g_dev->cart_note_address) g_dev->cart_note_address(addr24(bank, addr));
}

// WRAM offset of an address, or -1 when the address is not WRAM.
static inline int32_t wram_offset(uint8_t bank, uint16_t addr) {
  if (bank == 0x7E) return addr;
  if (bank == 0x7F) return 0x10000 + addr;
  if (!(bank & 0x40) && addr < 0x2000) return addr;
  return -1;
}

static inline bool in_io_window(uint8_t bank, uint16_t addr) {
  return !(bank & 0x40) && addr >= 0x2000 && addr < 0x6000;
}

static inline void count_io(uint16_t addr) {
  bus_io_accesses += 256;
  if (addr >= 0x2140 && addr <= 0x217F) apu_port_accesses += 256;
}

// True when the address belongs to a coprocessor window served by cart_read.
static inline bool cart_window(uint8_t bank, uint16_t addr) {
  if (!g_dev) return false;
  switch (g_dev->cart_type) {
    case kCartSuperFx:
    case kCartSa1: return true;
    case kCartCx4: return !(bank & 0x40) && addr >= 0x6000 && addr < 0x8000;
    case kCartDsp1LoRom:
    case kCartDsp1HiRom: return (bank & 0x60) == 0 && addr >= 0x6000 && addr < 0x8000;
    default: return false;
  }
}

int32_t sram_offset(uint8_t bank, uint16_t addr) {
  if (!g_dev || !g_dev->sram || g_dev->sram_size == 0) return -1;
  uint32_t mask = g_dev->sram_size - 1;
  // Boards that keep battery RAM in the LoROM place: banks $70-$7D and
  // $F0-$FF, low half of the bank. The cartridge's own decode uses the same
  // rule for DMA, so the CPU and DMA paths always agree.
  auto lorom_place = [&](void) -> int32_t {
    uint8_t b = bank & 0x7F;
    if (b >= 0x70 && b <= 0x7D && addr < 0x8000) return (int32_t)((((uint32_t)(bank & 0x0F) << 15) | addr) & mask);
    if (bank >= 0xF0 && addr < 0x8000) return (int32_t)((((uint32_t)(bank & 0x0F) << 15) | addr) & mask);
    return -1;
  };
  switch (g_dev->cart_type) {
    case kCartLoRom:
    case kCartCx4:
    case kCartSdd1: return lorom_place();
    case kCartHiRom:
      if (!(bank & 0x40) && addr >= 0x6000 && addr < 0x8000)
        return (int32_t)((((uint32_t)(bank & 0x3F) << 13) | (addr & 0x1FFF)) & mask);
      return -1;
    case kCartDsp1LoRom:
      if ((bank & 0x60) == 0x20 && addr >= 0x6000 && addr < 0x8000) return (int32_t)(addr & 0x1FFF & mask);
      return lorom_place();
    case kCartDsp1HiRom:
      if ((bank & 0x60) == 0x20 && addr >= 0x6000 && addr < 0x8000) return (int32_t)(addr & 0x1FFF & mask);
      return -1;
    default: return -1;
  }
}

const uint8_t *rom_pointer(uint32_t a) {
  a &= 0xFFFFFF;
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t addr = (uint16_t)a;
  if (g_dev && g_dev->cart_type == kCartCx4 && !(bank & 0x40) && addr >= 0x6000 && addr < 0x8000 &&
      g_dev->cx4_ram_pointer) {
    if (uint8_t *p = g_dev->cx4_ram_pointer(a)) return p;
  }
  const uint8_t *p = nullptr;
  if (g_dev && g_dev->cart_map && bank != 0x7E && bank != 0x7F) p = g_dev->cart_map(a);
  if (p) return p;
  if (!bus_off_rails) {
    bus_off_rails = 1;
    if (plat_env_flag("ORVIK_OFFRAILS_STDERR")) {
      fprintf(stderr, "[off-rails-romptr] addr=$%06X PB=$%02X DB=$%02X S=$%04X func=%s\n", a, g_cpu.pb, g_cpu.db,
              g_cpu.s, recomp_current_name_or("<none>"));
    }
  }
  if (g_dev && g_dev->rom) return g_dev->rom;
  return kNoRom;
}

// Cartridge read of one byte (no WRAM, no register window).
static inline uint8_t cart_byte(uint8_t bank, uint16_t addr) {
  if (cart_window(bank, addr)) return g_dev->cart_read ? g_dev->cart_read(addr24(bank, addr)) : 0;
  int32_t so = sram_offset(bank, addr);
  if (so >= 0) return g_dev->sram[so];
  return *rom_pointer(addr24(bank, addr));
}

static inline void cart_store(uint8_t bank, uint16_t addr, uint8_t value) {
  if (cart_window(bank, addr)) {
    if (g_dev->cart_write) g_dev->cart_write(addr24(bank, addr), value);
    return;
  }
  int32_t so = sram_offset(bank, addr);
  if (so >= 0) g_dev->sram[so] = value;
  // ROM: dropped.
}

static inline uint8_t io_read_dev(uint16_t addr, uint8_t open_bus) {
  return (g_dev && g_dev->io_read) ? g_dev->io_read(addr, open_bus) : open_bus;
}

static inline void io_write_dev(uint16_t addr, uint8_t value) {
  if (g_dev && g_dev->io_write) g_dev->io_write(addr, value);
}

uint8_t bus_read8_full(CpuState *cpu, uint8_t bank, uint16_t addr) {
  note_address(bank, addr);
  uint8_t v;
  int32_t w = wram_offset(bank, addr);
  if (w >= 0) {
    v = cpu->wram[w];
  } else if (in_io_window(bank, addr)) {
    count_io(addr);
    v = io_read_dev(addr, cpu->open_bus);
  } else {
    v = cart_byte(bank, addr);
  }
  cpu->open_bus = v;
  return v;
}

void bus_write8_full(CpuState *cpu, uint8_t bank, uint16_t addr, uint8_t value) {
  if (g_before_write) g_before_write(cpu, bank, addr, value, 1);
  note_address(bank, addr);
  cpu->open_bus = value;
  if (g_write_log) g_write_log(cpu, bank, addr, value, 1);
  int32_t w = wram_offset(bank, addr);
  if (w >= 0) {
    cpu->wram[w] = busy_word_store(w, value);
  } else if (in_io_window(bank, addr)) {
    count_io(addr);
    io_write_dev(addr, value);
  } else {
    cart_store(bank, addr, value);
  }
}

// Which part of the map serves an address.
enum MapPart : int { kPartWram, kPartRegisters, kPartCartWindow, kPartBatteryRam, kPartRom };
static inline MapPart map_part(uint8_t bank, uint16_t addr) {
  if (wram_offset(bank, addr) >= 0) return kPartWram;
  if (in_io_window(bank, addr)) return kPartRegisters;
  if (cart_window(bank, addr)) return kPartCartWindow;
  if (sram_offset(bank, addr) >= 0) return kPartBatteryRam;
  return kPartRom;
}

// The CPU moves a word as two bytes, each decoded by its own address. Every
// part of the map begins on an 8 KiB boundary, so only a word at the last
// address of a block can have its bytes in two parts (WRAM and registers at
// $1FFF, registers and the cartridge at $5FFF, the cartridge's $6000 block
// and ROM at $7FFF, ROM and the low mirror at $FFFF); such a word is done
// as two byte accesses. The high address stays in the bank.
static inline bool word_splits(uint8_t bank, uint16_t addr) {
  return (addr & 0x1FFF) == 0x1FFF && map_part(bank, addr) != map_part(bank, (uint16_t)(addr + 1));
}

uint16_t bus_read16_full(CpuState *cpu, uint8_t bank, uint16_t addr) {
  uint16_t hi_addr = (uint16_t)(addr + 1);
  if (word_splits(bank, addr)) {
    uint8_t lo = bus_read8_full(cpu, bank, addr);
    return (uint16_t)(lo | bus_read8_full(cpu, bank, hi_addr) << 8);
  }
  note_address(bank, addr);
  uint8_t lo, hi;
  int32_t w = wram_offset(bank, addr);
  if (w >= 0) {
    // A word at $FFFF of $7E/$7F takes its high byte from offset 0 of the same bank.
    int32_t base = bank == 0x7F ? 0x10000 : 0;
    lo = cpu->wram[w];
    hi = (bank == 0x7E || bank == 0x7F) ? cpu->wram[base + hi_addr] : cpu->wram[w + 1];
  } else if (in_io_window(bank, addr)) {
    count_io(addr);
    // The sound ports as one word; a word at $217F reaches $2180 byte by byte.
    if (addr >= 0x2140 && addr <= 0x217E && g_dev && g_dev->io_read16) {
      uint16_t v = g_dev->io_read16(addr);
      lo = (uint8_t)v;
      hi = (uint8_t)(v >> 8);
    } else {
      lo = io_read_dev(addr, cpu->open_bus);
      hi = io_read_dev(hi_addr, lo);
    }
  } else if (cart_window(bank, addr)) {
    lo = g_dev->cart_read ? g_dev->cart_read(addr24(bank, addr)) : 0;
    hi = g_dev->cart_read ? g_dev->cart_read(addr24(bank, hi_addr)) : 0;
  } else {
    int32_t so = sram_offset(bank, addr);
    if (so >= 0) {
      lo = g_dev->sram[so];
      int32_t so2 = sram_offset(bank, hi_addr);
      if (so2 >= 0) {
        hi = g_dev->sram[so2];
      } else {
        cpu->open_bus = lo;
        hi = bus_read8(cpu, bank, hi_addr);
      }
    } else {
      const uint8_t *p = rom_pointer(addr24(bank, addr));
      lo = p[0];
      // Two consecutive bytes of the image; the last byte of the image (or
      // the no-cartridge byte) takes its partner through the 8-bit path
      // rather than reading past the buffer.
      // ROM on both sides of a block edge need not be adjacent in the image.
      bool at_end = (g_dev && g_dev->rom && p + 1 >= g_dev->rom + g_dev->rom_size) || p == kNoRom ||
                    (addr & 0x1FFF) == 0x1FFF;
      hi = at_end ? *rom_pointer(addr24(bank, hi_addr)) : p[1];
    }
  }
  cpu->open_bus = hi;
  return (uint16_t)(lo | (hi << 8));
}

void bus_write16_full(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value) {
  if (word_splits(bank, addr)) {
    bus_write8_full(cpu, bank, addr, (uint8_t)value);
    bus_write8_full(cpu, bank, (uint16_t)(addr + 1), (uint8_t)(value >> 8));
    return;
  }
  if (g_before_write) g_before_write(cpu, bank, addr, value, 2);
  note_address(bank, addr);
  uint8_t lo = (uint8_t)value, hi = (uint8_t)(value >> 8);
  uint16_t hi_addr = (uint16_t)(addr + 1);
  cpu->open_bus = hi;
  if (g_write_log) g_write_log(cpu, bank, addr, value, 2);
  int32_t w = wram_offset(bank, addr);
  if (w >= 0) {
    int32_t base = bank == 0x7F ? 0x10000 : 0;
    cpu->wram[w] = busy_word_store(w, lo);
    cpu->wram[(bank == 0x7E || bank == 0x7F) ? base + hi_addr : w + 1] = hi;
  } else if (in_io_window(bank, addr)) {
    count_io(addr);
    if (g_dev && g_dev->io_write16) {
      g_dev->io_write16(addr, value);
    } else {
      io_write_dev(addr, lo);
      io_write_dev(hi_addr, hi);
    }
  } else if (cart_window(bank, addr)) {
    if (g_dev->cart_write) {
      g_dev->cart_write(addr24(bank, addr), lo);
      g_dev->cart_write(addr24(bank, hi_addr), hi);
    }
  } else {
    int32_t so = sram_offset(bank, addr);
    if (so >= 0) {
      g_dev->sram[so] = lo;
      int32_t so2 = sram_offset(bank, hi_addr);
      if (so2 >= 0) g_dev->sram[so2] = hi;
      else bus_write8(cpu, bank, hi_addr, hi);
    }
    // ROM: dropped.
  }
  cpu->open_bus = hi;
}

uint32_t bus_access_cycles(uint32_t a) { return bus_access_cycles_with(a, bus_fastrom); }

uint32_t bus_access_cycles_with(uint32_t a, uint8_t fastrom) {
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t addr = (uint16_t)a;
  if (bank >= 0x40 && bank <= 0x7F) return 8;
  if (bank >= 0xC0) return (fastrom & 1) ? 6 : 8;
  // System banks $00-$3F and $80-$BF.
  if (addr < 0x2000) return 8;
  if (addr < 0x4000) return 6;
  if (addr < 0x4200) return 12;
  if (addr < 0x6000) return 6;
  if (addr < 0x8000) return 8;
  if (bank < 0x80) return 8;
  return (fastrom & 1) ? 6 : 8;
}
