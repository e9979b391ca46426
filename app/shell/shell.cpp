// Start-up and shutdown of the program, and the process-wide services
// (fatal-error exit, quit request, relaunch).
#include "app/shell/shell.h"

#include <SDL.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/script/script_input.h"
#include "app/input/pad_slots.h"
#include "app/input/touch_overlay.h"
#include "app/launcher/launcher.h"
#include "app/launcher/rom_check.h"
#include "app/shell/rom_image.h"
#include "app/shell/sdl_files.h"
#include "app/shell/audio.h"
#include "app/shell/losses.h"
#include "app/shell/online_join.h"
#include "app/shell/present.h"
#include "net/lobby/lobby.h"
#include "net/lobby/netplay.h"
#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "platform/stall_watch.h"
#include "port/bridge/bridge_services.h"
#include "port/bridge/game_bridge.h"
#include "port/bridge/game_hooks.h"
#include "port/menu/menu.h"
#include "port/menu/menu_saves.h"
#include "port/menu/password_overlay.h"
#include "port/menu/toast.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/mod_patch.h"
#include "port/mods/mod_registry.h"
#include "port/mods/stadium_registry.h"
#include "port/mods/stadium_scene.h"
#include "port/mods/stadium_trace.h"
#include "port/mods/title_logo.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "port/saves/save_campaign.h"
#include "port/saves/save_slots.h"
#include "port/saves/save_envelope.h"
#include "port/saves/save_files.h"
#include "port/saves/snapshot_section.h"
#include "recomp/dispatch_table.h"
#include "recomp/kernel/kernel_wram.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
#include "runtime/host/tier2.h"
#include "runtime/host/wiring.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "runtime/machine/pads.h"
#include "runtime/ppu/ppu.h"

ShellState shell = {};
char team_plate_names[48][64];

// How long a call into the display server may hold a run that is to end,
// and what ends a run so held (on the watch's thread).
static constexpr uint32_t kHeldCallMs = 2000;
static void take_over_held_run(void);
// The launcher's window is open (a stop it cannot take ends as its own).
static bool g_launcher_open = false;

