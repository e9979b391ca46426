// Scanline renderer: sprites, layer spans and windows, colour math and
// brightness, into one row of the 32-bit frame buffer.
#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/ppu/ppu.h"
#include "runtime/ppu/ppu_internal.h"

using namespace ppu_detail;

namespace {

// OBSEL bits 5-7: (small, large) sprite sizes.
constexpr uint8_t kObjSizes[8][2] = {{8, 16}, {8, 32}, {8, 64}, {16, 32}, {16, 64}, {32, 64}, {16, 32}, {16, 32}};

void build_brightness(Ppu *ppu, int b) {
  for (int i = 0; i < 32; i++) ppu->bright[i] = (uint8_t)((((i << 3) | (i >> 2)) * b * 4370) >> 16);
  for (int i = 32; i < 63; i++) ppu->bright[i] = ppu->bright[31];
  for (int j = 0; j < 64; j++) ppu->halve[j] = ppu->bright[j >> 1];
  ppu->last_bright = (uint8_t)b;
}

void build_mosaic(Ppu *ppu) {
  int size = (ppu->r.mosaic >> 4) + 1;
  for (int x = 0; x < 256; x++) ppu->mosaic_map[x] = (uint8_t)(x - x % size);
  ppu->last_mosaic = (uint8_t)(ppu->r.mosaic >> 4);
}

struct InRange {
  int16_t pos;
  uint8_t index;
  uint8_t size;
};

// The sprites each line meets, in evaluation order, sorted once for all
// lines and kept while OAM and everything else the sorting reads stay as
// they were (compared at every line, so any change of OAM, by port, DMA or
// by hand, is seen).
struct SpriteLines {
  const Ppu *owner;  // null: not sorted yet
  uint8_t oam[544];
  uint8_t first, sizes, interlace, left, right, override_on;
  uint8_t override2[16];
  InRange sprite[128];      // by OAM index: its place and size
  uint8_t count[225];       // per line 1..224
  uint8_t slots[225][128];  // OAM indices, in evaluation order
};
SpriteLines g_sprite_lines;

const SpriteLines &sprite_lines(const Ppu *ppu) {
  SpriteLines &c = g_sprite_lines;
  const PpuRegs &r = ppu->r;
  const uint8_t *oam = ppu->mem.oam;
  const uint8_t first = (r.oamaddh & 0x80) ? (uint8_t)(r.oamaddl >> 1) : 0;
  const uint8_t sizes_index = (uint8_t)(r.obsel >> 5);
  const uint8_t interlace = (r.setini & 2) ? 1 : 0;
  if (c.owner == ppu && c.first == first && c.sizes == sizes_index && c.interlace == interlace &&
      c.left == ppu->ws_left && c.right == ppu->ws_right && c.override_on == ppu->override2_on &&
      std::memcmp(c.override2, ppu->override2, 16) == 0 && std::memcmp(c.oam, oam, 544) == 0)
    return c;
  c.owner = ppu;
  std::memcpy(c.oam, oam, 544);
  c.first = first;
  c.sizes = sizes_index;
  c.interlace = interlace;
  c.left = ppu->ws_left;
  c.right = ppu->ws_right;
  c.override_on = ppu->override2_on;
  std::memcpy(c.override2, ppu->override2, 16);
  std::memset(c.count, 0, sizeof c.count);
  const int L = ppu->ws_left, R = ppu->ws_right;
  const uint8_t *sizes = kObjSizes[sizes_index];
  for (int i = 0; i < 128; i++) {
    int s = (first + i) & 127;
    const uint8_t *o = oam + s * 4;
    int hi = oam[512 + (s >> 2)] >> ((s & 3) * 2);
    int size = sizes[(hi >> 1) & 1];
    int height = interlace ? size >> 1 : size;
    int x9 = o[0] + ((hi & 1) << 8);
    int pos;
    if (x9 < 256 + R) {
      pos = x9;
      if (ppu->override2_on && x9 >= 256 && !(ppu->override2[s >> 3] & (1 << (s & 7)))) pos = x9 - 512;
    } else {
      pos = x9 - 512;
    }
    if (pos + size <= -L) continue;
    c.sprite[s] = InRange{(int16_t)pos, (uint8_t)s, (uint8_t)size};
    // Lines whose (line - 1 - y) & 255 lies below the height.
    for (int dy = 0; dy < height; dy++) {
      int line = ((o[1] + dy) & 255) + 1;
      if (line <= 224) c.slots[line][c.count[line]++] = (uint8_t)s;
    }
  }
  return c;
}

// Takes the line's sprites in evaluation order and draws those in range into
// line_obj.
void draw_sprites(Ppu *ppu, int line) {
  const PpuRegs &r = ppu->r;
  const uint8_t *oam = ppu->mem.oam;
  const uint16_t *vram = ppu->mem.vram;
  const int L = ppu->ws_left, R = ppu->ws_right;
  const bool no_limits = (ppu->render_flags & kPpuRenderNoSpriteLimits) != 0;
  const bool interlace = (r.setini & 2) != 0;

  const SpriteLines &lines = sprite_lines(ppu);
  InRange list[128];
  int count = 0;
  for (int i = 0; i < lines.count[line]; i++) {
    if (!no_limits && count == 32) {
      ppu->range_over = 1;
      break;
    }
    list[count++] = lines.sprite[lines.slots[line][i]];
  }

  uint16_t *obj = ppu->line_obj + kOrigin;
  const uint32_t base0 = (uint32_t)(r.obsel & 7) * 8192;
  const uint32_t base1 = base0 + (uint32_t)(((r.obsel >> 3) & 3) + 1) * 4096;
  int tiles = 0;
  bool any = false;
  for (int k = count - 1; k >= 0; k--) {
    const InRange &sp = list[k];
    const uint8_t *o = oam + sp.index * 4;
    uint8_t tile = o[2], attr = o[3];
    int size = sp.size;
    int row = (line - 1 - o[1]) & 255;
    if (interlace) row = 2 * row + 1 - ppu->frame_parity;
    if (attr & 0x80) row = size - 1 - row;
    bool hflip = (attr & 0x40) != 0;
    int pal = (attr >> 1) & 7;
    uint16_t word = (uint16_t)((((attr >> 4) & 3) * 4 + 2) << 12 | (pal >= 4 ? 4 : 6) << 8 | 0x80 | pal << 4);
    uint32_t base = (attr & 1) ? base1 : base0;
    uint32_t character = (uint32_t)(tile & 0xF0) + 16u * (uint32_t)(row >> 3);
    int ncols = size >> 3;
    for (int t = 0; t < ncols; t++) {
      int col = sp.pos + 8 * t;
      if (!(col > -L - 8 && col < 256 + R)) continue;
      if (!no_limits && ++tiles > 34) {
        ppu->time_over = 1;
        goto done;
      }
      int tc = hflip ? ncols - 1 - t : t;
      uint32_t column = (uint32_t)((tile & 15) + tc) & 15;
      uint32_t addr = (base + 16 * (character | column) + (row & 7)) & 0x7FFF;
      uint64_t px = planes2(vram[addr]) | planes2(vram[(addr + 8) & 0x7FFF]) << 2;
      if (!px) continue;
      if (hflip) px = hflip8(px);
      any = true;
      if (col >= -128 && col + 8 <= 384) {
        overwrite8(obj + col, px, word);
        continue;
      }
      for (int i = 0; i < 8; i++) {
        uint8_t v = (uint8_t)(px >> (8 * i));
        int x = col + i;
        if (v && x >= -128 && x < 384) obj[x] = (uint16_t)(word | v);
      }
    }
  }
done:
  ppu->obj_on_line = any ? 1 : 0;
}

// BGR555 colour -> components in byte lanes laid out like the output pixel
// (blue 0-7, green 8-15, red 16-23), so that three channels add, subtract and
// halve in one operation and map to the pixel lane by lane.
inline uint32_t lanes(uint16_t c) {
  return (uint32_t)((c >> 10) & 31) | (uint32_t)(c & 0x3E0) << 3 | (uint32_t)(c & 31) << 16;
}
// The whole CGRAM as lanes.
void cgram_lanes(const uint16_t *cg, uint32_t *out) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i k1f = _mm_set1_epi32(31), k3e0 = _mm_set1_epi32(0x3E0);
  for (int i = 0; i < 256; i += 8) {
    __m128i w = _mm_loadu_si128((const __m128i *)(cg + i));
    for (int h = 0; h < 2; h++) {
      __m128i c = h ? _mm_unpackhi_epi16(w, zero) : _mm_unpacklo_epi16(w, zero);
      __m128i v = _mm_and_si128(_mm_srli_epi32(c, 10), k1f);
      v = _mm_or_si128(v, _mm_slli_epi32(_mm_and_si128(c, k3e0), 3));
      v = _mm_or_si128(v, _mm_slli_epi32(_mm_and_si128(c, k1f), 16));
      _mm_store_si128((__m128i *)(out + i + 4 * h), v);
    }
  }
#else
  for (int i = 0; i < 256; i++) out[i] = lanes(cg[i]);
#endif
}

