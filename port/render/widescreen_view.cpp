// The widescreen view of one frame: scene recognition, the delayed WRAM
// image, the swap of VRAM and OAM, and the three ways of filling the extra
// columns from the game's own data (world-map continuation of the pitch,
// edge repetition, the pitch-board rows).
#include "port/render/widescreen.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "port/render/ws_objects.h"
#include "port/render/tactical.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/modes.h"
#include "port/wram/resources.h"
#include "port/wram/scene.h"
#include "port/wram/script.h"

WsRenderState g_ws;

namespace {
// Zero everywhere except the object-cache keys, which start as "none".
struct WsStateInit {
  WsStateInit() { g_ws.key_a = g_ws.key_b = g_ws.view_key = 0xFFFF; }
} g_ws_init;
}  // namespace

namespace {

// WRAM offsets (bank $7E at 0, $7F at $10000).
// The cells read here are named in the map (port/wram/); the view's set-up
// word is kCupWord ($0050).
constexpr WramField kCameraX[2] = {kBgScrollBlock, kBg2H};
constexpr WramField kCameraY[2] = {kBg1V, kBg2V};
constexpr uint32_t kMetatiles[2] = {wram_index(kBg1Metatiles), wram_index(kBg2Metatiles)};
constexpr uint32_t kWorldMap[2] = {wram_index(kBg1WorldMap), wram_index(kBg2WorldMap)};
constexpr uint16_t kTilemapBase[2] = {0x0000, 0x1000};
constexpr int kWorldEntries = 4096;
constexpr int kEdgeCapacity = 512;

WsPiece g_pieces[kWsPieceCapacity];
uint32_t g_piece_count;

bool pitch_in_range(uint16_t w) { return w >= 128 && w <= 832 && (w % 64) == 0; }

uint16_t name_base(const Ppu *ppu) { return (uint16_t)(ppu->r.bg12nba | ppu->r.bg34nba << 8); }
bool mode1(const Ppu *ppu) { return (ppu->r.bgmode & ~8) == 1; }
uint8_t screens(const Ppu *ppu) { return (uint8_t)(ppu->r.tm | ppu->r.ts); }

// Word address of (row, column) in a 64x64 tilemap at base.
uint16_t map_addr(uint16_t base, int row, int col) {
  return (uint16_t)((base + ((col >> 5) & 1) * 0x400 + ((row >> 5) & 1) * 0x800 + (row & 31) * 32 + (col & 31)) &
                    0x7FFF);
}

// Brings dst up to src (n a multiple of 64), writing only the 64-byte blocks
// that differ: from one frame to the next most of WRAM stays as it was.
void copy_changed(uint8_t *dst, const uint8_t *src, size_t n) {
  for (size_t i = 0; i < n; i += 64) {
#if defined(__SSE2__)
    auto eq = [&](size_t k) {
      return _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(src + i + k)),
                            _mm_loadu_si128((const __m128i *)(dst + i + k)));
    };
    const __m128i all = _mm_and_si128(_mm_and_si128(eq(0), eq(16)), _mm_and_si128(eq(32), eq(48)));
    if (_mm_movemask_epi8(all) == 0xFFFF) continue;
#else
    if (std::memcmp(dst + i, src + i, 64) == 0) continue;
#endif
    std::memcpy(dst + i, src + i, 64);
  }
}

void clear_learned_state(void) {
  ws_tactical_table_clear();
  g_ws.have_last = 0;
  g_ws.view_valid = 0;
  g_ws.bound_ppu = nullptr;
  g_ws.objects_active = 0;
  ws_object_records_clear();
  ws_slot_table_clear();
}

// ---- Edge statistics ------------------------------------------------------------

// Distinct words of an edge list with their counts, in first-seen order.
struct EdgeStats {
  uint16_t word[kEdgeCapacity];
  uint16_t count[kEdgeCapacity];
  int distinct;
  int total;

