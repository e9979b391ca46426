// Object formats of the cartridge, read with every bound tested.
#include "port/render/ws_sprites.h"

#include <array>

#include "port/render/widescreen.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/prematch_flow.h"

namespace {

constexpr uint8_t kAnimBank = 0x82;    // frame descriptors, scripts, duration tables
constexpr uint8_t kListBank = 0x88;    // sprite lists
constexpr uint8_t kTableBank = 0x81;   // extra-tile pointer tables
constexpr uint8_t kTileBank = 0x98;    // extra tiles
constexpr uint8_t kNumberBank = 0xA4;  // the numbers of kind 8
constexpr uint16_t kDefaultTile = 0xF014;

// Widths of (small, large) sprites by OBSEL bits 5-7.
constexpr int32_t kObjWidth[8][2] = {{8, 16}, {8, 32}, {8, 64}, {16, 32}, {16, 64}, {32, 64}, {16, 32}, {16, 32}};

// Bit 7, the leftmost pixel, goes to lane 0, so $80 gives 1 and $01 gives 1 << 56. Each lane holds
// just 0 or 1, which leaves ws_row_lanes room to shift in the other planes without touching the
// next lane.
constexpr std::array<uint64_t, 256> make_lanes() {
  std::array<uint64_t, 256> t{};
  for (int b = 0; b < 256; b++)
    for (int k = 0; k < 8; k++)
      if (b & (0x80 >> k)) t[b] |= uint64_t{1} << (8 * k);
  return t;
}
}  // namespace

extern const std::array<uint64_t, 256> ws_plane_lanes = make_lanes();

// Bit 7 of the bank is dropped: bank $82 or $02 with address $8000 gives offset $10000. A range
// running past $FFFF is refused instead of wrapping, and the 64-bit sum keeps the size test from
// overflowing.
int64_t ws_rom_offset(uint32_t rom_size, uint8_t bank, uint32_t addr, uint32_t length) {
  if (addr < 0x8000 || addr > 0xFFFF || length == 0 || addr + length - 1 > 0xFFFF) return -1;
  const uint32_t off = ((uint32_t)(bank & 0x7F) << 15) | (addr & 0x7FFF);
  if ((uint64_t)off + length > rom_size) return -1;
  return off;
}

bool ws_rom_word(const uint8_t *rom, uint32_t rom_size, uint8_t bank, uint32_t addr, uint16_t *out) {
  const int64_t o = rom ? ws_rom_offset(rom_size, bank, addr, 2) : -1;
  if (o < 0) return false;
  *out = (uint16_t)(rom[o] | rom[o + 1] << 8);
  return true;
}

bool ws_rom_byte(const uint8_t *rom, uint32_t rom_size, uint8_t bank, uint32_t addr, uint8_t *out) {
  const int64_t o = rom ? ws_rom_offset(rom_size, bank, addr, 1) : -1;
  if (o < 0) return false;
  *out = rom[o];
  return true;
}

WsAnimState ws_anim_state(const uint8_t *wram, uint16_t page) {
  WsAnimState s;
  s.frame = le_get16(wram + (page + 0x14u));
  s.duration = le_get16(wram + (page + 0x18u));
  s.position = le_get16(wram + (page + 0x1Au));
  s.table = le_get16(wram + (page + 0x1Cu));
  s.index = le_get16(wram + (page + 0x2Eu));
  s.kind = wram[page + 0x30u];
  return s;
}