namespace {

volatile bool g_quit = false;
const char kDefaultRom[] = "Strikerion (USA).sfc";
const char kTargetList[] = "aot_boot_deny.txt";

// The online match the launcher or the command-line lobby arranged.
OnlineMatchRecord g_online_match;
bool g_online_arranged = false;

// Every save state carries the port's native section (CPU record, runtime
// counters, linkage latch, widescreen caches).
const RecompHost kHost = {nullptr,
                          bridge_init,
                          nmi_bridge,
                          render_frame,
                          "zolt_save",
                          snapshot_section_capture,
                          snapshot_section_restore,
                          snapshot_section_reset,
                          nullptr,
                          snapshot_section_validate};

// The system the program was built for, for the banner.
const char *platform_name(void) {
#if defined(__linux__)
  const char *os = "Linux";
#elif defined(__APPLE__)
  const char *os = "macOS";
#elif defined(__FreeBSD__)
  const char *os = "FreeBSD";
#else
  const char *os = "POSIX";
#endif
#if defined(__x86_64__)
  const char *cpu = "x86-64";
#elif defined(__aarch64__)
  const char *cpu = "ARM64";
#else
  const char *cpu = "unknown CPU";
#endif
  static char name[64];
  snprintf(name, sizeof name, "%s %s", os, cpu);
  return name;
}

// Copies a text, cut to fit `cap` bytes with the terminator.
void copy_text(char *dst, size_t cap, const char *src) {
  size_t n = strnlen(src, cap - 1);
  memmove(dst, src, n);
  dst[n] = '\0';
}

bool opens_for_reading(const char *path) {
  if (!path || !*path) return false;
  const int fd = plat_open_input(path, 0, nullptr, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Publishes the interpreter target list unless the environment names one.
void publish_target_list(void) {
  const char *set = plat_env("ORVIK_LLE_INTERP_TARGET_FILE");
  if (set && *set) return;
  char candidates[4][1024];
  int count = 0;
  snprintf(candidates[count++], sizeof candidates[0], "recomp/%s", kTargetList);
  char dir[1024];
  if (plat_module_dir(dir, sizeof dir) && dir[0]) {
    const char *patterns[3] = {"%s/%s", "%s/../recomp/%s", "%s/../../recomp/%s"};
    for (const char *p : patterns) {
      int n = snprintf(candidates[count], sizeof candidates[0], p, dir, kTargetList);
      if (n > 0 && n < (int)sizeof candidates[0]) count++;
    }
  }
  for (int i = 0; i < count; i++) {
    if (!opens_for_reading(candidates[i])) continue;
    plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", candidates[i]);
    printf("[Boot] AOT deny set: %s\n", candidates[i]);
    return;
  }
  fprintf(stderr,
          "[Boot] WARNING: %s not found; the SPC700 handshake may wedge the reset vector and no window will "
          "appear.\n",
          kTargetList);
}

// The open-file dialog when nothing else names a cartridge. Ctrl-C, SIGTERM
// and SIGHUP reach the dialog's wait, so a stop ends the dialog program
// instead of leaving it open.
static bool choose_rom_file(char *out) { return rom_choose_file(out, CONFIG_PATH_CAP) && out[0]; }

// Settles the ROM path into `out` (CONFIG_PATH_CAP bytes). Returns 1 to go
// on, 0 when the launcher was closed without a choice or a stop signal ended
// the file dialog (the process ends with exit code 0), -1 when the launcher
// could not open and no cartridge is there to play (exit code 1).
int settle_rom_path(char *out) {
  NativeConfig &cfg = native_config;
  CmdlineOptions &opt = cmdline_options;
  out[0] = '\0';
  const bool given = opt.rom_path && *opt.rom_path;
  // An empty --rom names no cartridge: the run goes on as without one, and
  // says which one it took.
  const bool empty = opt.rom_path && !*opt.rom_path;
  if (!opt.no_launcher && !shell.headless && !given) {
    if (empty) cmdline_warn_value("--rom", "", "is an empty path", "the launcher chooses the cartridge");
    cmdline_warn_rom_words(&opt, "the launcher chooses the cartridge");
    copy_text(out, CONFIG_PATH_CAP, cfg.rom_path);
    // The launcher opens and closes its own video, and its close clears
    // what its window left in the event queue. Letting the probe's hold go
    // talks to the display server already: the watch and the launcher's
    // end stand from before it.
    plat_stall_watch_start(take_over_held_run, kHeldCallMs);
    g_launcher_open = true;
    {
      PlatStallMark in_the_display_server;
      video_release_probe();
    }
    int result = launcher_run(&cfg, out, CONFIG_PATH_CAP, &g_online_match);
    g_launcher_open = false;
    config_save(&cfg, config_get_path());
    if (result == LAUNCHER_QUIT) return 0;
    if (result == LAUNCHER_NO_WINDOW) {
      // Nobody closed it: the run cannot go on, and says how to run without
      // a window (the line before it says why there was none). A stored
      // cartridge the check refused is named, with the check's reason.
      char why[ROM_MESSAGE_CAP] = "";
      if (out[0] && !rom_check(out, why, sizeof why)) {
        // The reason's closing full stop goes (the line goes on after it),
        // an ellipsis stays.
        const size_t n = strlen(why);
        if (n > 0 && why[n - 1] == '.' && (n < 2 || why[n - 2] != '.')) why[n - 1] = '\0';
        fprintf(stderr,
                "[ERROR] No launcher window could be opened and the ROM check refuses the cartridge set to play, "
                "'%s' (the rom_path setting): %s; run without a window with --headless and --rom PATH\n",
                plat_shown_value(out).c_str(), why);
      } else {
        fprintf(stderr,
                "[ERROR] No launcher window could be opened and no cartridge is set to play: run without a window "
                "with --headless and --rom PATH\n");
      }
      return -1;
    }
    if (result == LAUNCHER_ONLINE_MATCH) {
      // An arranged online match: the record's slot 0 hosts.
      g_online_arranged = true;
      opt.netplay_role = g_online_match.slot == 0 ? NETPLAY_ROLE_HOST : NETPLAY_ROLE_GUEST;
    }
    if (out[0]) {
      copy_text(cfg.rom_path, sizeof cfg.rom_path, out);
      return 1;
    }
  }
  const char *source = "";  // where the cartridge came from, for the lines below
  if (opt.rom_path && *opt.rom_path) {
    copy_text(out, CONFIG_PATH_CAP, opt.rom_path);
  } else if (cfg.rom_path[0] && opens_for_reading(cfg.rom_path)) {
    copy_text(out, CONFIG_PATH_CAP, cfg.rom_path);
    source = " (the rom_path setting)";
  } else if (opens_for_reading(kDefaultRom)) {
    copy_text(out, CONFIG_PATH_CAP, kDefaultRom);
    source = " (the default file in the working folder)";
  } else if (!shell.headless && choose_rom_file(out)) {
    copy_text(cfg.rom_path, sizeof cfg.rom_path, out);
    config_save(&cfg, config_get_path());
    source = " (chosen in the file dialog)";
  } else if (plat_stop_seen()) {
    // Ctrl-C, SIGTERM or SIGHUP while the dialog was open: it is closed and
    // the run ends as the launcher's does.
    return 0;
  } else {
    if (!shell.headless) {
      // Either the dialog was cancelled or there is none to show.
      fprintf(stderr,
              "[Launcher] No cartridge chosen%s: give the cartridge image with --rom PATH (or set rom_path in "
              "%s).\n",
              rom_dialog_available() ? "" : " and no file dialog program (zenity or kdialog) found",
              plat_shown_value(config_get_path()).c_str());
    }
    source = cfg.rom_path[0] ? " (the rom_path setting)" : " (the default file in the working folder)";
    copy_text(out, CONFIG_PATH_CAP, cfg.rom_path[0] ? cfg.rom_path : kDefaultRom);
  }
  if (out[0]) copy_text(cfg.rom_path, sizeof cfg.rom_path, out);
  if (empty) {
    char instead[4 * CONFIG_PATH_CAP + 16];  // the name shown escaped: 4 characters a byte at most
    snprintf(instead, sizeof instead, "using '%s'", plat_shown_value(out).c_str());
    cmdline_warn_value("--rom", "", "is an empty path", instead);
  }
  // A "--rom=PATH" word beside a ROM path was named while the command line
  // was read.
  if (!given) {
    char instead[4 * CONFIG_PATH_CAP + 64];
    snprintf(instead, sizeof instead, "the cartridge is '%s'%s", plat_shown_value(out).c_str(), source);
    cmdline_warn_rom_words(&opt, instead);
  }
  return 1;
}

void print_banner(void) {
  printf("====================================================\n");
  printf("  Brelvar \xE2\x80\x94 Strikerion\n");
  printf("  Target: %s | Static Recompilation\n", platform_name());
  printf("  Engine Mode: %s\n", native_config.engine_mode == 1 ? "ENHANCED (60 Hz Smooth)" : "CLASSIC");
  printf("====================================================\n");
}

// Reads the whole cartridge image (rom_image_read) into the shell's copy.
bool read_rom(const char *path, char *why, size_t cap) {
  uint8_t *image = nullptr;
  size_t length = 0;
  if (!rom_image_read(path, &image, &length, why, cap)) return false;
  shell.rom = image;
  shell.rom_size = length;
  return true;
}

int rom_read_failed(const char *path, const char *why) {
  fprintf(stderr, "[ERROR] Failed to read ROM file '%s': %s\n", plat_shown_value(path).c_str(), why);
  if (!shell.headless) {
    show_message_box(SDL_MESSAGEBOX_ERROR, "Brelvar",
                     "Failed to read the selected SNES ROM. Please choose a valid Strikerion cartridge dump on the "
                     "next run.");
  }
  return 1;
}

// Mods folder: --mods-dir (kept in the settings), else the setting, else "mods".
const char *mods_folder(void) {
  NativeConfig &cfg = native_config;
  const char *given = cmdline_options.mods_dir;
  if (given && *given) {
    snprintf(cfg.mods_dir, sizeof cfg.mods_dir, "%s", given);
    return cfg.mods_dir;
  }
  return cfg.mods_dir[0] ? cfg.mods_dir : "mods";
}

// An output the command line asked for that was not written: its line, and
// the run ends with exit code 1 once the shutdown is done.
void output_failure(const char *tag, const char *message) {
  fprintf(stderr, "[%s] %s\n", tag, message);
  shell.output_failed = true;
}

// A report the command line asked for that was not made or not written
// whole: its one line, the failure's words ("Cannot write graphics
// report"), the file and why; the run ends with exit code 1.
static void report_failed(const char *failure, const char *path, const char *why) {
  fprintf(stderr, "[Report] %s '%s': %s\n", failure, path, why);
  shell.output_failed = true;
}

// The words of a report that cannot be made, by the option naming it.
static const char *report_create_words(const char *option) {
  return strcmp(option, "--graphics-report") == 0 ? "Cannot create graphics report"
                                                  : "Cannot create password symbols file";
}

}  // namespace

void shell_say_output_refused(const char *option, const char *path, const char *why) {
  if (strcmp(option, "--screenshot") == 0) {
    fprintf(stderr, "[Screenshot] Failed to save screenshot to: %s%s%s\n", path, why[0] ? ": " : "", why);
    shell.output_failed = true;
  } else if (strcmp(option, "--graphics-report") == 0 || strcmp(option, "--export-password-symbols") == 0) {
    report_failed(report_create_words(option), path, why);
  } else if (strcmp(option, "--dump-state") == 0) {
    fprintf(stderr, "[Dump] Cannot write %s: %s\n", path, why);
    shell.output_failed = true;
  } else if (strcmp(option, "--online-code-file") == 0) {
    char message[(size_t)PLAT_PATH_CAP + PLAT_REASON_CAP + 64];
    code_file_failure(path, why, message, sizeof message);
    fprintf(stderr, "[FATAL ERROR] %s\n", message);
  }
}

const char *shell_dump_state_file(int which) {
  static char files[2][PLAT_PATH_CAP];
  const char *base = cmdline_options.dump_state;
  if (!base || !*base || which < 0 || which > 1) return nullptr;
  snprintf(files[which], sizeof files[which], "%s.%s", base, which == 0 ? "wram" : "ppu");
  return files[which];
}

void code_file_failure(const char *path, const char *why, char *out, size_t cap) {
  snprintf(out, cap, "Cannot write the invite code file '%s': %s", path, why);
}

namespace {

// Writes a report the command line asked for whole, as every whole file
// the user names is written (plat_write_whole_output): a regular file or a
// new name replaced, a failed write leaving the previous file as it was; a
// pipe, a device or the log written in place. `option` names the report
// (its open passes over its own rows of the run's files, and its words for a
// file that cannot be made are report_create_words'); `write` are the words
// of one that was not written whole.
// A report whose folder alone could not be flushed stands whole at its name:
// it counts as written, with a line that says so, as the manifest's does.
static void write_report(const char *path, const void *bytes, size_t size, const char *option, const char *what,
                         const char *write) {
  char why[PLAT_REASON_CAP + 128];
  const int r = plat_write_whole_output(path, bytes, size, why, sizeof why, PlatFileRule::output(option));
  if (r == PLAT_WHOLE_FOLDER_UNFLUSHED)
    plat_warn_folder_unflushed("file", why, "[Report] Failed closing %s '%s'", what, path);
  else if (r != PLAT_WHOLE_WRITTEN)
    report_failed(r == PLAT_WHOLE_NOT_MADE ? report_create_words(option) : write, path, why);
}

// The graphics report's text as it is made: twelve lines of a key and a
// value of at most 64 characters, and the two braces, always fit.
struct ReportText {
  char text[16 * 160];
  size_t size;
};

void report_put(ReportText *t, const char *part) {
  const size_t room = sizeof t->text - t->size;
  const int n = snprintf(t->text + t->size, room, "%s", part);
  if (n > 0) t->size += (size_t)n < room ? (size_t)n : room - 1;
}

void report_line(ReportText *t, const char *key, const char *value, bool last) {
  char line[160];
  snprintf(line, sizeof line, "  \"%s\": %s%s\n", key, value, last ? "" : ",");
  report_put(t, line);
}

void write_graphics_report(const char *path) {
  ReportText t = {};
  const PresentStats *s = present_stats();
  const double n = s->presentations ? (double)s->presentations : 1.0;
  char v[64];
  report_put(&t, "{\n");
  snprintf(v, sizeof v, "%u", shell.frame_count);
  report_line(&t, "simulation_frames", v, false);
  snprintf(v, sizeof v, "%llu", (unsigned long long)s->presentations);
  report_line(&t, "presentations", v, false);
  const int32_t ints[5] = {s->output_w, s->output_h, s->native_w, s->inter_w, s->inter_h};
  const char *int_keys[5] = {"output_width", "output_height", "native_width", "intermediate_width",
                             "intermediate_height"};
  for (int i = 0; i < 5; i++) {
    snprintf(v, sizeof v, "%d", ints[i]);
    report_line(&t, int_keys[i], v, false);
  }
  snprintf(v, sizeof v, "%d", native_config.scaling_filter);
  report_line(&t, "filter", v, false);
  snprintf(v, sizeof v, "%u", s->renderer_resets);
  report_line(&t, "renderer_resets", v, false);
  snprintf(v, sizeof v, "%.6f", s->cpu_ms_total / n);
  report_line(&t, "cpu_present_mean_ms", v, false);
  snprintf(v, sizeof v, "%.6f", s->present_ms_total / n);
  report_line(&t, "present_mean_ms", v, false);
  snprintf(v, sizeof v, "%.6f", s->present_ms_max);
  report_line(&t, "present_max_ms", v, true);
  report_put(&t, "}\n");
  write_report(path, t.text, t.size, "--graphics-report", "graphics report", "Cannot write graphics report");
}

void export_password_symbols(const char *path) {
  uint8_t bytes[60];
  size_t length = sizeof bytes;
  if (!password_cb_export(bytes, &length) || length < 1 || length > sizeof bytes) {
    // The password's own message, and the file that was not written.
    const char *refusal = password_cb_message();
    char message[512];
    snprintf(message, sizeof message, "%s (no password exported to '%s')",
             refusal && *refusal ? refusal : "Unknown error", path);
    output_failure("Report", message);
    return;
  }
  write_report(path, bytes, length, "--export-password-symbols", "password symbols file",
               "Cannot write password symbols file");
}

// Writes one file of the state dump whole. Its name is made up from the
// base, so it is written as the run's own files are: into a new file that
// replaces the name at the end (a hard link there keeps its other names, a
// failed write leaves what stood there), a symbolic link or anything but a
// regular file at the name refused with its line.
static void write_dump(const char *path, const void *bytes, size_t size) {
  char why[PLAT_REASON_CAP];
  PlatOutputFile out;
  if (plat_output_open(&out, path, PLAT_NO_FOLLOW, why, sizeof why, PlatFileRule::output("--dump-state")) != 0) {
    shell_say_output_refused("--dump-state", path, why);
    return;
  }
  // A failed write leaves its reason for the close to give.
  plat_output_write(&out, bytes, size);
  if (plat_output_close(&out, why, sizeof why)) {
    printf("[Dump] Wrote %s (%zu bytes)\n", path, size);
    return;
  }
  fprintf(stderr, "[Dump] Failed to write %s: %s\n", path, why);
  shell.output_failed = true;
}

void dump_state(void) {
  write_dump(shell_dump_state_file(0), runtime_wram(), kWramSize);
  const char *path = shell_dump_state_file(1);
  // The PPU record without its host address of the frame buffer, so that
  // two builds' dumps of the same run compare equal.
  Ppu *ppu = g_snes && g_snes->ppu ? (Ppu *)malloc(sizeof(Ppu)) : nullptr;
  if (ppu) {
    memcpy(ppu, g_snes->ppu, sizeof(Ppu));
    ppu->out = nullptr;
    write_dump(path, ppu, sizeof(Ppu));
    free(ppu);
  }
  uint16_t busy = (uint16_t)(bus_read8(&g_cpu, 0, kFrameBusyFlag) | bus_read8(&g_cpu, 0, kFrameBusyFlag + 1) << 8);
  printf("[CPU] S=%04X PB=%02X NMI-busy=%04X\n", g_cpu.s, g_cpu.pb, busy);
  stack_audit_report(20);
  gameplay_print_counters();
}

// After a snapshot was loaded: the checkpoints of the old match go, the
// stadium view is rebuilt and the input starts afresh.
void after_snapshot_load(void) {
  shortcuts_clear_checkpoints();
  restore_stadium_view();
  input_reset();
}

// The restore callback of the match shortcuts: loads an in-memory snapshot
// and, when it loaded, rebuilds the stadium view and starts the input afresh.
bool match_snapshot_restore(const uint8_t *bytes, size_t size) {
  const bool ok = state_load_memory(bytes, size);
  if (ok) {
    restore_stadium_view();
    input_reset();
  }
  return ok;
}

// The controls page names keys with the platform's own key names.
const char *scancode_name(int32_t scancode) { return SDL_GetScancodeName((SDL_Scancode)scancode); }

int save_settings_for_menu(void) { return config_save(&native_config, config_get_path()); }

const PasswordCallbacks kPasswordCallbacks = {
    password_cb_import,     password_cb_export, password_cb_message, password_cb_symbol_char, nullptr,
    password_cb_symbol_name};

// The menu's reach into the shell: the settings record and its services.
void register_menu(void) {
  const MenuHost host = {&native_config,
                         save_settings_for_menu,
                         config_set_player_schema,
                         config_apply_graphics_preset,
                         config_detect_graphics_preset,
                         touch_apply_settings,
                         touch_control_centre,
                         relaunch_self,
                         request_quit};
  menu_set_host(&host);
  menu_reset();
  menu_set_key_name_callback(scancode_name);
  menu_set_close_callback(input_reset);
  menu_set_options_callback(apply_gameplay_options);
  password_overlay_set_callbacks(&kPasswordCallbacks);
}

// The memories a legacy "ZOLT" slot file holds, for its reader.
void summary_bytes(uint8_t out[20]) {
  GameSummary summary;
  read_game_summary(&summary);
  memcpy(out, &summary, 20);
}

void register_machine_view(void) {
  PpuMemories *mem = g_snes && g_snes->ppu ? &g_snes->ppu->mem : nullptr;
  SaveMachineView view = {};
  view.wram = runtime_wram();
  view.cgram = mem ? (uint8_t *)mem->cgram : nullptr;
  view.oam = mem ? mem->oam : nullptr;
  view.oam_high = mem ? mem->oam + 512 : nullptr;
  view.vram = mem ? (uint8_t *)mem->vram : nullptr;
  view.frame_counter = (uint32_t *)&g_frame_counter;
  view.read_summary = summary_bytes;
  view.reset_caches = ws_reset_caches;
  save_set_machine_view(&view);
}

// After the stadium view was rebuilt: held input is dropped and the frame
// counts as unhealthy until the next one ends normally.
void rearm_after_view_restore(void) {
  input_reset();
  shell.healthy = false;
}

// The invite code file this run wrote, as it was right after the write: the
// file the name's links finally lead to (the name itself when it is no
// link), and its mark. A name that stood for standard output or error got
// the code among the log lines and is never removed.
bool g_code_file_written = false, g_code_file_marked = false;
char g_code_file_target[PLAT_PATH_CAP];
PlatFileMark g_code_file_mark;

}  // namespace

// Publishes the invite code for whoever waits on the file (a script, the
// other player's launcher) through the durable writer: a reader never sees
// half a code, and nothing planted beside the file receives it; through a
// link, the file the link names is replaced and the link stays. A name that
// stands for standard output or error (/dev/stdout, or the log file's own
// name with `>> log`) gets the code as one more line after those already
// there, as every output so named does: the log is never written over, and
// a pipe or terminal there gets the line. A failure puts the reason in `why`.
bool write_code_file(const char *path, const char *code, char *why, size_t cap) {
  char line[256];
  int n = snprintf(line, sizeof line, "%s\n", code);
  if (n < 0 || n >= (int)sizeof line) {
    snprintf(why, cap, "the code is too long");
    return false;
  }
  if (plat_names_log(path)) {
    FILE *f = plat_fopen_output(path, "a", {"Online", "invite code file"}, PlatFileRule::output("--online-code-file"),
                                nullptr, why, cap, PLAT_PIPE_READER | PLAT_ASKED_OUTPUT);
    if (!f) return false;
    errno = 0;
    bool ok = fwrite(line, 1, (size_t)n, f) == (size_t)n && fflush(f) == 0;
    const int err = errno ? errno : EIO;
    const int cut = plat_stream_cut(f);  // asked before the close frees the stream
    if (fclose(f) != 0) ok = false;
    if (!ok) snprintf(why, cap, "%s", plat_output_failure_text(cut, err));
    return ok;
  }
  // The file is no other of the run's, nor another output, when it is made
  // (the writer asks; its reason is the line's).
  int err = 0;
  int r = plat_write_output_file_marked(path, "file", line, (size_t)n, PLAT_MODE_DEFAULT, &err,
                                        PlatFileRule::output("--online-code-file"), g_code_file_target,
                                        &g_code_file_mark, &g_code_file_marked);
  if (r == PLAT_WRITE_OK || r == PLAT_WRITE_FOLDER_SYNC) {
    g_code_file_written = true;
    return true;
  }
  plat_write_failure_text(r, path, err, why, cap);
  return false;
}

// A lobby that ends without a match leaves no code behind for a script
// waiting on the file to pass on: no host waits on it any more. Only the
// file this run wrote goes: a file someone put at the name since stays, and
// through a link only while the link still leads to that file (the link
// itself always stays). The line names the link as well.
void remove_code_file(void) {
  if (!g_code_file_written) return;
  g_code_file_written = false;
  const char *path = cmdline_options.online_code_file;
  const bool linked = g_code_file_target[0] && strcmp(g_code_file_target, path) != 0;
  const char *file = linked ? g_code_file_target : path;
  char via[PLAT_PATH_CAP + 32] = "";
  if (linked) snprintf(via, sizeof via, " that '%s' links to", path);
  int err = 0;
  struct stat st;
  char aside[PLAT_PATH_CAP] = "";
  const int result =
      !g_code_file_marked ? (lstat(file, &st) == 0 ? (int)PLAT_MARKED_CHANGED : (int)PLAT_MARKED_GONE)
      : linked            ? plat_remove_marked_target(path, file, &g_code_file_mark, &err, aside,
                                                      PlatFileRule::output("--online-code-file"))
               : plat_remove_marked(path, &g_code_file_mark, &err, aside, PlatFileRule::output("--online-code-file"));
  switch (result) {
    case PLAT_MARKED_REMOVED:
      printf("[Online] Removed the invite code file '%s'%s: no match was arranged with its code\n", file, via);
      break;
    case PLAT_MARKED_CHANGED:
      if (lstat(file, &st) == 0 && S_ISDIR(st.st_mode))
        printf(
            "[Online] Kept the invite code file '%s'%s: a folder now stands at the name, not the file this run "
            "wrote\n",
            file, via);
      else
        printf("[Online] Kept the invite code file '%s'%s: the file there is not the one this run wrote\n", file, via);
      break;
    case PLAT_MARKED_SET_ASIDE:
      printf(
          "[Online] Kept the invite code file '%s'%s: the file there is not the one this run wrote, and another "
          "came to the name meanwhile, so it is kept as '%s'\n",
          file, via, aside);
      break;
    case PLAT_MARKED_RELINKED:
      if (lstat(file, &st) != 0 && errno == ENOENT)
        printf("[Online] The invite code file '%s' is no longer there, and '%s' no longer links to it\n", file, path);
      else printf("[Online] Kept the invite code file '%s': '%s' no longer links to it\n", file, path);
      break;
    case PLAT_MARKED_FAILED:
      if (aside[0])
        fprintf(stderr, "[Online] Cannot remove the invite code file '%s'%s: %s; it is kept as '%s'\n", file, via,
                plat_file_op_error_text(err, file), aside);
      else if (lstat(file, &st) == 0 && S_ISDIR(st.st_mode))
        // A folder came to the name as the removal began (the file is
        // gone from it): the folder is not the removal's to touch.
        fprintf(stderr,
                "[Online] Cannot remove the invite code file '%s'%s: a folder now stands at the name and is "
                "kept\n",
                file, via);
      else
        fprintf(stderr, "[Online] Cannot remove the invite code file '%s'%s: %s\n", file, via,
                plat_file_op_error_text(err, file));
      break;
    default: break;  // nothing there any more
  }
  fflush(stdout);
}

// The lobby's wait runs (a stop that ends the run cancels the lobby first).
static bool g_lobby_waiting = false;

namespace {

// True when the user asked to leave the lobby's wait in the window (closing
// it or Escape). The other events of the wait are dropped.
bool lobby_window_cancelled(void) {
  bool cancel = false;
  SDL_Event e;
  for (;;) {
    {
      PlatStallMark in_the_display_server;
      if (!SDL_PollEvent(&e)) break;
    }
    if (e.type == SDL_QUIT) cancel = true;
    else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) cancel = true;
    else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) cancel = true;
  }
  return cancel;
}

// The command-line lobby: hosts or joins, shows the invite code, and waits
// until a match is arranged (or the lobby fails, which ends the process).
// The wait stops like every other wait of the program: on SIGINT, SIGTERM or
// SIGHUP, and in a window when it is closed or Escape is pressed; the lobby
// is then cancelled and false returned.
bool run_online_lobby(void) {
  CmdlineOptions &opt = cmdline_options;
  const bool host = opt.lobby_mode == LOBBY_HOST;
  if (host) lobby_host_start();
  else {
    shell_note_join_code(opt.online_join_code);
    lobby_join_start(opt.online_join_code);
  }
  // The window shows the wait (the toast the start-up set comes back after).
  char kept_toast[96];
  snprintf(kept_toast, sizeof kept_toast, "%s", toast_text());
  const int32_t kept_frames = toast_frames();
  const bool window = !shell.headless && video_active();
  if (window)
    menu_toast(host ? "Starting the online lobby... (Esc cancels)" : "Looking for the host... (Esc cancels)",
               INT32_MAX);
  bool code_shown = false, waiting_shown = false, arranged = false;
  g_lobby_waiting = true;
  for (;;) {
    const int state = lobby_poll();
    const char *code = lobby_invite_code();
    // A lobby that has failed shows no code: no match can be arranged with it.
    if (host && !code_shown && code && *code && state != LOBBY_FAILED) {
      code_shown = true;
      printf("[Online] Invite code: %s\n", code);
      fflush(stdout);
      char why[PLAT_REASON_CAP];
      if (opt.online_code_file && !write_code_file(opt.online_code_file, code, why, sizeof why)) {
        lobby_reset();
        char message[(size_t)PLAT_PATH_CAP + PLAT_REASON_CAP + 64];
        code_file_failure(opt.online_code_file, why, message, sizeof message);
        fatal_error(message);
      }
      if (window) {
        char line[96];
        snprintf(line, sizeof line, "Invite code: %s (Esc cancels)", code);
        menu_toast(line, INT32_MAX);
      }
    }
    // The wait begins once the broker has taken the code (it holds the
    // host's inbox), not while it is still being reached.
    if (host && code_shown && !waiting_shown && (state == LOBBY_HOST_WAITING || state == LOBBY_ARRANGED)) {
      waiting_shown = true;
      printf("[Online] Waiting for the opponent to join with this code (%s cancels)\n",
             window ? "Escape or closing the window" : "Ctrl-C");
      fflush(stdout);
    }
    // The guest's wait begins once the broker has taken it (its hellos go
    // out from then on).
    if (!host && !waiting_shown && (state == LOBBY_GUEST_LOOKING || state == LOBBY_ARRANGED)) {
      waiting_shown = true;
      printf("[Online] Looking for the host with this code (%s cancels)\n",
             window ? "Escape or closing the window" : "Ctrl-C");
      fflush(stdout);
    }
    if (state == LOBBY_ARRANGED && lobby_take_match(&g_online_match)) {
      g_online_arranged = true;
      opt.netplay_role = g_online_match.slot == 0 ? NETPLAY_ROLE_HOST : NETPLAY_ROLE_GUEST;
      printf("[Online] Match arranged: slot %d, session %u\n", (int)g_online_match.slot,
             (unsigned)g_online_match.session_id);
      arranged = true;
      break;
    }
    if (state == LOBBY_FAILED) {
      remove_code_file();
      fatal_error(lobby_status_text());
    }
    if (plat_stop_seen()) break;
    if (window) {
      if (lobby_window_cancelled()) {
        printf("[Online] Lobby cancelled\n");
        break;
      }
      video_present(false);
    }
    SDL_Delay(16);
  }
  g_lobby_waiting = false;
  if (!arranged) {
    lobby_reset();
    remove_code_file();
  }
  if (window) menu_toast(kept_toast, kept_frames);
  return arranged;
}

// Starts the lockstep session of the netplay role: the direct link from the
// command line, or the path the lobby arranged.
void start_netplay(void) {
  const CmdlineOptions &opt = cmdline_options;
  const bool host = opt.netplay_role == NETPLAY_ROLE_HOST;
  NetplayConfig cfg;
  netplay_config_init(&cfg);
  cfg.enabled = 1;
  cfg.slot = host ? 0 : 1;
  cfg.input_player = 0;
  cfg.transport = NETPLAY_LAN;
  // The delay asked for on the command line and in the environment, and a
  // lobby match's own: netplay_config_from_env settles which one plays.
  NetplayDelays &delays = shell.net_delays;
  delays = opt.net_delays;
  delays.match = g_online_arranged ? NETPLAY_MATCH_LOBBY : NETPLAY_MATCH_DIRECT;
  const char *bind = cmdline_net_bind(&opt), *peer = cmdline_net_peer(&opt);
  if (g_online_arranged) {
    cfg.transport = NETPLAY_ICE;
    delays.lobby = (int32_t)g_online_match.input_delay;
    cfg.session_id = g_online_match.session_id;
    bind = g_online_match.bind;
    peer = g_online_match.peer;
  }
  snprintf(cfg.bind, sizeof cfg.bind, "%s", bind);
  snprintf(cfg.peer, sizeof cfg.peer, "%s", peer);
  netplay_config_from_env(&cfg, &delays);
  // While a match runs the APU leaves out its wall-clock allowance, so both
  // machines compute the same frames.
  machine_set_netplay_query(netplay_is_active);
  if (netplay_start(&cfg) != 0) fatal_error("Netplay failed to start");
  // The banner and everything after it follow the session: the side it runs
  // as (SNES_NET_SLOT may have turned the role round) and the delay it uses.
  const bool guest = netplay_slot() != 0;
  shell.netplay_guest = guest;
  // A lobby match plays with the delay of its record, not the one
  // --net-delay asked for, and SNES_NET_DELAY replaces either: a host says
  // so before the banner that names its delay. A guest's delay is the
  // host's to decide: it says so once that is known.
  netplay_delay_say(&delays, NETPLAY_DELAY_SAY_REPLACED);
  printf("[Netplay] %s (player %d) bound %s, peer %s, delay %d\n", guest ? "Joined" : "Hosting", guest ? 2 : 1,
         cfg.bind, cfg.peer, (int)delays.started);
  netplay_delay_say(&delays, NETPLAY_DELAY_SAY_HOSTS_LOW);
  // The first frames wait for the other player: say so, not a silent stall.
  // A host names the address its socket holds, an ICE match none.
  if (!netplay_is_running()) {
    const char *cancel = !shell.headless && video_active() ? "Ctrl-C or closing the window" : "Ctrl-C";
    char bound[96];
    if (strcmp(netplay_transport_name(), "ice") == 0)
      printf("[Netplay] waiting for the %s over ICE (%s cancels)\n", guest ? "host" : "guest", cancel);
    else if (guest) printf("[Netplay] waiting for the host at %s (%s cancels)\n", cfg.peer, cancel);
    else
      printf("[Netplay] waiting for the guest at %s (%s cancels)\n",
             netplay_bound_address(bound, sizeof bound) ? bound : cfg.bind, cancel);
  }
  fflush(stdout);
}

}  // namespace

