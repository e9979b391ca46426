// The ball movement helpers against the interpreter on the same bytes
// (tests/support/interp_match.h): the landing prediction and its stepping,
// the probe pitch test with its helpers, the direction vectors on the
// multiplier and the zone trigger, on a cartridge with the publication and
// direction tables. The pitch coordinates of the probe come from the ball
// update's $83:881D and the kinematics' $80:DCA9 (neighbours); the sprite
// path $A4:9AF2 from the match clock's tiles.
#include <functional>
#include <vector>

#include "tests/recomp_ball_probe/probe_cart.h"
#include "tests/recomp_ball_probe/probe_world.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using probe_world::Flight;
using probe_world::Play;

// Runs the ball movement routines case by case. A Case names an entry address, register widths,
// register values and a setup that fills work RAM, and the inherited check() takes one at a time.
// The builders below turn Flight and Play values into setups, the functions ending in _cases hold
// one table per group of routines, and each table has its own test. A later test joins the tables
// to see that variants with a reading are covered. Setups hold their values by copy, so cases
// don't depend on each other.
class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    probe_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return all_readings().covered(at); });
  }
};

// A JSR from bank $83 with X = the ball page (8-bit: its low byte).
Case near(const char *name, uint32_t target, int wide, std::function<void(uint8_t *)> setup, uint16_t a = 0x1234,
          uint16_t y = 0x5678, uint32_t stop = 0) {
  // wide = 1 clears both width flags and gives X the full 0x0400; wide = 0 sets both, and X then
  // holds 0x00, the low byte of that page.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, a, (uint16_t)(wide ? 0x0400 : 0x00), y, setup};
  c.near = true;
  c.caller = 0x83FE00;
  c.stop = stop;
  return c;
}
std::function<void(uint8_t *)> flight(Flight f) {
  // The flight is captured by value, so a caller may change its variable and use it again for the
  // next case.
  return [=](uint8_t *w) { probe_world::put_flight(w, f); };
}
std::function<void(uint8_t *)> play(Play p) {
  return [=](uint8_t *w) {
    // The default flight goes in first because put_play fills only the pitch, probe and player
    // words and leaves position and velocity alone.
    probe_world::put_flight(w, Flight{});
    probe_world::put_play(w, p);
  };
}
// Height and lift are 16.16 numbers with up negative, so 0xFFF00000 is 16 units above the ground.
// Position, ground velocity, slow-down amounts and a negative countdown keep their defaults.
Flight in_air(uint16_t state, uint32_t height, uint32_t lift, uint16_t gravity = 0x4000) {
  Flight f;
  f.state = state;
  f.height = height;
  f.lift = lift;
  f.gravity = gravity;
  return f;
}

