// Wide-tilemap caches for BG1 and BG2 (see wide_tilemap.h).
#include "runtime/ppu/wide_tilemap.h"

#include "runtime/core/runtime_state.h"

namespace {

// Shared by the write hook, which fills the arrays and drops period memos, and by the lookup,
// which reads them back.
WideTilemapCache g_caches[2];

int tile_shift_of(const WideTilemapCache &c) { return c.tile_shift ? c.tile_shift : 3; }

// Entry of a 64-wide tilemap row: column 0..63 across the two 32-entry halves.
uint16_t map_entry(const uint16_t *vram, uint16_t base, int row, int col) {
  // The second half lies 1024 words on: row 2, column 33 gives base + 1024 + 64 + 1. The mask
  // below wraps at the end of VRAM.
  uint16_t addr = (uint16_t)(base + ((col & 32) ? 1024 : 0) + (row & 31) * 32 + (col & 31));
  return vram[addr & 0x7FFF];
}

// Period of a tilemap row counted from `start`: 4, 8, 16 or 0 when the row
// does not repeat at any of them.
uint8_t row_period(const uint16_t *vram, uint16_t base, int row, int start) {
  // Period plus span is 32 in each try, so just the 32 columns from `start` are compared. The
  // shortest period is tried first and wins.
  static const struct { int period, span; } kTries[] = {{4, 28}, {8, 24}, {16, 16}};
  for (const auto &t : kTries) {
    bool same = true;
    for (int i = 0; i < t.span && same; i++) {
      int a = (start + i) & 63;
      int b = (start + i + t.period) & 63;
      same = map_entry(vram, base, row, a) == map_entry(vram, base, row, b);
    }
    if (same) return (uint8_t)t.period;
  }
  return 0;
}

}  // namespace

WideTilemapCache *wide_tilemap_cache(int index) { return (index == 0 || index == 1) ? &g_caches[index] : nullptr; }

void wide_tilemap_note_write(uint16_t word_addr, uint16_t word) {
  for (WideTilemapCache &c : g_caches) {
    if (!c.enabled) continue;
    // An address below the base wraps to a large value, so the one range check drops it too.
    uint16_t d = (uint16_t)(word_addr - c.base);
    if (d >= (uint32_t)(c.pages + 1) * 1024) continue;
    int col = d & 31, row = (d >> 5) & 31, page = d >> 10;
    // Done before the cache test because period fill also works without a cache array.
    c.period_memo[row].valid = 0;  // the row's contents changed
    if (!c.cache) continue;
    int shift = tile_shift_of(c);
    int32_t block = c.origin_x >> (shift + 5);
    // The page's parity must match the block's. With origin_x 600 and 8-pixel tiles the block is
    // 2; a write to page 1, column 5, moving right, goes to block 3, x = 101.
    if (c.pages > 0 && ((page ^ block) & 1)) block += (c.direction < 0) ? -1 : 1;
    int32_t x = block * 32 + col;
    int32_t r0 = c.row_base >> shift;
    // First world row at or below r0 on screen that maps to this tilemap row: r0 = 40, row = 3
    // gives 67.
    int32_t y = r0 + ((row - r0) & 31);
    if (x < 0 || x >= kWideTilemapW || y < 0 || y >= kWideTilemapH) continue;
    uint32_t idx = (uint32_t)x | (uint32_t)y << 12;
    c.cache[idx] = word;
    if (c.written) c.written[idx >> 3] |= (uint8_t)(1u << (idx & 7));
    if (c.stale) c.stale[idx >> 3] &= (uint8_t) ~(1u << (idx & 7));
    if (c.stamp_frames && c.frame_stamps) c.frame_stamps[idx] = (uint8_t)g_frame_counter;
  }
}

// Tries the recorded word, then the row's repeat, then the fill tile, and last `def`.
uint16_t wide_tilemap_lookup(int cache, const uint16_t *vram, int column, int y, uint16_t tilemap_addr, uint16_t def) {
  if (!wide_tilemap_enabled(cache)) return def;
  WideTilemapCache &c = g_caches[cache];
  int shift = tile_shift_of(c);
  int tile = 1 << shift;
  // Tiles straddling an edge go on, such as column 250 with 8-pixel tiles.
  if (column >= 0 && column + tile <= 256) return def;
  WideTilemapStats &st = c.stats[column < 0 ? 0 : 1];

  int32_t wy = ((y - c.vref) & 1023) + (c.y_anchored ? (c.vref & (tile - 1)) : c.row_base);
  int32_t wx = column + c.origin_x;
  if (c.cache && c.written && wx >= 0 && wy >= 0) {
    int32_t tx = wx >> shift, ty = wy >> shift;
    if (tx < kWideTilemapW && ty < kWideTilemapH) {
      uint32_t idx = (uint32_t)tx | (uint32_t)ty << 12;
      // The bit tells a recorded word of 0 from an entry never written.
      if (c.written[idx >> 3] & (1u << (idx & 7))) {
        st.hits++;
        return c.cache[idx];
      }
    }
  }
  st.misses++;

  uint16_t d = (uint16_t)(tilemap_addr - c.base);
  if (c.period_fill && vram && d < 2048) {
    int row = (d >> 5) & 31;
    int col_addr = ((d >= 1024) ? 32 : 0) + (d & 31);
    // The tile column that shows picture column 0 starts the visible run.
    int start = (col_addr - ((column + 7) >> 3)) & 63;
    WideTilemapPeriod &m = c.period_memo[row];
    if (!m.valid || m.start != start) {
      m.valid = 1;
      m.start = (uint8_t)start;
      m.period = row_period(vram, c.base, row, start);
    }
    if (m.period) {
      int o = (col_addr - start) & 63;
      // Still inside the compared run, so the renderer's own word stands.
      if (o < 32) {
        st.defaults++;
        return def;
      }
      st.period_fills++;
      // With period 8, o = 45 reads start + 5; map_entry wraps columns past 63.
      return map_entry(vram, c.base, row, start + (o % m.period));
    }
  }
  if (c.fill_tile_plus1) {
    st.fill_tiles++;
    return (uint16_t)(c.fill_tile_plus1 - 1);
  }
  st.defaults++;
  return def;
}

bool wide_tilemap_enabled(int cache) {
  if (cache != 0 && cache != 1) return false;
  const WideTilemapCache &c = g_caches[cache];
  // A fill tile alone does not make a cache count as enabled.
  return c.enabled && (c.period_fill || c.cache);
}

int32_t wide_tilemap_origin_x(int cache) { return (cache == 0 || cache == 1) ? g_caches[cache].origin_x : 0; }

int32_t wide_tilemap_origin_y(int cache) { return (cache == 0 || cache == 1) ? g_caches[cache].vref : 0; }

int32_t wide_tilemap_y_offset(int cache) {
  if (cache != 0 && cache != 1) return 0;
  const WideTilemapCache &c = g_caches[cache];
  return c.y_anchored ? c.vref : c.row_base;
}
