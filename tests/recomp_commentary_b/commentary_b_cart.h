// The cartridge of the goal path: stand-ins for the commentary services
// and the routines of other packages that the goal path calls, while no
// reading holds them (guarded, so the real readings replace them). The
// queue push stand-in stores the word at $14A0 + $17A2 and moves $17A2 on
// by two (no gates, no wrap: a case queues at most a few words), the
// submission pushes the word and then $AB, as the game's does; the
// end-of-period cue stand-in keeps the period word's low byte in $1FF0.
// $85:C230 is the game's own empty routine (an RTL).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace commentary_b_cart {

using Covered = std::function<bool(uint32_t)>;

constexpr uint16_t kQueue = 0x14A0;
constexpr uint16_t kQueueIndex = 0x17A2;
constexpr uint16_t kCueSeen = 0x1FF0;

inline void put_stand_ins(const Put &put, const Covered &covered) {
  auto guarded = [&](uint32_t at, const std::vector<uint8_t> &b) {
    if (!covered(at)) put(at, b);
  };
  // $86:D482: LDY $17A2; STA $14A0,Y; INY; INY; STY $17A2; RTS
  guarded(0x86D482, {0xAC, 0xA2, 0x17, 0x99, 0xA0, 0x14, 0xC8, 0xC8, 0x8C, 0xA2, 0x17, 0x60});
  // $86:D4A9: JSR $D482; LDA #$00AB; JSR $D482; RTS
  guarded(0x86D4A9, {0x20, 0x82, 0xD4, 0xA9, 0xAB, 0x00, 0x20, 0x82, 0xD4, 0x60});
  // $86:DC03: PHP; SEP #$20; LDA $00A8; STA $1FF0; PLP; RTL
  guarded(0x86DC03, {0x08, 0xE2, 0x20, 0xAD, 0xA8, 0x00, 0x8D, 0xF0, 0x1F, 0x28, 0x6B});
  guarded(0x85C230, {0x6B});
  for (uint32_t at : {0x86D46Du, 0x8BA6CAu, 0x8BA6B2u, 0x8BA96Fu}) guarded(at, {0x6B});
}

inline void put(const Put &p, const Covered &covered) { put_stand_ins(p, covered); }

}  // namespace commentary_b_cart
