// Scenery files. The file is read whole and parsed into a plain description
// first; only then are the files it names read and checked, in a fixed
// order, into a new record that replaces the caller's only when every check
// passed. Every named file goes through the pack folder confinement rule.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/mods/json_reader.h"
#include "port/mods/mod_files.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_profile.h"
#include "runtime/core/sha256.h"
#include "port/common/le_bytes.h"

// One row per base layout 0..7: the pages across its map, then up to five VRAM slots as word
// address and capacity in tiles. A tile takes 16 words, so layout 0's first slot of 95 tiles
// covers $4000-$45EF and the next begins at $45F0. Slots of one layout may share words: layout 3's
// slot 0 starts at $41D0, inside slot 1. A capacity of 0 marks a slot the layout lacks.
const SceneryAllocation kSceneryAllocation[8] = {
    {11, {{0x4000, 95}, {0x45F0, 11}, {0x46A0, 22}, {0, 0}, {0, 0}}},
    {11, {{0x4000, 31}, {0x4200, 32}, {0x4400, 27}, {0x4600, 32}, {0, 0}}},
    {12, {{0x4000, 48}, {0x4300, 27}, {0, 0}, {0, 0}, {0, 0}}},
    {12, {{0x41D0, 19}, {0x4000, 45}, {0x4300, 32}, {0x4500, 22}, {0, 0}}},
    {12, {{0x4000, 31}, {0x4200, 27}, {0x4400, 32}, {0x4600, 22}, {0x4750, 23}}},
    {11, {{0x4000, 68}, {0x4750, 23}, {0x4500, 48}, {0x48C0, 3}, {0, 0}}},
    {11, {{0x4100, 64}, {0x4000, 46}, {0x4500, 25}, {0x48C0, 3}, {0x4750, 23}}},
    {13, {{0x4000, 16}, {0x4600, 22}, {0, 0}, {0, 0}, {0, 0}}},
};

// A colour is two bytes, so layouts 2 and 6 carry 32 colours and the others 48, that is two or
// three rows of 16.
size_t scenery_palette_bytes(int base_layout) { return base_layout == 2 || base_layout == 6 ? 64 : 96; }

namespace {

constexpr size_t kMaxSceneryFile = 1024 * 1024;
constexpr int kMaxTiles = 256;
constexpr int kMaxHd = 512;
// The furthest pixel offset check_hd_bitmap accepts plus its largest picture, 1 MiB each. Raising
// either limit there means raising this one too.
constexpr size_t kMaxHdBitmap = 1024 * 1024 + 512 * 512 * 4;

// Holds the message of the latest failure. scenery_load empties it first, so it stays empty after
// a success.
char g_error[640];

// Returns false every time, so a check can record its message and leave in one statement. Messages
// beyond 639 characters are cut.
bool fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(g_error, sizeof g_error, format, args);
  va_end(args);
  return false;
}

// ---- The file as written -----------------------------------------------------------

enum : uint8_t { kHasLayer = 1, kHasSlot = 2, kHasOffset = 4, kHasCount = 8, kHasLength = 16, kHasWidth = 32 };

struct LayerSpec {
  uint16_t layer, pages_x, pages_y;
  uint8_t given;
  char metatiles[257], world_map[257];
};
struct TileSpec {
  uint16_t slot, offset_tiles, tile_count;
  uint8_t given;
  char file[257];
};
struct HdSpec {
  char key[33];
  char file[257];
};
// Takes more than 200 KB with its fixed arrays, so scenery_load puts it on the heap. The zeroed
// allocation makes every has_ flag start out false and every count start at 0.
struct SceneryDoc {
  uint16_t version, base_layout, length_units, width_units;
  bool has_version, has_base, has_geometry, has_allocation, has_palette, has_layers;
  uint8_t geometry_given;
  char allocation[65];
  char palette[257];
  int layer_count, tile_count, hd_count;
  LayerSpec layers[2];
  TileSpec tiles[kMaxTiles];
  HdSpec hd[kMaxHd];
};

