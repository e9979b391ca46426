// S-DSP sample generator and output ring.
#include "runtime/apu/dsp.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/apu/apu.h"
#include "runtime/apu/dsp_runs.h"

const uint16_t kDspRates[32] = {0,  2048, 1536, 1280, 1024, 768, 640, 512, 384, 320, 256, 192, 160, 128, 96, 80,
                                64, 48,   40,   32,   24,   20,  16,  12,  10,  8,   6,   5,   4,   3,   2,  1};

// The chip's interpolation table (index 0-511): the four weights of one
// position, [255 - i], [511 - i], [256 + i] and [i], add up to 2,047-2,049.
static const int16_t g_gauss[512] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    1,    1,    1,
    1,    1,    1,    1,    1,    1,    1,    1,    2,    2,    2,    2,    2,    2,    2,    3,    3,    3,    3,
    3,    4,    4,    4,    4,    4,    5,    5,    5,    5,    6,    6,    6,    6,    7,    7,    7,    8,    8,
    8,    9,    9,    9,    10,   10,   10,   11,   11,   11,   12,   12,   13,   13,   14,   14,   15,   15,   15,
    16,   16,   17,   17,   18,   19,   19,   20,   20,   21,   21,   22,   23,   23,   24,   24,   25,   26,   27,
    27,   28,   29,   29,   30,   31,   32,   32,   33,   34,   35,   36,   36,   37,   38,   39,   40,   41,   42,
    43,   44,   45,   46,   47,   48,   49,   50,   51,   52,   53,   54,   55,   56,   58,   59,   60,   61,   62,
    64,   65,   66,   67,   69,   70,   71,   73,   74,   76,   77,   78,   80,   81,   83,   84,   86,   87,   89,
    90,   92,   94,   95,   97,   99,   100,  102,  104,  106,  107,  109,  111,  113,  115,  117,  118,  120,  122,
    124,  126,  128,  130,  132,  134,  137,  139,  141,  143,  145,  147,  150,  152,  154,  156,  159,  161,  163,
    166,  168,  171,  173,  175,  178,  180,  183,  186,  188,  191,  193,  196,  199,  201,  204,  207,  210,  212,
    215,  218,  221,  224,  227,  230,  233,  236,  239,  242,  245,  248,  251,  254,  257,  260,  263,  267,  270,
    273,  276,  280,  283,  286,  290,  293,  297,  300,  304,  307,  311,  314,  318,  321,  325,  328,  332,  336,
    339,  343,  347,  351,  354,  358,  362,  366,  370,  374,  378,  381,  385,  389,  393,  397,  401,  405,  410,
    414,  418,  422,  426,  430,  434,  439,  443,  447,  451,  456,  460,  464,  469,  473,  477,  482,  486,  491,
    495,  499,  504,  508,  513,  517,  522,  527,  531,  536,  540,  545,  550,  554,  559,  563,  568,  573,  577,
    582,  587,  592,  596,  601,  606,  611,  615,  620,  625,  630,  635,  640,  644,  649,  654,  659,  664,  669,
    674,  678,  683,  688,  693,  698,  703,  708,  713,  718,  723,  728,  732,  737,  742,  747,  752,  757,  762,
    767,  772,  777,  782,  787,  792,  797,  802,  806,  811,  816,  821,  826,  831,  836,  841,  846,  851,  855,
    860,  865,  870,  875,  880,  884,  889,  894,  899,  904,  908,  913,  918,  923,  927,  932,  937,  941,  946,
    951,  955,  960,  965,  969,  974,  978,  983,  988,  992,  997,  1001, 1005, 1010, 1014, 1019, 1023, 1027, 1032,
    1036, 1040, 1045, 1049, 1053, 1057, 1061, 1066, 1070, 1074, 1078, 1082, 1086, 1090, 1094, 1098, 1102, 1106, 1109,
    1113, 1117, 1121, 1125, 1128, 1132, 1136, 1139, 1143, 1146, 1150, 1153, 1157, 1160, 1164, 1167, 1170, 1174, 1177,
    1180, 1183, 1186, 1190, 1193, 1196, 1199, 1202, 1205, 1207, 1210, 1213, 1216, 1219, 1221, 1224, 1227, 1229, 1232,
    1234, 1237, 1239, 1241, 1244, 1246, 1248, 1251, 1253, 1255, 1257, 1259, 1261, 1263, 1265, 1267, 1269, 1270, 1272,
    1274, 1275, 1277, 1279, 1280, 1282, 1283, 1284, 1286, 1287, 1288, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297,
    1297, 1298, 1299, 1300, 1300, 1301, 1302, 1302, 1303, 1303, 1303, 1304, 1304, 1304, 1304, 1304, 1305, 1305,
};
// The four weights of each interpolation position side by side.
static int16_t g_gauss4[256][4];

static bool build_gauss(void) {
  for (int i = 0; i < 256; i++) {
    g_gauss4[i][0] = g_gauss[255 - i];
    g_gauss4[i][1] = g_gauss[511 - i];
    g_gauss4[i][2] = g_gauss[256 + i];
    g_gauss4[i][3] = g_gauss[i];
  }
  return true;
}
static const bool g_gauss_ready = build_gauss();

const int16_t *dsp_gauss_table(void) {
  (void)g_gauss_ready;
  return g_gauss;
}

static inline int32_t clamp16(int32_t v) {
  if ((int16_t)v != v) v = (v >> 31) ^ 0x7FFF;  // out of range: nearest limit
  return v;
}

Dsp *dsp_new(uint8_t *ram) {
  Dsp *dsp = (Dsp *)calloc(1, sizeof(Dsp));
  if (!dsp) return nullptr;
  dsp->ram = ram;
  dsp->shadow = shadow_mixer_new();
  if (!dsp->shadow) {
    free(dsp);
    return nullptr;
  }
  return dsp;
}

void dsp_free(Dsp *dsp) {
  if (!dsp) return;
  free(dsp->shadow);
  free(dsp);
}

// The envelope registers' effect on a voice (register writes and reset).
static void voice_set_adsr1(DspVoice *v, uint8_t value) {
  v->attack_period = kDspRates[(value & 15) * 2 + 1];
  v->decay_period = kDspRates[((value >> 4) & 7) * 2 + 16];
  v->gain_mode = !(value & 0x80);
}

