// The synthetic cartridge of the match object driver: the action table
// $81:BD58 and the stoppage flags $81:EC38 with real records, the pending
// steps' table $84:83BF, the state tables of the secondary objects, and
// stand-ins for the routines of other packages the driver's pass runs (each
// leaves a mark in $1F00-$1F3F so a test sees it ran): the computer slot's
// step $84:C197, the pad-driven player's step $84:8571, the keeper and
// player steps $84:BC6F and $84:BC91 (the player step records the pages it
// runs for, in order), the secondary objects $84:F922, $84:F7D9 (and
// $84:FC6B where its reading is not on the cartridge), the player-change
// step $83:D980, two pending-step handlers and $84:856A.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_object_05a0/touch_cart.h"
#include "tests/recomp_sprite_animation/anim_cart.h"

namespace driver_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

// Marks.
constexpr uint16_t kMarkComputer = 0x1F00;   // runs of $84:C197
constexpr uint16_t kMarkPadStep = 0x1F02;    // runs of $84:8571
constexpr uint16_t kMarkKeeper = 0x1F04;     // runs of $84:BC6F
constexpr uint16_t kMarkObj04 = 0x1F06;      // runs of $84:F922
constexpr uint16_t kMarkObj05 = 0x1F08;      // runs of $84:FC6B
constexpr uint16_t kMarkObj0607 = 0x1F0A;    // runs of $84:F7D9
constexpr uint16_t kMarkChange = 0x1F0C;     // runs of $83:D980
constexpr uint16_t kMarkStep1 = 0x1F0E;      // runs of the pending step 1
constexpr uint16_t kMarkStep2 = 0x1F10;      // runs of the pending step 2
constexpr uint16_t kMarkPlace = 0x1F22;     // runs of $83:F222
constexpr uint16_t kMarkStream = 0x1F24;    // runs of $84:E60C, $E6C2, $E625, $E641, $E66C (a word each)
constexpr uint16_t kOrderCount = 0x1F14;     // byte offset of the next page in the order list
constexpr uint16_t kOrderList = 0x1F16;      // the pages the player step ran for (22 words at most)

// Action records: record n holds $1000 + 16n + k in its word k (k = 0-3).
constexpr int kActionRecords = 130;
inline uint16_t action_word(int record, int k) { return (uint16_t)(0x1000 + 16 * record + k); }

inline std::vector<uint8_t> lo_hi(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> actions;
  for (int r = 0; r < kActionRecords; r++)
    for (int k = 0; k < 4; k++)
      for (uint8_t b : lo_hi(action_word(r, k))) actions.push_back(b);
  put(0x81BD58, actions);
  // Stoppage flags, read at the stoppage word as a byte offset: bit 14 in
  // the word at offset 2 (stoppage 2), other bits elsewhere.
  std::vector<uint8_t> flags;
  for (int k = 0; k < 16; k++)
    for (uint8_t b : lo_hi(k == 1 ? 0x4000 : (uint16_t)(0x0100 * k + 0x8000))) flags.push_back(b);
  put(0x81EC38, flags);
  // The pending steps: 1 at $84:FF00, 2 at $84:FF10, 3 a word no handler.
  std::vector<uint8_t> steps;
  for (uint16_t h : {0xFF00, 0xFF10, 0xFF20}) for (uint8_t b : lo_hi(h)) steps.push_back(b);
  put(0x8483C1, steps);
  // The arrival box (box record 1 of the box table, the change objects'
  // selector 8): offset 1 and span 2 on each axis, so the object has arrived
  // when its view position is its target.
  put(0x81CAC7, {0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00});
  // The change objects' state table: states 0, 1 and 2; the touchline
  // object's.
  put(0x84F809, {0x13, 0xF8, 0x20, 0xF8, 0x8F, 0xF8});
  touch_cart::put_state_table(put);
  // Object $04A0's state table: states 0-8.
  put(0x84F938, {0x4A, 0xF9, 0x79, 0xF9, 0xF7, 0xF9, 0x21, 0xFA, 0x87, 0xFA, 0xCF, 0xFA, 0x1B, 0xFB, 0x31, 0xFB, 0x58, 0xFB});
  // The no-turn bits by direction (words at $81:9639 + direction: bit 7 of
  // the byte $81:963A + direction, set for the directions 8-15) and the far
  // target bits by base layout ($81:D524 + layout: the byte $81:D525 + layout
  // has bit 7 for layouts 2 and 5).
  std::vector<uint8_t> turn(0x41);
  for (int d = 0; d < 0x40; d++) turn[d + 1] = (uint8_t)((d & 7) | (d >= 8 && d < 16 ? 0x80 : 0));
  put(0x819639, turn);
  std::vector<uint8_t> layouts(9);
  for (int l = 0; l < 8; l++) layouts[l + 1] = (l == 2 || l == 5) ? 0x80 : 0x11;
  put(0x81D524, layouts);
  // The sprite animation data the change objects' animations read: the
  // frame records and tables, and records at the addresses their states
  // pass ($E34A for kind 1, $CF9F and $D8D4 otherwise).
  anim_cart::put(put);
  for (uint16_t r : {0xE34A, 0xCF9F, 0xD8D4}) anim_cart::put_record(put, r);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      {0x84C197, {0xEE, 0x00, 0x1F, 0x60}},  // INC $1F00; RTS
      {0x848571, {0xEE, 0x02, 0x1F, 0x60}},  // INC $1F02; RTS
      {0x84BC6F, {0xEE, 0x04, 0x1F, 0x60}},  // INC $1F04; RTS
      // TDC; LDX $1F14; STA $1F16,X; INX; INX; STX $1F14; RTS
      {0x84BC91, {0x7B, 0xAE, 0x14, 0x1F, 0x9D, 0x16, 0x1F, 0xE8, 0xE8, 0x8E, 0x14, 0x1F, 0x60}},
      {0x84F922, {0xEE, 0x06, 0x1F, 0x60}},  // INC $1F06; RTS
      {0x84FC6B, {0xEE, 0x08, 0x1F, 0x60}},  // INC $1F08; RTS
      {0x84F7D9, {0xEE, 0x0A, 0x1F, 0x60}},  // INC $1F0A; RTS
      {0x83D980, {0xEE, 0x0C, 0x1F, 0x6B}},  // INC $1F0C; RTL
      {0x84FF00, {0xEE, 0x0E, 0x1F, 0x60}},  // INC $1F0E; RTS
      {0x84FF10, {0xEE, 0x10, 0x1F, 0x60}},  // INC $1F10; RTS
      {0x84FF20, {0xEE, 0x12, 0x1F, 0x60}},  // a third step, unreached
      {0x84856A, {0xEE, 0x3E, 0x1F, 0x60}},  // INC $1F3E (a byte at 8 bits); RTS
      // The change objects' callees: the placement (INC $1F22; RTL) and the
      // streaming entries (INC $1F24 ... $1F2C; RTS); the arrival box test
      // is the behaviour package's reading.
      {0x83F222, {0xEE, 0x22, 0x1F, 0x6B}},
      {0x84E60C, {0xEE, 0x24, 0x1F, 0x60}},
      {0x84E6C2, {0xEE, 0x26, 0x1F, 0x60}},
      {0x84E625, {0xEE, 0x28, 0x1F, 0x60}},
      {0x84E641, {0xEE, 0x2A, 0x1F, 0x60}},
      {0x84E66C, {0xEE, 0x2C, 0x1F, 0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
}

}  // namespace driver_cart
