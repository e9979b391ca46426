// Width-named arithmetic and flag helpers for recompiled routines. Each does
// what the 65816 instruction does to A/X/Y and the flag bytes, and touches
// only the flags the instruction changes. The flag bytes are the state: the
// packed byte `p` is built from them only where something reads it (PHP, the
// bridges into the interpreter, a bail, a saved state), not after every step.
#pragma once
#include <cstdint>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"

// The packed byte from the flag bytes, for code that hands `p` itself to
// something that reads it. Built from the flags alone, the byte does not
// depend on its previous value.
inline void rk_sync_p(CpuState *cpu) { cpu_pack_flags(cpu); }

inline void rk_nz8(CpuState *cpu, uint8_t v) {
  cpu->flag_n = v >> 7;
  cpu->flag_z = v == 0;
}
inline void rk_nz16(CpuState *cpu, uint16_t v) {
  cpu->flag_n = v >> 15;
  cpu->flag_z = v == 0;
}

// Direct-page penalty: one cycle when the low byte of D is non-zero.
inline void rk_dp_penalty(CpuState *cpu) {
  if (cpu->d & 0xFF) {
    cpu->cpu_cycles += 1;
    cpu->master_cycles += 8;
  }
}
// A taken conditional branch costs one cycle more.
inline void rk_branch_taken(CpuState *cpu) {
  cpu->cpu_cycles += 1;
  cpu->master_cycles += 8;
}

// Direct-page accesses (bank 0, D + offset), with the penalty.
inline uint8_t rk_dp_read8(CpuState *cpu, uint8_t off) {
  rk_dp_penalty(cpu);
  return bus_read8(cpu, 0, (uint16_t)(cpu->d + off));
}
inline uint16_t rk_dp_read16(CpuState *cpu, uint8_t off) {
  rk_dp_penalty(cpu);
  return bus_read16(cpu, 0, (uint16_t)(cpu->d + off));
}
inline void rk_dp_write8(CpuState *cpu, uint8_t off, uint8_t v) {
  rk_dp_penalty(cpu);
  bus_write8(cpu, 0, (uint16_t)(cpu->d + off), v);
}
inline void rk_dp_write16(CpuState *cpu, uint8_t off, uint16_t v) {
  rk_dp_penalty(cpu);
  bus_write16(cpu, 0, (uint16_t)(cpu->d + off), v);
}

// Loads into A with M=1 keep the high byte.
inline void rk_set_a8(CpuState *cpu, uint8_t v) {
  cpu->a = (uint16_t)((cpu->a & 0xFF00) | v);
  rk_nz8(cpu, v);
}
inline void rk_set_a16(CpuState *cpu, uint16_t v) {
  cpu->a = v;
  rk_nz16(cpu, v);
}
inline uint8_t rk_a8(const CpuState *cpu) { return (uint8_t)cpu->a; }

// ---- ADC / SBC ------------------------------------------------------------------------

inline uint8_t rk_adc8(CpuState *cpu, uint8_t a, uint8_t b) {
  int c = cpu->flag_c ? 1 : 0;
  int r;
  if (cpu->flag_d) {
    r = (a & 0x0F) + (b & 0x0F) + c;
    if (r > 0x09) r += 0x06;
    c = r > 0x0F;
    r = (a & 0xF0) + (b & 0xF0) + (c << 4) + (r & 0x0F);
  } else {
    r = a + b + c;
  }
  cpu->flag_v = (~(a ^ b) & (a ^ r) & 0x80) ? 1 : 0;
  if (cpu->flag_d && r > 0x9F) r += 0x60;
  cpu->flag_c = r > 0xFF;
  rk_nz8(cpu, (uint8_t)r);
  return (uint8_t)r;
}

inline uint16_t rk_adc16(CpuState *cpu, uint16_t a, uint16_t b) {
  int c = cpu->flag_c ? 1 : 0;
  int r;
  if (cpu->flag_d) {
    r = (a & 0x000F) + (b & 0x000F) + c;
    if (r > 0x0009) r += 0x0006;
    c = r > 0x000F;
    r = (a & 0x00F0) + (b & 0x00F0) + (c << 4) + (r & 0x000F);
    if (r > 0x009F) r += 0x0060;
    c = r > 0x00FF;
    r = (a & 0x0F00) + (b & 0x0F00) + (c << 8) + (r & 0x00FF);
    if (r > 0x09FF) r += 0x0600;
    c = r > 0x0FFF;
    r = (a & 0xF000) + (b & 0xF000) + (c << 12) + (r & 0x0FFF);
  } else {
    r = a + b + c;
  }
  cpu->flag_v = (~(a ^ b) & (a ^ r) & 0x8000) ? 1 : 0;
  if (cpu->flag_d && r > 0x9FFF) r += 0x6000;
  cpu->flag_c = r > 0xFFFF;
  rk_nz16(cpu, (uint16_t)r);
  return (uint16_t)r;
}

