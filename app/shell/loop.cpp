// The main loop: events, one 60 Hz game frame when due, presentation when
// allowed, and the bookkeeping after each frame.
#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cmdline/cmdline.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "platform/stall_watch.h"
#include "app/config/config.h"
#include "app/script/script_input.h"
#include "app/input/pad_slots.h"
#include "app/input/touch_overlay.h"
#include "app/shell/audio.h"
#include "app/shell/present.h"
#include "app/shell/shell.h"
#include "net/lobby/lobby.h"
#include "net/lobby/netplay.h"
#include "port/bridge/game_bridge.h"
#include "port/menu/menu.h"
#include "port/menu/menu_input.h"
#include "port/menu/menu_saves.h"
#include "port/menu/toast.h"
#include "port/mods/hd_tiles.h"
#include "port/mods/mod_files.h"
#include "port/mods/mod_registry.h"
#include "port/mods/modart.h"
#include "port/mods/stadium_trace.h"
#include "port/mods/title_logo.h"
#include "port/render/render.h"
#include "port/saves/campaign_checkpoint.h"
#include "port/saves/passwords.h"
#include "port/saves/save_envelope.h"
#include "port/saves/save_slots.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

namespace {

// Loop flags (main thread).
struct LoopState {
  bool focus = true;
  bool background = false;
  bool quit_dialog = false;
  int dialog_choice = 0;  // 0 no, 1 yes
  bool menu_return_requested = false;
  bool menu_return_waiting = false;
  uint32_t menu_return_elapsed = 0;
  bool audio_paused = false;
  uint16_t keyboard_word = 0;
  uint8_t snapshot[512] = {};
  bool touch_rearm = false;
};
LoopState L;

// ---- Keyboard ---------------------------------------------------------------------

void take_snapshot(void) {
  int n = 0;
  const Uint8 *keys = SDL_GetKeyboardState(&n);
  memset(L.snapshot, 0, sizeof L.snapshot);
  if (!keys) return;
  for (int i = 0; i < n && i < 512; i++) L.snapshot[i] = keys[i] ? 1 : 0;
}

void reset_keyboard_state(void) {
  L.quit_dialog = false;
  pad_poll_all();
  take_snapshot();
  L.keyboard_word = 0;
}

// Builds the keyboard pad word: configured keys, with the second key of a
// binding still at its default; keys held since the last snapshot do not count.
uint16_t keyboard_pad_word(void) {
  int n = 0;
  const Uint8 *keys = SDL_GetKeyboardState(&n);
  if (!keys) return 0;
  for (int i = 0; i < 512; i++) {
    if (L.snapshot[i] && (i >= n || !keys[i])) L.snapshot[i] = 0;
  }
  if (!L.focus || L.background) return 0;
  const NativeConfig &c = native_config;
  struct Binding {
    int32_t key;
    SDL_Scancode def, second;
  };
  const Binding b[12] = {
      {c.key_p1_b, SDL_SCANCODE_Z, SDL_SCANCODE_J},
      {c.key_p1_y, SDL_SCANCODE_C, SDL_SCANCODE_U},
      {c.key_p1_select, SDL_SCANCODE_SPACE, SDL_SCANCODE_RSHIFT},
      {c.key_p1_start, SDL_SCANCODE_RETURN, SDL_SCANCODE_UNKNOWN},
      {c.key_p1_up, SDL_SCANCODE_W, SDL_SCANCODE_UP},
      {c.key_p1_down, SDL_SCANCODE_S, SDL_SCANCODE_DOWN},
      {c.key_p1_left, SDL_SCANCODE_A, SDL_SCANCODE_LEFT},
      {c.key_p1_right, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT},
      {c.key_p1_a, SDL_SCANCODE_X, SDL_SCANCODE_K},
      {c.key_p1_x, SDL_SCANCODE_V, SDL_SCANCODE_I},
      {c.key_p1_l, SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN},
      {c.key_p1_r, SDL_SCANCODE_E, SDL_SCANCODE_UNKNOWN},
  };
  auto down = [&](int32_t k) { return k >= 1 && k < 512 && k < n && keys[k] && !L.snapshot[k]; };
  uint16_t word = 0;
  for (int i = 0; i < 12; i++) {
    bool on = down(b[i].key);
    if (!on && b[i].key == b[i].def && b[i].second != SDL_SCANCODE_UNKNOWN) on = down(b[i].second);
    if (on) word |= (uint16_t)(1u << i);
  }
  if ((word & PADWORD_UP) && (word & PADWORD_DOWN)) word &= (uint16_t) ~(PADWORD_UP | PADWORD_DOWN);
  if ((word & PADWORD_LEFT) && (word & PADWORD_RIGHT)) word &= (uint16_t) ~(PADWORD_LEFT | PADWORD_RIGHT);
  return word;
}

// ---- Events -------------------------------------------------------------------------------

void focus_change(bool focus) {
  L.focus = focus;
  L.keyboard_word = 0;
  pad_set_input_enabled(focus ? 1 : 0);
  take_snapshot();
  touch_reset();
}

void quit_dialog_key(SDL_Scancode k) {
  switch (k) {
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_TAB:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT: L.dialog_choice ^= 1; break;
    case SDL_SCANCODE_X:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_KP_ENTER:
      if (L.dialog_choice) request_quit();
      else reset_keyboard_state();
      break;
    case SDL_SCANCODE_N:
    case SDL_SCANCODE_Z:
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE: reset_keyboard_state(); break;
    case SDL_SCANCODE_Y: request_quit(); break;
    default: break;
  }
}

void quit_dialog_button(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: L.dialog_choice ^= 1; break;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
      if (L.dialog_choice) request_quit();
      else reset_keyboard_state();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: reset_keyboard_state(); break;
    default: break;
  }
}

