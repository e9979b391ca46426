// SA-1 board side: the record, the memory controller, the S-CPU's view of
// the cartridge space with its registers, the SA-1 CPU's registers, and the
// save-state block.
#include "runtime/coproc/sa1.h"

#include <cstdlib>
#include <cstring>

namespace {

typedef void (*VisitFn)(void *visitor, void *bytes, size_t length);
// The visitor must begin with its own function pointer; the call goes through it and hands the
// object back as the first argument.
inline void visit(void *visitor, void *bytes, size_t length) { (*(VisitFn *)visitor)(visitor, bytes, length); }

// The interpreter's register block takes a visitor whose operation returns
// int; this one forwards to the machine's visitor.
struct InterpVisitAdapter {
  InterpVisitFn fn;
  void *inner;
};
int forward_visit(void *v, void *bytes, size_t length) {
  visit(static_cast<InterpVisitAdapter *>(v)->inner, bytes, length);
  return 0;
}

// True for banks 0x00-0x3F and 0x80-0xBF.
inline bool lorom_bank(uint8_t bank) { return !(bank & 0x40); }
inline bool in_range(uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; }
inline uint8_t bit(uint8_t v, int n) { return (v >> n) & 1; }

inline uint16_t set_lo(uint16_t w, uint8_t v) { return (uint16_t)((w & 0xFF00) | v); }
inline uint16_t set_hi(uint16_t w, uint8_t v) { return (uint16_t)((w & 0x00FF) | v << 8); }

// Needs a non-zero size, which the callers check. Powers of two use a mask, other sizes a
// remainder: offset 0x380000 in a 0x300000-byte image becomes 0x080000.
inline uint32_t wrap(uint32_t offset, uint32_t size) {
  return std::has_single_bit(size) ? offset & (size - 1) : offset % size;
}

// S-CPU NMI and IRQ vector registers, when their switches are set.
bool vector_substitute(const Sa1 *s, uint32_t addr, uint8_t *out) {
  uint8_t bank = (uint8_t)(addr >> 16);
  if (bank != 0x00 && bank != 0x80) return false;
  uint16_t off = (uint16_t)addr;
  // Even addresses give the low byte of the register, odd ones the high byte. The result is
  // written only when the function returns true.
  if ((off == 0xFFEA || off == 0xFFEB) && s->c.s_nmi_switch) {
    *out = (uint8_t)(s->c.s_nmi_vector >> ((off & 1) * 8));
    return true;
  }
  if ((off == 0xFFEE || off == 0xFFEF) && s->c.s_irq_switch) {
    *out = (uint8_t)(s->c.s_irq_vector >> ((off & 1) * 8));
    return true;
  }
  return false;
}

// BW-RAM offset of an S-CPU address, or -1 outside the BW-RAM windows.
int64_t s_bwram_offset(const Sa1 *s, uint8_t bank, uint16_t off) {
  // The window shows one 8 KiB block: with block 5, offset 0x6010 maps to 0xA010. The result is
  // not yet wrapped to the BW-RAM size; the 64-bit type leaves room for -1.
  if (lorom_bank(bank) && in_range(off, 0x6000, 0x7FFF))
    return ((uint32_t)(s->c.s_bwram_block & 0x1F) << 13) | (off & 0x1FFF);
  if (bank >= 0x40 && bank <= 0x4F) return ((uint32_t)(bank & 0x0F) << 16) | off;
  return -1;
}

uint8_t s_status(const Sa1 *s) {
  const Sa1Control &c = s->c;
  // The flags are shifted without masking, so each has to be exactly 0 or 1; sanitize restores
  // that after a load.
  return (uint8_t)(c.s_irq_pending << 7 | c.s_irq_switch << 6 | c.s_chconv_pending << 5 | c.s_nmi_switch << 4 |
                   (c.msg_to_s & 0x0F));
}

// Restarts the SA-1 CPU. last_bus and extra_cycles are carried across so the core's reset cannot
// disturb them, and pc is set afterwards because it comes from the vector registers 0x2203 and
// 0x2204.
void release_from_reset(Sa1 *s) {
  uint8_t last_bus = s->last_bus;
  uint32_t extra = s->extra_cycles;
  interp_cpu_reset(s->cpu);
  s->last_bus = last_bus;
  s->extra_cycles = extra;
  s->cpu->pc = s->c.reset_vector;
  s->cpu->pb = s->cpu->db = 0;
  s->cpu->waiting = s->cpu->stopped = 0;
  s->c.sa1_iram_write = 0;
}

void s_register_write(Sa1 *s, uint16_t addr, uint8_t v) {
  Sa1Control &c = s->c;
  switch (addr) {
    case 0x2200: {
      // The old level is needed to spot the change from held to released; writing 0 twice restarts
      // the CPU once.
      uint8_t was_held = c.reset;
      c.irq_to_sa1_written = bit(v, 7);
      c.wait = bit(v, 6);
      c.reset = bit(v, 5);
      c.nmi_to_sa1_written = bit(v, 4);
      c.msg_to_sa1 = v & 0x0F;
      // A 0 in this bit does not withdraw a request; the SA-1 clears it through 0x220B.
      if (v & 0x80) c.irq_pending = 1;
      // While one NMI is pending, a second setting is ignored, so nmi_delivered is not rearmed
      // early.
      if ((v & 0x10) && !c.nmi_pending) {
        c.nmi_pending = 1;
        c.nmi_delivered = 0;  // a new setting, to be delivered once
      }
      // The reset vector has to be written before this point, as release_from_reset copies it
      // straight into pc.
      if (was_held && !c.reset) release_from_reset(s);
      break;
    }
    case 0x2201:
      c.s_irq_enable = bit(v, 7);
      c.s_chconv_enable = bit(v, 5);
      break;
    case 0x2202:
      // A 1 bit acknowledges the request and a 0 bit leaves it alone, so one source can be cleared
      // without losing the other.
      if (v & 0x80) c.s_irq_pending = 0;
      if (v & 0x20) c.s_chconv_pending = 0;
      break;
    case 0x2203: c.reset_vector = set_lo(c.reset_vector, v); break;
    case 0x2204: c.reset_vector = set_hi(c.reset_vector, v); break;
    case 0x2205: c.nmi_vector = set_lo(c.nmi_vector, v); break;
    case 0x2206: c.nmi_vector = set_hi(c.nmi_vector, v); break;
    case 0x2207: c.irq_vector = set_lo(c.irq_vector, v); break;
    case 0x2208: c.irq_vector = set_hi(c.irq_vector, v); break;
    case 0x2220:
    case 0x2221:
    case 0x2222:
    case 0x2223:
      // Four registers, one per megabyte window; sa1_rom_offset uses them to pick the block.
      c.rom_mapped[addr - 0x2220] = bit(v, 7);
      c.rom_block[addr - 0x2220] = v & 7;
      break;
    case 0x2224: c.s_bwram_block = v & 0x1F; break;
    case 0x2226: c.s_bwram_write = bit(v, 7); break;
    case 0x2228: c.bwram_protect = v & 0x0F; break;
    case 0x2229: c.s_iram_write = v; break;
    default:
      if (in_range(addr, 0x2231, 0x2237)) sa1_dma_regs_write(s, addr, v);
      break;
  }
}

}  // namespace