// Follows the table to the script and its frame descriptors, then compares them with the object's
// live state. A failure up to the end of the loop leaves count at 0, though frames may be partly
// written; a later mismatch returns false with both already filled.
bool ws_decode_anim_script(const uint8_t *rom, uint32_t rom_size, const WsAnimState *st, uint16_t *frames, int *count) {
  if (count) *count = 0;
  if (!rom || !st || !frames || !count) return false;
  if (st->frame < 0x8000 || (st->position & 1) || st->position > 128 || st->kind == 0) return false;
  if (st->table < 0x8000 || st->table > 0xFFF0 || ws_rom_offset(rom_size, kAnimBank, st->table, 16) < 0) return false;
  if (st->index > 7) return false;
  uint16_t script;
  if (!ws_rom_word(rom, rom_size, kAnimBank, st->table + 2u * st->index, &script) || script < 0x8000 || script > 0xFFFE)
    return false;
  int n = 0;
  for (; n < kWsScriptMax; n++) {
    uint16_t w;
    if (!ws_rom_word(rom, rom_size, kAnimBank, script + 2u * n, &w)) return false;
    // A clear bit 15 marks the script's last word, and setting it again gives the descriptor's
    // address. The words $9000, $1200 therefore decode to frames $9000 and $9200, and n ends at 2.
    const bool last = (w & 0x8000) == 0;
    w |= 0x8000;
    // A frame descriptor with a sprite list and graphics in a ROM bank.
    uint16_t list;
    uint8_t g_high, g_bank;
    if (!ws_rom_word(rom, rom_size, kAnimBank, w, &list) || list == 0 ||
        !ws_rom_byte(rom, rom_size, kAnimBank, w + 3u, &g_high) ||
        !ws_rom_byte(rom, rom_size, kAnimBank, w + 4u, &g_bank) || !(g_high & 0x80) || !(g_bank & 0x80))
      return false;
    frames[n] = w;
    if (last) {
      n++;
      break;
    }
  }
  *count = n;
  // The position already points past the frame being shown: 2 means frames[0], 4 means frames[1],
  // and 0 means it has wrapped, so the last frame is on show.
  const int at = st->position == 0 ? n - 1 : st->position / 2 - 1;
  if (at < 0 || at >= n || frames[at] != st->frame) return false;
  // With bit 15 set the duration is an address in bank $82 with one byte for each of the n frames;
  // otherwise it is a plain count from 1 to 255.
  if (st->duration & 0x8000) return ws_rom_offset(rom_size, kAnimBank, st->duration, (uint32_t)n) >= 0;
  return st->duration >= 1 && st->duration <= 255;
}

// ---- Sprite lists ----------------------------------------------------------------------

int ws_sprite_list_count(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t list) {
  if (list >= 0x8000) {
    uint8_t n;
    if (!ws_rom_byte(rom, rom_size, kListBank, list, &n) || n < 1 || n > 64) return 0;
    // Testing the count byte and all four-byte pieces here is what lets ws_sprite_list_piece use
    // its ROM offset without a check.
    if (ws_rom_offset(rom_size, kListBank, list, 1u + 4u * n) < 0) return 0;
    return n;
  }
  if (!wram || list < 1 || list > 0x9FFF) return 0;
  const uint8_t n = wram[list];
  // The last piece's planes reach $6001 above its word, so ending the list by $A000 keeps the
  // highest read at $9FFE + $6001 = $FFFF.
  if (n < 1 || n > 64 || list + 2u * n > 0xA000) return 0;
  return n;
}

bool ws_sprite_list_piece(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t list, int i,
                          WsListPiece *out) {
  const int n = ws_sprite_list_count(wram, rom, rom_size, list);
  if (i < 0 || i >= n) return false;
  if (list >= 0x8000) {
    const int64_t o = ws_rom_offset(rom_size, kListBank, list + 1u + 4u * i, 4);
    const uint8_t *p = rom + o;
    out->y_offset = (int8_t)p[0];
    out->x_offset = (int8_t)p[1];
    out->tile = p[2];
    out->flags = p[3];
    out->large = (p[3] >> 4) & 1;
    return true;
  }
  // Each piece owns one word in each of four planes $2000 apart. The first plane's high byte
  // carries the size in bit 7; the low byte of its first word is the list's count.
  const uint32_t a = list + 2u * (uint32_t)i;
  out->x_offset = ws_wram_s16(wram, a + 0x2000);
  out->y_offset = ws_wram_s16(wram, a + 0x4000);
  out->tile = wram[a + 0x6000];
  out->flags = wram[a + 0x6001];
  out->large = wram[a + 1] >> 7;
  return true;
}

int32_t ws_obsel_width(uint8_t obsel, bool large) { return kObjWidth[(obsel >> 5) & 7][large ? 1 : 0]; }