const std::vector<Case> &landing_cases() {
  // Built once on first use and kept for the whole run; the coverage test takes the address of
  // this list, so it must not be a temporary.
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // The state picks the publication word as state % 3: state 1 gives 1, state 2 gives 2 and
    // state 3 gives 0, so these three cases reach the three outcomes.
    v.push_back(near("9B83 at rest, flag and tag", 0x839B83, 1, flight(in_air(1, 0, 0, 0x2000))));
    v.push_back(near("9B83 at rest, marker word", 0x839B83, 1, flight(in_air(2, 0, 0, 0x2000))));
    v.push_back(near("9B83 at rest, nothing published", 0x839B83, 1, flight(in_air(3, 0, 0, 0x2000))));
    // Starts 20 units up, rising 2.5 a frame with a gravity of 0.1875: the height is still -1
    // after 32 frames and passes zero on the 33rd.
    v.push_back(near("9B83 a lofted ball", 0x839B83, 1, flight(in_air(2, 0xFFEC0000, 0xFFFD8000, 0x3000))));
    // A countdown of 3 stands for four frames at constant lift: from -8 at -1 a frame the ball is
    // at -12 before gravity starts, and lands 14 frames later, 18 in all.
    Flight hang = in_air(22, 0xFFF80000, 0xFFFF0000, 0x4000);
    hang.hang = 3;
    v.push_back(near("9B83 state 22, three frames without gravity", 0x839B83, 1, flight(hang)));
    hang.state = 4;
    // Bit 15 set means no countdown, so gravity acts from the first frame even in a state that
    // looks at this word.
    hang.hang = 0xFFFF;
    v.push_back(near("9B83 state 4, no frames without gravity", 0x839B83, 1, flight(hang)));
    hang.state = 6;
    hang.hang = 5;
    v.push_back(near("9B83 state 6 ignores the countdown", 0x839B83, 1, flight(hang)));
    Flight latched = in_air(2, 0xFFF00000, 0xFFFE0000, 0x5000);
    latched.latch = 1;
    v.push_back(near("9B83 latch set: the count kept", 0x839B83, 1, flight(latched)));
    Flight carry = in_air(1, 0, 0, 0x2000);
    // One frame adds 1 to a fraction of 0xFFFF, so the landing x must become 0x0101; a lost carry
    // between the two words would leave 0x0100.
    carry.x = 0x0100FFFF;
    carry.vx = 0x00000001;
    v.push_back(near("9B83 fraction carry", 0x839B83, 1, flight(carry)));
    v.push_back(near("9B83 8-bit, nothing published", 0x839B83, 0, flight(in_air(3, 0, 0, 0x2000))));
    v.push_back(near("9B83 8-bit, to the publication", 0x839B83, 0, flight(in_air(1, 0, 0, 0x2000)), 0x1234, 0x5678,
                     0x839BCA));
    Flight launch = in_air(2, 0xFFF00000, 0xFFFC0000, 0x4000);
    v.push_back(near("9B3F slowed", 0x839B3F, 1, flight(launch)));
    launch.bounced = 0x0003;
    v.push_back(near("9B3F bounced: the plain step", 0x839B3F, 1, flight(launch)));
    Flight still = in_air(1, 0xFFF00000, 0xFFFC0000, 0x4000);
    // With x velocity 0 the slow-down still subtracts its amount, giving -0x0100, and the next
    // frame adds it back to 0.
    still.vx = 0;
    still.vy = 0xFFFFFF80;
    still.slow_x = 0x0100;
    v.push_back(near("9B3F zero velocity crosses zero", 0x839B3F, 1, flight(still)));
    v.push_back(near("9B3F 8-bit", 0x839B3F, 0, flight(launch), 0x1234, 0x5678, 0x839B44));
    v.push_back(near("9BE0 at rest", 0x839BE0, 1, flight(in_air(1, 0, 0))));
    // Lift 1 plus gravity 0.25 takes the height from -1 to 0.25, so the search ends after a single
    // frame.
    v.push_back(near("9BE0 one unit up, falling one unit", 0x839BE0, 1, flight(in_air(1, 0xFFFF0000, 0x00010000))));
    Flight hang5 = in_air(5, 0, 0);
    // Zero is still a valid countdown: it gives one frame without gravity, and the search adds at
    // least one more.
    hang5.hang = 0;
    v.push_back(near("9BE0 state 5, countdown 0", 0x839BE0, 1, flight(hang5)));
    v.push_back(near("9BE0 8-bit at rest", 0x839BE0, 0, flight(in_air(1, 0, 0, 0x2010))));
    return v;
  }();
  return all;
}

// The stepping loop and its slow-down on their scratch: position $00/$02,
// velocity $04 (integer) / $06 (fraction), amount $08.
std::function<void(uint8_t *)> scratch(uint16_t pos_frac, uint16_t pos, uint16_t vel, uint16_t vel_frac, uint16_t amount) {
  // The position has its fraction in the lower word, but the velocity has its integer part there,
  // so the two pairs are written in opposite order.
  return [=](uint8_t *w) {
    put16(w, 0x0000, pos_frac);
    put16(w, 0x0002, pos);
    put16(w, 0x0004, vel);
    put16(w, 0x0006, vel_frac);
    put16(w, 0x0008, amount);
  };
}

