// Background layers: the BG modes and their priority levels, the tile
// renderers (2/4/8 bpp, 16x16, mosaic, offset-per-tile), mode 7, and the
// rules by which a layer continues into the extra columns: the plain
// continuation with the same scroll, the horizontal repeat of layer mask B,
// the designated-layer continuation and the copy into extra-layer slots.
//
// Every layer is drawn in two steps: its pixels are decoded over the
// segments it may draw into a scratch row of finished words (0 = clear),
// then merged into the target buffer with the priority compare-and-store.
#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/ppu/ppu.h"
#include "runtime/ppu/ppu_internal.h"
#include "runtime/ppu/wide_tilemap.h"

using namespace ppu_detail;

namespace {

struct LayerCfg {
  int n;     // 0..3 for BG1..BG4
  int bpp;   // 2, 4 or 8
  bool big;  // 16x16 tiles
  bool mosaic;
  bool opt;         // mode 2 offset-per-tile
  bool designated;  // 2bpp 8x8 continuation rules apply
  int cache;        // wide-tilemap cache, -1 none
  uint16_t hi, lo;  // level words (tile priority set / clear)
  uint16_t palmul;  // palette step: 4 (2bpp), 16 (4bpp), 0 (8bpp)
  uint16_t pixmask;
  // Bits of a word compared with the buffer: the word without its pixel
  // bits, or only the level for mode 0's BG4, whose tag (3) is above BG3's
  // although BG3 stays in front of it at equal levels.
  uint16_t keep;
};

constexpr uint16_t kLevelOnly = 0xF000;

struct Scratch {
  uint16_t tmp[kPpuLineWords];   // decoded words, 0 = clear
  uint16_t priv[kPpuLineWords];  // layer mask B picture
};

uint16_t char_base(const Ppu *ppu, int n) {
  uint8_t nba = n < 2 ? ppu->r.bg12nba : ppu->r.bg34nba;
  return (uint16_t)(((nba >> ((n & 1) * 4)) & 15) << 12);
}

// VRAM word address of the tilemap entry at tile (tx, ty) of a layer whose
// BGnSC is sc; tx and ty wrap at the map's size.
inline uint16_t map_addr(uint8_t sc, int tx, int ty) {
  tx &= (sc & 1) ? 63 : 31;
  ty &= (sc & 2) ? 63 : 31;
  uint16_t a = (uint16_t)(((sc & 0xFC) << 8) + (ty & 31) * 32 + (tx & 31));
  if (tx & 32) a += 0x400;
  if (ty & 32) a += (sc & 1) ? 0x800 : 0x400;
  return a;
}

// Eight pixels of one row of an 8x8 tile, lane k = column k from the left,
// mirrored when `mirror` is 1. `tile` is the VRAM word address of the tile's
// first word: a multiple of the tile's size, so its words never run past the
// end of VRAM once the address is wrapped.
template <int kBpp>
inline uint64_t tile_row_with(const std::array<std::array<uint64_t, 256>, 2> &t, const uint16_t *vram, uint32_t tile,
                              int ry) {
  const uint16_t *w = vram + (tile & 0x7FFF) + ry;
  uint64_t px = planes2_from(t, w);
  if (kBpp >= 4) px |= planes2_from(t, w + 8) << 2;
  if (kBpp == 8) {
    px |= planes2_from(t, w + 16) << 4;
    px |= planes2_from(t, w + 24) << 6;
  }
  return px;
}
template <int kBpp>
inline uint64_t tile_row(const uint16_t *vram, uint32_t tile, int ry, unsigned mirror) {
  return tile_row_with<kBpp>(kExpandPairs[mirror], vram, tile, ry);
}

// A line's tile rows by the flip bits of a tilemap entry (bits 14-15):
// the expansion table of the horizontal flip and the row within the tile
// of the vertical one.
struct FlipRows {
  const std::array<std::array<uint64_t, 256>, 2> *table[4];
  int row[4];
};
inline FlipRows flip_rows(int ry0) {
  return FlipRows{{&kExpandPairs[0], &kExpandPairs[1], &kExpandPairs[0], &kExpandPairs[1]},
                  {ry0, ry0, 7 - ry0, 7 - ry0}};
}

// Level word by tilemap entry bits 10-13 (palette, priority).
inline void level_words(const LayerCfg &c, uint16_t *words) {
  for (int i = 0; i < 8; i++) {
    words[i] = (uint16_t)(c.lo + i * c.palmul);
    words[i + 8] = (uint16_t)(c.hi + i * c.palmul);
  }
}

#if defined(__SSE2__)
// A layer's level words and `keep` in every lane, made again only when the
// layer's words change (they are the same for every line of most frames).
struct MergeWords {
  uint16_t lo, hi, palmul, keep_word, max_pixel;
  bool made;
  // Every level word leaves room below its next level for all pixel values:
  // the level is then compared as it stands, not taken from each word.
  bool fixed_levels;
  __m128i base[16], level[16], keep;
};

const MergeWords &merge_words_for(const LayerCfg &c, uint16_t max_pixel) {
  static MergeWords cache[4];
  MergeWords &m = cache[c.n & 3];
  if (m.made && m.lo == c.lo && m.hi == c.hi && m.palmul == c.palmul && m.keep_word == c.keep &&
      m.max_pixel == max_pixel)
    return m;
  uint16_t words[16];
  level_words(c, words);
  const uint16_t low = (uint16_t)~c.keep;  // the pixel bits, a run of low bits
  m.fixed_levels = (low & (low + 1)) == 0;
  for (int i = 0; i < 16; i++) {
    m.base[i] = _mm_set1_epi16((short)words[i]);
    m.level[i] = _mm_set1_epi16((short)((words[i] & c.keep) ^ 0x8000));
    m.fixed_levels &= words[i] + max_pixel <= 0xFFFF && ((words[i] + max_pixel) & c.keep) == (words[i] & c.keep);
  }
  m.keep = _mm_set1_epi16((short)c.keep);
  m.lo = c.lo;
  m.hi = c.hi;
  m.palmul = c.palmul;
  m.keep_word = c.keep;
  m.max_pixel = max_pixel;
  m.made = true;
  return m;
}
#endif

// Designated-layer side columns: remapped tilemap row (within the row band).
int band_row(const Ppu *ppu, int py) {
  int first = ppu->row_first, last = ppu->row_last;
  int t = (py >> 3) & 31;
  if (first < last && (t < first || t > last)) {
    int span = last - first + 1;
    int k = ((t - first) % span + span) % span;
    t = first + k;
    return (py & ~0xF8) | (t << 3);
  }
  return py;
}

// Decodes columns [a, b) of a layer at layer row py with horizontal scroll
// hofs. With `merge` the words are compare-and-stored into `out` (a line
// buffer); otherwise they are written to `out` (a scratch row, 0 = clear).
// With `side` only tiles inside the designated tile-number range are drawn.
template <int kBpp, bool kBig>
void decode_tiles(const Ppu *ppu, const LayerCfg &c, int py, int hofs, int a, int b, uint16_t *out, bool side,
                  bool merge) {
  constexpr int kShift = kBig ? 4 : 3;
  constexpr uint32_t kWordsPerTile = kBpp * 4;
  const uint16_t *vram = ppu->mem.vram;
  const uint8_t sc = ppu->r.bgsc[c.n];
  const int wmask = ((sc & 1) ? 64 : 32) * (1 << kShift) - 1;
  const int hmask = ((sc & 2) ? 64 : 32) * (1 << kShift) - 1;
  py &= hmask;
  const int ty = py >> kShift;
  const uint16_t row_lo = map_addr(sc, 0, ty), row_hi = map_addr(sc, 32, ty);
  const uint32_t cbase = char_base(ppu, c.n);
  const int ry0 = py & 7, sy0 = (py >> 3) & 1;
  uint16_t words[16];
  level_words(c, words);
  const uint16_t keep = c.keep;
  uint16_t *o = out + kOrigin;
  int x = a;
  while (x < b) {
    const int px = (x + hofs) & wmask;
    const int xs = x - (px & 7);
    const int tx = px >> kShift;
    const uint16_t addr = (uint16_t)(((tx & 32) ? row_hi : row_lo) + (tx & 31));
    uint16_t e = vram[addr & 0x7FFF];
    if (c.cache >= 0) e = wide_tilemap_lookup(c.cache, vram, x - (px & ((1 << kShift) - 1)), py, addr, e);
    int ch = e & 0x3FF;
    uint64_t pix = 0;
    if (!side || (ch >= ppu->tile_lo && ch <= ppu->tile_hi)) {
      const int ry = (e & 0x8000) ? 7 - ry0 : ry0;
      if (kBig) {
        int sx = ((px >> 3) & 1) ^ ((e >> 14) & 1);
        int sy = sy0 ^ (e >> 15);
        ch = (ch + sx + 16 * sy) & 0x3FF;
      }
      pix = tile_row<kBpp>(vram, cbase + (uint32_t)ch * kWordsPerTile, ry, (e >> 14) & 1);
    }
    const uint16_t word = words[(e >> 10) & 15];
    if (x == xs && xs + 8 <= b) {
      if (!merge) store8(o + xs, pix, word);
      else if (pix) merge8(o + xs, pix, word, keep);
      x = xs + 8;
      continue;
    }
    const int xe = std::min(xs + 8, b);
    if (merge && xs >= -kOrigin && xs + 8 <= kPpuLineWords - kOrigin) {
      // A tile cut by the run's ends: the whole eight columns merge with the
      // lanes outside [x, xe) cleared, which leaves those columns as they are.
      const uint64_t lanes = (~0ull << (8 * (x - xs))) & (~0ull >> (8 * (xs + 8 - xe)));
      if (pix & lanes) merge8(o + xs, pix & lanes, word, keep);
      x = xe;
      continue;
    }
    for (int i = x; i < xe; i++) {
      uint8_t v = (uint8_t)(pix >> (8 * (i - xs)));
      uint16_t w = v ? (uint16_t)(word + v) : 0;
      if (!merge) o[i] = w;
      else if (o[i] < (uint16_t)(w & keep)) o[i] = w;
    }
    x = xe;
  }
}

// Columns [a, b) of one tile (a run's cut end) merged into a line buffer:
// the tile's eight columns at once with the lanes outside [a, b) cleared,
// which leaves those columns as they are; near the buffer's ends, column by
// column in decode_tiles.
template <int kBpp, bool kBig>
__attribute__((noinline)) void merge_cut_tile(const Ppu *ppu, const LayerCfg &c, int py, int hofs, int a, int b,
                                              uint16_t *out) {
  const int xs = a - ((a + hofs) & 7);
  if (xs < -kOrigin || xs + 8 > kPpuLineWords - kOrigin) {
    decode_tiles<kBpp, kBig>(ppu, c, py, hofs, a, b, out, false, true);
    return;
  }
  constexpr int kShift = kBig ? 4 : 3;
  const uint16_t *vram = ppu->mem.vram;
  const uint8_t sc = ppu->r.bgsc[c.n];
  const int wmask = ((sc & 1) ? 64 : 32) * (1 << kShift) - 1;
  const int hmask = ((sc & 2) ? 64 : 32) * (1 << kShift) - 1;
  const int y = py & hmask;
  const int px = (xs + hofs) & wmask;
  const uint16_t e = vram[map_addr(sc, px >> kShift, y >> kShift) & 0x7FFF];
  int ch = e & 0x3FF;
  if (kBig) ch = (ch + (((px >> 3) & 1) ^ ((e >> 14) & 1)) + 16 * (((y >> 3) & 1) ^ (e >> 15))) & 0x3FF;
  const FlipRows flip = flip_rows(y & 7);
  const int flips = e >> 14;
  const uint64_t lanes = (~0ull << (8 * (a - xs))) & (~0ull >> (8 * (xs + 8 - b)));
  const uint64_t pix =
      tile_row_with<kBpp>(*flip.table[flips], vram, char_base(ppu, c.n) + (uint32_t)ch * kBpp * 4, flip.row[flips]) &
      lanes;
  if (!pix) return;
  // The level word of entry bits 10-13 (palette, priority), as level_words.
  const uint16_t word = (uint16_t)(((e & 0x2000) ? c.hi : c.lo) + ((e >> 10) & 7) * c.palmul);
  merge8(out + kOrigin + xs, pix, word, c.keep);
}

// The common case: no cache, no tile-number filter, compare-and-store into a
// line buffer. Partial tiles at the ends go through decode_tiles.
template <int kBpp, bool kBig>
void merge_tiles(const Ppu *ppu, const LayerCfg &c, int py, int hofs, int a, int b, uint16_t *out) {
  constexpr int kShift = kBig ? 4 : 3;
  constexpr uint32_t kWordsPerTile = kBpp * 4;
  int first = a + ((8 - ((a + hofs) & 7)) & 7);  // first column starting a tile
  if (first > b) first = b;
  if (a < first) merge_cut_tile<kBpp, kBig>(ppu, c, py, hofs, a, first, out);
  const int last = first + ((b - first) & ~7);
  if (first < last) {
    const uint16_t *vram = ppu->mem.vram;
    const uint8_t sc = ppu->r.bgsc[c.n];
    const int wmask = ((sc & 1) ? 64 : 32) * (1 << kShift) - 1;
    const int hmask = ((sc & 2) ? 64 : 32) * (1 << kShift) - 1;
    const int y = py & hmask;
    const int ty = y >> kShift;
    const uint16_t row_lo = map_addr(sc, 0, ty), row_hi = map_addr(sc, 32, ty);
    const uint32_t cbase = char_base(ppu, c.n);
    const int ry0 = y & 7, sy0 = (y >> 3) & 1;
    uint16_t *o = out + kOrigin;
    // The last tile decoded: a run of the same tilemap entry (a blank or a
    // repeated pattern tile) reuses its pixels. The key is the entry and,
    // for 16x16 tiles, which half of the tile the column falls in.
    uint32_t last_key = 0xFFFFFFFFu;
    uint64_t last_pix = 0;
    const FlipRows flip = flip_rows(ry0);
    auto walk = [&](auto put) {
      int px = (first + hofs) & wmask;
      int x = first;
      while (x < last) {
        // One 32-entry block of the tilemap row at a time: its entries lie
        // side by side in VRAM, and the row wraps only at a block's end.
        const int tx = px >> kShift;
        const uint16_t *entry = vram + ((((tx & 32) ? row_hi : row_lo) + (tx & 31)) & 0x7FFF);
        const int half0 = kBig ? (px >> 3) & 1 : 0;  // 16x16: the right half of the first tile
        const int steps = std::min(kBig ? (32 - (tx & 31)) * 2 - half0 : 32 - (tx & 31), (last - x) >> 3);
        uint16_t *d = o + x;
        for (int k = 0; k < steps; k++, d += 8) {
          const int half = kBig ? (k + half0) & 1 : 0;
          const uint16_t e = entry[kBig ? (k + half0) >> 1 : k];
          const uint32_t key = kBig ? (uint32_t)e | (uint32_t)half << 16 : e;
          uint64_t pix;
          if (key == last_key) {
            pix = last_pix;
          } else {
            int ch = e & 0x3FF;
            if (kBig) ch = (ch + (half ^ ((e >> 14) & 1)) + 16 * (sy0 ^ (e >> 15))) & 0x3FF;
            const int flips = e >> 14;
            pix = tile_row_with<kBpp>(*flip.table[flips], vram, cbase + (uint32_t)ch * kWordsPerTile, flip.row[flips]);
            last_key = key;
            last_pix = pix;
          }
          if (!pix) {
            // A run of this blank entry (an empty stretch of a text or
            // status layer) is passed an entry at a time.
            if (!kBig) {
#if defined(__SSE2__)
              // Eight entries a step while all eight lie inside the block.
              const __m128i same = _mm_set1_epi16((short)e);
              while (k + 9 <= steps) {
                const uint32_t eq = (uint32_t)_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_loadu_si128((const __m128i *)(entry + k + 1)), same));
                if (eq != 0xFFFF) {
                  const int n = std::countr_zero(~eq) / 2;  // equal entries before the first other one
                  k += n;
                  d += 8 * n;
                  break;
                }
                k += 8;
                d += 64;
              }
#endif
              while (k + 1 < steps && entry[k + 1] == e) k++, d += 8;
            }
            continue;
          }
          put(d, pix, (e >> 10) & 15);
        }
        x += 8 * steps;
        px = (px + 8 * steps) & wmask;
      }
    };
#if defined(__SSE2__)
    const MergeWords &mw = merge_words_for(c, kBpp == 8 ? 255 : (1 << kBpp) - 1);
    if (mw.fixed_levels)
      walk([&](uint16_t *d, uint64_t pix, int pal) { merge8_level(d, pix, mw.base[pal], mw.level[pal]); });
    else
      walk([&](uint16_t *d, uint64_t pix, int pal) { merge8_with(d, pix, mw.base[pal], mw.keep); });
#else
    uint16_t words[16];
    level_words(c, words);
    const uint16_t keep = c.keep;
    walk([&](uint16_t *d, uint64_t pix, int pal) { merge8(d, pix, words[pal], keep); });
#endif
  }
  if (last < b) merge_cut_tile<kBpp, kBig>(ppu, c, py, hofs, last, b, out);
}