inline uint8_t rk_sbc8(CpuState *cpu, uint8_t a, uint8_t b) {
  b = (uint8_t)~b;
  int c = cpu->flag_c ? 1 : 0;
  int r;
  if (cpu->flag_d) {
    r = (a & 0x0F) + (b & 0x0F) + c;
    if (r <= 0x0F) r -= 0x06;
    c = r > 0x0F;
    r = (a & 0xF0) + (b & 0xF0) + (c << 4) + (r & 0x0F);
  } else {
    r = a + b + c;
  }
  cpu->flag_v = (~(a ^ b) & (a ^ r) & 0x80) ? 1 : 0;
  if (cpu->flag_d && r <= 0xFF) r -= 0x60;
  cpu->flag_c = r > 0xFF;
  rk_nz8(cpu, (uint8_t)r);
  return (uint8_t)r;
}

inline uint16_t rk_sbc16(CpuState *cpu, uint16_t a, uint16_t b) {
  b = (uint16_t)~b;
  int c = cpu->flag_c ? 1 : 0;
  int r;
  if (cpu->flag_d) {
    r = (a & 0x000F) + (b & 0x000F) + c;
    if (r <= 0x000F) r -= 0x0006;
    c = r > 0x000F;
    r = (a & 0x00F0) + (b & 0x00F0) + (c << 4) + (r & 0x000F);
    if (r <= 0x00FF) r -= 0x0060;
    c = r > 0x00FF;
    r = (a & 0x0F00) + (b & 0x0F00) + (c << 8) + (r & 0x00FF);
    if (r <= 0x0FFF) r -= 0x0600;
    c = r > 0x0FFF;
    r = (a & 0xF000) + (b & 0xF000) + (c << 12) + (r & 0x0FFF);
  } else {
    r = a + b + c;
  }
  cpu->flag_v = (~(a ^ b) & (a ^ r) & 0x8000) ? 1 : 0;
  if (cpu->flag_d && r <= 0xFFFF) r -= 0x6000;
  cpu->flag_c = r > 0xFFFF;
  rk_nz16(cpu, (uint16_t)r);
  return (uint16_t)r;
}

// ---- Compare, test, shifts --------------------------------------------------------------

