// The one wait for room in a full pipe or terminal, shared by the log and
// the outputs the user names: poll in short steps, each step checking the
// stop.
#include "platform/pipe_room.h"

#include <errno.h>
#include <poll.h>

#include "platform/platform.h"

namespace {

// How often a wait looks at the stop flag again.
constexpr int kRoomStepMs = 20;

// How long the wait may still go on: -1 without limit, 0 when it ends now
// (with the reason in `*ended`).
int64_t patience_ms(PlatRoomRule rule, uint64_t taken_ms, int *ended) {
  if (!plat_stop_signal()) return -1;
  if (rule == PLAT_ROOM_LOG) {
    *ended = PLAT_ROOM_STOPPED;
    return 0;
  }
  if (plat_stop_count() >= 2) {
    *ended = PLAT_ROOM_SECOND_STOP;
    return 0;
  }
  uint64_t from = plat_stop_time_ms();
  if (!from) from = plat_real_ticks_ms();  // a stop whose time is not yet written
  if (taken_ms > from) from = taken_ms;
  const uint64_t now = plat_real_ticks_ms();
  if (now >= from + kPlatStoppedReaderMs) {
    *ended = PLAT_ROOM_STOPPED;
    return 0;
  }
  return (int64_t)(from + kPlatStoppedReaderMs - now);
}

}  // namespace

int plat_wait_for_room(int fd, PlatRoomRule rule, uint64_t taken_ms) {
  for (;;) {
    int ended = PLAT_ROOM_READY;
    const int64_t left = patience_ms(rule, taken_ms, &ended);
    // At the end of its patience a wait still looks once: a reader that has
    // just made room gets the write.
    const int step = left < 0 || left > kRoomStepMs ? kRoomStepMs : (int)left;
    struct pollfd p = {fd, POLLOUT, 0};
    const int ready = poll(&p, 1, step);
    if (ready > 0) return PLAT_ROOM_READY;
    if (ready < 0 && errno != EINTR) return PLAT_ROOM_READY;  // poll cannot tell: the write will
    if (ready == 0 && left == 0) return ended;
  }
}
