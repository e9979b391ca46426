// Stadium scene hooks. The game selects a stadium ($85:A50A), loads the
// scene ($8B:8000 in mode 4, or streams it in a match through $8B:85E3 and
// $8B:86E9) and decompresses its maps, graphics and palette on the way. For
// a profiled stadium the cartridge reads a patched copy of the image while
// the stadium is shown, and the profile's layers, tiles and colours replace
// the game's own right after the game has loaded them.
#include "port/mods/stadium_scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/mods/cartridge_view.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_profile.h"
#include "port/mods/stadium_registry.h"
#include "port/mods/stadium_trace.h"
#include "runtime/machine/cart.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/palette.h"
#include "port/wram/resources.h"
#include "port/wram/script.h"

namespace {

// Routine-entry hooks drive one shared state, g_state: selection drops the old view and writes the
// base layout, a loader or streamer entry builds the patched cartridge copy, and a streamer entry
// puts the map layers into WRAM once the load contexts are clear. Tile blocks and palette take a
// separate path, straight from the registry's scenery at the ends of the game's own loading. After
// a snapshot load, stadium_restore_view rebuilds the view, and stadium_restore_scenery compares
// fingerprints and reinstalls the scenery if they differ. The value 32 can mark "no selection"
// because profile ids stop at 31.
constexpr int32_t kNoStadium = 32;
// The stadium's own colours start at colour 32 of a palette buffer.
constexpr uint32_t kStadiumColours = 0x40;

struct StadiumViewState {
  CartridgeView view;
  // build_view writes this only after the copy is patched and attached, so any value but
  // kNoStadium means a usable view is held.
  int32_t selected_id;
  // The registry's generation when the view was built. If the slots have changed since, the next
  // scene load discards the view even for the same stadium id.
  uint32_t view_generation;
  // Raised while the maps in WRAM are, or are about to be, the game's own; cleared once a streamer
  // entry has put active_layers over them.
  uint8_t layers_pending;
  // drop_view leaves the old contents here, so they count only while selected_id names a stadium.
  SceneryLayers active_layers;
  // Not touched by drop_view, so an expectation set around a snapshot load outlives the rebuilding
  // of the view.
  uint8_t expect_fingerprint;
  uint8_t expected_fingerprint[16];
};
StadiumViewState g_state = {{nullptr, 0}, kNoStadium, 0, 0, {}, 0, {}};

void put_word(uint8_t *wram, uint32_t address, uint16_t v) {
  wram[address] = (uint8_t)v;
  wram[address + 1] = (uint8_t)(v >> 8);
}

bool match_mode(uint16_t mode) { return mode == 4 || mode == 6 || mode == 8 || mode == 19; }
// The game's own front end (the cup, series and main-menu screens, the match
// set-up screens): no stadium is on show there.
bool front_end_mode(uint16_t mode) { return mode == 12 || mode == 15; }
bool is_stadium(const uint8_t *wram) { return le_get16(wram + kBaseLayout) != 8; }
int32_t stadium_id(const uint8_t *wram) { return le_get16(wram + kOptStadium); }

// BG mode 1 with both scenery layers' characters at $2000: the stadium's
// own video set-up, so the tile areas hold scenery graphics.
bool scenery_video_mode(const Ppu *ppu) { return (ppu->r.bgmode & 7) == 1 && ppu->r.bg12nba == 0x22; }

// The cartridge is detached before the copy is freed, because it was handed a pointer to those
// very bytes.
void drop_view(Cart *cart) {
  if (cart) cart_clear_alt_rom(cart);
  cartridge_view_free(&g_state.view);
  g_state.selected_id = kNoStadium;
  g_state.view_generation = 0;
  g_state.layers_pending = 0;
}

// A failed build can leave a patched copy in g_state.view while selected_id is still unset, so
// callers run drop_view both before building and after a failure. Without artwork, the layers are
// the cartridge's own maps rearranged for the profile.
bool build_view(Cart *cart, const uint8_t *live_rom, size_t live_size, int32_t id) {
  const StadiumProfile *profile = stadium_profile_for(id);
  const StadiumScenery *scenery = stadium_scenery_for(id);
  if (!profile || !live_rom) return false;
  if (scenery) {
    g_state.active_layers = scenery->layers;
  } else {
    static SceneryLayers cartridge;
    if (!scenery_extract_maps(live_rom, live_size, profile->base_layout, &cartridge) ||
        !scenery_relayout(&cartridge, profile, &g_state.active_layers))
      return false;
  }
  if (!cartridge_view_patch(&g_state.view, live_rom, live_size, profile)) return false;
  if (!cart || !cart_set_alt_rom(cart, g_state.view.bytes, (uint32_t)g_state.view.size)) return false;
  g_state.selected_id = id;
  g_state.view_generation = stadium_generation();
  return true;
}

void install_layers(uint8_t *wram) {
  memcpy(wram + wram_index(kBg1Metatiles), g_state.active_layers.metatiles[0], 8192);
  memcpy(wram + wram_index(kBg2Metatiles), g_state.active_layers.metatiles[1], 8192);
  memcpy(wram + wram_index(kBg1WorldMap), g_state.active_layers.world[0], 4096);
  memcpy(wram + wram_index(kBg2WorldMap), g_state.active_layers.world[1], 4096);
}

// Joins byte pairs, low byte first, and wraps at 32768 words: bytes 34 12 78 56 at word 0x7FFF put
// 0x1234 there and 0x5678 at word 0. An odd last byte is ignored.
void vram_put(Ppu *ppu, uint32_t word_address, const uint8_t *bytes, size_t size) {
  for (size_t k = 0; k + 1 < size; k += 2)
    ppu->mem.vram[(word_address + k / 2) & 0x7FFF] = (uint16_t)(bytes[k] | bytes[k + 1] << 8);
}

void install_tile_blocks(Ppu *ppu, const StadiumScenery *scenery) {
  for (uint64_t i = 0; i < scenery->tile_block_count; i++) {
    const SceneryTileBlock &b = scenery->tile_blocks[i];
    vram_put(ppu, b.vram_word_address, b.data, b.size);
  }
}

// The scene has stopped loading: no deferred load, stream or transfer is
// outstanding.
bool scene_settled(const uint8_t *wram) {
  static const uint32_t kWords[] = {0x0100, 0x1F00, 0x0130, 0x11A0, 0x11B0, 0x11C0, 0x11D0};
  for (uint32_t a : kWords)
    if (le_get16(wram + a) != 0) return false;
  return true;
}

void trace_scene(const Cart *cart, const uint8_t *wram, uint32_t address, uint32_t delivered) {
  // This filter comes before stadium_trace_open, whose first call may open the trace file. The
  // line below goes to stderr, not to that file.
  if (address != 0x83B082 && address != 0x83B165 && address != 0x85A50A && address != 0xA4E0B3) return;
  if (!stadium_trace_open()) return;
  fprintf(stderr, "[StadiumScene] pc=%06x mode=%x id=%u profiles=%u selected=%u view=%u\n", delivered,
          le_get16(wram + kGameMode), le_get16(wram + kOptStadium), stadium_any_profile() ? 1u : 0u,
          (unsigned)g_state.selected_id, cart && cart->alt_rom ? 1u : 0u);
}

// The scene loader entry in mode 4 and the streamer entries in a match.
bool scene_load_hook(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size, uint32_t address) {
  const int32_t id = stadium_id(wram);
  // A view for another id or an older generation is stale. Dropping it resets selected_id, so the
  // next block builds a fresh one within the same call.
  if (g_state.selected_id != kNoStadium &&
      (g_state.selected_id != id || g_state.view_generation != stadium_generation()))
    drop_view(cart);
  bool built = false;
  if (g_state.selected_id == kNoStadium) {
    drop_view(cart);
    const StadiumProfile *profile = stadium_profile_for(id);
    if (profile) {
      if (!build_view(cart, live_rom, live_size, id)) {
        drop_view(cart);
        return false;
      }
      built = true;
      g_state.layers_pending = 1;
      put_word(wram, kBaseLayout, profile->base_layout);
      // The loader has yet to decompress the game's maps, which would overwrite layers installed
      // now, so they stay pending until a streamer entry.
      if (address == 0x8B8000) return true;
    }
  }
  // Both load context words must be zero, or a load still under way could write over the layers.
  // Otherwise layers_pending carries the work to a later streamer entry.
  if (address != 0x8B8000 && (built || g_state.layers_pending) && le_get16(wram + kLoadContext0) == 0 &&
      le_get16(wram + kLoadContext2) == 0 && g_state.selected_id == id &&
      g_state.view_generation == stadium_generation()) {
    install_layers(wram);
    g_state.layers_pending = 0;
  }
  return true;
}

}  // namespace

