// DMA channels, general DMA and the HDMA table walker.
#include "runtime/machine/dma.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "runtime/coproc/coproc.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

const uint8_t kDmaPattern[8][4] = {
    {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 2, 3}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1},
};
const uint8_t kHdmaBytesPerLine[8] = {1, 2, 2, 4, 4, 4, 2, 4};

// ORVIK_DMA_DEBUG (any value), read once.
static bool dma_debug(void) {
  static const bool on = plat_env("ORVIK_DMA_DEBUG") != nullptr;
  return on;
}

Dma *dma_new(Snes *machine) {
  Dma *dma = (Dma *)calloc(1, sizeof(Dma));
  if (dma) dma->machine = machine;
  return dma;
}

void dma_reset(Dma *dma) {
  for (DmaChannel &c : dma->ch) {
    memset(&c, 0, sizeof(c));
    c.b_addr = 0xFF;
    c.a_addr = 0xFFFF;
    c.a_bank = 0xFF;
    c.size = 0xFFFF;
    c.ind_bank = 0xFF;
    c.table_addr = 0xFFFF;
    c.line_counter = 0xFF;
    c.unused_byte = 0xFF;
    c.mode = 7;
    c.fixed = c.decrement = c.indirect = c.from_b = c.unused_bit = 1;
  }
  dma->wait = 0;
  dma->busy = 0;
}

void dma_serialize(Dma *dma, void *visitor) { state_visit(visitor, dma_image(dma), 216); }

uint8_t dma_read_reg(Dma *dma, uint16_t addr) {
  const DmaChannel &c = dma->ch[(addr >> 4) & 7];
  switch (addr & 0x0F) {
    case 0x0:  // $43n0 DMAPn
      return (uint8_t)(c.mode | c.fixed << 3 | c.decrement << 4 | c.unused_bit << 5 | c.indirect << 6 | c.from_b << 7);
    case 0x1: return c.b_addr;                      // $43n1 BBADn
    case 0x2: return (uint8_t)c.a_addr;             // $43n2 A1TnL
    case 0x3: return (uint8_t)(c.a_addr >> 8);      // $43n3 A1TnH
    case 0x4: return c.a_bank;                      // $43n4 A1Bn
    case 0x5: return (uint8_t)c.size;               // $43n5 DASnL
    case 0x6: return (uint8_t)(c.size >> 8);        // $43n6 DASnH
    case 0x7: return c.ind_bank;                    // $43n7 DASBn
    case 0x8: return (uint8_t)c.table_addr;         // $43n8 A2AnL
    case 0x9: return (uint8_t)(c.table_addr >> 8);  // $43n9 A2AnH
    case 0xA: return c.line_counter;                // $43nA NTRLn
    case 0xB:                                       // $43nB / $43nF UNUSEDn
    case 0xF: return c.unused_byte;
    default: return 0;  // $43nC-$43nE
  }
}

