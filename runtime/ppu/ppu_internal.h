// Helpers shared by the scanline renderer and the background layers.
#pragma once
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/ppu/ppu.h"

namespace ppu_detail {

// Bitplane byte -> eight byte lanes (lane k = pixel k from the left) holding
// bit 7 - k of the byte; OR-ing shifted lookups turns planar rows into
// chunky pixels eight at a time.
constexpr std::array<uint64_t, 256> make_expand() {
  std::array<uint64_t, 256> t{};
  for (int b = 0; b < 256; b++) {
    uint64_t v = 0;
    for (int k = 0; k < 8; k++)
      if (b & (0x80 >> k)) v |= uint64_t{1} << (8 * k);
    t[b] = v;
  }
  return t;
}
inline constexpr std::array<uint64_t, 256> kExpand = make_expand();

inline uint64_t planes2(uint16_t w) { return kExpand[w & 0xFF] | kExpand[w >> 8] << 1; }
inline uint64_t hflip8(uint64_t lanes) { return __builtin_bswap64(lanes); }

// kExpand for a plane pair, as it stands and mirrored: [mirror][0][b] holds
// the lanes of the low plane, [mirror][1][b] those of the high plane (shifted
// into bit 1). Picking the table by the flip bit mirrors the row while it is
// decoded; a lane holds at most one bit of each byte, so the shift and the
// mirror commute.
constexpr std::array<std::array<std::array<uint64_t, 256>, 2>, 2> make_expand_pairs() {
  std::array<std::array<std::array<uint64_t, 256>, 2>, 2> t{};
  const auto e = make_expand();
  for (int b = 0; b < 256; b++) {
    uint64_t m = 0;
    for (int k = 0; k < 8; k++) m |= ((e[b] >> (8 * k)) & 0xFF) << (8 * (7 - k));
    t[0][0][b] = e[b];
    t[0][1][b] = e[b] << 1;
    t[1][0][b] = m;
    t[1][1][b] = m << 1;
  }
  return t;
}
inline constexpr auto kExpandPairs = make_expand_pairs();

// planes2 of VRAM word `w` through one side of kExpandPairs (mirror 0 or 1).
inline uint64_t planes2_from(const std::array<std::array<uint64_t, 256>, 2> &t, const uint16_t *w) {
  if constexpr (std::endian::native == std::endian::little) {
    const uint8_t *b = (const uint8_t *)w;
    return t[0][b[0]] | t[1][b[1]];
  } else {
    return t[0][*w & 0xFF] | t[1][*w >> 8];
  }
}

constexpr uint16_t kBackdrop = 0x0500;
constexpr int kOrigin = 128;  // line-buffer index of picture column 0

// Columns -W..255+W rounded outward to multiples of 4, inside -128..383.
inline void fill_range(const Ppu *ppu, int *lo, int *hi) {
  int w = ppu->ws_width;
  int a = -((w + 3) & ~3);
  int b = (256 + w + 3) & ~3;
  *lo = a < -128 ? -128 : a;
  *hi = b > 384 ? 384 : b;
}

// lo and hi are multiples of 4 (fill_range).
inline void fill_words(uint16_t *buf, int lo, int hi, uint16_t v) {
  uint16_t *p = buf + kOrigin;
  int x = lo;
#if defined(__SSE2__)
  const __m128i v8 = _mm_set1_epi16((short)v);
  for (; x + 32 <= hi; x += 32) {
    _mm_storeu_si128((__m128i *)(p + x), v8);
    _mm_storeu_si128((__m128i *)(p + x + 8), v8);
    _mm_storeu_si128((__m128i *)(p + x + 16), v8);
    _mm_storeu_si128((__m128i *)(p + x + 24), v8);
  }
  for (; x + 8 <= hi; x += 8) _mm_storeu_si128((__m128i *)(p + x), v8);
#endif
  const uint64_t v4 = v * 0x0001000100010001ull;
  for (; x < hi; x += 4) __builtin_memcpy(p + x, &v4, 8);
}

// Eight decoded pixels (byte lanes) as line-buffer words: lane ? base + lane : 0.
// Compare-and-store of eight such words into dst: a word replaces the one in
// the buffer when the buffer's word is below the new word's level (the word
// without its pixel bits, `keep` masks them off).
#if defined(__SSE2__)
inline void store8(uint16_t *dst, uint64_t pix, uint16_t base) {
  const __m128i zero = _mm_setzero_si128();
  __m128i p = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pix), zero);
  __m128i w = _mm_add_epi16(p, _mm_set1_epi16((short)base));
  w = _mm_andnot_si128(_mm_cmpeq_epi16(p, zero), w);
  _mm_storeu_si128((__m128i *)dst, w);
}
inline void merge8_vec(uint16_t *dst, __m128i v, uint16_t keep) {
  const __m128i bias = _mm_set1_epi16((short)0x8000);
  __m128i d = _mm_loadu_si128((const __m128i *)dst);
  __m128i lvl = _mm_and_si128(v, _mm_set1_epi16((short)keep));
  __m128i lt = _mm_cmplt_epi16(_mm_xor_si128(d, bias), _mm_xor_si128(lvl, bias));
  _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(lt, v), _mm_andnot_si128(lt, d)));
}
// merge8 with the base and `keep` already in every lane.
inline void merge8_with(uint16_t *dst, uint64_t pix, __m128i base, __m128i keep) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bias = _mm_set1_epi16((short)0x8000);
  __m128i p = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pix), zero);
  __m128i w = _mm_andnot_si128(_mm_cmpeq_epi16(p, zero), _mm_add_epi16(p, base));
  __m128i d = _mm_loadu_si128((const __m128i *)dst);
  __m128i lt = _mm_cmplt_epi16(_mm_xor_si128(d, bias), _mm_xor_si128(_mm_and_si128(w, keep), bias));
  _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(lt, w), _mm_andnot_si128(lt, d)));
}
// merge8 for a base whose level no pixel value changes ((base + v) & keep ==
// base & keep for every v the row can hold): the level is compared as it
// stands, `level` being base & keep with the sign bit flipped in every lane.
inline void merge8_level(uint16_t *dst, uint64_t pix, __m128i base, __m128i level) {
  const __m128i zero = _mm_setzero_si128();
  __m128i p = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pix), zero);
  __m128i d = _mm_loadu_si128((const __m128i *)dst);
  __m128i lt = _mm_cmplt_epi16(_mm_xor_si128(d, _mm_set1_epi16((short)0x8000)), level);
  __m128i take = _mm_andnot_si128(_mm_cmpeq_epi16(p, zero), lt);
  __m128i w = _mm_add_epi16(p, base);
  _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(take, w), _mm_andnot_si128(take, d)));
}
inline void merge8(uint16_t *dst, uint64_t pix, uint16_t base, uint16_t keep) {
  merge8_with(dst, pix, _mm_set1_epi16((short)base), _mm_set1_epi16((short)keep));
}
// Sprite pixels: every non-zero lane overwrites (base | lane).
inline void overwrite8(uint16_t *dst, uint64_t pix, uint16_t base) {
  const __m128i zero = _mm_setzero_si128();
  __m128i p = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pix), zero);
  __m128i w = _mm_or_si128(p, _mm_set1_epi16((short)base));
  __m128i clear = _mm_cmpeq_epi16(p, zero);
  __m128i d = _mm_loadu_si128((const __m128i *)dst);
  _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, w)));
}
inline void merge_words(uint16_t *dst, const uint16_t *src, int n, uint16_t keep) {
  int i = 0;
  for (; i + 8 <= n; i += 8) merge8_vec(dst + i, _mm_loadu_si128((const __m128i *)(src + i)), keep);
  for (; i < n; i++) {
    uint16_t v = src[i];
    if (dst[i] < (uint16_t)(v & keep)) dst[i] = v;
  }
}
inline void max_words(uint16_t *dst, const uint16_t *src, int n) {
  const __m128i bias = _mm_set1_epi16((short)0x8000);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i d = _mm_xor_si128(_mm_loadu_si128((const __m128i *)(dst + i)), bias);
    __m128i s = _mm_xor_si128(_mm_loadu_si128((const __m128i *)(src + i)), bias);
    _mm_storeu_si128((__m128i *)(dst + i), _mm_xor_si128(_mm_max_epi16(d, s), bias));
  }
  for (; i < n; i++) dst[i] = dst[i] > src[i] ? dst[i] : src[i];
}
#else
inline void overwrite8(uint16_t *dst, uint64_t pix, uint16_t base) {
  for (int i = 0; i < 8; i++) {
    uint8_t v = (uint8_t)(pix >> (8 * i));
    if (v) dst[i] = (uint16_t)(base | v);
  }
}
inline void store8(uint16_t *dst, uint64_t pix, uint16_t base) {
  for (int i = 0; i < 8; i++) {
    uint8_t v = (uint8_t)(pix >> (8 * i));
    dst[i] = v ? (uint16_t)(base + v) : 0;
  }
}
inline void merge8(uint16_t *dst, uint64_t pix, uint16_t base, uint16_t keep) {
  for (int i = 0; i < 8; i++) {
    uint8_t v = (uint8_t)(pix >> (8 * i));
    uint16_t w = (uint16_t)(base + v);
    if (v && dst[i] < (uint16_t)(w & keep)) dst[i] = w;
  }
}
inline void merge_words(uint16_t *dst, const uint16_t *src, int n, uint16_t keep) {
  for (int i = 0; i < n; i++) {
    uint16_t v = src[i];
    if (dst[i] < (uint16_t)(v & keep)) dst[i] = v;
  }
}
inline void max_words(uint16_t *dst, const uint16_t *src, int n) {
  for (int i = 0; i < n; i++) dst[i] = dst[i] > src[i] ? dst[i] : src[i];
}
#endif

}  // namespace ppu_detail
