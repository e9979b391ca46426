// DSP-1 built-in commands: fixed-point helpers (sine, cosine, normalisation,
// reciprocal, square root) and the command set, bit for bit as the chip's
// program computes them. Values are 16-bit two's complement; a (x) b below is
// the signed product shifted right by 15.
#include <cmath>
#include <cstdlib>

#include "runtime/coproc/dsp1.h"

namespace {

constexpr double kAngleToRadians = 0.00009587379924285257;  // pi / 32768

// Keeps the low 16 bits, so sums wrap instead of saturating: 0x8000 becomes -32768.
inline int16_t k16(int64_t v) { return (int16_t)(uint16_t)(v & 0xFFFF); }

// 1.0 gives 32767 and -1.0 gives -32768. The limits are tested before the cast, since converting
// an out-of-range double to an integer is undefined.
int16_t q15(double x) {
  double v = x * 32768.0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return (int16_t)(int32_t)v;  // truncation toward zero
}

// Sine at a multiple of 0x100 (the chip's table points).
int16_t table_sin(int32_t angle16) { return q15(std::sin((double)angle16 * kAngleToRadians)); }

// The low angle byte turned into radians in 1/32768 units; 102944 / 32768 is about pi. A low byte
// of 0x80 gives 128 * 102944 >> 15 = 402.
int32_t fraction_step(uint16_t a) { return (int32_t)(((uint32_t)(a & 0xFF) * 102944u) >> 15); }

// -32768 has no positive counterpart and stays -32768.
inline int16_t neg16(int16_t v) { return k16(-(int32_t)v); }

// One unsigned-shifted product term: (x * y) >> 15 taken as an unsigned 32-bit value.
inline uint32_t uterm(int32_t x, int32_t y) { return (uint32_t)(x * y) >> 15; }

// Halves the mantissa before shifting by n, which leaves headroom for adding three products. With
// n = 0 it also multiplies by 0x7FFF, so 0x4000 becomes 0x1FFF and not 0x2000.
int16_t align(int16_t m, int n) {
  if (n <= 0) return k16(((int32_t)(m >> 1) * 0x7FFF) >> 15);
  if (n > 15) return 0;
  return (int16_t)((m >> 1) >> n);
}

bool cmd_view_setup(Dsp1View *v, const int16_t *in, int16_t *out) {
  int16_t px = in[0], py = in[1], pz = in[2], lf = in[3], ls = in[4], a1 = in[5], a2 = in[6];
  // Cleared first, so a refused setup leaves no usable view behind; the assignment at the end sets
  // it again.
  v->valid = 0;
  // With 0x8000 as half a turn, 0x3800 is 78.75 degrees. Inside this range c2 stays positive, so
  // its reciprocal below does not meet zero.
  if (a2 < -0x3800 || a2 > 0x3800) return false;
  int16_t s1 = dsp1_sin16(a1), c1 = dsp1_cos16(a1), s2 = dsp1_sin16(a2), c2 = dsp1_cos16(a2);
  int16_t ux = dsp1_mul15(s2, neg16(s1)), uy = dsp1_mul15(s2, c1), uz = dsp1_mul15(c2, 0x7FFF);
  // g is the input point moved by lf along the direction u, and o lies ls back from g on the same
  // line. cmd_transform measures from o and relies on this spacing.
  int16_t gx = k16(dsp1_mul15(lf, ux) + px), gy = k16(dsp1_mul15(lf, uy) + py), gz = k16(dsp1_mul15(lf, uz) + pz);
  int16_t ox = k16(gx - dsp1_mul15(ux, ls)), oy = k16(gy - dsp1_mul15(uy, ls)), oz = k16(gz - dsp1_mul15(uz, ls));
  int16_t lm, zm, im;
  int lshift, zshift, ie;
  dsp1_norm16(ls, &lm, &lshift);
  dsp1_norm16(gz, &zm, &zshift);
  dsp1_reciprocal(c2, 0, &im, &ie);
  // dsp1_norm16 reports a left shift; negated, it becomes the exponent that goes with the
  // mantissa.
  int le = -lshift, ze = -zshift;
  int16_t t1;
  int k1;
  dsp1_norm16(dsp1_mul15(zm, im), &t1, &k1);
  // C is gz / c2, the distance from g to height zero along u. The exponents of both factors add
  // up, and the shift of the second normalisation comes off.
  int16_t C = dsp1_denorm(t1, ie + ze - k1);
  int16_t wl = dsp1_mul15(c2, ls);
  int16_t i2, t2, t3;
  int e2, k2, k3;
  dsp1_reciprocal(s2, 0, &i2, &e2);
  dsp1_norm16(wl, &t2, &k2);
  dsp1_norm16(dsp1_mul15(i2, t2), &t3, &k3);
  int16_t K = dsp1_mul15(s2, C);
  out[0] = 0;
  // This is -(wl / s2). With a2 = 0 the reciprocal returns its zero case, exponent 47, and a
  // positive wl pins the result at -32767.
  out[1] = dsp1_denorm(neg16(t3), e2 - k2 - k3);
  // The point where the line through g along u meets height zero: K is C * s2, and s1 and c1 split
  // it between the two axes.
  out[2] = k16(gx + dsp1_mul15(s1, K));
  out[3] = k16(gy - dsp1_mul15(K, c1));
  *v = Dsp1View{s1, c1, s2, c2, ux, uy, uz, ox, oy, oz, lm, (int16_t)le, ls, zm, (int16_t)ze, wl, im, (int16_t)ie, 1};
  return true;
}

bool cmd_transform(const Dsp1View *v, const int16_t *in, int16_t *out) {
  if (!v->valid) return false;
  int16_t mx, my, mz;
  int kx, ky, kz;
  // The differences are taken in 32 bits because they can reach 65535, which would wrap in 16.
  dsp1_norm32((int32_t)in[0] - v->ox, &mx, &kx);
  dsp1_norm32((int32_t)in[1] - v->oy, &my, &ky);
  dsp1_norm32((int32_t)in[2] - v->oz, &mz, &kz);
  // The largest difference sets the common scale w. Differences of 1000, 10 and 0 have shifts 20,
  // 26 and 30, so w is 19 and align moves them by 0, 6 and 10.
  int w = kx - 1;
  if (ky - 1 < w) w = ky - 1;
  if (kz - 1 < w) w = kz - 1;
  int16_t B = align(mx, kx - 1 - w), C = align(my, ky - 1 - w), D = align(mz, kz - 1 - w);
  int16_t E = k16(-((int32_t)dsp1_mul15(v->ux, B) + dsp1_mul15(v->uy, C) + dsp1_mul15(v->uz, D)));
  int64_t F = w <= 16 ? (int64_t)E * ((int64_t)1 << (16 - w)) : ((int64_t)E >> (w - 16));
  // F / 2 is the depth below o in input units. Adding ls moves the reference from o to g. An F of
  // -1 counts as 0, since an arithmetic shift would keep it at -1.
  uint32_t r = (uint32_t)((F == -1 ? 0 : (F >> 1)) + (uint16_t)v->ls);
  int16_t md, iv;
  int kd, ev;
  dsp1_norm32((int32_t)r, &md, &kd);
  dsp1_reciprocal(md, 0, &iv, &ev);
  // T is the mantissa of ls divided by depth, the scale shared by the three outputs; base carries
  // the matching exponent for the first two.
  int16_t T = dsp1_mul15(v->lm, iv);
  int base = kd - w + 1 + v->le;
  // Multiplying by 65534 and shifting by 16 takes one off a positive factor, so 32767 becomes
  // 32766. The unsigned terms can carry bits above the 16 that k16 keeps.
  int16_t h = k16((int64_t)uterm(B, ((int32_t)v->c1 * 65534) >> 16) + uterm(C, ((int32_t)v->s1 * 65534) >> 16));
  int16_t hm, vm, tm;
  int hk, vk, tk;
  dsp1_norm16(dsp1_mul15(h, T), &hm, &hk);
  out[0] = dsp1_denorm(hm, base - hk);
  int16_t vv = k16((int64_t)uterm(dsp1_mul15(neg16(v->s1), v->c2), B) + uterm(dsp1_mul15(v->c1, v->c2), C) +
                   uterm(((int32_t)neg16(v->s2) * 65534) >> 16, D));
  dsp1_norm16(dsp1_mul15(vv, T), &vm, &vk);
  out[1] = dsp1_denorm(vm, base - vk);
  dsp1_norm16(T, &tm, &tk);
  out[2] = dsp1_denorm(tm, kd + ev - tk + v->le - 22);
  return true;
}

bool cmd_raster(const Dsp1View *v, const int16_t *in, int16_t *out) {
  if (!v->valid) return false;
  int16_t m1;
  int e1;
  // Depth factor of the line numbered in[0]. If the sum is 0, the reciprocal's exponent of 47
  // makes the dsp1_denorm calls below saturate instead of dividing by zero.
  dsp1_reciprocal(k16(dsp1_mul15(v->s2, in[0]) + v->wl), 7, &m1, &e1);
  int ea = v->ze + e1;
  int eb = ea + v->ie;
  int16_t q = dsp1_mul15(v->zm, m1);
  int16_t f1, f2;
  int k1, k2;
  dsp1_norm16(q, &f1, &k1);
  int16_t o = dsp1_denorm(f1, ea - k1);
  dsp1_norm16(dsp1_mul15(v->im, q), &f2, &k2);
  int16_t vv = dsp1_denorm(f2, eb - k2);
  // The four outputs form a 2x2 matrix: o scales the first column, vv (o divided by c2) the
  // second, and both are turned by s1 and c1.
  out[0] = dsp1_mul15(v->c1, o);
  out[1] = dsp1_mul15(vv, neg16(v->s1));
  out[2] = dsp1_mul15(o, v->s1);
  out[3] = dsp1_mul15(vv, v->c1);
  return true;
}

bool cmd_length(const int16_t *in, int16_t *out) {
  int32_t s = (int32_t)((uint32_t)(in[0] * in[0]) + (uint32_t)(in[1] * in[1]) + (uint32_t)(in[2] * in[2]));
  // Zero has no leading bit to normalise and would fail the mantissa range test below.
  if (s == 0) {
    out[0] = 0;
    return true;
  }
  int16_t m;
  int k;
  dsp1_norm32(s, &m, &k);
  // A root halves the exponent, so an odd shift is first moved into the mantissa.
  int32_t o = m >> (k & 1);
  // Keeps t between 16 and 63. Three inputs of -32768 sum to 0xC0000000, whose mantissa is
  // negative, and the command is refused.
  if (o < 0x2000 || o > 0x7FFF) return false;
  uint32_t t = (uint32_t)o >> 9;
  int32_t r0 = (int32_t)dsp1_sqrt_table(t), r1 = (int32_t)dsp1_sqrt_table(t + 1);
  int32_t d = r1 - r0;
  // Interpolates between two table entries; an odd t first loses one whole step d. Inputs 3, 4, 0
  // give s = 25, k = 25, o = 12800, t = 25, r0 = 20479 and d = 405, so the result is 20074 >> 12 =
  // 4.
  int32_t r = (r0 - ((t & 1) ? d : 0) + (((o & 0x1FF) * d) >> 9)) >> (k >> 1);
  out[0] = k16(r);
  return true;
}

}  // namespace

