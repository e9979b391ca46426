// The tactical view's picture, composed after the PPU drew the game's own
// lines: backgrounds sampled from the world maps, objects scaled from their
// pieces, the game's HUD sprites at native size, windows and colour math as
// the registers stood at line 100, and the captured BG3 on top.
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "port/render/tactical.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/scene.h"

namespace {

constexpr int kHeight = 224;
constexpr int kMaxWidth = kWsMaxFrameWidth;

WsTileLookup g_lookup;

// The object buffer, per output pixel: colour index (0 = empty), layer tag
// and priority, one plane each so a row compares 16 pixels at a time.
struct ObjRows {
  uint8_t colour[kHeight][kMaxWidth];
  uint8_t tag[kHeight][kMaxWidth];
  uint8_t priority[kHeight][kMaxWidth];
};
ObjRows g_obj;
WsColumnFlags g_columns[kMaxWidth];
int32_t g_game_x[kMaxWidth];
uint32_t g_colours[256];

uint32_t channel8(uint32_t c, uint32_t bright) { return ((c << 3 | c >> 2) * bright) / 15; }
uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t bright) {
  return channel8(r, bright) << 16 | channel8(g, bright) << 8 | channel8(b, bright);
}

// 4bpp pixel (row, col) of the tile at VRAM word `addr`.
uint8_t pixel4(const Ppu *s, uint32_t addr, int row, int col) {
  const uint16_t lo = s->mem.vram[(addr + row) & 0x7FFF];
  const uint16_t hi = s->mem.vram[(addr + 8 + row) & 0x7FFF];
  const int bit = 7 - col;
  return (uint8_t)((lo >> bit & 1) | (lo >> (8 + bit) & 1) << 1 | (hi >> bit & 1) << 2 | (hi >> (8 + bit) & 1) << 3);
}

struct LayerView {
  int layer;
  WsWorldBox box;
  int32_t scroll_x, scroll_y;  // scroll completed by the camera page
  uint32_t tile_base;
  uint8_t high_prio, low_prio;
  // World words of the blocks of the last block row sampled: every output
  // row crosses the same blocks, and several rows share a block row.
  int32_t cached_row;
  int32_t first_block;
  uint16_t words[128];
};

// One layer's pixels along an output row: colour index with palette (0 =
// transparent), priority, and the HD replacement pixel where one exists.
struct LayerRow {
  uint8_t colour[kMaxWidth];
  uint8_t priority[kMaxWidth];
  const uint32_t *hd[kMaxWidth];
};
LayerRow g_rows[2];
// Layer n enabled at output column j on the main (0) and sub (1) screen,
// windows applied.
uint8_t g_layer_on[2][2][kMaxWidth];

bool layer_on(const Ppu *s, int layer, int screen, int32_t x) {
  const uint8_t enable = screen ? s->r.ts : s->r.tm;
  const uint8_t win = screen ? s->r.tsw : s->r.tmw;
  if (!(enable >> layer & 1)) return false;
  return !((win >> layer & 1) && ws_window(s, layer, x));
}

