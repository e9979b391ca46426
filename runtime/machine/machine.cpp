// Machine record, beam timing, CPU I/O registers, B-bus and A-bus.
#include "runtime/machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/emu_mutex.h"
#include "runtime/coproc/coproc.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/pads.h"

// Holds the emulated console's state and moves it in step with the CPU clock. machine_new builds
// the record, publishes it in g_snes and hands the bus layer a table of callbacks that find the
// cartridge through that pointer. machine_advance_to turns clock time into beam movement, which
// raises the IRQ flag and starts the automatic pad read. DMA reaches memory and registers through
// abus_read and abus_write, which pass on to the B-bus and CPU I/O functions; a write of $420B
// runs a whole transfer before it returns.
Snes *g_snes = nullptr;

// ---- Bus devices ----------------------------------------------------------------

static BusDevices s_devices;

// Looked up on each call because the bus callbacks carry no context; with no machine, reads give 0
// and writes are dropped.
static Cart *bus_cart(void) { return g_snes ? g_snes->cart : nullptr; }

static uint8_t dev_cart_read(uint32_t a) {
  Cart *cart = bus_cart();
  return cart ? cart_read(cart, (uint8_t)(a >> 16), (uint16_t)a) : 0;
}
static void dev_cart_write(uint32_t a, uint8_t value) {
  if (Cart *cart = bus_cart()) cart_write(cart, (uint8_t)(a >> 16), (uint16_t)a, value);
}
static void dev_cart_note_address(uint32_t a) {
  if (Cart *cart = bus_cart()) cart_note_address(cart, (uint8_t)(a >> 16), (uint16_t)a);
}
static const uint8_t *dev_cart_map(uint32_t a) {
  Cart *cart = bus_cart();
  return cart ? cart_map(cart, (uint8_t)(a >> 16), (uint16_t)a) : nullptr;
}
static uint8_t *dev_cx4_ram_pointer(uint32_t a) {
  Cart *cart = bus_cart();
  return (cart && cart->cx4) ? cx4_ram_pointer(cart->cx4, (uint16_t)a) : nullptr;
}

// Board, SRAM, ROM and their sizes are copied here, not followed, so this has to run again after
// the cartridge changes them. A machine other than g_snes is ignored.
void machine_bus_refresh(Snes *m) {
  if (!m || m != g_snes) return;
  Cart *cart = m->cart;
  s_devices.io_read = io_read;
  s_devices.io_write = io_write;
  s_devices.io_read16 = io_read16;
  s_devices.io_write16 = io_write16;
  s_devices.cart_type = cart ? (int)cart->board : (int)kCartNone;
  s_devices.cart_read = dev_cart_read;
  s_devices.cart_write = dev_cart_write;
  // Only the SA-1 reads the CPU's last bus address (its catch-up and its
  // state); other boards are spared the call on every access.
  s_devices.cart_note_address = (cart && cart->sa1) ? dev_cart_note_address : nullptr;
  s_devices.cart_map = dev_cart_map;
  s_devices.cx4_ram_pointer = dev_cx4_ram_pointer;
  s_devices.sram = cart ? cart->sram : nullptr;
  s_devices.sram_size = cart && cart->sram ? cart->sram_size : 0;
  s_devices.rom = cart ? cart->rom : nullptr;
  s_devices.rom_size = cart && cart->rom ? cart->rom_size : 0;
  bus_set_devices(&s_devices);
}

bool machine_bus_installed(void) { return g_snes && bus_devices() == &s_devices; }

// ---- Life cycle -------------------------------------------------------------------

CpuRegs *cpu_regs_new(void) { return (CpuRegs *)calloc(1, sizeof(CpuRegs)); }

void cpu_regs_power_on(CpuRegs *regs) {
  if (!regs) return;
  uint8_t *b = regs->bytes;
  memset(b, 0, 23);  // byte 23 keeps its value
  b[6] = 0x00;
  b[7] = 0x01;  // $0100
  b[18] = 1;
  b[20] = b[21] = b[22] = 1;
}

void cpu_regs_serialize(CpuRegs *regs, void *visitor) { state_visit(visitor, regs->bytes, sizeof(regs->bytes)); }

static uint32_t s_state_version = 8;
void state_version_set(uint32_t version) { s_state_version = version ? version : 8; }
uint32_t state_version_get(void) { return s_state_version; }