void decode_run(const Ppu *ppu, const LayerCfg &c, int py, int hofs, int a, int b, uint16_t *out, bool side,
                bool merge) {
  if (merge && !side && c.cache < 0) {
    switch (c.bpp * 2 + (c.big ? 1 : 0)) {
      case 4: merge_tiles<2, false>(ppu, c, py, hofs, a, b, out); return;
      case 5: merge_tiles<2, true>(ppu, c, py, hofs, a, b, out); return;
      case 8: merge_tiles<4, false>(ppu, c, py, hofs, a, b, out); return;
      case 9: merge_tiles<4, true>(ppu, c, py, hofs, a, b, out); return;
      case 16: merge_tiles<8, false>(ppu, c, py, hofs, a, b, out); return;
      default: merge_tiles<8, true>(ppu, c, py, hofs, a, b, out); return;
    }
  }
  switch (c.bpp * 2 + (c.big ? 1 : 0)) {
    case 4: decode_tiles<2, false>(ppu, c, py, hofs, a, b, out, side, merge); break;
    case 5: decode_tiles<2, true>(ppu, c, py, hofs, a, b, out, side, merge); break;
    case 8: decode_tiles<4, false>(ppu, c, py, hofs, a, b, out, side, merge); break;
    case 9: decode_tiles<4, true>(ppu, c, py, hofs, a, b, out, side, merge); break;
    case 16: decode_tiles<8, false>(ppu, c, py, hofs, a, b, out, side, merge); break;
    default: decode_tiles<8, true>(ppu, c, py, hofs, a, b, out, side, merge); break;
  }
}

