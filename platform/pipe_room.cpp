// The one wait for room in a full pipe or terminal, shared by the log and
// the outputs the user names: poll in short steps, each step checking the
// stop and, for an output, whether its reader took bytes meanwhile.
#include "platform/pipe_room.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

// How often a wait looks at the stop flag again.
constexpr int kRoomStepMs = 20;

// The bytes `fd` holds that its reader has not taken yet: a pipe's unread
// bytes, a terminal's output queue; -1 when the descriptor tells neither.
int unread_bytes(int fd, bool terminal) {
  int n = 0;
  if (ioctl(fd, terminal ? TIOCOUTQ : FIONREAD, &n) != 0) return -1;
  return n;
}

// How long the wait may still go on: -1 without limit, 0 when it ends now
// (with the reason in `*ended`). `begun` is when this wait began.
int64_t patience_ms(PlatRoomRule rule, uint64_t taken_ms, uint64_t begun, int *ended) {
  if (!plat_stop_signal()) return -1;
  if (rule == PLAT_ROOM_LOG) {
    *ended = PLAT_ROOM_STOPPED;
    return 0;
  }
  // The stop's line goes out before anything this wait counts from it. (Not
  // in the log's own wait, which is the writing of such a line.)
  plat_stop_seen();
  if (plat_stop_count() >= 2) {
    *ended = PLAT_ROOM_SECOND_STOP;
    return 0;
  }
  const uint64_t now = plat_real_ticks_ms();
  uint64_t stop = plat_stop_time_ms();
  if (!stop) stop = now;  // a stop whose time is not yet written
  uint64_t until = (taken_ms > stop ? taken_ms : stop) + kPlatStoppedReaderMs;
  // A wait that begins once those 2 s are over still looks a little: while
  // no write of this output waited, nothing could show its reader taking a
  // byte. Its end is then that look's, not the 2 s.
  const uint64_t look = (begun > stop ? begun : stop) + kPlatLateLookMs;
  const bool late = look > until;
  if (late) until = look;
  if (now >= until) {
    *ended = late ? PLAT_ROOM_LOOK_ENDED : PLAT_ROOM_STOPPED;
    return 0;
  }
  return (int64_t)(until - now);
}

}  // namespace

int plat_wait_for_room(int fd, PlatRoomRule rule, uint64_t *taken_ms) {
  const uint64_t begun = plat_real_ticks_ms();
  // The reader shows it takes bytes by the room that appears while this
  // write waits (the write found none): the wait ends with room, or, as
  // room may come only a whole page at a time, what it leaves unread goes
  // down meanwhile.
  const bool watch = rule == PLAT_ROOM_OUTPUT && taken_ms;
  struct stat st;
  const bool terminal = watch && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && isatty(fd);
  int unread = watch ? unread_bytes(fd, terminal) : -1;
  for (;;) {
    int ended = PLAT_ROOM_READY;
    const int64_t left = patience_ms(rule, watch ? *taken_ms : 0, begun, &ended);
    // At the end of its patience a wait still looks once: a reader that has
    // just made room gets the write.
    const int step = left < 0 || left > kRoomStepMs ? kRoomStepMs : (int)left;
    struct pollfd p = {fd, POLLOUT, 0};
    const int ready = poll(&p, 1, step);
    if (watch) {
      const int now_unread = unread >= 0 ? unread_bytes(fd, terminal) : -1;
      if (ready > 0 || (now_unread >= 0 && now_unread < unread)) *taken_ms = plat_real_ticks_ms();
      if (now_unread >= 0) unread = now_unread;
    }
    if (ready > 0) return PLAT_ROOM_READY;
    if (ready < 0 && errno != EINTR) return PLAT_ROOM_READY;  // poll cannot tell: the write will
    if (ready == 0 && left == 0) return ended;
  }
}