Snes *machine_new(uint8_t *wram) {
  Snes *m = (Snes *)calloc(1, sizeof(Snes));
  if (!m) return nullptr;
  m->wram = wram;
  m->cpu_regs = cpu_regs_new();
  m->apu = g_apu_hooks.apu_new ? g_apu_hooks.apu_new() : nullptr;
  m->dma = dma_new(m);
  m->ppu = g_ppu_hooks.ppu_new ? g_ppu_hooks.ppu_new() : nullptr;
  m->cart = cart_new(m);
  if (!m->cpu_regs || !m->dma || !m->cart) {
    free(m->cpu_regs);
    free(m->dma);
    free(m->cart);
    free(m);
    return nullptr;
  }
  m->pad_latch1 = m->pad_latch2 = 0;
  m->wrio = 0xFF;
  g_snes = m;
  machine_bus_refresh(m);
  return m;
}

void machine_hard_reset(Snes *m, int clear_wram) {
  cart_reset(m->cart);
  cpu_regs_power_on(m->cpu_regs);
  if (g_apu_hooks.apu_reset) g_apu_hooks.apu_reset(m->apu);
  dma_reset(m->dma);
  if (g_ppu_hooks.ppu_reset) g_ppu_hooks.ppu_reset(m->ppu);
  if (clear_wram && m->wram) memset(m->wram, 0, kWramSize);
  m->wram_port_addr = 0;
  m->h_pos = m->v_line = 0;
  m->apu_debt = 0;
  m->h_irq_enable = m->v_irq_enable = m->nmi_enable = 0;
  // 511 * 4 = 2044 lies past the last cycle of a line, so an H-IRQ cannot fire until the program
  // sets $4207/$4208.
  m->htime = m->vtime = 0x01FF;
  m->strobe = m->serial_pos1 = m->serial_pos2 = 0;
  m->serial_bits1 = m->serial_bits2 = 0;
  m->serial_bits3 = m->serial_bits4 = 0;
  m->nmi_flag = m->irq_flag = m->in_vblank = 0;
  m->auto_joypad_enable = 0;
  m->auto_joypad_busy = 0;
  m->wrio_bit7 = 0;
  m->wrmpya = 0xFF;
  m->wrio = 0xFF;
  m->serial_pos_alt = 0;
  memset(m->auto_read, 0, sizeof(m->auto_read));
  // These three agree with a factor and a divisor of $FF: $FF * $FF = $FE01, and $FFFF / $FF =
  // $0101.
  m->mul_div_result = 0xFE01;
  m->dividend = 0xFFFF;
  m->quotient = 0x0101;
}

// ---- Beam timing ------------------------------------------------------------------

void machine_step_hv(Snes *m, uint32_t n, bool test_irq) {
  uint32_t h = m->h_pos, v = m->v_line;
  // Each round stops at the end of the line at the latest, so v is constant within it and no line
  // start is skipped. With 100 cycles left in the line and n = 250, the pieces are 100 and 150.
  while (n > 0) {
    uint32_t s = kSnesCyclesPerLine - h;
    if (s > n) s = n;
    // h is 0 just once per line, at the start of a piece, so the pads are read once per frame even
    // if the previous call stopped exactly at the line end.
    if (v == kSnesVblankLine && h == 0 && m->auto_joypad_enable) {
      m->auto_joypad_busy = kSnesAutoJoypadCycles;
      joypad_auto_read(m);
    }
    if (m->auto_joypad_busy) m->auto_joypad_busy = m->auto_joypad_busy > s ? (uint16_t)(m->auto_joypad_busy - s) : 0;
    if (test_irq && (m->h_irq_enable || m->v_irq_enable)) {
      int32_t trigger = -1;
      // Trigger times are in master cycles, four per dot. H alone fires on every line, H with V
      // only on line vtime, V alone at the start of that line. htime = 100 gives 400, while 341
      // gives 1364, which is beyond the line and never fires.
      if (m->h_irq_enable) {
        if (!m->v_irq_enable || v == m->vtime) trigger = m->htime * 4;
      } else if (v == m->vtime) {
        trigger = 0;
      }
      // Half-open range: a piece from 390 to 400 leaves a trigger at 400 to the next piece, so it
      // is neither missed nor raised twice.
      if (trigger >= 0 && trigger <= 1363 && (uint32_t)trigger >= h && (uint32_t)trigger < h + s) m->irq_flag = 1;
    }
    h += s;
    n -= s;
    if (h >= kSnesCyclesPerLine) {
      h = 0;
      v = v + 1 >= kSnesLinesPerFrame ? 0 : v + 1;
    }
  }
  m->h_pos = (uint16_t)h;
  m->v_line = (uint16_t)v;
  m->in_vblank = m->v_line >= kSnesVblankLine;
}