const std::vector<Case> &step_cases() {
  // Y carries the frame count for 9B09. The 9B1D values make the amount cross the word boundary:
  // 0x00010080 less 0x0100 is 0x0000FF80, and 0xFFFEFF80 plus 0x0100 is 0xFFFF0080.
  static const std::vector<Case> all = {
      near("9B09 five frames", 0x839B09, 1, scratch(0x8000, 0x0100, 0x0002, 0x4000, 0x0200), 0, 5),
      near("9B09 around zero", 0x839B09, 1, scratch(0x0000, 0x0100, 0x0000, 0x0000, 0x0100), 0, 4),
      near("9B1D positive", 0x839B1D, 1, scratch(0, 0, 0x0001, 0x0080, 0x0100)),
      near("9B1D negative", 0x839B1D, 1, scratch(0, 0, 0xFFFE, 0xFF80, 0x0100)),
      near("9B1D zero", 0x839B1D, 1, scratch(0, 0, 0x0000, 0x0000, 0x0100)),
  };
  return all;
}

// Each value sits just inside a limit: the ball one past three quarters of the length (0x0600),
// the landing one past 0x0700 and 0x7F from the centre line at 0x0200. Cases that change one value
// show that limit alone.
Play far_cross() {
  Play p;
  p.ball_len = 0x0601;
  p.ball_wid = 0x0100;
  p.land_len = 0x0701;
  p.land_wid = 0x027F;
  return p;
}

const std::vector<Case> &probe_cases() {
  static const std::vector<Case> all = [] {
    // Assigning Play{} or far_cross() starts from known values again; without it a case inherits
    // what the one before it set, which several pairs below rely on.
    std::vector<Case> v;
    Play p;
    p.skip = 1;
    v.push_back(near("9A8C skip bit", 0x839A8C, 1, play(p)));
    p = Play{};
    p.land_wid = 0x0400;
    v.push_back(near("9A8C landing past the width", 0x839A8C, 1, play(p)));
    p = Play{};
    p.land_len = 0x0800;
    v.push_back(near("9A8C landing on the far goal line", 0x839A8C, 1, play(p)));
    p = Play{};
    // Ball and landing are 1 apart across, well below the 0x80 where far begins, and 0x5F is the
    // last width that counts as wing. The next case mirrors it, as 0x0400 - 0x03A1 is also 0x5F.
    p.ball_wid = 0x005F;
    p.land_wid = 0x0060;
    v.push_back(near("9A8C near, wing", 0x839A8C, 1, play(p)));
    p.ball_wid = 0x03A1;
    p.land_wid = 0x0390;
    v.push_back(near("9A8C near, wing by the far touch line", 0x839A8C, 1, play(p)));
    p = Play{};
    v.push_back(near("9A8C near, middle", 0x839A8C, 1, play(p)));
    p.heading = 20;
    p.row = 9;
    v.push_back(near("9A8C near, away", 0x839A8C, 1, play(p)));
    p.row = 7;
    v.push_back(near("9A8C near, away, low row", 0x839A8C, 1, play(p)));
    p = Play{};
    // The end bit swaps the two goals, so heading 20, away until now, becomes toward.
    p.end = 1;
    p.heading = 20;
    v.push_back(near("9A8C near, end set, toward", 0x839A8C, 1, play(p)));
    p.heading = 60;
    p.row = 8;
    v.push_back(near("9A8C near, end set, away", 0x839A8C, 1, play(p)));
    // Headings 8 and 44 lie in the gaps between toward and away, where the near test sets no mark.
    for (uint16_t g : {8, 44}) {
      p = Play{};
      p.heading = g;
      v.push_back(near(g == 8 ? "9A8C near, across (8)" : "9A8C near, across (44)", 0x839A8C, 1, play(p)));
    }
    p = Play{};
    p.row = 9;
    v.push_back(near("9A8C near, toward, row 9", 0x839A8C, 1, play(p)));
    v.push_back(near("9A8C far, cross", 0x839A8C, 1, play(far_cross())));
    p = far_cross();
    p.hold = 12;
    v.push_back(near("9A8C far, cross held off", 0x839A8C, 1, play(p)));
    p = far_cross();
    p.end = 1;
    // The far cross mirrored to the other goal: 0x0800 - 0x0601 is 0x01FF and 0x0800 - 0x0701 is
    // 0x00FF.
    p.ball_len = 0x01FF;
    p.land_len = 0x00FF;
    v.push_back(near("9A8C far, end set, cross", 0x839A8C, 1, play(p)));
    p = far_cross();
    // Exactly 0x0700 is still outside the band, one short of what a cross needs.
    p.land_len = 0x0700;
    v.push_back(near("9A8C far, short of the band: crossfield", 0x839A8C, 1, play(p)));
    p = far_cross();
    p.land_wid = 0x0300;
    v.push_back(near("9A8C far, wide of the centre: crossfield", 0x839A8C, 1, play(p)));
    p = Play{};
    p.land_len = 0x0200;
    p.land_wid = 0x0390;
    p.ball_wid = 0x0040;
    v.push_back(near("9A8C far, crossfield side 2", 0x839A8C, 1, play(p)));
    p.end = 1;
    p.land_wid = 0x0250;
    v.push_back(near("9A8C far, end set, crossfield side 1 near", 0x839A8C, 1, play(p)));
    p = Play{};
    p.skip = 1;
    v.push_back(near("9A8C 8-bit", 0x839A8C, 0, play(p), 0x1234, 0x5678, 0x839A91));
    return v;
  }();
  return all;
}

