// Operand addressing for recompiled routines: one helper per 65816
// addressing mode gives the operand's effective address (both bytes), with
// the processor's wrap rules and the direct-page cycle penalty; fixed-width
// reads and writes then take that address. A body reads like its
// instruction: `LDA $10,X` with 8-bit A is
//   rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dpx(cpu, 0x10)));
//
// Wrap rules (the interpreter's, runtime/interp):
//  - dp, dp,X, dp,Y, sr,S: D (or S) + operand (+ index) wraps at 16 bits in
//    bank 0, and so does the operand's second byte;
//  - the pointers of (dp), (dp),Y, (dp,X), [dp], [dp],Y and (sr,S),Y are read
//    in bank 0 with the same 16-bit wrap;
//  - abs, abs,X, abs,Y, long, long,X and the indirect modes' final address
//    carry into the next bank (24-bit wrap), and so does the second byte.
// Every direct-page mode costs one cycle more while the low byte of D is
// non-zero (the stack-relative modes do not).
#pragma once
#include <cstdint>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/kit_inline.h"

// The 24-bit addresses of an operand's first and second byte.
struct RkEa {
  uint32_t lo, hi;
};

inline RkEa rk_ea_bank0(uint32_t a) { return {a & 0xFFFF, (a + 1) & 0xFFFF}; }
inline RkEa rk_ea_long24(uint32_t a) {
  a &= 0xFFFFFF;
  return {a, (a + 1) & 0xFFFFFF};
}

// Direct-page base D + operand, with the cycle penalty.
inline uint32_t rk_dp_base(CpuState *cpu, uint8_t off) {
  if (cpu->d & 0xFF) {
    cpu->cpu_cycles += 1;
    cpu->master_cycles += 8;
  }
  return (uint32_t)cpu->d + off;
}
inline uint32_t rk_dbank(const CpuState *cpu) { return (uint32_t)cpu->db << 16; }

// ---- Fixed-width access ----------------------------------------------------------------

RK_INLINE uint8_t rk_rd8(CpuState *cpu, RkEa e) { return bus_read8(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo); }
RK_INLINE void rk_wr8(CpuState *cpu, RkEa e, uint8_t v) { bus_write8(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo, v); }
// A word: one 16-bit bus access when both bytes lie in one bank in order
// (hardware register pairs take their 16-bit path, as in the interpreter),
// else two byte accesses (a word at $FFFF goes on in the next bank, or at
// $0000 of bank 0 for the direct-page and stack modes).
// The one-bank case is inline in every access; the two-byte case is rare
// and stays out of line.
RK_INLINE bool rk_ea_one_bank(RkEa e) { return e.hi == e.lo + 1 && (e.lo & 0xFFFF) != 0xFFFF; }
__attribute__((noinline)) inline uint16_t rk_rd16_bytes(CpuState *cpu, RkEa e) {
  uint8_t lo = bus_read8(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo);
  uint8_t hi = bus_read8(cpu, (uint8_t)(e.hi >> 16), (uint16_t)e.hi);
  return (uint16_t)(lo | hi << 8);
}
__attribute__((noinline)) inline void rk_wr16_bytes(CpuState *cpu, RkEa e, uint16_t v) {
  bus_write8(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo, (uint8_t)v);
  bus_write8(cpu, (uint8_t)(e.hi >> 16), (uint16_t)e.hi, (uint8_t)(v >> 8));
}
RK_INLINE uint16_t rk_rd16(CpuState *cpu, RkEa e) {
  if (__builtin_expect(rk_ea_one_bank(e), 1)) return bus_read16(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo);
  return rk_rd16_bytes(cpu, e);
}
RK_INLINE void rk_wr16(CpuState *cpu, RkEa e, uint16_t v) {
  if (__builtin_expect(rk_ea_one_bank(e), 1)) {
    bus_write16(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo, v);
    return;
  }
  rk_wr16_bytes(cpu, e, v);
}
// The write-back of a 16-bit read-modify-write (INC, DEC, ASL, LSR, ROL,
// ROR, TSB, TRB on memory): the 65816 stores the high byte first, then the
// low byte, so a register pair sees that order and the open bus keeps the
// low byte.
RK_INLINE void rk_wr16_rmw(CpuState *cpu, RkEa e, uint16_t v) {
  bus_write8(cpu, (uint8_t)(e.hi >> 16), (uint16_t)e.hi, (uint8_t)(v >> 8));
  bus_write8(cpu, (uint8_t)(e.lo >> 16), (uint16_t)e.lo, (uint8_t)v);
}

