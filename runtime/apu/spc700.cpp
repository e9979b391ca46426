// SPC700 instruction set. Every memory access goes through the APU bus
// (spc_bus_read / spc_bus_write) in the order the chip makes them where that
// order has I/O side effects: stores read their target first, MOV dp,dp and
// the pushes do not.
#include "runtime/apu/spc700.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/apu/apu.h"

uint64_t spc_pc_counts[65536];

// Published SPC700 cycle table (untaken branches); EI and DI take 2 here.
const uint8_t kSpcCycles[256] = {
    // 0 1  2  3  4  5  6  7  8  9  A  B  C  D  E  F
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 6,  8,  // 0x
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 4,  6,  // 1x
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 5,  4,  // 2x
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 3,  8,  // 3x
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 6,  6,  // 4x
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 4, 5, 2, 2, 4,  3,  // 5x
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 5,  5,  // 6x
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3,  6,  // 7x
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 2, 4,  5,  // 8x
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 12, 5,  // 9x
    2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4,  4,  // Ax
    2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3,  4,  // Bx
    2, 8, 4, 5, 4, 5, 4, 7, 2, 5, 6, 4, 5, 2, 4,  9,  // Cx
    2, 8, 4, 5, 5, 6, 6, 7, 4, 5, 5, 5, 2, 2, 6,  3,  // Dx
    2, 8, 4, 5, 3, 4, 3, 6, 2, 4, 5, 3, 4, 3, 4,  3,  // Ex
    2, 8, 4, 5, 4, 5, 5, 6, 3, 4, 5, 4, 2, 2, 4,  2,  // Fx
};

// ---- Trace ring (ORVIK_SPC_TRACE) -------------------------------------------

struct SpcTraceEntry {
  uint16_t addr;
  uint8_t opcode;
};
static SpcTraceEntry *g_trace_ring;  // 65,536 entries, allocated on first use
static uint16_t g_trace_index;
static uint32_t g_trace_count;
static int g_trace_mode = -1;  // -1 not read yet, 0 off, 1 on

[[gnu::noinline]] static void spc_trace_init(void) {
  g_trace_mode = getenv("ORVIK_SPC_TRACE") != nullptr ? 1 : 0;
  if (g_trace_mode) g_trace_ring = (SpcTraceEntry *)calloc(65536, sizeof(SpcTraceEntry));
  if (!g_trace_ring) g_trace_mode = 0;
}

// Asked once per instruction: the environment is read on the first call only.
static inline bool spc_tracing(void) {
  if (__builtin_expect(g_trace_mode < 0, 0)) spc_trace_init();
  return g_trace_mode == 1;
}

static void spc_trace_dump_halt(uint16_t addr, uint8_t opcode) {
  fprintf(stderr, "[spc] HALT at pc=%04x opcode=%02x (%s) after %u traced insns\n", addr, opcode,
          opcode == 0xEF ? "SLEEP" : "STOP", g_trace_count);
  uint32_t n = g_trace_count > 65536 ? 65536 : g_trace_count;
  uint16_t start = (uint16_t)(g_trace_index - n);
  for (uint32_t k = 0; k < n; k++) {
    const SpcTraceEntry &e = g_trace_ring[(uint16_t)(start + k)];
    fprintf(stderr, "[spc] %04x: %02x\n", e.addr, e.opcode);
  }
  g_trace_count = 0;
}

// ---- Record ----------------------------------------------------------------

Spc *spc_new(Apu *apu) {
  Spc *spc = (Spc *)calloc(1, sizeof(Spc));
  if (spc) spc->apu = apu;
  return spc;
}

void spc_free(Spc *spc) { free(spc); }

uint8_t spc_get_psw(const Spc *s) {
  return (uint8_t)(s->n << 7 | s->v << 6 | s->p << 5 | s->b << 4 | s->h << 3 | s->i << 2 | s->z << 1 | s->c);
}

void spc_set_psw(Spc *s, uint8_t psw) {
  s->n = (psw >> 7) & 1;
  s->v = (psw >> 6) & 1;
  s->p = (psw >> 5) & 1;
  s->b = (psw >> 4) & 1;
  s->h = (psw >> 3) & 1;
  s->i = (psw >> 2) & 1;
  s->z = (psw >> 1) & 1;
  s->c = psw & 1;
}

void spc_reset(Spc *s) {
  Apu *apu = s->apu;
  memset(s, 0, sizeof(*s));
  s->apu = apu;
  uint8_t lo = spc_bus_read(apu, 0xFFFE);
  uint8_t hi = spc_bus_read(apu, 0xFFFF);
  s->pc = (uint16_t)(lo | hi << 8);
}

void spc_serialize(Spc *s, ApuVisitFn visit, void *ctx) {
  uint8_t b[kSpcStateSize] = {s->a, s->x, s->y, s->sp, (uint8_t)s->pc, (uint8_t)(s->pc >> 8), s->c, s->z, s->v, s->n,
                              s->i, s->h, s->p, s->b,  s->halted};
  visit(ctx, b, sizeof(b));
  s->a = b[0];
  s->x = b[1];
  s->y = b[2];
  s->sp = b[3];
  s->pc = (uint16_t)(b[4] | b[5] << 8);
  s->c = b[6];
  s->z = b[7];
  s->v = b[8];
  s->n = b[9];
  s->i = b[10];
  s->h = b[11];
  s->p = b[12];
  s->b = b[13];
  s->halted = b[14];
}

// ---- Bus helpers -------------------------------------------------------------
// Forced inline: the instruction loop uses them on every instruction, and the
// compiler's size limits for the large dispatch would otherwise leave calls.