// ---- Memory controller and BW-RAM ------------------------------------------------------

bool sa1_rom_offset(const Sa1 *s, uint32_t addr, uint32_t *offset) {
  // Later code divides by or masks with rom_size, so an absent image is turned away here.
  if (!s->rom || s->rom_size == 0) return false;
  uint8_t bank = (uint8_t)(addr >> 16);
  uint16_t off = (uint16_t)addr;
  uint32_t o;
  if (lorom_bank(bank) && off >= 0x8000) {
    // Packs the 32 KiB halves into 4 MiB: bank 0x20 at 0x8000 gives 0x100000 and bank 0x80 gives
    // 0x200000. With bit 6 of the bank clear, reg stays between 0 and 3.
    uint32_t linear = ((uint32_t)(bank & 0x80) << 14) | ((uint32_t)(bank & 0x7F) << 15) | (off & 0x7FFF);
    int reg = (int)(linear >> 20);
    // A set mapping bit replaces the megabyte number with the chosen block; a clear one leaves the
    // linear address as it is.
    o = s->c.rom_mapped[reg] ? (((uint32_t)(s->c.rom_block[reg] & 7) << 20) & 0x7FFFFF) | (linear & 0xFFFFF) : linear;
  } else if (bank >= 0xC0) {
    int reg = (bank >> 4) & 3;
    // These banks use the block whatever the mapping bit says. With block 5 in register 1,
    // 0xD2:1234 becomes 0x521234.
    o = ((uint32_t)(s->c.rom_block[reg] & 7) << 20) | ((((uint32_t)(bank - 0xC0) << 16) | off) & 0xFFFFF);
  } else {
    return false;
  }
  *offset = wrap(o, s->rom_size);
  return true;
}

