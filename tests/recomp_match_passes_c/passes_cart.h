// The cartridge and the match state of the player-change uploads, the tile
// slot searches, the line-up lookup, the team record set-up, the formation
// step and the dispatch-only entries: the two-row frame records of bank $82
// with their tile data blocks, the roster address table $81:95EB, the
// handler table $83:DCAA, the byte $81:A95B that the 8-bit team record
// set-up reads, and the RTI at $83:8500 while no reading holds it; in work
// RAM the player pages, the borrowers, the line-up and player data, the
// formation rows and the pitch geometry.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace passes_cart {

using Covered = std::function<bool(uint32_t)>;

// The frame records the player-change states pass (bank $82), each with
// its two rows' data blocks: row r of record k at bank $9A + k, address
// $8000 + $0400 r, a byte count and that many bytes.
constexpr uint16_t kFrames[4] = {0xED3D, 0xED45, 0xED4D, 0xED55};
inline uint16_t frame_word(int k) { return (uint16_t)(0x1200 + 0x11 * k); }
inline uint8_t row_bank(int k) { return (uint8_t)(0x9A + k); }
inline uint16_t row_addr(int r) { return (uint16_t)(0x8000 + 0x0400 * r); }
inline uint16_t row_bytes(int k, int r) { return (uint16_t)(0x0100 + 0x40 * k + 0x20 * r); }

// The roster address table: T[i] = $4200 + 10 i + 3 (bank $7E addresses).
constexpr uint32_t kRosterTable = 0x8195EB;
inline uint16_t roster_addr(int i) { return (uint16_t)(0x4200 + 10 * i + 3); }

constexpr uint32_t kHandlerTable = 0x83DCAA;
constexpr uint16_t kHandlers[3] = {0xDCE6, 0xDD05, 0xDD6E};
constexpr uint32_t kCloseByte = 0x81A95B;
constexpr uint8_t kCloseByteValue = 0x3C;

inline void put(const Put &put, const Covered &covered) {
  for (int k = 0; k < 4; k++) {
    std::vector<uint8_t> rec = le16(frame_word(k));
    for (int r = 0; r < 2; r++) {
      append16(rec, row_addr(r));
      rec.push_back(row_bank(k));
      std::vector<uint8_t> block = le16(row_bytes(k, r));
      for (int i = 0; i < 16; i++) block.push_back((uint8_t)(0x11 * k + 3 * i + r));
      put(((uint32_t)row_bank(k) << 16) | row_addr(r), block);
    }
    put(0x820000u | kFrames[k], rec);
  }
  for (int i = 0; i < 32; i++) word(put, kRosterTable + 2 * i, roster_addr(i));
  for (int h = 0; h < 3; h++) word(put, kHandlerTable + 2 * h, kHandlers[h]);
  put(kCloseByte, {kCloseByteValue});
  if (!covered(0x838500)) put(0x838500, {0x40});  // RTI
}

// ---- Work RAM ---------------------------------------------------------------------------

constexpr uint16_t kQueue = 0xE800;

// Player page p (0-21) of the two teams: its tile word, out-of-window flag
// and active word; all inside and active unless a case frees some.
inline uint16_t page(int p) { return (uint16_t)((p < 11 ? 0x0500 : 0x1000 - 11 * 0x100) + 0x100 * p); }
inline uint16_t page_tiles(int p) { return (uint16_t)(0xC000 | (0x20 + 4 * p)); }
inline void pages(uint8_t *w) {
  for (int p = 0; p < 22; p++) {
    put16(w, page(p) + 0x02, page_tiles(p));
    put16(w, page(p) + 0x1E, 0);
    put16(w, page(p) + 0x30, 1);
  }
}
inline void free_outside(uint8_t *w, int p) { put16(w, page(p) + 0x1E, 1); }
inline void free_inactive(uint8_t *w, int p) { put16(w, page(p) + 0x30, 0); }

// The borrowers: both player-change objects and both secondary objects
// with their borrowed pages and tile words.
inline void borrowers(uint8_t *w) {
  put16(w, 0x08A2, 0x0E33);
  put16(w, 0x08C4, page(2));
  put16(w, 0x08D2, 0x0E44);
  put16(w, 0x08F4, page(13));
  put16(w, 0x06A2, 0x7A55);
  put16(w, 0x06D4, page(1));
  put16(w, 0x06DE, page(3));
  put16(w, 0x07A2, 0x8C66);
  put16(w, 0x07D4, page(12));
  put16(w, 0x07DE, page(14));
}

// The line-up tables (bank $7E $3F90 / $3FA4) and the player data bytes
// (T[i] + 5, and $C8 further for team 2).
inline void lineups(uint8_t *w) {
  for (int s = 0; s < 20; s++) {
    w[0x3F90 + s] = (uint8_t)((s * 7 + 3) & 0x1F);
    w[0x3FA4 + s] = (uint8_t)(((s * 5 + 1) & 0x1F) | (s & 1 ? 0x20 : 0) | (s == 4 ? 0xC0 : 0));
  }
  for (int i = 0; i < 32; i++) {
    w[roster_addr(i) + 5] = (uint8_t)(0x40 + i);
    w[roster_addr(i) + 6] = 0x99;
    w[roster_addr(i) + 0xC8 + 5] = i == 9 ? 0xFF : (uint8_t)(0x80 + i);
    w[roster_addr(i) + 0xC8 + 6] = 0x77;
  }
}

// The formation rows of bank $7E: row f of a table holds bytes derived from
// f and the slot, negative ones included.
inline void formation_rows(uint8_t *w) {
  for (int f = 0; f < 16; f++)
    for (int s = 0; s < 10; s++) {
      w[0xD000 + 20 * f + 2 * s] = (uint8_t)(0x10 * s - 0x48 + f);
      w[0xD000 + 20 * f + 2 * s + 1] = (uint8_t)(0xF0 - 0x19 * s + 3 * f);
      w[0xD140 + 20 * f + 2 * s] = (uint8_t)(0x7F - 0x0D * s - f);
      w[0xD140 + 20 * f + 2 * s + 1] = (uint8_t)(0x80 + 0x1B * s + f);
      w[0xD280 + 10 * f + s] = (uint8_t)(0x30 + s + f);
      w[0xD320 + 10 * f + s] = (uint8_t)(0x60 + s + 2 * f);
    }
}
inline void pitch(uint8_t *w) {
  put16(w, 0x12A2, 0x0A00);
  put16(w, 0x12D8, 0x0190);
}

// Everything the cases and the frames find.
inline void world(uint8_t *w) {
  pages(w);
  borrowers(w);
  lineups(w);
  formation_rows(w);
  pitch(w);
  put16(w, 0x0048, kQueue);
}

}  // namespace passes_cart
