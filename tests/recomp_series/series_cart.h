// The series screens' cartridge for the tests: the page tables of banks
// $81/$82, the object-address table, the two jump tables, the texts and
// the screen script of bank $87, and stand-ins for the routines of other
// packages that the steps call (each only where no reading holds bytes
// there), with the bytes the cartridge carries at the steps' hand-overs.
// Also the work RAM a series screen finds.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace series_cart {

using Covered = std::function<bool(uint32_t addr24)>;

// Display-object record of a slot (0-47): 64 bytes apart from $0400, as the
// work-record clears lay them out.
inline uint16_t record_of(int slot) { return (uint16_t)(0x0400 + 0x40 * slot); }
// The record address that no slot holds (a stray entry of the sorted list).
constexpr uint16_t kStrayRecord = 0x0F00;
// Where the sort stand-in copies the sorted list from ($7E:2000, 36 words).
constexpr uint32_t kSortedList = 0x2000;
// The flag the stand-in at $0B:9D98 reads: non-zero leaves 16-bit registers.
constexpr uint32_t kWideAfterFrame = 0x1FF0;

inline std::vector<uint8_t> words(int n, const std::function<uint16_t(int)> &f) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; i++) append16(v, f(i));
  return v;
}

inline void put(const Put &put, const Covered &covered) {
  // ObjectAddressTable, slots 0-35 (and 36-47 for the page's objects).
  put(0x81EBC5, words(48, [](int s) { return record_of(s); }));
  put(0x82F486, words(8, [](int s) { return (uint16_t)(0x8100 + 0x10 * s); }));   // slot sprites
  put(0x82F59A, words(36, [](int t) { return (uint16_t)(0x9000 + 0x22 * t); })); // by team word / 2
  put(0x81E7D8, words(36, [](int t) { return (uint16_t)(0xA000 + 0x40 * t); })); // colour blocks
  put(0x81F0E3, words(6, [](int p) { return (uint16_t)(12 * p); }));             // page starts
  put(0x81F0D3, words(6, [](int r) { return (uint16_t)(0x0050 + 2 * r); }));     // copy numbers
  put(0x81F11F, words(6, [](int r) { return (uint16_t)(0x2000 + 0x0200 * r); })); // attributes
  put(0x81F12B, words(6, [](int r) { return (uint16_t)(40 + 24 * r); }));        // y
  put(0x81F0EF, words(6, [](int r) { return (uint16_t)(0x0100 + 0x40 * r); }));  // placing at
  put(0x81F0FB, words(6, [](int r) { return (uint16_t)(0x0110 + 0x40 * r); }));  // high value at
  put(0x81F107, words(6, [](int r) { return (uint16_t)(0x0116 + 0x40 * r); }));  // low value at
  put(0x81F0C7, {0x11, 0x00, 0x22, 0x00, 0x33, 0x00, 0x44, 0x00, 0x55, 0x00, 0x66, 0x00});
  // The teams' colour blocks of bank $89 (u16 n = 31, then 32 bytes) and
  // the colour destination table: entry e to $7E:C000 + 16 e.
  for (int t = 0; t < 36; t++) {
    std::vector<uint8_t> block = {0x1F, 0x00};
    for (int k = 0; k < 32; k++) block.push_back((uint8_t)(t * 7 + k));
    put(0x89A000 + 0x40 * t, block);
  }
  put(0x819176, words(0x30, [](int e) { return (uint16_t)(0xC000 + 0x20 * e); }));
  // The two jump tables.
  put(0x8B9CB0, {0xCA, 0x9C, 0x0E, 0x9D});
  put(0x8B9CC4, {0x1C, 0x9D, 0x25, 0x9D, 0x54, 0x9D});
  // The title texts and the screen script (it ends at once); the page of
  // bank $87 that an 8-bit script pointer reaches holds end bytes only.
  put(0x87D962, {0x41, 0x42, 0x43, 0xFF});
  put(0x87D966, {0x44, 0x45, 0xFF});
  put(0x87B600, std::vector<uint8_t>(0x100, 0xFF));
  // What the cartridge goes on with at the steps' hand-overs: after the
  // per-frame routine, RTS (16-bit registers first when the flag is set);
  // after the row steps, a zero byte (the high byte of LDA #$08 read with a
  // 16-bit accumulator, or passed over) and RTL.
  put(0x8B9D98, {0xAD, 0xF0, 0x1F, 0xF0, 0x02, 0xC2, 0x30, 0x60});
  put(0x8B9D18, {0x00, 0x6B});
  put(0x8B9D64, {0x00, 0x6B});
  // Other packages' routines while their readings are not here: the
  // palette copy, the opponent look-up, the screen records' clear and the
  // boxes return at once; the display-list sort copies the sorted list the
  // test prepared at $7E:2000 (PHB, LDX, LDY, LDA, MVN $7E,$7E, PLB, RTL).
  if (!covered(0x8B8DC1)) put(0x8B8DC1, {0x6B});
  if (!covered(0x8B9612)) put(0x8B9612, {0x6B});
  if (!covered(0xA4D36C)) put(0xA4D36C, {0x6B});
  if (!covered(0x8BA040)) put(0x8BA040, {0x60});
  if (!covered(0x83AE95))
    put(0x83AE95, {0x8B, 0xA2, 0x00, 0x20, 0xA0, 0x40, 0x1D, 0xA9, 0x47, 0x00, 0x54, 0x7E, 0x7E, 0xAB, 0x6B});
}

