// SDD-1 bit-plane decompressor: Golomb run codes per code number, a
// 32-context model over the previous bits of the same bit plane and a
// 33-state probability estimator. One block is decoded in one call.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "runtime/coproc/sdd1.h"

namespace {

// One estimator state: the Golomb code number it uses, then the state that follows a run ending
// without and with the less probable symbol.
struct Evolution {
  uint8_t code, next_mps, next_lps;
};

// Decoding begins in state 0, since the context states are cleared at the start, and no entry
// leads back to it. States 25 to 32 are a fast climb that raises the code number by one per
// completed run (0, 1, 2 up to 7). A less probable symbol drops out of it into the slower states 1
// to 24.
const Evolution kEvolution[33] = {
    {0, 25, 25}, {0, 2, 1},   {0, 3, 1},   {0, 4, 2},   {0, 5, 3},   {1, 6, 4},   {1, 7, 5},   {1, 8, 6},   {1, 9, 7},
    {2, 10, 8},  {2, 11, 9},  {2, 12, 10}, {2, 13, 11}, {3, 14, 12}, {3, 15, 13}, {3, 16, 14}, {3, 17, 15}, {4, 18, 16},
    {4, 19, 17}, {5, 20, 18}, {5, 21, 19}, {6, 22, 20}, {6, 23, 21}, {7, 24, 22}, {7, 24, 23}, {0, 26, 1},  {1, 27, 2},
    {2, 28, 4},  {3, 29, 8},  {4, 30, 12}, {5, 31, 16}, {6, 32, 18}, {7, 24, 22}};

bool trace_on() {
  static int cached = -1;
  // The environment is read once per process, so setting the variable later has no effect.
  if (cached < 0) cached = plat_env("ORVIK_SDD1_DEBUG") ? 1 : 0;
  return cached == 1;
}

inline uint8_t byte_at(const Sdd1Decoder *d, uint32_t addr) { return d->read(d->context, addr & 0xFFFFFF); }

// Reads one Golomb codeword for code number k and sets up its run.
void read_codeword(Sdd1Decoder *d, uint8_t k, bool trace) {
  uint8_t byte0 = byte_at(d, d->byte_address);
  // Moves the unread bits of this byte to the top, so bit 7 of c is the first bit of the codeword.
  uint8_t c = (uint8_t)(byte0 << d->bit_position);
  d->bit_position++;
  if (trace)
    fprintf(stderr, "[SDD1_GCR_DEBUG] byte_ptr=%u byte0=%02X bit_count=%u code_len=%u codeword_partial=%02X\n",
            d->byte_address, byte0, d->bit_position, k, c);
  if (c & 0x80) {
    uint8_t byte1 = byte_at(d, d->byte_address + 1);
    // bit_position is already one higher here, so the shift is 8 minus the old position. From old
    // position 3, byte0 supplies five bits and byte1 the remaining three; from position 0 the
    // shift is 8 and byte1 adds nothing.
    c |= (uint8_t)(byte1 >> (9 - d->bit_position));
    d->bit_position += k;
    if (trace)
      fprintf(stderr, "[SDD1_GCR] byte0=%02X byte1=%02X bit_count=%u code_len=%u codeword=%02X ESCAPE\n", byte0, byte1,
              d->bit_position, k, c);
  } else if (trace) {
    fprintf(stderr, "[SDD1_GCR] byte0=%02X bit_count=%u code_len=%u codeword=%02X\n", byte0, d->bit_position, k, c);
  }
  // The position can reach at most 7 + 1 + 7 = 15, so stepping a single byte is enough.
  if (d->bit_position & 8) {
    d->byte_address = (d->byte_address + 1) & 0xFFFFFF;
    d->bit_position &= 7;
  }
  if (c & 0x80) {
    // k ^ 7 equals 7 - k for k from 0 to 7, which leaves the leading 1 and the k bits after it.
    // With k = 2 the shift is 5 and the index lies between 4 and 7.
    uint8_t index = (uint8_t)(c >> (k ^ 7));
    d->lps_flag[k] = 1;
    d->mps_count[k] = sdd1_run_count(index);
    if (trace)
      fprintf(stderr, "[SDD1_GRC] code_num=%u codeword=%02X -> LPSind=1 MPScount=%u (table_idx=%u)\n", k, c,
              d->mps_count[k], index);
  } else {
    d->lps_flag[k] = 0;
    // A clear first bit is the whole codeword: a full run of 2^k more probable symbols with no
    // other symbol after it.
    d->mps_count[k] = (uint8_t)(1u << k);
    if (trace) fprintf(stderr, "[SDD1_GRC] code_num=%u codeword=%02X -> LPSind=0 MPScount=%u\n", k, c, d->mps_count[k]);
  }
}

// Decodes one bit. The run counters belong to the code number, not to the context, so contexts
// whose states share a code draw from the same run. The order of the steps matters: the state and
// the expected bit are read before adaptation changes them.
uint8_t next_bit(Sdd1Decoder *d) {
  bool trace = trace_on();
  // 1. Bit plane.
  switch (d->plane_type) {
    case 0x00: d->plane ^= 1; break;
    case 0x40:
      d->plane ^= 1;
      // Every 128 bits (16 bytes) the decoder moves to the next pair of planes. Starting from 7,
      // the first call toggles to 6 and adds 2, giving plane 0; at bit 128 plane 1 becomes 0 and
      // then 2.
      if ((d->bit_number & 0x7F) == 0) d->plane = (uint8_t)((d->plane + 2) & 7);
      break;
    case 0x80:
      d->plane ^= 1;
      if ((d->bit_number & 0x7F) == 0) d->plane ^= 2;
      break;
    default: d->plane = d->bit_number & 7; break;
  }
  // 2. Context from the previous bits of this plane.
  uint16_t p = d->previous[d->plane & 7];
  // Bit 4 of the context separates even from odd planes, and the low four bits come from the
  // plane's history, where bit 0 of p is the newest bit.
  uint8_t context = (uint8_t)((d->plane & 1) << 4);
  switch (d->context_type) {
    case 0x00: context |= (uint8_t)(((p >> 5) & 0x0E) | (p & 1)); break;
    case 0x10: context |= (uint8_t)(((p >> 5) & 0x0C) | (p & 1)); break;
    case 0x20: context |= (uint8_t)(((p >> 5) & 0x06) | (p & 1)); break;
    default: context |= (uint8_t)(((p >> 5) & 0x0C) | (p & 3)); break;
  }
  // 3. Estimate.
  uint8_t s = d->context_state[context];
  uint8_t m = d->context_mps[context];
  uint8_t k = kEvolution[s].code;
  // 4. Run.
  bool need = d->mps_count[k] == 0 && d->lps_flag[k] == 0;
  if (trace)
    fprintf(stderr, "[SDD1_BG_PRE] code_num=%u MPScount(BEFORE)=%u LPSind(BEFORE)=%u will_call_getRunCount=%u\n", k,
            d->mps_count[k], d->lps_flag[k], need ? 1u : 0u);
  if (need) read_codeword(d, k, trace);
  if (trace)
    fprintf(stderr, "[SDD1_BG_MID] code_num=%u MPScount(AFTER)=%u LPSind(AFTER)=%u\n", k, d->mps_count[k],
            d->lps_flag[k]);
  // 5. Symbol.
  uint8_t symbol;
  if (d->mps_count[k]) {
    d->mps_count[k]--;
    symbol = 0;
  } else {
    symbol = 1;
    d->lps_flag[k] = 0;
  }
  // When the last counted symbol is taken but the flag is still set, the run goes on for one more
  // call, so the context adapts once per codeword.
  bool end_of_run = d->mps_count[k] == 0 && d->lps_flag[k] == 0;
  if (trace) {
    fprintf(stderr, "[SDD1_BG_POST] code_num=%u MPScount=%u LPSind=%u -> bit=%u\n", k, d->mps_count[k], d->lps_flag[k],
            symbol);
    fprintf(stderr, "[SDD1_BG] code_num=%u MPScount=%u LPSind=%u -> bit=%u endOfRun=%u\n", k, d->mps_count[k],
            d->lps_flag[k], symbol, end_of_run ? 1u : 0u);
  }
  // 6. Adapt.
  if (end_of_run) {
    if (symbol == 0) {
      d->context_state[context] = kEvolution[s].next_mps;
    } else {
      // In the two lowest states the guess is weak enough that a miss also swaps the expected bit.
      // The bit returned below still uses the old value in m.
      if (s <= 1) d->context_mps[context] ^= 1;
      d->context_state[context] = kEvolution[s].next_lps;
    }
  }
  // 7. Output.
  uint8_t bit = symbol ^ m;
  if (trace) {
    fprintf(stderr, "[SDD1_PEM] context=%u currStatus=%u code_num=%u currentMPS=%u bit=%u endOfRun=%u\n", context, s, k,
            m, symbol, end_of_run ? 1u : 0u);
    fprintf(stderr,
            "[SDD1_CM] bitplane_type=%02X contextBitsInfo=%02X bit_number=%u currBitplane=%u currContext=%u -> "
            "bit=%u\n",
            d->plane_type, d->context_type, d->bit_number, d->plane, context, bit);
  }
  d->previous[d->plane & 7] = (uint16_t)((p << 1) | bit);
  d->bit_number++;
  return bit;
}

}  // namespace

