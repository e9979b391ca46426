// The cartridge and work RAM of the ball-state machine's per-frame side:
// the per-frame handler table $83:90F9, the pace table $81:A6D7, stand-ins
// for the callees of packages without a reading in this program (each
// leaves a mark in work RAM; the commentary requests' queue services where
// the requests themselves are read), and the ball as the handlers find it; shared
// by the interpreter-match cases, the canary-WRAM tests and the frames test.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_cycle/damping_cart.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/recomp_commentary_d/commentary_d_cart.h"
#include "tests/support/bytes.h"

namespace states_cart {

using Covered = std::function<bool(uint32_t)>;

// Marks of the stand-ins (words in low work RAM).
constexpr uint16_t kMarkSteer = 0x1F30;       // $83:9ED7 ran
constexpr uint16_t kMarkClearance = 0x1F32;   // $86:D742
constexpr uint16_t kMarkWing = 0x1F34;        // $86:D65B
constexpr uint16_t kMarkCross = 0x1F36;       // $86:D69C
constexpr uint16_t kMarkLongBall = 0x1F38;    // $86:D6EB

// The sixteen handlers, and the state that names each in the test table
// (state n names handler n; states 16 to 30 repeat them).
constexpr uint16_t kHandlers[16] = {0x9137, 0x913E, 0x9145, 0x91F6, 0x9216, 0x9224, 0x922F, 0x9240,
                                    0x9286, 0x928D, 0x92A9, 0x92C8, 0x92CE, 0x92CF, 0x92D9, 0x92E0};
// The pace table's words for the match options 0 to 3.
constexpr uint16_t kPace[4] = {0x0004, 0x0000, 0x8001, 0x0010};

inline void put(const Put &put, const Covered &covered) {
  height_cart::put(put, covered);
  damping_cart::put_velocity_routines(put, covered);
  struct StandIn {
    uint32_t at;
    std::vector<uint8_t> bytes;
  };
  const StandIn stand_ins[] = {
      {0x839ED7, {0xEE, 0x30, 0x1F, 0x60}},  // INC $1F30; RTS
      {0x86D742, {0xEE, 0x32, 0x1F, 0x6B}},  // INC $1F32; RTL
      {0x86D65B, {0xEE, 0x34, 0x1F, 0x6B}},
      {0x86D69C, {0xEE, 0x36, 0x1F, 0x6B}},
      {0x86D6EB, {0xEE, 0x38, 0x1F, 0x6B}},
  };
  for (const StandIn &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
  // With the commentary requests' readings: the queue services they call.
  if (covered(0x86D742)) commentary_d_cart::put_stand_ins(put, covered);
  for (int s = 0; s < 31; s++) {
    const uint16_t h = kHandlers[s % 16];
    put(0x8390F9 + 2 * s, {(uint8_t)h, (uint8_t)(h >> 8)});
  }
  // With the sprite package's readings: its tables (the push turns at
  // $81:A6DD share their first word with the pace table's last) and the
  // direction vector its push calls.
  if (covered(0x839ED7)) {
    sprite_cart::put_tables(put);
    sprite_cart::put_vector_stand_in(put, covered);
  }
  for (int k = 0; k < 4; k++) put(0x81A6D7 + 2 * k, {(uint8_t)kPace[k], (uint8_t)(kPace[k] >> 8)});
}

// The ball as a per-frame handler finds it (16.16 values integer:fraction).
struct Ball {
  uint32_t height = 0xFFF00000, lift = 0x00010000;  // 16 up, falling at 1.0
  uint16_t gravity = 0x2000;
  uint32_t vx = 0x00018000, vy = 0xFFFF4000;
  uint16_t state = 4, countdown = 3, row = 0, period = 6, option = 0;
  uint16_t marks = 0, clearance = 0, play_end = 0;
};

inline void put_ball(uint8_t *w, const Ball &b) {
  put16(w, 0x040E, (uint16_t)b.height);
  put16(w, 0x0410, (uint16_t)(b.height >> 16));
  put16(w, 0x0434, (uint16_t)b.lift);
  put16(w, 0x0436, (uint16_t)(b.lift >> 16));
  put16(w, 0x0458, b.gravity);
  put16(w, 0x0422, (uint16_t)b.vx);
  put16(w, 0x0424, (uint16_t)(b.vx >> 16));
  put16(w, 0x0426, (uint16_t)b.vy);
  put16(w, 0x0428, (uint16_t)(b.vy >> 16));
  put16(w, 0x0430, b.state);
  put16(w, 0x0454, b.countdown);
  put16(w, 0x0456, b.row);
  put16(w, 0x0418, b.period);
  put16(w, 0x1E4C, b.option);
  put16(w, 0x17B4, b.marks);
  put16(w, 0x19D0, b.clearance);
  put16(w, 0x00C2, b.play_end);
  put16(w, 0x0408, 0x0123);
  put16(w, 0x040C, 0x0456);
  put16(w, 0x0466, 0x0001);
  put16(w, 0x046E, 0x0000);
  put16(w, 0x1B90, 0x4444);
  put16(w, 0x1BAC, 0x0044);
  put16(w, 0x0000, 0x9999);
  w[0x004E] = 0;
  w[0x004F] = 0;
  w[0x10AC] = 0x60;  // an RTS where the 8-bit kicked-ball reading calls into work RAM
}

}  // namespace states_cart
