// The files of a run and their roles, settled before any output is written:
// the cartridge, the settings, the battery save and its backups, the save
// folder's files, the script and the password symbols it imports, and each
// output the command line, the settings or the environment names (the disk
// audio driver's file among them, which SDL opens itself). An output
// whose file (or new name) already has another role is refused, with the
// line of its failed write and the reason, and the run ends there as a
// command-line error does: nothing played, nothing saved. Each output's name
// is the one its reader opens, and the refusal is the line its open gives:
// every open asks the same lookup (its own rows passed over), so a file that
// gets another role later (read later, or a link made during the run) is
// refused there too. Files read later join the table as they are read
// (platform/file_read.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/shell/sdl_files.h"
#include "app/shell/shell.h"
#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/platform.h"
#include "port/saves/save_campaign.h"
#include "port/saves/save_favorite.h"
#include "port/saves/save_slots.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/stadium_trace.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "runtime/host/diag.h"
#include "runtime/host/frame.h"
#include "runtime/host/tier2.h"
#include "runtime/machine/battery.h"

namespace {

// The group of the password symbols file named both to import and to
// export: the export replaces the file the import read, its own step.
constexpr int kPasswordGroup = 1;

// An output named at start-up: the option or variable that names it, the
// name its reader will open (as that reader gives it), and its one failure
// line, the one its open gives.
struct NamedOutput {
  const char *option;
  const char *path;
  void (*say)(const char *option, const char *path, const char *why);
  int row;  // its row in the table, -1 when it has none (a pipe, a device)
  int (*judge)(const char *path, PlatFileRule rule, PlatRoleHit *hit);
};

void say_hash_log_refused(const char *path, const char *why) {
  fprintf(stderr, "[Netplay] '%s': %s\n", path, why);
  fprintf(stderr, "[FATAL ERROR] Cannot open --net-hash-log file\n");
}

// The disk audio driver's file, which SDL opens itself when the sound
// starts (its option is the variable that names it).
void say_disk_audio_refused(const char *, const char *path, const char *why) {
  fprintf(stderr, "[Audio] Cannot write the disk audio driver's file '%s' (SDL_DISKAUDIOFILE): %s\n",
          plat_shown_value(path).c_str(), why);
}

// The disk audio driver's file, when a window run's sound may start on that
// driver: SDL_AUDIODRIVER names it (a headless run starts no sound).
const char *disk_audio_output(const char *) {
  return !cmdline_options.headless && sdl_asks_for_disk_audio() ? sdl_disk_audio_file() : nullptr;
}

// Where an output's name comes from: the option or variable given, the
// name its reader gives (null or "" when none is named), its failure line.
struct OutputSource {
  const char *option;
  const char *(*path)(const char *option);
  void (*say)(const char *option, const char *path, const char *why);
  // Its judgement at start-up; null: plat_judge_name (the standard streams'
  // files are judged by the output's own open, which knows how it writes).
  // SDL's disk audio file takes plat_judge_foreign_name: SDL empties the
  // file it opens and writes the sound over it, so the log takes it no
  // more than the cartridge does.
  int (*judge)(const char *path, PlatFileRule rule, PlatRoleHit *hit) = nullptr;
};

// The outputs the command line and the environment name, each once, with
// the names their readers give: the command line's, then the traces and
// logs of the development variables and the coverage manifest the
// environment names.
const OutputSource kOutputSources[] = {
    {"--screenshot", [](const char *) -> const char * { return cmdline_options.screenshot; }, shell_say_output_refused},
    {"--graphics-report", [](const char *) -> const char * { return cmdline_options.graphics_report; },
     shell_say_output_refused},
    {"--export-password-symbols", [](const char *) -> const char * { return cmdline_options.export_password_symbols; },
     shell_say_output_refused},
    // Both files of the state dump are one output's.
    {"--dump-state", [](const char *) { return shell_dump_state_file(0); }, shell_say_output_refused},
    {"--dump-state", [](const char *) { return shell_dump_state_file(1); }, shell_say_output_refused},
    {"--net-hash-log", [](const char *) -> const char * { return cmdline_options.net_hash_log_path; },
     [](const char *, const char *path, const char *why) { say_hash_log_refused(path, why); }},
    {"--online-code-file", [](const char *) -> const char * { return cmdline_options.online_code_file; },
     shell_say_output_refused},
    {"--dump-tiles", [](const char *) { return hd_dump_list_file(); },
     [](const char *, const char *path, const char *why) { hd_dump_say_list_refused(path, why); }},
    {"ORVIK_WRAM_TRACE_FILE", runtime_output_file, runtime_say_output_refused},
    {"ORVIK_APURAM_TRACE_FILE", runtime_output_file, runtime_say_output_refused},
    {"ORVIK_DSPREG_TRACE_FILE", runtime_output_file, runtime_say_output_refused},
    {"ORVIK_DSPOUT", runtime_output_file, runtime_say_output_refused},
    {"ORVIK_WLOG", diag_output_file, diag_say_output_refused},
    {"ORVIK_WLOG_ADDR", diag_output_file, diag_say_output_refused},
    {"ORVIK_AUDIO_STATS", [](const char *) { return apu_stats_file(); },
     [](const char *, const char *path, const char *why) { apu_stats_say_refused(path, why); }},
    {"ORVIK_TIER2_JOURNAL", [](const char *) { return tier2_journal_file(); },
     [](const char *, const char *path, const char *why) { tier2_say_journal_refused(path, why); }},
    {"ORVIK_TIER2_MANIFEST", [](const char *) { return tier2_manifest_file(); },
     [](const char *, const char *path, const char *why) { tier2_say_manifest_refused(path, why); }},
    {"ZOLT_STADIUM_TRACE", [](const char *) { return stadium_trace_file(); },
     [](const char *, const char *path, const char *why) { stadium_trace_say_refused(path, why); }},
    {"SDL_DISKAUDIOFILE", disk_audio_output, say_disk_audio_refused, plat_judge_foreign_name},
};

// Room for every output of the list.
NamedOutput g_outputs[sizeof kOutputSources / sizeof kOutputSources[0]];
int g_output_count = 0;

void gather_outputs(void) {
  g_output_count = 0;
  for (const OutputSource &source : kOutputSources) {
    const char *path = source.path(source.option);
    if (path && *path)
      g_outputs[g_output_count++] = {source.option, path, source.say, -1, source.judge ? source.judge : plat_judge_name};
  }
}

void add_kept(int role, const char *path) {
  if (path && *path) plat_role_add(role, path, nullptr, 0);
}

// The battery save `folder`/save.srm and its backups in their roles.
void add_battery(const char *folder, int save_role, int backup_role) {
  BatteryFiles files;
  sram_files(folder, &files);
  add_kept(save_role, files.save);
  add_kept(backup_role, files.backup);
  add_kept(backup_role, files.target_backup);
}

// The development inputs: the interpreter's target list, chip firmware, and
// the MSU-1 data file with each track present now, as the MSU-1 names them
// (a track opened later joins the table as it is read).
void add_development_inputs(void) {
  for (const char *variable : {"ORVIK_LLE_INTERP_TARGET_FILE", "ORVIK_CX4_ROM", "ORVIK_DSP1_ROM"})
    add_kept(PLAT_ROLE_DEV_INPUT, plat_env(variable));
  msu1_each_file([](const char *path) { add_kept(PLAT_ROLE_DEV_INPUT, path); });
}

// Every file the run reads or keeps, in its role (the cartridge when
// `rom_path` is given).
void add_kept_files(const char *rom_path) {
  const CmdlineOptions &opt = cmdline_options;
  add_kept(PLAT_ROLE_CARTRIDGE, rom_path);
  add_kept(PLAT_ROLE_SETTINGS, config_get_path());
  add_battery(saves_get_dir(), PLAT_ROLE_BATTERY, PLAT_ROLE_BATTERY_BACKUP);
  // The older layout's battery file, which the migration reads when the
  // host has a title (this program's has none).
  const RecompHost *host = runtime_host();
  char legacy[SRAM_LEGACY_CAP];
  if (host && sram_legacy_file(host->title, legacy)) add_kept(PLAT_ROLE_LEGACY_BATTERY, legacy);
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
  add_kept_files(rom_path);
  // Each output asks the lookup its open asks, and gives its open's line.
  bool refused = false;
  for (int i = 0; i < g_output_count; i++) {
    const NamedOutput &o = g_outputs[i];
    PlatRoleHit hit;
    if (o.row < 0 || o.judge(o.path, PlatFileRule::output(o.option), &hit) == PLAT_ROLE_NONE) continue;
    o.say(o.option, o.path, hit.reason);
    refused = true;
  }
  return !refused;
}

bool shell_check_disk_audio_file(void) {
  const char *path = sdl_disk_audio_file();
  PlatRoleHit hit;
  if (plat_judge_foreign_name(path, PlatFileRule::output("SDL_DISKAUDIOFILE"), &hit) == PLAT_ROLE_NONE) return true;
  say_disk_audio_refused("SDL_DISKAUDIOFILE", path, hit.reason);
  return false;
}

bool shell_open_hash_log(void) {
  CmdlineOptions &opt = cmdline_options;
  if (!opt.net_hash_log_path || opt.net_hash_log) return true;
  char why[PLAT_REASON_CAP];
  opt.net_hash_log =
      plat_fopen_output(opt.net_hash_log_path, "w", {"Netplay", "--net-hash-log file"},
                        PlatFileRule::output("--net-hash-log"), nullptr, why, sizeof why, PLAT_ASKED_OUTPUT);
  if (opt.net_hash_log) {
    // Made as asked, and left empty: only a netplay frame writes a line.
    if (opt.netplay_role == NETPLAY_ROLE_NONE && opt.lobby_mode == LOBBY_NONE)
      fprintf(stderr,
              "[Netplay] The --net-hash-log file '%s' is made empty: its lines are written only during netplay "
              "(--netplay, --online-host or --online-join)\n",
              opt.net_hash_log_path);
    return true;
  }
  say_hash_log_refused(opt.net_hash_log_path, why);
  return false;
}