// The shift rounds towards minus infinity, and -32768 times itself wraps to -32768.
int16_t dsp1_mul15(int16_t a, int16_t b) { return k16(((int32_t)a * b) >> 15); }

int16_t dsp1_sin16(int16_t a) {
  uint16_t u = (uint16_t)a;
  // Negative angles use sin(-a) = -sin(a). 0x8000 is its own negative, so it is answered directly;
  // the recursion would not end otherwise.
  if (u & 0x8000) return u == 0x8000 ? 0 : neg16(dsp1_sin16(neg16(a)));
  int32_t b = u & 0x7F00;
  int32_t s = table_sin(b), c = table_sin(k16(b + 0x4000));
  // Table value plus cosine times the remaining angle: 0x0080 gives 0 + (32767 * 402 >> 15) = 401.
  // Near the peak the sum can pass 0x7FFF, hence the clamp.
  int32_t r = s + ((c * fraction_step(u)) >> 15);
  return (int16_t)(r > 0x7FFF ? 0x7FFF : r);
}

int16_t dsp1_cos16(int16_t a) {
  uint16_t u = (uint16_t)a;
  if (u == 0x8000) return -32768;
  if (u & 0x8000) u = (uint16_t)-u;
  int32_t b = u & 0xFF00;
  int32_t s = table_sin(b), c = table_sin(k16(b + 0x4000));
  int32_t r = c - ((s * fraction_step(u)) >> 15);
  return r < -32768 ? (int16_t)-32767 : k16(r);
}

