// The cartridge data of the controller records and the player switch: the
// controller lists of four sets (pointer table at $81:9BA7), the pad
// direction table at $81:9613, the slot addresses at $81:952D that the
// slot release reads, and, where no reading covers it, the action setter
// $84:8544 with its action records at $81:BD58. Also the player scene the
// switch cases share.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace control_cart {

using Covered = std::function<bool(uint32_t)>;

constexpr uint32_t kListTable = 0x819BA7;
// Set 0: two entries (a marked team-2 entry, a team-1 entry). Set 1: five
// entries, so the terminator's pass clears $1BBE. Set 2: the terminator
// alone. Set 3: a marked entry whose low byte is 0, bound to team 2.
inline const std::vector<std::vector<uint16_t>> &lists() {
  static const std::vector<std::vector<uint16_t>> l = {
      {0x8003, 0x0005, 0x0002, 0x8007, 0x0000},
      {0x0001, 0x8001, 0x8002, 0x0002, 0x0003, 0x8003, 0x0004, 0x0004, 0x8005, 0x8005, 0x0000},
      {0x0000},
      {0x8100, 0x0080, 0x0000},
  };
  return l;
}
inline uint16_t list_address(int set) { return (uint16_t)(0xA000 + 0x20 * set); }
constexpr uint32_t kSlotTable = 0x81952D;  // words for slots 1-3 at +2, +4, +6
constexpr uint16_t kSlotWords[3] = {0x1F40, 0x1F42, 0x1F44};
constexpr uint32_t kPadDirections = 0x819613;
// The direction the pad's four direction bits point to.
inline uint8_t pad_direction(int bits) { return (uint8_t)((bits * 5) & 7); }

inline std::vector<uint8_t> words(const std::vector<uint16_t> &w) {
  std::vector<uint8_t> b;
  for (uint16_t v : w) append16(b, v);
  return b;
}

inline void put(const Put &put, const Covered &covered) {
  for (int s = 0; s < (int)lists().size(); s++) {
    put(kListTable + 2 * s, le16(list_address(s)));
    put(0x810000u | list_address(s), words(lists()[s]));
  }
  put(kSlotTable, words({0xEEEE, kSlotWords[0], kSlotWords[1], kSlotWords[2]}));
  std::vector<uint8_t> dirs;
  for (int k = 0; k < 16; k++) dirs.push_back(pad_direction(k));
  dirs.push_back(0xCC);  // the high byte that the last entry's word read masks off
  put(kPadDirections, dirs);
  // The action setter $84:8544 (object driver): JSR $854E; RTL, and at
  // $854E the action number to +$32 and its record's four words from
  // DB:$BD58 + A to +$90, +$92, +$94 and +$60.
  if (!covered(0x848544)) {
    put(0x848544, {0x20, 0x4E, 0x85, 0x6B});
    put(0x84854E, {0x85, 0x32, 0xA8, 0xB9, 0x58, 0xBD, 0x85, 0x90, 0xB9, 0x5A, 0xBD, 0x85, 0x92,
                   0xB9, 0x5C, 0xBD, 0x85, 0x94, 0xB9, 0x5E, 0xBD, 0x85, 0x60, 0x60});
    put(0x81BD58, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01, 0x80, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x02, 0x00});
  }
}

// ---- The player scene -------------------------------------------------------------------------

// One player page's words that the switch reads.
struct Player {
  uint16_t active = 1, flags = 0, status = 0, x = 100, y = 100, ranking = 0x0100;
  uint16_t animation = 0, height = 0, facing = 2, action = 0x0010, sprite = 0x1234, slots = 0;
};
inline void put_player(uint8_t *w, uint16_t page, const Player &p) {
  put16(w, page + 0x08u, p.x);
  put16(w, page + 0x0Cu, p.y);
  put16(w, page + 0x10u, p.height);
  put16(w, page + 0x1Eu, p.animation);
  put16(w, page + 0x2Eu, p.facing);
  put16(w, page + 0x30u, p.active);
  put16(w, page + 0x32u, p.action);
  put16(w, page + 0x40u, 0x5A5A);
  put16(w, page + 0x5Cu, p.sprite);
  put16(w, page + 0x60u, p.status);
  put16(w, page + 0x6Cu, p.slots);
  put16(w, page + 0x6Eu, p.flags);
  put16(w, page + 0x7Cu, p.ranking);
  put16(w, page + 0x9Au, page < 0x1000 ? 0x0D00 : 0x0E00);
}
// Changes a laid-out player: his words as they stand, changed by `change`.
inline void edit_player(uint8_t *w, uint16_t page, const std::function<void(Player &)> &change) {
  Player p;
  p.x = get16(w, page + 0x08u);
  p.y = get16(w, page + 0x0Cu);
  p.height = get16(w, page + 0x10u);
  p.animation = get16(w, page + 0x1Eu);
  p.facing = get16(w, page + 0x2Eu);
  p.active = get16(w, page + 0x30u);
  p.action = get16(w, page + 0x32u);
  p.sprite = get16(w, page + 0x5Cu);
  p.status = get16(w, page + 0x60u);
  p.slots = get16(w, page + 0x6Cu);
  p.flags = get16(w, page + 0x6Eu);
  p.ranking = get16(w, page + 0x7Cu);
  change(p);
  put_player(w, page, p);
}
// Both teams on screen, every player free, team 1 in the upper rows and
// team 2 in the lower ones (no opponent near another), rankings falling
// with the page in team 1 and rising in team 2; the record at $1AD0 served, no pad direction, a
// normal match, no restart player, no hold, team control words 0.
inline void scene(uint8_t *w) {
  for (uint16_t page = 0x0500; page <= 0x1A00; page += 0x100) {
    Player p;
    const int k = (page & 0x0F00) >> 8;
    p.x = (uint16_t)(page < 0x1000 ? 16 * k : 16 * k + 8);
    p.y = (uint16_t)(page < 0x1000 ? 30 + 7 * k : 150 + 5 * k);
    p.ranking = page < 0x1000 ? (uint16_t)(0x0200 - page / 0x100) : (uint16_t)(0x0100 + page / 0x100);
    p.sprite = (uint16_t)(0x3000 | page >> 8);
    put_player(w, page, p);
  }
  put16(w, 0x0088, 0x1AD0);
  put16(w, 0x1AD0 + 0x12, 0x0000);
  put16(w, 0x1AD0 + 0x2C, 0x0000);
  put16(w, 0x00E8, 0);
  put16(w, 0x00A6, 0);
  put16(w, 0x00D0, 0);
  put16(w, 0x0DA4, 0);
  put16(w, 0x0EA4, 0);
  for (uint16_t s : kSlotWords) put16(w, s, 0x7777);
}

}  // namespace control_cart