// The next event: reading them talks to the display server (marked, so
// that one that stops answering cannot hold an ending run).
bool next_event(SDL_Event *e) {
  PlatStallMark in_the_display_server;
  return SDL_PollEvent(e) != 0;
}

void drain_events(void) {
  SDL_Event e;
  while (next_event(&e)) {
    switch (e.type) {
      case SDL_QUIT: request_quit(); continue;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: video_mark_render_reset(); continue;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        if (!L.background) {
          L.background = true;
          focus_change(false);
          config_save(&native_config, config_get_path());
        }
        continue;
      case SDL_APP_WILLENTERFOREGROUND: continue;
      case SDL_APP_DIDENTERFOREGROUND:
        L.background = false;
        focus_change(true);
        continue;
      default: break;
    }
    if (L.quit_dialog) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        quit_dialog_key(e.key.keysym.scancode);
        continue;
      }
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        quit_dialog_button(e.cbutton.button);
        continue;
      }
      if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_CONTROLLERBUTTONUP) {
        continue;
      }
    }
    apply_gameplay_options();
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_change(!L.background);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_change(false);
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        int slot = pad_device_added(e.cdevice.which);
        if (slot >= 0) {
          char text[64];
          snprintf(text, sizeof text, "Controller connected: Player %d", slot + 1);
          printf("[Input] %s\n", text);
          menu_toast(text, 180);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        int slot = pad_device_removed(e.cdevice.which);
        if (slot >= 0) {
          char text[64];
          bool still = (pad_attached_mask() >> slot) & 1;
          snprintf(text, sizeof text, still ? "Controller reconnected: Player %d" : "Player %d controller disconnected",
                   slot + 1);
          printf("[Input] %s\n", text);
          menu_toast(text, still ? 180 : 300);
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN: {
        if (!L.focus || pad_slot_of_instance(e.cbutton.which) < 0) break;
        if (menu_handle_button(e.cbutton.button)) break;
        SDL_GameController *pad = SDL_GameControllerFromInstanceID(e.cbutton.which);
        const uint8_t b = e.cbutton.button;
        const bool combo =
            pad &&
            ((b == SDL_CONTROLLER_BUTTON_BACK && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START)) ||
             (b == SDL_CONTROLLER_BUTTON_START && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_BACK)));
        // Guide or Back with Start asks for the in-game menu, which does not
        // open in this program; the combination still re-reads the slots.
        if (combo) {
          pad_poll_all();
          L.keyboard_word = 0;
        }
        break;
      }
      case SDL_TEXTINPUT: menu_handle_text(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && menu_is_open()) {
          int ox = 0, oy = 0, ow = 0, oh = 0;
          if (video_output_point(e.button.x, e.button.y, &ox, &oy, &ow, &oh)) menu_pointer_click(ox, oy, ow, oh);
        }
        break;
      case SDL_KEYUP: menu_handle_key_up(e.key.keysym.scancode); break;
      case SDL_CONTROLLERBUTTONUP: menu_handle_button_up(e.cbutton.button); break;
      case SDL_KEYDOWN:
        if (!L.focus || e.key.repeat) break;
        // The open menu (never opened in this program) takes every key.
        if (menu_handle_key(e.key.keysym.scancode)) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
          L.quit_dialog = true;
          L.dialog_choice = 0;
          pad_poll_all();
          L.keyboard_word = 0;
        } else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          toggle_fullscreen();
        }
        // F1 asks for the in-game menu, which does not open in this program.
        break;
      default: break;
    }
  }
}

// ---- One simulated frame ------------------------------------------------------------------

// The frame pictures whose names the run makes up (the snapshots
// test_step_NNNN.bmp here, the frame dumps below): a link planted at the
// name is refused, never written through.
bool save_frame_bmp(const char *name, int w) {
  if (write_screenshot(name, w, PlatFileRule::made_up(), PLAT_NO_FOLLOW)) return true;
  fprintf(stderr, "[Screenshot] Failed to save screenshot to: %s\n", name);
  return false;
}

