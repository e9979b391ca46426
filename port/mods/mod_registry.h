// Registry of loaded mod packs: the scan of the mods folder, which packs are
// enabled and in which order (the later enabled pack wins everywhere), the
// `active_mod_packs` setting text, the lookups the patcher, the stadium
// profiles and the mod art make, and the status texts of the log, the toast
// and the menu's mods page.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/mods/mod_pack.h"

// Clears every slot and the whole status record; always true.
bool mod_loader_reset(void);
// Loads the folder's "*.json" files in name order (null or empty: "mods");
// returns the number of packs loaded.
int mod_scan_folder(const char *folder);
int mod_pack_count(void);
ModPack *mod_pack_at(int index);
// The slot of the pack named by the `len` characters at `name` (exact,
// case-sensitive), -1 when no loaded pack has that name.
int mod_pack_named(const char *name, size_t len);

int mod_set_pack_enabled(int index, int flag);
uint8_t mod_pack_enabled(int index);
int mod_enabled_count(void);
// Slot of the n-th pack in enable order (0-based), -1 when there is none.
int mod_enabled_nth(int n);
// The enable order as pack names joined by '|' (unnamed packs left out).
void mod_enabled_list(char *buf, size_t capacity);
// Enables the packs the text names, in its order; every other pack is off.
void mod_set_enabled_list(const char *text);

int mod_new_team_count(void);
bool mod_bonus_teams_wanted(void);

// Lookups answered by the last enabled pack that names the team or stadium;
// null or false when none does.
const char *mod_team_plate_name(int team);
bool mod_team_photo_path(int team, char *buf, size_t capacity);
bool mod_team_flag_path(int team, char *buf, size_t capacity);
const char *mod_stadium_display_name(int stadium);
// The photo (flag) file the mod art opens: the last answering team's file,
// resolved inside its pack's folder as a regular file (final path). False
// when it names none or the file is missing, not a regular file, or outside
// the folder; *named (may be null) tells whether a team names one.
bool mod_team_photo_file(int team, char *buf, size_t capacity, bool *named);
bool mod_team_flag_file(int team, char *buf, size_t capacity, bool *named);

// A path a pack names, relative to its folder, that cannot leave it: not
// empty, not absolute, no '\' or ':', no empty or ".." component, no
// trailing '/'.
bool mod_relative_path_ok(const char *path);

// Snapshot copy taken at the call (valid until the next call).
const ModStatus *mod_status_record(void);
// The live record the patcher counts into.
ModStatus *mod_status_counters(void);
// Zeroes every counter but failures and first_error.
void mod_reset_counters(void);
void mod_set_tile_count(uint32_t count);
// The menu's two texts and the one-line status.
void mod_status_short(char *first, size_t first_capacity, char *second, size_t second_capacity);
void mod_status_line(char *buf, size_t capacity);
// "Injecting P1/P2 Roster" lines for the two teams of the game summary.
void mod_log_injected_rosters(int team_a, int team_b);