// Per-lane a - b with a floor of 0 (lanes 0..31).
inline uint32_t lanes_sub(uint32_t a, uint32_t b) {
  uint32_t d = (a + 0x404040u) - b;
  uint32_t keep = ((d >> 6) & 0x010101u) * 0xFFu;
  return d & keep & 0x3F3F3Fu;
}
// Lanes 0..62 -> pixel through a brightness or halving table.
inline uint32_t to_pixel(const uint8_t *t, uint32_t v) {
  return (uint32_t)t[v >> 16] << 16 | (uint32_t)t[(v >> 8) & 0xFF] << 8 | t[v & 0xFF];
}
// Full brightness without tables: clamp each lane to 31 (or halve it), then
// widen 5 bits to 8 by repeating the top bits, exactly as the table does.
inline uint32_t to_pixel_full(uint32_t v, bool halve) {
  if (halve) {
    v = (v >> 1) & 0x1F1F1Fu;
  } else {
    uint32_t over = ((v >> 5) & 0x010101u) * 0x1Fu;
    v = (v | over) & 0x1F1F1Fu;
  }
  return ((v << 3) & 0xF8F8F8u) | ((v >> 2) & 0x070707u);
}

// The converted palette, kept between lines: CGRAM as lanes (and as lanes
// with entry 0 replaced for the sub screen), and as finished pixels at one
// brightness. Each line compares CGRAM with the copy the tables were made
// from, 32 entries at a time, and converts again only the entries that
// changed (a line-by-line HDMA colour gradient rewrites one entry per line);
// the pixels follow a brightness change. Whoever changed CGRAM, a port write,
// DMA or the frame driver by hand, the comparison sees it.
struct PaletteCache {
  const Ppu *owner;                 // null: nothing converted yet
  uint16_t cgram[256];              // the CGRAM the tables were made from
  alignas(16) uint32_t lanes[256];  // cgram_lanes of it
  alignas(16) uint32_t sub[256];    // the same; entry 0 set per line
  alignas(16) uint32_t plain[256];  // finished pixels at plain_bright
  uint16_t plain_bright;            // 0x100: plain not made
};
PaletteCache g_palette = {nullptr, {}, {}, {}, {}, 0x100};

