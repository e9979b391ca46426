// The controller records' set-up and the controlled-player switch against
// the interpreter on the same bytes (tests/support/interp_match.h), on a
// cartridge with the controller lists, the pad direction table, the slot
// addresses and the action setter; the pad facing and the slot release run
// from their own package's readings. Readings that hand over in the middle
// of the game's code are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_control/control_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using control_cart::Player;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    control_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                      [](uint32_t at) { return all_readings().covered(at); });
  }
};

using Setup = std::function<void(uint8_t *)>;

Case make(const char *name, uint32_t target, int wide, Setup setup, uint32_t stop = 0, uint16_t d = 0,
          uint16_t a = 0x1234, uint16_t xr = 0x5678, uint16_t y = 0x9ABC) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, xr, y, std::move(setup)};
  c.stop = stop;
  c.d = d;
  return c;
}
// A JSR from a caller in bank $83.
Case near(Case c) {
  c.near = true;
  c.caller = 0x83FE00;
  return c;
}
Case decimal(Case c) {
  c.decimal = true;
  return c;
}

// ---- Controller records ---------------------------------------------------------------------

// Button sets of the five pads: the defaults for pads 0-3 (pad 1's A set
// also holds B, pad 2's first three sets empty when `odd`), and record 4's
// three words at $1FE0.
Setup buttons(bool odd) {
  return [=](uint8_t *w) {
    const uint16_t defaults[6] = {0x0080, 0x8000, 0x0040, 0x4000, 0x0020, 0x0010};
    for (int pad = 0; pad < 4; pad++)
      for (int k = 0; k < 6; k++) put16(w, 0x1FB0 + 12u * pad + 2u * k, defaults[k]);
    if (odd) {
      put16(w, 0x1FBC, 0x8080);
      for (int k = 0; k < 3; k++) put16(w, 0x1FC8 + 2u * k, 0);
    }
    put16(w, 0x1FE0, 0x0001);
    put16(w, 0x1FE2, 0x0000);
    put16(w, 0x1FE4, odd ? 0x4000 : 0x0000);
  };
}
// The set index, both teams' +$E0 words and a record area of known bytes.
Setup binding(uint16_t set, uint16_t team1, uint16_t team2) {
  return [=](uint8_t *w) {
    put16(w, 0x11E6, set);
    put16(w, 0x0DE0, team1);
    put16(w, 0x0EE0, team2);
    for (uint16_t k = 0; k < 0xF0 + 0x30; k += 2) put16(w, 0x1AA0 + k, (uint16_t)(0x2101 + k));
  };
}

const std::vector<Case> &record_cases() {
  static const std::vector<Case> all = {
      make("8000 default sets", 0x838000, 1, buttons(false)),
      make("8000 an A set with B, empty sets", 0x838000, 1, buttons(true)),
      decimal(make("8000 decimal flag", 0x838000, 1, buttons(false))),
      make("8000 8-bit runs in the interpreter", 0x838000, 0, buttons(false), 0x838000),
      near(make("8059 A set", 0x838059, 1, buttons(true), 0, 0, 0x8000, 0x1B60, 0x1FBC)),
      near(make("8059 B set", 0x838059, 1, buttons(false), 0, 0, 0x8000, 0x1B60, 0x1FB0)),
      near(make("8059 X set", 0x838059, 1, buttons(false), 0, 0, 0x0040, 0x1B60, 0x1FB0)),
      near(make("8059 no set: Y", 0x838059, 1, buttons(false), 0, 0, 0x0100, 0x1B60, 0x1FB0)),
      make("8080 two entries", 0x838080, 1, binding(0, 0x8002, 0x8002), 0, 0x4321),
      make("8080 five entries, side bits clear", 0x838080, 1, binding(1, 0x0002, 0x0000)),
      make("8080 terminator alone", 0x838080, 1, binding(2, 0x8000, 0x8000)),
      make("8080 marked entry with a zero low byte", 0x838080, 1, binding(3, 0x0000, 0xFFFF)),
      decimal(make("8080 decimal flag", 0x838080, 1, binding(0, 0x8002, 0x0000))),
      make("8080 8-bit runs in the interpreter", 0x838080, 0, binding(0, 0x8002, 0x8002), 0x838080),
  };
  return all;
}