inline void rk_cmp8(CpuState *cpu, uint8_t reg, uint8_t v) {
  cpu->flag_c = reg >= v;
  rk_nz8(cpu, (uint8_t)(reg - v));
}
inline void rk_cmp16(CpuState *cpu, uint16_t reg, uint16_t v) {
  cpu->flag_c = reg >= v;
  rk_nz16(cpu, (uint16_t)(reg - v));
}
// BIT with a memory operand (immediate BIT sets only Z).
inline void rk_bit8(CpuState *cpu, uint8_t a, uint8_t v) {
  cpu->flag_n = v >> 7;
  cpu->flag_v = (v >> 6) & 1;
  cpu->flag_z = (a & v) == 0;
}
inline void rk_bit16(CpuState *cpu, uint16_t a, uint16_t v) {
  cpu->flag_n = v >> 15;
  cpu->flag_v = (v >> 14) & 1;
  cpu->flag_z = (a & v) == 0;
}
inline uint8_t rk_asl8(CpuState *cpu, uint8_t v) {
  cpu->flag_c = v >> 7;
  v = (uint8_t)(v << 1);
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_asl16(CpuState *cpu, uint16_t v) {
  cpu->flag_c = v >> 15;
  v = (uint16_t)(v << 1);
  rk_nz16(cpu, v);
  return v;
}
inline uint8_t rk_lsr8(CpuState *cpu, uint8_t v) {
  cpu->flag_c = v & 1;
  v >>= 1;
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_lsr16(CpuState *cpu, uint16_t v) {
  cpu->flag_c = v & 1;
  v >>= 1;
  rk_nz16(cpu, v);
  return v;
}
inline uint8_t rk_rol8(CpuState *cpu, uint8_t v) {
  int c = cpu->flag_c ? 1 : 0;
  cpu->flag_c = v >> 7;
  v = (uint8_t)((v << 1) | c);
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_rol16(CpuState *cpu, uint16_t v) {
  int c = cpu->flag_c ? 1 : 0;
  cpu->flag_c = v >> 15;
  v = (uint16_t)((v << 1) | c);
  rk_nz16(cpu, v);
  return v;
}
inline uint8_t rk_ror8(CpuState *cpu, uint8_t v) {
  int c = cpu->flag_c ? 1 : 0;
  cpu->flag_c = v & 1;
  v = (uint8_t)((v >> 1) | (c << 7));
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_ror16(CpuState *cpu, uint16_t v) {
  int c = cpu->flag_c ? 1 : 0;
  cpu->flag_c = v & 1;
  v = (uint16_t)((v >> 1) | (c << 15));
  rk_nz16(cpu, v);
  return v;
}
// INC / DEC (of A, an index register or memory): the new value, N and Z.
inline uint8_t rk_inc8(CpuState *cpu, uint8_t v) {
  v = (uint8_t)(v + 1);
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_inc16(CpuState *cpu, uint16_t v) {
  v = (uint16_t)(v + 1);
  rk_nz16(cpu, v);
  return v;
}
inline uint8_t rk_dec8(CpuState *cpu, uint8_t v) {
  v = (uint8_t)(v - 1);
  rk_nz8(cpu, v);
  return v;
}
inline uint16_t rk_dec16(CpuState *cpu, uint16_t v) {
  v = (uint16_t)(v - 1);
  rk_nz16(cpu, v);
  return v;
}
// AND / ORA / EOR: the result, N and Z.
inline uint8_t rk_and8(CpuState *cpu, uint8_t a, uint8_t b) {
  rk_nz8(cpu, (uint8_t)(a & b));
  return (uint8_t)(a & b);
}
inline uint16_t rk_and16(CpuState *cpu, uint16_t a, uint16_t b) {
  rk_nz16(cpu, (uint16_t)(a & b));
  return (uint16_t)(a & b);
}
inline uint8_t rk_ora8(CpuState *cpu, uint8_t a, uint8_t b) {
  rk_nz8(cpu, (uint8_t)(a | b));
  return (uint8_t)(a | b);
}
inline uint16_t rk_ora16(CpuState *cpu, uint16_t a, uint16_t b) {
  rk_nz16(cpu, (uint16_t)(a | b));
  return (uint16_t)(a | b);
}
inline uint8_t rk_eor8(CpuState *cpu, uint8_t a, uint8_t b) {
  rk_nz8(cpu, (uint8_t)(a ^ b));
  return (uint8_t)(a ^ b);
}
inline uint16_t rk_eor16(CpuState *cpu, uint16_t a, uint16_t b) {
  rk_nz16(cpu, (uint16_t)(a ^ b));
  return (uint16_t)(a ^ b);
}
// TSB/TRB: Z from A AND memory; return the new memory value.
inline uint8_t rk_tsb8(CpuState *cpu, uint8_t a, uint8_t m) {
  cpu->flag_z = (a & m) == 0;
  return (uint8_t)(m | a);
}
inline uint8_t rk_trb8(CpuState *cpu, uint8_t a, uint8_t m) {
  cpu->flag_z = (a & m) == 0;
  return (uint8_t)(m & ~a);
}
inline uint16_t rk_tsb16(CpuState *cpu, uint16_t a, uint16_t m) {
  cpu->flag_z = (a & m) == 0;
  return (uint16_t)(m | a);
}
inline uint16_t rk_trb16(CpuState *cpu, uint16_t a, uint16_t m) {
  cpu->flag_z = (a & m) == 0;
  return (uint16_t)(m & ~a);
}

// ---- Status byte ------------------------------------------------------------------------

// Narrowing the index registers clears their high bytes; in emulation mode
// M and X stay set.
inline void rk_apply_widths(CpuState *cpu) {
  if (cpu->flag_e) {
    cpu->flag_m = 1;
    cpu->flag_x = 1;
  }
  if (cpu->flag_x) {
    cpu->x &= 0xFF;
    cpu->y &= 0xFF;
  }
}
// REP and SEP change only the flags their mask names (the mask is a constant
// at nearly every site, so this folds to a store or two).
inline void rk_set_named_flags(CpuState *cpu, uint8_t mask, uint8_t v) {
  if (mask & 0x01) cpu->flag_c = v;
  if (mask & 0x02) cpu->flag_z = v;
  if (mask & 0x04) cpu->flag_i = v;
  if (mask & 0x08) cpu->flag_d = v;
  if (mask & 0x10) cpu->flag_x = v;
  if (mask & 0x20) cpu->flag_m = v;
  if (mask & 0x40) cpu->flag_v = v;
  if (mask & 0x80) cpu->flag_n = v;
}
inline void rk_rep(CpuState *cpu, uint8_t mask) {
  rk_set_named_flags(cpu, mask, 0);
  rk_apply_widths(cpu);
}
inline void rk_sep(CpuState *cpu, uint8_t mask) {
  rk_set_named_flags(cpu, mask, 1);
  rk_apply_widths(cpu);
}
inline void rk_php(CpuState *cpu) {
  cpu_pack_flags(cpu);
  bus_write8(cpu, 0, cpu->s, cpu->p);
  cpu->s--;
}
inline void rk_plp(CpuState *cpu) {
  cpu->s++;
  cpu->p = bus_read8(cpu, 0, cpu->s);
  cpu_unpack_flags(cpu);
  rk_apply_widths(cpu);
}
// XCE: swap carry and emulation.
inline void rk_xce(CpuState *cpu) {
  uint8_t c = cpu->flag_c;
  cpu->flag_c = cpu->flag_e;
  cpu->flag_e = c ? 1 : 0;
  if (cpu->flag_e) {
    cpu->flag_m = 1;
    cpu->flag_x = 1;
    cpu->s = (uint16_t)(0x0100 | (cpu->s & 0xFF));
  }
  cpu_pack_flags(cpu);
  rk_apply_widths(cpu);
}
