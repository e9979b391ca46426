// NEC uPD77C25 interpreter: one 24-bit instruction per DSP cycle. Used by
// the DSP-1 when the user supplies the chip's program and data ROM.
#include "runtime/coproc/dsp1.h"

namespace {

// Executes one instruction word per dsp1_step, advancing pc first and then dispatching on the top
// two bits. Operation words read a source, run the ALU, write a destination and finally adjust the
// dp and rp pointers; return words do the same and then pop pc. Jumps test the flags the ALU left,
// and load words write an immediate through write_dest. After each instruction k and l are
// multiplied into m and n, so a product is ready for the following instruction.
enum : uint32_t { kClassOp = 0, kClassRt = 1, kClassJp = 2, kClassLd = 3 };

inline uint16_t rom_at_rp(const Dsp1 *d) { return d->data_rom[d->rp & 0x3FF]; }

uint16_t read_source(Dsp1 *d, uint32_t src) {
  switch (src) {
    case 0: return d->trb;
    case 1: return d->a;
    case 2: return d->b;
    case 3: return d->tr;
    case 4: return d->dp;
    case 5: return d->rp;
    case 6: return rom_at_rp(d);
    // Supplies the saturation value for accumulator A. $7000 + $7000 wraps to $E000 and sets s1,
    // so this reads $7FFF, the positive limit.
    case 7: return d->fa.s1 ? 0x7FFF : 0x8000;
    case 8: d->rqm = 1; return d->dr;  // the host sees its byte taken
    case 9: return d->dr;
    case 10: return dsp1_status_word(d);
    case 11:
    case 12: return d->si;
    case 13: return d->k;
    case 14: return d->l;
    default: return d->ram[d->dp & 0xFF];
  }
}

void write_status(Dsp1 *d, uint16_t v) {
  // DRS survives only a write that finds it set while DRC was clear.
  uint8_t keep_drs = d->drs && !d->drc;
  // The kept DRS value had to be worked out first because it depends on the old DRC. RQM is not
  // changed by a status write.
  d->p0 = v & 1;
  d->p1 = (v >> 1) & 1;
  d->ei = (v >> 7) & 1;
  d->sic = (v >> 8) & 1;
  d->soc = (v >> 9) & 1;
  d->drc = (v >> 10) & 1;
  d->dma = (v >> 11) & 1;
  d->usf0 = (v >> 13) & 1;
  d->usf1 = (v >> 14) & 1;
  d->drs = keep_drs;
}

void write_dest(Dsp1 *d, uint32_t dst, uint16_t v) {
  switch (dst) {
    case 0: break;
    case 1: d->a = v; break;
    case 2: d->b = v; break;
    case 3: d->tr = v; break;
    case 4: d->dp = v & 0xFF; break;
    case 5: d->rp = v & 0x3FF; break;
    case 6:
      d->dr = v;
      d->rqm = 1;
      break;
    case 7: write_status(d, v); break;
    case 8:
    case 9: d->so = v; break;
    case 10: d->k = v; break;
    // One write loads both factors, the second from data ROM at the current rp, before the
    // instruction's own decrement of rp.
    case 11:
      d->k = v;
      d->l = rom_at_rp(d);
      break;
    case 12:
      d->l = v;
      // Setting bit 6 reaches the upper half of a 128-word block: dp $12 reads the word at $52.
      d->k = d->ram[(d->dp | 0x40) & 0xFF];
      break;
    case 13: d->l = v; break;
    case 14: d->trb = v; break;
    default: d->ram[d->dp & 0xFF] = v; break;
  }
}

void alu(Dsp1 *d, uint32_t op, uint32_t psel, uint32_t asl, uint16_t bus) {
  uint16_t &q = asl ? d->b : d->a;
  Dsp1AccFlags &f = asl ? d->fb : d->fa;
  const Dsp1AccFlags &other = asl ? d->fa : d->fb;
  uint16_t p;
  switch (psel) {
    case 0: p = d->ram[d->dp & 0xFF]; break;
    case 1: p = bus; break;
    case 2: p = d->m; break;
    default: p = d->n; break;
  }
  // Carry-in comes from the other accumulator's flags, which lets A and B be chained as one 32-bit
  // value.
  uint16_t c = other.c;
  uint16_t r = 0;
  bool arithmetic = false;
  bool add = false;
  uint16_t pp = p;  // the operand of the overflow rule (carry excluded)
  uint8_t carry = 0;
  switch (op) {
    case 1: r = q | p; break;
    case 2: r = q & p; break;
    case 3: r = q ^ p; break;
    case 4:
      r = (uint16_t)(q - p);
      arithmetic = true;
      break;
    case 5:
      r = (uint16_t)(q + p);
      arithmetic = true;
      add = true;
      break;
    case 6:
      r = (uint16_t)(q - p - c);
      arithmetic = true;
      break;
    case 7:
      r = (uint16_t)(q + p + c);
      arithmetic = true;
      add = true;
      break;
    case 8:
      r = (uint16_t)(q - 1);
      pp = 1;
      arithmetic = true;
      break;
    case 9:
      r = (uint16_t)(q + 1);
      pp = 1;
      arithmetic = true;
      add = true;
      break;
    case 10: r = (uint16_t)~q; break;
    case 11:
      r = (uint16_t)((q & 0x8000) | (q >> 1));
      carry = q & 1;
      break;
    case 12:
      r = (uint16_t)((q << 1) | c);
      carry = (q >> 15) & 1;
      break;
    case 13: r = (uint16_t)((q << 2) | 3); break;
    case 14: r = (uint16_t)((q << 4) | 15); break;
    default: r = (uint16_t)((q << 8) | (q >> 8)); break;
  }
  uint8_t ov1_before = f.ov1;
  uint8_t s0 = (r >> 15) & 1;
  if (arithmetic) {
    uint16_t ovw = add ? (uint16_t)((r ^ pp) & (r ^ q)) : (uint16_t)((q ^ pp) & (r ^ q));
    f.ov0 = (ovw >> 15) & 1;
    // Recovers the carry out of bit 15, or the borrow for a subtraction: $FFFF + 1 and 0 - 1 both
    // set it.
    f.c = (uint8_t)(((r ^ q ^ pp ^ ovw) >> 15) & 1);
    // Without an overflow, ov1 keeps its state. After $7000 + $7000 = $E000 has set ov1 and s1,
    // adding $9000 overflows back to $7000; s0 now differs from s1, so ov1 clears. With equal
    // signs it would stay set.
    if (f.ov0) {
      // A second overflow in the same direction cancels the first.
      f.ov1 = ov1_before ? (uint8_t)(s0 == f.s1) : 1;
    }
  } else {
    f.c = carry;
    f.ov0 = 0;
    f.ov1 = 0;
  }
  f.z = r == 0;
  f.s0 = s0;
  // s1 is frozen while an earlier overflow stands, preserving its direction for saturation. This
  // must follow the ov1 test, which needs the old s1.
  if (!ov1_before) f.s1 = s0;
  q = r;
}

void op_or_rt(Dsp1 *d, uint32_t w) {
  uint32_t psel = (w >> 20) & 3, op = (w >> 16) & 15, asl = (w >> 15) & 1;
  uint32_t dpl = (w >> 13) & 3, dph = (w >> 9) & 15, rpdcr = (w >> 8) & 1;
  uint32_t src = (w >> 4) & 15, dst = w & 15;
  // The source is read before the ALU runs, so moving an accumulator sends its old value. The
  // destination is written afterwards and replaces the ALU result if both name the same
  // accumulator.
  uint16_t v = read_source(d, src);
  if (op) alu(d, op, psel, asl, v);
  write_dest(d, dst, v);
  // An explicit load of dp overrides the pointer update. Otherwise the low nibble steps without
  // carrying and the high nibble is XORed: $2F with increment and dph 3 becomes $10.
  if (dst != 4) {
    uint16_t low = d->dp & 0x0F;
    switch (dpl) {
      case 1: low = (low + 1) & 0x0F; break;
      case 2: low = (low - 1) & 0x0F; break;
      case 3: low = 0; break;
      default: break;
    }
    d->dp = (uint16_t)(((d->dp & 0xF0) | low) ^ (dph << 4)) & 0xFF;
  }
  if (dst != 5 && rpdcr) d->rp = (d->rp - 1) & 0x3FF;
}

// Codes not listed count as not taken, so execution continues at the next word.
bool jump_taken(const Dsp1 *d, uint32_t brch) {
  switch (brch) {
    case 0x080: return !d->fa.c;
    case 0x082: return d->fa.c;
    case 0x084: return !d->fb.c;
    case 0x086: return d->fb.c;
    case 0x088: return !d->fa.z;
    case 0x08A: return d->fa.z;
    case 0x08C: return !d->fb.z;
    case 0x08E: return d->fb.z;
    case 0x090: return !d->fa.ov0;
    case 0x092: return d->fa.ov0;
    case 0x094: return !d->fb.ov0;
    case 0x096: return d->fb.ov0;
    case 0x098: return !d->fa.ov1;
    case 0x09A: return d->fa.ov1;
    case 0x09C: return !d->fb.ov1;
    case 0x09E: return d->fb.ov1;
    case 0x0A0: return !d->fa.s0;
    case 0x0A2: return d->fa.s0;
    case 0x0A4: return !d->fb.s0;
    case 0x0A6: return d->fb.s0;
    case 0x0A8: return !d->fa.s1;
    case 0x0AA: return d->fa.s1;
    case 0x0AC: return !d->fb.s1;
    case 0x0AE: return d->fb.s1;
    case 0x0B0: return (d->dp & 0x0F) == 0;
    case 0x0B1: return (d->dp & 0x0F) != 0;
    case 0x0B2: return (d->dp & 0x0F) == 0x0F;
    case 0x0B3: return (d->dp & 0x0F) != 0x0F;
    case 0x0B4: return !d->siak;
    case 0x0B6: return d->siak;
    case 0x0B8: return !d->soak;
    case 0x0BA: return d->soak;
    case 0x0BC: return !d->rqm;
    case 0x0BE: return d->rqm;
    case 0x100:
    case 0x101: return true;
    default: return false;
  }
}

void jump(Dsp1 *d, uint32_t w) {
  uint32_t brch = (w >> 13) & 0x1FF;
  uint16_t na = (w >> 2) & 0x7FF;
  if (brch == 0x000) {
    d->pc = d->so & 0x7FF;
  } else if (brch == 0x140 || brch == 0x141) {
    // pc was advanced before dispatch, so this is the return address. The 16-entry stack wraps,
    // and a seventeenth nested call overwrites the oldest entry.
    d->stack[d->sp & 15] = d->pc;
    d->sp = (d->sp + 1) & 15;
    d->pc = na;
  } else if (jump_taken(d, brch)) {
    d->pc = na;
  }
}

}  // namespace