inline uint32_t plain_pixel(const Ppu *ppu, uint32_t lane_word) {
  return ppu->last_bright == 15 ? to_pixel_full(lane_word, false) : to_pixel(ppu->bright, lane_word);
}

// Whether 32 CGRAM entries (64 bytes) are equal: the quick test that lets
// the unchanged parts of the palette pass in a few instructions.
inline bool same_32_entries(const uint16_t *a, const uint16_t *b) {
#if defined(__SSE2__)
  auto eq8 = [&](int k) {
    return _mm_cmpeq_epi16(_mm_loadu_si128((const __m128i *)(a + k)), _mm_loadu_si128((const __m128i *)(b + k)));
  };
  const __m128i eq = _mm_and_si128(_mm_and_si128(eq8(0), eq8(8)), _mm_and_si128(eq8(16), eq8(24)));
  return _mm_movemask_epi8(eq) == 0xFFFF;
#else
  return std::memcmp(a, b, 64) == 0;
#endif
}

// CGRAM entries g .. g + 31 that differ between a and b, one bit each.
inline uint32_t changed_entries(const uint16_t *a, const uint16_t *b, int g) {
#if defined(__SSE2__)
  uint32_t same = 0;
  for (int k = 0; k < 32; k += 8) {
    const __m128i eq =
        _mm_cmpeq_epi16(_mm_loadu_si128((const __m128i *)(a + g + k)), _mm_loadu_si128((const __m128i *)(b + g + k)));
    // Two mask bits per entry; pack_epi16 leaves one byte per entry.
    same |= ((uint32_t)_mm_movemask_epi8(_mm_packs_epi16(eq, eq)) & 0xFF) << k;
  }
  return ~same;
#else
  uint32_t changed = 0;
  for (int k = 0; k < 32; k++) changed |= (uint32_t)(a[g + k] != b[g + k]) << k;
  return changed;
#endif
}

