// The cartridge data the object handlers and their callees read, beside
// their readings: the direction and turn tables of bank $81, the object
// pair's across offsets, the restart set-up's jump table in bank $83, the
// direction body's tables, and returns behind the hand-overs that a case
// runs through (the game's bytes there are the cartridge's own).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_aim_foul/aim_foul_cart.h"
#include "tests/support/bytes.h"

namespace handlers_cart {

using Covered = std::function<bool(uint32_t at)>;

// Direction d's angle (the low byte at $81:9632 + d, d = 0-7), then the
// direction codes of the 64 angles ($81:963A + angle, low four bits).
constexpr uint32_t kDirectionAngles = 0x819632;
inline uint8_t direction_angle(int d) { return (uint8_t)(d * 8 + 3); }
constexpr uint32_t kDirectionCodes = 0x81963A;
inline uint8_t direction_code(int angle) { return (uint8_t)(0x30 | ((angle >> 2) & 0x0F)); }
// The sprite words by direction code ($81:967A + 2 x code).
constexpr uint32_t kSpriteWords = 0x81967A;
// The turn table at $81:9701, read as words at byte offset d (0-63): the
// byte at $81:9702 + d is word d's high byte, the magnitude min(d, 64 - d)
// in bits 0-5 and the turn sense in bit 7 (set for d of 32 and up).
constexpr uint32_t kAngleTurns = 0x819701;
inline uint8_t turn_high(int d) { return (uint8_t)((d < 32 ? d : 64 - d) | (d >= 32 ? 0x80 : 0x40)); }
inline uint16_t turn_word(int d) {
  const uint8_t lo = d == 0 ? 0x11 : turn_high(d - 1);
  return (uint16_t)(lo | turn_high(d) << 8);
}
// The object pair's eight across offsets ($81:F8FB).
constexpr uint32_t kPairAcross = 0x81F8FB;
inline const std::vector<uint16_t> &pair_across() {
  static const std::vector<uint16_t> v = {0xFFD8, 0xFFE8, 0xFFF8, 0x0008, 0x0018, 0x0028, 0x0000, 0x0010};
  return v;
}
// The restart set-up's jump table $83:F375, one word per stoppage kind.
constexpr uint32_t kRestartJumps = 0x83F375;
inline uint16_t restart_target(int kind) { return (kind >= 2 && kind <= 6) || kind == 9 ? 0xF393 : 0xF3B2; }

inline void put_restart_jumps(const Put &put) {
  std::vector<uint8_t> b;
  for (int k = 0; k < 15; k++) {
    b.push_back((uint8_t)restart_target(k));
    b.push_back((uint8_t)(restart_target(k) >> 8));
  }
  put(kRestartJumps, b);
}

inline void put_tables(const Put &put) {
  aim_foul_cart::put_tables(put);
  std::vector<uint8_t> b;
  for (int d = 0; d < 8; d++) b.push_back(direction_angle(d));
  for (int a = 0; a < 64; a++) b.push_back(direction_code(a));
  put(kDirectionAngles, b);
  b.clear();
  for (int i = 0; i < 48; i++) b.push_back((uint8_t)(i * 3 + 0x11));
  put(kSpriteWords, b);
  b.clear();
  b.push_back(0x11);
  for (int d = 0; d < 64; d++) b.push_back(turn_high(d));
  put(kAngleTurns, b);
  b.clear();
  for (uint16_t v : pair_across()) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
  }
  put(kPairAcross, b);
  put_restart_jumps(put);
}

inline void put(const Put &put, const Covered &covered) {
  put_tables(put);
  // Returns where the cases' runs go on in bytes no reading gives: after
  // the line-up word's add ($83:ECBF, an RTS), the loop's look-up and its
  // empty end ($83:EDE6, $83:EDED), and the page test with a carry
  // ($83:EE38: SEC, RTL).
  if (!covered(0x83ECBF)) put(0x83ECBF, {0x60});
  if (!covered(0x83EDE6)) put(0x83EDE6, {0x6B});
  if (!covered(0x83EDED)) put(0x83EDED, {0x6B});
  if (!covered(0x83EE38)) put(0x83EE38, {0x38, 0x6B});
}

}  // namespace handlers_cart
