// The synthetic cartridge of the vertical and countdown launch entry
// handlers: the whole launch table block $81:9E77-$81:A366 (every table of
// the block in its place, with rows at zero, one fraction unit, the sign
// change and countdown sums that wrap), the entry table $83:957D naming
// the eight handlers for the states 0 to 7, the row index $83:9640 as the
// game has it (where its reading is not on the cartridge), and stand-ins for the routines of other packages that the
// handlers call; each stand-in counts its runs in $1F00-$1F07 and reads
// its effect from the words $1F20-$1F27, so it runs alike at either width.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_sprite/sprite_cart.h"

namespace launch_rows_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

// The handlers by state (states 8 to 30 put the ball at rest).
constexpr int kHandlerCount = 8;
constexpr uint16_t kHandlerOf[kHandlerCount] = {0x95D0, 0x95E7, 0x964E, 0x9666, 0x9676, 0x9694, 0x96AF, 0x96E7};
inline uint16_t handler_of(int state) { return state < kHandlerCount ? kHandlerOf[state] : 0x95BB; }

// Marks of the stand-ins: runs, and what the pitch test saw.
constexpr uint16_t kMarkFollow = 0x1F00;  // runs of $83:9EC4
constexpr uint16_t kMarkMove = 0x1F02;    // runs of $83:9B83
constexpr uint16_t kMarkProbe = 0x1F04;   // runs of $83:9B3F
constexpr uint16_t kMarkTest = 0x1F06;    // runs of $83:9A8C
constexpr uint16_t kMarkSeen = 0x1F08;    // $1B90 at $83:9A8C
// What the stand-ins write: $1B90 by $83:9EC4, $83:9B83 and $83:9B3F, and
// the Y that $83:9B83 leaves.
constexpr uint16_t kFollowProbe = 0x1F20;
constexpr uint16_t kMoveProbe = 0x1F22;
constexpr uint16_t kMoveY = 0x1F24;
constexpr uint16_t kSetUpProbe = 0x1F26;
constexpr uint16_t kFollowProbeValue = 0x5151;
constexpr uint16_t kMoveProbeValue = 0x4444;
constexpr uint16_t kMoveYValue = 0x0077;
constexpr uint16_t kSetUpProbeValue = 0x3B3F;

// The launch table block, in address order: what each table holds.
enum Kind { kLift, kLiftFrac, kGravity, kCount, kLevel };
struct Table {
  uint16_t base;
  int words;
  Kind kind;
};
constexpr Table kTables[] = {
    {0x9E77, 12, kLift},  {0x9E8F, 12, kLiftFrac}, {0x9EA7, 12, kGravity},  {0x9EBF, 12, kLift},
    {0x9ED7, 12, kLiftFrac}, {0x9EEF, 12, kGravity}, {0x9F07, 12, kLift},     {0x9F1F, 12, kLiftFrac},
    {0x9F37, 12, kGravity}, {0x9F4F, 12, kLift},    {0x9F67, 12, kLiftFrac}, {0x9F7F, 12, kLift},
    {0x9F97, 12, kLiftFrac}, {0x9FAF, 12, kGravity}, {0x9FC7, 12, kLift},     {0x9FDF, 12, kLiftFrac},
    {0x9FF7, 12, kGravity}, {0xA00F, 12, kLift},    {0xA027, 12, kLiftFrac}, {0xA03F, 12, kGravity},
    {0xA057, 12, kLift},    {0xA06F, 12, kLiftFrac}, {0xA087, 12, kGravity},  {0xA09F, 12, kLift},
    {0xA0B7, 12, kLiftFrac}, {0xA0CF, 12, kGravity}, {0xA0E7, 12, kLift},     {0xA0FF, 12, kLiftFrac},
    {0xA117, 12, kGravity}, {0xA12F, 12, kLift},    {0xA147, 12, kLiftFrac}, {0xA15F, 12, kGravity},
    {0xA177, 12, kLift},    {0xA18F, 12, kLiftFrac}, {0xA1A7, 12, kGravity},  {0xA1BF, 10, kLevel},
    {0xA1D3, 12, kCount},   {0xA1EB, 12, kGravity}, {0xA203, 12, kLift},     {0xA21B, 12, kLiftFrac},
    {0xA233, 12, kCount},   {0xA24B, 12, kLift},    {0xA263, 12, kLiftFrac}, {0xA27B, 12, kGravity},
    {0xA293, 10, kLevel},   {0xA2A7, 12, kLift},    {0xA2BF, 12, kLiftFrac}, {0xA2D7, 12, kCount},
    {0xA2EF, 12, kLift},    {0xA307, 12, kLiftFrac}, {0xA31F, 12, kGravity},  {0xA337, 12, kLift},
    {0xA34F, 12, kLiftFrac},
};
constexpr uint16_t kBlockStart = 0x9E77;
constexpr uint16_t kBlockEnd = 0xA367;  // the launch speed table follows