bool stadium_scene_hook(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size, uint32_t delivered) {
  if (!wram) return true;
  // Recompiled routines report their entry with the FastROM bit clear, the
  // interpreter the address it executes; both name the same routine.
  const uint32_t address = delivered | 0x800000;
  trace_scene(cart, wram, address, delivered);
  // Back at the front end the stadium has been left: the cartridge gets its
  // own image back and the copy is freed at once, not at the next selection.
  if (g_state.view.bytes && front_end_mode(le_get16(wram + kGameMode))) drop_view(cart);
  switch (address) {
    case 0x85A50A: {
      // Even choosing the same stadium again starts without a view. Only the base layout is set
      // here, before the game loads by it; the copy is built at the loader or streamer entry.
      drop_view(cart);
      const StadiumProfile *profile = stadium_profile_for(stadium_id(wram));
      if (profile) put_word(wram, kBaseLayout, profile->base_layout);
      return true;
    }
    case 0x83B165: drop_view(cart); return true;
    case 0x8B8CEB:
      // The game has just loaded its maps over whatever was installed, so a held view owes its
      // layers again.
      if (g_state.selected_id != kNoStadium) g_state.layers_pending = 1;
      return true;
    case 0x8B8000:
      if (le_get16(wram + kGameMode) != 4 || !is_stadium(wram)) return true;
      return scene_load_hook(cart, wram, live_rom, live_size, address);
    case 0x8B85E3:
    case 0x8B86E9:
      if (!match_mode(le_get16(wram + kGameMode)) || !is_stadium(wram)) return true;
      return scene_load_hook(cart, wram, live_rom, live_size, address);
    default: return true;
  }
}

