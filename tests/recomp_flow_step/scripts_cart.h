// The flow scripts a test cartridge carries: the scripts the two start
// routines name (bank $81, each within the bytes up to the next one), the
// effect entries they list (bank $A4), and the slot fill $A4:B7AF's
// stand-in where no reading holds it. A runner pass over a record whose
// script reads zero words never ends, as the game's does: any cartridge
// whose code starts these scripts carries them.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/support/bytes.h"

namespace scripts_cart {

using Covered = std::function<bool(uint32_t)>;

// Effect entries in bank $A4: entry k at $A4:C100 + 4k, task word and data
// word; entry 7 has the task word 0 (it frees the first slot it is given).
constexpr int kEntries = 8;
inline uint16_t entry(int k) { return (uint16_t)(0xC100 + 4 * k); }
inline uint16_t entry_task(int k) { return k == 7 ? 0 : (uint16_t)((k & 1 ? 0x8000 : 0) | (k + 1)); }
inline uint16_t entry_data(int k) { return (uint16_t)(0x0A00 + 0x11 * k); }

// A flow script: the delay word, the entries, the end word.
inline std::vector<uint8_t> script(uint16_t delay, std::initializer_list<int> entries) {
  std::vector<uint8_t> b = {(uint8_t)delay, (uint8_t)(delay >> 8)};
  for (int k : entries) {
    b.push_back((uint8_t)entry(k));
    b.push_back((uint8_t)(entry(k) >> 8));
  }
  b.push_back(0);
  b.push_back(0);
  return b;
}

inline void put_scripts(const Put &put) {
  put(0x81AA03, script(4, {0, 1}));
  put(0x81AA0F, script(1, {2}));
  put(0x81AA29, script(3, {3, 4, 5}));
  put(0x81AA33, script(2, {6, 1}));
  put(0x81AA53, script(6, {7}));
  const uint16_t nine[9] = {0xE99F, 0xE9AB, 0xE9B7, 0xE9C3, 0xE9CF, 0xE9DB, 0xE9E7, 0xE9F1, 0xE9FB};
  for (int r = 0; r < 9; r++) put(0x810000u | nine[r], script((uint16_t)(1 + r % 4), {r % 7, (r + 3) % 7}));
}

inline void put_entries(const Put &put) {
  for (int k = 0; k < kEntries; k++) {
    word(put, 0xA40000u | entry(k), entry_task(k));
    word(put, 0xA40000u | (uint16_t)(entry(k) + 2), entry_data(k));
  }
}

inline void put(const Put &put, const Covered &covered) {
  put_scripts(put);
  put_entries(put);
  if (!covered(0xA4B7AF)) put(0xA4B7AF, choice_cart::slot_fill());
}

}  // namespace scripts_cart
