// In-between running frames. The game holds each frame of a running cycle
// for several video frames; in the second half of the hold the legs are
// drawn halfway towards the next frame: every leg pixel looks for the nearest
// pixel of its colour in the other frame and lands at the midpoint.
#include "port/render/run_anim.h"

#include <cstring>

#include "port/render/ws_objects.h"
#include "port/render/widescreen.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/services.h"

namespace {

struct Backup {
  Ppu *ppu;
  uint16_t vram[32768];
};
Backup g_backup;

constexpr uint8_t kAnimBank = 0x82;

// The running cycles the game uses, by (animation table, handler data,
// handler): two of 10 frames and one of 8.
struct Cycle {
  uint16_t table, data, handler;
  int frames;
};
constexpr Cycle kCycles[3] = {{0xCEF8, 32, 0xBDD4, 10}, {0xCEF8, 64, 0xBF3F, 10}, {0xCF9F, 56, 0xBECF, 8}};

// Eight canvas bytes at once: most of a canvas is empty.
bool eight_clear(const uint8_t *p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v == 0;
}

bool valid_tile(int t) { return (t >= 0 && t <= 7) || (t >= 16 && t <= 22); }

// Visits the 8-pixel tile rows of a piece: f(canvas row, canvas column of
// the segment's first pixel, tile, tile row, h-flip); only valid tiles. The
// segment's canvas pixel c shows tile column (h-flip ? 7 - c : c).
template <typename F>
void for_piece_rows(const RunPiece &p, F f) {
  const bool hflip = p.flags & 0x40;
  const int segments = p.size / 8;
  for (int j = 0; j < p.size; j++) {
    const int sj = (p.flags & 0x80) ? p.size - 1 - j : j;
    for (int seg = 0; seg < segments; seg++) {
      const int t = (sj & ~7) * 2 + (hflip ? segments - 1 - seg : seg) + p.tile;
      if (valid_tile(t)) f(p.y + j, p.x + 8 * seg, t, sj & 7, hflip);
    }
  }
}

// Pixels of tile row `row` of tile t of the 768-byte block, lane k = column k.
uint64_t tile_row(const uint8_t *tiles, int t, int row) {
  const uint8_t *p = tiles + t * 32;
  return ws_row_lanes(p[2 * row], p[2 * row + 1], p[16 + 2 * row], p[17 + 2 * row]);
}

void set_tile_row(uint8_t *tiles, int t, int row, const uint8_t v[8]) {
  uint8_t planes[4] = {0, 0, 0, 0};
  for (int c = 0; c < 8; c++)
    for (int k = 0; k < 4; k++)
      if (v[c] >> k & 1) planes[k] |= (uint8_t)(0x80 >> c);
  uint8_t *p = tiles + t * 32;
  p[2 * row] = planes[0];
  p[2 * row + 1] = planes[1];
  p[16 + 2 * row] = planes[2];
  p[17 + 2 * row] = planes[3];
}

// The frame's graphics, rows of 32..256 bytes in multiples of 32, into the
// 24-tile block (first row from tile 0, second from tile 16).
bool frame_tiles(const uint8_t *rom, uint32_t rom_size, uint16_t frame, uint8_t *tiles) {
  uint16_t g;
  uint8_t bank;
  if (!ws_rom_word(rom, rom_size, kAnimBank, frame + 2u, &g) ||
      !ws_rom_byte(rom, rom_size, kAnimBank, frame + 4u, &bank))
    return false;
  if (g < 0x8000 || g > 0xFFFE) return false;
  std::memset(tiles, 0, kRunTileBytes);
  uint32_t addr = g;
  for (int row = 0; row < 2; row++) {
    uint16_t n;
    if (!ws_rom_word(rom, rom_size, bank, addr, &n) || n < 32 || n > 256 || (n % 32)) return false;
    const int64_t o = ws_rom_offset(rom_size, bank, addr + 2, n);
    if (o < 0) return false;
    std::memcpy(tiles + row * 16 * 32, rom + o, n);
    addr += 2u + n;
  }
  return true;
}

}  // namespace