void stadium_resource_hook(Ppu *ppu, uint8_t *wram, uint32_t delivered) {
  const uint32_t address = delivered | 0x800000;
  if (address != 0x80B518 && address != 0x80B909 && address != 0x8B8CC4 && address != 0x8B8DC0) return;
  if (!ppu || !wram || !is_stadium(wram) || !match_mode(le_get16(wram + kGameMode))) return;
  const StadiumScenery *scenery = stadium_scenery_for(stadium_id(wram));
  if (!scenery) return;
  if (address == 0x8B8DC0) {
    // Offset 0x40 is 32 colours of two bytes each, so the colours below the stadium's own are left
    // as the game loaded them.
    memcpy(wram + kWorkingColours + kStadiumColours, scenery->palette, scenery->palette_length);
    return;
  }
  if (scenery_video_mode(ppu) && le_get16(wram + kLoadContext0) == 0 && le_get16(wram + kLoadContext2) == 0 &&
      le_get16(wram + kLoadQueueCount) == 0)
    install_tile_blocks(ppu, scenery);
}

bool stadium_restore_view(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size) {
  // The old view belongs to the state before the load. Layers are not marked pending here: the
  // loaded WRAM has its own maps, and stadium_restore_scenery replaces them if the fingerprint
  // differs.
  drop_view(cart);
  if (!wram) return true;
  const int32_t id = stadium_id(wram);
  if (!stadium_profile_for(id) || !is_stadium(wram) || !match_mode(le_get16(wram + kGameMode))) return true;
  if (build_view(cart, live_rom, live_size, id)) return true;
  drop_view(cart);
  return false;
}

void stadium_reset_view(Cart *cart) { drop_view(cart); }

int32_t stadium_view_selected(void) { return g_state.selected_id; }

