// The cartridge data of the competition task routines' tests: the tables of
// the data bank ($81 in the tests), the five-way dispatch's table with the
// game's branches, returns where the 8-bit variants hand the cartridge's
// code to the interpreter (the tests' own continuations: the first test
// compares $1C EOR 8 with 5, the third compares $1C with 8; a pushed P or D
// is pulled first), the rest of $85:8085 and stand-ins for the screen-script
// start and the text call.
#pragma once
#include <cstdint>

#include <initializer_list>

namespace tasks_cart {

constexpr uint16_t kTask = 0x0A00;      // the screen task's direct page
constexpr uint32_t kTables = 0x81F412;  // $81:F412-$81:F4FF
constexpr int kTableBytes = 0xEE;

// Byte i of the tables' run: distinct, non-zero, some with bit 7 set.
inline uint8_t table_byte(int i) { return (uint8_t)(0x13 + 5 * i); }
// The selection limits of $F412 by selector.
constexpr uint8_t kLimit0 = 0x05, kLimit1 = 0x0A, kLimit2 = 0x80;

inline const uint16_t *branches() {
  static const uint16_t b[5] = {0xCCA8, 0xCCB5, 0xCCC4, 0xCCD8, 0xCCEC};
  return b;
}

// Where the 8-bit variants hand over and the cartridge's code returns.
inline const uint32_t *returns(int *count) {
  static const uint32_t r[] = {0x8BC959, 0x8BC968, 0x8BC98B, 0x8BCB58, 0x8BCBAB, 0x8BCBF6, 0x8BCC10,
                               0x8BCC2C, 0x8BCC3F, 0x8BCC5F, 0x8BCCAC, 0x8BCCBB, 0x8BCCC8, 0x8BCCDC, 0x8BCD2C,
                               0x8BCD5C, 0x8BCD7A, 0x8BCD92, 0x8BCF4E, 0x8BCF77, 0x8BCFA4};
  *count = (int)(sizeof r / sizeof r[0]);
  return r;
}

// `put(address, bytes)` places bytes on the cartridge.
template <typename Put>
void put_tasks(Put put) {
  for (int i = 0; i < kTableBytes; i++) put(kTables + i, {table_byte(i)});
  put(0x81F412, {kLimit0, 0x00, kLimit1, 0x00, kLimit2, 0x00});
  for (int k = 0; k < 5; k++) put(0x8BCC9E + 2 * k, {(uint8_t)branches()[k], (uint8_t)(branches()[k] >> 8)});
  int n = 0;
  const uint32_t *r = returns(&n);
  for (int i = 0; i < n; i++) put(r[i], {0x6B});
  put(0x8BCB78, {0x28, 0x6B});        // PLP; RTL: the pushed P back
  put(0x8BCEB9, {0x2B, 0x6B});        // PLD; RTL: the pushed D back
  put(0x8BCD1B, {0xC9, 0x05, 0x6B});  // CMP #$05; RTL
  put(0x8BCD46, {0xC9, 0x08, 0x6B});  // CMP #$08; RTL
  put(0x858087, {0x60});              // the rest of $85:8085: RTS
  put(0x859FD6, {0x6B});              // the screen-script start: RTL
  put(0x85947D, {0x6B});              // the text call's routine: RTL
}

}  // namespace tasks_cart