uint8_t sa1_rom_read(Sa1 *s, uint32_t addr, uint8_t fallback) {
  uint8_t v;
  // Comes first because the vector addresses also lie in ROM, whose bytes would otherwise win.
  if (vector_substitute(s, addr, &v)) return v;
  uint32_t o;
  return sa1_rom_offset(s, addr, &o) ? s->rom[o] : fallback;
}

uint8_t sa1_bwram_read(const Sa1 *s, uint32_t offset) {
  if (!s->bwram || s->bwram_size == 0) return s->last_bus;
  return s->bwram[wrap(offset, s->bwram_size)];
}

void sa1_bwram_write(Sa1 *s, uint32_t offset, uint8_t value) {
  if (!s->bwram || s->bwram_size == 0) return;
  uint32_t o = wrap(offset, s->bwram_size);
  // Either CPU's write switch opens the whole RAM. With both off, the first 256 << n bytes are
  // closed: a protect value of 2 closes offsets 0 to 0x3FF, and 0x400 is writable. The reset value
  // 15 covers the full 0x40000 range tested here.
  bool open =
      s->c.s_bwram_write || s->c.sa1_bwram_write || (o & 0x3FFFF) >= ((uint64_t)256 << (s->c.bwram_protect & 15));
  if (open) s->bwram[o] = value;
}

// ---- Lifecycle ---------------------------------------------------------------------------

Sa1 *sa1_new(uint8_t *rom, uint32_t rom_size, uint8_t *bwram, uint32_t bwram_size) {
  Sa1 *s = (Sa1 *)calloc(1, sizeof(Sa1));
  if (!s) return nullptr;
  s->rom = rom;
  // A null pointer forces the size to 0, so the size checks elsewhere also hold. The rom and bwram
  // buffers are used in place and stay with the caller; sa1_free does not release them.
  s->rom_size = rom ? rom_size : 0;
  s->bwram = bwram;
  s->bwram_size = bwram ? bwram_size : 0;
  // The core receives s for its bus calls, so the record must stay at this address while the core
  // exists.
  s->cpu = interp_cpu_new(s, sa1_bus_read, sa1_bus_write);
  if (!s->cpu) {
    free(s);
    return nullptr;
  }
  interp_set_brk_ignore(s->cpu, 0);
  sa1_reset(s);
  return s;
}

void sa1_free(Sa1 *s) {
  if (!s) return;
  interp_cpu_free(s->cpu);
  free(s);
}

// Clears registers, I-RAM, clocks and counters, while the ROM and BW-RAM contents stay as they
// are.
void sa1_reset(Sa1 *s) {
  if (!s) return;
  memset(&s->c, 0, sizeof s->c);
  memset(s->iram, 0, sizeof s->iram);
  // The SA-1 starts held; a write to 0x2200 with bit 5 clear releases it.
  s->c.reset = 1;
  // Each window starts on its own megabyte, so banks 0xC0 to 0xFF show the first 4 MiB in order.
  for (int i = 0; i < 4; i++) s->c.rom_block[i] = (uint8_t)i;
  s->c.bwram_protect = 15;
  s->c.vl_width = 16;
  s->clock = 0;
  s->instructions = 0;
  s->timer_h = 0;
  s->timer_v = 0;
  s->row_counter = 0;
  s->type1_active = 0;
  s->vector_mode = 0;
  interp_cpu_reset(s->cpu);
  interp_set_brk_ignore(s->cpu, 0);
  // Set after the core's reset, so these values stand whatever that call did to them.
  s->last_bus = 0xFF;
  s->extra_cycles = 0;
  s->cpu_address = 0;
}