void machine_advance_to(Snes *m, uint64_t t) {
  if (!m || t == m->time) return;
  if (t < m->time) {
    m->time = t;  // the beam never runs backwards
    return;
  }
  uint64_t left = t - m->time;
  while (left > 0) {
    uint32_t piece = left > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)left;
    machine_step_hv(m, piece, true);
    m->time += piece;
    left -= piece;
  }
}

void machine_apu_sync_debt(Snes *m) {
  // Debt above 10,000 cycles is forgiven, which bounds the work of one call.
  if (m->apu_debt > 10000.0) m->apu_debt = 10000.0;
  int64_t n = (int64_t)m->apu_debt;
  if (n <= 0) {
    // Less than a whole cycle owed: nothing runs, the statistics context
    // ends at 0 as after a payment, and a negative debt is cleared.
    if (g_apu_hooks.apu_stats_set_context) g_apu_hooks.apu_stats_set_context(0);
    if (!(m->apu_debt > 0)) m->apu_debt = 0;
    return;
  }
  if (g_apu_hooks.apu_stats_set_context) g_apu_hooks.apu_stats_set_context(1);
  if (g_apu_hooks.apu_step_many && n > 0) g_apu_hooks.apu_step_many(m->apu, (uint64_t)n);
  else if (g_apu_hooks.apu_step)
    for (int64_t i = 0; i < n; i++) g_apu_hooks.apu_step(m->apu);
  if (g_apu_hooks.apu_stats_set_context) g_apu_hooks.apu_stats_set_context(0);
  // The fraction is carried over: a debt of 12.75 runs 12 cycles and leaves 0.75.
  double left = m->apu_debt - (double)(n > 0 ? n : 0);
  m->apu_debt = left > 0 ? left : 0;
}

void machine_beam_position(void *ctx, uint16_t *h_master, uint16_t *line) {
  const Snes *m = ctx ? (const Snes *)ctx : g_snes;
  if (h_master) *h_master = m ? m->h_pos : 0;
  if (line) *line = m ? m->v_line : 0;
}

// ---- B-bus --------------------------------------------------------------------

uint8_t bbus_read(Snes *m, uint8_t b) {
  if (b < 0x40) return hook_ppu_read(m->ppu, b);  // $2100-$213F
  if (b < 0x80) {                                 // $2140-$217F APU ports
    EmuLock lock;
    hook_apu_catch_up();
    uint8_t port = b & 3;
    uint8_t value = hook_apu_cpu_port_read(m->apu, port);
    if (g_apu_hooks.apu_event_cpu_port_read) g_apu_hooks.apu_event_cpu_port_read(port, value);
    return value;
  }
  if (b == 0x80) {  // $2180 WMDATA
    uint8_t value = m->wram ? m->wram[m->wram_port_addr & 0x1FFFF] : 0;
    // Reads and writes of $2180 share this 17-bit address; after $1FFFF it wraps to 0. It moves
    // even when there is no WRAM.
    m->wram_port_addr = (m->wram_port_addr + 1) & 0x1FFFF;
    return value;
  }
  return 0;  // $2181-$21FF read nothing
}

void bbus_write(Snes *m, uint8_t b, uint8_t value) {
  if (b < 0x40) {  // $2100-$213F
    hook_ppu_write(m->ppu, b, value);
    return;
  }
  if (b < 0x80) {  // $2140-$217F
    hook_apu_port_write((uint16_t)(0x2100 + b), value);
    return;
  }
  switch (b) {
    case 0x80:  // $2180 WMDATA
      if (m->wram) m->wram[m->wram_port_addr & 0x1FFFF] = value;
      m->wram_port_addr = (m->wram_port_addr + 1) & 0x1FFFF;
      break;
    // Each of the three address writes replaces its own bits and keeps the rest: $34, $12 and $01
    // give $11234, which is $7F1234 on the A-bus.
    case 0x81:  // $2181 WMADDL
      m->wram_port_addr = (m->wram_port_addr & 0x1FF00) | value;
      break;
    case 0x82:  // $2182 WMADDM
      m->wram_port_addr = (m->wram_port_addr & 0x100FF) | (uint32_t)value << 8;
      break;
    case 0x83:  // $2183 WMADDH
      m->wram_port_addr = (m->wram_port_addr & 0x0FFFF) | (uint32_t)(value & 1) << 16;
      break;
    default: break;
  }
}