bool read_u16(JsonCursor *c, uint16_t *out) {
  static const JsonU16Messages kMessages = {"scenery requires an unsigned integer", "scenery integer exceeds 65535",
                                            "scenery requires a JSON integer"};
  return json_read_u16(c, out, kMessages);
}

// A string of at most capacity - 2 characters; a longer one is refused, not cut.
bool read_limited(JsonCursor *c, char *buf, size_t capacity) {
  // The buffer has room for one character more than is allowed, which is how a string that is too
  // long gets noticed. A 257-byte path buffer accepts 255 characters, and the 33-byte key buffer
  // 31.
  if (!json_read_string(c, buf, capacity)) return false;
  if (strlen(buf) > capacity - 2) return json_fail(c, "scenery string is too long");
  return true;
}

bool geometry_key(JsonCursor *c, const char *key, void *record) {
  SceneryDoc *d = (SceneryDoc *)record;
  if (!strcmp(key, "length_units")) {
    d->geometry_given |= kHasLength;
    return read_u16(c, &d->length_units);
  }
  if (!strcmp(key, "width_units")) {
    d->geometry_given |= kHasWidth;
    return read_u16(c, &d->width_units);
  }
  // Unknown keys are passed over here and in the other key readers of this file, so a misspelt
  // optional key goes unreported.
  return json_skip_value(c);
}

bool layer_key(JsonCursor *c, const char *key, void *record) {
  LayerSpec *l = (LayerSpec *)record;
  if (!strcmp(key, "layer")) {
    l->given |= kHasLayer;
    return read_u16(c, &l->layer);
  }
  if (!strcmp(key, "pages_x")) return read_u16(c, &l->pages_x);
  if (!strcmp(key, "pages_y")) return read_u16(c, &l->pages_y);
  if (!strcmp(key, "metatiles")) return read_limited(c, l->metatiles, sizeof l->metatiles);
  if (!strcmp(key, "world_map")) return read_limited(c, l->world_map, sizeof l->world_map);
  return json_skip_value(c);
}

bool layer_element(JsonCursor *c, void *record) {
  SceneryDoc *d = (SceneryDoc *)record;
  // Checked before the element is stored, because layers[] has room for two. A list with fewer is
  // refused later, in build_layers.
  if (d->layer_count == 2) return json_fail(c, "scenery layers must be exactly two");
  LayerSpec *l = &d->layers[d->layer_count++];
  // A repeated "layers" key starts the count again and reuses the entries, so values from the
  // earlier list must be wiped.
  memset(l, 0, sizeof *l);
  if (!json_read_object(c, layer_key, l)) return false;
  // Without this test a missing number would read as layer 0. A missing pages_x needs no flag: it
  // stays 0 and never matches the layout's page count.
  if (!(l->given & kHasLayer)) return json_fail(c, "scenery layer without \"layer\"");
  return true;
}

bool tile_key(JsonCursor *c, const char *key, void *record) {
  TileSpec *t = (TileSpec *)record;
  if (!strcmp(key, "slot")) {
    t->given |= kHasSlot;
    return read_u16(c, &t->slot);
  }
  if (!strcmp(key, "offset_tiles")) {
    t->given |= kHasOffset;
    return read_u16(c, &t->offset_tiles);
  }
  if (!strcmp(key, "tile_count")) {
    t->given |= kHasCount;
    return read_u16(c, &t->tile_count);
  }
  if (!strcmp(key, "file")) return read_limited(c, t->file, sizeof t->file);
  return json_skip_value(c);
}