void sa1_set_cpu_address(Sa1 *s, uint32_t addr24) {
  if (s) s->cpu_address = addr24 & 0xFFFFFF;
}

// The line is a level: it stays up until the S-CPU acknowledges the request at 0x2202 or disables
// it at 0x2201.
int sa1_irq_line(const Sa1 *s) {
  if (!s) return 0;
  if (s->c.s_irq_enable && s->c.s_irq_pending) return 1;
  if (s->c.s_chconv_enable) return s->c.s_chconv_pending ? 1 : 0;
  return 0;
}

// ---- The S-CPU's side --------------------------------------------------------------------

uint8_t sa1_cpu_read(Sa1 *s, uint8_t bank, uint16_t off, uint8_t open_bus) {
  if (!s) return open_bus;
  uint8_t v = open_bus;
  int64_t bw = s_bwram_offset(s, bank, off);
  if (lorom_bank(bank) && in_range(off, 0x2200, 0x23FF)) {
    // 0x2300 is the one register this side can read; the rest of the range returns open bus.
    v = off == 0x2300 ? s_status(s) : open_bus;
  } else if (lorom_bank(bank) && in_range(off, 0x3000, 0x37FF)) {
    v = s->iram[off & 0x7FF];
  } else if (bw >= 0) {
    // During a type 1 conversion the S-CPU gets converted data from the same BW-RAM window.
    v = s->type1_active ? sa1_conv1_read(s, (uint32_t)bw, open_bus) : sa1_bwram_read(s, (uint32_t)bw);
  } else {
    v = sa1_rom_read(s, (uint32_t)bank << 16 | off, open_bus);
  }
  // Remembered because sa1_bwram_read answers with it when no BW-RAM is fitted.
  s->last_bus = v;
  return v;
}

void sa1_cpu_write(Sa1 *s, uint8_t bank, uint16_t off, uint8_t value) {
  if (!s) return;
  // Updated before the address is decoded, so a refused write still changes the bus value.
  s->last_bus = value;
  int64_t bw = s_bwram_offset(s, bank, off);
  if (lorom_bank(bank) && in_range(off, 0x2200, 0x23FF)) {
    s_register_write(s, off, value);
  } else if (lorom_bank(bank) && in_range(off, 0x3000, 0x37FF)) {
    // One enable bit per 256-byte page: 0x3512 needs bit 5.
    if (bit(s->c.s_iram_write, (off >> 8) & 7)) s->iram[off & 0x7FF] = value;
  } else if (bw >= 0) {
    sa1_bwram_write(s, (uint32_t)bw, value);
  }
}

// Points straight at the stored byte, without write protection, type 1 conversion or a last_bus
// update. Because of the wrap, the following address need not be the next byte in memory.
uint8_t *sa1_cpu_pointer(Sa1 *s, uint8_t bank, uint16_t off) {
  if (!s) return nullptr;
  if (lorom_bank(bank) && in_range(off, 0x3000, 0x37FF)) return s->iram + (off & 0x7FF);
  int64_t bw = s_bwram_offset(s, bank, off);
  if (bw >= 0) return s->bwram && s->bwram_size ? s->bwram + wrap((uint32_t)bw, s->bwram_size) : nullptr;
  uint32_t addr = (uint32_t)bank << 16 | off;
  uint8_t unused;
  // A substituted vector has no byte in ROM to point at, so the caller gets null and has to use
  // sa1_cpu_read.
  if (vector_substitute(s, addr, &unused)) return nullptr;
  uint32_t o;
  return sa1_rom_offset(s, addr, &o) ? s->rom + o : nullptr;
}

// ---- The SA-1's registers ----------------------------------------------------------------