void dma_write_reg(Dma *dma, uint16_t addr, uint8_t value) {
  int n = (addr >> 4) & 7;
  DmaChannel &c = dma->ch[n];
  static int traced[3];
  switch (addr & 0x0F) {
    case 0x0:  // $43n0 DMAPn
      c.mode = value & 7;
      c.fixed = (value >> 3) & 1;
      c.decrement = (value >> 4) & 1;
      c.unused_bit = (value >> 5) & 1;
      c.indirect = (value >> 6) & 1;
      c.from_b = (value >> 7) & 1;
      break;
    case 0x1: c.b_addr = value; break;  // $43n1 BBADn
    case 0x2:                           // $43n2 A1TnL
      c.a_addr = (uint16_t)((c.a_addr & 0xFF00) | value);
      if (dma_debug() && traced[0] < 40) {
        traced[0]++;
        fprintf(stderr, "[DMA_CFG] ch%d $43%01X(aAdr_lo)=$%02X -> aAdr=$%04X\n", n, 2, value, c.a_addr);
      }
      break;
    case 0x3:  // $43n3 A1TnH
      c.a_addr = (uint16_t)((c.a_addr & 0x00FF) | value << 8);
      if (dma_debug() && traced[1] < 40) {
        traced[1]++;
        fprintf(stderr, "[DMA_CFG] ch%d $43%01X(aAdr_hi)=$%02X -> aAdr=$%04X\n", n, 3, value, c.a_addr);
      }
      break;
    case 0x4: {  // $43n4 A1Bn
      uint8_t was = c.a_bank;
      c.a_bank = value;
      if (dma_debug() && traced[2] < 40) {
        traced[2]++;
        fprintf(stderr, "[DMA_CFG] ch%d $43%01X(bank)=$%02X (was $%02X) src=$%02X:%04X\n", n, 4, value, was, c.a_bank,
                c.a_addr);
      }
      break;
    }
    case 0x5: c.size = (uint16_t)((c.size & 0xFF00) | value); break;                   // $43n5 DASnL
    case 0x6: c.size = (uint16_t)((c.size & 0x00FF) | value << 8); break;              // $43n6 DASnH
    case 0x7: c.ind_bank = value; break;                                               // $43n7 DASBn
    case 0x8: c.table_addr = (uint16_t)((c.table_addr & 0xFF00) | value); break;       // $43n8 A2AnL
    case 0x9: c.table_addr = (uint16_t)((c.table_addr & 0x00FF) | value << 8); break;  // $43n9 A2AnH
    case 0xA: c.line_counter = value; break;                                           // $43nA NTRLn
    case 0xB:
    case 0xF: c.unused_byte = value; break;  // $43nB / $43nF
    default: break;                          // $43nC-$43nE
  }
}

static Cart *dma_cart(Dma *dma) { return dma->machine ? dma->machine->cart : nullptr; }

void dma_start(Dma *dma, uint8_t value, int hdma) {
  if (hdma) {
    for (int n = 0; n < 8; n++) dma->ch[n].hdma_enabled = (value >> n) & 1;
    return;
  }
  for (int n = 0; n < 8; n++) dma->ch[n].dma_armed = (value >> n) & 1;
  dma->busy = value != 0;
  if (value) dma->wait += 16;

  Cart *cart = dma_cart(dma);
  Sdd1 *sdd1 = (cart && cart->board == kCartSdd1) ? cart->sdd1 : nullptr;
  bool debug = dma_debug();
  static int sdd1_lines = 0;
  if (debug && cart && cart->board == kCartSdd1 && sdd1_lines < 20) {
    for (int n = 0; n < 8; n++) {
      if (!((value >> n) & 1)) continue;
      const DmaChannel &c = dma->ch[n];
      fprintf(stderr, "[DMA_SDD1_ARM] ch%d mode=%d bAdr=$%02X src=%02X:%04X size=$%04X r4800=$%02X r4801=$%02X\n", n,
              c.mode, c.b_addr, c.a_bank, c.a_addr, c.size, sdd1_read_reg(sdd1, 0x4800), sdd1_read_reg(sdd1, 0x4801));
      sdd1_lines++;
    }
  }
  if (sdd1) {
    for (int n = 0; n < 8; n++) {
      const DmaChannel &c = dma->ch[n];
      if (((value >> n) & 1) && !c.from_b && c.a_bank >= 0xC0)
        sdd1_dma_begin(sdd1, n, (uint32_t)c.a_bank << 16 | c.a_addr, c.size);
    }
  }
  static int ch_lines = 0;
  if (debug) {
    for (int n = 0; n < 8 && ch_lines < 50; n++) {
      const DmaChannel &c = dma->ch[n];
      if (!((value >> n) & 1)) continue;
      if (c.b_addr != 0x18 && c.b_addr != 0x19 && c.b_addr != 0x21 && c.b_addr != 0x22) continue;
      Ppu *ppu = dma->machine ? dma->machine->ppu : nullptr;
      uint16_t vmadd = g_ppu_hooks.ppu_vram_address ? g_ppu_hooks.ppu_vram_address(ppu) : 0;
      fprintf(stderr, "[DMA_CH%d] mode=%d bAdr=$%02X src=%02X:%04X size=$%04X vmadd=$%04X fixed=%d dec=%d fromB=%d\n",
              n, c.mode, c.b_addr, c.a_bank, c.a_addr, c.size, vmadd, c.fixed, c.decrement, c.from_b);
      ch_lines++;
    }
  }
}

