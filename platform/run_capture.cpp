// A program run as a child whose standard output the run reads (the
// desktop's file dialog): started and waited for with the stop in view.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/platform.h"

// Ends the program: SIGTERM, then SIGKILL when it has not gone
// within a second; either way it is reaped.
static void end_program(pid_t pid) {
  int status = 0;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; i++) {
    if (waitpid(pid, &status, WNOHANG) != 0) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

bool plat_run_capture(const char *const *argv, std::string *output, void (*tick)(void *ctx), void *ctx) {
  if (!argv || !argv[0] || !output) return false;
  if (plat_stop_seen()) return false;
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    plat_child_signal_defaults();
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    plat_child_input_from_null();
    execv(argv[0], (char *const *)argv);
    _exit(127);
  }
  close(fds[1]);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  // The wait ends once the program has exited and its output is read (a
  // program it left behind may keep the pipe open: what is there is taken).
  bool pipe_open = true, exited = false;
  int status = 0;
  for (;;) {
    // Once the exit is seen, one more look at the pipe takes the rest.
    const bool was_exited = exited;
    struct pollfd p = {fds[0], POLLIN, 0};
    const int timeout = exited ? 0 : 16;
    const int ready = pipe_open ? poll(&p, 1, timeout) : poll(nullptr, 0, timeout);
    if (pipe_open && ready > 0) {
      char chunk[512];
      for (;;) {
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n > 0) {
          output->append(chunk, (size_t)n);
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) pipe_open = false;
        break;
      }
    }
    if (plat_stop_seen()) {
      if (!exited) end_program(pid);
      close(fds[0]);
      return false;
    }
    if (!exited) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) exited = true;
      else if (r < 0 && errno != EINTR) break;
    }
    if (was_exited && (!pipe_open || ready == 0)) break;
    if (tick && !exited) tick(ctx);
  }
  close(fds[0]);
  return exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
