// The match object pass: every object that can show in the extra columns,
// in the game's depth order, drawn into the OAM entries the game parked off
// screen, with the tiles of frames the game no longer uploads.
#include "port/render/ws_objects.h"

#include <cstring>

#include "port/render/widescreen.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/ball_states.h"
#include "port/wram/scene.h"
#include "port/wram/services.h"
#include "port/wram/sprites.h"

namespace {

constexpr int kListMax = 128;
constexpr int kDisplayListMax = 48;
constexpr int kPiecesMax = 64;
constexpr uint16_t kReplayMode = 0x13;

uint16_t g_slot_frames[kWsSlotCount];

int slot_index(uint16_t slot) {
  if (slot < kFirstPlayerPage || slot > kTeam2LastPage + 0xFF || (slot & 0xFF)) return -1;
  return (slot - kFirstPlayerPage) >> 8;
}

// A slot page the game animates: kind set and a valid frame.
bool animated_slot(const uint8_t *w, uint16_t a) {
  return slot_index(a) >= 0 && w[a + 0x30u] != 0 && (w[a + 0x15u] & 0x80) != 0;
}

bool replay_mode(const uint8_t *w) { return le_get16(w + kGameMode) == kReplayMode; }

// In replay playback the object cache stands in for slots the game hides.
bool replay_hidden(const uint8_t *w, uint32_t a) {
  return replay_mode(w) && a >= kFirstPlayerPage && a <= kTeam2LastPage + 0xFF && (w[a + 0x1Eu] || w[a + 0x1Fu]);
}

bool outside(int32_t v, int32_t lo, int32_t hi) { return v < lo || v > hi; }

struct ObjectList {
  uint16_t address[kListMax];
  uint8_t scanned[kListMax];  // 0: from the game's display list
  int n = 0;
  bool has(uint16_t a) const {
    for (int i = 0; i < n; i++)
      if (address[i] == a) return true;
    return false;
  }
  void add(uint16_t a, uint8_t flag) {
    if (n < kListMax) {
      address[n] = a;
      scanned[n++] = flag;
    }
  }
  void add_once(uint16_t a) {
    if (!has(a)) add(a, 1);
  }
};

// Sub-objects of the pages $0400-$0C00 the game drew only inside its picture.
void list_sub_objects(const uint8_t *w, uint32_t s, ObjectList &list) {
  const uint32_t a = s + 0xA0;
  if (le_get16(w + a)) {
    const int32_t x = ws_wram_s16(w, a + 8);
    const int32_t y = ws_wram_s16(w, a + 0x0C);
    bool take;
    if (s < 0x0800) take = outside(x, -32, 287) && !outside(y, -32, 287);
    else if (s < 0x0A00) take = (uint16_t)y <= 319 && outside(x, -64, 319);
    else take = true;
    if (take) list.add_once((uint16_t)a);
  }
  if (s < 0x0800) return;
  const uint32_t d = s + 0xD0;
  if (le_get16(w + d)) {
    const int32_t x = ws_wram_s16(w, d + 8);
    const uint16_t y = le_get16(w + (d + 0x0C));
    if (s >= 0x0A00 || (y < 320 && outside(x, -64, 319))) list.add_once((uint16_t)d);
  }
}

void build_list(uint8_t *w, ObjectList &list) {
  for (int k = 0; k < kDisplayListMax; k++) {
    const uint16_t a = le_get16(w + (kDisplayList + 2u * k));
    if (!a) break;
    list.add(a, 0);
  }
  const bool replay = replay_mode(w);
  for (uint32_t s = kBallPage; s <= kTeam2LastPage; s += 0x100) {
    const bool hidden = replay && s >= kFirstPlayerPage && (w[s + 0x1E] || w[s + 0x1F]);
    if (s >= kFirstPlayerPage && (w[s + 0x30] == 0 || !(w[s + 0x15] & 0x80) || hidden)) {
      ws_forget_object((uint16_t)s);
      ws_slot_entry_clear((uint16_t)s);
    }
    if (hidden) continue;
    if (le_get16(w + s) || (s >= kFirstPlayerPage && w[s + 0x30] && (w[s + 0x15] & 0x80))) list.add_once((uint16_t)s);
  }
  for (uint32_t s = 0x0400; s <= 0x0C00; s += 0x100) list_sub_objects(w, s, list);

  // Depth order: a stable insertion sort on the signed word at +$12.
  for (int i = 1; i < list.n; i++) {
    const uint16_t a = list.address[i];
    const uint8_t f = list.scanned[i];
    const int16_t key = ws_wram_s16(w, a + 0x12u);
    int j = i - 1;
    for (; j >= 0 && ws_wram_s16(w, list.address[j] + 0x12u) > key; j--) {
      list.address[j + 1] = list.address[j];
      list.scanned[j + 1] = list.scanned[j];
    }
    list.address[j + 1] = a;
    list.scanned[j + 1] = f;
  }
}

// Writes a piece into the next OAM entry the game parked off screen (y at
// $E0 or below the picture without wrapping to its top). False when none is
// left.
bool place_piece(Ppu *ppu, const WsPiece &p, bool large, int *search, uint8_t override2[16]) {
  uint8_t *oam = ppu->mem.oam;
  for (int e = *search; e < 128; e++) {
    const int shift = 2 * (e & 3);
    uint8_t &high = oam[512 + (e >> 2)];
    const uint8_t y = oam[4 * e + 1];
    if (y < 0xE0 || y + ws_obsel_width(ppu->r.obsel, (high >> shift) & 2) > 256) continue;
    oam[4 * e] = (uint8_t)p.x;
    oam[4 * e + 1] = (uint8_t)p.y;
    oam[4 * e + 2] = (uint8_t)p.word;
    oam[4 * e + 3] = (uint8_t)(p.word >> 8);
    const uint8_t bits = (uint8_t)(((p.x >> 8) & 1) | (large ? 2 : 0));
    high = (uint8_t)((high & ~(3 << shift)) | bits << shift);
    // From x = 0 on the 9-bit position means 256 and above, not negative.
    if (p.x >= 0) override2[e >> 3] |= (uint8_t)(1 << (e & 7));
    *search = e + 1;
    return true;
  }
  *search = 128;
  return false;
}

}  // namespace