// The layer along output row i (game row gy): the world tile of each 8 x 8
// block is looked up and its pixel row decoded once.
void sample_row(const Ppu *s, const uint8_t *wram, LayerView &L, int32_t gy, int32_t n, bool want_hd, LayerRow &out) {
  const int32_t wy = gy + L.scroll_y;
  const int32_t first = (g_game_x[0] + L.scroll_x) >> 3;
  const int32_t blocks = ((g_game_x[n - 1] + L.scroll_x) >> 3) - first + 1;
  const bool cache = blocks <= 128;
  if (cache && (wy >> 3) != L.cached_row) {
    for (int32_t k = 0; k < blocks; k++) L.words[k] = ws_world_tile(wram, L.layer, &L.box, (first + k) * 8, wy);
    L.cached_row = wy >> 3;
    L.first_block = first;
  }
  int32_t block = INT32_MIN;
  uint64_t pixels = 0;  // byte lane c = pixel c of the block's row
  uint8_t pal = 0, prio = 0;
  const uint32_t *hd = nullptr;
  int32_t hd_size = 0, hd_row = 0;
  bool hflip = false;
  for (int32_t j = 0; j < n; j++) {
    const int32_t wx = g_game_x[j] + L.scroll_x;
    if ((wx >> 3) != block) {
      block = wx >> 3;
      const uint16_t w = cache ? L.words[block - first] : ws_world_tile(wram, L.layer, &L.box, wx, wy);
      const int row = (w & 0x8000) ? 7 - (wy & 7) : (wy & 7);
      hflip = (w & 0x4000) != 0;
      const uint32_t addr = L.tile_base + (w & 0x3FFu) * 16u;
      const uint16_t lo = s->mem.vram[(addr + row) & 0x7FFF], hi = s->mem.vram[(addr + 8 + row) & 0x7FFF];
      pixels = ws_row_lanes((uint8_t)lo, (uint8_t)(lo >> 8), (uint8_t)hi, (uint8_t)(hi >> 8));
      pal = (uint8_t)(((w >> 10) & 7) * 16);
      prio = (w & 0x2000) ? L.high_prio : L.low_prio;
      hd = nullptr;
      hd_size = 0;
      if (want_hd && g_lookup) {
        hd = g_lookup(s, (uint16_t)L.tile_base, (uint16_t)(w & 0x3FF), pal, &hd_size);
        if (!hd || hd_size <= 0) hd = nullptr;
        hd_row = row * hd_size / 8;
      }
    }
    const int col = hflip ? 7 - (wx & 7) : (wx & 7);
    const uint8_t v = (uint8_t)(pixels >> (8 * col) & 0x0F);
    out.colour[j] = v ? (uint8_t)(pal + v) : 0;
    out.priority[j] = v ? prio : 0;
    if (want_hd) out.hd[j] = hd ? &hd[(size_t)hd_row * hd_size + col * hd_size / 8] : nullptr;
  }
}

// Scaled piece into the object buffer.
void draw_piece(const Ppu *s, const WsViewGeometry &g, int32_t n, const WsPiece &p) {
  const int32_t x0 = (int32_t)tactical_scale(p.x, g.origin_x, n, g.view_w);
  const int32_t x1 = (int32_t)tactical_scale(p.x + p.size, g.origin_x, n, g.view_w);
  const int32_t y0 = (int32_t)tactical_scale(p.y, g.origin_y, kHeight, g.view_h);
  const int32_t y1 = (int32_t)tactical_scale(p.y + p.size, g.origin_y, kHeight, g.view_h);
  const uint8_t attr = (uint8_t)(p.word >> 8), tile = (uint8_t)p.word;
  uint32_t base = (uint32_t)(s->r.obsel & 7) * 0x2000u;
  if (attr & 1) base += (uint32_t)(((s->r.obsel >> 3) & 3) + 1) * 0x1000u;
  const uint8_t colour_base = (uint8_t)(128 + ((attr >> 1) & 7) * 16);
  const uint8_t tag = ((attr >> 1) & 7) >= 4 ? kTagObjHigh : kTagObjLow;
  const uint8_t prio = (uint8_t)(((attr >> 4) & 3) * 4 + 2);
  for (int32_t row = y0 < 0 ? 0 : y0; row <= (y1 > kHeight - 1 ? kHeight - 1 : y1); row++) {
    int32_t sy = g.origin_y + row * g.view_h / kHeight - p.y;
    if (sy < 0 || sy >= p.size) continue;
    if (attr & 0x80) sy = p.size - 1 - sy;
    for (int32_t col = x0 < 0 ? 0 : x0; col <= (x1 > n - 1 ? n - 1 : x1); col++) {
      int32_t sx = g.origin_x + col * g.view_w / n - p.x;
      if (sx < 0 || sx >= p.size) continue;
      if (attr & 0x40) sx = p.size - 1 - sx;
      if (g_obj.colour[row][col]) continue;
      const uint32_t t = ((tile & 0xF0u) + 16u * (uint32_t)(sy / 8) + ((tile + (uint32_t)sx / 8) & 0x0Fu)) & 0xFF;
      const uint8_t v = pixel4(s, (base + t * 16u) & 0x7FFF, sy & 7, sx & 7);
      if (v) {
        g_obj.colour[row][col] = (uint8_t)(colour_base + v);
        g_obj.tag[row][col] = tag;
        g_obj.priority[row][col] = prio;
      }
    }
  }
}

