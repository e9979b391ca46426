// The colour cycle, the pitch boundary words and the controller entries'
// 8-bit readings against the interpreter on the same bytes
// (tests/support/interp_match.h), on a cartridge with the phase table, the
// colour records and the boundary tables. Readings that hand
// over in the middle of the game's code are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_cycle/cycle_cart.h"
#include "tests/recomp_ball_cycle/damping_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    cycle_cart::put([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
    cycle_cart::put_bounds([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
    cycle_cart::put_move_table([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
    damping_cart::put_velocity_routines(
        [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
        [](uint32_t at) { return all_readings().covered(at); });
  }
};

Case make(const char *name, uint32_t target, int wide, std::function<void(uint8_t *)> setup, uint32_t stop = 0,
          uint16_t d = 0, uint16_t xr = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, xr, 0x5678, std::move(setup)};
  c.stop = stop;
  c.d = d;
  return c;
}

// The cycle's words: countdown, phase, colour set, uploads, upload request.
std::function<void(uint8_t *)> cycle(uint16_t wait, uint16_t phase, uint16_t set, uint16_t uploads,
                                     uint16_t request = 0x0000) {
  return [=](uint8_t *w) {
    put16(w, 0x008C, wait);
    put16(w, 0x008E, phase);
    put16(w, 0x00D2, set);
    put16(w, 0x11E0, uploads);
    put16(w, 0x0040, request);
  };
}

// A player page at $1000 whose team byte is `team`, that team's +$A8 word,
// and a controller record at $1AD0 named by $0088.
std::function<void(uint8_t *)> steering(uint8_t team, uint16_t word_a8, uint16_t buttons) {
  return [=](uint8_t *w) {
    w[0x109A] = team;
    put16(w, 0x00A8 + team, word_a8);
    put16(w, 0x1AD0 + 0x12, buttons);
    put16(w, 0x1AD0 + 0x10, 0x0003);
    put16(w, 0x0088, 0x1AD0);
    put16(w, 0x0076, 0x0102);
    w[0x10C9] = 0xC3;
  };
}

// Base layout and pitch size.
std::function<void(uint8_t *)> pitch(uint16_t layout, uint16_t length, uint16_t width) {
  return [=](uint8_t *w) {
    put16(w, 0x0086, layout);
    put16(w, 0x12A2, length);
    put16(w, 0x12A4, width);
  };
}

// A bouncing ball: setting, bounce flags, state, launch row and the x and y
// velocities (integer:fraction).
std::function<void(uint8_t *)> bounce(uint16_t setting, uint16_t flags, uint16_t state, uint16_t row, uint32_t vx,
                                      uint32_t vy) {
  return [=](uint8_t *w) {
    put16(w, 0x1E4C, setting);
    put16(w, 0x046E, flags);
    put16(w, 0x0430, state);
    put16(w, 0x0456, row);
    put16(w, 0x0422, (uint16_t)vx);
    put16(w, 0x0424, (uint16_t)(vx >> 16));
    put16(w, 0x0426, (uint16_t)vy);
    put16(w, 0x0428, (uint16_t)(vy >> 16));
  };
}
Case near(Case c) {
  c.near = true;
  c.caller = 0x83FE00;
  c.xr = 0x0400;
  return c;
}

// A moving ball: state, bounce flags, position, velocities and their
// deceleration steps, height and vertical velocity (integer:fraction).
std::function<void(uint8_t *)> moving(uint16_t state, uint16_t flags, uint32_t vx, uint32_t vy, uint32_t vz) {
  return [=](uint8_t *w) {
    put16(w, 0x0430, state);
    put16(w, 0x046E, flags);
    put16(w, 0x0406, 0xC000);
    put16(w, 0x0408, 0x0005);
    put16(w, 0x040A, 0x0000);
    put16(w, 0x040C, 0x000A);
    put16(w, 0x040E, 0x8000);
    put16(w, 0x0410, 0xFFFE);
    put16(w, 0x0422, (uint16_t)vx);
    put16(w, 0x0424, (uint16_t)(vx >> 16));
    put16(w, 0x0426, (uint16_t)vy);
    put16(w, 0x0428, (uint16_t)(vy >> 16));
    put16(w, 0x0434, (uint16_t)vz);
    put16(w, 0x0436, (uint16_t)(vz >> 16));
    put16(w, 0x0478, 0x0100);
    put16(w, 0x047A, 0x2000);
  };
}

const std::vector<Case> &move_cases() {
  static const std::vector<Case> all = {
      make("full move", 0x838726, 1, moving(3, 0, 0x00008000, 0xFFFE8000, 0xFFFF4000), 0, 0, 0x1234),
      make("full move, no deceleration after a bounce", 0x838726, 1, moving(3, 1, 0xFFFF0000, 0x00010000, 0x8000),
           0, 0, 0x1234),
      make("full move 8-bit", 0x838726, 0, moving(0x0103, 0, 0x00010000, 0x00020000, 0x00FF0080), 0, 0, 0x34),
      near(make("ground move, steady state", 0x8389E3, 1, moving(2, 0, 0x00008000, 0xFFFE8000, 0))),
      near(make("ground move, decelerating", 0x8389E3, 1, moving(5, 0x0100, 0, 0x00000010, 0))),
      near(make("ground move 8-bit, decelerating", 0x8389E3, 0, moving(5, 0, 0x00010000, 0x00010000, 0))),
      near(make("ground move 8-bit, steady state", 0x8389E3, 0, moving(4, 0, 0x00010000, 0x00010000, 0))),
      near(make("both decelerations, negative", 0x838A1E, 1, moving(0, 0, 0xFFFFFF00, 0xFFFFF000, 0))),
      near(make("both decelerations, zero", 0x838A1E, 1, moving(0, 0, 0, 0, 0))),
      near(make("x deceleration below one step", 0x838A43, 1, moving(0, 0, 0x00000010, 0, 0))),
      near(make("x deceleration, negative", 0x838A43, 1, moving(0, 0, 0x8000FF80, 0, 0))),
  };
  return all;
}

// Cases that jump on into the ball-state package's routines are compared up
// to that hand-over while that package has no native code here. A negative y velocity calls $83:9059
// before its tail jumps there, so its case waits for that package's
// readings (the interpreted run would stop at the call).
const std::vector<Case> &damping_cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v = {
      near(make("setting 0: three quarters", 0x83898D, 1, bounce(0, 0, 5, 11, 0x00030000, 0x00028001))),
      near(make("setting 0, x negative", 0x83898D, 1, bounce(0, 1, 5, 11, 0xFFFD0000, 0x00018000))),
      near(make("state 2 first bounce: three quarters", 0x83898D, 1, bounce(2, 0, 2, 0xFFFF, 0x00010001, 1))),
      near(make("state 5 first bounce: seven eighths", 0x83898D, 1, bounce(1, 0, 5, 11, 0xFFFE0000, 0x00050003))),
      near(make("state 5 first bounce, x positive", 0x83898D, 1, bounce(3, 0, 5, 11, 0x00020000, 0xFFFF0001))),
      near(make("setting 2 later bounce: half", 0x83898D, 1, bounce(2, 1, 5, 11, 0xFFFE8000, 0x00030001))),
      near(make("setting 2 first bounce other state: half", 0x83898D, 1, bounce(2, 0, 7, 11, 0x00018001, 0xFFFF0000))),
      near(make("setting 1 later bounce: three quarters", 0x83898D, 1, bounce(1, 1, 5, 0x8001, 0, 0))),
      near(make("x to 7/8, sign kept, negative", 0x838F0D, 1, bounce(0, 0, 0, 0, 0xFFF00001, 0))),
      near(make("x to 7/8, sign kept, positive", 0x838F0D, 1, bounce(0, 0, 0, 0, 0x7FFFFFFF, 0))),
      near(make("x to 7/8", 0x838F1B, 1, bounce(0, 0, 0, 0, 0x00070007, 0))),
      near(make("y to 7/8", 0x838F59, 1, bounce(0, 0, 0, 0, 0, 0x00070007))),
      near(make("y to 7/8, one fraction unit", 0x838F59, 1, bounce(0, 0, 0, 0, 0, 0x00000001))),
      near(make("y to 3/4", 0x838FDD, 1, bounce(0, 0, 0, 0, 0, 0x7FFFFFFF))),
      near(make("y to 3/4, zero", 0x838FDD, 1, bounce(0, 0, 0, 0, 0, 0))),
    };
    if (all_readings().covered(0x839059))
      v.push_back(near(make("setting 0, y negative", 0x83898D, 1, bounce(0, 1, 5, 11, 0x00030000, 0xFFFE8000))));
    return v;
  }();
  return all;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      make("cycle start", 0x8380D9, 1, cycle(0x8000, 12, 1, 0)),
      make("cycle start 8-bit", 0x8380D9, 0, cycle(0x8000, 12, 1, 0), 0x8380DB),
      make("cycle waits", 0x8380E0, 1, cycle(3, 8, 0, 0)),
      make("cycle at 0 goes on waiting only past 0", 0x8380E0, 1, cycle(0x8000, 8, 0, 0)),
      make("cycle change, last phase wraps", 0x8380E0, 1, cycle(0, 20, 0, 2)),
      make("cycle change, second colour set", 0x8380E0, 1, cycle(0, 8, 1, 0)),
      make("cycle change, middle phase, request bits kept", 0x8380E0, 1, cycle(0, 8, 0, 0, 0x8041)),
      make("cycle change postponed by uploads", 0x8380E0, 1, cycle(0, 4, 0, 3)),
      make("cycle change, many uploads", 0x8380E0, 1, cycle(0xFFFF, 4, 0, 0x8000)),
      make("cycle change, phase whose record ends past its bank", 0x8380E0, 1, cycle(0, 20, 1, 0)),
      make("cycle 8-bit waits", 0x8380E0, 0, cycle(0x0101, 0, 0, 0)),
      make("cycle 8-bit due", 0x8380E0, 0, cycle(0x0100, 0, 0, 2), 0x8380E9),
      make("bounds, layout 0", 0x8386BF, 1, pitch(0, 1792, 576)),
      make("bounds, layout 7, odd width", 0x8386BF, 1, pitch(7, 1000, 577)),
      make("bounds, length past 65479", 0x8386BF, 1, pitch(3, 65500, 0xFFFF)),
      make("bounds 8-bit", 0x8386BF, 0, pitch(0x0205, 0x01FF, 0x0203), 0x8386E9),
      make("human A, team word 0", 0x8381BB, 0, steering(0x00, 0x0000, 0x0010), 0, 0x1000, 0xD0),
      make("human A, team word set", 0x8381BB, 0, steering(0x00, 0x0001, 0x0010), 0x8381C8, 0x1000, 0xD0),
      make("human A, team word set, no button", 0x8381BB, 0, steering(0x00, 0x0100, 0x0000), 0x8381C8, 0x1000,
           0xD0),
      make("human B, team word set", 0x8381CD, 0, steering(0x00, 0x0002, 0x0020), 0x8381D9, 0x1000, 0xD0),
      make("human B, team word 0", 0x8381CD, 0, steering(0x00, 0x0000, 0x0020), 0x8381F8, 0x1000, 0xD0),
      make("record phase", 0x838414, 0, steering(0x00, 0x0000, 0x0000), 0x838420, 0x1000),
      // Entered by JSL from $80:FE00: the RTI pulls $03 as the status, $80FE
      // as the address and the byte above the call as the bank.
      make("lone RTI", 0x838500, 0, [](uint8_t *w) { w[0x01B0] = 0x80; }, 0x8080FE),
  };
  return all;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, BallMoveMatchesInterpreted) {
  for (const Case &c : move_cases()) check(c);
}