// A frame of --dump-frames (f_NNNNN.bmp), under the same rule: a frame
// that is not written gets one line, with its file and the reason.
bool save_dumped_frame(const char *name, int w) {
  char why[PLAT_REASON_CAP];
  const int r = write_frame_picture(name, w, PLAT_NO_FOLLOW, why, sizeof why, PlatFileRule::made_up());
  if (r == BMP_WRITTEN) return true;
  const bool created = r == BMP_NOT_WRITTEN || r == BMP_STOPPED;
  fprintf(stderr, "[Dump] Cannot %s the frame dump '%s': %s\n", created ? "write" : "create", name, why);
  return false;
}

// The headless snapshots (one every 120 frames) are bounded: a run keeps
// its newest 100 and removes its own snapshot of 12,000 frames before when
// it takes the next one. Each ring entry holds the frame count of the
// snapshot this run wrote there (0: none) and what the file at that name was
// right after the write. Only that file goes: whatever stood at the name
// before the write, or stands there now in place of this run's file (a
// user's copy, even one that got the old inode number), stays.
constexpr uint32_t kSnapshotEvery = 120, kSnapshotsKept = 100;
struct SnapshotWritten {
  uint32_t count;
  PlatFileMark mark;
};
SnapshotWritten g_snapshots_written[kSnapshotsKept];

SnapshotWritten &snapshot_entry(uint32_t count) {
  return g_snapshots_written[(count / kSnapshotEvery) % kSnapshotsKept];
}

// After this run wrote the snapshot `name` of frame count `count`.
void note_snapshot(const char *name, uint32_t count) {
  SnapshotWritten &entry = snapshot_entry(count);
  // A file that cannot be looked at now cannot be recognised later.
  entry.count = plat_file_mark(name, &entry.mark) ? count : 0;
}

// Before the snapshot of frame count `count`: the one that many entries back.
void remove_old_snapshot(uint32_t count) {
  SnapshotWritten &entry = snapshot_entry(count);
  if (entry.count == 0 || entry.count != count - kSnapshotEvery * kSnapshotsKept) return;
  char name[32];
  snprintf(name, sizeof name, "test_step_%04u.bmp", entry.count);
  entry.count = 0;
  int err = 0;
  char aside[PLAT_PATH_CAP];
  switch (plat_remove_marked(name, &entry.mark, &err, aside, PlatFileRule::made_up())) {
    case PLAT_MARKED_CHANGED:
      fprintf(stderr, "[Screenshot] Kept %s: the file there is no longer the snapshot this run wrote\n", name);
      break;
    case PLAT_MARKED_SET_ASIDE:
      fprintf(stderr,
              "[Screenshot] Kept %s: the file there is no longer the snapshot this run wrote, and another came to "
              "the name meanwhile, so it is kept as %s\n",
              name, aside);
      break;
    case PLAT_MARKED_FAILED:
      if (aside[0])
        fprintf(stderr, "[Screenshot] Cannot remove the old snapshot %s: %s; it is kept as %s\n", name, strerror(err),
                aside);
      else fprintf(stderr, "[Screenshot] Cannot remove the old snapshot %s: %s\n", name, strerror(err));
      break;
    default: break;
  }
}

// Whether the `len` characters at `name` are `prefix`, a number as "%0Nu"
// prints it with `width` for N, and ".bmp".
bool is_numbered_picture(const char *name, size_t len, const char *prefix, int width) {
  const size_t plen = strlen(prefix);
  if (len < plen + 5 || len > plen + 14 || memcmp(name, prefix, plen) != 0 || memcmp(name + len - 4, ".bmp", 4) != 0)
    return false;
  uint64_t number = 0;
  for (size_t i = plen; i < len - 4; i++) {
    if (name[i] < '0' || name[i] > '9') return false;
    number = number * 10 + (uint64_t)(name[i] - '0');
  }
  if (number > UINT32_MAX) return false;
  char made[32];
  const int n = snprintf(made, sizeof made, "%s%0*u.bmp", prefix, width, (unsigned)number);
  return n > 0 && (size_t)n == len && memcmp(made, name, len) == 0;
}

// The frame pictures' names: the snapshots and the frame dumps.
bool is_frame_picture_name(const char *name, size_t len) {
  return is_numbered_picture(name, len, "test_step_", 4) || is_numbered_picture(name, len, "f_", 5);
}

void start_menu_return(void) {
  L.menu_return_requested = false;
  L.menu_return_waiting = true;
  L.menu_return_elapsed = 0;
  machine_reset(1);
  boot_game();
  checkpoint_state_reset();
  shortcuts_clear_all();
  pad_poll_all();
  take_snapshot();
  L.keyboard_word = 0;
  touch_reset();
  menu_close();
  menu_toast("Returning to main menu...", 1800);
}