// ---- The player switch ------------------------------------------------------------------------

// The scene with changes: `edit` gets the WRAM after the scene is laid out.
Setup scene(std::function<void(uint8_t *)> edit = nullptr) {
  return [=](uint8_t *w) {
    control_cart::scene(w);
    if (edit) edit(w);
  };
}
void player(uint8_t *w, uint16_t page, std::function<void(Player &)> change) {
  control_cart::edit_player(w, page, change);
}
// The hand-over from `old` to the page in D: $0000 holds the old page.
Setup handing(uint16_t old, std::function<void(uint8_t *)> edit = nullptr) {
  return scene([=](uint8_t *w) {
    put16(w, 0x0000, old);
    player(w, old, [](Player &p) { p.flags = 0x00C1; });
    if (edit) edit(w);
  });
}
// Opponents of the new player at $0700 (x 112, y 79) around him.
void crowd(uint8_t *w) {
  player(w, 0x1000, [](Player &p) { p.x = 101, p.y = 87; });   // x - 11, y + 8: pushed to y + 9
  player(w, 0x1100, [](Player &p) { p.x = 100, p.y = 80; });   // x - 12: left alone
  player(w, 0x1200, [](Player &p) { p.x = 124, p.y = 72; });   // x + 12, y - 7: pushed to y - 9
  player(w, 0x1300, [](Player &p) { p.x = 112, p.y = 71; });   // y - 8: left alone
  player(w, 0x1400, [](Player &p) { p.x = 112, p.y = 79; });   // same y: y - 9
  player(w, 0x1500, [](Player &p) { p.x = 110, p.y = 80, p.animation = 1; });  // animating
  player(w, 0x1A00, [](Player &p) { p.x = 113, p.y = 5; });    // y wraps past 0 in the test only
}