uint8_t sa1_register_read(Sa1 *s, uint16_t addr) {
  Sa1Control &c = s->c;
  switch (addr) {
    case 0x2301:
      return (uint8_t)(c.irq_pending << 7 | c.timer_pending << 6 | c.dma_pending << 5 | c.nmi_pending << 4 |
                       (c.msg_to_sa1 & 0x0F));
    case 0x2302:
      // Reading 0x2302 freezes both counters, so 0x2303 to 0x2305 return parts of the same moment.
      // It has to be read first. timer_h counts four steps per reported unit: 1360 reads as 340.
      c.h_latch = (uint16_t)(s->timer_h / 4);
      c.v_latch = s->timer_v;
      return (uint8_t)c.h_latch;
    case 0x2303: return (uint8_t)(c.h_latch >> 8);
    case 0x2304: return (uint8_t)c.v_latch;
    case 0x2305: return (uint8_t)(c.v_latch >> 8);
    case 0x2306:
    case 0x2307:
    case 0x2308:
    case 0x2309:
    // The 40-bit result, low byte first; 0x230A returns bits 32 to 39.
    case 0x230A: return (uint8_t)(c.math_result >> ((addr - 0x2306) * 8));
    case 0x230B: return c.math_overflow ? 0x80 : 0x00;
    case 0x230C: return sa1_vl_read(s, 0);
    case 0x230D: return sa1_vl_read(s, 1);
    default: return 0xFF;
  }
}

void sa1_register_write(Sa1 *s, uint16_t addr, uint8_t v) {
  Sa1Control &c = s->c;
  switch (addr) {
    case 0x2209:
      c.irq_to_s_written = bit(v, 7);
      c.s_irq_switch = bit(v, 6);
      c.s_nmi_switch = bit(v, 4);
      c.msg_to_s = v & 0x0F;
      // As with 0x2200, a 0 does not cancel the request; the S-CPU does that through 0x2202.
      if (v & 0x80) c.s_irq_pending = 1;
      break;
    case 0x220A:
      c.irq_enable = bit(v, 7);
      c.timer_enable = bit(v, 6);
      c.dma_enable_irq = bit(v, 5);
      c.nmi_enable = bit(v, 4);
      break;
    case 0x220B:
      if (v & 0x80) c.irq_pending = 0;
      if (v & 0x40) c.timer_pending = 0;
      if (v & 0x20) c.dma_pending = 0;
      // Clearing both lets the next 0x2200 write with bit 4 set raise a fresh NMI.
      if (v & 0x10) c.nmi_pending = c.nmi_delivered = 0;
      break;
    case 0x220C: c.s_nmi_vector = set_lo(c.s_nmi_vector, v); break;
    case 0x220D: c.s_nmi_vector = set_hi(c.s_nmi_vector, v); break;
    case 0x220E: c.s_irq_vector = set_lo(c.s_irq_vector, v); break;
    case 0x220F: c.s_irq_vector = set_hi(c.s_irq_vector, v); break;
    case 0x2210:
      c.timer_linear = bit(v, 7);
      c.timer_v_irq = bit(v, 1);
      c.timer_h_irq = bit(v, 0);
      break;
    case 0x2211:
      // The written value does not matter; the write itself restarts both counters.
      s->timer_h = 0;
      s->timer_v = 0;
      break;
    case 0x2212: c.h_compare = set_lo(c.h_compare, v); break;
    case 0x2213: c.h_compare = set_hi(c.h_compare, v); break;
    case 0x2214: c.v_compare = set_lo(c.v_compare, v); break;
    case 0x2215: c.v_compare = set_hi(c.v_compare, v); break;
    case 0x2225:
      c.bitmap_view = bit(v, 7);
      c.sa1_bwram_block = v & 0x7F;
      break;
    case 0x2227: c.sa1_bwram_write = bit(v, 7); break;
    case 0x222A: c.sa1_iram_write = v; break;
    case 0x2230:
      c.dma_on = bit(v, 7);
      c.dma_priority = bit(v, 6);
      c.chconv = bit(v, 5);
      c.chconv_type1 = bit(v, 4);
      c.dma_to_bwram = bit(v, 2);
      c.dma_source = v & 3;
      // Switching DMA off makes the next conversion start again at row 0.
      if (!(v & 0x80)) s->row_counter = 0;
      break;
    case 0x2238: c.dma_count = set_lo(c.dma_count, v); break;
    case 0x2239: c.dma_count = set_hi(c.dma_count, v); break;
    case 0x223F: c.bitmap_2bpp = bit(v, 7); break;
    case 0x2250:
      c.math_cumulative = bit(v, 1);
      c.math_divide = bit(v, 0);
      // Selecting cumulative mode also empties the sum, so old results do not leak into the new
      // one.
      if (v & 0x02) c.math_result = 0;
      break;
    case 0x2251: c.math_a = set_lo(c.math_a, v); break;
    case 0x2252: c.math_a = set_hi(c.math_a, v); break;
    case 0x2253: c.math_b = set_lo(c.math_b, v); break;
    case 0x2254:
      c.math_b = set_hi(c.math_b, v);
      // The high byte of the second operand starts the calculation, so the mode, the first operand
      // and 0x2253 must be written before it.
      sa1_math_run(s);
      break;
    case 0x2258:
      c.vl_auto = bit(v, 7);
      // A width of 0 stands for 16 bits.
      c.vl_width = (v & 0x0F) ? (v & 0x0F) : 16;
      // Without automatic mode this write itself moves the bit stream, after the new width has
      // been stored.
      if (!(v & 0x80)) sa1_vl_advance(s);
      break;
    case 0x2259: c.vl_addr = (c.vl_addr & 0xFFFF00) | v; break;
    case 0x225A: c.vl_addr = (c.vl_addr & 0xFF00FF) | (uint32_t)v << 8; break;
    case 0x225B:
      c.vl_addr = (c.vl_addr & 0x00FFFF) | (uint32_t)v << 16;
      // The top address byte also restarts the position within the byte, so it belongs last in the
      // sequence.
      c.vl_bit = 0;
      break;
    default:
      if (in_range(addr, 0x2231, 0x2237)) {
        sa1_dma_regs_write(s, addr, v);
      } else if (in_range(addr, 0x2240, 0x224F)) {
        c.bitmap_regs[addr - 0x2240] = v;
        // 0x2247 and 0x224F each complete eight bitmap registers. The byte is stored first, so the
        // row conversion sees the full set.
        if ((addr == 0x2247 || addr == 0x224F) && c.dma_on && c.chconv && !c.chconv_type1) sa1_conv2_row(s);
      }
      break;
  }
}

