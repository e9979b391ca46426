// The files of a run and their roles, settled before any output is written:
// the cartridge, the settings, the battery save and its backups, the save
// folder's files, the script and the password symbols it imports, and each
// output the command line, the settings or the environment names. An output
// whose file (or new name) already has another role is refused, with the
// line of its failed write and the reason, and the run ends there as a
// command-line error does: nothing played, nothing saved. Files read later
// join the table as they are read (platform/file_read.cpp), and the names
// the run makes up later are checked at their open.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/shell/shell.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/platform.h"
#include "port/saves/save_campaign.h"
#include "port/saves/save_favorite.h"
#include "port/saves/save_slots.h"
#include "runtime/apu/msu1.h"
#include "runtime/host/frame.h"
#include "runtime/machine/battery.h"

namespace {

// The group of the password symbols file named both to import and to
// export: the export replaces the file the import read, its own step.
constexpr int kPasswordGroup = 1;

// How an output says that it was not written.
enum OutputLine : int {
  LINE_SCREENSHOT,  // "[Screenshot] Failed to save screenshot to: F: why"
  LINE_REPORT,      // "[Report] Cannot create graphics report 'F': why" (and the password symbols file)
  LINE_DUMP,        // "[Dump] Cannot write F: why"
  LINE_HASH_LOG,    // "[Netplay] 'F': why"
  LINE_CODE_FILE,   // "[FATAL ERROR] Cannot write the invite code file 'F': why"
  LINE_TILE_LIST,   // "[HD] Cannot create 'F': why"
  LINE_VARIABLE,    // "[tag] cannot open the WHAT F: why (from VARIABLE)"
};

struct NamedOutput {
  const char *option;  // the option or variable that names it
  int line;            // its OutputLine
  const char *tag;     // LINE_VARIABLE: the tag, with brackets
  const char *what;    // LINE_REPORT, LINE_VARIABLE: what it is
  char path[PLAT_PATH_CAP];
  int row;  // its row in the table, -1 when it has none (a pipe, a device)
};

constexpr int kMaxNamedOutputs = 24;
NamedOutput g_outputs[kMaxNamedOutputs];
int g_output_count = 0;

void add_output(const char *option, int line, const char *tag, const char *what, const char *path) {
  if (!path || !*path || g_output_count >= kMaxNamedOutputs) return;
  NamedOutput &o = g_outputs[g_output_count++];
  o.option = option;
  o.line = line;
  o.tag = tag;
  o.what = what;
  snprintf(o.path, sizeof o.path, "%s", path);
  o.row = -1;
}

// The outputs the command line and the environment name, each once.
void gather_outputs(void) {
  const CmdlineOptions &opt = cmdline_options;
  g_output_count = 0;
  add_output("--screenshot", LINE_SCREENSHOT, nullptr, nullptr, opt.screenshot);
  add_output("--graphics-report", LINE_REPORT, nullptr, "graphics report", opt.graphics_report);
  add_output("--export-password-symbols", LINE_REPORT, nullptr, "password symbols file", opt.export_password_symbols);
  if (opt.dump_state && *opt.dump_state) {
    char path[PLAT_PATH_CAP];
    snprintf(path, sizeof path, "%s.wram", opt.dump_state);
    add_output("--dump-state", LINE_DUMP, nullptr, nullptr, path);
    snprintf(path, sizeof path, "%s.ppu", opt.dump_state);
    add_output("--dump-state", LINE_DUMP, nullptr, nullptr, path);
  }
  add_output("--net-hash-log", LINE_HASH_LOG, nullptr, nullptr, opt.net_hash_log_path);
  add_output("--online-code-file", LINE_CODE_FILE, nullptr, nullptr, opt.online_code_file);
  if (opt.dump_tiles && *opt.dump_tiles) {
    char path[PLAT_PATH_CAP];
    snprintf(path, sizeof path, "%s/tiles.csv", opt.dump_tiles);
    add_output("--dump-tiles", LINE_TILE_LIST, nullptr, nullptr, path);
  }
  // The traces and logs of the development variables, and the coverage
  // manifest the environment names.
  static const struct {
    const char *variable, *tag, *what;
  } kVariables[] = {
      {"ORVIK_WRAM_TRACE_FILE", "[trace]", "ORVIK_WRAM_TRACE_FILE file"},
      {"ORVIK_APURAM_TRACE_FILE", "[trace]", "ORVIK_APURAM_TRACE_FILE file"},
      {"ORVIK_DSPREG_TRACE_FILE", "[trace]", "ORVIK_DSPREG_TRACE_FILE file"},
      {"ORVIK_WLOG", "[wlog]", "call write log"},
      {"ORVIK_DSPOUT", "[audio]", "sound dump"},
      {"ORVIK_AUDIO_STATS", "[audio]", "audio statistics file"},
      {"ORVIK_TIER2_JOURNAL", "[tier2]", "dispatch-miss journal"},
      {"ORVIK_TIER2_MANIFEST", "[tier2]", "coverage manifest"},
      {"ZOLT_STADIUM_TRACE", "[stadium]", "stadium trace"},
  };
  for (const auto &v : kVariables) {
    const char *value = plat_env(v.variable);
    // The journal's "0" switches it off.
    if (!value || !*value || (strcmp(v.variable, "ORVIK_TIER2_JOURNAL") == 0 && value[0] == '0')) continue;
    // The audio statistics' "0" is off and "1" standard error.
    if (strcmp(v.variable, "ORVIK_AUDIO_STATS") == 0 && (strcmp(value, "0") == 0 || strcmp(value, "1") == 0)) continue;
    add_output(v.variable, LINE_VARIABLE, v.tag, v.what, value);
  }
  // FIRST:LAST:FILE; a value of another form says so where it is read.
  if (const char *value = plat_env("ORVIK_WLOG_ADDR")) {
    unsigned lo = 0, hi = 0;
    char path[512] = "";
    if (sscanf(value, "%x:%x:%511[^\n]", &lo, &hi, path) == 3 && path[0])
      add_output("ORVIK_WLOG_ADDR", LINE_VARIABLE, "[wlog]", "address write log", path);
  }
}

void say_refused(const NamedOutput &o, const char *why) {
  switch (o.line) {
    case LINE_SCREENSHOT: fprintf(stderr, "[Screenshot] Failed to save screenshot to: %s: %s\n", o.path, why); break;
    case LINE_REPORT: fprintf(stderr, "[Report] Cannot create %s '%s': %s\n", o.what, o.path, why); break;
    case LINE_DUMP: fprintf(stderr, "[Dump] Cannot write %s: %s\n", o.path, why); break;
    case LINE_HASH_LOG:
      fprintf(stderr, "[Netplay] '%s': %s\n", o.path, why);
      fprintf(stderr, "[FATAL ERROR] Cannot open --net-hash-log file\n");
      break;
    case LINE_CODE_FILE:
      fprintf(stderr, "[FATAL ERROR] Cannot write the invite code file '%s': %s\n", o.path, why);
      break;
    case LINE_TILE_LIST: fprintf(stderr, "[HD] Cannot create '%s': %s\n", o.path, why); break;
    default: fprintf(stderr, "%s cannot open the %s %s: %s (from %s)\n", o.tag, o.what, o.path, why, o.option); break;
  }
}

void add_kept(int role, const char *path) {
  if (path && *path) plat_role_add(role, path, nullptr, 0);
}

// The battery save `folder`/save.srm, its backup (beside the name and
// beside the file a link there names) in their roles.
void add_battery(const char *folder, int save_role, int backup_role) {
  char path[PLAT_PATH_CAP], bak[PLAT_PATH_CAP + 8], target[PLAT_PATH_CAP];
  snprintf(path, sizeof path, "%s/save.srm", folder);
  add_kept(save_role, path);
  snprintf(bak, sizeof bak, "%s.bak", path);
  add_kept(backup_role, bak);
  int err = 0;
  if (plat_resolve_target(path, target, &err) == 0 && strcmp(target, path) != 0) {
    snprintf(bak, sizeof bak, "%s.bak", target);
    add_kept(backup_role, bak);
  }
}

// The development inputs: the interpreter's target list, chip firmware, and
// the MSU-1 data file with each "<base>-N.pcm" track present now (a track
// opened later joins the table as it is read).
void add_development_inputs(void) {
  for (const char *variable : {"ORVIK_LLE_INTERP_TARGET_FILE", "ORVIK_CX4_ROM", "ORVIK_DSP1_ROM"})
    add_kept(PLAT_ROLE_DEV_INPUT, plat_env(variable));
  const char *base = msu1_base();
  if (!base || !*base) return;
  char path[PLAT_PATH_CAP];
  snprintf(path, sizeof path, "%s.msu", base);
  add_kept(PLAT_ROLE_DEV_INPUT, path);
  const char *slash = strrchr(base, '/');
  char folder[PLAT_PATH_CAP];
  if (!slash) snprintf(folder, sizeof folder, ".");
  else snprintf(folder, sizeof folder, "%.*s", slash == base ? 1 : (int)(slash - base), base);
  const char *stem = slash ? slash + 1 : base;
  const size_t stem_len = strlen(stem);
  DIR *d = opendir(folder);
  while (struct dirent *e = d ? readdir(d) : nullptr) {
    const char *name = e->d_name;
    if (strncmp(name, stem, stem_len) != 0 || name[stem_len] != '-') continue;
    char *end = nullptr;
    const char *digits = name + stem_len + 1;
    strtoul(digits, &end, 10);
    if (end == digits || strcmp(end, ".pcm") != 0) continue;
    const int n = snprintf(path, sizeof path, "%.*s/%s", (int)(sizeof path / 2), folder, name);
    if (n > 0 && (size_t)n < sizeof path) add_kept(PLAT_ROLE_DEV_INPUT, path);
  }
  if (d) closedir(d);
}

// Every file the run reads or keeps, in its role (the cartridge when
// `rom_path` is given).
void add_kept_files(const char *rom_path) {
  const CmdlineOptions &opt = cmdline_options;
  add_kept(PLAT_ROLE_CARTRIDGE, rom_path);
  add_kept(PLAT_ROLE_SETTINGS, config_get_path());
  add_battery(saves_get_dir(), PLAT_ROLE_BATTERY, PLAT_ROLE_BATTERY_BACKUP);
  const RecompHost *host = runtime_host();
  if (host && host->title && *host->title) {
    char legacy[PLAT_PATH_CAP];
    snprintf(legacy, sizeof legacy, "saves/%s.srm", host->title);
    add_kept(PLAT_ROLE_LEGACY_BATTERY, legacy);
  }
  if (opt.netplay_role != NETPLAY_ROLE_NONE || opt.lobby_mode != LOBBY_NONE)
    add_battery("saves/netplay", PLAT_ROLE_NET_BATTERY, PLAT_ROLE_NET_BATTERY_BACKUP);
  char path[SAVE_PATH_CAP];
  // The slot files in the save folder, and under their older names in
  // "saves/", which a load may still read.
  for (int i = 0; save_slot_file_names[i]; i++) {
    const int role = i == 0 ? PLAT_ROLE_QUICKSAVE : PLAT_ROLE_SLOT;
    if (slot_path(SAVE_QUICKSAVE_SLOT + i, path)) add_kept(role, path);
    snprintf(path, sizeof path, "saves/%s", save_slot_file_names[i]);
    add_kept(role, path);
  }
  char campaigns[CAMPAIGN_FILES][SAVE_PATH_CAP];
  if (campaign_paths(campaigns, false))
    for (int i = 0; i < CAMPAIGN_FILES; i++) add_kept(PLAT_ROLE_AUTOSAVE, campaigns[i]);
  if (favorite_path(path, false)) add_kept(PLAT_ROLE_SLOT, path);
  add_kept(PLAT_ROLE_SCRIPT, opt.script);
  if (opt.import_password_symbols && *opt.import_password_symbols)
    plat_role_add(PLAT_ROLE_PASSWORD_IMPORT, opt.import_password_symbols, nullptr, kPasswordGroup);
  add_development_inputs();
}

}  // namespace