const std::vector<Case> &switch_cases() {
  static const std::vector<Case> all = {
      // The automatic switch: D = the steered player $0700, X = its record.
      make("8648 smallest ranking in team 1", 0x838648, 1, scene([](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.flags = 0x0080; });
           }),
           0, 0x0700, 0x1234, 0x1AD0),
      make("8648 equal rankings: the later page", 0x838648, 1, scene([](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.flags = 0x0080; });
             for (uint16_t page = 0x0600; page <= 0x0F00; page += 0x100)
               player(w, page, [](Player &p) { p.ranking = 0x0050; });
             player(w, 0x0F00, [](Player &p) { p.x = 255, p.y = 223; });
           }),
           0, 0x0700, 0x1234, 0x1AD0),
      make("8648 team 2, one candidate ranked $FFFF", 0x838648, 1, scene([](uint8_t *w) {
             for (uint16_t page = 0x1100; page <= 0x1A00; page += 0x100)
               player(w, page, [](Player &p) { p.active = 0; });
             player(w, 0x1300, [](Player &p) { p.active = 7, p.ranking = 0xFFFF, p.slots = 0x0003; });
             put16(w, 0x1AD0 + 0x12, 0x0500);  // a direction held
           }),
           0, 0x1200, 0x1234, 0x1AD0),
      make("8648 no candidate", 0x838648, 1, scene([](uint8_t *w) {
             player(w, 0x0600, [](Player &p) { p.flags = 0x0080; });
             player(w, 0x0700, [](Player &p) { p.status = 0x0020; });
             player(w, 0x0800, [](Player &p) { p.x = 256; });
             player(w, 0x0900, [](Player &p) { p.x = 0xFFF0; });
             player(w, 0x0A00, [](Player &p) { p.y = 224; });
             for (uint16_t page = 0x0B00; page <= 0x0F00; page += 0x100)
               player(w, page, [](Player &p) { p.active = 0; });
           }),
           0, 0x0600, 0x1234, 0x1AD0),
      decimal(make("8648 decimal flag", 0x838648, 1, scene(), 0, 0x0700, 0x1234, 0x1AD0)),
      make("8648 8-bit", 0x838648, 0, scene(), 0x838650, 0x0700, 0x1234, 0xD0),
      // The hand-over: D = the new player.
      make("8382 normal match: sprite words exchanged, action 8", 0x838382, 1, handing(0x0900, crowd), 0, 0x0700),
      make("8382 special type, team 1: fixed sprite words", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x00E8, 4);
             player(w, 0x0900, [](Player &p) { p.flags = 0x0080, p.slots = 0x0008; });
           }),
           0, 0x0700),
      make("8382 special type, bit 3 of the new player", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x00E8, 5);
             player(w, 0x0700, [](Player &p) { p.slots = 0x000A; });
           }),
           0, 0x0700),
      make("8382 special type, team 2: exchanged", 0x838382, 1, handing(0x1300, [](uint8_t *w) {
             put16(w, 0x00E8, 4);
           }),
           0, 0x1200),
      make("8382 restart player keeps his action", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x00A6, 0x0700);
           }),
           0, 0x0700),
      make("8382 airborne", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.height = 0xFFF8; });
           }),
           0, 0x0700),
      make("8382 hold word", 0x838382, 1, handing(0x0900, [](uint8_t *w) { put16(w, 0x00D0, 1); }), 0, 0x0700),
      make("8382 team control bit 1", 0x838382, 1, handing(0x0900, [](uint8_t *w) { put16(w, 0x0DA4, 0x0002); }),
           0, 0x0700),
      make("8382 pad points where he faces", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x1AD0 + 0x12, 0x0100);
             player(w, 0x0700, [](Player &p) { p.facing = control_cart::pad_direction(1); });
           }),
           0, 0x0700),
      make("8382 pad points elsewhere, action $0478", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x1AD0 + 0x12, 0x0300);
             player(w, 0x0700, [](Player &p) { p.facing = 0, p.action = 0x0478; });
           }),
           0, 0x0700),
      make("8382 pad points elsewhere, slot released", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             put16(w, 0x1AD0 + 0x12, 0x0300);
             player(w, 0x0700, [](Player &p) { p.facing = 0, p.slots = 0x0002; });
           }),
           0, 0x0700),
      make("8382 no direction, action $0478", 0x838382, 1, handing(0x0900, [](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.action = 0x0478; });
           }),
           0, 0x0700),
      make("8382 to the same page", 0x838382, 1, handing(0x0700), 0, 0x0700),
      make("8382 8-bit", 0x838382, 0, handing(0x0900, [](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.animation = 0x0001; });
           }),
           0x838391, 0x0700, 0x1234, 0x0000),
      // The overlap push: D = the new player.
      near(make("85F0 team 1 pushes team 2", 0x8385F0, 1, scene(crowd), 0, 0x0700)),
      near(make("85F0 team 2 pushes team 1, keeper first", 0x8385F0, 1, scene([](uint8_t *w) {
             player(w, 0x0500, [](Player &p) { p.x = 40, p.y = 198; });
             player(w, 0x0600, [](Player &p) { p.x = 52, p.y = 191; });
           }),
           0, 0x1400)),
      near(make("85F0 animating: nobody moves", 0x8385F0, 1, scene([](uint8_t *w) {
             crowd(w);
             player(w, 0x0700, [](Player &p) { p.animation = 0x8000; });
           }),
           0, 0x0700)),
      near(decimal(make("85F0 decimal flag", 0x8385F0, 1, scene(crowd), 0, 0x0700))),
      near(make("85F0 8-bit", 0x8385F0, 0, scene(), 0x8385FA, 0x0700)),
      near(make("85F0 8-bit, animating", 0x8385F0, 0, scene([](uint8_t *w) {
             player(w, 0x0700, [](Player &p) { p.animation = 0x0100 | 0x20; });
           }),
           0, 0x0700)),
      // The interpreted entries: their 8-bit variants hand over at once.
      make("852D 8-bit", 0x83852D, 0, scene(), 0x83852D, 0x0700),
      make("859F 8-bit", 0x83859F, 0, scene(), 0x83859F, 0x0700),
  };
  return all;
}

TEST_F(InterpMatchTest, ControllerRecordsMatchInterpreted) {
  for (const Case &c : record_cases()) check(c);
}

TEST_F(InterpMatchTest, PlayerSwitchMatchesInterpreted) {
  for (const Case &c : switch_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = record_cases();
  all.insert(all.end(), switch_cases().begin(), switch_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
