// The cartridge and the scene the iterator, stamina and formation tests run
// on: per-player bodies behind the wrappers (the cartridge's own bodies are
// not part of this program, so each has a small body of the same contract:
// D unchanged, 16-bit registers, RTS), a stand-in for the stamina word of a
// player ($83:CC37) where no reading of it is in the program, the stamina
// values at $81:9551, the formation pointer table at $81:AFE2 with four
// formations in bank $A4 (one plain, one with a branch to alternative
// positions, one with two branches, one with negative y steps), and the
// squad records, line-ups and player pages in work RAM.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace iterate_cart {

using PutFn = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;
using CoveredFn = std::function<bool(uint32_t at)>;

// Bytes put one by one, each only where no reading of the program holds
// that address (a reading that lands later takes its own bytes).
inline void put_uncovered(const PutFn &put, const CoveredFn &covered, uint32_t at, const std::vector<uint8_t> &bytes) {
  for (size_t i = 0; i < bytes.size(); i++)
    if (!covered(at + (uint32_t)i)) put(at + (uint32_t)i, {bytes[i]});
}

// The per-player bodies (16-bit, D = a player page, X = 0).
inline void put_bodies(const PutFn &put, const CoveredFn &covered) {
  // $83:CB8D: INY; TYA; STA $40; TDC; STA $42; LDA $08; CLC; ADC #$0004;
  // STA $08; LDX #$1234; RTS (the count in Y goes on from call to call).
  put_uncovered(put, covered, 0x83CB8D,
                {0xC8, 0x98, 0x85, 0x40, 0x7B, 0x85, 0x42, 0xA5, 0x08, 0x18, 0x69, 0x04, 0x00, 0x85, 0x08, 0xA2,
                 0x34, 0x12, 0x60});
  // $83:CBBA: LDA $0C; STA $12; STZ $14; INC $16; RTS.
  put_uncovered(put, covered, 0x83CBBA, {0xA5, 0x0C, 0x85, 0x12, 0x64, 0x14, 0xE6, 0x16, 0x60});
  // $83:CBCA: a page with a player (+$30 non-zero) gets bit 13 of +$9E.
  put_uncovered(put, covered, 0x83CBCA,
                {0xA5, 0x30, 0x29, 0xFF, 0x00, 0xF0, 0x07, 0xA5, 0x9E, 0x09, 0x00, 0x20, 0x85, 0x9E, 0x60});
  // $83:CBEA: LDA $9C; EOR #$FFFF; STA $9C; RTS.
  put_uncovered(put, covered, 0x83CBEA, {0xA5, 0x9C, 0x49, 0xFF, 0xFF, 0x85, 0x9C, 0x60});
  // $83:CBF7: STZ $1A; STZ $1C; RTS.
  put_uncovered(put, covered, 0x83CBF7, {0x64, 0x1A, 0x64, 0x1C, 0x60});
  // The rest of the field clear from $83:CC6D (A = x + 32): STA $50;
  // LDA $0C; STA $52; LDA $2E; AND #$003F; STA $2E; LDA $1E; NOP x3; RTS
  // (its last four bytes, from $83:CC7C, also end the 8-bit stamina-word
  // reading that branches there).
  put_uncovered(put, covered, 0x83CC6D,
                {0x85, 0x50, 0xA5, 0x0C, 0x85, 0x52, 0xA5, 0x2E, 0x29, 0x3F, 0x00, 0x85, 0x2E, 0xA5, 0x1E, 0xEA,
                 0xEA, 0xEA, 0x60});
  // $83:CCC0: +$6E loses bit 7, +$5C := 0.
  put_uncovered(put, covered, 0x83CCC0, {0xA5, 0x6E, 0x29, 0x7F, 0xFF, 0x85, 0x6E, 0x64, 0x5C, 0x60});
  // $83:CCF4: a page with a player counts itself in +$C0 of its team
  // record (INC $00C0,X with X = +$9A).
  put_uncovered(put, covered, 0x83CCF4,
                {0xA5, 0x30, 0x29, 0xFF, 0x00, 0xF0, 0x05, 0xA6, 0x9A, 0xFE, 0xC0, 0x00, 0x60});
  // $83:CD1F: a page with a player is appended to the sorted list with its
  // y as the key: LDX $001A; TDC; STA $0000,X; LDA $0C; STA $0060,X; INX;
  // INX; STX $001A.
  put_uncovered(put, covered, 0x83CD1F,
                {0xA5, 0x30, 0x29, 0xFF, 0x00, 0xF0, 0x11, 0xAE, 0x1A, 0x00, 0x7B, 0x9D, 0x00, 0x00, 0xA5, 0x0C,
                 0x9D, 0x60, 0x00, 0xE8, 0xE8, 0x8E, 0x1A, 0x00, 0x60});
  // $83:CD53: the facing turned by half a turn: LDA $2E; CLC; ADC #$0020;
  // AND #$003F; STA $2E; RTS.
  put_uncovered(put, covered, 0x83CD53,
                {0xA5, 0x2E, 0x18, 0x69, 0x20, 0x00, 0x29, 0x3F, 0x00, 0x85, 0x2E, 0x60});
  // $83:CC37, the stamina word of the player at D: X := the team's table
  // base (+$40 too) + 2 x the roster index of the line-up byte at +$68.
  put_uncovered(put, covered, 0x83CC37,
                {0xA2, 0xC0, 0xD3, 0xA0, 0x90, 0x3F, 0x7B, 0xC9, 0x00, 0x10, 0x90, 0x06, 0xA2, 0xE8, 0xD3,
                 0xA0, 0xA4, 0x3F, 0x86, 0x40, 0x98, 0x18, 0x65, 0x68, 0xAA, 0xBF, 0x00, 0x00, 0x7E, 0x29,
                 0x1F, 0x00, 0x0A, 0x65, 0x40, 0xAA, 0x60});
}