WsPiece ws_oam_piece(const Ppu *ppu, int e, bool *large) {
  const uint8_t *o = ppu->mem.oam + 4 * e;
  // The high table packs four entries into a byte, two bits each: entry 5 is in byte 513, shifted
  // down by 2. The lower bit is x bit 8, so x = $1F0 becomes 496 - 512 = -16.
  const uint8_t hi = (uint8_t)(ppu->mem.oam[512 + e / 4] >> (2 * (e % 4)));
  WsPiece p;
  p.x = o[0] | (hi & 1) << 8;
  if (p.x & 0x100) p.x -= 512;
  p.y = o[1];
  *large = (hi & 2) != 0;
  p.size = ws_obsel_width(ppu->r.obsel, *large);
  p.word = (uint16_t)(o[2] | o[3] << 8);
  return p;
}

bool ws_object_sprite(const Ppu *ppu, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t object,
                      uint16_t list, int piece, WsPiece *out) {
  if (!ppu || !wram || !out || object > 0xFF00) return false;
  WsListPiece p;
  if (!ws_sprite_list_piece(wram, rom, rom_size, list, piece, &p)) return false;
  const uint8_t prio_src = wram[object + 5u];
  const uint8_t prio = (prio_src & 0x80) ? prio_src : wram[kPresentWord7C];
  const uint8_t base = (uint8_t)(wram[object + 3u] | (wram[object + 4u] & 0xF0) | (prio & 0x30));
  // A mirrored object mirrors its pieces' offsets too. Offsets run to the centre of an 8 or 16
  // pixel piece, so 4 or 8 is taken off: object x 100, offset 10, mirrored and large gives 100 -
  // 10 - 4 - 4 = 82.
  const int32_t xo = (base & 0x40) ? -p.x_offset : p.x_offset;
  out->x = ws_wram_s16(wram, object + 8u) + xo - 4 * p.large - 4;
  out->y = p.y_offset + ws_wram_s16(wram, object + 0x0Cu) + ws_wram_s16(wram, object + 0x10u) - 4 * p.large - 4;
  out->size = ws_obsel_width(ppu->r.obsel, p.large != 0);
  const uint8_t tile = (uint8_t)(p.tile + wram[object + 2u]);
  // XOR lets a piece's flip bits cancel the object's, so a flipped piece in a flipped object is
  // drawn unflipped.
  uint8_t attr = (uint8_t)(base ^ (p.flags & 0xC1));
  // Bits 1-3 of the attribute are the palette. The $20 flag makes it odd for an object in palettes
  // 4-7 and moves the others to 4 or 5, as $26 (palette 3) becomes $2A (palette 5).
  if (p.flags & 0x20) attr = (wram[object + 3u] & 0x08) ? (uint8_t)(attr | 2) : (uint8_t)((attr & 0xF3) | 8);
  out->word = (uint16_t)(attr << 8 | tile);
  return true;
}

// ---- Frame upload -------------------------------------------------------------------------