// Brings the lanes up to CGRAM; with `plain`, the pixels too.
void palette_refresh(const Ppu *ppu, bool plain) {
  PaletteCache &c = g_palette;
  const uint16_t *cg = ppu->mem.cgram;
  if (c.owner != ppu) {
    c.owner = ppu;
    std::memcpy(c.cgram, cg, sizeof c.cgram);
    cgram_lanes(cg, c.lanes);
    std::memcpy(c.sub, c.lanes, sizeof c.sub);
    c.plain_bright = 0x100;
  } else {
    const bool keep_plain = c.plain_bright == ppu->last_bright;
    for (int g = 0; g < 256; g += 32) {
      if (same_32_entries(c.cgram + g, cg + g)) continue;
      for (uint32_t changed = changed_entries(c.cgram, cg, g); changed; changed &= changed - 1) {
        const int k = g + std::countr_zero(changed);
        c.cgram[k] = cg[k];
        c.lanes[k] = c.sub[k] = lanes(cg[k]);
        if (keep_plain) c.plain[k] = plain_pixel(ppu, c.lanes[k]);
        else c.plain_bright = 0x100;  // the pixels no longer match CGRAM at any brightness
      }
    }
  }
  if (plain && c.plain_bright != ppu->last_bright) {
    for (int i = 0; i < 256; i++) c.plain[i] = plain_pixel(ppu, c.lanes[i]);
    c.plain_bright = ppu->last_bright;
  }
}

// row[x] = table[low byte of main[x]] over [a, b), eight columns a step.
// Eight columns of one word (backdrop, a solid stretch of a layer) take one
// lookup and two stores, and the columns after them, while they hold the
// same word, only the stores; the others are looked up one by one, unrolled,
// and so are the eight after them without a test (a textured stretch goes
// on more often than not).
inline void lookup_row(uint32_t *row, const uint16_t *main, const uint32_t *table, int a, int b) {
  const uint16_t *m = main + a;
  const uint16_t *const end = main + b;
  uint32_t *r = row + a;
#if defined(__SSE2__)
  while (end - m >= 8) {
    const __m128i v = _mm_loadu_si128((const __m128i *)m);
    const __m128i first = _mm_shuffle_epi32(_mm_shufflelo_epi16(v, 0), 0);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, first)) != 0xFFFF) {
      if (end - m >= 16) {
#pragma GCC unroll 16
        for (int i = 0; i < 16; i++) r[i] = table[m[i] & 0xFF];
        m += 16;
        r += 16;
        continue;
      }
#pragma GCC unroll 8
      for (int i = 0; i < 8; i++) r[i] = table[m[i] & 0xFF];
      m += 8;
      r += 8;
      continue;
    }
    const __m128i pixel = _mm_set1_epi32((int)table[m[0] & 0xFF]);
    _mm_storeu_si128((__m128i *)r, pixel);
    _mm_storeu_si128((__m128i *)(r + 4), pixel);
    m += 8;
    r += 8;
    // While the run goes on, sixteen columns a step.
    while (end - m >= 16) {
      const __m128i eq = _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128((const __m128i *)m), first),
                                       _mm_cmpeq_epi16(_mm_loadu_si128((const __m128i *)(m + 8)), first));
      if (_mm_movemask_epi8(eq) != 0xFFFF) break;
      _mm_storeu_si128((__m128i *)r, pixel);
      _mm_storeu_si128((__m128i *)(r + 4), pixel);
      _mm_storeu_si128((__m128i *)(r + 8), pixel);
      _mm_storeu_si128((__m128i *)(r + 12), pixel);
      m += 16;
      r += 16;
    }
  }
#endif
  for (; end - m >= 2; m += 2, r += 2) {
    r[0] = table[m[0] & 0xFF];
    r[1] = table[m[1] & 0xFF];
  }
  if (m < end) r[0] = table[m[0] & 0xFF];
}

struct ComposeArgs {
  uint32_t *row;
  const uint16_t *main, *sub;
  const uint32_t *cgl;  // CGRAM as lanes
  const uint32_t *cgs;  // the same with entry 0 replaced by the fixed colour
  uint32_t keep_mask;
  uint8_t math_tags;
  uint32_t fixed;
  const uint8_t *bt, *ht;
};

// Colour math over columns [a, b) of one colour-window segment.
template <bool kSubtract, bool kUseSub, bool kHalf, bool kFull>
void compose_math(const ComposeArgs &c, int a, int b) {
  for (int x = a; x < b; x++) {
    uint16_t mw = c.main[x];
    uint32_t mc = c.cgl[mw & 0xFF] & c.keep_mask;
    bool math = (c.math_tags >> ((mw >> 8) & 15)) & 1;
    uint32_t sc = c.fixed;
    bool halve = kHalf;
    if (kUseSub) {
      uint8_t si = (uint8_t)c.sub[x];
      sc = si ? c.cgl[si] : c.fixed;
      halve = kHalf && si;  // the sub-screen backdrop gives the fixed colour, never halved
    }
    uint32_t v = kSubtract ? lanes_sub(mc, sc) : mc + sc;
    v = math ? v : mc;
    halve = halve && math;
    if (kFull) c.row[x] = to_pixel_full(v, halve);
    else c.row[x] = to_pixel(halve ? c.ht : c.bt, v);
  }
}

