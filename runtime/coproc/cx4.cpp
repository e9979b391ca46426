// CX4 board side: the S-CPU's window at $6000-$7FFF (RAM and registers),
// the chip's own bus, its program cache, DMA, external bus operations,
// suspension, the interrupt line, the 20 MHz clock and the save state.
#include "runtime/coproc/cx4.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

typedef void (*VisitFn)(void *visitor, void *bytes, size_t length);
// A record's address is also that of its first member, so the cast reads the function pointer
// straight out of whatever visitor record the caller passes.
inline void visit(void *visitor, void *bytes, size_t length) { (*(VisitFn *)visitor)(visitor, bytes, length); }

// Ticks per second of the time passed to cx4_catch_up, which divides by it to turn elapsed ticks
// into chip cycles.
constexpr uint32_t kMasterHz = 21477272;
// Spare loop passes beyond the cycles owed, since some passes, such as a cache load that hits,
// spend no cycles.
constexpr int64_t kGuardPasses = 4096;

// Bit 6 of the bank is clear for banks $00-$3F and $80-$BF, the ones that hold the $6000-$7FFF
// window and ROM in their upper halves.
inline bool system_bank(uint32_t addr) { return !((addr >> 16) & 0x40); }

bool rom_area(uint32_t addr) {
  uint8_t bank = (uint8_t)(addr >> 16);
  if (bank >= 0xC0) return true;
  return system_bank(addr) && (addr & 0xFFFF) >= 0x8000;
}

bool cart_ram_area(uint32_t addr) {
  uint8_t bank = (uint8_t)(addr >> 16);
  return bank >= 0x70 && bank <= 0x77 && (addr & 0xFFFF) < 0x8000;
}

// Bits 10 and 11 both set: the register half of the window.
inline bool register_half(uint16_t addr) { return (addr & 0x0C00) == 0x0C00; }

// Cost of one access: the wait states plus one, so 1 to 8 cycles, and 4 with the reset setting of
// 3. Addresses outside ROM and cartridge RAM always cost 1.
uint32_t access_cycles(const Cx4 *c, uint32_t addr) {
  if (rom_area(addr)) return c->rom_wait + 1u;
  if (cart_ram_area(addr)) return c->ram_wait + 1u;
  return 1;
}

// Bit 0 is suspension and bit 1 the interrupt flag. Bits 6 and 7 are both set during a cache load,
// DMA or bus operation; bit 6 alone means only a program is running, and neither means halted.
uint8_t status_byte(const Cx4 *c) {
  uint8_t s = (uint8_t)(c->suspended | c->irq_flag << 1);
  if (c->cache_pending || c->dma_pending) s |= 0xC0;
  else if (c->bus_active) s |= 0xC0;
  else if (!c->halted) s |= 0x40;
  return s;
}

// $7F58 and $7F5A are left out, so they fall through to the default in read_register and read 0.
bool is_status_register(uint16_t reg) {
  return (reg >= 0x7F53 && reg <= 0x7F57) || reg == 0x7F59 || (reg >= 0x7F5B && reg <= 0x7F5F);
}

