// The synthetic cartridge of the ball-state entries: the entry table
// $83:957D, the launch speed table $81:A367 and the animation table
// $81:A761 with real data, the movement helpers' tables
// (tests/recomp_ball_probe/probe_cart.h), and stand-ins, where no reading
// covers the address, for the routines of other packages that the update and
// the handlers call (each leaves a mark in $1F00-$1F1F so a test sees it ran):
// the sprite animation $83:9C85, the direction
// vector $83:9E32, the aimed vectors $83:D322 and $83:D2EE, the movement
// step $83:9B83, the probe set-up $83:9B3F, a handler the dispatcher does
// not know ($83:FF00) and the code $83:FF87 behind $83:FF29. State 5 names
// the fixed drop $83:9666 of the launch handlers, whose reading comes from
// tests/recomp_ball_launch_rows.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"

namespace entries_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr int kStates = 31;
// States by entry handler: 0 at rest, 1 at rest keeping the gravity, 2 the
// fixed drop, 3 and 4 stop and lift, 5 the launch handlers' drop at 1.0,
// 6 an address none of the known handlers; the rest at rest.
constexpr uint16_t kHandlerOf[7] = {0x95BB, 0x9823, 0x9871, 0x98B1, 0x98C3, 0x9666, 0xFF00};

// Marks.
constexpr uint16_t kMarkAnimA = 0x1F00;    // A at $83:9C85 (the animation delay)
constexpr uint16_t kMarkAnimY = 0x1F02;    // Y at $83:9C85 (the frame count)
constexpr uint16_t kMarkVectorA = 0x1F04;  // A at $83:9E32 (the direction)
constexpr uint16_t kMarkVectorY = 0x1F06;  // Y at $83:9E32 (the speed)
constexpr uint16_t kMarkAimC = 0x1F08;     // A at $83:D322
constexpr uint16_t kMarkAimE = 0x1F0A;     // A at $83:D2EE
constexpr uint16_t kMarkMove = 0x1F0C;     // runs of $83:9B83
constexpr uint16_t kMarkProbeX = 0x1F0E;   // +$78 at $83:9B3F
constexpr uint16_t kMarkProbeY = 0x1F10;   // +$7A at $83:9B3F
constexpr uint16_t kMarkUnknown = 0x1F14;  // runs of $83:FF00
constexpr uint16_t kMarkFar = 0x1F16;      // runs of $83:FF87

inline uint16_t handler_of(int state) { return state < 7 ? kHandlerOf[state] : 0x95BB; }
inline uint8_t launch_speed(int state, int row) { return (uint8_t)(0x10 * (state % 13) + 7 * row + 3); }
inline uint16_t animation(int state) { return (uint16_t)(0x0200 + 0x11 * state); }

inline std::vector<uint8_t> lo_hi(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> entries, speeds, anims;
  for (int s = 0; s < kStates; s++) {
    for (uint8_t b : lo_hi(handler_of(s))) entries.push_back(b);
    for (int r = 0; r < 16; r++) speeds.push_back(launch_speed(s, r));
    for (uint8_t b : lo_hi(animation(s))) anims.push_back(b);
  }
  put(0x83957D, entries);
  put(0x81A367, speeds);
  put(0x81A761, anims);
  // The movement step's publication table and the direction vectors' tables.
  probe_cart::put_tables(put);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      // STA $1F00; STY $1F02; STA $0418; RTS
      {0x839C85, {0x8D, 0x00, 0x1F, 0x8C, 0x02, 0x1F, 0x8D, 0x18, 0x04, 0x60}},
      // STA $1F04; STY $1F06; STY $00; STA $02; LDA #$FFFF; STA $04;
      // LDA #$8000; STA $06; STZ $08; RTL
      {0x839E32, {0x8D, 0x04, 0x1F, 0x8C, 0x06, 0x1F, 0x84, 0x00, 0x85, 0x02, 0xA9, 0xFF, 0xFF, 0x85, 0x04, 0xA9,
                  0x00, 0x80, 0x85, 0x06, 0x64, 0x08, 0x6B}},
      // STA $1F08; LDA #$0021; STA $0452; LDA #$0003; STA $24,X; STZ $00AC; STZ $00AE; RTL
      {0x83D322, {0x8D, 0x08, 0x1F, 0xA9, 0x21, 0x00, 0x8D, 0x52, 0x04, 0xA9, 0x03, 0x00, 0x95, 0x24, 0x9C, 0xAC,
                  0x00, 0x9C, 0xAE, 0x00, 0x6B}},
      // STA $1F0A; LDA #$0030; STA $0452; LDA #$FFFD; STA $28,X; STZ $00AC; STZ $00AE; RTL
      {0x83D2EE, {0x8D, 0x0A, 0x1F, 0xA9, 0x30, 0x00, 0x8D, 0x52, 0x04, 0xA9, 0xFD, 0xFF, 0x95, 0x28, 0x9C, 0xAC,
                  0x00, 0x9C, 0xAE, 0x00, 0x6B}},
      // INC $1F0C; LDA #$4444; STA $1B90; RTS
      {0x839B83, {0xEE, 0x0C, 0x1F, 0xA9, 0x44, 0x44, 0x8D, 0x90, 0x1B, 0x60}},
      // LDA $78,X; STA $1F0E; LDA $7A,X; STA $1F10; RTS
      {0x839B3F, {0xB5, 0x78, 0x8D, 0x0E, 0x1F, 0xB5, 0x7A, 0x8D, 0x10, 0x1F, 0x60}},
      // INC $1F14; RTL
      {0x83FF00, {0xEE, 0x14, 0x1F, 0x6B}},
      // INC $1F16; RTS
      {0x83FF87, {0xEE, 0x16, 0x1F, 0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
  probe_cart::put_stand_ins(put_bytes, covered);
  // With the sprite package's readings: its frame lists and steering tables,
  // and the direction vector its push calls.
  if (covered(0x839C85)) {
    sprite_cart::put_tables(put_bytes);
    sprite_cart::put_vector_stand_in(put_bytes, covered);
  }
  // With the ball vector's reading: its angle, quadrant and second
  // magnitude tables (the first is the movement helpers' $81:A5D7).
  if (covered(0x83D322))
    passes_world::put_vector_tables([&](uint32_t at, uint8_t b) {
      if (at < passes_world::kScaleObject || at >= passes_world::kScalePoint) put_bytes(at, {b});
    });
}

}  // namespace entries_cart