#if defined(__SSE2__)
// Full brightness, four pixels at a time: the CGRAM lookups are gathered into
// small rows first, then the math, halving, clamping and widening to 8 bits
// run on four lane words per step.
template <bool kSubtract, bool kUseSub, bool kHalf>
void compose_math_full4(const ComposeArgs &c, int a, int b) {
  alignas(16) uint32_t m[4], s[4];
  const __m128i zero = _mm_setzero_si128();
  const __m128i k1f = _mm_set1_epi32(0x1F1F1F), k01 = _mm_set1_epi32(0x010101);
  const __m128i kf8 = _mm_set1_epi32((int)0xF8F8F8), k07 = _mm_set1_epi32(0x070707);
  const __m128i k40 = _mm_set1_epi32(0x404040), k3f = _mm_set1_epi32(0x3F3F3F);
  const __m128i k0f = _mm_set1_epi32(15), kff = _mm_set1_epi32(0xFF), k127 = _mm_set1_epi32(127);
  const __m128i keep = _mm_set1_epi32((int)c.keep_mask);
  const __m128i tags = _mm_set1_epi32(c.math_tags);
  // Held in locals: the vector stores into the row could otherwise alias
  // the arguments, and they would be read again every step.
  const uint16_t *const main = c.main, *const sub = c.sub;
  const uint32_t *const cgl = c.cgl, *const cgs = c.cgs;
  uint32_t *const row = c.row;
  int x = a;
  for (; x + 4 <= b; x += 4) {
    // Only the CGRAM lookups are done column by column.
#pragma GCC unroll 4
    for (int i = 0; i < 4; i++) {
      m[i] = cgl[main[x + i] & 0xFF];
      if (kUseSub) s[i] = cgs[sub[x + i] & 0xFF];
    }
    // Math on a column when its tag (main word bits 8-11) is set in
    // CGADSUB: 2^tag is made through a float's exponent and tested.
    const __m128i mw = _mm_unpacklo_epi16(_mm_loadl_epi64((const __m128i *)(main + x)), zero);
    const __m128i tag = _mm_and_si128(_mm_srli_epi32(mw, 8), k0f);
    const __m128i pow2 = _mm_cvttps_epi32(_mm_castsi128_ps(_mm_slli_epi32(_mm_add_epi32(tag, k127), 23)));
    __m128i vmm = _mm_cmpeq_epi32(_mm_and_si128(pow2, tags), pow2);
    __m128i vm = _mm_and_si128(_mm_load_si128((const __m128i *)m), keep);
    __m128i vs = kUseSub ? _mm_load_si128((const __m128i *)s) : _mm_set1_epi32((int)c.fixed);
    __m128i vh = _mm_set1_epi32(kHalf ? -1 : 0);
    if (kUseSub && kHalf) {
      // The sub-screen backdrop gives the fixed colour, never halved.
      const __m128i sw = _mm_unpacklo_epi16(_mm_loadl_epi64((const __m128i *)(sub + x)), zero);
      vh = _mm_xor_si128(_mm_cmpeq_epi32(_mm_and_si128(sw, kff), zero), vh);
    }
    __m128i v;
    if (kSubtract) {
      __m128i d = _mm_sub_epi32(_mm_add_epi32(vm, k40), vs);
      __m128i pos = _mm_and_si128(_mm_srli_epi32(d, 6), k01);
      pos = _mm_sub_epi32(_mm_slli_epi32(pos, 8), pos);  // 0x01 -> 0xFF per lane
      v = _mm_and_si128(_mm_and_si128(d, pos), k3f);
    } else {
      v = _mm_add_epi32(vm, vs);
    }
    v = _mm_or_si128(_mm_and_si128(vmm, v), _mm_andnot_si128(vmm, vm));
    vh = _mm_and_si128(vh, vmm);
    __m128i halved = _mm_and_si128(_mm_srli_epi32(v, 1), k1f);
    // Each lane is at most 62 (two colours added), the top byte 0: the
    // clamp to 31 is a byte minimum.
    __m128i clamped = _mm_min_epu8(v, k1f);
    v = _mm_or_si128(_mm_and_si128(vh, halved), _mm_andnot_si128(vh, clamped));
    __m128i px = _mm_or_si128(_mm_and_si128(_mm_slli_epi32(v, 3), kf8), _mm_and_si128(_mm_srli_epi32(v, 2), k07));
    _mm_storeu_si128((__m128i *)(row + x), px);
  }
  if (x < b) compose_math<kSubtract, kUseSub, kHalf, true>(c, x, b);
}
#define PPU_FULL(s, u, h) compose_math_full4<s, u, h>
#else
#define PPU_FULL(s, u, h) compose_math<s, u, h, true>
#endif

