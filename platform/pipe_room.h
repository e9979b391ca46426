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
  // and the last byte it was seen to take. Only room that appears while a
  // write of this output waits shows the reader taking bytes (for a pipe, its
  // unread bytes going down; for a terminal, its output queue): bytes that
  // merely fill an empty buffer do not. So every output whose reader takes
  // nothing is cut about 2 s after the stop, however many there are; one that
  // first comes to wait once its 2 s are over still looks about 200 ms for
  // its reader to take a byte (it had no write waiting meanwhile to see one),
  // ends with that look when it sees none, and else goes on 2 s from each
  // byte taken. At once at a second stop signal.
  PLAT_ROOM_OUTPUT = 1,
};

enum PlatRoomResult : int {
  PLAT_ROOM_READY = 0,        // the descriptor takes a write now (or has an error the write will report)
  PLAT_ROOM_STOPPED = 1,      // the stop ended the wait (for an output: 2 s without a byte taken)
  PLAT_ROOM_SECOND_STOP = 2,  // a second stop signal ended the wait
  // An output's wait that began once the stop's 2 s were over: its reader
  // took nothing in the short look it was given then.
  PLAT_ROOM_LOOK_ENDED = 3,
};

// How long, after a stop, an output's reader may take nothing.
constexpr uint64_t kPlatStoppedReaderMs = 2000;
// How long a wait that begins once those 2 s are over still looks for the
// reader to take a byte.
constexpr uint64_t kPlatLateLookMs = 200;

// Waits until `fd` has room by `rule`. `taken_ms` (PLAT_ROOM_OUTPUT; may be
// null) is when the reader last took a byte of this output, on the clock of
// plat_real_ticks_ms, 0 when it has taken none; the wait sets it anew each
// time it sees the reader take bytes.
int plat_wait_for_room(int fd, PlatRoomRule rule, uint64_t *taken_ms);