// Moves the highest significant bit to bit 14: 5 gets shift 12 and mantissa 20480. 0 and -1 have
// no such bit and take shift 15, giving 0 and -32768.
void dsp1_norm16(int16_t v, int16_t *mantissa, int *shift) {
  uint16_t f = (uint16_t)(v ^ (v >> 15)) & 0x7FFF;
  int s = 15;
  for (int h = 14; h >= 0; h--)
    if (f & (1u << h)) {
      s = 14 - h;
      break;
    }
  *shift = s;
  *mantissa = k16((int32_t)v * (1 << s));
}

// The shift counts from bit 29, and the mantissa is taken from bit 15 upwards: 1000 gives shift 20
// and mantissa 32000. Zero gives shift 30.
void dsp1_norm32(int32_t v, int16_t *mantissa, int *shift) {
  uint32_t f = (uint32_t)(v ^ (v >> 31)) & 0x3FFFFFFFu;
  int h = -1;
  for (int i = 29; i >= 0; i--)
    if (f & (1u << i)) {
      h = i;
      break;
    }
  int s = h < 0 ? 30 : 29 - h;
  *shift = s;
  // Same v >> 11 that the general formula would give for shift 4, but with the low four bits
  // cleared.
  if (h == 25) *mantissa = (int16_t)(uint16_t)((((uint32_t)v >> 11) & 0xFFFF) & ~0xFu);
  else *mantissa = (int16_t)(uint16_t)((((uint32_t)v << s) >> 15) & 0xFFFF);
}