static void voice_set_adsr2(DspVoice *v, uint8_t value) {
  v->sustain_period = kDspRates[value & 31];
  v->sustain_boundary = (uint16_t)(((value >> 5) + 1) * 256);
}

static void voice_set_gain(DspVoice *v, uint8_t value) {
  if (value & 0x80) {
    v->gain_type = (value >> 5) & 3;
    v->gain_period = kDspRates[value & 31];
    v->direct_gain = 0;
  } else {
    v->direct_level = (uint16_t)(value * 16);
    v->direct_gain = 1;
  }
}

void dsp_reset(Dsp *dsp) {
  memset(dsp->regs, 0, sizeof(dsp->regs));
  memset(dsp->voice, 0, sizeof(dsp->voice));
  // Voices start released: without a key-on nothing may ramp up, even if
  // soft reset is lifted before the first sample.
  // The envelope settings follow the cleared registers: ADSR1 = 0 is GAIN
  // mode, GAIN = 0 a direct level of 0.
  for (int v = 0; v < 8; v++) {
    DspVoice *voice = &dsp->voice[v];
    voice->env_state = kEnvRelease;
    voice_set_adsr1(voice, 0);
    voice_set_adsr2(voice, 0);
    voice_set_gain(voice, 0);
  }
  memset(dsp->echo_hist_l, 0, sizeof(dsp->echo_hist_l));
  memset(dsp->echo_hist_r, 0, sizeof(dsp->echo_hist_r));
  memset(dsp->ring, 0, sizeof(dsp->ring));
  dsp->ring_write = dsp->ring_read = 0;
  dsp->fade_in = 0;
  dsp->dir_base = 0;
  dsp->kon_phase = 0;
  dsp->soft_reset = 1;
  dsp->mute = 1;
  dsp->echo_write = 0;
  dsp->noise = (int16_t)0xC000;  // $4000 as a 15-bit value, sign-extended
  dsp->noise_period = 0;
  dsp->noise_counter = 0;
  dsp->main_vol_l = dsp->main_vol_r = 0;
  dsp->echo_vol_l = dsp->echo_vol_r = 0;
  dsp->echo_feedback = 0;
  memset(dsp->fir, 0, sizeof(dsp->fir));
  dsp->echo_base = 0;
  dsp->echo_length = 1;
  dsp->echo_countdown = 1;
  dsp->echo_index = 0;
  dsp->echo_pos = 0;
  dsp->voices_released = 1;
  if (dsp->shadow) shadow_mixer_reset(dsp->shadow);
}

// ---- Registers -------------------------------------------------------------------

uint8_t dsp_read(Dsp *dsp, uint8_t reg) { return dsp->regs[reg & 0x7F]; }

void dsp_write(Dsp *dsp, uint8_t reg, uint8_t value) {
  reg &= 0x7F;
  apu_event_dsp_write(reg, value);
  DspVoice *v = &dsp->voice[reg >> 4];
  switch (reg & 0x0F) {
    case 0x0: v->vol_l = (int8_t)value; break;                                          // $x0 VOL(L)
    case 0x1: v->vol_r = (int8_t)value; break;                                          // $x1 VOL(R)
    case 0x2: v->pitch = (uint16_t)((v->pitch & 0x3F00) | value); break;                // $x2 PITCHL
    case 0x3: v->pitch = (uint16_t)((v->pitch & 0x00FF) | (value & 0x3F) << 8); break;  // $x3 PITCHH
    case 0x4: v->srcn = value; break;                                                   // $x4 SRCN
    case 0x5: voice_set_adsr1(v, value); break;                                         // $x5 ADSR1
    case 0x6: voice_set_adsr2(v, value); break;                                         // $x6 ADSR2
    case 0x7: voice_set_gain(v, value); break;                                          // $x7 GAIN
    case 0xF: dsp->fir[reg >> 4] = (int8_t)value; break;                                // $xF FIR coefficient
    case 0xC:
      switch (reg) {
        case 0x0C: dsp->main_vol_l = (int8_t)value; break;  // $0C MVOL(L)
        case 0x1C: dsp->main_vol_r = (int8_t)value; break;  // $1C MVOL(R)
        case 0x2C: dsp->echo_vol_l = (int8_t)value; break;  // $2C EVOL(L)
        case 0x3C: dsp->echo_vol_r = (int8_t)value; break;  // $3C EVOL(R)
        case 0x4C:                                          // $4C KON
          for (int i = 0; i < 8; i++) dsp->voice[i].kon_pending = (value >> i) & 1;
          break;
        case 0x5C:  // $5C KOFF
          for (int i = 0; i < 8; i++) dsp->voice[i].koff = (value >> i) & 1;
          break;
        case 0x6C:  // $6C FLG
          dsp->soft_reset = value >> 7;
          dsp->mute = (value >> 6) & 1;
          dsp->echo_write = !(value & 0x20);
          dsp->noise_period = kDspRates[value & 31];
          break;
        case 0x7C: value = 0; break;  // $7C ENDX: any write clears it
      }
      break;
    case 0xD:
      switch (reg) {
        case 0x0D: dsp->echo_feedback = (int8_t)value; break;  // $0D EFB
        case 0x2D:                                             // $2D PMON
          for (int i = 0; i < 8; i++) dsp->voice[i].pmon = (value >> i) & 1;
          break;
        case 0x3D:  // $3D NON
          for (int i = 0; i < 8; i++) dsp->voice[i].non = (value >> i) & 1;
          break;
        case 0x4D:  // $4D EON
          for (int i = 0; i < 8; i++) dsp->voice[i].eon = (value >> i) & 1;
          break;
        case 0x5D: dsp->dir_base = (uint16_t)(value << 8); break;   // $5D DIR
        case 0x6D: dsp->echo_base = (uint16_t)(value << 8); break;  // $6D ESA
        case 0x7D:                                                  // $7D EDL
          dsp->echo_length = (value & 15) ? (uint16_t)((value & 15) * 512) : 1;
          break;
      }
      break;
    default: break;  // $x8 ENVX, $x9 OUTX, $xA, $xB, $xE: stored only
  }
  dsp->regs[reg] = value;
}