// ---- Cycle and frames ---------------------------------------------------------------

bool run_anim_frames(uint16_t slot, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t *current,
                     uint16_t *next) {
  if (!wram || !rom) return false;
  if (slot < kFirstPlayerPage || slot > kTeam2LastPage + 0xFF || (slot & 0xFF) || slot == kFirstPlayerPage ||
      slot == kTeam2FirstPage)
    return false;
  if (wram[slot + 0x30u] == 0) return false;
  const uint16_t table = le_get16(wram + (slot + 0x1Cu));
  const uint16_t data = le_get16(wram + (slot + 0x32u));
  const uint16_t handler = le_get16(wram + (slot + 0x92u));
  int frames = 0;
  for (const Cycle &c : kCycles)
    if (c.table == table && c.data == data && c.handler == handler) frames = c.frames;
  if (!frames) return false;
  const WsAnimState st = ws_anim_state(wram, slot);
  uint16_t cycle[kWsScriptMax];
  int count = 0;
  if (!ws_decode_anim_script(rom, rom_size, &st, cycle, &count) || count != frames) return false;

  uint16_t f = st.frame;
  int32_t r = ws_wram_s16(wram, slot + 0x16u);
  // A player the game froze while the replay marks are set is stepped by the
  // object renderer; its native frame is the one on screen.
  if (wram[slot + 0x1Eu] || wram[slot + 0x1Fu]) {
    const WsSlotEntry *e = ws_slot_entry(slot);
    if (e && e->active && e->table == table && e->index == st.index && e->frame == st.frame && e->data32 == 56 &&
        e->handler == 0xBECF) {
      f = e->native_frame;
      r = e->native_hold;
    }
  }
  int i = -1;
  for (int k = 0; k < count && i < 0; k++)
    if (cycle[k] == f) i = k;
  if (i < 0) return false;
  int32_t t = st.duration;
  if (st.duration & 0x8000) {
    uint8_t b;
    if (!ws_rom_byte(rom, rom_size, kAnimBank, st.duration + (uint32_t)i, &b)) return false;
    t = b;
  }
  if (t < 2 || t > 255 || r < 1 || 2 * r > t) return false;
  *current = f;
  *next = cycle[(i + 1) % count];
  return true;
}

bool run_anim_pieces(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t frame, RunPieceList *out) {
  out->count = 0;
  if (frame < 0x8000 || frame > 0xFFF7 || ws_rom_offset(rom_size, kAnimBank, frame, 9) < 0 || !rom) return false;
  uint16_t list;
  ws_rom_word(rom, rom_size, kAnimBank, frame, &list);
  const int n = ws_sprite_list_count(wram, rom, rom_size, list);
  if (n < 1 || n > kRunMaxPieces) return false;
  for (int i = 0; i < n; i++) {
    WsListPiece p;
    if (!ws_sprite_list_piece(wram, rom, rom_size, list, i, &p)) return false;
    if (!valid_tile(p.tile)) continue;
    if (p.flags & 1) return false;  // the second sprite page: not the player's tiles
    const int32_t s = p.large ? 16 : 8;
    const int32_t x = p.x_offset - s / 2, y = p.y_offset - s / 2;
    if (x < -40 || y < -40 || x + s > 40 || y + s > 40) return false;
    out->piece[out->count++] = RunPiece{x + 40, y + 40, s, p.tile, p.flags};
  }
  return out->count > 0;
}

void run_anim_draw_canvas(const RunPieceList *pieces, const uint8_t *tiles, RunCanvas out) {
  std::memset(out, 0, sizeof(RunCanvas));
  for (int i = pieces->count - 1; i >= 0; i--)
    for_piece_rows(pieces->piece[i], [&](int y, int x, int t, int row, bool hflip) {
      const uint64_t lanes = tile_row(tiles, t, row);
      for (int c = 0; c < 8; c++) {
        const uint8_t v = (uint8_t)(lanes >> (8 * (hflip ? 7 - c : c)) & 0x0F);
        if (v) out[y][x + c] = v;
      }
    });
}