uint16_t dsp1_status_word(const Dsp1 *d) {
  return (uint16_t)(d->rqm << 15 | d->usf1 << 14 | d->usf0 << 13 | (d->drs && !d->drc) << 12 | d->dma << 11 |
                    d->drc << 10 | d->soc << 9 | d->sic << 8 | d->ei << 7 | d->p1 << 1 | d->p0);
}

// The high byte puts RQM in bit 7.
uint8_t dsp1_status_byte(const Dsp1 *d) { return (uint8_t)(dsp1_status_word(d) >> 8); }

void dsp1_step(Dsp1 *d) {
  uint32_t w = d->prog[d->pc & 0x7FF] & 0xFFFFFF;
  d->pc = (d->pc + 1) & 0x7FF;
  switch (w >> 22) {
    case kClassOp: op_or_rt(d, w); break;
    case kClassRt:
      op_or_rt(d, w);
      d->sp = (d->sp - 1) & 15;
      d->pc = d->stack[d->sp] & 0x7FF;
      break;
    case kClassJp: jump(d, w); break;
    // The immediate occupies bits 6-21: $C48D0A writes $1234 to destination 10, which is k.
    default: write_dest(d, w & 15, (uint16_t)(w >> 6)); break;
  }
  // The multiplier works every cycle.
  int32_t p = (int32_t)(int16_t)d->k * (int16_t)d->l;
  // Treats the factors as signed fractions, so the product is doubled and split: $4000 times $4000
  // gives m = $2000 and n = 0, that is 0.5 * 0.5 = 0.25.
  d->m = (uint16_t)(p >> 15);
  d->n = (uint16_t)((uint32_t)p << 1);
}