// ---- Tables ---------------------------------------------------------------------------------

constexpr uint32_t kStaminaValues = 0x819551;
constexpr uint32_t kFormationPointers = 0x81AFE2;

// Seventeen bytes: the words at $81:9551 + n overlap. The word for nibble 5
// is $1234; nibble 15 reads the bytes at $81:9560-$9561.
inline std::vector<uint8_t> stamina_bytes() {
  return {0x90, 0x47, 0x1E, 0x3C, 0x0B, 0x34, 0x12, 0x55, 0xA0, 0x0F, 0x66, 0x81, 0xC3, 0x27, 0x09, 0xF1, 0xBE};
}
inline uint16_t stamina_word(int n) {
  const std::vector<uint8_t> b = stamina_bytes();
  return (uint16_t)(b[n] | b[n + 1] << 8);
}

// Position entries (y step, x step) and branch words.
struct Entry {
  int8_t y;
  uint8_t x;
};
constexpr uint32_t kList0 = 0xA4E000, kList1 = 0xA4E040, kAlt1 = 0xA4E080, kList2 = 0xA4E0C0, kAlt2a = 0xA4E100,
                   kAlt2b = 0xA4E140, kList3 = 0xA4E180;

inline std::vector<uint8_t> entries(const std::vector<Entry> &e) {
  std::vector<uint8_t> v;
  for (const Entry &p : e) {
    v.push_back((uint8_t)p.y);
    v.push_back(p.x);
  }
  return v;
}
inline void branch(std::vector<uint8_t> &v, uint32_t to) {
  v.push_back((uint8_t)to);
  v.push_back((uint8_t)(to >> 8));
}

// Formation 0, a plain 4-4-2: four defenders, four midfielders, two forwards.
inline std::vector<uint8_t> list0() {
  return entries({{-3, 1}, {-1, 1}, {1, 1}, {3, 1}, {-3, 2}, {-1, 2}, {1, 2}, {3, 2}, {-1, 3}, {1, 3}});
}
// Formation 1: four defenders, then a branch: skipped, a 4-4-2 front; taken,
// a 4-3-3 front.
inline std::vector<uint8_t> list1() {
  std::vector<uint8_t> v = entries({{-3, 1}, {-1, 1}, {1, 1}, {3, 1}});
  branch(v, kAlt1);
  const std::vector<uint8_t> rest = entries({{-3, 2}, {-1, 2}, {1, 2}, {3, 2}, {-1, 3}, {1, 3}});
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}
inline std::vector<uint8_t> alt1() { return entries({{-2, 2}, {0, 2}, {2, 2}, {-2, 4}, {0, 4}, {2, 4}}); }
// Formation 2: a branch before the first player and another after the
// sixth position of the alternative list.
inline std::vector<uint8_t> list2() {
  std::vector<uint8_t> v;
  branch(v, kAlt2a);
  const std::vector<uint8_t> rest =
      entries({{-2, 1}, {0, 1}, {2, 1}, {-3, 2}, {-1, 2}, {1, 2}, {3, 2}, {-2, 3}, {0, 3}, {2, 3}});
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}
inline std::vector<uint8_t> alt2a() {
  std::vector<uint8_t> v = entries({{-4, 1}, {-2, 1}, {0, 1}, {2, 1}, {4, 1}, {0, 2}});
  branch(v, kAlt2b);
  const std::vector<uint8_t> rest = entries({{-2, 3}, {2, 3}, {-1, 4}, {1, 4}});
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}
inline std::vector<uint8_t> alt2b() { return entries({{-3, 3}, {-1, 3}, {1, 3}, {3, 3}}); }
// Formation 3: the entry of the case list (y = -2, x = 3) first, wide
// negative and positive steps, the largest x step.
inline std::vector<uint8_t> list3() {
  return entries({{-2, 3}, {-128, 1}, {127, 1}, {-4, 0}, {4, 0x7F}, {0, 2}, {-1, 5}, {1, 5}, {-3, 6}, {3, 6}});
}