namespace {

// One tile row of frame graphics: a 16-bit length (2..256, even) and the bytes.
bool graphics_row(const uint8_t *rom, uint32_t rom_size, uint8_t bank, uint32_t addr, uint32_t *data, uint32_t *length,
                  uint32_t *next) {
  uint16_t n;
  if (!ws_rom_word(rom, rom_size, bank, addr, &n) || n < 2 || n > 256 || (n & 1)) return false;
  const int64_t o = ws_rom_offset(rom_size, bank, addr + 2, n);
  if (o < 0) return false;
  *data = (uint32_t)o;
  *length = n;
  *next = addr + 2u + n;
  return true;
}

void copy_to_vram(Ppu *ppu, const uint8_t *bytes, uint32_t length, uint32_t word) {
  for (uint32_t k = 0; k + 1 < length; k += 2)
    ws_vram_write(ppu, word + k / 2, (uint16_t)(bytes[k] | bytes[k + 1] << 8));
}

// The extra tile of the object's kind (a shirt number or a marker); the bank
// $98 address of its 32 bytes, 0 for none.
uint32_t extra_tile_address(Ppu *ppu, const uint8_t *wram, uint16_t slot, uint8_t selector, const uint8_t *rom,
                            uint32_t rom_size) {
  const uint8_t kind = wram[slot + 0x30u];
  if (kind == 0 || kind == 1 || kind == 9) return 0;
  // Kind 8 gets its number's two tiles written here, into the last 32 words of VRAM, besides the
  // default tile returned to the caller.
  if (kind == 8) {
    uint16_t p;
    if (ws_rom_word(rom, rom_size, kTableBank, 0xCEECu + selector, &p) && p >= 0x8000 && p <= 0xFFC0) {
      const int64_t o = ws_rom_offset(rom_size, kNumberBank, p, 64);
      if (o >= 0) copy_to_vram(ppu, rom + o, 64, 0x7FE0);
    }
    return kDefaultTile;
  }
  if (kind == 7) return kDefaultTile;
  const uint8_t group = wram[slot + 0x57u];
  if (group == 84) return kDefaultTile;
  uint32_t e;
  if (selector & 0x80) {
    uint16_t w;
    if (!ws_rom_word(rom, rom_size, kTableBank, 0xCE8Au + group, &w)) return 0;
    if (w == kDefaultTile) return kDefaultTile;
    // The low bits count tiles from 1: selector $83 gives w + 64, the third tile.
    e = (uint32_t)w + (selector & 0x7Fu) * 32u - 32u;
  } else if (!(selector & 1) && selector >= 2 && selector <= 12) {
    uint8_t s = selector;
    // Bit 6 of +$04, the horizontal flip, swaps selectors 4 and 6.
    if (s == 4 || s == 6) s ^= (uint8_t)((wram[slot + 4u] >> 5) & 2);
    uint16_t w;
    if (!ws_rom_word(rom, rom_size, kTableBank, 0xCEDEu + s, &w)) return 0;
    e = w;
    if (s <= 9) e += wram[slot + 0x56u] * 16u;
  } else {
    return kDefaultTile;
  }
  return (e >= 0x8000 && e <= 0xFFE0) ? e : 0;
}

}  // namespace

uint16_t ws_object_frame_upload(Ppu *ppu, const uint8_t *wram, uint16_t slot, uint16_t frame, const uint8_t *rom,
                                uint32_t rom_size) {
  if (!ppu || !wram || !rom || slot > 0xFF00) return 0;
  if (frame < 0x8000 || frame > 0xFFFA || ws_rom_offset(rom_size, kAnimBank, frame, 6) < 0) return 0;
  if (wram[slot + 0x30u] == 0) return 0;
  const uint8_t *d = rom + ws_rom_offset(rom_size, kAnimBank, frame, 6);
  const uint16_t list = (uint16_t)(d[0] | d[1] << 8);
  const uint16_t g = (uint16_t)(d[2] | d[3] << 8);
  const uint8_t g_bank = d[4], selector = d[5];
  if (list == 0 || ws_sprite_list_count(wram, rom, rom_size, list) == 0) return 0;
  const uint32_t dest = 0x6000u + ((uint32_t)(wram[slot + 3u] & 1) << 12 | (uint32_t)wram[slot + 2u] << 4);
  // At $7E80 a full second row ends at $7E80 + $17F = $7FFF, the last word of VRAM.
  if (dest > 0x7E80) return 0;
  if (g < 0x8000 || g > 0xFFFE) return 0;
  uint32_t o1, n1, o2, n2, next;
  // Both rows are tested before anything is written, so a 0 result leaves VRAM as it was.
  if (!graphics_row(rom, rom_size, g_bank, g, &o1, &n1, &next)) return 0;
  if (!graphics_row(rom, rom_size, g_bank, next, &o2, &n2, &next)) return 0;
  copy_to_vram(ppu, rom + o1, n1, dest);
  copy_to_vram(ppu, rom + o2, n2, dest + 0x100);
  // This comes after the rows because dest + $170 is the eighth tile of the second row, which a
  // full 256-byte row also fills.
  const uint32_t e = extra_tile_address(ppu, wram, slot, selector, rom, rom_size);
  if (e) {
    const int64_t o = ws_rom_offset(rom_size, kTileBank, e, 32);
    if (o >= 0) copy_to_vram(ppu, rom + o, 32, dest + 0x170);
  }
  return list;
}