// The game's scoreboard and radar sprites at native size, centred.
void draw_hud_sprite(const Ppu *s, uint32_t *frame, int32_t n, const WsPiece &p) {
  const uint8_t attr = (uint8_t)(p.word >> 8), tile = (uint8_t)p.word;
  uint32_t base = (uint32_t)(s->r.obsel & 7) * 0x2000u;
  if (attr & 1) base += (uint32_t)(((s->r.obsel >> 3) & 3) + 1) * 0x1000u;
  const uint8_t pal = (uint8_t)((attr >> 1) & 7);
  const uint8_t tag = pal >= 4 ? kTagObjHigh : kTagObjLow;
  const int32_t left = (n - 256) / 2 + p.x;
  for (int32_t row = 0; row < p.size; row++) {
    const int32_t oy = p.y + row;
    if (oy < 0 || oy >= kHeight) continue;
    const int32_t sy = (attr & 0x80) ? p.size - 1 - row : row;
    for (int32_t col = 0; col < p.size; col++) {
      const int32_t ox = left + col;
      if (ox < 0 || ox >= n) continue;
      const int32_t sx = (attr & 0x40) ? p.size - 1 - col : col;
      const uint32_t t = ((tile & 0xF0u) + 16u * (uint32_t)(sy / 8) + ((tile + (uint32_t)sx / 8) & 0x0Fu)) & 0xFF;
      const uint8_t v = pixel4(s, (base + t * 16u) & 0x7FFF, sy & 7, sx & 7);
      if (v) frame[(size_t)oy * n + ox] = ws_colour_math(s, (uint8_t)(128 + pal * 16 + v), tag, 0, p.x + col);
    }
  }
}

// The winning sample of each column of one screen along a row: backdrop,
// then BG1 and BG2 by priority, then the object buffer.
struct Screen {
  uint8_t colour[kMaxWidth], priority[kMaxWidth], tag[kMaxWidth];
};
uint8_t g_obj_on[2][kMaxWidth];
uint32_t g_keep_mask[kMaxWidth];

// Where `take` is set, the three planes of the screen get the candidate's.
void take_bytes(Screen &sc, int32_t j0, int32_t n, const uint8_t *on, const uint8_t *colour, const uint8_t *tag,
                uint8_t fixed_tag, const uint8_t *priority, bool need_colour) {
  int32_t j = j0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i fixed = _mm_set1_epi8((char)fixed_tag);
  for (; j + 16 <= n; j += 16) {
    const __m128i p = _mm_loadu_si128((const __m128i *)(priority + j));
    const __m128i cur = _mm_loadu_si128((const __m128i *)(sc.priority + j));
    __m128i take = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(on + j)), zero),
                                    _mm_cmpgt_epi8(p, cur));  // priorities are below 128
    const __m128i c = _mm_loadu_si128((const __m128i *)(colour + j));
    if (need_colour) take = _mm_andnot_si128(_mm_cmpeq_epi8(c, zero), take);
    auto blend = [&](uint8_t *dst, __m128i v) {
      const __m128i d = _mm_loadu_si128((const __m128i *)(dst + j));
      _mm_storeu_si128((__m128i *)(dst + j), _mm_or_si128(_mm_and_si128(take, v), _mm_andnot_si128(take, d)));
    };
    blend(sc.colour, c);
    blend(sc.priority, p);
    blend(sc.tag, tag ? _mm_loadu_si128((const __m128i *)(tag + j)) : fixed);
  }
#endif
  for (; j < n; j++) {
    if (!on[j] || priority[j] <= sc.priority[j] || (need_colour && !colour[j])) continue;
    sc.colour[j] = colour[j];
    sc.priority[j] = priority[j];
    sc.tag[j] = tag ? tag[j] : fixed_tag;
  }
}