  void add(uint16_t w) {
    total++;
    for (int i = 0; i < distinct; i++)
      if (word[i] == w) {
        count[i]++;
        return;
      }
    word[distinct] = w;
    count[distinct] = 1;
    distinct++;
  }
  int occurrences(uint16_t w) const {
    for (int i = 0; i < distinct; i++)
      if (word[i] == w) return count[i];
    return 0;
  }
  // Most frequent word; the first to reach the maximum wins.
  uint16_t most_frequent(void) const {
    int best = 0;
    for (int i = 1; i < distinct; i++)
      if (count[i] > count[best]) best = i;
    return distinct ? word[best] : 0;
  }
};

uint16_t pick_fill(const EdgeStats &s, const uint16_t *candidates, int n, uint16_t fallback) {
  int best = 2;  // a winner occurs at least three times
  uint16_t result = fallback;
  for (int i = 0; i < n; i++) {
    int k = s.occurrences(candidates[i]);
    if (k > best) {
      best = k;
      result = candidates[i];
    }
  }
  return result;
}

// ---- Continuations -------------------------------------------------------------------

// The pitch of one layer continued from its world map into the columns
// beyond the 256 the game drew, over the rows the picture shows.
// The world box and edge lists of a layer depend only on the world pitch,
// the layer's world map and its metatile set: they are kept with a copy of
// those and made again only when one of them changed (the map of a match
// stays the same from frame to frame).
struct WorldEdges {
  bool made;
  uint16_t pitch;
  uint8_t map[kWorldEntries];
  uint8_t metatiles[0x2000];
  WsWorldBox box;
  EdgeStats left, right;
  uint16_t left_default, right_default;
};
WorldEdges g_world_edges[2];

const WorldEdges *world_edges(const uint8_t *wram, int layer) {
  WorldEdges &e = g_world_edges[layer];
  const uint16_t pitch = le_get16(wram + wram_index(kWorldMapPitch));
  const uint8_t *map = wram + kWorldMap[layer];
  const uint8_t *metatiles = wram + kMetatiles[layer];
  if (e.made && e.pitch == pitch && std::memcmp(e.map, map, sizeof e.map) == 0 &&
      std::memcmp(e.metatiles, metatiles, sizeof e.metatiles) == 0)
    return &e;
  e.made = false;
  if (!ws_world_box(wram, layer, &e.box)) return nullptr;
  e.left.distinct = e.left.total = 0;
  e.right.distinct = e.right.total = 0;
  for (int32_t y = e.box.top; y < e.box.bottom && e.left.total < kEdgeCapacity; y += 8) {
    e.left.add(ws_world_tile(wram, layer, &e.box, e.box.left, y));
    e.right.add(ws_world_tile(wram, layer, &e.box, e.box.right - 8, y));
  }
  e.left_default = e.left.most_frequent();
  e.right_default = e.right.most_frequent();
  e.pitch = pitch;
  std::memcpy(e.map, map, sizeof e.map);
  std::memcpy(e.metatiles, metatiles, sizeof e.metatiles);
  e.made = true;
  return &e;
}

