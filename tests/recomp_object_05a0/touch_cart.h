// The synthetic cartridge of the touchline object $05A0: its state table
// $84:FC92 and the stoppage table $84:FE53, the window records $81:CABF
// (near at offset $20, far at 0), the animation table $81:D44B (entries 5
// and 6 in both sets), the step maps $81:99F2/$81:9A06 and the facing and
// velocity tables of the kinematics; and stand-ins for the routines of
// other packages the object runs (each leaves a mark in $1F20-$1F3F so a
// test sees it ran): the window test $84:DA64 where its reading is not on
// the cartridge (the same test on the window records), the animation start $84:FF8A, the streaming entries, the extra
// tile $98:FDC4 and the stoppage code. The one-shot step $84:E5D1 returns
// with Z from the word $1F3E (0: the sequence has ended).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_kin_motion/kin_motion_cart.h"
#include "tests/recomp_sprite_animation/anim_cart.h"

namespace touch_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

// Marks: a word each.
constexpr uint16_t kMarkAnim = 0x1F20;      // runs of $84:FF8A (of the entries it goes on in)
constexpr uint16_t kMarkAnimX = 0x1F22;     // the X it was given
constexpr uint16_t kMarkRequeue = 0x1F24;   // runs of $84:E6C2
constexpr uint16_t kMarkRestep = 0x1F26;    // runs of $84:E619
constexpr uint16_t kMarkFrame = 0x1F28;     // runs of $84:E641
constexpr uint16_t kMarkSequence = 0x1F2A;  // runs of $84:E608
constexpr uint16_t kMarkSeqA = 0x1F2C;      // the sequence it was given
constexpr uint16_t kMarkSeqX = 0x1F2E;      // and the step
constexpr uint16_t kMarkOneShot = 0x1F30;   // runs of $84:E5D1
constexpr uint16_t kMarkTile = 0x1F32;      // runs of $98:FDC4
constexpr uint16_t kMarkStoppage = 0x1F34;  // runs of the stoppage code
constexpr uint16_t kOneShotGoesOn = 0x1F3E;  // non-zero: $84:E5D1 returns with Z clear

constexpr uint32_t kStoppageCode = 0x84FF40;  // the stoppage table's entries 1-14 name it
constexpr uint16_t kNearWindow = 0x0010, kFarWindow = 0x0008;  // half widths by window

inline std::vector<uint8_t> lo_hi(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }

inline std::vector<uint8_t> words(std::initializer_list<uint16_t> list) {
  std::vector<uint8_t> v;
  for (uint16_t w : list)
    for (uint8_t b : lo_hi(w)) v.push_back(b);
  return v;
}

// Step map entries: the step at which the other sequence goes on.
inline uint16_t step_map_a(int k) { return (uint16_t)(2 * ((k + 1) % 5)); }
inline uint16_t step_map_b(int k) { return (uint16_t)(2 * ((k + 3) % 4)); }

// The state table: the cartridges of the driver's programs carry it too.
inline void put_state_table(const PutFn &put) {
  put(0x84FC92, words({0xFC9E, 0xFCB8, 0xFD0D, 0xFD4B, 0xFD97, 0xFE2A}));
}

inline void put_tables(const PutFn &put) {
  put_state_table(put);
  std::vector<uint8_t> stoppage;
  for (int k = 0; k < 15; k++)
    for (uint8_t b : lo_hi(k ? (uint16_t)kStoppageCode : 0x0000)) stoppage.push_back(b);
  put(0x84FE53, stoppage);
  // The window records: $CABF + X the half width, $CAC1 + X the width.
  put(0x81CABF, words({kFarWindow, 2 * kFarWindow}));
  put(0x81CABF + 0x20, words({kNearWindow, 2 * kNearWindow}));
  // The animation table, entries 5 and 6 of both sets: a frame list with bit
  // 15 and a sequence; the second set's standing entry is sequence-less.
  put(0x81D44B + 0x14, words({0xA100, 0xB200, 0xA180, 0xB280}));
  put(0x81D47F + 0x14, words({0xA300, 0xB400, 0xA380, 0x0010}));
  std::vector<uint8_t> a, b;
  for (int k = 0; k < 16; k++) {
    for (uint8_t x : lo_hi(step_map_a(k))) a.push_back(x);
    for (uint8_t x : lo_hi(step_map_b(k))) b.push_back(x);
  }
  put(0x8199F2, a);
  put(0x819A06, b);
  kin_motion_cart::put_all([&put](uint32_t at, const std::vector<uint8_t> &v) { put(at, v); });
  // The animation data the native streaming entries read: the frame
  // records and tables, a record at each address the object passes and
  // the time lists of its sequences.
  anim_cart::put(put);
  for (uint16_t r : {0xA100, 0xA180, 0xA300, 0xA380, 0xECA0, 0xECC8, 0xEFC0}) anim_cart::put_record(put, r);
  for (uint16_t t : {0xB200, 0xB280, 0xB400}) put(0x820000 | t, {3, 2, 5, 0});
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      // LDA $54; AND #$007F; TAX; LDA $2A; SEC; SBC $50; CLC; ADC $CABF,X;
      // CMP $CAC1,X; RTS
      {0x84DA64, {0xA5, 0x54, 0x29, 0x7F, 0x00, 0xAA, 0xA5, 0x2A, 0x38, 0xE5, 0x50, 0x18, 0x7D, 0xBF, 0xCA, 0xDD,
                  0xC1, 0xCA, 0x60}},
      {0x84FF8A, {0xEE, 0x20, 0x1F, 0x8E, 0x22, 0x1F, 0x60}},  // INC $1F20; STX $1F22; RTS
      // The streaming entries the animation start goes on in, counted alike.
      {0x84E600, {0xEE, 0x20, 0x1F, 0x8E, 0x22, 0x1F, 0x60}},
      {0x84E65A, {0xEE, 0x20, 0x1F, 0x8E, 0x22, 0x1F, 0x60}},
      {0x84E6AC, {0xEE, 0x20, 0x1F, 0x8E, 0x22, 0x1F, 0x60}},
      {0x84E6C2, {0xEE, 0x24, 0x1F, 0x60}},
      {0x84E619, {0xEE, 0x26, 0x1F, 0x60}},
      {0x84E641, {0xEE, 0x28, 0x1F, 0x60}},
      // INC $1F2A; STA $1F2C; STX $1F2E; RTS
      {0x84E608, {0xEE, 0x2A, 0x1F, 0x8D, 0x2C, 0x1F, 0x8E, 0x2E, 0x1F, 0x60}},
      {0x84E5D1, {0xEE, 0x30, 0x1F, 0xAD, 0x3E, 0x1F, 0x60}},  // INC $1F30; LDA $1F3E; RTS
      {0x98FDC4, {0xEE, 0x32, 0x1F, 0x6B}},                    // INC $1F32; RTL
      {kStoppageCode, {0xEE, 0x34, 0x1F, 0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
}

}  // namespace touch_cart