// ---- Voices ------------------------------------------------------------------------

static inline uint16_t ram_word(const Dsp *dsp, uint16_t addr) {
  return (uint16_t)(dsp->ram[addr] | dsp->ram[(uint16_t)(addr + 1)] << 8);
}

// One BRR block's 16 samples: range shift (or the -2048/0 of ranges 13-15),
// the block's filter on the two previous outputs, the 16-bit clamp and the
// wrap to 15 bits.
template <int kFilter, bool kHighRange>
static inline void brr_samples(int16_t *out, const uint8_t *ram, uint16_t addr, int range, int32_t &p1_io,
                               int32_t &p2_io) {
  int32_t p1 = p1_io, p2 = p2_io;
#pragma GCC unroll 16
  for (int k = 0; k < 16; k++) {
    const uint8_t byte = ram[(uint16_t)(addr + 1 + (k >> 1))];
    int32_t nib = (k & 1) ? (byte & 15) : (byte >> 4);
    nib = (nib ^ 8) - 8;  // sign-extend
    int32_t s = kHighRange ? (nib >> 3) * 2048 : (nib << range) >> 1;
    if (kFilter == 1) s += p1 + ((-p1) >> 4);
    if (kFilter == 2) s += (p1 << 1) + ((-p1 * 3) >> 5) - p2 + (p2 >> 4);
    if (kFilter == 3) s += (p1 << 1) + ((-p1 * 13) >> 6) - p2 + ((p2 * 3) >> 4);
    s = clamp16(s);
    s = (int16_t)(s << 1) >> 1;  // 15 bits, wrapping like the chip
    out[k] = (int16_t)s;
    p2 = p1;
    p1 = s;
  }
  p1_io = p1;
  p2_io = p2;
}

// Decodes the BRR block at the voice's address into buf[3..18].
__attribute__((noinline)) static void brr_decode(Dsp *dsp, DspVoice *v) {
  const uint16_t addr = v->brr_addr;
  const uint8_t header = dsp->ram[addr];
  v->block_flags = header & 3;
  const int range = header >> 4;
  int32_t p1 = v->p1, p2 = v->p2;
  int16_t *out = v->buf + 3;
  const uint8_t *ram = dsp->ram;
  switch (((header >> 2) & 3) * 2 + (range > 12 ? 1 : 0)) {
    case 0: brr_samples<0, false>(out, ram, addr, range, p1, p2); break;
    case 1: brr_samples<0, true>(out, ram, addr, range, p1, p2); break;
    case 2: brr_samples<1, false>(out, ram, addr, range, p1, p2); break;
    case 3: brr_samples<1, true>(out, ram, addr, range, p1, p2); break;
    case 4: brr_samples<2, false>(out, ram, addr, range, p1, p2); break;
    case 5: brr_samples<2, true>(out, ram, addr, range, p1, p2); break;
    case 6: brr_samples<3, false>(out, ram, addr, range, p1, p2); break;
    default: brr_samples<3, true>(out, ram, addr, range, p1, p2); break;
  }
  v->p1 = (int16_t)p1;
  v->p2 = (int16_t)p2;
  v->brr_addr = (uint16_t)(addr + 9);
}

__attribute__((always_inline)) static inline void envelope_step(DspVoice *v) {
  if (v->env_state == kEnvRelease) {
    v->level = v->level > 8 ? (uint16_t)(v->level - 8) : 0;
    return;
  }
  if (v->gain_mode && v->direct_gain) {
    v->level = v->direct_level;
    return;
  }
  uint16_t period;
  if (v->gain_mode) period = v->gain_period;
  else if (v->env_state == kEnvAttack) period = v->attack_period;
  else if (v->env_state == kEnvDecay) period = v->decay_period;
  else period = v->sustain_period;
  if (period == 0) return;
  if (++v->rate_counter < period) return;
  v->rate_counter = 0;
  int32_t level = v->level;
  if (!v->gain_mode) {
    if (v->env_state == kEnvAttack) {
      level += v->attack_period == 1 ? 1024 : 32;
      if (level > 2047) level = 2047;
      if (level > 2015) v->env_state = kEnvDecay;
    } else {
      level -= ((level - 1) >> 8) + 1;
    }
  } else {
    switch (v->gain_type) {
      case 0:
        level -= 32;
        if (level < 0) level = 0;
        break;
      case 1: level -= ((level - 1) >> 8) + 1; break;
      case 2:
        level += 32;
        if (level > 2047) level = 2047;
        break;
      default:
        level += level < 1536 ? 32 : 8;
        if (level > 2047) level = 2047;
        break;
    }
    if (v->env_state == kEnvAttack && level > 2015) v->env_state = kEnvDecay;
  }
  if (level < 0) level = 0;
  v->level = (uint16_t)level;
  if (v->env_state == kEnvDecay && level < v->sustain_boundary) v->env_state = kEnvSustain;
}

static inline int32_t gauss_interp(const DspVoice *v) {
  int b = v->counter >> 12;
  int i = (v->counter >> 4) & 255;
  const int16_t *s = v->buf + b;
  const int16_t *g = g_gauss4[i];  // weights [255 - i], [511 - i], [256 + i], [i]
#if defined(__SSE2__)
  // The four 32-bit products at once (low and high halves of 16 x 16),
  // each shifted on its own as below; the sums stay in scalar order.
  const __m128i vs = _mm_loadl_epi64((const __m128i *)s);
  const __m128i vg = _mm_loadl_epi64((const __m128i *)g);
  const __m128i q = _mm_srai_epi32(_mm_unpacklo_epi16(_mm_mullo_epi16(vg, vs), _mm_mulhi_epi16(vg, vs)), 10);
  const __m128i q01 = _mm_add_epi32(q, _mm_srli_si128(q, 4));  // lane 0: q0 + q1
  int32_t out = _mm_cvtsi128_si32(_mm_add_epi32(q01, _mm_srli_si128(q, 8)));
  out = (int16_t)out;
  out += _mm_cvtsi128_si32(_mm_srli_si128(q, 12));
#else
  int32_t out = (g[0] * s[0]) >> 10;
  out += (g[1] * s[1]) >> 10;
  out += (g[2] * s[2]) >> 10;
  out = (int16_t)out;
  out += (g[3] * s[3]) >> 10;
#endif
  return clamp16(out) >> 1;
}

