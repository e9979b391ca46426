// Preloaded into a run (LD_PRELOAD) by the tests of the disk audio driver's
// file: the first time the program asks SDL which audio driver its sound
// started on (once the sound subsystem is up, just before the device
// opens), a symbolic link is made at AUDIO_LINK_AT leading to AUDIO_LINK_TO,
// as another process could make one during the run; then SDL answers.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

const char *SDL_GetCurrentAudioDriver(void) {
  static int made = 0;
  const char *at = getenv("AUDIO_LINK_AT"), *to = getenv("AUDIO_LINK_TO");
  if (!made && at && to) {
    made = 1;
    if (symlink(to, at) != 0) abort();
  }
  static const char *(*sdl_driver)(void) = 0;
  if (!sdl_driver) sdl_driver = (const char *(*)(void))dlsym(RTLD_NEXT, "SDL_GetCurrentAudioDriver");
  return sdl_driver ? sdl_driver() : 0;
}