// The winning sample of each column of one screen along row i: backdrop,
// then BG1 and BG2 by priority, then the object buffer.
void pick_samples(Screen &sc, int screen, int32_t n, const bool layer_used[2], int32_t i) {
  std::memset(sc.colour, 0, (size_t)n);
  std::memset(sc.priority, 0, (size_t)n);
  std::memset(sc.tag, kTagBackdrop, (size_t)n);
  // A transparent layer pixel has priority 0 and never wins.
  for (int l = 0; l < 2; l++)
    if (layer_used[l])
      take_bytes(sc, 0, n, g_layer_on[l][screen], g_rows[l].colour, nullptr, (uint8_t)l, g_rows[l].priority, false);
  take_bytes(sc, 0, n, g_obj_on[screen], g_obj.colour[i], g_obj.tag[i], 0, g_obj.priority[i], true);
}

bool same_sprite(const WsPiece &a, const WsPiece &b) {
  return (a.x & 0x1FF) == (b.x & 0x1FF) && (a.y & 0xFF) == (b.y & 0xFF) && a.size == b.size && a.word == b.word;
}

}  // namespace

void ws_set_tile_lookup(WsTileLookup lookup) { g_lookup = lookup; }

// ---- Windows and colour math -----------------------------------------------------------

uint8_t ws_window(const Ppu *s, int area, int32_t x) {
  uint8_t nibble, logic;
  switch (area) {
    case 0: nibble = s->r.w12sel & 15, logic = s->r.wbglog & 3; break;
    case 1: nibble = s->r.w12sel >> 4, logic = (s->r.wbglog >> 2) & 3; break;
    case 2: nibble = s->r.wobjsel & 15, logic = s->r.wobjlog & 3; break;
    default: nibble = s->r.wobjsel >> 4, logic = (s->r.wobjlog >> 2) & 3; break;
  }
  auto covers = [x](uint8_t l, uint8_t r) { return l <= r && (x >= l || l == 0) && (x <= r || r == 255); };
  const bool on1 = nibble & 2, on2 = nibble & 8;
  const uint8_t w1 = (uint8_t)(covers(s->r.wh[0], s->r.wh[1]) ^ (nibble & 1));
  const uint8_t w2 = (uint8_t)(covers(s->r.wh[2], s->r.wh[3]) ^ ((nibble >> 2) & 1));
  if (!on1 && !on2) return 0;
  if (on1 != on2) return on1 ? w1 : w2;
  switch (logic) {
    case 0: return w1 | w2;
    case 1: return w1 & w2;
    case 2: return w1 ^ w2;
    default: return (uint8_t) !(w1 ^ w2);
  }
}

WsColumnFlags ws_column_flags(const Ppu *s, int32_t x) {
  WsColumnFlags f;
  f.obj_window = ws_window(s, 2, x);
  f.colour_window = ws_window(s, 3, x);
  auto region = [&](int mode) -> uint8_t {
    return mode == 0 || (mode == 1 && f.colour_window) || (mode == 2 && !f.colour_window);
  };
  f.keep = region((s->r.cgwsel >> 6) & 3);
  f.math = region((s->r.cgwsel >> 4) & 3);
  return f;
}

uint32_t ws_colour_math(const Ppu *s, uint8_t main_index, uint8_t tag, uint8_t sub_index, int32_t x) {
  if (s->r.inidisp & 0x80) return 0;
  const WsColumnFlags f = ws_column_flags(s, x);
  const uint16_t c = f.keep ? s->mem.cgram[main_index] : 0;
  int32_t r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
  if (f.math && tag < 6 && (s->r.cgadsub >> tag & 1)) {
    const bool from_sub = (s->r.cgwsel & 2) && sub_index != 0;
    const uint16_t o = from_sub ? s->mem.cgram[sub_index] : s->r.fixed_color;
    const bool half = from_sub && (s->r.cgadsub & 0x40);
    const bool subtract = s->r.cgadsub & 0x80;
    auto mix = [&](int32_t a, int32_t v) {
      if (subtract) {
        const int32_t d = a - v;
        return half ? (d / 2 < 0 ? 0 : d / 2) : (d < 0 ? 0 : d);
      }
      return half ? (a + v) / 2 : (a + v > 31 ? 31 : a + v);
    };
    r = mix(r, o & 31);
    g = mix(g, (o >> 5) & 31);
    b = mix(b, (o >> 10) & 31);
  }
  return pack((uint32_t)r, (uint32_t)g, (uint32_t)b, s->r.inidisp & 15);
}

