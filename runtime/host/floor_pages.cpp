// The floor's table of direct pages and what each step's time accounting
// takes with it.
#include "runtime/host/floor_pages.h"

#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/host/diag.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

namespace floor_detail {

// Splits the 24-bit address space into 4,096 pages of 4 KB and decides which of them the floor may
// access without the bus. pages_check compares a snapshot of what the table depends on and, on a
// difference, empties the table and stores the new key and cart. resolve_page then fills single
// entries from that stored state, so it relies on pages_check having run first.
DirectPage g_pages[4096];
PagesKey g_pages_key = {~0u, nullptr, nullptr, nullptr, nullptr, 0, false, 0};
StepMachine g_step_machine = {nullptr, nullptr, false, false, false};

namespace {

Cart *g_pages_cart = nullptr;

inline bool coprocessor_board(const Cart *cart) {
  return cart->superfx || cart->cx4 || cart->dsp1 || cart->sa1 || cart->sdd1;
}

}  // namespace

void pages_check(const CpuState *cpu) {
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  PagesKey k = {bus_map_generation,
                cpu->wram,
                g_snes,
                cart ? cart->rom : nullptr,
                cart ? cart->alt_rom : nullptr,
                cart ? cart->board : (uint8_t)0,
                !bus_write_observed() || diag_write_observers_idle(),
                (uint8_t)(bus_fastrom & 1)};
  const PagesKey &o = g_pages_key;
  if (k.generation == o.generation && k.wram == o.wram && k.machine == o.machine && k.rom == o.rom &&
      k.alt_rom == o.alt_rom && k.board == o.board && k.writes == o.writes && k.fastrom == o.fastrom)
    return;
  // A rebuild counts as a change of the map too, so a run that was under
  // way around it (a nested run over another CPU state) checks in full.
  bus_map_changed();
  // bus_map_changed has just moved the generation on; keeping the older number in the key would
  // make the next check rebuild again.
  k.generation = bus_map_generation;
  g_pages_key = k;
  g_pages_cart = cart;
  memset(g_pages, 0, sizeof g_pages);
  g_step_machine = {g_snes, cart, cart && coprocessor_board(cart),
                    cart && cart->board == kCartSa1 && cart->sa1 != nullptr, false};
  g_step_machine.batched = g_snes && !g_step_machine.coprocessor && !g_step_machine.sa1;
}

void resolve_page(uint32_t page) {
  DirectPage &p = g_pages[page];
  // Set first, so that each early return below leaves the page on the bus path.
  p.kind = kPageSlow;
  Cart *cart = g_pages_cart;
  if (!g_pages_key.wram || !cart || coprocessor_board(cart) || !machine_bus_installed()) return;
  const uint32_t start = page << 12;
  const uint8_t bank = (uint8_t)(start >> 16);
  const uint16_t off = (uint16_t)start;
  const bool system = !(bank & 0x40);
  if (system && off >= 0x2000 && off < 0x6000) return;  // register window
  // One transfer and its cycles in a single sum, which a direct access adds as it stands; the
  // page's first address sets the cost for all its bytes.
  p.time = bus_access_cycles_with(start, g_pages_key.fastrom) + (1ull << kXferShift);
  if (bank == 0x7E || bank == 0x7F || (system && off < 0x2000)) {
    // $7F3000 gives $13000, while $001000 and $7E1000 both give $1000, the same WRAM byte.
    p.wram = (bank == 0x7F ? 0x10000u : 0u) + off;
    p.bytes = g_pages_key.wram + p.wram;
    p.kind = kPageWram;
    p.writable = g_pages_key.writes;
    return;
  }
  if (cart->board != kCartLoRom && cart->board != kCartHiRom) return;
  if (bus_devices()->cart_type != cart->board) return;
  const uint8_t *p0 = cart_map(cart, bank, off);
  if (!p0) return;
  // One byte that maps out of sequence or belongs to battery RAM keeps the whole page slow, since
  // direct reads index from p0 without asking the cart again.
  for (uint32_t i = 0; i < 0x1000; i++) {
    if (cart_map(cart, bank, (uint16_t)(off + i)) != p0 + i) return;
    if (sram_offset(bank, (uint16_t)(off + i)) >= 0) return;
  }
  p.bytes = p0;
  p.kind = kPageRom;
}

}  // namespace floor_detail