// Once per run: a LoROM transfer from the low half of a FastROM bank.
static void warn_low_half(const Cart *cart, const DmaChannel &c) {
  static bool warned = false;
  if (!warned && cart && (cart->board == kCartLoRom || cart->board == kCartDsp1LoRom) && !c.from_b &&
      (c.a_bank & 0x80) && c.a_addr < 0x8000) {
    warned = true;
    printf("Warning! DMA from addr 0x%x\n", (uint32_t)c.a_bank << 16 | c.a_addr);
  }
}

// Where the `count` source bytes of a transfer from `bank`:`first` .. `last`
// (the lower and upper ends, within one bank) lie as one run of plain
// memory: WRAM, or ROM of a plain LoROM / HiROM board that no battery RAM
// overlays and that reading cannot disturb. Null when the bytes are
// anything else (registers, coprocessors, battery RAM, a wrap in the bank).
static const uint8_t *plain_span(Snes *m, uint8_t bank, uint32_t first, uint32_t last) {
  if (last > 0xFFFF || first > last) return nullptr;
  if (bank == 0x7E || bank == 0x7F) return m->wram ? m->wram + ((uint32_t)(bank & 1) << 16) + first : nullptr;
  const bool system = !(bank & 0x40);
  if (system && last < 0x2000) return m->wram ? m->wram + first : nullptr;
  Cart *cart = m->cart;
  if (!cart || !cart->rom || (cart->board != kCartLoRom && cart->board != kCartHiRom)) return nullptr;
  // ROM in the upper half of a bank maps straight onto the image when the
  // image is a whole power of two of at least a bank half.
  const uint32_t size = cart->rom_size;
  if (first < 0x8000 || (size & (size - 1)) != 0 || size < (cart->board == kCartHiRom ? 0x10000u : 0x8000u))
    return nullptr;
  if (cart_sram_index(cart, bank, (uint16_t)first) >= 0 || cart_sram_index(cart, bank, (uint16_t)last) >= 0)
    return nullptr;
  const uint8_t *p = cart_map(cart, bank, (uint16_t)first);
  if (!p || cart_map(cart, bank, (uint16_t)last) != p + (last - first)) return nullptr;
  return p;
}

// Channel n whole, when it moves plain memory into the picture unit's
// ports: the same bytes reach the same ports in the same order as byte by
// byte (ppu_write_block), and the channel ends as dma_step leaves it. False
// when the channel needs the byte-by-byte path.
static bool dma_block(Dma *dma, int n) {
  DmaChannel &c = dma->ch[n];
  Snes *m = dma->machine;
  // The transfer traces of ORVIK_DMA_DEBUG come from the byte path.
  if (c.from_b || !m || !m->ppu || g_ppu_hooks.ppu_write != ppu_write || dma_debug()) return false;
  const uint8_t *pattern = kDmaPattern[c.mode & 7];
  int span = 0;
  for (int i = 0; i < 4; i++) span = pattern[i] > span ? pattern[i] : span;
  if (c.b_addr + span >= 0x40) return false;  // not only picture-unit ports
  Cart *cart = dma_cart(dma);
  if (cart && cart->board == kCartSdd1) return false;
  const uint32_t count = c.size ? c.size : 0x10000u;
  const int32_t step = c.fixed ? 0 : c.decrement ? -1 : 1;
  const uint32_t reach = step ? count - 1 : 0;
  const uint32_t first = step < 0 ? (uint32_t)c.a_addr - reach : c.a_addr;
  if (step < 0 && c.a_addr < reach) return false;
  const uint8_t *low = plain_span(m, c.a_bank, first, first + reach);
  if (!low) return false;
  warn_low_half(cart, c);
  const uint8_t *src = step < 0 ? low + reach : low;
  ppu_write_block(m->ppu, c.b_addr, pattern, c.pattern_index, src, step, count);
  if (step) c.a_addr = (uint16_t)(c.a_addr + (step < 0 ? -(int32_t)count : (int32_t)count));
  c.size = 0;
  c.pattern_index = 0;
  c.dma_armed = 0;
  dma->wait += 6 * count + 8;
  return true;
}