void continue_pitch(Ppu *ppu, const uint8_t *wram, int layer, int c) {
  const WorldEdges *edges = world_edges(wram, layer);
  if (!edges) return;
  const WsWorldBox box = edges->box;
  const EdgeStats &left_edge = edges->left, &right_edge = edges->right;
  const uint16_t left_default = edges->left_default;
  const uint16_t right_default = edges->right_default;

  const uint16_t hofs = ppu->r.hofs[layer];
  const uint16_t vofs = ppu->r.vofs[layer];
  const int32_t page_x = le_get16(wram + kCameraX[layer]) & 0xFC00;
  const int32_t page_y = le_get16(wram + kCameraY[layer]) & 0xFC00;
  const int32_t x0 = hofs | page_x;
  const int32_t y0 = (vofs & ~7) | page_y;
  // Output row r shows layer row VOFS + r + 1, so the last row is VOFS + 224.
  const int32_t y_last = ((vofs | page_y) + 224) & ~7;
  const int32_t x_first = (x0 - c) & ~7;
  const int32_t x_last = (x0 + 255 + c) & 0x1FFF8;
  const uint16_t base = kTilemapBase[layer];

  for (int32_t y = y0; y <= y_last; y += 8) {
    uint16_t cand[8];
    for (int k = 0; k < 8; k++) cand[k] = ws_world_tile(wram, layer, &box, box.left + 8 * k, y);
    const uint16_t left_fill = pick_fill(left_edge, cand, 8, left_default);
    for (int k = 0; k < 8; k++) cand[k] = ws_world_tile(wram, layer, &box, box.right - 8 - 8 * k, y);
    const uint16_t right_fill = pick_fill(right_edge, cand, 8, right_default);
    for (int32_t x = x_first; x <= x_last; x += 8) {
      if (!(x + 7 < x0 || x >= x0 + 256)) continue;  // the game's own columns
      uint16_t value;
      if (x < box.left) value = left_fill;
      else if (x >= box.right) value = right_fill;
      else value = ws_world_tile(wram, layer, &box, x, y);
      ws_vram_write(ppu, map_addr(base, y >> 3, x >> 3), value);
    }
  }
}

// Banner screens: each row's edge tiles repeated outward (columns 32..47
// take column 31, columns 48..63 take column 0).
void repeat_edges(Ppu *ppu, int layer) {
  const uint16_t base = (uint16_t)((ppu->r.bgsc[layer] & 0xFC) << 8);
  uint16_t *vram = ppu->mem.vram;
  for (int row = 0; row < 64; row++) {
    const uint16_t right = vram[map_addr(base, row, 31)];
    const uint16_t left = vram[map_addr(base, row, 0)];
    for (int col = 32; col < 48; col++) ws_vram_write(ppu, map_addr(base, row, col), right);
    for (int col = 48; col < 64; col++) ws_vram_write(ppu, map_addr(base, row, col), left);
  }
}

// Frame tiles of the pitch-board rows 5..22.
constexpr uint16_t kBoardFrameTile[18] = {0x11D, 0x110, 0x126, 0x126, 0x129, 0x12A, 0x12A, 0x126, 0x137,
                                          0x126, 0x12A, 0x12A, 0x129, 0x126, 0x126, 0x12A, 0x129, 0x151};

// The pitch board (BG1 scrolled by 128, visible map columns 16..47): its
// frame continues sideways by repeating the frame's own columns.
void continue_pitch_board(Ppu *ppu) {
  uint16_t *vram = ppu->mem.vram;
  auto at = [&](int row, int col) { return vram[map_addr(0, row, col)]; };
  const bool score_rows = (at(24, 18) & 0x3FF) == 0x1A1 && (at(24, 19) & 0x3FF) == 0x1A2 &&
                          (at(24, 20) & 0x3FF) == 0x1A3 && (at(25, 18) & 0x3FF) == 0x1A4 &&
                          (at(25, 19) & 0x3FF) == 0x1A5 && (at(25, 20) & 0x3FF) == 0x1A6;
  const bool bottom_row = (at(22, 19) & 0x3FF) == 0x151;
  for (int row = 0; row < 64; row++) {
    uint16_t v[32];
    for (int i = 0; i < 32; i++) v[i] = at(row, 16 + i);
    uint16_t left[16], right[16];
    if (row >= 5 && row <= 22 && (v[3] & 0x3FF) == kBoardFrameTile[row - 5]) {
      const int b = (row >= 12 && row <= 15) ? 0 : 1;
      for (int k = 0; k < 16; k++) {
        left[k] = (k & 1) ? v[b] : v[0];
        right[k] = (k & 1) ? v[31] : v[30];
      }
    } else if (row == 23 && bottom_row) {
      for (int k = 0; k < 16; k++) {
        left[k] = (k & 1) ? v[1] : v[0];
        right[k] = (k & 1) ? v[31] : v[30];
      }
    } else if (row >= 24 && row <= 28 && score_rows) {
      for (int k = 0; k < 16; k++) {
        left[k] = k < 12 ? v[14 + k] : v[14 + k - 12];
        right[k] = k < 12 ? v[20 + k] : v[20 + k - 12];
      }
    } else {
      for (int k = 0; k < 16; k++) {
        left[k] = v[k];
        right[k] = v[16 + k];
      }
    }
    for (int k = 0; k < 16; k++) {
      ws_vram_write(ppu, map_addr(0, row, k), left[k]);
      ws_vram_write(ppu, map_addr(0, row, 48 + k), right[k]);
    }
  }
}