bool shell_lobby_match(void) { return g_online_arranged; }

// The four gameplay settings the bridge acts on, read at every apply.
void read_gameplay_settings(GameplaySettings *out) {
  const NativeConfig &c = native_config;
  out->debug_unhooked_code = c.debug_unhooked_code;
  out->gameplay_goalkeeper_ai = c.gameplay_goalkeeper_ai;
  out->gameplay_player_ai = c.gameplay_player_ai;
  out->gameplay_bug_fixes = c.gameplay_bug_fixes;
}

// ---- Process-wide services ------------------------------------------------------------

// The losses of the run as it ends, however it ends: an output the command
// line asked for that was not written, tile pictures never written, and
// the traces and logs that lost bytes (what they still hold goes out first,
// each that cannot take it saying so).
static void note_losses_of_the_run(void) {
  bool tiles_at_least = false;
  const int32_t tiles_lost = hd_dump_lost_count(&tiles_at_least);
  if (tiles_lost > 0) run_loss_note(RUN_LOSS_TILES, tiles_lost, tiles_at_least);
  plat_streams_finish();
  // Each trace or log that lost bytes said so where it did; the run has
  // failed however it ends. A stream the command line asked for (the hash
  // log) that lost bytes fails it as an output of the command line.
  if (plat_streams_lost() > 0) run_loss_note(RUN_LOSS_TRACES);
  if (plat_asked_streams_lost() > 0) shell.output_failed = true;
  if (shell.output_failed) run_loss_note(RUN_LOSS_OUTPUT);
}

