// Waiting for the reader of a full pipe (or terminal) to make room for a
// write. The program's own log and the outputs the user names wait the same
// way, in short steps (the stop signal may have been taken by another
// thread, and then nothing interrupts the wait); they differ only in how a
// stop ends it, which the caller passes as the rule.
#pragma once
#include <cstdint>

enum PlatRoomRule : int {
  // Standard output and error: waits while no stop is asked; once one is,
  // looks once and does not wait.
  PLAT_ROOM_LOG = 0,
  // An output the user named: waits while no stop is asked; after one, until
  // its reader has taken nothing for 2 s, counted from the later of the stop
  // and the last byte it took. So every output whose reader has taken
  // nothing since before the stop is cut about 2 s after it, however many
  // there are and whenever each comes to wait (one opened only after the
  // stop into a pipe that takes nothing as well); a reader that keeps taking
  // bytes gets them all. At once at a second stop signal.
  PLAT_ROOM_OUTPUT = 1,
};

enum PlatRoomResult : int {
  PLAT_ROOM_READY = 0,        // the descriptor takes a write now (or has an error the write will report)
  PLAT_ROOM_STOPPED = 1,      // the stop ended the wait (for an output: 2 s without a byte taken)
  PLAT_ROOM_SECOND_STOP = 2,  // a second stop signal ended the wait
};

// How long, after a stop, an output's reader may take nothing.
constexpr uint64_t kPlatStoppedReaderMs = 2000;

// Waits until `fd` has room by `rule`. `taken_ms` (PLAT_ROOM_OUTPUT) is when
// the reader last took a byte of this output, on the clock of
// plat_real_ticks_ms; 0 when it has taken none.
int plat_wait_for_room(int fd, PlatRoomRule rule, uint64_t taken_ms);

