// Preloaded into a windowed run (LD_PRELOAD) by the tests of a display
// server that stops answering once the run's shutdown has begun: the first
// SDL_DestroyRenderer (the window's close) sends SIGSTOP to the process
// STOPPED_SERVER_PID names, then goes on to SDL's own.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>

void SDL_DestroyRenderer(void *renderer) {
  static int stopped = 0;
  const char *pid = getenv("STOPPED_SERVER_PID");
  // Only a process of its own: 0 or less would stop a whole group, or
  // every process there is.
  if (!stopped && pid && atoi(pid) > 0) {
    stopped = 1;
    kill((pid_t)atoi(pid), SIGSTOP);
  }
  static void (*sdl_destroy)(void *) = 0;
  if (!sdl_destroy) sdl_destroy = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_DestroyRenderer");
  if (sdl_destroy) sdl_destroy(renderer);
}
