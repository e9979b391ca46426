// SA-1 execution: the CPU's bus, the catch-up loop with its interrupts and
// wait cycles, the H/V timer, the arithmetic unit, the variable-length bit
// reader, the DMA unit and both kinds of character conversion.
#include <algorithm>

#include "runtime/coproc/sa1.h"

namespace {

inline bool lorom_bank(uint8_t bank) { return !(bank & 0x40); }
inline bool in_range(uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; }

inline bool rom_area(uint32_t addr) {
  uint8_t bank = (uint8_t)(addr >> 16);
  return bank >= 0xC0 || (lorom_bank(bank) && (addr & 0xFFFF) >= 0x8000);
}

inline bool iram_window(uint8_t bank, uint16_t off) {
  return lorom_bank(bank) && (off < 0x0800 || in_range(off, 0x3000, 0x37FF));
}

// While the SA-1 takes an interrupt its vectors come from its own registers.
bool entry_vector(const Sa1 *s, uint32_t addr, uint8_t *out) {
  // vector_mode is set only for a step that starts with an interrupt raised, so at other times a
  // program reading these addresses gets plain ROM.
  if (!s->vector_mode || (addr >> 16) != 0) return false;
  switch (addr & 0xFFFF) {
    // Native-mode and emulation-mode NMI and IRQ vectors share one answer, since vector_mode, not
    // the address, picks the register. With $8123 in the register, the even address returns $23
    // and the odd one $81.
    case 0xFFEA:
    case 0xFFEB:
    case 0xFFEE:
    case 0xFFEF:
    case 0xFFFA:
    case 0xFFFB:
    case 0xFFFE:
    case 0xFFFF: {
      uint16_t v = s->vector_mode == 1 ? s->c.nmi_vector : s->c.irq_vector;
      *out = (uint8_t)(v >> ((addr & 1) * 8));
      return true;
    }
    default: return false;
  }
}

// The bitmap view of BW-RAM: 4 or 2 bits per pixel, one pixel per address.
struct BitmapPixel {
  uint32_t byte;
  int shift;
  uint8_t mask;
};
// The lowest address takes the lowest bits of its byte. Offset 5 is byte 2, bits 4-7 at 4 bits per
// pixel, and byte 1, bits 2-3 at 2 bits per pixel.
BitmapPixel bitmap_pixel(const Sa1 *s, uint32_t offset) {
  if (s->c.bitmap_2bpp) return {offset >> 2, (int)(offset & 3) * 2, 0x03};
  return {offset >> 1, (int)(offset & 1) * 4, 0x0F};
}

uint8_t bitmap_read(const Sa1 *s, uint32_t offset) {
  BitmapPixel p = bitmap_pixel(s, offset);
  return (uint8_t)((sa1_bwram_read(s, p.byte) >> p.shift) & p.mask);
}

void bitmap_write(Sa1 *s, uint32_t offset, uint8_t value) {
  if (!s->bwram || s->bwram_size == 0) return;
  BitmapPixel p = bitmap_pixel(s, offset);
  uint8_t old = sa1_bwram_read(s, p.byte);
  uint8_t v = (uint8_t)((old & ~(p.mask << p.shift)) | ((value & p.mask) << p.shift));
  sa1_bwram_write(s, p.byte, v);
}

inline uint32_t sa1_bwram_window(const Sa1 *s, uint16_t off) {
  return ((uint32_t)(s->c.sa1_bwram_block & 0x7F) << 13) | (off & 0x1FFF);
}

// One wait cycle for a ROM-area access while the S-CPU is on the ROM too.
inline void rom_contention(Sa1 *s) {
  if (rom_area(s->cpu_address)) s->extra_cycles++;
}

// Planes of one row of 8 pixels: bit j of pixel p goes to bit 7 - p of the
// byte of plane j.
void row_planes(const uint8_t px[8], int bpp, uint8_t planes[8]) {
  for (int j = 0; j < bpp; j++) {
    uint8_t b = 0;
    for (int p = 0; p < 8; p++) b |= (uint8_t)(((px[p] >> j) & 1) << (7 - p));
    planes[j] = b;
  }
}

// Planes go in pairs 16 bytes apart: 0 and 1 at +0 and +1, 2 and 3 at +16 and +17, up to 7 at +49.
// The caller moves `at` by 2 for the next row, and the mask wraps the address within I-RAM.
void store_planes(Sa1 *s, uint32_t at, const uint8_t planes[8], int bpp) {
  for (int j = 0; j < bpp; j++) s->iram[(at + (j & 1) + (j >> 1) * 16) & 0x7FF] = planes[j];
}

// Source byte of a transfer.
uint8_t dma_source_byte(Sa1 *s, uint32_t src) {
  switch (s->c.dma_source) {
    case 0: return sa1_rom_read(s, src, s->last_bus);
    case 1: return sa1_bwram_read(s, src);
    case 2: return s->iram[src & 0x7FF];
    default: return s->last_bus;
  }
}

// Linear mode counts 512 lines, the other mode 262. The >= also brings a line number above 261,
// left from linear mode, back to 0 at the next tick.
void tick_line(Sa1 *s) {
  if (s->c.timer_linear) s->timer_v = (uint16_t)((s->timer_v + 1) & 0x1FF);
  else s->timer_v = s->timer_v >= 261 ? 0 : (uint16_t)(s->timer_v + 1);
}

}  // namespace