// Per-frame widescreen settings back to "nothing special".
void reset_frame_settings(Ppu *ppu) {
  ppu_set_override_block1(ppu, nullptr);
  ppu_set_override_block2(ppu, nullptr);
  ppu_set_layer_mask_a(ppu, 0);
  ppu_set_layer_mask_b(ppu, 0);
  // The extension mask survives the width setters; a match frame's mask must
  // not leak into the next scene.
  ppu_set_layer_nibble(ppu, 0);
  for (int layer = 0; layer < 4; layer++) ppu_set_layer_keep_lines(ppu, layer, 0, 0);
  ppu_set_designated_layer(ppu, -1, 0, 0);
  ppu_set_row_band(ppu, 0, 0);
}

void widen_with_margins(Ppu *ppu, int c) {
  ppu_set_widescreen(ppu, c);
  ppu_set_widescreen_margins(ppu, c, c, 0);
}

}  // namespace

// ---- Scene recognisers ---------------------------------------------------------------

bool ws_scene_is_match(const Ppu *ppu, const uint8_t *wram) {
  if (!ppu || !wram) return false;
  const uint16_t top = le_get16(wram + kTopState);
  const uint16_t mode = le_get16(wram + kGameMode);
  if (top != 6 && top != 3) return false;
  if (mode < 8 || mode == 0x0F || mode == 0x10 || mode == 0x12 || mode == 0x1C) return false;
  if (le_get16(wram + kCupWord) == 0) return false;
  if (!mode1(ppu) || ppu->r.bgsc[0] != 0x03 || ppu->r.bgsc[1] != 0x13) return false;
  return pitch_in_range(le_get16(wram + wram_index(kWorldMapPitch)));
}

bool ws_scene_is_lineup(const Ppu *ppu, const uint8_t *wram) {
  if (!ppu || !wram) return false;
  const uint16_t top = le_get16(wram + kTopState);
  const uint16_t mode = le_get16(wram + kGameMode);
  return (top == 6 || top == 3) && (mode == 0x11 || mode == 0x0C) && mode1(ppu) && ppu->r.bgsc[0] == 0x01 &&
         ppu->r.bgsc[1] == 0x10 && ppu->r.bgsc[2] == 0x09 && name_base(ppu) == 0x4522;
}

bool ws_scene_is_banner(const Ppu *ppu, const uint8_t *wram) {
  if (!ppu || !wram) return false;
  const uint16_t sub = le_get16(wram + kSubmode);
  return le_get16(wram + kTopState) == 6 && le_get16(wram + kGameMode) == 0x12 && sub >= 3 && sub <= 8 && mode1(ppu) &&
         ppu->r.bgsc[0] == 0x03 && ppu->r.bgsc[1] == 0x13 && ppu->r.bgsc[2] == 0x5A && name_base(ppu) == 0x4522 &&
         ppu->r.hofs[0] == 0 && ppu->r.hofs[1] == 0 && (screens(ppu) & 3) == 3;
}

