// The synthetic cartridge of the ball's sprite and steering routines: the
// per-state and per-octant tables of bank $81 with their frame lists, the
// ball's tile graphics in bank $9A, the steering tables, and stand-ins for
// the routines of the movement package that the steering calls (each leaves
// a mark in $1F00-$1F0F so a test sees it ran): the movement step $83:9B83
// and the direction vector $83:9D6C, whose vector is (size, 0) in x and
// -0.5 in y and which leaves X changed. A program that carries those
// routines' readings gets them instead.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"

namespace sprite_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr int kStates = 31;
constexpr uint16_t kMarkMove = 0x1F00;    // runs of $83:9B83
constexpr uint16_t kMarkVecDir = 0x1F02;  // A at $83:9D6C (the direction)
constexpr uint16_t kMarkVecSize = 0x1F04; // Y at $83:9D6C (the size)

// Tables of bank $81.
constexpr uint32_t kRisingLists = 0x819C5F;
constexpr uint32_t kRisingStates = 0x819CCF;
constexpr uint32_t kHeightLists = 0x819D0F;
constexpr uint32_t kFrameOffsets = 0x819E5F;
constexpr uint32_t kOctantBits = 0x819E67;
constexpr uint32_t kHeightGraphics = 0x81A7A1;
constexpr uint32_t kTargetDirs = 0x819C3F;
constexpr uint32_t kSteerPeriods = 0x81A721;
constexpr uint32_t kPushTurns = 0x81A6DD;
// The frame lists (4 words each): the rising lists by octant, then the
// height lists by row and octant.
constexpr uint16_t kListBase = 0xF400;
constexpr uint16_t kRisingGraphic = 0x8000;  // bank $9A: 32 bytes per graphic
constexpr uint16_t kHeightGraphic = 0x8400;
constexpr uint16_t kHeightTiles = 0x9000;    // the three height graphics

// The states whose rising lists apply: 3 and 7 (and 19, 23), as the
// height step's tests flag them in the same table.
inline bool rising_state(int s) { return s % 16 == 3 || s % 16 == 7; }
inline uint16_t rising_word(int s) { return rising_state(s) ? (uint16_t)(s % 16 == 7 ? 0x8001 : 0x0001) : 0; }
inline uint16_t period(int s) { return (uint16_t)(3 + s % 5); }
inline uint16_t rising_list(int octant) { return (uint16_t)(kListBase + 8 * octant); }
inline uint16_t height_list(int row, int octant) { return (uint16_t)(kListBase + 0x40 + 8 * (8 * row + octant)); }
inline uint16_t rising_graphic(int octant, int frame) { return (uint16_t)(kRisingGraphic + 0x20 * (4 * octant + frame)); }
inline uint16_t height_graphic(int row, int octant, int frame) {
  return (uint16_t)(kHeightGraphic + 0x20 * (4 * (8 * row + octant) + frame));
}
inline uint16_t height_tile(int cls) { return (uint16_t)(kHeightTiles + 0x20 * cls); }
// The frame's byte offset in a list: frames 0-3 in reverse order, so a
// wrong frame shows.
inline uint16_t frame_offset(int frame) { return (uint16_t)(2 * (3 - frame)); }
inline uint16_t octant_bits(int octant) { return (uint16_t)(octant >= 3 && octant <= 6 ? 0x0040 : 0x0000); }
// Target direction by the direction-button nibble (Right 1, Left 2, Down 4, Up 8).
inline uint16_t target_dir(int n) {
  static const uint16_t dirs[16] = {0, 0, 32, 0, 16, 8, 24, 16, 48, 56, 40, 48, 0, 0, 32, 0};
  return dirs[n & 15];
}
constexpr uint16_t kTurnLow = 0x0010;   // the push for sense 0: a quarter turn on
constexpr uint16_t kTurnHigh = 0x0030;  // for sense 1: a quarter turn back

inline std::vector<uint8_t> words(const std::vector<uint16_t> &v) {
  std::vector<uint8_t> b;
  for (uint16_t w : v) {
    b.push_back((uint8_t)w);
    b.push_back((uint8_t)(w >> 8));
  }
  return b;
}

inline void put_tables(const PutFn &put) {
  std::vector<uint16_t> rising, rising_states, heights, offsets, bits, targets, periods;
  for (int o = 0; o < 8; o++) rising.push_back(rising_list(o));
  for (int s = 0; s < kStates; s++) rising_states.push_back(rising_word(s));
  for (int r = 0; r < 3; r++)
    for (int o = 0; o < 8; o++) heights.push_back(height_list(r, o));
  for (int f = 0; f < 4; f++) offsets.push_back(frame_offset(f));
  for (int o = 0; o < 8; o++) bits.push_back(octant_bits(o));
  for (int n = 0; n < 16; n++) targets.push_back(target_dir(n));
  for (int s = 0; s < kStates; s++) periods.push_back(period(s));
  put(kRisingLists, words(rising));
  put(kRisingStates, words(rising_states));
  put(kHeightLists, words(heights));
  put(kFrameOffsets, words(offsets));
  put(kOctantBits, words(bits));
  put(kHeightGraphics, words({height_tile(0), height_tile(1), height_tile(2)}));
  put(kTargetDirs, words(targets));
  put(kSteerPeriods, words(periods));
  put(kPushTurns, words({kTurnLow, kTurnHigh}));
  // The frame lists: each list's four words in list order (frame f at
  // offset 2 x (3 - f)).
  std::vector<uint16_t> lists;
  for (int o = 0; o < 8; o++)
    for (int k = 0; k < 4; k++) lists.push_back(rising_graphic(o, 3 - k));
  for (int r = 0; r < 3; r++)
    for (int o = 0; o < 8; o++)
      for (int k = 0; k < 4; k++) lists.push_back(height_graphic(r, o, 3 - k));
  put(0x810000 | kListBase, words(lists));
  // The graphics of bank $9A: every byte tells its address.
  std::vector<uint8_t> gfx;
  for (uint32_t a = kRisingGraphic; a < kHeightTiles + 0x60; a++) gfx.push_back((uint8_t)(a ^ (a >> 5)));
  put(0x9A0000 | kRisingGraphic, gfx);
}

// The direction vector's stand-in alone, for programs that bring their own
// movement step.
inline void put_vector_stand_in(const PutFn &put, const CoveredFn &covered) {
  // STA $1F02; STY $1F04; STY $00; STZ $02; LDA #$FFFF; STA $04;
  // LDA #$8000; STA $06; LDX #$1234; RTL
  if (!covered(0x839D6C))
    put(0x839D6C, {0x8D, 0x02, 0x1F, 0x8C, 0x04, 0x1F, 0x84, 0x00, 0x64, 0x02, 0xA9, 0xFF, 0xFF, 0x85, 0x04, 0xA9,
                   0x00, 0x80, 0x85, 0x06, 0xA2, 0x34, 0x12, 0x6B});
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  if (!covered(0x839B83)) put(0x839B83, {0xEE, 0x00, 0x1F, 0x60});  // INC $1F00; RTS
  put_vector_stand_in(put, covered);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
  // The movement helpers' own tables, where their readings stand.
  if (covered(0x839B83)) probe_cart::put(put_bytes, covered);
}

}  // namespace sprite_cart