uint8_t read_register(Cx4 *c, uint16_t reg) {
  if (reg >= 0x7F80 && reg <= 0x7FAF) {
    // Sixteen 24-bit registers lie packed three bytes apiece, low byte first: $7F84 gives i = 4,
    // which is bits 8-15 of r[1].
    int i = reg - 0x7F80;
    return (uint8_t)(c->r[i / 3] >> (8 * (i % 3)));
  }
  if (reg >= 0x7F60 && reg <= 0x7F7F) return c->vectors[reg - 0x7F60];
  if (is_status_register(reg)) return status_byte(c);
  switch (reg) {
    case 0x7F40: return (uint8_t)c->dma_source;
    case 0x7F41: return (uint8_t)(c->dma_source >> 8);
    case 0x7F42: return (uint8_t)(c->dma_source >> 16);
    case 0x7F43: return (uint8_t)c->dma_length;
    case 0x7F44: return (uint8_t)(c->dma_length >> 8);
    case 0x7F45: return (uint8_t)c->dma_dest;
    case 0x7F46: return (uint8_t)(c->dma_dest >> 8);
    case 0x7F47: return (uint8_t)(c->dma_dest >> 16);
    case 0x7F48: return c->cache_select;
    case 0x7F49: return (uint8_t)c->rom_base;
    case 0x7F4A: return (uint8_t)(c->rom_base >> 8);
    case 0x7F4B: return (uint8_t)(c->rom_base >> 16);
    case 0x7F4C: return (uint8_t)(c->lock[0] | c->lock[1] << 1);
    case 0x7F4D: return (uint8_t)c->program_page;
    case 0x7F4E: return (uint8_t)(c->program_page >> 8);
    case 0x7F4F: return c->start_pc;
    case 0x7F50: return (uint8_t)(c->rom_wait << 4 | c->ram_wait);
    case 0x7F51: return c->irq_mask;
    case 0x7F52: return c->bit_7f52;
    default: return 0;
  }
}

// Replaces one byte and keeps the others: v = 0x123456 with byte 1 and value 0xAB becomes
// 0x12AB56.
inline void set_byte(uint32_t &v, int byte, uint8_t value) {
  v = (v & ~(0xFFu << (8 * byte))) | (uint32_t)value << (8 * byte);
}

void write_register(Cx4 *c, uint16_t reg, uint8_t value) {
  if (reg >= 0x7F80 && reg <= 0x7FAF) {
    int i = reg - 0x7F80;
    set_byte(c->r[i / 3], i % 3, value);
    // set_byte leaves the top byte as it was; the mask holds the register to 24 bits.
    c->r[i / 3] &= 0xFFFFFF;
    return;
  }
  if (reg >= 0x7F60 && reg <= 0x7F7F) {
    c->vectors[reg - 0x7F60] = value;
    return;
  }
  // The address, not the value written, picks the length in steps of 32 cycles: $7F57 suspends for
  // 64. $7F55 gives 0, which cx4_catch_up treats as no time limit, ending only at a write to
  // $7F5D.
  if (reg >= 0x7F55 && reg <= 0x7F5C) {
    c->suspended = 1;
    c->suspend_duration = (uint8_t)((reg - 0x7F55) * 32);
    return;
  }
  switch (reg) {
    case 0x7F40: set_byte(c->dma_source, 0, value); break;
    case 0x7F41: set_byte(c->dma_source, 1, value); break;
    case 0x7F42: c->dma_source = (c->dma_source & 0xFFFF) | (uint32_t)value << 16; break;
    case 0x7F43: c->dma_length = (uint16_t)((c->dma_length & 0xFF00) | value); break;
    case 0x7F44: c->dma_length = (uint16_t)((c->dma_length & 0x00FF) | value << 8); break;
    case 0x7F45: set_byte(c->dma_dest, 0, value); break;
    case 0x7F46: set_byte(c->dma_dest, 1, value); break;
    case 0x7F47:
      c->dma_dest = (c->dma_dest & 0xFFFF) | (uint32_t)value << 16;
      // Writing the top destination byte is what starts a DMA, so source, length and the lower
      // destination bytes must be set first. While a program runs, the address changes but nothing
      // starts.
      if (c->halted) c->dma_pending = 1;
      break;
    case 0x7F48:
      c->cache_select = value & 1;
      // Requests a load of program_page, which cx4_catch_up carries out later; it is ignored
      // unless the chip is halted.
      if (c->halted) c->cache_pending = 1;
      break;
    case 0x7F49: set_byte(c->rom_base, 0, value); break;
    case 0x7F4A: set_byte(c->rom_base, 1, value); break;
    case 0x7F4B: set_byte(c->rom_base, 2, value); break;
    case 0x7F4C:
      c->lock[0] = value & 1;
      c->lock[1] = (value >> 1) & 1;
      break;
    case 0x7F4D: c->program_page = (uint16_t)((c->program_page & 0x7F00) | value); break;
    // Seven bits here keep program_page within 0-$7FFF, the same range cx4_serialize enforces on
    // loaded values.
    case 0x7F4E: c->program_page = (uint16_t)((c->program_page & 0x00FF) | (value & 0x7F) << 8); break;
    case 0x7F4F:
      c->start_pc = value;
      // Starts the program at program_page:value. On a running chip only start_pc is stored, and
      // execution goes on undisturbed.
      if (c->halted) {
        c->halted = 0;
        c->page = c->program_page;
        c->pc = value;
      }
      break;
    case 0x7F50:
      c->ram_wait = value & 7;
      c->rom_wait = (value >> 4) & 7;
      break;
    case 0x7F51:
      c->irq_mask = value & 1;
      // Masking the interrupt also acknowledges it: both the status flag and the line to the S-CPU
      // drop. A write to $7F5E clears the flag alone and leaves the line up.
      if (value & 1) {
        c->irq_flag = 0;
        c->irq_line = 0;
      }
      break;
    case 0x7F52: c->bit_7f52 = value & 1; break;
    case 0x7F53:
      // A forced stop: unlike cx4_halt it raises no interrupt, and it is also the register write
      // that ends a lockup.
      c->halted = 1;
      c->lockup = 0;
      break;
    case 0x7F5D: c->suspended = 0; break;
    case 0x7F5E: c->irq_flag = 0; break;
    default: break;
  }
}