// ---- A-bus (the DMA unit's view) -------------------------------------------------

static inline bool cpu_io_address(uint16_t o) { return o == 0x4016 || o == 0x4017 || (o >= 0x4200 && o <= 0x421F); }

uint8_t abus_read(Snes *m, uint32_t a) {
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t o = (uint16_t)a;
  if (bank == 0x7E || bank == 0x7F) return m->wram ? m->wram[a & 0x1FFFF] : 0;
  // Bit 6 clear means banks $00-$3F and $80-$BF, where low WRAM and the registers appear. Banks
  // $7E and $7F have that bit set, so they are handled above.
  if (!(bank & 0x40)) {
    if (o < 0x2000) return m->wram ? m->wram[o] : 0;
    if (o >= 0x2100 && o <= 0x21FF) return bbus_read(m, (uint8_t)o);
    if (cpu_io_address(o)) return cpu_io_read(m, o);
    if (o >= 0x4300 && o <= 0x437F) return dma_read_reg(m->dma, o);
  }
  return cart_read(m->cart, bank, o);
}

void abus_write(Snes *m, uint32_t a, uint8_t value) {
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t o = (uint16_t)a;
  if (bank == 0x7E || bank == 0x7F) {
    if (m->wram) m->wram[a & 0x1FFFF] = value;
  } else if (!(bank & 0x40)) {
    if (o < 0x2000) {
      if (m->wram) m->wram[o] = value;
    } else if (o >= 0x2100 && o <= 0x21FF) {
      bbus_write(m, (uint8_t)o, value);
    } else if (o == 0x4016) {
      pad_strobe_write(m, value);
    } else if (cpu_io_address(o)) {
      cpu_io_write(m, o, value);
    } else if (o >= 0x4300 && o <= 0x437F) {
      dma_write_reg(m->dma, o, value);
      Cart *cart = m->cart;
      if (cart && cart->board == kCartSdd1 && cart->sdd1) sdd1_dma_reg_mirror(cart->sdd1, o, value);
    }
  }
  cart_write(m->cart, bank, o, value);  // the cartridge ignores what it does not map
}

// ---- CPU I/O registers ------------------------------------------------------------

uint8_t cpu_io_read(Snes *m, uint16_t addr) {
  switch (addr) {
    case 0x4016:  // JOYSER0
      return pad_serial_read(m, 0);
    case 0x4017:  // JOYSER1
      return pad_serial_read(m, 1);
    // Reading acknowledges: with the flag set the first read gives $82 and the next $02. TIMEUP
    // below works the same way with $80 and 0.
    case 0x4210: {  // RDNMI
      uint8_t v = (uint8_t)(m->nmi_flag << 7 | 0x02);
      m->nmi_flag = 0;
      return v;
    }
    case 0x4211: {  // TIMEUP
      uint8_t v = (uint8_t)(m->irq_flag << 7);
      m->irq_flag = 0;
      return v;
    }
    // The nudge is not added to m->time and passes false for the IRQ test, so polling moves the
    // beam but cannot raise irq_flag.
    case 0x4212:  // HVBJOY
      // Native code polls this without moving the clock: nudge the beam so
      // a wait-for-vblank loop terminates. The interpreter moves it itself.
      if (!interp_active) machine_step_hv(m, 64, false);
      // Bit 0 is the pad read in progress, bit 6 the beam at or past cycle 1024, bit 7 vertical
      // blank: cycle 1100 of a vblank line with the pads done gives $C0.
      return (uint8_t)((m->auto_joypad_busy != 0) | (m->h_pos >= 1024) << 6 |
                       (m->in_vblank || m->v_line >= kSnesVblankLine) << 7);
    case 0x4213:  // RDIO
      return (uint8_t)(m->wrio_bit7 << 7);
    case 0x4214: return (uint8_t)m->quotient;               // RDDIVL
    case 0x4215: return (uint8_t)(m->quotient >> 8);        // RDDIVH
    case 0x4216: return (uint8_t)m->mul_div_result;         // RDMPYL
    case 0x4217: return (uint8_t)(m->mul_div_result >> 8);  // RDMPYH
    default:
      if (addr >= 0x4218 && addr <= 0x421F) return joypad_register_read(m, addr);  // JOY1L..JOY4H
      return 0;
  }
}