// Pitch of a voice for this sample, modulated by the previous voice's output
// when its PMON bit is set.
static inline uint32_t modulated_pitch(const DspVoice *v, int vi, int32_t prev_output) {
  uint32_t pitch = v->pitch;
  if (vi > 0 && v->pmon) {
    uint32_t prod = pitch * (uint32_t)((prev_output >> 4) + 1024);
    pitch = (prod & 0x3000000) ? 0x3FFF : prod >> 10;
  }
  return pitch;
}

// Moves a voice's pitch counter on; passing the end of the four samples in
// hand brings in the next BRR block (after an end block: the loop block,
// and a release at level 0 unless the block loops).
static inline void voice_advance(Dsp *dsp, DspVoice *v, int vi, uint32_t pitch, uint8_t *endx) {
  uint32_t sum = v->counter + pitch;
  if (sum > 0xFFFF) {
    v->buf[0] = v->buf[16];
    v->buf[1] = v->buf[17];
    v->buf[2] = v->buf[18];
    if (v->block_flags & 1) {
      *endx |= (uint8_t)(1 << vi);
      v->brr_addr = ram_word(dsp, (uint16_t)(dsp->dir_base + v->srcn * 4 + 2));
      if (!(v->block_flags & 2)) {
        v->env_state = kEnvRelease;
        v->level = 0;
      }
    }
    brr_decode(dsp, v);
  }
  v->counter = (uint16_t)sum;
}

// True when some voice has a key-on that the next key-on sample takes.
static inline bool keys_pending(const Dsp *dsp) {
  for (int vi = 0; vi < 8; vi++) {
    if (dsp->voice[vi].kon_pending && !dsp->voice[vi].koff) return true;
  }
  return false;
}

// Voices a run of samples (dsp_generate_samples) has already taken through
// all its samples, and the DSP of that run: the sample loop passes over them.
static const Dsp *g_run_dsp;
static uint8_t g_run_done;

// The mixes of one sample: main left and right, echo left and right, each
// clamped to 16 bits after every voice's addition.
struct VoiceMix {
#if defined(__SSE2__)
  __m128i acc = _mm_setzero_si128();  // lanes: main l, main r, echo l, echo r
  // (output * volume) >> 6 into the four lanes: the volumes (VOL(L) and
  // VOL(R) side by side in the voice) widened to words l, r, l, r, the echo
  // pair cleared without EON; the products taken 16 x 16 to 32 bits.
  inline void add_voice(int32_t output, const DspVoice *v) {
    alignas(16) static constexpr int32_t kEcho[2][4] = {{-1, 0, 0, 0}, {-1, -1, 0, 0}};
    uint16_t pair;
    static_assert(offsetof(DspVoice, vol_r) == offsetof(DspVoice, vol_l) + 1, "VOL(L) and VOL(R) adjacent");
    memcpy(&pair, &v->vol_l, 2);
    __m128i vol = _mm_cvtsi32_si128(pair);
    vol = _mm_unpacklo_epi16(vol, vol);                        // bytes l r l r
    vol = _mm_srai_epi16(_mm_unpacklo_epi8(vol, vol), 8);      // words l r l r
    vol = _mm_and_si128(vol, _mm_load_si128((const __m128i *)kEcho[v->eon != 0]));
    const __m128i out = _mm_shufflelo_epi16(_mm_cvtsi32_si128(output), 0);
    const __m128i prod = _mm_unpacklo_epi16(_mm_mullo_epi16(out, vol), _mm_mulhi_epi16(out, vol));
    // Saturating pack to 16 bits and back: the clamp of all four at once.
    const __m128i p = _mm_packs_epi32(_mm_add_epi32(acc, _mm_srai_epi32(prod, 6)), _mm_setzero_si128());
    acc = _mm_srai_epi32(_mm_unpacklo_epi16(p, p), 16);
  }
  inline int32_t lane(int i) const {
    alignas(16) int32_t v[4];
    _mm_store_si128((__m128i *)v, acc);
    return v[i];
  }
#else
  int32_t m[4] = {0, 0, 0, 0};
  inline void add_voice(int32_t output, const DspVoice *v) {
    const int32_t out_l = (output * v->vol_l) >> 6, out_r = (output * v->vol_r) >> 6;
    const bool echo = v->eon != 0;
    m[0] = clamp16(m[0] + out_l);
    m[1] = clamp16(m[1] + out_r);
    if (echo) {
      m[2] = clamp16(m[2] + out_l);
      m[3] = clamp16(m[3] + out_r);
    }
  }
  inline int32_t lane(int i) const { return m[i]; }
#endif
};