// One scheduled --match-action; false leaves the reason in the shortcut message.
bool run_match_action(MatchActionKind action) {
  switch (action) {
    case MATCH_ACTION_RESTART_MATCH: return shortcut_restart_match();
    case MATCH_ACTION_BACK_MAIN: return shortcut_back_to_main_menu();
    case MATCH_ACTION_REMATCH: return shortcut_instant_rematch();
    case MATCH_ACTION_MARK_DRILL: return shortcut_mark_drill(shell.healthy);
    case MATCH_ACTION_RESTART_DRILL: return shortcut_restart_drill();
    case MATCH_ACTION_SAVE_FAVORITE: return shortcut_save_favorite();
    case MATCH_ACTION_PLAY_FAVORITE: return shortcut_play_favorite();
    case MATCH_ACTION_START_RULES: return shortcut_start_with_rules();
    default: return false;
  }
}

// Reads the symbol file and hands it to the password component; every
// failure ends the process with a line that names the file.
void import_password_symbols(void) {
  const char *path = cmdline_options.import_password_symbols;
  char why[PLAT_REASON_CAP], message[(size_t)PLAT_REASON_CAP + PLAT_PATH_CAP + 192];
  FILE *f = plat_fopen_input(path, "rb", nullptr, why, sizeof why);
  if (!f) {
    snprintf(message, sizeof message, "Cannot open password symbols file '%s': %s", path, why);
    fatal_error(message);
  }
  uint8_t bytes[61];
  size_t count = fread(bytes, 1, sizeof bytes, f);
  const bool read_error = ferror(f) != 0;
  // A file of too many bytes is named with its whole size (only the first
  // 61 are read).
  struct stat st;
  const long long size = count <= 60                                     ? (long long)count
                         : fstat(fileno(f), &st) == 0 && st.st_size > 60 ? (long long)st.st_size
                                                                         : -1;
  if (fclose(f) != 0 || read_error) {
    snprintf(message, sizeof message, "Password symbols file must contain 1 to 60 raw symbol bytes (in '%s')", path);
    fatal_error(message);
  }
  if (count < 1 || count > 60) {
    char has[64];
    if (size < 0) snprintf(has, sizeof has, "more than 60 bytes");
    else snprintf(has, sizeof has, "%lld bytes", size);
    snprintf(message, sizeof message,
             "Password symbols file must contain 1 to 60 raw symbol bytes (in '%s', which has %s)", path, has);
    fatal_error(message);
  }
  // The page's import: healthy frame, the game's password screen, then
  // the stadium view and the checkpoints start afresh. A refusal is the
  // password component's message, with the file being imported: the cause
  // may as well be the cartridge or the moment as the file's symbols.
  if (!password_cb_import(bytes, count)) {
    // A refusal for the moment (no healthy frame yet) on a cartridge that
    // takes no password at all: the reason that holds at every frame too.
    const char *refusal = password_context_refusal();
    if (refusal[0] && strcmp(refusal, password_cb_message()) != 0)
      fprintf(stderr, "[Password] %s: '%s' cannot be imported on this cartridge at any frame\n", refusal, path);
    snprintf(message, sizeof message, "%s (while importing '%s')", password_cb_message(), path);
    fatal_error(message);
  }
  shell.password_import_pending = false;
}

// The packs' names, flags and photographs over the finished frame, then,
// on the title screen, the replacement logo, whose painted area the HD
// compositor must leave alone.
void paint_mod_art(uint32_t *fb, int w) {
  const int32_t extra = render_frame_extra();
  modart_stadium_name(fb, w, FRAME_HEIGHT, extra);
  modart_squad_photo(fb, w, FRAME_HEIGHT, extra);
  modart_group_labels(fb, w, FRAME_HEIGHT, extra);
  modart_team_plate(fb, w, FRAME_HEIGHT, extra);
  modart_lineup(fb, w, FRAME_HEIGHT, extra);
  int32_t x = 0, y = 0, lw = 0, lh = 0;
  const uint8_t *mask = nullptr;
  if (runtime_wram()[kTopState] == 1) title_logo_paint(fb, w, FRAME_HEIGHT, extra, &x, &y, &lw, &lh, &mask);
  hd_set_logo_mask(x, y, lw, lh, mask);
}

// A guest says once how its delay stands against the host's, once that is
// known, or at its first frame (`first_frame`) without having heard it.
static void tell_host_delay(bool first_frame) {
  static bool told = false;
  if (told || !shell.netplay_guest) return;
  netplay_delays_follow(&shell.net_delays);
  if (shell.net_delays.host.outcome == RNET_HOST_DELAY_UNSEEN && !first_frame) return;
  told = true;
  netplay_delay_say(&shell.net_delays, NETPLAY_DELAY_SAY_HOST);
}

