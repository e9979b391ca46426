// The cartridge of the special match types' bank-$0C steps: the five kind
// tables of bank $0C as the game lays them out, the kick-off tables of bank
// $81 (start timers, kind flags, line-up masks, setting bytes), the marker
// patterns, point lists, restart points, layout shifts and the marker box,
// and stand-ins (an RTL each) for the target set-up $83:F323 and the
// target test $83:F2EB, which run in the interpreter.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace special_cart {

using Covered = std::function<bool(uint32_t)>;

inline void words(const Put &put, uint32_t at, const std::vector<uint16_t> &v) {
  for (size_t i = 0; i < v.size(); i++) word(put, at + 2 * (uint32_t)i, v[i]);
}

// The kind tables of bank $0C.
constexpr uint16_t kStopHandlers[4] = {0xAADE, 0xAABC, 0xAAB7, 0xAABC};
constexpr uint16_t kPlayKinds5[6] = {0xAB49, 0xAB50, 0xAB94, 0xAB7A, 0xAB94, 0xAB94};
constexpr uint16_t kSetups4[4] = {0xAC87, 0xAD1C, 0xADB3, 0xAC38};
constexpr uint16_t kSetups5[6] = {0xAC5F, 0xAC99, 0xACE0, 0xAD68, 0xAD85, 0xADC7};

// Start timers: type 4 by kind, type 5's second and first timers by kind.
inline uint16_t start_timer4(int k) { return (uint16_t)(0x0030 + 0x10 * k); }
inline uint16_t second_timer5(int k) { return (uint16_t)(0x0100 + 0x11 * k); }
inline uint16_t start_timer5(int k) { return (uint16_t)(0x0080 + 0x21 * k); }
// Type 5's flag and setting bytes by 4 x kind + variant, type 4's by kind.
inline uint8_t flag5(int i) { return (uint8_t)(i % 3 == 1 ? 0x80 : 0x05); }
inline uint8_t flag4(int k) { return (uint8_t)(k == 2 ? 0x81 : 0x40); }
inline uint8_t setting5(int i) { return (uint8_t)(1 + i % 4 + 0x10 * (i / 4)); }
// Line-up masks by 4 x kind + variant (type 5) or kind (type 4).
inline uint16_t mask5(int i, int team) { return (uint16_t)(team ? 0xFFE0 ^ (0x8000 >> (i % 11)) : 0xA5A0 + 0x20 * i); }
inline uint16_t mask4(int k, int team) { return (uint16_t)(team ? 0xFFFF : 0x0F00 >> k); }

// Marker patterns: one per variant, five (x/32, y/32) byte pairs.
constexpr uint16_t kPatterns[4] = {0xFA00, 0xFA0A, 0xFA14, 0xFA1E};
inline uint8_t pattern_byte(int v, int i) { return (uint8_t)(v == 3 && i == 0 ? 0xFF : 3 + 7 * v + 5 * i); }
// The point lists overlap as the game's do: point n of one run of points
// from $81:F8DF lies at $F8DF + 4n, and each list starts at one of them.
constexpr uint16_t kPoints = 0xF8DF;
constexpr int kPointCount = 41;  // up to the restart points $F983
inline uint16_t point_x(int n) { return (uint16_t)(0x0100 + 0x2C * n); }
inline uint16_t point_y(int n) { return (uint16_t)(0x0080 + 0x11 * n); }
inline int list_start(uint16_t list) { return (list - kPoints) / 4; }
inline uint16_t layout_shift(int l) { return (uint16_t)(0x0010 * l - 0x0020); }
inline uint16_t restart_x(int v) { return (uint16_t)(0x0200 + 0x40 * v); }
inline uint16_t restart_y(int v) { return (uint16_t)(0x0150 + 0x08 * v); }

// The routines without a native body that the steps call.
constexpr uint32_t kInterpreted[] = {0x83F323, 0x83F2EB};

// The five kind tables of bank $0C alone: what the frame step and the play
// step read in other programs' match frames.
inline void put_kind_tables(const Put &put) {
  for (int k = 0; k < 4; k++) word(put, 0x8CAAAF + 2 * k, kStopHandlers[k]);
  for (int k = 0; k < 4; k++) word(put, 0x8CAB2B + 2 * k, 0xAB48);
  for (int k = 0; k < 6; k++) word(put, 0x8CAB3C + 2 * k, kPlayKinds5[k]);
  for (int k = 0; k < 4; k++) word(put, 0x8CABFE + 2 * k, kSetups4[k]);
  for (int k = 0; k < 6; k++) word(put, 0x8CAC2C + 2 * k, kSetups5[k]);
}

