// What the game bridge's hooks and gameplay identity call in components that
// come later: the widescreen replay cache, the mods' stadium profiles, the
// in-game menu, the match shortcuts and passwords of the saves, and online
// play. Each consumer is one small table of entry points with the names its
// component gives them. Tests replace a table to watch the calls.
#pragma once
#include <cstddef>
#include <cstdint>

struct Ppu;
struct Cart;
struct StadiumProfile;

// ---- Replay: the widescreen object cache (replays show off-screen objects) ----
void ws_object_cache_step(const uint8_t *wram, uint32_t address);

// ---- Mods: stadium profiles, their scene hooks and trace -------------------------
bool stadium_any_profile(void);
void stadium_profiles_digest(uint8_t out[32]);
bool stadium_trace_open(void);
void stadium_trace_event(const uint8_t *wram, uint32_t address);
void stadium_resource_hook(Ppu *ppu, uint8_t *wram, uint32_t address);
bool stadium_scene_hook(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size, uint32_t address);
bool stadium_restore_view(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size);
const StadiumProfile *stadium_profile_for(int32_t stadium_id);
uint32_t stadium_generation(void);
void hd_select_stadium_set(int32_t stadium_id, uint32_t generation);

// ---- In-game menu -----------------------------------------------------------------
void menu_invalidate_save_info(void);

// ---- Saves: match shortcuts, campaign checkpoints, passwords ----------------------
void shortcuts_clear_all(void);
void checkpoint_state_reset(void);
bool password_set_context(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                          uint32_t option_bits);

// ---- Online play --------------------------------------------------------------------
// The online code sits beside the bridge, not below it: the shell registers
// its "session runs" query here. Until then (and with null) no session runs.
void bridge_set_netplay_query(bool (*is_running)(void));

// The tables the bridge calls through.
struct ReplayServices {
  void (*object_cache_step)(const uint8_t *wram, uint32_t address);
};
struct StadiumServices {
  bool (*any_profile)(void);
  void (*profiles_digest)(uint8_t out[32]);
  bool (*trace_open)(void);
  void (*trace_event)(const uint8_t *wram, uint32_t address);
  void (*resource_hook)(Ppu *ppu, uint8_t *wram, uint32_t address);
  bool (*scene_hook)(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size, uint32_t address);
  bool (*restore_view)(Cart *cart, uint8_t *wram, uint8_t *live_rom, size_t live_size);
  const StadiumProfile *(*profile_for)(int32_t stadium_id);
  uint32_t (*generation)(void);
  void (*select_hd_set)(int32_t stadium_id, uint32_t generation);
};
struct MenuServices {
  void (*invalidate_save_info)(void);
};
struct ShortcutServices {
  void (*clear_all)(void);
  void (*checkpoint_reset)(void);
  bool (*password_set_context)(const uint8_t *base_rom, size_t base_size, const uint8_t *live_rom, size_t live_size,
                               uint32_t option_bits);
};
struct NetplayServices {
  bool (*is_running)(void);
};
struct BridgeServices {
  ReplayServices replay;
  StadiumServices stadium;
  MenuServices menu;
  ShortcutServices saves;
  NetplayServices netplay;
};

// The tables in use (every entry set). Tests change entries in place.
BridgeServices *bridge_services(void);
// Back to the components' own entry points (and the registered online query).
void bridge_services_reset(void);
