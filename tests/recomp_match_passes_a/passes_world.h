// The match world the passes of this program run over, shared by the
// interpreter-match cases, the edge cases and the frames test: the ball, the
// 22 players, the secondary and page-top objects and the work records with
// positions around the windows' edges, the view origin and the frame's step.
#pragma once
#include <cmath>
#include <cstdint>

#include "tests/support/bytes.h"

namespace passes_world {

constexpr uint16_t kOriginX = 0x0098, kOriginY = 0x009A, kStepX = 0x00A0, kStepY = 0x00A2;

// Positions the records take after the step: the windows' bounds and values
// on both sides of them, spread over the records.
constexpr uint16_t kEdgeX[] = {0x011F, 0x0120, 0xFFE0, 0xFFDF, 0x0000, 0x0080, 0x013F, 0x0140, 0xFFC0, 0xFFBF, 0x7FFF};
constexpr uint16_t kEdgeY[] = {0x0040, 0x011F, 0x0120, 0xFFE0, 0xFFDF, 0x0000, 0xFFFF, 0x013F, 0x0140};
constexpr int kEdgesX = sizeof(kEdgeX) / sizeof(kEdgeX[0]);
constexpr int kEdgesY = sizeof(kEdgeY) / sizeof(kEdgeY[0]);

// One record at `base` whose x/y land on edges k after a step (dx, dy); its
// flag holds a stale value and its y copy a marker.
inline void record(uint8_t *w, uint16_t base, int k, uint16_t dx, uint16_t dy) {
  put16(w, base + 0x08, (uint16_t)(kEdgeX[k % kEdgesX] - dx));
  put16(w, base + 0x0C, (uint16_t)(kEdgeY[(k * 5 + 2) % kEdgesY] - dy));
  put16(w, base + 0x06, 0x1357);
  put16(w, base + 0x0A, 0x2468);
  put16(w, base + 0x12, 0x5A5A);
  put16(w, base + 0x1E, 0x0007);
  put16(w, base + 0x2A, 0x0111);
  put16(w, base + 0x2C, 0x0222);
}

// The whole world for the re-basing pass; `present` chooses which page-top
// objects and work records are in use (bit k: page-top record k, bit 4 + n:
// work record n).
inline void rebase_world(uint8_t *w, uint16_t dx, uint16_t dy, uint32_t present = 0x2B5Du) {
  put16(w, kOriginX, 0x0123);
  put16(w, kOriginY, 0x0045);
  put16(w, kStepX, dx);
  put16(w, kStepY, dy);
  record(w, 0x0400, 5, dx, dy);
  for (int k = 0; k < 22; k++) record(w, (uint16_t)(0x0500 + 0x100 * k), k, dx, dy);
  for (int k = 0; k < 4; k++) record(w, (uint16_t)(0x04A0 + 0x100 * k), k + 3, dx, dy);
  const uint16_t tops[4] = {0x08A0, 0x08D0, 0x09A0, 0x09D0};
  for (int k = 0; k < 4; k++) {
    record(w, tops[k], k + 6, dx, dy);
    put16(w, tops[k], (present >> k) & 1 ? 0x55D8 : 0x0000);
  }
  for (int n = 0; n < 10; n++) {
    const uint16_t base = (uint16_t)(0x1AA0 + 0x30 * n);
    record(w, base, n + 1, dx, dy);
    put16(w, base, (present >> (4 + n)) & 1 ? 0x8123 : 0x0000);
  }
  put16(w, 0x005B, 0x00C3);
}

}  // namespace passes_world

namespace passes_world {

// The view-anchored object's world: the record at $09A0, the view origin,
// the pitch geometry, the upload count and the VRAM queue pointer.
struct Anchor {
  uint16_t origin_x = 0x0100, origin_y = 0x0020;
  uint16_t length = 0x0400, width = 0x0200;
  uint16_t timer = 3, counter = 1, outside = 0, uploads = 0;
};
inline void anchor_world(uint8_t *w, const Anchor &a) {
  put16(w, kOriginX, a.origin_x);
  put16(w, kOriginY, a.origin_y);
  put16(w, 0x12A2, a.length);
  put16(w, 0x12A4, a.width);
  put16(w, 0x12F2, (uint16_t)(a.length / 2));
  put16(w, 0x12D8, (uint16_t)(a.width / 2));
  put16(w, 0x11E0, a.uploads);
  put16(w, 0x0048, 0x0F40);
  put16(w, 0x09A0, 0x55D8);
  put16(w, 0x09B6, a.timer);
  put16(w, 0x09B8, a.counter);
  put16(w, 0x09BE, a.outside);
  put16(w, 0x0000, 0x3C3C);
  put16(w, 0x0002, 0x4D4D);
}

// The three tables of frame sources in bank $81 (four words each).
constexpr uint32_t kSourcesTop = 0x81B0A3, kSourcesLow = 0x81B0AB, kSourcesSide = 0x81B0B3;
inline uint16_t frame_source(int table, int frame) { return (uint16_t)(0x8000 + 0x1000 * table + 0x0140 * frame); }

}  // namespace passes_world