void shell_name_outputs(void) {
  gather_outputs();
  const CmdlineOptions &opt = cmdline_options;
  const bool password_round_trip = opt.import_password_symbols && opt.export_password_symbols;
  for (int i = 0; i < g_output_count; i++) {
    NamedOutput &o = g_outputs[i];
    const bool export_file = strcmp(o.option, "--export-password-symbols") == 0 && password_round_trip;
    // Both files of the state dump are one output's: made once each.
    o.row = plat_role_add(PLAT_ROLE_OUTPUT, o.path, o.option, export_file ? kPasswordGroup : 0);
  }
}

bool shell_check_run_files(const char *rom_path) {
  // The outputs' rows before the files added now: a file that finds the
  // table full is still met by them.
  shell_name_outputs();
  const CmdlineOptions &opt = cmdline_options;
  const bool password_round_trip = opt.import_password_symbols && opt.export_password_symbols;
  add_kept_files(rom_path);
  bool refused = false;
  for (int i = 0; i < g_output_count; i++) {
    const NamedOutput &o = g_outputs[i];
    if (o.row < 0) continue;  // a pipe, a terminal, a device: shared by nothing
    PlatRoleHit hit;
    const bool export_file = strcmp(o.option, "--export-password-symbols") == 0 && password_round_trip;
    const int role =
        plat_file_role({.path = o.path, .except_row = o.row, .except_group = export_file ? kPasswordGroup : 0}, &hit);
    // The standard streams' file takes every output appended to it.
    if (role == PLAT_ROLE_NONE || role <= PLAT_ROLE_STD_BOTH) continue;
    say_refused(o, hit.reason);
    refused = true;
  }
  return !refused;
}

bool shell_open_hash_log(void) {
  CmdlineOptions &opt = cmdline_options;
  if (!opt.net_hash_log_path || opt.net_hash_log) return true;
  char why[PLAT_REASON_CAP];
  opt.net_hash_log = plat_fopen_output(opt.net_hash_log_path, "w", {"Netplay", "--net-hash-log file"}, nullptr, why,
                                       sizeof why, PLAT_ASKED_OUTPUT);
  if (opt.net_hash_log) return true;
  fprintf(stderr, "[Netplay] '%s': %s\n", opt.net_hash_log_path, why);
  fprintf(stderr, "[FATAL ERROR] Cannot open --net-hash-log file\n");
  return false;
}
