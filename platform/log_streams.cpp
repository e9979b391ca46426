// Standard output and standard error as the program's log: writes that wait
// for a slow reader as a plain write would, but never past a stop request,
// and that drop what a reader that has gone cannot take. The descriptors are
// left as they were inherited (never non-blocking: the shell or terminal
// shares their file description), so the waiting is done with poll.
#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <stdint.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/platform.h"

namespace {

// While a write waits for room it looks at the stop flag this often: the
// signal may have been taken by another thread, and then nothing interrupts
// the wait.
constexpr int kRoomStepMs = 20;

// One write at a time across both streams: with both on one pipe, two
// threads that each saw room could fill it between them and one would block.
std::mutex g_write_lock;

// True when `fd` takes a write now (or has an error the write will report).
// Waits for room in short steps while no stop is requested; once one is, it
// looks once and does not wait.
bool room_for_a_write(int fd) {
  for (;;) {
    const bool stopping = plat_stop_signal() != 0;
    struct pollfd p = {fd, POLLOUT, 0};
    const int ready = poll(&p, 1, stopping ? 0 : kRoomStepMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // poll cannot tell: the write will
    if (ready == 0 && stopping) return false;
  }
}

ssize_t stream_write(void *cookie, const char *bytes, size_t n) {
  plat_log_write((int)(intptr_t)cookie, bytes, n);
  // What was dropped is gone: the stream is never asked to offer it again.
  return (ssize_t)n;
}

FILE *guarded_stream(int fd) {
  cookie_io_functions_t io = {nullptr, stream_write, nullptr, nullptr};
  FILE *f = fopencookie((void *)(intptr_t)fd, "w", io);
  if (f) setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

}  // namespace

size_t plat_log_write(int fd, const char *bytes, size_t n) {
  std::lock_guard<std::mutex> hold(g_write_lock);
  size_t done = 0;
  while (done < n && room_for_a_write(fd)) {
    // A pipe that polls writable takes PIPE_BUF bytes without blocking.
    const size_t part = n - done < PIPE_BUF ? n - done : PIPE_BUF;
    const ssize_t wrote = write(fd, bytes + done, part);
    if (wrote > 0) {
      done += (size_t)wrote;
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && errno == EAGAIN && !plat_stop_signal()) {
      // Someone else made the description non-blocking: wait as for a pipe.
      continue;
    } else {
      break;  // the reader has gone (EPIPE), or the write failed otherwise
    }
  }
  return done;
}

void plat_guard_log_streams(void) {
  fflush(stdout);
  fflush(stderr);
  if (FILE *out = guarded_stream(STDOUT_FILENO)) stdout = out;
  if (FILE *err = guarded_stream(STDERR_FILENO)) stderr = err;
}
