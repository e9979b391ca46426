// The cartridge and work-RAM scenes of the team-record and restart-taker
// tests: the set tables and the kick-off taker table of the data bank, the
// team records and the player pages of a line-up.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "tests/support/bytes.h"

namespace setup_scene {

// Three set rows (set index 0-2) in the layout the tables have: per row a
// status word (bit 15 clear: status bit $2000), a link-record count, the
// table byte ORed into the control word (bit 1: the team has taker bytes
// and +$CC from the option word), a link-list address and the taker byte.
struct SetRow {
  uint16_t status1, status2;
  uint8_t links1, links2;
  uint8_t byte1, byte2;
  uint16_t list1, list2;
  uint8_t takers;
};
inline constexpr SetRow kSetRows[3] = {
    {0x8000, 0x0000, 4, 6, 0x00, 0x00, 0xB100, 0xB140, 0x3A},
    {0x0000, 0x8000, 11, 9, 0x0A, 0x01, 0xB180, 0xB1C0, 0x52},
    {0x8000, 0x8000, 0, 255, 0x42, 0x02, 0xB200, 0xB240, 0x3A},
};

// The 16 kick-off taker bytes by formation (0-based outfield index, the
// high byte of each word).
inline constexpr uint8_t kKickoffTakers[16] = {8, 9, 8, 7, 9, 9, 8, 6, 8, 9, 7, 8, 9, 9, 5, 0};

// Writes the set tables and the taker table through `put(addr24, byte)`.
// The status words of both teams overlap by one byte ($81:AEB8/$81:AEB9),
// as the two teams' entries of each table do.
template <typename Put>
void put_set_tables(Put put) {
  for (int s = 0; s < 3; s++) {
    const SetRow &r = kSetRows[s];
    const uint32_t o = 2u * (uint32_t)s;
    // Bit 15 of the word at $AEB8 + 2s is bit 7 of $AEB9 + 2s; team 2's
    // word at $AEB9 + 2s has bit 15 in $AEBA + 2s (the low byte of team
    // 1's next row).
    put(0x81AEB9 + o, (uint8_t)(r.status1 >> 8));
    put(0x81AEBA + o, (uint8_t)(r.status2 >> 8));
    put(0x81AECB + o, r.links1);
    put(0x81AECC + o, r.links2);
    put(0x81AEEF + o, r.byte1);
    put(0x81AEF0 + o, r.byte2);
    put(0x81AF22 + o, (uint8_t)r.list1);
    put(0x81AF23 + o, (uint8_t)(r.list1 >> 8));
    put(0x81AF3B + o, (uint8_t)r.list2);
    put(0x81AF3C + o, (uint8_t)(r.list2 >> 8));
    put(0x81AF53 + o, r.takers);
  }
  // Formation f reads the word at $AFD1 + f, whose high byte is the byte
  // at $AFD2 + f (the low byte is the previous formation's entry).
  put(0x81AFD1, 0x40);
  for (int f = 0; f < 16; f++) put(0x81AFD2 + (uint32_t)f, kKickoffTakers[f]);
}

// A team record: team number, control word, formation, keeper mode,
// status and the scratch the set-up overwrites.
inline void team_record(uint8_t *w, uint16_t page, uint16_t number, uint16_t control, uint16_t formation,
                        uint16_t keeper_mode, uint16_t status) {
  put16(w, page + 0xA0, (uint16_t)(number * 2));
  put16(w, page + 0xA4, control);
  put16(w, page + 0xA6, formation);
  put16(w, page + 0xA8, keeper_mode);
  put16(w, page + 0xD0, status);
  put16(w, page + 0xD4, page == 0x0D00 ? 0x0600 : 0x1100);
}

// A player page: position code (+$30), class (+$31), formation word +$8E
// and control word +$9E.
inline void player(uint8_t *w, uint16_t page, uint8_t position, uint8_t cls, int16_t formation_y,
                   uint16_t control = 0x0000) {
  w[page + 0x30] = position;
  w[page + 0x31] = cls;
  put16(w, page + 0x8E, (uint16_t)formation_y);
  put16(w, page + 0x9E, control);
}

// A side of eleven: the goalkeeper at its first page and ten outfield
// players with the classes and formation words of a 4-4-2 (class 3
// defenders, class 2 midfielders, class 1 forwards).
inline void eleven(uint8_t *w, uint16_t keeper_page) {
  player(w, keeper_page, 1, 0, 0, 0x0000);
  static const struct {
    uint8_t cls;
    int16_t y;
  } kOutfield[10] = {{3, -96}, {3, -32}, {3, 32}, {3, 96}, {2, -112}, {2, -40}, {2, 40}, {2, 112}, {1, -24}, {1, 24}};
  for (int i = 0; i < 10; i++)
    player(w, (uint16_t)(keeper_page + 0x100 * (i + 1)), (uint8_t)(2 + i), kOutfield[i].cls, kOutfield[i].y,
           (uint16_t)(0x0100 * i));
}

}  // namespace setup_scene