inline void put_tables(const Put &put) {
  put_kind_tables(put);
  for (int k = 0; k < 4; k++) word(put, 0x81F7EB + 2 * k, start_timer4(k));
  for (int k = 0; k < 6; k++) word(put, 0x81F7F3 + 2 * k, second_timer5(k));
  for (int k = 0; k < 6; k++) word(put, 0x81F7FF + 2 * k, start_timer5(k));
  // The flag bytes: $F80B + i for type 5 (read as the word at $F80A + i,
  // whose low byte for i = 0 is the last byte of the timers), $F823 + k.
  for (int i = 0; i < 24; i++) put(0x81F80B + i, {flag5(i)});
  for (int k = 0; k < 4; k++) put(0x81F823 + k, {flag4(k)});
  for (int i = 0; i < 24; i++) {
    word(put, 0x81F827 + 4 * i, mask5(i, 0));
    word(put, 0x81F829 + 4 * i, mask5(i, 1));
    put(0x81F887 + i, {setting5(i)});
  }
  for (int k = 0; k < 4; k++) {
    word(put, 0x81F89F + 4 * k, mask4(k, 0));
    word(put, 0x81F8A1 + 4 * k, mask4(k, 1));
  }
  for (int v = 0; v < 4; v++) {
    word(put, 0x81F8AF + 2 * v, kPatterns[v]);
    for (int i = 0; i < 10; i++) put(0x810000u | (uint16_t)(kPatterns[v] + i), {pattern_byte(v, i)});
  }
  for (int n = 0; n < kPointCount; n++) {
    word(put, 0x810000u | (uint16_t)(kPoints + 4 * n), point_x(n));
    word(put, 0x810000u | (uint16_t)(kPoints + 4 * n + 2), point_y(n));
  }
  for (int v = 0; v < 4; v++) {
    word(put, 0x81F983 + 4 * v, restart_x(v));
    word(put, 0x81F985 + 4 * v, restart_y(v));
  }
  for (int l = 0; l < 8; l++) word(put, 0x81F995 + 4 * l, layout_shift(l));
  // The marker box: x offset, x extent, y offset, y extent.
  words(put, 0x81CFCB, {0x0008, 0x0010, 0x0006, 0x000C});
}

// The presentation roll's cue tables: table A's records (threshold, a
// record of bank $81, its VRAM word), table B's (threshold, VRAM word, the
// offset of a byte list in bank $0C), the record addresses by list byte and
// the byte lists. The records are the map blocks of the front-end maps'
// cartridge ($81:C000 ...).
struct CueA {
  uint16_t threshold, record, vram;
};
struct CueB {
  uint16_t threshold, vram, list;
};
constexpr CueA kCuesA[] = {{0x0000, 0xC060, 0x5010}, {0x0000, 0xC050, 0x5040}, {0x0003, 0xC040, 0x5120},
                           {0x0006, 0xC060, 0x5200}, {0x8006, 0xC050, 0x5300},
                           {0x4000, 0xC040, 0x5340}};  // the last one ends the walks of the tests
constexpr CueB kCuesB[] = {{0x0000, 0x5080, 0xCB00}, {0x0001, 0x50C0, 0xCB10}, {0x0001, 0x5180, 0xCB20},
                           {0x0009, 0x5280, 0xCB30}, {0x7FFF, 0x5000, 0xCB00},
                           {0x4000, 0x5000, 0xCB20}};
constexpr uint16_t kListRecords[4] = {0xC060, 0xC050, 0xC040, 0xC060};
inline void put_roll(const Put &put) {
  int n = 0;
  for (const CueA &c : kCuesA) {
    words(put, 0x8CC7A5 + 7 * n, {c.threshold, c.record, c.vram});
    put(0x8CC7A5 + 7 * n + 6, {0x5A});
    n++;
  }
  n = 0;
  for (const CueB &c : kCuesB) words(put, 0x8CC810 + 6 * n++, {c.threshold, c.vram, c.list});
  for (int b = 0; b < 4; b++) word(put, 0x8CCA6D + 2 * b, kListRecords[b]);
  put(0x8CCB00, {0x00, 0xFE, 0x01, 0xFF});
  put(0x8CCB10, {0x03, 0x02, 0xFF});
  put(0x8CCB20, {0xFF});
  put(0x8CCB30, {0xFE, 0xFE, 0x00, 0xFF});
}