// The end of a run the watch took from a main thread held in the display
// server: the exit's work, then the process ends at once.
[[noreturn]] static void end_taken_over_run(int code);

void fatal_error(const char *message) {
  // Called from inside a call to the display server (a texture the
  // renderer refused): the watch may have the run already, which then ends
  // it; otherwise it can no longer take it from here.
  plat_stall_leave_all();
  fprintf(stderr, "[FATAL ERROR] %s\n", message ? message : "Unknown error");
  fflush(stderr);
  // The other player learns at once that this one has gone.
  netplay_leave_now();
  // What the game kept in battery RAM is not lost with the run (a save the
  // shutdown already made is not made again).
  if (shell.game_booted && shell_battery_save() != 0) run_loss_note(RUN_LOSS_BATTERY);
  // Once the run has begun (the game booted, or the main loop waits for an
  // online match's first frame), what this end lost is named as the
  // shutdown names it: the asked frames never reached, then each kind of
  // loss (the settings and the reports are not this end's to write, and
  // lose nothing here). A start-up failure ends with its own line alone.
  if (shell.game_booted || shell.loop_started) {
    run_note_frames_not_reached();
    note_losses_of_the_run();
    run_loss_say();
  }
  fflush(stdout);
  if (plat_stall_taken_over()) end_taken_over_run(1);
  exit(1);
}