bool tile_element(JsonCursor *c, void *record) {
  SceneryDoc *d = (SceneryDoc *)record;
  if (d->tile_count == kMaxTiles) return json_fail(c, "scenery lists more than 256 tile blocks");
  TileSpec *t = &d->tiles[d->tile_count++];
  memset(t, 0, sizeof *t);
  if (!json_read_object(c, tile_key, t)) return false;
  // All three numbers must be written out, even a zero offset, so a forgotten offset can't
  // silently place the block at the start of its slot.
  if (t->given != (kHasSlot | kHasOffset | kHasCount))
    return json_fail(c, "scenery tile block needs slot, offset_tiles and tile_count");
  return true;
}

bool hd_key(JsonCursor *c, const char *key, void *record) {
  HdSpec *h = (HdSpec *)record;
  if (!strcmp(key, "key")) return read_limited(c, h->key, sizeof h->key);
  if (!strcmp(key, "file")) return read_limited(c, h->file, sizeof h->file);
  return json_skip_value(c);
}

bool hd_element(JsonCursor *c, void *record) {
  SceneryDoc *d = (SceneryDoc *)record;
  if (d->hd_count == kMaxHd) return json_fail(c, "scenery lists more than 512 HD tiles");
  HdSpec *h = &d->hd[d->hd_count++];
  memset(h, 0, sizeof *h);
  // A missing "key" leaves an empty string, which parse_key turns down later because it is not 16
  // characters long.
  return json_read_object(c, hd_key, h);
}

// Keys may come in any order, so nothing is compared here. The flags let parse_doc and the build
// functions judge the whole document afterwards. When an array key is repeated, its count restarts
// and the last list wins.
bool doc_key(JsonCursor *c, const char *key, void *record) {
  SceneryDoc *d = (SceneryDoc *)record;
  if (!strcmp(key, "version")) {
    d->has_version = true;
    return read_u16(c, &d->version);
  }
  if (!strcmp(key, "base_layout")) {
    d->has_base = true;
    return read_u16(c, &d->base_layout);
  }
  if (!strcmp(key, "geometry")) {
    d->has_geometry = true;
    d->geometry_given = 0;
    return json_read_object(c, geometry_key, d);
  }
  if (!strcmp(key, "allocation_profile")) {
    d->has_allocation = true;
    return read_limited(c, d->allocation, sizeof d->allocation);
  }
  if (!strcmp(key, "palette")) {
    d->has_palette = true;
    return read_limited(c, d->palette, sizeof d->palette);
  }
  if (!strcmp(key, "layers")) {
    d->has_layers = true;
    d->layer_count = 0;
    return json_read_array(c, layer_element, d);
  }
  if (!strcmp(key, "tiles")) {
    d->tile_count = 0;
    return json_read_array(c, tile_element, d);
  }
  if (!strcmp(key, "hd")) {
    d->hd_count = 0;
    return json_read_array(c, hd_element, d);
  }
  return json_skip_value(c);
}

// ---- The files it names -------------------------------------------------------------

bool read_named(const char *base, const char *what, const char *relative, uint8_t *buffer, size_t length) {
  const int result = read_exact_file(base, relative, buffer, length);
  // A wrong size gets its own message because only the caller knows the length the layout demands.
  if (result == kConfinedWrongSize) return fail("%s '%s' must hold exactly %zu bytes", what, relative, length);
  if (result != kConfinedOk) return fail("%s '%s' %s", what, relative, confined_result_text(result));
  return true;
}

bool ends_with_bmp(const char *name) {
  const size_t n = strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".bmp") == 0;
}

