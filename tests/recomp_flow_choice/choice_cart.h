// The cartridge of the flow helpers' tests: the tables of bank $81 these
// routines read (the ball's frame words, the cursor colour selectors, the
// ball's and the pointer's y by option, the glyph frame words, the second
// glyph, the start values, the layouts' resources), the colour blocks and
// the empty resource lists behind them, and a stand-in for the task-slot
// fill $A4:B7AF, which no reading holds: it does what that routine does
// (an entry whose first word is non-zero leaves a busy slot alone and
// returns 1; else the slot is cleared, takes the entry's two words and 0 is
// returned).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace choice_cart {

using Covered = std::function<bool(uint32_t at)>;

constexpr uint16_t kBallFrames[5] = {0x4101, 0x4202, 0x4303, 0x4404, 0x4505};  // $81:ABD1
constexpr uint16_t kCursorColours[2] = {0xC800, 0xC820};                       // $81:ABB1: blocks in bank $89
constexpr uint16_t kBallY[2] = {0x0040, 0x0068};                               // $81:ABB9
constexpr uint16_t kPointerY[3] = {0x002E, 0x005E, 0x0080};                    // $81:ABED
constexpr uint16_t kColourDest14 = 0xC600;                                     // $81:9176 + $14: in $7E
inline uint16_t glyph_frame(int g) { return (uint16_t)(0x5100 + 0x11 * g); }   // $81:ABF3
constexpr uint16_t kSecondGlyph[4] = {0x0003, 0x00F7, 0x1235, 0x000A};         // $81:AC77 by $1E5C
// $81:AC83: four BCD words per row of $1E5A (row 1 holds the worked values).
constexpr uint16_t kStartValues[2][4] = {{0x0000, 0x4500, 0x0995, 0x0045}, {0x4500, 0x0995, 0x0045, 0x1230}};
inline uint16_t layout_resource(int l) { return (uint16_t)(0x9000 + 0x10 * l); }  // $81:A985: lists in bank $82

// A4:B7AF stand-in: PHB; PHK; PLB; LDA $0000,Y; BEQ take; LDA $00,X;
// BEQ take; PLB; LDA #$0001; RTL; take: STZ $00..$0E,X; LDA $0000,Y;
// STA $00,X; LDA $0002,Y; STA $02,X; PLB; LDA #$0000; RTL.
inline std::vector<uint8_t> slot_fill() {
  std::vector<uint8_t> b = {0x8B, 0x4B, 0xAB, 0xB9, 0x00, 0x00, 0xF0, 0x0A, 0xB5, 0x00, 0xF0, 0x06,
                            0xAB, 0xA9, 0x01, 0x00, 0x6B};
  for (int k = 0; k < 16; k += 2) {
    b.push_back(0x74);
    b.push_back((uint8_t)k);
  }
  for (uint8_t v : {0xB9, 0x00, 0x00, 0x95, 0x00, 0xB9, 0x02, 0x00, 0x95, 0x02, 0xAB, 0xA9, 0x00, 0x00, 0x6B})
    b.push_back(v);
  return b;
}

inline void put(const Put &put, const Covered &covered) {
  for (int k = 0; k < 5; k++) word(put, 0x81ABD1 + 2 * k, kBallFrames[k]);
  for (int k = 0; k < 2; k++) {
    word(put, 0x81ABB1 + 2 * k, kCursorColours[k]);
    std::vector<uint8_t> b = {7, 0x00};
    for (int i = 0; i < 8; i++) b.push_back((uint8_t)(0x30 + 16 * k + 5 * i));
    put(0x890000u | kCursorColours[k], b);
  }
  word(put, 0x819176 + 0x14, kColourDest14);
  for (int k = 0; k < 2; k++) word(put, 0x81ABB9 + 2 * k, kBallY[k]);
  for (int k = 0; k < 3; k++) word(put, 0x81ABED + 2 * k, kPointerY[k]);
  for (int g = 0; g < 16; g++) word(put, 0x81ABF3 + 2 * g, glyph_frame(g));
  for (int k = 0; k < 4; k++) word(put, 0x81AC77 + 2 * k, kSecondGlyph[k]);
  for (int r = 0; r < 2; r++)
    for (int k = 0; k < 4; k++) word(put, 0x81AC83 + 8 * r + 2 * k, kStartValues[r][k]);
  for (int l = 0; l < 8; l++) word(put, 0x81A985 + 2 * l, layout_resource(l));
  // The resources' load lists: empty.
  for (int l = 0; l < 8; l++) put(0x820000u | layout_resource(l), {0x80});
  if (!covered(0xA4B7AF)) put(0xA4B7AF, slot_fill());
  // Two script entries of bank $A4: a task and a zero first word.
  word(put, 0xA4C000, 0x9123);
  word(put, 0xA4C002, 0x4567);
  word(put, 0xA4C010, 0x0000);
  word(put, 0xA4C012, 0x0777);
}

}  // namespace choice_cart
