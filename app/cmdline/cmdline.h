// Command line: the 36 options, read once at start-up. Text values point into
// the argument vector (not copied), numbers are signed 32-bit.
#pragma once
#include <cstdint>
#include <cstdio>

#include "net/lobby/netplay.h"

enum {
  MATCH_ACTION_CAP = 16,
};

// Scheduled match shortcuts (--match-action FRAME:ACTION).
enum MatchActionKind : int32_t {
  MATCH_ACTION_RESTART_MATCH = 0,
  MATCH_ACTION_BACK_MAIN,
  MATCH_ACTION_REMATCH,
  MATCH_ACTION_MARK_DRILL,
  MATCH_ACTION_RESTART_DRILL,
  MATCH_ACTION_SAVE_FAVORITE,
  MATCH_ACTION_PLAY_FAVORITE,
  MATCH_ACTION_START_RULES,
  MATCH_ACTION_KIND_COUNT,
};

struct MatchAction {
  uint32_t frame;  // runs before the frame with this index
  MatchActionKind action;
};

enum NetplayRole : int32_t { NETPLAY_ROLE_NONE = 0, NETPLAY_ROLE_HOST = 1, NETPLAY_ROLE_GUEST = 2 };
enum LobbyMode : int32_t { LOBBY_NONE = 0, LOBBY_HOST = 1, LOBBY_JOIN = 2 };

struct CmdlineOptions {
  int argc;  // kept for the relaunch
  char **argv;

  // Flags.
  uint8_t continue_campaign;  // --continue
  uint8_t allow_legacy_save;  // --allow-legacy-save
  uint8_t headless;           // --headless
  uint8_t no_launcher;        // --no-launcher
  uint8_t show_help;          // --help
  uint8_t show_version;       // --version

  // Text values (null when not given).
  const char *rom_path;                 // --rom or a bare argument
  const char *config_path;              // --config
  const char *save_dir;                 // --save-dir
  const char *mods_dir;                 // --mods-dir
  const char *screenshot;               // --screenshot
  const char *graphics_report;          // --graphics-report
  const char *dump_state;               // --dump-state (base name)
  const char *script;                   // --script
  const char *hd_pack;                  // --hd-pack
  const char *dump_tiles;               // --dump-tiles
  const char *import_password_symbols;  // --import-password-symbols
  const char *export_password_symbols;  // --export-password-symbols
  const char *net_bind;                 // --net-bind (see cmdline_net_bind)
  const char *net_peer;                 // --net-peer (see cmdline_net_peer)
  const char *online_join_code;         // --online-join
  const char *online_code_file;         // --online-code-file
  const char *net_hash_log_path;        // --net-hash-log

  // Numbers.
  int32_t frame_limit;            // --frames / --headless: -1 (0 or below: no limit)
  int32_t net_delay;              // 2
  int32_t auto_start;             // -1
  int32_t save_state;             // -1
  int32_t load_state;             // -1
  int32_t import_password_at;     // 1
  int32_t dump_tiles_from;        // 0
  int32_t capture_scale;          // 4 (values below 2 become 1)
  int32_t fit_width, fit_height;  // 0 x 0
  int32_t dump_first, dump_last;  // -1:-1

  NetplayRole netplay_role;
  LobbyMode lobby_mode;

  // The input delay each source asks for (--net-delay, SNES_NET_DELAY),
  // read once every option is read; the netplay start completes it.
  NetplayDelays net_delays;

  MatchAction match_actions[MATCH_ACTION_CAP];
  int32_t match_action_count;

  // The net hash log, opened for writing by the start-up once the run's
  // files and their roles are known, and held until the process ends.
  FILE *net_hash_log;
};

// The options of this run, filled by the shell's start-up.
extern CmdlineOptions cmdline_options;

// Fills `out` with the defaults.
void cmdline_defaults(CmdlineOptions *out);

// Reads the arguments after the program name. An option's value is the next
// argument unless that begins with "--"; an unknown option, or one left
// without its value, is ignored with one warning line on standard error
// (but for --match-action, refused in its line: the run ends), and a value
// the option cannot use gets one line naming it and what is used instead.
// Returns 0, or -1 with the
// message the shell ends the process with (through its fatal-error exit)
// in *error; -1 with a null *error when the refusal has said all there is
// in its own line (an empty or too long name of a file or folder), and the
// program ends with exit code 1 and no more.
int cmdline_parse(int argc, char **argv, CmdlineOptions *out, const char **error);

// The line of a path option refused for its length: "[ERROR] The OPTION
// path is too long (N characters, at most 1023)", the settings' own limit
// (CONFIG_PATH_CAP).
void cmdline_refuse_long_path(const char *option, const char *path);

// The line for an option's value that the run does not use as given, when
// that shows only after the command line was read:
// "[Cmdline] Option 'OPTION': 'VALUE' <what>; <instead>".
void cmdline_warn_value(const char *option, const char *value, const char *what, const char *instead);

// The line for each "--rom=PATH" word (no option: the path follows --rom as
// the next argument), ending in `instead`, what names the cartridge used.
// The parse prints it when the command line gives a ROM path; otherwise the
// shell does once it has settled the cartridge.
void cmdline_warn_rom_words(const CmdlineOptions *opt, const char *instead);

// The option reference (--help): every option with what it does.
void cmdline_print_help(FILE *out);

// The option's value or the default for the netplay role.
const char *cmdline_net_bind(const CmdlineOptions *opt);
const char *cmdline_net_peer(const CmdlineOptions *opt);

// "restart-match", "back-main", ...; "" for an unknown kind.
const char *cmdline_match_action_name(int action);
