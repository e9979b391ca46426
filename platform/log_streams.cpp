// Standard output and standard error as the program's log: writes that wait
// for a slow reader as a plain write would, but never past a stop request,
// and that drop what a reader that has gone cannot take. The descriptors are
// left as they were inherited (never non-blocking: the shell or terminal
// shares their file description), so the waiting is done with poll.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/file_write.h"
#include "platform/pipe_room.h"
#include "platform/platform.h"

namespace {

// One write at a time across both streams: with both on one pipe, two
// threads that each saw room could fill it between them and one would block.
std::mutex g_write_lock;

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

bool plat_fill_closed_std_fds(void) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are all open by now, so the open takes this number.
    // Not close-on-exec: a child started later inherits it as a standard
    // descriptor, as it would have inherited the closed one's replacement.
    if (plat_file_ops()->open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0) != fd) return false;
  }
  return true;
}

size_t plat_log_write(int fd, const char *bytes, size_t n) {
  std::lock_guard<std::mutex> hold(g_write_lock);
  size_t done = 0;
  while (done < n && plat_wait_for_room(fd, PLAT_ROOM_LOG, nullptr) == PLAT_ROOM_READY) {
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