// The tables of the bank-$0C entries: the side bytes of the flag test
// ($81:DEDA by the side, the bytes $81:810A and $81:DF20 it compares), the
// side's word list address ($8C:BEA5 by the side: a list of words in work
// RAM from $0040, read through bank $81), the five record tables from
// $8C:BE03 (a negative word in each), the drawing-step bytes $8C:BE35, the
// record pages $81:D917 and sprite bytes $82:F576, the count addresses
// $81:DEF6 and the index $81:D622, and the side offsets $81:D8DD that the
// drawing step's first callee reads.
constexpr uint8_t kSideFlagY = 3;  // $81:DEDA + 2 (side 2)
constexpr uint16_t kSideList = 0x0040;
constexpr uint16_t kRecordTables[5][5] = {{0x0010, 0xFFF0, 0x0100, 0x8000, 0x0007},   // $BE03
                                          {0x0200, 0xFE00, 0x0030, 0x0040, 0x0050},   // $BE0D
                                          {0x1000, 0xF000, 0x0011, 0x0022, 0x0033},   // $BE17
                                          {0x0005, 0x00F5, 0x0085, 0xFF06, 0x0007},   // $BE21
                                          {0x0001, 0x0081, 0x00FF, 0xFF02, 0x0003}};  // $BE2B
inline uint8_t draw_mode(int i) { return (uint8_t)(0x21 + 0x11 * i); }
inline uint8_t record_page(int i) { return (uint8_t)(0x40 + 0x10 * i); }
inline uint8_t record_sprite(int i) { return (uint8_t)(0x90 + i); }
inline uint8_t count_address(int i) { return (uint8_t)(0x50 + i); }
inline void put_entry_tables(const Put &put) {
  for (int side = 0; side < 4; side++) put(0x81DEDA + side, {(uint8_t)(side == 2 ? kSideFlagY : 0)});
  put(0x81810A + kSideFlagY, {0x41});
  put(0x81DF21, {0x01});  // set 1 shares bit 0 with the side's byte
  put(0x81DF22, {0x80});  // set 2 shares none
  for (int side = 0; side < 4; side++) word(put, 0x8CBEA5 + side, kSideList);
  for (int t = 0; t < 5; t++)
    for (int c = 0; c < 5; c++) word(put, 0x8CBE03 + 10 * t + 2 * c, kRecordTables[t][c]);
  for (int i = 0; i < 16; i++) put(0x8CBE35 + 2 * i, {draw_mode(i)});
  for (int i = 0; i < 8; i++) put(0x81D917 + 2 * i, {record_page(i)});
  for (int i = 0; i < 8; i++) put(0x82F576 + 2 * i, {record_sprite(i)});
  for (int i = 0; i < 16; i++) put(0x81DEF6 + i, {count_address(i)});
  put(0x81D622, {0x10});
  put(0x81D8DD, {0x10, 0x00, 0x20, 0x01, 0x30, 0x02, 0x40, 0x03});
}

inline void put_stand_ins(const Put &put, const Covered &covered) {
  for (uint32_t a : kInterpreted)
    if (!covered(a)) put(a, {0x6B});
  // The cartridge's bytes after the side compare's hand-over at $0C:9D27:
  // DEC $1702; BNE +2; REP #$20; RTL (the second of two calls returns with a
  // 16-bit accumulator).
  if (!covered(0x8C9D28)) put(0x8C9D28, {0xCE, 0x02, 0x17, 0xD0, 0x02, 0xC2, 0x20, 0x6B});
  // After the hand-over of $0C:9E2B at the $00 of LDX #$0004: RTS.
  if (!covered(0x8C9E30)) put(0x8C9E30, {0x60});
  // Where the 8-bit openings of bank $85 that the drawing entries call hand
  // over, endings that undo their pushes and return.
  if (!covered(0x859941)) put(0x859941, {0x2B, 0x6B});  // $85:992D: PLD; RTL
  if (!covered(0x85900B)) put(0x85900B, {0x68, 0x6B});  // $85:8FFE: PLA; RTL
  if (!covered(0x859951)) put(0x859951, {0x2B, 0x6B});  // $85:994B: PLD; RTL
}

inline void put(const Put &p, const Covered &covered) {
  put_tables(p);
  put_entry_tables(p);
  put_roll(p);
  put_stand_ins(p, covered);
}

}  // namespace special_cart