void scenery_fingerprint(const uint8_t *wram, uint8_t out[16]) {
  memset(out, 0, 16);
  const StadiumScenery *s = wram ? stadium_scenery_for(stadium_id(wram)) : nullptr;
  if (!s) return;
  uint64_t a = 0xCBF29CE484222325ull, b = 0x6C62272E07BB0142ull;
  // Each byte goes through two 64-bit hashes with different constants, the first being FNV-1a. The
  // feeding order is part of the result: changing it makes fingerprints in existing snapshots
  // differ, and their scenery is then reinstalled.
  auto feed = [&](const uint8_t *p, size_t n) {
    for (size_t i = 0; i < n; i++) {
      a = (a ^ p[i]) * 0x100000001B3ull;
      b = (b ^ p[i]) * 0xC2B2AE3D27D4EB4Full;
    }
  };
  feed(&s->layers.metatiles[0][0], sizeof s->layers.metatiles);
  feed(&s->layers.world[0][0], sizeof s->layers.world);
  feed(s->palette, s->palette_length);
  for (uint64_t i = 0; i < s->tile_block_count; i++) {
    // Hashing the address too makes the same tiles at another place count as different scenery.
    const uint8_t address[2] = {(uint8_t)s->tile_blocks[i].vram_word_address,
                                (uint8_t)(s->tile_blocks[i].vram_word_address >> 8)};
    feed(address, 2);
    feed(s->tile_blocks[i].data, s->tile_blocks[i].size);
  }
  for (int i = 0; i < 8; i++) {
    out[i] = (uint8_t)(a >> (8 * i));
    out[8 + i] = (uint8_t)(b >> (8 * i));
  }
}

void stadium_expect_fingerprint(const uint8_t fingerprint[16], bool present) {
  g_state.expect_fingerprint = present ? 1 : 0;
  if (present && fingerprint) memcpy(g_state.expected_fingerprint, fingerprint, 16);
}

void stadium_restore_scenery(Ppu *ppu, uint8_t *wram) {
  // With no view held the expectation is kept, not cleared, so the check can still run once there
  // is one.
  if (!ppu || !wram || !g_state.expect_fingerprint || g_state.selected_id == kNoStadium) return;
  uint8_t current[16];
  scenery_fingerprint(wram, current);
  if (memcmp(current, g_state.expected_fingerprint, 16) == 0) {
    g_state.expect_fingerprint = 0;
    return;
  }
  // The flag stays raised on this return, so the test repeats on later frames until the scene
  // qualifies.
  if (g_state.selected_id != stadium_id(wram) || !is_stadium(wram) || !scenery_video_mode(ppu) || !scene_settled(wram))
    return;
  const StadiumProfile *profile = stadium_profile_for(g_state.selected_id);
  if (!profile) return;
  static uint8_t vram[0x10000];
  static uint8_t palette[512];
  if (!scenery_extract_tiles(g_state.view.bytes, g_state.view.size, profile->base_layout, vram, palette)) return;
  install_layers(wram);
  const SceneryAllocation &plan = kSceneryAllocation[profile->base_layout];
  for (const ScenerySlot &slot : plan.slots) {
    if (slot.capacity == 0) continue;
    // Slot addresses count words, the scratch copy bytes: a slot at word 0x2000 with capacity 2
    // reads from byte 0x4000 and copies 64 bytes, or 32 words.
    vram_put(ppu, slot.vram_word_address, vram + 2 * (size_t)slot.vram_word_address, (size_t)slot.capacity * 32);
  }
  const StadiumScenery *scenery = stadium_scenery_for(g_state.selected_id);
  if (scenery) {
    // The profile's blocks go in after the cartridge's tiles so that they win where both cover the
    // same words. Its palette likewise overrides the scratch colours before these reach the two
    // buffers.
    install_tile_blocks(ppu, scenery);
    memcpy(palette + kStadiumColours, scenery->palette, scenery->palette_length);
  }
  const size_t bytes = scenery_palette_bytes(profile->base_layout);
  memcpy(wram + kWorkingColours + kStadiumColours, palette + kStadiumColours, bytes);
  memcpy(wram + kSecondColours + kStadiumColours, palette + kStadiumColours, bytes);
  // The bit is added with OR so that requests already waiting in the word are kept.
  put_word(wram, kPaletteRequest, (uint16_t)(le_get16(wram + kPaletteRequest) | 0x8000));
  g_state.expect_fingerprint = 0;
}
