// The match world the driver's cases start from: the control slots and the
// pads, the player pages of both teams with their team records, the
// counters, the rotating pair, the secondary objects and the words of the
// pending step and the restart countdown; and the slot and team record the
// slot steps' cases start from.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace driver_world {

enum SlotKind { kPad, kComputer };

struct World {
  uint16_t frame = 4;  // $0076
  std::vector<SlotKind> slots = {kPad, kComputer};
  std::vector<uint16_t> held = {0x0040, 0x0100, 0x0800, 0x0000};
  std::vector<uint16_t> pressed = {0x0040, 0x0000, 0x0000, 0x0000};
  uint16_t b6 = 0, release = 0;
  bool select = false;
  uint16_t match_type = 0, obj06 = 0, obj07 = 0, ball_flags = 0x0000;
  uint16_t c0 = 0, c2 = 0, countdown = 0x0040;
  uint16_t ball_x = 0x0180, ball_y = 0x0050, restart_player = 0x0600;
  bool restart_same = false;
  uint16_t commentary = 0;  // $14A0
  uint16_t pair = 0x0900;
  bool active_pair = false, changed = false, switch_ok = false, same_side = false, no_step_flags = false;
};

inline uint16_t slot_page(int i, SlotKind k) { return (uint16_t)((k == kPad ? 0x0600 : 0x1100) + 0x100 * i); }

inline void put(uint8_t *w, const World &wd) {
  put16(w, 0x0076, wd.frame);
  put16(w, 0x00E2, 3);
  put16(w, 0x19CC, 1);
  put16(w, 0x00B2, 0);
  put16(w, 0x00A6, wd.restart_player);
  put16(w, 0x00A4, 0x0000);
  put16(w, 0x19C2, wd.changed ? 0x0700 : wd.restart_player);
  put16(w, 0x19C0, 0x0010);
  put16(w, 0x00C8, 0x0800);
  put16(w, 0x19C6, wd.changed ? 0x1200 : 0x0900);
  put16(w, 0x19C4, 0xFFFF);
  put16(w, 0x00B6, wd.b6);
  put16(w, 0x00DE, 0);
  put16(w, 0x19D8, 0x1400);
  for (int p = 0; p < 22; p++) {
    const uint16_t page = (uint16_t)(p < 11 ? 0x0500 + 0x100 * p : 0x1000 + 0x100 * (p - 11));
    put16(w, page + 0x30, 0);
    put16(w, page + 0x9A, p < 11 ? 0x0D00 : 0x0E00);
    put16(w, page + 0x6E, (uint16_t)(0x1234 + p));
    put16(w, page + 0x08, (uint16_t)(0x0100 + 8 * p));
    put16(w, page + 0x0C, (uint16_t)(0x0080 + 4 * p));
    put16(w, page + 0x5F, 0x0000);
    put16(w, page + 0x1E, 1);
    put16(w, page + 0x68, (uint16_t)(p % 11));
    put16(w, page + 0x88, 0x0D00);
  }
  put16(w, 0x0D00 + 0x6E, 0);  // the team records' own pages hold no players
  put16(w, 0x12D4, wd.pair);
  if (wd.active_pair) {
    const uint16_t next = wd.pair == 0x0F00 ? 0x0500 : (uint16_t)(wd.pair + 0x100);
    put16(w, next + 0x30, 1);
    put16(w, next + 0x0B00 + 0x30, 1);
  }
  // The slots.
  for (int i = 0; i < 5; i++) {
    const uint16_t s = (uint16_t)(0x1AA0 + 0x30 * i);
    if (i < (int)wd.slots.size()) {
      put16(w, s + 0x2C, slot_page(i, wd.slots[i]));
      put16(w, s + 0x2E, wd.slots[i] == kPad ? 0x0000 : 0x8001);
    } else {
      put16(w, s + 0x2C, 0);
    }
    put16(w, s + 0x22, wd.release);
    put16(w, s + 0x0E, wd.no_step_flags ? 0x2000 : 0x0001);
    put16(w, s + 0x12, 0x5555);
    put16(w, s + 0x14, 0x5555);
  }
  if (wd.switch_ok && !wd.slots.empty()) {
    const uint16_t obj = slot_page(0, wd.slots[0]);
    put16(w, obj + 0x5F, 0x8000);
    put16(w, obj + 0x88, 0x0E00);
  }
  put16(w, 0x11E8, wd.restart_same ? wd.restart_player : 0x1100);
  put16(w, 0x1100 + 0x88, wd.same_side ? 0x0D00 : 0x0E00);
  for (int k = 0; k < 4; k++) {
    put16(w, 0x0020 + 2 * k, wd.held[k]);
    put16(w, 0x0028 + 2 * k, (uint16_t)(wd.pressed[k] | (k == 0 && wd.select ? 0x2000 : 0)));
  }
  put16(w, 0x0030, 0x0000);  // a fifth pad-driven slot reads its pressed word here
  put16(w, 0x00E8, wd.match_type);
  put16(w, 0x06D0, wd.obj06);
  put16(w, 0x07D0, wd.obj07);
  // The change objects in state 2, out of view: they switch off.
  for (uint16_t o : {0x06A0, 0x07A0}) {
    put16(w, o + 0x32, 2);
    put16(w, o + 0x1E, 1);
    put16(w, o + 0x3A, 0);
    put16(w, o + 0x5C, 0x863F);
  }
  // Object $04A0 counting down a long state 7: its step only steps the timer.
  put16(w, 0x04BE, 0);
  put16(w, 0x04C0, 0);
  put16(w, 0x04D2, 7);
  put16(w, 0x04D6, 0x8000);
  // The touchline object $05A0 standing out of view: it only keeps its
  // held-back count (no sixteenth frame here).
  put16(w, 0x05A0 + 0x1E, 1);
  put16(w, 0x05A0 + 0x20, 0);
  put16(w, 0x05A0 + 0x32, 1);
  put16(w, 0x14A0, wd.commentary);
  put16(w, 0x11FA, wd.ball_flags);
  // No team's player-change sequence runs: the driver's change step
  // ($83:D980, native) only clears A and D.
  put16(w, 0x1E6C, 0xFFFF);
  put16(w, 0x1E6E, 0xFFFF);
  put16(w, 0x00C0, wd.c0);
  put16(w, 0x00C2, wd.c2);
  put16(w, 0x19DE, wd.countdown);
  put16(w, 0x0408, wd.ball_x);
  put16(w, 0x040C, wd.ball_y);
  put16(w, 0x0410, 0xFFF4);
  put16(w, 0x11F0, 0x0200);
  put16(w, 0x11F2, 0x0140);
  put16(w, 0x0D00 + 0xD0, 0x0002);
  put16(w, 0x0E00 + 0xD0, 0x0000);
  put16(w, 0x12F6, 0x0000);  // Select draws the marker, no closing step
  put16(w, 0x00E6, 0x0000);
  put16(w, 0x15B4, 0x0000);
  put16(w, 0x1F14, 0);
}

