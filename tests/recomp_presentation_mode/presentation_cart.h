// The presentation mode's test cartridge: the step table at $8A:D49A with
// the steps the handler's cases reach, stand-ins at the steps that have no
// reading yet, and the work RAM the handler finds.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"

namespace presentation_cart {

using Put = std::function<void(uint32_t addr24, const std::vector<uint8_t> &bytes)>;
using Covered = std::function<bool(uint32_t addr24)>;

constexpr uint32_t kStepTable = 0x8AD49A;
// A step word that names no step: the code there runs as the step.
constexpr uint16_t kForeignStep = 0xF000;
// Submodes of the table below.
constexpr uint8_t kIdle = 0, kClosing = 1, kForeign = 2, kSetUp = 3, kOpening = 4;

// ---- Line-up scene ----------------------------------------------------------------------
// The sprite animation's frame records, sequences and tile blocks, the
// arrived figure's sequence $82:E33B and direction table $82:E340 (its
// lists are the animation cartridge's), and RTS stand-ins at the sprite and
// placement helpers the set-up steps call while they have no reading.
constexpr uint16_t kLineupArrivedSeq = 0xE33B;
constexpr uint16_t kLineupArrivedDir = 0xE340;

inline void put_lineup(const Put &put, const Covered &covered) {
  anim_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { put(a, b); });
  put(0x820000 | kLineupArrivedSeq, {6, 3, 4, 2, 0});
  std::vector<uint8_t> dir;
  for (int f = 0; f < 8; f++) append16(dir, (uint16_t)(0xC100 + 0x20 * f));
  put(0x820000 | kLineupArrivedDir, dir);
  for (uint32_t helper : {0x8AD69Cu, 0x8ADD75u, 0x8ADE13u})
    if (!covered(helper)) put(helper, {0x60});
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
  put_lineup(put, covered);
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
