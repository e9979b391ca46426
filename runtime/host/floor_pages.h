// The floor's direct pages: ROM and WRAM read (and WRAM written) through a
// table of 4 KB pages instead of the whole bus decode.
#pragma once
#include <cstdint>

#include "runtime/core/bus.h"
#include "runtime/host/floor_internal.h"
#include "runtime/interp/interp_core.h"
#include "runtime/machine/cart.h"

namespace floor_detail {

// Most of the floor's accesses are instruction fetches and data reads from
// ROM and WRAM. For those, a table of 4 KB pages of the 24-bit space keeps a
// direct pointer (ROM) or WRAM offset and the page's access time, so a read
// costs a table look-up instead of the whole bus decode. A page is direct
// only when every address in it reads plain memory through the machine's own
// devices on a board without a coprocessor: WRAM, or ROM that the cartridge
// maps linearly and that no battery RAM or coprocessor window overlays.
// Everything else (registers, battery RAM, coprocessor boards, stand-in
// devices) takes the full bus path. Writes take a direct WRAM page only while
// no write observer is installed. A direct access does what the bus would:
// the open-bus byte and the $003C store rule. (The cartridge's last bus
// address matters only to the SA-1, whose boards have no direct pages; the
// access statistics count the accesses that take the bus.)
enum : uint8_t { kPageUnknown = 0, kPageSlow = 1, kPageRom = 2, kPageWram = 3 };
struct DirectPage {
  const uint8_t *bytes;  // the byte of the page's first address
  uint64_t time;         // one access: its master cycles (at the FastROM
                         // setting of the key) plus one transfer
  uint32_t wram;         // WRAM page: offset of the page's first address
  uint8_t kind;
  uint8_t writable;  // a WRAM page that takes writes directly
};
extern DirectPage g_pages[4096];
// What the table was built for; any change empties it.
struct PagesKey {
  uint32_t generation;
  const uint8_t *wram;
  const Snes *machine;
  const uint8_t *rom;
  const uint8_t *alt_rom;
  uint8_t board;
  bool writes;  // direct WRAM writes allowed (no write observer)
  uint8_t fastrom;
};
extern PagesKey g_pages_key;

// What each step's time accounting needs of the machine, taken with the
// table: the machine and its cartridge change only with the map's generation.
struct StepMachine {
  Snes *machine;
  Cart *cart;
  bool coprocessor;  // the board has a coprocessor: its catch-up runs every step
  bool sa1;          // an SA-1 board (its own time line while a frame runs)
  bool batched;      // a machine whose beam is advanced in batches, with the
                     // sound time owed on every step (neither of the above)
};
extern StepMachine g_step_machine;

// Rebuilds the table when the map it was built for changed.
void pages_check(const CpuState *cpu);

// After something outside plain memory ran within a run (a register access,
// a hook, a bounce): everything but the FastROM setting that can change the
// map bumps the bus's generation on the way (a new machine, ROM or view, new
// write observers), so two comparisons tell whether the table still holds.
inline void pages_recheck(const CpuState *cpu) {
  if (g_pages_key.generation != bus_map_generation || g_pages_key.fastrom != (bus_fastrom & 1) ||
      g_pages_key.machine != g_snes)
    pages_check(cpu);
}

void resolve_page(uint32_t page);

// The page of an address as it stands (kPageUnknown until first resolved).
INTERP_INLINE const DirectPage &page_of(uint32_t addr) { return g_pages[(addr >> 12) & 0xFFF]; }
// The page, resolved on first use.
inline const DirectPage &page_resolved(uint32_t addr) {
  const uint32_t page = (addr >> 12) & 0xFFF;
  if (g_pages[page].kind == kPageUnknown) resolve_page(page);
  return g_pages[page];
}

}  // namespace floor_detail