// By the width the flags give now: M for the accumulator, X for the index registers.
RK_INLINE uint16_t rk_rd_m(CpuState *cpu, RkEa e) { return cpu->flag_m ? rk_rd8(cpu, e) : rk_rd16(cpu, e); }
RK_INLINE void rk_wr_m(CpuState *cpu, RkEa e, uint16_t v) {
  if (cpu->flag_m) rk_wr8(cpu, e, (uint8_t)v);
  else rk_wr16(cpu, e, v);
}
RK_INLINE uint16_t rk_rd_x(CpuState *cpu, RkEa e) { return cpu->flag_x ? rk_rd8(cpu, e) : rk_rd16(cpu, e); }
RK_INLINE void rk_wr_x(CpuState *cpu, RkEa e, uint16_t v) {
  if (cpu->flag_x) rk_wr8(cpu, e, (uint8_t)v);
  else rk_wr16(cpu, e, v);
}

// Pointers of the indirect modes, read in bank 0 (the second and third
// bytes wrap within the bank).
inline uint16_t rk_ptr16_bank0(CpuState *cpu, uint32_t at) { return rk_rd16(cpu, rk_ea_bank0(at)); }
inline uint32_t rk_ptr24_bank0(CpuState *cpu, uint32_t at) {
  uint32_t lo = rk_ptr16_bank0(cpu, at);
  return lo | (uint32_t)bus_read8(cpu, 0, (uint16_t)(at + 2)) << 16;
}

// ---- Addressing modes --------------------------------------------------------------

inline RkEa rk_ea_dp(CpuState *cpu, uint8_t off) { return rk_ea_bank0(rk_dp_base(cpu, off)); }
inline RkEa rk_ea_dpx(CpuState *cpu, uint8_t off) { return rk_ea_bank0(rk_dp_base(cpu, off) + cpu->x); }
inline RkEa rk_ea_dpy(CpuState *cpu, uint8_t off) { return rk_ea_bank0(rk_dp_base(cpu, off) + cpu->y); }
inline RkEa rk_ea_abs(CpuState *cpu, uint16_t addr) { return rk_ea_long24(rk_dbank(cpu) | addr); }
inline RkEa rk_ea_absx(CpuState *cpu, uint16_t addr) { return rk_ea_long24((rk_dbank(cpu) | addr) + cpu->x); }
inline RkEa rk_ea_absy(CpuState *cpu, uint16_t addr) { return rk_ea_long24((rk_dbank(cpu) | addr) + cpu->y); }
inline RkEa rk_ea_long(uint32_t addr24) { return rk_ea_long24(addr24); }
inline RkEa rk_ea_longx(CpuState *cpu, uint32_t addr24) { return rk_ea_long24(addr24 + cpu->x); }
// (dp)
inline RkEa rk_ea_dpind(CpuState *cpu, uint8_t off) {
  return rk_ea_long24(rk_dbank(cpu) | rk_ptr16_bank0(cpu, rk_dp_base(cpu, off)));
}
// (dp),Y
inline RkEa rk_ea_dpindy(CpuState *cpu, uint8_t off) {
  return rk_ea_long24((rk_dbank(cpu) | rk_ptr16_bank0(cpu, rk_dp_base(cpu, off))) + cpu->y);
}
// (dp,X)
inline RkEa rk_ea_dpxind(CpuState *cpu, uint8_t off) {
  return rk_ea_long24(rk_dbank(cpu) | rk_ptr16_bank0(cpu, rk_dp_base(cpu, off) + cpu->x));
}
// [dp]
inline RkEa rk_ea_dpindl(CpuState *cpu, uint8_t off) { return rk_ea_long24(rk_ptr24_bank0(cpu, rk_dp_base(cpu, off))); }
// [dp],Y
inline RkEa rk_ea_dpindly(CpuState *cpu, uint8_t off) {
  return rk_ea_long24(rk_ptr24_bank0(cpu, rk_dp_base(cpu, off)) + cpu->y);
}
// sr,S
inline RkEa rk_ea_sr(CpuState *cpu, uint8_t off) { return rk_ea_bank0((uint32_t)cpu->s + off); }
// (sr,S),Y
inline RkEa rk_ea_srindy(CpuState *cpu, uint8_t off) {
  return rk_ea_long24((rk_dbank(cpu) | rk_ptr16_bank0(cpu, (uint32_t)cpu->s + off)) + cpu->y);
}
