// HD line capture, compositor and tile dump.
//
// While the frame renderer draws the 224 lines, each line records the PPU
// state its background tiles depend on (registers, VRAM as one shared
// snapshot per distinct state, CGRAM, the brightness table) and, after the
// line, which layer produced each pixel. At presentation the compositor
// walks every captured line and layer again, keys each tile and, where a
// replacement exists and the finished pixel still shows that tile's colour,
// paints the replacement over the enlarged pixel. The dump uses the same
// walk without output to write every distinct tile once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "port/mods/hd_internal.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/mod_files.h"
#include "runtime/ppu/ppu.h"

namespace {

constexpr int kKeySetSlots = 65536;
// The tiles whose picture is still to be written: at most HD_DUMP_LIMIT of
// them beside at most HD_DUMP_LIMIT written, so the set stays half empty.
constexpr int kMissedSlots = 4 * HD_DUMP_LIMIT;

struct HdLineRecord {
  uint8_t bg_mode;
  uint8_t bg_sc[4];
  uint16_t bg_nba;  // BG12NBA low, BG34NBA high
  uint16_t hofs[4], vofs[4];
  uint8_t main_screen;  // TM; 0 when the line ended in forced blank
  uint8_t valid;
  uint8_t ws_mode[4];  // 0 not drawn outside, 1 continues, 2 repeats, 3 mirrored
  int32_t stadium_set;
  uint32_t stadium_generation;
};

struct LineCapture {
  int32_t snapshot;
  uint16_t cgram[256];
  uint8_t table[63];  // 5-bit channel -> 8-bit at the line's brightness
  uint8_t captured;
  uint8_t has_layers;
  uint8_t layers[512];  // picture column x at x + 128
};

struct CaptureState {
  uint32_t frame;
  uint16_t *snapshots[HD_LINES];
  int snapshot_count;
  HdLineRecord records[HD_LINES];
  LineCapture lines[HD_LINES];
} g_cap;

struct DumpState {
  uint64_t *keys;  // kKeySetSlots, 0 = free
  int32_t dumped;
  int32_t kept;  // dumped tiles whose picture was already in the folder
  FILE *csv;
  uint8_t csv_refused;  // tiles.csv could not be opened or written: not tried again this dump
  char csv_path[4200];
  uint8_t warned_limit;
  uint8_t warned_write;
  // Tiles met whose picture was not written when they were met (a failed
  // write, or one not tried after it in the same walk): kMissedSlots, 0 =
  // free. Those of them not in `keys` by the end were lost.
  uint64_t *missed;
  int32_t missed_pending;    // keys in `missed` that are not in `keys`
  uint8_t missed_untracked;  // a tile was missed that the set had no room for
} g_dump;

// Whether the layer continues into the extra columns on this line, decided
// as the PPU's widescreen line renderer decides it: layer mask B repeats the
// picture (modes 0 and 1); the designated 2bpp layer draws a remapped band
// there, which the walk cannot follow, so it is left alone; otherwise the
// layer continues when the extension mask allows it, mask A and the keep
// lines do not hold it back, and it is not BG3.
uint8_t ws_mode_of(const Ppu *ppu, int n, int line) {
  const int bit = 1 << n;
  const int mode = ppu->r.bgmode & 7;
  if (ppu->designated == n + 1) {
    const bool big = (ppu->r.bgmode >> (4 + n)) & 1;
    const bool mosaic = ppu->r.mosaic >= 16 && ((ppu->r.mosaic >> n) & 1);
    const bool band = !mosaic && !big && (mode == 0 || (mode == 1 && n == 2));
    return band ? 0 : 1;
  }
  if ((ppu->layer_mask_b & bit) && mode <= 1) return 2;
  const bool extend = (ppu->bg_ext_mask == 0 || (ppu->bg_ext_mask & bit)) && !(ppu->layer_mask_a & bit) &&
                      !(ppu->layer_mask_b & bit) && !(line >= ppu->keep_first[n] && line < ppu->keep_end[n]) && n != 2;
  return extend ? 1 : 0;
}

// Bits per pixel of layer n in a BG mode, 0 when the walk skips it.
int layer_bpp(int mode, int n) {
  switch (mode) {
    case 0: return 2;
    case 1: return n < 2 ? 4 : n == 2 ? 2 : 0;
    case 2: return n < 2 ? 4 : 0;
    case 3: return n == 0 ? 8 : n == 1 ? 4 : 0;
    case 4: return n == 0 ? 8 : n == 1 ? 2 : 0;
    default: return 0;
  }
}

// VRAM word address of the map entry of tile (tx, ty).
uint16_t map_entry_address(uint8_t sc, int tx, int ty) {
  tx &= (sc & 1) ? 63 : 31;
  ty &= (sc & 2) ? 63 : 31;
  uint32_t a = (uint32_t)((sc >> 2) & 31) * 0x400 + (uint32_t)(ty & 31) * 32 + (uint32_t)(tx & 31);
  if (tx & 32) a += 0x400;
  if (ty & 32) a += (sc & 1) ? 0x800 : 0x400;
  return (uint16_t)(a & 0x7FFF);
}

// The eight colour indexes of one row of a tile, leftmost pixel in bit 7,
// plane pairs at word offsets 0, 8, 16 and 24.
void decode_row(const uint16_t *vram, uint32_t addr, int bpp, int row, uint8_t out[8]) {
  uint16_t w[4];
  for (int pair = 0; pair < bpp / 2; pair++) w[pair] = vram[(addr + (uint32_t)pair * 8 + (uint32_t)row) & 0x7FFF];
  for (int c = 0; c < 8; c++) {
    const int bit = 7 - c;
    int d = 0;
    for (int pair = 0; pair < bpp / 2; pair++)
      d |= ((w[pair] >> bit) & 1) << (2 * pair) | ((w[pair] >> (8 + bit)) & 1) << (2 * pair + 1);
    out[c] = (uint8_t)d;
  }
}

uint32_t colour_rgb(uint16_t c, const uint8_t *table) {
  return (uint32_t)table[c & 31] << 16 | (uint32_t)table[(c >> 5) & 31] << 8 | table[(c >> 10) & 31];
}

// Sets of keys with linear probing from key mod slots (a power of two);
// 0 marks a free slot (no tile key is 0).
bool set_has(const uint64_t *set, uint32_t slots, uint64_t key) {
  if (!set) return false;
  for (uint32_t i = (uint32_t)(key & (slots - 1));; i = (i + 1) & (slots - 1)) {
    if (set[i] == key) return true;
    if (set[i] == 0) return false;
  }
}

void set_add(uint64_t *set, uint32_t slots, uint64_t key) {
  uint32_t i = (uint32_t)(key & (slots - 1));
  while (set[i] != 0 && set[i] != key) i = (i + 1) & (slots - 1);
  set[i] = key;
}

bool key_set_has(uint64_t key) { return set_has(g_dump.keys, kKeySetSlots, key); }

void key_set_add(uint64_t key) {
  set_add(g_dump.keys, kKeySetSlots, key);
  if (set_has(g_dump.missed, kMissedSlots, key)) g_dump.missed_pending--;  // written after all
}

// A tile whose picture was not written when it was met: it counts as lost
// unless a later meeting writes it.
void note_missed(uint64_t key) {
  if (set_has(g_dump.missed, kMissedSlots, key)) return;
  if (!g_dump.missed) g_dump.missed = (uint64_t *)calloc(kMissedSlots, sizeof *g_dump.missed);
  if (!g_dump.missed || g_dump.missed_pending >= HD_DUMP_LIMIT) {
    g_dump.missed_untracked = 1;
    return;
  }
  set_add(g_dump.missed, kMissedSlots, key);
  g_dump.missed_pending++;
}

// Writes one tile as an 8 x 8 picture and its "tiles.csv" line. The key joins
// the set only when the picture reached the disk, so a failed write is tried
// again when the tile is met later. False stops this walk's writing; a name
// refused for itself skips only that tile: something that is not a regular
// file stands there (a link, a folder), or the file it leads to has a role
// in the run (the cartridge, a save, an output). Without `write` (after
// such a stop) the tile is only noted as one whose picture is still to be
// written, as a failed one is.
bool dump_tile(uint64_t key, const uint16_t *vram, uint32_t addr, int bpp, const uint16_t *cgram, uint32_t palette_base,
               const uint8_t *table, bool write) {
  if (key_set_has(key)) return true;
  if (g_dump.dumped >= HD_DUMP_LIMIT) {
    if (!g_dump.warned_limit) {
      fprintf(stderr,
              "[HD] Dumped %d distinct tiles; that is as many as one run tracks. Narrow the run or filter "
              "tiles.csv by frame.\n",
              g_dump.dumped);
      g_dump.warned_limit = 1;
    }
    return true;
  }
  if (!g_dump.keys) {
    g_dump.keys = (uint64_t *)calloc(kKeySetSlots, sizeof *g_dump.keys);
    if (!g_dump.keys) return false;
  }
  char path[4200];
  snprintf(path, sizeof path, "%s/%016llx.bmp", g_hd_dump.folder, (unsigned long long)key);
  char why[PLAT_REASON_CAP];
  // A picture already in the folder may be a pack maker's edit of an earlier
  // dump: it is kept, and the tile still counts as dumped.
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) {
    g_dump.kept++;
  } else {
    if (!write) {
      note_missed(key);
      return false;
    }
    uint32_t pixels[64];
    for (int r = 0; r < 8; r++) {
      uint8_t index[8];
      decode_row(vram, addr, bpp, r, index);
      for (int c = 0; c < 8; c++) {
        const int d = index[c];
        pixels[r * 8 + c] = d ? 0xFF000000u | colour_rgb(cgram[(palette_base + (uint32_t)d) & 0xFF], table) : 0;
      }
    }
    bool has_role = false;
    const int written =
        bmp_write(path, pixels, 8, 8, 0, PLAT_NO_FOLLOW, why, sizeof why, PlatFileRule::made_up(), &has_role);
    if (written != BMP_WRITTEN) {
      if (!g_dump.warned_write) {
        fprintf(stderr, "[HD] Cannot write the dumped tile '%s' (%s); it is tried again later.\n", path, why);
        g_dump.warned_write = 1;
      }
      note_missed(key);
      return written == BMP_NAME_TAKEN || has_role;
    }
  }
  key_set_add(key);
  g_dump.dumped++;
  // The dump's own file name: a link there is refused, a named pipe never
  // waited on.
  if (!g_dump.csv && !g_dump.csv_refused) {
    const char *csv = hd_dump_list_file();
    g_dump.csv = plat_fopen_output(csv, "w", {"HD", "tile list"}, PlatFileRule::output("--dump-tiles"), nullptr, why,
                                   sizeof why, PLAT_NO_FOLLOW | PLAT_ASKED_OUTPUT);
    if (g_dump.csv) {
      fputs("tile,bpp,first_frame\n", g_dump.csv);
    } else {
      hd_dump_say_list_refused(csv, why);
      g_dump.csv_refused = 1;
    }
  }
  if (g_dump.csv) {
    fprintf(g_dump.csv, "%016llx,%d,%u\n", (unsigned long long)key, bpp, g_cap.frame);
    fflush(g_dump.csv);
    // A list with a hole ends with its line; the run fails for it.
    if (!plat_stream_check(&g_dump.csv, "HD", "tile list", g_dump.csv_path)) g_dump.csv_refused = 1;
  }
  return true;
}