[[gnu::always_inline]] static inline uint8_t rd(Spc *s, uint16_t a) { return spc_bus_read(s->apu, a); }
[[gnu::always_inline]] static inline void wr(Spc *s, uint16_t a, uint8_t v) { spc_bus_write(s->apu, a, v); }
[[gnu::always_inline]] static inline uint8_t fetch(Spc *s) { return rd(s, s->pc++); }
[[gnu::always_inline]] static inline uint16_t fetch16(Spc *s) {
  uint8_t lo = fetch(s);
  uint8_t hi = fetch(s);
  return (uint16_t)(lo | hi << 8);
}
[[gnu::always_inline]] static inline uint16_t dpa(Spc *s, uint8_t off) { return (uint16_t)(s->p << 8 | off); }
// Word at a direct-page offset: the high byte comes from the same page.
[[gnu::always_inline]] static inline uint16_t rd_dpw(Spc *s, uint8_t off) {
  uint8_t lo = rd(s, dpa(s, off));
  uint8_t hi = rd(s, dpa(s, (uint8_t)(off + 1)));
  return (uint16_t)(lo | hi << 8);
}
[[gnu::always_inline]] static inline void push(Spc *s, uint8_t v) {
  wr(s, (uint16_t)(0x100 | s->sp), v);
  s->sp--;
}
[[gnu::always_inline]] static inline uint8_t pop(Spc *s) {
  s->sp++;
  return rd(s, (uint16_t)(0x100 | s->sp));
}
static inline void push16(Spc *s, uint16_t v) {
  push(s, (uint8_t)(v >> 8));
  push(s, (uint8_t)v);
}
static inline uint16_t pop16(Spc *s) {
  uint8_t lo = pop(s);
  uint8_t hi = pop(s);
  return (uint16_t)(lo | hi << 8);
}
[[gnu::always_inline]] static inline void nz(Spc *s, uint8_t v) {
  s->n = v >> 7;
  s->z = v == 0;
}

// Effective addresses.
[[gnu::always_inline]] static inline uint16_t ea_dp(Spc *s) { return dpa(s, fetch(s)); }
[[gnu::always_inline]] static inline uint16_t ea_dpx(Spc *s) { return dpa(s, (uint8_t)(fetch(s) + s->x)); }
[[gnu::always_inline]] static inline uint16_t ea_dpy(Spc *s) { return dpa(s, (uint8_t)(fetch(s) + s->y)); }
[[gnu::always_inline]] static inline uint16_t ea_abs(Spc *s) { return fetch16(s); }
[[gnu::always_inline]] static inline uint16_t ea_absx(Spc *s) { return (uint16_t)(fetch16(s) + s->x); }
[[gnu::always_inline]] static inline uint16_t ea_absy(Spc *s) { return (uint16_t)(fetch16(s) + s->y); }
[[gnu::always_inline]] static inline uint16_t ea_ix(Spc *s) { return dpa(s, s->x); }
[[gnu::always_inline]] static inline uint16_t ea_idx(Spc *s) {
  return rd_dpw(s, (uint8_t)(fetch(s) + s->x));
}  // [dp+X]
[[gnu::always_inline]] static inline uint16_t ea_idy(Spc *s) {
  return (uint16_t)(rd_dpw(s, fetch(s)) + s->y);
}  // [dp]+Y

// ---- ALU ---------------------------------------------------------------------

static inline uint8_t op_or(Spc *s, uint8_t a, uint8_t b) {
  uint8_t r = a | b;
  nz(s, r);
  return r;
}
static inline uint8_t op_and(Spc *s, uint8_t a, uint8_t b) {
  uint8_t r = a & b;
  nz(s, r);
  return r;
}
static inline uint8_t op_eor(Spc *s, uint8_t a, uint8_t b) {
  uint8_t r = a ^ b;
  nz(s, r);
  return r;
}
static inline uint8_t op_adc(Spc *s, uint8_t a, uint8_t b) {
  int r = a + b + s->c;
  s->c = r > 0xFF;
  s->h = ((a ^ b ^ r) & 0x10) != 0;
  s->v = (~(a ^ b) & (a ^ r) & 0x80) != 0;
  nz(s, (uint8_t)r);
  return (uint8_t)r;
}
static inline uint8_t op_sbc(Spc *s, uint8_t a, uint8_t b) { return op_adc(s, a, (uint8_t)~b); }
static inline uint8_t op_cmp(Spc *s, uint8_t a, uint8_t b) {
  int r = a - b;
  s->c = r >= 0;
  nz(s, (uint8_t)r);
  return a;
}
static inline uint8_t op_asl(Spc *s, uint8_t v) {
  s->c = v >> 7;
  v <<= 1;
  nz(s, v);
  return v;
}
static inline uint8_t op_lsr(Spc *s, uint8_t v) {
  s->c = v & 1;
  v >>= 1;
  nz(s, v);
  return v;
}
static inline uint8_t op_rol(Spc *s, uint8_t v) {
  uint8_t c = s->c;
  s->c = v >> 7;
  v = (uint8_t)(v << 1 | c);
  nz(s, v);
  return v;
}
static inline uint8_t op_ror(Spc *s, uint8_t v) {
  uint8_t c = s->c;
  s->c = v & 1;
  v = (uint8_t)(v >> 1 | c << 7);
  nz(s, v);
  return v;
}
static inline uint8_t op_inc(Spc *s, uint8_t v) {
  v++;
  nz(s, v);
  return v;
}
static inline uint8_t op_dec(Spc *s, uint8_t v) {
  v--;
  nz(s, v);
  return v;
}

// The eight ALU rows 0x-7x share their addressing forms in columns 4-9.
static inline uint8_t alu_row(Spc *s, int row, uint8_t a, uint8_t b) {
  switch (row) {
    case 0: return op_or(s, a, b);
    case 1: return op_and(s, a, b);
    case 2: return op_eor(s, a, b);
    case 3: return op_cmp(s, a, b);
    case 4: return op_adc(s, a, b);
    default: return op_sbc(s, a, b);
  }
}

[[gnu::always_inline]] static inline void branch(Spc *s, bool take) {
  int8_t rel = (int8_t)fetch(s);
  if (take) {
    s->pc = (uint16_t)(s->pc + rel);
    s->cycles += 2;
  }
}

