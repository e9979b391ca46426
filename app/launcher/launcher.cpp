// The launcher window.
#include "app/launcher/launcher.h"

#include <SDL.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/launcher/rom_check.h"
#include "app/overlay/embedded_assets.h"
#include "net/lobby/lobby.h"
#include "platform/platform.h"
#include "platform/stall_watch.h"

namespace {

// Red is the lowest byte of these colours and blue the highest of the three, the reverse of the
// usual hex notation.
const uint32_t kGold = 0x40D6FF;   // (255, 214, 64)
const uint32_t kLight = 0xF5E6E1;  // (225, 230, 245)
const uint32_t kGrey = 0xA5928C;   // (140, 146, 165)
const uint32_t kRed = 0x6E78FF;    // (255, 120, 110)
const uint32_t kGreen = 0x96E696;  // (150, 230, 150)

// Smallest canvas the screens are laid out for. launcher_step scales it to the window, and the
// canvas grows along one axis when the window has another shape.
const float kCanvasW = 1280.0f, kCanvasH = 720.0f, kPanelW = 560.0f;

const char kNoDialog[] = "No file dialog here: drop the ROM file onto this window, or start with --rom FILE.";

// True while no lobby attempt is under way, which is when JOIN may start one and the buttons read
// BACK or JOIN instead of CANCEL.
bool lobby_open_or_failed(int st) { return st == LOBBY_IDLE || st == LOBBY_FAILED; }

void set_status(LauncherState *s, const char *text, uint8_t error) {
  snprintf(s->status, sizeof s->status, "%s", text);
  s->status_error = error;
}

// The entry has to be valid for the new screen, as it is not checked. Ways back pass the entry
// that led to the screen left, so the highlight returns to where the user was.
void go(LauncherState *s, uint32_t screen, uint32_t entry) {
  s->screen = screen;
  s->selected = entry;
}

// Ends nothing by itself: launcher_step returns false once it sees running at 0, and
// launcher_close hands the result on.
void stop(LauncherState *s, int32_t result) {
  s->running = 0;
  s->result = result;
}

// The game's seconds for the little animations, on the program clock.
double seconds_now(void) { return (double)plat_ticks_ms() / 1000.0; }

// The open launcher window, which the file dialog's wait keeps drawing.
LauncherWindow *g_window = nullptr;

// Input for the window that came while the file dialog was open goes: the
// user meant it for the dialog (a Return there would open it again here).
void drop_input(void) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  // Pumping first brings in what the system still holds, so that the flushes below catch it as
  // well.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEMOTION - 1);  // keys and text
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_JOYAXISMOTION - 1);
  // The ranges leave out quit, window, file drop and controller device events, which must still
  // reach launcher_handle_event after the dialog closes.
  SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
}

// One turn of the dialog's wait: the window is drawn as it stands.
void dialog_tick(void *ctx) {
  LauncherWindow *w = (LauncherWindow *)ctx;
  {
    // The braces end this mark before launcher_draw runs; the second mark lasts to the end of the
    // function.
    PlatStallMark in_the_display_server;
    drop_input();
  }
  // No event is handled here, so the screen and selection stay as they were when the dialog
  // opened.
  launcher_draw(w);
  PlatStallMark in_the_display_server;
  SDL_RenderPresent(w->renderer);
}

}  // namespace

uint32_t launcher_entry_count(uint32_t screen) {
  // Indexed by screen number, and it must agree with the entries launcher_draw shows and the cases
  // in launcher_activate. A screen number past the table gives 0, which makes launcher_move do
  // nothing.
  static const uint32_t kCounts[LAUNCHER_SCREENS] = {2, 5, 3, 6, 1, 1, 1};
  return screen < LAUNCHER_SCREENS ? kCounts[screen] : 0;
}

const char *launcher_resolution_name(int32_t value) {
  static const char *const kNames[5] = {"AUTO", "1280 x 720", "1920 x 1080", "2560 x 1440", "3840 x 2160"};
  // The cast makes negative values large, so these too come out as AUTO.
  return (uint32_t)value < 5 ? kNames[value] : kNames[0];
}