void request_quit(void) { g_quit = true; }
bool quit_requested(void) { return g_quit; }

void relaunch_self(void) {
  // The settings go to the file this run uses (the --config one when given),
  // so the new instance, started with the same arguments, reads them back.
  config_save(&native_config, config_get_path());
  if (shell.game_booted) shell_battery_save();  // the new instance reads it back
  netplay_leave_now();
  // The new image keeps nothing of this one's buffers and runs none of its
  // exit work: what the traces and logs still hold goes out now, each that
  // cannot take it saying so (this instance's exit code goes with it), and
  // the coverage manifest is written as at an exit.
  plat_streams_finish();
  if (runtime_host()) runtime_exit_handler();
  fflush(stdout);
  fflush(stderr);
  plat_relaunch(cmdline_options.argc, cmdline_options.argv);
  fprintf(stderr, "[Restart] Could not relaunch; exiting instead.\n");
  exit(0);
}

// ---- Start-up --------------------------------------------------------------------------

// The stadium-local HD tiles that stadium scenery files list, one set per
// stadium id under the current profile generation.
static void load_stadium_hd_sets(void) {
  hd_clear_stadium_sets();
  static uint64_t keys[HD_STADIUM_SET_MAX];
  static const char *paths[HD_STADIUM_SET_MAX];
  for (int32_t id = 0; id < HD_STADIUM_SETS; id++) {
    const int count = stadium_scenery_hd(id, keys, paths, HD_STADIUM_SET_MAX);
    if (count <= 0) continue;
    if (!hd_set_stadium_tiles(id, stadium_generation(), keys, paths, (uint64_t)count))
      fatal_error("Cannot load stadium-local artwork");
  }
}

void boot_game(void) {
  run_reset_vector();
  if (bridge_last_boot_result() == 0) {
    fprintf(stderr,
            "[Boot] WARNING: the reset routine stopped at the interpreter's step cap before reaching its idle "
            "loop at $80:80D4; the game may not run.\n");
  }
}

void start_game(void) {
  if (shell.game_booted) return;
  const CmdlineOptions &opt = cmdline_options;
  const PadWord zero[4] = {0, 0, 0, 0};
  input_latch(g_snes, zero, (uint8_t)(pad_attached_mask() | 1), 1);
  boot_game();
  shell.game_booted = true;
  shortcuts_frame(false);

  if (opt.continue_campaign) {
    if (!campaign_continue()) {
      // Where it looked, when a save folder could be named.
      char folder[SAVE_PATH_CAP];
      if (campaign_folder(folder))
        fprintf(stderr, "[Continue] No usable checkpoint in '%s'\n", plat_shown_value(folder).c_str());
      else fprintf(stderr, "[Continue] No usable checkpoint\n");
      fatal_error(save_message()[0] ? save_message() : "No recoverable campaign save");
    }
    printf("[Continue] Campaign autosave loaded%s%s\n", save_message()[0] ? ": " : "", save_message());
  }
}

// A start-up step's result: go on, or end the program with this code.
static constexpr int kStartGoesOn = -1;

// The command line into the options and the shell's state. --help and
// --version answer and end the program here.
static int take_command_line(int argc, char **argv) {
  // Ctrl-C, SIGTERM and SIGHUP are the program's own from the first step:
  // SDL installs no handler of its own (it would only queue a quit event
  // that a headless run never reads).
  plat_install_stop_handler();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A closed or full standard output never ends or holds the run: what
  // cannot be written is dropped, and the run ends as it would have.
  plat_ignore_broken_pipe();
  // Nor does a file-size limit: a write past it fails as on a full disk,
  // with the line of that write, and a file being replaced stays as it was.
  plat_ignore_file_size_limit();
  // The table of the run's files holds each of them open: as many as the
  // system lets this process have.
  plat_raise_open_file_limit();
  plat_guard_log_streams();
  touch_set_enabled(0);
  plat_install_crash_handler();

  CmdlineOptions &opt = cmdline_options;
  cmdline_defaults(&opt);
  const char *error = nullptr;
  if (cmdline_parse(argc, argv, &opt, &error) != 0) {
    if (!error) return 1;  // its own line said why
    fatal_error(error);
  }
  if (opt.show_help) {
    cmdline_print_help(stdout);
    return 0;
  }
  if (opt.show_version) {
    printf("Brelvar %s\n", kLobbyVersion);
    return 0;
  }
  opt.argc = argc;
  opt.argv = argv;
  shell.headless = opt.headless != 0;
  shell.password_import_pending = opt.import_password_symbols != nullptr;
  shell.frame_limit = opt.frame_limit;

  publish_target_list();
  return kStartGoesOn;
}

// A path option longer than the program keeps: refused, never cut to a path
// the user did not give. The run ends there, before the file the option
// names is read (a long --rom comes after the settings and the mods folder
// have been read) and with nothing saved. Returns the exit code.
static int refuse_long_path(const char *option, const char *path) {
  static_assert(CONFIG_PATH_CAP - 1 == 1023, "the command line's path limit is the settings' own");
  cmdline_refuse_long_path(option, path);
  return 1;
}