// Undoes a normalisation: 20480 with e = -12 gives 5. A positive e saturates, even e = 1, and
// shifts of 16 or more give 0 for negative mantissas too.
int16_t dsp1_denorm(int16_t m, int e) {
  if (e > 0) return m > 0 ? 0x7FFF : m < 0 ? (int16_t)-32767 : 0;
  if (e < 0) return -e < 16 ? (int16_t)(m >> -e) : 0;
  return m;
}

// Inverts c * 2^e, with c read as a fraction of 32768. 0x6000 (0.75) with e = 0 gives 21846 and
// exponent 1, which is 0.6667 * 2 = 1.333.
void dsp1_reciprocal(int16_t c, int e, int16_t *coefficient, int *exponent) {
  if (c == 0) {
    *coefficient = 0x7FFF;
    *exponent = 47;
    return;
  }
  int32_t m = c == -32768 ? 0x7FFF : std::abs((int32_t)c);
  while (m < 0x4000) {
    m *= 2;
    e--;
  }
  // The inverse of one half would need a mantissa of 1.0, which does not fit. The positive case
  // takes 0x7FFF; the negative one takes -0.5 and raises the exponent by one.
  if (m == 0x4000) {
    if (c > 0) {
      *coefficient = 0x7FFF;
    } else {
      *coefficient = (int16_t)0xC000;
      e--;
    }
    *exponent = 1 - e;
    return;
  }
  // The first estimate uses the top eight bits of m, and its rounded quotient can reach 32768,
  // hence the cap.
  uint32_t d = (uint32_t)m & ~0x7Fu;
  uint32_t q = (d / 2 + 0x20000000u) / d;
  if (q > 0x7FFF) q = 0x7FFF;
  // Two Newton steps towards 1/m, each wrapping in 32 and then 16 bits.
  uint32_t t = (uint32_t)((((int64_t)q * m) >> 15) * (int64_t)q);
  t = (uint32_t)(0u - t) >> 15;
  int16_t n = k16(2 * ((int64_t)q + t));
  uint32_t u = (uint32_t)((((int64_t)m * n) >> 15) * (int64_t)n);
  u = (uint32_t)(0u - u) >> 15;
  int16_t r = k16(2 * ((int64_t)u + n));
  *coefficient = c > 0 ? r : neg16(r);
  *exponent = 1 - e;
}