void launcher_accept_rom(LauncherState *s, const char *path) {
  char buf[1024];
  // A private copy is needed because launcher_open passes the state's own rom_path buffer;
  // printing that buffer into itself would be undefined.
  snprintf(buf, sizeof buf, "%s", path ? path : "");
  char msg[ROM_MESSAGE_CAP];
  // A refused file changes just the status line. A ROM accepted earlier stays ready, with its path
  // intact.
  if (!rom_check(buf, msg, sizeof msg)) {
    set_status(s, msg, 1);
    return;
  }
  if (s->rom_path && s->rom_path_cap > 0) snprintf(s->rom_path, s->rom_path_cap, "%s", buf);
  s->rom_ready = 1;
  // Keeps what follows the last separator, of either kind, so both path styles show a plain file
  // name.
  const char *name = buf;
  for (const char *p = buf; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  // Long names are cut to the status line's 159 characters.
  size_t n = strlen(name), room = sizeof s->status - 6;
  memcpy(s->status, "ROM: ", 5);
  memcpy(s->status + 5, name, n < room ? n : room);
  s->status[5 + (n < room ? n : room)] = '\0';
  s->status_error = 0;
  // Moves on from the welcome screen only. A ROM chosen in the options or dropped elsewhere leaves
  // the user on that screen.
  if (s->screen == LAUNCHER_WELCOME) go(s, LAUNCHER_MAIN, 0);
}

void launcher_choose_rom(LauncherState *s) {
  if (!rom_dialog_available()) {
    // SDL has no file dialog of its own; say how else the ROM gets in.
    set_status(s, kNoDialog, 0);
    return;
  }
  char path[1024];
  // The ticking dialog draws the window while it waits, so it is used just when this state belongs
  // to the open one. Otherwise the plain dialog runs.
  LauncherWindow *w = g_window && &g_window->state == s ? g_window : nullptr;
  const bool chosen = w ? rom_choose_file_tick(path, sizeof path, dialog_tick, w) : rom_choose_file(path, sizeof path);
  // Needed after a cancelled dialog as well, and before the new screen can react to a key meant
  // for the dialog.
  drop_input();
  if (chosen && path[0]) launcher_accept_rom(s, path);
}

void launcher_cancel_lobby(LauncherState *s) {
  // Read before go changes the screen. It decides whether text input has to stop and whether HOST
  // GAME or JOIN GAME is highlighted afterwards.
  const bool from_join = s->screen == LAUNCHER_JOIN;
  lobby_reset();
  if (from_join) SDL_StopTextInput();
  go(s, LAUNCHER_ONLINE, from_join ? 1 : 0);
}

// Writes straight into the caller's NativeConfig. Entries above 3 are actions, not settings, and
// are ignored here so that Left and Right cannot trigger them.
void launcher_option(LauncherState *s, int dir) {
  if (s->screen != LAUNCHER_OPTIONS || s->selected > 3 || !s->settings) return;
  NativeConfig *c = s->settings;
  switch (s->selected) {
    case 0: c->fullscreen = c->fullscreen ? 0 : 1; break;
    // Adding 6 or 4 before the remainder steps one up or down among five values without a negative
    // operand: from 0, left gives 4, and from 4, right gives 10 % 5 = 0.
    case 1: c->output_resolution = (c->output_resolution + (dir > 0 ? 6 : 4)) % 5; break;
    case 2:
      // Steps of 10 held within 0 to 100, so 95 goes up to 100 and 5 goes down to 0.
      c->master_volume = dir > 0 ? (c->master_volume + 10 > 100 ? 100 : c->master_volume + 10)
                                 : (c->master_volume - 10 < 0 ? 0 : c->master_volume - 10);
      break;
    case 3: c->ball_shadow = c->ball_shadow ? 0 : 1; break;
  }
}

void launcher_move(LauncherState *s, int step) {
  uint32_t n = launcher_entry_count(s->screen);
  if (n == 0) return;
  // Adding n after the first remainder handles stepping up from the top, as C++ keeps the sign:
  // with five entries, 0 and -1 give -1, then 4. From 4 with +1 the result is 0.
  s->selected = (uint32_t)(((int64_t)s->selected + step) % (int64_t)n + n) % n;
}

// Entry numbers here follow the order in which launcher_draw lists the labels, so reordering a
// menu means changing both. Without an accepted ROM, PLAY and ONLINE lead to the file choice
// instead.
void launcher_activate(LauncherState *s) {
  const uint32_t e = s->selected;
  switch (s->screen) {
    case LAUNCHER_WELCOME:
      if (e == 0) launcher_choose_rom(s);
      else if (e == 1) stop(s, LAUNCHER_QUIT);
      break;
    case LAUNCHER_MAIN:
      switch (e) {
        case 0:
          if (s->rom_ready) stop(s, LAUNCHER_PLAY);
          else launcher_choose_rom(s);
          break;
        case 1:
          if (s->rom_ready) go(s, LAUNCHER_ONLINE, 0);
          else launcher_choose_rom(s);
          break;
        case 2: go(s, LAUNCHER_OPTIONS, 0); break;
        case 3: go(s, LAUNCHER_CONTROLS, 0); break;
        case 4: stop(s, LAUNCHER_QUIT); break;
      }
      break;
    case LAUNCHER_ONLINE:
      if (e == 0) {
        go(s, LAUNCHER_HOST, 0);
        lobby_host_start();
      } else if (e == 1) {
        // Text input is on just for the join screen; launcher_cancel_lobby stops it on the way
        // out, and launcher_close does if the window ends there. The previous code is erased on
        // each entry.
        SDL_StartTextInput();
        s->invite[0] = '\0';
        go(s, LAUNCHER_JOIN, 0);
      } else if (e == 2) {
        go(s, LAUNCHER_MAIN, 1);
      }
      break;
    case LAUNCHER_OPTIONS:
      if (e <= 3) launcher_option(s, +1);
      else if (e == 4) launcher_choose_rom(s);
      else if (e == 5) go(s, LAUNCHER_MAIN, 2);
      break;
    case LAUNCHER_CONTROLS: go(s, LAUNCHER_MAIN, 3); break;
    case LAUNCHER_HOST: launcher_cancel_lobby(s); break;
    case LAUNCHER_JOIN:
      // One entry does two jobs. While no attempt runs it starts one with the typed code, also
      // after a failure, when the code is still there to be corrected; during an attempt it
      // cancels.
      if (lobby_open_or_failed(lobby_poll())) lobby_join_start(s->invite);
      else launcher_cancel_lobby(s);
      break;
  }
}

// Steps one level up, and from the two top screens it quits. Lobby screens go through
// launcher_cancel_lobby so that the attempt ends with them.
void launcher_back(LauncherState *s) {
  switch (s->screen) {
    case LAUNCHER_WELCOME:
    case LAUNCHER_MAIN: stop(s, LAUNCHER_QUIT); break;
    case LAUNCHER_HOST:
    case LAUNCHER_JOIN: launcher_cancel_lobby(s); break;
    case LAUNCHER_ONLINE: go(s, LAUNCHER_MAIN, 1); break;
    case LAUNCHER_OPTIONS: go(s, LAUNCHER_MAIN, 2); break;
    case LAUNCHER_CONTROLS: go(s, LAUNCHER_MAIN, 3); break;
  }
}

void launcher_text_input(LauncherState *s, const char *text) {
  if (s->screen != LAUNCHER_JOIN || !text) return;
  size_t len = strlen(s->invite);
  // Text that might not fit is refused whole, not cut, so a pasted code is not silently shortened.
  // The length counts characters the filter would drop, too.
  if (len + strlen(text) >= LAUNCHER_INVITE_CAP) return;
  for (const char *p = text; *p && len < LAUNCHER_INVITE_CAP - 1; p++) {
    unsigned char c = (unsigned char)*p;
    // Keeps ASCII letters, digits and hyphens in upper case: "ab-1 c" becomes "AB-1C". The limit
    // of 128 keeps bytes of longer UTF-8 characters away from isalnum.
    if (c == '-' || (c < 128 && isalnum(c))) s->invite[len++] = (char)toupper(c);
  }
  s->invite[len] = '\0';
}

// ---- Events ---------------------------------------------------------------------------

namespace {

void toggle_fullscreen(LauncherState *s) {
  // Changes the setting alone; launcher_step notices the difference and switches the window.
  if (s->settings) s->settings->fullscreen = s->settings->fullscreen ? 0 : 1;
}

void key_down(LauncherState *s, SDL_Scancode k) {
  // The join screen has its own key table because W, A, S, D and Space would otherwise steer the
  // menu while a code is typed. The letters themselves arrive as SDL_TEXTINPUT, and Backspace
  // edits the code instead of going back.
  if (s->screen == LAUNCHER_JOIN) {
    switch (k) {
      case SDL_SCANCODE_BACKSPACE: {
        size_t n = strlen(s->invite);
        // One byte is one character here, as launcher_text_input lets in ASCII alone.
        if (n) s->invite[n - 1] = '\0';
        break;
      }
      case SDL_SCANCODE_TAB:
      case SDL_SCANCODE_DOWN: launcher_move(s, +1); break;
      case SDL_SCANCODE_UP: launcher_move(s, -1); break;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER: launcher_activate(s); break;
      case SDL_SCANCODE_ESCAPE: launcher_cancel_lobby(s); break;
      case SDL_SCANCODE_F11: toggle_fullscreen(s); break;
      default: break;
    }
    return;
  }
  switch (k) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE: launcher_back(s); break;
    case SDL_SCANCODE_TAB:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN: launcher_move(s, +1); break;
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP: launcher_move(s, -1); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_KP_ENTER: launcher_activate(s); break;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT: launcher_option(s, -1); break;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT: launcher_option(s, +1); break;
    case SDL_SCANCODE_F11: toggle_fullscreen(s); break;
    default: break;
  }
}

bool hit_contains(const LauncherHit &h, float x, float y) {
  return x >= h.x && x < h.x + h.w && y >= h.y && y < h.y + h.h;
}

}  // namespace

