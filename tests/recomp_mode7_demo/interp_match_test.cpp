// The ball-position sound cues and the demonstration match against the
// interpreter on the same bytes (tests/support/interp_match.h), on a
// cartridge with the pairings, marks and sound tables they read
// (demo_cart.h). The sound queue, the palette fade, the commentary queue,
// the set-up services and the stadium's base sound come in as neighbours;
// the two set-up steps of other packages that have no reading yet are
// returns.
#include <vector>

#include "tests/recomp_mode7_demo/demo_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    demo_world::put(cart, [](uint32_t a) { return all_readings().covered(a); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

constexpr uint16_t kHolder = 0x0700, kCarrier = 0x1200;
constexpr uint16_t kLowEnd = 0x8003, kHighEnd = 0x0002;

// The sound queue empty at read and write index 5.
void quiet(uint8_t *w) {
  w[0x004E] = 5;
  w[0x004F] = 5;
}

// A match frame's cue world: the ball at x, the holder's team (record
// $0D00) measuring the end of `control`, layout L, the cue words.
struct Cue {
  uint16_t x;
  uint16_t control;
  uint16_t layout;
  uint16_t zone;
  uint16_t end_cue = 0;
  uint16_t end_side = 0;
  uint16_t holder = kHolder;
};
void cue_world(uint8_t *w, const Cue &c) {
  quiet(w);
  put16(w, 0x12A2, demo_cart::kPitchLength);
  put16(w, 0x042A, c.x);
  put16(w, 0x0086, c.layout);
  put16(w, 0x00A6, c.holder);
  put16(w, 0x00C8, kCarrier);
  put16(w, 0x009A, 0x0E00);  // the page that $00A6 = $00C8 = 0 read
  put16(w, kHolder + 0x9A, 0x0D00);
  put16(w, kCarrier + 0x9A, 0x0E00);
  put16(w, 0x0DA4, c.control);
  put16(w, 0x0EA4, (uint16_t)(c.control ^ 0x8000));
  put16(w, 0x17BE, c.zone);
  put16(w, 0x17CC, c.end_cue);
  put16(w, 0x14D0, c.end_side);
  // A match of an ordinary type, in play.
  put16(w, 0xDE07, 0x0000);
  put16(w, 0x00E8, 0x0000);
  put16(w, 0x14DE, 0x0000);
  put16(w, 0x00C0, 0x0000);
}
// The per-frame gates: competition word, play state, match type, event.
void gates(uint8_t *w, uint16_t comp, uint16_t play, uint16_t type, uint16_t event) {
  put16(w, 0xDE07, comp);
  put16(w, 0x00C0, play);
  put16(w, 0x00E8, type);
  put16(w, 0x14DE, event);
}

Case cue(const char *name, uint32_t target, Cue c, void (*more)(uint8_t *) = nullptr) {
  return Case{name, target, 0, 0, 0x1111, 0x2222, 0x3333, [c, more](uint8_t *w) {
                cue_world(w, c);
                if (more) more(w);
              }};
}
Case cue8(const char *name, uint32_t target, Cue c, uint32_t stop, uint16_t y = 0x33) {
  Case k{name, target, 1, 1, 0x11, 0x22, y, [c](uint8_t *w) { cue_world(w, c); }};
  k.stop = stop;
  return k;
}

// The demonstration's words: brightness, countdown, end state.
void demo_words(uint8_t *w, uint16_t brightness, uint16_t countdown) {
  quiet(w);
  put16(w, 0x1EA0, brightness);
  put16(w, 0x0064, countdown);
  put16(w, 0x0036, 0);
  put16(w, 0x0068, 0x0303);
  put16(w, 0x0044, 0x0404);
  // A commentary queue to empty and a palette slot to reuse.
  for (int i = 0; i < 0x30; i++) w[0x14A0 + i] = (uint8_t)(0x20 + i);
  put16(w, 0x17A2, 6);
  for (int i = 0; i < 16; i++) w[0x11A0 + i] = (uint8_t)(0x90 + i);
}
// The set-up's world: the counter, the list word $1522 that the line-up
// fill takes, and the words the set-up services read.
void setup_world(uint8_t *w, uint16_t counter) {
  quiet(w);
  put16(w, 0x1FF8, counter);
  put16(w, 0x1522, 0x0003);
  put16(w, 0xDE07, 0x1234);
  put16(w, 0x0050, 0);
  put16(w, 0x1648, 0);
  put16(w, 0x0078, 0x5A3C);  // the squad conditions' rotation word
}

