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

// ---- Panorama: the scene change, the timed steps and the shot tail ----------------------
// The palette cycle's six script addresses ($81:E1EC, just before the
// drift records' tables), the three resource lists of the scene change
// (each a list of type $80, which the loader ends at once), the resource
// loader's two contexts, and one row of each camera path event table
// whose threshold no case reaches (a path's tables end so). The metatile
// column drawing and the animation timer pass run as stand-ins until they
// have readings.
constexpr uint16_t kPanCycleScripts[6] = {0x8754, 0x875C, 0x8764, 0x876C, 0x8774, 0x877C};
inline void put_panorama(const Put &put, const Covered &covered) {
  for (int i = 0; i < 6; i++) put(0x81E1EC + 2 * (uint32_t)i, {(uint8_t)kPanCycleScripts[i], (uint8_t)(kPanCycleScripts[i] >> 8)});
  for (uint32_t list : {0x829A5Eu, 0x829ABDu, 0x829A65u}) put(list, {0x80});
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  put(0x8CC7A5, {0x00, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00});
  put(0x8CC810, {0x00, 0x7F, 0x00, 0x00, 0x00, 0x00});
  if (!covered(0x8ADE7F)) put(0x8ADE7F, {0x60});  // RTS
  if (!covered(0x8AE070)) put(0x8AE070, {0x6B});  // RTL
  if (!covered(0x8AE081)) put(0x8AE081, {0x60});  // RTS
}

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
  put_panorama(put, covered);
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
