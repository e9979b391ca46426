// Register dispatch of the $2000-$5FFF window: what the bus helpers call for
// every register access of the recompiled code and the interpreter.
#include "platform/emu_mutex.h"
#include "runtime/coproc/coproc.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"

// Routes each CPU access to a register address to the unit that owns it: the cartridge chip,
// MSU-1, picture unit, sound ports, work-RAM port, CPU I/O or DMA. io_write and io_read test
// address ranges in turn and the first match wins. Writes first bring the beam up to the CPU
// clock, reads do so here just for $2137, and cartridge chips are caught up before they are
// touched. The 16-bit forms split into two byte accesses except where a pair must act as one.
static uint8_t s_open_bus16 = 0;  // last high byte of a 16-bit register read

static inline bool in_range(uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; }

static inline Cart *io_cart(void) { return g_snes ? g_snes->cart : nullptr; }

// The board test matters: $3000-$32FF belongs to the SuperFX on its own board and to the SA-1 on
// this one.
static inline bool sa1_window(const Cart *cart, uint16_t addr) {
  return cart && cart->board == kCartSa1 && cart->sa1 &&
         (in_range(addr, 0x2200, 0x23FF) || in_range(addr, 0x3000, 0x37FF));
}

static inline void catch_up(Cart *cart) { cart_catch_up(cart, g_cpu.master_cycles); }

void io_write(uint16_t addr, uint8_t value) {
  Snes *m = g_snes;
  if (!m) return;
  // Has to come before the write takes effect: the cycles up to now must be tested against the old
  // IRQ settings, and the trace below records v_line.
  machine_advance_to(m, g_cpu.master_cycles);
  Cart *cart = m->cart;
  if (sa1_window(cart, addr)) {
    catch_up(cart);
    cart_write(cart, 0, addr, value);
    return;
  }
  if (in_range(addr, 0x2000, 0x2007)) {  // MSU-1
    if (hook_msu1_enabled() && g_apu_hooks.msu1_write) g_apu_hooks.msu1_write(addr, value);
    return;
  }
  if (in_range(addr, 0x3000, 0x32FF) && cart && cart->board == kCartSuperFx) {
    catch_up(cart);
    cart_write(cart, 0, addr, value);
    return;
  }
  if (in_range(addr, 0x2140, 0x217F)) {
    hook_apu_port_write(addr, value);
    return;
  }
  if (in_range(addr, 0x2100, 0x213F)) {
    hook_ppu_write(m->ppu, (uint8_t)addr, value);
    hook_ppu_trace_write(addr, m->v_line, value);
    return;
  }
  if (in_range(addr, 0x2180, 0x2183)) {
    bbus_write(m, (uint8_t)addr, value);
    return;
  }
  if (in_range(addr, 0x4200, 0x421F)) {
    if (addr == 0x420D) bus_fastrom = value & 1;  // MEMSEL
    if (addr == 0x420C) {                         // HDMAEN
      bus_hdma_enable = value;
      hook_ppu_trace_write(addr, m->v_line, value);
    }
    cpu_io_write(m, addr, value);
    return;
  }
  if (in_range(addr, 0x4300, 0x437F)) {
    dma_write_reg(m->dma, addr, value);
    return;
  }
  if (in_range(addr, 0x4800, 0x4807) && cart && cart->board == kCartSdd1) {
    catch_up(cart);
    cart_write(cart, 0, addr, value);
  }
  // Anything else (the $4016 strobe included) is dropped: only DMA reaches it.
}

uint8_t io_read(uint16_t addr, uint8_t open_bus) {
  Snes *m = g_snes;
  if (!m) return open_bus;
  Cart *cart = m->cart;
  if (sa1_window(cart, addr)) {
    catch_up(cart);
    return sa1_cpu_read(cart->sa1, 0, addr, open_bus);
  }
  if (in_range(addr, 0x2000, 0x2007)) {  // MSU-1
    if (hook_msu1_enabled() && g_apu_hooks.msu1_read) return g_apu_hooks.msu1_read(addr);
    return open_bus;
  }
  if (addr == 0x2137) {  // SLHV: the latch needs the beam where the CPU is
    machine_advance_to(m, g_cpu.master_cycles);
    return hook_ppu_read(m->ppu, 0x37);
  }
  if (in_range(addr, 0x3000, 0x32FF) && cart && cart->board == kCartSuperFx) {
    catch_up(cart);
    return cart_read(cart, 0, addr);
  }
  if (in_range(addr, 0x2140, 0x217F)) return bbus_read(m, (uint8_t)addr);
  if (in_range(addr, 0x2100, 0x213F)) return hook_ppu_read(m->ppu, (uint8_t)addr);
  if (addr == 0x2180) return bbus_read(m, 0x80);
  if (addr == 0x4016 || addr == 0x4017 || in_range(addr, 0x4200, 0x421F)) return cpu_io_read(m, addr);
  if (in_range(addr, 0x4300, 0x437F)) return dma_read_reg(m->dma, addr);
  if (in_range(addr, 0x4800, 0x4807) && cart && cart->board == kCartSdd1) {
    catch_up(cart);
    return cart_read(cart, 0, addr);
  }
  return open_bus;
}

uint16_t io_read16(uint16_t addr) {
  Snes *m = g_snes;
  if (m && in_range(addr, 0x2140, 0x217F)) {
    // Both ports under one lock and one catch-up.
    EmuLock lock;
    hook_apu_catch_up();
    uint8_t lo = hook_apu_cpu_port_read(m->apu, addr & 3);
    // The port number wraps within four: a word read at $2143 takes port 3 as the low byte and
    // port 0 as the high.
    uint8_t hi = hook_apu_cpu_port_read(m->apu, (addr + 1) & 3);
    return (uint16_t)(lo | hi << 8);
  }
  // The low byte just read serves as the open-bus value of the high read. At an unmapped $5000
  // with $12 left over, both reads fall through and the result is $1212.
  uint8_t lo = io_read(addr, s_open_bus16);
  uint8_t hi = io_read((uint16_t)(addr + 1), lo);
  s_open_bus16 = hi;
  return (uint16_t)(lo | hi << 8);
}

void io_write16(uint16_t addr, uint16_t value) {
  Snes *m = g_snes;
  if (!m) return;
  if (addr == 0x2118) {  // VMDATAL+H as one word
    machine_advance_to(m, g_cpu.master_cycles);
    if (g_ppu_hooks.ppu_vram_write_word) g_ppu_hooks.ppu_vram_write_word(m->ppu, value);
    return;
  }
  if (in_range(addr, 0x2140, 0x217F)) {  // high port first, as the sound program expects
    io_write((uint16_t)(addr + 1), (uint8_t)(value >> 8));
    io_write(addr, (uint8_t)value);
    return;
  }
  // Low byte first, so that a word to a register pair ends with the one that acts: $0305 to $4202
  // stores 5 as the factor, then 3 to $4203 gives the product 15.
  io_write(addr, (uint8_t)value);
  io_write((uint16_t)(addr + 1), (uint8_t)(value >> 8));
}