void dma_step(Dma *dma) {
  if (dma->wait) {
    dma->wait -= dma->wait >= 2 ? 2 : dma->wait;
    return;
  }
  int n = 0;
  while (n < 8 && !dma->ch[n].dma_armed) n++;
  if (n == 8) {
    dma->busy = 0;
    return;
  }
  DmaChannel &c = dma->ch[n];
  Snes *m = dma->machine;
  Cart *cart = dma_cart(dma);
  warn_low_half(cart, c);

  uint8_t b = (uint8_t)(c.b_addr + kDmaPattern[c.mode & 7][c.pattern_index & 3]);
  c.pattern_index++;
  uint32_t a = (uint32_t)c.a_bank << 16 | c.a_addr;
  if (c.from_b) {
    abus_write(m, a, bbus_read(m, b));
  } else {
    uint8_t value;
    Sdd1 *sdd1 = (cart && cart->board == kCartSdd1) ? cart->sdd1 : nullptr;
    if (sdd1 && sdd1_channel_active(sdd1, n)) {
      value = sdd1_dma_read(sdd1, n);
      static int sdd1_lines = 0;
      if (dma_debug() && sdd1_lines < 30) {
        sdd1_lines++;
        fprintf(stderr, "[SDD1_DMA] ch%d bAdr=$%02X val=$%02X\n", n, b, value);
      }
    } else {
      value = abus_read(m, a);
      static int cg_lines = 0;
      if ((b == 0x21 || b == 0x22) && cg_lines < 30 && dma_debug()) {
        cg_lines++;
        fprintf(stderr, "[DMA_CGRAM] ch%d bAdr=$%02X val=$%02X src=%02X:%04X fullAddr=%06X\n", n, b, value, c.a_bank,
                c.a_addr, a);
      }
    }
    bbus_write(m, b, value);
  }
  c.pattern_index &= 3;
  dma->wait += 6;
  if (!c.fixed) c.a_addr = (uint16_t)(c.a_addr + (c.decrement ? -1 : 1));
  c.size--;
  if (c.size == 0) {
    c.pattern_index = 0;
    c.dma_armed = 0;
    dma->wait += 8;
  }
}

void dma_run_to_end(Dma *dma) {
  int declined = -1;  // the channel the block path left to the byte path
  while (dma->busy) {
    dma->wait = 0;
    int n = 0;
    while (n < 8 && !dma->ch[n].dma_armed) n++;
    if (n < 8 && n != declined) {
      if (dma_block(dma, n)) continue;
      declined = n;
    }
    dma_step(dma);
  }
}

uint8_t dma_step_if_busy(Dma *dma) {
  uint8_t was = dma->busy;
  if (was) dma_step(dma);
  return was;
}

// ---- HDMA walker --------------------------------------------------------------

static uint8_t *walker_wram(void) { return g_snes && g_snes->wram ? g_snes->wram : g_cpu.wram; }

const uint8_t *hdma_address(uint32_t a) {
  uint8_t bank = (uint8_t)(a >> 16);
  uint16_t offset = (uint16_t)a;
  uint8_t *wram = walker_wram();
  if (wram) {
    if (bank == 0x7F) return wram + 0x10000 + offset;
    if (bank == 0x7E) return wram + offset;
    if (!(bank & 0x40) && offset < 0x2000) return wram + offset;
  }
  return rom_pointer(a);
}

// True when n bytes starting at p lie inside WRAM or inside the ROM image
// (the installed ROM or the alternate view standing in for it).
static bool readable(const uint8_t *p, uint32_t n) {
  if (!p) return false;
  auto inside = [&](const uint8_t *base, uint32_t size) { return base && p >= base && p + n <= base + size; };
  if (inside(walker_wram(), kWramSize)) return true;
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  if (cart && inside(cart->rom, cart->rom_size)) return true;
  if (cart && inside(cart->alt_rom, cart->rom_size)) return true;
  return false;
}

