// The cartridge bytes the foul decision, the 8-bit entries and the
// direction finding need beyond their readings: the tables of bank $81
// they read, and minimal stand-ins for the routines of other packages and
// for the game's bytes behind the hand-overs that a case runs through.
// The stand-ins of other packages read their answers from the test cells
// below, so one case picks the path the real routine would take.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_commentary_e/commentary_e_cart.h"
#include "tests/support/bytes.h"

namespace aim_foul_cart {

using Covered = std::function<bool(uint32_t at)>;

// Test cells the stand-ins read or count in (low WRAM, clear of the game's
// words these routines touch).
constexpr uint16_t kReliefCell = 0x1F00;     // word: +$4A that the player count leaves
constexpr uint16_t kCountCell = 0x1F02;      // word: +$4C that the player count leaves
constexpr uint16_t kPositionCell = 0x1F04;   // bit 0: the carry of the position test
constexpr uint16_t kBookingCell = 0x1F06;    // bit 0: the carry of the booking
constexpr uint16_t kSendOffCalls = 0x1F08;   // word: calls of the sending-off
constexpr uint16_t kNoFoulCalls = 0x1F0A;    // word: calls of the "No Foul" commentary
constexpr uint16_t kFreeKickCalls = 0x1F0C;  // word: calls of the "Direct Free Kick!" commentary

// The decision table, read as words at byte offset Y = 4 x $1E58 + ($0078
// AND 3); bit 7 of the byte at Y + 1 is the table bit, set here exactly when
// Y is a multiple of 3.
constexpr uint32_t kDecisionTable = 0x819544;
inline uint8_t decision_byte(int k) { return (uint8_t)(((k * 0x2B) & 0x7F) | (k % 3 == 1 ? 0x80 : 0)); }
inline uint16_t decision_word(int y) { return (uint16_t)(decision_byte(y) | decision_byte(y + 1) << 8); }
constexpr int kDecisionBytes = 72;

// The direction tables: the angle of a reduced vector and each quadrant's base.
constexpr uint32_t kAngleTable = 0x819B3F;
constexpr uint32_t kQuadrantBase = 0x819B3B;
inline uint8_t angle(int m) {
  const int dx = m & 7, dy = m >> 3;
  return (uint8_t)(dx + dy == 0 ? 0 : (16 * dy) / (dx + dy));
}
inline uint8_t quadrant_base(int q) {
  static const uint8_t k[4] = {0x00, 0x20, 0x30, 0xF8};  // q = 3 overflows the 8-bit sum
  return k[q & 3];
}
// The facing's base directions (two bytes per facing) and the byte $80:F240
// shifts.
constexpr uint32_t kFacingBase = 0x819491;
constexpr uint32_t kShiftedByte = 0x81C0AD;

inline void put_tables(const Put &put) {
  std::vector<uint8_t> decisions;
  for (int k = 0; k < kDecisionBytes; ++k) decisions.push_back(decision_byte(k));
  put(kDecisionTable, decisions);
  std::vector<uint8_t> angles;
  for (int m = 0; m < 64; ++m) angles.push_back(angle(m));
  put(kAngleTable, angles);
  put(kQuadrantBase, {quadrant_base(0), quadrant_base(1), quadrant_base(2), quadrant_base(3)});
  std::vector<uint8_t> facing;
  for (int i = 0; i < 32; ++i) facing.push_back((uint8_t)(i * 9 + 3));
  put(kFacingBase, facing);
  put(kShiftedByte, {0x5B});
}

inline void put(const Put &put, const Covered &covered) {
  put_tables(put);
  // The player count: +$4A and +$4C from the test cells; once the card
  // routines are native, the status offsets they read (one byte per roster
  // index: its squad status word's offset in the team's records).
  if (!covered(0x83D1D6)) put(0x83D1D6, {0xAD, 0x00, 0x1F, 0x85, 0x4A, 0xAD, 0x02, 0x1F, 0x85, 0x4C, 0x6B});
  std::vector<uint8_t> offsets;
  for (int r = 0; r < 32; r++) offsets.push_back((uint8_t)(r < 20 ? r * 10 + 6 : 6));
  put(0x81B069, offsets);
  // The position test and the booking: the carry from bit 0 of a test cell.
  if (!covered(0x83D1A0)) put(0x83D1A0, {0xAD, 0x04, 0x1F, 0x4A, 0x6B});
  if (!covered(0x83D153)) put(0x83D153, {0xAD, 0x06, 0x1F, 0x4A, 0x6B});
  // The sending-off: counted, carry set.
  if (!covered(0x83D14D)) put(0x83D14D, {0xEE, 0x08, 0x1F, 0x38, 0x6B});
  // The two commentary requests: counted; once they are native, the
  // commentary queue's stand-ins they submit through.
  if (!covered(0x86D8F1)) put(0x86D8F1, {0xEE, 0x0A, 0x1F, 0x6B});
  if (!covered(0x86DDCB)) put(0x86DDCB, {0xEE, 0x0C, 0x1F, 0x6B});
  commentary_e_cart::put_queue(put, covered);
  // The inverse pitch transform at 8 bits: STY $0000; TYA; SEC; SBC $009A;
  // TAY; TXA; CLC; ADC $0000; SEC; SBC $0098; TAX; RTL.
  if (!covered(0x80E19B))
    put(0x80E19B, {0x8C, 0x00, 0x00, 0x98, 0x38, 0xED, 0x9A, 0x00, 0xA8, 0x8A, 0x18, 0x6D, 0x00, 0x00, 0x38, 0xED,
                   0x98, 0x00, 0xAA, 0x6B});
  // The game's rest of $80:F38F, past its compare: a return.
  put(0x80F393, {0x60});
}

}  // namespace aim_foul_cart