using ComposeFn = void (*)(const ComposeArgs &, int, int);
#define PPU_COMPOSE_ROW(s, u) \
  compose_math<s, u, false, false>, PPU_FULL(s, u, false), compose_math<s, u, true, false>, PPU_FULL(s, u, true)
constexpr ComposeFn kCompose[16] = {PPU_COMPOSE_ROW(false, false), PPU_COMPOSE_ROW(false, true),
                                    PPU_COMPOSE_ROW(true, false), PPU_COMPOSE_ROW(true, true)};
#undef PPU_COMPOSE_ROW
#undef PPU_FULL

// The colour window's segments, kept while everything they are made from
// (WOBJSEL's upper half, WH0-WH3, the margins and the widening bits) stays
// as it was: most frames set the windows once, and every line needs them.
const LayerSpans &colour_window(const Ppu *ppu, int line) {
  static struct {
    bool made;
    uint64_t key;
    LayerSpans spans;
  } memo;
  const PpuRegs &r = ppu->r;
  const uint64_t key = (uint64_t)(r.wobjsel >> 4) | (uint64_t)r.wh[0] << 8 | (uint64_t)r.wh[1] << 16 |
                       (uint64_t)r.wh[2] << 24 | (uint64_t)r.wh[3] << 32 |
                       (uint64_t)((ppu->widen_layers >> 5) & 1) << 40 | (uint64_t)(ppu->widen_windows & 3) << 41 |
                       (uint64_t)ppu->ws_left << 48 | (uint64_t)ppu->ws_right << 56;
  if (!memo.made || memo.key != key) {
    ppu_window_spans(ppu, 5, line, &memo.spans);
    memo.key = key;
    memo.made = true;
  }
  return memo.spans;
}

void compose_line(Ppu *ppu, int line) {
  if (!ppu->out) return;
  const PpuRegs &rg = ppu->r;
  const LayerSpans &cw = colour_window(ppu, line);
  const bool full = ppu->last_bright == 15;
  const int keep_mode = rg.cgwsel >> 6;
  const int allow_mode = (rg.cgwsel >> 4) & 3;
  auto keeps = [&](bool in) { return keep_mode == 0 || (keep_mode == 1 && in) || (keep_mode == 2 && !in); };
  auto allows = [&](bool in) { return allow_mode == 0 || (allow_mode == 1 && in) || (allow_mode == 2 && !in); };
  uint32_t *row = ppu->out + (size_t)(line - 1) * (ppu->out_pitch / 4) + ppu->ws_width;
  const uint16_t *main = ppu->line_main + kOrigin;

  bool any_math = false;
  for (int s = 0; s < cw.count && (rg.cgadsub & 0x3F); s++) any_math |= allows((cw.mask >> s) & 1);
  if (!any_math) {
    // No colour math on this line: one finished pixel per CGRAM entry.
    palette_refresh(ppu, true);
    const uint32_t *plain = g_palette.plain;
    for (int s = 0; s < cw.count; s++) {
      int a = cw.edges[s], b = cw.edges[s + 1];
      if (keeps((cw.mask >> s) & 1)) {
        lookup_row(row, main, plain, a, b);
      } else if (a < b) {
        std::memset(row + a, 0, (size_t)(b - a) * 4);
      }
    }
    return;
  }

  // Segments without math show finished pixels: those are kept up to date
  // only when such a segment exists.
  bool plain_segment = false;
  for (int s = 0; s < cw.count; s++) {
    const bool in = (cw.mask >> s) & 1;
    plain_segment |= keeps(in) && !allows(in);
  }
  palette_refresh(ppu, plain_segment);
  const uint32_t *cgl = g_palette.lanes;
  uint32_t *cgs = g_palette.sub;
  cgs[0] = lanes(rg.fixed_color);

  ComposeArgs c;
  c.row = row;
  c.main = main;
  c.sub = ppu->line_sub + kOrigin;
  c.cgl = cgl;
  c.cgs = cgs;
  c.math_tags = rg.cgadsub & 0x3F;  // tags 0-5; tag 6 never
  c.fixed = lanes(rg.fixed_color);
  c.bt = ppu->bright;
  c.ht = ppu->halve;
  const int variant =
      ((rg.cgadsub & 0x80) ? 8 : 0) | ((rg.cgwsel & 2) ? 4 : 0) | ((rg.cgadsub & 0x40) ? 2 : 0) | (full ? 1 : 0);

  for (int s = 0; s < cw.count; s++) {
    bool in = (cw.mask >> s) & 1;
    bool keep = keeps(in);
    bool allow = allows(in);
    int a = cw.edges[s], b = cw.edges[s + 1];
    if (!allow) {
      if (keep) lookup_row(row, main, g_palette.plain, a, b);
      else if (a < b) std::memset(row + a, 0, (size_t)(b - a) * 4);
      continue;
    }
    c.keep_mask = keep ? 0xFFFFFFFFu : 0;
    kCompose[variant](c, a, b);
  }
}

}  // namespace

