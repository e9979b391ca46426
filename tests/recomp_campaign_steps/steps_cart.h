// The cartridge of the campaign step tests beyond their readings: the two
// jump tables of bank $85, the step vector at $00:A900, the tables of banks
// $81 and $8B that the record routines read, and small stand-ins for the
// cartridge code that the interpreter runs after each prefix (they return
// as the game's code does, so the callers go on).
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace steps_cart {

// Where step 0's vector leads: a long return.
constexpr uint32_t kVectorTarget = 0x85F100;
// The record address bytes of the fill loop ($81:EBC5, by the up offset).
constexpr uint8_t kRecords[6] = {0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0};
// The row table of the field step ($8B:F862) and the two position tables of
// the cup pair ($8B:F563, $8B:F569).
inline uint8_t row_byte(int k) { return (uint8_t)(0x30 + 0x11 * k); }
// The team table of the team step ($8B:F7AB, by half the index).
inline uint8_t team_byte(int k) { return (uint8_t)(0x81 + 0x05 * k); }
constexpr uint8_t kFirstPositions[6] = {0x00, 0x04, 0x08, 0x0C, 0x10, 0x14};
constexpr uint8_t kSecondPositions[6] = {0x02, 0x06, 0x0A, 0x0E, 0x10, 0x16};  // index 4: the same place

inline void put(const Put &put) {
  put(0x85C8E0, {0xE6, 0xC8, 0x0A, 0xC9, 0x0B, 0xC9});  // steps 0, 1, 2
  put(0x85CA40, {0x62, 0xCA, 0x62, 0xCA, 0x46, 0xCA});  // branches 0, 1, 2
  put(0x80A900, {(uint8_t)kVectorTarget, (uint8_t)(kVectorTarget >> 8)});
  put(kVectorTarget, {0x6B});  // RTL
  put(0x81EBC5, std::vector<uint8_t>(kRecords, kRecords + 6));
  std::vector<uint8_t> rows(256);
  for (int k = 0; k < 256; k++) rows[k] = row_byte(k);
  put(0x8BF862, rows);
  std::vector<uint8_t> teams(128);
  for (int k = 0; k < 128; k++) teams[k] = team_byte(k);
  put(0x8BF7AB, teams);
  put(0x8BF563, std::vector<uint8_t>(kFirstPositions, kFirstPositions + 6));
  put(0x8BF569, std::vector<uint8_t>(kSecondPositions, kSecondPositions + 6));
  // The cartridge code after the prefixes, as stand-ins.
  put(0x85CDAB, {0xF0, 0x02, 0x38, 0x60, 0x18, 0x60});  // BEQ +2; SEC; RTS; CLC; RTS: carry = the series bit
  put(0x85CE68, {0xFA, 0x60});                          // PLX (the kept input); RTS
  put(0x85C768, {0x60});                                // RTS: the team step's rest
  put(0x85D262, {0x2B, 0x6B});                          // PLD; RTL: the page step's rest
  put(0x85D208, {0xFA, 0x60});                          // PLX; RTS: the index step's rest
  put(0x85D239, {0x00, 0x60});                          // the mask's high byte, RTS: the field step's rest
  put(0x85D0AD, {0x6B});                                // RTL: the derive step's rest
  put(0x85D8EA, {0x60});                                // RTS: the count step's rest
}

}  // namespace steps_cart