// Carries out the access that cx4_start_bus scheduled, once cx4_spend has used up its countdown. A
// read lands in bus_data; a write sends the low byte bus_data holds at this moment, not the one it
// held at the start.
void complete_bus_operation(Cx4 *c) {
  if (c->bus_read_pending) c->bus_data = cx4_bus_read(c, c->bus_op_address);
  if (c->bus_write_pending) cx4_bus_write(c, c->bus_op_address, (uint8_t)c->bus_data);
  c->bus_active = c->bus_read_pending = c->bus_write_pending = 0;
  c->countdown = 0;
}

// Copies byte by byte, charging the source and the destination access separately; a length of 0
// copies nothing. It runs to the end in one call, so debt may go well below zero, and later
// catch-ups pay that back.
void run_dma(Cx4 *c) {
  for (uint32_t i = 0; i < c->dma_length; i++) {
    uint32_t s = (c->dma_source + i) & 0xFFFFFF, d = (c->dma_dest + i) & 0xFFFFFF;
    // ROM to ROM and cartridge RAM to cartridge RAM are refused. The test is made per byte, so
    // bytes copied before an address crosses into such a pair stay written.
    if ((rom_area(s) && rom_area(d)) || (cart_ram_area(s) && cart_ram_area(d))) {
      c->lockup = 1;  // the chip hangs until the S-CPU writes $7F53
      return;
    }
    uint8_t byte = cx4_bus_read(c, s);
    cx4_spend(c, access_cycles(c, s));
    cx4_bus_write(c, d, byte);
    cx4_spend(c, access_cycles(c, d));
  }
  c->dma_pending = 0;
}

// True when passing time can change nothing. A suspension or an open bus operation counts as work
// because its countdown still has to run.
bool idle(const Cx4 *c) {
  return c->halted && !c->cache_pending && !c->dma_pending && !c->bus_active && !c->lockup && !c->suspended;
}