// Stands in for the pointer of bytes read through the cartridge.
static const uint8_t kViaCartridge[1] = {0};

// Points the table (which = 0) or the indirect data (1) at an address: a
// host pointer where WRAM or the cartridge maps the address directly, else
// the cartridge's read path.
static void walk_point(HdmaWalker *w, int which, uint32_t a) {
  const uint8_t bank = (uint8_t)(a >> 16);
  const uint16_t offset = (uint16_t)a;
  const uint8_t bit = (uint8_t)(1u << which);
  const uint8_t *&ptr = which ? w->indirect_ptr : w->table_ptr;
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  const bool work_ram = bank == 0x7E || bank == 0x7F || (!(bank & 0x40) && offset < 0x2000);
  const bool cx4_ram = cart && cart->board == kCartCx4 && !(bank & 0x40) && offset >= 0x6000 && offset < 0x8000;
  w->via_cart = (uint8_t)(w->via_cart & ~bit);
  if (work_ram || cx4_ram || !cart || !cart->rom || cart_map(cart, bank, offset)) {
    ptr = hdma_address(a);
    return;
  }
  ptr = kViaCartridge;
  w->via_cart |= bit;
  (which ? w->indirect_addr : w->table_addr) = a;
}

// The next byte of the table (which = 0) or of the indirect data (1); false
// when it lies outside what the walker may read.
static bool walk_byte(HdmaWalker *w, int which, uint8_t *out) {
  if (w->via_cart & (1u << which)) {
    uint32_t &a = which ? w->indirect_addr : w->table_addr;
    *out = cart_read(g_snes->cart, (uint8_t)(a >> 16), (uint16_t)a);
    a = (a & 0xFF0000u) | (uint16_t)(a + 1);  // addresses advance within their bank
    return true;
  }
  const uint8_t *&p = which ? w->indirect_ptr : w->table_ptr;
  if (!readable(p, 1)) return false;
  *out = *p++;
  return true;
}

void hdma_walk_begin(HdmaWalker *w, const DmaChannel *ch) {
  if (!ch->hdma_enabled) {
    w->table_ptr = nullptr;
    return;
  }
  w->via_cart = 0;
  walk_point(w, 0, (uint32_t)ch->a_bank << 16 | ch->a_addr);
  w->indirect_ptr = nullptr;
  w->line_counter = 0;
  w->walk_mode = (uint8_t)(ch->indirect << 6 | (ch->mode & 7));
  w->b_addr = ch->b_addr;
  w->ind_bank = ch->ind_bank;
}

void hdma_walk_line(HdmaWalker *w) {
  if (!w->table_ptr) return;
  if (w->line_counter & 0x7F) {
    if (!(w->line_counter & 0x80)) {  // waiting: last values stay
      w->line_counter--;
      return;
    }
  } else {
    // A new entry: line count, then (indirect) the data address.
    uint8_t count;
    if (!walk_byte(w, 0, &count)) {
      w->table_ptr = nullptr;
      return;
    }
    w->line_counter = count;
    if (w->line_counter == 0) {
      w->table_ptr = nullptr;
      return;
    }
    if (w->walk_mode & 0x40) {
      if (!(w->via_cart & 1) && !readable(w->table_ptr, 2)) {
        w->table_ptr = nullptr;
        return;
      }
      uint8_t lo = 0, hi = 0;
      walk_byte(w, 0, &lo);
      walk_byte(w, 0, &hi);
      walk_point(w, 1, (uint32_t)w->ind_bank << 16 | (uint16_t)(lo | hi << 8));
    }
  }
  uint8_t mode = w->walk_mode & 7;
  const int source = (w->walk_mode & 0x40) ? 1 : 0;
  Ppu *ppu = g_snes ? g_snes->ppu : nullptr;
  for (int i = 0; i < kHdmaBytesPerLine[mode]; i++) {
    uint8_t value;
    if (!walk_byte(w, source, &value)) {
      w->table_ptr = nullptr;
      w->line_counter--;
      return;
    }
    hook_ppu_write(ppu, (uint8_t)(w->b_addr + kDmaPattern[mode][i]), value);
  }
  w->line_counter--;
}
