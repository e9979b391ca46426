// The floor's accesses that take the bus: registers, battery RAM and
// coprocessor windows, with their time, the APU's catch-up and the access
// statistics.
#include "runtime/host/floor_bus.h"

#include <cstdio>
#include <cstring>

#include "platform/emu_mutex.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/runtime_state.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"

using namespace floor_detail;

namespace {

// Carries the memory accesses that the direct page table cannot answer. Each bus access keeps one
// order: beam_sync brings the machine to the CPU's time, account charges the step, a port access
// pays the pending APU time, the bus call runs, and pages_recheck comes last. A device must see
// the time at which the CPU touches it, so the bus call cannot move ahead of the first three.
// Words inside the register window move as one bus access, other words as two byte accesses that
// may still turn out to be direct.
InterpStats g_stats;
struct VolatileSlot {
  uint32_t address;
  uint8_t value;
  uint8_t valid;
};
VolatileSlot g_volatile[64];

uint32_t g_apu_diag_writes = 0;
uint32_t g_apu_diag_reads = 0;
uint16_t g_apu_diag_last = 0xFFFF;

inline bool is_apu_port(uint32_t addr) { return !(addr & 0x400000) && ((addr & 0xFFC0) == 0x2140); }

bool sa1_running(void) {
  return g_snes && g_snes->cart && g_snes->cart->board == kCartSa1 && g_snes->cart->sa1 && frame_in_progress();
}

bool is_volatile(uint32_t addr) {
  uint16_t off = (uint16_t)addr;
  if (!(addr & 0x400000)) {
    return (off >= 0x2134 && off <= 0x217F) || off < 0x2000 || (off >= 0x3000 && off <= 0x32FF) || off == 0x4016 ||
           off == 0x4017 || off == 0x4212;
  }
  return g_snes && g_snes->cart && g_snes->cart->board == kCartSdd1;
}

// A read already known to be volatile.
inline void note_volatile_read(uint32_t addr, uint8_t value) {
  g_stats.volatile_reads++;
  // The bank and the high byte are folded into the low six bits to pick a slot: $002140 gives
  // $2140 ^ $21 = $2161, slot 33. Another address with the same slot replaces the entry, so a
  // change is counted only if nothing else took the slot between the two reads.
  VolatileSlot &s = g_volatile[(addr ^ (addr >> 8) ^ (addr >> 16)) & 63];
  if (s.valid && s.address == addr && s.value != value) g_stats.volatile_changes++;
  s.address = addr;
  s.value = value;
  s.valid = 1;
}

void note_volatile(uint32_t addr, uint8_t value) {
  if (is_volatile(addr)) note_volatile_read(addr, value);
}

// Charges nothing outside a step. Inside one, a word adds 2 << 40 for its transfers plus the
// cycles of each of its two bytes, whose costs are looked up apart.
inline void account(uint32_t addr, int bytes) {
  if (!g_in_step) return;
  g_bus_time += (uint64_t)bytes << kXferShift;
  g_bus_time += bus_access_cycles(addr & 0xFFFFFF);
  if (bytes == 2) g_bus_time += bus_access_cycles((addr + 1) & 0xFFFFFF);
}

void apu_catch_up_locked(void) {
  if (!g_snes || !g_snes->apu) return;
  EmuLock lock;
  hook_apu_catch_up();
}

}  // namespace

const InterpStats *interp_stats(void) { return &g_stats; }

// The slots go with the counters: a value kept from before would let the first read after the
// clear count as a change.
void interp_stats_clear(void) {
  memset(&g_stats, 0, sizeof g_stats);
  memset(g_volatile, 0, sizeof g_volatile);
}

void interp_flush_pending(CpuState *cpu) {
  if (interp_pending_apu == 0) return;
  if (!g_snes) {
    interp_pending_apu = 0;
    return;
  }
  EmuLock lock;
  // Once the APU is tied to the CPU's time line (on an SA-1 board from reset
  // on, elsewhere from the first in-frame port write), the catch-up and the
  // frame-boundary run bring the APU to the CPU's time: paying the same time
  // as debt too would run the sound CPU ahead.
  const bool anchored = frame_in_progress() && g_snes->apu && g_snes->apu->anchored;
  if (sa1_running() || anchored) {
    apu_last_touch_cycle = cpu->master_cycles;
    hook_apu_catch_up();
  } else {
    // For example, 1,364 pending master cycles add 1364 * 17088 / 357368, about 65.2, to the debt.
    g_snes->apu_debt += (double)interp_pending_apu * (17088.0 / 357368.0);
    apu_last_touch_cycle = cpu->master_cycles;
    machine_apu_sync_debt(g_snes);
    hook_apu_catch_up();
  }
  // Cleared on both paths, so that time already paid is not paid again at the next port access.
  interp_pending_apu = 0;
}

