// The cartridge and work RAM of the end-line exit step and the height step:
// stand-ins for the callees of other packages that have no reading in this
// program (each leaves a mark in work RAM), the per-state tables of the data
// bank, the stadium sound table, and the ball and pitch words the routines
// read; shared by the interpreter-match cases and the canary-WRAM tests.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/recomp_commentary_e/commentary_e_cart.h"
#include "tests/support/bytes.h"

namespace height_cart {

using Covered = std::function<bool(uint32_t)>;

// Marks of the stand-ins (words in low work RAM).
constexpr uint16_t kMarkStateEntry = 0x1F10;  // the entry handler of state 1 ran
constexpr uint16_t kMarkSpriteA = 0x1F12;     // A at $83:9C47
constexpr uint16_t kMarkSpriteY = 0x1F14;     // Y at $83:9C47
constexpr uint16_t kMarkPanel = 0x1F16;       // $8B:B0C4 ran, A stored
constexpr uint16_t kSideSource = 0x1F18;      // what the restart side's stand-in copies to $19F0
constexpr uint16_t kMarkFlagsClear = 0x1F1A;  // $83:9168 ran
// One count per commentary wrapper: $86:D8D6, $86:D8C3, $86:D76E, $86:D767, $86:D762.
constexpr uint32_t kWrappers[] = {0x86D8D6, 0x86D8C3, 0x86D76E, 0x86D767, 0x86D762};
constexpr uint16_t kMarkWrapper0 = 0x1F20;    // + 2 per wrapper

// The test pitch: half the width 256, the goal frame 200 ... 311 in y.
constexpr uint16_t kLength = 0x0600;
constexpr uint16_t kMid = 0x0100;
constexpr uint16_t kFrameLow = 0x00C8, kFrameHigh = 0x0138;
// The zone test's operand words as the reading holds them (W1 ... W4).
constexpr uint16_t kW1 = 0x0140, kW2 = 0x0080, kW3 = 0x0100, kW4 = 0x0180;
// The stadium sound word of base layout 1.
constexpr uint16_t kStadiumSound = 0x0037;

// States whose first bounce runs the sprite step ($9CCF) and whose first
// contact keeps 7/8 ($A873).
constexpr uint16_t kSpriteState = 3, kKeepState = 5, kBothState = 7;

inline void put(const Put &put, const Covered &covered) {
  struct StandIn {
    uint32_t at;
    std::vector<uint8_t> bytes;
  };
  const StandIn stand_ins[] = {
      {0x839168, {0xEE, 0x1A, 0x1F, 0x6B}},                                // INC $1F1A; RTL
      {0x83956E, {0xEE, 0x10, 0x1F, 0xA9, 0x34, 0x12, 0x8D, 0x90, 0x1B,   // INC $1F10; LDA #$1234;
                  0x8D, 0x0E, 0x04, 0x6B}},                               // STA $1B90; STA $040E; RTL
      // The entry handler of state 1, where the real dispatcher $83:956E
      // reaches it through its table: the same marks.
      {0x83FD00, {0xEE, 0x10, 0x1F, 0xA9, 0x34, 0x12, 0x8D, 0x90, 0x1B, 0x8D, 0x0E, 0x04, 0x6B}},
      {0x839C47, {0x8D, 0x12, 0x1F, 0x8C, 0x14, 0x1F, 0xA2, 0x00, 0x00,   // STA; STY; LDX #0 (X lost);
                  0xA0, 0x77, 0x00, 0x60}},                               // LDY #$77; RTS
      {0x839B83, {0xA9, 0x88, 0x55, 0x8D, 0x90, 0x1B, 0xA9, 0x01, 0x00,   // LDA #$5588; STA $1B90;
                  0x8D, 0xAC, 0x1B, 0xEE, 0x7E, 0x00, 0x60}},             // LDA #1; STA $1BAC; INC $7E; RTS
      {0x83A056, {0xAD, 0x18, 0x1F, 0x8D, 0xF0, 0x19, 0x60}},             // LDA $1F18; STA $19F0; RTS
      {0x8BB0C4, {0x8D, 0x16, 0x1F, 0x6B}},                               // STA $1F16; RTL
  };
  for (const StandIn &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
  // The movement step's publication table (and the vectors' tables).
  probe_cart::put(put, covered);
  for (int k = 0; k < 5; k++)
    if (!covered(kWrappers[k])) put(kWrappers[k], {0xEE, (uint8_t)(kMarkWrapper0 + 2 * k), 0x1F, 0x6B});
  // The commentary queue's stand-ins that the native wrappers submit through.
  commentary_e_cart::put_queue(put, covered);
  // With the sprite package's readings: its frame lists and tables (its
  // rising flags at $81:9CCF are the ones below).
  if (covered(0x839C47)) sprite_cart::put_tables(put);
  // The entry table of $83:956E: state 1 (the ball at rest) to $83:FD00.
  put(0x83957D + 2 * 1, {0x00, 0xFD});
  // Per-state tables of bank $81, states 0 ... 15.
  for (uint16_t s = 0; s < 16; s++) {
    const bool sprite = s == kSpriteState || s == kBothState;
    const bool keep = s == kKeepState || s == kBothState;
    put(0x819CCF + 2 * s, {(uint8_t)(sprite ? 0x01 : 0x00), (uint8_t)(s == kBothState ? 0x80 : 0x00)});
    put(0x81A873 + 2 * s, {0x00, (uint8_t)(keep ? 0x01 : 0x00)});  // only the high byte set
  }
  // The stadium sound table: base layout n plays $30 + 7n.
  for (uint16_t n = 0; n < 8; n++) put(0x819244 + 2 * n, {(uint8_t)(0x30 + 7 * n), 0x00});
}

// The end-line exit as the step finds it.
struct Exit {
  uint16_t py = kFrameLow, state = 4;
  uint16_t stop = 0, restart = 0, match_type = 0;
  uint16_t side = 0, countdown = 0;
  uint16_t launch_x = 0x0010, launch_y = 0x0110;  // inside the near zone
  uint16_t layout = 1;
};

inline void put_exit(uint8_t *w, const Exit &e) {
  put16(w, 0x12A2, kLength);
  put16(w, 0x1C80, kFrameLow);
  put16(w, 0x1C86, kFrameHigh);
  put16(w, 0x1C88, kMid);
  put16(w, 0x042A, 0xFFF0);
  put16(w, 0x042C, e.py);
  put16(w, 0x0430, e.state);
  put16(w, 0x00BA, e.stop);
  put16(w, 0x00BC, e.restart);
  put16(w, 0x00E8, e.match_type);
  put16(w, 0x00F4, 0x0123);
  put16(w, 0x048C, e.countdown);
  put16(w, 0x19EC, e.launch_x);
  put16(w, 0x19EE, e.launch_y);
  put16(w, 0x19F0, 0x5555);
  put16(w, kSideSource, e.side);
  // The last toucher ($0F00) and its team record ($0E00), whose control
  // word's bit 15 the end-line flag $83:A056 compares with the side of a
  // ball at negative x: set for a restart by the other side.
  put16(w, 0x045C, 0x0F00);
  put16(w, 0x0F9A, 0x0E00);
  put16(w, 0x0EA4, e.side ? 0x8000 : 0x0000);
  put16(w, 0x0086, e.layout);
  w[0x004E] = 0;  // the sound queue: empty
  w[0x004F] = 0;
}

// The ball as the height step finds it: height and vertical velocity
// (integer:fraction), state, flags, and x, y inside the view area so that a
// bounce sounds.
struct Drop {
  uint32_t height = 0xFFFF0000, lift = 0x00028000;  // 1 above the ground, 2.5 down: a contact
  uint16_t state = 0, flags = 0;
  uint16_t x = 0x0080, y = 0x0080, py = 0x0100;
};

inline void put_drop(uint8_t *w, const Drop &d) {
  put16(w, 0x040E, (uint16_t)d.height);
  put16(w, 0x0410, (uint16_t)(d.height >> 16));
  put16(w, 0x0434, (uint16_t)d.lift);
  put16(w, 0x0436, (uint16_t)(d.lift >> 16));
  put16(w, 0x0430, d.state);
  put16(w, 0x046E, d.flags);
  put16(w, 0x0466, 0x0002);
  put16(w, 0x0408, d.x);
  put16(w, 0x040C, d.y);
  put16(w, 0x042C, d.py);
  put16(w, 0x0424, 0x0002);  // a ground velocity for the bounce damping
  put16(w, 0x0428, 0x0001);  // positive, setting 0: the damping stays within its readings
  put16(w, 0x0456, 0x000B);
  put16(w, 0x1E4C, 0x0000);
  put16(w, 0x1B90, 0x4444);
  put16(w, 0x1BAC, 0x0044);
  put16(w, 0x007E, 0x0009);
  w[0x004E] = 0;
  w[0x004F] = 0;
}

}  // namespace height_cart