const std::vector<Case> &helper_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    // The line is the half width 0x0200 that put_play stores at $1C88; the three values of A lie
    // 0x90 above it, 0xF0 below it and on it.
    v.push_back(near("98EE above the line", 0x8398EE, 1, play(Play{}), 0x0290));
    v.push_back(near("98EE below the line", 0x8398EE, 1, play(Play{}), 0x0110));
    v.push_back(near("98EE on the line", 0x8398EE, 1, play(Play{}), 0x0200));
    Play p;
    // Landing minus ball is -0x0200 here, so the helper meets a negative difference.
    p.land_wid = 0x0100;
    p.ball_wid = 0x0300;
    v.push_back(near("9AFB landing below the ball", 0x839AFB, 1, play(p)));
    // The crossfield test needs the probe's pitch coordinates in place.
    auto cf = [](Play q) {
      return [=](uint8_t *w) {
        probe_world::put_flight(w, Flight{});
        probe_world::put_play(w, q);
        // These two writes must follow put_play, which fills both words with 0x5555.
        put16(w, 0x1BBA, q.land_len);
        put16(w, 0x1BBC, q.land_wid);
      };
    };
    p = Play{};
    // 0x0200 - 0x0141 is 0xBF, one short of the 0xC0 the ball needs from the centre line; 0x0140
    // in the next case just reaches it.
    p.ball_wid = 0x0141;
    v.push_back(near("98F9 ball too near the line", 0x8398F9, 1, cf(p)));
    p.ball_wid = 0x0140;
    // 0x025F - 0x0140 is 0x011F, one short of the distance across that sets a mark; 0x0260 gives
    // 0x0120.
    p.land_wid = 0x025F;
    v.push_back(near("98F9 landing too near across", 0x8398F9, 1, cf(p)));
    p.land_wid = 0x0260;
    v.push_back(near("98F9 side 2 far", 0x8398F9, 1, cf(p)));
    p.land_wid = 0x0290;
    p.end = 1;
    v.push_back(near("98F9 end set, side 1 far", 0x8398F9, 1, cf(p)));
    // The ball moves to the other side, again exactly 0xC0 from the centre line.
    p.ball_wid = 0x02C0;
    p.land_wid = 0x0110;
    v.push_back(near("98F9 end set, side 2 near", 0x8398F9, 1, cf(p)));
    p.end = 0;
    p.land_wid = 0x01A0;
    v.push_back(near("98F9 side 1 near", 0x8398F9, 1, cf(p)));
    return v;
  }();
  return all;
}