// ---- Save state ------------------------------------------------------------------------------

// Every loaded value back inside the range its register can hold: a state
// from disk or from the other player may hold anything.
static void sanitize(Sa1 *s) {
  Sa1Control &c = s->c;
  // These flags are shifted into status bytes and tested as booleans, so a loaded 2 would spill
  // into a neighbouring bit.
  uint8_t *flags[] = {&c.irq_to_sa1_written,
                      &c.wait,
                      &c.reset,
                      &c.nmi_to_sa1_written,
                      &c.s_irq_enable,
                      &c.s_chconv_enable,
                      &c.irq_to_s_written,
                      &c.s_irq_switch,
                      &c.s_nmi_switch,
                      &c.irq_enable,
                      &c.timer_enable,
                      &c.dma_enable_irq,
                      &c.nmi_enable,
                      &c.timer_linear,
                      &c.timer_v_irq,
                      &c.timer_h_irq,
                      &c.bitmap_view,
                      &c.s_bwram_write,
                      &c.sa1_bwram_write,
                      &c.dma_on,
                      &c.dma_priority,
                      &c.chconv,
                      &c.chconv_type1,
                      &c.dma_to_bwram,
                      &c.chconv_end,
                      &c.bitmap_2bpp,
                      &c.math_cumulative,
                      &c.math_divide,
                      &c.math_overflow,
                      &c.vl_auto,
                      &c.s_irq_pending,
                      &c.s_chconv_pending,
                      &c.irq_pending,
                      &c.timer_pending,
                      &c.dma_pending,
                      &c.nmi_pending,
                      &c.nmi_delivered,
                      &s->type1_active};
  for (uint8_t *f : flags) *f = *f ? 1 : 0;
  c.msg_to_sa1 &= 0x0F;
  c.msg_to_s &= 0x0F;
  for (int i = 0; i < 4; i++) {
    c.rom_mapped[i] = c.rom_mapped[i] ? 1 : 0;
    // Limits the block to 8 MiB of address space; the wrap to the image size happens at access
    // time.
    c.rom_block[i] &= 7;
  }
  c.s_bwram_block &= 0x1F;
  c.sa1_bwram_block &= 0x7F;
  c.bwram_protect &= 0x0F;
  c.dma_source &= 3;
  if (c.chconv_width > 5) c.chconv_width = 5;
  if (c.chconv_depth > 2) c.chconv_depth = 2;
  c.dma_source_addr &= 0xFFFFFF;
  c.dma_dest_addr &= 0xFFFFFF;
  c.math_result &= 0xFFFFFFFFFFull;
  // Zero is not a valid stored width, because the register write has already turned it into 16.
  if (c.vl_width < 1 || c.vl_width > 16) c.vl_width = 16;
  c.vl_bit &= 7;
  c.vl_addr &= 0xFFFFFF;
  // Delivered has a meaning only while an NMI is pending; a leftover 1 is dropped.
  if (!c.nmi_pending) c.nmi_delivered = 0;
  s->timer_h &= 2047;
  s->timer_v &= 511;
  s->row_counter &= 15;
  if (s->vector_mode > 2) s->vector_mode = 0;
  s->cpu_address &= 0xFFFFFF;
  InterpCpu *cpu = s->cpu;
  uint8_t *cpu_flags[] = {&cpu->flag_c,      &cpu->flag_z,  &cpu->flag_v,  &cpu->flag_n,    &cpu->flag_i,
                          &cpu->flag_d,      &cpu->flag_x,  &cpu->flag_m,  &cpu->flag_e,    &cpu->irq_pending,
                          &cpu->nmi_pending, &cpu->waiting, &cpu->stopped, &cpu->brk_ignore};
  for (uint8_t *f : cpu_flags) *f = *f ? 1 : 0;
  // In emulation mode the 65816 keeps m and x set and its stack in page 1, so 0x34FF becomes
  // 0x01FF.
  if (cpu->flag_e) {
    cpu->flag_m = cpu->flag_x = 1;
    cpu->s = (uint16_t)(0x0100 | (cpu->s & 0xFF));
  }
  // Must follow the emulation step, which can set flag_x. With 8-bit index registers the high
  // bytes are zero.
  if (cpu->flag_x) {
    cpu->x &= 0xFF;
    cpu->y &= 0xFF;
  }
}