bool ws_scene_is_pitch_board(const Ppu *ppu, const uint8_t *wram) {
  if (!ppu || !wram) return false;
  const uint16_t sub = le_get16(wram + kSubmode);
  return le_get16(wram + kTopState) == 6 && le_get16(wram + kGameMode) == 0x0F && sub >= 9 && sub <= 28 &&
         le_get16(wram + kBaseLayout) == 8 && le_get16(wram + wram_index(kWorldMapPitch)) == 0x80 && mode1(ppu) &&
         ppu->r.bgsc[0] == 0x03 && ppu->r.bgsc[1] == 0x13 && ppu->r.bgsc[2] == 0x58 && name_base(ppu) == 0x4522 &&
         ppu->r.hofs[0] == 0x80 && (screens(ppu) & 3) != 0;
}

bool ws_scene_uses_bg2(const Ppu *ppu, const uint8_t *wram) {
  if (!ppu || !wram) return false;
  const uint16_t top = le_get16(wram + kTopState);
  const uint16_t mode = le_get16(wram + kGameMode);
  const uint16_t w = le_get16(wram + wram_index(kWorldMapPitch));
  if (top != 5 && top != 6) return false;
  const bool match_mode = (mode >= 8 && mode <= 14) || mode == 0x11 || (mode >= 19 && mode <= 27) || mode > 28;
  if (top == 6 && match_mode && le_get16(wram + kCupWord) != 0 && mode1(ppu) && ppu->r.bgsc[0] == 0x03 &&
      ppu->r.bgsc[1] == 0x13 && pitch_in_range(w))
    return false;
  if (name_base(ppu) == 0x4522 && ppu->mem.cgram[0] == 0 && (screens(ppu) & 6) == 2) return false;
  const bool lineup_layout = mode1(ppu) && ppu->r.bgsc[0] == 0x01 && ppu->r.bgsc[1] == 0x10 && ppu->r.bgsc[2] == 0x09 &&
                             name_base(ppu) == 0x4522;
  if (!lineup_layout && pitch_in_range(w)) return false;
  return (screens(ppu) & 2) != 0;
}

// ---- World maps ---------------------------------------------------------------------

bool ws_world_box(const uint8_t *wram, int layer, WsWorldBox *out) {
  if (!wram || !out || layer < 0 || layer > 1) return false;
  const int32_t w = le_get16(wram + wram_index(kWorldMapPitch));
  if (!pitch_in_range((uint16_t)w)) return false;
  const uint8_t *map = wram + kWorldMap[layer];
  int32_t x_min = 0x7FFFFFFF, y_min = 0x7FFFFFFF, x_max = -1, y_max = -1;
  // Entry i = row r of w bytes, column c: x = 32 (c / 64 x 8 + c mod 8),
  // y = 256 r + 32 ((i / 8) mod 8); w is a multiple of 64, so i mod 8 is
  // c mod 8 and (i / 8) mod 8 is (c / 8) mod 8.
  for (int32_t r = 0, i = 0; i < kWorldEntries; r++)
    for (int32_t c = 0; c < w && i < kWorldEntries; c++, i++) {
      if (!map[i]) continue;
      const int32_t x = 32 * ((c >> 6) * 8 + (c & 7));
      const int32_t y = 256 * r + 32 * ((c >> 3) & 7);
      if (x < x_min) x_min = x;
      if (x > x_max) x_max = x;
      if (y < y_min) y_min = y;
      if (y > y_max) y_max = y;
    }
  if (x_max < 0) {
    *out = {0, 0, 4 * w, (kWorldEntries / w) * 256};
  } else {
    *out = {x_min, y_min, x_max + 32, y_max + 32};
  }
  return true;
}