// Mode 2: each 8-pixel tile column takes its scroll from BG3's tilemap.
void decode_opt(const Ppu *ppu, const LayerCfg &c, int line, int a, int b, uint16_t *out, bool merge) {
  const PpuRegs &r = ppu->r;
  const int hofs = r.hofs[c.n], vofs = r.vofs[c.n];
  const int fine = hofs & 7;
  const uint8_t sc3 = r.bgsc[2];
  const int ty0 = r.vofs[2] >> 3;
  const uint16_t enable = (uint16_t)(0x2000 << c.n);
  const uint16_t *vram = ppu->mem.vram;
  int x = a;
  bool first = a < 8 - fine;
  while (x < b) {
    const int xs = x - ((x + hofs) & 7);
    const int xe = std::min(xs + 8, b);
    int h = hofs, v = vofs;
    if (!first) {
      int col = (xs - 1 + r.hofs[2]) >> 3;
      uint16_t he = vram[map_addr(sc3, col, ty0) & 0x7FFF];
      uint16_t ve = vram[map_addr(sc3, col, ty0 + 1) & 0x7FFF];
      if (he & enable) h = (he & 0x3F8) | fine;
      if (ve & enable) v = ve & 0x3FF;
    }
    first = false;
    decode_run(ppu, c, line + v, h, x, xe, out, false, merge);
    x = xe;
  }
}

