// What the state blocks read from the cartridge, for every test of the
// package: the event delays, the frame tables of both blocks (pictures,
// resting $FFFF entries and the leaders' $FFFE mark), the four tables of
// VRAM positions in bank $81, and sixteen-byte pictures in bank $9A.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace blocks_cart {

constexpr uint32_t kDelays = 0x81A975;        // 8 words, by the frame counter AND 7
constexpr uint32_t kFirstFrames = 0x81A923;   // frames 0-7 of slots 0, 1, 8, 9 (7 rests)
constexpr uint32_t kFirstMid = 0x81A933;      // frames 0-4 of slots 2, 3 (4 rests)
constexpr uint32_t kFirstPairs = 0x81A93D;    // frames 0-7 of slots 4-7
constexpr uint32_t kSecondEven = 0x81A94D;    // frames 0-9 of the even slots (9 rests)
constexpr uint32_t kSecondOdd = 0x81A961;     // frames 0-9 of the odd slots
constexpr uint32_t kFirstVram = 0x81A90F;     // 10 positions, layout select 0
constexpr uint32_t kFirstVramAlt = 0x81A8EB;  // ... not 0
constexpr uint32_t kSecondVram = 0x81A8FF;    // 8 positions
constexpr uint32_t kSecondVramAlt = 0x81A8DB;

constexpr uint16_t kDelayWords[8] = {3, 5, 2, 8, 4, 6, 1, 7};

// The picture of table t (0-4), frame f: 16 bytes in bank $9A.
constexpr uint16_t picture(int t, int f) { return (uint16_t)(0x8000 + 0x100 * t + 0x10 * f); }

// The leaders meet $FFFE at frame 3 and start their followers; a follower
// passes frame 5 (its rule) and rests at 7.
constexpr uint16_t kPairs[8] = {picture(2, 0), picture(2, 1), picture(2, 2), 0xFFFE,
                                picture(2, 4), picture(2, 5), picture(2, 6), 0xFFFF};

// The tables of bank $81.
inline void put_tables(const Put &put) {
  for (int k = 0; k < 8; k++) word(put, kDelays + 2 * k, kDelayWords[k]);
  for (int f = 0; f < 8; f++) word(put, kFirstFrames + 2 * f, f == 7 ? 0xFFFF : picture(0, f));
  for (int f = 0; f < 5; f++) word(put, kFirstMid + 2 * f, f == 4 ? 0xFFFF : picture(1, f));
  for (int f = 0; f < 8; f++) word(put, kFirstPairs + 2 * f, kPairs[f]);
  for (int f = 0; f < 10; f++) word(put, kSecondEven + 2 * f, f == 9 ? 0xFFFF : picture(3, f));
  for (int f = 0; f < 10; f++) word(put, kSecondOdd + 2 * f, f == 9 ? 0xFFFF : picture(4, f));
  for (int s = 0; s < 10; s++) {
    word(put, kFirstVram + 2 * s, (uint16_t)(0x5000 + 0x08 * s));
    word(put, kFirstVramAlt + 2 * s, (uint16_t)(0x5400 + 0x08 * s));
  }
  for (int s = 0; s < 8; s++) {
    word(put, kSecondVram + 2 * s, (uint16_t)(0x5800 + 0x08 * s));
    word(put, kSecondVramAlt + 2 * s, (uint16_t)(0x5C00 + 0x08 * s));
  }
}

// The pictures in bank $9A: each byte tells its table, frame and place.
inline void put_pictures(const Put &put) {
  std::vector<uint8_t> tiles(0x500);
  for (size_t i = 0; i < tiles.size(); i++) tiles[i] = (uint8_t)(i * 7 + (i >> 4));
  put(0x9A8000, tiles);
}

inline void put(const Put &put) {
  put_tables(put);
  put_pictures(put);
}

}  // namespace blocks_cart
