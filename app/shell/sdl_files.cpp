/*
 * Works out from SDL's current drivers and the environment whether SDL or ALSA would write files
 * by themselves. The two sdl_check functions print their own refusal and return false, so a caller
 * has only to stop. Nothing is cached: each answer holds for the moment of the call, and the
 * driver questions mean something only once that SDL subsystem is up.
 */
#include "app/shell/sdl_files.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

// The variable that makes SDL's video driver `driver` save its frames, null
// for a driver that saves none.
const char *frame_saving_variable(const char *driver) {
  if (!driver) return nullptr;
  if (strcmp(driver, "dummy") == 0 || strcmp(driver, "evdev") == 0) return "SDL_VIDEO_DUMMY_SAVE_FRAMES";
  if (strcmp(driver, "offscreen") == 0) return "SDL_VIDEO_OFFSCREEN_SAVE_FRAMES";
  return nullptr;
}

}  // namespace

const char *sdl_disk_audio_file(void) {
  const char *named = getenv("SDL_DISKAUDIOFILE");
  // The result is a literal or points into the environment: never free it, and don't keep it
  // across a change of that variable.
  return named && *named ? named : "sdlaudio.raw";
}

bool sdl_asks_for_disk_audio(void) {
  const char *asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  while (asked && *asked) {
    const char *comma = strchr(asked, ',');
    const size_t len = comma ? (size_t)(comma - asked) : strlen(asked);
    // The length test comes first because a bounded compare alone would accept an empty entry or
    // "di". With "pulse,Disk" the first pass has length 5, the second matches.
    if (len == 4 && SDL_strncasecmp(asked, "disk", len) == 0) return true;
    // After a trailing comma this points at the terminator, which ends the loop as null does.
    asked = comma ? comma + 1 : nullptr;
  }
  return false;
}

bool sdl_disk_audio_started(void) {
  const char *driver = SDL_GetCurrentAudioDriver();
  return driver && strcmp(driver, "disk") == 0;
}

bool sdl_check_audio_device(void) {
  const char *driver = SDL_GetCurrentAudioDriver();
  const char *device = getenv("AUDIODEV");
  if (!driver || strcmp(driver, "alsa") != 0 || !device || !*device) return true;
  fprintf(stderr,
          "[Audio] Cannot open the sound device AUDIODEV names ('%s') on SDL's ALSA driver: ALSA may write the "
          "sound to a file of its own there (its file plugin), under a name the run cannot judge; unset AUDIODEV, "
          "or run with --headless\n",
          plat_shown_value(device).c_str());
  return false;
}

bool sdl_check_saved_frames(void) {
  // With video not started the driver stays null, no variable is found and the check passes.
  const char *driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  const char *variable = frame_saving_variable(driver);
  // SDL asks only whether the variable is there: "0" and "" save too.
  if (!variable || !getenv(variable)) return true;
  fprintf(stderr,
          "[ERROR] %s is in the environment: with the video driver '%s' SDL would write every frame of the window "
          "to a picture file of its own in the working folder, under names the run cannot judge; unset it, or run "
          "with --headless\n",
          variable, driver);
  return false;
}