inline void put_tables(const PutFn &put) {
  put(kStaminaValues, stamina_bytes());
  std::vector<uint8_t> pointers;
  for (uint32_t l : {kList0, kList1, kList2, kList3}) branch(pointers, l);
  put(kFormationPointers, pointers);
  put(kList0, list0());
  put(kList1, list1());
  put(kAlt1, alt1());
  put(kList2, list2());
  put(kAlt2a, alt2a());
  put(kAlt2b, alt2b());
  put(kList3, list3());
}

// ---- Work RAM -----------------------------------------------------------------------------

constexpr uint32_t kSquad1 = 0x3E00;
constexpr uint32_t kLineup1 = 0x3F90, kLineup2 = 0x3FA4;

// Forty squad records whose byte 4 holds a position code in the high
// nibble and a stamina nibble 0-15 below it (record 7 of team 1: $7F).
inline void squads(uint8_t *w) {
  for (int k = 0; k < 40; k++) {
    uint8_t *p = w + kSquad1 + 10 * k;
    for (int b = 0; b < 10; b++) p[b] = (uint8_t)(0x11 * b + 3 * k);
    p[4] = (uint8_t)((k % 20 == 0 ? 1 : 2 + k % 3) << 4 | (k * 7) % 16);
  }
  w[kSquad1 + 10 * 7 + 4] = 0x7F;
}

// Line-ups: slot i of team 1 holds roster index (i * 3) % 20, team 2's
// (19 - i); some entries carry flag bits above the index.
inline void lineups(uint8_t *w) {
  for (int i = 0; i < 20; i++) {
    w[kLineup1 + i] = (uint8_t)((i * 3) % 20 | (i == 4 ? 0x20 : 0) | (i == 9 ? 0x80 : 0));
    w[kLineup2 + i] = (uint8_t)((19 - i) | (i == 2 ? 0x40 : 0));
  }
}

// The player pages: position code +$30 (1 for the goalkeepers; pages in
// `empty` hold no player), +$31 clear, team record +$9A, slot +$68, x, y,
// facing and a kept word +$9C.
inline void pages(uint8_t *w, std::initializer_list<uint16_t> empty = {}) {
  for (int p = 0; p < 22; p++) {
    const uint16_t page = (uint16_t)(0x0500 + 0x100 * p);
    const int slot = p < 11 ? p : p - 11;
    bool none = false;
    for (uint16_t e : empty) none = none || e == page;
    w[page + 0x30] = none ? 0 : (uint8_t)(slot == 0 ? 1 : 2 + slot % 3);
    w[page + 0x31] = 0;
    put16(w, page + 0x9A, p < 11 ? 0x0D00 : 0x0E00);
    put16(w, page + 0x68, (uint16_t)slot);
    put16(w, page + 0x08, (uint16_t)(0x0100 + 0x13 * p));
    put16(w, page + 0x0C, (uint16_t)(0x00F0 - 0x0B * p + (p % 4) * 0x20));
    put16(w, page + 0x2E, (uint16_t)(p * 5 % 64));
    put16(w, page + 0x9C, (uint16_t)(0x9C00 + p));
  }
}

// Both team records' control and formation words and the match words the
// placement reads.
inline void teams(uint8_t *w, uint16_t control1, uint16_t formation1, uint16_t control2, uint16_t formation2,
                  uint16_t match_type = 0, uint16_t length = 0x0A00) {
  put16(w, 0x0DA4, control1);
  put16(w, 0x0DA6, formation1);
  put16(w, 0x0EA4, control2);
  put16(w, 0x0EA6, formation2);
  put16(w, 0x00E8, match_type);
  put16(w, 0x12A2, length);
}

inline void scene(uint8_t *w) {
  squads(w);
  lineups(w);
  pages(w);
  teams(w, 0x8004, 1, 0x0000, 2);
}

}  // namespace iterate_cart