// Works with the hit areas and pointer factor of the last drawn frame, and turns keyboard, mouse
// and controller input into the same few actions.
void launcher_handle_event(LauncherWindow *w, const SDL_Event *e) {
  LauncherState *s = &w->state;
  switch (e->type) {
    case SDL_QUIT: stop(s, LAUNCHER_QUIT); break;
    case SDL_KEYDOWN: key_down(s, e->key.keysym.scancode); break;
    case SDL_TEXTINPUT:
      if (s->screen == LAUNCHER_JOIN) launcher_text_input(s, e->text.text);
      break;
    case SDL_MOUSEMOTION: {
      const float x = e->motion.x * w->pointer_factor, y = e->motion.y * w->pointer_factor;
      for (int i = 0; i < w->hit_count; i++)
        if (hit_contains(w->hits[i], x, y)) s->selected = (uint32_t)i;
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e->button.button == SDL_BUTTON_RIGHT) {
        launcher_back(s);
        break;
      }
      if (e->button.button != SDL_BUTTON_LEFT) break;
      const float x = e->button.x * w->pointer_factor, y = e->button.y * w->pointer_factor;
      for (int i = 0; i < w->hit_count; i++) {
        if (!hit_contains(w->hits[i], x, y)) continue;
        s->selected = (uint32_t)i;
        launcher_activate(s);
        // Stop after the first hit: activating may have changed the screen, and the remaining
        // areas belong to the old one.
        break;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e->caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      const int dir = e->caxis.value < -16000 ? -1 : (e->caxis.value > 16000 ? 1 : 0);
      // One push makes one step. The stick has to come back within 16000 of the centre, or cross
      // to the other side, before it moves the selection again.
      if (dir != 0 && dir != w->axis_prev) launcher_move(s, dir);
      w->axis_prev = dir;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e->cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: launcher_activate(s); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: launcher_back(s); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: launcher_move(s, -1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: launcher_move(s, +1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: launcher_option(s, -1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: launcher_option(s, +1); break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // The first controller found is kept, and later ones are not opened. launcher_close closes
      // it.
      if (!w->controller) w->controller = SDL_GameControllerOpen(e->cdevice.which);
      break;
    case SDL_DROPFILE:
      if (e->drop.file) {
        launcher_accept_rom(s, e->drop.file);
        // SDL allocates the dropped path and leaves freeing it to the receiver.
        // launcher_accept_rom has made its own copy by then.
        SDL_free(e->drop.file);
      }
      break;
  }
}

// ---- Window life ------------------------------------------------------------------------

namespace {
// Shared by init and quit so that the two stay balanced; SDL counts the uses of each subsystem.
const uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
}

// The window, its renderer and what is drawn with it: this talks to the
// display server throughout (marked, so that a server that stops answering
// cannot hold a stop).
static int open_launcher_window(LauncherWindow *w, const NativeConfig *cfg) {
  // Zeroing comes first: launcher_close and the drawing code tell by null pointers what was not
  // created.
  memset(w, 0, sizeof *w);
  const bool started = SDL_InitSubSystem(kSubsystems) == 0;
  plat_stall_check();
  if (!started) {
    fprintf(stderr, "[Launcher] SDL init failed: %s\n", SDL_GetError());
    return -1;
  }
  // SIGINT, SIGTERM and SIGHUP end the launcher as they end every other wait
  // of the program, the file dialog's too (SDL's handler would only queue a
  // quit that nothing reads while the dialog is open).
  plat_install_stop_handler();
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (cfg && cfg->fullscreen == 1) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window = SDL_CreateWindow("Brelvar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
  if (w->window) {
    w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback and leaves vsync at 0, which tells launcher_run to
    // pace the loop itself.
    if (w->renderer) w->vsync = 1;
    else w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
  }
  plat_stall_check();  // a run the watch took from the calls above says nothing more
  if (!w->window || !w->renderer) {
    fprintf(stderr, "[Launcher] No window: %s\n", SDL_GetError());
    // On failure, what was opened is undone here, so the caller must not call launcher_close.
    if (w->window) SDL_DestroyWindow(w->window);
    w->window = nullptr;
    SDL_QuitSubSystem(kSubsystems);
    return -1;
  }
  SDL_SetRenderDrawBlendMode(w->renderer, SDL_BLENDMODE_BLEND);

  w->title =
      texture_from_png(w->renderer, embedded_title_png, (int32_t)embedded_title_png_size, &w->title_w, &w->title_h);
  w->icon =
      texture_from_png(w->renderer, embedded_select_icon_png, (int32_t)embedded_select_icon_png_size, nullptr, nullptr);
  font_bake(&w->f44, w->renderer, 44.0f);
  font_bake(&w->f28, w->renderer, 28.0f);
  font_bake(&w->f20, w->renderer, 20.0f);
  return 0;
}

int launcher_open(LauncherWindow *w, NativeConfig *cfg, char *rom_path, size_t cap, void *match) {
  plat_stall_enter();
  const int opened = open_launcher_window(w, cfg);
  plat_stall_leave();
  if (opened != 0) return opened;
  LauncherState *s = &w->state;
  // The path buffer, its size and the screen must be in place before launcher_accept_rom runs
  // below, since it writes the path and looks at the screen.
  s->rom_path = rom_path;
  s->rom_path_cap = cap;
  s->settings = cfg;
  s->screen = LAUNCHER_MAIN;
  s->selected = 0;
  s->running = 1;
  // Stays as the result unless an action sets another one.
  s->result = LAUNCHER_QUIT;
  w->match = match;
  w->scale = 1.0f;
  w->pointer_factor = 1.0f;
  w->canvas_w = kCanvasW;
  w->canvas_h = kCanvasH;
  if (rom_path && rom_path[0]) launcher_accept_rom(s, rom_path);
  // A missing or refused ROM leads to the welcome screen. Its check message is wiped, so the first
  // start shows the invitation without an error.
  if (!s->rom_ready) {
    go(s, LAUNCHER_WELCOME, 0);
    s->status[0] = '\0';
    s->status_error = 0;
  }
  g_window = w;
  return 0;
}

// Order matters: the scale is refreshed before events, since pointer positions depend on it, and
// the lobby and fullscreen state are checked after them. Returns false when the launcher should
// close.
bool launcher_step(LauncherWindow *w) {
  LauncherState *s = &w->state;
  int out_w = 0, out_h = 0, win_w = 0, win_h = 0;
  plat_stall_enter();
  SDL_GetRendererOutputSize(w->renderer, &out_w, &out_h);
  SDL_GetWindowSize(w->window, &win_w, &win_h);
  plat_stall_leave();
  // The smaller ratio makes the whole canvas fit. An output of 1920 x 1200 gives 1.5 and a canvas
  // of 1280 x 800, so the extra height becomes room instead of distortion.
  float sc = std::fmin((float)out_w / kCanvasW, (float)out_h / kCanvasH);
  // Written as a negation to catch zero and not-a-number alike; the divisions below need a
  // positive scale.
  if (!(sc > 0.0f)) sc = 1.0f;
  w->scale = sc;
  SDL_RenderSetScale(w->renderer, sc, sc);
  w->canvas_w = (float)out_w / sc;
  w->canvas_h = (float)out_h / sc;
  // Converts window units to canvas units, including high-density displays. A 1280 wide window
  // with 2560 output pixels has a scale of 2 and a factor of 1; a plain 1920 wide one has 1 / 1.5,
  // so pointer 960 becomes 640.
  w->pointer_factor = (win_w < 1 ? 1.0f : (float)out_w / (float)win_w) / sc;

  SDL_Event e;
  for (;;) {
    {
      // The mark covers the poll alone and ends before the event is handled, which can take as
      // long as a file dialog stays open.
      PlatStallMark in_the_display_server;
      if (!SDL_PollEvent(&e)) break;
    }
    launcher_handle_event(w, &e);
  }
  // Comes after the events so that a stop request overrides a choice made in the same step.
  if (plat_stop_seen()) stop(s, LAUNCHER_QUIT);
  if (!s->running) return false;

  if (s->screen == LAUNCHER_HOST || s->screen == LAUNCHER_JOIN) {
    // The match is taken only once it is arranged. If taking it fails, the launcher carries on and
    // tries again at the next step.
    if (lobby_poll() == LOBBY_ARRANGED && lobby_take_match((OnlineMatchRecord *)w->match)) {
      stop(s, LAUNCHER_ONLINE_MATCH);
      return false;
    }
  }
  if (s->settings) {
    PlatStallMark in_the_display_server;
    const bool is_full =
        (SDL_GetWindowFlags(w->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool want_full = s->settings->fullscreen == 1;
    if (is_full != want_full) SDL_SetWindowFullscreen(w->window, want_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  return true;
}

int launcher_close(LauncherWindow *w) {
  LauncherState *s = &w->state;
  // Cleared before anything is destroyed, so launcher_choose_rom cannot pick up a window that is
  // going away.
  if (g_window == w) g_window = nullptr;
  plat_stall_enter();
  if (w->controller) SDL_GameControllerClose(w->controller);
  // Textures go before the renderer and the renderer before the window, because each depends on
  // the next.
  if (w->title) SDL_DestroyTexture(w->title);
  if (w->icon) SDL_DestroyTexture(w->icon);
  font_release(&w->f44);
  font_release(&w->f28);
  font_release(&w->f20);
  if (w->renderer) SDL_DestroyRenderer(w->renderer);
  if (w->window) SDL_DestroyWindow(w->window);
  if (s->screen == LAUNCHER_JOIN) SDL_StopTextInput();
  plat_stall_leave();
  // An arranged match keeps the lobby as it is for what follows; all other results reset it.
  if (s->result != LAUNCHER_ONLINE_MATCH) lobby_reset();
  PlatStallMark in_the_display_server;
  SDL_QuitSubSystem(kSubsystems);
  int32_t result = s->result;
  w->controller = nullptr;
  w->title = w->icon = nullptr;
  w->renderer = nullptr;
  w->window = nullptr;
  return result;
}

// The state settled by launcher_step is what launcher_draw shows, and the hit areas drawn are what
// the next step tests.
int launcher_run(NativeConfig *cfg, char *rom_path, size_t cap, void *match) {
  static LauncherWindow w;  // large (fonts, state); one launcher per process
  if (launcher_open(&w, cfg, rom_path, cap, match) != 0)
    return rom_check(rom_path, nullptr, 0) ? LAUNCHER_PLAY : LAUNCHER_NO_WINDOW;
  while (launcher_step(&w)) {
    const uint64_t started = plat_ticks_ms();
    launcher_draw(&w);
    plat_stall_enter();
    SDL_RenderPresent(w.renderer);
    plat_stall_leave();
    // Without vertical sync the loop would spin; hold it near 60 frames/s.
    if (!w.vsync) {
      const uint64_t spent = plat_ticks_ms() - started;
      if (spent < 16) SDL_Delay((uint32_t)(16 - spent));
    }
  }
  return launcher_close(&w);
}

// ---- Drawing ------------------------------------------------------------------------------

namespace {

void text_centred(LauncherWindow *w, const BakedFont *f, const char *text, float cx, float y, uint32_t colour) {
  font_draw_text(w->renderer, f, text, cx - font_text_width(f, text) / 2.0f, y, colour);
}

void add_hit(LauncherWindow *w, float x, float y, float wd, float ht) {
  // Areas beyond the limit are dropped: such an entry would still be drawn but not react to the
  // pointer.
  if (w->hit_count < LAUNCHER_MAX_HITS) w->hits[w->hit_count++] = {x, y, wd, ht};
}

void draw_icon(LauncherWindow *w, const BakedFont *f, const char *text, float cx, float row_top) {
  if (!w->icon) return;
  const float size = 1.05f * f->pixel_height;
  // The icon sits 18 units left of the centred text and sways by 3 units either way, one swing
  // taking about 1.26 seconds.
  const float left = cx - font_text_width(f, text) / 2.0f - size - 18.0f + 3.0f * (float)std::sin(5.0 * seconds_now());
  SDL_FRect r = {left, row_top + (f->pixel_height - size) / 2.0f + 2.0f, size, size};
  SDL_RenderCopyF(w->renderer, w->icon, nullptr, &r);
}

// Menu entries of screens 0..3.
void draw_entries(LauncherWindow *w, const BakedFont *f, const char *const *labels, int n, float top, float row_h,
                  float cx, float panel_left) {
  for (int i = 0; i < n; i++) {
    const float y = top + row_h * (float)i;
    const bool sel = w->state.selected == (uint32_t)i;
    text_centred(w, f, labels[i], cx, y, sel ? kGold : kLight);
    // Areas start 6 units above the text and are one row high, so neighbouring rows meet without a
    // gap or overlap. They span the panel, making the whole row clickable.
    add_hit(w, panel_left, y - 6.0f, kPanelW, row_h);
    if (sel) draw_icon(w, f, labels[i], cx, y);
  }
}

}  // namespace

void launcher_draw(LauncherWindow *w) {
  SDL_Renderer *r = w->renderer;
  LauncherState *s = &w->state;
  const float cw = w->canvas_w, ch = w->canvas_h, cx = cw / 2.0f, cy = ch / 2.0f;
  const float panel_left = cx - kPanelW / 2.0f;
  // The areas are rebuilt with each frame, so they match the screen just drawn.
  w->hit_count = 0;

  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 6, 8, 16, 255);
  SDL_RenderClear(r);

  if (w->title && w->title_w > 0 && w->title_h > 0) {
    // Fits the title into 90% of the width and 42% of the height, keeping its proportions. From 4%
    // down it ends at 46% at the latest, above the panel: at 720 units that is 331 against 342.
    const float fit = std::fmin(0.9f * cw / (float)w->title_w, 0.42f * ch / (float)w->title_h);
    const float tw = (float)w->title_w * fit, th = (float)w->title_h * fit;
    SDL_SetTextureColorMod(w->title, 175, 175, 175);
    SDL_FRect dst = {cx - tw / 2.0f, 0.04f * ch, tw, th};
    SDL_RenderCopyF(r, w->title, nullptr, &dst);
  }

  SDL_SetRenderDrawColor(r, 0, 0, 0, 150);
  SDL_FRect panel = {panel_left, cy - 18.0f, kPanelW, 0.88f * ch - (cy - 18.0f)};
  SDL_RenderFillRectF(r, &panel);

  char buf[4][64];
  switch (s->screen) {
    case LAUNCHER_WELCOME: {
      text_centred(w, &w->f28, "WELCOME TO Brelvar", cx, cy - 4.0f, kGold);
      text_centred(w, &w->f20, "To play, select your Strikerion (USA)", cx, cy + 40.0f, kLight);
      text_centred(w, &w->f20, "ROM file. You can also drop the file onto this window.", cx, cy + 66.0f, kLight);
      static const char *const kItems[] = {"SELECT ROM", "QUIT"};
      draw_entries(w, &w->f44, kItems, 2, cy + 112.0f, 54.0f, cx, panel_left);
      break;
    }
    case LAUNCHER_MAIN: {
      const char *items[] = {s->rom_ready ? "PLAY" : "SELECT ROM", "ONLINE", "OPTIONS", "CONTROLS", "QUIT"};
      draw_entries(w, &w->f44, items, 5, cy, 54.0f, cx, panel_left);
      break;
    }
    case LAUNCHER_ONLINE: {
      static const char *const kItems[] = {"HOST GAME", "JOIN GAME", "BACK"};
      draw_entries(w, &w->f28, kItems, 3, cy, 54.0f, cx, panel_left);
      text_centred(w, &w->f20, "Host and send your invite code, or join with your friend's code.", cx, cy + 166.0f,
                   kGrey);
      break;
    }
    case LAUNCHER_OPTIONS: {
      // Settings may be absent; the rows then show OFF, AUTO and 0%, matching launcher_option,
      // which changes nothing in that case.
      const NativeConfig *c = s->settings;
      snprintf(buf[0], sizeof buf[0], "FULLSCREEN   %s", c && c->fullscreen ? "ON" : "OFF");
      snprintf(buf[1], sizeof buf[1], "WINDOW   %s", launcher_resolution_name(c ? c->output_resolution : 0));
      snprintf(buf[2], sizeof buf[2], "VOLUME   %d%%", c ? (int)c->master_volume : 0);
      snprintf(buf[3], sizeof buf[3], "BALL SHADOW   %s", c && c->ball_shadow ? "ON" : "OFF");
      const char *items[] = {buf[0], buf[1], buf[2], buf[3], "CHANGE ROM...", "BACK"};
      draw_entries(w, &w->f28, items, 6, cy, 46.0f, cx, panel_left);
      text_centred(w, &w->f20, "Left / Right to change", cx, cy + 280.0f, kGrey);
      break;
    }
    case LAUNCHER_CONTROLS: {
      text_centred(w, &w->f28, "KEYBOARD  (controllers work automatically)", cx, cy - 6.0f, kGold);
      static const char *const kRows[8][2] = {
          {"Move", "Arrows / WASD"},     {"Short pass (B)", "Z / J"}, {"Shoot (A)", "X / K"}, {"Dash (Y)", "C / U"},
          {"Through ball (X)", "V / I"}, {"L / R", "Q / E"},          {"Start", "Enter"},     {"Select", "Space"}};
      for (int k = 0; k < 8; k++) {
        const float y = cy + 34.0f + 27.0f * (float)k;
        font_draw_text(r, &w->f20, kRows[k][0], cx - 230.0f, y, kLight);
        font_draw_text(r, &w->f20, kRows[k][1], cx + 40.0f, y, kLight);
      }
      // A single area over the whole list, so a click anywhere on it activates entry 0 and goes
      // back.
      add_hit(w, panel_left, cy, kPanelW, 260.0f);
      break;
    }
    case LAUNCHER_HOST:
    case LAUNCHER_JOIN: {
      if (s->screen == LAUNCHER_HOST) {
        text_centred(w, &w->f28, "YOUR INVITE CODE", cx, cy - 4.0f, kGrey);
        const char *code = lobby_invite_code();
        // Dots stand in until the lobby has a code to show.
        text_centred(w, &w->f44, code && code[0] ? code : "...", cx, cy + 34.0f, kGold);
        text_centred(w, &w->f20, "Send this code to your opponent.", cx, cy + 96.0f, kLight);
      } else {
        text_centred(w, &w->f28, "TYPE THE INVITE CODE", cx, cy - 4.0f, kGrey);
        SDL_SetRenderDrawColor(r, 20, 26, 44, 230);
        SDL_FRect box = {cx - 260.0f, cy + 30.0f, 520.0f, 56.0f};
        SDL_RenderFillRectF(r, &box);
      }
      const int st = lobby_poll();
      const bool open = lobby_open_or_failed(st);
      if (s->screen == LAUNCHER_JOIN) {
        // The cursor blinks, changing every half second, while a code can be typed and goes away
        // during an attempt. Its off phase prints a space, so that the cursor still takes up a
        // place in the centred text.
        const bool blink = open && ((plat_ticks_ms() / 500u) & 1u);
        char typed[LAUNCHER_INVITE_CAP + 2];
        snprintf(typed, sizeof typed, "%s%s", s->invite, blink ? "_" : " ");
        text_centred(w, &w->f44, typed, cx, cy + 36.0f, kGold);
      }
      text_centred(w, &w->f20, lobby_status_text(), cx, cy + 132.0f, st == LOBBY_FAILED ? kRed : kLight);
      // Uses the same lobby test as launcher_activate, so the label says what the entry will do.
      const char *label = s->screen == LAUNCHER_HOST ? (open ? "BACK" : "CANCEL") : (open ? "JOIN" : "CANCEL");
      text_centred(w, &w->f28, label, cx, cy + 176.0f, kGold);
      add_hit(w, panel_left, cy + 170.0f, kPanelW, 46.0f);
      draw_icon(w, &w->f28, label, cx, cy + 176.0f);
      if (s->screen == LAUNCHER_JOIN && open) text_centred(w, &w->f20, "Esc to go back", cx, cy + 226.0f, kGrey);
      break;
    }
  }

  // An error wins over a ready ROM: after a bad file is dropped the line turns red although the
  // earlier ROM can still be played.
  const uint32_t status_colour = s->status_error ? kRed : (s->rom_ready ? kGreen : kGrey);
  text_centred(w, &w->f20, s->status, cx, 0.92f * ch, status_colour);
}