// ---- Spans and windows ----------------------------------------------------------

void ppu_layer_spans(const Ppu *ppu, int layer, int line, LayerSpans *out) {
  int lo = -ppu->ws_left, hi = 255 + ppu->ws_right;
  if (layer == 4) {
    if (ppu->layer_mask_a & 0x10) lo = 0, hi = 255;
  } else if (layer >= 0 && layer < 4) {
    if (ppu->designated != layer + 1) {
      int bit = 1 << layer;
      bool extend = (ppu->bg_ext_mask == 0 || (ppu->bg_ext_mask & bit)) && !(ppu->layer_mask_a & bit) &&
                    !(ppu->layer_mask_b & bit) && !(line >= ppu->keep_first[layer] && line < ppu->keep_end[layer]) &&
                    layer != 2;
      if (!extend) lo = 0, hi = 255;
    }
  }
  out->edges[0] = (int16_t)lo;
  out->edges[1] = (int16_t)(hi + 1);
  out->count = 1;
  out->mask = 0;
}

void ppu_window_spans(const Ppu *ppu, int layer, int line, LayerSpans *out) {
  ppu_layer_spans(ppu, layer, line, out);
  const PpuRegs &r = ppu->r;
  const int a = out->edges[0], d = out->edges[1];
  uint8_t nib;
  switch (layer) {
    case 0: nib = r.w12sel & 15; break;
    case 1: nib = r.w12sel >> 4; break;
    case 2: nib = r.w34sel & 15; break;
    case 3: nib = r.w34sel >> 4; break;
    case 4: nib = r.wobjsel & 15; break;
    default: nib = r.wobjsel >> 4; break;
  }
  struct Win {
    bool en, inv;
    int l, r;
  } w[2] = {{(nib & 2) != 0, (nib & 1) != 0, r.wh[0], r.wh[1]}, {(nib & 8) != 0, (nib & 4) != 0, r.wh[2], r.wh[3]}};
  const bool full = a == 0 && d == 256;
  for (int i = 0; i < 2; i++) {
    if (!full) {
      if (layer < 5) {
        if (w[i].l == 0) w[i].l = a;
        if (w[i].r == 255) w[i].r = d - 1;
      } else if (w[i].l == 0 && w[i].r == 255) {
        w[i].l = a;
        w[i].r = d - 1;
      }
    }
    if (((ppu->widen_layers >> layer) & 1) && ((ppu->widen_windows >> i) & 1) && r.wh[2 * i] <= r.wh[2 * i + 1]) {
      w[i].l = std::max(a, r.wh[2 * i] - (int)ppu->ws_left);
      w[i].r = std::min(r.wh[2 * i + 1] + (int)ppu->ws_right, d - 1);
    }
  }
  // Edge list: -e, d and the active windows' edges, sorted, no duplicates.
  int edges[8] = {a, d};
  int n = 2;
  auto insert = [&](int v) {
    if (v <= a || v >= d) return;
    int i = 0;
    while (i < n && edges[i] < v) i++;
    if (edges[i] == v) return;
    for (int j = n; j > i; j--) edges[j] = edges[j - 1];
    edges[i] = v;
    n++;
  };
  for (const Win &wi : w) {
    if (wi.en && wi.l <= wi.r) {
      insert(wi.l);
      insert(wi.r + 1);
    }
  }
  int segs = n - 1;
  uint8_t all = (uint8_t)((1u << segs) - 1);
  uint8_t mask = 0;
  for (const Win &wi : w) {
    if (!wi.en) continue;
    uint8_t m = 0;
    if (wi.l <= wi.r)
      for (int s = 0; s < segs; s++)
        if (edges[s] >= wi.l && edges[s + 1] - 1 <= wi.r) m |= (uint8_t)(1u << s);
    if (wi.inv) m = (uint8_t)(~m & all);
    mask |= m;
  }
  for (int i = 0; i < n; i++) out->edges[i] = (int16_t)edges[i];
  out->count = (uint8_t)segs;
  out->mask = mask;
}