uint16_t ws_world_tile(const uint8_t *wram, int layer, const WsWorldBox *box, int32_t x, int32_t y) {
  if (!wram || !box || layer < 0 || layer > 1) return 0;
  const int32_t w = le_get16(wram + wram_index(kWorldMapPitch));
  if (w < 64 || (w % 64) != 0) return 0;
  if (x < box->left) x = box->left + (x & 7);
  else if (x >= box->right) x = box->right - 8 + (x & 7);
  if (y < box->top) y = box->top + (y & 7);
  else if (y >= box->bottom) y = box->bottom - 8 + (y & 7);
  if (y < 0) y = 0;
  if (x < 0) x = 0;
  int32_t tile_row = (y / 8) % 4;
  int32_t index = (y / 256) * w + ((y / 32) % 8) * 8 + (x / 256) * 64 + (x / 32) % 8;
  if (index >= kWorldEntries) {
    // Below the map: the last metatile row of the last full block row.
    index = w * (kWorldEntries / w - 1) + (x / 256) * 64 + (x / 32) % 8 + 56;
    if (index > kWorldEntries - 1) index = kWorldEntries - 1;
    tile_row = 3;
  }
  const uint8_t n = wram[kWorldMap[layer] + index];
  const uint32_t at = kMetatiles[layer] + 32u * n + tile_row * 8 + ((x / 8) % 4) * 2;
  return le_get16(wram + at);
}

uint16_t ws_pick_fill(const uint16_t *edge, int edge_count, const uint16_t *candidates, int count, uint16_t fallback) {
  static EdgeStats s;
  s.distinct = s.total = 0;
  for (int i = 0; i < edge_count && i < kEdgeCapacity; i++) s.add(edge[i]);
  return pick_fill(s, candidates, count, fallback);
}

// ---- Swap and caches -----------------------------------------------------------------

constexpr uint32_t kVramBlockWords = 64;

bool ws_swap_begin(Ppu *ppu) {
  if (!ppu) return false;
  if (g_ws.swap_ppu) return g_ws.swap_ppu == ppu;
  std::memset(g_ws.saved_blocks, 0, sizeof g_ws.saved_blocks);
  std::memcpy(g_ws.saved_oam, ppu->mem.oam, 512);
  std::memcpy(g_ws.saved_oam_high, ppu->mem.oam + 512, 32);
  g_ws.swap_ppu = ppu;
  return true;
}

void ws_vram_write(Ppu *ppu, uint32_t word, uint16_t value) {
  word &= 0x7FFF;
  uint16_t *vram = ppu->mem.vram;
  if (g_ws.swap_ppu == ppu && vram[word] != value) {
    const uint32_t block = word / kVramBlockWords;
    uint64_t &bits = g_ws.saved_blocks[block >> 6];
    const uint64_t bit = 1ull << (block & 63);
    if (!(bits & bit)) {
      bits |= bit;
      std::memcpy(g_ws.saved_vram + block * kVramBlockWords, vram + block * kVramBlockWords, kVramBlockWords * 2);
    }
  }
  vram[word] = value;
}

void ws_restore_ppu_memories(Ppu *ppu) {
  if (!ppu || g_ws.swap_ppu != ppu) return;
  for (uint32_t i = 0; i < 8; i++) {
    for (uint64_t bits = g_ws.saved_blocks[i]; bits; bits &= bits - 1) {
      const uint32_t at = (i * 64 + (uint32_t)__builtin_ctzll(bits)) * kVramBlockWords;
      std::memcpy(ppu->mem.vram + at, g_ws.saved_vram + at, kVramBlockWords * 2);
    }
    g_ws.saved_blocks[i] = 0;
  }
  std::memcpy(ppu->mem.oam, g_ws.saved_oam, 512);
  std::memcpy(ppu->mem.oam + 512, g_ws.saved_oam_high, 32);
  g_ws.swap_ppu = nullptr;
}

void ws_reset_caches(void) {
  ws_restore_ppu_memories(g_ws.swap_ppu);
  clear_learned_state();
}