void dsp_generate_sample(Dsp *dsp) {
  int32_t mix_l = 0, mix_r = 0, echo_in_l = 0, echo_in_r = 0;
  uint8_t endx = dsp->regs[0x7C];
  const bool kon_phase = dsp->kon_phase == 1;
  const bool soft_reset = dsp->soft_reset != 0;
  const int32_t noise = dsp->noise;
  // ENVX (low byte) and OUTX (high byte) of every voice, written to the
  // registers after the loop: byte stores into the register file inside it
  // would make every voice field be read again after each of them.
  uint16_t env_out[8];
  // Every voice released at level 0 and none taking a key-on now (a sound
  // program not started yet, or all notes ended): only the pitch counters
  // and BRR decoding run, every output is 0 (so modulation adds nothing) and
  // the mixes stay 0, as the general loop below would leave them.
  // (Modulation by an output of 0 leaves a 14-bit pitch as it is.)
  const uint8_t done = g_run_dsp == dsp ? g_run_done : 0;
  // The voices to take through this sample: all but those a run has
  // already taken through (their output is 0 and their ENVX and OUTX were
  // set to 0 when the run began).
  const uint32_t voices = ~(uint32_t)done & 0xFF;
  if (dsp->voices_released && !(kon_phase && keys_pending(dsp))) {
    auto voice_sample = [&](int vi) __attribute__((always_inline)) {
      DspVoice *v = &dsp->voice[vi];
      env_out[vi] = 0;
      voice_advance(dsp, v, vi, v->pitch, &endx);
      v->output = 0;
    };
    if (voices == 0xFF) {
      for (int vi = 0; vi < 8; vi++) voice_sample(vi);
    } else {
      for (uint32_t m = voices; m; m &= m - 1) voice_sample(std::countr_zero(m));
    }
  } else {
    bool released = true;
    int32_t prev_output = 0;
    VoiceMix mix;
    // One voice's sample.
    auto voice_sample = [&](int vi) __attribute__((always_inline)) {
      DspVoice *v = &dsp->voice[vi];
      voice_advance(dsp, v, vi, modulated_pitch(v, vi, prev_output), &endx);
      // A released voice at level 0 that takes no key-on now stays silent:
      // key-off, soft reset and the release step all leave it as it is, and its
      // zero output adds nothing to the mixes. Only its pitch counter and BRR
      // decoding (above) keep running, as on the chip.
      const bool key_on = kon_phase && v->kon_pending && !v->koff;
      if (v->level == 0 && v->env_state == kEnvRelease && !key_on) {
        v->output = 0;
        prev_output = 0;
        env_out[vi] = 0;
        return;
      }
      // The interpolated sample only matters when the envelope level that
      // follows is non-zero; a key-on clears the buffer, so take it first then.
      int32_t sample = 0;
      bool have_sample = false;
      if (v->non) {
        sample = noise;
        have_sample = true;
      }
      if (kon_phase) {
        if (v->koff) {
          v->env_state = kEnvRelease;
        } else if (v->kon_pending) {
          if (!have_sample) sample = gauss_interp(v);
          have_sample = true;
          v->kon_pending = 0;
          v->block_flags = 0;
          v->brr_addr = ram_word(dsp, (uint16_t)(dsp->dir_base + v->srcn * 4));
          memset(v->buf, 0, sizeof(v->buf));
          v->level = 0;
          v->env_state = kEnvAttack;
        }
      }
      if (soft_reset) {
        v->env_state = kEnvRelease;
        v->level = 0;
      } else {
        envelope_step(v);
      }

      const int32_t level = v->level;
      if (!have_sample && level) sample = gauss_interp(v);
      const int32_t product = sample * level;
      released = released && level == 0 && v->env_state == kEnvRelease;
      env_out[vi] = (uint16_t)((level >> 4) & 0xFF) | (uint16_t)(((product >> 18) & 0xFF) << 8);
      const int32_t output = (int16_t)(product >> 11);
      v->output = (int16_t)output;
      prev_output = output;
      mix.add_voice(output, v);
    };
    if (voices == 0xFF) {
      for (int vi = 0; vi < 8; vi++) voice_sample(vi);
    } else {
      int prev_vi = -1;
      for (uint32_t m = voices; m; m &= m - 1) {
        const int vi = std::countr_zero(m);
        if (vi != prev_vi + 1) prev_output = 0;  // the voice before is silent all through the run
        prev_vi = vi;
        voice_sample(vi);
      }
    }
    dsp->voices_released = released;
    mix_l = mix.lane(0);
    mix_r = mix.lane(1);
    echo_in_l = mix.lane(2);
    echo_in_r = mix.lane(3);
  }
  if (voices == 0xFF) {
#pragma GCC unroll 8
    for (int vi = 0; vi < 8; vi++) {
      dsp->regs[(vi << 4) | 8] = (uint8_t)env_out[vi];         // $x8 ENVX
      dsp->regs[(vi << 4) | 9] = (uint8_t)(env_out[vi] >> 8);  // $x9 OUTX
    }
  } else {
    for (uint32_t m = voices; m; m &= m - 1) {
      const int vi = std::countr_zero(m);
      dsp->regs[(vi << 4) | 8] = (uint8_t)env_out[vi];
      dsp->regs[(vi << 4) | 9] = (uint8_t)(env_out[vi] >> 8);
    }
  }
  dsp->regs[0x7C] = endx;

  int32_t left = (mix_l * dsp->main_vol_l) >> 7;
  int32_t right = (mix_r * dsp->main_vol_r) >> 7;
  if (left > 32767) left = 32767;
  if (right > 32767) right = 32767;
  if (dsp->shadow->armed) shadow_mixer_mix(dsp, &left, &right);

  // Echo: read the buffer, run the FIR, add it to the output.
  uint16_t ea = (uint16_t)(dsp->echo_base + 4 * dsp->echo_index);
  uint8_t pos = dsp->echo_pos;
  int16_t in_l = (int16_t)((int16_t)ram_word(dsp, ea) >> 1);
  int16_t in_r = (int16_t)((int16_t)ram_word(dsp, (uint16_t)(ea + 2)) >> 1);
  dsp->echo_hist_l[pos] = dsp->echo_hist_l[pos + 8] = in_l;
  dsp->echo_hist_r[pos] = dsp->echo_hist_r[pos + 8] = in_r;
  // Oldest first: history[(pos + 1 + k) mod 8] for k = 0..6.
  const int16_t *hl = dsp->echo_hist_l + pos + 1;
  const int16_t *hr = dsp->echo_hist_r + pos + 1;
  // With every coefficient 0 the filter's output is 0 whatever the history.
  int32_t fir_l = 0, fir_r = 0;
  uint64_t fir_bits;
  memcpy(&fir_bits, dsp->fir, sizeof(fir_bits));
  if (fir_bits) {
#if defined(__SSE2__)
    // The eight taps of each side at once: hl[7] is the newest entry (the
    // history is kept twice over), whose product joins after the wrap.
    const __m128i c8 = _mm_loadl_epi64((const __m128i *)dsp->fir);
    const __m128i c = _mm_srai_epi16(_mm_unpacklo_epi8(c8, c8), 8);
    const __m128i first7 = _mm_set_epi32(0, -1, -1, -1);
    auto fir = [&](const int16_t *h) __attribute__((always_inline)) {
      const __m128i v = _mm_loadu_si128((const __m128i *)h);
      const __m128i lo = _mm_mullo_epi16(c, v), hi = _mm_mulhi_epi16(c, v);
      const __m128i p0 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 6);
      const __m128i p1 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 6);
      __m128i sum = _mm_add_epi32(p0, _mm_and_si128(p1, first7));
      sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
      sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
      const int32_t seven = (int16_t)_mm_cvtsi128_si32(sum);
      return clamp16(seven + _mm_cvtsi128_si32(_mm_shuffle_epi32(p1, 3))) & ~1;
    };
    fir_l = fir(hl);
    fir_r = fir(hr);
