// The cartridge data of the ball-position sound cues and the demonstration
// match, in bank $81 where the routines read them through the data bank:
// the eight team pairings ($EA72), the end and zone marks of the eight
// base layouts ($EA92, $EAB2), the cue sounds ($EAF2-$EB0B), and the base
// sounds of the layouts ($9244) that the halfway check's release queues.
// The bytes the 8-bit reset's misread subtraction reads ($17:BE8D + X) are
// there too.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace demo_cart {

constexpr uint32_t kPairings = 0x81EA72;
constexpr uint32_t kEndMarks = 0x81EA92;
constexpr uint32_t kZoneMarks = 0x81EAB2;
constexpr uint32_t kZoneSounds = 0x81EAF2;
constexpr uint32_t kEndSounds = 0x81EAF8;
constexpr uint32_t kStadiumSounds = 0x81EAFC;
constexpr uint32_t kLayoutSounds = 0x819244;
constexpr uint32_t kResetSbcBytes = 0x97BE8D;  // $17:BE8D in the upper mirror

// The pitch of the cases: length $0800, halfway line $0400.
constexpr uint16_t kPitchLength = 0x0800;

// Team words of pairing n (team number x 2).
inline uint16_t team1(int n) { return (uint16_t)(2 * (3 * n + 1)); }
inline uint16_t team2(int n) { return (uint16_t)(2 * (3 * n + 2)); }
// Layout L's end marks: high end, low end.
inline uint16_t high_mark(int l) { return (uint16_t)(0x0700 - 0x10 * l); }
inline uint16_t low_mark(int l) { return (uint16_t)(0x0100 + 0x10 * l); }
// Layout L's zone marks: low near w0, low far w1, high far w2, high near w3.
inline uint16_t zone_mark(int l, int k) {
  static const uint16_t base[4] = {0x0180, 0x0300, 0x0500, 0x0680};
  return (uint16_t)(base[k] + (k < 2 ? 0x08 : -0x08) * l);
}
constexpr uint8_t kZoneSound[3] = {0x41, 0x42, 0x43};
constexpr uint8_t kEndSound[2] = {0x51, 0x52};
inline uint8_t stadium_sound(int l) { return (uint8_t)(0x60 + l); }
inline uint8_t layout_sound(int l) { return (uint8_t)(0x70 + l); }

inline void put(const Put &put) {
  for (int n = 0; n < 8; n++) {
    put(kPairings + 4 * n, le16(team1(n)));
    put(kPairings + 4 * n + 2, le16(team2(n)));
  }
  for (int l = 0; l < 8; l++) {
    put(kEndMarks + 4 * l, le16(high_mark(l)));
    put(kEndMarks + 4 * l + 2, le16(low_mark(l)));
    for (int k = 0; k < 4; k++) put(kZoneMarks + 8 * l + 2 * k, le16(zone_mark(l, k)));
    // The high byte of each sound word does not reach the queue.
    put(kStadiumSounds + 2 * l, {stadium_sound(l), 0x99});
    put(kLayoutSounds + 2 * l, {layout_sound(l), 0x77});
  }
  for (int z = 0; z < 3; z++) put(kZoneSounds + 2 * z, {kZoneSound[z], 0x88});
  for (int e = 0; e < 2; e++) put(kEndSounds + 2 * e, {kEndSound[e], 0x88});
  std::vector<uint8_t> sbc(0x100);
  for (int i = 0; i < 0x100; i++) sbc[i] = (uint8_t)(0x3C + 7 * i);
  put(kResetSbcBytes, sbc);
}

// The tables of bank $81 that keep the demonstration's set-up services
// within their own areas on a world without other data: the side lists'
// destinations ($7E:D000-$7E:D3BF), the two sides' team pages and the two
// 10-byte blocks that the block clear empties ($7E:2000, $7E:2010).
inline void put_setup_tables(const Put &put) {
  put(0x81D8E5, {0x00, 0xD0, 0x40, 0xD1, 0x80, 0xD2, 0x20, 0xD3});
  put(0x81D8D9, {0x00, 0x0D, 0x00, 0x0E});
  put(0x81D901, {0x00, 0x20, 0x10, 0x20});
}

}  // namespace demo_cart