// ---- The SA-1 CPU's bus ------------------------------------------------------------------

uint8_t sa1_bus_read(void *user, uint32_t addr) {
  Sa1 *s = static_cast<Sa1 *>(user);
  addr &= 0xFFFFFF;
  uint8_t bank = (uint8_t)(addr >> 16);
  uint16_t off = (uint16_t)addr;
  uint8_t v;
  if (iram_window(bank, off)) {
    v = s->iram[off & 0x7FF];
  } else if (lorom_bank(bank) && in_range(off, 0x2200, 0x23FF)) {
    v = sa1_register_read(s, off);
  } else if (lorom_bank(bank) && in_range(off, 0x6000, 0x7FFF)) {
    s->extra_cycles++;
    uint32_t o = sa1_bwram_window(s, off);
    v = s->c.bitmap_view ? bitmap_read(s, o) : sa1_bwram_read(s, o);
  } else if (bank >= 0x40 && bank <= 0x5F) {
    s->extra_cycles++;
    v = sa1_bwram_read(s, addr - 0x400000);
  } else if (bank >= 0x60 && bank <= 0x6F) {
    s->extra_cycles++;
    v = bitmap_read(s, addr - 0x600000);
  } else if (rom_area(addr)) {
    rom_contention(s);
    if (!entry_vector(s, addr, &v)) v = sa1_rom_read(s, addr, s->last_bus);
  } else {
    rom_contention(s);
    v = s->last_bus;
  }
  s->last_bus = v;
  return v;
}

void sa1_bus_write(void *user, uint32_t addr, uint8_t value) {
  Sa1 *s = static_cast<Sa1 *>(user);
  addr &= 0xFFFFFF;
  uint8_t bank = (uint8_t)(addr >> 16);
  uint16_t off = (uint16_t)addr;
  s->last_bus = value;
  if (iram_window(bank, off)) {
    // $222A holds one write-enable bit per 256-byte page: a write to $3234 needs bit 2. With the
    // bit clear the byte is dropped, though last_bus has already taken it.
    if ((s->c.sa1_iram_write >> ((off >> 8) & 7)) & 1) s->iram[off & 0x7FF] = value;
  } else if (lorom_bank(bank) && in_range(off, 0x2200, 0x23FF)) {
    sa1_register_write(s, off, value);
  } else if (lorom_bank(bank) && in_range(off, 0x6000, 0x7FFF)) {
    s->extra_cycles++;
    uint32_t o = sa1_bwram_window(s, off);
    if (s->c.bitmap_view) bitmap_write(s, o, value);
    else sa1_bwram_write(s, o, value);
  } else if (bank >= 0x40 && bank <= 0x5F) {
    s->extra_cycles++;
    sa1_bwram_write(s, addr - 0x400000, value);
  } else if (bank >= 0x60 && bank <= 0x6F) {
    s->extra_cycles++;
    bitmap_write(s, addr - 0x600000, value);
  } else if (rom_area(addr)) {
    rom_contention(s);
  }
}

// ---- Execution -----------------------------------------------------------------------------

// The SA-1 follows the S-CPU at every cartridge access and every
// interpreted step, so its clock never lags by much; only a corrupt or
// foreign save state can leave a gap of hours, which it skips rather than
// run for that long.
static constexpr uint64_t kMaxLag = 21477272;  // one second of master cycles

