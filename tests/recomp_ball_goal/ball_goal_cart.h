// What the goal-frame routines' tests put around their readings: stand-ins
// for the routines of other packages they call (the caller puts each only
// where no reading gives its bytes), and a scene of the ball near a goal.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace ball_goal_cart {

// The pitch and goal frame of the scene.
constexpr uint16_t kLength = 0x0800;  // $12A2
constexpr uint16_t kWidth = 0x0400;   // $12A4
constexpr uint16_t kPost0 = 0x01A0, kPost1 = 0x01C0, kPost2 = 0x0240, kPost3 = 0x0260;  // $1C80-$1C86
constexpr uint16_t kFarOuter = kLength + 72, kFarInner = kLength + 56;                  // $1C8A, $1C8C
constexpr uint16_t kReadingNetLimit = 0x0400;  // the word of the reading at $83:8C12
constexpr uint16_t kPatchedNetLimit = 0x0100;
constexpr uint32_t kBall = 0x0400;

inline void put_stand_ins(const Put &put) {
  // The end-line exit step, the move step, the velocity and direction
  // steps, the net animation starts: return at once.
  for (uint32_t at : {0x838DDCu, 0x839011u, 0x839073u, 0x8390B3u, 0x8390CBu, 0x839FE9u, 0x83A000u, 0x83A900u,
                      0x83A90Eu})
    put(at, {0x60});
  for (uint32_t at : {0x838726u, 0x8394A4u, 0x86D98Cu}) put(at, {0x6B});
  // The stop word setter: $00BA := A while the restart kind $00BC is 0.
  put(0x838F04, {0xAC, 0xBC, 0x00, 0xD0, 0x03, 0x8D, 0xBA, 0x00, 0x60});
  // The position restore: x, y and height words from PrevBallPosition.
  std::vector<uint8_t> restore;
  const uint16_t fields[6] = {0x0408, 0x0406, 0x040C, 0x040A, 0x0410, 0x040E};
  for (int i = 0; i < 6; i++) {
    append(restore, {0xAD});
    append16(restore, (uint16_t)(0x19E0 + 2 * i));
    append(restore, {0x8D});
    append16(restore, fields[i]);
  }
  append(restore, {0x60});
  put(0x838A65, restore);
}

// The scene: pitch, goal frame, view origin, play running, the ball on the
// ground at rest in state 3 and its start-of-frame position.
inline void scene(uint8_t *w) {
  put16(w, 0x12A2, kLength);
  put16(w, 0x12A4, kWidth);
  put16(w, 0x1C80, kPost0);
  put16(w, 0x1C82, kPost1);
  put16(w, 0x1C84, kPost2);
  put16(w, 0x1C86, kPost3);
  put16(w, 0x1C8A, kFarOuter);
  put16(w, 0x1C8C, kFarInner);
  put16(w, 0x0098, 0x0100);
  put16(w, 0x009A, 0x0080);
  put16(w, 0x00BA, 0);
  put16(w, 0x00BC, 0);
  put16(w, 0x00E8, 0);
  put16(w, 0x1EA0, 15);
  put16(w, 0x16BA, 0);
  put16(w, 0x0082, 0);
  put16(w, 0x1FF98 + 0, 0x0200);  // $7F:FF98, camera scroll x
  for (uint32_t f = 0x06; f <= 0x36; f += 2) put16(w, kBall + f, 0);
  put16(w, kBall + 0x30, 3);
  put16(w, kBall + 0x52, 0x0013);
  put16(w, kBall + 0x08, 0x0040);
  put16(w, kBall + 0x0C, 0x0060);
  const uint16_t prev[6] = {0x0044, 0x1000, 0x0062, 0x2000, 0xFFC4, 0x3000};
  for (int i = 0; i < 6; i++) put16(w, 0x19E0 + 2 * i, prev[i]);
}

// The ball's pitch position and its 32-bit velocity words.
inline void ball_at(uint8_t *w, uint16_t pitch_x, uint16_t pitch_y, uint16_t height) {
  put16(w, kBall + 0x2A, pitch_x);
  put16(w, kBall + 0x2C, pitch_y);
  put16(w, kBall + 0x10, height);
}
inline void ball_velocity(uint8_t *w, uint32_t vx, uint32_t vy, uint32_t lift) {
  put16(w, kBall + 0x22, (uint16_t)vx);
  put16(w, kBall + 0x24, (uint16_t)(vx >> 16));
  put16(w, kBall + 0x26, (uint16_t)vy);
  put16(w, kBall + 0x28, (uint16_t)(vy >> 16));
  put16(w, kBall + 0x34, (uint16_t)lift);
  put16(w, kBall + 0x36, (uint16_t)(lift >> 16));
}

}  // namespace ball_goal_cart