// Mode 7 plane (modes 4-7 BG1).
int sext13(int v) { return ((v & 0x1FFF) ^ 0x1000) - 0x1000; }
int clip10(int v) { return (v & 0x2000) ? (v | ~0x3FF) : (v & 0x3FF); }

// Plane pixels of columns [a, b). With kDirect the non-zero ones are stored
// straight into the line buffer (BG1 is the first layer drawn in these
// modes, so it always wins there); otherwise every column is written to the
// scratch row, 0 for clear.
template <bool kClip, bool kDirect>
void mode7_columns(const uint16_t *vram, int X, int Y, int sx, int sy, bool char0, int a, int b, uint16_t *t) {
  for (int x = a; x < b; x++, X += sx, Y += sy) {
    int ch;
    if (kClip && ((unsigned)X > 0x3FFFF || (unsigned)Y > 0x3FFFF)) {
      if (!char0) {
        if (!kDirect) t[x] = 0;
        continue;
      }
      ch = 0;
    } else {
      ch = vram[((X >> 11) & 127) | ((Y >> 4) & 0x3F80)] & 0xFF;
    }
    uint8_t pix = (uint8_t)(vram[((Y >> 5) & 0x38) | (ch << 6) | ((X >> 8) & 7)] >> 8);
    if (kDirect) {
      if (pix) t[x] = (uint16_t)(0x5000 | pix);
    } else {
      t[x] = pix ? (uint16_t)(0x5000 | pix) : 0;
    }
  }
}