#else
    const int8_t *c = dsp->fir;
    fir_l = ((c[0] * hl[0]) >> 6) + ((c[1] * hl[1]) >> 6) + ((c[2] * hl[2]) >> 6) + ((c[3] * hl[3]) >> 6) +
            ((c[4] * hl[4]) >> 6) + ((c[5] * hl[5]) >> 6) + ((c[6] * hl[6]) >> 6);
    fir_r = ((c[0] * hr[0]) >> 6) + ((c[1] * hr[1]) >> 6) + ((c[2] * hr[2]) >> 6) + ((c[3] * hr[3]) >> 6) +
            ((c[4] * hr[4]) >> 6) + ((c[5] * hr[5]) >> 6) + ((c[6] * hr[6]) >> 6);
    fir_l = (int16_t)fir_l;
    fir_r = (int16_t)fir_r;
    fir_l = clamp16(fir_l + ((c[7] * dsp->echo_hist_l[pos]) >> 6)) & ~1;
    fir_r = clamp16(fir_r + ((c[7] * dsp->echo_hist_r[pos]) >> 6)) & ~1;
#endif
    left += (fir_l * dsp->echo_vol_l) >> 7;
    right += (fir_r * dsp->echo_vol_r) >> 7;
  }

  if (dsp->echo_write) {
    int32_t wl = clamp16(echo_in_l + ((fir_l * dsp->echo_feedback) >> 7)) & ~1;
    int32_t wr = clamp16(echo_in_r + ((fir_r * dsp->echo_feedback) >> 7)) & ~1;
    dsp->ram[ea] = (uint8_t)wl;
    dsp->ram[(uint16_t)(ea + 1)] = (uint8_t)(wl >> 8);
    dsp->ram[(uint16_t)(ea + 2)] = (uint8_t)wr;
    dsp->ram[(uint16_t)(ea + 3)] = (uint8_t)(wr >> 8);
  }
  dsp->echo_pos = (uint8_t)((pos + 1) & 7);
  uint16_t was = dsp->echo_countdown;
  dsp->echo_countdown--;
  dsp->echo_index++;
  if (was == 1) {
    dsp->echo_countdown = dsp->echo_length;
    dsp->echo_index = 0;
  }

  // Noise generator.
  if (dsp->noise_period) {
    if (++dsp->noise_counter >= dsp->noise_period) {
      dsp->noise_counter = 0;
      uint16_t old = (uint16_t)dsp->noise & 0x7FFF;
      uint16_t nv = (uint16_t)((old >> 1) | (((old ^ (old >> 1)) & 1) << 14));
      dsp->noise = (int16_t)((int16_t)(nv << 1) >> 1);
    }
  }

  left = clamp16(left);
  right = clamp16(right);
  if (dsp->mute) left = right = 0;

  // Output ring, with a 64-frame cross-fade after an overflow.
  uint32_t fill = dsp->ring_write - dsp->ring_read;
  bool dropped = false;
  if (fill < kDspRingFrames) {
    int32_t ol = left, orr = right;
    if (dsp->fade_in) {
      int32_t k = (int32_t)dsp->fade_in;
      ol = ((k - 1) * dsp->held_l + (65 - k) * left) / 64;
      orr = ((k - 1) * dsp->held_r + (65 - k) * right) / 64;
      dsp->fade_in--;
    }
    int16_t *slot = dsp->ring[dsp->ring_write % kDspRingFrames];
    slot[0] = (int16_t)ol;
    slot[1] = (int16_t)orr;
    dsp->ring_write++;
    fill++;
  } else {
    dropped = true;
    const int16_t *last = dsp->ring[(dsp->ring_write - 1) % kDspRingFrames];
    dsp->held_l = last[0];
    dsp->held_r = last[1];
    dsp->fade_in = 64;
  }
  apu_stats_sample((int16_t)left, (int16_t)right, dropped, fill);
  dsp->kon_phase ^= 1;
}

// A voice released at level 0 that no key-on can take stays silent for as
// long as nothing writes a register: each sample only moves its pitch
// counter on and brings in BRR blocks (reads of sound RAM), and its output
// is 0. With echo writes off the samples write nothing to sound RAM, so such
// a voice can be taken through all the samples of a run at once, before
// the run (ENDX collects its bits either way). Its pitch must not depend on
// a voice that still plays: voice 0, no modulation, or a modulator that is
// itself silent throughout.
void dsp_generate_samples(Dsp *dsp, uint32_t n) {
  uint8_t silent = 0;
  if (n > 1 && !dsp->echo_write) {
    for (int vi = 0; vi < 8; vi++) {
      const DspVoice *v = &dsp->voice[vi];
      const bool parked = v->level == 0 && v->env_state == kEnvRelease && !(v->kon_pending && !v->koff);
      const bool steady_pitch = vi == 0 || !v->pmon || ((silent >> (vi - 1)) & 1);
      if (parked && steady_pitch) silent |= (uint8_t)(1 << vi);
    }
  }
  if (!silent) {
    for (uint32_t i = 0; i < n; i++) dsp_generate_sample(dsp);
    return;
  }
  uint8_t endx = dsp->regs[0x7C];
  for (int vi = 0; vi < 8; vi++) {
    if (!((silent >> vi) & 1)) continue;
    DspVoice *v = &dsp->voice[vi];
    for (uint32_t i = 0; i < n; i++) voice_advance(dsp, v, vi, v->pitch, &endx);
    v->output = 0;
    dsp->regs[(vi << 4) | 8] = 0;  // $x8 ENVX
    dsp->regs[(vi << 4) | 9] = 0;  // $x9 OUTX
  }
  dsp->regs[0x7C] = endx;
  g_run_dsp = dsp;
  g_run_done = silent;
  for (uint32_t i = 0; i < n; i++) dsp_generate_sample(dsp);
  g_run_dsp = nullptr;
  g_run_done = 0;
}

