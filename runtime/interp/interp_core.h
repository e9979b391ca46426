// 65816 interpreter core. One switch over the opcode, flags kept unpacked,
// every memory access through the owner's callbacks.
//
// Deliberate differences from the chip, kept in one list here:
//  - Addresses follow the native-mode rules in both modes: direct-page,
//    direct-page indexed and stack-relative addresses wrap at 16 bits in
//    bank 0; the emulation-mode wrap inside the direct page is not applied.
//  - In emulation mode every push and pull keeps s in page 1, the 65816-only
//    stack instructions (PEA, PEI, PER, PHD, PLD, PLB, JSL, RTL, JSR (a,X))
//    included.
//  - BRK does nothing but advance pc by one while brk_ignore is 1.
//  - PEA calls the program's PEA rule (interp_set_pea_rule), when one is
//    registered, with its operand before the push.
//  - Cycle counts come from the datasheet's minimum table plus a few fixed
//    additions, not from a bus-cycle model; interrupt entry costs 8 in both
//    modes; idling in WAI or STP costs 1 per step.
//
// The core is a template over its memory: `Bus` gives four static
// functions, read8(c, addr), write8(c, addr, value), read16(c, lo, hi, &out)
// and write16(c, lo, hi, value, rmw), the last two returning false to have
// the word moved as two bytes (the callbacks' contract in interp.h). It may
// also give fetch16(c, lo, hi, &out) for two instruction-stream bytes, with
// the effect of the two byte reads, returning false to have them read apart.
// interp_step instantiates it over the instance's callbacks; an owner with
// its own memory (the interpreter floor) instantiates it over a bus of its
// own, so that its accesses inline into the instruction switch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/interp/interp.h"

#if defined(__GNUC__)
#define INTERP_INLINE inline __attribute__((always_inline))
#define INTERP_RARE __attribute__((noinline, cold))
#define INTERP_OUTLINE __attribute__((noinline))
#else
#define INTERP_OUTLINE
#define INTERP_INLINE inline
#define INTERP_RARE
#endif

namespace interp_detail {

// Minimum cycles per opcode, 8-bit registers, native mode.
inline constexpr uint8_t kBaseCycles[256] = {
    // x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 xA xB xC xD xE xF
    7, 6, 7, 4, 5, 3, 5, 6, 3, 2, 2, 4, 6, 4, 6, 5,  // 0x
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 2, 2, 6, 4, 7, 5,  // 1x
    6, 6, 8, 4, 3, 3, 5, 6, 4, 2, 2, 5, 4, 4, 6, 5,  // 2x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 2, 2, 4, 4, 7, 5,  // 3x
    6, 6, 2, 4, 7, 3, 5, 6, 3, 2, 2, 3, 3, 4, 6, 5,  // 4x
    2, 5, 5, 7, 7, 4, 6, 6, 2, 4, 3, 2, 4, 4, 7, 5,  // 5x
    6, 6, 6, 4, 3, 3, 5, 6, 4, 2, 2, 6, 5, 4, 6, 5,  // 6x
    2, 5, 5, 7, 4, 4, 6, 6, 2, 4, 4, 2, 6, 4, 7, 5,  // 7x
    3, 6, 4, 4, 3, 3, 3, 6, 2, 2, 2, 3, 4, 4, 4, 5,  // 8x
    2, 6, 5, 7, 4, 4, 4, 6, 2, 5, 2, 2, 4, 5, 5, 5,  // 9x
    2, 6, 2, 4, 3, 3, 3, 6, 2, 2, 2, 4, 4, 4, 4, 5,  // Ax
    2, 5, 5, 7, 4, 4, 4, 6, 2, 4, 2, 2, 4, 4, 4, 5,  // Bx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Cx
    2, 5, 5, 7, 6, 4, 6, 6, 2, 4, 3, 3, 6, 4, 7, 5,  // Dx
    2, 6, 3, 4, 3, 3, 5, 6, 2, 2, 2, 3, 4, 4, 6, 5,  // Ex
    2, 5, 5, 7, 5, 4, 6, 6, 2, 4, 4, 2, 8, 4, 7, 5,  // Fx
};

// An effective address and the address of its second byte (16-bit wrap in
// bank 0 for direct-page and stack-relative modes, 24-bit wrap otherwise).
struct Ea {
  uint32_t lo, hi;
};

INTERP_INLINE Ea ea_bank0(uint32_t a) { return {a & 0xFFFF, (a + 1) & 0xFFFF}; }
INTERP_INLINE Ea ea_long(uint32_t a) {
  a &= 0xFFFFFF;
  return {a, (a + 1) & 0xFFFFFF};
}

enum RmwOp { kAsl, kLsr, kRol, kRor, kInc, kDec, kTsb, kTrb };

}  // namespace interp_detail

template <class Bus>
struct InterpCore {
  using Ea = interp_detail::Ea;
  using RmwOp = interp_detail::RmwOp;
  using enum interp_detail::RmwOp;
  static constexpr const uint8_t *kBaseCycles = interp_detail::kBaseCycles;
  static INTERP_INLINE Ea ea_bank0(uint32_t a) { return interp_detail::ea_bank0(a); }
  static INTERP_INLINE Ea ea_long(uint32_t a) { return interp_detail::ea_long(a); }

  // ---- Bus -------------------------------------------------------------------

  static INTERP_INLINE uint8_t rd8(InterpCpu *c, uint32_t addr) { return Bus::read8(c, addr); }
  static INTERP_INLINE void wr8(InterpCpu *c, uint32_t addr, uint8_t v) { Bus::write8(c, addr, v); }

  // 16-bit data read: one read16 call when the owner serves it, else two bytes.
  static INTERP_INLINE uint16_t rd16(InterpCpu *c, uint32_t lo, uint32_t hi) {
    uint16_t v;
    if (Bus::read16(c, lo, hi, &v)) return v;
    uint16_t l = rd8(c, lo);
    return (uint16_t)(l | (rd8(c, hi) << 8));
  }

