// The layout routines $83:A3BE, $83:A4C9, $83:A567, $83:A661 and $83:A7EE
// against the interpreter on the same bytes (tests/support/interp_match.h):
// each called by JSR from bank $83 with X = the ball page, once per kind of
// result (no band, past a band, an x rebound with either carry, a y rebound
// with and without its sound, the silent y rebound). The shared exits, the
// velocity reversals, the position restore and the sound queue come in as
// neighbours' readings.
#include <vector>

#include "tests/recomp_layouts_b/layouts_b_ball.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using layouts_b::at;
using layouts_b::Ball;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &) override {}
};

Case layout(const char *name, uint32_t target, Ball b) {
  Case c{name, target, 0, 0, 0x1234, 0x0400, 0x5678, [b](uint8_t *w) { layouts_b::put_ball(w, b); }};
  c.near = true;
  c.caller = 0x83FE00;
  return c;
}
Ball heading(Ball b, uint16_t direction) {
  b.direction = direction;
  return b;
}
Ball latched(Ball b) {
  b.latch = 1;
  return b;
}
Ball far_away(Ball b) {
  b.whole_x = 0x0140;  // outside the 256 x 256 area: no sound
  return b;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      layout("A3BE high ball", 0x83A3BE, at(-33, -90, 50, -1, -1)),
      layout("A3BE shallow band, vx < 0", 0x83A3BE, at(-32, -90, 50, -1, 1)),
      layout("A3BE shallow band, heading 40", 0x83A3BE, heading(at(0, -96, -10, -2, 1), 40)),
      layout("A3BE opening at y 100", 0x83A3BE, at(0, -90, 100, -1, 1)),
      layout("A3BE deep band", 0x83A3BE, at(0, -180, 300, -3, 1)),
      layout("A3BE near band, vx 0", 0x83A3BE, at(0, 2010, 50, 0, 1)),
      layout("A3BE deep high band, vx < 0", 0x83A3BE, at(0, 2085, 200, -1, 1)),
      layout("A3BE deep high band, vx > 0", 0x83A3BE, at(0, 2085, 200, 1, -1)),
      layout("A3BE low side deep band", 0x83A3BE, at(0, 700, -90, 1, -1)),
      layout("A3BE low side, latched", 0x83A3BE, latched(at(0, 100, -50, 1, -4))),
      layout("A3BE low side, x 1959", 0x83A3BE, at(0, 1959, -50, 1, -1)),
      layout("A3BE low side, x 1960", 0x83A3BE, at(0, 1960, -50, 1, -1)),
      layout("A3BE high side", 0x83A3BE, at(0, 100, 610, 1, 1)),
      layout("A4C9 high ball in a band", 0x83A4C9, at(-33, -150, 100, -1, -1)),
      layout("A4C9 low end band", 0x83A4C9, at(-32, -160, -70, -1, 1)),
      layout("A4C9 high end band, vx 0", 0x83A4C9, at(0, 2159, 300, 0, 1)),
      layout("A4C9 past the low outer band", 0x83A4C9, at(0, 100, -49, 1, -1)),
      layout("A4C9 low outer band", 0x83A4C9, at(0, 100, -40, 1, -3)),
      layout("A4C9 low middle band", 0x83A4C9, at(0, 800, -85, 1, -1)),
      layout("A4C9 past the low middle band", 0x83A4C9, at(0, 800, -93, 1, -1)),
      layout("A4C9 high middle band", 0x83A4C9, at(0, 680, 770, 1, 0)),
      layout("A4C9 past the high outer band", 0x83A4C9, at(0, 679, 770, 1, 0)),
      layout("A4C9 past the high middle band", 0x83A4C9, at(0, 900, 790, 1, 0)),
      layout("A4C9 high outer band, far away", 0x83A4C9, far_away(at(0, -1, 750, 1, 2))),
      layout("A567 high ball", 0x83A567, at(-33, -50, 100, -1, -1)),
      layout("A567 shallow low band", 0x83A567, at(0, -50, 100, -1, 1)),
      layout("A567 deep low band", 0x83A567, at(0, -150, 300, -1, 1)),
      layout("A567 low open zone", 0x83A567, at(0, -150, 420, -1, 1)),
      layout("A567 shallow band beside the mouth", 0x83A567, at(0, -50, 300, -1, 1)),
      layout("A567 high open zone", 0x83A567, at(0, 1910, 200, 0, 1)),
      layout("A567 high open zone, vx < 0", 0x83A567, at(0, 1910, 200, -1, 1)),
      layout("A567 deep high band, heading 40", 0x83A567, heading(at(0, 1990, 300, 0, 1), 40)),
      layout("A567 shallow high band", 0x83A567, at(0, 1915, 500, 2, 1)),
      layout("A567 low band", 0x83A567, at(0, 500, -45, 1, -1)),
      layout("A567 past the low band", 0x83A567, at(0, 500, -49, 1, -1)),
      layout("A567 high band solid", 0x83A567, at(0, 1000, 670, 0, 0)),
      layout("A567 high band open", 0x83A567, at(0, 1200, 670, 0, 0)),
      layout("A567 high band, x -57", 0x83A567, at(0, -57, 670, 0, 0)),
      layout("A567 high band, moving in", 0x83A567, at(0, 1000, 670, 0, -1)),
      layout("A567 past the high band", 0x83A567, at(0, 1000, 700, 0, 0)),
      layout("A661 high ball", 0x83A661, at(-33, -120, 100, -1, -1)),
      layout("A661 shallow low band", 0x83A661, at(0, -120, 100, -1, 1)),
      layout("A661 deep low band", 0x83A661, at(0, -200, 300, -1, 1)),
      layout("A661 low open zone", 0x83A661, at(0, -200, 200, -1, 1)),
      layout("A661 deep high band", 0x83A661, at(0, 2300, 300, 0, 1)),
      layout("A661 high open zone", 0x83A661, at(0, 2300, 250, 0, 1)),
      layout("A661 shallow high band", 0x83A661, at(0, 2200, 100, 1, 1)),
      layout("A661 beyond -88", 0x83A661, at(0, 1000, -100, 1, 1)),
      layout("A661 inner low band, moving in", 0x83A661, at(0, 300, -28, 1, 1)),
      layout("A661 inner low band open", 0x83A661, at(0, 600, -28, 1, 1)),
      layout("A661 outer low band", 0x83A661, at(0, 100, -60, 1, -1)),
      layout("A661 outer low band, x -5", 0x83A661, at(0, -5, -60, 1, -1)),
      layout("A661 inner high band, x -96", 0x83A661, at(0, -96, 665, 1, 0)),
      layout("A661 inner high band, x -97", 0x83A661, at(0, -97, 665, 1, 0)),
      layout("A661 inner high band open", 0x83A661, at(0, 1055, 665, 1, 0)),
      layout("A661 outer high band, x 5000", 0x83A661, at(0, 5000, 700, 1, 0)),
      layout("A661 outer high band, x 1600", 0x83A661, at(0, 1600, 700, 1, 0)),
      layout("A661 high side moving in", 0x83A661, at(0, 300, 665, 0, -1)),
      layout("A7EE high ball", 0x83A7EE, at(-33, -160, 100, -1, -1)),
      layout("A7EE low end band", 0x83A7EE, at(-32, -168, 100, -1, 1)),
      layout("A7EE high end band", 0x83A7EE, at(0, 1959, -300, 0, 1)),
      layout("A7EE silent y rebound", 0x83A7EE, at(0, 1000, -100, 1, 1)),
      layout("A7EE past the low band", 0x83A7EE, at(0, 1000, -80, 1, 1)),
      layout("A7EE low band", 0x83A7EE, at(0, 1000, -60, 1, -1)),
      layout("A7EE low band, moving in", 0x83A7EE, at(0, 1000, -60, 1, 0)),
      layout("A7EE high band solid", 0x83A7EE, at(0, 0, 620, 1, 0)),
      layout("A7EE high band open", 0x83A7EE, at(0, 608, 620, 1, 0)),
      layout("A7EE high band, x -65", 0x83A7EE, at(0, -65, 620, 1, 0)),
      layout("A7EE high band, moving in", 0x83A7EE, at(0, 0, 620, 1, -1)),
      layout("A7EE past the high band", 0x83A7EE, at(0, 1000, 650, 1, 0)),
      layout("A7EE high band, latched", 0x83A7EE, latched(at(0, 1000, 630, 1, 5))),
  };
  return all;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
