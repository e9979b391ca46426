// The tactical view's objects: every object that can reach into the wider
// view, in the game's depth order, expanded into sprite pieces in game
// coordinates. Objects the game has stopped drawing (outside its 256
// columns) get their frame's tiles uploaded into the swapped VRAM.
#include "port/render/ws_objects.h"
#include "port/render/tactical.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/sprites.h"
#include "port/wram/services.h"
#include "port/wram/ball_states.h"

namespace {

constexpr uint32_t kTableSize = 0x0D00;
constexpr int kObjectMax = 128;
constexpr int kDisplayListMax = 48;

uint16_t g_table[kTableSize];

struct ObjectList {
  uint16_t address[kObjectMax];
  int n = 0;
  void add(uint16_t a) {
    for (int i = 0; i < n; i++)
      if (address[i] == a) return;
    if (n < kObjectMax) address[n++] = a;
  }
};

bool is_slot(uint32_t a) { return a >= kFirstPlayerPage && a <= kTeam2LastPage && (a & 0xFF) == 0; }
bool outside(int32_t v, int32_t lo, int32_t hi) { return v < lo || v > hi; }

// A replay hides this slot's object (it comes from the object cache instead).
bool replay_hidden(const uint8_t *wram, uint32_t a) {
  return le_get16(wram + kGameMode) == 0x13 && a >= kFirstPlayerPage && a <= kTeam2LastPage + 0xFF &&
         (wram[a + 0x1E] || wram[a + 0x1F]);
}

// Sub-object at +$A0 / +$D0 of slot s: listed when it stands off the game's
// picture but may be in the view, or when it left the picture vertically
// still showing the sprite it had.
void list_sub_objects(const uint8_t *wram, uint32_t s, ObjectList &list) {
  const uint32_t a = s + 0xA0;
  const uint16_t wa = le_get16(wram + a);
  if (!wa) {
    g_table[a] = 0;
  } else {
    const int32_t x = ws_wram_s16(wram, a + 8), y = ws_wram_s16(wram, a + 0x0C);
    const bool near = s < 0x0800;
    const bool y_on = near ? !outside(y, -32, 287) : !outside(y, 0, 319);
    const bool x_off = near ? outside(x, -32, 287) : outside(x, -64, 319);
    if ((y_on && x_off) || (!y_on && wa == g_table[a])) list.add((uint16_t)a);
  }
  if (s < 0x0800) return;
  const uint32_t d = s + 0xD0;
  const uint16_t wd = le_get16(wram + d);
  if (!wd) {
    g_table[d] = 0;
    return;
  }
  const int32_t x = ws_wram_s16(wram, d + 8);
  const uint16_t y = le_get16(wram + (d + 0x0C));
  if ((y < 320 && outside(x, -64, 319)) || (y >= 320 && wd == g_table[d])) list.add((uint16_t)d);
}

}  // namespace

void ws_tactical_table_clear(void) {
  for (auto &v : g_table) v = 0;
}

uint16_t ws_tactical_table_entry(uint16_t address) { return address < kTableSize ? g_table[address] : 0; }

uint64_t ws_tactical_objects(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size, const WsViewGeometry *g,
                             WsPiece *pieces, uint32_t capacity, uint32_t *count) {
  if (count) *count = 0;
  if (!ppu || !wram || !g || !pieces || !count || !ws_scene_is_match(ppu, wram)) return 0;
  // Tiles are uploaded below: never into a VRAM that is not saved for this PPU.
  if (!ws_swap_begin(ppu)) return 0;
  if (g_ws.view_valid && wram == g_ws.view) ws_replay_cache_apply(g_ws.view_key);

  ObjectList list;
  for (int k = 0; k < kDisplayListMax; k++) {
    const uint16_t a = le_get16(wram + (kDisplayList + 2u * k));
    if (!a) break;
    if (a < 0x0400 || a > 0x1C40) continue;
    if ((a & 0xFF) && a < kTableSize) g_table[a] = le_get16(wram + a);
    list.add(a);
  }
  list.add(kBallPage);
  for (uint32_t s = kFirstPlayerPage; s <= kTeam2LastPage; s += 0x100)
    if (wram[s + 0x30] && (wram[s + 0x15] & 0x80)) list.add((uint16_t)s);
  if (le_get16(wram + kGameMode) != 0x13)
    for (uint32_t s = 0x0400; s <= 0x0C00; s += 0x100) list_sub_objects(wram, s, list);

  // Depth order: a stable insertion sort on the signed word at +$12.
  for (int i = 1; i < list.n; i++) {
    const uint16_t a = list.address[i];
    const int16_t key = ws_wram_s16(wram, a + 0x12u);
    int j = i - 1;
    for (; j >= 0 && ws_wram_s16(wram, list.address[j] + 0x12u) > key; j--) list.address[j + 1] = list.address[j];
    list.address[j + 1] = a;
  }

  const int32_t ox = g->origin_x, oy = g->origin_y, vw = g->view_w, vh = g->view_h;
  uint32_t n = 0;
  for (int i = list.n - 1; i >= 0; i--) {
    const uint16_t a = list.address[i];
    if (replay_hidden(wram, a)) continue;
    const int32_t x = ws_wram_s16(wram, a + 8u), y = ws_wram_s16(wram, a + 0x0Cu) + ws_wram_s16(wram, a + 0x10u);
    if (!(x + 64 > ox && x - 64 < ox + vw && y + 64 > oy && y - 64 < oy + vh)) continue;
    uint16_t list_ptr;
    if (is_slot(a) && wram[a + 0x30] && (wram[a + 0x15] & 0x80)) {
      uint16_t f = ws_slot_frame(a);
      if (!f) {
        f = le_get16(wram + kGameMode) == 0x13 ? le_get16(wram + (a + 0x14u))
                                               : ws_object_frame(ppu, wram, a, rom, rom_size);
        ws_slot_frame_store(a, f);
      }
      list_ptr = ws_object_frame_upload(ppu, wram, a, f, rom, rom_size);
    } else {
      list_ptr = le_get16(wram + a);
    }
    if (!list_ptr) continue;
    for (int k = 0; k < 64; k++) {
      WsPiece p;
      if (!ws_object_sprite(ppu, wram, rom, rom_size, a, list_ptr, k, &p)) break;
      if (!(p.x + p.size > ox && p.x < ox + vw && p.y + p.size > oy && p.y < oy + vh)) continue;
      if (n >= capacity) return 0;  // a full list: the view does not apply
      pieces[n++] = p;
    }
  }
  *count = n;
  return 1;
}
