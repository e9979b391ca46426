// What the replay player's tests put in place: recorded frames in bank $7F
// (records as the recorder writes them, entered in the index), the play
// state words, the ball's page and the camera, the VRAM transfer queue's
// pointers; and on the cartridge the overlay's tile lists (bank $81, rows
// of a BG3 map address and tile words) and the scenery object's layout
// table $81:F2CD (a pair of x words per base layout).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace playback_world {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
constexpr uint32_t kBank7F = 0x10000;

// The overlay lists: rows of (address, tiles...), $FFFE between rows, $FFFF at the end.
struct List {
  uint16_t at;
  std::vector<std::vector<uint16_t>> rows;  // each row: VRAM address, then its tiles
};
inline const std::vector<List> &lists() {
  static const std::vector<List> all = {
      {0xF2ED, {{0x5841, 0x0110, 0x0111, 0x0112, 0x0113, 0x0114, 0x0115}}},            // "REPLAY", blink on
      {0xF30D, {{0x5841, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100}}},            // blink off
      {0xF32D, {{0x5B42, 0x0120, 0x0121}, {0x5B62, 0x0130, 0x0131}}},                  // backward mark
      {0xF33D, {{0x5B46, 0x0122, 0x0123}, {0x5B66, 0x0132, 0x0133}}},                  // pause mark
      {0xF355, {{0x5B4A, 0x0124, 0x0125}, {0x5B6A, 0x0134, 0x0135}}},                  // forward mark
      {0xF365, {{0x5B81, 0x0140, 0x0141, 0x0142, 0x0143}, {0x5BA1, 0x0000, 0x1FFF}}},  // control text
      {0xF380, {{0x5C00}, {0x5C20, 0x0150}}},                                          // an empty row first
      {0xF390, {{0x5C40}}},                                                            // only an empty row
  };
  return all;
}
inline std::vector<uint8_t> list_bytes(const List &l) {
  std::vector<uint8_t> b;
  for (size_t r = 0; r < l.rows.size(); r++) {
    if (r) b.insert(b.end(), {0xFE, 0xFF});
    for (uint16_t v : l.rows[r]) b.insert(b.end(), {(uint8_t)v, (uint8_t)(v >> 8)});
  }
  b.insert(b.end(), {0xFF, 0xFF});
  return b;
}

constexpr uint32_t kLayoutTable = 0x81F2CD;
inline uint16_t layout_x(int layout, int side) { return (uint16_t)(0x0120 + 0x40 * layout + (side ? 0x0400 : 0)); }

inline void put_tables(const PutFn &put) {
  for (const List &l : lists()) put(0x810000u | l.at, list_bytes(l));
  std::vector<uint8_t> t;
  for (int l = 0; l < 8; l++)
    for (int side = 0; side < 2; side++) t.insert(t.end(), {(uint8_t)layout_x(l, side), (uint8_t)(layout_x(l, side) >> 8)});
  put(kLayoutTable, t);
}

// A record at P in bank $7F for frame k: camera, ball block, link and
// last-block words (no player blocks: 23 bytes).
inline void put_record(uint8_t *w, uint16_t p, int k) {
  uint8_t *r = w + kBank7F + p;
  put16(r, 0, (uint16_t)(0x0200 + 3 * k));  // camera x
  put16(r, 2, (uint16_t)(0x0100 + 2 * k));  // camera y
  put16(r, 4, (uint16_t)(0x4200 + k));      // ball +$42
  put16(r, 6, (uint16_t)(0x0280 + 5 * k));  // ball x
  put16(r, 8, (uint16_t)(0x0170 + 4 * k));  // ball y
  put16(r, 10, (uint16_t)(0xFFF0 + k));     // ball height
  r[12] = (uint8_t)(0x90 + k);              // ball byte +$1C
  put16(r, 13, (uint16_t)(p + 17));
  put16(r, 15, (uint16_t)(p + 23));
}

// The play state: records in slots [first, next) (wrapping), record k at
// $1000 + 23 k; the play slot, the direction and the control flag.
struct Play {
  uint16_t oldest = 0x0000, next = 0x0010, slot = 0x0004, direction = 0, user = 0;
};
inline void put_play(uint8_t *w, const Play &p) {
  for (uint16_t s = 0; s < 0x0400; s += 2) put16(w, kBank7F + s, 0);
  int k = 0;
  for (uint16_t s = p.oldest; s != p.next; s = (uint16_t)((s + 2) & 0x03FE), k++) {
    const uint16_t at = (uint16_t)(0x1000 + 23 * k);
    put16(w, kBank7F + s, at);
    put_record(w, at, k);
  }
  put16(w, 0x18A4, p.next);
  put16(w, 0x18A6, p.oldest);
  put16(w, 0x18AA, p.slot);
  put16(w, 0x18AE, p.direction);
  put16(w, 0x18B4, p.user);
  put16(w, 0x18B6, 0x0011);
  put16(w, 0x0072, 6);
  put16(w, 0x0048, 0x3200);  // the VRAM transfer queue
  put16(w, 0x004A, 0x3600);
  put16(w, 0x0DD0, 0x4000);
  put16(w, 0x00C0, 7);
  put16(w, 0x0086, 3);
}

}  // namespace playback_world