// The other side of a lobby match has arrived: the lobby closes, once.
static void leave_lobby_once_connected(void) {
  static bool told = false;
  if (told || !shell_lobby_match() || !netplay_is_running()) return;
  told = true;
  lobby_stop();
  printf("[Netplay] Connected over %s; left the lobby.\n", netplay_transport_name());
  fflush(stdout);
}

// Netplay before a frame: the lobby closes once the match runs, the local
// pad word goes to the session, and the session says whether the frame may
// run now. A match that can never go on is reported, not left frozen.
bool netplay_before_frame(uint32_t n) {
  static bool playing_told = false, failure_told = false;
  tell_host_delay(false);
  leave_lobby_once_connected();
  uint16_t word = pad_new_presses(0, PAD_SCHEMA_CLASSIC);
  if (L.focus || shell.headless) word |= (uint16_t)(touch_buttons() | L.keyboard_word);
  if (script_active() && (script_player_mask() & 1)) word = (uint16_t)script_buttons_at((int32_t)n, 0);
  word &= 0x0FFF;
  if (L.quit_dialog) word = 0;
  netplay_set_local_input(word);
  if (netplay_tick()) {
    // The first frame admitted: the host's battery RAM has reached the
    // guest, and both sides boot on it before they run frame 0. Only now
    // is the match said to run, with the delay it runs with (a guest takes
    // the host's from its greetings until then): a side whose transfer
    // never ends runs no frame.
    if (!playing_told) {
      tell_host_delay(true);
      leave_lobby_once_connected();
      netplay_delays_follow(&shell.net_delays);
      netplay_delay_say(&shell.net_delays, NETPLAY_DELAY_SAY_RUNS);
      fflush(stdout);
    }
    playing_told = true;
    start_game();
    return true;
  }
  const char *why = netplay_failure_text();
  if (why[0] && !failure_told) {
    failure_told = true;
    // A headless run ends on the reason itself: its fatal line says it once.
    if (shell.headless) fatal_error(why);
    // The match is over: say why, then end the program the normal way.
    fprintf(stderr, "[Netplay] %s\n", why);
    menu_toast(why, 600);
    show_message_box(SDL_MESSAGEBOX_INFORMATION, "Online match ended", why);
    request_quit();
  }
  if (shell.headless) SDL_Delay(1);  // nothing to run yet: let the peer catch up
  return false;
}

// The frame's lines fill their rows whole; the rows none of them drew are
// cleared after the frame (ppu_clear_rows_not_drawn), not the whole buffer
// before it.
void begin_frame_picture(uint32_t *fb, int w) {
  // Widescreen columns lift the sprite limits.
  const uint32_t flags = kPpuRenderWholeLine | (render_frame_extra() > 0 ? kPpuRenderNoSpriteLimits : 0u);
  if (g_snes && g_snes->ppu) ppu_begin_frame(g_snes->ppu, fb, (uint32_t)w * 4, flags);
  ppu_fill_rows(fb, (uint32_t)w * 4);
}

// What the command line scheduled for frame n: the automatic start presses,
// a quickload, the password import and the match actions.
void run_scheduled(uint32_t n) {
  const CmdlineOptions &opt = cmdline_options;
  const bool script_p1 = script_active() && (script_player_mask() & 1);
  if (opt.auto_start > 0 && !script_p1) {
    L.keyboard_word = 0;
    if ((int64_t)n >= opt.auto_start) {
      const uint32_t p = n % 60;
      const uint8_t *wram = runtime_wram();
      if (wram[kGameMode] == 8) {
        if (p < 10) L.keyboard_word = PADWORD_A;
        else if (p >= 20 && p < 45) L.keyboard_word = PADWORD_B | PADWORD_RIGHT;
      } else {
        if (p < 15) L.keyboard_word = PADWORD_A;
        else if (p < 25) L.keyboard_word = PADWORD_START;
        else if (p >= 25 && p < 45) L.keyboard_word = PADWORD_B | PADWORD_RIGHT;
      }
    }
  }
  if (opt.load_state >= 0 && n == (uint32_t)opt.load_state) {
    if (!load_slot(-1, opt.allow_legacy_save != 0)) fatal_error(save_message());
    char path[SAVE_PATH_CAP], folder[SAVE_PATH_CAP];
    SlotSource source = SLOT_IN_SAVE_FOLDER;
    // A legacy file in the working folder is named as such: beside a line
    // that there is no save folder, a plain "loaded" would read as a
    // contradiction.
    if (slot_load_path(SAVE_QUICKSAVE_SLOT, path, &source)) {
      char why[SAVE_PATH_CAP + 128] = "";
      if (source == SLOT_LEGACY_NO_FOLDER)
        snprintf(why, sizeof why, ": the legacy file in the working folder, read because there is no save folder");
      else if (source == SLOT_LEGACY_NOT_IN_FOLDER && save_resolve_folder(folder, sizeof folder))
        snprintf(why, sizeof why,
                 ": the legacy file in the working folder, read because the save folder '%s' holds no quicksave",
                 folder);
      printf("[Save] Quicksave '%s' loaded before frame %u%s\n", path, n, why);
    }
  }
  if (shell.password_import_pending && (int64_t)n == opt.import_password_at) import_password_symbols();
  for (int i = 0; i < opt.match_action_count; i++) {
    if (opt.match_actions[i].frame != n) continue;
    apply_gameplay_options();
    if (!run_match_action(opt.match_actions[i].action)) fatal_error(shortcuts_message());
    printf("[MatchAction] frame=%u action=%s\n", n, cmdline_match_action_name(opt.match_actions[i].action));
  }
}