uint32_t dsp1_sqrt_table(uint32_t t) {
  uint64_t v = ((uint64_t)t * 1073676293ull) >> 6;
  // The double result may be off by one, so the loops below settle on the exact integer root;
  // entry 64 is 32767.
  uint64_t r = (uint64_t)std::sqrt((double)v);
  while (r * r > v) r--;
  while ((r + 1) * (r + 1) <= v) r++;
  return (uint32_t)r;
}

// Counts are in words. For an unknown command both results are left untouched.
bool dsp1_command_counts(uint8_t command, int *inputs, int *outputs) {
  struct Counts {
    uint8_t command, inputs, outputs;
  };
  static const Counts kTable[] = {{0x00, 2, 1}, {0x20, 2, 1}, {0x10, 2, 2}, {0x04, 2, 2}, {0x0C, 3, 2}, {0x08, 3, 2},
                                  {0x18, 4, 1}, {0x28, 3, 1}, {0x02, 7, 4}, {0x06, 3, 3}, {0x0A, 1, 4}, {0x80, 0, 0}};
  for (const Counts &c : kTable)
    if (c.command == command) {
      *inputs = c.inputs;
      *outputs = c.outputs;
      return true;
    }
  return false;
}

bool dsp1_compute(Dsp1View *v, uint8_t command, const int16_t *in, int16_t *out) {
  switch (command) {
    case 0x00: out[0] = dsp1_mul15(in[0], in[1]); return true;
    // Same product as 0x00 with the lowest bit forced on, so a zero input still gives 1.
    case 0x20: out[0] = (int16_t)(dsp1_mul15(in[0], in[1]) | 1); return true;
    case 0x10: {
      int e;
      dsp1_reciprocal(in[0], in[1], &out[0], &e);
      out[1] = k16(e);
      return true;
    }
    case 0x04:
      out[0] = dsp1_mul15(in[1], dsp1_sin16(in[0]));
      out[1] = dsp1_mul15(in[1], dsp1_cos16(in[0]));
      return true;
    case 0x0C: {
      int16_t s = dsp1_sin16(in[0]), c = dsp1_cos16(in[0]);
      out[0] = k16(dsp1_mul15(s, in[2]) + dsp1_mul15(c, in[1]));
      out[1] = k16(dsp1_mul15(c, in[2]) - dsp1_mul15(s, in[1]));
      return true;
    }
    case 0x08: {
      uint32_t sum = (uint32_t)(in[0] * in[0]) + (uint32_t)(in[1] * in[1]) + (uint32_t)(in[2] * in[2]);
      // Doubled in 32 bits and returned low word first: 3, 4, 0 give 50 and 0.
      uint32_t v2 = sum * 2;
      out[0] = k16(v2);
      out[1] = k16(v2 >> 16);
      return true;
    }
    case 0x18: {
      uint32_t sum =
          (uint32_t)(in[0] * in[0]) + (uint32_t)(in[1] * in[1]) + (uint32_t)(in[2] * in[2]) - (uint32_t)(in[3] * in[3]);
      // The difference may wrap below zero, and the low 16 bits then read as negative: 0, 0, 0
      // against 256 gives -2.
      out[0] = k16(sum >> 15);
      return true;
    }
    case 0x28: return cmd_length(in, out);
    case 0x02: return cmd_view_setup(v, in, out);
    case 0x06: return cmd_transform(v, in, out);
    case 0x0A: return cmd_raster(v, in, out);
    case 0x80: return true;
    default: return false;
  }
}
