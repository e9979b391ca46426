// The Mode 7 shadow, its upload and the matrix routines against the
// interpreter on the same bytes (tests/support/interp_match.h), on a
// cartridge with the line tables' state table and the sine magnitudes
// (mode7_cart.h); the arithmetic routines come in with the kernel's
// readings.
#include <vector>

#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    mode7_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
    // The byte the 8-bit start state's misread SBC $F7:40A2 takes (the
    // LoROM mirror of $B7:C0A2 on this 2 MB cartridge).
    cart.put(0xB7C0A2, {0x10});
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// A shadow with a distinct byte in every uploaded position.
void shadow(uint8_t *w, uint16_t enable) {
  put16(w, 0x1C60, enable);
  for (int k = 0; k < 14; k++) w[0x1EC6 + k] = (uint8_t)(0x11 * (k + 1));
}

Case with_d(Case c, uint16_t d) {
  c.d = d;
  return c;
}

// The matrix step's world: the enable word, the line-table state, both
// scale words, the rotation and tilt angles, the centre's line and the
// vertical scroll, the line step's next and last lines and the selector.
struct World {
  uint16_t enable = 1, state = 0, scale_h = 0, scale_v = 0, angle = 0, tilt = 0;
  uint16_t centre_y = 0x0080, scroll_y = 0, next = 0x00B0, last = 0x005E, selector = 0;
};
void world(uint8_t *w, const World &m) {
  put16(w, 0x1C60, m.enable);
  put16(w, 0x1C62, m.state);
  put16(w, 0x1C6E, m.scale_h);
  put16(w, 0x1C70, m.scale_v);
  put16(w, 0x1ED4, m.angle);
  put16(w, 0x1EDA, m.tilt);
  put16(w, 0x1ED2, m.centre_y);
  put16(w, 0x13B0, m.scroll_y);
  put16(w, 0x1C74, m.next);
  put16(w, 0x1C72, m.last);
  put16(w, 0xEF00, m.selector);
  // Bases of a table pair already started (the continue state and the line
  // step find them).
  put16(w, 0x1C80, 0xF340);
  put16(w, 0x1C82, 0xFB40);
}
Case in_world(const char *name, uint32_t target, int m8, const World &m, uint16_t a = 0) {
  const uint16_t x = m8 ? 0x12 : 0x1234, y = m8 ? 0x56 : 0x5678;
  Case c{name, target, m8, m8, a, x, y, [m](uint8_t *w) { world(w, m); }};
  return c;
}
// The line step is called by JSR from the continue state: a caller in bank
// $A4.
Case near_a4(Case c) {
  c.near = true;
  c.caller = 0xA4FE00;
  return c;
}
World scaled(uint16_t h, uint16_t v, uint16_t angle) {
  World m;
  m.scale_h = h;
  m.scale_v = v;
  m.angle = angle;
  return m;
}
World lines(uint16_t tilt, uint16_t scale, uint16_t angle, uint16_t centre_y = 0x0080, uint16_t scroll_y = 0) {
  World m;
  m.enable = 2;
  m.tilt = tilt;
  m.scale_h = scale;
  m.angle = angle;
  m.centre_y = centre_y;
  m.scroll_y = scroll_y;
  return m;
}
World with(World m, uint16_t state, uint16_t next, uint16_t last, uint16_t selector = 0) {
  m.state = state;
  m.next = next;
  m.last = last;
  m.selector = selector;
  return m;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // $A4:B741: the upload by the enable word, D restored to 0 when it runs.
      with_d(Case{"B741 off", 0xA4B741, 0, 0, 0x1234, 0x0010, 0x0020, [](uint8_t *w) { shadow(w, 0); }}, 0x0300),
      with_d(Case{"B741 on", 0xA4B741, 0, 0, 0x1234, 0x0010, 0x0020, [](uint8_t *w) { shadow(w, 1); }}, 0x0300),
      Case{"B741 enable $0100", 0xA4B741, 0, 0, 0, 0, 0, [](uint8_t *w) { shadow(w, 0x0100); }},
      Case{"B741 enable $8002", 0xA4B741, 0, 0, 0, 0, 0, [](uint8_t *w) { shadow(w, 0x8002); }},
      // 8-bit: the byte $1C60 alone; AND ($5B,X) through the word at
      // $005B + X, the copies into D + $1A ... D + $20.
      Case{"B741 8-bit off", 0xA4B741, 1, 1, 0x55, 0x04, 0, [](uint8_t *w) { shadow(w, 0x0100); }},
      Case{"B741 8-bit on", 0xA4B741, 1, 1, 0x55, 0x04, 0,
           [](uint8_t *w) {
             shadow(w, 0x0001);
             put16(w, 0x005F, 0x0340);
             w[0x0340] = 0x3C;
           }},
      with_d(Case{"B741 8-bit on, D $0200", 0xA4B741, 1, 1, 0x55, 0x02, 0,
                  [](uint8_t *w) {
                    shadow(w, 0x0007);
                    put16(w, 0x025D, 0x0341);
                    w[0x0341] = 0xC3;
                  }},
             0x0200),
      // $A4:B4E1: the step by the enable word; the whole-screen matrix over
      // scale and angle edges (v = 0, v negative, v = $8000, half a turn).
      in_world("B4E1 off", 0xA4B4E1, 0, [] { World m; m.enable = 0; return m; }()),
      in_world("B4E1 scales 1.0, angle 0", 0xA4B4E1, 0, scaled(0, 0, 0)),
      in_world("B4E1 v 0, angle 64", 0xA4B4E1, 0, scaled(0xFF80, 0x0040, 64)),
      in_world("B4E1 v negative, half turn", 0xA4B4E1, 0, scaled(0xFF00, 0x7F80, 0x0100)),
      in_world("B4E1 angle $17F", 0xA4B4E1, 0, scaled(0x0123, 0xFEDC, 0x017F)),
      in_world("B4E1 angle $1FF", 0xA4B4E1, 0, scaled(0x8000, 0x7FFF, 0x01FF)),
      in_world("B4E1 angle $0280", 0xA4B4E1, 0, scaled(0x0010, 0xFFF0, 0x0280)),
      // The line-table states through the state table.
      in_world("B4E1 start", 0xA4B4E1, 0, with(lines(64, 0, 32), 0, 0, 0, 1)),
      in_world("B4E1 continue", 0xA4B4E1, 0, with(lines(64, 0, 32), 1, 0x00B0, 0x0020)),
      in_world("B4E1 empty", 0xA4B4E1, 0, with(lines(64, 0, 32), 2, 0x00B0, 0x005E)),
      // 8-bit: the byte $1C60; the whole-screen case goes on at the widths
      // the interpreted term pair leaves; the state dispatch replaces only
      // the low byte of $0000 ($0001 = $B5 makes it the start state).
      in_world("B4E1 8-bit byte 0", 0xA4B4E1, 1, [] { World m; m.enable = 0x0100; return m; }()),
      in_world("B4E1 8-bit whole screen", 0xA4B4E1, 1, scaled(0x0040, 0xFFC0, 0x0030), 0x0040),
      [] {
        Case c = in_world("B4E1 8-bit start", 0xA4B4E1, 1, with(lines(64, 0, 32), 0, 0, 0, 0x00FF));
        c.setup = [](uint8_t *w) {
          world(w, with(lines(64, 0, 32), 0, 0, 0, 0x00FF));
          w[0x0001] = 0xB5;
        };
        return c;
      }(),
      // $A4:B561: the term pair alone.
      in_world("B561 scale 0", 0xA4B561, 0, scaled(0, 0, 0x0040), 0x0000),
      in_world("B561 v negative", 0xA4B561, 0, scaled(0, 0, 0x00C0), 0xFF00),
      in_world("B561 v $8000", 0xA4B561, 0, scaled(0, 0, 0x0150), 0x7F80),
      in_world("B561 8-bit", 0xA4B561, 1, scaled(0, 0, 0x0020), 0x0030),
      // $A4:B502: the start state, by the selector's bit 0.
      in_world("B502 odd", 0xA4B502, 0, with(lines(40, 0x0020, 100), 0, 0, 0, 0x0001)),
      in_world("B502 even", 0xA4B502, 0, with(lines(40, 0x0020, 300), 0, 0, 0, 0x8000)),
      // 8-bit: no borrow (the bases' low bytes, then the interpreter) and
      // a borrow (SBC ($A2,S),Y and RTI, whose pulls point back at the
      // caller's next instruction from $81:817D).
      in_world("B502 8-bit, no borrow", 0xA4B502, 1, with(lines(40, 0x0020, 100), 0, 0, 0, 0x00FF)),
      [] {
        Case c = in_world("B502 8-bit, borrow", 0xA4B502, 1, World{});
        c.setup = [](uint8_t *w) {
          world(w, with(lines(40, 0x0020, 100), 0, 0, 0, 0x0000));
          w[0x01B0] = 0x81;
          put16(w, 0x024E, 0x0300);
        };
        c.caller = 0x81817D;
        return c;
      }(),
      // $A4:B52A: the continue state: a pair completed (the selector
      // flips), the budget spent first; $A4:B541: the empty state.
      in_world("B52A completes", 0xA4B52A, 0, with(lines(64, 0x0100, 200), 1, 0x0070, 0x005E, 0x0003)),
      in_world("B52A budget", 0xA4B52A, 0, with(lines(64, 0x0100, 200), 1, 0x00B0, 0x0010)),
      in_world("B52A 8-bit", 0xA4B52A, 1, with(lines(20, 0xFF00, 450), 1, 0x0065, 0x005E, 0x0000)),
      in_world("B541", 0xA4B541, 0, World{}),
      in_world("B541 8-bit", 0xA4B541, 1, World{}),
      // $A4:B5D1: the line step over tilt and scale edges.
      near_a4(in_world("B5D1 flat", 0xA4B5D1, 0, with(lines(0, 0, 0), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 tilt 45, mixed d", 0xA4B5D1, 0, with(lines(64, 0x0040, 0x0100), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 cosine byte 0", 0xA4B5D1, 0, with(lines(128, 0, 0x0080), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 quotient past 16 bits", 0xA4B5D1, 0,
                       with(lines(120, 0x7F00, 0x01C0, 0x0088), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 negative scale", 0xA4B5D1, 0, with(lines(48, 0xFE00, 0x0160, 0x0060), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 d of 256 and more", 0xA4B5D1, 0,
                       with(lines(80, 0x0080, 0x0040, 0x0080, 0x0200), 1, 0x00B0, 0x005E))),
      near_a4(in_world("B5D1 budget", 0xA4B5D1, 0, with(lines(64, 0, 0x0010), 1, 0x00C0, 0x0000))),
      near_a4(in_world("B5D1 8-bit", 0xA4B5D1, 1, with(lines(100, 0x0010, 0x0090, 0x00A0), 1, 0x00B0, 0x005E))),
      // $A4:B4B8: the initialisation.
      Case{"B4B8", 0xA4B4B8, 0, 0, 0x1234, 0x0042, 0x0043, nullptr},
      Case{"B4B8 8-bit", 0xA4B4B8, 1, 1, 0x34, 0x42, 0x43, nullptr},
  };
  return v;
}

}  // namespace