// Settings: the settings file, and the callbacks and folders the port's
// parts take from the shell.
static int load_settings(void) {
  const CmdlineOptions &opt = cmdline_options;
  NativeConfig &cfg = native_config;
  char cfg_path[CONFIG_PATH_CAP];
  if (!config_resolve_path(cfg_path, opt.config_path)) return refuse_long_path("--config", opt.config_path);
  config_set_path(cfg_path);
  config_set_headless_run(shell.headless);
  config_load(&cfg, config_get_path());
  config_force_graphics(&cfg);
  pad_set_profiles(cfg.pad);
  touch_apply_settings(cfg.touch_x, cfg.touch_y, cfg.touch_size);
  gameplay_set_settings_source(read_gameplay_settings);
  bridge_set_fatal_handler(fatal_error);
  bridge_set_input_rearm(rearm_after_view_restore);
  bridge_set_netplay_query(netplay_is_running);

  if (opt.save_dir && !save_set_folder(opt.save_dir)) fatal_error(save_set_folder_failure());
  set_snapshot_backend(state_save_file, state_load_file);
  set_snapshot_validator(state_validate_memory);
  set_snapshot_memory_loader(state_load_memory);
  set_snapshot_error_source(state_last_error);
  set_after_load_callback(after_snapshot_load);
  shortcuts_init(runtime_wram(), &cfg, state_save_memory, match_snapshot_restore);
  shortcuts_set_main_menu_callback(main_menu_probe);
  return kStartGoesOn;
}

// Why `path` is no folder to use (the system's reason, or what stands
// there); null for a folder.
static const char *folder_problem(const char *path) {
  struct stat st;
  if (stat(path, &st) != 0) return strerror(errno);
  return S_ISDIR(st.st_mode) ? nullptr : "a file that is not a folder stands there";
}

// The tile dump's folder, which the dump has made unless it existed: one
// that is not there is a failed output (the run goes on without the tiles).
static void check_dump_folder(const char *path) {
  const char *why = folder_problem(path);
  if (!why) return;
  fprintf(stderr, "[HD] Cannot create the tile dump folder '%s': %s\n", path, why);
  shell.output_failed = true;
}

// The mods folder the command line or the settings name, when it cannot be
// read as one: no pack comes from it (the settings still keep it). The
// default folder, which the settings hold unless told otherwise, may well be
// missing: nothing is said of it.
static void check_mods_folder(const char *option, const char *setting) {
  const bool given = option && *option;
  NativeConfig defaults;
  config_defaults(&defaults);
  const char *path = given ? option : strcmp(setting, defaults.mods_dir) != 0 ? setting : nullptr;
  const char *why = path && *path ? folder_problem(path) : nullptr;
  if (!why) return;
  char what[160];
  snprintf(what, sizeof what, "cannot be read as a folder (%s)", why);
  if (given)
    cmdline_warn_value("--mods-dir", path, what, "no packs are read from it; the settings keep it as mods_dir");
  else plat_warn_value("[Config]", "Setting", "mods_dir", path, what, "no packs are read from it");
}

// Each name in active_mod_packs that matches no pack of the mods folder:
// one line (a name given twice, once); the pack stays off and the setting
// keeps the name.
static void check_active_mod_names(const char *list, const char *folder) {
  for (const char *name = list; name && *name;) {
    const char *bar = strchr(name, '|');
    const size_t len = bar ? (size_t)(bar - name) : strlen(name);
    bool known = len == 0 || mod_pack_named(name, len) >= 0;  // an empty name between bars names nothing
    for (const char *before = list; before < name && !known;) {
      const char *end = strchr(before, '|');
      known = (size_t)(end - before) == len && strncmp(before, name, len) == 0;
      before = end + 1;
    }
    if (!known) {
      char word[CONFIG_PACKS_CAP], what[CONFIG_PATH_CAP + 32];
      snprintf(word, sizeof word, "%.*s", (int)len, name);
      snprintf(what, sizeof what, "matches no mod pack in '%s'", folder);
      plat_warn_value("[Config]", "Setting", "active_mod_packs", word, what, "it stays off (the setting keeps it)");
    }
    if (!bar) break;
    name = bar + 1;
  }
}

// Mods and HD packs.
static int load_mods_and_packs(void) {
  const CmdlineOptions &opt = cmdline_options;
  NativeConfig &cfg = native_config;
  shell_name_outputs();
  mod_loader_reset();
  const char *mods = mods_folder();
  check_mods_folder(opt.mods_dir, cfg.mods_dir);
  mod_scan_folder(mods);
  hd_scan_packs(mods);
  if (opt.hd_pack) {
    hd_reload_packs(opt.hd_pack);
  } else {
    hd_set_enabled_list(cfg.hd_texture_packs);
    hd_load_enabled_packs(mods);
  }
  mod_set_tile_count(hd_has_tiles() ? hd_tile_count() : 0);
  title_logo_load(mods);
  if (opt.dump_tiles) {
    hd_set_dump_folder(opt.dump_tiles);
    hd_set_dump_start_frame(opt.dump_tiles_from);
    printf("[HD] Dumping background tiles to '%s'.\n", opt.dump_tiles);
    check_dump_folder(opt.dump_tiles);
  }
  register_menu();
  return kStartGoesOn;
}

// The cartridge file read, for the lines that name it later.
static char g_rom_file[CONFIG_PATH_CAP];

// Which of DISPLAY and WAYLAND_DISPLAY the drivers SDL_VIDEODRIVER names
// (`driver`: one name or a comma-separated list, in any case as SDL takes
// it) look at: x11 DISPLAY, wayland WAYLAND_DISPLAY; both when it names
// neither or is null.
static void display_variables_looked_at(const char *driver, bool *x11, bool *wayland) {
  *x11 = *wayland = false;
  for (const char *name = driver; name && *name;) {
    const char *comma = strchr(name, ',');
    const size_t len = comma ? (size_t)(comma - name) : strlen(name);
    if (len == 3 && SDL_strncasecmp(name, "x11", 3) == 0) *x11 = true;
    if (len == 7 && SDL_strncasecmp(name, "wayland", 7) == 0) *wayland = true;
    name = comma ? comma + 1 : nullptr;
  }
  if (!*x11 && !*wayland) *x11 = *wayland = true;
}

// No display to open a window on: where one was looked for, each of DISPLAY
// and WAYLAND_DISPLAY that is set with its value (an empty one is not set),
// and the video driver asked for when one was (`driver`, null when none),
// shown so that they stay on the line. A driver asked for is named with
// only the variable it looks at (wayland: WAYLAND_DISPLAY, x11: DISPLAY).
// `waited_s` not 0: the display took the look's connection and did not
// answer within that many seconds, said after the place.
static void say_no_display(const char *driver, unsigned waited_s = 0) {
  bool x11_looked, wayland_looked;
  display_variables_looked_at(driver, &x11_looked, &wayland_looked);
  const char *x11 = x11_looked ? getenv("DISPLAY") : nullptr;
  const char *wayland = wayland_looked ? getenv("WAYLAND_DISPLAY") : nullptr;
  if (x11 && !*x11) x11 = nullptr;
  if (wayland && !*wayland) wayland = nullptr;
  const std::string asked = driver ? " for the video driver '" + plat_shown_value(driver) + "' (SDL_VIDEODRIVER)" : "";
  const char *const advice = ": run with --headless to play without a window.\n";
  if (!x11 && !wayland) {
    const char *unset = x11_looked && wayland_looked ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                        : x11_looked                 ? "DISPLAY is not set"
                                                     : "WAYLAND_DISPLAY is not set";
    fprintf(stderr, "[ERROR] No display available%s (%s)%s", asked.c_str(), unset, advice);
    return;
  }
  std::string where;
  if (x11) where = "DISPLAY '" + plat_shown_value(x11) + "'";
  if (wayland) where += std::string(x11 ? " or at " : "") + "WAYLAND_DISPLAY '" + plat_shown_value(wayland) + "'";
  const char *unset = !x11_looked || !wayland_looked ? ""
                      : x11 && wayland               ? ""
                      : x11                          ? " (WAYLAND_DISPLAY is not set)"
                                                     : " (DISPLAY is not set)";
  const std::string within = waited_s ? " within " + std::to_string(waited_s) + " s" : "";
  fprintf(stderr, "[ERROR] No display answered at %s%s%s%s%s", where.c_str(), within.c_str(), asked.c_str(), unset,
          advice);
}

// How long the display probe waits for a display to answer.
static constexpr uint32_t kDisplayAnswerMs = 5000;
static_assert(kDisplayAnswerMs == 5000, "the line of a display that does not answer names 5 s");

// A display that took the probe's connection and never answered within the
// wait (a server that has stopped, a port whose listener reads nothing):
// the line of no display, with the time waited.
// A video driver named alone looks at its own variable only, and the line
// names only that one.
static void say_display_silent(void) {
  const char *driver = getenv("SDL_VIDEODRIVER");
  say_no_display(driver && *driver ? driver : nullptr, kDisplayAnswerMs / 1000);
}