void cpu_io_write(Snes *m, uint16_t addr, uint8_t value) {
  switch (addr) {
    case 0x4016:  // JOYWR
      pad_strobe_write(m, value);
      break;
    case 0x4200: {  // NMITIMEN
      static int traced = 0;
      m->auto_joypad_enable = value & 1;
      if (!(value & 1)) m->auto_joypad_busy = 0;
      m->h_irq_enable = (value >> 4) & 1;
      m->v_irq_enable = (value >> 5) & 1;
      m->nmi_enable = (value >> 7) & 1;
      // With both sources off, a pending IRQ is withdrawn as well.
      if (!m->h_irq_enable && !m->v_irq_enable) m->irq_flag = 0;
      if (traced < 20) {
        traced++;
        fprintf(stderr, "[CPU_W] $4200=$%02X (NMI=%d IRQ_h=%d IRQ_v=%d AJR=%d)\n", value, (value >> 7) & 1,
                (value >> 4) & 1, (value >> 5) & 1, value & 1);
      }
      break;
    }
    case 0x4201:  // WRIO
      pad_set_wrio(m, value);
      // Bit 7 falling latches the H/V counters, as a read of $2137 would.
      if (!(value & 0x80) && m->wrio_bit7 == 1 && g_ppu_hooks.ppu_latch_counters)
        g_ppu_hooks.ppu_latch_counters(m->ppu, m->h_pos, m->v_line);
      // Updated after the comparison, which needs the previous level: $80 then $00 latches, a
      // second $00 does not.
      m->wrio_bit7 = (value >> 7) & 1;
      break;
    case 0x4202:  // WRMPYA
      m->wrmpya = value;
      break;
    case 0x4203:  // WRMPYB: the product is ready at once
      m->mul_div_result = (uint16_t)(m->wrmpya * value);
      break;
    case 0x4204:  // WRDIVL
      m->dividend = (uint16_t)((m->dividend & 0xFF00) | value);
      break;
    case 0x4205:  // WRDIVH
      m->dividend = (uint16_t)((m->dividend & 0x00FF) | value << 8);
      break;
    // Writing the divisor starts the division, so the dividend must be in place: $1234 / $10 gives
    // quotient $0123 and remainder 4. A zero divisor is answered with set results instead of
    // dividing.
    case 0x4206:  // WRDIVB
      if (value) {
        m->quotient = (uint16_t)(m->dividend / value);
        m->mul_div_result = (uint16_t)(m->dividend % value);
      } else {
        m->quotient = 0xFFFF;
        m->mul_div_result = m->dividend;
      }
      break;
    // The two timers are nine bits wide; each write keeps the part it does not own. $2C to $4207
    // and $01 to $4208 give $12C = 300.
    case 0x4207: m->htime = (uint16_t)((m->htime & 0x100) | value); break;            // HTIMEL
    case 0x4208: m->htime = (uint16_t)((m->htime & 0xFF) | (value & 1) << 8); break;  // HTIMEH
    case 0x4209: m->vtime = (uint16_t)((m->vtime & 0x100) | value); break;            // VTIMEL
    case 0x420A: m->vtime = (uint16_t)((m->vtime & 0xFF) | (value & 1) << 8); break;  // VTIMEH
    case 0x420B: {  // MDMAEN: the whole transfer runs inside this write
      static int traced = 0;
      if (value && traced < 30) {
        traced++;
        for (int n = 0; n < 8; n++) {
          if (!((value >> n) & 1)) continue;
          const DmaChannel &c = m->dma->ch[n];
          fprintf(stderr, "[DMA_TRIG] ch%d bAdr=$%02X src=%02X:%04X size=$%04X\n", n, c.b_addr, c.a_bank, c.a_addr,
                  c.size);
        }
      }
      dma_start(m->dma, value, 0);
      dma_run_to_end(m->dma);
      break;
    }
    case 0x420C:  // HDMAEN
      // Set here as well as in io_write, because a DMA write to $420C arrives through abus_write
      // and bypasses that function.
      bus_hdma_enable = value;
      dma_start(m->dma, value, 1);
      break;
    default: break;
  }
}

// Needs a current machine: g_snes is passed on without a null check.
uint8_t cpu_io_read_fwd(uint16_t addr) { return cpu_io_read(g_snes, addr); }
void cpu_io_write_fwd(uint16_t addr, uint8_t value) { cpu_io_write(g_snes, addr, value); }