void sa1_catch_up(Sa1 *s, uint64_t t) {
  if (!s) return;
  if (t > s->clock && t - s->clock > kMaxLag) s->clock = t - kMaxLag;
  while (s->clock < t) {
    Sa1Control &c = s->c;
    if (c.reset || c.wait) {
      // Idle in 2-cycle steps, all at once; the timer keeps counting.
      uint64_t n = (t - s->clock + 1) & ~(uint64_t)1;
      s->clock += n;
      while (n) {
        uint32_t part = (uint32_t)std::min<uint64_t>(n, 0x40000000);
        sa1_timer_advance(s, part);
        n -= part;
      }
      continue;
    }
    s->vector_mode = 0;
    // The IRQ line follows the enabled flags before every step: a handler
    // that clears its source with interrupts masked leaves no IRQ behind to
    // be taken (through the ROM's vector) once it returns.
    const bool irq =
        (c.timer_enable && c.timer_pending) || (c.dma_enable_irq && c.dma_pending) || (c.irq_enable && c.irq_pending);
    // nmi_pending can stay set over many steps; nmi_delivered turns it into a single NMI. The NMI
    // also wins the vector when an IRQ is raised in the same step.
    if (c.nmi_enable && c.nmi_pending && !c.nmi_delivered) {
      s->vector_mode = 1;
      s->cpu->nmi_pending = 1;
      c.nmi_delivered = 1;
    } else if (irq) {
      s->vector_mode = 2;
    }
    s->cpu->irq_pending = irq ? 1 : 0;
    s->extra_cycles = 0;
    int cycles = interp_step(s->cpu);
    // CPU and wait cycles last two master cycles each: 4 cycles plus 1 wait cost 10. Counting at
    // least 1 cycle keeps the clock moving, so the loop ends even if the step reports 0.
    uint64_t cost = ((uint64_t)std::max(cycles, 1) + s->extra_cycles) * 2;
    s->clock += cost;
    sa1_timer_advance(s, (uint32_t)cost);
    s->instructions++;
    s->vector_mode = 0;
  }
}

// ---- Timer ------------------------------------------------------------------------------------

void sa1_timer_advance(Sa1 *s, uint32_t n) {
  const Sa1Control &c = s->c;
  const uint32_t hmax = c.timer_linear ? 2047 : 1363;
  const bool hirq = c.timer_h_irq, virq = c.timer_v_irq;
  // One H compare unit is 4 master cycles, so 100 means H = 400. A target above hmax is never
  // reached; in the normal mode that starts at 341 (1364).
  const uint64_t target = (uint64_t)c.h_compare * 4;
  // One segment per line: the ticks up to and including the wrap of H to 0.
  while (n) {
    uint32_t h = s->timer_h;
    // From H = 1360 with hmax 1363 it takes 4 ticks to return to 0. An H already at or beyond
    // hmax, as after a mode change, wraps on the next tick.
    uint32_t to_wrap = h >= hmax ? 1 : hmax - h + 1;
    uint32_t k = std::min(n, to_wrap);
    bool wraps = k == to_wrap;
    uint32_t last_plain = wraps ? h + k - 1 : h + k;  // H values reached before any wrap
    // A hit before the wrap belongs to the old line and a hit at H = 0 to the new one, so both
    // line numbers are needed.
    uint16_t v_before = s->timer_v;
    if (wraps) tick_line(s);
    s->timer_h = wraps ? 0 : h + k;
    n -= k;
    if (s->c.timer_pending || (!hirq && !virq)) continue;
    // h itself is excluded because the call that reached it has tested it; otherwise one match
    // could fire twice.
    bool h_plain = target > h && target <= last_plain;
    bool h_wrap = wraps && target == 0;
    bool hit;
    if (hirq && !virq) hit = h_plain || h_wrap;
    else if (hirq) hit = (h_plain && v_before == c.v_compare) || (h_wrap && s->timer_v == c.v_compare);
    else hit = wraps && s->timer_v == c.v_compare;
    if (hit) s->c.timer_pending = 1;
  }
}

// ---- Arithmetic -------------------------------------------------------------------------------

void sa1_math_run(Sa1 *s) {
  Sa1Control &c = s->c;
  int64_t a = (int16_t)c.math_a;
  int64_t b = (int16_t)c.math_b;
  if (c.math_cumulative) {
    int64_t sum = (int64_t)c.math_result + a * b;
    // Set when the sum leaves the 40-bit range either way: $FFFFFFFFFF plus 1 gives result 0 with
    // overflow, and 0 plus -1 gives $FFFFFFFFFF with overflow.
    c.math_overflow = ((uint64_t)sum >> 40) != 0;
    c.math_result = (uint64_t)sum & 0xFFFFFFFFFFull;
    c.math_b = 0;
  } else if (c.math_divide) {
    uint16_t d = c.math_b;
    if (d == 0) {
      c.math_result = 0;
    } else {
      int64_t r = a % d;
      // C++ division rounds towards zero; this makes the remainder non-negative and the quotient
      // round down. -7 / 2 starts with r = -1, becomes r = 1 and q = -4, and is stored as
      // $0001FFFC.
      if (r < 0) r += d;
      int64_t q = (a - r) / d;
      c.math_result = ((uint64_t)r << 16) | ((uint64_t)q & 0xFFFF);
    }
    c.math_a = 0;
    c.math_b = 0;
  } else {
    c.math_result = (uint32_t)(a * b);
    c.math_b = 0;
  }
}