// The probe on a thread of the run's own, not one SDL started: what SDL
// keeps for the thread (its error text, copied by the probe) is given back
// before the thread ends, as SDL does for its own threads.
static int probe_on_its_thread(void *) {
  const int probe = video_probe_display();
  SDL_TLSCleanup();
  return probe;
}

// Without a display the launcher and the game window would be invisible and
// wait for input forever: such a run ends here, before the cartridge is
// read. The probe waits on a thread of its own: a display that takes its
// connection and never answers holds that thread in a wait no signal ends,
// so the run waits for it at most kDisplayAnswerMs, and a stop that comes
// meanwhile ends it as any start-up stop does (the display then unjudged,
// nothing saved). Returns the exit code, or kStartGoesOn.
static int probe_display(void) {
  int probe = VIDEO_DISPLAY_FOUND;
  const int waited = plat_run_bounded(probe_on_its_thread, nullptr, kDisplayAnswerMs, &probe);
  if (waited == PLAT_BOUNDED_NO_THREAD) probe = video_probe_display();  // looked for here, then
  if (waited == PLAT_BOUNDED_STOPPED || plat_stop_seen()) {
    plat_stop_seen();
    return 0;
  }
  if (waited == PLAT_BOUNDED_TIMED_OUT) {
    say_display_silent();
    return 1;
  }
  if (probe == VIDEO_DISPLAY_FOUND) return kStartGoesOn;
  if (probe == VIDEO_NO_DISPLAY) {
    say_no_display(nullptr);
  } else {
    say_no_display(getenv("SDL_VIDEODRIVER"));
    video_say_probe_failed();
  }
  return 1;
}

// The ROM, read and with the mods applied, and what is derived from it.
static int load_game_rom(void) {
  NativeConfig &cfg = native_config;
  const CmdlineOptions &opt = cmdline_options;
  if (opt.rom_path && strlen(opt.rom_path) >= CONFIG_PATH_CAP) return refuse_long_path("--rom", opt.rom_path);
  if (!shell.headless) {
    if (const int code = probe_display(); code != kStartGoesOn) return code;
    // Pictures SDL's video driver would save of every frame, under names of
    // its own: refused before the cartridge is read.
    if (!sdl_check_saved_frames()) return 1;
  }
  char rom_path[CONFIG_PATH_CAP];
  if (const int settled = settle_rom_path(rom_path); settled <= 0) return settled < 0 ? 1 : 0;
  print_banner();
  // The name stays on its line: a control character in it shows escaped,
  // as in the lines that name a value.
  printf("[Init] Loading ROM: %s\n", plat_shown_value(rom_path).c_str());
  char why[160] = "";
  if (!read_rom(rom_path, why, sizeof why)) return rom_read_failed(rom_path, why);
  snprintf(g_rom_file, sizeof g_rom_file, "%s", rom_path);
  printf("[Init] ROM read successfully (%zu bytes)\n", shell.rom_size);
  // The files known so far in their roles: an output named over one of them
  // ends the run here, as a command-line error does, before the mods patch
  // the cartridge. Nothing is written before the last look, once the machine
  // is registered (start_machine).
  if (!shell_check_run_files(rom_path)) return 1;
  shell.base_rom = (uint8_t *)malloc(shell.rom_size);
  if (!shell.base_rom) fatal_error("Unable to preserve base ROM for save compatibility");
  memcpy(shell.base_rom, shell.rom, shell.rom_size);
  mod_keep_rom(shell.rom, shell.rom_size);
  mod_set_enabled_list(cfg.active_mod_packs);
  check_active_mod_names(cfg.active_mod_packs, mods_folder());
  mod_reapply_to_rom();
  if (!stadium_rebuild_profiles()) fatal_error("Invalid stadium profile resources");
  load_stadium_hd_sets();
  render_reset_stadium_key();
  for (int team = 0; team < 48; team++) {
    const char *name = mod_team_plate_name(team);
    if (!name || !*name) name = select_team_name(team);
    copy_text(team_plate_names[team], sizeof team_plate_names[team], name ? name : "");
  }
  password_set_retail_digest(rom_check_expected_digest());
  gameplay_set_roms(shell.base_rom, shell.rom_size, shell.rom, shell.rom_size);
  // The mods' stadium files are read by now: checked as the rest. The
  // gameplay options register their hooks now; the stadium trace they ask
  // for is opened only once every file of the run has its role.
  if (!shell_check_run_files(rom_path)) return 1;
  stadium_trace_hold(true);
  apply_gameplay_options();

  if (!save_folder_init()) {
    // The folder that could not be made and why are said here, once; the
    // saves that fail later keep the short text.
    const char *folder = strcmp(save_message(), "Cannot create save directory") == 0 ? save_folder_failure() : "";
    fprintf(stderr, "[Save] %s%s%s\n", save_message(), folder[0] ? " " : "", folder);
    menu_toast(save_message(), 300);
  }
  mod_set_tile_count(hd_tile_count());
  char mod_status[96];
  mod_status_line(mod_status, sizeof mod_status);
  printf("[ModLoader] %s\n", mod_status);
  menu_toast(mod_status, 300);
  return kStartGoesOn;
}

// SDL and the pads. Sound is started by the audio set-up of a window run: a
// headless run plays through no device, and one that cannot start only
// leaves the run silent.
static int start_sdl(void) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "[ERROR] SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  if (!shell.headless) pad_open_present();
  return kStartGoesOn;
}

// --continue in an online match: each side would restore its own
// checkpoint and the two games would differ from their first frame (the
// session carries no checkpoint). Refused before the lobby or the session
// starts, so no other player is kept waiting and no code is handed out.
// Returns the exit code.
static int refuse_online_continue(void) {
  const CmdlineOptions &opt = cmdline_options;
  const char *with = opt.lobby_mode == LOBBY_HOST   ? "--online-host"
                     : opt.lobby_mode == LOBBY_JOIN ? "--online-join"
                     : g_online_arranged            ? "the online match the launcher arranged"
                                                    : "--netplay";
  fprintf(stderr,
          "[ERROR] --continue cannot be used with %s: each player would play on from their own checkpoint, and "
          "the two games would differ\n",
          with);
  return 1;
}

// The machine, booted, and a campaign continued when asked.
static int start_machine(void) {
  const CmdlineOptions &opt = cmdline_options;
  // The machine. The emulation lock is the platform's process-wide one and
  // exists from the start.
  runtime_register_host(&kHost);
  // The MSU-1 files and the older battery save's title are known once the
  // host is registered: the last look at the run's files, before any output
  // is opened (the hash log, the stadium trace, the traces and logs of the
  // run). A run refused here leaves no coverage manifest either.
  if (!shell_check_run_files(nullptr)) {
    tier2_forgo_manifest();
    return 1;
  }
  recomp_install_dispatch_table();
  if (!SnesInit(shell.rom, shell.rom_size)) {
    fprintf(stderr, "[ERROR] SnesInit failed!\n");
    // The machine's reason is the line before; which file, and what size
    // would do, are the program's to say.
    if (shell.rom_size < kCartImageMin)
      fprintf(stderr, "[ERROR] The ROM file '%s' is smaller than any cartridge (%zu bytes, at least %zu)\n",
              plat_shown_value(g_rom_file).c_str(), shell.rom_size, kCartImageMin);
    free(shell.rom);
    shell.rom = nullptr;
    return 1;
  }
  printf("[Init] SnesInit succeeded! Recompiled CPU and SNES hardware runtime online.\n");
  register_machine_view();
  // Whether the cartridge has battery RAM is known now: the files the run
  // keeps are checked against the rest, and only then is an output of the
  // run opened (the hash log, the stadium trace).
  if (!shell_check_kept_files() || !shell_open_hash_log()) {
    tier2_forgo_manifest();
    return 1;
  }
  stadium_trace_hold(false);
  if (stadium_trace_open()) register_game_hooks();
  // The sweeps of stale temporaries, once every file of the run has its
  // role: one named like a temporary (a cartridge copied so) stays.
  config_sweep_stale_temps();
  tier2_sweep_stale_temps(runtime_host() ? runtime_host()->title : nullptr);
  if (opt.online_code_file) plat_sweep_target_temps(opt.online_code_file, "Online");
  // The reports and the screenshot are replaced whole too: what a run
  // killed as it wrote one left beside it goes.
  if (opt.graphics_report) plat_sweep_target_temps(opt.graphics_report, "Report");
  if (opt.export_password_symbols) plat_sweep_target_temps(opt.export_password_symbols, "Report");
  if (opt.screenshot) plat_sweep_target_temps(opt.screenshot, "Screenshot");
  // The temporaries of the files a run names itself: the frame pictures in
  // the working folder, the tile pictures in the dump folder, the state dump.
  sweep_frame_picture_temps();
  if (opt.dump_tiles) hd_dump_sweep_stale_temps();
  for (int which = 0; opt.dump_state && which < 2; which++)
    plat_sweep_target_temps(shell_dump_state_file(which), "Dump");
  shell_battery_load();
  // An online match boots once its session admits the first frame (see
  // start_game); any other run boots here.
  const bool online = opt.netplay_role != NETPLAY_ROLE_NONE || opt.lobby_mode != LOBBY_NONE;
  if (online && opt.continue_campaign) return refuse_online_continue();
  if (!online) start_game();
  video_remember_applied();
  update_frame_columns(opt.fit_width, opt.fit_height);
  return kStartGoesOn;
}

