// What the stadium constructor and the restart placement read from the
// cartridge, for every test of the package: the eight layouts' size and view
// records in bank $81, the restart kinds' handler table at $A4:DC08 with a
// small handler for each kind, and the cartridge code the interpreter runs
// after the handlers' 8-bit entries hand over. The object driver's action
// setter, which the restart player's reset calls, is another package's:
// a stand-in only while it has no reading here.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/program_readings.h"

namespace stadium_cart {

struct Layout {
  uint16_t length, width;
};

// Lengths in multiples of 32 as stadium profiles write them, one odd width
// and one short pitch whose far x lines wrap below 0.
constexpr Layout kLayouts[8] = {{1792, 576}, {1600, 544}, {1920, 608}, {1536, 512},
                                {2048, 640}, {1696, 577}, {700, 480},  {1664, 560}};

constexpr uint32_t kSizeRecords = 0x81EC47;
constexpr uint32_t kViewRecords = 0x81EC67;
constexpr uint32_t kHandlerWords = 0xA4DC08;  // + 2 x kind; kind 0's word is the jump's operand

// The view record as a stadium profile writes it: the start of the camera.
constexpr uint16_t view_x(const Layout &l) { return (uint16_t)((l.length + l.width) / 2 - 128); }
constexpr uint16_t view_y(const Layout &l) { return (uint16_t)(l.width / 2 - 128); }

// The handler of restart kind k (1-6): kind 1's code starts right after the
// table; each handler notes A in its own word $1F10 + 2k and X in $1F20 and
// returns to the placement's caller.
constexpr uint16_t handler_of(int kind) { return (uint16_t)(0xDC16 + 0x10 * (kind - 1)); }
constexpr uint16_t kHandlerNoteA = 0x1F10;
constexpr uint16_t kHandlerNoteX = 0x1F20;

inline void put_word(const Put &put, uint32_t at, uint16_t v) { put(at, {(uint8_t)v, (uint8_t)(v >> 8)}); }

inline void put(const Put &put) {
  for (int k = 0; k < 8; k++) {
    put_word(put, kSizeRecords + 4 * k, kLayouts[k].length);
    put_word(put, kSizeRecords + 4 * k + 2, kLayouts[k].width);
    put_word(put, kViewRecords + 4 * k, view_x(kLayouts[k]));
    put_word(put, kViewRecords + 4 * k + 2, view_y(kLayouts[k]));
  }
  for (int kind = 1; kind <= 6; kind++) {
    const uint16_t h = handler_of(kind);
    put_word(put, kHandlerWords + 2 * kind, h);
    const uint16_t note = (uint16_t)(kHandlerNoteA + 2 * kind);
    // STA note; STX $1F20; RTL
    put(0xA40000u | h, {0x8D, (uint8_t)note, (uint8_t)(note >> 8), 0x8E, (uint8_t)kHandlerNoteX,
                        (uint8_t)(kHandlerNoteX >> 8), 0x6B});
  }
  // After the 8-bit entries' hand-overs: $A4:DCCD PLA; RTL (the push of
  // $A4:DCC9), $A4:E05B RTS (the mark is a near call of $A4:DD45).
  put(0xA4DCCD, {0x68, 0x6B});
  put(0xA4E05B, {0x60});
  // The action setter $84:8544 (object driver): JSR $854E; RTL, and at
  // $854E the action number to +$32 and its record's four words from
  // DB:$BD58 + A to +$90, +$92, +$94 and +$60.
  if (!program_readings().covered(0x848544)) {
    put(0x848544, {0x20, 0x4E, 0x85, 0x6B});
    put(0x84854E, {0x85, 0x32, 0xA8, 0xB9, 0x58, 0xBD, 0x85, 0x90, 0xB9, 0x5A, 0xBD, 0x85, 0x92,
                   0xB9, 0x5C, 0xBD, 0x85, 0x94, 0xB9, 0x5E, 0xBD, 0x85, 0x60, 0x60});
    put(0x81BD58, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01, 0x80});
  }
}

}  // namespace stadium_cart
