// The cartridge of the match situation set-up: twelve situation records of
// bank $8B behind their pointer table, the scene bytes, the words for
// direct page $78, the formation offsets by team number with the formation
// bytes of bank $87, and the per-situation step table of bank $0B.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace situation_cart {

constexpr int kSituations = 12;
constexpr uint32_t kPointers = 0x8BFCE0;
constexpr uint16_t kRecords = 0xFCF8;  // right behind the twelve pointers
constexpr uint32_t kScenes = 0x8BFDAC;
constexpr uint32_t kWords78 = 0x8BFDB8;
constexpr uint32_t kFormationOffsets = 0x8BEF48;
constexpr uint32_t kSteps = 0x8BDBC4;

// The holder byte of each situation: pages $10 (the keeper page $0500 gets
// the ball), $23 and $7F (the page $1000), and plain bytes.
constexpr uint8_t kHolder[kSituations] = {0x90, 0xA3, 0x05, 0xFF, 0x00, 0x7F, 0x90, 0x12, 0x80, 0x33, 0xB0, 0x44};
struct Record {
  uint16_t clock, display;
  uint8_t team1, team2, score1, score2, restart, layout, holder;
  uint16_t ball_x, ball_y;
};
inline Record record(int n) {
  return Record{(uint16_t)(0x4500 + n),
                (uint16_t)(0x0045 + 0x100 * n),
                (uint8_t)(2 * n + 2),
                (uint8_t)(2 * n + 8),
                (uint8_t)n,
                (uint8_t)(n + 1),
                (uint8_t)(3 + n % 4),
                (uint8_t)(n & 7),
                kHolder[n],
                (uint16_t)(0x0100 + 0x31 * n),
                (uint16_t)(0x0200 + 0x17 * n)};
}
inline uint16_t record_at(int n) { return (uint16_t)(kRecords + 15 * n); }
inline uint8_t scene(int n) { return (uint8_t)(0x30 + n); }
inline uint16_t word78(int n) { return (uint16_t)(0x1200 + 0x11 * n); }
inline uint16_t formation_offset(int team_number) { return (uint16_t)(0xC000 + 3 * team_number); }
inline uint8_t formation(int team_number) { return (uint8_t)(0x80 + team_number + (team_number >> 8)); }

inline void put(const Put &put) {
  for (int n = 0; n < kSituations; n++) {
    word(put, kPointers + 2 * n, record_at(n));
    const Record r = record(n);
    put(0x8B0000u | record_at(n),
        {(uint8_t)r.clock, (uint8_t)(r.clock >> 8), (uint8_t)r.display, (uint8_t)(r.display >> 8), r.team1, r.team2,
         r.score1, r.score2, r.restart, r.layout, r.holder, (uint8_t)r.ball_x, (uint8_t)(r.ball_x >> 8),
         (uint8_t)r.ball_y, (uint8_t)(r.ball_y >> 8)});
    put(kScenes + n, {scene(n)});
    word(put, kWords78 + 2 * n, word78(n));
    word(put, kSteps + 2 * n, n == 7 ? 0xDBDD : 0xDBDC);
  }
  // Team number words (twice the team's index) up to $3E and $0100-$013E:
  // the high byte $0DA1 that the record leaves is part of the word.
  for (int high : {0x000, 0x100})
    for (int t = high; t < high + 0x40; t += 2) {
      word(put, kFormationOffsets + t, formation_offset(t));
      put(0x870000u | formation_offset(t), {formation(t)});
    }
}

}  // namespace situation_cart