namespace passes_world {

// The card routines' world: both teams' line-up tables and squad status
// words, the status offsets on the cartridge (bank $81), the offender's and
// the updated player's pages.
constexpr uint32_t kStatusOffsets = 0x81B069;
inline uint8_t status_offset(int roster) { return (uint8_t)(roster < 20 ? roster * 10 + 6 : 0x30 + roster); }
constexpr uint16_t kLineup1 = 0x3F90, kLineup2 = 0x3FA4, kSquad1 = 0x3E00, kSquad2 = 0x3EC8;

struct Squad {
  uint8_t lineup[20];    // line-up bytes, slot 0-19
  uint16_t status[32];   // status word by roster index
};
// A squad whose line-up lists roster 0-10 in slots 0-10, the reserves after,
// all status words clean (bit 2 set as a marker bit that no test reads).
inline Squad clean_squad() {
  Squad s{};
  for (int k = 0; k < 20; k++) s.lineup[k] = (uint8_t)(0xC0 | k);
  for (int r = 0; r < 32; r++) s.status[r] = 0x0404;
  return s;
}
inline void put_squad(uint8_t *w, int team, const Squad &s) {
  const uint16_t lineup = team == 1 ? kLineup1 : kLineup2, squad = team == 1 ? kSquad1 : kSquad2;
  for (int k = 0; k < 20; k++) w[lineup + k] = s.lineup[k];
  for (int r = 0; r < 20; r++) put16(w, (uint16_t)(squad + status_offset(r)), s.status[r]);
}

}  // namespace passes_world

namespace passes_world {

// The ball vector's tables in bank $81: the angles within a quadrant by
// ratio / 16 (x major: atan of the ratio in 64ths of a turn; y major: 16
// minus that), the quadrants' base directions, and the two tables of
// direction magnitudes (a word pair per direction 0-31: |cos|, |sin|): the
// one at $81:A5D7 as the movement helpers' cartridges carry it, the one at
// $81:A657 at half that scale with no magnitude for direction 0 along x and
// direction 16 along y.
constexpr uint32_t kAngleX = 0x81B07D, kAngleY = 0x81B08E, kQuadrantBase = 0x81B09F;
constexpr uint32_t kScaleObject = 0x81A5D7, kScalePoint = 0x81A657;
inline uint8_t angle_x(int k) { return (uint8_t)std::lround(std::atan((k * 16 + 8) / 256.0) * 32.0 / M_PI); }
inline uint8_t angle_y(int k) { return (uint8_t)(16 - angle_x(k)); }
inline uint8_t quadrant_base(int q) { return (uint8_t)(q == 0 ? 0 : q == 1 ? 16 : q == 2 ? 48 : 32); }
// The word at table + 2 x i: i = 2 x direction + (0: x, 1: y).
inline uint16_t scale_word(int table, int i) {
  const int n = i / 2;
  const double m = i & 1 ? std::fabs(std::sin(n * M_PI / 32.0)) : std::fabs(std::cos(n * M_PI / 32.0));
  if (table && (i == 0 || i == 33)) return 0;
  return (uint16_t)std::lround(m * (table ? 16384.0 : 32767.0));
}
template <typename Put>
inline void put_vector_tables(Put put) {
  for (int k = 0; k < 17; k++) {
    put(kAngleX + k, angle_x(k));
    put(kAngleY + k, angle_y(k));
  }
  for (int q = 0; q < 4; q++) put(kQuadrantBase + q, quadrant_base(q));
  for (int i = 0; i < 64; i++) {
    for (int t = 0; t < 2; t++) {
      const uint16_t v = scale_word(t, i);
      const uint32_t at = (t ? kScalePoint : kScaleObject) + 2 * i;
      put(at, (uint8_t)v);
      put(at + 1, (uint8_t)(v >> 8));
    }
  }
}

}  // namespace passes_world

namespace passes_world {

// Every table of this program's routines on a cartridge: the anchored
// object's frame sources, the status offsets and the ball vector's tables.
template <typename Put>
inline void put_tables(Put put) {
  for (int t = 0; t < 3; t++)
    for (int f = 0; f < 4; f++) {
      const uint16_t v = frame_source(t, f);
      put(kSourcesTop + 8 * t + 2 * f, (uint8_t)v);
      put(kSourcesTop + 8 * t + 2 * f + 1, (uint8_t)(v >> 8));
    }
  for (int r = 0; r < 33; r++) put(kStatusOffsets + r, status_offset(r));
  put_vector_tables(put);
}

}  // namespace passes_world