bool dsp_echo_may_write(const Dsp *dsp, uint16_t addr, uint16_t len) {
  if (!dsp->echo_write) return false;
  // The index runs on to index + countdown - 1, then from 0 over the length.
  uint32_t entries = (uint32_t)dsp->echo_index + dsp->echo_countdown;
  if (entries < dsp->echo_length) entries = dsp->echo_length;
  const uint32_t span = 4 * entries;  // bytes from the base, wrapping at 64 KB
  for (uint16_t k = 0; k < len; k++) {
    if ((uint16_t)(addr + k - dsp->echo_base) < span) return true;
  }
  return false;
}

// ---- Ring access ------------------------------------------------------------------

uint32_t dsp_frames_available(const Dsp *dsp) { return dsp->ring_write - dsp->ring_read; }

void dsp_read_frame(const Dsp *dsp, uint32_t offset, int16_t *left, int16_t *right) {
  const int16_t *f = dsp->ring[(dsp->ring_read + offset) % kDspRingFrames];
  *left = f[0];
  *right = f[1];
}

void dsp_consume(Dsp *dsp, uint32_t n) {
  uint32_t fill = dsp->ring_write - dsp->ring_read;
  if (n > fill) n = fill;
  dsp->ring_read += n;
  if (n) apu_stats_consume(n, fill - n);
}

// ---- Save state --------------------------------------------------------------------

