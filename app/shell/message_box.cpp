// The run's message boxes. SDL's box waits in the calling thread until the
// user closes it (on X11 in a process of its own that it waits for without
// end), so a stop signal could not end the run while one was up. Each box is
// shown by a child process instead, which the run waits for with the stop in
// view: a stop ends the child (and the box's own process below it) and the
// run goes on to the end the box was shown for.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "app/shell/shell.h"
#include "platform/platform.h"

void show_message_box(uint32_t flags, const char *title, const char *text) {
  if (plat_stop_seen()) return;
  // The child leads a group of its own, which ends with it and with the
  // run: whether the run is killed, the child is killed or crashes, or the
  // box is closed, no process of the box is left.
  const int pid = plat_fork_group_child();
  // Without a child there is no box: its text has been said in a line
  // already, and a box in this process could not be ended by a stop.
  if (pid < 0) return;
  if (pid == 0) {
    // What SDL does around its box (the cursor shown, the window raised)
    // must not reach the run's display connection, nor anything the
    // netplay sockets; the box opens a display connection of its own.
    plat_child_sockets_to_null();
    SDL_ShowSimpleMessageBox(flags, title, text, nullptr);
    _exit(0);
  }
  for (;;) {
    int end_signal = 0;
    if (plat_group_child_ended(pid, &end_signal)) {
      // Not closed by the user: a crash, or a kill from outside.
      if (end_signal) printf("[Shutdown] The message box ended by signal %d before it was closed\n", end_signal);
      return;
    }
    if (plat_stop_seen()) {
      plat_end_group_child(pid);
      return;
    }
    plat_sleep_ms(10);
  }
}