static inline uint16_t ya(Spc *s) { return (uint16_t)(s->y << 8 | s->a); }
static inline void set_ya(Spc *s, uint16_t v) {
  s->a = (uint8_t)v;
  s->y = (uint8_t)(v >> 8);
}
static inline void nz16(Spc *s, uint16_t v) {
  s->n = v >> 15;
  s->z = v == 0;
}

// DIV YA,X as the chip computes it: an ordinary division while the quotient
// fits in 9 bits of its shift-subtract loop, a folded result beyond that
// (also for X = 0).
static void op_div(Spc *s) {
  uint32_t yav = ya(s);
  uint32_t x = s->x;
  s->h = (s->y & 15) >= (x & 15);
  s->v = s->y >= x;
  if (s->y < (x << 1)) {
    s->a = (uint8_t)(yav / x);
    s->y = (uint8_t)(yav % x);
  } else {
    uint32_t rest = yav - (x << 9);
    s->a = (uint8_t)(255 - rest / (256 - x));
    s->y = (uint8_t)(x + rest % (256 - x));
  }
  nz(s, s->a);
}

// Absolute-bit operand m.b: 13-bit address, bit number in the top three bits.
static inline void mbit(Spc *s, uint16_t *addr, uint8_t *bit) {
  uint16_t w = fetch16(s);
  *addr = w & 0x1FFF;
  *bit = (uint8_t)(w >> 13);
}

// Regular ALU block, columns 4-9 of rows 0-B: OR, AND, EOR, CMP, ADC, SBC
// (two rows each; odd rows hold the indexed forms). CMP writes nothing back.
static inline void alu_a(Spc *s, int row, uint8_t m) {
  uint8_t r = alu_row(s, row, s->a, m);
  if (row != 3) s->a = r;
}

static inline void alu_mem(Spc *s, int row, uint16_t da, uint8_t src) {
  uint8_t dst = rd(s, da);
  uint8_t r = alu_row(s, row, dst, src);
  if (row != 3) wr(s, da, r);
}

static inline void alu_block(Spc *s, uint8_t op) {
  int row = op >> 5;  // 0 OR, 1 AND, 2 EOR, 3 CMP, 4 ADC, 5 SBC
  switch (op & 0x1F) {
    case 0x04: alu_a(s, row, rd(s, ea_dp(s))); return;   // A,dp
    case 0x05: alu_a(s, row, rd(s, ea_abs(s))); return;  // A,!a
    case 0x06: alu_a(s, row, rd(s, ea_ix(s))); return;   // A,(X)
    case 0x07: alu_a(s, row, rd(s, ea_idx(s))); return;  // A,[dp+X]
    case 0x08: alu_a(s, row, fetch(s)); return;          // A,#imm
    case 0x09: {                                         // dd,ds
      uint8_t src = rd(s, ea_dp(s));
      alu_mem(s, row, ea_dp(s), src);
      return;
    }
    case 0x14: alu_a(s, row, rd(s, ea_dpx(s))); return;   // A,dp+X
    case 0x15: alu_a(s, row, rd(s, ea_absx(s))); return;  // A,!a+X
    case 0x16: alu_a(s, row, rd(s, ea_absy(s))); return;  // A,!a+Y
    case 0x17: alu_a(s, row, rd(s, ea_idy(s))); return;   // A,[dp]+Y
    case 0x18: {                                          // dp,#imm
      uint8_t imm = fetch(s);
      alu_mem(s, row, ea_dp(s), imm);
      return;
    }
    default: {  // 0x19: (X),(Y)
      uint8_t src = rd(s, dpa(s, s->y));
      alu_mem(s, row, dpa(s, s->x), src);
      return;
    }
  }
}

// Column 1: TCALL n; columns 2/3: SET1/CLR1 and BBS/BBC.
static inline void bit_column(Spc *s, uint8_t op) {
  uint8_t lo = op & 0x0F;
  uint8_t hi = op >> 4;
  if (lo == 1) {
    uint16_t vec = (uint16_t)(0xFFDE - 2 * hi);
    push16(s, s->pc);
    uint8_t l = rd(s, vec);
    uint8_t h = rd(s, (uint16_t)(vec + 1));
    s->pc = (uint16_t)(l | h << 8);
    return;
  }
  if (lo == 2) {
    uint8_t bit = hi >> 1;
    uint16_t a = ea_dp(s);
    uint8_t m = rd(s, a);
    if (hi & 1) m &= (uint8_t) ~(1 << bit);
    else m |= (uint8_t)(1 << bit);
    wr(s, a, m);
    return;
  }
  if (lo == 3) {
    uint8_t bit = hi >> 1;
    uint8_t m = rd(s, ea_dp(s));
    bool set = (m >> bit) & 1;
    branch(s, (hi & 1) ? !set : set);
    return;
  }
}