Case with_stop(Case c, uint32_t stop) {
  c.stop = stop;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // The reset.
      Case{"B921", 0xA4B921, 0, 0, 0x1234, 0x5678, 0x9ABC, [](uint8_t *w) { cue_world(w, {0x0400, kHighEnd, 0, 1, 2, 3}); }},
      Case{"B921 8-bit index", 0xA4B921, 0, 1, 0x1234, 0x78, 0x9A, [](uint8_t *w) { cue_world(w, {0x0400, kHighEnd, 0, 2, 1, 1}); }},
      Case{"B921 8-bit", 0xA4B921, 1, 1, 0x1234, 0x05, 0x9A, [](uint8_t *w) { cue_world(w, {0x0400, kHighEnd, 0, 2, 1, 1}); }},
      Case{"B921 8-bit X $FF", 0xA4B921, 1, 1, 0x12FF, 0xFF, 0x00, [](uint8_t *w) { cue_world(w, {0x0400, kHighEnd, 0, 0, 2, 3}); }},

      // The per-frame step: the gates, then the zone step and the switch-off.
      cue("B92E competition hold", 0xA4B92E, {0x0100, kLowEnd, 2, 0},
          [](uint8_t *w) { gates(w, 0x1000, 0x0003, 0, 0); }),
      cue("B92E competition, in play", 0xA4B92E, {0x0100, kLowEnd, 2, 0}, [](uint8_t *w) { gates(w, 0x1000, 0, 0, 0); }),
      cue("B92E special type", 0xA4B92E, {0x0100, kLowEnd, 2, 0}, [](uint8_t *w) { gates(w, 0, 0, 4, 0); }),
      cue("B92E event", 0xA4B92E, {0x0100, kLowEnd, 2, 0}, [](uint8_t *w) { gates(w, 0, 0, 0, 1); }),
      cue("B92E play state 7", 0xA4B92E, {0x0100, kLowEnd, 2, 0}, [](uint8_t *w) { gates(w, 0, 7, 0, 0); }),
      cue("B92E zone only", 0xA4B92E, {0x0200, kLowEnd, 1, 0xFFFF}),
      cue("B92E high cue stays", 0xA4B92E, {0x0700, kHighEnd, 0, 2, 1, 1}),
      cue("B92E high cue off", 0xA4B92E, {0x0500, kHighEnd, 0, 1, 1, 1}),
      cue("B92E low cue off", 0xA4B92E, {0x0390, kLowEnd, 3, 1, 2, 2}),
      cue("B92E low cue stays", 0xA4B92E, {0x0370, kLowEnd, 3, 1, 2, 2}),
      cue("B92E record 0 at layout 6", 0xA4B92E, {0x05FF, kHighEnd, 6, 1, 1, 1}),
      Case{"B92E 8-bit returns", 0xA4B92E, 1, 1, 0x11, 0x22, 0x01,
           [](uint8_t *w) {
             cue_world(w, {0x0400, kHighEnd, 0, 1});
             w[0xDE07] = 0x80;
           }},

      // The set-up entry of a stored situation.
      cue("B97F situation 0", 0xA4B97F, {0x0200, kLowEnd, 0, 0xFFFF}, [](uint8_t *w) { put16(w, 0xE52A, 0); }),
      cue("B97F situation 3", 0xA4B97F, {0x0600, kHighEnd, 5, 0xFFFF}, [](uint8_t *w) { put16(w, 0xE52A, 3); }),
      cue("B97F situation $0B", 0xA4B97F, {0x0600, kHighEnd, 5, 0xFFFF}, [](uint8_t *w) { put16(w, 0xE52A, 0x0B); }),
      cue("B97F situation 4", 0xA4B97F, {0x0600, kHighEnd, 5, 0xFFFF}, [](uint8_t *w) { put16(w, 0xE52A, 4); }),
      cue("B97F situation $0C", 0xA4B97F, {0x0600, kHighEnd, 5, 0xFFFF}, [](uint8_t *w) { put16(w, 0xE52A, 0x0C); }),
      with_stop(Case{"B97F 8-bit", 0xA4B97F, 1, 1, 0x11, 0x22, 0x33,
                     [](uint8_t *w) {
                       cue_world(w, {0x0600, kHighEnd, 5, 0xFFFF});
                       put16(w, 0xE52A, 2);
                     }},
                0xA4B987),

      // The zone step at both ends, with the hysteresis of every previous zone.
      cue("B9A3 low zone 0 after reset", 0xA4B9A3, {0x0380, kLowEnd, 1, 0xFFFF}),
      cue("B9A3 low far edge after reset", 0xA4B9A3, {0x0387, kLowEnd, 1, 0xFFFF}),
      cue("B9A3 low far edge from 0", 0xA4B9A3, {0x0308, kLowEnd, 1, 0}),
      cue("B9A3 low zone 1 from 2", 0xA4B9A3, {0x0200, kLowEnd, 1, 2, 2, 2}),
      cue("B9A3 low near edge from 2", 0xA4B9A3, {0x0207, kLowEnd, 1, 2, 2, 2}),
      cue("B9A3 low zone 2", 0xA4B9A3, {0x0100, kLowEnd, 1, 1}),
      cue("B9A3 low zone 0 from 2", 0xA4B9A3, {0x0400, kLowEnd, 1, 2, 2, 2}),
      cue("B9A3 low same zone", 0xA4B9A3, {0x0100, kLowEnd, 1, 2}),
      cue("B9A3 low negative x", 0xA4B9A3, {0x8100, kLowEnd, 1, 1}),
      cue("B9A3 high zone 0", 0xA4B9A3, {0x0300, kHighEnd, 4, 0xFFFF}),
      cue("B9A3 high far edge from 1", 0xA4B9A3, {0x0461, kHighEnd, 4, 1}),
      cue("B9A3 high zone 1 from 2", 0xA4B9A3, {0x05F0, kHighEnd, 4, 2, 1, 1}),
      cue("B9A3 high near edge", 0xA4B9A3, {0x0660, kHighEnd, 4, 1}),
      cue("B9A3 high zone 2 from 0", 0xA4B9A3, {0x07F0, kHighEnd, 4, 0}),
      cue("B9A3 high past the length", 0xA4B9A3, {0x0800, kHighEnd, 4, 0}),
      cue("B9A3 carrier measures", 0xA4B9A3, {0x0100, kHighEnd, 2, 0xFFFF, 0, 0, 0}),
      Case{"B9A3 no pages", 0xA4B9A3, 0, 0, 0, 0, 0,
           [](uint8_t *w) {
             cue_world(w, {0x0100, kHighEnd, 2, 0xFFFF, 0, 0, 0});
             put16(w, 0x00C8, 0);
           }},
      cue("B9A3 layout 8", 0xA4B9A3, {0x0300, kLowEnd, 8, 0xFFFF}),
      // The 8-bit zone step hands over at its entry (the interpreter's
      // call of the end-cue start would bounce into native code again).
      cue8("B9A3 8-bit", 0xA4B9A3, {0x0300, kLowEnd, 2, 0xFFFF}, 0xA4B9A3),

      // The end-cue start after the halfway check.
      cue("BA81 high at the mark", 0xA4BA81, {0x0700, kHighEnd, 0, 1}),
      cue("BA81 high below the mark", 0xA4BA81, {0x06FF, kHighEnd, 0, 1}),
      cue("BA81 low below the mark", 0xA4BA81, {0x00FF, kLowEnd, 0, 1}),
      cue("BA81 low at the mark", 0xA4BA81, {0x0100, kLowEnd, 0, 1}),
      cue("BA81 low after a high cue", 0xA4BA81, {0x00C0, kLowEnd, 3, 1, 0, 1}),
      cue("BA81 low negative x", 0xA4BA81, {0x8000, kLowEnd, 3, 1}),
      cue("BA81 cue already on", 0xA4BA81, {0x07F0, kHighEnd, 3, 2, 2, 3}),
      cue("BA81 nobody holds", 0xA4BA81, {0x07F0, kHighEnd, 3, 2, 0, 0, 0}),
      cue("BA81 release and start", 0xA4BA81, {0x0020, kLowEnd, 7, 2, 1, 1}),
      cue8("BA81 8-bit, cue on", 0xA4BA81, {0x07F0, kHighEnd, 3, 2, 1, 0}, 0),
      cue8("BA81 8-bit, nobody", 0xA4BA81, {0x07F0, kHighEnd, 3, 2, 0, 0, 0}, 0),
      cue8("BA81 8-bit, TXS", 0xA4BA81, {0x07F0, kHighEnd, 3, 2, 0, 0, 0x0040}, 0xA4BA91),

      // The halfway check.
      cue("BADC none pending", 0xA4BADC, {0x0100, kHighEnd, 0, 1, 1, 0}),
      cue("BADC high at H - $80", 0xA4BADC, {0x0380, kHighEnd, 2, 1, 1, 1}),
      cue("BADC high above", 0xA4BADC, {0x0381, kHighEnd, 2, 1, 0, 1}),
      cue("BADC low at H + $80", 0xA4BADC, {0x0480, kLowEnd, 2, 1, 2, 2}),
      cue("BADC low above", 0xA4BADC, {0x0481, kLowEnd, 2, 1, 0, 3}),
      cue("BADC low negative x", 0xA4BADC, {0xC000, kLowEnd, 2, 1, 2, 2}),
      cue8("BADC 8-bit none pending", 0xA4BADC, {0x0100, kHighEnd, 0, 1, 1, 0}, 0),
      cue8("BADC 8-bit pending", 0xA4BADC, {0x0100, kHighEnd, 0, 1, 1, 1}, 0xA4BAE7),

      // The stadium cue.
      cue("BB0D layout 5", 0xA4BB0D, {0x0100, kHighEnd, 5, 1}),
      cue8("BB0D 8-bit layout 7", 0xA4BB0D, {0x0100, kHighEnd, 7, 1}, 0),

      // The demonstration.
      Case{"B3D3", 0xA4B3D3, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { demo_words(w, 0x000F, 7); }},
      with_stop(Case{"B3D3 8-bit", 0xA4B3D3, 1, 1, 0x11, 0x22, 0x33, [](uint8_t *w) { demo_words(w, 0x000F, 7); }},
                0xA4B3DF),
      Case{"B3E3 counter 2", 0xA4B3E3, 0, 0, 0, 0, 0, [](uint8_t *w) { setup_world(w, 2); }},
      Case{"B3E3 counter 7", 0xA4B3E3, 0, 0, 0, 0, 0, [](uint8_t *w) { setup_world(w, 7); }},
      Case{"B3E3 counter 9", 0xA4B3E3, 0, 0, 0, 0, 0, [](uint8_t *w) { setup_world(w, 9); }},
      with_stop(Case{"B3E3 8-bit", 0xA4B3E3, 1, 1, 0x11, 0x22, 0x04,
                     [](uint8_t *w) {
                       setup_world(w, 3);
                       put16(w, 0x00A9, 0x1230);
                     }},
                0xA4B3EA),
      Case{"B481 dim", 0xA4B481, 0, 0, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x010F, 1); }},
      Case{"B481 counts", 0xA4B481, 0, 0, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 2); }},
      Case{"B481 last frame", 0xA4B481, 0, 0, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 1); }},
      Case{"B481 from 0", 0xA4B481, 0, 0, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 0); }},
      with_stop(Case{"B481 8-bit", 0xA4B481, 1, 1, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 1); }}, 0xA4B486),
      Case{"B48E", 0xA4B48E, 0, 0, 0x5555, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 9); }},
      with_stop(Case{"B48E 8-bit", 0xA4B48E, 1, 1, 0, 0, 0, [](uint8_t *w) { demo_words(w, 0x000F, 9); }}, 0xA4B490),
  };
  return v;
}

}  // namespace