// Gives the number of more probable symbols before the less probable one: the bits below the
// leading 1, inverted and in reverse order. For binary 110, the low bits 10 invert to 01 and
// reverse to 10, so the result is 2; binary 100 gives 3 and 111 gives 0.
uint8_t sdd1_run_count(uint8_t v) {
  if (v == 0) return 0;
  int h = 7;
  while (!((v >> h) & 1)) h--;
  uint8_t low = (uint8_t)(~v & ((1u << h) - 1));
  uint8_t out = 0;
  for (int i = 0; i < h; i++)
    if ((low >> i) & 1) out |= (uint8_t)(1u << (h - 1 - i));
  return out;
}

void sdd1_decoder_start(Sdd1Decoder *d, Sdd1ByteReader read, void *context, uint32_t start, uint16_t length) {
  memset(d, 0, sizeof *d);
  d->read = read;
  d->context = context;
  d->byte_address = start & 0xFFFFFF;
  uint8_t header = byte_at(d, d->byte_address);
  // The header fills the top four bits of the first byte, and the compressed bits follow directly
  // in its low half.
  d->bit_position = 4;
  d->plane_type = header & 0xC0;
  d->context_type = header & 0x30;
  // Each start value is chosen so that the first call to next_bit, which changes the plane before
  // using it, lands on plane 0.
  switch (d->plane_type) {
    case 0x00: d->plane = 1; break;
    case 0x40: d->plane = 7; break;
    case 0x80: d->plane = 3; break;
    default: d->plane = 0; break;
  }
  d->length = length;
}

void sdd1_decode_block(Sdd1Decoder *d, uint8_t *out) {
  // Held in 32 bits because 65,536 does not fit in the 16-bit length.
  uint32_t total = d->length ? d->length : 65536;
  if (d->plane_type == 0xC0) {
    for (uint32_t i = 0; i < total; i++) {
      uint8_t byte = 0;
      // This type cycles through planes 0 to 7, one bit each, so a byte is built from its lowest
      // bit up.
      for (int b = 0; b < 8; b++) byte |= (uint8_t)(next_bit(d) << b);
      out[i] = byte;
    }
    return;
  }
  for (uint32_t i = 0; i < total; i += 2) {
    uint8_t first = 0, second = 0;
    // Successive bits alternate between the two planes of a pair, so two bytes are built side by
    // side, highest bit first.
    for (int b = 7; b >= 0; b--) {
      first |= (uint8_t)(next_bit(d) << b);
      second |= (uint8_t)(next_bit(d) << b);
    }
    out[i] = first;
    // With an odd length the last pair is still decoded in full, but its second byte is dropped to
    // stay inside the buffer.
    if (i + 1 < total) out[i + 1] = second;
  }
}