// The frame's pad words and the mask of connected pads: the open menu,
// touch and keyboard, the script, the wait for the main menu and netplay
// each have their say.
uint8_t frame_pads(uint32_t n, bool online, uint16_t (&pads)[4]) {
  // The in-game menu keeps the fallback preset for players without settings
  // (player 1's schema, CUSTOM counting as CLASSIC).
  for (int i = 0; i < 4; i++) pads[i] = pad_new_presses(i, menu_state()->p1_schema);
  // The open menu takes the keys, buttons and touch buttons (a press, then
  // the repeat of a held move); the game sees none of them.
  menu_input_frame(L.focus ? touch_buttons() : 0);
  int32_t tap_x = 0, tap_y = 0;
  if (menu_is_open() && touch_take_tap(&tap_x, &tap_y)) {
    // A tap on free space is a click of the pointer mapping.
    int ox = 0, oy = 0, ow = 0, oh = 0;
    if (video_output_point(tap_x, tap_y, &ox, &oy, &ow, &oh)) menu_pointer_click(ox, oy, ow, oh);
  }
  if (menu_is_open()) memset(pads, 0, sizeof pads);
  else if (L.focus) pads[0] |= (uint16_t)((touch_buttons() | L.keyboard_word) & 0x0FFF);
  uint8_t connected = (uint8_t)(pad_attached_mask() | 1);
  if (script_active()) {
    const uint8_t mask = script_player_mask();
    for (int i = 0; i < 4; i++) {
      if (mask & (1u << i)) pads[i] = (uint16_t)script_buttons_at((int32_t)n, i);
    }
    connected |= mask;
  }
  if (L.menu_return_waiting) {
    memset(pads, 0, sizeof pads);
    connected = 1;
    if (runtime_wram()[kTopState] != 6 && L.menu_return_elapsed > 59 && L.menu_return_elapsed % 60 < 10) {
      pads[0] = PADWORD_START;
    }
  }
  if (online) {
    const uint32_t both = netplay_frame_inputs();
    pads[0] = (uint16_t)(both & 0x0FFF);
    pads[1] = (uint16_t)((both >> 12) & 0x0FFF);
    connected = 3;
  }
  shell_idle_frames = (pads[0] || pads[1]) ? 0 : shell_idle_frames + 1;
  return connected;
}

// The game frame itself, timed, then its sound and its picture.
void run_game_frame(uint32_t n, bool online, uint64_t freq, uint16_t (&pads)[4], uint8_t connected, uint32_t *fb,
                    int w) {
  const CmdlineOptions &opt = cmdline_options;
  const uint64_t t0 = SDL_GetPerformanceCounter();
  shell.healthy = false;
  stadium_trace_frame(n);
  run_frame(pads, connected, 1);
  const double took = (double)(SDL_GetPerformanceCounter() - t0) / (double)freq;
  if (online) {
    if (opt.net_hash_log) {
      fprintf(opt.net_hash_log, "%u %08x %03x %03x\n", netplay_frame(), fnv1a32(runtime_wram(), 0x20000),
              (unsigned)pads[0], (unsigned)pads[1]);
      fflush(opt.net_hash_log);
      // A hash log with a hole compares nothing: it ends with its line, and
      // the run fails for the output the command line asked for.
      plat_stream_check(&cmdline_options.net_hash_log, "Netplay", "--net-hash-log file", opt.net_hash_log_path);
    }
    netplay_frame_done();
  }
  if (took > 0.05) fprintf(stderr, "[SlowFrame %u] took %.3fs\n", n, took);

  if (opt.dump_state) {
    uint16_t busy = (uint16_t)(bus_read8(&g_cpu, 0, kFrameBusyFlag) | bus_read8(&g_cpu, 0, kFrameBusyFlag + 1) << 8);
    if (!(g_cpu.s == kGameRestingStack && busy == 0)) {
      if (shell.frame_cpu_lines++ < 12) {
        fprintf(stderr, "[FrameCPU %u] S=%04X PB=%02X busy=%04X\n", n, g_cpu.s, g_cpu.pb, busy);
      }
    }
  }
  if (!audio_device_present()) {
    static int16_t scratch[534 * 2];
    audio_pull(scratch, 534);
  }
  // The renderer the host descriptor names (kHost in shell.cpp).
  if (const RecompHost *host = runtime_host(); host && host->render_frame) host->render_frame();
  ppu_clear_rows_not_drawn(fb, (uint32_t)w * 4, FRAME_HEIGHT);
}