void ws_reset_after_load(Ppu *ppu, const uint8_t *wram) {
  ws_tactical_table_clear();
  // The load has just replaced VRAM and OAM with the snapshot's own: a swap
  // still open holds the memories of the picture before the load, and
  // putting them back would undo the load.
  g_ws.swap_ppu = nullptr;
  g_ws.view_valid = 0;
  g_ws.objects_active = 0;
  g_ws.bound_ppu = ppu;
  if (wram) {
    std::memcpy(g_ws.last, wram, kWsWramSize);
    g_ws.have_last = 1;
  } else {
    g_ws.have_last = 0;
  }
}

uint8_t *ws_render_wram(uint8_t *live_wram) { return g_ws.view_valid ? g_ws.view : live_wram; }
bool widescreen_objects_active(void) { return g_ws.objects_active > 0; }
void ws_set_menus_flag(uint8_t on) { g_ws.menus = on; }
uint8_t ws_view_active(void) { return g_ws.view_active; }

// ---- Per-frame configuration -------------------------------------------------------------

uint64_t ws_configure_ppu(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size, int32_t extra_columns) {
  if (g_ws.swap_ppu) ws_restore_ppu_memories(g_ws.swap_ppu);
  if (!ppu || !wram) {
    clear_learned_state();
    if (ppu) {
      ppu_set_widescreen(ppu, 0);
      ppu_set_override_block1(ppu, nullptr);
      ppu_set_override_block2(ppu, nullptr);
    }
    return 0;
  }

  // The game has already prepared the next frame's WRAM while the PPU still
  // shows this one: the previous frame's copy matches the picture, as long
  // as the scene has not changed in between.
  const bool live_match = ws_scene_is_match(ppu, wram);
  const uint8_t *image = wram;
  uint16_t key = g_ws.key_b;
  if (g_ws.have_last && g_ws.bound_ppu == ppu && le_get16(g_ws.last + kTopState) == le_get16(wram + kTopState) &&
      le_get16(g_ws.last + kGameMode) == le_get16(wram + kGameMode) &&
      le_get16(g_ws.last + wram_index(kWorldMapPitch)) == le_get16(wram + wram_index(kWorldMapPitch)) &&
      ws_scene_is_match(ppu, g_ws.last) == live_match) {
    image = g_ws.last;
    key = g_ws.key_a;
  } else {
    clear_learned_state();
  }
  g_ws.bound_ppu = ppu;
  if (image == g_ws.last) {
    // The previous configuration's copy becomes the view as it stands; its
    // buffer is refilled from live WRAM at the end.
    uint8_t *const old_view = g_ws.view;
    g_ws.view = g_ws.last;
    g_ws.last = old_view;
  } else {
    std::memcpy(g_ws.view, image, kWsWramSize);
  }
  ws_slot_frames_clear();
  g_ws.view_key = key;
  g_ws.view_valid = 1;
  const uint8_t *view = g_ws.view;

  reset_frame_settings(ppu);
  const int c = extra_columns < 0 ? 0 : extra_columns > (int)kWsMaxColumns ? (int)kWsMaxColumns : extra_columns;

  if (c < 1) {
    g_ws.objects_active = 0;
    ppu_set_widescreen(ppu, 0);
  } else if (!live_match) {
    g_ws.objects_active = 0;
    const bool lineup = ws_scene_is_lineup(ppu, view);
    const uint16_t mode = le_get16(view + kGameMode);
    if (!g_ws.menus && !lineup) {
      ppu_set_widescreen_width(ppu, c);
    } else if (ws_scene_is_banner(ppu, view)) {
      ws_swap_begin(ppu);
      widen_with_margins(ppu, c);
      repeat_edges(ppu, 0);
      repeat_edges(ppu, 1);
      ppu_set_layer_nibble(ppu, 3);
      ppu_set_layer_mask_a(ppu, 0x1C);
    } else if (ws_scene_is_pitch_board(ppu, view)) {
      ws_swap_begin(ppu);
      widen_with_margins(ppu, c);
      continue_pitch_board(ppu);
      ppu_set_layer_nibble(ppu, 1);
      ppu_set_layer_mask_a(ppu, 0x1E);
      ppu_set_designated_layer(ppu, 2, 0x1F0, 0x1F9);
    } else if ((mode == 0x0F || mode == 0x10 || mode == 0x12 || mode == 0x1C) && !ws_scene_uses_bg2(ppu, view)) {
      ppu_set_widescreen_width(ppu, c);
    } else {
      widen_with_margins(ppu, c);
      if (lineup) {
        ppu_set_layer_nibble(ppu, 2);
        ppu_set_layer_mask_a(ppu, 0x0D);
      } else if (ws_scene_uses_bg2(ppu, view)) {
        ppu_set_layer_mask_b(ppu, 2);
        ppu_set_layer_mask_a(ppu, 0x1D);
      } else {
        ppu_set_layer_mask_a(ppu, 0x0F);
      }
    }
  } else {
    ws_swap_begin(ppu);
    g_ws.objects_active = c;
    widen_with_margins(ppu, c);
    ppu_set_layer_nibble(ppu, 3);
    ppu_set_packed_bits(ppu, 3, 3);
    ppu_set_layer_mask_a(ppu, 4);
    ppu_set_designated_layer(ppu, 2, 0x1F0, 0x1F9);
    ppu_set_row_band(ppu, 4, 0x13);
    continue_pitch(ppu, view, 0, c);
    continue_pitch(ppu, view, 1, c);
    uint8_t override2[16];
    ws_object_pass(ppu, g_ws.view, rom, rom_size, c, override2);
    ppu_set_override_block2(ppu, override2);
  }

  copy_changed(g_ws.last, wram, kWsWramSize);
  g_ws.key_a = g_ws.key_b;
  g_ws.have_last = 1;
  return 0;
}

