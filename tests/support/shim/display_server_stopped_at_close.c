// Preloaded into a windowed run (LD_PRELOAD) by the tests of a display
// server that stops answering while a call of the run talks to it: the
// first SDL_DestroyRenderer (the window's close) sends SIGSTOP to the
// process STOPPED_SERVER_PID names, then goes on to SDL's own. With
// STOPPED_AT_VIDEO_QUIT set, the first SDL_QuitSubSystem that ends the video
// (the display probe's hold let go) stops it instead, and the window's
// close does not.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/types.h>

static int g_stopped = 0;

// Stops the server once; only a process of its own: 0 or less would stop
// a whole group, or every process there is.
static void stop_server(void) {
  const char *pid = getenv("STOPPED_SERVER_PID");
  if (!g_stopped && pid && atoi(pid) > 0) {
    g_stopped = 1;
    kill((pid_t)atoi(pid), SIGSTOP);
  }
}

void SDL_DestroyRenderer(void *renderer) {
  if (!getenv("STOPPED_AT_VIDEO_QUIT")) stop_server();
  static void (*sdl_destroy)(void *) = 0;
  if (!sdl_destroy) sdl_destroy = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_DestroyRenderer");
  if (sdl_destroy) sdl_destroy(renderer);
}

void SDL_QuitSubSystem(uint32_t flags) {
  const uint32_t kVideo = 0x00000020u;  // SDL_INIT_VIDEO
  if ((flags & kVideo) && getenv("STOPPED_AT_VIDEO_QUIT")) stop_server();
  static void (*sdl_quit)(uint32_t) = 0;
  if (!sdl_quit) sdl_quit = (void (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_QuitSubSystem");
  if (sdl_quit) sdl_quit(flags);
}