// The window and sound, or the headless run's announcement; then the lobby
// and netplay when asked.
static int open_outputs(void) {
  const CmdlineOptions &opt = cmdline_options;
  if (shell.headless) {
    // A limit of 0 or below is none: the run goes on until it is stopped.
    if (shell.frame_limit > 0) printf("[Init] Running in HEADLESS mode for %d frames.\n", shell.frame_limit);
    else printf("[Init] Running in HEADLESS mode until stopped.\n");
  } else {
    // From the window's open on, a display server that stops answering
    // cannot hold a stopped run: the watch ends it.
    plat_stall_watch_start(take_over_held_run, kHeldCallMs);
    if (video_open() != 0) return 1;
    // Sound on SDL's disk driver whose file has come to be another of the
    // run's, or on its ALSA driver with a device AUDIODEV names: refused as
    // at start-up, nothing played.
    if (audio_device_open() == AUDIO_FILE_REFUSED) {
      tier2_forgo_manifest();
      return 1;
    }
    if (!opt.continue_campaign) menu_preselect_campaign();
  }

  // A lobby wait that was stopped ends the program the normal way.
  if (opt.lobby_mode != LOBBY_NONE && !run_online_lobby()) return shell_shutdown();
  if (opt.netplay_role != NETPLAY_ROLE_NONE) start_netplay();
  return kStartGoesOn;
}

int shell_main(int argc, char **argv) {
  int code = take_command_line(argc, argv);
  // Until the game boots, a stop signal ends the run once the step it came
  // in has finished; nothing has been played, so nothing is saved. From the
  // boot on, the main loop stops at its next frame with the normal shutdown.
  using StartStep = int (*)(void);
  static const StartStep kUntilBoot[] = {load_settings, load_mods_and_packs, load_game_rom, start_sdl, start_machine};
  for (StartStep step : kUntilBoot) {
    if (code != kStartGoesOn) return code;
    if (plat_stop_seen()) return 0;
    code = step();
  }
  if (code != kStartGoesOn) return code;
  const CmdlineOptions &opt = cmdline_options;
  if (int code = open_outputs(); code != kStartGoesOn) return code;

  printf("[Running] Starting main execution loop...\n");
  if (opt.script && script_load(opt.script) < 0) {
    fprintf(stderr, "[ERROR] Cannot read the input script '%s'\n", opt.script);
    netplay_leave_now();
    return 1;
  }
  shell.loop_started = true;
  main_loop();
  return shell_shutdown();
}

// ---- Shutdown --------------------------------------------------------------------------

// The --screenshot the run ends with: one line either way, a failure's with
// its reason in it (a written one whose folder was not flushed says so too).
static void take_end_screenshot(const char *path) {
  int32_t width = 0, height = 0;  // the picture written (enlarged with HD tiles)
  char why[PLAT_REASON_CAP];
  if (write_screenshot(path, render_frame_width(), PlatFileRule::output("--screenshot"), PLAT_WHOLE_OUTPUT, &width,
                       &height, why, sizeof why)) {
    printf("[Screenshot] Saved frame buffer to: %s (%dx%d)\n", path, (int)width, (int)height);
    // In place whole, its folder alone not flushed: written, as a report
    // put in place so is, and said the same way.
    if (why[0]) plat_warn_folder_unflushed("file", why, "[Screenshot] Failed closing screenshot '%s'", path);
    return;
  }
  shell_say_output_refused("--screenshot", path, why);
}

// Where the shutdown has got to: the watch ends a run it takes from there.
enum ShutdownStage { SHUTDOWN_NOT_BEGUN, SHUTDOWN_WRITING, SHUTDOWN_CLOSING };
static std::atomic<int> g_shutdown_stage{SHUTDOWN_NOT_BEGUN};

// What the end of a run writes: the goodbye to the other player, the battery
// RAM, the outputs the command line asks for, the settings.
static void write_end_of_run(void) {
  const CmdlineOptions &opt = cmdline_options;
  // The other player learns at once that this one has left.
  if (netplay_is_active()) netplay_stop();
  // What the game keeps in battery RAM goes to disk before any report that
  // could still end the run. A match that never reached its first frame
  // never booted: nothing was played, so the save and its backup stay.
  if (shell.game_booted && shell_battery_save() != 0) run_loss_note(RUN_LOSS_BATTERY);
  if (opt.graphics_report) write_graphics_report(opt.graphics_report);
  run_note_frames_not_reached();
  if (shell.password_import_pending) {
    char text[160];
    snprintf(text, sizeof text,
             "Password import frame was not reached: frame %d was asked for, the run ended after %u frame%s",
             (int)opt.import_password_at, shell.frame_count, shell.frame_count == 1 ? "" : "s");
    fatal_error(text);
  }
  if (opt.export_password_symbols) export_password_symbols(opt.export_password_symbols);
  if (opt.screenshot) take_end_screenshot(opt.screenshot);
  if (opt.dump_state) dump_state();
  hd_dump_finish();
  // A tile picture the dump never managed to write is lost to the pack
  // being made (counted once per tile, however often it was tried). What
  // the traces and logs the user named still hold goes out now, through the
  // same wait for a pipe's reader as their other writes; each that cannot
  // take it all says so before the run says how it ended.
  note_losses_of_the_run();
  // The coverage manifest the environment names is written now, so that its
  // line (when it fails) comes before the run says how it ended.
  if (!runtime_write_named_manifest()) run_loss_note(RUN_LOSS_MANIFEST);
  printf("[Shutdown] Executed %u frames total. Shutting down...\n", shell.frame_count);
  bool settings_kept = false;  // a file kept as it is by rule loses nothing
  if (config_save(&native_config, config_get_path(), &settings_kept) != 1 && !settings_kept)
    run_loss_note(RUN_LOSS_SETTINGS);
}

// The closing lines and the exit code. A run the watch took keeps its
// buffers: the thread left in the display server may still read them.
static int finish_end_of_run(bool taken_over) {
  stadium_reset_view(g_snes ? g_snes->cart : nullptr);
  if (!taken_over) {
    free(shell.rom);
    free(shell.base_rom);
    shell.rom = shell.base_rom = nullptr;
  }
  // The shutdown has run whole; what was lost (each said where it failed)
  // is named once more with the exit code.
  if (run_loss_say()) return 1;
  printf("[Shutdown] Clean exit complete.\n");
  return 0;
}

int shell_shutdown(void) {
  // From here a call into the display server holds the end no longer than
  // a stop's: the window's close below among them.
  plat_stall_shutdown_begun();
  g_shutdown_stage = SHUTDOWN_WRITING;
  write_end_of_run();
  g_shutdown_stage = SHUTDOWN_CLOSING;
  pad_close_all();
  if (!shell.headless) {
    audio_device_close();
    plat_stall_enter();
    video_close();
    SDL_Quit();
    plat_stall_leave();
  }
  return finish_end_of_run(false);
}

[[noreturn]] static void end_taken_over_run(int code) {
  // What the exit handlers would do, from here: exit() would also run the
  // destructors under the threads still running (the sound's among them).
  // The coverage manifest's is registered with the machine's host.
  if (runtime_host()) runtime_exit_handler();
  apu_report_echo_timeouts();
  tier2_journal_close();
  plat_streams_finish();
  plat_end_process_now(code);
}

// The run the watch takes from a main thread that a call into the display
// server holds: it ends as the stop (or the shutdown under way) would have
// ended it, from the watch's thread, and the process ends without closing
// the window, the sound, the pads or SDL (the call still holds them).
static void take_over_held_run(void) {
  plat_stop_seen();
  fprintf(stderr, "[Video] The display server has not answered for %u s: the run ends without closing its window\n",
          (unsigned)(kHeldCallMs / 1000));
  if (g_launcher_open) {
    // As the launcher's own end: its lobby cancelled, the settings saved.
    lobby_reset();
    config_save(&native_config, config_get_path());
    end_taken_over_run(0);
  }
  if (g_shutdown_stage == SHUTDOWN_NOT_BEGUN) {
    g_shutdown_stage = SHUTDOWN_WRITING;
    // A lobby's wait the stop ends is cancelled as the wait itself would.
    if (g_lobby_waiting) {
      lobby_reset();
      remove_code_file();
    }
    write_end_of_run();
  }
  end_taken_over_run(finish_end_of_run(true));
}