// Puts the chip in its halted power-on state. The ROM and cartridge RAM pointers and sizes are
// left alone, so cx4_new must set them and cx4_reset can reuse this.
void reset_state(Cx4 *c) {
  memset(c->cache, 0, sizeof c->cache);
  memset(c->ram, 0, sizeof c->ram);
  c->page = 0;
  c->pc = 0;
  c->n = c->z = c->c = c->v = 0;
  c->irq_flag = 0;
  c->a = 0;
  c->p = 0;
  c->mul = 0;
  c->bus_data = c->rom_data = c->ram_data = c->bus_address = c->ram_pointer = 0;
  memset(c->r, 0, sizeof c->r);
  c->lockup = 0;
  c->halted = 1;
  c->irq_mask = 0;
  c->bit_7f52 = 1;
  memset(c->vectors, 0, sizeof c->vectors);
  c->rom_wait = c->ram_wait = 3;
  c->suspended = c->suspend_duration = 0;
  c->cache_pending = c->cache_select = 0;
  c->lock[0] = c->lock[1] = 0;
  // Tags of 0 would count as a hit for page 0 at rom_base 0, and the zeroed cache would then run
  // as code.
  c->tag[0] = c->tag[1] = kCx4NoTag;
  c->rom_base = 0;
  c->program_page = 0;
  c->start_pc = 0;
  c->dma_pending = 0;
  c->dma_source = c->dma_dest = 0;
  c->dma_length = 0;
  c->bus_active = c->bus_read_pending = c->bus_write_pending = c->countdown = 0;
  c->bus_op_address = 0;
  memset(c->stack, 0, sizeof c->stack);
  c->irq_line = 0;
  c->last_sync = 0;
  c->debt = 0;
  c->remainder = 0;
}

// Little-endian field packing for the save-state chunks.
struct Packer {
  uint8_t *p;
  // One list of fields serves both directions: load true copies buffer to fields, false copies
  // fields to buffer, so the two layouts cannot drift apart.
  bool load;
  void u8(uint8_t &v) {
    if (load) v = *p;
    else *p = v;
    p++;
  }
  void u16(uint16_t &v) {
    if (load) v = (uint16_t)(p[0] | p[1] << 8);
    else {
      p[0] = (uint8_t)v;
      p[1] = (uint8_t)(v >> 8);
    }
    p += 2;
  }
  void u32(uint32_t &v) {
    if (load) v = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    else
      for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
    p += 4;
  }
  void u64(uint64_t &v) {
    if (load) {
      v = 0;
      for (int i = 0; i < 8; i++) v |= (uint64_t)p[i] << (8 * i);
    } else
      for (int i = 0; i < 8; i++) p[i] = (uint8_t)(v >> (8 * i));
    p += 8;
  }
  void skip(size_t n) { p += n; }
};

// Fills exactly the 112 bytes cx4_serialize provides, padding included. The order and the skips
// are the save format, so changing either breaks existing states.
void pack_core(Cx4 *c, uint8_t *buf, bool load) {
  Packer k{buf, load};
  k.u16(c->page);
  k.u8(c->pc);
  k.u8(c->n);
  k.u8(c->z);
  k.u8(c->c);
  k.u8(c->v);
  k.u8(c->irq_flag);
  k.u32(c->a);
  k.u16(c->p);
  k.skip(2);
  k.u64(c->mul);
  k.u32(c->bus_data);
  k.u32(c->rom_data);
  k.u32(c->ram_data);
  k.u32(c->bus_address);
  k.u32(c->ram_pointer);
  for (uint32_t &r : c->r) k.u32(r);
  k.skip(4);
}

// Fills exactly 84 bytes under the same rule; a field added here needs the buffer in cx4_serialize
// enlarged too.
void pack_control(Cx4 *c, uint8_t *buf, bool load) {
  Packer k{buf, load};
  k.u8(c->lockup);
  k.u8(c->halted);
  k.u8(c->irq_mask);
  k.u8(c->bit_7f52);
  for (uint8_t &v : c->vectors) k.u8(v);
  k.u8(c->rom_wait);
  k.u8(c->ram_wait);
  k.u8(c->suspended);
  k.u8(c->suspend_duration);
  k.u8(c->cache_pending);
  k.u8(c->cache_select);
  k.u8(c->lock[0]);
  k.u8(c->lock[1]);
  k.u32(c->tag[0]);
  k.u32(c->tag[1]);
  k.u32(c->rom_base);
  k.u16(c->program_page);
  k.u8(c->start_pc);
  k.skip(1);
  k.u8(c->dma_pending);
  k.skip(3);
  k.u32(c->dma_source);
  k.u32(c->dma_dest);
  k.u16(c->dma_length);
  k.skip(2);
  k.u8(c->bus_active);
  k.u8(c->bus_read_pending);
  k.u8(c->bus_write_pending);
  k.u8(c->countdown);
  k.u32(c->bus_op_address);
}

}  // namespace