// ---- The composition -----------------------------------------------------------------------

uint64_t ws_compose_tactical(const Ppu *s, const uint8_t *wram, uint32_t *frame, const uint32_t *bg3, int32_t n,
                             int32_t height) {
  if (!s || !wram || !frame || height != kHeight || n < 1 || n > kMaxWidth) return 0;
  if (n != g_ws.geometry_width || !g_ws.view_active) return 0;
  LayerView layers[2];
  for (int l = 0; l < 2; l++)
    if (!ws_world_box(wram, l, &layers[l].box)) {
      g_ws.view_active = 0;
      return 0;
    }
  const WsViewGeometry g = g_ws.geometry;
  const uint8_t bright = s->r.inidisp & 15;
  const bool blank = s->r.inidisp & 0x80;

  for (int i = 0; i < 256; i++) {
    const uint16_t c = s->mem.cgram[i];
    g_colours[i] = pack(c & 31, (c >> 5) & 31, (c >> 10) & 31, bright);
  }
  for (int32_t j = 0; j < n; j++) {
    g_game_x[j] = g.origin_x + j * g.view_w / n;
    g_columns[j] = ws_column_flags(s, g_game_x[j]);
  }
  const uint16_t cam_x[2] = {le_get16(wram + kBgScrollBlock), le_get16(wram + kBg2H)};
  const uint16_t cam_y[2] = {le_get16(wram + kBg1V), le_get16(wram + kBg2V)};
  for (int l = 0; l < 2; l++) {
    LayerView &L = layers[l];
    L.layer = l;
    L.scroll_x = s->r.hofs[l] | (cam_x[l] & 0xFC00);
    L.scroll_y = s->r.vofs[l] | (cam_y[l] & 0xFC00);
    L.tile_base = (uint32_t)((l == 0 ? s->r.bg12nba & 15 : s->r.bg12nba >> 4) * 0x1000);
    L.high_prio = l == 0 ? 12 : 11;
    L.low_prio = l == 0 ? 8 : 7;
    L.cached_row = INT32_MIN;
  }

  // Objects: the pieces of the view in order, the game's other sprites
  // (those the pieces do not account for) woven in by OAM index; the score
  // and radar sprites are kept for drawing at native size.
  for (int i = 0; i < kHeight; i++)
    std::memset(g_obj.colour[i], 0, (size_t)n);  // tag and priority count only under a colour
  const WsPiece *pieces = ws_piece_list();
  const uint32_t count = ws_piece_count();
  static int16_t piece_oam[kWsPieceCapacity];
  for (uint32_t k = 0; k < count; k++) piece_oam[k] = -1;
  WsPiece extra[128], hud[128];
  int16_t extra_index[128];
  int extras = 0, huds = 0;
  for (int e = 0; e < 128; e++) {
    bool large;
    const WsPiece p = ws_oam_piece(s, e, &large);
    if (p.y >= 0xE0 || p.x + p.size < 1) continue;
    bool matched = false;
    for (uint32_t k = 0; k < count && !matched; k++)
      if (piece_oam[k] < 0 && same_sprite(pieces[k], p)) {
        piece_oam[k] = (int16_t)e;
        matched = true;
      }
    if (matched) continue;
    if (p.y < 32 || (p.y >= 160 && p.y <= 215 && p.x >= 88 && p.x <= 167)) {
      hud[huds++] = p;
    } else {
      extra_index[extras] = (int16_t)e;
      extra[extras++] = p;
    }
  }
  int next_extra = 0;
  for (uint32_t k = 0; k < count; k++) {
    if (piece_oam[k] >= 0)
      while (next_extra < extras && extra_index[next_extra] < piece_oam[k]) draw_piece(s, g, n, extra[next_extra++]);
    draw_piece(s, g, n, pieces[k]);
  }
  while (next_extra < extras) draw_piece(s, g, n, extra[next_extra++]);

  // Per column: layer enables with their windows, whether objects may show
  // on each screen, the clip mask; per frame: whether any colour math can
  // happen at all (most frames have none and take the plain path).
  const bool sub_screen = s->r.cgwsel & 2;
  const bool obj_main = s->r.tm & 0x10, obj_sub = s->r.ts & 0x10;
  bool layer_used[2] = {false, false};
  bool any_math = false;
  for (int32_t j = 0; j < n; j++) {
    const WsColumnFlags &cf = g_columns[j];
    any_math = any_math || (cf.math && (s->r.cgadsub & 0x3F));
    g_obj_on[0][j] = obj_main && !((s->r.tmw & 0x10) && cf.obj_window);
    g_obj_on[1][j] = obj_sub && !((s->r.tsw & 0x10) && cf.obj_window);
    g_keep_mask[j] = cf.keep ? 0xFFFFFFFFu : 0;
  }
  const bool need_sub = any_math && sub_screen;
  for (int l = 0; l < 2; l++)
    for (int32_t j = 0; j < n; j++) {
      g_layer_on[l][0][j] = layer_on(s, l, 0, g_game_x[j]);
      g_layer_on[l][1][j] = need_sub && g_columns[j].math && layer_on(s, l, 1, g_game_x[j]);
      layer_used[l] = layer_used[l] || g_layer_on[l][0][j] || g_layer_on[l][1][j];
    }

  static Screen main_row, sub_row;
  for (int32_t i = 0; i < kHeight; i++) {
    uint32_t *out = frame + (size_t)i * n;
    if (blank) {
      std::memset(out, 0, (size_t)n * 4);
    } else {
      const int32_t gy = g.origin_y + i * g.view_h / kHeight;
      for (int l = 0; l < 2; l++)
        if (layer_used[l]) sample_row(s, wram, layers[l], gy, n, g_lookup != nullptr, g_rows[l]);
      pick_samples(main_row, 0, n, layer_used, i);
      if (need_sub) pick_samples(sub_row, 1, n, layer_used, i);
      if (!any_math) {
        for (int32_t j = 0; j < n; j++) out[j] = g_colours[main_row.colour[j]] & g_keep_mask[j];
      } else {
        for (int32_t j = 0; j < n; j++) {
          const uint8_t tag = main_row.tag[j];
          if (g_columns[j].math && tag < 6 && (s->r.cgadsub >> tag & 1))
            out[j] = ws_colour_math(s, main_row.colour[j], tag, need_sub ? sub_row.colour[j] : 0, g_game_x[j]);
          else out[j] = g_colours[main_row.colour[j]] & g_keep_mask[j];
        }
      }
      if (g_lookup)
        for (int32_t j = 0; j < n; j++) {
          const uint8_t tag = main_row.tag[j];
          if (tag > kTagBg2 || !g_keep_mask[j] || !g_rows[tag].hd[j] ||
              (any_math && g_columns[j].math && (s->r.cgadsub >> tag & 1)))
            continue;
          const uint32_t h = *g_rows[tag].hd[j];
          if (!(h >> 24)) continue;
          out[j] = (((h >> 16) & 0xFF) * bright / 15) << 16 | (((h >> 8) & 0xFF) * bright / 15) << 8 |
                   ((h & 0xFF) * bright / 15);
        }
    }
    if (bg3) {
      // The game's BG3 where the capture holds an opaque pixel.
      const uint32_t *b = bg3 + (size_t)i * n;
      int32_t j = 0;
#if defined(__SSE2__)
      const __m128i alpha = _mm_set1_epi32((int)0xFF000000u), zero = _mm_setzero_si128();
      for (; j + 4 <= n; j += 4) {
        const __m128i v = _mm_loadu_si128((const __m128i *)(b + j));
        const __m128i empty = _mm_cmpeq_epi32(_mm_and_si128(v, alpha), zero);
        const __m128i o = _mm_loadu_si128((const __m128i *)(out + j));
        _mm_storeu_si128((__m128i *)(out + j),
                         _mm_or_si128(_mm_and_si128(empty, o), _mm_andnot_si128(empty, _mm_andnot_si128(alpha, v))));
      }
#endif
      for (; j < n; j++)
        if (b[j] >> 24) out[j] = b[j] & 0xFFFFFF;
    }
  }

  if (obj_main)
    for (int k = huds - 1; k >= 0; k--) draw_hud_sprite(s, frame, n, hud[k]);
  return 1;
}
