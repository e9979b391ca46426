// The floor's bus callbacks: direct pages in one table look-up, anything
// else through the bus; and the floor's instance of the interpreter core.
#pragma once
#include <cstdint>

#include "runtime/core/busy_word.h"
#include "runtime/host/floor_pages.h"
#include "runtime/interp/interp_core.h"

namespace floor_detail {

INTERP_FLOOR_SLOW uint8_t read8_slow(CpuState *cpu, uint32_t addr);
INTERP_FLOOR_SLOW void write8_slow(CpuState *cpu, uint32_t addr, uint8_t value);

// A direct page's access adds its time unconditionally: the only direct
// access outside a step is the floor's own opcode read, and the step's
// counters are cleared after it.
INTERP_INLINE uint8_t read8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr) {
  g_bus_time += p.time;
  const uint32_t a = addr & 0xFFFFFF;
  const uint8_t v = p.bytes[a & 0xFFF];
  cpu->open_bus = v;
  return v;
}

INTERP_INLINE void write8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr, uint8_t value) {
  g_bus_time += p.time;
  const uint32_t a = addr & 0xFFFFFF;
  const uint32_t w = p.wram + (a & 0xFFF);
  cpu->open_bus = value;
  // p.bytes is cpu->wram + p.wram: the table is built for this CPU state's WRAM.
  const_cast<uint8_t *>(p.bytes)[a & 0xFFF] = busy_word_store((int32_t)w, value);
}

// A direct page in one table look-up; anything else through the bus.
INTERP_INLINE uint8_t floor_read8(CpuState *cpu, uint32_t addr) {
  const DirectPage &p = page_of(addr);
  if (__builtin_expect(p.kind < kPageRom, 0)) return read8_slow(cpu, addr);
  return read8_direct(cpu, p, addr);
}

INTERP_INLINE void floor_write8(CpuState *cpu, uint32_t addr, uint8_t value) {
  const DirectPage &p = page_of(addr);
  if (__builtin_expect(!p.writable, 0)) return write8_slow(cpu, addr, value);
  write8_direct(cpu, p, addr, value);
}

// A word inside the register window takes one 16-bit bus access (the APU
// ports answer a word at once); any other word moves as two bytes.
INTERP_INLINE bool register_pair(uint32_t lo, uint32_t hi) {
  // Most words lie outside $2000-$5FFE: one compare decides them.
  const uint16_t off = (uint16_t)lo;
  return (uint16_t)(off - 0x2000) <= 0x3FFE && hi == lo + 1 && !(lo & 0x400000);
}

INTERP_FLOOR_SLOW void read16_register(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out);
INTERP_FLOOR_SLOW void write16_register(CpuState *cpu, uint32_t lo, uint16_t value);

// A word that is not inside one direct page: one register access for a
// register pair (never for instruction bytes), else two byte accesses in the
// order the core makes them (a read-modify-write write-back high byte
// first). Out of line, so that each word access in the instruction switch
// inlines only its direct case.
INTERP_FLOOR_SLOW void read16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out);
INTERP_FLOOR_SLOW void write16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw);
INTERP_FLOOR_SLOW void fetch16_apart(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out);

// The floor's instance of the interpreter core: the callbacks below, inlined
// into the instruction switch.
struct FloorBus {
  static INTERP_INLINE uint8_t read8(InterpCpu *c, uint32_t addr) {
    return floor_read8(static_cast<CpuState *>(c->user_data), addr);
  }
  static INTERP_INLINE void write8(InterpCpu *c, uint32_t addr, uint8_t value) {
    floor_write8(static_cast<CpuState *>(c->user_data), addr, value);
  }
  // A word inside one direct page: both bytes in one look-up, with the
  // time, open-bus byte and store rule of the two single accesses.
  static INTERP_INLINE bool read16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t *out) {
    if (read16_direct(static_cast<CpuState *>(c->user_data), lo, hi, out)) return true;
    read16_apart(static_cast<CpuState *>(c->user_data), lo, hi, out);
    return true;
  }
  static INTERP_INLINE bool write16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw) {
    CpuState *cpu = static_cast<CpuState *>(c->user_data);
    const DirectPage &p = page_of(lo);
    if (p.writable && hi == lo + 1 && (lo & 0xFFF) != 0xFFF) {
      g_bus_time += 2 * p.time;
      uint8_t *const b = const_cast<uint8_t *>(p.bytes) + (lo & 0xFFF);
      const uint32_t w = p.wram + (lo & 0xFFF);
      const uint8_t l = (uint8_t)value, h = (uint8_t)(value >> 8);
      b[0] = busy_word_store((int32_t)w, l);
      b[1] = busy_word_store((int32_t)w + 1, h);
      cpu->open_bus = rmw ? l : h;  // a read-modify-write stores the high byte first
      return true;
    }
    write16_apart(cpu, lo, hi, value, rmw);
    return true;
  }
  // Two instruction-stream bytes (byte reads, never a register word).
  static INTERP_INLINE bool fetch16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t *out) {
    if (read16_direct(static_cast<CpuState *>(c->user_data), lo, hi, out)) return true;
    fetch16_apart(static_cast<CpuState *>(c->user_data), lo, hi, out);
    return true;
  }
  static INTERP_INLINE bool read16_direct(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
    const DirectPage &p = page_of(lo);
    if (p.kind < kPageRom || hi != lo + 1 || (lo & 0xFFF) == 0xFFF) return false;
    g_bus_time += 2 * p.time;
    const uint8_t *const b = p.bytes + (lo & 0xFFF);
    cpu->open_bus = b[1];
    *out = (uint16_t)(b[0] | b[1] << 8);
    return true;
  }
};
using FloorCore = InterpCore<FloorBus>;

// FloorCore::run_opcode out of line (floor_core.cpp), for every step but
// those of the plain-step loop, which keeps an inlined copy for its speed.
INTERP_OUTLINE int floor_run_opcode(InterpCpu *in, uint32_t at, uint8_t op);
// FloorCore::step, its instruction run through floor_run_opcode.
INTERP_INLINE int floor_step(InterpCpu *in) { return FloorCore::step_with<floor_run_opcode>(in); }

}  // namespace floor_detail