void run_anim_morph(const RunCanvas from, const RunCanvas to, const RunCanvas mask, RunCanvas out, int direction) {
  for (int i = kRunMorphTop; i < kRunCanvas; i++)
    for (int j = 0; j < kRunCanvas; j++) {
      if ((j & 7) == 0 && eight_clear(&from[i][j])) {
        j += 7;
        continue;
      }
      const uint8_t c = from[i][j];
      if (!c) continue;
      int best = 33, mi = -1, mj = -1;
      for (int dy = -4; dy <= 4; dy++) {
        const int y = i + dy;
        if (y < kRunMorphTop || y >= kRunCanvas) continue;
        for (int dx = -4; dx <= 4; dx++) {
          const int x = j + dx;
          if (x < 0 || x >= kRunCanvas || to[y][x] != c) continue;
          const int cost = dy * dy + dx * dx;
          if (cost < best) {
            best = cost;
            mi = y;
            mj = x;
          }
        }
      }
      if (mi < 0) {
        if (!direction) continue;  // backward: unmatched pixels are dropped
        mi = i;
        mj = j;
      }
      const int y = (i + mi) / 2, x = (j + mj) / 2;
      if (mask[y][x]) {
        out[y][x] = c;
      } else {
        const int fy = direction ? i : mi, fx = direction ? j : mj;
        if (mask[fy][fx]) out[fy][fx] = c;
      }
    }
}

// ---- The pass ------------------------------------------------------------------------

namespace {

bool scene_runs(const Ppu *ppu, const uint8_t *wram, const uint8_t *rom) {
  const uint16_t top = le_get16(wram + kTopState);
  return rom && (ppu->r.obsel & ~0x18) == 0x03 && (top == 6 || top == 3) && le_get16(wram + kGameMode) == 8 &&
         le_get16(wram + kCupWord) != 0 && (ppu->r.bgmode & ~8) == 1 && ppu->r.bgsc[0] == 0x03 &&
         ppu->r.bgsc[1] == 0x13;
}

// Working canvases of one player.
struct Work {
  RunPieceList f_pieces, n_pieces;
  uint8_t f_tiles[kRunTileBytes], n_tiles[kRunTileBytes], out_tiles[kRunTileBytes];
  RunCanvas a, b, m, o, copy;
};
Work g_work;

// The in-between tiles of one player into w.out_tiles; false when the
// player does not qualify.
bool in_between(const Ppu *ppu, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t slot,
                uint32_t *block, Work &w) {
  uint16_t f, n;
  if (!run_anim_frames(slot, wram, rom, rom_size, &f, &n)) return false;
  const uint32_t index = (uint32_t)wram[slot + 2u] * 16u | (uint32_t)(wram[slot + 3u] & 1) << 12;
  if (index > 0x1E80) return false;
  *block = 0x6000u + index;
  if (!run_anim_pieces(wram, rom, rom_size, f, &w.f_pieces) || !run_anim_pieces(wram, rom, rom_size, n, &w.n_pieces))
    return false;
  if (!frame_tiles(rom, rom_size, n, w.n_tiles)) return false;
  for (int k = 0; k < kRunTileBytes / 2; k++) {
    const uint16_t v = ppu->mem.vram[*block + k];
    w.f_tiles[2 * k] = (uint8_t)v;
    w.f_tiles[2 * k + 1] = (uint8_t)(v >> 8);
  }
  run_anim_draw_canvas(&w.f_pieces, w.f_tiles, w.a);
  run_anim_draw_canvas(&w.n_pieces, w.n_tiles, w.b);
  std::memset(w.m, 0, sizeof w.m);
  for (int i = 0; i < w.f_pieces.count; i++)
    for_piece_rows(w.f_pieces.piece[i], [&](int y, int x, int, int, bool) { std::memset(&w.m[y][x], 1, 8); });

  std::memset(w.o, 0, sizeof w.o);
  std::memcpy(w.o, w.a, (size_t)kRunMorphTop * kRunCanvas);
  run_anim_morph(w.a, w.b, w.m, w.o, 1);
  run_anim_morph(w.b, w.a, w.m, w.o, 0);

  // Holes the midpoints left inside the frame's own outline.
  std::memcpy(w.copy, w.o, sizeof w.o);
  for (int y = kRunMorphTop; y <= 78; y++)
    for (int x = 1; x <= 78; x++) {
      if ((x & 7) == 0 && eight_clear(&w.m[y][x])) {
        x += 7;
        continue;
      }
      if (w.o[y][x] || !w.m[y][x]) continue;
      const uint8_t l = w.o[y][x - 1], r = w.o[y][x + 1];
      if (l && l == r) {
        w.copy[y][x] = l;
      } else if (y >= 31) {
        const uint8_t u = w.o[y - 1][x], d = w.o[y + 1][x];
        if (u && u == d) w.copy[y][x] = u;
      }
    }
  std::memcpy(w.o, w.copy, sizeof w.o);
  // Stray single pixels.
  for (int y = kRunMorphTop; y < kRunCanvas; y++)
    for (int x = 0; x < kRunCanvas; x++) {
      if ((x & 7) == 0 && eight_clear(&w.o[y][x])) {
        x += 7;
        continue;
      }
      if (!w.o[y][x]) continue;
      bool alone = true;
      for (int dy = -1; dy <= 1 && alone; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          const int yy = y + dy, xx = x + dx;
          if ((dy || dx) && yy >= 0 && yy < kRunCanvas && xx >= 0 && xx < kRunCanvas && w.o[yy][xx]) {
            alone = false;
            break;
          }
        }
      if (alone) w.o[y][x] = 0;
    }

  std::memcpy(w.out_tiles, w.f_tiles, kRunTileBytes);
  for (int i = 0; i < w.f_pieces.count; i++)
    for_piece_rows(w.f_pieces.piece[i], [&](int y, int x, int t, int row, bool hflip) {
      if (y < kRunMorphTop) return;
      uint8_t v[8];
      for (int c = 0; c < 8; c++) v[hflip ? 7 - c : c] = w.o[y][x + c];
      set_tile_row(w.out_tiles, t, row, v);
    });
  return true;
}

}  // namespace

