// What the kick-off choice states read from the cartridge, and stand-ins for
// the routines of other packages that they call: the computer's choices,
// the pointer's x, sprite word and y by option, the side colour selectors,
// the choice screen's window record; the flow step (returns with the carry
// clear, as its last step leaves it), the pad step's timer compare, the
// phase load, the band tables, the side colours, the input step, the
// team-control choice, the confirm sound (its count), the pointer's y, the
// computer's delay and the colour rotation. Each stand-in goes only where no
// reading of the program holds bytes, so a real reading replaces it once its
// package is a neighbour.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace choice_cart {

using Covered = std::function<bool(uint32_t at)>;

constexpr uint16_t kComputerChoices[4] = {1, 2, 0, 2};  // $81:ABE1 by 2 x (match word AND 3)
constexpr uint16_t kPointerX[2] = {0x0030, 0x00C0};     // $81:ABE9 by the chooser
constexpr uint16_t kPointerSprite[2] = {0x5680, 0x5690};  // $81:ABAD
constexpr uint16_t kPointerY[3] = {0x002E, 0x005E, 0x0080};  // $81:ABED by 2 x option

inline void words(const Put &put, uint32_t at, const uint16_t *w, int n) {
  for (int k = 0; k < n; k++) put(at + 2 * k, {(uint8_t)w[k], (uint8_t)(w[k] >> 8)});
}

inline void put(const Put &put, const Covered &covered) {
  words(put, 0x81ABE1, kComputerChoices, 4);
  words(put, 0x81ABE9, kPointerX, 2);
  words(put, 0x81ABAD, kPointerSprite, 2);
  words(put, 0x81ABED, kPointerY, 3);
  const uint16_t selectors[2] = {0xA100, 0xA140};
  words(put, 0x81ABB1, selectors, 2);
  put(0x81815C, {0x33, 0x03, 0x00, 0x00, 0x01, 0x13, 0x00});  // the window record
  const auto stand_in = [&](uint32_t at, const std::vector<uint8_t> &b) {
    if (!covered(at)) put(at, b);
  };
  // What the flow step reads once it is native: the sub-step table and the
  // empty record list.
  const uint16_t sub_steps[9] = {0xBA58, 0xBADC, 0xBB19, 0xBB44, 0xBB71, 0xBB81, 0xBB92, 0xBB9C, 0xBBA5};
  words(put, 0x83BA46, sub_steps, 9);
  const uint16_t no_records[1] = {0};
  words(put, 0x81AA85, no_records, 1);
  stand_in(0x83B87A, {0x18, 0x60});        // the flow step: CLC; RTS
  stand_in(0x83BBFD, {0x85, 0x00, 0x60});  // STA $00; RTS
  stand_in(0x83B4DA, {0x6B});              // the phase load
  stand_in(0x83C0AC, {0x60});              // the band tables
  stand_in(0x83C0B3, {0x60});
  stand_in(0x83BCAE, {0x60});              // the side colours
  // The input step as a computer chooser's confirmation: option 0 in the
  // first choice, option 2 in the second, confirmed at once.
  stand_in(0x83C02B, {0xAD, 0xBA, 0x19, 0xF0, 0x03, 0xA9, 0x02, 0x00, 0x8D, 0xC8, 0x19, 0xEE, 0xC4, 0x19, 0x60});
  stand_in(0x83BF54, {0x60});              // the team-control choice
  stand_in(0x83BFE3, {0xEE, 0xB2, 0x19, 0x60});  // INC $19B2; RTS
  // $83:C098: ASL A; TAY; LDA $ABED,Y; STA $1B9C; RTS.
  stand_in(0x83C098, {0x0A, 0xA8, 0xB9, 0xED, 0xAB, 0x8D, 0x9C, 0x1B, 0x60});
  stand_in(0x83C024, {0xA9, 0x04, 0x00, 0x8D, 0xCA, 0x19, 0x60});  // LDA #4; STA $19CA; RTS
  stand_in(0x83C1DF, {0x6B});  // the colour rotation returns for the colour cycle's caller
}

}  // namespace choice_cart
