// Mod packs: one JSON file each, directly in the mods folder, naming teams
// (players, strips, formations) and stadiums (names, pitch sizes, optional
// stadium profiles). The records below hold a loaded pack; the table of 16
// slots lives in static storage. ModStatus counts what loading and patching
// did and keeps the first warning or failure text for the status lines.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/mods/stadium_profile.h"

constexpr int MOD_MAX_PACKS = 16;
constexpr int MOD_MAX_TEAMS = 42;     // teams per pack
constexpr int MOD_MAX_PLAYERS = 20;   // players per team
constexpr int MOD_MAX_STADIUMS = 32;  // stadium records per pack
// A pack file larger than this is refused with a message naming it.
constexpr long MOD_PACK_FILE_CAP = 4L * 1024 * 1024;

struct ModPlayer {
  char name[24];
  uint8_t shirt_number;
  char position[4];  // G, D, F, another letter (midfield) or a number 0..15
  uint8_t skin_tone;
  uint8_t hair_style;
  uint8_t acceleration, speed, shooting, technique, balance, intelligence, dribbling, jumping, stamina, goalkeeping;
};

struct ModTeam {
  uint8_t team_id;        // 255: absent
  uint8_t new_team;       // 1: added to the game rather than replacing a team
  int32_t assigned_slot;  // slot given to a new team by the last patch run, -1 before
  char name[32], short_name[4], country_code[4], formation[24], tactics[16], plate_name[20], photo[64], flag[64];
  uint32_t shirt, shorts, socks;  // 0 when not given, else 0xFF000000 | 0xRRGGBB
  int32_t kit_record;             // -1 when not given
  uint8_t stripes;
  int32_t player_count;  // 0..20
  ModPlayer players[MOD_MAX_PLAYERS];
};

struct ModStadium {
  uint8_t stadium_id;  // 255: absent
  char name[16], display_name[20];
  uint8_t pitch_length, pitch_width;  // yards, 0 when not given
  uint8_t has_profile;
  StadiumProfile profile;
};

struct ModPack {
  char name[64], author[64], version[16], description[128];
  char path[256];  // file path as the scan built it
  uint8_t enabled;
  int32_t enable_order;  // 0 when disabled; later enabled packs win
  int32_t team_count;
  ModTeam teams[MOD_MAX_TEAMS];
  int32_t stadium_records;  // stadium objects read
  int32_t stadium_count;    // "stadium_count", 0 when absent
  uint8_t unlock_bonus_teams;
  ModStadium stadiums[MOD_MAX_STADIUMS];
};

struct ModPackTable {
  ModPack packs[MOD_MAX_PACKS];
  int32_t count;          // packs loaded
  int32_t next_order;     // enable order the next enabled pack receives
  int32_t first_enabled;  // lowest enabled slot, -1 when none
};

struct ModStatus {
  uint32_t packs, teams, players, shapes, stadiums, tiles, warnings, failures;
  char first_error[96];
};

// The one table of loaded packs and the live status record.
extern ModPackTable g_mod_table;
extern ModStatus g_mod_status;

// Count a failure or a warning; the first text recorded stays.
void mod_note_failure(const char *text);
void mod_note_warning(const char *text);

// Loads one pack file into the next slot; the slot index, or -1 when nothing
// was added (every problem is counted in the status and printed).
int mod_load_pack_file(const char *path);
// The same for a text already in memory (NUL-terminated); `file_name` names
// it in messages. Used by the file loader and the fuzz target.
int mod_load_pack_text(const char *path, const char *file_name, const char *text);

// The part of a path after its last '/' or '\'.
const char *mod_base_name(const char *path);