Cx4 *cx4_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  Cx4 *c = (Cx4 *)calloc(1, sizeof(Cx4));
  if (!c) return nullptr;
  // The ROM and RAM buffers are borrowed, not copied, so they must outlive the chip.
  c->rom = rom;
  c->rom_size = rom_size;
  c->cart_ram = ram;
  c->cart_ram_size = ram_size;
  reset_state(c);
  return c;
}

void cx4_reset(Cx4 *c) {
  if (c) reset_state(c);
}

bool cx4_busy(Cx4 *c) { return c && (c->cache_pending || c->dma_pending || c->bus_active); }

bool cx4_irq_pending(Cx4 *c) { return c && c->irq_line; }

uint8_t cx4_vector_read(Cx4 *c, uint16_t offset) {
  if (!c) return 0;
  // Maps the 64 bytes at $FFC0 onto $7F40-$7F7F: $FFEA becomes $7F6A, which is vectors[10].
  // Offsets $FFC0-$FFDF therefore return control registers, not vectors.
  return read_register(c, (uint16_t)(0x7F40 + (offset & 0x3F)));
}

uint8_t cx4_read(Cx4 *c, uint16_t addr) {
  if (!c) return 0;
  // With the register half excluded the index stays below $C00. $7000 gives the same byte as
  // $6000, and likewise $6F80 below reaches register $7F80.
  if (!register_half(addr)) return c->ram[addr & 0xFFF];
  return read_register(c, (uint16_t)(0x7C00 | (addr & 0x3FF)));
}

void cx4_write(Cx4 *c, uint16_t addr, uint8_t value) {
  if (!c) return;
  if (!register_half(addr)) {
    c->ram[addr & 0xFFF] = value;
    return;
  }
  write_register(c, (uint16_t)(0x7C00 | (addr & 0x3FF)), value);
}

uint8_t *cx4_ram_pointer(Cx4 *c, uint16_t addr) {
  if (!c) return nullptr;
  if ((addr >= 0x6000 && addr <= 0x6BFF) || (addr >= 0x7000 && addr <= 0x7BFF)) return &c->ram[addr & 0xFFF];
  return nullptr;
}

uint8_t cx4_bus_read(Cx4 *c, uint32_t addr) {
  addr &= 0xFFFFFF;
  if (rom_area(addr)) {
    if (!c->rom || !c->rom_size) return 0;
    // Drops address bit 15 and joins 32 KB banks: $01:8000 gives offset $8000. Bank bits 6 and 7
    // are ignored, so $80:8000 equals $00:8000, and the modulo mirrors a smaller ROM.
    return c->rom[((addr & 0x7FFF) | ((addr >> 1) & 0x1F8000)) % c->rom_size];
  }
  if (cart_ram_area(addr)) {
    if (!c->cart_ram || !c->cart_ram_size) return 0;
    // The low three bank bits select a 32 KB block, so $71:0000 is offset $8000; the modulo
    // mirrors a smaller RAM.
    return c->cart_ram[(((addr >> 1) & 0x38000) | (addr & 0x7FFF)) % c->cart_ram_size];
  }
  uint16_t off = (uint16_t)addr;
  // The chip reaches its own RAM and registers through the S-CPU's window, so its accesses have
  // the same side effects.
  if (system_bank(addr) && off >= 0x6000 && off <= 0x7FFF) return cx4_read(c, off);
  return 0;
}

void cx4_bus_write(Cx4 *c, uint32_t addr, uint8_t value) {
  addr &= 0xFFFFFF;
  if (rom_area(addr)) return;
  if (cart_ram_area(addr)) {
    if (c->cart_ram && c->cart_ram_size)
      c->cart_ram[(((addr >> 1) & 0x38000) | (addr & 0x7FFF)) % c->cart_ram_size] = value;
    return;
  }
  uint16_t off = (uint16_t)addr;
  if (system_bank(addr) && off >= 0x6000 && off <= 0x7FFF) cx4_write(c, off, value);
}

