// The test pitch of the ball update against the pitch: its size, the goal
// frame's boundary words and the ball-page words the update reads, shared
// by the interpreter-match cases and the canary-WRAM tests.
#pragma once
#include <cstdint>

#include "tests/support/bytes.h"

namespace pitch_cart {

constexpr uint16_t kLength = 0x0600;  // 1536 units, goal line to goal line
constexpr uint16_t kWidth = 0x0300;
// The goal frame: first post band, mouth, second post band.
constexpr uint16_t kFrame0 = 0x0120, kFrame1 = 0x0140, kFrame2 = 0x01C0, kFrame3 = 0x01E0;
constexpr uint16_t kMouthY = 0x0180;        // a pitch y in the goal mouth
constexpr uint16_t kBandY = 0x0130;         // ... in the first post band
constexpr uint16_t kBesideY = 0x0080;       // ... beside the goal
constexpr uint16_t kFarPostLimit = 0x0608;  // the reading's operand word at $83:8B28

// Sound-queue indices and the rebound's pending-phase word.
constexpr uint16_t kQueue = 0xE680;

struct Ball {
  uint16_t px = 0x0100, py = 0x0180;  // pitch x, y
  uint16_t height = 0, vel_x = 0x0001, vel_y = 0x0002;
  uint16_t state = 3, stop = 0, restart = 0, owner = 0;  // owner: the word at $11F9
  uint16_t pending = 0x0500;
  uint16_t length = kLength;
};

// The words the update and its callees read, on the ball page $0400 and
// in low work RAM.
inline void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x12A2, b.length);
  put16(w, 0x12A4, kWidth);
  put16(w, 0x1C80, kFrame0);
  put16(w, 0x1C82, kFrame1);
  put16(w, 0x1C84, kFrame2);
  put16(w, 0x1C86, kFrame3);
  put16(w, 0x042A, b.px);
  put16(w, 0x042C, b.py);
  put16(w, 0x0410, b.height);
  put16(w, 0x0424, b.vel_x);
  put16(w, 0x0428, b.vel_y);
  put16(w, 0x0430, b.state);
  put16(w, 0x00BA, b.stop);
  put16(w, 0x00BC, b.restart);
  put16(w, 0x11F9, b.owner);
  put16(w, 0x00A4, b.pending);
  w[0x004E] = 0;  // the sound queue: empty
  w[0x004F] = 0;
}

}  // namespace pitch_cart
