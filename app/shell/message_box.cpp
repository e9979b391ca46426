// The run's message boxes. SDL's box waits in the calling thread until the
// user closes it (on X11 in a process of its own that it waits for without
// end), so a stop signal could not end the run while one was up. Each box is
// shown by a child process instead, which the run waits for with the stop in
// view: a stop ends the child (and the box's own process below it) and the
// run goes on to the end the box was shown for.
#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell/shell.h"
#include "platform/file_write.h"
#include "platform/platform.h"

namespace {

// The child must leave the run's own connections alone: what SDL does
// around its box (the cursor shown, the window raised) would write to the
// run's display connection, and the netplay sockets are the run's. Each
// socket it inherited is put on /dev/null; the box opens a display
// connection of its own.
void leave_inherited_sockets(void) {
  const int null_fd = plat_file_ops()->open("/dev/null", O_RDWR, 0);
  if (null_fd < 0) return;
  long top = sysconf(_SC_OPEN_MAX);
  if (top < 0 || top > 4096) top = 4096;
  for (int fd = 3; fd < (int)top; fd++) {
    struct stat st;
    if (fd != null_fd && fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) dup2(null_fd, fd);
  }
  close(null_fd);
}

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
    leave_inherited_sockets();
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