// Inlined into each stepping loop: a call per instruction costs more than
// most instructions do.
[[gnu::always_inline]] static inline void execute_op(Spc *s, uint8_t op) {
  switch (op) {
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x18:
    case 0x19:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x29:
    case 0x34:
    case 0x35:
    case 0x36:
    case 0x37:
    case 0x38:
    case 0x39:
    case 0x44:
    case 0x45:
    case 0x46:
    case 0x47:
    case 0x48:
    case 0x49:
    case 0x54:
    case 0x55:
    case 0x56:
    case 0x57:
    case 0x58:
    case 0x59:
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x67:
    case 0x68:
    case 0x69:
    case 0x74:
    case 0x75:
    case 0x76:
    case 0x77:
    case 0x78:
    case 0x79:
    case 0x84:
    case 0x85:
    case 0x86:
    case 0x87:
    case 0x88:
    case 0x89:
    case 0x94:
    case 0x95:
    case 0x96:
    case 0x97:
    case 0x98:
    case 0x99:
    case 0xA4:
    case 0xA5:
    case 0xA6:
    case 0xA7:
    case 0xA8:
    case 0xA9:
    case 0xB4:
    case 0xB5:
    case 0xB6:
    case 0xB7:
    case 0xB8:
    case 0xB9: alu_block(s, op); return;
    case 0x01:
    case 0x11:
    case 0x21:
    case 0x31:
    case 0x41:
    case 0x51:
    case 0x61:
    case 0x71:
    case 0x81:
    case 0x91:
    case 0xA1:
    case 0xB1:
    case 0xC1:
    case 0xD1:
    case 0xE1:
    case 0xF1:
    case 0x02:
    case 0x12:
    case 0x22:
    case 0x32:
    case 0x42:
    case 0x52:
    case 0x62:
    case 0x72:
    case 0x82:
    case 0x92:
    case 0xA2:
    case 0xB2:
    case 0xC2:
    case 0xD2:
    case 0xE2:
    case 0xF2:
    case 0x03:
    case 0x13:
    case 0x23:
    case 0x33:
    case 0x43:
    case 0x53:
    case 0x63:
    case 0x73:
    case 0x83:
    case 0x93:
    case 0xA3:
    case 0xB3:
    case 0xC3:
    case 0xD3:
    case 0xE3:
    case 0xF3: bit_column(s, op); return;
    // ---- Column 0: NOP, branches, flag operations
    case 0x00: return;                    // NOP
    case 0x10: branch(s, !s->n); return;  // BPL
    case 0x20: s->p = 0; return;          // CLRP
    case 0x30: branch(s, s->n); return;   // BMI
    case 0x40: s->p = 1; return;          // SETP
    case 0x50: branch(s, !s->v); return;  // BVC
    case 0x60: s->c = 0; return;          // CLRC
    case 0x70: branch(s, s->v); return;   // BVS
    case 0x80: s->c = 1; return;          // SETC
    case 0x90: branch(s, !s->c); return;  // BCC
    case 0xA0: s->i = 1; return;          // EI
    case 0xB0: branch(s, s->c); return;   // BCS
    case 0xC0: s->i = 0; return;          // DI
    case 0xD0: branch(s, !s->z); return;  // BNE
    case 0xE0:
      s->v = 0;
      s->h = 0;
      return;  // CLRV
    case 0xF0:
      branch(s, s->z);
      return;  // BEQ

    // ---- Column A: bit operations and word operations
    case 0x0A: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      if ((rd(s, a) >> b) & 1) s->c = 1;
      return;
    }  // OR1 C,m.b
    case 0x2A: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      if (!((rd(s, a) >> b) & 1)) s->c = 1;
      return;
    }  // OR1 C,/m.b
    case 0x4A: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      s->c &= (rd(s, a) >> b) & 1;
      return;
    }  // AND1 C,m.b
    case 0x6A: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      s->c &= !((rd(s, a) >> b) & 1);
      return;
    }  // AND1 C,/m.b
    case 0x8A: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      s->c ^= (rd(s, a) >> b) & 1;
      return;
    }  // EOR1 C,m.b
    case 0xAA: {
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      s->c = (rd(s, a) >> b) & 1;
      return;
    }             // MOV1 C,m.b
    case 0xCA: {  // MOV1 m.b,C
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      uint8_t m = rd(s, a);
      m = (uint8_t)((m & ~(1 << b)) | (s->c << b));
      wr(s, a, m);
      return;
    }
    case 0xEA: {  // NOT1 m.b
      uint16_t a;
      uint8_t b;
      mbit(s, &a, &b);
      uint8_t m = rd(s, a);
      wr(s, a, (uint8_t)(m ^ (1 << b)));
      return;
    }
    case 0x1A:
    case 0x3A: {  // DECW dp / INCW dp
      uint8_t off = fetch(s);
      uint16_t lo_a = dpa(s, off), hi_a = dpa(s, (uint8_t)(off + 1));
      uint8_t l = rd(s, lo_a);
      uint16_t v = (uint16_t)(l | rd(s, hi_a) << 8);
      v = (uint16_t)(op == 0x3A ? v + 1 : v - 1);
      wr(s, lo_a, (uint8_t)v);
      wr(s, hi_a, (uint8_t)(v >> 8));
      nz16(s, v);
      return;
    }
    case 0x5A: {  // CMPW YA,dp
      uint16_t m = rd_dpw(s, fetch(s));
      int r = ya(s) - m;
      s->c = r >= 0;
      nz16(s, (uint16_t)r);
      return;
    }
    case 0x7A:
    case 0x9A: {  // ADDW / SUBW YA,dp
      uint16_t m = rd_dpw(s, fetch(s));
      if (op == 0x9A) m = (uint16_t)~m;
      uint16_t x = ya(s);
      uint32_t r = (uint32_t)x + m + (op == 0x9A ? 1 : 0);
      s->c = r > 0xFFFF;
      s->h = ((x ^ m ^ r) & 0x1000) != 0;
      s->v = (~(x ^ m) & (x ^ r) & 0x8000) != 0;
      set_ya(s, (uint16_t)r);
      nz16(s, (uint16_t)r);
      return;
    }
    case 0xBA: {
      uint16_t v = rd_dpw(s, fetch(s));
      set_ya(s, v);
      nz16(s, v);
      return;
    }             // MOVW YA,dp
    case 0xDA: {  // MOVW dp,YA: reads the low byte once, then writes low and high
      uint8_t off = fetch(s);
      rd(s, dpa(s, off));
      wr(s, dpa(s, off), s->a);
      wr(s, dpa(s, (uint8_t)(off + 1)), s->y);
      return;
    }
    case 0xFA: {  // MOV dd,ds (no read of the target)
      uint8_t v = rd(s, ea_dp(s));
      wr(s, ea_dp(s), v);
      return;
    }

    // ---- Column B: shifts and INC/DEC on memory, stores of Y
    case 0x0B: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_asl(s, rd(s, a)));
      return;
    }
    case 0x1B: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_asl(s, rd(s, a)));
      return;
    }
    case 0x2B: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_rol(s, rd(s, a)));
      return;
    }
    case 0x3B: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_rol(s, rd(s, a)));
      return;
    }
    case 0x4B: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_lsr(s, rd(s, a)));
      return;
    }
    case 0x5B: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_lsr(s, rd(s, a)));
      return;
    }
    case 0x6B: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_ror(s, rd(s, a)));
      return;
    }
    case 0x7B: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_ror(s, rd(s, a)));
      return;
    }
    case 0x8B: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_dec(s, rd(s, a)));
      return;
    }
    case 0x9B: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_dec(s, rd(s, a)));
      return;
    }
    case 0xAB: {
      uint16_t a = ea_dp(s);
      wr(s, a, op_inc(s, rd(s, a)));
      return;
    }
    case 0xBB: {
      uint16_t a = ea_dpx(s);
      wr(s, a, op_inc(s, rd(s, a)));
      return;
    }
    case 0xCB: {
      uint16_t a = ea_dp(s);
      rd(s, a);
      wr(s, a, s->y);
      return;
    }  // MOV dp,Y
    case 0xDB: {
      uint16_t a = ea_dpx(s);
      rd(s, a);
      wr(s, a, s->y);
      return;
    }  // MOV dp+X,Y
    case 0xEB: {
      s->y = rd(s, ea_dp(s));
      nz(s, s->y);
      return;
    }  // MOV Y,dp
    case 0xFB: {
      s->y = rd(s, ea_dpx(s));
      nz(s, s->y);
      return;
    }  // MOV Y,dp+X

    // ---- Column C
    case 0x0C: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_asl(s, rd(s, a)));
      return;
    }
    case 0x1C: s->a = op_asl(s, s->a); return;
    case 0x2C: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_rol(s, rd(s, a)));
      return;
    }
    case 0x3C: s->a = op_rol(s, s->a); return;
    case 0x4C: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_lsr(s, rd(s, a)));
      return;
    }
    case 0x5C: s->a = op_lsr(s, s->a); return;
    case 0x6C: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_ror(s, rd(s, a)));
      return;
    }
    case 0x7C: s->a = op_ror(s, s->a); return;
    case 0x8C: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_dec(s, rd(s, a)));
      return;
    }
    case 0x9C: s->a = op_dec(s, s->a); return;
    case 0xAC: {
      uint16_t a = ea_abs(s);
      wr(s, a, op_inc(s, rd(s, a)));
      return;
    }
    case 0xBC: s->a = op_inc(s, s->a); return;
    case 0xCC: {
      uint16_t a = ea_abs(s);
      rd(s, a);
      wr(s, a, s->y);
      return;
    }  // MOV !a,Y
    case 0xDC: s->y = op_dec(s, s->y); return;
    case 0xEC: {
      s->y = rd(s, ea_abs(s));
      nz(s, s->y);
      return;
    }  // MOV Y,!a
    case 0xFC: s->y = op_inc(s, s->y); return;

    // ---- Column D: pushes, transfers, immediates
    case 0x0D: push(s, spc_get_psw(s)); return;
    case 0x1D: s->x = op_dec(s, s->x); return;
    case 0x2D: push(s, s->a); return;
    case 0x3D: s->x = op_inc(s, s->x); return;
    case 0x4D: push(s, s->x); return;
    case 0x5D:
      s->x = s->a;
      nz(s, s->x);
      return;  // MOV X,A
    case 0x6D: push(s, s->y); return;
    case 0x7D:
      s->a = s->x;
      nz(s, s->a);
      return;  // MOV A,X
    case 0x8D:
      s->y = fetch(s);
      nz(s, s->y);
      return;
    case 0x9D:
      s->x = s->sp;
      nz(s, s->x);
      return;                                      // MOV X,SP
    case 0xAD: op_cmp(s, s->y, fetch(s)); return;  // CMP Y,#i
    case 0xBD: s->sp = s->x; return;               // MOV SP,X
    case 0xCD:
      s->x = fetch(s);
      nz(s, s->x);
      return;
    case 0xDD:
      s->a = s->y;
      nz(s, s->a);
      return;                      // MOV A,Y
    case 0xED: s->c ^= 1; return;  // NOTC
    case 0xFD:
      s->y = s->a;
      nz(s, s->y);
      return;  // MOV Y,A

    // ---- Column E
    case 0x0E:
    case 0x4E: {  // TSET1 / TCLR1 !a
      uint16_t a = ea_abs(s);
      uint8_t m = rd(s, a);
      nz(s, (uint8_t)(s->a - m));
      wr(s, a, op == 0x0E ? (uint8_t)(m | s->a) : (uint8_t)(m & ~s->a));
      return;
    }
    case 0x1E: op_cmp(s, s->x, rd(s, ea_abs(s))); return;  // CMP X,!a
    case 0x2E: {                                           // CBNE dp,rel
      uint8_t m = rd(s, ea_dp(s));
      branch(s, s->a != m);
      return;
    }
    case 0x3E: op_cmp(s, s->x, rd(s, ea_dp(s))); return;   // CMP X,dp
    case 0x5E: op_cmp(s, s->y, rd(s, ea_abs(s))); return;  // CMP Y,!a
    case 0x6E: {                                           // DBNZ dp,rel
      uint16_t a = ea_dp(s);
      uint8_t m = (uint8_t)(rd(s, a) - 1);
      wr(s, a, m);
      branch(s, m != 0);
      return;
    }
    case 0x7E: op_cmp(s, s->y, rd(s, ea_dp(s))); return;  // CMP Y,dp
    case 0x8E: spc_set_psw(s, pop(s)); return;            // POP PSW
    case 0x9E: op_div(s); return;                         // DIV YA,X
    case 0xAE: s->a = pop(s); return;
    case 0xBE: {  // DAS
      if (!s->c || s->a > 0x99) {
        s->a -= 0x60;
        s->c = 0;
      }
      if (!s->h || (s->a & 15) > 9) s->a -= 6;
      nz(s, s->a);
      return;
    }
    case 0xCE: s->x = pop(s); return;
    case 0xDE: {  // CBNE dp+X,rel
      uint8_t m = rd(s, ea_dpx(s));
      branch(s, s->a != m);
      return;
    }
    case 0xEE: s->y = pop(s); return;
    case 0xFE:
      s->y--;
      branch(s, s->y != 0);
      return;  // DBNZ Y,rel

    // ---- Column F
    case 0x0F: {  // BRK
      push16(s, s->pc);
      push(s, spc_get_psw(s));
      s->b = 1;
      s->i = 0;
      uint8_t l = rd(s, 0xFFDE);
      uint8_t h = rd(s, 0xFFDF);
      s->pc = (uint16_t)(l | h << 8);
      return;
    }
    case 0x1F: {  // JMP [!a+X]
      uint16_t a = (uint16_t)(fetch16(s) + s->x);
      uint8_t l = rd(s, a);
      uint8_t h = rd(s, (uint16_t)(a + 1));
      s->pc = (uint16_t)(l | h << 8);
      return;
    }
    case 0x2F:
      branch(s, true);
      s->cycles -= 2;
      return;  // BRA (4 cycles in the table)
    case 0x3F: {
      uint16_t a = fetch16(s);
      push16(s, s->pc);
      s->pc = a;
      return;
    }  // CALL
    case 0x4F: {
      uint8_t u = fetch(s);
      push16(s, s->pc);
      s->pc = (uint16_t)(0xFF00 | u);
      return;
    }                                       // PCALL
    case 0x5F: s->pc = fetch16(s); return;  // JMP !a
    case 0x6F: s->pc = pop16(s); return;    // RET
    case 0x7F:
      spc_set_psw(s, pop(s));
      s->pc = pop16(s);
      return;     // RETI
    case 0x8F: {  // MOV dp,#imm (reads the target first)
      uint8_t imm = fetch(s);
      uint16_t a = ea_dp(s);
      rd(s, a);
      wr(s, a, imm);
      return;
    }
    case 0x9F:
      s->a = (uint8_t)(s->a >> 4 | s->a << 4);
      nz(s, s->a);
      return;  // XCN
    case 0xAF:
      wr(s, ea_ix(s), s->a);
      s->x++;
      return;  // MOV (X)+,A
    case 0xBF:
      s->a = rd(s, ea_ix(s));
      s->x++;
      nz(s, s->a);
      return;  // MOV A,(X)+
    case 0xCF: {
      uint16_t r = (uint16_t)(s->y * s->a);
      set_ya(s, r);
      nz(s, s->y);
      return;
    }             // MUL YA
    case 0xDF: {  // DAA
      if (s->c || s->a > 0x99) {
        s->a += 0x60;
        s->c = 1;
      }
      if (s->h || (s->a & 15) > 9) s->a += 6;
      nz(s, s->a);
      return;
    }
    case 0xEF:
    case 0xFF:
      s->halted = 1;
      return;  // SLEEP / STOP

    // ---- Rows 8-F columns 4-9: stores and loads
    case 0xC4: {
      uint16_t a = ea_dp(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xC5: {
      uint16_t a = ea_abs(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xC6: {
      uint16_t a = ea_ix(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xC7: {
      uint16_t a = ea_idx(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xC8: op_cmp(s, s->x, fetch(s)); return;  // CMP X,#i
    case 0xC9: {
      uint16_t a = ea_abs(s);
      rd(s, a);
      wr(s, a, s->x);
      return;
    }  // MOV !a,X
    case 0xD4: {
      uint16_t a = ea_dpx(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xD5: {
      uint16_t a = ea_absx(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xD6: {
      uint16_t a = ea_absy(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xD7: {
      uint16_t a = ea_idy(s);
      rd(s, a);
      wr(s, a, s->a);
      return;
    }
    case 0xD8: {
      uint16_t a = ea_dp(s);
      rd(s, a);
      wr(s, a, s->x);
      return;
    }  // MOV dp,X
    case 0xD9: {
      uint16_t a = ea_dpy(s);
      rd(s, a);
      wr(s, a, s->x);
      return;
    }  // MOV dp+Y,X
    case 0xE4:
      s->a = rd(s, ea_dp(s));
      nz(s, s->a);
      return;
    case 0xE5:
      s->a = rd(s, ea_abs(s));
      nz(s, s->a);
      return;
    case 0xE6:
      s->a = rd(s, ea_ix(s));
      nz(s, s->a);
      return;
    case 0xE7:
      s->a = rd(s, ea_idx(s));
      nz(s, s->a);
      return;
    case 0xE8:
      s->a = fetch(s);
      nz(s, s->a);
      return;
    case 0xE9:
      s->x = rd(s, ea_abs(s));
      nz(s, s->x);
      return;  // MOV X,!a
    case 0xF4:
      s->a = rd(s, ea_dpx(s));
      nz(s, s->a);
      return;
    case 0xF5:
      s->a = rd(s, ea_absx(s));
      nz(s, s->a);
      return;
    case 0xF6:
      s->a = rd(s, ea_absy(s));
      nz(s, s->a);
      return;
    case 0xF7:
      s->a = rd(s, ea_idy(s));
      nz(s, s->a);
      return;
    case 0xF8:
      s->x = rd(s, ea_dp(s));
      nz(s, s->x);
      return;  // MOV X,dp
    case 0xF9:
      s->x = rd(s, ea_dpy(s));
      nz(s, s->x);
      return;  // MOV X,dp+Y
  }
}

void spc_execute(Spc *s, uint8_t op) { execute_op(s, op); }

int spc_timer_wait_loop(Spc *s, uint8_t *pass_cycles) {
  const uint16_t at = s->pc;
  if (s->p) return -1;  // direct page 1: $FD-$FF would be plain RAM
  for (uint16_t k = 0; k < 4; k++) {
    if (((uint16_t)(at + k) & 0xFFF0) == 0x00F0) return -1;  // I/O reads have effects
  }
  const uint8_t op = rd(s, at);
  if (op != 0xE4 && op != 0xF8 && op != 0xEB) return -1;
  const uint8_t counter = rd(s, (uint16_t)(at + 1));
  if (counter < 0xFD) return -1;
  if (rd(s, (uint16_t)(at + 2)) != 0xF0 || rd(s, (uint16_t)(at + 3)) != 0xFC) return -1;
  if (spc_tracing()) return -1;
  *pass_cycles = (uint8_t)(kSpcCycles[op] + kSpcCycles[0xF0] + 2);
  return counter - 0xFD;
}

void spc_timer_wait_passes(Spc *s, uint64_t passes) {
  const uint16_t at = s->pc;
  spc_pc_counts[at] += passes;
  spc_pc_counts[(uint16_t)(at + 2)] += passes;
  switch (rd(s, at)) {
    case 0xE4: s->a = 0; break;
    case 0xF8: s->x = 0; break;
    default: s->y = 0; break;
  }
  nz(s, 0);
  s->cycles = (uint8_t)(kSpcCycles[0xF0] + 2);
}

// ---- Port-wait loops -----------------------------------------------------------

enum : uint8_t {
  kPwLoad,        // MOV r,port: r = port, N Z
  kPwCmpPortImm,  // CMP port,#imm
  kPwCmpAImm,     // CMP A,#imm
  kPwCmpRegPort,  // CMP r,port
  kPwBranch,      // BNE / BEQ back to the loop's start
};

// A byte of the loop, read only outside the I/O page (reads there have effects).
static inline bool peek(Spc *s, uint16_t a, uint8_t *v) {
  if ((a & 0xFFF0) == 0x00F0) return false;
  *v = rd(s, a);
  return true;
}

static inline uint8_t reg_of(uint8_t op_a, uint8_t op_x, uint8_t op) { return op == op_a ? 0 : op == op_x ? 1 : 2; }

static bool port_wait_decode(Spc *s, uint16_t start, SpcPortWait *w) {
  uint8_t b0, b1, b2, dp;
  if (!peek(s, start, &b0) || !peek(s, (uint16_t)(start + 1), &b1)) return false;
  w->count = 2;
  w->reg = 0;
  w->imm = 0;
  uint8_t first_len = 2;
  switch (b0) {
    case 0x78:  // CMP dp,#imm: the immediate comes first
      if (!peek(s, (uint16_t)(start + 2), &dp)) return false;
      w->imm = b1;
      w->kind[0] = kPwCmpPortImm;
      first_len = 3;
      break;
    case 0xE4:
    case 0xF8:
    case 0xEB:  // MOV A/X/Y,dp
      dp = b1;
      w->reg = reg_of(0xE4, 0xF8, b0);
      w->kind[0] = kPwLoad;
      if (b0 == 0xE4 && peek(s, (uint16_t)(start + 2), &b2) && b2 == 0x68) {  // then CMP A,#imm
        if (!peek(s, (uint16_t)(start + 3), &w->imm)) return false;
        w->count = 3;
        w->kind[1] = kPwCmpAImm;
        w->at[1] = (uint16_t)(start + 2);
        w->cyc[1] = kSpcCycles[0x68];
      }
      break;
    case 0x64:
    case 0x3E:
    case 0x7E:  // CMP A/X/Y,dp
      dp = b1;
      w->reg = reg_of(0x64, 0x3E, b0);
      w->kind[0] = kPwCmpRegPort;
      break;
    default: return false;
  }
  if (dp < 0xF4 || dp > 0xF7) return false;
  const uint8_t len = (uint8_t)(first_len + 2 * (w->count - 1));
  const uint16_t br = (uint16_t)(start + len - 2);
  uint8_t bop, rel;
  if (!peek(s, br, &bop) || !peek(s, (uint16_t)(br + 1), &rel)) return false;
  if ((bop != 0xD0 && bop != 0xF0) || rel != (uint8_t)(256 - len)) return false;
  const int last = w->count - 1;
  w->start = start;
  w->at[0] = start;
  w->cyc[0] = kSpcCycles[b0];
  w->at[last] = br;
  w->cyc[last] = (uint8_t)(kSpcCycles[bop] + 2);
  w->kind[last] = kPwBranch;
  w->len = len;
  w->pass = 0;
  for (int j = 0; j < w->count; j++) w->pass = (uint8_t)(w->pass + w->cyc[j]);
  w->port = dp & 3;
  w->stay_on_z = bop == 0xF0;
  for (uint8_t k = 0; k < len; k++) w->code[k] = rd(s, (uint16_t)(start + k));
  w->in_rom = start >= 0xFFC0 && start + len <= 0x10000 && s->apu->boot_rom_visible;
  return true;
}

// The loop found before still stands at the same place with the same bytes
// (none of them in the I/O page: the decode made sure).
static inline bool port_wait_same(Spc *s, const SpcPortWait *w) {
  const Apu *apu = s->apu;
  const uint32_t end = (uint32_t)w->start + w->len;
  if (w->start >= 0xFFC0 && apu->boot_rom_visible) return w->in_rom;  // the boot ROM's own bytes
  if (end <= 0x10000 && (end <= 0xFFC0 || !apu->boot_rom_visible)) {  // plain RAM
    for (uint8_t k = 0; k < w->len; k++) {
      if (apu->ram[w->start + k] != w->code[k]) return false;
    }
    return true;
  }
  for (uint8_t k = 0; k < w->len; k++) {
    if (rd(s, (uint16_t)(w->start + k)) != w->code[k]) return false;
  }
  return true;
}

static inline bool port_wait_phase(SpcPortWait *w, uint16_t pc) {
  for (uint8_t j = 0; j < w->count; j++) {
    if (w->at[j] == pc) {
      w->phase = j;
      return true;
    }
  }
  return false;
}

bool spc_port_wait_find(Spc *s, SpcPortWait *w) {
  if (s->p || s->halted) return false;  // direct page 1: $F4-$F7 would be plain RAM
  const uint16_t pc = s->pc;
  if (w->len && port_wait_phase(w, pc) && port_wait_same(s, w)) return !spc_tracing();
  w->len = 0;
  uint8_t op, rel;
  if (!peek(s, pc, &op)) return false;
  uint16_t start = pc;
  if (op == 0xD0 || op == 0xF0) {  // on the branch back
    if (!peek(s, (uint16_t)(pc + 1), &rel) || rel < 0xFA || rel > 0xFC) return false;
    start = (uint16_t)(pc + 2 + (int8_t)rel);
  } else if (op == 0x68) {  // on the compare after the load
    start = (uint16_t)(pc - 2);
  }
  if (!port_wait_decode(s, start, w)) {
    w->len = 0;
    return false;
  }
  return port_wait_phase(w, pc) && !spc_tracing();  // the trace records every instruction
}

// One of the loop's instructions on the record `c`; false when it is the
// branch and would fall through.
static inline bool port_wait_exec(Spc *c, uint8_t *r, const SpcPortWait *w, uint8_t j, uint8_t value) {
  switch (w->kind[j]) {
    case kPwLoad:
      *r = value;
      nz(c, value);
      break;
    case kPwCmpPortImm: op_cmp(c, value, w->imm); break;
    case kPwCmpAImm: op_cmp(c, c->a, w->imm); break;
    case kPwCmpRegPort: op_cmp(c, *r, value); break;
    default:
      if (c->z != w->stay_on_z) return false;
      c->pc = w->start;
      return true;
  }
  c->pc = w->at[j + 1];
  return true;
}

uint64_t spc_port_wait_run(Spc *s, const SpcPortWait *w, uint8_t value, uint64_t start, uint64_t bound) {
  Spc c = *s;
  uint8_t *r = w->reg == 0 ? &c.a : w->reg == 1 ? &c.x : &c.y;
  uint64_t counts[3] = {0, 0, 0};
  uint64_t t = start;
  const uint8_t count = w->count;
  // The rest of the pass under way (if PC is not at the loop's start), then
  // one whole pass, executed.
  uint8_t j = w->phase;
  int ends_to_go = w->phase ? 2 : 1;
  bool settled = false;  // a whole pass from the loop's start has run
  while (t < bound) {
    if (!port_wait_exec(&c, r, w, j, value)) return 0;
    counts[j]++;
    c.cycles = w->cyc[j];
    t += w->cyc[j];
    if (++j == count) {
      j = 0;
      if (--ends_to_go == 0) {
        settled = true;
        break;
      }
    }
  }
  if (settled && t < bound) {
    // Every further whole pass reads the same value and leaves the registers
    // and flags as the last one did: only the time and the counts move on.
    // Then the instructions that still start before the bound, executed.
    const uint64_t passes = (bound - t) / w->pass;
    for (uint8_t k = 0; k < count; k++) counts[k] += passes;
    t += passes * w->pass;
    for (uint8_t k = 0; t < bound; k++) {
      port_wait_exec(&c, r, w, k, value);  // the branch goes round as before
      counts[k]++;
      c.cycles = w->cyc[k];
      t += w->cyc[k];
    }
  }
  *s = c;
  for (uint8_t k = 0; k < count; k++) spc_pc_counts[w->at[k]] += counts[k];
  return t;
}

uint8_t spc_idle_loop_cycles(Spc *s) {
  const uint16_t at = s->pc, next = (uint16_t)(at + 1);
  if ((at & 0xFFF0) == 0x00F0 || (next & 0xFFF0) == 0x00F0) return 0;  // I/O reads have effects
  if (rd(s, at) != 0x2F || rd(s, next) != 0xFE) return 0;
  if (spc_tracing()) return 0;  // the trace records every instruction
  return kSpcCycles[0x2F];      // taken: 2 more for the branch, 2 fewer for BRA
}

[[gnu::always_inline]] static inline uint8_t step_one(Spc *s) {
  s->cycles = 0;
  if (s->halted) return 1;
  uint16_t at = s->pc;
  uint8_t op = fetch(s);
  bool tracing = spc_tracing();
  if (tracing) {
    g_trace_ring[g_trace_index++] = SpcTraceEntry{at, op};
    if (g_trace_count < 65536) g_trace_count++;
  }
  s->cycles = kSpcCycles[op];
  execute_op(s, op);
  if (s->halted && tracing) spc_trace_dump_halt(at, op);
  return s->cycles;
}

uint8_t spc_step(Spc *s) { return step_one(s); }

// One instruction of a running (not halted) core with the trace off.
[[gnu::always_inline]] static inline uint8_t step_running(Spc *s) {
  uint8_t op = fetch(s);
  s->cycles = kSpcCycles[op];
  execute_op(s, op);
  return s->cycles;
}

uint8_t spc_run(Spc *s, uint32_t budget, uint32_t *advanced) {
  Apu *apu = s->apu;
  const bool traced = spc_tracing();  // the trace records every instruction
  uint32_t used = 0;
  for (;;) {
    spc_pc_counts[s->pc]++;
    uint8_t c = traced ? spc_step(s) : step_running(s);
    if (used + c > budget) {
      *advanced = used;
      return c;
    }
    // Ends within the run: the clock moves to the next instruction's start
    // (the timers read by the next instruction follow the sample phase).
    used += c;
    apu->sample_phase += c;
    apu->clock += c;
    if (used == budget || s->halted) {
      *advanced = used;
      return 0;
    }
  }
}