// ---- Slot-frame table ------------------------------------------------------------------

uint16_t ws_slot_frame(uint16_t slot) {
  const int k = slot_index(slot);
  return k < 0 ? 0 : g_slot_frames[k];
}

void ws_slot_frame_store(uint16_t slot, uint16_t frame) {
  const int k = slot_index(slot);
  if (k >= 0) g_slot_frames[k] = frame;
}

void ws_slot_frames_clear(void) {
  std::memset(g_slot_frames, 0, sizeof g_slot_frames);
  ws_replay_validity_forget();
}

// ---- The frame of an object -----------------------------------------------------------------

uint16_t ws_object_frame(Ppu *, uint8_t *w, uint16_t slot, const uint8_t *rom, uint32_t rom_size) {
  if (!w || slot_index(slot) < 0) return 0;
  uint16_t f = le_get16(w + (slot + 0x14u));
  if (!replay_mode(w)) {
    const int32_t x = ws_wram_s16(w, slot + 0x08u);
    const int32_t y = ws_wram_s16(w, slot + 0x0Cu);
    ws_learn_animation(slot, x, y, le_get16(w + kBgScrollBlock) + x, le_get16(w + kBg1V) + y, f);
    if (!ws_step_anim_script(slot, w, rom, rom_size, ws_object_inside(x, y), &f)) {
      f = ws_offscreen_frame(slot, x, y, f);
    }
    ws_replay_cache_store_frame(slot, f);
  }
  ws_slot_frame_store(slot, f);
  return f;
}

// ---- The pass ---------------------------------------------------------------------------------

void ws_object_pass(Ppu *ppu, uint8_t *w, const uint8_t *rom, uint32_t rom_size, int32_t columns,
                    uint8_t override2[16]) {
  std::memset(override2, 0, 16);
  // Tiles and sprites go into VRAM and OAM only while they are saved for
  // this PPU, so the game's own memories always come back.
  if (!ppu || !w || !ws_swap_begin(ppu)) return;
  const int32_t c = columns < 0 ? 0 : columns > (int32_t)kWsMaxColumns ? (int32_t)kWsMaxColumns : columns;
  if (g_ws.view_valid && w == g_ws.view) ws_replay_cache_apply(g_ws.view_key);

  static ObjectList list;
  list.n = 0;
  build_list(w, list);

  int search = 0;
  for (int i = list.n - 1; i >= 0; i--) {
    const uint16_t a = list.address[i];
    if (a < 0x0400 || a > 0x1C40 || replay_hidden(w, a)) continue;
    uint16_t p = le_get16(w + a);
    const bool scanned = list.scanned[i] != 0;
    if (animated_slot(w, a)) {
      const uint16_t f = ws_object_frame(ppu, w, a, rom, rom_size);
      if (scanned) {
        const int32_t x = ws_wram_s16(w, a + 0x08u);
        if (x >= 320 + c || x <= -64 - c) continue;
        p = ws_object_frame_upload(ppu, w, a, f, rom, rom_size);
      }
    }
    if (!p) continue;
    for (int k = 0; k < kPiecesMax; k++) {
      WsPiece piece;
      if (!ws_object_sprite(ppu, w, rom, rom_size, a, p, k, &piece)) break;
      const bool large = piece.size == ws_obsel_width(ppu->r.obsel, true);
      if (!scanned) {
        // The game drew the pieces inside its picture already.
        const int32_t t = (p >= 0x8000 || !large) ? -16 : -32;
        if (!(piece.x > 255 || piece.x < t)) continue;
      }
      if (!(piece.x < 256 + c && piece.x + piece.size > -c && piece.y < 224 && piece.y + piece.size > 0)) continue;
      if (!place_piece(ppu, piece, large, &search, override2)) return;
    }
  }
}