namespace floor_detail {

INTERP_FLOOR_SLOW uint8_t read8_slow(CpuState *cpu, uint32_t addr) {
  const DirectPage &p = page_resolved(addr);
  // A page can come here merely because it was not resolved yet. If it proves direct, read8_direct
  // adds the page's own time, so returning before account keeps the byte from being charged twice.
  if (p.kind >= kPageRom) return read8_direct(cpu, p, addr);
  beam_sync(cpu);
  account(addr, 1);
  if (is_apu_port(addr)) interp_flush_pending(cpu);
  uint8_t v = bus_read8(cpu, (uint8_t)(addr >> 16), (uint16_t)addr);
  note_volatile(addr & 0xFFFFFF, v);
  pages_recheck(cpu);
  return v;
}

INTERP_FLOOR_SLOW void write8_slow(CpuState *cpu, uint32_t addr, uint8_t value) {
  const DirectPage &p = page_resolved(addr);
  // ROM pages are not writable, so stores to them go on to the bus, as do WRAM stores while writes
  // are being observed.
  if (p.writable) return write8_direct(cpu, p, addr, value);
  beam_sync(cpu);
  account(addr, 1);
  g_stats.writes++;
  bool port = is_apu_port(addr);
  if (port) {
    read_switches();
    if (g_sw.apu_port_diag && g_apu_diag_writes < 131072) {
      g_apu_diag_writes++;
      fprintf(stderr, "[apu_port] write $%04X=%02X master=%llu\n", addr & 0x217F, value,
              (unsigned long long)cpu->master_cycles);
    }
    // Pending time is paid before the store, so that the APU runs it with the old port value; the
    // catch-up after the store follows with the new one in place.
    interp_flush_pending(cpu);
  }
  bus_write8(cpu, (uint8_t)(addr >> 16), (uint16_t)addr, value);
  if (port) apu_catch_up_locked();
  pages_recheck(cpu);
}

}  // namespace floor_detail

uint8_t interp_bus_read8(void *user, uint32_t addr) { return floor_read8(static_cast<CpuState *>(user), addr); }

void interp_bus_write8(void *user, uint32_t addr, uint8_t value) {
  floor_write8(static_cast<CpuState *>(user), addr, value);
}

// False means that no access was made and *out is untouched.
bool interp_bus_read16(void *user, uint32_t lo, uint32_t hi, uint16_t *out) {
  if (!register_pair(lo, hi)) return false;
  read16_register(static_cast<CpuState *>(user), lo, hi, out);
  return true;
}

bool interp_bus_write16(void *user, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw) {
  if (rmw || !register_pair(lo, hi)) return false;
  write16_register(static_cast<CpuState *>(user), lo, value);
  return true;
}

namespace floor_detail {

void read16_register(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
  beam_sync(cpu);
  account(lo, 2);
  bool port = is_apu_port(lo);
  if (port) interp_flush_pending(cpu);
  uint16_t v = bus_read16(cpu, (uint8_t)(lo >> 16), (uint16_t)lo);
  if (port) read_switches();
  // Only a value that differs from the last one printed gets a line, so a loop polling the port
  // does not use up the 256 lines.
  if ((uint16_t)lo == 0x2140 && g_sw.apu_port_diag && v != g_apu_diag_last && g_apu_diag_reads < 256) {
    g_apu_diag_reads++;
    g_apu_diag_last = v;
    fprintf(stderr, "[apu_port] read $2140=%04X pc-master=%llu pending=%llu\n", v,
            (unsigned long long)cpu->master_cycles, (unsigned long long)interp_pending_apu);
  }
  // Each half is noted under its own address, so byte and word reads of a register compare against
  // the same slots.
  note_volatile(lo & 0xFFFFFF, (uint8_t)v);
  note_volatile(hi & 0xFFFFFF, (uint8_t)(v >> 8));
  *out = v;
  pages_recheck(cpu);
}

void write16_register(CpuState *cpu, uint32_t lo, uint16_t value) {
  beam_sync(cpu);
  account(lo, 2);
  // A word counts as one write here, while two byte stores through write8_slow count as two.
  g_stats.writes++;
  bool port = is_apu_port(lo);
  if (port) {
    read_switches();
    if (g_sw.apu_port_diag && g_apu_diag_writes < 131072) {
      g_apu_diag_writes++;
      fprintf(stderr, "[apu_port] writew $%04X=%04X master=%llu\n", lo & 0x217F, value,
              (unsigned long long)cpu->master_cycles);
    }
    interp_flush_pending(cpu);
  }
  bus_write16(cpu, (uint8_t)(lo >> 16), (uint16_t)lo, value);
  if (port) apu_catch_up_locked();
  pages_recheck(cpu);
}

void read16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
  if (register_pair(lo, hi)) return read16_register(cpu, lo, hi, out);
  const uint16_t l = floor_read8(cpu, lo);
  *out = (uint16_t)(l | floor_read8(cpu, hi) << 8);
}

void write16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw) {
  if (!rmw && register_pair(lo, hi)) return write16_register(cpu, lo, value);
  // With the value $1234, $12 goes to hi first and then $34 to lo. The order matters where the
  // bytes reach registers, and the last byte stored is the one left in open_bus on a direct page.
  if (rmw) {
    floor_write8(cpu, hi, (uint8_t)(value >> 8));
    floor_write8(cpu, lo, (uint8_t)value);
  } else {
    floor_write8(cpu, lo, (uint8_t)value);
    floor_write8(cpu, hi, (uint8_t)(value >> 8));
  }
}

// There is no register_pair test here, so instruction bytes in the register window are still read
// one at a time, low byte first.
void fetch16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
  const uint16_t l = floor_read8(cpu, lo);
  *out = (uint16_t)(l | floor_read8(cpu, hi) << 8);
}

}  // namespace floor_detail
