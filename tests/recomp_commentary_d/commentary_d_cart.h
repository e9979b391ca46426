// The cartridge of the commentary requests: the data-bank tables they read
// (the request table $81:9411, the camera windows $81:9399/$81:93A9) and,
// while no reading holds them, stand-ins for the queue services and the
// match-end cue step (guarded, so the real readings replace them). The
// stand-ins read the same at both widths (each immediate's $00 high byte
// passes as a BRK at 8 bits): the push stores the word in $14EA, then,
// unless $1E56 or $17C4 holds it back, at $14A0 + $17A2 (the last slot
// when the queue is full) and moves $17A2 on by two; its second entry
// $86:D485 skips the $14EA store, as the submission's closing word does.
// The queue check $86:D709 answers non-zero for two or more queued words
// (A = $17A2 / 4) or a non-zero $00BC; $86:D719 and $86:D74D are the
// byte-wide checks.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace commentary_d_cart {

using Put = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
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
  guarded(0x86D482, {
                        0x8D, 0xEA, 0x14,        // STA $14EA
                        0xAC, 0x56, 0x1E,        // $86:D485: LDY $1E56
                        0xD0, 0x18,              // BNE done
                        0xAC, 0xC4, 0x17,        // LDY $17C4
                        0xD0, 0x13,              // BNE done
                        0xAC, 0xA2, 0x17,        // LDY $17A2
                        0xC0, 0x30, 0x00,        // CPY #$0030
                        0x90, 0x03,              // BCC store
                        0xA0, 0x2E, 0x00,        // LDY #$002E
                        0x99, 0xA0, 0x14,        // store: STA $14A0,Y
                        0xC8, 0xC8,              // INY; INY
                        0x8C, 0xA2, 0x17,        // STY $17A2
                        0x60,                    // done: RTS
                    });
  // JSR $D482; LDA #$00AB; JSR $D485; RTS
  guarded(0x86D4A9, {0x20, 0x82, 0xD4, 0xA9, 0xAB, 0x00, 0x20, 0x85, 0xD4, 0x60});
  // LDA $17A2; LSR; LSR; BNE done; LDA $00BC; done: RTS
  guarded(0x86D709, {0xAD, 0xA2, 0x17, 0x4A, 0x4A, 0xD0, 0x03, 0xAD, 0xBC, 0x00, 0x60});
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