// ---- Variable-length bit reader ---------------------------------------------------------

uint8_t sa1_peek(const Sa1 *s, uint32_t addr) {
  addr &= 0xFFFFFF;
  uint8_t bank = (uint8_t)(addr >> 16);
  uint16_t off = (uint16_t)addr;
  uint32_t o;
  if (rom_area(addr)) return sa1_rom_offset(s, addr, &o) ? s->rom[o] : 0xFF;
  bool bw_window = lorom_bank(bank) && in_range(off, 0x6000, 0x7FFF);
  if ((bw_window || (bank >= 0x40 && bank <= 0x4F)) && (!s->bwram || s->bwram_size == 0)) return s->last_bus;
  if (bw_window) return sa1_bwram_read(s, ((uint32_t)(s->c.s_bwram_block & 0x1F) << 13) | (off & 0x1FFF));
  if (bank >= 0x40 && bank <= 0x4F) return sa1_bwram_read(s, addr - 0x400000);
  if (iram_window(bank, off)) return s->iram[off & 0x7FF];
  return 0xFF;
}

uint8_t sa1_vl_read(Sa1 *s, int high) {
  uint32_t p = s->c.vl_addr;
  uint32_t bits = (uint32_t)sa1_peek(s, p) | (uint32_t)sa1_peek(s, (p + 1) & 0xFFFFFF) << 8 |
                  (uint32_t)sa1_peek(s, (p + 2) & 0xFFFFFF) << 16;
  // Three bytes are needed because a 16-bit field can start at bit 7 and so end at bit 22. With
  // vl_bit 5 the low byte is bits 5-12 and the high byte bits 13-20.
  uint8_t v = (uint8_t)(bits >> (s->c.vl_bit + (high ? 8 : 0)));
  // Only the high byte advances, so the low byte must be read first; v is already taken from the
  // old position.
  if (high && s->c.vl_auto) sa1_vl_advance(s);
  return v;
}

void sa1_vl_advance(Sa1 *s) {
  uint32_t total = (uint32_t)s->c.vl_bit + s->c.vl_width;
  s->c.vl_addr = (s->c.vl_addr + (total >> 3)) & 0xFFFFFF;
  s->c.vl_bit = (uint8_t)(total & 7);
}

// ---- DMA ---------------------------------------------------------------------------------------

void sa1_dma_regs_write(Sa1 *s, uint16_t addr, uint8_t v) {
  Sa1Control &c = s->c;
  switch (addr) {
    case 0x2231: {
      uint8_t depth = v & 3;
      uint8_t width = (v >> 2) & 7;
      // Codes are clamped because the converters use them as shift counts: depth gives at least 8
      // >> 2 = 2 bits per pixel, width at most 1 << 5 = 32 tiles.
      c.chconv_depth = depth == 3 ? 2 : depth;
      c.chconv_width = width > 5 ? 5 : width;
      c.chconv_end = (v >> 7) & 1;
      if (v & 0x80) s->type1_active = 0;
      break;
    }
    case 0x2232: c.dma_source_addr = (c.dma_source_addr & 0xFFFF00) | v; break;
    case 0x2233: c.dma_source_addr = (c.dma_source_addr & 0xFF00FF) | (uint32_t)v << 8; break;
    case 0x2234: c.dma_source_addr = (c.dma_source_addr & 0x00FFFF) | (uint32_t)v << 16; break;
    case 0x2235: c.dma_dest_addr = (c.dma_dest_addr & 0xFFFF00) | v; break;
    case 0x2236:
      c.dma_dest_addr = (c.dma_dest_addr & 0xFF00FF) | (uint32_t)v << 8;
      // An I-RAM destination needs just 11 bits, so the middle byte completes it and starts the
      // transfer, while BW-RAM waits for the high byte at $2237. Source and count must be in place
      // before.
      if (!c.dma_on) break;
      if (c.chconv && c.chconv_type1) {
        s->type1_active = 1;
        // Type 1 copies nothing here: the S-CPU's interrupt is raised at once, and sa1_conv1_read
        // converts tiles as they are read.
        c.s_chconv_pending = 1;
      } else if (!c.chconv && !c.dma_to_bwram) {
        sa1_dma_run(s);
      }
      break;
    case 0x2237:
      c.dma_dest_addr = (c.dma_dest_addr & 0x00FFFF) | (uint32_t)v << 16;
      if (c.dma_on && !c.chconv && c.dma_to_bwram) sa1_dma_run(s);
      break;
    default: break;
  }
}