// A pad-driven slot at $1AA0 driving $0600 of team 1, and its team record.
struct Buttons {
  uint16_t control = 0x0000, held = 0x0000, pressed = 0x2000, command = 0x0002;
  uint16_t match_type = 0, stoppage = 0, restart_bits = 0x0010;
};

inline void put_buttons(uint8_t *w, const Buttons &b) {
  put16(w, 0x0088, 0x1AA0);
  put16(w, 0x008A, 0x0002);
  put16(w, 0x1AA0 + 0x2C, 0x0600);
  put16(w, 0x1AA0 + 0x2E, b.control);
  put16(w, 0x1AA0 + 0x12, b.held);
  put16(w, 0x1AA0 + 0x14, b.pressed);
  put16(w, 0x0600 + 0x9A, 0x0D00);
  const uint16_t team = (b.control & 1) ? 0x0E00 : 0x0D00;
  put16(w, team + 0xD0, b.command);
  put16(w, (uint16_t)(team ^ 0x0300) + 0xD0, 0x0000);
  put16(w, team + 0xF0, 0x7777);
  put16(w, team + 0xF2, 0x8888);
  put16(w, 0x00E8, b.match_type);
  put16(w, 0x00C0, b.stoppage);
  put16(w, 0x12F6, b.restart_bits);
  put16(w, 0x00E6, 0x0000);
  put16(w, 0x15B4, 0x0000);
}

}  // namespace driver_world

namespace driver_world {

// A change object ($06A0 or $07A0) in a state, with its walk fields.
struct Change {
  uint16_t d = 0x06A0, state = 1, hold = 0, deferred = 0, frame = 3, facing = 2, move_facing = 3;
  uint16_t commentary = 0, box = 1, layout = 1, clear_record = 0, other_on = 1;
};

inline void put_change(uint8_t *w, const Change &c) {
  const uint16_t o = c.d;
  put16(w, o + 0x00, 0x1234);
  put16(w, o + 0x06, 0xC000);
  put16(w, o + 0x08, 0x0100);
  put16(w, o + 0x0A, 0x4000);
  put16(w, o + 0x0C, 0x0080);
  put16(w, o + 0x14, c.frame);
  put16(w, o + 0x1E, c.hold);
  put16(w, o + 0x20, c.deferred);
  put16(w, o + 0x22, 0x8000);
  put16(w, o + 0x24, 0xFFFF);
  put16(w, o + 0x26, 0x4000);
  put16(w, o + 0x28, 0x0001);
  put16(w, o + 0x2E, c.facing);
  put16(w, o + 0x30, 1);
  put16(w, o + 0x32, c.state);
  put16(w, o + 0x38, c.move_facing);
  put16(w, o + 0x3A, c.clear_record);
  put16(w, o + 0x3C, 0x0003);
  put16(w, o + 0x3E, o == 0x06A0 ? 0x0800 : 0x1300);
  // The target: far away, or (box 0) the view position the move ends at
  // ($009F, $00A1), inside the arrival box.
  put16(w, o + 0x50, c.box & 1 ? 0x0180 : 0x009F);
  put16(w, o + 0x52, c.box & 1 ? 0x0188 : 0x00A1);
  put16(w, o + 0x54, 8);
  put16(w, o + 0x5A, 0x0010);
  put16(w, o + 0x5C, 0x863F);
  put16(w, o + 0x5E, 0xB478);
  put16(w, (uint16_t)((o ^ 0x0100) + 0x30), c.other_on);
  put16(w, 0x14A0, c.commentary);
  put16(w, 0x0086, c.layout);
  put16(w, 0x12A4, 0x0180);
  put16(w, 0x12F2, 0x0200);
  put16(w, 0x0098, 0x0040);
  put16(w, 0x009A, 0x0020);
  put16(w, 0x00F0, 0x8123);
  put16(w, 0x11FA, 0x8001);
  put16(w, 0x00C2, 5);
  put16(w, 0x00C0, 0);
}

}  // namespace driver_world