// All chip time must be charged here: besides lowering debt, it moves an open bus operation along
// and completes it once n reaches the countdown.
void cx4_spend(Cx4 *c, uint32_t n) {
  c->debt -= n;
  if (!c->bus_active) return;
  if (c->countdown <= n) complete_bus_operation(c);
  else c->countdown = (uint8_t)(c->countdown - n);
}

void cx4_start_bus(Cx4 *c, bool write, bool ram_timing) {
  c->bus_active = 1;
  c->bus_read_pending = write ? 0 : 1;
  c->bus_write_pending = write ? 1 : 0;
  // The address is latched, so the program may change bus_address while the operation is under
  // way.
  c->bus_op_address = c->bus_address & 0xFFFFFF;
  c->countdown = (uint8_t)((ram_timing ? c->ram_wait : c->rom_wait) + 1);
}

void cx4_fill_cache(Cx4 *c, int which, uint16_t page) {
  // Pages are 512 bytes, 256 little-endian words, from rom_base: page 2 with rom_base $028000
  // starts at $028400. The tag holds this full address, so changing rom_base also makes old pages
  // miss.
  uint32_t addr = ((uint32_t)page * 512 + c->rom_base) & 0xFFFFFF;
  c->tag[which] = addr;
  for (int i = 0; i < 256; i++) {
    uint32_t a = (addr + 2u * i) & 0xFFFFFF;
    c->cache[which][i] = (uint16_t)(cx4_bus_read(c, a) | cx4_bus_read(c, a + 1) << 8);
    // Charged once per 16-bit word, so a fill from ROM at the reset wait setting takes 256 * 4 =
    // 1024 cycles.
    cx4_spend(c, access_cycles(c, a));
  }
}

// The cache rule for a page: the selected page, then the other; a miss fills
// the newly selected page, or the previous one when that is locked.
static bool cache_for_page(Cx4 *c, uint16_t page) {
  uint32_t addr = ((uint32_t)page * 512 + c->rom_base) & 0xFFFFFF;
  int sel = c->cache_select & 1;
  if (c->tag[sel] == addr) return true;
  int other = sel ^ 1;
  // The selection moves to the other page even on a hit there. With page 0 selected and both
  // missing, page 1 is filled; if 1 is locked, page 0 is filled and selected again; if both are
  // locked, the result is false and nothing is loaded.
  c->cache_select = (uint8_t)other;
  if (c->tag[other] == addr) return true;
  int fill = other;
  if (c->lock[fill]) {
    fill = sel;
    c->cache_select = (uint8_t)sel;
    if (c->lock[fill]) return false;
  }
  cx4_fill_cache(c, fill, page);
  return true;
}

bool cx4_cache_page(Cx4 *c) { return cache_for_page(c, c->page); }

void cx4_halt(Cx4 *c) {
  c->halted = 1;
  if (!c->irq_mask) {
    c->irq_flag = 1;
    c->irq_line = 1;
  }
}