void sa1_serialize(Sa1 *s, void *visitor) {
  if (!s) return;
  InterpVisitAdapter adapter = {forward_visit, visitor};
  // The order of core, registers, I-RAM and tail is the layout of the saved block; changing it
  // makes older states unreadable.
  interp_cpu_serialize(s->cpu, &adapter);
  // Every field travels by address: saving copies it out, loading in, and a
  // dry run leaves it alone.
  visit(visitor, &s->c, sizeof s->c);
  visit(visitor, s->iram, sizeof s->iram);
  // 34 bytes, written low byte first, so this part does not depend on host byte order or padding.
  // The sizes must add up to those passed to put and get.
  uint8_t tail[8 + 8 + 4 + 2 + 1 + 1 + 1 + 1 + 4 + 4];
  uint8_t *p = tail;
  auto put = [&](uint64_t v, int n) {
    for (int i = 0; i < n; i++) *p++ = (uint8_t)(v >> (8 * i));
  };
  // Same order and widths as the get calls below; a new field has to be added in both lists and in
  // the tail size.
  put(s->clock, 8);
  put(s->instructions, 8);
  put(s->timer_h, 4);
  put(s->timer_v, 2);
  put(s->row_counter, 1);
  put(s->type1_active, 1);
  put(s->last_bus, 1);
  put(s->vector_mode, 1);
  put(s->extra_cycles, 4);
  put(s->cpu_address, 4);
  visit(visitor, tail, sizeof tail);
  const uint8_t *q = tail;
  auto get = [&](int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; i++) v |= (uint64_t)*q++ << (8 * i);
    return v;
  };
  // Runs for saving as well: the tail then still holds the values just put in, so each field gets
  // its own value back.
  s->clock = get(8);
  s->instructions = get(8);
  s->timer_h = (uint32_t)get(4);
  s->timer_v = (uint16_t)get(2);
  s->row_counter = (uint8_t)get(1);
  s->type1_active = (uint8_t)get(1);
  s->last_bus = (uint8_t)get(1);
  s->vector_mode = (uint8_t)get(1);
  s->extra_cycles = (uint32_t)get(4);
  s->cpu_address = (uint32_t)get(4);
  // Last, because it reads the core's flags and the tail fields, which have to be loaded by then.
  sanitize(s);
}
