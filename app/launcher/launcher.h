// The launcher: a window of its own before the game starts, in which the user
// picks the ROM image (file dialog or a file dropped onto the window),
// changes a few settings, reads the keyboard help or arranges an online match.
//
// The shell calls launcher_run once at start-up (launcher mode and no --rom):
//   char path[CONFIG_PATH_CAP];  // filled from native_config.rom_path
//   uint8_t match[ONLINE_MATCH_RECORD_SIZE];
//   int r = launcher_run(&native_config, path, sizeof path, match);
//   config_save(...);  // the launcher may have changed four settings
//   r == 0: exit 0; r == 1: play the ROM in `path`; r == 2: online match in `match`;
//   r == 3: no window could be opened and `path` names no cartridge to play.
#pragma once
#include <cstddef>
#include <cstdint>

#include "app/config/config.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef union SDL_Event SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

#include "app/overlay/baked_font.h"

enum {
  LAUNCHER_WELCOME = 0,
  LAUNCHER_MAIN = 1,
  LAUNCHER_ONLINE = 2,
  LAUNCHER_OPTIONS = 3,
  LAUNCHER_CONTROLS = 4,
  LAUNCHER_HOST = 5,
  LAUNCHER_JOIN = 6,
  LAUNCHER_SCREENS = 7,

  LAUNCHER_QUIT = 0,
  LAUNCHER_PLAY = 1,
  LAUNCHER_ONLINE_MATCH = 2,
  // No window could be opened (no video driver, no display) and the stored
  // path names no cartridge it accepts: nobody chose to quit, so the caller
  // must not end as if the user had closed it.
  LAUNCHER_NO_WINDOW = 3,

  LAUNCHER_STATUS_CAP = 160,
  LAUNCHER_INVITE_CAP = 24,  // 23 characters
  LAUNCHER_MAX_HITS = 8,
  ONLINE_MATCH_RECORD_SIZE = 140,
};

struct LauncherState {
  uint32_t screen;
  uint32_t selected;
  uint8_t rom_ready;
  char status[LAUNCHER_STATUS_CAP];
  uint8_t status_error;
  char *rom_path;  // the caller's buffer that receives an accepted path
  size_t rom_path_cap;
  NativeConfig *settings;
  uint8_t running;
  int32_t result;
  char invite[LAUNCHER_INVITE_CAP];
};

struct LauncherHit {
  float x, y, w, h;  // canvas units
};

// The launcher window and everything it draws with.
struct LauncherWindow {
  LauncherState state;
  SDL_Window *window;
  SDL_Renderer *renderer;
  uint8_t vsync;
  SDL_Texture *title;
  int32_t title_w, title_h;
  SDL_Texture *icon;
  BakedFont f44, f28, f20;
  SDL_GameController *controller;
  int axis_prev;
  float scale;  // canvas to output pixels
  float canvas_w, canvas_h;
  float pointer_factor;  // window pixels to canvas units
  LauncherHit hits[LAUNCHER_MAX_HITS];
  int hit_count;
  void *match;         // 140-byte OnlineMatchRecord
  uint8_t text_input;  // SDL text input started for the code entry
};

// Entries on a screen (0 for an unknown screen).
uint32_t launcher_entry_count(uint32_t screen);

// Checks `path` and, when it passes, makes it the launcher's ROM.
void launcher_accept_rom(LauncherState *s, const char *path);
// Opens the file dialog and accepts a chosen file. While the dialog is open
// the window keeps drawing; what was typed or clicked into it meanwhile is
// dropped afterwards.
void launcher_choose_rom(LauncherState *s);
// Performs the selected entry of the current screen.
void launcher_activate(LauncherState *s);
// Escape, Backspace, right mouse button, controller B or Back.
void launcher_back(LauncherState *s);
// Selection by `step` (+1 / -1), wrapping over the screen's entries.
void launcher_move(LauncherState *s, int step);
// Changes the selected option on the options screen: +1 up, -1 down.
void launcher_option(LauncherState *s, int dir);
// Typed text on the code entry screen.
void launcher_text_input(LauncherState *s, const char *text);
// Leaves the lobby screens back to the online menu.
void launcher_cancel_lobby(LauncherState *s);
// Name of an output_resolution value ("AUTO", "1280 x 720", ...).
const char *launcher_resolution_name(int32_t value);

// The window's life, in the steps launcher_run takes:
// open (SDL, the stop handler for SIGINT, SIGTERM and SIGHUP, window,
// renderer, textures, fonts, first screen): 0, or -1 when SDL or the window
// cannot be had (nothing stays open then);
int launcher_open(LauncherWindow *w, NativeConfig *cfg, char *rom_path, size_t cap, void *match);
// one frame's work before drawing (scale, events, a stop request, lobby,
// full-screen switch): false when the loop ends;
bool launcher_step(LauncherWindow *w);
// one event (launcher_step hands every pending event here);
void launcher_handle_event(LauncherWindow *w, const SDL_Event *e);
// the frame's picture (not presented);
void launcher_draw(LauncherWindow *w);
// close: frees everything, shuts SDL's subsystems down, returns the result.
int launcher_close(LauncherWindow *w);

// Runs the launcher window. Returns 0 quit, 1 play (the accepted path is in
// rom_path), 2 online match arranged (`match` filled). Without a window it
// answers 1 when rom_path already names the supported ROM, else 3
// (LAUNCHER_NO_WINDOW).
int launcher_run(NativeConfig *cfg, char *rom_path, size_t cap, void *match);
