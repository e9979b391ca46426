// The cartridge of the one-event requests: stand-ins for the commentary
// queue's routines while no reading holds them (guarded, so the real
// readings replace them), the rest of three requests that run in the
// interpreter past their hand-overs, and the stadium sound table that
// $80:B2E2 reads.
//
// The push $86:D482 and the submission $86:D4A9 run 16-bit whatever the
// caller's widths (PHP; REP #$30 ... PLP): the push stores the word in
// $14EA and, unless $1E56 or $17C4 is set, queues it at $14A0 + $17A2
// (the last slot when the queue is full) and reloads $17A8 with $0200; the
// submission pushes the word and then $00AB. The queue check $86:D709 has
// the layout of its steps: A = 1 with two words or more queued, else the
// restart word $00BC.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace commentary_e_cart {

using Covered = std::function<bool(uint32_t)>;

constexpr uint32_t kPushBody = 0x86FC00;  // the stand-ins' shared push
constexpr uint16_t kLayoutSounds = 0x9244;  // data bank $81: the stadium sound by layout

inline uint16_t layout_sound(int layout) { return (uint16_t)(0x0070 + layout); }

// The queue's stand-ins and the rests, each only where no reading of the
// program holds the address (other programs whose routines reach these
// requests put them too).
inline void put_queue(const Put &put, const Covered &covered) {
  auto guarded = [&](uint32_t at, const std::vector<uint8_t> &b) {
    if (!covered(at)) put(at, b);
  };
  // PHP; REP #$30; STA $14EA; JSR $FC00; PLP; RTS
  guarded(0x86D482, {0x08, 0xC2, 0x30, 0x8D, 0xEA, 0x14, 0x20, 0x00, 0xFC, 0x28, 0x60});
  // PHP; REP #$30; JSR $D482; LDA #$00AB; JSR $FC00; PLP; RTS
  guarded(0x86D4A9, {0x08, 0xC2, 0x30, 0x20, 0x82, 0xD4, 0xA9, 0xAB, 0x00, 0x20, 0x00, 0xFC, 0x28, 0x60});
  // LDY $1E56; BNE; LDY $17C4; BNE; LDY $17A2; CPY #$0030; BCC +3;
  // LDY #$002E; STA $14A0,Y; INY; INY; STY $17A2; LDA #$0200; STA $17A8; RTS
  guarded(kPushBody, {0xAC, 0x56, 0x1E, 0xD0, 0x1E, 0xAC, 0xC4, 0x17, 0xD0, 0x19, 0xAC, 0xA2, 0x17, 0xC0, 0x30,
                      0x00, 0x90, 0x03, 0xA0, 0x2E, 0x00, 0x99, 0xA0, 0x14, 0xC8, 0xC8, 0x8C, 0xA2, 0x17, 0xA9,
                      0x00, 0x02, 0x8D, 0xA8, 0x17, 0x60});
  // LDA $17A2; CMP #$0003; BCC +4; LDA #$0001; RTS; LDA $00BC; RTS
  guarded(0x86D709, {0xAD, 0xA2, 0x17, 0xC9, 0x03, 0x00, 0x90, 0x04, 0xA9, 0x01, 0x00, 0x60, 0xAD, 0xBC, 0x00, 0x60});
  // The rests past the 8-bit hand-overs that a run goes through: the
  // booking list's append (PLX; RTL), the foul sound's (RTL), the foul's
  // after "Foul!" (RTL) and "Incredible Control!"'s (JSR $D4A9, on into
  // the RTL at $86:D8C2).
  guarded(0x86DD0D, {0xFA, 0x6B});
  guarded(0x86DC61, {0x6B});
  guarded(0x86D91C, {0x6B});
  guarded(0x86D8BF, {0x20, 0xA9, 0xD4});
}

// The stadium sound of each layout, $0070 + the layout.
inline void put_layout_sounds(const Put &put) {
  for (int i = 0; i < 8; i++) {
    const uint16_t s = layout_sound(i);
    put(0x810000 | (uint32_t)(kLayoutSounds + 2 * i), {(uint8_t)s, (uint8_t)(s >> 8)});
  }
}

inline void put(const Put &p, const Covered &covered) {
  put_queue(p, covered);
  put_layout_sounds(p);
}

}  // namespace commentary_e_cart