// After the frame: its health, the match shortcuts, the wait for the main
// menu and a scheduled quicksave; then the frame count moves on.
void after_frame(uint32_t n) {
  const CmdlineOptions &opt = cmdline_options;
  const uint8_t *wram = runtime_wram();
  shell.healthy = bridge_frame_healthy() && wram[kFrameBusyFlag] == 0 && wram[kFrameBusyFlag + 1] == 0 &&
                  g_cpu.s == kGameRestingStack && g_watchdog.fired == 0;
  if (int r = shortcuts_frame(shell.healthy)) {
    fprintf(stderr, "[Match] %s frame=%u\n", r == 1 ? "setup" : "kickoff", n);
  }
  if (L.menu_return_waiting) {
    L.menu_return_elapsed++;
    if (shell.healthy && shortcuts_at_main_menu()) {
      L.menu_return_waiting = false;
      input_reset();
      menu_toast("Returned to main menu", 150);
      fprintf(stderr, "[MainMenuReturn] ready frame=%u elapsed=%u\n", n, L.menu_return_elapsed);
    } else if (L.menu_return_elapsed > 1799) {
      L.menu_return_waiting = false;
      input_reset();
      menu_toast("Main menu return timed out", 300);
      fprintf(stderr, "[MainMenuReturn] timed out\n");
    }
  }
  if (opt.save_state > 0 && n + 1 == (uint32_t)opt.save_state) {
    shell.quicksave_tried = true;
    if (!quicksave()) fatal_error(save_message());
    char path[SAVE_PATH_CAP];
    if (slot_path(SAVE_QUICKSAVE_SLOT, path)) printf("[Save] quicksave written: %s\n", path);
  }
  shell.frame_count = n + 1;
}

// A new campaign checkpoint is saved under a label naming player 1's team.
void campaign_autosave(void) {
  if (const char *text = campaign_summary_text(runtime_wram(), shell.healthy)) {
    static const char kInternational[] = "International ";
    if (strncmp(text, kInternational, 14) == 0) text += 14;
    const uint8_t *w = runtime_wram();
    const uint16_t team_word = (uint16_t)(w[kTeam1Id] | w[kTeam1Id + 1] << 8);
    const char *sep = "", *team = "";
    if (team_word % 2 == 0 && team_word < 96 && team_plate_names[team_word / 2][0]) {
      sep = ": ";
      team = team_plate_names[team_word / 2];
    }
    char label[64];
    snprintf(label, sizeof label, "%s%s%.32s", text, sep, team);
    if (campaign_autosave_publish(label) && !save_message()[0]) menu_toast("Campaign autosaved", 120);
    else menu_toast(save_message(), 300);
  }
}

// Over the finished frame: the menu and toasts without a window, the packs'
// art, the main-menu wait; then the frame dumps, the scanlines and the
// periodic log line.
void finish_frame_picture(uint32_t *fb, int w, uint32_t n) {
  const CmdlineOptions &opt = cmdline_options;
  // Without a window an open menu is drawn straight into the game frame.
  if (shell.headless && menu_is_open()) menu_render_page(fb, w, FRAME_HEIGHT);
  if (shell.headless && !L.menu_return_waiting) toast_draw_game(fb, w, FRAME_HEIGHT);
  paint_mod_art(fb, w);
  if (L.menu_return_waiting) {
    for (int i = 0; i < w * FRAME_HEIGHT; i++) fb[i] = 0xFF101820u;
    if (shell.headless) toast_draw_game(fb, w, FRAME_HEIGHT);
  }
  if (opt.dump_first >= 0 && (int64_t)n >= opt.dump_first && (int64_t)n <= opt.dump_last) {
    char name[32];
    snprintf(name, sizeof name, "f_%05u.bmp", n);
    if (!save_dumped_frame(name, w)) shell.output_failed = true;
  }
  if (native_config.scanlines && native_config.internal_res == 0) {
    for (int y = 1; y < FRAME_HEIGHT; y += 2) {
      uint32_t *row = fb + (size_t)y * w;
      for (int x = 0; x < w; x++) row[x] = darken_pixel(row[x], native_config.crt_strength);
    }
  }
  if (shell.headless && shell.frame_count % kSnapshotEvery == 0) {
    char name[32];
    snprintf(name, sizeof name, "test_step_%04u.bmp", shell.frame_count);
    remove_old_snapshot(shell.frame_count);
    if (save_frame_bmp(name, w)) note_snapshot(name, shell.frame_count);
  }
  if (shell.frame_count % 60 == 0) {
    GameSummary s;
    read_game_summary(&s);
    printf("[Frame %u] ", shell.frame_count);
    print_game_summary(&s);
    if (s.mode1 != 0) mod_log_injected_rosters(s.team1, s.team2);
    fflush(stdout);
  }
}