bool parse_key(const char *text, uint64_t *out) {
  // Sixteen digits of four bits fill the 64-bit value exactly, so the shifts below lose nothing.
  // Either letter case is accepted: a key ending in "fF" after fourteen zeros gives 15, then 15 *
  // 16 + 15 = 255.
  if (strlen(text) != 16) return false;
  uint64_t v = 0;
  for (int i = 0; i < 16; i++) {
    const char ch = text[i];
    uint64_t digit;
    if (ch >= '0' && ch <= '9') digit = (uint64_t)(ch - '0');
    else if (ch >= 'a' && ch <= 'f') digit = (uint64_t)(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F') digit = (uint64_t)(ch - 'A' + 10);
    else return false;
    v = v << 4 | digit;
  }
  *out = v;
  return true;
}

// A square 32-bit uncompressed bitmap of 8..512 pixels a side (a multiple of
// 8); its digest is taken over the pixel bytes as stored.
bool check_hd_bitmap(const uint8_t *b, size_t size, uint8_t digest[32]) {
  // The fixed header fields read below end at byte 33, so this size test has to come first.
  if (size < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = le_get32(b + 10);
  const int32_t width = (int32_t)le_get32(b + 18), height = (int32_t)le_get32(b + 22);
  if (le_get32(b + 14) < 40 || le_get16(b + 26) != 1 || le_get16(b + 28) != 32 || le_get32(b + 30) != 0) return false;
  // Width is bounded before it is squared, which caps the pixel data at 1 MiB. A negative height
  // of the same size, meaning rows stored from the top down, is accepted as well.
  if (width < 1 || width > 512 || width % 8 != 0 || (height != width && height != -width)) return false;
  if (offset < 54 || offset > 1024 * 1024) return false;
  const size_t pixels = (size_t)width * (size_t)width * 4;
  // Bytes after the pixels are tolerated. A 64-pixel picture at offset 54 needs at least 54 + 64 *
  // 64 * 4 = 16438 bytes.
  if (size < (size_t)offset + pixels) return false;
  // Rows are not reordered first, so the same picture stored top-down and bottom-up usually gives
  // two different digests.
  sha256(b + offset, pixels, digest);
  return true;
}

// Also releases a half-built record: tile_block_count covers just the blocks whose data was
// allocated, and arrays not yet made are null.
void free_parts(StadiumScenery *s) {
  if (!s) return;
  for (uint64_t i = 0; s->tile_blocks && i < s->tile_block_count; i++) free(s->tile_blocks[i].data);
  free(s->tile_blocks);
  free(s->hd_entries);
  free(s);
}

// Fills the layer part of the record. The two layers may be listed in either order, since each
// one's files go to the index given by its own number.
bool build_layers(const SceneryDoc &d, const char *base, int layout, StadiumScenery *s) {
  if (!d.has_layers || d.layer_count != 2) return fail("scenery needs exactly two layers");
  const SceneryAllocation &plan = kSceneryAllocation[layout];
  for (int i = 0; i < 2; i++) {
    const LayerSpec &l = d.layers[i];
    if (l.layer > 1) return fail("scenery layer number %u is not 0 or 1", l.layer);
    if (i == 1 && l.layer == d.layers[0].layer) return fail("scenery lists layer %u twice", l.layer);
    // Comes before the product below: with pages_x known to be at most 13, multiplying it by any
    // 16-bit pages_y can't overflow.
    if (l.pages_x != plan.pages_x) return fail("scenery layer %u needs pages_x %u", l.layer, plan.pages_x);
    // A world map of 4096 one-byte cells holds 64 pages of 64 cells. At 11 pages across, 5 rows
    // make 55 pages and fit, while 6 would make 66.
    if (l.pages_y < 1 || l.pages_x * l.pages_y > 64) return fail("scenery layer %u has too many pages", l.layer);
    if (i == 1 && (l.pages_x != d.layers[0].pages_x || l.pages_y != d.layers[0].pages_y))
      return fail("scenery layers differ in size");
    if (!read_named(base, "metatiles file", l.metatiles, s->layers.metatiles[l.layer], 8192)) return false;
    if (!read_named(base, "world map file", l.world_map, s->layers.world[l.layer], 4096)) return false;
  }
  // Geometry is optional. Left out, both units stay 0, which load_artwork in the stadium registry
  // takes as not stated.
  if (d.has_geometry) {
    const StadiumTemplate &t = kStadiumTemplates[layout];
    if (d.geometry_given != (kHasLength | kHasWidth)) return fail("scenery geometry needs length and width");
    // For layout 0 the length may be 1536, 1568 and so on up to 1792, and the width must be 576.
    if (d.length_units < 1536 || d.length_units % 32 != 0 || d.length_units > t.max_length || d.width_units != t.width)
      return fail("scenery geometry is outside the layout's envelope");
    s->layers.length_units = (int16_t)d.length_units;
    s->layers.width_units = (int16_t)d.width_units;
  }
  s->layers.base_layout = (int16_t)layout;
  // World map cells in one row of pages, 64 to a page: 11 pages give 704.
  s->layers.map_stride = (int16_t)(plan.pages_x * 64);
  return true;
}

bool build_palette(const SceneryDoc &d, const char *base, int layout, StadiumScenery *s) {
  if (!d.has_palette) return true;
  const size_t bytes = scenery_palette_bytes(layout);
  if (!read_named(base, "palette file", d.palette, s->palette, bytes)) return false;
  for (size_t colour = 0; colour < bytes / 2; colour++) {
    const uint16_t v = le_get16(s->palette + 2 * colour);
    if (v & 0x8000) return fail("palette colour %zu has bit 15 set", colour);
    // The first colour of each row of 16, so 0, 16 and, with 48 colours, 32.
    if (colour % 16 == 0 && v != 0) return fail("palette colour %zu must be 0", colour);
  }
  // Set last, so a length other than 0 means the palette was read and passed its checks. Without a
  // palette it stays 0.
  s->palette_length = bytes;
  return true;
}

bool build_tiles(const SceneryDoc &d, const char *base, int layout, StadiumScenery *s) {
  if (d.tile_count == 0) return true;
  s->tile_blocks = (SceneryTileBlock *)calloc((size_t)d.tile_count, sizeof *s->tile_blocks);
  if (!s->tile_blocks) return fail("out of memory");
  // Static, so it still holds the claims of the previous load until the memset clears it. Claims
  // are kept per word, not per slot, because slots can share words: in layout 3, slot 0 offset 0
  // and slot 1 offset 29 both land on $41D0.
  static uint8_t taken[4096];  // words $4000-$4FFF already claimed
  memset(taken, 0, sizeof taken);
  for (int i = 0; i < d.tile_count; i++) {
    const TileSpec &t = d.tiles[i];
    const ScenerySlot *slot = t.slot <= 4 ? &kSceneryAllocation[layout].slots[t.slot] : nullptr;
    if (!slot || slot->capacity == 0) return fail("tile block %d names slot %u, which this layout lacks", i, t.slot);
    // The offset is tested first, so the subtraction leaves at least 1. With a capacity of 95 and
    // an offset of 90, at most 5 tiles fit.
    if (t.offset_tiles >= slot->capacity || t.tile_count < 1 || t.tile_count > slot->capacity - t.offset_tiles)
      return fail("tile block %d does not fit its slot", i);
    // Layout 0, slot 1, offset 2 and 3 tiles give $45F0 + 32 = $4610 and 48 words, so the file
    // must hold 96 bytes.
    const uint32_t address = slot->vram_word_address + (uint32_t)t.offset_tiles * 16;
    const uint32_t words = (uint32_t)t.tile_count * 16;
    for (uint32_t w = address; w < address + words; w++) {
      // The range test guards the index into taken[], so it must stay ahead of the lookup.
      if (w < 0x4000 || w > 0x4FFF) return fail("tile block %d leaves VRAM $4000-$4FFF", i);
      if (taken[w - 0x4000]) return fail("tile block %d overlaps an earlier one", i);
      taken[w - 0x4000] = 1;
    }
    SceneryTileBlock *b = &s->tile_blocks[s->tile_block_count];
    b->data = (uint8_t *)malloc(words * 2);
    if (!b->data) return fail("out of memory");
    // Counted as soon as the data exists and before the file is read, so free_parts releases this
    // block when the read fails.
    s->tile_block_count++;
    b->vram_word_address = (uint16_t)address;
    b->size = words * 2;
    if (!read_named(base, "tile file", t.file, b->data, b->size)) return false;
  }
  return true;
}

bool build_hd(const SceneryDoc &d, const char *base, StadiumScenery *s) {
  if (d.hd_count == 0) return true;
  s->hd_entries = (SceneryHdEntry *)calloc((size_t)d.hd_count, sizeof *s->hd_entries);
  if (!s->hd_entries) return fail("out of memory");
  for (int i = 0; i < d.hd_count; i++) {
    const HdSpec &h = d.hd[i];
    SceneryHdEntry *e = &s->hd_entries[i];
    if (!parse_key(h.key, &e->key)) return fail("HD tile %d: key '%s' is not 16 hexadecimal digits", i, h.key);
    uint8_t *bytes = nullptr;
    size_t size = 0;
    const int result = read_confined_file(base, h.file, kMaxHdBitmap, &bytes, &size, e->path, sizeof e->path);
    if (result != kConfinedOk) return fail("HD tile file '%s' %s", h.file, confined_result_text(result));
    const bool bitmap = ends_with_bmp(h.file) && check_hd_bitmap(bytes, size, e->pixel_digest);
    // Only the digest and the path stay in the record. The bytes are released before the verdict,
    // so a refused picture doesn't leak.
    free(bytes);
    if (!bitmap) return fail("HD tile file '%s' is not a square 32-bit .bmp picture", h.file);
    // Parsed values are compared instead of text, so keys that differ only in letter case count as
    // the same key.
    for (int k = 0; k < i; k++)
      if (s->hd_entries[k].key == e->key) return fail("HD tile key %s is listed twice", h.key);
    s->hd_entry_count++;
  }
  return true;
}

// The folder of a file path with its trailing separator; "." without one.
void folder_of(const char *path, char *out, size_t capacity) {
  const char *slash = strrchr(path, '/');
  const char *back = strrchr(path, '\\');
  // Both separators are recognised and the later one ends the folder: "packs/a/scenery.json" gives
  // "packs/a/".
  if (back && (!slash || back > slash)) slash = back;
  if (!slash) {
    snprintf(out, capacity, ".");
    return;
  }
  snprintf(out, capacity, "%.*s", (int)(slash - path + 1), path);
}

// The scenery file itself: a regular file, read once from its descriptor.
bool read_scenery_text(const char *path, char **text) {
  char folder[4096];
  folder_of(path, folder, sizeof folder);
  // A folder of "." means the path had no separator and is the name as it stands. A path such as
  // "./x" gives "./" instead, and its two characters are skipped.
  const char *name = path + (strcmp(folder, ".") ? strlen(folder) : 0);
  uint8_t *bytes = nullptr;
  size_t size = 0;
  const int result = read_confined_file(folder, name, kMaxSceneryFile, &bytes, &size, nullptr, 0);
  if (result != kConfinedOk) return fail("scenery file '%s' %s", path, confined_result_text(result));
  // The parser works on NUL-terminated text, so a zero byte inside the file would end it early and
  // hide whatever follows.
  if (size == 0 || memchr(bytes, 0, size)) {
    free(bytes);
    return fail("scenery file '%s' is empty or holds a NUL byte", path);
  }
  char *copy = (char *)realloc(bytes, size + 1);
  if (!copy) {
    // A failed realloc leaves the old block allocated, so it still has to be freed here. On
    // success the caller owns the text.
    free(bytes);
    return fail("out of memory");
  }
  copy[size] = '\0';
  *text = copy;
  return true;
}

// Parses the whole text before judging version, layout and allocation profile, so a syntax error
// is reported ahead of a missing key.
bool parse_doc(const char *text, int layout, SceneryDoc *d) {
  JsonCursor c;
  json_cursor_init(&c, text);
  bool ok = json_read_object(&c, doc_key, d);
  if (ok) {
    json_skip_blanks(&c);
    // json_read_object stops after the closing brace, so anything but blanks from there on is
    // refused here.
    if (*c.cursor != '\0') ok = json_fail(&c, "text after the scenery object");
  }
  if (!ok) return fail("scenery file: %s (line %d)", c.error ? c.error : "malformed", c.error_line);
  if (!d->has_version || d->version != 1) return fail("scenery file needs \"version\": 1");
  if (!d->has_base || d->base_layout != layout) return fail("scenery file is not for base layout %d", layout);
  if (!d->has_allocation || strcmp(d->allocation, "original-scenery-v1") != 0)
    return fail("scenery file needs \"allocation_profile\": \"original-scenery-v1\"");
  return true;
}

}  // namespace

// The text lives in the shared buffer, so it must be used or copied before the next scenery_load
// overwrites it.
const char *scenery_error(void) { return g_error; }

// On entry *scenery must be null or a record that may be freed, because a success releases it.
// After a failure it is untouched and scenery_error tells why.
bool scenery_load(const char *path, int base_layout, StadiumScenery **scenery) {
  g_error[0] = '\0';
  if (!path || !scenery) return fail("no scenery file");
  if (base_layout < 0 || base_layout > 7) return fail("base layout %d has no scenery plan", base_layout);
  char *text = nullptr;
  if (!read_scenery_text(path, &text)) return false;
  SceneryDoc *doc = (SceneryDoc *)calloc(1, sizeof *doc);
  StadiumScenery *made = (StadiumScenery *)calloc(1, sizeof *made);
  char base[4096];
  folder_of(path, base, sizeof base);
  bool ok = doc && made;
  if (!ok) fail("out of memory");
  // Once a step fails, the rest of the chain is skipped. That keeps the first message in g_error
  // and keeps a null doc or record from being used.
  ok = ok && parse_doc(text, base_layout, doc);
  ok = ok && build_layers(*doc, base, base_layout, made);
  ok = ok && build_palette(*doc, base, base_layout, made);
  ok = ok && build_tiles(*doc, base, base_layout, made);
  ok = ok && build_hd(*doc, base, made);
  free(text);
  free(doc);
  if (!ok) {
    free_parts(made);
    return false;
  }
  // From here on, pointers into the caller's previous record are dead.
  free_parts(*scenery);
  *scenery = made;
  return true;
}

void scenery_free(StadiumScenery *scenery) { free_parts(scenery); }

// Two nulls are equal; a null and a record are not. The order of tiles and HD entries counts, and
// so do the HD paths, so the same pictures in another folder make a different scenery.
bool scenery_equal(const StadiumScenery *a, const StadiumScenery *b) {
  if (!a || !b) return a == b;
  // The counts and the palette length are compared here so that the loops below can walk both
  // records with one bound. Records come from calloc, so bytes no step wrote match as zeros.
  if (memcmp(&a->layers, &b->layers, sizeof a->layers) != 0 || a->palette_length != b->palette_length ||
      memcmp(a->palette, b->palette, a->palette_length) != 0 || a->tile_block_count != b->tile_block_count ||
      a->hd_entry_count != b->hd_entry_count)
    return false;
  for (uint64_t i = 0; i < a->tile_block_count; i++) {
    const SceneryTileBlock &x = a->tile_blocks[i], &y = b->tile_blocks[i];
    if (x.vram_word_address != y.vram_word_address || x.size != y.size || memcmp(x.data, y.data, x.size) != 0)
      return false;
  }
  for (uint64_t i = 0; i < a->hd_entry_count; i++) {
    const SceneryHdEntry &x = a->hd_entries[i], &y = b->hd_entries[i];
    if (x.key != y.key || memcmp(x.pixel_digest, y.pixel_digest, 32) != 0 || strcmp(x.path, y.path) != 0) return false;
  }
  return true;
}