// ---- Rows drawn ------------------------------------------------------------------
//
// A frame driver whose buffer holds nothing from before names it here: the
// lines then fill their rows whole and are counted, so the driver clears
// only the rows no line drew instead of the whole buffer before the frame.
namespace {
const uint32_t *g_rows_buffer = nullptr;
uint32_t g_rows_pitch = 0;
uint64_t g_rows_drawn[(224 + 63) / 64];

// Output row `line - 1` of the named buffer: the columns the line leaves
// (outside [from, to)) cleared, and the row counted as drawn.
void row_done(const Ppu *ppu, int line, int from, int to) {
  if (!g_rows_buffer || ppu->out != g_rows_buffer || ppu->out_pitch != g_rows_pitch) return;
  const int width = (int)(ppu->out_pitch / 4);
  uint32_t *row = ppu->out + (size_t)(line - 1) * width;
  if (from > 0) std::memset(row, 0, (size_t)std::min(from, width) * 4);
  if (to < width) std::memset(row + std::max(to, 0), 0, (size_t)(width - std::max(to, 0)) * 4);
  g_rows_drawn[(line - 1) >> 6] |= 1ull << ((line - 1) & 63);
}
}  // namespace

void ppu_fill_rows(const uint32_t *buffer, uint32_t pitch) {
  g_rows_buffer = buffer;
  g_rows_pitch = pitch;
  std::memset(g_rows_drawn, 0, sizeof g_rows_drawn);
}

void ppu_clear_rows_not_drawn(uint32_t *buffer, uint32_t pitch, int rows) {
  if (!buffer) return;
  const bool bound = buffer == g_rows_buffer && pitch == g_rows_pitch;
  for (int y = 0; y < rows; y++) {
    if (bound && y < 224 && ((g_rows_drawn[y >> 6] >> (y & 63)) & 1)) continue;
    std::memset((uint8_t *)buffer + (size_t)y * pitch, 0, pitch);
  }
}

// ---- Line rendering --------------------------------------------------------------

void ppu_render_line(Ppu *ppu, int line) {
  if (!ppu) return;
  if (line == 0) {
    if (ppu->last_mosaic != (ppu->r.mosaic >> 4)) build_mosaic(ppu);
    ppu->time_over = 0;
    ppu->range_over = 0;
    ppu->frame_parity ^= 1;
    return;
  }
  if (line < 1 || line > 224) return;
  if (ppu->last_mosaic == 0xFF) build_mosaic(ppu);  // stale: never had a frame start
  int b = ppu->r.inidisp & 15;
  if (b != ppu->last_bright) build_brightness(ppu, b);

  int lo, hi;
  fill_range(ppu, &lo, &hi);
  fill_words(ppu->line_obj, lo, hi, kBackdrop);
  const bool blank = (ppu->r.inidisp & 0x80) != 0;
  ppu->obj_on_line = 0;
  if (!blank) draw_sprites(ppu, line);

  for (ExtraLayer &e : ppu->extra)
    if (e.buffer && e.pitch) std::memset((uint8_t *)e.buffer + (size_t)(line - 1) * e.pitch, 0, e.pitch);

  if (blank) {
    if (ppu->out) {
      uint32_t *row = ppu->out + (size_t)(line - 1) * (ppu->out_pitch / 4);
      std::memset(row, 0, (size_t)(256 + 2 * ppu->ws_width) * 4);
      row_done(ppu, line, 0, 256 + 2 * ppu->ws_width);
    }
    return;
  }

  fill_words(ppu->line_main, lo, hi, kBackdrop);
  ppu_draw_backgrounds(ppu, line, 0);
  const PpuRegs &r = ppu->r;
  if ((r.cgwsel & 2) && (r.cgwsel & 0x30) != 0x30 && (r.cgadsub & 0x3F)) {
    fill_words(ppu->line_sub, lo, hi, kBackdrop);
    if (r.ts) ppu_draw_backgrounds(ppu, line, 1);
  }
  compose_line(ppu, line);
  // The colour window's spans cover picture columns -ws_left .. 255 + ws_right.
  row_done(ppu, line, ppu->ws_width - ppu->ws_left, ppu->ws_width + 256 + ppu->ws_right);
}
