// The run's message boxes. SDL's box waits in the calling thread until the
// user closes it (on X11 in a process of its own that it waits for without
// end), so a stop signal could not end the run while one was up. Each box is
// shown by a child process instead, which the run waits for with the stop in
// view: a stop ends the child (and the box's own process below it) and the
// run goes on to the end the box was shown for.
#include <SDL.h>
#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell/shell.h"
#include "platform/platform.h"

namespace {

// Ends the box's process group: SIGTERM, then SIGKILL for what has not gone
// within 300 ms; the child is reaped either way.
void end_box(pid_t pid) {
  int status = 0;
  kill(-pid, SIGTERM);
  for (int i = 0; i < 30; i++) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) {
      kill(-pid, SIGKILL);  // a box process the child left behind
      return;
    }
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void show_message_box(uint32_t flags, const char *title, const char *text) {
  if (plat_stop_seen()) return;
  fflush(stdout);
  fflush(stderr);
  const pid_t pid = fork();
  // Without a child there is no box: its text has been said in a line
  // already, and a box in this process could not be ended by a stop.
  if (pid < 0) return;
  if (pid == 0) {
    // A group of its own, so that the box's process below it ends with it
    // and a Ctrl-C at the terminal reaches the run only.
    setpgid(0, 0);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    plat_child_signal_defaults();
    // What SDL does around its box (the cursor shown, the window raised)
    // must not reach the run's display connection, nor anything the
    // netplay sockets; the box opens a display connection of its own.
    plat_child_sockets_to_null();
    SDL_ShowSimpleMessageBox(flags, title, text, nullptr);
    _exit(0);
  }
  setpgid(pid, pid);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    if (plat_stop_seen()) {
      end_box(pid);
      return;
    }
    usleep(10000);
  }
}