// The drawing state the text and number printers find (queue pointers in
// bank $7E, screen flags, the BG3SC shadow), a screen script pointer in
// the page of end bytes, and the team records' team words.
inline void screen_state(uint8_t *w, uint16_t team1 = 0x0008, uint16_t team2 = 0x0022) {
  put16(w, 0x1406, 0);
  put16(w, 0x1EB0, 0x0053);
  put16(w, 0x0048, 0x1000);
  put16(w, 0x004A, 0x1400);
  put16(w, 0x1468, 0xB6B5);
  put16(w, 0x0DA0, team1);
  put16(w, 0x0EA0, team2);
  // The opponent look-up $0B:9612 holds (bit 7): with this cartridge's empty
  // fixture tables its search would not end.
  put16(w, 0xDE07, 0x0080);
  w[kWideAfterFrame] = 0;
}

// The series table: team word t gets `word(t)`.
inline void series_table(uint8_t *w, const std::function<uint16_t(int)> &word) {
  for (int t = 0; t < 0x48; t += 2) put16(w, 0xDC26 + t, word(t));
}

// The ranking key of a team as the sort builds it.
inline uint16_t ranking_key(uint16_t series, int team, int favoured) {
  return (uint16_t)(((series & 0x003F) << 1) | ((series & 0x3F00) << 1) | (team == favoured ? 1 : 0));
}

// The sorted list the display-list sort would leave for these series words
// (largest key first; equal keys in slot order), written where the sort
// stand-in copies it from; `stray` replaces the entry at that position by
// a record that no slot holds.
inline void sorted_list(uint8_t *w, const std::function<uint16_t(int)> &word, int favoured, int stray = -1) {
  std::vector<int> slots;
  for (int s = 0; s < 36; s++) slots.push_back(s);
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
    return ranking_key(word(2 * a), 2 * a, favoured) > ranking_key(word(2 * b), 2 * b, favoured);
  });
  for (int i = 0; i < 36; i++) put16(w, kSortedList + 2 * i, i == stray ? kStrayRecord : record_of(slots[i]));
}

// A ranking list and placings as the ranking routines leave them (team
// word 2k at rank (k + 5) mod 36, placing k + 1), for the page's rows.
inline void ranking(uint8_t *w) {
  for (int k = 0; k < 36; k++) {
    put16(w, 0xDD08 + 2 * ((k + 5) % 36), (uint16_t)(2 * k));
    put16(w, 0xDD50 + 2 * k, (uint16_t)(k + 1));
  }
}

}  // namespace series_cart
