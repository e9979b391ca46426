// HD tiles: the tile key, the replacement pictures, the 32 stadium-local
// sets, the pack list and the one tile store the enabled packs fill.
#include "port/mods/hd_tiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "platform/file_read.h"
#include "port/mods/hd_internal.h"
#include "port/mods/mod_files.h"
#include "runtime/ppu/ppu.h"

// Looks up replacement pictures for background tiles by a hash of their graphics and colours.
// hd_scan_packs lists the pack folders, enabling gives each an order number, and
// hd_load_enabled_packs reads them in that order into one hash table where later pictures replace
// earlier ones. Stadium sets live outside that table and are searched first, provided the selected
// generation matches. hd_lookup_tile joins the two: it hashes the tile from video memory, then
// asks hd_find_tile. Everything is kept in file-level state without locks, and reloading or
// clearing frees the pictures, so returned pointers end there.
HdLogoMask g_hd_logo;
HdDumpSettings g_hd_dump;

namespace {

constexpr uint64_t kFnvBasis = 0xCBF29CE484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001B3ull;

// Owns its entries and their pixels. The generation is the caller's stamp for this content;
// hd_find_tile ignores the set unless the stamp asked for is equal.
struct StadiumSet {
  HdTileEntry *entries;
  uint64_t count;
  uint32_t generation;
};
struct StadiumSets {
  StadiumSet sets[HD_STADIUM_SETS];
  // Sum of the counts of the sets, kept up to date by hd_set_stadium_tiles so that hd_any_tiles
  // need not walk them.
  uint32_t total;
  int32_t selected = -1;
  uint32_t selected_generation;
} g_sets;

// Open-addressed hash table. The slot count is a power of two and mask is one less, so masking a
// key gives its home slot. It starts at 2048 slots and doubles from there.
struct TileStore {
  HdTileEntry *slots;  // key 0 = free
  uint32_t slot_count;
  uint32_t mask;
  uint32_t keys;
  char status[128];
} g_store;

struct PackList {
  char names[HD_MAX_PACKS][HD_PACK_NAME_MAX + 1];
  int32_t order[HD_MAX_PACKS];  // 0 = disabled
  int count;
  // Grows with each enabling, so order numbers of enabled packs differ and a higher one means
  // enabled later.
  int32_t next_order = 1;
} g_packs;

void free_entries(HdTileEntry *entries, uint64_t count) {
  if (!entries) return;
  // Entries that never got a picture hold null from calloc, which free accepts; half-filled sets
  // can therefore be released here too.
  for (uint64_t i = 0; i < count; i++) free(entries[i].pixels);
  free(entries);
}

// Frees the pictures and the table, leaving no slots at all. hd_load_pack_folder must make a table
// again before store_insert may run, since doubling zero slots gives nothing.
void store_clear(void) {
  if (g_store.slots) {
    for (uint32_t i = 0; i < g_store.slot_count; i++) free(g_store.slots[i].pixels);
    free(g_store.slots);
  }
  g_store.slots = nullptr;
  g_store.slot_count = g_store.mask = g_store.keys = 0;
  g_store.status[0] = '\0';
}

// Linear probing: returns the slot that holds the key, or the free slot where it belongs. With
// mask 2047, a key ending in 0xFFF starts at slot 2047 and, if that is taken, goes on at slot 0.
// The loop ends only because the load limit in store_insert keeps some slots free.
HdTileEntry *probe(HdTileEntry *slots, uint32_t mask, uint64_t key) {
  uint32_t i = (uint32_t)(key & mask);
  while (slots[i].key != 0 && slots[i].key != key) i = (i + 1) & mask;
  return &slots[i];
}

bool store_make(uint32_t slot_count) {
  // The zero fill matters: key 0 marks each new slot as free.
  HdTileEntry *slots = (HdTileEntry *)calloc(slot_count, sizeof *slots);
  if (!slots) return false;
  if (g_store.slots) {
    for (uint32_t i = 0; i < g_store.slot_count; i++)
      if (g_store.slots[i].key) *probe(slots, slot_count - 1, g_store.slots[i].key) = g_store.slots[i];
    free(g_store.slots);
  }
  g_store.slots = slots;
  g_store.slot_count = slot_count;
  g_store.mask = slot_count - 1;
  return true;
}

// Takes ownership of the pixels; false (pixels freed) when the table could
// not grow. Sets *added when the key is new.
bool store_insert(uint64_t key, uint32_t *pixels, int32_t edge, bool *added) {
  *added = false;
  // Keep the load at or below 70 %.
  if ((uint64_t)(g_store.keys + 1) * 10 > (uint64_t)g_store.slot_count * 7 && !store_make(g_store.slot_count * 2)) {
    free(pixels);
    return false;
  }
  // Search only after the possible growth, because store_make frees the array that an earlier slot
  // pointer would refer to.
  HdTileEntry *e = probe(g_store.slots, g_store.mask, key);
  if (e->key == key) {
    free(e->pixels);  // later files and packs win
  } else {
    e->key = key;
    g_store.keys++;
    *added = true;
  }
  e->pixels = pixels;
  e->edge = edge;
  return true;
}

const HdTileEntry *store_find(uint64_t key) {
  // Key 0 has to be refused here: probe would return a free slot, whose key also equals 0, as if
  // it were a match.
  if (!g_store.slots || key == 0) return nullptr;
  const HdTileEntry *e = probe(g_store.slots, g_store.mask, key);
  return e->key == key ? e : nullptr;
}

bool has_bmp_suffix(const char *name) {
  const size_t n = strlen(name);
  // The length test keeps name + n - 4 inside the string; case is ignored, so "X.BMP" counts.
  return n >= 4 && strcasecmp(name + n - 4, ".bmp") == 0;
}

bool is_dir(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_regular(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Looks only for a regular file with the .bmp ending and does not check that its name is a key. A
// folder may thus be listed as a pack and still load no tiles.
bool folder_has_bitmap(const char *folder) {
  int count = 0;
  char **names = list_folder_sorted(folder, nullptr, &count);
  bool found = false;
  for (int i = 0; i < count && !found; i++) {
    char path[4096];
    const int n = snprintf(path, sizeof path, "%s/%s", folder, names[i]);
    found = has_bmp_suffix(names[i]) && n > 0 && (size_t)n < sizeof path && is_regular(path);
  }
  free_name_list(names, count);
  return found;
}

// A pack file name: exactly 16 hexadecimal digits, then '.' or the end; the
// key must not be 0.
bool key_from_name(const char *name, uint64_t *key) {
  uint64_t v = 0;
  int digits = 0;
  for (const char *p = name;; p++) {
    const char c = *p;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else {
      // Whatever follows the dot is ignored, so "00000000000000ff.bmp" gives key 255. Key 0 is
      // refused because the store uses it for free slots.
      if (digits != 16 || (c != '.' && c != '\0') || v == 0) return false;
      *key = v;
      return true;
    }
    // Stopping at the 17th digit also keeps the shift from pushing bits out of the 64-bit value.
    if (++digits > 16) return false;
    v = v << 4 | (uint64_t)d;
  }
}

}  // namespace

// ---- Keys and pictures ------------------------------------------------------------

TileKey hd_tile_key(const uint16_t *vram, uint32_t word_address, const uint16_t *cgram, uint32_t first_colour,
                    int bpp) {
  uint64_t h = kFnvBasis;
  auto unit = [&h](uint16_t u) {
    h ^= u;
    h *= kFnvPrime;
  };
  // The depth goes in first, then graphics, then colours; this order is part of the key. At 4 bits
  // per pixel that makes 1 + 16 + 16 = 33 units.
  unit((uint16_t)bpp);
  for (int i = 0; i < 4 * bpp; i++) unit(vram[(word_address + (uint32_t)i) & 0x7FFF]);
  for (int i = 0; i < (1 << bpp); i++) unit(cgram[(first_colour + (uint32_t)i) & 0xFF]);
  return h ? h : 1;
}

// ---- Stadium-local sets ---------------------------------------------------------

bool hd_set_stadium_tiles(int32_t id, uint32_t generation, const uint64_t *keys, const char *const *paths,
                          uint64_t count) {
  // The new set is built completely before the old one is touched, so a false return leaves the
  // stadium's previous tiles in place.
  if (id < 0 || id >= HD_STADIUM_SETS || count > HD_STADIUM_SET_MAX) return false;
  if (count && (!keys || !paths)) return false;
  // A count of 0 is valid: it empties the set, with null entries, and still records the
  // generation.
  HdTileEntry *entries = count ? (HdTileEntry *)calloc(count, sizeof *entries) : nullptr;
  if (count && !entries) return false;
  for (uint64_t i = 0; i < count; i++) {
    bool ok = paths[i] != nullptr;
    // Refuses a key that occurs twice in the list. Comparing with all earlier entries is
    // quadratic, bounded by the 512 entries a set may have.
    for (uint64_t j = 0; ok && j < i; j++) ok = entries[j].key != keys[i];
    if (ok) {
      entries[i].key = keys[i];
      entries[i].pixels = bmp_read_tile_image(paths[i], &entries[i].edge);
      ok = entries[i].pixels != nullptr;
    }
    if (!ok) {
      // Entries up to and including the current one are released; the current one's pixels are
      // null at this point.
      free_entries(entries, i + 1);
      return false;
    }
  }
  StadiumSet &s = g_sets.sets[id];
  free_entries(s.entries, s.count);
  // Subtract the old count before adding the new: with 10 tiles in total, replacing a set of 4 by
  // one of 6 gives 12.
  g_sets.total = g_sets.total - (uint32_t)s.count + (uint32_t)count;
  s.entries = entries;
  s.count = count;
  s.generation = generation;
  return true;
}

// Leaves the selection as it is; with every set empty, a lookup simply falls through to the pack
// store.
void hd_clear_stadium_sets(void) {
  for (StadiumSet &s : g_sets.sets) {
    free_entries(s.entries, s.count);
    s = StadiumSet{};
  }
  g_sets.total = 0;
}

// Does not require the set to be loaded. The generation is compared at lookup, so selecting before
// or after hd_set_stadium_tiles works equally.
void hd_select_stadium_set(int32_t id, uint32_t generation) {
  if (id < 0 || id >= HD_STADIUM_SETS) {
    id = -1;
    generation = 0;
  }
  g_sets.selected = id;
  g_sets.selected_generation = generation;
}

int32_t hd_selected_stadium_set(void) { return g_sets.selected; }
uint32_t hd_selected_stadium_generation(void) { return g_sets.selected_generation; }

bool hd_any_tiles(void) { return g_store.keys > 0 || g_sets.total > 0; }
bool hd_has_tiles(void) { return hd_any_tiles(); }

const HdTileEntry *hd_find_tile(TileKey key, int32_t set, uint32_t generation) {
  if (set >= 0 && set < HD_STADIUM_SETS) {
    const StadiumSet &s = g_sets.sets[set];
    // A stale or foreign generation is not an error; the search just goes on in the pack store.
    if (s.generation == generation)
      for (uint64_t i = 0; i < s.count; i++)
        if (s.entries[i].key == key) return &s.entries[i];
  }
  return store_find(key);
}

const uint32_t *hd_lookup_tile(const Ppu *ppu, uint16_t char_base, uint16_t tile, uint8_t first_colour, int32_t *edge) {
  if (edge) *edge = 0;
  // A first colour of 240 is the last that leaves room for 16 colours in the 256-entry palette.
  // The check for loaded tiles comes before the hash, which would be wasted work for every tile
  // when there is nothing to find.
  if (!ppu || first_colour > 240 || tile >= 1024 || char_base > 0x7FFF || !hd_any_tiles()) return nullptr;
  // A 4-bit tile takes 16 words. The sum may pass the end of video memory and is wrapped by
  // hd_tile_key: base 0x7000 with tile 1023 gives 0xAFF0, read from 0x2FF0.
  const TileKey key = hd_tile_key(ppu->mem.vram, (uint32_t)char_base + 16u * tile, ppu->mem.cgram, first_colour, 4);
  const HdTileEntry *e = hd_find_tile(key, g_sets.selected, g_sets.selected_generation);
  if (!e) return nullptr;
  if (edge) *edge = e->edge;
  return e->pixels;
}

// ---- Packs ---------------------------------------------------------------------------

int hd_scan_packs(const char *mods_folder) {
  // The list is rebuilt from nothing and each pack found starts disabled, so a saved selection has
  // to be applied with hd_set_enabled_list after the scan.
  g_packs.count = 0;
  if (!mods_folder || !*mods_folder) return 0;
  int count = 0;
  char **names = list_folder_sorted(mods_folder, nullptr, &count);
  for (int i = 0; i < count && g_packs.count < HD_MAX_PACKS; i++) {
    if (names[i][0] == '.') continue;
    char path[4096];
    const int n = snprintf(path, sizeof path, "%s/%s", mods_folder, names[i]);
    if (n <= 0 || (size_t)n >= sizeof path || !is_dir(path) || !folder_has_bitmap(path)) continue;
    snprintf(g_packs.names[g_packs.count], sizeof g_packs.names[0], "%.63s", names[i]);
    g_packs.order[g_packs.count] = 0;
    g_packs.count++;
  }
  free_name_list(names, count);
  return g_packs.count;
}

int hd_pack_count(void) { return g_packs.count; }

const char *hd_pack_name(int i) { return i >= 0 && i < g_packs.count ? g_packs.names[i] : ""; }

void hd_set_pack_enabled(int i, bool on) {
  if (i < 0 || i >= HD_MAX_PACKS) return;
  // Enabling an enabled pack keeps its place. Switching it off and on moves it to the end: with A
  // = 1 and B = 2, A comes back as 3 and its pictures then win over B's.
  if ((g_packs.order[i] != 0) == on) return;
  g_packs.order[i] = on ? g_packs.next_order++ : 0;
}

bool hd_pack_enabled(int i) { return i >= 0 && i < HD_MAX_PACKS && g_packs.order[i] != 0; }

int hd_enabled_count(void) {
  int n = 0;
  for (int i = 0; i < g_packs.count; i++) n += g_packs.order[i] != 0;
  return n;
}

namespace {
// The found pack with the n-th smallest order number, -1 when none.
int enabled_nth(int n) {
  // Starting from 0 leaves out disabled packs. For orders {3, 0, 1}, n = 0 gives slot 2, n = 1
  // gives slot 0 and n = 2 gives -1.
  int32_t previous = 0;
  int slot = -1;
  for (int k = 0; k <= n; k++) {
    slot = -1;
    for (int i = 0; i < g_packs.count; i++)
      if (g_packs.order[i] > previous && (slot < 0 || g_packs.order[i] < g_packs.order[slot])) slot = i;
    if (slot < 0) return -1;
    previous = g_packs.order[slot];
  }
  return slot;
}
}  // namespace

// Null buffer: 1; zero capacity: 0. Otherwise the names written, or, when the
// next name does not fit, the length the list would need with it.
int hd_enabled_list(char *buf, size_t capacity) {
  if (!buf) return 1;
  if (capacity == 0) return 0;
  buf[0] = '\0';
  size_t len = 0;
  int written = 0;
  for (int n = 0;; n++) {
    const int slot = enabled_nth(n);
    if (slot < 0) break;
    const char *name = g_packs.names[slot];
    const size_t need = len + (len ? 1 : 0) + strlen(name);
    // The length excludes the terminating NUL, hence >=. For "A" and "BB" with capacity 4, the
    // second name needs 1 + 1 + 2 = 4, so 4 is returned and the buffer still holds "A".
    if (need >= capacity) return (int)need;
    if (len) buf[len++] = '|';
    memcpy(buf + len, name, strlen(name) + 1);
    len = need;
    written++;
  }
  return written;
}

// Replaces the whole selection; position in the list becomes load order. Names that the last scan
// did not find are passed over without using a number.
void hd_set_enabled_list(const char *list) {
  for (int32_t &o : g_packs.order) o = 0;
  g_packs.next_order = 1;
  if (!list) return;
  const char *segment = list;
  while (*segment) {
    const char *bar = strchr(segment, '|');
    const size_t len = bar ? (size_t)(bar - segment) : strlen(segment);
    for (int i = 0; i < g_packs.count; i++) {
      // Lengths are compared first because the segment is not NUL-terminated; otherwise "ab" would
      // match the start of "abc".
      if (strlen(g_packs.names[i]) != len || strncmp(g_packs.names[i], segment, len) != 0) continue;
      // A name repeated in the list keeps the number it got first.
      if (g_packs.order[i] == 0) {
        g_packs.order[i] = g_packs.next_order++;
        break;
      }
    }
    if (!bar) break;
    segment = bar + 1;
  }
}

// Adds to the store without clearing it and returns the keys in the whole store, not those this
// folder gave.
int hd_load_pack_folder(const char *folder) {
  if (!folder || !*folder) return (int)g_store.keys;
  if (!g_store.slots && !store_make(2048)) return 0;
  // A folder that is not there is named as such (the line below then says
  // that it gave no tiles).
  struct stat st;
  if (stat(folder, &st) != 0) {
    if (errno == ENOENT) fprintf(stderr, "[HD] The folder '%s' does not exist.\n", folder);
    else fprintf(stderr, "[HD] Cannot open the folder '%s': %s\n", folder, strerror(errno));
  } else if (!S_ISDIR(st.st_mode)) {
    fprintf(stderr, "[HD] '%s' is not a folder.\n", folder);
  }
  int count = 0;
  char **names = list_folder_sorted(folder, nullptr, &count);
  int added = 0;
  for (int i = 0; i < count; i++) {
    uint64_t key;
    if (!has_bmp_suffix(names[i]) || !key_from_name(names[i], &key)) continue;
    char path[4096];
    const int n = snprintf(path, sizeof path, "%s/%s", folder, names[i]);
    if (n <= 0 || (size_t)n >= sizeof path) continue;
    if (is_dir(path)) {
      fprintf(stderr, "[HD] %s is a folder, not a tile picture. Skipped.\n", names[i]);
      continue;
    }
    int32_t edge = 0;
    char why[PLAT_REASON_CAP + 32] = "";
    uint32_t *pixels = bmp_read_tile_image(path, &edge, why, sizeof why);
    if (!pixels) {
      // What is wrong with the file itself comes first.
      if (why[0]) fprintf(stderr, "[HD] %s %s\n", names[i], why);
      fprintf(stderr, "[HD] %s is not a square 32-bit BMP whose edge is a multiple of 8. Skipped.\n", names[i]);
      continue;
    }
    bool is_new = false;
    // Counts only keys new to the store; a picture that replaces an earlier one is stored but not
    // counted.
    if (store_insert(key, pixels, edge, &is_new) && is_new) added++;
  }
  free_name_list(names, count);
  if (added == 0) {
    printf("[HD] No replacement tiles in '%s'.\n", folder);
  } else {
    // Finds the last path component. A separator at the very end does not start a new one, so
    // "mods/snow/" yields "snow/", which the loop below trims to "snow".
    const char *last = folder;
    for (const char *p = folder; *p; p++)
      if ((*p == '/' || *p == '\\') && p[1]) last = p + 1;
    snprintf(g_store.status, sizeof g_store.status, "%.127s", last);
    // A trailing separator is not part of the name.
    size_t sl = strlen(g_store.status);
    while (sl && (g_store.status[sl - 1] == '/' || g_store.status[sl - 1] == '\\')) g_store.status[--sl] = '\0';
    printf("[HD] %s: %d tile(s), %d in the stack.\n", folder, added, (int)g_store.keys);
  }
  return (int)g_store.keys;
}

int hd_load_enabled_packs(const char *mods_folder) {
  store_clear();
  if (!mods_folder || !*mods_folder) mods_folder = "mods";
  for (int n = 0;; n++) {
    // Ascending order numbers, so that the pack enabled last overwrites the others' pictures.
    const int slot = enabled_nth(n);
    if (slot < 0) break;
    char path[4096];
    const int len = snprintf(path, sizeof path, "%s/%s", mods_folder, g_packs.names[slot]);
    if (len > 0 && (size_t)len < sizeof path) hd_load_pack_folder(path);
  }
  const int enabled = hd_enabled_count();
  // Each folder load has set the status to its own name; with several packs enabled, their number
  // replaces it.
  if (enabled > 1) snprintf(g_store.status, sizeof g_store.status, "%d packs", enabled);
  return (int)g_store.keys;
}

int hd_reload_packs(const char *folder) {
  // Loads a single folder regardless of the pack list. With a null or empty path the store just
  // stays empty.
  store_clear();
  if (folder && *folder) hd_load_pack_folder(folder);
  return (int)g_store.keys;
}

uint32_t hd_tile_count(void) { return g_store.keys + g_sets.total; }
const char *hd_status_text(void) { return g_store.status; }

// ---- Settings --------------------------------------------------------------------------

void hd_set_logo_mask(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *mask) {
  g_hd_logo.x0 = x;
  g_hd_logo.y0 = y;
  const bool some = width > 0 && height > 0;
  // The right and bottom edges are exclusive: x = 10 with width 20 gives x1 = 30. A negative size
  // empties the rectangle just as 0 does.
  g_hd_logo.x1 = some ? x + width : x;
  g_hd_logo.y1 = some ? y + height : y;
  // Only the pointer is kept, so the mask must stay valid until another one is set.
  g_hd_logo.mask = mask;
}

void hd_set_dump_start_frame(int32_t frame) { g_hd_dump.start_frame = frame; }

void hd_set_dump_folder(const char *path) {
  // The old dump is finished while its folder is still set, and its state is reset before the new
  // folder takes effect, so no keys or counts carry over.
  hd_dump_finish();
  free(g_hd_dump.folder);
  g_hd_dump.folder = nullptr;
  hd_dump_reset();
  if (!path || !*path) return;
  mkdir(path, 0777);  // an existing folder is fine; a failure shows as failed writes
  // A private copy, so the caller may release its path after the call.
  g_hd_dump.folder = strdup(path);
}

void hd_reset_all(void) {
  store_clear();
  hd_clear_stadium_sets();
  // Needed separately, since clearing the sets keeps the selection.
  hd_select_stadium_set(-1, 0);
  // Also returns next_order to 1 through its default value.
  g_packs = PackList{};
  hd_set_logo_mask(0, 0, 0, 0, nullptr);
  hd_set_dump_folder(nullptr);
  g_hd_dump.start_frame = 0;
}