// ---- Tactical view -----------------------------------------------------------------------

WsViewGeometry *tactical_view_geometry(WsViewGeometry *out, int32_t width, int32_t height, int32_t camera_mode) {
  if (!out) return out;
  *out = WsViewGeometry{};
  if (width < 1 || width > 4096 || height < 1 || height > 4096) return out;
  int32_t num = 1, den = 1;
  if (camera_mode == 1) num = 5, den = 4;       // the picture at 80 %
  else if (camera_mode == 2) num = 3, den = 2;  // at 67 %
  const int32_t w = ((width * num + den - 1) & 0xFFFF) / den;
  const int32_t h = ((height * num + den - 1) & 0xFFFF) / den;
  out->view_w = w;
  out->view_h = h;
  out->origin_x = w <= 256 ? (256 - w) / 2 : -((w - 255) / 2);
  out->origin_y = h <= 224 ? (224 - h) / 2 : -((h - 224 + 1) / 2);
  return out;
}

int64_t tactical_scale(int64_t a, int64_t b, int64_t c, int64_t d) {
  if (c <= 0 || d <= 0) return 0;
  const int64_t n = c * (a - b);
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

uint64_t ws_setup_view(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size, int32_t camera_mode,
                       int32_t width, int32_t height) {
  g_ws.view_active = 0;
  if (camera_mode != 1 && camera_mode != 2) return 0;
  if (height != 224 || width < 1 || width > (int32_t)kWsMaxFrameWidth) return 0;
  if (!ws_scene_is_match(ppu, wram)) return 0;
  tactical_view_geometry(&g_ws.geometry, width, 224, camera_mode);
  g_ws.geometry_width = width;
  g_ws.geometry_set = 1;
  g_piece_count = 0;
  const uint64_t r =
      ws_tactical_objects(ppu, wram, rom, rom_size, &g_ws.geometry, g_pieces, kWsPieceCapacity, &g_piece_count);
  if ((r & 0xFF) == 0) return 0;
  g_ws.view_active = 1;
  return (r & ~(uint64_t)0xFF) | 1;
}

WsPiece *ws_piece_list(void) { return g_pieces; }
uint32_t ws_piece_count(void) { return g_piece_count; }