// One game frame when due; false when netplay held it back.
bool simulate_frame(uint64_t freq) {
  const CmdlineOptions &opt = cmdline_options;
  const uint32_t n = shell.frame_count;
  const int w = render_frame_width();
  if (!shell.headless) L.keyboard_word = keyboard_pad_word();
  const bool online = opt.netplay_role != NETPLAY_ROLE_NONE;
  if (online && !netplay_before_frame(n)) return false;

  uint32_t *fb = frame_buffer();
  begin_frame_picture(fb, w);
  run_scheduled(n);
  uint16_t pads[4];
  const uint8_t connected = frame_pads(n, online, pads);
  run_game_frame(n, online, freq, pads, connected, fb, w);
  after_frame(n);
  campaign_autosave();
  finish_frame_picture(fb, w, n);
  return true;
}

}  // namespace

int sweep_frame_picture_temps(void) { return plat_sweep_stale_temps_named(".", is_frame_picture_name, "Screenshot"); }

bool main_menu_probe(void) {
  if (!L.menu_return_requested && !L.menu_return_waiting) L.menu_return_requested = true;
  return true;
}

void input_reset(void) {
  pad_poll_all();
  take_snapshot();
  touch_reset();
  L.touch_rearm = true;
  L.keyboard_word = 0;
}

void main_loop(void) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t sim_period = freq / 60;
  uint64_t start = SDL_GetPerformanceCounter();
  uint64_t sim_deadline = start, present_deadline = start, last_present = start;
  for (;;) {
    if (!shell.headless) drain_events();
    uint64_t now = SDL_GetPerformanceCounter();
    if (L.background) {
      audio_device_pause(true);
      SDL_Delay(20);
      sim_deadline = now;
    } else {
      video_turn();
      apply_gameplay_options();
      const bool offline = cmdline_options.netplay_role == NETPLAY_ROLE_NONE;
      const bool pause_audio = L.menu_return_requested || L.menu_return_waiting || (L.quit_dialog && offline);
      audio_device_pause(pause_audio);
      if (L.menu_return_requested) start_menu_return();
      if (L.menu_return_waiting && menu_is_open()) menu_close();

      bool produced = false;
      const bool due = shell.headless || now >= sim_deadline;
      if (due) {
        if (L.quit_dialog && offline) {
          pad_poll_all();
          take_snapshot();
          L.keyboard_word = 0;
          produced = true;
        } else {
          produced = simulate_frame(freq);
        }
        if (!shell.headless) {
          toast_tick();
          // A controls page waiting for a controller input reads the raw
          // inputs of every player once a frame.
          if (menu_capturing_input())
            for (int i = 0; i < 4; i++) menu_bind_pad(i, pad_capture_input(i));
        }
        sim_deadline += sim_period;
        if (sim_deadline + 4 * sim_period < now) sim_deadline = now;
      }

      if (!shell.headless) {
        const int32_t fps = native_config.target_fps;
        const uint64_t P = fps >= 1 ? freq / (uint64_t)fps : 0;
        bool present = produced;
        if (!present) {
          present = (P == 0 || now >= present_deadline) && (now < sim_deadline || now - last_present >= 4 * sim_period);
        }
        video_set_quit_choice((uint8_t)L.dialog_choice);
        if (present && video_present(L.quit_dialog)) {
          last_present = present_last_time();
          if (P != 0) {
            present_deadline += P;
            if (present_deadline + 4 * P < now) present_deadline = now;
          }
        }
        if (!native_config.vsync) {
          uint64_t target = (P == 0) ? sim_deadline : std::min(present_deadline, sim_deadline);
          uint64_t again = SDL_GetPerformanceCounter();
          if (again < target) {
            uint32_t ms = (uint32_t)((target - again) * 1000 / freq);
            if (ms) SDL_Delay(ms);
          }
        }
      }
    }
    if (shell.frame_limit > 0 && shell.frame_count >= (uint32_t)shell.frame_limit) {
      printf("[Done] Target frame count reached: %u frames\n", shell.frame_count);
      break;
    }
    if (plat_stop_signal() && !quit_requested()) {
      plat_stop_seen();
      request_quit();
    }
    if (quit_requested()) break;
  }
}