void decode_mode7(const Ppu *ppu, int line, bool mosaic, int a, int b, uint16_t *out, bool direct) {
  const PpuRegs &r = ppu->r;
  int y = mosaic ? ppu->mosaic_map[line & 255] : line;
  if (r.m7sel & 2) y = 255 - y;
  const int cx = sext13(r.m7x), cy = sext13(r.m7y);
  const int dx = clip10(sext13(r.m7hofs) - cx), dy = clip10(sext13(r.m7vofs) - cy);
  const int ma = r.m7a, mb = r.m7b, mc = r.m7c, md = r.m7d;
  const int x0 = cx * 256 + ((ma * dx) & ~63) + ((mb * y) & ~63) + ((mb * dy) & ~63);
  const int y0 = cy * 256 + ((mc * dx) & ~63) + ((md * y) & ~63) + ((md * dy) & ~63);
  const bool hflip = (r.m7sel & 1) != 0;
  const int k = hflip ? 255 - a : a;
  const int X = x0 + ma * k, Y = y0 + mc * k;
  const int sx = hflip ? -ma : ma, sy = hflip ? -mc : mc;
  const bool clip = (r.m7sel & 0x80) != 0;
  const bool char0 = (r.m7sel & 0x40) != 0;
  const uint16_t *vram = ppu->mem.vram;
  uint16_t *t = out + kOrigin;
  if (clip) {
    if (direct) mode7_columns<true, true>(vram, X, Y, sx, sy, char0, a, b, t);
    else mode7_columns<true, false>(vram, X, Y, sx, sy, char0, a, b, t);
  } else {
    if (direct) mode7_columns<false, true>(vram, X, Y, sx, sy, char0, a, b, t);
    else mode7_columns<false, false>(vram, X, Y, sx, sy, char0, a, b, t);
  }
}

