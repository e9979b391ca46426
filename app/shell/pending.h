// Stand-ins for the services the shell calls whose components are not in the
// program yet: controller slots, touch overlay, mods and HD packs, in-game
// menu and toasts, match shortcuts and campaign saves, online play, the
// launcher and the gameplay options. Each keeps the real service's name and
// arguments and does what the real one does when it has nothing to do, so
// swapping one in is a matter of deleting its line here and including its
// header. They live in their own namespace so that a real service of the
// same name never clashes at link time.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pending {

// ---- Controller slots ---------------------------------------------------------
inline void pad_set_profiles(const void * /*four player records*/) {}
inline void pad_open_present(void) {}
inline void pad_close_all(void) {}
inline void pad_poll_all(void) {}
inline void pad_set_input_enabled(int) {}
inline uint8_t pad_attached_mask(void) { return 0; }
inline uint16_t pad_new_presses(int /*slot*/) { return 0; }
inline int pad_device_added(int /*device index*/) { return -1; }
inline int pad_device_removed(int /*instance id*/) { return -1; }
inline int pad_slot_of_instance(int /*instance id*/) { return -1; }

// ---- Touch overlay (switched off at start-up and never on again) ---------------------
inline void touch_set_enabled(bool) {}
inline bool touch_enabled(void) { return false; }
inline void touch_apply_settings(const int32_t *, const int32_t *, const int32_t *) {}
inline void touch_reset(void) {}
inline uint16_t touch_buttons(void) { return 0; }

// ---- Mods, HD packs, stadium scenery ------------------------------------------------
inline void mod_loader_reset(void) {}
inline void mod_scan_folder(const char *) {}
inline void hd_scan_packs(const char *) {}
inline void hd_reload_packs(const char *) {}
inline void hd_set_enabled_list(const char *) {}
inline void hd_load_enabled_packs(const char *) {}
inline bool hd_has_tiles(void) { return false; }
inline uint32_t hd_tile_count(void) { return 0; }
inline void mod_set_tile_count(uint32_t) {}
inline void title_logo_load(const char *) {}
inline void hd_set_dump_folder(const char *) {}
inline void hd_set_dump_start_frame(int32_t) {}
inline void mod_keep_rom(uint8_t *, size_t) {}
inline void mod_set_enabled_list(const char *) {}
inline void mod_reapply_to_rom(void) {}
inline bool stadium_rebuild_profiles(void) { return true; }
inline void hd_clear_stadium_sets(void) {}
inline const char *mod_status_line(void) { return "No mod packs enabled"; }
inline void stadium_reset_view(void) {}
inline void stadium_trace_frame(uint32_t) {}
inline const char *mod_team_plate_name(int) { return ""; }
inline const char *select_team_name(int) { return ""; }

// ---- In-game menu and toasts -------------------------------------------------------------
inline void menu_reset(void) {}
inline void menu_toast(const char *, int /*frames*/) {}
inline void toast_tick(void) {}
inline void toast_draw_game(uint32_t *, int, int) {}
inline void menu_preselect_campaign(void) {}
inline void menu_close(void) {}

// ---- Match shortcuts, campaign saves, passwords -------------------------------------------------
inline int shortcuts_frame(bool /*healthy*/) { return 0; }
inline bool shortcuts_at_main_menu(void) { return false; }
inline void shortcuts_clear_checkpoints(void) {}
inline void shortcuts_clear_all(void) {}
inline void checkpoint_state_reset(void) {}
inline const char *campaign_summary_text(const uint8_t *, bool) { return nullptr; }
inline bool campaign_continue(void) { return false; }

// ---- Gameplay options and identity -----------------------------------------------------------
inline void apply_gameplay_options(void) {}
inline void restore_stadium_view(void) {}

// ---- Launcher and file dialog -------------------------------------------------------------------
// Neither exists yet: the launcher counts as skipped and the dialog as
// cancelled.
inline bool launcher_available(void) { return false; }
inline bool rom_choose_file(char * /*out*/, size_t /*cap*/) { return false; }

}  // namespace pending