void sa1_dma_run(Sa1 *s) {
  Sa1Control &c = s->c;
  uint32_t n = c.dma_count ? c.dma_count : 65536;
  uint32_t per_byte = (c.dma_source == 0 && !c.dma_to_bwram) ? 1 : 2;
  uint32_t src = c.dma_source_addr & 0xFFFFFF, dst = c.dma_dest_addr & 0xFFFFFF;
  for (uint32_t i = 0; i < n; i++) {
    uint8_t b = dma_source_byte(s, src);
    if (c.dma_to_bwram) sa1_bwram_write(s, dst, b);
    else s->iram[dst & 0x7FF] = b;
    src = (src + 1) & 0xFFFFFF;
    dst = (dst + 1) & 0xFFFFFF;
  }
  c.dma_source_addr = src;
  c.dma_dest_addr = dst;
  // Started by the S-CPU, these land in the counter the next SA-1 step
  // clears first.
  s->extra_cycles += n * per_byte;
  c.dma_count = 0;
  c.dma_pending = 1;
}

// ---- Character conversion ----------------------------------------------------------------

uint8_t sa1_conv1_read(Sa1 *s, uint32_t c_off, uint8_t open_bus) {
  const Sa1Control &c = s->c;
  const bool have_bwram = s->bwram && s->bwram_size;
  const int d = c.chconv_depth, k = c.chconv_width;
  const int bpp = 8 >> d;
  const uint32_t tile_bytes = 64u >> d;
  const uint32_t dda = c.dma_dest_addr;
  if (have_bwram) c_off %= s->bwram_size;
  // A tile is converted into the I-RAM buffer when its first byte is read, and its other bytes
  // come from that buffer. Reads must therefore begin at a tile start.
  uint32_t e = c_off & (tile_bytes - 1);
  if (e == 0) {
    uint32_t sda = c.dma_source_addr;
    uint32_t u = c_off - sda;
    if (have_bwram) u = (uint32_t)(((int64_t)c_off - (int64_t)(sda % s->bwram_size) + s->bwram_size) % s->bwram_size);
    uint32_t t = u / tile_bytes;
    uint32_t pitch = (8u << k) >> d;
    // pitch is the length of one bitmap line in bytes. At 4 bits and 32 tiles (d = 1, k = 5) it is
    // 128, so tile 33 starts 1 * 8 * 128 + 1 * 4 = 1028 bytes past sda.
    uint32_t src = sda + (t >> k) * 8 * pitch + (t & ((1u << k) - 1)) * (uint32_t)bpp;
    for (int r = 0; r < 8; r++, src += pitch) {
      uint64_t row = 0;
      for (int i = 0; i < bpp; i++) {
        uint8_t b = have_bwram ? s->bwram[(src + (uint32_t)i) % s->bwram_size] : open_bus;
        row |= (uint64_t)b << (8 * i);
      }
      uint8_t px[8], planes[8];
      // Pixels sit low bits first: at 4 bits, a first byte of $21 gives pixel 0 = 1 and pixel 1 =
      // 2.
      for (int p = 0; p < 8; p++) px[p] = (uint8_t)((row >> (p * bpp)) & ((1u << bpp) - 1));
      row_planes(px, bpp, planes);
      store_planes(s, dda + (uint32_t)r * 2, planes, bpp);
    }
  }
  return s->iram[(dda + e) & 0x7FF];
}

void sa1_conv2_row(Sa1 *s) {
  const Sa1Control &c = s->c;
  const int d = c.chconv_depth;
  const int bpp = 8 >> d;
  const uint8_t row = s->row_counter;
  // Rows 8-15 go to a second tile, and the base is aligned to two tiles. At 4 bits, row 10 lands
  // 32 + 2 * 2 = 36 bytes past the 64-byte boundary.
  uint32_t dest = ((uint32_t)(row & 8) << (3 - d)) + (row & 7) * 2u + (c.dma_dest_addr & ~((1u << (7 - d)) - 1));
  uint8_t planes[8];
  // Even rows come from $2240-$2247 and odd ones from $2248-$224F, one pixel per register, with
  // the bits above bpp ignored.
  row_planes(c.bitmap_regs + ((row & 1) ? 8 : 0), bpp, planes);
  store_planes(s, dest, planes, bpp);
  s->row_counter = (uint8_t)((row + 1) & 15);
}