void cx4_catch_up(Cx4 *c, uint64_t t) {
  if (!c || c->in_catch_up) return;
  // When time stands still or goes back, only the reference point moves; no cycles are earned and
  // the unsigned subtraction below cannot wrap.
  if (t <= c->last_sync) {
    c->last_sync = t;
    return;
  }
  // The remainder carries the fraction of a cycle between calls, so many short catch-ups add up to
  // one long one. At 20 MHz, one tick earns 0 cycles and leaves 20,000,000; the next makes
  // 40,000,000, which is 1 cycle with 18,522,728 left.
  uint64_t sum = (t - c->last_sync) * kCx4ClockHz + c->remainder;
  c->last_sync = t;
  c->remainder = (uint32_t)(sum % kMasterHz);
  c->debt += (int64_t)(sum / kMasterHz);
  // Debt at or below zero means earlier work overran its time, so the chip waits until the clock
  // has caught up.
  if (c->debt <= 0) return;
  if (idle(c)) {
    // An idle chip must not save up cycles, or a program started later would run a burst of them
    // at once.
    c->debt = 0;
    return;
  }
  c->in_catch_up = 1;
  int64_t passes = c->debt + kGuardPasses;
  while (c->debt >= 1 && passes-- > 0) {
    // The order sets priority: lockup and suspension hold everything else back, and cache loads
    // and DMA come before the halted test because they are requested while halted and would
    // otherwise never run.
    if (c->lockup) {
      cx4_spend(c, 1);
    } else if (c->suspended) {
      if (c->suspend_duration) {
        cx4_spend(c, c->suspend_duration);
        c->suspended = 0;
        c->suspend_duration = 0;
      } else {
        cx4_spend(c, 1);
      }
    } else if (c->cache_pending) {
      if (!cache_for_page(c, c->program_page)) { /* both pages locked: the load ends */
      }
      c->cache_pending = 0;
    } else if (c->dma_pending) {
      run_dma(c);
    } else if (c->halted) {
      cx4_spend(c, 1);
    } else {
      cx4_step(c);
    }
  }
  if (c->debt >= 1) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      fprintf(stderr, "[cx4] sync guard tripped \xe2\x80\x94 DSP is not converging\n");
    }
  }
  // Unspent cycles are dropped so a stuck chip cannot pile them up; after a normal finish a
  // negative balance is kept for the next call.
  if (passes <= 0 || c->debt > 0) c->debt = 0;
  c->in_catch_up = 0;
}

void cx4_serialize(Cx4 *c, void *visitor) {
  if (!c) return;
  // The visitor does not say whether it saves, loads or counts, so each block is packed, visited
  // and always unpacked. After a save or count this restores the same values; after a load it
  // takes in the new ones.
  uint8_t cache[1024];
  for (int p = 0; p < 2; p++)
    for (int i = 0; i < 256; i++) {
      cache[(p * 256 + i) * 2] = (uint8_t)c->cache[p][i];
      cache[(p * 256 + i) * 2 + 1] = (uint8_t)(c->cache[p][i] >> 8);
    }
  visit(visitor, cache, sizeof cache);
  for (int p = 0; p < 2; p++)
    for (int i = 0; i < 256; i++)
      c->cache[p][i] = (uint16_t)(cache[(p * 256 + i) * 2] | cache[(p * 256 + i) * 2 + 1] << 8);
  visit(visitor, c->ram, sizeof c->ram);
  // Zeroed first so that the skipped padding bytes are saved as 0.
  uint8_t core[112] = {};
  pack_core(c, core, false);
  visit(visitor, core, sizeof core);
  pack_core(c, core, true);
  uint8_t control[84] = {};
  pack_control(c, control, false);
  visit(visitor, control, sizeof control);
  pack_control(c, control, true);
  uint8_t stack[32];
  Packer s{stack, false};
  for (uint32_t &e : c->stack) s.u32(e);
  visit(visitor, stack, sizeof stack);
  Packer l{stack, true};
  for (uint32_t &e : c->stack) l.u32(e);
  visit(visitor, &c->irq_line, 1);
  uint8_t tail[12];
  // debt is signed, so it travels through an unsigned copy and is cast back after the visit; a
  // negative balance survives.
  uint64_t debt = (uint64_t)c->debt;
  Packer t{tail, false};
  t.u64(debt);
  t.u32(c->remainder);
  visit(visitor, tail, sizeof tail);
  Packer tl{tail, true};
  tl.u64(debt);
  tl.u32(c->remainder);
  c->debt = (int64_t)debt;
  // Loaded values that index something are kept in range.
  c->cache_select &= 1;
  // Wait states of 0-7 keep access costs and bus countdowns within 1-8.
  c->rom_wait &= 7;
  c->ram_wait &= 7;
  c->page &= 0x7FFF;
  c->p &= 0x7FFF;
  c->program_page &= 0x7FFF;
}
