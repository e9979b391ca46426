// What the submode steps' and the bank-$A4 entries' test cartridges hold
// beyond the readings: the two step tables, the sound data block numbers,
// a few records of the line table, and stand-ins for the cartridge code
// that goes on after each hand-over (none of it lies in a reading).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace mode_steps_cart {

// The block numbers by doubled index, in bank $A4 and (different) in bank
// $81, where the data bank of the game frame points.
inline uint8_t block_number(uint8_t bank, int i) { return (uint8_t)((bank == 0xA4 ? 0x10 : 0x40) + 3 * i); }

// The line table $81:92A2 as bytes: a record is the word at its offset
// (line number in bits 0-9) and the byte two after it (its wait).
inline uint8_t line_byte(int i) { return (uint8_t)(i * 37 + 11); }
inline uint16_t line_number(int w) { return (uint16_t)((line_byte(w) | line_byte(w + 1) << 8) & 0x3FF); }
inline uint8_t line_wait(int w) { return line_byte(w + 2); }

inline void put_tables(const Put &put) {
  // $A4:A133: set-up, A := $10, return; $A4:A149: the two count-downs and
  // the waiting step, in that order.
  put(0xA4A133, {0x4F, 0xA1, 0x9D, 0xA1, 0x40, 0xA2});
  put(0xA4A149, {0x01, 0xA2, 0x0D, 0xA2, 0x41, 0xA2});
  for (uint8_t bank : {(uint8_t)0xA4, (uint8_t)0x81}) {
    std::vector<uint8_t> numbers;
    for (int i = 0; i < 128; i++) numbers.push_back(block_number(bank, i));
    put((uint32_t)bank << 16 | 0xE935, numbers);
  }
  std::vector<uint8_t> table;
  for (int i = 0; i < 0x200; i++) table.push_back(line_byte(i));
  put(0x8192A2, table);
}

// The code after each hand-over: returns (RTS where the entry is reached by
// a near call), and the index computation after $A4:A27E: Y := the byte $0012.
inline void put_stand_ins(const Put &put) {
  const uint8_t rtl = 0x6B, rts = 0x60;
  put(0xA4A033, {rts});   // $A4:A031's routine, near-called by $A4:9FFD
  put(0xA4A056, {rtl});   // the rest of the step's reset
  put(0xA4A0C1, {rts});   // the rest of the drop
  for (uint32_t at : {0xA4A0E5u, 0xA4A0F4u, 0xA4A0FBu, 0xA4A100u, 0xA4A10Bu, 0xA4A19Fu, 0xA4A252u, 0xA4A265u,
                      0xA4A26Au, 0xA4A26Fu, 0xA4A274u})
    put(at, {rtl});
  put(0xA4A1EB, {rts});                // the rest of $A4:A1E6
  put(0xA4A280, {0xA4, 0x12, rts});    // LDY $12; RTS
  put(0xA4FF40, {rtl});                // where a stale high byte $FF sends the 8-bit jump
  put(0xA4FFAD, {rtl});                // and where submode 3 does: the LDA opcode after the table
}

}  // namespace mode_steps_cart
