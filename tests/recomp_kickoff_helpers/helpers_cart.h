// The cartridge data of the panel helpers, the closing step and the small
// set-up steps, for the interpreter-match cartridge and the canary-WRAM
// fixture alike: the panel line's tables in banks $81 and $82, the set-up's
// palette scripts, and the addresses of the routines of other packages
// whose code runs in the interpreter until they land.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace helpers_cart {

// Long-called routines without a native body here: the team step pass
// $83:DCB0, the text routine $85:B28E, the team colour set-up $8B:CFAF and
// the special types' next situation $8C:ABBE.
constexpr uint32_t kLongStandIns[] = {0x83DCB0, 0x85B28E, 0x8BCFAF, 0x8CABBE};

// The panel line's tables: a byte per number index at $82:FB59, the
// position bytes ($81:EBA9 + index) and field offsets ($81:EBA6 + index)
// from one run of bytes, and the text pointers at $82:FB13.
constexpr uint32_t kPanelTables = 0x81EBA6;
constexpr uint32_t kNumberBytes = 0x82FB59;
constexpr uint32_t kTextPointers = 0x82FB13;
inline std::vector<uint8_t> panel_bytes() {
  // $EBA6 ...: field offset words at +0, +2, +4 ... overlapping the
  // position bytes from +3.
  return {0x08, 0x00, 0x0C, 0x2A, 0x10, 0x00, 0x22, 0x00, 0x31, 0x00, 0x16, 0x00};
}
inline uint16_t text_pointer(int k) { return (uint16_t)(0xC000 + 0x111 * k); }

inline void put_panel_tables(const Put &put) {
  put(kPanelTables, panel_bytes());
  std::vector<uint8_t> numbers;
  for (int k = 0; k < 16; k++) numbers.push_back((uint8_t)(0x90 + k));
  put(kNumberBytes, numbers);
  std::vector<uint8_t> pointers;
  for (int k = 0; k < 16; k++) {
    pointers.push_back((uint8_t)text_pointer(k));
    pointers.push_back((uint8_t)(text_pointer(k) >> 8));
  }
  put(kTextPointers, pointers);
}

// The three palette scripts of the set-up in bank $81 (a delay word, then
// the end of the script).
inline void put_palette_scripts(const Put &put) {
  for (uint32_t at : {0x818B7Fu, 0x818FF8u, 0x819003u}) put(at, {0x01, 0x00, 0x00, 0x00});
}

}  // namespace helpers_cart