static inline void put16(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
static inline uint16_t get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
static inline void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}
static inline uint32_t get32(const uint8_t *p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void voice_pack(const DspVoice *v, uint8_t *p) {
  memset(p, 0, 86);
  put16(p + 0, v->pitch);
  put16(p + 2, v->counter);
  p[4] = v->pmon;
  for (int k = 0; k < 19; k++) put16(p + 6 + 2 * k, (uint16_t)v->buf[k]);
  p[44] = v->srcn;
  put16(p + 46, v->brr_addr);
  p[48] = v->block_flags;
  put16(p + 50, (uint16_t)v->p1);
  put16(p + 52, (uint16_t)v->p2);
  p[54] = v->non;
  put16(p + 56, v->attack_period);
  put16(p + 58, v->decay_period);
  put16(p + 60, v->sustain_period);
  put16(p + 62, v->gain_period);
  put16(p + 64, v->rate_counter);
  p[66] = v->env_state;
  put16(p + 68, v->sustain_boundary);
  p[70] = v->gain_mode;
  p[71] = v->gain_type;
  p[72] = v->direct_gain;
  put16(p + 74, v->direct_level);
  put16(p + 76, v->level);
  p[78] = v->kon_pending;
  p[79] = v->koff;
  put16(p + 80, (uint16_t)v->output);
  p[82] = (uint8_t)v->vol_l;
  p[83] = (uint8_t)v->vol_r;
  p[84] = v->eon;
}

static void voice_unpack(DspVoice *v, const uint8_t *p) {
  v->pitch = get16(p + 0);
  v->counter = get16(p + 2);
  v->pmon = p[4];
  for (int k = 0; k < 19; k++) v->buf[k] = (int16_t)get16(p + 6 + 2 * k);
  v->srcn = p[44];
  v->brr_addr = get16(p + 46);
  v->block_flags = p[48];
  v->p1 = (int16_t)get16(p + 50);
  v->p2 = (int16_t)get16(p + 52);
  v->non = p[54];
  v->attack_period = get16(p + 56);
  v->decay_period = get16(p + 58);
  v->sustain_period = get16(p + 60);
  v->gain_period = get16(p + 62);
  v->rate_counter = get16(p + 64);
  v->env_state = p[66];
  v->sustain_boundary = get16(p + 68);
  v->gain_mode = p[70];
  v->gain_type = p[71];
  v->direct_gain = p[72];
  v->direct_level = get16(p + 74);
  v->level = get16(p + 76);
  v->kon_pending = p[78];
  v->koff = p[79];
  v->output = (int16_t)get16(p + 80);
  v->vol_l = (int8_t)p[82];
  v->vol_r = (int8_t)p[83];
  v->eon = p[84];
}

void dsp_serialize(Dsp *dsp, ApuVisitFn visit, void *ctx) {
  // Registers, voices, global state and echo histories: 884 bytes.
  uint8_t b[884] = {};
  memcpy(b, dsp->regs, 128);
  for (int v = 0; v < 8; v++) voice_pack(&dsp->voice[v], b + 128 + 86 * v);
  uint8_t *g = b + 816;
  put16(g + 0, dsp->dir_base);
  g[2] = dsp->kon_phase;
  g[3] = dsp->mute;
  g[4] = dsp->soft_reset;
  g[5] = (uint8_t)dsp->main_vol_l;
  g[6] = (uint8_t)dsp->main_vol_r;
  put16(g + 8, (uint16_t)dsp->noise);
  put16(g + 10, dsp->noise_period);
  put16(g + 12, dsp->noise_counter);
  g[14] = dsp->echo_write;
  g[15] = (uint8_t)dsp->echo_vol_l;
  g[16] = (uint8_t)dsp->echo_vol_r;
  g[17] = (uint8_t)dsp->echo_feedback;
  put16(g + 18, dsp->echo_base);
  put16(g + 20, dsp->echo_length);
  put16(g + 22, dsp->echo_countdown);
  put16(g + 24, dsp->echo_index);
  g[26] = dsp->echo_pos;
  for (int k = 0; k < 8; k++) g[27 + k] = (uint8_t)dsp->fir[k];
  for (int k = 0; k < 8; k++) {
    put16(b + 852 + 2 * k, (uint16_t)dsp->echo_hist_l[k]);
    put16(b + 868 + 2 * k, (uint16_t)dsp->echo_hist_r[k]);
  }
  visit(ctx, b, sizeof(b));
  memcpy(dsp->regs, b, 128);
  dsp->voices_released = 1;
  for (int v = 0; v < 8; v++) {
    DspVoice *voice = &dsp->voice[v];
    voice_unpack(voice, b + 128 + 86 * v);
    if (voice->level || voice->env_state != kEnvRelease) dsp->voices_released = 0;
  }
  dsp->dir_base = get16(g + 0);
  dsp->kon_phase = g[2];
  dsp->mute = g[3];
  dsp->soft_reset = g[4];
  dsp->main_vol_l = (int8_t)g[5];
  dsp->main_vol_r = (int8_t)g[6];
  dsp->noise = (int16_t)get16(g + 8);
  dsp->noise_period = get16(g + 10);
  dsp->noise_counter = get16(g + 12);
  dsp->echo_write = g[14];
  dsp->echo_vol_l = (int8_t)g[15];
  dsp->echo_vol_r = (int8_t)g[16];
  dsp->echo_feedback = (int8_t)g[17];
  dsp->echo_base = get16(g + 18);
  dsp->echo_length = get16(g + 20);
  dsp->echo_countdown = get16(g + 22);
  dsp->echo_index = get16(g + 24);
  dsp->echo_pos = g[26];
  for (int k = 0; k < 8; k++) dsp->fir[k] = (int8_t)g[27 + k];
  for (int k = 0; k < 8; k++) {
    dsp->echo_hist_l[k] = dsp->echo_hist_l[k + 8] = (int16_t)get16(b + 852 + 2 * k);
    dsp->echo_hist_r[k] = dsp->echo_hist_r[k + 8] = (int16_t)get16(b + 868 + 2 * k);
  }

  // The output ring as little-endian 16-bit pairs.
  static_assert(sizeof(dsp->ring) == 32768, "ring size");
  uint8_t *ring_bytes = (uint8_t *)dsp->ring;
  for (uint32_t i = 0; i < kDspRingFrames; i++) {  // in place: host order -> LE
    uint16_t l = (uint16_t)dsp->ring[i][0], r = (uint16_t)dsp->ring[i][1];
    put16(ring_bytes + 4 * i, l);
    put16(ring_bytes + 4 * i + 2, r);
  }
  visit(ctx, ring_bytes, sizeof(dsp->ring));
  for (uint32_t i = 0; i < kDspRingFrames; i++) {
    uint16_t l = get16(ring_bytes + 4 * i), r = get16(ring_bytes + 4 * i + 2);
    dsp->ring[i][0] = (int16_t)l;
    dsp->ring[i][1] = (int16_t)r;
  }

  uint8_t tail[12] = {};
  put32(tail, dsp->ring_write);
  put32(tail + 4, dsp->ring_read);
  uint32_t old_w = dsp->ring_write, old_r = dsp->ring_read;
  visit(ctx, tail, sizeof(tail));
  dsp->ring_write = get32(tail);
  dsp->ring_read = get32(tail + 4);
  if (dsp->ring_write != old_w || dsp->ring_read != old_r) dsp->fade_in = 0;
}

// ---- Loaded-state check ------------------------------------------------------------

static bool dsp_refuse(char *msg, size_t cap, const char *what, int voice, unsigned value) {
  if (voice >= 0) snprintf(msg, cap, "S-DSP voice %d %s out of range (%u)", voice, what, value);
  else snprintf(msg, cap, "S-DSP %s out of range (%u)", what, value);
  return false;
}

bool dsp_state_check(const Dsp *dsp, char *msg, size_t cap) {
  for (int vi = 0; vi < 8; vi++) {
    const DspVoice *v = &dsp->voice[vi];
    const struct {
      const char *what;
      unsigned value, max;
    } fields[] = {
        {"pitch", v->pitch, 0x3FFF},
        {"pitch-modulation flag", v->pmon, 1},
        {"block flags", v->block_flags, 3},
        {"noise flag", v->non, 1},
        {"GAIN mode", v->gain_mode, 1},
        {"GAIN type", v->gain_type, 3},
        {"direct GAIN", v->direct_gain, 1},
        {"direct GAIN level", v->direct_level, 2047},
        {"envelope level", v->level, 2047},
        {"key-on", v->kon_pending, 1},
        {"key-off", v->koff, 1},
        {"echo flag", v->eon, 1},
        {"sustain boundary", v->sustain_boundary, 2048},
    };
    for (const auto &f : fields) {
      if (f.value > f.max) return dsp_refuse(msg, cap, f.what, vi, f.value);
    }
    if (v->sustain_boundary < 256) return dsp_refuse(msg, cap, "sustain boundary", vi, v->sustain_boundary);
    const uint8_t st = v->env_state;
    if (st != kEnvAttack && st != kEnvDecay && st != kEnvSustain && st != kEnvRelease)
      return dsp_refuse(msg, cap, "envelope state", vi, st);
  }
  if (dsp->kon_phase > 1) return dsp_refuse(msg, cap, "key-on phase", -1, dsp->kon_phase);
  if (dsp->mute > 1) return dsp_refuse(msg, cap, "mute flag", -1, dsp->mute);
  if (dsp->soft_reset > 1) return dsp_refuse(msg, cap, "soft-reset flag", -1, dsp->soft_reset);
  if (dsp->echo_write > 1) return dsp_refuse(msg, cap, "echo write flag", -1, dsp->echo_write);
  if (dsp->echo_pos > 7) return dsp_refuse(msg, cap, "echo history position", -1, dsp->echo_pos);
  if ((int16_t)(dsp->noise << 1) >> 1 != dsp->noise)
    return dsp_refuse(msg, cap, "noise generator", -1, (uint16_t)dsp->noise);
  // Echo length: 1 sample, or 512 to 7,680 in steps of 512; the countdown
  // and the index always add up to a length.
  const unsigned len = dsp->echo_length;
  if (len != 1 && (len % 512 != 0 || len > 7680)) return dsp_refuse(msg, cap, "echo length", -1, len);
  if (dsp->echo_countdown < 1 || dsp->echo_countdown > 7680)
    return dsp_refuse(msg, cap, "echo countdown", -1, dsp->echo_countdown);
  if ((unsigned)dsp->echo_index + dsp->echo_countdown > 7680)
    return dsp_refuse(msg, cap, "echo index", -1, dsp->echo_index);
  if (dsp->ring_write - dsp->ring_read > kDspRingFrames)
    return dsp_refuse(msg, cap, "output ring fill", -1, dsp->ring_write - dsp->ring_read);
  return true;
}
