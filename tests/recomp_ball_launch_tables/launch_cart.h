// The synthetic cartridge of the launch entry handlers: the whole block of
// launch tables $81:9E77-$81:A366 with real data (upward integer words,
// fractions with zero, one unit and $FFFF among them, gravities, counts and
// level words), the pace table $81:A6D7, the entry table $83:957D (states
// 0-13 to the handlers built here, the rest at rest), the ball motion
// package's tables (tests/recomp_ball_probe/probe_cart.h) and stand-ins, where
// no reading covers the address, for its routines, each leaving marks in $1F00-$1F1F:
// the movement step $83:9B83, the movement step with slow-down $83:9B3F
// (which publishes a prediction: $1B90 and $1BAC set) and the launch
// follow-up $83:9EC4 (which records and steps the push counter +$70); each
// works at 16 bits between PHP and PLP, so 8-bit callers find them too.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"

namespace launch_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

constexpr uint32_t kBlockStart = 0x819E77;
constexpr uint32_t kBlockEnd = 0x81A367;  // the ball-state update's table follows
constexpr uint32_t kPaceTable = 0x81A6D7;

// What each table of the block holds, in address order.
enum Kind : uint8_t { kLift, kFrac, kGravity, kCount, kLevel };
struct Table {
  uint16_t at;
  Kind kind;
  int words;
};
constexpr Table kTables[] = {
    {0x9E77, kLift, 12},    {0x9E8F, kFrac, 12},    {0x9EA7, kGravity, 12}, {0x9EBF, kLift, 12},
    {0x9ED7, kFrac, 12},    {0x9EEF, kGravity, 12}, {0x9F07, kLift, 12},    {0x9F1F, kFrac, 12},
    {0x9F37, kGravity, 12}, {0x9F4F, kLift, 12},    {0x9F67, kFrac, 12},    {0x9F7F, kLift, 12},
    {0x9F97, kFrac, 12},    {0x9FAF, kGravity, 12}, {0x9FC7, kLift, 12},    {0x9FDF, kFrac, 12},
    {0x9FF7, kGravity, 12}, {0xA00F, kLift, 12},    {0xA027, kFrac, 12},    {0xA03F, kGravity, 12},
    {0xA057, kLift, 12},    {0xA06F, kFrac, 12},    {0xA087, kGravity, 12}, {0xA09F, kLift, 12},
    {0xA0B7, kFrac, 12},    {0xA0CF, kGravity, 12}, {0xA0E7, kLift, 12},    {0xA0FF, kFrac, 12},
    {0xA117, kGravity, 12}, {0xA12F, kLift, 12},    {0xA147, kFrac, 12},    {0xA15F, kGravity, 12},
    {0xA177, kLift, 12},    {0xA18F, kFrac, 12},    {0xA1A7, kGravity, 12}, {0xA1BF, kLevel, 10},
    {0xA1D3, kCount, 12},   {0xA1EB, kGravity, 12}, {0xA203, kLift, 12},    {0xA21B, kFrac, 12},
    {0xA233, kCount, 12},   {0xA24B, kLift, 12},    {0xA263, kFrac, 12},    {0xA27B, kGravity, 12},
    {0xA293, kLevel, 10},   {0xA2A7, kLift, 12},    {0xA2BF, kFrac, 12},    {0xA2D7, kCount, 12},
    {0xA2EF, kLift, 12},    {0xA307, kFrac, 12},    {0xA31F, kGravity, 12}, {0xA337, kLift, 12},
    {0xA34F, kFrac, 12},
};

// The word of row (or level) `row` of the table at `at` (bank $81).
inline uint16_t table_word(uint16_t at, int row) {
  for (const Table &t : kTables) {
    if (t.at != at) continue;
    const int n = (int)(&t - kTables);
    switch (t.kind) {
      case kLift:  // -1 to -7 pixels per frame, and the steepest -8 in the last row
        return row == 11 ? (uint16_t)0xFFF8 : (uint16_t)(0xFFFF - (row + n) % 7);
      case kFrac: {  // zero, one unit and $FFFF in the first rows
        static const uint16_t kEdges[3] = {0x0000, 0x0001, 0xFFFF};
        if (row < 3) return kEdges[(row + n) % 3];
        return (uint16_t)(0x1357 * row + 0x0911 * n);
      }
      case kGravity:
        return (uint16_t)(0x1000 + 0x0100 * row + 0x0040 * (n % 8));
      case kCount:
        return (uint16_t)(4 + 2 * row + n % 3);
      case kLevel:
        return (uint16_t)(1 + row);
    }
  }
  return 0;
}