  // 16-bit data write; a read-modify-write write-back goes high byte first.
  static INTERP_INLINE void wr16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t v, uint8_t rmw) {
    if (Bus::write16(c, lo, hi, v, rmw)) return;
    if (rmw) {
      wr8(c, hi, (uint8_t)(v >> 8));
      wr8(c, lo, (uint8_t)v);
    } else {
      wr8(c, lo, (uint8_t)v);
      wr8(c, hi, (uint8_t)(v >> 8));
    }
  }

  // Instruction-stream bytes (always read8; pc wraps inside the bank).
  static INTERP_INLINE uint8_t fetch8(InterpCpu *c) {
    uint8_t v = rd8(c, ((uint32_t)c->pb << 16) | c->pc);
    c->pc++;
    return v;
  }
  static INTERP_INLINE uint16_t fetch16(InterpCpu *c) {
    uint32_t bank = (uint32_t)c->pb << 16;
    uint16_t pc = c->pc;
    c->pc = (uint16_t)(pc + 2);
    // An owner may serve both bytes at once (as two byte reads would).
    if constexpr (requires(uint16_t * out) { Bus::fetch16(c, bank | pc, bank | pc, out); }) {
      uint16_t v;
      if (Bus::fetch16(c, bank | pc, bank | (uint16_t)(pc + 1), &v)) return v;
    }
    uint16_t l = rd8(c, bank | pc);
    return (uint16_t)(l | (rd8(c, bank | (uint16_t)(pc + 1)) << 8));
  }
  static INTERP_INLINE uint32_t fetch24(InterpCpu *c) {
    uint32_t bank = (uint32_t)c->pb << 16;
    uint16_t pc = c->pc;
    c->pc = (uint16_t)(pc + 3);
    uint32_t l = rd8(c, bank | pc);
    l |= (uint32_t)rd8(c, bank | (uint16_t)(pc + 1)) << 8;
    return l | ((uint32_t)rd8(c, bank | (uint16_t)(pc + 2)) << 16);
  }

  // ---- Stack (bank 0; page 1 in emulation mode) --------------------------------

  static INTERP_INLINE void push8(InterpCpu *c, uint8_t v) {
    wr8(c, c->s, v);
    c->s = c->flag_e ? (uint16_t)(0x0100 | ((c->s - 1) & 0xFF)) : (uint16_t)(c->s - 1);
  }
  static INTERP_INLINE uint8_t pull8(InterpCpu *c) {
    c->s = c->flag_e ? (uint16_t)(0x0100 | ((c->s + 1) & 0xFF)) : (uint16_t)(c->s + 1);
    return rd8(c, c->s);
  }
  static INTERP_INLINE void push16(InterpCpu *c, uint16_t v) {
    push8(c, (uint8_t)(v >> 8));
    push8(c, (uint8_t)v);
  }
  static INTERP_INLINE uint16_t pull16(InterpCpu *c) {
    uint16_t l = pull8(c);
    return (uint16_t)(l | (pull8(c) << 8));
  }

  // ---- Flags -------------------------------------------------------------------

  static INTERP_INLINE void nz8(InterpCpu *c, uint8_t v) {
    c->flag_n = v >> 7;
    c->flag_z = v == 0;
  }
  static INTERP_INLINE void nz16(InterpCpu *c, uint16_t v) {
    c->flag_n = v >> 15;
    c->flag_z = v == 0;
  }

  static INTERP_INLINE uint8_t pack_p(const InterpCpu *c) {
    return (uint8_t)((c->flag_n << 7) | (c->flag_v << 6) | (c->flag_m << 5) | (c->flag_x << 4) | (c->flag_d << 3) |
                     (c->flag_i << 2) | (c->flag_z << 1) | c->flag_c);
  }

  // Kept out of line: it is the widest helper and would crowd the hot switch.
  static INTERP_OUTLINE void apply_p(InterpCpu *c, uint8_t p) {
    c->flag_n = (p >> 7) & 1;
    c->flag_v = (p >> 6) & 1;
    c->flag_m = (p >> 5) & 1;
    c->flag_x = (p >> 4) & 1;
    c->flag_d = (p >> 3) & 1;
    c->flag_i = (p >> 2) & 1;
    c->flag_z = (p >> 1) & 1;
    c->flag_c = p & 1;
    if (c->flag_e) {
      c->flag_m = 1;
      c->flag_x = 1;
      c->s = (uint16_t)(0x0100 | (c->s & 0xFF));
    }
    if (c->flag_x) {
      c->x &= 0xFF;
      c->y &= 0xFF;
    }
  }

  // ---- Addressing modes ----------------------------------------------------------

  // Direct-page base: d + operand, one extra cycle when d is not page aligned.
  static INTERP_INLINE uint32_t dp_base(InterpCpu *c) {
    uint32_t op = fetch8(c);
    if (c->d & 0xFF) c->cycles++;
    return (uint32_t)c->d + op;
  }

  static INTERP_INLINE Ea m_dp(InterpCpu *c) { return ea_bank0(dp_base(c)); }
  static INTERP_INLINE Ea m_dpx(InterpCpu *c) { return ea_bank0(dp_base(c) + c->x); }
  static INTERP_INLINE Ea m_dpy(InterpCpu *c) { return ea_bank0(dp_base(c) + c->y); }
  static INTERP_INLINE Ea m_sr(InterpCpu *c) { return ea_bank0((uint32_t)c->s + fetch8(c)); }

  // 16-bit pointer in bank 0 (direct-page and stack-relative indirect modes).
  static INTERP_INLINE uint16_t ptr_bank0(InterpCpu *c, uint32_t at) {
    Ea p = ea_bank0(at);
    return rd16(c, p.lo, p.hi);
  }
  // 24-bit pointer in bank 0 ([dp] modes and JML [a]).
  static INTERP_INLINE uint32_t ptr_long_bank0(InterpCpu *c, uint32_t at) {
    uint32_t lo = ptr_bank0(c, at);
    return lo | ((uint32_t)rd8(c, (at + 2) & 0xFFFF) << 16);
  }

  static INTERP_INLINE uint32_t dbank(const InterpCpu *c) { return (uint32_t)c->db << 16; }

  static INTERP_INLINE Ea m_dpind(InterpCpu *c) { return ea_long(dbank(c) | ptr_bank0(c, dp_base(c))); }
  static INTERP_INLINE Ea m_dpxind(InterpCpu *c) { return ea_long(dbank(c) | ptr_bank0(c, dp_base(c) + c->x)); }
  static INTERP_INLINE Ea m_dpindy(InterpCpu *c) { return ea_long((dbank(c) | ptr_bank0(c, dp_base(c))) + c->y); }
  static INTERP_INLINE Ea m_dpindl(InterpCpu *c) { return ea_long(ptr_long_bank0(c, dp_base(c))); }
  static INTERP_INLINE Ea m_dpindly(InterpCpu *c) { return ea_long(ptr_long_bank0(c, dp_base(c)) + c->y); }
  static INTERP_INLINE Ea m_srindy(InterpCpu *c) {
    uint32_t at = (uint32_t)c->s + fetch8(c);
    return ea_long((dbank(c) | ptr_bank0(c, at)) + c->y);
  }
  static INTERP_INLINE Ea m_abs(InterpCpu *c) { return ea_long(dbank(c) | fetch16(c)); }
  static INTERP_INLINE Ea m_absx(InterpCpu *c) { return ea_long((dbank(c) | fetch16(c)) + c->x); }
  static INTERP_INLINE Ea m_absy(InterpCpu *c) { return ea_long((dbank(c) | fetch16(c)) + c->y); }
  static INTERP_INLINE Ea m_long(InterpCpu *c) { return ea_long(fetch24(c)); }
  static INTERP_INLINE Ea m_longx(InterpCpu *c) { return ea_long(fetch24(c) + c->x); }

  // Stores and read-modify-writes through an indexed mode take one more cycle
  // with 16-bit index registers or when the index carries into another page.
  static INTERP_INLINE Ea indexed_write(InterpCpu *c, uint32_t base, uint16_t index) {
    Ea e = ea_long(base + index);
    if (!c->flag_x || ((base ^ e.lo) & 0xFFFF00)) c->cycles++;
    return e;
  }
  static INTERP_INLINE Ea m_absx_w(InterpCpu *c) { return indexed_write(c, dbank(c) | fetch16(c), c->x); }
  static INTERP_INLINE Ea m_absy_w(InterpCpu *c) { return indexed_write(c, dbank(c) | fetch16(c), c->y); }
  static INTERP_INLINE Ea m_dpindy_w(InterpCpu *c) {
    return indexed_write(c, dbank(c) | ptr_bank0(c, dp_base(c)), c->y);
  }

  // ---- Data access by register width -------------------------------------------

  // Memory operand at the accumulator's width (16-bit costs one more cycle).
  static INTERP_INLINE uint16_t ld_m(InterpCpu *c, Ea e) {
    if (c->flag_m) return rd8(c, e.lo);
    c->cycles++;
    return rd16(c, e.lo, e.hi);
  }
  static INTERP_INLINE uint16_t ld_x(InterpCpu *c, Ea e) {
    if (c->flag_x) return rd8(c, e.lo);
    c->cycles++;
    return rd16(c, e.lo, e.hi);
  }
  static INTERP_INLINE void st_m(InterpCpu *c, Ea e, uint16_t v) {
    if (c->flag_m) {
      wr8(c, e.lo, (uint8_t)v);
      return;
    }
    c->cycles++;
    wr16(c, e.lo, e.hi, v, 0);
  }
  static INTERP_INLINE void st_x(InterpCpu *c, Ea e, uint16_t v) {
    if (c->flag_x) {
      wr8(c, e.lo, (uint8_t)v);
      return;
    }
    c->cycles++;
    wr16(c, e.lo, e.hi, v, 0);
  }

  // Immediate operand: 16-bit immediates go through read16 when served.
  static INTERP_INLINE uint16_t imm16(InterpCpu *c) {
    uint32_t bank = (uint32_t)c->pb << 16;
    uint16_t v = rd16(c, bank | c->pc, bank | (uint16_t)(c->pc + 1));
    c->pc += 2;
    c->cycles++;
    return v;
  }
  static INTERP_INLINE uint16_t imm_m(InterpCpu *c) { return c->flag_m ? fetch8(c) : imm16(c); }
  static INTERP_INLINE uint16_t imm_x(InterpCpu *c) { return c->flag_x ? fetch8(c) : imm16(c); }

  // ---- Accumulator operations ----------------------------------------------------

  static INTERP_INLINE void op_ora(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      uint8_t r = (uint8_t)(c->a | v);
      c->a = (uint16_t)((c->a & 0xFF00) | r);
      nz8(c, r);
    } else {
      c->a |= v;
      nz16(c, c->a);
    }
  }
  static INTERP_INLINE void op_and(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      uint8_t r = (uint8_t)(c->a & v);
      c->a = (uint16_t)((c->a & 0xFF00) | r);
      nz8(c, r);
    } else {
      c->a &= v;
      nz16(c, c->a);
    }
  }
  static INTERP_INLINE void op_eor(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      uint8_t r = (uint8_t)(c->a ^ v);
      c->a = (uint16_t)((c->a & 0xFF00) | r);
      nz8(c, r);
    } else {
      c->a ^= v;
      nz16(c, c->a);
    }
  }
  static INTERP_INLINE void op_lda(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      c->a = (uint16_t)((c->a & 0xFF00) | (v & 0xFF));
      nz8(c, (uint8_t)v);
    } else {
      c->a = v;
      nz16(c, v);
    }
  }

  // Decimal digit adjustment shared by ADC and SBC: `v` is the operand for ADC
  // and its complement for SBC. V comes from the binary sum before the top
  // digit is adjusted.
  static INTERP_RARE uint32_t bcd_add8(InterpCpu *c, uint32_t a, uint32_t v, bool sub) {
    int r = (int)(a & 0x0F) + (int)(v & 0x0F) + c->flag_c;
    if (!sub && r > 0x09) r += 0x06;
    if (sub && r <= 0x0F) r -= 0x06;
    int carry = r > 0x0F;
    r = (int)(a & 0xF0) + (int)(v & 0xF0) + (carry << 4) + (r & 0x0F);
    c->flag_v = (~(a ^ v) & (a ^ (uint32_t)r) & 0x80) ? 1 : 0;
    if (!sub && r > 0x9F) r += 0x60;
    if (sub && r <= 0xFF) r -= 0x60;
    c->flag_c = r > 0xFF;
    return (uint32_t)r & 0xFF;
  }
  static INTERP_RARE uint32_t bcd_add16(InterpCpu *c, uint32_t a, uint32_t v, bool sub) {
    int r = (int)(a & 0x000F) + (int)(v & 0x000F) + c->flag_c;
    if (!sub && r > 0x0009) r += 0x0006;
    if (sub && r <= 0x000F) r -= 0x0006;
    int carry = r > 0x000F;
    r = (int)(a & 0x00F0) + (int)(v & 0x00F0) + (carry << 4) + (r & 0x000F);
    if (!sub && r > 0x009F) r += 0x0060;
    if (sub && r <= 0x00FF) r -= 0x0060;
    carry = r > 0x00FF;
    r = (int)(a & 0x0F00) + (int)(v & 0x0F00) + (carry << 8) + (r & 0x00FF);
    if (!sub && r > 0x09FF) r += 0x0600;
    if (sub && r <= 0x0FFF) r -= 0x0600;
    carry = r > 0x0FFF;
    r = (int)(a & 0xF000) + (int)(v & 0xF000) + (carry << 12) + (r & 0x0FFF);
    c->flag_v = (~(a ^ v) & (a ^ (uint32_t)r) & 0x8000) ? 1 : 0;
    if (!sub && r > 0x9FFF) r += 0x6000;
    if (sub && r <= 0xFFFF) r -= 0x6000;
    c->flag_c = r > 0xFFFF;
    return (uint32_t)r & 0xFFFF;
  }

  static INTERP_INLINE void add_with_carry(InterpCpu *c, uint16_t operand, bool sub) {
    if (c->flag_m) {
      uint32_t a = c->a & 0xFF, v = operand & 0xFF;
      if (sub) v ^= 0xFF;
      uint32_t r;
      if (c->flag_d) {
        r = bcd_add8(c, a, v, sub);
      } else {
        r = a + v + c->flag_c;
        c->flag_v = (~(a ^ v) & (a ^ r) & 0x80) ? 1 : 0;
        c->flag_c = r > 0xFF;
        r &= 0xFF;
      }
      c->a = (uint16_t)((c->a & 0xFF00) | r);
      nz8(c, (uint8_t)r);
    } else {
      uint32_t a = c->a, v = operand;
      if (sub) v ^= 0xFFFF;
      uint32_t r;
      if (c->flag_d) {
        r = bcd_add16(c, a, v, sub);
      } else {
        r = a + v + c->flag_c;
        c->flag_v = (~(a ^ v) & (a ^ r) & 0x8000) ? 1 : 0;
        c->flag_c = r > 0xFFFF;
        r &= 0xFFFF;
      }
      c->a = (uint16_t)r;
      nz16(c, (uint16_t)r);
    }
  }
  static INTERP_INLINE void op_adc(InterpCpu *c, uint16_t v) { add_with_carry(c, v, false); }
  static INTERP_INLINE void op_sbc(InterpCpu *c, uint16_t v) { add_with_carry(c, v, true); }

  // Compare a register of the given width with an operand.
  static INTERP_INLINE void compare(InterpCpu *c, uint16_t reg, uint16_t v, bool narrow) {
    if (narrow) {
      uint8_t r8 = (uint8_t)reg, v8 = (uint8_t)v;
      c->flag_c = r8 >= v8;
      nz8(c, (uint8_t)(r8 - v8));
    } else {
      c->flag_c = reg >= v;
      nz16(c, (uint16_t)(reg - v));
    }
  }
  static INTERP_INLINE void op_cmp(InterpCpu *c, uint16_t v) { compare(c, c->a, v, c->flag_m); }
  static INTERP_INLINE void op_cpx(InterpCpu *c, uint16_t v) { compare(c, c->x, v, c->flag_x); }
  static INTERP_INLINE void op_cpy(InterpCpu *c, uint16_t v) { compare(c, c->y, v, c->flag_x); }

  static INTERP_INLINE void op_bit(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      c->flag_z = (c->a & v & 0xFF) == 0;
      c->flag_n = (v >> 7) & 1;
      c->flag_v = (v >> 6) & 1;
    } else {
      c->flag_z = (c->a & v) == 0;
      c->flag_n = (v >> 15) & 1;
      c->flag_v = (v >> 14) & 1;
    }
  }
  // BIT #imm changes only Z.
  static INTERP_INLINE void op_bit_imm(InterpCpu *c, uint16_t v) {
    c->flag_z = (c->a & v & (c->flag_m ? 0xFF : 0xFFFF)) == 0;
  }

  static INTERP_INLINE void op_ldx(InterpCpu *c, uint16_t v) {
    c->x = v;
    if (c->flag_x) nz8(c, (uint8_t)v);
    else nz16(c, v);
  }
  static INTERP_INLINE void op_ldy(InterpCpu *c, uint16_t v) {
    c->y = v;
    if (c->flag_x) nz8(c, (uint8_t)v);
    else nz16(c, v);
  }

  // ---- Read-modify-write ---------------------------------------------------------

  template <RmwOp OP>
  static INTERP_INLINE uint8_t rmw8(InterpCpu *c, uint8_t v) {
    uint8_t r = 0;
    switch (OP) {
      case kAsl:
        c->flag_c = v >> 7;
        r = (uint8_t)(v << 1);
        break;
      case kLsr:
        c->flag_c = v & 1;
        r = (uint8_t)(v >> 1);
        break;
      case kRol:
        r = (uint8_t)((v << 1) | c->flag_c);
        c->flag_c = v >> 7;
        break;
      case kRor:
        r = (uint8_t)((v >> 1) | (c->flag_c << 7));
        c->flag_c = v & 1;
        break;
      case kInc: r = (uint8_t)(v + 1); break;
      case kDec: r = (uint8_t)(v - 1); break;
      case kTsb: c->flag_z = (v & c->a & 0xFF) == 0; return (uint8_t)(v | c->a);
      case kTrb: c->flag_z = (v & c->a & 0xFF) == 0; return (uint8_t)(v & ~c->a);
    }
    nz8(c, r);
    return r;
  }
  template <RmwOp OP>
  static INTERP_INLINE uint16_t rmw16(InterpCpu *c, uint16_t v) {
    uint16_t r = 0;
    switch (OP) {
      case kAsl:
        c->flag_c = v >> 15;
        r = (uint16_t)(v << 1);
        break;
      case kLsr:
        c->flag_c = v & 1;
        r = (uint16_t)(v >> 1);
        break;
      case kRol:
        r = (uint16_t)((v << 1) | c->flag_c);
        c->flag_c = v >> 15;
        break;
      case kRor:
        r = (uint16_t)((v >> 1) | (c->flag_c << 15));
        c->flag_c = v & 1;
        break;
      case kInc: r = (uint16_t)(v + 1); break;
      case kDec: r = (uint16_t)(v - 1); break;
      case kTsb: c->flag_z = (v & c->a) == 0; return (uint16_t)(v | c->a);
      case kTrb: c->flag_z = (v & c->a) == 0; return (uint16_t)(v & ~c->a);
    }
    nz16(c, r);
    return r;
  }

  // On memory: 16-bit width costs two more cycles; the write-back of a word
  // goes high byte first.
  template <RmwOp OP>
  static INTERP_INLINE void rmw_mem(InterpCpu *c, Ea e) {
    if (c->flag_m) {
      wr8(c, e.lo, rmw8<OP>(c, rd8(c, e.lo)));
    } else {
      c->cycles += 2;
      uint16_t v = rmw16<OP>(c, rd16(c, e.lo, e.hi));
      wr16(c, e.lo, e.hi, v, 1);
    }
  }
  // On the accumulator.
  template <RmwOp OP>
  static INTERP_INLINE void rmw_acc(InterpCpu *c) {
    if (c->flag_m) {
      c->a = (uint16_t)((c->a & 0xFF00) | rmw8<OP>(c, (uint8_t)c->a));
    } else {
      c->a = rmw16<OP>(c, c->a);
    }
  }

  // Index increment/decrement at the index width.
  static INTERP_INLINE uint16_t step_index(InterpCpu *c, uint16_t r, int delta) {
    if (c->flag_x) {
      uint8_t v = (uint8_t)(r + delta);
      nz8(c, v);
      return v;
    }
    uint16_t v = (uint16_t)(r + delta);
    nz16(c, v);
    return v;
  }

  // Register transfer into an index register (TAX, TAY, TSX, TXY, TYX).
  static INTERP_INLINE uint16_t to_index(InterpCpu *c, uint16_t v) {
    if (c->flag_x) {
      nz8(c, (uint8_t)v);
      return v & 0xFF;
    }
    nz16(c, v);
    return v;
  }
  // Register transfer into the accumulator (TXA, TYA).
  static INTERP_INLINE void to_acc(InterpCpu *c, uint16_t v) {
    if (c->flag_m) {
      c->a = (uint16_t)((c->a & 0xFF00) | (v & 0xFF));
      nz8(c, (uint8_t)v);
    } else {
      c->a = v;
      nz16(c, v);
    }
  }

  static INTERP_INLINE void set_s(InterpCpu *c, uint16_t v) { c->s = c->flag_e ? (uint16_t)(0x0100 | (v & 0xFF)) : v; }

  static INTERP_INLINE void branch(InterpCpu *c, bool taken) {
    int8_t rel = (int8_t)fetch8(c);
    if (taken) {
      c->pc = (uint16_t)(c->pc + rel);
      c->cycles++;
    }
  }

  // Interrupt and software-interrupt entry: push, mask, jump through the
  // bank-0 vector.
  static INTERP_RARE void enter_interrupt(InterpCpu *c, uint16_t vector, uint8_t p) {
    if (!c->flag_e) push8(c, c->pb);
    push16(c, c->pc);
    push8(c, p);
    c->flag_i = 1;
    c->flag_d = 0;
    c->pb = 0;
    c->pc = rd16(c, vector, (uint32_t)vector + 1);
  }

  // Register + accumulator pushes at the register's width.
  static INTERP_INLINE void push_width(InterpCpu *c, uint16_t v, bool narrow) {
    if (narrow) {
      push8(c, (uint8_t)v);
    } else {
      c->cycles++;
      push16(c, v);
    }
  }
  static INTERP_INLINE uint16_t pull_index(InterpCpu *c) {
    if (c->flag_x) {
      uint8_t v = pull8(c);
      nz8(c, v);
      return v;
    }
    c->cycles++;
    uint16_t v = pull16(c);
    nz16(c, v);
    return v;
  }

  // One byte of MVN (+1) or MVP (-1).
  static INTERP_RARE void block_move(InterpCpu *c, int dir) {
    uint8_t dst = fetch8(c);
    uint8_t src = fetch8(c);
    c->db = dst;
    uint8_t v = rd8(c, ((uint32_t)src << 16) | c->x);
    wr8(c, ((uint32_t)dst << 16) | c->y, v);
    if (block_move_advance(c, dir)) c->pc = (uint16_t)(c->pc - 3);
  }

  // The registers after one byte of a block move: A counts down, X and Y
  // step by `dir` (within 8 bits while the index registers are narrow).
  // False after the last byte (A was 0).
  static INTERP_INLINE bool block_move_advance(InterpCpu *c, int dir) {
    uint16_t count = c->a;
    c->a = (uint16_t)(count - 1);
    c->x = (uint16_t)(c->x + dir);
    c->y = (uint16_t)(c->y + dir);
    if (c->flag_x) {
      c->x &= 0xFF;
      c->y &= 0xFF;
    }
    return count != 0;
  }

  static INTERP_INLINE void execute(InterpCpu *c, uint8_t op) {
    switch (op) {
      // ---- ORA
      case 0x01: op_ora(c, ld_m(c, m_dpxind(c))); break;
      case 0x03: op_ora(c, ld_m(c, m_sr(c))); break;
      case 0x05: op_ora(c, ld_m(c, m_dp(c))); break;
      case 0x07: op_ora(c, ld_m(c, m_dpindl(c))); break;
      case 0x09: op_ora(c, imm_m(c)); break;
      case 0x0D: op_ora(c, ld_m(c, m_abs(c))); break;
      case 0x0F: op_ora(c, ld_m(c, m_long(c))); break;
      case 0x11: op_ora(c, ld_m(c, m_dpindy(c))); break;
      case 0x12: op_ora(c, ld_m(c, m_dpind(c))); break;
      case 0x13: op_ora(c, ld_m(c, m_srindy(c))); break;
      case 0x15: op_ora(c, ld_m(c, m_dpx(c))); break;
      case 0x17: op_ora(c, ld_m(c, m_dpindly(c))); break;
      case 0x19: op_ora(c, ld_m(c, m_absy(c))); break;
      case 0x1D: op_ora(c, ld_m(c, m_absx(c))); break;
      case 0x1F: op_ora(c, ld_m(c, m_longx(c))); break;
      // ---- AND
      case 0x21: op_and(c, ld_m(c, m_dpxind(c))); break;
      case 0x23: op_and(c, ld_m(c, m_sr(c))); break;
      case 0x25: op_and(c, ld_m(c, m_dp(c))); break;
      case 0x27: op_and(c, ld_m(c, m_dpindl(c))); break;
      case 0x29: op_and(c, imm_m(c)); break;
      case 0x2D: op_and(c, ld_m(c, m_abs(c))); break;
      case 0x2F: op_and(c, ld_m(c, m_long(c))); break;
      case 0x31: op_and(c, ld_m(c, m_dpindy(c))); break;
      case 0x32: op_and(c, ld_m(c, m_dpind(c))); break;
      case 0x33: op_and(c, ld_m(c, m_srindy(c))); break;
      case 0x35: op_and(c, ld_m(c, m_dpx(c))); break;
      case 0x37: op_and(c, ld_m(c, m_dpindly(c))); break;
      case 0x39: op_and(c, ld_m(c, m_absy(c))); break;
      case 0x3D: op_and(c, ld_m(c, m_absx(c))); break;
      case 0x3F: op_and(c, ld_m(c, m_longx(c))); break;
      // ---- EOR
      case 0x41: op_eor(c, ld_m(c, m_dpxind(c))); break;
      case 0x43: op_eor(c, ld_m(c, m_sr(c))); break;
      case 0x45: op_eor(c, ld_m(c, m_dp(c))); break;
      case 0x47: op_eor(c, ld_m(c, m_dpindl(c))); break;
      case 0x49: op_eor(c, imm_m(c)); break;
      case 0x4D: op_eor(c, ld_m(c, m_abs(c))); break;
      case 0x4F: op_eor(c, ld_m(c, m_long(c))); break;
      case 0x51: op_eor(c, ld_m(c, m_dpindy(c))); break;
      case 0x52: op_eor(c, ld_m(c, m_dpind(c))); break;
      case 0x53: op_eor(c, ld_m(c, m_srindy(c))); break;
      case 0x55: op_eor(c, ld_m(c, m_dpx(c))); break;
      case 0x57: op_eor(c, ld_m(c, m_dpindly(c))); break;
      case 0x59: op_eor(c, ld_m(c, m_absy(c))); break;
      case 0x5D: op_eor(c, ld_m(c, m_absx(c))); break;
      case 0x5F: op_eor(c, ld_m(c, m_longx(c))); break;
      // ---- ADC
      case 0x61: op_adc(c, ld_m(c, m_dpxind(c))); break;
      case 0x63: op_adc(c, ld_m(c, m_sr(c))); break;
      case 0x65: op_adc(c, ld_m(c, m_dp(c))); break;
      case 0x67: op_adc(c, ld_m(c, m_dpindl(c))); break;
      case 0x69: op_adc(c, imm_m(c)); break;
      case 0x6D: op_adc(c, ld_m(c, m_abs(c))); break;
      case 0x6F: op_adc(c, ld_m(c, m_long(c))); break;
      case 0x71: op_adc(c, ld_m(c, m_dpindy(c))); break;
      case 0x72: op_adc(c, ld_m(c, m_dpind(c))); break;
      case 0x73: op_adc(c, ld_m(c, m_srindy(c))); break;
      case 0x75: op_adc(c, ld_m(c, m_dpx(c))); break;
      case 0x77: op_adc(c, ld_m(c, m_dpindly(c))); break;
      case 0x79: op_adc(c, ld_m(c, m_absy(c))); break;
      case 0x7D: op_adc(c, ld_m(c, m_absx(c))); break;
      case 0x7F: op_adc(c, ld_m(c, m_longx(c))); break;
      // ---- STA
      case 0x81: st_m(c, m_dpxind(c), c->a); break;
      case 0x83: st_m(c, m_sr(c), c->a); break;
      case 0x85: st_m(c, m_dp(c), c->a); break;
      case 0x87: st_m(c, m_dpindl(c), c->a); break;
      case 0x8D: st_m(c, m_abs(c), c->a); break;
      case 0x8F: st_m(c, m_long(c), c->a); break;
      case 0x91: st_m(c, m_dpindy_w(c), c->a); break;
      case 0x92: st_m(c, m_dpind(c), c->a); break;
      case 0x93: st_m(c, m_srindy(c), c->a); break;
      case 0x95: st_m(c, m_dpx(c), c->a); break;
      case 0x97: st_m(c, m_dpindly(c), c->a); break;
      case 0x99: st_m(c, m_absy_w(c), c->a); break;
      case 0x9D: st_m(c, m_absx_w(c), c->a); break;
      case 0x9F: st_m(c, m_longx(c), c->a); break;
      // ---- LDA
      case 0xA1: op_lda(c, ld_m(c, m_dpxind(c))); break;
      case 0xA3: op_lda(c, ld_m(c, m_sr(c))); break;
      case 0xA5: op_lda(c, ld_m(c, m_dp(c))); break;
      case 0xA7: op_lda(c, ld_m(c, m_dpindl(c))); break;
      case 0xA9: op_lda(c, imm_m(c)); break;
      case 0xAD: op_lda(c, ld_m(c, m_abs(c))); break;
      case 0xAF: op_lda(c, ld_m(c, m_long(c))); break;
      case 0xB1: op_lda(c, ld_m(c, m_dpindy(c))); break;
      case 0xB2: op_lda(c, ld_m(c, m_dpind(c))); break;
      case 0xB3: op_lda(c, ld_m(c, m_srindy(c))); break;
      case 0xB5: op_lda(c, ld_m(c, m_dpx(c))); break;
      case 0xB7: op_lda(c, ld_m(c, m_dpindly(c))); break;
      case 0xB9: op_lda(c, ld_m(c, m_absy(c))); break;
      case 0xBD: op_lda(c, ld_m(c, m_absx(c))); break;
      case 0xBF: op_lda(c, ld_m(c, m_longx(c))); break;
      // ---- CMP
      case 0xC1: op_cmp(c, ld_m(c, m_dpxind(c))); break;
      case 0xC3: op_cmp(c, ld_m(c, m_sr(c))); break;
      case 0xC5: op_cmp(c, ld_m(c, m_dp(c))); break;
      case 0xC7: op_cmp(c, ld_m(c, m_dpindl(c))); break;
      case 0xC9: op_cmp(c, imm_m(c)); break;
      case 0xCD: op_cmp(c, ld_m(c, m_abs(c))); break;
      case 0xCF: op_cmp(c, ld_m(c, m_long(c))); break;
      case 0xD1: op_cmp(c, ld_m(c, m_dpindy(c))); break;
      case 0xD2: op_cmp(c, ld_m(c, m_dpind(c))); break;
      case 0xD3: op_cmp(c, ld_m(c, m_srindy(c))); break;
      case 0xD5: op_cmp(c, ld_m(c, m_dpx(c))); break;
      case 0xD7: op_cmp(c, ld_m(c, m_dpindly(c))); break;
      case 0xD9: op_cmp(c, ld_m(c, m_absy(c))); break;
      case 0xDD: op_cmp(c, ld_m(c, m_absx(c))); break;
      case 0xDF: op_cmp(c, ld_m(c, m_longx(c))); break;
      // ---- SBC
      case 0xE1: op_sbc(c, ld_m(c, m_dpxind(c))); break;
      case 0xE3: op_sbc(c, ld_m(c, m_sr(c))); break;
      case 0xE5: op_sbc(c, ld_m(c, m_dp(c))); break;
      case 0xE7: op_sbc(c, ld_m(c, m_dpindl(c))); break;
      case 0xE9: op_sbc(c, imm_m(c)); break;
      case 0xED: op_sbc(c, ld_m(c, m_abs(c))); break;
      case 0xEF: op_sbc(c, ld_m(c, m_long(c))); break;
      case 0xF1: op_sbc(c, ld_m(c, m_dpindy(c))); break;
      case 0xF2: op_sbc(c, ld_m(c, m_dpind(c))); break;
      case 0xF3: op_sbc(c, ld_m(c, m_srindy(c))); break;
      case 0xF5: op_sbc(c, ld_m(c, m_dpx(c))); break;
      case 0xF7: op_sbc(c, ld_m(c, m_dpindly(c))); break;
      case 0xF9: op_sbc(c, ld_m(c, m_absy(c))); break;
      case 0xFD: op_sbc(c, ld_m(c, m_absx(c))); break;
      case 0xFF: op_sbc(c, ld_m(c, m_longx(c))); break;

      // ---- Shifts, rotates, increments on memory and accumulator
      case 0x06: rmw_mem<kAsl>(c, m_dp(c)); break;
      case 0x0E: rmw_mem<kAsl>(c, m_abs(c)); break;
      case 0x16: rmw_mem<kAsl>(c, m_dpx(c)); break;
      case 0x1E: rmw_mem<kAsl>(c, m_absx_w(c)); break;
      case 0x0A: rmw_acc<kAsl>(c); break;
      case 0x46: rmw_mem<kLsr>(c, m_dp(c)); break;
      case 0x4E: rmw_mem<kLsr>(c, m_abs(c)); break;
      case 0x56: rmw_mem<kLsr>(c, m_dpx(c)); break;
      case 0x5E: rmw_mem<kLsr>(c, m_absx_w(c)); break;
      case 0x4A: rmw_acc<kLsr>(c); break;
      case 0x26: rmw_mem<kRol>(c, m_dp(c)); break;
      case 0x2E: rmw_mem<kRol>(c, m_abs(c)); break;
      case 0x36: rmw_mem<kRol>(c, m_dpx(c)); break;
      case 0x3E: rmw_mem<kRol>(c, m_absx_w(c)); break;
      case 0x2A: rmw_acc<kRol>(c); break;
      case 0x66: rmw_mem<kRor>(c, m_dp(c)); break;
      case 0x6E: rmw_mem<kRor>(c, m_abs(c)); break;
      case 0x76: rmw_mem<kRor>(c, m_dpx(c)); break;
      case 0x7E: rmw_mem<kRor>(c, m_absx_w(c)); break;
      case 0x6A: rmw_acc<kRor>(c); break;
      case 0xE6: rmw_mem<kInc>(c, m_dp(c)); break;
      case 0xEE: rmw_mem<kInc>(c, m_abs(c)); break;
      case 0xF6: rmw_mem<kInc>(c, m_dpx(c)); break;
      case 0xFE: rmw_mem<kInc>(c, m_absx_w(c)); break;
      case 0x1A: rmw_acc<kInc>(c); break;
      case 0xC6: rmw_mem<kDec>(c, m_dp(c)); break;
      case 0xCE: rmw_mem<kDec>(c, m_abs(c)); break;
      case 0xD6: rmw_mem<kDec>(c, m_dpx(c)); break;
      case 0xDE: rmw_mem<kDec>(c, m_absx_w(c)); break;
      case 0x3A: rmw_acc<kDec>(c); break;
      case 0x04: rmw_mem<kTsb>(c, m_dp(c)); break;
      case 0x0C: rmw_mem<kTsb>(c, m_abs(c)); break;
      case 0x14: rmw_mem<kTrb>(c, m_dp(c)); break;
      case 0x1C: rmw_mem<kTrb>(c, m_abs(c)); break;

      // ---- BIT
      case 0x24: op_bit(c, ld_m(c, m_dp(c))); break;
      case 0x2C: op_bit(c, ld_m(c, m_abs(c))); break;
      case 0x34: op_bit(c, ld_m(c, m_dpx(c))); break;
      case 0x3C: op_bit(c, ld_m(c, m_absx(c))); break;
      case 0x89: op_bit_imm(c, imm_m(c)); break;

      // ---- STZ
      case 0x64: st_m(c, m_dp(c), 0); break;
      case 0x74: st_m(c, m_dpx(c), 0); break;
      case 0x9C: st_m(c, m_abs(c), 0); break;
      case 0x9E: st_m(c, m_absx_w(c), 0); break;

      // ---- Index loads, stores and compares
      case 0xA2: op_ldx(c, imm_x(c)); break;
      case 0xA6: op_ldx(c, ld_x(c, m_dp(c))); break;
      case 0xAE: op_ldx(c, ld_x(c, m_abs(c))); break;
      case 0xB6: op_ldx(c, ld_x(c, m_dpy(c))); break;
      case 0xBE: op_ldx(c, ld_x(c, m_absy(c))); break;
      case 0xA0: op_ldy(c, imm_x(c)); break;
      case 0xA4: op_ldy(c, ld_x(c, m_dp(c))); break;
      case 0xAC: op_ldy(c, ld_x(c, m_abs(c))); break;
      case 0xB4: op_ldy(c, ld_x(c, m_dpx(c))); break;
      case 0xBC: op_ldy(c, ld_x(c, m_absx(c))); break;
      case 0x86: st_x(c, m_dp(c), c->x); break;
      case 0x8E: st_x(c, m_abs(c), c->x); break;
      case 0x96: st_x(c, m_dpy(c), c->x); break;
      case 0x84: st_x(c, m_dp(c), c->y); break;
      case 0x8C: st_x(c, m_abs(c), c->y); break;
      case 0x94: st_x(c, m_dpx(c), c->y); break;
      case 0xE0: op_cpx(c, imm_x(c)); break;
      case 0xE4: op_cpx(c, ld_x(c, m_dp(c))); break;
      case 0xEC: op_cpx(c, ld_x(c, m_abs(c))); break;
      case 0xC0: op_cpy(c, imm_x(c)); break;
      case 0xC4: op_cpy(c, ld_x(c, m_dp(c))); break;
      case 0xCC: op_cpy(c, ld_x(c, m_abs(c))); break;

      // ---- Index increments
      case 0xE8: c->x = step_index(c, c->x, 1); break;   // INX
      case 0xC8: c->y = step_index(c, c->y, 1); break;   // INY
      case 0xCA: c->x = step_index(c, c->x, -1); break;  // DEX
      case 0x88:
        c->y = step_index(c, c->y, -1);
        break;  // DEY

      // ---- Branches
      case 0x10: branch(c, !c->flag_n); break;  // BPL
      case 0x30: branch(c, c->flag_n); break;   // BMI
      case 0x50: branch(c, !c->flag_v); break;  // BVC
      case 0x70: branch(c, c->flag_v); break;   // BVS
      case 0x90: branch(c, !c->flag_c); break;  // BCC
      case 0xB0: branch(c, c->flag_c); break;   // BCS
      case 0xD0: branch(c, !c->flag_z); break;  // BNE
      case 0xF0: branch(c, c->flag_z); break;   // BEQ
      case 0x80: {                              // BRA
        int8_t rel = (int8_t)fetch8(c);
        c->pc = (uint16_t)(c->pc + rel);
        break;
      }
      case 0x82: {  // BRL
        uint16_t rel = fetch16(c);
        c->pc = (uint16_t)(c->pc + rel);
        break;
      }

      // ---- Jumps, calls, returns
      case 0x4C: c->pc = fetch16(c); break;  // JMP abs
      case 0x5C: {                           // JML long
        uint32_t t = fetch24(c);
        c->pc = (uint16_t)t;
        c->pb = (uint8_t)(t >> 16);
        break;
      }
      case 0x6C: c->pc = ptr_bank0(c, fetch16(c)); break;  // JMP (a)
      case 0x7C: {                                         // JMP (a,X)
        uint32_t bank = (uint32_t)c->pb << 16;
        uint16_t at = (uint16_t)(fetch16(c) + c->x);
        c->pc = rd16(c, bank | at, bank | (uint16_t)(at + 1));
        break;
      }
      case 0xDC: {  // JML [a]
        uint32_t t = ptr_long_bank0(c, fetch16(c));
        c->pc = (uint16_t)t;
        c->pb = (uint8_t)(t >> 16);
        break;
      }
      case 0x20: {  // JSR abs
        uint16_t t = fetch16(c);
        push16(c, (uint16_t)(c->pc - 1));
        c->pc = t;
        break;
      }
      case 0xFC: {  // JSR (a,X)
        uint16_t base = fetch16(c);
        push16(c, (uint16_t)(c->pc - 1));
        uint32_t bank = (uint32_t)c->pb << 16;
        uint16_t at = (uint16_t)(base + c->x);
        c->pc = rd16(c, bank | at, bank | (uint16_t)(at + 1));
        break;
      }
      case 0x22: {  // JSL
        uint32_t t = fetch24(c);
        push8(c, c->pb);
        push16(c, (uint16_t)(c->pc - 1));
        c->pc = (uint16_t)t;
        c->pb = (uint8_t)(t >> 16);
        break;
      }
      case 0x60: c->pc = (uint16_t)(pull16(c) + 1); break;  // RTS
      case 0x6B:                                            // RTL
        c->pc = (uint16_t)(pull16(c) + 1);
        c->pb = pull8(c);
        break;
      case 0x40:  // RTI
        apply_p(c, pull8(c));
        c->cycles++;
        c->pc = pull16(c);
        if (!c->flag_e) c->pb = pull8(c);
        break;

      // ---- Software interrupts
      case 0x00:  // BRK
        if (c->brk_ignore) break;
        (void)fetch8(c);  // signature byte
        enter_interrupt(c, c->flag_e ? 0xFFFE : 0xFFE6, (uint8_t)(pack_p(c) | (c->flag_e ? 0x10 : 0)));
        break;
      case 0x02:  // COP
        (void)fetch8(c);
        c->cycles++;
        enter_interrupt(c, c->flag_e ? 0xFFF4 : 0xFFE4, pack_p(c));
        break;

      // ---- Stack
      case 0x48: push_width(c, c->a, c->flag_m); break;  // PHA
      case 0xDA: push_width(c, c->x, c->flag_x); break;  // PHX
      case 0x5A: push_width(c, c->y, c->flag_x); break;  // PHY
      case 0x08: push8(c, pack_p(c)); break;             // PHP
      case 0x8B: push8(c, c->db); break;                 // PHB
      case 0x4B: push8(c, c->pb); break;                 // PHK
      case 0x0B: push16(c, c->d); break;                 // PHD
      case 0x68:                                         // PLA
        if (c->flag_m) {
          uint8_t v = pull8(c);
          c->a = (uint16_t)((c->a & 0xFF00) | v);
          nz8(c, v);
        } else {
          c->cycles++;
          c->a = pull16(c);
          nz16(c, c->a);
        }
        break;
      case 0xFA: c->x = pull_index(c); break;  // PLX
      case 0x7A: c->y = pull_index(c); break;  // PLY
      case 0x28: apply_p(c, pull8(c)); break;  // PLP
      case 0xAB:                               // PLB
        c->db = pull8(c);
        nz8(c, c->db);
        break;
      case 0x2B:  // PLD
        c->d = pull16(c);
        nz16(c, c->d);
        break;
      case 0xF4: {  // PEA
        uint16_t v = fetch16(c);
        if (__builtin_expect(g_interp_pea_rule != nullptr, 0)) g_interp_pea_rule(c, v);
        push16(c, v);
        break;
      }
      case 0xD4: {  // PEI
        uint32_t at = dp_base(c);
        push16(c, ptr_bank0(c, at));
        break;
      }
      case 0x62: {  // PER
        uint16_t rel = fetch16(c);
        push16(c, (uint16_t)(c->pc + rel));
        break;
      }

      // ---- Transfers
      case 0xAA: c->x = to_index(c, c->a); break;  // TAX
      case 0xA8: c->y = to_index(c, c->a); break;  // TAY
      case 0xBA: c->x = to_index(c, c->s); break;  // TSX
      case 0x9B: c->y = to_index(c, c->x); break;  // TXY
      case 0xBB: c->x = to_index(c, c->y); break;  // TYX
      case 0x8A: to_acc(c, c->x); break;           // TXA
      case 0x98: to_acc(c, c->y); break;           // TYA
      case 0x9A: set_s(c, c->x); break;            // TXS
      case 0x1B: set_s(c, c->a); break;            // TCS
      case 0x3B:                                   // TSC
        c->a = c->s;
        nz16(c, c->a);
        break;
      case 0x5B:  // TCD
        c->d = c->a;
        nz16(c, c->d);
        break;
      case 0x7B:  // TDC
        c->a = c->d;
        nz16(c, c->a);
        break;
      case 0xEB:  // XBA
        c->a = (uint16_t)((c->a >> 8) | (c->a << 8));
        nz8(c, (uint8_t)c->a);
        break;

      // ---- Flags
      case 0x18: c->flag_c = 0; break;                                  // CLC
      case 0x38: c->flag_c = 1; break;                                  // SEC
      case 0x58: c->flag_i = 0; break;                                  // CLI
      case 0x78: c->flag_i = 1; break;                                  // SEI
      case 0xB8: c->flag_v = 0; break;                                  // CLV
      case 0xD8: c->flag_d = 0; break;                                  // CLD
      case 0xF8: c->flag_d = 1; break;                                  // SED
      case 0xC2: apply_p(c, (uint8_t)(pack_p(c) & ~fetch8(c))); break;  // REP
      case 0xE2: apply_p(c, (uint8_t)(pack_p(c) | fetch8(c))); break;   // SEP
      case 0xFB: {                                                      // XCE
        uint8_t t = c->flag_c;
        c->flag_c = c->flag_e;
        c->flag_e = t;
        apply_p(c, pack_p(c));
        break;
      }

      // ---- Block moves
      case 0x54: block_move(c, 1); break;  // MVN
      case 0x44:
        block_move(c, -1);
        break;  // MVP

      // ---- Everything else
      case 0xCB: c->waiting = 1; break;  // WAI
      case 0xDB: c->stopped = 1; break;  // STP
      case 0x42: c->pc++; break;         // WDM
      case 0xEA: break;                  // NOP
    }
  }

  // Interrupt requests, WAI and STP: the steps that do not simply execute the
  // next instruction. Returns the cycles of the step, or 0 to go on and
  // execute the next instruction.
  static INTERP_RARE int step_special(InterpCpu *c) {
    if (c->stopped) return 1;
    if (c->nmi_pending) {
      c->waiting = 0;
      c->nmi_pending = 0;
      enter_interrupt(c, c->flag_e ? 0xFFFA : 0xFFEA, pack_p(c));
      return 8;
    }
    if (c->waiting) {
      if (!c->irq_pending) return 1;
      c->waiting = 0;
    }
    if (!c->flag_i && c->irq_pending) {
      c->irq_pending = 0;
      enter_interrupt(c, c->flag_e ? 0xFFFE : 0xFFEE, pack_p(c));
      return 8;
    }
    return 0;
  }

  // One step (see interp_step).
  static INTERP_INLINE int step(InterpCpu *c) { return step_with<run_opcode>(c); }

  // A step whose instruction, once its opcode is read, runs through `Run`
  // (run_opcode, or an owner's one out-of-line instance of it).
  template <int (*Run)(InterpCpu *, uint32_t, uint8_t)>
  static INTERP_INLINE int step_with(InterpCpu *c) {
    uint32_t requests;
    memcpy(&requests, &c->irq_pending, sizeof requests);
    if (__builtin_expect(requests != 0, 0)) {
      int special = step_special(c);
      if (special) {
        c->cycles = (uint8_t)special;
        return special;
      }
    }
    uint32_t at = ((uint32_t)c->pb << 16) | c->pc;
    return Run(c, at, rd8(c, at));
  }

  // Runs the instruction whose opcode byte `op` was read at `at` (the
  // current pc): what a step does after its opcode read. For an owner that
  // reads the opcode itself and has checked that no request is pending.
  static INTERP_INLINE int run_opcode(InterpCpu *c, uint32_t at, uint8_t op) {
    c->pc++;
    interp_pc = at;
    c->cycles = kBaseCycles[op];
    execute(c, op);
    return c->cycles;
  }
};