// Element n of table t. Lifts: row 0 none, row 1 the sign change (-1),
// then lifts of 2 to 5 units up. Fractions: 0, one unit, $FFFF, then
// spread. Countdown rows: row 2 is 2, row 3 $7FFF, row 4 0. Level
// addends: level 0 is 0, level 7 $FFFF, level 8 1 (so level 7 and row 2 sum to 1,
// level 8 and row 3 to $8000).
inline uint16_t value(int t, int n) {
  switch (kTables[t].kind) {
    case kLift:
      return n == 0 ? 0x0000 : n == 1 ? 0xFFFF : (uint16_t)(0x10000 - 2 - (n + t) % 4);
    case kLiftFrac:
      return n == 0 ? 0x0000 : n == 1 ? 0x0001 : n == 2 ? 0xFFFF : (uint16_t)(0x1555 * n + 0x0111 * t);
    case kGravity:
      return (uint16_t)(0x1000 + 0x0100 * n + 0x0010 * t);
    case kCount:
      return n == 2 ? 0x0002 : n == 3 ? 0x7FFF : n == 4 ? 0x0000 : (uint16_t)(0x0010 + 3 * n + t);
    case kLevel:
      return n == 0 ? 0x0000 : n == 7 ? 0xFFFF : n == 8 ? 0x0001 : (uint16_t)(4 * n + (t & 1));
  }
  return 0;
}

// The word at $81:addr of the block (an element of some table).
inline uint16_t word_at(uint16_t addr) {
  for (int t = 0; t < (int)(sizeof kTables / sizeof kTables[0]); t++) {
    const int off = addr - kTables[t].base;
    if (off >= 0 && off < 2 * kTables[t].words && off % 2 == 0) return value(t, off / 2);
  }
  return 0xDEAD;  // not a word of the block
}

inline std::vector<uint8_t> lo_hi(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }

inline std::vector<uint8_t> block() {
  std::vector<uint8_t> b;
  for (int t = 0; t < (int)(sizeof kTables / sizeof kTables[0]); t++)
    for (int n = 0; n < kTables[t].words; n++)
      for (uint8_t v : lo_hi(value(t, n))) b.push_back(v);
  return b;
}

inline void put_tables(const PutFn &put) {
  put(0x810000 | kBlockStart, block());
  std::vector<uint8_t> entries;
  for (int s = 0; s < 31; s++)
    for (uint8_t b : lo_hi(handler_of(s))) entries.push_back(b);
  put(0x83957D, entries);
  // The movement helpers' publication and direction tables.
  probe_cart::put_tables(put);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      // The row index: LDA $0056,X; CMP #$000C; BCC +3; LDA #$000B; ASL A; TAY; RTS
      {0x839640, {0xBD, 0x56, 0x00, 0xC9, 0x0C, 0x00, 0x90, 0x03, 0xA9, 0x0B, 0x00, 0x0A, 0xA8, 0x60}},
      // INC $1F00; LDA $1F20; STA $1B90; RTS
      {0x839EC4, {0xEE, 0x00, 0x1F, 0xAD, 0x20, 0x1F, 0x8D, 0x90, 0x1B, 0x60}},
      // INC $1F02; LDA $1F22; STA $1B90; LDY $1F24; RTS
      {0x839B83, {0xEE, 0x02, 0x1F, 0xAD, 0x22, 0x1F, 0x8D, 0x90, 0x1B, 0xAC, 0x24, 0x1F, 0x60}},
      // INC $1F04; LDA $1F26; STA $1B90; RTS
      {0x839B3F, {0xEE, 0x04, 0x1F, 0xAD, 0x26, 0x1F, 0x8D, 0x90, 0x1B, 0x60}},
      // INC $1F06; LDA $1B90; STA $1F08; RTS
      {0x839A8C, {0xEE, 0x06, 0x1F, 0xAD, 0x90, 0x1B, 0x8D, 0x08, 0x1F, 0x60}},
  };
  for (const auto &s : stand_ins)
    if (!covered(s.at)) put(s.at, s.bytes);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
  // With the steering's readings: its tables and the direction vector its
  // push calls.
  if (covered(0x839EC4)) {
    sprite_cart::put_tables(put_bytes);
    sprite_cart::put_vector_stand_in(put_bytes, covered);
  }
}

// The stand-ins' effects and cleared marks, in work RAM.
inline void put_marks(uint8_t *w) {
  for (int k = 0; k < 0x0A; k++) w[kMarkFollow + k] = 0;
  const uint16_t words[][2] = {{kFollowProbe, kFollowProbeValue},
                               {kMoveProbe, kMoveProbeValue},
                               {kMoveY, kMoveYValue},
                               {kSetUpProbe, kSetUpProbeValue}};
  for (const auto &p : words) {
    w[p[0]] = (uint8_t)p[1];
    w[p[0] + 1] = (uint8_t)(p[1] >> 8);
  }
}

}  // namespace launch_rows_cart