inline std::vector<uint8_t> lo_hi(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }

// States 0-13 run these handlers; the others put the ball at rest.
constexpr uint16_t kHandlers[] = {0x9722, 0x9755, 0x977B, 0x9765, 0x97C6, 0x97DB, 0x97F0,
                                  0x9808, 0x9826, 0x983C, 0x9858, 0x9886, 0x989B, 0x98D5};
constexpr int kHandlerCount = sizeof kHandlers / sizeof kHandlers[0];
inline uint16_t handler_of(int state) { return state < kHandlerCount ? kHandlers[state] : 0x95BB; }
inline uint16_t pace(int option) { return (uint16_t)(0x0003 + 5 * option); }

// Marks.
constexpr uint16_t kMarkMove = 0x1F00;     // runs of $83:9B83
constexpr uint16_t kMarkLiftAtMove = 0x1F02;  // +$36 when $83:9B83 ran
constexpr uint16_t kMarkProbe = 0x1F04;    // runs of $83:9B3F
constexpr uint16_t kMarkSlowX = 0x1F06;    // +$78 at $83:9B3F
constexpr uint16_t kMarkSlowY = 0x1F08;    // +$7A at $83:9B3F
constexpr uint16_t kMarkFollow = 0x1F0A;   // runs of $83:9EC4
constexpr uint16_t kMarkPushAtFollow = 0x1F0C;  // +$70 when $83:9EC4 started
constexpr uint16_t kMoveProbe = 0x4444;    // what the movement step leaves in $1B90
constexpr uint16_t kSlowProbe = 0x5555;    // what the step with slow-down leaves there

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> block;
  for (const Table &t : kTables)
    for (int r = 0; r < t.words; r++)
      for (uint8_t b : lo_hi(table_word(t.at, r))) block.push_back(b);
  put(kBlockStart, block);
  std::vector<uint8_t> entries, paces;
  for (int s = 0; s < 31; s++)
    for (uint8_t b : lo_hi(handler_of(s))) entries.push_back(b);
  for (int o = 0; o < 8; o++)
    for (uint8_t b : lo_hi(pace(o))) paces.push_back(b);
  put(0x83957D, entries);
  put(kPaceTable, paces);
  // The movement helpers' publication and direction tables.
  probe_cart::put_tables(put);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      // PHP; REP #$30; INC $1F00; LDA $36,X; STA $1F02; LDA #$4444;
      // STA $1B90; PLP; RTS
      {0x839B83, {0x08, 0xC2, 0x30, 0xEE, 0x00, 0x1F, 0xB5, 0x36, 0x8D, 0x02, 0x1F, 0xA9, 0x44, 0x44, 0x8D, 0x90,
                  0x1B, 0x28, 0x60}},
      // PHP; REP #$30; INC $1F04; LDA $78,X; STA $1F06; LDA $7A,X;
      // STA $1F08; LDA #$5555; STA $1B90; LDA #$0001; STA $1BAC; PLP; RTS
      {0x839B3F, {0x08, 0xC2, 0x30, 0xEE, 0x04, 0x1F, 0xB5, 0x78, 0x8D, 0x06, 0x1F, 0xB5, 0x7A, 0x8D, 0x08, 0x1F,
                  0xA9, 0x55, 0x55, 0x8D, 0x90, 0x1B, 0xA9, 0x01, 0x00, 0x8D, 0xAC, 0x1B, 0x28, 0x60}},
      // PHP; REP #$30; INC $1F0A; LDA $70,X; STA $1F0C; INC $70,X; PLP; RTS
      {0x839EC4, {0x08, 0xC2, 0x30, 0xEE, 0x0A, 0x1F, 0xB5, 0x70, 0x8D, 0x0C, 0x1F, 0xF6, 0x70, 0x28, 0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  // With the steering's readings: its tables first (the pace table here
  // then holds $81:A6D7-$81:A6E6 over its push turns) and the direction
  // vector its push calls.
  if (covered(0x839EC4)) {
    sprite_cart::put_tables(put_bytes);
    sprite_cart::put_vector_stand_in(put_bytes, covered);
  }
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
}

}  // namespace launch_cart