// Horizontal mosaic: runs break at the positive multiples of s; each run
// shows the pixel of its own first column.
void mosaic_runs(uint16_t *tmp, int a, int b, int s) {
  if (s <= 1) return;
  uint16_t *t = tmp + kOrigin;
  int x = a;
  while (x < b) {
    int next = x < s ? s : (x / s + 1) * s;
    if (next > b) next = b;
    uint16_t v = t[x];
    for (int i = x + 1; i < next; i++) t[i] = v;
    x = next;
  }
}

// Compare-and-store of decoded words into dst over [a, b).
void merge_level(uint16_t *dst, const uint16_t *tmp, int a, int b, uint16_t keep) {
  if (a < b) merge_words(dst + kOrigin + a, tmp + kOrigin + a, b - a, keep);
}

void merge_max(uint16_t *dst, const uint16_t *src, int a, int b) {
  if (a < b) max_words(dst + kOrigin + a, src + kOrigin + a, b - a);
}

// A layer drawn on its own (extra-layer slot, layer mask B picture) joins
// the screen buffer: the larger word wins, or for a level-only compare the
// word of a higher level (slot zeros and backdrop words never win).
void merge_layer(const LayerCfg &c, uint16_t *dst, const uint16_t *src, int a, int b) {
  if (c.keep == kLevelOnly) merge_level(dst, src, a, b, kLevelOnly);
  else merge_max(dst, src, a, b);
}

void spans_for(const Ppu *ppu, int layer, int line, uint8_t win_bits, LayerSpans *sp) {
  if ((win_bits >> layer) & 1) ppu_window_spans(ppu, layer, line, sp);
  else ppu_layer_spans(ppu, layer, line, sp);
}

// Splits every segment that crosses column 0 or 256 (designated layer).
void split_at_edges(LayerSpans *sp) {
  LayerSpans out{};
  int n = 0;
  out.edges[0] = sp->edges[0];
  for (int s = 0; s < sp->count; s++) {
    int a = sp->edges[s], b = sp->edges[s + 1];
    bool m = (sp->mask >> s) & 1;
    for (int cut : {0, 256}) {
      if (a < cut && cut < b && n < 7) {
        out.edges[++n] = (int16_t)cut;
        if (m) out.mask |= (uint8_t)(1u << (n - 1));
        a = cut;
      }
    }
    out.edges[++n] = (int16_t)b;
    if (m) out.mask |= (uint8_t)(1u << (n - 1));
  }
  out.count = (uint8_t)n;
  *sp = out;
}

// Draws layer cfg over its unmasked segments into dst.
void draw_layer_into(Ppu *ppu, const LayerCfg &c, int line, const LayerSpans &sp, uint16_t *dst, Scratch &sc) {
  const PpuRegs &r = ppu->r;
  const int msize = (r.mosaic >> 4) + 1;
  const int py = (c.mosaic ? ppu->mosaic_map[line & 255] : line) + r.vofs[c.n];
  const int hofs = r.hofs[c.n];
  for (int s = 0; s < sp.count; s++) {
    if ((sp.mask >> s) & 1) continue;
    int a = sp.edges[s], b = sp.edges[s + 1];
    if (a >= b) continue;
    // Without mosaic the words go straight into dst; with it they are
    // decoded first so that runs can copy their first column.
    uint16_t *out = c.mosaic ? sc.tmp : dst;
    const bool merge = !c.mosaic;
    if (c.opt) {
      decode_opt(ppu, c, line, a, b, out, merge);
    } else if (c.designated && (a < 0 || a >= 256)) {
      decode_run(ppu, c, band_row(ppu, py), hofs, a, b, out, true, merge);
    } else {
      decode_run(ppu, c, py, hofs, a, b, out, false, merge);
    }
    if (c.mosaic) {
      mosaic_runs(sc.tmp, a, b, msize);
      merge_level(dst, sc.tmp, a, b, c.keep);
    }
  }
}

void draw_mode7_into(Ppu *ppu, int line, bool mosaic, const LayerSpans &sp, uint16_t *dst, Scratch &sc) {
  const int msize = (ppu->r.mosaic >> 4) + 1;
  for (int s = 0; s < sp.count; s++) {
    if ((sp.mask >> s) & 1) continue;
    int a = sp.edges[s], b = sp.edges[s + 1];
    if (a >= b) continue;
    if (!mosaic) {
      decode_mode7(ppu, line, false, a, b, dst, true);
      continue;
    }
    decode_mode7(ppu, line, true, a, b, sc.tmp, false);
    mosaic_runs(sc.tmp, a, b, msize);
    merge_level(dst, sc.tmp, a, b, 0xFF00);
  }
}

