// The presentation mode's test cartridge: the step table at $8A:D49A with
// the steps the handler's cases reach, stand-ins at the steps that have no
// reading yet, and the work RAM the handler finds.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/bytes.h"

namespace presentation_cart {

using Put = std::function<void(uint32_t addr24, const std::vector<uint8_t> &bytes)>;
using Covered = std::function<bool(uint32_t addr24)>;

constexpr uint32_t kStepTable = 0x8AD49A;
// A step word that names no step: the code there runs as the step.
constexpr uint16_t kForeignStep = 0xF000;
// Submodes of the table below.
constexpr uint8_t kIdle = 0, kClosing = 1, kForeign = 2, kSetUp = 3, kOpening = 4;

inline void put(const Put &put, const Covered &covered) {
  put(kStepTable, {0xBA, 0xDC, 0xA6, 0xDC, 0x00, 0xF0, 0xFE, 0xD4, 0x79, 0xD5});
  put(0x8A0000 | kForeignStep, {0xEE, 0x40, 0x03, 0x6B});  // INC $0340; RTL
  // The colour set-up of both teams has no native body yet: RTL.
  if (!covered(0x8BCFAF)) put(0x8BCFAF, {0x6B});
  // The player pages' squad-record routines and attached-record tables.
  squad_callees::put_stand_ins([&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); },
                               covered);
  squad_callees::put_record_tables(
      [&](uint32_t at, std::initializer_list<uint8_t> b) { put(at, std::vector<uint8_t>(b)); }, 32, 0x2400);
}

// The handler's world: the director waits (its count above 0, the queue
// empty), the submode, and the byte that an 8-bit table read leaves at $0001.
inline void mode(uint8_t *w, uint8_t submode, uint8_t high = 0xDC) {
  put16(w, 0x17A6, 0x0005);
  put16(w, 0x14A0, 0x0000);
  put16(w, 0x17A2, 0x0000);
  put16(w, 0x0072, submode);
  w[0x0001] = high;
}

}  // namespace presentation_cart