// Lookups remembered within one line: tile address, palette base and depth.
// A tag holds the line's stamp, so a new line empties the memo for free.
struct LineMemo {
  uint64_t tag[1024];  // stamp << 32 | (addr | palette base << 16 | bpp << 24)
  const HdTileEntry *entry[1024];
  uint32_t stamp;
};

// One 8-pixel row of a tile as the walk meets it: the map entry's tile,
// its replacement and the row's colour indexes in tile order.
struct TileRow {
  int unit = -1;  // BG column >> 3 of the row, -1 = none yet
  uint16_t entry_word = 0;
  uint32_t addr = 0, pal_base = 0;
  const HdTileEntry *entry = nullptr;
  uint8_t index[8] = {};
};

}  // namespace

// Whether the first `len` characters of `name` are a tile picture's name as
// the dump makes it: the key in 16 lower-case hexadecimal digits, ".bmp".
static bool is_tile_picture_name(const char *name, size_t len) {
  if (len != 20 || memcmp(name + 16, ".bmp", 4) != 0) return false;
  for (size_t i = 0; i < 16; i++) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

const char *hd_dump_list_file(void) {
  if (!g_hd_dump.folder) return nullptr;
  snprintf(g_dump.csv_path, sizeof g_dump.csv_path, "%s/tiles.csv", g_hd_dump.folder);
  return g_dump.csv_path;
}

void hd_dump_say_list_refused(const char *path, const char *why) {
  fprintf(stderr, "[HD] Cannot create '%s': %s\n", path, why);
}

int hd_dump_sweep_stale_temps(void) {
  return g_hd_dump.folder ? plat_sweep_stale_temps_named(g_hd_dump.folder, is_tile_picture_name, "HD") : 0;
}

void hd_dump_finish(void) {
  if (g_dump.kept > 0 && g_hd_dump.folder) {
    printf("[HD] %d tile picture(s) already in '%s' were kept as they are.\n", g_dump.kept, g_hd_dump.folder);
  }
  g_dump.kept = 0;
}

int32_t hd_dump_lost_count(bool *at_least) {
  if (at_least) *at_least = g_dump.missed_untracked != 0;
  return g_dump.missed_pending;
}

void hd_dump_reset(void) {
  free(g_dump.keys);
  free(g_dump.missed);
  if (g_dump.csv) fclose(g_dump.csv);
  g_dump = DumpState{};
}

uint32_t hd_frame_counter(void) { return g_cap.frame; }
int32_t hd_dumped_count(void) { return g_dump.dumped; }

void hd_frame_begin(void) {
  g_cap.frame++;
  g_cap.snapshot_count = 0;
  for (int i = 0; i < HD_LINES; i++) {
    g_cap.records[i].valid = 0;
    g_cap.lines[i].captured = 0;
    g_cap.lines[i].has_layers = 0;
  }
}

void hd_capture_line(Ppu *ppu, int line) {
  if (!ppu || line < 1 || line > HD_LINES) return;
  HdLineRecord &rec = g_cap.records[line - 1];
  LineCapture &cap = g_cap.lines[line - 1];
  cap.captured = 0;
  // The compositor and the dump read a line's record only when the line is
  // captured; with no HD tiles and no dump there is nothing to keep.
  if (!hd_any_tiles() && !g_hd_dump.folder) return;
  const PpuRegs &r = ppu->r;
  rec.bg_mode = r.bgmode;
  memcpy(rec.bg_sc, r.bgsc, 4);
  rec.bg_nba = (uint16_t)(r.bg12nba | r.bg34nba << 8);
  memcpy(rec.hofs, r.hofs, sizeof rec.hofs);
  memcpy(rec.vofs, r.vofs, sizeof rec.vofs);
  // The layers the PPU draws on the main screen.
  rec.main_screen = r.tm & ppu_layer_mask;
  rec.stadium_set = hd_selected_stadium_set();
  rec.stadium_generation = hd_selected_stadium_generation();
  for (int n = 0; n < 4; n++) rec.ws_mode[n] = ws_mode_of(ppu, n, line);
  rec.valid = 1;

  const int last = g_cap.snapshot_count - 1;
  if (last < 0 || memcmp(g_cap.snapshots[last], ppu->mem.vram, sizeof ppu->mem.vram) != 0) {
    const int next = g_cap.snapshot_count;
    if (next >= HD_LINES) return;
    if (!g_cap.snapshots[next]) {
      g_cap.snapshots[next] = (uint16_t *)malloc(sizeof ppu->mem.vram);
      if (!g_cap.snapshots[next]) return;
    }
    memcpy(g_cap.snapshots[next], ppu->mem.vram, sizeof ppu->mem.vram);
    g_cap.snapshot_count++;
  }
  cap.snapshot = g_cap.snapshot_count - 1;
  memcpy(cap.cgram, ppu->mem.cgram, sizeof cap.cgram);
  memcpy(cap.table, ppu->bright, sizeof cap.table);
  cap.captured = 1;
}

void hd_capture_line_extra(Ppu *ppu, int line) {
  if (!ppu || line < 1 || line > HD_LINES) return;
  LineCapture &cap = g_cap.lines[line - 1];
  if (!cap.captured || !(ppu->render_flags & kPpuRenderWholeLine)) return;
  memcpy(cap.table, ppu->bright, sizeof cap.table);
  if (ppu->r.inidisp & 0x80) g_cap.records[line - 1].main_screen = 0;
  for (int i = 0; i < 512; i++) cap.layers[i] = (uint8_t)((ppu->line_main[i] >> 8) & 15);
  cap.has_layers = 1;
}

void hd_compose_frame(const Ppu *ppu, const uint32_t *frame, int32_t frame_width, int32_t frame_height, uint32_t *out,
                      int32_t scale, int32_t extra) {
  if (!ppu || scale < 1 || scale > 64) return;
  const bool compose = scale >= 2 && frame && out;
  if (compose ? !hd_any_tiles() : !g_hd_dump.folder) return;
  const bool dumping = g_hd_dump.folder && (int64_t)g_cap.frame >= (int64_t)g_hd_dump.start_frame;
  bool writing = true;  // until a write fails in this walk
  const int32_t fw = frame_width < 1 ? 256 : frame_width;
  const int lines = frame_height < 1 ? 224 : (frame_height > HD_LINES ? HD_LINES : frame_height);
  const int x_first = compose ? -extra : 0;
  const int x_last = compose ? fw - extra - 1 : 255;
  const size_t out_stride = (size_t)fw * (size_t)(scale > 0 ? scale : 1);
  const HdLogoMask logo = g_hd_logo;
  static LineMemo memo;
  // R x k / scale for the last image edge met (scales above 64 are
  // refused above; the shell never asks for more than 8).
  int sub[64];
  int sub_for = -1;
  const LineCapture *prev = nullptr;
  const HdLineRecord *prev_rec = nullptr;

  for (int slot = 0; slot < lines; slot++) {
    const HdLineRecord &rec = g_cap.records[slot];
    const LineCapture &cap = g_cap.lines[slot];
    if (!rec.valid || !cap.captured || cap.snapshot < 0 || cap.snapshot >= g_cap.snapshot_count) continue;
    const uint16_t *vram = g_cap.snapshots[cap.snapshot];
    const uint16_t *cgram = cap.cgram;
    const uint8_t *table = cap.table;
    if (table[31] == 0) continue;  // a black screen
    // Lines with the same video memory, colours and stadium set share their
    // lookups, so a still frame keys each tile once.
    const bool same_state = prev && prev->snapshot == cap.snapshot && prev_rec->stadium_set == rec.stadium_set &&
                            prev_rec->stadium_generation == rec.stadium_generation &&
                            memcmp(prev->cgram, cap.cgram, sizeof cap.cgram) == 0;
    prev = &cap;
    prev_rec = &rec;
    if (!same_state && ++memo.stamp == 0) {
      memset(memo.tag, 0, sizeof memo.tag);
      memo.stamp = 1;
    }
    const int mode = rec.bg_mode & 7;
    const uint32_t t31 = table[31];
    uint32_t shown[256];  // CGRAM entry -> the RGB the PPU put in the frame
    if (compose)
      for (int i = 0; i < 256; i++) shown[i] = colour_rgb(cgram[i], table);

    for (int n = 0; n < 4; n++) {
      if (!((rec.main_screen >> n) & 1)) continue;
      const int bpp = layer_bpp(mode, n);
      if (!bpp) continue;
      const bool big = (rec.bg_mode >> (4 + n)) & 1;
      const int shift = big ? 4 : 3;
      const uint8_t sc = rec.bg_sc[n];
      const uint32_t char_base = (uint32_t)((rec.bg_nba >> (4 * n)) & 15) * 0x1000;
      const int wmask = ((sc & 1) ? 64 : 32) * (1 << shift) - 1;
      const int hmask = ((sc & 2) ? 64 : 32) * (1 << shift) - 1;
      // The row the PPU drew on line slot + 1.
      const int by = (rec.vofs[n] + slot + 1) & hmask;
      const int ty = by >> shift;
      TileRow row;

      for (int x = x_first; x <= x_last; x++) {
        int bx = x;
        bool mirror = false;
        if (x < 0 || x > 255) {
          switch (rec.ws_mode[n]) {
            case 1: break;
            case 2: bx = ((x % 256) + 256) % 256; break;
            case 3:
              bx = x < 0 ? -1 - x : 511 - x;
              mirror = true;
              break;
            default: continue;
          }
        }
        const int px_bg = (bx + rec.hofs[n]) & wmask;
        if ((px_bg >> 3) != row.unit) {
          // A new tile row: one map read, one key and lookup per tile within
          // the line, one decode of its eight pixels.
          row.unit = px_bg >> 3;
          const uint16_t e = vram[map_entry_address(sc, px_bg >> shift, ty)];
          row.entry_word = e;
          uint32_t tile = e & 0x3FF;
          if (big) {
            const uint32_t sx = (uint32_t)(((px_bg >> 3) & 1) ^ ((e >> 14) & 1));
            const uint32_t sy = (uint32_t)(((by >> 3) & 1) ^ ((e >> 15) & 1));
            tile = (tile + sx + 16 * sy) & 0x3FF;
          }
          const uint32_t palette = (e >> 10) & 7;
          row.pal_base = bpp == 8 ? 0 : mode == 0 ? 32u * (uint32_t)n + 4 * palette : palette << bpp;
          row.addr = (char_base + tile * 4u * (uint32_t)bpp) & 0x7FFF;
          const uint32_t tag = row.addr | row.pal_base << 16 | (uint32_t)bpp << 24;
          const uint64_t stamped = (uint64_t)memo.stamp << 32 | tag;
          const uint32_t mi = (row.addr * 0x9E3779B1u ^ row.pal_base * 0x85EBCA6Bu ^ (uint32_t)bpp) >> 22;
          if (memo.tag[mi] == stamped) {
            row.entry = memo.entry[mi];
          } else {
            const TileKey key = hd_tile_key(vram, row.addr, cgram, row.pal_base, bpp);
            if (dumping && !dump_tile(key, vram, row.addr, bpp, cgram, row.pal_base, table, writing)) writing = false;
            row.entry = compose ? hd_find_tile(key, rec.stadium_set, rec.stadium_generation) : nullptr;
            memo.tag[mi] = stamped;
            memo.entry[mi] = row.entry;
          }
          if (row.entry && row.entry->edge >= 8) {
            const int tyy = (e & 0x8000) ? 7 - (by & 7) : (by & 7);
            decode_row(vram, row.addr, bpp, tyy, row.index);
          }
        }
        const HdTileEntry *entry = row.entry;
        if (!entry || entry->edge < 8) continue;

        // Paint: only where the finished pixel still shows this tile.
        if (cap.has_layers && (x < -128 || x > 383 || cap.layers[x + 128] != n)) continue;
        const uint16_t e = row.entry_word;
        const bool hflip = (e >> 14) & 1, vflip = (e >> 15) & 1;
        const int cx = px_bg & 7, cy = by & 7;
        const int tx = hflip ? 7 - cx : cx, tyy = vflip ? 7 - cy : cy;
        const int d = row.index[tx];
        if (d == 0) continue;
        const int fx = x + extra;
        if (fx < 0 || fx >= fw) continue;
        if (fx >= logo.x0 && fx < logo.x1 && slot >= logo.y0 && slot < logo.y1 &&
            (!logo.mask || logo.mask[(size_t)(slot - logo.y0) * (size_t)(logo.x1 - logo.x0) + (size_t)(fx - logo.x0)]))
          continue;
        if ((frame[(size_t)slot * (size_t)fw + (size_t)fx] & 0xFFFFFF) != shown[(row.pal_base + (uint32_t)d) & 0xFF])
          continue;

        const int R = entry->edge / 8;
        if (R != sub_for) {
          // Which image row or column each of the scale output rows or
          // columns of one game pixel samples: R x k / scale.
          for (int k = 0; k < scale; k++) sub[k] = R * k / scale;
          sub_for = R;
        }
        const bool hmir = hflip != mirror;
        int cols[64];
        for (int l = 0; l < scale; l++) cols[l] = R * tx + (hmir ? R - 1 - sub[l] : sub[l]);
        for (int k = 0; k < scale; k++) {
          const int ir = R * tyy + (vflip ? R - 1 - sub[k] : sub[k]);
          const uint32_t *img_row = entry->pixels + (size_t)ir * (size_t)entry->edge;
          uint32_t *o = out + ((size_t)slot * (size_t)scale + (size_t)k) * out_stride + (size_t)fx * (size_t)scale;
          if (t31 >= 255) {
            // Full brightness: the picture's colour as it is.
            for (int l = 0; l < scale; l++) {
              const uint32_t p = img_row[cols[l]];
              if (p >> 24) o[l] = p & 0xFFFFFF;
            }
            continue;
          }
          for (int l = 0; l < scale; l++) {
            const uint32_t p = img_row[cols[l]];
            if ((p >> 24) == 0) continue;
            const uint32_t r = ((p >> 16) & 0xFF) * t31 / 255, g = ((p >> 8) & 0xFF) * t31 / 255,
                           b = (p & 0xFF) * t31 / 255;
            o[l] = r << 16 | g << 8 | b;
          }
        }
      }
    }
  }
}

void hd_dump_frame(Ppu *ppu) {
  if (!g_hd_dump.folder) return;
  hd_compose_frame(ppu, nullptr, 0, 0, nullptr, 1, 0);
}