// A JSL with the direction in A and the multiplier byte in Y.
Case vector(const char *name, uint32_t target, int wide, uint16_t direction, uint16_t speed) {
  // The first ten scratch bytes get a varying pattern (7, 0x38, 0x69 and on), so a result word
  // left unwritten shows up instead of reading as zero.
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, direction, 0x0400, speed, [](uint8_t *w) {
           for (int k = 0; k < 10; k++) w[k] = (uint8_t)(0x31 * k + 7);
         }};
  return c;
}

const std::vector<Case> &vector_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v;
    static const char *names[] = {"9E32 d0 s7F", "9E32 d16 s80", "9E32 d32 sFF", "9E32 d47 s7F", "9E32 d48 s80",
                                  "9E32 d$41 s40", "9E32 d0 s0"};
    // The directions sit where a sign changes: x is negative from 16 to 47 and y from 32 to 63.
    // 0x41 must act as direction 1, and the speed 0x1240 as the byte 0x40.
    const uint16_t dirs[] = {0, 16, 32, 47, 48, 0x41, 0};
    const uint16_t speeds[] = {0x7F, 0x80, 0xFF, 0x7F, 0x80, 0x1240, 0};
    for (int k = 0; k < 7; k++) v.push_back(vector(names[k], 0x839E32, 1, dirs[k], speeds[k]));
    v.push_back(vector("9D6C d20 s55", 0x839D6C, 1, 20, 0x55));
    v.push_back(vector("9D6C d40 sC0", 0x839D6C, 1, 40, 0xC0));
    v.push_back(vector("9D6C 8-bit", 0x839D6C, 0, 0x77, 0x30));
    v.push_back(vector("9E32 8-bit", 0x839E32, 0, 0x25, 0x90));
    return v;
  }();
  return all;
}

std::function<void(uint8_t *)> at(uint16_t x, uint16_t y) {
  return [=](uint8_t *w) {
    Flight f;
    // The coordinates go into the integer words with zero fractions, since the trigger compares
    // whole positions.
    f.x = (uint32_t)x << 16;
    f.y = (uint32_t)y << 16;
    probe_world::put_flight(w, f);
    put16(w, 0x16BA, 0);
    put16(w, 0x00EE, 0x0007);
  };
}

const std::vector<Case> &zone_cases() {
  // Both words must be below 0x0100 as unsigned numbers, so 0xFFF0, which is -16 when signed,
  // fails like a large position.
  static const std::vector<Case> all = {
      near("9FE9 x $FF, y 0: fires", 0x839FE9, 1, at(0x00FF, 0x0000)),
      near("9FE9 x $0100: nothing", 0x839FE9, 1, at(0x0100, 0x0000)),
      near("9FE9 y negative: nothing", 0x839FE9, 1, at(0x0010, 0xFFF0)),
  };
  return all;
}

TEST_F(InterpMatchTest, LandingPredictionMatches) {
  for (const Case &c : landing_cases()) check(c);
}
TEST_F(InterpMatchTest, SteppingMatches) {
  for (const Case &c : step_cases()) check(c);
}
TEST_F(InterpMatchTest, ProbePitchTestMatches) {
  for (const Case &c : probe_cases()) check(c);
}
TEST_F(InterpMatchTest, ProbeHelpersMatch) {
  for (const Case &c : helper_cases()) check(c);
}
TEST_F(InterpMatchTest, DirectionVectorsMatch) {
  for (const Case &c : vector_cases()) check(c);
}
TEST_F(InterpMatchTest, ZoneTriggerMatches) {
  for (const Case &c : zone_cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  // Only cases copied into this list count for the coverage check, so a new table has to be added
  // here as well as to a test that runs it.
  std::vector<Case> all;
  for (const auto *list : {&landing_cases(), &step_cases(), &probe_cases(), &helper_cases(), &vector_cases(),
                           &zone_cases()})
    all.insert(all.end(), list->begin(), list->end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
