// The cartridge of the commentary requests: the data-bank tables they read
// (the request table $81:9411, the camera windows $81:9399/$81:93A9) and,
// while no reading holds them, stand-ins for the queue services and the
// match-end cue step (guarded, so the real readings replace them): the
// push, the submission and the two-word check of the later requests'
// cartridge, and the byte-wide checks $86:D719 (A = $17A2 OR $00BC) and
// $86:D74D ($17A2, else $00BC, else $14DE), which read the same at both
// widths.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_commentary_e/commentary_e_cart.h"
#include "tests/support/bytes.h"

namespace commentary_d_cart {

using Covered = std::function<bool(uint32_t)>;

// Request table entry i (16 entries; entry 2 is zero: no comment).
inline uint16_t request_word(int i) { return i == 2 ? 0 : (uint16_t)(3 * (i + 1) + 0x30); }
// The camera window of base layout l: [lower, upper).
inline uint16_t window_low(int l) { return l == 7 ? 0x7F00 : (uint16_t)(0x0100 + 0x40 * l); }
inline uint16_t window_high(int l) { return l == 7 ? 0x8100 : (uint16_t)(0x0300 + 0x40 * l); }

inline void put_tables(const Put &put) {
  for (int i = 0; i < 16; i++) put(0x819411 + 2 * i, {(uint8_t)request_word(i), (uint8_t)(request_word(i) >> 8)});
  for (int l = 0; l < 8; l++) {
    put(0x819399 + 2 * l, {(uint8_t)window_low(l), (uint8_t)(window_low(l) >> 8)});
    put(0x8193A9 + 2 * l, {(uint8_t)window_high(l), (uint8_t)(window_high(l) >> 8)});
  }
}

inline void put_stand_ins(const Put &put, const Covered &covered) {
  auto guarded = [&](uint32_t at, const std::vector<uint8_t> &b) {
    if (!covered(at)) put(at, b);
  };
  // The push, the submission and the two-word check, as the later
  // requests' programs have them.
  commentary_e_cart::put_queue(put, covered);
  // LDA $17A2; ORA $00BC; RTS
  guarded(0x86D719, {0xAD, 0xA2, 0x17, 0x0D, 0xBC, 0x00, 0x60});
  // LDA $17A2; BNE done; LDA $00BC; BNE done; LDA $14DE; done: RTS
  guarded(0x86D74D, {0xAD, 0xA2, 0x17, 0xD0, 0x08, 0xAD, 0xBC, 0x00, 0xD0, 0x03, 0xAD, 0xDE, 0x14, 0x60});
  guarded(0x86D46D, {0x6B});  // the queue emptying, where no reading holds it
  guarded(0x86DC5B, {0x6B});
  guarded(0x86DC46, {0x6B});
}

inline void put(const Put &p, const Covered &covered) {
  put_tables(p);
  put_stand_ins(p, covered);
}

}  // namespace commentary_d_cart