bool slot_active(const Ppu *ppu, int n, int line) {
  const ExtraLayer &e = ppu->extra[n];
  return e.buffer && e.pitch && e.x0 < e.x1 && e.y0 < e.y1 && e.y0 <= line - 1 && line - 1 < e.y1;
}

// One BG layer with the widescreen rules around it: extra-layer diversion,
// layer mask B repeat and the plain draw.
void draw_bg(Ppu *ppu, const LayerCfg &c, int line, int screen, uint16_t *buf, uint8_t win_bits, bool divertible,
             bool repeatable, Scratch &sc) {
  LayerSpans sp;
  spans_for(ppu, c.n, line, win_bits, &sp);
  if (c.designated) split_at_edges(&sp);

  const bool divert = divertible && slot_active(ppu, c.n, line);
  uint16_t *target = buf;
  if (divert) {
    target = ppu->line_extra[c.n];
    std::memset(target, 0, sizeof ppu->line_extra[c.n]);
  }

  if (repeatable && ((ppu->layer_mask_b >> c.n) & 1)) {
    int lo, hi;
    fill_range(ppu, &lo, &hi);
    fill_words(sc.priv, lo, hi, kBackdrop);
    draw_layer_into(ppu, c, line, sp, sc.priv, sc);
    uint16_t *d = target + kOrigin;
    const uint16_t *p = sc.priv + kOrigin;
    const int L = ppu->ws_left, R = ppu->ws_right;
    if (c.keep == kLevelOnly) {
      merge_words(d, p, 256, kLevelOnly);
      merge_words(d - L, p + 256 - L, L, kLevelOnly);
      merge_words(d + 256, p, R, kLevelOnly);
    } else {
      max_words(d, p, 256);
      max_words(d - L, p + 256 - L, L);
      max_words(d + 256, p, R);
    }
  } else {
    draw_layer_into(ppu, c, line, sp, target, sc);
  }

  if (divert) {
    if (screen == 0) ppu_compose_extra_layer(ppu, c.n, line);
    const ExtraLayer &e = ppu->extra[c.n];
    const int W = ppu->ws_width;
    if (e.exclusive) {
      merge_layer(c, buf, target, -W, std::min<int>(e.x0, 256 + W));
      merge_layer(c, buf, target, std::max<int>(e.x1, -W), 256 + W);
    } else {
      merge_layer(c, buf, target, -W, 256 + W);
    }
  }
}

LayerCfg layer_cfg(const Ppu *ppu, int n, int bpp, uint16_t hi, uint16_t lo) {
  LayerCfg c{};
  c.n = n;
  c.bpp = bpp;
  c.big = (ppu->r.bgmode >> (4 + n)) & 1;
  c.cache = -1;
  c.hi = hi;
  c.lo = lo;
  c.palmul = bpp == 2 ? 4 : bpp == 4 ? 16 : 0;
  c.pixmask = bpp == 2 ? 3 : bpp == 4 ? 15 : 0xFF;
  c.keep = (uint16_t)~c.pixmask;
  return c;
}

}  // namespace