TEST_F(InterpMatchTest, BounceDampingMatchesInterpreted) {
  for (const Case &c : damping_cases()) check_up_to_first_hand_over(c);
}

// The seven-eighths x damper ends in the x damper's ending at $83:9033,
// which it runs as a block of its own: the x damping, alone, under the sign
// test or on a bounce, never reaches the interpreter. 7.E000 carries out of
// both fraction sums, the second into the ending's ADC.
TEST_F(InterpMatchTest, SevenEighthsOfXRunsTheXDampersEndingNatively) {
  const Case rows[] = {
      near(make("x to 7/8, carry into the ending", 0x838F1B, 1, bounce(0, 0, 0, 0, 0x0007E000, 0))),
      near(make("x to 7/8, one fraction unit", 0x838F1B, 1, bounce(0, 0, 0, 0, 0x00000001, 0))),
      near(make("x to 7/8, largest", 0x838F1B, 1, bounce(0, 0, 0, 0, 0x7FFFFFFF, 0))),
      near(make("x to 7/8, sign kept, negative", 0x838F0D, 1, bounce(0, 0, 0, 0, 0xFFF81FFF, 0))),
      near(make("seven-eighths bounce", 0x83898D, 1, bounce(1, 0, 5, 11, 0x0007E000, 0x00050003))),
      near(make("seven-eighths bounce, both negative", 0x83898D, 1, bounce(3, 0, 5, 11, 0xFFFE0000, 0xFFFF0001))),
  };
  for (const Case &c : rows) {
    const Snapshot probe = run(c, true, {});
    EXPECT_TRUE(probe.rec.hand_overs.empty()) << c.name << ": hands over at $" << std::hex
                                              << (probe.rec.hand_overs.empty() ? 0 : probe.rec.hand_overs[0]);
    check(c);
  }
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), damping_cases().begin(), damping_cases().end());
  all.insert(all.end(), move_cases().begin(), move_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
