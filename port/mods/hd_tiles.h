// High-definition tiles: square 32-bit pictures that stand in for one 8 x 8
// background tile as it looks on screen (the same graphics shown with the
// same colours), named by a 64-bit tile key. They come from HD tile packs
// (folders of "%016llx.bmp" files in the mods folder, later packs win) and
// from the stadium-local sets that stadium scenery files list. The frame
// renderer captures per line what the tiles depend on; at presentation the
// compositor paints the pictures over the enlarged frame, and the same walk
// can dump every tile it meets so that packs can be made.
#pragma once
#include <cstddef>
#include <cstdint>

struct Ppu;

typedef uint64_t TileKey;

// One replacement picture: edge x edge pixels 0xAARRGGBB, row 0 at the top.
struct HdTileEntry {
  uint64_t key;
  uint32_t *pixels;  // owned
  int32_t edge;
};

enum {
  HD_STADIUM_SETS = 32,
  HD_STADIUM_SET_MAX = 512,
  HD_MAX_PACKS = 32,
  HD_PACK_NAME_MAX = 63,
  HD_LINES = 240,
  HD_DUMP_LIMIT = 32768,
};

// ---- Keys and pictures ------------------------------------------------------------
// FNV-1a 64 over 16-bit units: bpp, the tile's 4 x bpp VRAM words from
// word_address (modulo 32768) and its 2^bpp colours from first_colour
// (modulo 256); 0 becomes 1. Packs are named by this value: never change it.
TileKey hd_tile_key(const uint16_t *vram, uint32_t word_address, const uint16_t *cgram, uint32_t first_colour, int bpp);
// A replacement picture: 32 bits per pixel, compression below 4, width 8..512
// and a multiple of 8, height the width or its negative. Null when refused;
// `why` (may be null) then receives what is wrong with the file itself, ""
// when only its content was refused (bmp_read, port/mods/mod_files.h), but
// for a square 32-bit picture whose edge, a multiple of 8, is above 512:
// "is 520 pixels a side, more than the 512 a tile may have".
uint32_t *bmp_read_tile_image(const char *path, int32_t *edge, char *why = nullptr, size_t cap = 0);
uint32_t *bmp_decode_tile_image(const uint8_t *bytes, size_t length, int32_t *edge);

// ---- Stadium-local sets ---------------------------------------------------------
bool hd_set_stadium_tiles(int32_t stadium_id, uint32_t generation, const uint64_t *keys, const char *const *paths,
                          uint64_t count);
void hd_clear_stadium_sets(void);
// Ids of 32 or more (and -1) select none.
void hd_select_stadium_set(int32_t stadium_id, uint32_t generation);
int32_t hd_selected_stadium_set(void);
uint32_t hd_selected_stadium_generation(void);

// Pack tiles or stadium-local tiles are loaded.
bool hd_has_tiles(void);
// The replacement for a key: the stadium set (when its generation matches)
// first, then the pack store. Null when there is none.
const HdTileEntry *hd_find_tile(TileKey key, int32_t stadium_set, uint32_t generation);
// The widescreen renderer's lookup for a 4-bit-per-pixel tile; null (edge 0)
// when there is no replacement.
const uint32_t *hd_lookup_tile(const Ppu *ppu, uint16_t char_base, uint16_t tile, uint8_t first_colour, int32_t *edge);

// ---- Packs and the tile store ---------------------------------------------------
int hd_scan_packs(const char *mods_folder);
int hd_pack_count(void);
const char *hd_pack_name(int i);
void hd_set_pack_enabled(int i, bool on);
bool hd_pack_enabled(int i);
int hd_enabled_count(void);
// The enabled names in enable order joined by '|'; see the .cpp for the
// return value.
int hd_enabled_list(char *buf, size_t capacity);
void hd_set_enabled_list(const char *list);
int hd_load_enabled_packs(const char *mods_folder);
int hd_reload_packs(const char *folder);
int hd_load_pack_folder(const char *folder);
// Stored keys plus stadium-local tiles.
uint32_t hd_tile_count(void);
const char *hd_status_text(void);

// ---- Settings read by the compositor ----------------------------------------------
// The title logo's painted rectangle (frame coordinates) and its per-pixel
// mask (null = the whole rectangle); a width or height of 0 empties it.
void hd_set_logo_mask(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *mask);
void hd_set_dump_start_frame(int32_t frame);
// Resets the dump (key set, counters, "tiles.csv") and, with a non-empty
// path, creates the folder and dumps there from now on.
void hd_set_dump_folder(const char *path);

// ---- Line capture, compositor and dump -------------------------------------------
void hd_frame_begin(void);
// Before line 1..240 is rendered (line 0 is ignored).
void hd_capture_line(Ppu *ppu, int line);
// After the line is rendered.
void hd_capture_line_extra(Ppu *ppu, int line);
// Paints the replacements into `out` (the frame enlarged scale times,
// rows of frame_width x scale pixels). With a scale below 2 or without
// frame or output it only dumps.
void hd_compose_frame(const Ppu *ppu, const uint32_t *frame, int32_t frame_width, int32_t frame_height, uint32_t *out,
                      int32_t scale, int32_t extra_columns);
// After the frame: the dump-only walk when a dump folder is set.
void hd_dump_frame(Ppu *ppu);
// Frames counted by hd_frame_begin; tiles written by the dump.
uint32_t hd_frame_counter(void);
int32_t hd_dumped_count(void);
// The end of a dump (shutdown, or another folder): when tiles met by the
// dump already had a picture in the folder, which was kept rather than
// written again, says how many, once.
void hd_dump_finish(void);
// How many distinct tiles the dump met whose picture was never written (a
// failed write that no later meeting made good). *at_least (when given) is
// set when more tiles were missed than the dump keeps track of: the count
// is then only the least that was lost.
int32_t hd_dump_lost_count(bool *at_least);
// The dump's tile list, "tiles.csv" in its folder, as the dump opens it;
// null while no folder is set.
const char *hd_dump_list_file(void);
// The tile list's line when it is not opened at `path`, for `why`.
void hd_dump_say_list_refused(const char *path, const char *why);
// Removes the tile pictures' temporary files that a run which no longer runs
// left in the dump folder; returns how many.
int hd_dump_sweep_stale_temps(void);

// Frees every picture and table (tests, shutdown).
void hd_reset_all(void);