void ppu_draw_backgrounds(Ppu *ppu, int line, int screen) {
  const PpuRegs &r = ppu->r;
  uint16_t *buf = screen ? ppu->line_sub : ppu->line_main;
  const uint8_t desig = (screen ? r.ts : r.tm) & ppu_layer_mask;
  const uint8_t win_bits = screen ? r.tsw : r.tmw;
  const int mode = r.bgmode & 7;
  Scratch sc;
  LayerSpans sp;

  auto copy_sprites = [&](bool merge) {
    if (!ppu->obj_on_line || !(desig & 0x10)) return;
    spans_for(ppu, 4, line, win_bits, &sp);
    for (int s = 0; s < sp.count; s++) {
      if ((sp.mask >> s) & 1) continue;
      int a = sp.edges[s], b = sp.edges[s + 1];
      if (merge) {
        merge_max(buf, ppu->line_obj, a, b);
      } else {
        std::memcpy(buf + kOrigin + a, ppu->line_obj + kOrigin + a, (size_t)(b - a) * 2);
      }
    }
  };

  if (mode >= 4) {
    // Modes 4-7 draw BG1 as the mode-7 plane; EXTBG is not drawn.
    if (desig & 1) {
      spans_for(ppu, 0, line, win_bits, &sp);
      bool mosaic = (r.mosaic & 1) != 0;
      if (slot_active(ppu, 0, line)) {
        uint16_t *target = ppu->line_extra[0];
        std::memset(target, 0, sizeof ppu->line_extra[0]);
        draw_mode7_into(ppu, line, mosaic, sp, target, sc);
        if (screen == 0) ppu_compose_extra_layer(ppu, 0, line);
        const ExtraLayer &e = ppu->extra[0];
        const int W = ppu->ws_width;
        if (e.exclusive) {
          merge_max(buf, target, -W, std::min<int>(e.x0, 256 + W));
          merge_max(buf, target, std::max<int>(e.x1, -W), 256 + W);
        } else {
          merge_max(buf, target, -W, 256 + W);
        }
      } else {
        draw_mode7_into(ppu, line, mosaic, sp, buf, sc);
      }
    }
    copy_sprites(true);
    return;
  }

  copy_sprites(false);
  auto mosaic_on = [&](int n) { return r.mosaic >= 16 && ((r.mosaic >> n) & 1); };

  switch (mode) {
    case 0: {
      static const uint16_t kHi[4] = {0xC000, 0xB120, 0x3240, 0x3360};
      static const uint16_t kLo[4] = {0x8000, 0x7120, 0x1240, 0x1360};
      for (int n = 0; n < 4; n++) {
        if (!((desig >> n) & 1)) continue;
        LayerCfg c = layer_cfg(ppu, n, 2, kHi[n], kLo[n]);
        if (n == 3) c.keep = kLevelOnly;
        c.mosaic = mosaic_on(n);
        c.designated = ppu->designated == n + 1 && !c.mosaic && !c.big;
        if (c.big && n < 2 && wide_tilemap_enabled(n)) c.cache = n;
        draw_bg(ppu, c, line, screen, buf, win_bits, true, true, sc);
      }
      break;
    }
    case 1: {
      if (desig & 1) {
        LayerCfg c = layer_cfg(ppu, 0, 4, 0xC000, 0x8000);
        c.mosaic = mosaic_on(0);
        c.cache = wide_tilemap_enabled(0) ? 0 : -1;
        draw_bg(ppu, c, line, screen, buf, win_bits, true, true, sc);
      }
      if (desig & 2) {
        LayerCfg c = layer_cfg(ppu, 1, 4, 0xB100, 0x7100);
        c.mosaic = mosaic_on(1);
        c.cache = wide_tilemap_enabled(1) ? 1 : -1;
        draw_bg(ppu, c, line, screen, buf, win_bits, true, true, sc);
      }
      if (desig & 4) {
        LayerCfg c = layer_cfg(ppu, 2, 2, (r.bgmode & 8) ? 0xF200 : 0x3200, 0x1200);
        c.mosaic = mosaic_on(2);
        c.designated = ppu->designated == 3 && !c.mosaic && !c.big;
        draw_bg(ppu, c, line, screen, buf, win_bits, true, true, sc);
      }
      break;
    }
    case 2: {
      static const uint16_t kHi[2] = {0xC000, 0xB100};
      static const uint16_t kLo[2] = {0x8000, 0x7100};
      for (int n = 0; n < 2; n++) {
        if (!((desig >> n) & 1)) continue;
        LayerCfg c = layer_cfg(ppu, n, 4, kHi[n], kLo[n]);
        c.opt = true;
        draw_bg(ppu, c, line, screen, buf, win_bits, false, false, sc);
      }
      break;
    }
    case 3: {
      if (desig & 1) {
        LayerCfg c = layer_cfg(ppu, 0, 8, 0xC000, 0x8000);
        draw_bg(ppu, c, line, screen, buf, win_bits, false, false, sc);
      }
      if (desig & 2) {
        LayerCfg c = layer_cfg(ppu, 1, 4, 0xB100, 0x7100);
        c.cache = wide_tilemap_enabled(1) ? 1 : -1;
        draw_bg(ppu, c, line, screen, buf, win_bits, false, false, sc);
      }
      break;
    }
  }
}

void ppu_compose_extra_layer(Ppu *ppu, int slot, int line) {
  if (slot < 0 || slot >= kPpuExtraSlots || line < 1 || line > 240) return;
  ExtraLayer &e = ppu->extra[slot];
  if (!e.buffer || !e.pitch) return;
  uint32_t *row = (uint32_t *)((uint8_t *)e.buffer + (size_t)(line - 1) * e.pitch);
  if (slot == 4) return;  // no layer feeds slot 4; its row was only cleared
  const int cols = (int)(e.pitch / 4);
  const int h = std::max(0, (cols - 256) / 2);
  const int a = std::max<int>(e.x0, -h), b = std::min<int>(e.x1, cols - h);
  const uint16_t *src = ppu->line_extra[slot] + kOrigin;
  const uint16_t *cg = ppu->mem.cgram;
  const uint8_t *bt = ppu->bright;
  for (int x = a; x < b; x++) {
    uint8_t idx = (uint8_t)src[x];
    if (!idx) {
      row[x + h] = 0;
      continue;
    }
    uint16_t c = cg[idx];
    row[x + h] = 0xFF000000u | (uint32_t)bt[c & 31] << 16 | (uint32_t)bt[(c >> 5) & 31] << 8 | bt[(c >> 10) & 31];
  }
}