void run_anim_restore(Ppu *ppu) {
  if (!ppu || g_backup.ppu != ppu) return;
  std::memcpy(ppu->mem.vram, g_backup.vram, sizeof g_backup.vram);
  g_backup.ppu = nullptr;
}

uint32_t run_anim_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size) {
  if (g_backup.ppu) run_anim_restore(g_backup.ppu);
  if (!ppu || !wram || !scene_runs(ppu, wram, rom)) return 0;
  uint32_t changed = 0;
  for (uint32_t slot = kFirstPlayerPage + 0x100; slot <= kTeam2LastPage && changed < kRunMaxPlayers; slot += 0x100) {
    if (slot == kTeam2FirstPage || le_get16(wram + slot) == 0) continue;
    uint32_t block;
    if (!in_between(ppu, wram, rom, rom_size, (uint16_t)slot, &block, g_work)) continue;
    bool differs = false;
    for (int k = 0; k < kRunTileBytes / 2 && !differs; k++)
      differs = ppu->mem.vram[block + k] != (uint16_t)(g_work.out_tiles[2 * k] | g_work.out_tiles[2 * k + 1] << 8);
    if (!differs) continue;
    if (!g_backup.ppu) {
      std::memcpy(g_backup.vram, ppu->mem.vram, sizeof g_backup.vram);
      g_backup.ppu = ppu;
    }
    for (int k = 0; k < kRunTileBytes / 2; k++)
      ppu->mem.vram[block + k] = (uint16_t)(g_work.out_tiles[2 * k] | g_work.out_tiles[2 * k + 1] << 8);
    changed++;
  }
  return changed;
}
