// The cartridge bytes the team and page steps need beyond their readings:
// the direction component table of bank $8C, minimal stand-ins for routines
// of other packages that have no reading here (replaced by their readings
// when those are linked), and the continuations of the player test, which
// live only in the game's own bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace kin_team_cart {

using Covered = std::function<bool(uint32_t at)>;

// Column 1 of the direction component table: row r holds factor(r).
inline uint8_t factor(int row) {
  static const uint8_t k[32] = {0x00, 0x19, 0x31, 0x47, 0x5A, 0x6A, 0x76, 0x7E, 0x80, 0xFF, 0x10, 0x3C, 0x9E, 0xC3, 0xE7, 0xF6,
                                0xFF, 0xFB, 0xEC, 0xD4, 0xB5, 0x8E, 0x62, 0x32, 0x01, 0x00, 0x10, 0x81, 0x40, 0x20, 0x08, 0xFE};
  return k[row & 31];
}

// WRAM bytes the player test's stand-in continuation reads: $1FF0 counts
// the calls, $1FF1 + n holds the answer of call n in bit 0.
constexpr uint16_t kTestCalls = 0x1FF0;
constexpr uint16_t kTestAnswers = 0x1FF1;

inline void put(const Put &put, const Covered &covered) {
  for (int row = 0; row < 32; ++row) {
    std::vector<uint8_t> r(16);
    for (int i = 0; i < 16; ++i) r[i] = (uint8_t)(row * 16 + i * 7);
    r[1] = factor(row);
    put(0x8CCD00 + row * 16, r);
  }
  // The player test after its 8-bit prefix: LDX $1FF0; LDA $1FF1,X;
  // INC $1FF0; LSR A; RTS (past the BRK of each branch).
  const std::vector<uint8_t> answer = {0xAE, 0xF0, 0x1F, 0xBD, 0xF1, 0x1F, 0xEE, 0xF0, 0x1F, 0x4A, 0x60};
  put(0x80D635, answer);
  put(0x80D65C, answer);
  // Pitch coordinates and the player search: returns.
  if (!covered(0x80DCA9)) put(0x80DCA9, {0x6B});
  if (!covered(0xA4A424)) put(0xA4A424, {0x6B});
  // The direction body: LDA $44; STA $40; RTL (direction := origin x).
  if (!covered(0x80F47F)) put(0x80F47F, {0xA5, 0x44, 0x85, 0x40, 0x6B});
  // The ball word's clear, 8-bit: LDA #$80; TRB $11FA; RTL.
  if (!covered(0x80D786)) put(0x80D786, {0xA9, 0x80, 0x1C, 0xFA, 0x11, 0x6B});
}

}  // namespace kin_team_cart
