// What the competition table's and the option panel's cases find on the
// cartridge besides the readings: RTL stand-ins for the row steps of the
// bests $A4:B049-$A4:B34D, and the cartridge helpers of the WRAM set-ups.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace option_table_cart {

constexpr uint32_t kKnockOut = 0x85DAD6;
constexpr uint32_t kListRemap = 0x85C113;

// The list-number remap that the best-of row steps call (they come as a
// neighbour's readings) as an RTL. The knock-out result $85:DAD6 comes with
// the campaign steps' readings.
inline void put_competition(CartBuilder &cart) {
  cart.put(kListRemap, {0x6B});
}

// The match in WRAM: scores, the five count bytes and the formation of
// both team records, team 1's status word and the competition words.
struct Match {
  uint16_t competition = 0;
  uint16_t score1 = 0, score2 = 0;
  uint16_t status = 0;
  uint8_t d442 = 0, d443 = 0;
  uint16_t number1 = 0, number2 = 1;
};

inline void put_match(uint8_t *w, const Match &m) {
  put16(w, 0xDE07, m.competition);
  put16(w, 0xDE37, m.number1);
  put16(w, 0xDE39, m.number2);
  put16(w, 0x0DA2, m.score1);
  put16(w, 0x0EA2, m.score2);
  put16(w, 0x0DD0, m.status);
  w[0xD442] = m.d442;
  w[0xD443] = m.d443;
  for (int i = 0; i < 5; i++) {
    w[0x0DAB + i] = (uint8_t)(0x11 * (i + 1));
    w[0x0EAB + i] = (uint8_t)(0xF0 + i);
  }
  w[0x0DAC] = 0xFF;  // a count byte with the high byte of its word set
  put16(w, 0x0DA6, 0x1203);
  put16(w, 0x0EA6, 0x3405);
  for (int r = 0; r < 16; r++) w[0xDE4B + r] = (uint8_t)((r * 5 + 2) & 7);
}

// ---- The option panel ---------------------------------------------------------------------

constexpr uint16_t kPanel = 0x0600;  // the panel object's page (D)
constexpr uint16_t kKeyMask = 0xFFF0;  // every key sounds

// The pad bit that the key scan's stand-in turns into key index k.
inline uint16_t key_bit(int k) { return (uint16_t)(0x0010 << k); }

// Sides per set index ($87:A65B), the required ready bits ($81:EA69), the
// sides' masks ($81:810A), the items' value counts ($81:EA43) and slot
// offsets ($81:EA48), the glyph places ($81:EA51) and text places
// ($81:EA61).
constexpr uint8_t kSides[] = {2, 4, 1};
constexpr uint8_t kRequired[] = {0x03, 0x0F, 0x01};
constexpr uint16_t kSideMask[] = {0x0001, 0x0002, 0x0104, 0x0008};
constexpr uint8_t kValueCount[] = {5, 3, 2, 0x0F, 0x0E};
constexpr uint8_t kSlotOffset[] = {0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x40};
inline uint8_t glyph_place(int p, int i) { return (uint8_t)(0x41 + 0x10 * p + 6 * i); }
inline uint8_t text_place(int p) { return (uint8_t)(0x85 + 0x10 * p); }

inline void put_panel(CartBuilder &cart) {
  for (int s = 0; s < 3; s++) {
    cart.put(0x87A65B + s, {kSides[s]});
    cart.put(0x81EA69 + s, {kRequired[s]});
  }
  for (int p = 0; p < 4; p++) {
    cart.put(0x81810A + 2 * p, {(uint8_t)kSideMask[p], (uint8_t)(kSideMask[p] >> 8)});
    for (int i = 0; i < 2; i++) cart.put(0x81EA51 + 4 * p + 2 * i, {glyph_place(p, i), 0x7F});
    cart.put(0x81EA61 + 2 * p, {text_place(p), 0x7F});
  }
  for (int i = 0; i < 5; i++) cart.put(0x81EA43 + i, {kValueCount[i]});
  for (int i = 0; i < 9; i++) cart.put(0x81EA48 + i, {kSlotOffset[i]});
  // The handlers of the key indices 0-12.
  const uint16_t handlers[13] = {0xAB5D, 0xABB3, 0xABC9, 0xABC9, 0xAB46, 0xAB31, 0xABCA,
                                 0xABDF, 0xABEF, 0xAC0D, 0xAB5B, 0xAB5C, 0xAB5C};
  for (int k = 0; k < 13; k++) cart.put(0xA4AB17 + 2 * k, {(uint8_t)handlers[k], (uint8_t)(handlers[k] >> 8)});
  // The key scan after $85:8158 (X = 0 there): the lowest pad bit from
  // bit 4 gives k = 0-11, no bit k = 12; RTL with X = 2k.
  cart.put(0x858158, {0x4A, 0x4A, 0x4A, 0x4A,  // LSR A x4
                      0x4A, 0xB0, 0x06,        // loop: LSR A; BCS done
                      0xE8, 0xE8,              // INX; INX
                      0xE0, 0x18, 0x90, 0xF7,  // CPX #$18; BCC loop
                      0x6B});                  // done: RTL
  // The rest of the item-3 work: X's low byte pulled back, RTS; of the
  // item-4 work: RTS.
  cart.put(0xA4ACA0, {0xFA, 0x60});
  cart.put(0xA4ACD7, {0x60});
}

// The panel's page and the words it steps: side p on item `item` with
// `count` values, the shared value, the ready bits and the set index; the
// value slots of every side's items hold `value`.
struct Panel {
  uint16_t side = 0, item = 0, count = 5, items = 6;
  uint16_t shared = 7, ready = 0, set = 0, value = 1;
};

inline void put_panel_state(uint8_t *w, const Panel &p) {
  put16(w, kPanel + 0x22, p.side);
  put16(w, kPanel + 0x30, 0x0041);
  put16(w, kPanel + 0x42, p.items);
  for (int s = 0; s < 4; s++) {
    put16(w, kPanel + 0x44 + 2 * s, (uint16_t)(s == p.side ? p.item : 1));
    put16(w, kPanel + 0x64 + 2 * s, (uint16_t)(s == p.side ? p.count : 2));
  }
  put16(w, kPanel + 0x6C, p.shared);
  put16(w, kPanel + 0x6E, 0xFFFF);
  put16(w, kPanel + 0xC0, 0x5555);
  put16(w, 0x146A, p.ready);
  put16(w, 0x11E6, p.set);
  put16(w, 0x1444, kKeyMask);
  for (int i = 0; i < 0x48; i += 2) put16(w, 0x1500 + i, p.value);
}

}  // namespace option_table_cart
